// TDIB conversions: run-length encoding, colour depth with the fixed tables, greyscale, negative.
#include "DIBImage.h"
#include "DIBTestSupport.h"
#include "Errors.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

TDIB MakeDIB(int width, int height, int bitCount) {
  TDIB dib;
  dib.NewImage(width, height, bitCount);
  return dib;
}

// A 24-bit picture whose top-left pixels have the given colours, row by row.
TDIB Colours(int width, const std::vector<QRgb>& colours) {
  // The height rounds up: 5 colours at width 3 give 2 rows.
  const int height = int((colours.size() + width - 1) / width);
  TDIB dib = MakeDIB(width, height, 24);
  for (size_t i = 0; i < colours.size(); ++i) {
    // 24-bit rows store blue, green, red for each pixel, so pixel x starts 3·x bytes into its row.
    uint8_t* p = dib.ScanLine(int(i) / width) + 3 * (int(i) % width);
    p[0] = uint8_t(qBlue(colours[i]));
    p[1] = uint8_t(qGreen(colours[i]));
    p[2] = uint8_t(qRed(colours[i]));
  }
  return dib;
}

// For 1 bit the highest bit comes first (x = 3 is bit 4 of byte 0). For 4 bits an even x is the
// high nibble. Otherwise one byte is one index.
int IndexAt(TDIB& dib, int x, int y) {
  const uint8_t* row = dib.ScanLine(y);
  switch (dib.BitCount()) {
  case 1:
    return (row[x / 8] >> (7 - x % 8)) & 1;
  case 4:
    return x % 2 ? row[x / 2] & 15 : row[x / 2] >> 4;
  default:
    return row[x];
  }
}

// Any `bits` other than 8 is taken as 4.
std::vector<uint8_t> Encode(int bits, const std::vector<uint8_t>& pixels) {
  std::vector<uint8_t> out;
  if (bits == 8)
    EncodeRLE8Row(pixels.data(), int(pixels.size()), out);
  else
    EncodeRLE4Row(pixels.data(), int(pixels.size()), out);
  return out;
}

// Pixels of a 4- or 8-bit row as one value per byte, from decoded stored bytes.
std::vector<uint8_t> Unpack(const std::vector<uint8_t>& stored, int bits, int width) {
  std::vector<uint8_t> pixels(static_cast<size_t>(width));
  // For 4 bits, even x is the high nibble, as in `IndexAt`.
  for (int x = 0; x < width; ++x)
    pixels[x] = bits == 8 ? stored[x] : (x % 2 ? stored[x / 2] & 15 : stored[x / 2] >> 4);
  return pixels;
}

// Reference search by squared RGB distance. Only a strictly smaller distance replaces the best, so
// ties keep the lowest index.
int BruteForceNearest(const TColorTable& table, int entries, QRgb c) {
  int best = 0, bestDistance = INT_MAX;
  for (int i = 0; i < entries; ++i) {
    const int dr = qRed(c) - table[i].Red, dg = qGreen(c) - table[i].Green, db = qBlue(c) - table[i].Blue;
    const int d = dr * dr + dg * dg + db * db;
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  return best;
}

} // namespace

// Run (10, 0x2A), end of line (0, 0), end of bitmap (0, 1): 6 bytes. Byte 30 is the BMP header's
// compression field, and the file is 14 + 40 header bytes, then 256 × 4 table bytes, then the
// data.
TEST(DIBConv, TenEqualEightBitPixelsCompressToOneRun) {
  TDIB dib = MakeDIB(10, 1, 8);
  std::fill(dib.ScanLine(0), dib.ScanLine(0) + 10, 0x2A);
  dib.Compress();
  ASSERT_TRUE(dib.Compressed());
  EXPECT_EQ(dib.StoredPixelData(), (std::vector<uint8_t>{10, 0x2A, 0, 0, 0, 1}));
  EXPECT_EQ(dib.PixelDataSize(), 6);
  const QByteArray file = SaveBytes(dib);
  EXPECT_EQ(file.at(30), 1) << "compression 1";
  EXPECT_EQ(file.size(), 14 + 40 + 1024 + 6);
}

