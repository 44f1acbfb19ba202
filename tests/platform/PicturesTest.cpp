// The picture classes on files made here: loading, size, drawing, saving the very bytes loaded, picture
// records, errors that keep the previous picture, the registry, and clipboard exchange.
#include "Bitmap.h"
#include "Errors.h"
#include "Icon.h"
#include "JPEGImage.h"
#include "Metafile.h"
#include "PictureFixtures.h"
#include "StandardGraphics.h"
#include "StreamUtil.h"

#include <QBuffer>
#include <QFile>
#include <QMimeData>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Fixtures;

namespace {
// Looks the class up by name in the registry, so a name that was never registered stops the test
// with an exception instead of a null dereference. The bytes are copied because QBuffer needs a
// non-const array to wrap, even though it is opened read-only.
std::unique_ptr<TGraphic> Load(const QString& className, const QByteArray& bytes) {
  const TGraphicClass* c = FindGraphicClass(className);
  if (!c)
    throw std::runtime_error("class not registered");
  std::unique_ptr<TGraphic> g = c->Create();
  QByteArray copy = bytes;
  QBuffer buffer(&copy);
  buffer.open(QIODevice::ReadOnly);
  g->LoadFromStream(buffer);
  return g;
}

// Returns exactly what SaveToStream wrote into a fresh in-memory buffer. The byte-for-byte tests
// below compare this with the loaded input.
QByteArray Saved(const TGraphic& g) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  g.SaveToStream(buffer);
  return buffer.data();
}

// Paints the picture stretched over the whole canvas. Filling the background first lets callers
// tell untouched pixels from drawn ones.
QImage Drawn(const TGraphic& g, QSize size, QColor background = Qt::white) {
  QImage canvas(size, QImage::Format_RGB32);
  canvas.fill(background);
  QPainter painter(&canvas);
  g.Draw(painter, canvas.rect());
  return canvas;
}

// One sample file, with the class that reads it and the width and height it must report after
// loading.
struct TKind {
  const char* className;
  QByteArray bytes;
  int width, height;
};

// Builds one small file per kind, with two metafile flavours. The JPEG is always last, which the
// error and clipboard tests rely on through back(). The photo is filled with a single colour, so
// its 8 x 6 size survives encoding exactly.
std::vector<TKind> SmallFiles() {
  QImage photo(8, 6, QImage::Format_RGB32);
  photo.fill(qRgb(200, 30, 30));
  return {
      {"TBitmap", Rle8Bitmap(), 3, 2},
      {"TIcon", TwoImageIcon(), 4, 4},
      {"TMetafile", TinyEmf(), 96, 48},
      {"TMetafile", TinyWmf(), 96, 48},
      {"TJPEGImage", EncodeJPEG(photo, 90), 8, 6},
  };
}
} // namespace

TEST(Pictures, RegistryKnowsTheStandardClasses) {
  struct Case {
    const char* extension;
    const char* className;
  } cases[] = {{"bmp", "TBitmap"},   {".BMP", "TBitmap"},       {"ico", "TIcon"},
               {"emf", "TMetafile"}, {"wmf", "TMetafile"},      {"jpg", "TJPEGImage"},
               {"JPEG", "TJPEGImage"}, {".jpeg", "TJPEGImage"}};
  // Covers extensions with and without a leading dot and in either case. Each must map to its
  // class, and a picture created from the class must report the same name.
  for (const Case& c : cases) {
    const TGraphicClass* g = GraphicClassForExtension(QString::fromLatin1(c.extension));
    ASSERT_NE(g, nullptr) << c.extension;
    EXPECT_EQ(g->ClassName, QLatin1String(c.className)) << c.extension;
    EXPECT_EQ(g->Create()->ClassName(), g->ClassName) << c.extension;
  }
  EXPECT_EQ(GraphicClassForExtension(QStringLiteral("png")), nullptr);
  // Class names are looked up without regard to ASCII case, so "tbitmap" and "TJPEGIMAGE" still
  // find the registered spelling.
  ASSERT_NE(FindGraphicClass(QStringLiteral("tbitmap")), nullptr);
  EXPECT_EQ(FindGraphicClass(QStringLiteral("tbitmap"))->ClassName, QStringLiteral("TBitmap"));
  EXPECT_EQ(FindGraphicClass(QStringLiteral("TJPEGIMAGE"))->ClassName, QStringLiteral("TJPEGImage"));
  // Only A-Z fold: dotted capital I is not "i".
  EXPECT_EQ(FindGraphicClass(QStringLiteral("TB\u0130TMAP")), nullptr);
  // A prefix of a class name is not a match.
  EXPECT_EQ(FindGraphicClass(QStringLiteral("TBitma")), nullptr);
  // The clipboard tests need PNG and BMP to be offered by at least one registered class.
  for (const char* mime : {"image/png", "image/bmp"}) {
    bool found = false;
    for (const TGraphicClass& c : GraphicClasses())
      found = found || c.MimeTypes.contains(QLatin1String(mime));
    EXPECT_TRUE(found) << mime;
  }
  // Registering again keeps one entry per class.
  const qsizetype before = GraphicClasses().size();
  // Registering the standard graphics a second time must not add duplicate entries.
  RegisterStandardGraphics();
  EXPECT_EQ(GraphicClasses().size(), before);
}

