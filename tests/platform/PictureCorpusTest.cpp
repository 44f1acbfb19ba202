// The picture classes on the shared corpus of public test files: BMP Suite 2.8 against its reference
// renderings, icons, JPEGs against a second decoder, metafiles, and the corrupt files of each kind, which
// must fail with the picture error (or load) but never crash or allocate what their headers claim.
#include "Bitmap.h"
#include "Errors.h"
#include "Icon.h"
#include "JPEGImage.h"
#include "Metafile.h"
#include "StreamUtil.h"
#include "TestSupport.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <gtest/gtest.h>

namespace {
// Returns an empty array when the file cannot be opened; the suite test stops on that, while the
// bad-file loop hands it to the loader as input.
QByteArray FileBytes(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly))
    return QByteArray();
  return f.readAll();
}

// Finds the picture class by its name and loads it from a read-only in-memory buffer over a copy
// of the bytes, since QBuffer takes a non-const array. Load errors reach the caller as exceptions.
std::unique_ptr<TGraphic> LoadBytes(const QString& className, const QByteArray& bytes) {
  std::unique_ptr<TGraphic> g = FindGraphicClass(className)->Create();
  QByteArray copy = bytes;
  QBuffer buffer(&copy);
  buffer.open(QIODevice::ReadOnly);
  g->LoadFromStream(buffer);
  return g;
}

// The largest difference of one channel between two images of the same size; the colour of pixels the
// reference leaves fully transparent is not compared.
int MaxDifference(const QImage& actual, const QImage& reference) {
  // 256 is one above any channel difference, which ranges from 0 to 255. A size mismatch therefore
  // fails every tolerance and loses to any same-size alternative. A reference that cannot be read
  // comes back null and 0 × 0, so it lands here too.
  if (actual.size() != reference.size())
    return 256;
  // Converting both images lets pixel() return comparable ARGB values whatever format each was
  // decoded in.
  const QImage a = actual.convertToFormat(QImage::Format_ARGB32);
  const QImage r = reference.convertToFormat(QImage::Format_ARGB32);
  int worst = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = r.pixel(x, y);
      if (qAlpha(q) == 0)
        continue;
      // Red, green, blue and alpha all count; for example (10, 200, 30, 255) against (12, 197, 30,
      // 255) gives 3.
      worst = std::max({worst, qAbs(qRed(p) - qRed(q)), qAbs(qGreen(p) - qGreen(q)), qAbs(qBlue(p) - qBlue(q)),
                        qAbs(qAlpha(p) - qAlpha(q))});
    }
  return worst;
}

// Builds paths relative to the bmpsuite directory of the corpus.
QString Suite(const QString& relative) { return CorpusPath(QStringLiteral("bmpsuite-2.8/") + relative); }

// Round trip through a picture record: the same record bytes come back.
void ExpectRecordRoundTrip(const TGraphic& g, const QByteArray& fileBytes) {
  // The graphic is written as a record, read back with ReadGraphic and written again. The two
  // records must match, and the first must end with the untouched file bytes.
  QBuffer first;
  first.open(QIODevice::ReadWrite);
  WriteGraphic(&g, first);
  // Rewinds the buffer so ReadGraphic starts at the record it was just given.
  first.seek(0);
  std::unique_ptr<TGraphic> read = ReadGraphic(first);
  ASSERT_NE(read, nullptr);
  QBuffer second;
  second.open(QIODevice::ReadWrite);
  WriteGraphic(read.get(), second);
  EXPECT_EQ(second.data(), first.data());
  EXPECT_EQ(first.data().right(fileBytes.size()), fileBytes);
}
} // namespace