// An absolute run is 0, n, then n pixels padded to an even byte count. Three equal pixels stay
// inside it; four break out into a run. For 4 bits a run count is in pixels, and its byte holds
// the two alternating nibbles. Each row ends with 0, 0 only.
TEST(DIBConv, EncodersFollowTheRunRules) {
  struct Case {
    const char* name;
    int bits;
    std::vector<uint8_t> pixels, encoded;
  } cases[] = {
      {"8: four different pixels as one absolute run", 8, {1, 2, 3, 4}, {0, 4, 1, 2, 3, 4, 0, 0}},
      {"8: odd absolute run is padded", 8, {1, 2, 3, 4, 5}, {0, 5, 1, 2, 3, 4, 5, 0, 0, 0}},
      {"8: single pixel before a run", 8, {1, 2, 2, 2}, {1, 1, 3, 2, 0, 0}},
      {"8: two pixels left are single runs", 8, {5, 5}, {1, 5, 1, 5, 0, 0}},
      {"8: absolute run stops before four equal pixels",
       8,
       {1, 2, 3, 7, 7, 7, 7},
       {0, 3, 1, 2, 3, 0, 4, 7, 0, 0}},
      {"8: three equal pixels stay in the absolute run",
       8,
       {1, 2, 3, 4, 4, 4},
       {0, 6, 1, 2, 3, 4, 4, 4, 0, 0}},
      {"4: alternating pixels as runs of two and a last single",
       4,
       {1, 2, 1, 2, 1},
       {2, 0x12, 2, 0x12, 1, 0x10, 0, 0}},
      {"4: equal pixels as one run", 4, {3, 3, 3, 3, 3, 3}, {6, 0x33, 0, 0}},
      {"4: four different pixels as an absolute run", 4, {1, 2, 3, 4}, {0, 4, 0x12, 0x34, 0, 0}},
      {"4: absolute run of three bytes is padded", 4, {1, 2, 3, 4, 5, 6}, {0, 6, 0x12, 0x34, 0x56, 0, 0, 0}},
      {"4: absolute run stops before a repeating pair",
       4,
       {1, 2, 3, 4, 5, 6, 7, 8, 1, 2, 1, 2},
       {0, 8, 0x12, 0x34, 0x56, 0x78, 2, 0x12, 2, 0x12, 0, 0}},
      {"4: pair before a repeating pair", 4, {1, 2, 3, 4, 3, 4}, {2, 0x12, 2, 0x34, 2, 0x34, 0, 0}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Encode(c.bits, c.pixels), c.encoded) << c.name;

  std::vector<uint8_t> long8(300, 9), long4(300, 9);
  // 300 equal pixels exceed the 255 maximum of one run: 255 then 45.
  EXPECT_EQ(Encode(8, long8), (std::vector<uint8_t>{255, 9, 45, 9, 0, 0}));
  EXPECT_EQ(Encode(4, long4), (std::vector<uint8_t>{255, 0x99, 45, 0x99, 0, 0}));
}

// Random rows are encoded, closed with end of bitmap (0, 1) and decoded again. The stride rounds
// up to 4 bytes: width 5 at 4 bits is 20 bits, so ((20 + 31) / 32) × 4 = 4.
TEST(DIBConv, EncodedRowsDecodeToThemselves) {
  QRandomGenerator random(1234);
  for (int bits : {4, 8}) {
    for (int width : {1, 2, 3, 4, 5, 6, 7, 8, 11, 16, 31, 64, 257, 600}) {
      for (int alphabet : {1, 2, 3, 16}) {
        std::vector<uint8_t> pixels(static_cast<size_t>(width));
        for (int x = 0; x < width; ++x) // runs of random length from a small set of values
          pixels[x] = (x > 0 && random.bounded(3) == 0) ? pixels[x - 1] : uint8_t(random.bounded(alphabet));
        std::vector<uint8_t> rle = Encode(bits, pixels);
        // Padding keeps every encoded row an even number of bytes.
        ASSERT_EQ(rle.size() % 2, 0u);
        rle.push_back(0);
        rle.push_back(1);
        const int stride = ((width * bits + 31) / 32) * 4;
        std::vector<uint8_t> decoded(static_cast<size_t>(stride));
        DecodeRLE(rle.data(), rle.size(), bits, width, 1, stride, decoded.data());
        EXPECT_EQ(Unpack(decoded, bits, width), pixels) << bits << " bits, width " << width;
      }
    }
  }
}

// The first 10 bytes of each row are one repeated value and the rest come from four values, so
// both runs and absolute stretches appear. A reloaded file saves byte-identical, so the compressed
// data is kept as loaded.
TEST(DIBConv, CompressAndDecompressKeepThePicture) {
  QRandomGenerator random(99);
  for (int bits : {4, 8}) {
    TDIB dib = MakeDIB(37, 9, bits);
    for (int y = 0; y < 9; ++y)
      for (int i = 0; i < dib.Stride(); ++i)
        dib.ScanLine(y)[i] = uint8_t(i < 10 ? 0x33 : random.bounded(4) * 0x11);
    const QImage original = dib.ToImage();
    // `shared` holds the same image; `Compress` must give `dib` a new one rather than change it in
    // place.
    TDIB shared(dib);
    dib.Compress();
    ASSERT_TRUE(dib.Compressed());
    EXPECT_FALSE(shared.Compressed()) << "a picture sharing the old image keeps it";
    EXPECT_EQ(dib.ToImage(), original);
    const QByteArray file = SaveBytes(dib);
    EXPECT_EQ(file.at(30), bits == 4 ? 2 : 1);
    TDIB loaded;
    LoadBytes(loaded, file);
    EXPECT_TRUE(loaded.Compressed());
    EXPECT_EQ(SaveBytes(loaded), file);
    loaded.Decompress();
    EXPECT_FALSE(loaded.Compressed());
    EXPECT_EQ(loaded.PixelDataSize(), 9 * loaded.Stride());
    EXPECT_EQ(loaded.ToImage(), original);
  }
}

// `Compress` leaves 24-bit and 1-bit pictures alone, sharing the same image. `Decompress` on an
// uncompressed picture and `Compress` on a compressed one also change nothing, and an empty
// picture stays empty.
TEST(DIBConv, CompressAndDecompressChangeOnlyWhatApplies) {
  TDIB rgb = MakeDIB(5, 5, 24), mono = MakeDIB(5, 5, 1), plain = MakeDIB(5, 5, 8);
  for (TDIB* dib : {&rgb, &mono}) {
    const TDIB before(*dib);
    dib->Compress();
    EXPECT_TRUE(dib->SharesImageWith(before));
    EXPECT_FALSE(dib->Compressed());
  }
  const TDIB before(plain);
  plain.Decompress();
  EXPECT_TRUE(plain.SharesImageWith(before));
  plain.Compress();
  const TDIB compressed(plain);
  plain.Compress();
  EXPECT_TRUE(plain.SharesImageWith(compressed));
  TDIB empty;
  empty.Compress();
  empty.Decompress();
  EXPECT_TRUE(empty.Empty());
}

// `Negative` on a palette picture inverts only the table: {10, 20, 30} becomes {245, 235, 225}.
// Index 200 then shows as 255 − 200 = 55, and a second `Negative` restores the exact file bytes.
TEST(DIBConv, NegativeOfAPalettePictureChangesOnlyItsTable) {
  TDIB dib = MakeDIB(3, 2, 8);
  dib.ScanLine(0)[1] = 200;
  dib.ColorTable()[7] = TRGBQuad{10, 20, 30, 0};
  dib.UpdatePalette();
  const QByteArray original = SaveBytes(dib);
  const std::vector<uint8_t> pixels = dib.StoredPixelData();
  dib.Negative();
  EXPECT_EQ(dib.StoredPixelData(), pixels);
  EXPECT_EQ(dib.ColorTable()[7], (TRGBQuad{245, 235, 225, 0}));
  EXPECT_EQ(PixelColor(dib, 1, 0), qRgb(55, 55, 55));
  dib.Negative();
  EXPECT_EQ(SaveBytes(dib), original);

  // A compressed picture comes out uncompressed.
  dib.Compress();
  dib.Negative();
  EXPECT_FALSE(dib.Compressed());
  EXPECT_EQ(PixelColor(dib, 1, 0), qRgb(55, 55, 55));
}

TEST(DIBConv, NegativeAbove8BitsInvertsEveryByte) {
  // 3 pixels × 3 bytes = 9, padded to a stride of 12. The loop sets and checks the padding too.
  TDIB dib = MakeDIB(3, 2, 24); // stride 12: 3 padding bytes a row
  for (int y = 0; y < 2; ++y)
    for (int i = 0; i < 12; ++i)
      dib.ScanLine(y)[i] = uint8_t(y * 12 + i);
  const TDIB shared(dib);
  dib.Negative();
  for (size_t i = 0; i < 24; ++i)
    EXPECT_EQ(dib.StoredPixelData()[i], uint8_t(~shared.StoredPixelData()[i])) << i;
  // `shared` still has the original byte 12 at that position, so `Negative` wrote into a new
  // image.
  EXPECT_EQ(shared.StoredPixelData()[0], 12) << "the shared image is untouched";
  dib.Negative();
  EXPECT_EQ(SaveBytes(dib), SaveBytes(shared));
}

// White becomes grey 253, which is at least 128, so index 1. The 1-bit grey table shows index 1 as
// 192, not 255.
TEST(DIBConv, GreyscaleOfWhiteAtOneBitIsIndexOneShownAs192) {
  TDIB dib = Colours(3, {qRgb(255, 255, 255), qRgb(255, 255, 255), qRgb(255, 255, 255)});
  dib.Greyscale(1);
  ASSERT_EQ(dib.BitCount(), 1);
  for (int x = 0; x < 3; ++x)
    EXPECT_EQ(IndexAt(dib, x, 0), 1);
  EXPECT_EQ(dib.ColorTable()[0], (TRGBQuad{0, 0, 0, 0}));
  EXPECT_EQ(dib.ColorTable()[1], (TRGBQuad{192, 192, 192, 0}));
  EXPECT_EQ(PixelColor(dib, 0, 0), qRgb(192, 192, 192));
}

TEST(DIBConv, GreyscaleWeightsAndGreyTables) {
  const std::vector<QRgb> colours = {qRgb(255, 0, 0),     qRgb(0, 255, 0),     qRgb(0, 0, 255),
                                     qRgb(255, 255, 255), qRgb(100, 150, 200), qRgb(0, 0, 0)};
  // 255 × 0.3588 = 91, × 0.402 = 102, × 0.2392 = 60; (100, 150, 200): 35 + 60 + 47.
  const int grey[] = {91, 102, 60, 253, 142, 0};
  TDIB rgb = Colours(6, colours);
  TDIB g24(rgb), g8(rgb), g4(rgb), g1(rgb);
  g24.Greyscale(24);
  g8.Greyscale(8);
  g4.Greyscale(4);
  g1.Greyscale(1);
  for (int x = 0; x < 6; ++x) {
    EXPECT_EQ(PixelColor(g24, x, 0), qRgb(grey[x], grey[x], grey[x])) << x;
    EXPECT_EQ(IndexAt(g8, x, 0), grey[x]) << x;
    EXPECT_EQ(IndexAt(g4, x, 0), grey[x] >> 4) << x;
    EXPECT_EQ(IndexAt(g1, x, 0), grey[x] >= 128 ? 1 : 0) << x;
  }
  EXPECT_EQ(PixelColor(rgb, 0, 0), qRgb(255, 0, 0)) << "the source keeps its colours";
  // At 4 bits the index is grey >> 4 (253 becomes 15), and entry i is 17·i, so the 16 entries span
  // 0 to 255.
  for (int i = 0; i < 16; ++i)
    EXPECT_EQ(g4.ColorTable()[i], (TRGBQuad{uint8_t(17 * i), uint8_t(17 * i), uint8_t(17 * i), 0}));
  EXPECT_EQ(g4.ColorTable()[16], (TRGBQuad{0, 0, 0, 0})) << "the rest of the table is cleared";
  for (int i = 0; i < 256; ++i)
    EXPECT_EQ(g8.ColorTable()[i].Green, i);

  // 16 and 32 bits pack the grey with the picture's pixel format.
  TDIB g16(rgb);
  g16.SetPixelFormat(TPixelFormat(5, 6, 5));
  g16.Greyscale(16);
  EXPECT_EQ(g16.StoredPixelData()[6] | (g16.StoredPixelData()[7] << 8),
            int(TPixelFormat(5, 6, 5).Pack(253, 253, 253)));
  TDIB g32(rgb);
  g32.Greyscale(32);
  EXPECT_EQ(PixelColor(g32, 4, 0), qRgb(142, 142, 142));
  // From a palette picture: the colours come from its table.
  TDIB pal = MakeDIB(1, 1, 8);
  // Fields are blue, green, red, so this entry is pure red and greys to 91.
  pal.ColorTable()[0] = TRGBQuad{0, 0, 255, 0};
  pal.UpdatePalette();
  pal.Greyscale(24);
  EXPECT_EQ(PixelColor(pal, 0, 0), qRgb(91, 91, 91));
}

// 10 rows give a Starting event at 0, nine Running events at 10 % steps and an Ending event at
// 100: 11 in all. Each event covers the whole picture.
TEST(DIBConv, GreyscaleReportsProgress) {
  TDIB dib = MakeDIB(4, 10, 24);
  std::vector<std::tuple<QString, TProgressStage, int>> events;
  dib.OnProgress = [&](const QString& name, TProgressStage stage, int percent, bool, const QRect& rect) {
    events.emplace_back(name, stage, percent);
    EXPECT_EQ(rect, QRect(0, 0, 4, 10));
  };
  dib.Greyscale(8);
  ASSERT_EQ(events.size(), 11u);
  EXPECT_EQ(events.front(), std::tuple(QStringLiteral("Greyscale"), TProgressStage::Starting, 0));
  for (int i = 1; i <= 9; ++i)
    EXPECT_EQ(events[i], std::tuple(QStringLiteral("Greyscale"), TProgressStage::Running, 10 * i));
  EXPECT_EQ(events.back(), std::tuple(QStringLiteral("Greyscale"), TProgressStage::Ending, 100));
}

TEST(DIBConv, FixedTables) {
  const TColorTable t1 = FixedColorTable(1), t4 = FixedColorTable(4), t8 = FixedColorTable(8);
  EXPECT_EQ(t1[0], (TRGBQuad{0, 0, 0, 0}));
  EXPECT_EQ(t1[1], (TRGBQuad{255, 255, 255, 0}));
  EXPECT_EQ(t1[255], t1[1]) << "all 256 entries are filled from the index bits";
  // 4 bits: red 1 bit (8), green 2 bits (6, 4, 2), blue 1 bit (1).
  EXPECT_EQ(t4[0b1011], (TRGBQuad{255, 85, 255, 0}));
  EXPECT_EQ(t4[0b0100], (TRGBQuad{0, 170, 0, 0}));
  // 8 bits: 3-3-2, levels k × 255 / 7 and k × 255 / 3.
  EXPECT_EQ(t8[0b001'010'01], (TRGBQuad{85, 72, 36, 0}));
  EXPECT_EQ(t8[255], (TRGBQuad{255, 255, 255, 0}));
}

// The nearest of black and white by squared distance. Pure red is 255² from black and 2·255² from
// white, so 0. Yellow is the reverse, so 1. (128, 127, 128) is 48897 from black and 48642 from
// white, so 1.
TEST(DIBConv, TwentyFourBitsToOneBitIsBlackAndWhite) {
  TDIB dib = Colours(
      5, {qRgb(200, 200, 200), qRgb(100, 100, 100), qRgb(255, 0, 0), qRgb(255, 255, 0), qRgb(128, 127, 128)});
  dib.SetBitCount(1);
  ASSERT_EQ(dib.BitCount(), 1);
  EXPECT_EQ(dib.ColorTable()[0], (TRGBQuad{0, 0, 0, 0}));
  EXPECT_EQ(dib.ColorTable()[1], (TRGBQuad{255, 255, 255, 0}));
  const int expected[] = {1, 0, 0, 1, 1};
  for (int x = 0; x < 5; ++x)
    EXPECT_EQ(IndexAt(dib, x, 0), expected[x]) << x;
}

// Each reduced pixel must equal the brute-force nearest entry of the fixed table, ties included.
TEST(DIBConv, ReducedPicturesTakeTheNearestFixedColour) {
  QRandomGenerator random(7);
  std::vector<QRgb> colours(64 * 16);
  for (QRgb& c : colours)
    c = qRgb(random.bounded(256), random.bounded(256), random.bounded(256));
  for (int bits : {8, 4, 1}) {
    TDIB dib = Colours(64, colours);
    dib.SetBitCount(bits);
    ASSERT_EQ(dib.BitCount(), bits);
    const TColorTable table = FixedColorTable(bits);
    for (size_t i = 0; i < colours.size(); ++i)
      ASSERT_EQ(IndexAt(dib, int(i) % 64, int(i) / 64), BruteForceNearest(table, 1 << bits, colours[i]))
          << bits << " bits, pixel " << i;
  }
  // From a palette picture down to a smaller one: the old table's colours are matched.
  TDIB pal = MakeDIB(2, 1, 8);
  pal.ColorTable()[0] = TRGBQuad{10, 240, 20, 0};
  pal.ColorTable()[1] = TRGBQuad{250, 5, 250, 0};
  pal.UpdatePalette();
  pal.ScanLine(0)[1] = 1;
  pal.SetBitCount(4);
  // {10, 240, 20} is mostly green: red 0, green level 3 (255), blue 0 give 0b0110. {250, 5, 250}
  // is red and blue, giving 0b1001.
  EXPECT_EQ(IndexAt(pal, 0, 0), 0b0110);
  EXPECT_EQ(IndexAt(pal, 1, 0), 0b1001);
}

TEST(DIBConv, RaisingTheBitCountKeepsIndexesAndTable) {
  TDIB dib = MakeDIB(5, 2, 4);
  for (int i = 0; i < 16; ++i)
    dib.ColorTable()[i] = TRGBQuad{uint8_t(i), uint8_t(2 * i), uint8_t(3 * i), 0};
  dib.UpdatePalette();
  const int indexes[2][5] = {{1, 15, 0, 7, 9}, {3, 3, 12, 5, 14}};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 5; ++x) {
      uint8_t& b = dib.ScanLine(y)[x / 2];
      // An even x writes the high nibble and keeps the low one; an odd x does the reverse.
      b = uint8_t(x % 2 ? (b & 0xF0) | indexes[y][x] : (b & 0x0F) | (indexes[y][x] << 4));
    }
  TDIB mono = MakeDIB(9, 1, 1);
  mono.ScanLine(0)[0] = 0b10100000;
  mono.ScanLine(0)[1] = 0b10000000;
  // Raising the depth copies each index as it is, so both tables must still match the 4- and 1-bit
  // colours.
  dib.SetBitCount(8);
  mono.SetBitCount(4);
  ASSERT_EQ(dib.BitCount(), 8);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 5; ++x)
      EXPECT_EQ(IndexAt(dib, x, y), indexes[y][x]);
  for (int i = 0; i < 16; ++i)
    EXPECT_EQ(dib.ColorTable()[i], (TRGBQuad{uint8_t(i), uint8_t(2 * i), uint8_t(3 * i), 0}));
  // Byte 0 0b10100000 gives pixels 1, 0, 1, then zeros; byte 1's top bit is pixel 8.
  const int monoIndexes[] = {1, 0, 1, 0, 0, 0, 0, 0, 1};
  for (int x = 0; x < 9; ++x)
    EXPECT_EQ(IndexAt(mono, x, 0), monoIndexes[x]);
}