TEST(Pictures, EveryKindLoadsTellsItsSizeAndDraws) {
  for (const TKind& k : SmallFiles()) {
    SCOPED_TRACE(k.className);
    std::unique_ptr<TGraphic> g = Load(QLatin1String(k.className), k.bytes);
    EXPECT_EQ(g->ClassName(), QLatin1String(k.className));
    EXPECT_FALSE(g->Empty());
    EXPECT_EQ(g->Width(), k.width);
    EXPECT_EQ(g->Height(), k.height);
    // Draws onto an odd background colour that none of the samples contain. Any pixel that differs
    // from it proves something was painted onto the 40 x 30 canvas.
    const QImage drawn = Drawn(*g, QSize(40, 30), QColor(1, 2, 3));
    int changed = 0;
    for (int y = 0; y < drawn.height(); ++y)
      for (int x = 0; x < drawn.width(); ++x)
        changed += drawn.pixel(x, y) != qRgb(1, 2, 3);
    EXPECT_GT(changed, 0) << "nothing drawn";
    const QImage image = g->ToImage();
    // ToImage gives the picture at its own size, not at the size it was drawn.
    EXPECT_EQ(image.size(), QSize(k.width, k.height));
    // A fresh picture of the class is empty and draws nothing.
    std::unique_ptr<TGraphic> empty = FindGraphicClass(QLatin1String(k.className))->Create();
    EXPECT_TRUE(empty->Empty());
    EXPECT_TRUE(empty->ToImage().isNull());
  }
}

TEST(Pictures, PixelsOfTheHandMadeFiles) {
  // RLE8 bitmap: rows are stored bottom-up.
  const QImage bmp = Load(QStringLiteral("TBitmap"), Rle8Bitmap())->ToImage();
  // The RLE8 file is 3 x 2. Its top row is blue then red, and its bottom row is all red, which
  // checks both the run decoding and the bottom-up row order.
  EXPECT_EQ(bmp.pixel(0, 0), qRgb(0, 0, 255));
  EXPECT_EQ(bmp.pixel(1, 0), qRgb(255, 0, 0));
  for (int x = 0; x < 3; ++x)
    EXPECT_EQ(bmp.pixel(x, 1), qRgb(255, 0, 0)) << x;

  // The icon draws its best (largest) image; the small one keeps its AND mask.
  auto icon = Load(QStringLiteral("TIcon"), TwoImageIcon());
  // ToImage of an icon uses the larger image, whose pixel (0, 0) is green.
  EXPECT_EQ(icon->ToImage().pixel(0, 0), qRgb(0, 128, 0));
  const QList<QImage>& images = static_cast<TIcon*>(icon.get())->Images();
  ASSERT_EQ(images.size(), 2);
  // In the small image, pixel (0, 0) is opaque white, pixel (1, 0) is made transparent by the AND
  // mask, and pixel (0, 1) is opaque black.
  EXPECT_EQ(images[0].pixel(0, 0), qRgba(255, 255, 255, 255));
  EXPECT_EQ(qAlpha(images[0].pixel(1, 0)), 0);
  EXPECT_EQ(images[0].pixel(0, 1), qRgba(0, 0, 0, 255));

  // Metafiles are drawn by their libraries, not as the fallback frame (whose diagonals cross the centre
  // and whose border runs through the corner).
  const QColor grey(128, 128, 128);
  const QImage emf = Drawn(*Load(QStringLiteral("TMetafile"), TinyEmf()), QSize(96, 48), grey);
  // The corner keeps the grey background and the centre does not, which rules out the fallback
  // frame described above.
  EXPECT_EQ(emf.pixel(0, 0), grey.rgb());
  EXPECT_NE(emf.pixel(48, 24), grey.rgb());
  auto wmf = Load(QStringLiteral("TMetafile"), TinyWmf());
  // The WMF is detected as a non-enhanced metafile, and its SVG rendering must contain a rectangle
  // element.
  EXPECT_FALSE(static_cast<TMetafile*>(wmf.get())->Enhanced());
  EXPECT_TRUE(static_cast<TMetafile*>(wmf.get())->Svg().contains("<rect")) << "libwmf did not draw it";
}

