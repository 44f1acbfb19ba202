// TDIB against the BMP Suite: good files draw like their reference renderings, bad files end in an error
// or a clipped picture, and whatever loads saves and loads again unchanged.
#include "Bitmap.h"
#include "DIBImage.h"
#include "DIBTestSupport.h"
#include "Errors.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

QString Suite(const QString& relative) {
  return CorpusPath(QStringLiteral("bmpsuite-2.8/") + relative);
}

QByteArray ReadFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The largest difference of any colour component between the picture and a reference rendering.
int MaxDifference(const QImage& picture, const QImage& reference) {
  const QImage a = picture.convertToFormat(QImage::Format_RGB32);
  const QImage b = reference.convertToFormat(QImage::Format_ARGB32);
  if (a.size() != b.size()) return 1000;
  int worst = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                        std::abs(qBlue(p) - qBlue(q))});
    }
  return worst;
}

} // namespace

// Loads a suite file; a failure to load is reported as the error's message.
QString Load(TDIB& dib, const QString& relative) {
  try {
    LoadBytes(dib, ReadFile(Suite(relative)));
    return QString();
  } catch (const EKvzError& e) {
    return e.Message();
  }
}

TEST(DIBCorpus, GoodFilesDrawLikeTheirReferences) {
  SKIP_WITHOUT_CORPUS();
  // Every good file with a 12- or 40-byte header, and the questionable ones of that kind whose meaning is
  // settled; where the suite allows several renderings (pixels that run-length data leaves undefined) any
  // of them will do. 16-bit references are rounded, ours repeat the bits: one step apart at most.
  const std::pair<const char*, QStringList> cases[] = {
      {"g/pal1.bmp", {"pal1"}},
      {"g/pal1bg.bmp", {"pal1bg"}},
      {"g/pal1wb.bmp", {"pal1"}},
      {"g/pal4.bmp", {"pal4"}},
      {"g/pal4gs.bmp", {"pal4gs"}},
      {"g/pal4rle.bmp", {"pal4"}},
      {"g/pal8-0.bmp", {"pal8"}},
      {"g/pal8.bmp", {"pal8"}},
      {"g/pal8gs.bmp", {"pal8gs"}},
      {"g/pal8nonsquare.bmp", {"pal8nonsquare-e", "pal8nonsquare-v"}},
      {"g/pal8os2.bmp", {"pal8"}},
      {"g/pal8rle.bmp", {"pal8"}},
      {"g/pal8topdown.bmp", {"pal8"}},
      {"g/pal8w124.bmp", {"pal8w124"}},
      {"g/pal8w125.bmp", {"pal8w125"}},
      {"g/pal8w126.bmp", {"pal8w126"}},
      {"g/rgb16-565.bmp", {"rgb16-565"}},
      {"g/rgb16-565pal.bmp", {"rgb16-565"}},
      {"g/rgb16.bmp", {"rgb16"}},
      {"g/rgb16bfdef.bmp", {"rgb16"}},
      {"g/rgb24.bmp", {"rgb24"}},
      {"g/rgb24pal.bmp", {"rgb24"}},
      {"g/rgb32.bmp", {"rgb24"}},
      {"g/rgb32bf.bmp", {"rgb24"}},
      {"g/rgb32bfdef.bmp", {"rgb24"}},
      {"q/pal1p1.bmp", {"pal1p1"}},
      {"q/pal4rlecut.bmp", {"pal4rlecut", "pal4rlecut-0", "pal4rlecut-b"}},
      {"q/pal4rletrns.bmp", {"pal4rletrns", "pal4rletrns-0", "pal4rletrns-b"}},
      {"q/pal8rlecut.bmp", {"pal8rlecut", "pal8rlecut-0", "pal8rlecut-b"}},
      {"q/pal8rletrns.bmp", {"pal8rletrns", "pal8rletrns-0", "pal8rletrns-b"}},
      {"q/pal8os2-hs.bmp", {"pal8"}},
      {"q/pal8os2-sz.bmp", {"pal8"}},
      {"q/pal8os2v2-40sz.bmp", {"pal8"}},
      {"q/rgb16faketrns.bmp", {"rgb16", "rgb16faketrns"}},
      {"q/rgb32fakealpha.bmp", {"rgb24", "fakealpha"}},
  };
  for (const auto& [file, references] : cases) {
    TDIB dib;
    const QString error = Load(dib, QString::fromLatin1(file));
    ASSERT_TRUE(error.isEmpty()) << file << ": " << error.toStdString();
    int best = 1000;
    for (const QString& reference : references)
      best = std::min(best, MaxDifference(dib.ToImage(), QImage(Suite("html/" + reference + ".png"))));
    EXPECT_LE(best, 1) << file;
  }
}

