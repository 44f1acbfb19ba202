// The picture editor: preview placement, info texts, enabling, the pop-up commands (each turning the picture
// into a TDIB first), loading and saving through the file dialogs, the clipboard, progress, and the
// protocol by which a caller gets a picture back only on OK.
#include "PictEdit.h"
#include "About.h"
#include "Bitmap.h"
#include "DIBImage.h"
#include "Errors.h"
#include "Forms.h"
#include "JPEGImage.h"
#include "Main.h"
#include "Paths.h"
#include "QtDialogs.h"
#include "ScriptedDialogs.h"
#include "TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Converting to RGB32 makes comparisons independent of the format and alpha that each graphic's
// ToImage returns, so equal colours compare equal.
QImage Rgb(const TGraphic& graphic) {
  return graphic.ToImage().convertToFormat(QImage::Format_RGB32);
}

// A picture with a different colour in each quarter, so that lost or mirrored pixels show.
QImage Quarters(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  // With width 12 and height 8, columns 0 to 5 of rows 0 to 3 are red and columns 6 to 11 of those
  // rows green. The lower left is blue and the lower right white. An odd size gives the extra
  // column or row to the right or bottom half: width 7 has 3 left columns and 4 right ones.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      image.setPixel(x, y,
                     x < width / 2 ? (y < height / 2 ? qRgb(255, 0, 0) : qRgb(0, 0, 255))
                                   : (y < height / 2 ? qRgb(0, 255, 0) : qRgb(255, 255, 255)));
  return image;
}

// Moves the graphic into a fresh picture, which then owns it; the "none" cases pass a null pointer
// here to get a picture without a graphic.
TPicture Holding(std::unique_ptr<TGraphic> graphic) {
  TPicture picture;
  picture.SetGraphic(std::move(graphic));
  return picture;
}

TPicture BitmapPicture(int width, int height) {
  return Holding(std::make_unique<TBitmap>(Quarters(width, height)));
}

// Encodes with Qt's image writer into memory; the clipboard tests use this to offer a picture as
// PNG data only.
QByteArray Encoded(const QImage& image, const char* format) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return buffer.data();
}

// Serialises a graphic with its own SaveToStream, so the bytes are in that kind's own format; the
// tests compare such bytes to see that a picture stayed unchanged or was saved as it is.
QByteArray Bytes(const TGraphic& graphic) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  graphic.SaveToStream(buffer);
  return buffer.data();
}

// A JPEG as loaded from a file: its bytes, decoded on first draw.
std::unique_ptr<TJPEGImage> LoadedJpeg(int width, int height) {
  // Encoding a freshly made JPEG and reading the bytes back into a new object leaves that object
  // in the loaded state the comment above describes.
  QByteArray bytes = Bytes(TJPEGImage(Quarters(width, height)));
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  auto jpeg = std::make_unique<TJPEGImage>();
  jpeg->LoadFromStream(buffer);
  return jpeg;
}

// A 4-bit DIB with a 16-colour table and index (x + y) mod 16 at each pixel.
std::unique_ptr<TDIB> FourBitDIB(int width, int height) {
  auto dib = std::make_unique<TDIB>();
  // The colour table is filled before NewImage, and UpdatePalette is called after it. Each index
  // gets its own entry, whose first field is i * 16, so index 15 holds 240, 15, 120.
  for (int i = 0; i < 16; ++i)
    dib->ColorTable()[i] = TRGBQuad{uint8_t(i * 16), uint8_t(255 - i * 16), uint8_t(i * 8), 0};
  dib->NewImage(width, height, 4);
  dib->UpdatePalette();
  for (int y = 0; y < height; ++y) {
    uint8_t* row = dib->ScanLine(y);
    for (int x = 0; x < width; ++x) {
      const int v = (x + y) % 16;
      // Two pixels share a byte: even x goes in the high nibble and odd x in the low one, and the
      // other nibble is kept. For x = 3, y = 0 the value 3 goes into the low nibble of byte 1.
      row[x / 2] = uint8_t(x % 2 ? (row[x / 2] & 0xF0) | v : (row[x / 2] & 0x0F) | (v << 4));
    }
  }
  return dib;
}

std::unique_ptr<TDIB> BlankDIB(int width, int height, int bitCount) {
  auto dib = std::make_unique<TDIB>();
  // Only 16-bit DIBs get a 5-6-5 pixel format, and it is set before NewImage; the other depths
  // keep whatever format a new DIB starts with.
  if (bitCount == 16) dib->SetPixelFormat(TPixelFormat(5, 6, 5));
  dib->NewImage(width, height, bitCount);
  return dib;
}

// Null when the picture has no graphic or a graphic of another kind, which lets tests assert that
// a conversion really produced a DIB.
TDIB* AsDIB(TPictureEditForm& form) {
  return dynamic_cast<TDIB*>(form.Picture().Graphic());
}

void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  // A failed ASSERT here returns from this helper only, so the calling test goes on and later
  // checks also report the missing file.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

