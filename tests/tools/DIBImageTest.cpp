// TDIB: sizes, the bitmap file byte for byte, reading every header kind, invalid data, sharing, palettes,
// run-length decoding, drawing, assigning and the clipboard.
#include "DIBImage.h"
#include "Bitmap.h"
#include "DIBTestSupport.h"
#include "Errors.h"
#include "StreamUtil.h"

#include <QMimeData>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Assembles a little-endian 32-bit value from four bytes. Each byte goes through uint8_t first so
// that a byte of 0x80 or more does not sign-extend into the higher bytes. For example, bytes 36 04
// 00 00 give 0x436, which is 1078.
uint32_t U32At(const QByteArray& b, int offset) {
  return uint32_t(uint8_t(b[offset])) | (uint32_t(uint8_t(b[offset + 1])) << 8) |
         (uint32_t(uint8_t(b[offset + 2])) << 16) | (uint32_t(uint8_t(b[offset + 3])) << 24);
}
// Builds a little-endian 16-bit value the same way. The uint8_t values are promoted to int before
// the shift, so the high byte is not lost.
uint16_t U16At(const QByteArray& b, int offset) {
  return uint16_t(uint8_t(b[offset]) | (uint8_t(b[offset + 1]) << 8));
}

// The pixel format is set before NewImage because NewImage checks the depth against the current
// format and raises on a mismatch. The default 8-8-8 serves the 1-, 4-, 8-, 24- and 32-bit cases
// in these tests; 16-bit callers must pass 5-5-5 or 5-6-5.
TDIB MakeDIB(int width, int height, int bitCount, TPixelFormat format = TPixelFormat(8, 8, 8)) {
  TDIB dib;
  dib.SetPixelFormat(format);
  dib.NewImage(width, height, bitCount);
  return dib;
}

// A picture whose stored bytes are all different, so that any misplaced byte shows.
void FillPattern(TDIB& dib) {
  // Writes every stored byte of each row, padding included, as y*31 + i*7 + 3 truncated to a byte.
  // For example, row 1, byte 2 holds 48. Neighbouring bytes differ by 7 and neighbouring rows by
  // 31.
  for (int y = 0; y < dib.Height(); ++y) {
    uint8_t* row = dib.ScanLine(y);
    for (int i = 0; i < dib.Stride(); ++i)
      row[i] = uint8_t(y * 31 + i * 7 + 3);
  }
}

} // namespace

// Stride is the row's bit length rounded up to whole 4-byte units, and the size is stride times
// height. For example, 33 pixels at 1 bit take 5 bytes and round up to 8; 9 pixels at 4 bits take
// 5 bytes, giving stride 8 and 8*3 = 24; 5 pixels at 24 bits take 15 bytes and round up to 16.
TEST(DIBImage, StrideAndPixelDataSizeFollowWidthAndBitCount) {
  struct Case {
    int width, height, bits, stride, size;
  } cases[] = {{3, 2, 24, 12, 24}, {3, 2, 1, 4, 8},  {3, 2, 4, 4, 8},  {3, 2, 8, 4, 8},
               {3, 2, 32, 12, 24}, {33, 1, 1, 8, 8}, {9, 3, 4, 8, 24}, {5, 1, 24, 16, 16}};
  for (const Case& c : cases) {
    TDIB dib = MakeDIB(c.width, c.height, c.bits);
    EXPECT_EQ(dib.Stride(), c.stride) << c.width << "x" << c.height << "@" << c.bits;
    EXPECT_EQ(dib.PixelDataSize(), c.size) << c.width << "x" << c.height << "@" << c.bits;
  }
  // Six bytes per row round up to 8, and two rows make 16.
  TDIB rgb16 = MakeDIB(3, 2, 16, TPixelFormat(5, 6, 5));
  EXPECT_EQ(rgb16.Stride(), 8);
  EXPECT_EQ(rgb16.PixelDataSize(), 16);
}

// The file is 14 bytes of file header, 40 of info header, 256 four-byte table entries (1024) and
// two rows of stride 4, which gives 1086.
TEST(DIBImage, TwoByTwoEightBitFileIs1086Bytes) {
  TDIB dib = MakeDIB(2, 2, 8);
  dib.ScanLine(0)[0] = 7; // top left: stored in the second row
  dib.ScanLine(1)[1] = 9;
  const QByteArray file = SaveBytes(dib);
  ASSERT_EQ(file.size(), 1086);
  EXPECT_EQ(file.left(2), QByteArray("BM"));
  // The pixel offset 1078 is 14 + 40 + 1024. The file header's reserved field is zero.
  EXPECT_EQ(U32At(file, 2), 1086u);
  EXPECT_EQ(U32At(file, 6), 0u);
  EXPECT_EQ(U32At(file, 10), 1078u);
  EXPECT_EQ(U32At(file, 14), 40u);
  EXPECT_EQ(U32At(file, 18), 2u);
  EXPECT_EQ(U32At(file, 22), 2u);
  EXPECT_EQ(U16At(file, 26), 1);
  EXPECT_EQ(U16At(file, 28), 8);
  EXPECT_EQ(U32At(file, 30), 0u);
  // Compression 0 and an image size of 8 stored bytes; the resolution and colour-count fields that
  // follow are all written as zero.
  EXPECT_EQ(U32At(file, 34), 8u);
  for (int offset = 38; offset < 54; offset += 4)
    EXPECT_EQ(U32At(file, offset), 0u);
  // Grey ramp of a new picture, blue, green, red, 0.
  EXPECT_EQ(U32At(file, 54 + 4 * 200), 0x00C8C8C8u);
  // Bottom row first: (1, 1) = 9 then, after padding, (0, 0) = 7.
  EXPECT_EQ(file.mid(1078), QByteArray::fromHex("0009000007000000"));
}