TEST(PictureCorpus, BitmapSuiteMatchesItsReferenceRenderings) {
  SKIP_WITHOUT_CORPUS();
  struct Case {
    const char* file;
    const char* references; // alternatives separated by '|'
  } cases[] = {
      {"g/pal1.bmp", "pal1"},
      {"g/pal1bg.bmp", "pal1bg"},
      {"g/pal1wb.bmp", "pal1"},
      {"g/pal4.bmp", "pal4"},
      {"g/pal4gs.bmp", "pal4gs"},
      {"g/pal4rle.bmp", "pal4"},
      {"g/pal8-0.bmp", "pal8"},
      {"g/pal8.bmp", "pal8"},
      {"g/pal8gs.bmp", "pal8gs"},
      {"g/pal8nonsquare.bmp", "pal8nonsquare-v|pal8nonsquare-e"},
      {"g/pal8os2.bmp", "pal8"},
      {"g/pal8rle.bmp", "pal8"},
      {"g/pal8topdown.bmp", "pal8"},
      {"g/pal8v4.bmp", "pal8"},
      {"g/pal8v5.bmp", "pal8"},
      {"g/pal8w124.bmp", "pal8w124"},
      {"g/pal8w125.bmp", "pal8w125"},
      {"g/pal8w126.bmp", "pal8w126"},
      {"g/rgb16-565.bmp", "rgb16-565"},
      {"g/rgb16-565pal.bmp", "rgb16-565"},
      {"g/rgb16.bmp", "rgb16"},
      {"g/rgb16bfdef.bmp", "rgb16"},
      {"g/rgb24.bmp", "rgb24"},
      {"g/rgb24pal.bmp", "rgb24"},
      {"g/rgb32.bmp", "rgb24"},
      {"g/rgb32bf.bmp", "rgb24"},
      {"g/rgb32bfdef.bmp", "rgb24"},
      {"q/pal1p1.bmp", "pal1p1"},
      {"q/pal8offs.bmp", "pal8"},
      {"q/pal8oversizepal.bmp", "pal8"},
      {"q/rgb24largepal.bmp", "rgb24"},
      {"q/rgb16faketrns.bmp", "rgb16|rgb16faketrns"},
      {"q/rgb32fakealpha.bmp", "rgb24|fakealpha"},
      {"q/pal8os2-hs.bmp", "pal8"},
      {"q/pal8os2-sz.bmp", "pal8"},
      {"q/pal8os2sp.bmp", "pal8"},
      {"q/pal8os2v2-40sz.bmp", "pal8"},
      {"q/pal4rlecut.bmp", "pal4rlecut|pal4rlecut-0|pal4rlecut-b"},
      {"q/pal4rletrns.bmp", "pal4rletrns|pal4rletrns-0|pal4rletrns-b"},
      {"q/pal8rlecut.bmp", "pal8rlecut|pal8rlecut-0|pal8rlecut-b"},
      {"q/pal8rletrns.bmp", "pal8rletrns|pal8rletrns-0|pal8rletrns-b"},
      // Beyond the usual: other depths, channel layouts and header versions.
      {"q/pal2.bmp", "pal2"},
      {"q/pal2color.bmp", "pal2color"},
      {"q/rgb16-231.bmp", "rgb16-231"},
      {"q/rgb16-3103.bmp", "rgb16-3103"},
      {"q/rgb32-111110.bmp", "rgb24"},
      {"q/rgb32-7187.bmp", "rgb32-7187"},
      {"q/rgb32h52.bmp", "rgb24"},
      {"q/rgb32-xbgr.bmp", "rgb24"},
      {"q/rgba16-1924.bmp", "rgba16-1924"},
      {"q/rgba16-4444.bmp", "rgba16-4444"},
      {"q/rgba16-5551.bmp", "rgba16-5551"},
      {"q/rgba32-1.bmp", "rgba32"},
      {"q/rgba32-2.bmp", "rgba32"},
      {"q/rgba32-1010102.bmp", "rgba32-1010102"},
      {"q/rgba32-61754.bmp", "rgba32-61754"},
      {"q/rgba32-81284.bmp", "rgba32-81284"},
      {"q/rgba32abf.bmp", "rgba32"},
      {"q/rgba32h56.bmp", "rgba32"},
      {"q/pal8os2v2.bmp", "pal8"},
      {"q/pal8os2v2-16.bmp", "pal8"},
      {"q/pal8os2v2-sz.bmp", "pal8"},
      {"q/rgb24prof.bmp", "rgb24"},
      {"q/rgb24lprof.bmp", "rgb24"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const QByteArray bytes = FileBytes(Suite(QLatin1String(c.file)));
    ASSERT_FALSE(bytes.isEmpty());
    std::unique_ptr<TGraphic> g;
    // A load error is logged as a failure and the loop goes on to the next file, so one broken
    // file does not hide the others.
    try {
      g = LoadBytes(QStringLiteral("TBitmap"), bytes);
    } catch (const EKvzError& e) {
      ADD_FAILURE() << e.Message().toStdString();
      continue;
    }
    // Starts at the size-mismatch value so a case whose references all fail to load still fails.
    int best = 256;
    // Each alternative is tried and the smallest difference wins; for "rgb16|rgb16faketrns",
    // either rendering within 2 passes.
    for (const QString& ref : QString::fromLatin1(c.references).split(QLatin1Char('|')))
      best = std::min(best, MaxDifference(g->ToImage(), QImage(Suite(QStringLiteral("html/") + ref + ".png"))));
    EXPECT_LE(best, 2);
    ExpectRecordRoundTrip(*g, bytes);
  }
}

TEST(PictureCorpus, BadBitmapsFailCleanly) {
  SKIP_WITHOUT_CORPUS();
  // At least 20 files are required so an absent or emptied directory cannot pass silently.
  const QStringList bad = QDir(Suite(QStringLiteral("b"))).entryList({QStringLiteral("*.bmp")}, QDir::Files);
  ASSERT_GE(bad.size(), 20);
  QStringList extra = QDir(Suite(QStringLiteral("q"))).entryList({QStringLiteral("*.bmp")}, QDir::Files);
  // Every name is later joined to "b/", so "b/../q/name.bmp" resolves into the q directory;
  // "../x/ba-bm.bmp" works the same way.
  for (QString& q : extra)
    q = QStringLiteral("../q/") + q;
  for (const QString& name : bad + extra + QStringList{QStringLiteral("../x/ba-bm.bmp")}) {
    SCOPED_TRACE(name.toStdString());
    const QByteArray bytes = FileBytes(Suite(QStringLiteral("b/") + name));
    // Two outcomes pass: an EInvalidGraphic, or a picture with positive width, at most 2^28
    // (268,435,456) pixels, and a working ToImage. Any other exception escapes and fails the test.
    try {
      std::unique_ptr<TGraphic> g = LoadBytes(QStringLiteral("TBitmap"), bytes);
      // Whatever loads has a sane size and saves its bytes back.
      EXPECT_GT(g->Width(), 0);
      // The product is taken in 64 bits so a huge width times height cannot overflow int.
      EXPECT_LE(qint64(g->Width()) * g->Height(), qint64(1) << 28);
      g->ToImage();
    } catch (const EInvalidGraphic&) {
    }
  }
  // Those that claim more than they hold are refused.
  for (const char* name : {"b/reallybig.bmp", "b/shortfile.bmp", "b/badbitcount.bmp", "b/badwidth.bmp"})
    EXPECT_THROW(LoadBytes(QStringLiteral("TBitmap"), FileBytes(Suite(QLatin1String(name)))), EInvalidGraphic) << name;
}

TEST(PictureCorpus, Icons) {
  SKIP_WITHOUT_CORPUS();
  struct Case {
    const char* file;
    int width, height, images;
  } cases[] = {
      {"black_and_white.ico", 16, 16, 1}, {"hopper.ico", 16, 16, 1},       {"hopper_mask.ico", 16, 16, 1},
      {"hopper_256x256.ico", 256, 256, 1}, {"hopper_draw.ico", 16, 16, 1}, {"hopper_unexpected.ico", 16, 16, 1},
      {"python.ico", 48, 48, 3},          {"pillow.ico", 256, 256, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const QByteArray bytes = FileBytes(CorpusPath(QStringLiteral("pillow/ico/") + c.file));
    auto g = LoadBytes(QStringLiteral("TIcon"), bytes);
    EXPECT_EQ(g->Width(), c.width);
    EXPECT_EQ(g->Height(), c.height);
    // Images() lists every image in the file, while Width and Height give a single size:
    // pillow.ico has 5 images and reports 256 × 256.
    EXPECT_EQ(static_cast<TIcon*>(g.get())->Images().size(), c.images);
    ExpectRecordRoundTrip(*g, bytes);
  }
  // The mask of hopper_mask.ico is what Pillow's reference shows as transparency.
  auto masked = LoadBytes(QStringLiteral("TIcon"), FileBytes(CorpusPath(QStringLiteral("pillow/ico/hopper_mask.ico"))));
  const QImage reference(CorpusPath(QStringLiteral("pillow/ico/hopper_mask.png")));
  // The size is asserted first because the loop below reads a fixed 16 × 16 area of both images.
  ASSERT_EQ(reference.size(), masked->ToImage().size());
  int alphaMismatch = 0;
  const QImage ours = masked->ToImage();
  const QImage ref = reference.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      alphaMismatch += (qAlpha(ours.pixel(x, y)) == 0) != (qAlpha(ref.pixel(x, y)) == 0);
  EXPECT_EQ(alphaMismatch, 0);
  // Pixels the reference keeps visible must also match its colour exactly.
  EXPECT_EQ(MaxDifference(ours, ref), 0);

  // A header that claims 65535 × 32767 pixels is refused, not allocated.
  EXPECT_THROW(LoadBytes(QStringLiteral("TIcon"),
                         FileBytes(CorpusPath(QStringLiteral("pillow/ico/decompression_bomb.ico")))),
               EInvalidGraphic);
}

TEST(PictureCorpus, JpegsMatchASecondDecoder) {
  SKIP_WITHOUT_CORPUS();
  const QString dir = CorpusPath(QStringLiteral("pillow/jpeg/"));
  struct Case {
    const char* file;
    int width, height;
  } cases[] = {
      {"hopper.jpg", 128, 128},           {"hopper_gray.jpg", 128, 128},     {"pil_sample_rgb.jpg", 100, 100},
      {"pil_sample_cmyk.jpg", 100, 100},  {"rgb.jpg", 100, 100},             {"app13-multiple.jpg", 256, 160},
      {"hopper_16bit_qtables.jpg", 128, 128}, {"iptc.jpg", 640, 480},        {"junk_jpeg_header.jpg", 0, 0},
      {"jpeg_ff00_header.jpg", 0, 0},     {"truncated_app14.jpg", 0, 0},     {"jfif_unit_cm.jpg", 1, 1},
      {"hopper_orientation_6.jpg", 128, 128}, {"orientation_rectangle.jpg", 2, 1},
  };
  // The comparison with Qt's decoder runs only when a JPEG image plugin is present. Without one,
  // only sizes and the round trip are checked.
  const bool haveQtJpeg = QImageReader::supportedImageFormats().contains("jpeg");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const QByteArray bytes = FileBytes(dir + c.file);
    auto g = LoadBytes(QStringLiteral("TJPEGImage"), bytes);
    // A width of 0 in the table marks files whose size is not asserted; they must still load, draw
    // and round-trip.
    if (c.width) {
      EXPECT_EQ(g->Width(), c.width);
      EXPECT_EQ(g->Height(), c.height);
    }
    const QImage ours = g->ToImage();
    EXPECT_EQ(ours.size(), QSize(g->Width(), g->Height()));
    if (haveQtJpeg) {
      QImageReader reader(dir + c.file);
      // Automatic transform is off so Qt keeps the stored orientation, as ours does;
      // orientation_rectangle.jpg must stay 2 wide and 1 high.
      reader.setAutoTransform(false);
      const QImage theirs = reader.read();
      // Files Qt cannot decode are left out of the pixel comparison.
      if (!theirs.isNull()) {
        // Up to 3 per channel is allowed between the two decoders.
        EXPECT_LE(MaxDifference(ours, theirs), 3);
      }
    }
    ExpectRecordRoundTrip(*g, bytes);
  }
  // A file cut short still loads and draws what it has.
  auto truncated = LoadBytes(QStringLiteral("TJPEGImage"), FileBytes(dir + "truncated_jpeg.jpg"));
  EXPECT_EQ(truncated->ToImage().size(), QSize(100, 100));
}

TEST(PictureCorpus, Metafiles) {
  SKIP_WITHOUT_CORPUS();
  struct Case {
    const char* file;
    int width, height;
    bool enhanced;
  } cases[] = {
      {"pillow/wmf-emf/drawing.wmf", 110, 110, false},
      {"pillow/wmf-emf/drawing.emf", 110, 110, true},
      {"libemf2svg/libuemf/test_libuemf_ref.wmf", 1122, 794, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const QByteArray bytes = FileBytes(CorpusPath(QLatin1String(c.file)));
    auto g = LoadBytes(QStringLiteral("TMetafile"), bytes);
    EXPECT_EQ(g->Width(), c.width);
    EXPECT_EQ(g->Height(), c.height);
    // Enhanced tells the EMF files apart from the WMF files in the table.
    EXPECT_EQ(static_cast<TMetafile*>(g.get())->Enhanced(), c.enhanced);
    ExpectRecordRoundTrip(*g, bytes);
  }
  // The drawing's red disc comes out red in the middle.
  auto emf = LoadBytes(QStringLiteral("TMetafile"), FileBytes(CorpusPath(QStringLiteral("pillow/wmf-emf/drawing.emf"))));
  // (55, 55) is the centre of the 110 × 110 drawing.
  const QRgb middle = emf->ToImage().pixel(55, 55);
  EXPECT_GT(qRed(middle), 200);
  EXPECT_LT(qGreen(middle), 60);

  // Every well-formed EMF of the collection loads and round-trips its bytes.
  const QDir good(CorpusPath(QStringLiteral("libemf2svg/emf")));
  int loaded = 0;
  for (const QString& name : good.entryList({QStringLiteral("*.emf")}, QDir::Files)) {
    SCOPED_TRACE(name.toStdString());
    const QByteArray bytes = FileBytes(good.filePath(name));
    auto g = LoadBytes(QStringLiteral("TMetafile"), bytes);
    EXPECT_TRUE(static_cast<TMetafile*>(g.get())->Enhanced());
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    // SaveToStream writes the bare file with no record header, so the output must equal the file
    // bytes exactly.
    g->SaveToStream(out);
    EXPECT_EQ(out.data(), bytes);
    ++loaded;
  }
  // More than 100 files are required so an absent directory fails instead of looping zero times.
  EXPECT_GT(loaded, 100);
  // Corrupt ones load or fail with the picture error; their record chains are checked before any
  // library sees them.
  const QDir corrupt(CorpusPath(QStringLiteral("libemf2svg/emf-corrupted")));
  int refused = 0;
  for (const QString& name : corrupt.entryList({QStringLiteral("*.emf")}, QDir::Files)) {
    try {
      // The loaded picture is discarded; only whether EInvalidGraphic is thrown counts. Any other
      // exception escapes and fails the test.
      LoadBytes(QStringLiteral("TMetafile"), FileBytes(corrupt.filePath(name)));
    } catch (const EInvalidGraphic&) {
      ++refused;
    }
  }
  // At least 6 of the corrupt files must be refused.
  EXPECT_GE(refused, 6);
}
