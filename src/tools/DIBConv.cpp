// The DIB conversions: colour depth, greyscale, negative, run-length compression and decompression. Each
// makes a new image of the target form and binds it, so that pictures sharing the old image keep it.
#include "DIBImage.h"
#include "Errors.h"

#include <QDateTime>
#include <algorithm>
#include <cstring>

namespace {

// One row of any depth as blue, green, red bytes.
void ReadRowBGR(const uint8_t* row, int width, int bitCount, const TColorTable& table,
                const TPixelFormat& format, uint8_t* bgr) {
  // Palette depths look up each index in the colour table. A 4-bit row keeps the even pixel in the
  // high nibble, and a 1-bit row starts with the most significant bit.
  switch (bitCount) {
  case 1:
  case 4:
  case 8:
    for (int x = 0; x < width; ++x) {
      int index;
      if (bitCount == 8)
        index = row[x];
      else if (bitCount == 4)
        index = (x & 1) ? row[x >> 1] & 0x0F : row[x >> 1] >> 4;
      else
        index = (row[x >> 3] >> (7 - (x & 7))) & 1;
      const TRGBQuad& e = table[index];
      bgr[3 * x] = e.Blue;
      bgr[3 * x + 1] = e.Green;
      bgr[3 * x + 2] = e.Red;
    }
    break;
  // 16-bit pixels are little-endian words split into their components by the pixel format.
  case 16:
    for (int x = 0; x < width; ++x) {
      const uint32_t p = uint32_t(row[2 * x]) | (uint32_t(row[2 * x + 1]) << 8);
      format.Unpack(p, bgr[3 * x + 2], bgr[3 * x + 1], bgr[3 * x]);
    }
    break;
  case 24:
    std::memcpy(bgr, row, size_t(width) * 3);
    break;
  default: // 32 bits are always 8-8-8: blue, green, red, unused
    for (int x = 0; x < width; ++x) {
      bgr[3 * x] = row[4 * x];
      bgr[3 * x + 1] = row[4 * x + 1];
      bgr[3 * x + 2] = row[4 * x + 2];
    }
    break;
  }
}

// Writes one row of blue, green, red bytes at 16, 24 or 32 bits.
void WriteRowBGR(const uint8_t* bgr, int width, int bitCount, const TPixelFormat& format, uint8_t* row) {
  // A 24-bit row is already blue, green, red, so it is copied as is.
  if (bitCount == 24) {
    std::memcpy(row, bgr, size_t(width) * 3);
  } else if (bitCount == 32) {
    for (int x = 0; x < width; ++x) {
      const uint32_t p = format.Pack(bgr[3 * x + 2], bgr[3 * x + 1], bgr[3 * x]);
      row[4 * x] = uint8_t(p);
      row[4 * x + 1] = uint8_t(p >> 8);
      row[4 * x + 2] = uint8_t(p >> 16);
      row[4 * x + 3] = uint8_t(p >> 24);
    }
  } else {
    for (int x = 0; x < width; ++x) {
      const uint32_t p = format.Pack(bgr[3 * x + 2], bgr[3 * x + 1], bgr[3 * x]);
      row[2 * x] = uint8_t(p);
      row[2 * x + 1] = uint8_t(p >> 8);
    }
  }
}

// Writes colour indices (one per byte) into a 1-, 4- or 8-bit row, whole bytes at a time.
void WriteRowIndices(const uint8_t* indices, int width, int bitCount, uint8_t* row) {
  if (bitCount == 8) {
    std::memcpy(row, indices, size_t(width));
  } else if (bitCount == 4) {
    // Two indices per byte, the first in the high nibble. For an odd width, the last byte's low
    // nibble is 0.
    for (int x = 0; x < width; x += 2)
      row[x >> 1] = uint8_t((indices[x] << 4) | (x + 1 < width ? indices[x + 1] & 0x0F : 0));
  } else {
    // Eight indices per byte, the first in the top bit. Bits past the width stay 0.
    for (int x = 0; x < width; x += 8) {
      uint8_t b = 0;
      for (int k = 0; k < 8 && x + k < width; ++k)
        b |= uint8_t((indices[x + k] & 1) << (7 - k));
      row[x >> 3] = b;
    }
  }
}

// The reverse of WriteRowIndices: one index per output byte, unpacked from a 1-, 4- or 8-bit row.
void ReadRowIndices(const uint8_t* row, int width, int bitCount, uint8_t* indices) {
  for (int x = 0; x < width; ++x)
    indices[x] = bitCount == 8   ? row[x]
                 : bitCount == 4 ? uint8_t((x & 1) ? row[x >> 1] & 0x0F : row[x >> 1] >> 4)
                                 : uint8_t((row[x >> 3] >> (7 - (x & 7))) & 1);
}

// Bits of red, green and blue in the fixed colour cubes.
struct TCube {
  int Red, Green, Blue;
};
// A 4-bit cube has 1 bit of red, 2 of green and 1 of blue. An 8-bit cube has 3 of red, 3 of green
// and 2 of blue.
TCube CubeOf(int bitCount) {
  return bitCount == 4 ? TCube{1, 2, 1} : TCube{3, 3, 2};
}

// The nearest level of one component (levels k × 255 / (2^bits − 1)), the lower one on a tie: in a cube the
// distance splits into independent components, so this picks the nearest table entry with the lowest index.
std::array<uint8_t, 256> NearestLevel(int bits) {
  std::array<uint8_t, 256> lut{};
  const int top = (1 << bits) - 1;
  for (int v = 0; v < 256; ++v) {
    // The strict "<" keeps the lower level on a tie. With 3 bits the levels begin 0 and 36, so v =
    // 18 is equally far from both and maps to 0.
    int best = 0, bestDistance = 1 << 30;
    for (int k = 0; k <= top; ++k) {
      const int d = std::abs(v - k * 255 / top);
      if (d < bestDistance) {
        bestDistance = d;
        best = k;
      }
    }
    lut[v] = uint8_t(best);
  }
  return lut;
}

// Picks the nearest entry of the fixed table of a bit count, without dithering.
class TNearestColor {
public:
  explicit TNearestColor(int bitCount) : bitCount_(bitCount) {
    if (bitCount == 1) return;
    const TCube cube = CubeOf(bitCount);
    const auto r = NearestLevel(cube.Red), g = NearestLevel(cube.Green), b = NearestLevel(cube.Blue);
    for (int v = 0; v < 256; ++v) {
      // Each component's level is pre-shifted into its place in the index, so one OR gives the
      // table entry. With 8 bits, white gives 7<<5 | 7<<2 | 3 = 255, the entry FixedColorTable
      // makes white.
      red_[v] = uint8_t(r[v] << (cube.Green + cube.Blue));
      green_[v] = uint8_t(g[v] << cube.Blue);
      blue_[v] = b[v];
    }
  }
  uint8_t operator()(uint8_t red, uint8_t green, uint8_t blue) const {
    // Black or white: white is nearer exactly when the components add up to more than 3 × 255 / 2.
    if (bitCount_ == 1) return red + green + blue > 382 ? 1 : 0;
    return red_[red] | green_[green] | blue_[blue];
  }

private:
  int bitCount_;
  std::array<uint8_t, 256> red_{}, green_{}, blue_{};
};

} // namespace