// 16- and 32-bit pictures are saved with compression 3 and three 4-byte masks right after the
// 40-byte header, with no colour table. The pixels therefore start at 66 and the file is 66 bytes
// plus the pixel data.
TEST(DIBImage, SixteenAndThirtyTwoBitsAreWrittenWithColourMasks) {
  struct Case {
    int bits;
    TPixelFormat format;
    uint32_t red, green, blue;
  } cases[] = {{16, TPixelFormat(5, 5, 5), 0x7C00, 0x3E0, 0x1F},
               {16, TPixelFormat(5, 6, 5), 0xF800, 0x7E0, 0x1F},
               {32, TPixelFormat(8, 8, 8), 0xFF0000, 0xFF00, 0xFF}};
  for (const Case& c : cases) {
    TDIB dib = MakeDIB(3, 2, c.bits, c.format);
    const QByteArray file = SaveBytes(dib);
    EXPECT_EQ(U32At(file, 10), 14u + 52u) << c.bits;
    EXPECT_EQ(U32At(file, 30), 3u) << c.bits;
    EXPECT_EQ(U32At(file, 54), c.red);
    EXPECT_EQ(U32At(file, 58), c.green);
    EXPECT_EQ(U32At(file, 62), c.blue);
    EXPECT_EQ(file.size(), 66 + dib.PixelDataSize());
  }
}

// Each depth is saved, reloaded and saved again; the two files must match and the loaded picture
// must draw like the original. The 7 x 5 size makes every depth leave padding at each row end,
// which FillPattern fills too.
TEST(DIBImage, EveryDepthRoundTripsThroughTheFileByteForByte) {
  const std::pair<int, TPixelFormat> depths[] = {
      {1, TPixelFormat()},         {4, TPixelFormat()},  {8, TPixelFormat()}, {16, TPixelFormat(5, 5, 5)},
      {16, TPixelFormat(5, 6, 5)}, {24, TPixelFormat()}, {32, TPixelFormat()}};
  for (const auto& [bits, format] : depths) {
    TDIB dib = MakeDIB(7, 5, bits, format);
    FillPattern(dib);
    if (bits <= 8) {
      // All 256 entries are changed even for 1- and 4-bit pictures. The comparison only needs the
      // saved part to survive the round trip.
      for (int i = 0; i < 256; ++i)
        dib.ColorTable()[i] = TRGBQuad{uint8_t(i), uint8_t(255 - i), uint8_t(i * 3), 0};
      // UpdatePalette is required after editing ColorTable directly. Without it the palette used
      // for drawing keeps the old colours, and the ToImage comparison would not reflect the new
      // table.
      dib.UpdatePalette();
    }
    const QByteArray file = SaveBytes(dib);
    TDIB loaded;
    LoadBytes(loaded, file);
    EXPECT_EQ(loaded.BitCount(), bits);
    EXPECT_EQ(loaded.ImagePixelFormat(), format) << bits;
    EXPECT_EQ(SaveBytes(loaded), file) << bits;
    EXPECT_EQ(loaded.ToImage(), dib.ToImage()) << bits;
  }
}

// Three rows of 6 pixel bytes plus 2 padding bytes. The bottom-up file stores C first; the
// top-down one stores A first.
TEST(DIBImage, NegativeHeightReadsRowsTopDown) {
  // 2 x 3 at 24 bits, rows A (top), B, C; stride 8.
  const std::vector<uint8_t> a = {1, 2, 3, 4, 5, 6, 0, 0}, b = {7, 8, 9, 10, 11, 12, 0, 0},
                             c = {13, 14, 15, 16, 17, 18, 0, 0};
  TBytes bottomUp = InfoHeader(2, 3, 24);
  bottomUp.Raw(c).Raw(b).Raw(a);
  TBytes topDown = InfoHeader(2, -3, 24);
  topDown.Raw(a).Raw(b).Raw(c);
  TDIB up, down;
  LoadBytes(up, WithFileHeader(bottomUp.Bytes()));
  LoadBytes(down, WithFileHeader(topDown.Bytes()));
  EXPECT_EQ(down.Height(), 3);
  // A top-down file loads with a positive height and saves bottom-up, so both files save to the
  // same bytes.
  EXPECT_EQ(SaveBytes(down), SaveBytes(up));
  // Pixel bytes are blue, green, red: the first pixel of A, bytes 1 2 3, is red 3. The last pixel
  // of C, bytes 16 17 18, is qRgb(18, 17, 16).
  EXPECT_EQ(PixelColor(down, 0, 0), qRgb(3, 2, 1));
  EXPECT_EQ(PixelColor(down, 1, 2), qRgb(18, 17, 16));
}

TEST(DIBImage, CoreHeaderReadsThreeByteColourEntries) {
  TBytes core;
  // A 12-byte core header: size, then width 3, height 1, planes 1 and bit count 4, each as 16
  // bits. Sixteen 3-byte entries follow, then one row padded to 4 bytes.
  core.U32(12).U16(3).U16(1).U16(1).U16(4);
  for (int i = 0; i < 16; ++i)
    core.Raw({i, 2 * i, 10 + i}); // blue, green, red
  core.Raw({0x1F, 0x20, 0, 0});
  TDIB dib;
  LoadBytes(dib, WithFileHeader(core.Bytes()));
  ASSERT_EQ(dib.BitCount(), 4);
  EXPECT_EQ(dib.Width(), 3);
  // The row 0x1F 0x20 holds indexes 1, 15 and 2. Entry 1 is blue 1, green 2, red 11. Entry 15
  // gives qRgb(25, 30, 15), and entry 2 gives qRgb(12, 4, 2).
  EXPECT_EQ(PixelColor(dib, 0, 0), qRgb(11, 2, 1));
  EXPECT_EQ(PixelColor(dib, 1, 0), qRgb(25, 30, 15));
  EXPECT_EQ(PixelColor(dib, 2, 0), qRgb(12, 4, 2));
  // Saved again with the 40-byte header and 4-byte entries.
  const QByteArray file = SaveBytes(dib);
  EXPECT_EQ(U32At(file, 14), 40u);
  // 122 bytes: the headers, 16 entries widened to 4 bytes each (64), and the single 4-byte row.
  EXPECT_EQ(file.size(), 14 + 40 + 64 + 4);
}