QByteArray ReadFile(const QString& path) {
  QFile file(path);
  // A file that cannot be opened reads as an empty array, so a save that wrote nothing shows up as
  // a mismatch instead of an error.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Records what the editor passes to the save dialog.
class TSaveRecordingDialogs : public TScriptedDialogs {
public:
  QString Filter, Suffix;
  QString GetSaveFileName(const QString& caption, const QString& dir, const QString& filter,
                          const QString& suffix) override {
    // Records the last filter and default suffix that were asked for, then lets the scripted base
    // answer, so SaveFileAnswers still decides the result.
    Filter = filter;
    Suffix = suffix;
    return TScriptedDialogs::GetSaveFileName(caption, dir, filter, suffix);
  }
};

class PictEdit : public ::testing::Test {
protected:
  // Every test writes its files under this temporary folder, so a folder that could not be made
  // stops the test at once.
  void SetUp() override { ASSERT_TRUE(dir.isValid()); }
  QString Path(const QString& name) const { return dir.filePath(name); }
  // Runs a handler as the dialog's buttons and menu items do: an error goes to the error box.
  template <class F> void Guarded(F handler) { RunGuarded(handler); }

  // Members are built in declaration order and destroyed in reverse. The folder and the scripted
  // dialogs exist before the form and outlive it, and the dialogs reference needs scope declared
  // above it.
  QTemporaryDir dir;
  TScriptedDialogsScope scope;
  TScriptedDialogs& dialogs = scope.dialogs;
  TPictureEditForm form;
};

} // namespace

TEST_F(PictEdit, PreviewKeepsSmallPicturesAndFitsLargeOnesCentred) {
  // The panel is 241 pixels with a 1-pixel frame, which leaves a 239-pixel client square. A 1 x 1
  // picture sits at (239 - 1) / 2 = 119. Larger pictures shrink into 228 pixels and keep their
  // aspect: 456 x 228 becomes 228 x 114 with top (239 - 114) / 2 = 62.5, shown as 63.
  struct TCase {
    int width, height;
    QRect shown; // relative to the panel's client edge
  } cases[] = {
      {100, 50, QRect(70, 95, 100, 50)},   {456, 228, QRect(6, 63, 228, 114)},
      {1000, 1000, QRect(6, 6, 228, 228)}, {228, 228, QRect(6, 6, 228, 228)},
      {1, 1, QRect(119, 119, 1, 1)},       {229, 100, QRect(6, 70, 228, 100)},
      {456, 229, QRect(6, 63, 228, 114)}, // 114.5 rounds down to even
      {456, 231, QRect(6, 62, 228, 116)}, // 115.5 rounds up to even
      {100, 1000, QRect(108, 6, 23, 228)},
  };
  // Each case is checked twice: once with the free PreviewRect function and once with the ViewBox
  // geometry the form lays out after SetPicture, shifted to the panel's client origin.
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    EXPECT_EQ(PreviewRect(c.width, c.height), c.shown);
    form.SetPicture(BitmapPicture(c.width, c.height));
    EXPECT_EQ(form.ViewBox->geometry().translated(-form.ImagePanel->contentsRect().topLeft()), c.shown);
  }
  EXPECT_EQ(form.ImagePanel->size(), QSize(241, 241));
  EXPECT_EQ(form.ImagePanel->frameWidth(), 1);
}

TEST_F(PictEdit, PreviewStretchesThePictureOverTheHatchedWhitePanel) {
  form.SetPicture(BitmapPicture(456, 228));
  // Grabbing renders the panel off screen, so the form need not be shown; RGB32 drops alpha before
  // the pixels are compared.
  const QImage shot = form.ImagePanel->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QPoint client = form.ImagePanel->contentsRect().topLeft();
  const QRect shown = form.ViewBox->geometry();
  // The picture's quarters at half size, its colours unchanged.
  EXPECT_EQ(shot.pixel(shown.topLeft() + QPoint(10, 10)), qRgb(255, 0, 0));
  EXPECT_EQ(shot.pixel(shown.bottomRight() - QPoint(10, 10)), qRgb(255, 255, 255));
  EXPECT_EQ(shot.pixel(shown.left() + 10, shown.bottom() - 10), qRgb(0, 0, 255));
  // Around it, only black hatch lines on white, both present.
  QSet<QRgb> around;
  // Only the band above the picture is scanned, across the 239 client columns. The set must hold
  // exactly black and white, so a missing hatch or a stray colour fails.
  for (int y = client.y(); y < shown.top(); ++y)
    for (int x = client.x(); x < client.x() + 239; ++x)
      around.insert(shot.pixel(x, y));
  EXPECT_EQ(around, (QSet<QRgb>{qRgb(0, 0, 0), qRgb(255, 255, 255)}));
}