TEST(Pictures, SavingGivesBackTheLoadedBytes) {
  for (const TKind& k : SmallFiles()) {
    SCOPED_TRACE(k.className);
    // Trailing bytes belong to the picture's data too: a record read and written again is unchanged.
    const QByteArray withTail = k.bytes + QByteArray("\0\1tail", 6);
    auto g = Load(QLatin1String(k.className), withTail);
    EXPECT_EQ(Saved(*g), withTail);
    // Decoding for ToImage and cloning must both leave the stored bytes alone.
    g->ToImage(); // decoding or drawing changes nothing
    EXPECT_EQ(Saved(*g), withTail);
    EXPECT_EQ(Saved(*g->Clone()), withTail);
  }
}

TEST(Pictures, PictureRecordsRoundTripByteForByte) {
  for (const TKind& k : SmallFiles()) {
    SCOPED_TRACE(k.className);
    auto g = Load(QLatin1String(k.className), k.bytes);
    QBuffer first;
    first.open(QIODevice::ReadWrite);
    // The 0x5A byte written after the record checks that ReadGraphic later consumes exactly the
    // record's own bytes and no more.
    WriteGraphic(g.get(), first);
    WriteByte(0x5A, first);
    const QByteArray record = first.data();
    const QByteArray name(k.className);
    // After the first byte, the record holds a length byte equal to the class name's length plus
    // one, then the name and a terminating zero. For example, "TBitmap" has seven letters, so the
    // length byte is 8.
    EXPECT_EQ(record.mid(1, name.size() + 2), char(name.size() + 1) + name + '\0');

    // Rewinds the read-write buffer so the same bytes are read back.
    first.seek(0);
    std::unique_ptr<TGraphic> read = ReadGraphic(first);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->ClassName(), g->ClassName());
    EXPECT_EQ(ReadByte(first), 0x5A);
    QBuffer second;
    second.open(QIODevice::ReadWrite);
    WriteGraphic(read.get(), second);
    WriteByte(0x5A, second);
    // Writing the read-back picture again must give the identical record, sentinel byte included.
    EXPECT_EQ(second.data(), record);
  }
}

// A picture built from pixels rather than loaded from a file has no original bytes. Saving must
// therefore encode the current image.
TEST(Pictures, ChangedPicturesSaveTheirNewPixels) {
  QImage image(5, 4, QImage::Format_RGB32);
  image.fill(qRgb(0, 0, 255));
  // A single yellow pixel in the bottom-right corner makes row order and orientation errors
  // visible after the reload.
  image.setPixel(4, 3, qRgb(255, 255, 0));
  TBitmap bitmap(image);
  auto reloaded = Load(QStringLiteral("TBitmap"), Saved(bitmap));
  EXPECT_EQ(reloaded->ToImage().convertToFormat(QImage::Format_RGB32), image);
  // The reloaded bitmap reports 24 bits per pixel.
  EXPECT_EQ(static_cast<TBitmap*>(reloaded.get())->BitCount(), 24);

  TJPEGImage jpeg(image);
  // A JPEG made from an image counts as already decoded.
  EXPECT_TRUE(jpeg.Decoded());
  auto reloadedJpeg = Load(QStringLiteral("TJPEGImage"), Saved(jpeg));
  EXPECT_EQ(reloadedJpeg->Width(), 5);
  EXPECT_EQ(reloadedJpeg->Height(), 4);
  // JPEG is lossy, so the blue channel is only required to come back within 8 of 255.
  EXPECT_LT(qAbs(qBlue(reloadedJpeg->ToImage().pixel(0, 0)) - 255), 8);
}