TEST(DIBImage, ColourMasksGiveThePixelFormat) {
  // 5-6-5 white and pure green.
  TBytes rgb565 = InfoHeader(2, 1, 16, 3);
  // Two 16-bit pixels fill exactly 4 bytes, so no padding follows. 0xFFFF sets every bit, and
  // 0x07E0 is the whole 6-bit green field.
  rgb565.U32(0xF800).U32(0x7E0).U32(0x1F).U16(0xFFFF).U16(0x07E0);
  TDIB dib;
  LoadBytes(dib, WithFileHeader(rgb565.Bytes()));
  EXPECT_EQ(dib.ImagePixelFormat(), TPixelFormat(5, 6, 5));
  EXPECT_EQ(PixelColor(dib, 0, 0), qRgb(255, 255, 255));
  EXPECT_EQ(PixelColor(dib, 1, 0), qRgb(0, 255, 0));

  // 16 bits without masks are 5-5-5.
  TBytes rgb555 = InfoHeader(1, 1, 16);
  // Without compression 3, 16 bits are read as 5-5-5, and 0x7C00 is the full red field. The second
  // U16 pads the row to 4 bytes.
  rgb555.U16(0x7C00).U16(0);
  LoadBytes(dib, WithFileHeader(rgb555.Bytes()));
  EXPECT_EQ(dib.ImagePixelFormat(), TPixelFormat(5, 5, 5));
  EXPECT_EQ(PixelColor(dib, 0, 0), qRgb(255, 0, 0));

  // 8-bit channels in another order are moved into place.
  TBytes shuffled = InfoHeader(1, 1, 32, 3);
  shuffled.U32(0xFF000000).U32(0x00000FF0).U32(0x00FF0000).U32(0x11223450);
  LoadBytes(dib, WithFileHeader(shuffled.Bytes()));
  // The masks put red in the top byte, green in bits 4 to 11 and blue in bits 16 to 23. For
  // 0x11223450 that gives red 0x11, green 0x450 >> 4 = 0x45 and blue 0x22.
  EXPECT_EQ(PixelColor(dib, 0, 0), qRgb(0x11, 0x45, 0x22));
  // The pixels are moved into the standard layout on loading, so saving writes the usual red mask
  // 0xFF0000 at offset 54.
  EXPECT_EQ(U32At(SaveBytes(dib), 54), 0xFF0000u);

  // Masks no picture of this kind can hold.
  TBytes odd = InfoHeader(1, 1, 16, 3);
  // The masks have 2, 3 and 1 bits. TPixelFormat can hold such a format (it unpacks 2-3-1 below),
  // but a 16-bit picture refuses it with EInvalidOperation.
  odd.U32(0xC000).U32(0x3800).U32(0x0400).U32(0);
  try {
    LoadBytes(dib, WithFileHeader(odd.Bytes()));
    FAIL() << "2-3-1 masks accepted";
  } catch (const EInvalidOperation& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("PixelFormat in invalid"));
  }
}

TEST(DIBImage, PixelFormatPacksAndUnpacks) {
  uint8_t r, g, b;
  const TPixelFormat f555(5, 5, 5), f565(5, 6, 5), f888(8, 8, 8);
  EXPECT_EQ(f555.RedMask(), 0x7C00u);
  EXPECT_EQ(f565.GreenMask(), 0x7E0u);
  EXPECT_EQ(f555.Pack(255, 255, 255), 0x7FFFu);
  // 0x80 >> 3 = 0x10 goes to bit 11 (0x8000), 0x40 >> 2 = 0x10 goes to bit 5 (0x200), and 0x08 >>
  // 3 = 1, which sums to 0x8201. The low bits are dropped when packing.
  EXPECT_EQ(f565.Pack(0x80, 0x40, 0x08), 0x8201u);
  EXPECT_EQ(f888.Pack(1, 2, 3), 0x010203u);
  f555.Unpack(0x7FFF, r, g, b);
  EXPECT_EQ(std::tuple(r, g, b), std::tuple(255, 255, 255));
  f565.Unpack(0x8201, r, g, b);
  // Red 10000 becomes 10000100, which is 0x84. Green 010000 becomes 01000001, which is 0x41.
  EXPECT_EQ(std::tuple(r, g, b), std::tuple(0x84, 0x41, 0x08)); // the stored bits repeated below themselves
  // Red 10 repeats to 10101010 (0xAA), and green 101 repeats to 10110110 (0xB6).
  TPixelFormat(2, 3, 1).Unpack(0x2A, r, g, b);                  // 10 101 0
  EXPECT_EQ(std::tuple(r, g, b), std::tuple(0xAA, 0xB6, 0x00));
  EXPECT_EQ(TPixelFormat::FromMasks(0xF800, 0x7E0, 0x1F), f565);
  // FromMasks records only the bit count of each mask, not where it lies, so the shuffled 8-bit
  // masks still give 8-8-8.
  EXPECT_EQ(TPixelFormat::FromMasks(0xFF000000, 0xFF0, 0xFF0000), f888);
}