TEST_F(PictEdit, InfoTextsFollowThePicture) {
  // Byte sizes count padded rows. 5 x 3 at 4 bits needs 20 bits, which is 3 bytes padded to 4, so
  // 12 in all. 640 x 480 at 24 bits is 921600 bytes, shown as 900 Kbytes. 320 x 320 at 8 bits,
  // 102400 bytes, is still written in bytes, while 324 x 320, 103680 bytes, shows 101 Kbytes.
  struct TCase {
    const char* name;
    std::function<std::unique_ptr<TGraphic>()> make;
    const char *size, *className, *bitCount, *bitSize;
  } cases[] = {
      {"24-bit DIB", [] { return BlankDIB(640, 480, 24); }, "(640x480)", "TDIB", "16777216 color",
       "900 Kbytes"},
      {"1-bit DIB", [] { return BlankDIB(16, 16, 1); }, "(16x16)", "TDIB", "2 color", "64 bytes"},
      {"4-bit DIB", [] { return FourBitDIB(5, 3); }, "(5x3)", "TDIB", "16 color", "12 bytes"},
      {"16-bit DIB", [] { return BlankDIB(2, 2, 16); }, "(2x2)", "TDIB", "65536 color", "8 bytes"},
      // A 32-bit pixel carries 24 bits of colour.
      {"32-bit DIB", [] { return BlankDIB(2, 2, 32); }, "(2x2)", "TDIB", "16777216 color", "16 bytes"},
      {"8-bit DIB at the byte limit", [] { return BlankDIB(320, 320, 8); }, "(320x320)", "TDIB", "256 color",
       "102400 bytes"},
      {"8-bit DIB past the byte limit", [] { return BlankDIB(324, 320, 8); }, "(324x320)", "TDIB",
       "256 color", "101 Kbytes"},
      {"JPEG", [] { return LoadedJpeg(40, 30); }, "(40x30)", "TJPEGImage", "", ""},
      {"bitmap", [] { return std::make_unique<TBitmap>(Quarters(7, 9)); }, "(7x9)", "TBitmap", "", ""},
      {"empty bitmap", [] { return std::make_unique<TBitmap>(); }, "", "", "", ""},
      {"empty DIB", [] { return std::make_unique<TDIB>(); }, "", "", "", ""},
      {"none", [] { return std::unique_ptr<TGraphic>(); }, "", "", "", ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    form.SetPicture(Holding(c.make()));
    EXPECT_EQ(form.SizeLabel->text(), QString::fromUtf8(c.size));
    EXPECT_EQ(form.ClassNameLabel->text(), QString::fromUtf8(c.className));
    EXPECT_EQ(form.BitCountLabel->text(), QString::fromUtf8(c.bitCount));
    EXPECT_EQ(form.BitSizeLabel->text(), QString::fromUtf8(c.bitSize));
    // The none label shows exactly when the size text is empty: with no graphic, or with an empty
    // bitmap or DIB.
    EXPECT_EQ(form.NoneLabel->isVisibleTo(&form), QString::fromUtf8(c.size).isEmpty());
  }
}

TEST_F(PictEdit, MenuItemsCarryTheirCaptionsTagsAndShortcuts) {
  // Tags are read back through QAction::data(). The depth items carry their bit count and the top
  // commands 1, while the paste item and both separators carry 0.
  struct TItem {
    QAction* action;
    const char* caption;
    int tag;
  } items[] = {
      {form.geConvertColor, "&Színmélység", 1},
      {form.N15, "2 szín", 1},
      {form.N41, "16 szín", 4},
      {form.N21, "256 szín", 8},
      {form.N22, "24 bites szín", 24},
      {form.geGreyscale, "Szü&rkeskála", 1},
      {form.N11, "2 szín", 1},
      {form.N12, "16 szín", 4},
      {form.N13, "256 szín", 8},
      {form.N14, "24 bites szín", 24},
      {form.geNegative, "&Negatív", 1},
      {form.N1, "", 0},
      {form.geCompress, "&Tömörítés", 1},
      {form.geDecompress, "&Kitömörítés", 1},
      {form.N3, "", 0},
      {form.geCopy, "&Másol", 1},
      {form.gePaste, "&Beilleszt", 0},
  };
  for (const TItem& item : items) {
    SCOPED_TRACE(item.caption);
    EXPECT_EQ(item.action->text(), QString::fromUtf8(item.caption));
    EXPECT_EQ(item.action->data().toInt(), item.tag);
  }
  EXPECT_TRUE(form.N1->isSeparator());
  EXPECT_TRUE(form.N3->isSeparator());
  // The pop-up must list its items in this sequence, with the two submenus appearing as their
  // parent actions.
  EXPECT_EQ(form.PopupMenu1->actions(),
            (QList<QAction*>{form.geConvertColor, form.geGreyscale, form.geNegative, form.N1, form.geCompress,
                             form.geDecompress, form.N3, form.geCopy, form.gePaste}));
  EXPECT_EQ(form.geConvertColorMenu->actions(), (QList<QAction*>{form.N15, form.N41, form.N21, form.N22}));
  EXPECT_EQ(form.geGreyscaleMenu->actions(), (QList<QAction*>{form.N11, form.N12, form.N13, form.N14}));
  EXPECT_EQ(form.geCopy->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_C));
  EXPECT_EQ(form.gePaste->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_V));
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Kép szerkesztése"));
  EXPECT_EQ(form.CancelButton->text(), QStringLiteral("Mégse"));
  // Being the default button, OK is the one that Enter presses in the dialog.
  EXPECT_TRUE(form.OkButton->isDefault());
}