TEST(Pictures, JpegDecodesOnlyWhenPixelsAreNeeded) {
  QImage image(16, 8, QImage::Format_RGB32);
  image.fill(qRgb(10, 200, 10));
  auto g = Load(QStringLiteral("TJPEGImage"), EncodeJPEG(image, 95));
  auto* jpeg = static_cast<TJPEGImage*>(g.get());
  EXPECT_EQ(jpeg->Width(), 16);
  EXPECT_EQ(jpeg->Height(), 8);
  // Loading reads the width and height but leaves the pixels undecoded until something needs them.
  EXPECT_FALSE(jpeg->Decoded());
  auto copy = g->Clone();
  Drawn(*g, QSize(4, 4));
  EXPECT_TRUE(jpeg->Decoded());
  // The clone was made before drawing, and decoding the original does not decode the clone.
  EXPECT_FALSE(static_cast<TJPEGImage*>(copy.get())->Decoded());
  const QRgb p = jpeg->ToImage().pixel(3, 3);
  // Lossy decoding allows a tolerance of 4 on each channel checked.
  EXPECT_NEAR(qGreen(p), 200, 4);
  EXPECT_NEAR(qRed(p), 10, 4);

  // Drawn at an eighth of its size, a large JPEG is decoded scaled; its full pixels are still there.
  QImage big(160, 80, QImage::Format_RGB32);
  big.fill(qRgb(250, 250, 250));
  // The left half (x 0 to 79) is blue and the right half is near white, so a scaled draw can be
  // checked on either side of the boundary.
  QPainter(&big).fillRect(0, 0, 80, 80, QColor(0, 0, 200));
  auto large = Load(QStringLiteral("TJPEGImage"), EncodeJPEG(big, 95));
  // A 20 x 10 canvas is one eighth of 160 x 80, so x 3 lies in the blue half (below 10) and x 16
  // in the light half.
  const QImage small = Drawn(*large, QSize(20, 10));
  EXPECT_NEAR(qBlue(small.pixel(3, 5)), 200, 8);
  EXPECT_NEAR(qRed(small.pixel(3, 5)), 0, 8);
  EXPECT_NEAR(qRed(small.pixel(16, 5)), 250, 8);
  // Even after the scaled draw, ToImage and a full-size draw still give 160 x 80 pixels. Pixel
  // (150, 40) is in the light half.
  EXPECT_EQ(large->ToImage().size(), QSize(160, 80));
  EXPECT_NEAR(qRed(Drawn(*large, QSize(160, 80)).pixel(150, 40)), 250, 8);
}

TEST(Pictures, TransparentBitmapLeavesOutItsBottomLeftColour) {
  QImage image(2, 2, QImage::Format_RGB32);
  // Every pixel except (1, 0) has the key colour, including the bottom-left pixel (0, 1) that
  // serves as the transparent colour.
  image.fill(qRgb(255, 0, 255)); // the key colour, bottom-left
  image.setPixel(1, 0, qRgb(0, 0, 0));
  TBitmap bitmap(image);
  // With transparency off, the key colour is drawn as an ordinary colour.
  EXPECT_EQ(Drawn(bitmap, QSize(2, 2), Qt::white).pixel(0, 0), qRgb(255, 0, 255));
  bitmap.SetTransparent(true);
  const QImage drawn = Drawn(bitmap, QSize(2, 2), QColor(0, 255, 0));
  // With transparency on, both key-coloured pixels show the green background, while the black
  // pixel is still painted.
  EXPECT_EQ(drawn.pixel(0, 0), qRgb(0, 255, 0));
  EXPECT_EQ(drawn.pixel(0, 1), qRgb(0, 255, 0));
  EXPECT_EQ(drawn.pixel(1, 0), qRgb(0, 0, 0));
}