// Each malformed input must raise the listed message from the EKvzError family and leave the
// picture it was loaded into unchanged.
TEST(DIBImage, InvalidFilesRaiseTheirErrors) {
  const QString invalid = QStringLiteral("DIB is invalid");
  TBytes truncated = InfoHeader(4, 4, 24);
  truncated.Raw({1, 2, 3});
  // Compression 1 with a negative height, 1024 table bytes and 4 bytes of run-length data.
  TBytes rleTopDown = InfoHeader(2, -2, 8, 1, 4);
  rleTopDown.Raw(std::vector<uint8_t>(256 * 4)).Raw({0, 0, 0, 1});
  // Compression 2 is the 4-bit run-length scheme, paired here with 24 bits.
  TBytes rleWrongDepth = InfoHeader(2, 2, 24, 1, 2);
  rleWrongDepth.Raw({0, 1});
  TBytes masksOn8 = InfoHeader(2, 2, 8, 3);
  // Millions of pixels are claimed but only 4 bytes are present. The load reports invalid data
  // rather than failing to allocate.
  TBytes huge = InfoHeader(3000000, 2000000, 24);
  huge.Raw({0, 0, 0, 0});
  // The core header stops after 6 of its 12 bytes.
  TBytes core = TBytes().U32(12).U16(1);
  struct Case {
    const char* name;
    QByteArray bytes;
    QString message;
  } cases[] = {
      {"short file header", QByteArray("BM\x10\x00\x00\x00", 6), invalid},
      {"not BM", WithFileHeader(InfoHeader(1, 1, 24).Bytes()).replace(0, 2, "BA"), invalid},
      {"header size 108", WithFileHeader(TBytes().U32(108).Bytes() + QByteArray(104, '\0')), invalid},
      {"partial header size", WithFileHeader(QByteArray("\x28\x00", 2)), invalid},
      {"core header cut short", WithFileHeader(core.Bytes()), invalid},
      {"compression 4", WithFileHeader(InfoHeader(1, 1, 24, 4).Bytes()), invalid},
      {"pixels cut short", WithFileHeader(truncated.Bytes()), invalid},
      {"run-length top-down", WithFileHeader(rleTopDown.Bytes()), invalid},
      {"run-length at 24 bits", WithFileHeader(rleWrongDepth.Bytes()), invalid},
      {"masks at 8 bits", WithFileHeader(masksOn8.Bytes()), invalid},
      {"width 0", WithFileHeader(InfoHeader(0, 1, 24).Bytes()), invalid},
      {"negative width", WithFileHeader(InfoHeader(-5, 1, 24).Bytes() + QByteArray(16, '\0')), invalid},
      {"huge size, few bytes", WithFileHeader(huge.Bytes()), invalid},
      {"bit count 2", WithFileHeader(InfoHeader(1, 1, 2).Bytes() + QByteArray(20, '\0')),
       QStringLiteral("Bitcount in invalid (2)")},
      {"bit count 30000", WithFileHeader(InfoHeader(1, 1, 30000).Bytes() + QByteArray(20, '\0')),
       QStringLiteral("Bitcount in invalid (30000)")},
  };
  // A fresh 2 x 2 picture per case makes any partly applied load show up in the comparison after
  // the catch.
  for (const Case& c : cases) {
    TDIB dib = MakeDIB(2, 2, 24);
    const QByteArray before = SaveBytes(dib);
    try {
      LoadBytes(dib, c.bytes);
      ADD_FAILURE() << c.name << ": accepted";
    } catch (const EKvzError& e) {
      EXPECT_EQ(e.Message(), c.message) << c.name;
    }
    EXPECT_EQ(SaveBytes(dib), before) << c.name << ": a failed load changed the picture";
  }
}

TEST(DIBImage, NothingToReadLeavesOrEmptiesThePicture) {
  TDIB dib = MakeDIB(2, 2, 8);
  LoadBytes(dib, QByteArray());
  EXPECT_EQ(dib.Width(), 2) << "an empty stream leaves the picture unchanged";
  QBuffer empty;
  empty.open(QIODevice::ReadOnly);
  // ReadData reads a bare device-independent bitmap with no file header. On a device with no bytes
  // it empties the picture instead of keeping it.
  dib.ReadData(empty);
  EXPECT_TRUE(dib.Empty()) << "an empty device-independent bitmap is an empty picture";
  // An empty picture saves as zero bytes.
  EXPECT_EQ(SaveBytes(dib), QByteArray());
}