TEST_F(PictEdit, CommandsNeedingAPictureAreEnabledOnlyWithOne) {
  const QList<QAction*> needing = {form.geConvertColor, form.geGreyscale,  form.geNegative,
                                   form.geCompress,     form.geDecompress, form.geCopy};
  struct TCase {
    const char* name;
    std::function<TPicture()> make;
    bool has, convertible;
  } cases[] = {
      {"none", [] { return TPicture(); }, false, false},
      {"empty bitmap", [] { return Holding(std::make_unique<TBitmap>()); }, false, false},
      {"bitmap", [] { return BitmapPicture(3, 3); }, true, true},
      {"JPEG", [] { return Holding(LoadedJpeg(8, 8)); }, true, true},
      {"DIB", [] { return Holding(FourBitDIB(3, 3)); }, true, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The paste item keeps whatever its own rule gave it.
    form.gePaste->setEnabled(!c.has);
    // Paste is first set to the opposite of what the picture would suggest. If SetPicture derived
    // paste from the picture, the check below would fail.
    form.SetPicture(c.make());
    EXPECT_EQ(form.ClearButton->isEnabled(), c.has);
    EXPECT_EQ(form.SaveButton->isEnabled(), c.has);
    // Conversion is offered for bitmaps and JPEGs but not for a DIB, which is one already, nor
    // when there is no picture.
    EXPECT_EQ(form.ConvertToDIB->isEnabled(), c.convertible);
    for (QAction* item : needing)
      EXPECT_EQ(item->isEnabled(), c.has) << item->objectName().toStdString();
    EXPECT_EQ(form.gePaste->isEnabled(), !c.has);
    EXPECT_TRUE(form.LoadButton->isEnabled());
  }
  // Clear drops the graphic and brings the enabling and the none label back to their state with no
  // picture.
  form.SetPicture(BitmapPicture(3, 3));
  form.ClearButtonClick();
  EXPECT_EQ(form.Picture().Graphic(), nullptr);
  EXPECT_FALSE(form.ClearButton->isEnabled());
  EXPECT_TRUE(form.NoneLabel->isVisibleTo(&form));
}

TEST_F(PictEdit, EveryMenuCommandTurnsAnotherKindIntoADIBFirst) {
  struct TCase {
    const char* name;
    std::function<void(TPictureEditForm&)> run;
    int bitCount;
    bool compressed;
  } cases[] = {
      {"2 colours", [](TPictureEditForm& f) { f.geConvertColorClick(f.N15); }, 1, false},
      {"16 colours", [](TPictureEditForm& f) { f.geConvertColorClick(f.N41); }, 4, false},
      {"256 colours", [](TPictureEditForm& f) { f.geConvertColorClick(f.N21); }, 8, false},
      {"24-bit colour", [](TPictureEditForm& f) { f.geConvertColorClick(f.N22); }, 24, false},
      {"2 greys", [](TPictureEditForm& f) { f.geGreyscaleClick(f.N11); }, 1, false},
      {"16 greys", [](TPictureEditForm& f) { f.geGreyscaleClick(f.N12); }, 4, false},
      {"256 greys", [](TPictureEditForm& f) { f.geGreyscaleClick(f.N13); }, 8, false},
      {"24-bit greys", [](TPictureEditForm& f) { f.geGreyscaleClick(f.N14); }, 24, false},
      {"negative", [](TPictureEditForm& f) { f.geNegativeClick(); }, 24, false},
      // Compression applies to 4 and 8 bits only: the 24-bit DIB stays uncompressed.
      {"compress", [](TPictureEditForm& f) { f.geCompressClick(); }, 24, false},
      {"decompress", [](TPictureEditForm& f) { f.geDecompressClick(); }, 24, false},
  };
  // Both kinds that are not DIBs run every command, and SetPicture before each case resets the
  // form, so no case builds on the one before.
  for (bool jpeg : {true, false}) {
    for (const TCase& c : cases) {
      SCOPED_TRACE(testing::Message() << (jpeg ? "JPEG: " : "bitmap: ") << c.name);
      form.SetPicture(jpeg ? Holding(LoadedJpeg(20, 10)) : BitmapPicture(20, 10));
      ASSERT_TRUE(form.ConvertToDIB->isEnabled());
      c.run(form);
      const TDIB* dib = AsDIB(form);
      ASSERT_NE(dib, nullptr);
      EXPECT_EQ(dib->Width(), 20);
      EXPECT_EQ(dib->Height(), 10);
      EXPECT_EQ(dib->BitCount(), c.bitCount);
      EXPECT_EQ(dib->Compressed(), c.compressed);
      EXPECT_FALSE(form.ConvertToDIB->isEnabled());
      EXPECT_EQ(form.ClassNameLabel->text(), QStringLiteral("TDIB"));
      // The label shows 2 raised to the bit count: 1 bit gives 2 and 24 bits give 16777216.
      // int64_t keeps the shift wide enough.
      EXPECT_EQ(form.BitCountLabel->text(), QStringLiteral("%1 color").arg(int64_t(1) << c.bitCount));
    }
  }
}

TEST_F(PictEdit, MenuCommandsChangeTheDIBsPixels) {
  // Greyscale: the bitmap's white quarter is grey 253, its red one 91.
  form.SetPicture(BitmapPicture(4, 4));
  // N13 is the 256-grey item. A 4 x 4 picture has 2 x 2 quarters, so (3, 3) is in the white
  // quarter and (0, 0) in the red one.
  form.geGreyscaleClick(form.N13);
  EXPECT_EQ(Rgb(*AsDIB(form)).pixel(3, 3), qRgb(253, 253, 253));
  EXPECT_EQ(Rgb(*AsDIB(form)).pixel(0, 0), qRgb(91, 91, 91));
  // Negative of the 24-bit picture inverts the pixels.
  form.SetPicture(BitmapPicture(4, 4));
  form.geNegativeClick();
  // Red (255, 0, 0) becomes (0, 255, 255): each channel turns into 255 minus its value.
  EXPECT_EQ(Rgb(*AsDIB(form)).pixel(0, 0), qRgb(0, 255, 255));
  // 8 bits compress and decompress back to the same pixels.
  form.SetPicture(Holding(FourBitDIB(33, 7)));
  // The 4-bit DIB is first raised to 8 bits with N21. The reference image is taken after that
  // step, so only the compress and decompress round trip is compared.
  form.geConvertColorClick(form.N21);
  const QImage before = Rgb(*AsDIB(form));
  form.geCompressClick();
  EXPECT_TRUE(AsDIB(form)->Compressed());
  EXPECT_EQ(AsDIB(form)->BitCount(), 8);
  EXPECT_EQ(Rgb(*AsDIB(form)), before);
  form.geDecompressClick();
  EXPECT_FALSE(AsDIB(form)->Compressed());
  EXPECT_EQ(Rgb(*AsDIB(form)), before);
}

TEST_F(PictEdit, ColourDepthAndGreyscaleWorkOnSixteenBitPictures) {
  // A 5-6-5 picture's pixel format cannot make a 24-bit image: the commands put 8-8-8 in force first.
  auto dib = BlankDIB(6, 4, 16);
  uint8_t* row = dib->ScanLine(0);
  // Stored little-endian, this pixel's 16-bit value is 0x001F, whose low five bits form the blue
  // field in 5-6-5.
  row[0] = 0x1F; // pure blue in 5-6-5
  row[1] = 0x00;
  form.SetPicture(Holding(std::move(dib)));
  form.geConvertColorClick(form.N22);
  ASSERT_EQ(AsDIB(form)->BitCount(), 24);
  EXPECT_EQ(Rgb(*AsDIB(form)).pixel(0, 0), qRgb(0, 0, 255));
  // A fresh blank 16-bit picture checks that the greyscale path also reaches 24 bits.
  form.SetPicture(Holding(BlankDIB(6, 4, 16)));
  form.geGreyscaleClick(form.N14);
  EXPECT_EQ(AsDIB(form)->BitCount(), 24);
}

TEST_F(PictEdit, ConvertingKeepsThePicturesPixels) {
  const QImage quarters = Quarters(12, 8);
  form.SetPicture(Holding(std::make_unique<TBitmap>(quarters)));
  form.ConvertToDIBClick();
  ASSERT_NE(AsDIB(form), nullptr);
  EXPECT_EQ(AsDIB(form)->BitCount(), 24);
  EXPECT_EQ(Rgb(*AsDIB(form)), quarters);
  // 12 x 8 at 24 bits is 36 bytes a row, already a multiple of 4, so 288 bytes in all.
  EXPECT_EQ(form.BitSizeLabel->text(), QStringLiteral("288 bytes"));
  // Already a DIB: nothing happens, the same object stays.
  const TGraphic* same = form.Picture().Graphic();
  // Calling it again on a DIB must keep the very same object, so the pointer is compared rather
  // than the pixels.
  form.ConvertToDIBClick();
  EXPECT_EQ(form.Picture().Graphic(), same);
  // No picture: nothing to convert, the commands leave it so.
  form.SetPicture(TPicture());
  // With no picture, each command must do nothing and must not create a graphic.
  form.ConvertToDIBClick();
  form.geConvertColorClick(form.N41);
  form.geGreyscaleClick(form.N12);
  form.geNegativeClick();
  EXPECT_EQ(form.Picture().Graphic(), nullptr);
}

TEST_F(PictEdit, GreyscaleDrivesTheProgressBar) {
  QList<int> values;
  QList<bool> shown;
  // The slot records each new value and whether the bar was visible at that moment. QProgressBar
  // emits valueChanged only when the value actually changes.
  QObject::connect(form.ProgressBar, &QProgressBar::valueChanged, [&](int v) {
    values << v;
    shown << form.ProgressBar->isVisibleTo(&form);
  });
  form.SetPicture(BitmapPicture(300, 250));
  form.geGreyscaleClick(form.N13);
  // At 300 x 250 the conversion must give at least 50 distinct steps. The values must rise to 100
  // without going back, and the bar must be visible at every step and hidden afterwards.
  ASSERT_GE(values.size(), 50);
  EXPECT_EQ(values.last(), 100);
  EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
  EXPECT_FALSE(shown.contains(false));
  EXPECT_FALSE(form.ProgressBar->isVisibleTo(&form));
  // The picture leaves the editor without the editor's callback.
  EXPECT_FALSE(AsDIB(form)->OnProgress);
}

TEST_F(PictEdit, JpegThatFailsOnlyWhenDecodedShowsNothingAndDoesNotConvert) {
  // Frame and scan headers of 16 x 16 pixels whose quantisation table is never defined: the headers read,
  // the decoding fails.
  QByteArray bytes =
      QByteArray::fromHex("FFD8FFC0000B080010001001011100FFDA000801010000003F00000000000000FFD9");
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  auto jpeg = std::make_unique<TJPEGImage>();
  jpeg->LoadFromStream(buffer);
  // The size comes from the headers alone, so it is known even though decoding will fail.
  ASSERT_EQ(jpeg->Width(), 16);
  form.SetPicture(Holding(std::move(jpeg)));
  EXPECT_EQ(form.SizeLabel->text(), QStringLiteral("(16x16)"));
  // Drawing the preview of a JPEG that cannot be decoded must not throw out of the paint.
  EXPECT_NO_THROW(form.ImagePanel->grab());
  const TGraphic* before = form.Picture().Graphic();
  // Negative first turns the picture into a DIB, which needs the decoded pixels. The failure
  // reaches the error box once, and the form keeps the same graphic object.
  Guarded([&] { form.geNegativeClick(); });
  EXPECT_EQ(dialogs.Errors.size(), 1);
  EXPECT_EQ(form.Picture().Graphic(), before);
}

TEST_F(PictEdit, OpenDialogFilterListsEveryPictureKind) {
  EXPECT_EQ(
      PictureOpenFilter(),
      QStringLiteral("All (*.dib *.jpg *.jpeg *.bmp *.ico *.emf *.wmf);;"
                     "Device Independent Bitmap (*.dib);;JPEG Image File (*.jpg);;JPEG Image File (*.jpeg);;"
                     "Bitmaps (*.bmp);;Icons (*.ico);;Enhanced Metafiles (*.emf);;Metafiles (*.wmf)"));
}

TEST_F(PictEdit, LoadingPicksThePictureKindByExtension) {
  // The same file bytes are written under different names, so only the extension decides the kind:
  // .dib gives a TDIB and .BMP a TBitmap, with the upper-case extension still recognised.
  const QByteArray bitmapFile = Bytes(*FourBitDIB(9, 5));
  const QByteArray jpegFile = Bytes(TJPEGImage(Quarters(16, 8)));
  struct TCase {
    const char* file;
    QByteArray bytes;
    const char* className;
    QSize size;
  } cases[] = {
      {"four.dib", bitmapFile, "TDIB", {9, 5}},
      {"four.BMP", bitmapFile, "TBitmap", {9, 5}},
      {"photo.jpg", jpegFile, "TJPEGImage", {16, 8}},
      {"photo.jpeg", jpegFile, "TJPEGImage", {16, 8}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.file);
    WriteFile(Path(QString::fromUtf8(c.file)), c.bytes);
    dialogs.OpenFileAnswers.enqueue(Path(QString::fromUtf8(c.file)));
    form.LoadButtonClick();
    ASSERT_NE(form.Picture().Graphic(), nullptr);
    EXPECT_EQ(form.Picture().Graphic()->ClassName(), QString::fromUtf8(c.className));
    EXPECT_EQ(QSize(form.Picture().Width(), form.Picture().Height()), c.size);
    EXPECT_EQ(form.ClassNameLabel->text(), QString::fromUtf8(c.className));
    EXPECT_FALSE(form.NoneLabel->isVisibleTo(&form));
  }
  // The loaded 4-bit DIB keeps its depth.
  dialogs.OpenFileAnswers.enqueue(Path(QStringLiteral("four.dib")));
  // Reloading the .dib after the JPEG shows that the depth comes from the file: 16 colours for its
  // 4 bits.
  form.LoadButtonClick();
  EXPECT_EQ(form.BitCountLabel->text(), QStringLiteral("16 color"));
  // A cancelled dialog changes nothing.
  const TGraphic* before = form.Picture().Graphic();
  // No answer is queued here, which these tests use as a cancelled open dialog.
  form.LoadButtonClick();
  EXPECT_EQ(form.Picture().Graphic(), before);
}

TEST_F(PictEdit, LoadErrorKeepsThePreviousPictureAndShowsTheMessage) {
  WriteFile(Path(QStringLiteral("bad.jpg")), "not a JPEG at all");
  WriteFile(Path(QStringLiteral("bad.dib")), "XX short");
  WriteFile(Path(QStringLiteral("notes.txt")), "text");
  struct TCase {
    const char* file;
    const char* message;
  } cases[] = {
      {"bad.dib", "DIB is invalid"},
      {"notes.txt", "Unknown picture file extension (.txt)"},
      {"missing.bmp", nullptr}, // the file error names the file
      {"bad.jpg", nullptr},
  };
  // A valid picture is set first; each failing load must leave this same object, and its size
  // text, in place.
  form.SetPicture(BitmapPicture(5, 6));
  const TGraphic* before = form.Picture().Graphic();
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.file);
    // Errors are cleared for each case, so every case must produce exactly one message of its own.
    dialogs.Errors.clear();
    dialogs.OpenFileAnswers.enqueue(Path(QString::fromUtf8(c.file)));
    // Guarded lets the thrown error reach the error box instead of escaping the test.
    Guarded([&] { form.LoadButtonClick(); });
    ASSERT_EQ(dialogs.Errors.size(), 1);
    if (c.message) {
      EXPECT_EQ(dialogs.Errors.first(), QString::fromUtf8(c.message));
    }
    EXPECT_EQ(form.Picture().Graphic(), before);
    EXPECT_EQ(form.SizeLabel->text(), QStringLiteral("(5x6)"));
  }
}