TEST(Pictures, UnreadableBytesRaiseThePictureErrorAndKeepThePreviousPicture) {
  const QByteArray jpeg = SmallFiles().back().bytes;
  struct Case {
    const char* className;
    QByteArray bytes;
  } cases[] = {
      {"TBitmap", QByteArray()},
      {"TBitmap", "BM not really"},
      {"TBitmap", Rle8Bitmap().left(20)},
      {"TBitmap", TBytes().U16(0x4D42).U32(100).U32(0).U32(54).U32(40).U32(30000).U32(20000).U16(1).U16(24).U32(0).Data + QByteArray(40, 0)},
      {"TIcon", QByteArray()},
      {"TIcon", TwoImageIcon().left(10)},
      {"TIcon", TBytes().U16(0).U16(1).U16(1).U8(0).U8(0).U8(0).U8(0).U16(1).U16(32).U32(40).U32(22).Data +
                    TBytes().U32(40).U32(65535).U32(65534).U16(1).U16(32).U32(0).Data},
      {"TMetafile", QByteArray()},
      {"TMetafile", TinyEmf().left(100)},                  // no end record
      {"TMetafile", TinyWmf().left(30)},                   // header cut short
      {"TMetafile", TBytes().U16(1).U16(9).U16(0x300).Data}, // Windows metafile without placeable header
      {"TJPEGImage", QByteArray()},
      {"TJPEGImage", "\xFF\xD8\xFF garbage"},
      {"TJPEGImage", Rle8Bitmap()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.className) + " " + c.bytes.left(12).toHex().toStdString());
    // Each class keeps what it held when a load fails.
    const TKind* previous = nullptr;
    // The TKind list is kept in a named variable because previous points into it and must stay
    // valid for the rest of the loop body.
    const auto files = SmallFiles();
    // Takes the last sample of the matching class. For TMetafile this is the WMF.
    for (const TKind& k : files)
      if (qstrcmp(k.className, c.className) == 0)
        previous = &k;
    // Loads a good picture first, so the failed load that follows has something to preserve.
    auto g = Load(QLatin1String(c.className), previous->bytes);
    QByteArray bytes = c.bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    EXPECT_THROW(g->LoadFromStream(buffer), EInvalidGraphic);
    // After the exception, both the stored bytes and the reported width still belong to the good
    // picture.
    EXPECT_EQ(Saved(*g), previous->bytes);
    EXPECT_EQ(g->Width(), previous->width);
  }
  (void)jpeg;
}

TEST(Pictures, LoadingFilesByExtension) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // Writes the bytes to a file in the temporary folder and returns its full path for LoadFromFile.
  auto write = [&](const QString& name, const QByteArray& bytes) {
    QFile f(dir.filePath(name));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return dir.filePath(name);
  };
  TPicture picture;
  // An uppercase ".BMP" extension is enough to choose the bitmap class.
  picture.LoadFromFile(write(QStringLiteral("a.BMP"), Rle8Bitmap()));
  ASSERT_NE(picture.Graphic(), nullptr);
  EXPECT_EQ(picture.Graphic()->ClassName(), QStringLiteral("TBitmap"));

  // Wrong contents for the extension, an unknown extension, a missing file: the picture stays.
  EXPECT_THROW(picture.LoadFromFile(write(QStringLiteral("b.jpg"), Rle8Bitmap())), EInvalidGraphic);
  EXPECT_THROW(picture.LoadFromFile(write(QStringLiteral("c.png"), Rle8Bitmap())), EInvalidGraphic);
  EXPECT_THROW(picture.LoadFromFile(write(QStringLiteral("noextension"), Rle8Bitmap())), EInvalidGraphic);
  EXPECT_THROW(picture.LoadFromFile(dir.filePath(QStringLiteral("missing.ico"))), EFOpenError);
  ASSERT_NE(picture.Graphic(), nullptr);
  EXPECT_EQ(picture.Graphic()->ClassName(), QStringLiteral("TBitmap"));
  EXPECT_EQ(picture.Width(), 3);

  // Saving writes back exactly the bytes that were loaded from a.BMP, since the failed loads
  // changed nothing.
  picture.SaveToFile(dir.filePath(QStringLiteral("out.bmp")));
  QFile out(dir.filePath(QStringLiteral("out.bmp")));
  ASSERT_TRUE(out.open(QIODevice::ReadOnly));
  EXPECT_EQ(out.readAll(), Rle8Bitmap());
  // Saving a picture that holds no graphic is refused with EInvalidOperation.
  EXPECT_THROW(TPicture().SaveToFile(dir.filePath(QStringLiteral("none.bmp"))), EInvalidOperation);
}