// NewImage validates the depth against the current pixel format before discarding anything. A
// failure raises EInvalidOperation and keeps the 4 x 4 pattern. An unknown depth reports the bit
// count; a known depth with an unfitting format reports the pixel format.
TEST(DIBImage, NewImageChecksBitCountAndPixelFormat) {
  TDIB dib = MakeDIB(4, 4, 24);
  FillPattern(dib);
  const QByteArray before = SaveBytes(dib);
  struct Case {
    int bits;
    TPixelFormat format;
    QString message;
  } cases[] = {{7, TPixelFormat(), QStringLiteral("Bitcount in invalid (7)")},
               {16, TPixelFormat(8, 8, 8), QStringLiteral("PixelFormat in invalid")},
               {24, TPixelFormat(5, 6, 5), QStringLiteral("PixelFormat in invalid")},
               {8, TPixelFormat(5, 5, 5), QStringLiteral("PixelFormat in invalid")}};
  for (const Case& c : cases) {
    dib.SetPixelFormat(c.format);
    try {
      dib.NewImage(5, 5, c.bits);
      ADD_FAILURE() << c.bits << " bits accepted";
    } catch (const EInvalidOperation& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
    EXPECT_EQ(SaveBytes(dib), before) << "the picture keeps its old image";
  }
}

// Valid rows run from 0 to Height() - 1. Any other row raises, and the message names the row.
TEST(DIBImage, ScanLineOutsideThePictureRaises) {
  TDIB dib = MakeDIB(2, 3, 8);
  for (int row : {-1, 3, 100}) {
    try {
      dib.ScanLine(row);
      ADD_FAILURE() << row;
    } catch (const EInvalidOperation& e) {
      EXPECT_EQ(e.Message(), QStringLiteral("Index of the scanning line exceeded the range. (%1)").arg(row));
    }
  }
  // Storage is bottom-up, so the top row has the highest address. For 2 pixels at 8 bits the
  // stride is 4, and row 0 lies 8 bytes above row 2.
  EXPECT_EQ(dib.ScanLine(0) - dib.ScanLine(2), 2 * dib.Stride()) << "row 0 is the top row, stored last";
}

// Copies and clones share one image until one of them is written. Writing through a non-const
// ScanLine unshares the writer only, so a and the clone keep the original bytes.
TEST(DIBImage, CopiesShareUntilOneChanges) {
  TDIB a = MakeDIB(3, 3, 24);
  FillPattern(a);
  TDIB b(a);
  std::unique_ptr<TGraphic> clone = a.Clone();
  EXPECT_TRUE(b.SharesImageWith(a));
  EXPECT_TRUE(static_cast<TDIB&>(*clone).SharesImageWith(a));
  const QByteArray original = SaveBytes(a);
  b.ScanLine(1)[0] = 0xEE;
  EXPECT_FALSE(b.SharesImageWith(a));
  EXPECT_EQ(SaveBytes(a), original);
  EXPECT_EQ(SaveBytes(static_cast<TDIB&>(*clone)), original);
  EXPECT_NE(SaveBytes(b), original);

  TDIB c;
  c.Assign(&a);
  EXPECT_TRUE(c.SharesImageWith(a));
  // Assigning a picture to itself keeps the sharing it already had.
  c.Assign(&c);
  EXPECT_TRUE(c.SharesImageWith(a));
  // Assigning null empties the picture.
  c.Assign(static_cast<const TGraphic*>(nullptr));
  EXPECT_TRUE(c.Empty());
}

TEST(DIBImage, WidthHeightAndBitCountOnAnEmptyPicture) {
  TDIB dib;
  EXPECT_TRUE(dib.Empty());
  // On an empty picture, setting the width alone yields a 5 x 1 picture at 8 bits.
  dib.SetWidth(5);
  EXPECT_EQ(std::tuple(dib.Width(), dib.Height(), dib.BitCount()), std::tuple(5, 1, 8));
  dib.SetHeight(4);
  EXPECT_EQ(std::tuple(dib.Width(), dib.Height(), dib.BitCount()), std::tuple(5, 4, 8));
  dib.SetBitCount(24);
  EXPECT_EQ(dib.BitCount(), 24);
  dib.SetHeight(0);
  EXPECT_TRUE(dib.Empty());
  // Setting the height to 0 empties the picture. Setting a bit count on an empty picture then
  // makes a 1 x 1 picture of that depth, and a bit count of 0 empties it.
  dib.SetBitCount(4);
  EXPECT_EQ(std::tuple(dib.Width(), dib.Height(), dib.BitCount()), std::tuple(1, 1, 4));
  dib.SetBitCount(0);
  EXPECT_TRUE(dib.Empty());
}

// The manager is a single shared registry of palettes. DIBs whose colour tables are equal get the
// same palette object, and a palette is removed once no picture holds it.
TEST(DIBImage, EqualColourTablesShareOnePalette) {
  TPaletteManager& manager = TPaletteManager::Instance();
  const int before = manager.ItemCount();
  {
    TDIB a = MakeDIB(2, 2, 8), b = MakeDIB(3, 1, 8), c = MakeDIB(2, 2, 8);
    c.ColorTable()[5] = TRGBQuad{1, 2, 3, 0};
    c.UpdatePalette();
    TDIB rgb = MakeDIB(1, 1, 24);
    // a and b have different sizes but the same default grey table, so they share one palette. c's
    // edited table adds a second one, which makes before + 2.
    EXPECT_EQ(a.GetPalette(), b.GetPalette());
    EXPECT_NE(a.GetPalette(), c.GetPalette());
    EXPECT_EQ(rgb.GetPalette(), nullptr);
    EXPECT_EQ(c.GetPalette()->Colors()[5], qRgb(3, 2, 1));
    EXPECT_EQ(manager.ItemCount(), before + 2);
    // A changed table is fetched anew; the old palette goes when nobody holds it.
    c.ColorTable()[5] = a.ColorTable()[5];
    c.UpdatePalette();
    EXPECT_EQ(c.GetPalette(), a.GetPalette());
    // c now matches a again, so c's old palette loses its last holder and leaves the manager.
    EXPECT_EQ(manager.ItemCount(), before + 1);
    TDIB mono = MakeDIB(2, 2, 1);
    // A 1-bit picture's palette has 2 colours.
    EXPECT_EQ(mono.GetPalette()->Count(), 2);
  }
  EXPECT_EQ(manager.ItemCount(), before);
}

// SetPalette takes QRgb values and stores each entry as blue, green, red, 0, so qRgb(40, 50, 60)
// becomes {60, 50, 40, 0}.
TEST(DIBImage, SetPaletteTakesColoursInRedGreenBlueOrder) {
  TDIB dib = MakeDIB(1, 1, 4);
  dib.SetPalette({qRgb(10, 20, 30), qRgb(40, 50, 60)});
  EXPECT_EQ(dib.ColorTable()[1], (TRGBQuad{60, 50, 40, 0}));
  EXPECT_EQ(PixelColor(dib, 0, 0), qRgb(10, 20, 30));
  // Offset 58 is table entry 1 (54 + 4). In little-endian order, 0x0028323C is the bytes 3C 32 28
  // 00.
  EXPECT_EQ(U32At(SaveBytes(dib), 58), 0x0028323Cu); // blue, green, red, 0
}

namespace {
// Decodes into pixels followed by guard bytes that must stay untouched.
std::vector<uint8_t> Decode(const std::vector<uint8_t>& rle, int bits, int width, int height) {
  // The stride uses the same rounding as DIB rows. The pixel area is zeroed so that pixels the
  // data skips read as 0. The 16 bytes of 0xA5 after it catch any write past the last row.
  const int stride = ((width * bits + 31) / 32) * 4;
  std::vector<uint8_t> pixels(size_t(stride * height) + 16, 0xA5);
  std::fill(pixels.begin(), pixels.begin() + stride * height, 0);
  // Rows are written in the order the data gives them, the first at the start of the buffer, each
  // stride bytes after the previous one.
  DecodeRLE(rle.data(), rle.size(), bits, width, height, stride, pixels.data());
  for (size_t i = size_t(stride * height); i < pixels.size(); ++i)
    EXPECT_EQ(pixels[i], 0xA5) << "written past the pixels at " << i;
  pixels.resize(size_t(stride * height));
  return pixels;
}
} // namespace

// First case, width 6, stride 8: (3, 4) writes 4 4 4; (0, 3) copies 5 6 7 and skips one pad byte
// to stay on an even offset; (0, 0) ends row 0; (0, 2, 2, 1) moves right 2 and down 1 to row 2,
// column 2; (2, 9) writes 9 9; (0, 1) ends the picture, so row 1 stays zero.
TEST(DIBImage, RunLengthDecodingFollowsTheScheme) {
  struct Case {
    const char* name;
    int bits, width, height;
    std::vector<uint8_t> rle, pixels;
  } cases[] = {
      {"8-bit runs, absolute run with padding, row end, delta, picture end",
       8,
       6,
       3,
       {3, 4, 0, 3, 5, 6, 7, 0, 0, 0, 0, 2, 2, 1, 2, 9, 0, 1},
       {4, 4, 4, 5, 6, 7, 0, 0, /**/ 0, 0, 0, 0, 0, 0, 0, 0, /**/ 0, 0, 9, 9, 0, 0, 0, 0}},
      {"4-bit alternating run and absolute run",
       4,
       5,
       2,
       {5, 0x12, 0, 0, 0, 3, 0x34, 0x50, 0, 1},
       {0x12, 0x12, 0x10, 0, /**/ 0x34, 0x50, 0, 0}},
      {"4-bit absolute run of 5 pads to an even offset",
       4,
       6,
       2,
       {0, 5, 0x12, 0x34, 0x50, 0, 0, 0, 2, 0x77, 0, 1},
       {0x12, 0x34, 0x50, 0, /**/ 0x77, 0, 0, 0}},
      // Malformed data: clipped to the row, stopped at the last row or the end of the data.
      {"run past the row end does not wrap", 8, 4, 2, {6, 7, 0, 0, 1, 8, 0, 1}, {7, 7, 7, 7, 8, 0, 0, 0}},
      {"absolute run past the row end", 8, 2, 2, {0, 4, 1, 2, 3, 4, 3, 5}, {1, 2, 0, 0, 0, 0, 0, 0}},
      {"4-bit run past the row end", 4, 3, 1, {9, 0xAB, 0, 1}, {0xAB, 0xA0, 0, 0}},
      {"delta past the last row", 8, 2, 2, {0, 2, 0, 5, 3, 9}, {0, 0, 0, 0, 0, 0, 0, 0}},
      {"delta past the row end", 8, 2, 2, {0, 2, 200, 0, 2, 5, 0, 0, 1, 6}, {0, 0, 0, 0, 6, 0, 0, 0}},
      {"absolute run cut by the end of the data", 8, 4, 1, {0, 8, 1, 2}, {1, 2, 0, 0}},
      {"delta cut by the end of the data", 8, 4, 1, {1, 3, 0, 2, 1}, {3, 0, 0, 0}},
      {"row ends past the last row", 8, 1, 1, {0, 0, 0, 0, 0, 0, 1, 4}, {0, 0, 0, 0}},
      {"odd trailing byte", 8, 4, 1, {2, 6, 9}, {6, 6, 0, 0}},
  };
  // The malformed cases show that a run or delta past the row end is clipped without wrapping, and
  // a row end or delta past the last row stops decoding. A code or absolute run cut off by the end
  // of the data writes only what is present, and a lone trailing byte is ignored.
  for (const Case& c : cases)
    EXPECT_EQ(Decode(c.rle, c.bits, c.width, c.height), c.pixels) << c.name;
}

TEST(DIBImage, RunLengthFileLoadsCompressedAndDrawsDecoded) {
  // Bottom row: a run of three 1s, then one 2, then a row end. Top row: an absolute run of 2 2 1
  // 1, then a row end and the picture end.
  const std::vector<uint8_t> rle = {3, 1, 1, 2, 0, 0, 0, 4, 2, 2, 1, 1, 0, 0, 0, 1};
  // The extra arguments give compression 1, an image size of 16 bytes and three table entries. The
  // entries follow: black, then red and blue, each written as blue, green, red, 0.
  TBytes file = InfoHeader(4, 2, 8, 1, uint32_t(rle.size()), 3);
  file.Raw({0, 0, 0, 0, 0, 0, 255, 0, 255, 0, 0, 0}).Raw(rle);
  TDIB dib;
  LoadBytes(dib, WithFileHeader(file.Bytes()));
  EXPECT_TRUE(dib.Compressed());
  // While compressed, the stored pixel data is the run-length bytes themselves, so its size is 16
  // rather than stride times height.
  EXPECT_EQ(dib.PixelDataSize(), int64_t(rle.size()));
  EXPECT_EQ(dib.StoredPixelData(), rle);
  // Bottom row 1 1 1 2, top row 2 2 1 1.
  const QRgb red = qRgb(255, 0, 0), blue = qRgb(0, 0, 255);
  EXPECT_EQ(PixelColor(dib, 0, 1), red);
  EXPECT_EQ(PixelColor(dib, 3, 1), blue);
  EXPECT_EQ(PixelColor(dib, 0, 0), blue);
  EXPECT_EQ(PixelColor(dib, 3, 0), red);

  // Written as it was read: compression 1, the run-length data, 256 table entries.
  const QByteArray saved = SaveBytes(dib);
  EXPECT_EQ(U32At(saved, 30), 1u);
  EXPECT_EQ(U32At(saved, 34), uint32_t(rle.size()));
  // The table is padded out to 256 entries on saving, so the data starts at 14 + 40 + 1024.
  EXPECT_EQ(saved.mid(14 + 40 + 1024),
            QByteArray(reinterpret_cast<const char*>(rle.data()), qsizetype(rle.size())));

  // Drawn at double size, each pixel covers 2 x 2. The top row (2 2 1 1) puts blue at the left and
  // red at the right; the bottom row (1 1 1 2) ends in blue. OR-ing 0xFF000000 ignores the alpha
  // byte.
  QImage target(8, 4, QImage::Format_RGB32);
  target.fill(Qt::white);
  {
    QPainter painter(&target);
    dib.Draw(painter, QRect(0, 0, 8, 4));
  }
  EXPECT_EQ(target.pixel(0, 0) | 0xFF000000u, blue);
  EXPECT_EQ(target.pixel(7, 3) | 0xFF000000u, blue);
  EXPECT_EQ(target.pixel(7, 0) | 0xFF000000u, red);
  EXPECT_TRUE(dib.Compressed()) << "drawing does not decompress the picture";

  // A change decodes it first.
  dib.ScanLine(0)[0] = 1;
  // The write through ScanLine decodes the picture first. Index 1 is red, and the pixels that were
  // not written keep their decoded colours.
  EXPECT_FALSE(dib.Compressed());
  EXPECT_EQ(PixelColor(dib, 0, 0), red);
  EXPECT_EQ(PixelColor(dib, 3, 1), blue);
}

namespace {
// A picture of another kind: paints its left half red and leaves the right half alone.
class THalfRed : public TGraphic {
public:
  // The minimum TGraphic needed to test assigning a foreign picture: a fixed 6 x 3 size, stream
  // methods that do nothing and an empty ToImage.
  QString ClassName() const override { return QStringLiteral("THalfRed"); }
  std::unique_ptr<TGraphic> Clone() const override { return std::make_unique<THalfRed>(*this); }
  void LoadFromStream(QIODevice&) override {}
  void SaveToStream(QIODevice&) const override {}
  int Width() const override { return 6; }
  int Height() const override { return 3; }
  bool Empty() const override { return false; }
  // For the 6-pixel-wide picture, rect.width() / 2 paints columns 0 to 2.
  void Draw(QPainter& painter, const QRect& rect) const override {
    painter.fillRect(QRect(rect.left(), rect.top(), rect.width() / 2, rect.height()), Qt::red);
  }
  QImage ToImage() const override { return QImage(); }
};
} // namespace

// Assigning another kind of picture gives the DIB that picture's size at 24 bits, cleared to
// black, with the picture's own Draw painted over it. The 0x55 pre-fill checks that the clear
// happens even when size and depth already match.
TEST(DIBImage, OtherPicturesAreDrawnOnBlackAt24Bits) {
  THalfRed source;
  TDIB dib = MakeDIB(6, 3, 24);
  for (int y = 0; y < 3; ++y)
    std::fill(dib.ScanLine(y), dib.ScanLine(y) + 18, 0x55); // same size and depth: must still be cleared
  dib.Assign(&source);
  EXPECT_EQ(std::tuple(dib.Width(), dib.Height(), dib.BitCount()), std::tuple(6, 3, 24));
  EXPECT_EQ(PixelColor(dib, 0, 0), qRgb(255, 0, 0));
  EXPECT_EQ(PixelColor(dib, 2, 2), qRgb(255, 0, 0));
  EXPECT_EQ(PixelColor(dib, 3, 0), qRgb(0, 0, 0));
  EXPECT_EQ(PixelColor(dib, 5, 2), qRgb(0, 0, 0));

  // Assigning from a TPicture gives the same result as assigning its graphic directly. An empty
  // TPicture empties the DIB.
  TPicture holder;
  holder.SetGraphic(std::make_unique<THalfRed>());
  TDIB fromHolder;
  fromHolder.Assign(holder);
  EXPECT_EQ(SaveBytes(fromHolder), SaveBytes(dib));
  fromHolder.Assign(TPicture());
  EXPECT_TRUE(fromHolder.Empty());
}

// Copying puts the bitmap file under image/bmp and a PNG rendering beside it. Pasting from data
// that has both restores the exact bytes.
TEST(DIBImage, ClipboardCarriesTheBitmapFileAndPng) {
  TDIB dib = MakeDIB(3, 2, 8);
  FillPattern(dib);
  QMimeData data;
  dib.SaveToClipboardFormat(data);
  EXPECT_EQ(data.data(QStringLiteral("image/bmp")), SaveBytes(dib));
  QImage png;
  ASSERT_TRUE(png.loadFromData(data.data(QStringLiteral("image/png")), "PNG"));
  EXPECT_EQ(png.convertToFormat(QImage::Format_RGB32), dib.ToImage().convertToFormat(QImage::Format_RGB32));

  TDIB pasted;
  ASSERT_TRUE(TDIB::CanLoadFromClipboardFormat(data));
  pasted.LoadFromClipboardFormat(data);
  EXPECT_EQ(SaveBytes(pasted), SaveBytes(dib));

  QMimeData pngOnly;
  pngOnly.setData(QStringLiteral("image/png"), data.data(QStringLiteral("image/png")));
  // With only PNG data the paste becomes a 24-bit picture that draws like the PNG.
  pasted.LoadFromClipboardFormat(pngOnly);
  EXPECT_EQ(pasted.BitCount(), 24);
  EXPECT_EQ(pasted.ToImage().convertToFormat(QImage::Format_RGB32),
            png.convertToFormat(QImage::Format_RGB32));

  QMimeData text;
  text.setText(QStringLiteral("no picture"));
  // Plain text offers no picture format, and loading it raises EInvalidGraphic.
  EXPECT_FALSE(TDIB::CanLoadFromClipboardFormat(text));
  EXPECT_THROW(pasted.LoadFromClipboardFormat(text), EInvalidGraphic);
}

TEST(DIBImage, RegisteredForTheDibExtension) {
  // The extension is given in upper case and the class name in lower case, and both find the same
  // registration.
  const TGraphicClass* byExtension = GraphicClassForExtension(QStringLiteral(".DIB"));
  ASSERT_NE(byExtension, nullptr);
  EXPECT_EQ(byExtension->ClassName, QStringLiteral("TDIB"));
  EXPECT_EQ(byExtension->Description, QStringLiteral("Device Independent Bitmap"));
  EXPECT_TRUE(byExtension->MimeTypes.contains(QStringLiteral("image/bmp")));
  const TGraphicClass* byName = FindGraphicClass(QStringLiteral("tdib"));
  ASSERT_EQ(byName, byExtension);

  TDIB dib = MakeDIB(5, 4, 4);
  FillPattern(dib);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("p.dib"));
  dib.SaveToFile(path);
  std::unique_ptr<TGraphic> loaded = byName->Create();
  loaded->LoadFromFile(path);
  ASSERT_EQ(loaded->ClassName(), QStringLiteral("TDIB"));
  EXPECT_EQ(SaveBytes(static_cast<TDIB&>(*loaded)), SaveBytes(dib));
}