TEST_F(PictEdit, SaveUsesTheKindsFilterAndWritesItsOwnFormat) {
  TSaveRecordingDialogs recording;
  // A local recorder replaces the fixture's dialogs for this test, and the previous dialogs are
  // put back at its end.
  TDialogs* previous = SetDialogs(&recording);
  struct TCase {
    const char* name;
    std::function<std::unique_ptr<TGraphic>()> make;
    const char* filter;
    const char* suffix;
  } cases[] = {
      {"DIB", [] { return FourBitDIB(9, 5); }, "Bitmap file(*.bmp *.dib)", "bmp"},
      {"JPEG", [] { return LoadedJpeg(16, 8); },
       "All (*.jpg *.jpeg);;JPEG Image File (*.jpg);;JPEG Image File (*.jpeg)", "jpg"},
      {"bitmap", [] { return std::make_unique<TBitmap>(Quarters(4, 4)); }, "Bitmaps (*.bmp)", "bmp"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    form.SetPicture(Holding(c.make()));
    // The reference bytes are taken before saving, then compared both with the written file and
    // with the picture afterwards.
    const QByteArray expected = Bytes(*form.Picture().Graphic());
    const QString target = Path(QStringLiteral("saved-%1").arg(QString::fromUtf8(c.name)));
    recording.SaveFileAnswers.enqueue(target);
    form.SaveButtonClick();
    EXPECT_EQ(recording.Filter, QString::fromUtf8(c.filter));
    EXPECT_EQ(recording.Suffix, QString::fromUtf8(c.suffix));
    EXPECT_EQ(ReadFile(target), expected);
    // The picture is unchanged and a cancelled dialog writes nothing.
    EXPECT_EQ(Bytes(*form.Picture().Graphic()), expected);
    // This second save has no queued answer. The file count below checks that it wrote nothing:
    // three cases give three files.
    form.SaveButtonClick();
  }
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 3);
  SetDialogs(previous);
}