TColorTable FixedColorTable(int bitCount) {
  TColorTable table{};
  // The 1-bit table alternates black and white over all 256 entries, so only the low bit of an
  // index decides its colour.
  if (bitCount == 1) {
    for (int i = 0; i < 256; ++i) {
      const uint8_t v = (i & 1) ? 255 : 0;
      table[i] = TRGBQuad{v, v, v, 0};
    }
    return table;
  }
  const TCube cube = CubeOf(bitCount);
  auto level = [](int value, int bits) { return uint8_t(value * 255 / ((1 << bits) - 1)); };
  for (int i = 0; i < 256; ++i) {
    // Index bits run red, green, blue from high to low. For 4 bits, index 13 (binary 1101) gives
    // blue 1, green 2 and red 1, i.e. blue 255, green 170, red 255.
    const int b = i & ((1 << cube.Blue) - 1);
    const int g = (i >> cube.Blue) & ((1 << cube.Green) - 1);
    const int r = (i >> (cube.Blue + cube.Green)) & ((1 << cube.Red) - 1);
    table[i] = TRGBQuad{level(b, cube.Blue), level(g, cube.Green), level(r, cube.Red), 0};
  }
  return table;
}

// ---- colour depth ----------------------------------------------------------------------------------------

void TDIB::ConvertBitCount(int n) {
  // The copy keeps the old image alive after NewImage replaces this picture's image.
  const TDIB old(*this);
  NewImage(Width(), Height(), n);
  // If the new image is still the old one, there are no pixels to convert.
  if (SharesImageWith(old)) return;
  const int m = old.BitCount();
  const int w = Width(), h = Height();
  const uint8_t* src = old.Pixels();
  const TColorTable& oldTable = old.image_->ColorTable;
  const TPixelFormat& oldFormat = old.image_->PixelFormat;
  const int oldStride = old.Stride();

  // Chooses the path. Going to a palette depth from a true-colour one, or to a smaller palette
  // (such as 8 to 4 bits), maps every colour to the nearest entry of the fixed table. Going up
  // between palettes (4 to 8 bits) copies the indices. Going to 16, 24 or 32 bits copies the
  // colours.
  if (n <= 8 && (m > 8 || n < m)) {
    colorTable_ = FixedColorTable(n);
    UpdatePalette();
    const TNearestColor nearest(n);
    uint8_t* dst = PixelData();
    // The indices buffer has spare room beyond the width.
    std::vector<uint8_t> bgr(size_t(w) * 3), indices(size_t(w) + 8);
    for (int y = 0; y < h; ++y) {
      const uint8_t* row = src + size_t(y) * size_t(oldStride);
      const uint8_t* colors = row;
      // 24-bit rows are used in place because they are already in blue, green, red order.
      if (m != 24) {
        ReadRowBGR(row, w, m, oldTable, oldFormat, bgr.data());
        colors = bgr.data();
      }
      for (int x = 0; x < w; ++x)
        indices[x] = nearest(colors[3 * x + 2], colors[3 * x + 1], colors[3 * x]);
      WriteRowIndices(indices.data(), w, n, dst + size_t(y) * size_t(Stride()));
    }
  } else if (n <= 8) {
    // Up from a smaller palette: the indices and the colour table stay as they are.
    uint8_t* dst = PixelData();
    std::vector<uint8_t> indices(size_t(w) + 8);
    for (int y = 0; y < h; ++y) {
      ReadRowIndices(src + size_t(y) * size_t(oldStride), w, m, indices.data());
      WriteRowIndices(indices.data(), w, n, dst + size_t(y) * size_t(Stride()));
    }
  } else {
    uint8_t* dst = PixelData();
    const TPixelFormat& format = image_->PixelFormat;
    std::vector<uint8_t> bgr(size_t(w) * 3);
    for (int y = 0; y < h; ++y) {
      ReadRowBGR(src + size_t(y) * size_t(oldStride), w, m, oldTable, oldFormat, bgr.data());
      WriteRowBGR(bgr.data(), w, n, format, dst + size_t(y) * size_t(Stride()));
    }
  }
}