// A picture record is the seven header bytes checked below, the file size as 32 bits at offset 7,
// and the whole bitmap file from offset 11. The 4-bit picture is compressed first so that the
// record carries run-length data.
TEST(DIBImage, PictureRecordsCarryTheBitmapFile) {
  TDIB rgb = MakeDIB(3, 2, 24), rle = MakeDIB(9, 3, 4);
  FillPattern(rgb);
  FillPattern(rle);
  rle.Compress();
  for (const TDIB* dib : {&rgb, &rle}) {
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    WriteGraphic(dib, buffer);
    WriteInt(0x1234567, buffer);
    const QByteArray file = SaveBytes(*dib);
    const QByteArray record = buffer.data();
    EXPECT_EQ(record.left(7), QByteArray("\x01\x05TDIB\x00", 7));
    EXPECT_EQ(U32At(record, 7), uint32_t(file.size()));
    EXPECT_EQ(record.mid(11, file.size()), file);

    buffer.seek(0);
    std::unique_ptr<TGraphic> read = ReadGraphic(buffer);
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->ClassName(), QStringLiteral("TDIB"));
    const auto& back = static_cast<const TDIB&>(*read);
    EXPECT_EQ(back.Compressed(), dib->Compressed());
    EXPECT_EQ(SaveBytes(back), file);
    // The integer written after the record reads back intact, so ReadGraphic consumed exactly the
    // record's bytes.
    EXPECT_EQ(ReadInt(buffer), 0x1234567) << "the stream is left after the record";
  }
}