TEST_F(PictEdit, CopyAndPasteThroughTheClipboard) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  form.SetPicture(Holding(FourBitDIB(11, 7)));
  const QImage pixels = Rgb(*AsDIB(form));
  form.geCopyClick();
  const QMimeData* data = clipboard->mimeData();
  ASSERT_NE(data, nullptr);
  // Copy offers the picture as BMP and as PNG, so other programs can take either format.
  EXPECT_TRUE(data->hasFormat(QStringLiteral("image/bmp")));
  EXPECT_TRUE(data->hasFormat(QStringLiteral("image/png")));

  form.ClearButtonClick();
  // Opening the pop-up works out from the clipboard's current content whether paste is enabled.
  form.PopupMenu1Popup();
  EXPECT_TRUE(form.gePaste->isEnabled());
  form.GePasteClick();
  ASSERT_NE(form.Picture().Graphic(), nullptr);
  // Pixels are compared after Rgb, so the pasted graphic may be of another kind as long as it
  // looks the same.
  EXPECT_EQ(Rgb(*form.Picture().Graphic()), pixels);
  EXPECT_EQ(form.SizeLabel->text(), QStringLiteral("(11x7)"));

  // What another program offers as PNG alone.
  auto* png = new QMimeData;
  png->setData(QStringLiteral("image/png"), Encoded(Quarters(6, 4), "PNG"));
  // The clipboard takes ownership of the mime data, so the test does not delete it.
  clipboard->setMimeData(png);
  form.PopupMenu1Popup();
  EXPECT_TRUE(form.gePaste->isEnabled());
  form.GePasteClick();
  EXPECT_EQ(Rgb(*form.Picture().Graphic()), Quarters(6, 4));

  // Text is no picture: pasting stays disabled, and a paste anyway keeps the picture.
  clipboard->setText(QStringLiteral("szöveg"));
  form.PopupMenu1Popup();
  EXPECT_FALSE(form.gePaste->isEnabled());
  const TGraphic* before = form.Picture().Graphic();
  // Paste is run even though it is disabled. The failure goes to the error box and the previous
  // graphic stays.
  Guarded([&] { form.GePasteClick(); });
  EXPECT_EQ(dialogs.Errors.size(), 1);
  EXPECT_EQ(form.Picture().Graphic(), before);
  // Clearing the clipboard keeps this content from reaching later tests.
  clipboard->clear();
}