// ---- greyscale -------------------------------------------------------------------------------------------

void TDIB::Greyscale(int n) {
  if (Empty()) return;
  const TDIB old(*this);
  NewImage(Width(), Height(), n);
  if (n <= 8) {
    colorTable_ = TColorTable{};
    // Spreads each level over the full byte by repeating its bits. For 4 bits, level i becomes i ×
    // 17, so 1 gives 17 and 15 gives 255.
    for (int i = 0; i < (1 << n); ++i) {
      int v = i << (8 - n);
      v |= v >> n;
      colorTable_[i] = TRGBQuad{uint8_t(v), uint8_t(v), uint8_t(v), 0};
    }
    UpdatePalette();
  }
  uint8_t redWeight[256], greenWeight[256], blueWeight[256];
  for (int i = 0; i < 256; ++i) {
    // The three weights add up to 1, but each product is rounded down, so white comes out as 91 +
    // 102 + 60 = 253.
    redWeight[i] = uint8_t(i * 0.3588);
    greenWeight[i] = uint8_t(i * 0.402);
    blueWeight[i] = uint8_t(i * 0.2392);
  }
  const int w = Width(), h = Height(), m = old.BitCount();
  const uint8_t* src = old.Pixels();
  const TColorTable& oldTable = old.image_->ColorTable;
  const TPixelFormat& oldFormat = old.image_->PixelFormat;
  const int oldStride = old.Stride();
  uint8_t* dst = PixelData();
  const TPixelFormat& format = image_->PixelFormat;
  std::vector<uint8_t> bgr(size_t(w) * 3), out(size_t(w) * 3 + 8);

  ProgressStart(QStringLiteral("Greyscale"));
  for (int top = 0; top < h; ++top) {
    const int y = h - 1 - top; // stored rows are bottom-up
    const uint8_t* row = src + size_t(y) * size_t(oldStride);
    const uint8_t* colors = row;
    if (m != 24) {
      ReadRowBGR(row, w, m, oldTable, oldFormat, bgr.data());
      colors = bgr.data();
    }
    uint8_t* target = dst + size_t(y) * size_t(Stride());
    if (n <= 8) {
      // The grey value is cut to its top n bits. For 4 bits, 253 >> 4 gives 15. For 1 bit, the
      // shift is 7, so greys of 128 and above give 1.
      const int shift = n == 1 ? 7 : 8 - n; // 1 bit: 1 from 128 up
      for (int x = 0; x < w; ++x)
        out[x] = uint8_t(
            (redWeight[colors[3 * x + 2]] + greenWeight[colors[3 * x + 1]] + blueWeight[colors[3 * x]]) >>
            shift);
      WriteRowIndices(out.data(), w, n, target);
    } else {
      for (int x = 0; x < w; ++x) {
        const uint8_t c = uint8_t(redWeight[colors[3 * x + 2]] + greenWeight[colors[3 * x + 1]] +
                                  blueWeight[colors[3 * x]]);
        out[3 * x] = out[3 * x + 1] = out[3 * x + 2] = c;
      }
      WriteRowBGR(out.data(), w, n, format, target);
    }
    // Progress counts rows from the top of the picture, while y addresses the stored row.
    ProgressRow(top);
  }
  ProgressEnd();
}