namespace {
std::unique_ptr<TBitmap> BitmapFrom(const QByteArray& file) {
  auto bitmap = std::make_unique<TBitmap>();
  // QBuffer needs a non-const QByteArray, so the const input is copied.
  QByteArray copy = file;
  QBuffer buffer(&copy);
  buffer.open(QIODevice::ReadOnly);
  bitmap->LoadFromStream(buffer);
  return bitmap;
}
} // namespace

// Assigning a TBitmap keeps its depth, colour table and 16-bit format but never its compression.
// The test also covers a 108-byte header, which TDIB refuses to read itself but takes through
// TBitmap.
TEST(DIBImage, BitmapsKeepDepthTableAndPixelFormat) {
  // 8 bits, run-length compressed, three colours: comes out uncompressed with the same indexes.
  const std::vector<uint8_t> rle = {3, 1, 1, 2, 0, 0, 0, 4, 2, 2, 1, 1, 0, 0, 0, 1};
  TBytes rle8 = InfoHeader(4, 2, 8, 1, uint32_t(rle.size()), 3);
  rle8.Raw({0, 0, 0, 0, 0, 0, 255, 0, 255, 0, 0, 0}).Raw(rle);
  // 16 bits 5-6-5.
  TBytes rgb565 = InfoHeader(2, 1, 16, 3);
  rgb565.U32(0xF800).U32(0x7E0).U32(0x1F).U16(0xF800).U16(0x001F);
  // A palette bitmap with a 108-byte header, which only the bitmap class reads.
  TBytes v4;
  // Size 108, width 3, height 1, planes 1, 4 bits, compression 0, 4 bytes of image, two zero
  // resolutions and 2 colours used. The 68 zero bytes complete the 108-byte header.
  v4.U32(108).U32(3).U32(1).U16(1).U16(4).U32(0).U32(4).U32(0).U32(0).U32(2).U32(0);
  // Two entries, green then red, and a row whose indexes 0, 1, 0 draw green, red, green.
  v4.Raw(std::vector<uint8_t>(68, 0)).Raw({0, 255, 0, 0, 0, 0, 255, 0}).Raw({0x01, 0x00, 0, 0});

  TDIB dib;
  dib.Assign(BitmapFrom(WithFileHeader(rle8.Bytes())).get());
  EXPECT_EQ(dib.BitCount(), 8);
  EXPECT_FALSE(dib.Compressed());
  // Row 1 is the bottom row, which starts with index 1; the top row starts with index 2.
  EXPECT_EQ(dib.ScanLine(1)[0], 1);
  EXPECT_EQ(dib.ScanLine(0)[0], 2);
  EXPECT_EQ(dib.ColorTable()[2], (TRGBQuad{255, 0, 0, 0}));

  dib.Assign(BitmapFrom(WithFileHeader(rgb565.Bytes())).get());
  EXPECT_EQ(dib.BitCount(), 16);
  EXPECT_EQ(dib.PixelFormat(), TPixelFormat(5, 6, 5));
  EXPECT_EQ(dib.ImagePixelFormat(), TPixelFormat(5, 6, 5));
  EXPECT_EQ(PixelColor(dib, 0, 0), qRgb(255, 0, 0));
  EXPECT_EQ(PixelColor(dib, 1, 0), qRgb(0, 0, 255));

  std::unique_ptr<TBitmap> v4Bitmap = BitmapFrom(WithFileHeader(v4.Bytes()));
  ASSERT_FALSE(v4Bitmap->Empty());
  // The picture is reset first so that nothing from the 16-bit picture carries over.
  dib = TDIB();
  dib.Assign(v4Bitmap.get());
  EXPECT_EQ(dib.BitCount(), 4);
  EXPECT_EQ(dib.ColorTable()[1], (TRGBQuad{0, 0, 255, 0}));
  EXPECT_EQ(dib.ScanLine(0)[0], 0x01);
  EXPECT_EQ(PixelColor(dib, 0, 0), qRgb(0, 255, 0));
  EXPECT_EQ(PixelColor(dib, 1, 0), qRgb(255, 0, 0));
  EXPECT_EQ(PixelColor(dib, 2, 0), qRgb(0, 255, 0));

  // The cast selects the TGraphic overload of Assign. An empty bitmap empties the DIB.
  dib.Assign(static_cast<const TGraphic*>(std::make_unique<TBitmap>().get()));
  EXPECT_TRUE(dib.Empty());
}