TEST_F(PictEdit, CtrlCAndCtrlVWorkInTheWholeDialog) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  clipboard->clear();
  // The shortcuts need an active window and a focus widget before the key clicks can reach them.
  form.show();
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  // No picture to copy: the clipboard stays empty.
  QTest::keyClick(form.focusWidget(), Qt::Key_C, Qt::ControlModifier);
  // Either no mime data or mime data without formats counts as an empty clipboard.
  EXPECT_TRUE(clipboard->mimeData() == nullptr || clipboard->mimeData()->formats().isEmpty());
  // Ctrl+V looks at the clipboard when pressed, whatever the menu last showed.
  auto* png = new QMimeData;
  png->setData(QStringLiteral("image/png"), Encoded(Quarters(6, 4), "PNG"));
  clipboard->setMimeData(png);
  // Paste is disabled on purpose, so a successful Ctrl+V proves the shortcut does not depend on
  // the menu item's enabled state.
  form.gePaste->setEnabled(false);
  QTest::keyClick(form.focusWidget(), Qt::Key_V, Qt::ControlModifier);
  ASSERT_NE(form.Picture().Graphic(), nullptr);
  EXPECT_EQ(Rgb(*form.Picture().Graphic()), Quarters(6, 4));
  form.SetPicture(Holding(FourBitDIB(3, 2)));
  QTest::keyClick(form.focusWidget(), Qt::Key_C, Qt::ControlModifier);
  ASSERT_NE(clipboard->mimeData(), nullptr);
  EXPECT_TRUE(clipboard->mimeData()->hasFormat(QStringLiteral("image/bmp")));
  form.hide();
  clipboard->clear();
}