TEST(DIBConv, TrueColourConversions) {
  TDIB pal = MakeDIB(2, 1, 8);
  pal.ColorTable()[1] = TRGBQuad{30, 20, 10, 0};
  pal.UpdatePalette();
  pal.ScanLine(0)[1] = 1;
  TDIB rgb(pal);
  rgb.SetBitCount(24);
  // Index 1's table colour is written as its blue, green, red bytes: 2 × 3 = 6 bytes plus 2
  // padding bytes.
  EXPECT_EQ(rgb.StoredPixelData(), (std::vector<uint8_t>{0, 0, 0, 30, 20, 10, 0, 0}));
  TDIB rgb32(rgb);
  rgb32.SetBitCount(32);
  // 32 bits use 4 bytes per pixel with a zero fourth byte; 8 bytes need no padding.
  EXPECT_EQ(rgb32.StoredPixelData(), (std::vector<uint8_t>{0, 0, 0, 0, 30, 20, 10, 0}));
  TDIB rgb16(rgb32);
  rgb16.SetPixelFormat(TPixelFormat(5, 6, 5));
  rgb16.SetBitCount(16);
  EXPECT_EQ(rgb16.ImagePixelFormat(), TPixelFormat(5, 6, 5));
  const uint32_t packed = TPixelFormat(5, 6, 5).Pack(10, 20, 30);
  // Pixel 1's 16-bit word is bytes 2 and 3, packed with the chosen 5-6-5 layout.
  EXPECT_EQ(rgb16.StoredPixelData()[2] | (rgb16.StoredPixelData()[3] << 8), int(packed));
  // Same depth, another layout: the pixels are packed again.
  TDIB rgb555(rgb16);
  rgb555.SetPixelFormat(TPixelFormat(5, 5, 5));
  rgb555.SetBitCount(16);
  EXPECT_EQ(rgb555.ImagePixelFormat(), TPixelFormat(5, 5, 5));
  uint8_t r, g, b;
  // The expected value unpacks the 5-6-5 word and packs it in 5-5-5, as the conversion must.
  TPixelFormat(5, 6, 5).Unpack(packed, r, g, b);
  EXPECT_EQ(rgb555.StoredPixelData()[2] | (rgb555.StoredPixelData()[3] << 8),
            int(TPixelFormat(5, 5, 5).Pack(r, g, b)));
  EXPECT_EQ(rgb16.ImagePixelFormat(), TPixelFormat(5, 6, 5)) << "the shared copy keeps its image";

  // The same depth and format change nothing.
  TDIB same(rgb);
  same.SetBitCount(24);
  EXPECT_TRUE(same.SharesImageWith(rgb));
}