TEST(DIBImage, PicturesTooLargeToHoldAreRefused) {
  TDIB dib;
  // Both sizes need more than 4 GiB at 4 bytes a pixel; 70000 x 70000 x 4 is about 19.6e9 bytes.
  // NewImage raises EOutOfResources and leaves the picture empty.
  for (auto [width, height] : {std::pair(INT32_MAX, INT32_MAX), std::pair(70000, 70000)}) {
    try {
      dib.NewImage(width, height, 32);
      ADD_FAILURE() << width << "x" << height;
    } catch (const EOutOfResources& e) {
      EXPECT_EQ(e.Message(), QStringLiteral("DIB cannot be made"));
    }
  }
  EXPECT_TRUE(dib.Empty());
  // A run-length header may claim any size; a picture that could never be decoded is refused on reading.
  TBytes rle = InfoHeader(INT32_MAX, 70000, 8, 1, 2);
  // The data (0, 1) is a valid picture end, but decoding needs the full pixel buffer, so this load
  // fails on size. The uncompressed file instead holds far fewer bytes than it claims and fails as
  // invalid data.
  rle.Raw(std::vector<uint8_t>(1024)).Raw({0, 1});
  TBytes rgb = InfoHeader(INT32_MAX, INT32_MAX, 32);
  rgb.Raw({1, 2, 3, 4});
  EXPECT_THROW(LoadBytes(dib, WithFileHeader(rle.Bytes())), EOutOfResources);
  EXPECT_THROW(LoadBytes(dib, WithFileHeader(rgb.Bytes())), EInvalidGraphic);
}