void TDIB::ProgressStart(const QString& name) {
  progressName_ = name;
  progressPercent_ = 0;
  progressRedrawTime_ = QDateTime::currentMSecsSinceEpoch();
  progressRedrawRow_ = 0;
  progressRedrawn_ = false;
  if (OnProgress) OnProgress(name, TProgressStage::Starting, 0, false, QRect(0, 0, Width(), Height()));
}

void TDIB::ProgressRow(int row) {
  if (!OnProgress) return;
  // For example, with a height of 1000, row 250 reports 25%. ProgressRow is only called from
  // inside a row loop, so Height is not 0 here.
  const int percent = int(int64_t(row) * 100 / Height());
  const int64_t now = QDateTime::currentMSecsSinceEpoch();
  // A redraw after 200 ms and 32 rows; the first one only early on, so that a quick job is not redrawn.
  const bool due = now - progressRedrawTime_ > 200 && row - progressRedrawRow_ > 32 &&
                   (progressRedrawn_ || int64_t(row) * 3 < Height());
  // Reports only when the percentage changes or a redraw is due.
  if (percent == progressPercent_ && !due) return;
  progressPercent_ = percent;
  if (due) {
    progressRedrawTime_ = now;
    progressRedrawRow_ = row;
    progressRedrawn_ = true;
  }
  OnProgress(progressName_, TProgressStage::Running, percent, due, QRect(0, 0, Width(), Height()));
}

void TDIB::ProgressEnd() {
  if (OnProgress)
    OnProgress(progressName_, TProgressStage::Ending, 100, true, QRect(0, 0, Width(), Height()));
}

// ---- negative --------------------------------------------------------------------------------------------

void TDIB::Negative() {
  if (Empty()) return;
  // True-colour pixels are inverted bit by bit, which inverts each component, including each field
  // of a packed 16-bit value. Whole 64-bit words are inverted first, then the remaining bytes.
  if (BitCount() > 8) {
    uint8_t* p = PixelData();
    const size_t size = image_->Pixels.size();
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
      uint64_t v;
      std::memcpy(&v, p + i, 8);
      v = ~v;
      std::memcpy(p + i, &v, 8);
    }
    for (; i < size; ++i)
      p[i] = uint8_t(~p[i]);
    return;
  }
  // Palette images keep their indices; only the colour table is inverted.
  for (TRGBQuad& e : colorTable_) {
    e.Red = uint8_t(255 - e.Red);
    e.Green = uint8_t(255 - e.Green);
    e.Blue = uint8_t(255 - e.Blue);
  }
  UpdatePalette();
}

// ---- run-length compression ------------------------------------------------------------------------------

namespace {
inline void PadToEven(std::vector<uint8_t>& out) {
  // Absolute runs must end on a 16-bit boundary. Encoded pairs are two bytes, so only an odd
  // absolute run adds padding.
  if (out.size() & 1) out.push_back(0);
}
} // namespace

void EncodeRLE8Row(const uint8_t* p, int width, std::vector<uint8_t>& out) {
  int i = 0;
  while (i < width) {
    const int left = width - i;
    // Two or more equal pixels become an encoded run of count and value, at most 255 pixels long.
    if (left >= 3 && p[i + 1] == p[i]) {
      int n = 2;
      while (i + n < width && p[i + n] == p[i] && n < 255)
        ++n;
      out.push_back(uint8_t(n));
      out.push_back(p[i]);
      i += n;
    } else if (left >= 3 && p[i + 2] == p[i + 1]) {
      out.push_back(1);
      out.push_back(p[i]);
      ++i;
    } else if (left >= 4) {
      // Absolute run: at least 3 pixels, stopping before 4 equal pixels that a run stores better.
      int n = 3;
      while (i + n < width && n < 255) {
        const int j = i + n;
        if (j + 3 < width && p[j + 1] == p[j] && p[j + 2] == p[j] && p[j + 3] == p[j]) break;
        ++n;
      }
      out.push_back(0);
      out.push_back(uint8_t(n));
      out.insert(out.end(), p + i, p + i + n);
      i += n;
    } else {
      // Fewer pixels remain than an absolute run can use, so each is written as a run of 1. For
      // example, a trailing 7 8 becomes 1 7 1 8.
      for (; i < width; ++i) {
        out.push_back(1);
        out.push_back(p[i]);
      }
    }
    PadToEven(out);
  }
  // Each row ends with the end-of-line escape, 0 0.
  out.push_back(0);
  out.push_back(0);
}