TEST(DIBCorpus, HeadersOtherThan12Or40BytesAreRefused) {
  SKIP_WITHOUT_CORPUS();
  for (const char* file : {"g/pal8v4.bmp", "g/pal8v5.bmp", "q/pal8os2v2.bmp", "q/pal8os2v2-16.bmp",
                           "q/rgb32h52.bmp", "q/rgba32-1.bmp", "b/badheadersize.bmp"}) {
    TDIB dib;
    EXPECT_EQ(Load(dib, QString::fromLatin1(file)), QStringLiteral("DIB is invalid")) << file;
  }
}

TEST(DIBCorpus, BadFilesEndInAnErrorOrAClippedPicture) {
  SKIP_WITHOUT_CORPUS();
  const std::pair<const char*, const char*> refused[] = {
      {"b/badbitcount.bmp", "Bitcount in invalid (30000)"},
      {"b/badwidth.bmp", "DIB is invalid"},
      {"b/reallybig.bmp", "DIB is invalid"},
      {"b/rletopdown.bmp", "DIB is invalid"},
      {"b/shortfile.bmp", "DIB is invalid"},
      {"b/rgb16-880.bmp", "PixelFormat in invalid"},
  };
  for (const auto& [file, message] : refused) {
    TDIB dib;
    EXPECT_EQ(Load(dib, QString::fromLatin1(file)), QString::fromLatin1(message)) << file;
  }
  // The rest (and every questionable or foreign file): whatever loads can be drawn, changed and saved.
  QStringList files;
  for (const QString& sub : {QStringLiteral("b"), QStringLiteral("q"), QStringLiteral("x")})
    for (const QString& name : QDir(Suite(sub)).entryList({QStringLiteral("*.bmp")}))
      files << sub + "/" + name;
  ASSERT_GE(files.size(), 60);
  int loaded = 0;
  for (const QString& file : files) {
    TDIB dib;
    if (!Load(dib, file).isEmpty()) continue;
    ++loaded;
    const QImage image = dib.ToImage();
    EXPECT_EQ(image.size(), QSize(dib.Width(), dib.Height())) << file.toStdString();
    TDIB again;
    LoadBytes(again, SaveBytes(dib));
    EXPECT_EQ(again.ToImage(), image) << file.toStdString();
    dib.Decompress();
    EXPECT_EQ(dib.ToImage(), image) << file.toStdString();
    dib.SetPixelFormat(TPixelFormat(8, 8, 8)); // as the picture editor does before converting
    dib.SetBitCount(24);
    dib.Greyscale(4);
    dib.Compress();
    EXPECT_TRUE(dib.Compressed()) << file.toStdString();
  }
  EXPECT_GE(loaded, 20);
}

TEST(DIBCorpus, GoodFilesRoundTripThroughTheBitmapFile) {
  SKIP_WITHOUT_CORPUS();
  for (const QString& name : QDir(Suite(QStringLiteral("g"))).entryList({QStringLiteral("*.bmp")})) {
    TDIB dib;
    if (!Load(dib, "g/" + name).isEmpty()) continue;
    const QByteArray saved = SaveBytes(dib);
    TDIB again;
    LoadBytes(again, saved);
    EXPECT_EQ(SaveBytes(again), saved) << name.toStdString();
    EXPECT_EQ(again.Compressed(), dib.Compressed()) << name.toStdString();
    EXPECT_EQ(again.ToImage(), dib.ToImage()) << name.toStdString();
  }
}

TEST(DIBCorpus, BitmapsBecomeDIBsThatDrawTheSame) {
  SKIP_WITHOUT_CORPUS();
  int converted = 0;
  for (const QString& name : QDir(Suite(QStringLiteral("g"))).entryList({QStringLiteral("*.bmp")})) {
    TBitmap bitmap;
    QByteArray bytes = ReadFile(Suite("g/" + name));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    try {
      bitmap.LoadFromStream(buffer);
    } catch (const EKvzError&) {
      continue;
    }
    TDIB dib;
    dib.Assign(&bitmap);
    EXPECT_EQ(dib.BitCount(), bitmap.BitCount()) << name.toStdString();
    EXPECT_FALSE(dib.Compressed()) << name.toStdString();
    EXPECT_LE(MaxDifference(dib.ToImage(), bitmap.ToImage()), 1) << name.toStdString();
    ++converted;
  }
  EXPECT_GE(converted, 25);
}