TEST_F(PictEdit, CallerGetsThePictureBackOnlyOnOk) {
  WriteFile(Path(QStringLiteral("photo.jpg")), Bytes(TJPEGImage(Quarters(16, 8))));
  const auto original = FourBitDIB(9, 5);
  // The bytes of original are the reference. The caller's picture gets a Clone, a separate DIB, so
  // nothing done in the editor can reach original.
  const QByteArray originalBytes = Bytes(*original);

  // Cancel after loading a file and changing the picture in place: the caller's picture is as it was.
  TPicture picture = Holding(original->Clone());
  dialogs.OpenFileAnswers.enqueue(Path(QStringLiteral("photo.jpg")));
  // Each queued script runs in place of the dialog's event loop, and what it returns becomes the
  // dialog result.
  dialogs.ExecScripts.enqueue([&](QDialog* d) {
    EXPECT_EQ(d, &form);
    EXPECT_EQ(form.SizeLabel->text(), QStringLiteral("(9x5)")); // the editor starts with a copy
    form.geNegativeClick();                                     // changes the shared DIB's colour table
    form.LoadButtonClick();
    return int(QDialog::Rejected);
  });
  // After a cancel the caller's picture keeps its class and every byte, despite the negative and
  // the load made inside the editor.
  EXPECT_FALSE(RunPictureEditor(form, picture));
  ASSERT_NE(picture.Graphic(), nullptr);
  EXPECT_EQ(picture.Graphic()->ClassName(), QStringLiteral("TDIB"));
  EXPECT_EQ(Bytes(*picture.Graphic()), originalBytes);

  // OK: the caller gets the converted picture, and the editor keeps none of it.
  dialogs.ExecScripts.enqueue([&](QDialog*) {
    form.geConvertColorClick(form.N22);
    return int(QDialog::Accepted);
  });
  EXPECT_TRUE(RunPictureEditor(form, picture));
  ASSERT_NE(dynamic_cast<TDIB*>(picture.Graphic()), nullptr);
  EXPECT_EQ(static_cast<TDIB*>(picture.Graphic())->BitCount(), 24);
  // After OK the picture has passed to the caller, and the editor holds no graphic.
  EXPECT_EQ(form.Picture().Graphic(), nullptr);

  // OK with the picture cleared removes the caller's picture; none in gives an empty editor.
  dialogs.ExecScripts.enqueue([&](QDialog*) {
    form.ClearButtonClick();
    return int(QDialog::Accepted);
  });
  // With the caller's picture now empty, the next run starts the editor with no picture and its
  // none label showing.
  EXPECT_TRUE(RunPictureEditor(form, picture));
  EXPECT_EQ(picture.Graphic(), nullptr);
  dialogs.ExecScripts.enqueue([&](QDialog*) {
    EXPECT_TRUE(form.NoneLabel->isVisibleTo(&form));
    return int(QDialog::Rejected);
  });
  EXPECT_FALSE(RunPictureEditor(form, picture));
  EXPECT_EQ(picture.Graphic(), nullptr);
}

TEST_F(PictEdit, RealDialogRunsCentredWithTheFocusOnCancel) {
  // The real Qt dialogs run a genuine modal loop, so a timer has to do the clicking.
  TQtDialogs real;
  TDialogs* previous = SetDialogs(&real);
  TPicture picture = BitmapPicture(30, 20);
  struct TSeen {
    TPictureEditForm* form = nullptr;
    QPoint at;
    QWidget* focused = nullptr;
    QString size;
  } seen;
  // Once the dialog runs: note what it shows, optionally convert, then leave it with OK or Mégse.
  auto leave = [&](bool ok) {
    seen = TSeen{};
    // A zero-delay timer fires once the modal loop is running. The active modal widget is then the
    // editor, and clicking OK or the cancel button ends the loop. seen lives on while the loop
    // blocks.
    QTimer::singleShot(0, [&seen, ok] {
      auto* editor = qobject_cast<TPictureEditForm*>(QApplication::activeModalWidget());
      if (!editor) return;
      seen = TSeen{editor, editor->pos(), editor->focusWidget(), editor->SizeLabel->text()};
      if (ok) editor->ConvertToDIBClick();
      (ok ? editor->OkButton : editor->CancelButton)->click();
    });
  };
  const QSize screen = QGuiApplication::primaryScreen()->size();
  // With no program windows the seam makes an editor of its own.
  leave(false);
  // With the editor that the seam makes itself and a cancel, the caller's picture stays a TBitmap.
  // The focus starts on the cancel button, and the dialog is centred on the primary screen.
  EXPECT_FALSE(real.EditPicture(picture));
  ASSERT_NE(seen.form, nullptr);
  EXPECT_EQ(seen.size, QStringLiteral("(30x20)"));
  EXPECT_EQ(seen.focused, seen.form->CancelButton);
  EXPECT_EQ(seen.at,
            QPoint((screen.width() - seen.form->width()) / 2, (screen.height() - seen.form->height()) / 2));
  EXPECT_EQ(picture.Graphic()->ClassName(), QStringLiteral("TBitmap"));
  leave(true);
  // With the fixture's form, the script converts to a DIB before OK, so the caller gets a TDIB
  // back.
  EXPECT_TRUE(RunPictureEditor(form, picture));
  EXPECT_EQ(seen.form, &form);
  EXPECT_EQ(seen.focused, form.CancelButton);
  EXPECT_EQ(picture.Graphic()->ClassName(), QStringLiteral("TDIB"));
  SetDialogs(previous);
}

TEST(PictEditForms, EditorIsCreatedOnceAfterTheAboutBox) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // The forms are created under a temporary program folder, so nothing they write lands in a real
  // one.
  SetProgramFolder(dir.path());
  TScriptedDialogsScope scope;
  CreateForms();
  ASSERT_NE(PictureEditForm, nullptr);
  const QObjectList children = MainForm->children();
  // Creation order shows in MainForm's child list: the about box must be present and come before
  // the editor.
  EXPECT_LT(children.indexOf(AboutForm), children.indexOf(PictureEditForm));
  EXPECT_GE(children.indexOf(AboutForm), 0);
  DestroyForms();
  // DestroyForms must reset the global pointer, so no later code sees a deleted editor.
  EXPECT_EQ(PictureEditForm, nullptr);
  SetProgramFolder(QString());
}