void EncodeRLE4Row(const uint8_t* p, int width, std::vector<uint8_t>& out) {
  // Packs two one-per-byte indices into a byte. Past the width, the low nibble is 0.
  auto pair = [&](int k) { return uint8_t(((p[k] & 0x0F) << 4) | (k + 1 < width ? p[k + 1] & 0x0F : 0)); };
  int i = 0;
  while (i < width) {
    const int left = width - i;
    // An encoded 4-bit run repeats two alternating pixels. If the first three pixels are equal,
    // the run extends over every following equal pixel, up to 255.
    if (left >= 4 && p[i + 2] == p[i]) {
      int n = 2;
      if (p[i + 1] == p[i + 2]) {
        n = 3;
        while (i + n < width && p[i + n] == p[i] && n < 255)
          ++n;
      }
      out.push_back(uint8_t(n));
      out.push_back(pair(i));
      i += n;
    } else if (left >= 6 && p[i + 2] == p[i + 4] && p[i + 3] == p[i + 5]) {
      out.push_back(2);
      out.push_back(pair(i));
      i += 2;
    } else if (left >= 4) {
      // Absolute run of pairs, stopping before a place where two alternating pixels repeat.
      int n = 4;
      // Absolute runs hold an even number of pixels, at most 254, so they fill whole bytes and the
      // byte count stays within 127.
      while (n < 254) {
        const int j = i + n;
        if (width - j < 2) break;
        if (width - j >= 4 && p[j + 2] == p[j] && p[j + 3] == p[j + 1]) break;
        n += 2;
      }
      out.push_back(0);
      out.push_back(uint8_t(n));
      for (int k = 0; k < n; k += 2)
        out.push_back(pair(i + k));
      i += n;
    } else {
      // The last pixels go out two at a time as runs of 2; an odd last pixel is written as a run
      // of 1 in the high nibble.
      for (; i + 1 < width; i += 2) {
        out.push_back(2);
        out.push_back(pair(i));
      }
      if (i < width) {
        out.push_back(1);
        out.push_back(uint8_t((p[i] & 0x0F) << 4));
        ++i;
      }
    }
    PadToEven(out);
  }
  out.push_back(0);
  out.push_back(0);
}

void TDIB::Compress() {
  // Only uncompressed 4- and 8-bit images are compressed; any other image is left as it is.
  if (Empty() || Compressed() || (BitCount() != 4 && BitCount() != 8)) return;
  const int w = Width(), h = Height(), bits = BitCount();
  const uint8_t* src = Pixels();
  std::vector<uint8_t> out;
  out.reserve(4096);
  std::vector<uint8_t> indices(size_t(w) + 8);
  for (int y = 0; y < h; ++y) {
    const uint8_t* row = src + size_t(y) * size_t(Stride());
    if (bits == 8) {
      EncodeRLE8Row(row, w, out);
    } else {
      // 4-bit rows are unpacked to one index per byte first, because EncodeRLE4Row reads them that
      // way.
      ReadRowIndices(row, w, 4, indices.data());
      EncodeRLE4Row(indices.data(), w, out);
    }
  }
  // The data ends with the end-of-bitmap escape, 0 1.
  out.push_back(0);
  out.push_back(1);
  auto image = std::make_shared<TDIBSharedImage>();
  image->BitCount = bits;
  image->Width = w;
  image->Height = h;
  image->Stride = Stride();
  image->ColorTable = image_->ColorTable;
  image->PixelFormat = image_->PixelFormat;
  image->Compressed = true;
  image->PlainMemory = true;
  // The pixel data size is the encoded length, not the stride times the height.
  image->PixelDataSize = int64_t(out.size());
  image->Pixels = std::move(out);
  image->BuildHeader();
  Bind(std::move(image));
}

void TDIB::Decompress() {
  // An uncompressed image is left as it is; a compressed one is passed to MakeUnique.
  if (!Compressed()) return;
  MakeUnique();
}