TEST(Pictures, HolderCopiesAreIndependent) {
  QImage image(2, 2, QImage::Format_RGB32);
  image.fill(Qt::red);
  TPicture a;
  a.SetGraphic(std::make_unique<TBitmap>(image));
  // Copying the holder must copy the graphic, so the two holders hold different objects.
  TPicture b = a;
  ASSERT_NE(b.Graphic(), a.Graphic());
  image.fill(Qt::blue);
  // Changing the copy's pixels must leave the original red.
  static_cast<TBitmap*>(b.Graphic())->SetImage(image);
  EXPECT_EQ(a.Graphic()->ToImage().pixel(0, 0), QColor(Qt::red).rgb());
  EXPECT_EQ(b.Graphic()->ToImage().pixel(0, 0), QColor(Qt::blue).rgb());
  a = a; // self-assignment keeps the picture
  EXPECT_NE(a.Graphic(), nullptr);
}

TEST(Pictures, ClipboardExchange) {
  for (const TKind& k : SmallFiles()) {
    SCOPED_TRACE(k.className);
    auto g = Load(QLatin1String(k.className), k.bytes);
    // Each sample kind is put on the clipboard as both PNG and BMP. Pasting it back must keep its
    // width and height.
    std::unique_ptr<QMimeData> data = PictureMimeData(*g);
    EXPECT_TRUE(data->hasFormat(QStringLiteral("image/png")));
    EXPECT_TRUE(data->hasFormat(QStringLiteral("image/bmp")));
    EXPECT_TRUE(MimeDataHasPicture(*data));
    std::unique_ptr<TGraphic> pasted = PictureFromMimeData(*data);
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(pasted->Width(), k.width);
    EXPECT_EQ(pasted->Height(), k.height);
  }
  // What another program offers: PNG only becomes a bitmap with the same pixels.
  QImage image(3, 3, QImage::Format_RGB32);
  image.fill(qRgb(1, 2, 3));
  QMimeData png;
  // Mime data that holds only a PNG, plus unrelated text, pastes as a TBitmap.
  png.setData(QStringLiteral("image/png"), Encoded(image, "PNG"));
  png.setText(QStringLiteral("not a picture"));
  auto pasted = PictureFromMimeData(png);
  ASSERT_NE(pasted, nullptr);
  EXPECT_EQ(pasted->ClassName(), QStringLiteral("TBitmap"));
  EXPECT_EQ(pasted->ToImage().pixel(2, 2), qRgb(1, 2, 3));
  // The first format in the data's order that a class reads decides the class.
  QMimeData jpegFirst;
  // JPEG is added before PNG, so the JPEG class is chosen even though the PNG could also be read.
  jpegFirst.setData(QStringLiteral("image/jpeg"), SmallFiles().back().bytes);
  jpegFirst.setData(QStringLiteral("image/png"), Encoded(image, "PNG"));
  EXPECT_EQ(PictureFromMimeData(jpegFirst)->ClassName(), QStringLiteral("TJPEGImage"));
  QMimeData text;
  text.setText(QStringLiteral("x"));
  EXPECT_FALSE(MimeDataHasPicture(text));
  // Text alone is not a picture, and pasting it gives a null pointer rather than an exception.
  EXPECT_EQ(PictureFromMimeData(text), nullptr);
  QMimeData broken;
  broken.setData(QStringLiteral("image/bmp"), "BM broken");
  // A format that is claimed but holds corrupt bytes raises the picture error instead of falling
  // through to nothing.
  EXPECT_THROW(PictureFromMimeData(broken), EInvalidGraphic);

  // Through the application's clipboard.
  auto bitmap = Load(QStringLiteral("TBitmap"), Rle8Bitmap());
  // Round trip through the real application clipboard, comparing pixels in a common format.
  CopyPictureToClipboard(*bitmap);
  ASSERT_TRUE(ClipboardHasPicture());
  auto back = PictureFromClipboard();
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->ToImage().convertToFormat(QImage::Format_RGB32),
            bitmap->ToImage().convertToFormat(QImage::Format_RGB32));
}
