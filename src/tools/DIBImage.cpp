// The DIB picture: shared image, palette manager, file and clipboard forms, run-length decoding, drawing.
// The file layouts are written by hand because they must match the bitmap format byte for byte.
#include "DIBImage.h"
#include "Bitmap.h"
#include "Errors.h"

#include <QBuffer>
#include <QHash>
#include <QIODevice>
#include <QMimeData>
#include <QPainter>
#include <algorithm>
#include <bit>
#include <climits>
#include <cstring>
#include <new>

namespace {

// The 14 bytes ahead of the info header, as SaveToStream writes them: a 2-byte type, a 4-byte file
// size, two 2-byte reserved words and a 4-byte offset to the pixels (2 + 4 + 2 + 2 + 4).
constexpr int FileHeaderSize = 14;
// ReadData accepts this long header form, and BuildHeader always writes it; the 12-byte core form
// below is only read, never written.
constexpr int InfoHeaderSize = 40;
constexpr int CoreHeaderSize = 12;
constexpr uint16_t BitmapFileType = 0x4D42; // "BM"
// These are the compression codes that BuildHeader writes and ReadData checks; ReadData refuses
// any value above BI_BITFIELDS.
constexpr uint32_t BI_RGB = 0;
constexpr uint32_t BI_RLE8 = 1;
constexpr uint32_t BI_RLE4 = 2;
constexpr uint32_t BI_BITFIELDS = 3;
// Larger pictures are refused rather than attempted: the pixel data size field is 32 bits anyway, and a
// damaged header must not make the program try to allocate gigabytes.
constexpr int64_t MaxPixelDataSize = int64_t(1) << 30;

// Every path that finds malformed input ends here, and [[noreturn]] lets callers continue as if
// the check had passed.
[[noreturn]] void Invalid() {
  throw EInvalidGraphic(QString::fromLatin1(DIBInvalidText));
}

// A shift left by n bits, right for negative n; shifts past the width give 0.
uint64_t Shift(uint64_t value, int n) {
  // Shifting a 64-bit value by 64 or more places is undefined in C++, so those amounts are
  // answered with 0 before any shift is done.
  if (n >= 64 || n <= -64) return 0;
  return n >= 0 ? value << n : value >> -n;
}

// The writers append the low byte first (little-endian), as the bitmap format stores numbers;
// PutU16 keeps only the low 16 bits of its argument.
void PutU16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(uint8_t(v));
  out.push_back(uint8_t(v >> 8));
}
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i)
    out.push_back(uint8_t(v >> (8 * i)));
}
// The readers assemble little-endian values; callers must already know that 2 or 4 bytes are
// there.
uint16_t GetU16(const uint8_t* p) {
  return uint16_t(p[0] | (p[1] << 8));
}
uint32_t GetU32(const uint8_t* p) {
  return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

// Any short read counts as a damaged picture; a size of 0 or less reads nothing.
void ReadExact(QIODevice& stream, void* buffer, int64_t size) {
  if (size > 0 && stream.read(static_cast<char*>(buffer), size) != size) Invalid();
}

void WriteAll(QIODevice& stream, const void* data, int64_t size) {
  if (size > 0 && stream.write(static_cast<const char*>(data), size) != size)
    throw EWriteError(QStringLiteral("Stream write error"));
}

// Each row is padded to a multiple of 4 bytes. For example, width 3 at 24 bits gives 72 bits, (72
// + 31) / 32 = 3 words, so 12 bytes, of which only 9 hold pixels.
int64_t StrideOf(int64_t width, int bitCount) {
  return ((width * bitCount + 31) / 32) * 4;
}

// stride x height, or one more than the largest picture when the product is larger (it could overflow).
int64_t PixelBytes(int64_t stride, int64_t height) {
  // The division test decides without forming a product that could overflow; the sentinel it
  // returns is larger than the limit, so callers need only one comparison to refuse it. A stride
  // of 0 gives 0.
  if (stride > 0 && height > MaxPixelDataSize / stride) return MaxPixelDataSize + 1;
  return stride * height;
}

bool ValidBitCount(int bitCount) {
  return bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 16 || bitCount == 24 ||
         bitCount == 32;
}

// At 16 bits the pixel format must be 5-5-5 or 5-6-5; every other depth, palette depths included,
// must carry 8-8-8 even where the format is not used.
void CheckFormat(int bitCount, const TPixelFormat& format) {
  if (!ValidBitCount(bitCount))
    throw EInvalidOperation(QStringLiteral("Bitcount in invalid (%1)").arg(bitCount));
  const bool ok = bitCount == 16 ? (format == TPixelFormat(5, 5, 5) || format == TPixelFormat(5, 6, 5))
                                 : format == TPixelFormat(8, 8, 8);
  if (!ok) throw EInvalidOperation(QStringLiteral("PixelFormat in invalid"));
}

// Entry i has all three channels equal to i; the empty image uses this table.
TColorTable GreyRamp() {
  TColorTable table;
  for (int i = 0; i < 256; ++i)
    table[i] = TRGBQuad{uint8_t(i), uint8_t(i), uint8_t(i), 0};
  return table;
}

// A new shared image; a compressed one gets no pixels here (the caller supplies the run-length data).
std::shared_ptr<TDIBSharedImage> MakeImage(int width, int height, int bitCount, const TColorTable& table,
                                           const TPixelFormat& format, bool compressed, bool plainMemory) {
  // The depth and format are checked before any size is computed, so a bad bit count never reaches
  // StrideOf.
  CheckFormat(bitCount, format);
  const int64_t stride = StrideOf(width, bitCount);
  const int64_t size = PixelBytes(stride, height);
  if (size > MaxPixelDataSize)
    throw EOutOfResources(QStringLiteral("%1 cannot be made").arg(QStringLiteral("DIB")));
  auto image = std::make_shared<TDIBSharedImage>();
  image->BitCount = bitCount;
  image->Width = width;
  image->Height = height;
  image->Stride = int(stride);
  // A compressed image also gets the uncompressed size here; ReadData replaces it with the
  // run-length byte count once that data is read.
  image->PixelDataSize = size;
  image->ColorTable = table;
  image->PixelFormat = format;
  image->Compressed = compressed;
  // A compressed image is always marked as plain memory, whatever the caller asked for.
  image->PlainMemory = plainMemory || compressed;
  if (!compressed) {
    try {
      // The pixels start as zeros, so row padding and any pixels a decoder skips stay index 0.
      image->Pixels.assign(size_t(size), 0);
    } catch (const std::bad_alloc&) {
      throw EOutOfResources(QStringLiteral("%1 cannot be made").arg(QStringLiteral("DIB")));
    }
  }
  // The header is built from every field set above, so it has to come last.
  image->BuildHeader();
  return image;
}

const std::shared_ptr<TDIBSharedImage>& EmptyImage() {
  // This image is built once, on first use, and shared by every empty TDIB; MakeUnique and
  // UpdatePalette recognise the empty state by pointer identity with it.
  static const std::shared_ptr<TDIBSharedImage> empty = [] {
    auto image = std::make_shared<TDIBSharedImage>();
    image->ColorTable = GreyRamp();
    return image;
  }();
  return empty;
}

// Reads the pixel of column x of a 1-, 4- or 8-bit row.
inline int IndexAt(const uint8_t* row, int x, int bitCount) {
  // The leftmost pixel sits in the most significant bits of its byte. For example, at 1 bit, x =
  // 10 is byte 1 shifted right by 7 - 2 = 5; at 4 bits, x = 3 is the low nibble of byte 1.
  switch (bitCount) {
  case 1:
    return (row[x >> 3] >> (7 - (x & 7))) & 1;
  case 4:
    return (x & 1) ? row[x >> 1] & 0x0F : row[x >> 1] >> 4;
  default:
    return row[x];
  }
}

} // namespace

// ---- pixel format ----------------------------------------------------------------------------------------

TPixelFormat::TPixelFormat(int redBits, int greenBits, int blueBits)
    : redBits_(redBits), greenBits_(greenBits), blueBits_(blueBits) {
  // ones(n) gives the n low bits set; n of 64 or more is handled on its own because that shift
  // would be undefined.
  auto ones = [](int n) { return n <= 0 ? uint64_t(0) : n >= 64 ? ~uint64_t(0) : (uint64_t(1) << n) - 1; };
  // The masks lie red above green above blue, packed down to bit 0. For 5-6-5 this gives red 0x1F
  // << 11 = 0xF800, green 0x3F << 5 = 0x07E0 and blue 0x001F.
  redMask_ = uint32_t(Shift(ones(redBits), greenBits + blueBits));
  greenMask_ = uint32_t(Shift(ones(greenBits), blueBits));
  blueMask_ = uint32_t(ones(blueBits));
}

TPixelFormat TPixelFormat::FromMasks(uint32_t redMask, uint32_t greenMask, uint32_t blueMask) {
  // run measures the lowest unbroken stretch of set bits; a zero mask gives 0, and set bits above
  // a gap are ignored. For example, 0x7C00 skips 10 zeros and then counts 5 ones.
  auto run = [](uint32_t mask) {
    if (mask == 0) return 0;
    while (!(mask & 1))
      mask >>= 1;
    int n = 0;
    while (mask & 1) {
      ++n;
      mask >>= 1;
    }
    return n;
  };
  // The result always uses the packed red-green-blue layout, so its masks equal the input masks
  // only when the input was already in that layout; ReadData relies on this comparison to decide
  // whether to move bits.
  return TPixelFormat(run(redMask), run(greenMask), run(blueMask));
}

uint32_t TPixelFormat::Pack(uint8_t red, uint8_t green, uint8_t blue) const {
  // Each 8-bit channel is shifted so that its top bit lands on the top bit of its field, and the
  // mask then drops the low bits. For 5-6-5, red 0xFF is shifted by 16 - 8 = 8 to give 0xFF00, and
  // 0xFF00 & 0xF800 = 0xF800.
  const int total = redBits_ + greenBits_ + blueBits_;
  return (uint32_t(Shift(red, total - 8)) & redMask_) |
         (uint32_t(Shift(green, greenBits_ + blueBits_ - 8)) & greenMask_) |
         (uint32_t(Shift(blue, blueBits_ - 8)) & blueMask_);
}

void TPixelFormat::Unpack(uint32_t pixel, uint8_t& red, uint8_t& green, uint8_t& blue) const {
  const int total = redBits_ + greenBits_ + blueBits_;
  // The stored bits land in the top of a byte and are repeated below themselves, so that 0 stays 0, full
  // white becomes 255 and the steps in between stay even (ORing in the value shifted by 8 - bits instead
  // would overlap the bits and brighten mid-tones by up to 50).
  auto widen = [](uint32_t v, int bits) {
    // For example, the 5-bit value 10110 arrives as 10110000; ORing it shifted by 5 gives
    // 10110101, and the next step (s = 10) ends the loop. A 1-bit value is spread with s = 1, 2
    // and 4.
    if (bits > 0)
      for (int s = bits; s < 8; s *= 2)
        v |= v >> s;
    return uint8_t(v);
  };
  // For example, the 5-6-5 pixel 0xF800 shifted by 8 - 16 = -8 gives 0xF8, which widens to 0xFF.
  red = widen(uint32_t(Shift(pixel & redMask_, 8 - total)) & 0xFF, redBits_);
  green = widen(uint32_t(Shift(pixel & greenMask_, 8 - greenBits_ - blueBits_)) & 0xFF, greenBits_);
  blue = widen(uint32_t(Shift(pixel & blueMask_, 8 - blueBits_)) & 0xFF, blueBits_);
}

// ---- palette manager -------------------------------------------------------------------------------------

TPaletteManager& TPaletteManager::Instance() {
  // A function-local static, so one manager serves the whole program; it is built on first use.
  static TPaletteManager manager;
  return manager;
}

TPaletteHandle TPaletteManager::Acquire(const TRGBQuad* entries, int count) {
  // The key is the count plus the sum of all channel values. It is only a cheap first filter:
  // different palettes can share a sum, so std::equal still compares the entries.
  count = std::clamp(count, 0, 256);
  uint32_t key = uint32_t(count);
  for (int i = 0; i < count; ++i)
    key += entries[i].Red + entries[i].Green + entries[i].Blue;
  for (TPaletteItem* item : items_)
    if (item->key_ == key && int(item->entries_.size()) == count &&
        std::equal(entries, entries + count, item->entries_.begin()))
      // Another holder of the same palette: shared ownership keeps the item alive until the last one goes.
      return TPaletteHandle(std::shared_ptr<const TPaletteItem>(item->self_.lock()));
  auto* item = new TPaletteItem;
  item->entries_.assign(entries, entries + count);
  item->key_ = key;
  item->colors_.reserve(count);
  // The colours are converted to QRgb once, so ToImage can hand them straight to QImage.
  for (int i = 0; i < count; ++i)
    item->colors_.append(qRgb(entries[i].Red, entries[i].Green, entries[i].Blue));
  // The custom deleter sends destruction through Release, so items_ never keeps a freed pointer;
  // capturing this works because the manager is a static that outlives every handle.
  std::shared_ptr<const TPaletteItem> handle(
      item, [this](const TPaletteItem* p) { Release(const_cast<TPaletteItem*>(p)); });
  item->self_ = handle;
  items_.push_back(item);
  return handle;
}

void TPaletteManager::Release(TPaletteItem* item) {
  items_.erase(std::remove(items_.begin(), items_.end(), item), items_.end());
  delete item;
}

// ---- shared image ----------------------------------------------------------------------------------------

void TDIBSharedImage::BuildHeader() {
  // The header is rebuilt from nothing: the 40-byte info header, then three masks at 16 and 32
  // bits, then the colour table as blue, green, red and zero. The 14-byte file header is not part
  // of it; SaveToStream adds that in front.
  Header.clear();
  // At 16 and 32 bits the header always names bit fields and writes explicit masks, even for the
  // default 5-5-5 layout.
  const bool masks = BitCount == 16 || BitCount == 32;
  uint32_t compression = BI_RGB;
  if (masks)
    compression = BI_BITFIELDS;
  else if (Compressed && BitCount == 4)
    compression = BI_RLE4;
  else if (Compressed && BitCount == 8)
    compression = BI_RLE8;
  PutU32(Header, InfoHeaderSize);
  PutU32(Header, uint32_t(Width));
  PutU32(Header, uint32_t(Height));
  // The plane count is always 1, followed by the bit count.
  PutU16(Header, 1);
  PutU16(Header, uint32_t(BitCount));
  PutU32(Header, compression);
  // For a compressed image this is the run-length byte count; otherwise it is stride times height.
  PutU32(Header, uint32_t(PixelDataSize));
  // Four zero words follow; the third sits where ReadData looks for the number of colours used.
  for (int i = 0; i < 4; ++i)
    PutU32(Header, 0);
  if (masks) {
    PutU32(Header, PixelFormat.RedMask());
    PutU32(Header, PixelFormat.GreenMask());
    PutU32(Header, PixelFormat.BlueMask());
  }
  for (int i = 0; i < ColorsInUse(); ++i) {
    Header.push_back(ColorTable[i].Blue);
    Header.push_back(ColorTable[i].Green);
    Header.push_back(ColorTable[i].Red);
    Header.push_back(0);
  }
}

// ---- run-length decoding ---------------------------------------------------------------------------------

void DecodeRLE(const uint8_t* data, size_t size, int bitCount, int width, int height, int stride,
               uint8_t* pixels) {
  // The pixels must point to a zeroed buffer of stride times height. The runs fill rows in stored
  // order, so y counts from the start of the buffer, which holds the bottom row.
  const bool four = bitCount == 4;
  // put writes one index; at 4 bits it keeps the other nibble of the byte, and an even x takes the
  // high nibble.
  auto put = [&](int x, int y, int value) {
    uint8_t* row = pixels + size_t(y) * size_t(stride);
    if (four) {
      uint8_t& b = row[x >> 1];
      b = (x & 1) ? uint8_t((b & 0xF0) | (value & 0x0F)) : uint8_t((b & 0x0F) | (value << 4));
    } else {
      row[x] = uint8_t(value);
    }
  };
  size_t pos = 0;
  int x = 0;
  int y = 0;
  // Every step needs a 2-byte pair. Decoding stops past the last row or when fewer than two bytes
  // remain, and any pixels not reached keep their zeros.
  while (y < height && pos + 2 <= size) {
    const int count = data[pos];
    const int value = data[pos + 1];
    pos += 2;
    // An encoded run repeats value count times; at 4 bits value holds two indices used
    // alternately, high first. For example, count 5 with value 0x12 gives 1, 2, 1, 2, 1.
    if (count > 0) {
      // Pixels past the end of the row are dropped; the row does not wrap into the next one.
      const int n = std::min(count, width - x);
      if (four) {
        const int high = value >> 4, low = value & 0x0F;
        for (int k = 0; k < n; ++k)
          put(x + k, y, (k & 1) ? low : high);
      } else if (n > 0) {
        std::memset(pixels + size_t(y) * size_t(stride) + x, value, size_t(n));
      }
      x += std::max(n, 0);
    } else if (value == 0) {
      x = 0;
      ++y;
    } else if (value == 1) {
      break;
    } else if (value == 2) {
      // A move needs two more bytes: x goes right by the first, capped at the width, and y goes up
      // by the second; a y past the height ends the loop.
      if (pos + 2 > size) break;
      x = std::min(width, x + data[pos]);
      y += data[pos + 1];
      pos += 2;
    } else {
      // A literal run stores value indices, two per byte at 4 bits, so 5 pixels take 3 bytes. The
      // run is then padded to an even offset: at 8 bits, 3 pixels leave pos odd, so one byte is
      // skipped.
      const size_t bytes = four ? size_t(value + 1) / 2 : size_t(value);
      const size_t available = std::min(bytes, size - pos);
      // When the data ends inside a literal run, only the pixels actually present are written, and
      // the check below stops decoding.
      const int pixelsThere = four ? int(std::min<size_t>(value, available * 2)) : int(available);
      const int n = std::min(pixelsThere, width - x);
      for (int k = 0; k < n; ++k) {
        const int v = four ? ((k & 1) ? data[pos + k / 2] & 0x0F : data[pos + k / 2] >> 4) : data[pos + k];
        put(x + k, y, v);
      }
      x += std::max(n, 0);
      if (available < bytes) break;
      pos += bytes;
      if (pos & 1) ++pos;
    }
  }
}

// ---- TDIB ------------------------------------------------------------------------------------------------

TDIB::TDIB() {
  // Every new TDIB starts out sharing the empty image.
  Bind(EmptyImage());
}

// A copy shares the image and the palette handle; MakeUnique gives a TDIB its own image only when
// it is about to write.
TDIB::TDIB(const TDIB& other)
    : TGraphic(other), image_(other.image_), colorTable_(other.colorTable_), pixelFormat_(other.pixelFormat_),
      palette_(other.palette_), paletteChanged_(other.paletteChanged_) {}

TDIB& TDIB::operator=(const TDIB& other) {
  if (this != &other) {
    TGraphic::operator=(other);
    image_ = other.image_;
    colorTable_ = other.colorTable_;
    pixelFormat_ = other.pixelFormat_;
    palette_ = other.palette_;
    paletteChanged_ = other.paletteChanged_;
  }
  return *this;
}

TDIB::~TDIB() = default;

std::unique_ptr<TGraphic> TDIB::Clone() const {
  return std::make_unique<TDIB>(*this);
}

// Binding takes the image's table as the working table and marks the palette stale, so the next
// GetPalette acquires it again.
void TDIB::Bind(std::shared_ptr<TDIBSharedImage> image) {
  image_ = std::move(image);
  colorTable_ = image_->ColorTable;
  paletteChanged_ = true;
}

void TDIB::Clear() {
  Bind(EmptyImage());
}

// Rendered caches the image's drawing for every holder; writers call this through MakeUnique once
// the image is their own.
void TDIB::InvalidateRendering() {
  image_->Rendered = QImage();
}

// This is copy-on-write: before a write, a shared or compressed image is swapped for a private
// uncompressed copy. The empty image is never copied.
void TDIB::MakeUnique() {
  if (image_ == EmptyImage()) return;
  // A compressed image is expanded even when it is not shared, because writers expect plain rows
  // of stride times height.
  if (image_.use_count() > 1 || image_->Compressed) {
    const TDIBSharedImage& old = *image_;
    auto image = MakeImage(old.Width, old.Height, old.BitCount, old.ColorTable, old.PixelFormat, false,
                           old.PlainMemory);
    if (old.Compressed)
      DecodeRLE(old.Pixels.data(), old.Pixels.size(), old.BitCount, old.Width, old.Height, old.Stride,
                image->Pixels.data());
    else
      std::memcpy(image->Pixels.data(), old.Pixels.data(), old.Pixels.size());
    image_ = std::move(image);
  }
  InvalidateRendering();
}

// An uncompressed image returns its stored pixels. A compressed one is decoded once into the
// shared Decoded buffer and kept there until DecodedValid is reset, so this const method fills
// caches.
const uint8_t* TDIB::Pixels() const {
  const TDIBSharedImage& img = *image_;
  if (!img.Compressed) return img.Pixels.data();
  if (!img.DecodedValid) {
    const int64_t size = int64_t(img.Stride) * img.Height;
    if (size > MaxPixelDataSize)
      throw EOutOfResources(QStringLiteral("%1 cannot be made").arg(QStringLiteral("DIB")));
    try {
      img.Decoded.assign(size_t(size), 0);
    } catch (const std::bad_alloc&) {
      throw EOutOfResources(QStringLiteral("%1 cannot be made").arg(QStringLiteral("DIB")));
    }
    DecodeRLE(img.Pixels.data(), img.Pixels.size(), img.BitCount, img.Width, img.Height, img.Stride,
              img.Decoded.data());
    img.DecodedValid = true;
  }
  return img.Decoded.data();
}

// When nothing would change, the old pixels are kept. Otherwise a fresh zeroed image is built with
// the working table and format, and the old pixels are not carried over.
void TDIB::NewImage(int width, int height, int bitCount) {
  if (width == image_->Width && height == image_->Height && bitCount == image_->BitCount &&
      pixelFormat_ == image_->PixelFormat)
    return;
  if (width <= 0 || height <= 0) {
    Clear();
    return;
  }
  Bind(MakeImage(width, height, bitCount, colorTable_, pixelFormat_, false, image_->PlainMemory));
}

// A size of 0 or less empties the picture. On an empty picture the other side becomes at least 1
// and the depth 8 bits; otherwise the current depth is kept.
void TDIB::SetWidth(int value) {
  if (value <= 0)
    Clear();
  else if (Empty())
    NewImage(value, std::max(Height(), 1), 8);
  else
    NewImage(value, Height(), BitCount());
}

void TDIB::SetHeight(int value) {
  if (value <= 0)
    Clear();
  else if (Empty())
    NewImage(std::max(Width(), 1), value, 8);
  else
    NewImage(Width(), value, BitCount());
}

// On an empty picture the size is raised to at least 1 by 1; a picture that has pixels is
// converted in place.
void TDIB::SetBitCount(int value) {
  if (value <= 0)
    Clear();
  else if (Empty())
    NewImage(std::max(Width(), 1), std::max(Height(), 1), value);
  else
    ConvertBitCount(value);
}

// Row 0 is the top of the picture, but rows are stored bottom-up: with height 10, row 0 starts at
// 9 strides. MakeUnique runs first, because the caller may write through the pointer.
uint8_t* TDIB::ScanLine(int row) {
  if (row < 0 || row >= image_->Height)
    throw EInvalidOperation(QStringLiteral("Index of the scanning line exceeded the range. (%1)").arg(row));
  MakeUnique();
  return image_->Pixels.data() + size_t(image_->Height - 1 - row) * size_t(image_->Stride);
}

uint8_t* TDIB::PixelData() {
  MakeUnique();
  return image_->Pixels.data();
}

// On the empty image the table stays only in colorTable_, and NewImage uses it for the next image.
void TDIB::UpdatePalette() {
  if (colorTable_ == image_->ColorTable) return;
  if (image_ == EmptyImage()) return; // the table waits for the next new image
  MakeUnique();
  image_->ColorTable = colorTable_;
  image_->BuildHeader();
  paletteChanged_ = true;
}

TPaletteHandle TDIB::GetPalette() const {
  // Only depths of 1 to 8 bits have a palette; deeper and empty pictures get nullptr.
  if (BitCount() > 8 || BitCount() <= 0) return nullptr;
  // palette_ is a cache that copies of this picture share; it is acquired again only after Bind or
  // UpdatePalette marks it stale.
  if (paletteChanged_ || !palette_) {
    palette_ = TPaletteManager::Instance().Acquire(image_->ColorTable.data(), image_->ColorsInUse());
    paletteChanged_ = false;
  }
  return palette_;
}

// The entries are stored in blue, green, red order, as the file has them. Entries past the list
// stay black, and colours past 256 are ignored.
void TDIB::SetPalette(const QList<QRgb>& colors) {
  TColorTable table{};
  for (int i = 0; i < std::min<int>(int(colors.size()), 256); ++i)
    table[i] = TRGBQuad{uint8_t(qBlue(colors[i])), uint8_t(qGreen(colors[i])), uint8_t(qRed(colors[i])), 0};
  colorTable_ = table;
  UpdatePalette();
}

// ---- reading and writing ---------------------------------------------------------------------------------

void TDIB::LoadFromStream(QIODevice& stream) {
  // A stream that yields no bytes leaves the picture unchanged; a partial header or a wrong type
  // is invalid.
  uint8_t header[FileHeaderSize];
  const qint64 got = stream.read(reinterpret_cast<char*>(header), FileHeaderSize);
  if (got == 0) return;
  if (got < FileHeaderSize || GetU16(header) != BitmapFileType) Invalid();
  ReadData(stream);
}

// The file size is 14 plus the header plus the pixel data, and the offset points just past the
// header and colour table. For example, 2 by 2 pixels at 24 bits with no colour table have a
// stride of 8, so 16 pixel bytes, an offset of 54 and a file size of 70.
void TDIB::SaveToStream(QIODevice& stream) const {
  if (Empty()) return;
  const uint32_t headerSize = uint32_t(FileHeaderSize + image_->Header.size());
  std::vector<uint8_t> fileHeader;
  PutU16(fileHeader, BitmapFileType);
  PutU32(fileHeader, uint32_t(headerSize + image_->PixelDataSize));
  PutU16(fileHeader, 0);
  PutU16(fileHeader, 0);
  PutU32(fileHeader, headerSize);
  WriteAll(stream, fileHeader.data(), int64_t(fileHeader.size()));
  WriteData(stream);
}

// The header and the pixels are written as stored, so a compressed image is written as its
// run-length bytes; no file header is written.
void TDIB::WriteData(QIODevice& stream) const {
  if (Empty()) return;
  WriteAll(stream, image_->Header.data(), int64_t(image_->Header.size()));
  WriteAll(stream, image_->Pixels.data(), int64_t(image_->Pixels.size()));
}

// Reading starts at the info header; a stream with no bytes left empties the picture.
void TDIB::ReadData(QIODevice& stream) {
  uint8_t sizeBytes[4];
  const qint64 got = stream.read(reinterpret_cast<char*>(sizeBytes), 4);
  if (got == 0) {
    Clear();
    return;
  }
  if (got < 4) Invalid();
  const uint32_t headerSize = GetU32(sizeBytes);
  int64_t width = 0, height = 0;
  int bitCount = 0;
  uint32_t compression = BI_RGB, sizeImage = 0, colorsUsed = 0;
  // The core header has 16-bit unsigned width and height, skips the plane count and has no
  // compression or colour-count fields.
  if (headerSize == CoreHeaderSize) {
    uint8_t h[8];
    ReadExact(stream, h, 8);
    width = GetU16(h);
    height = GetU16(h + 2);
    bitCount = GetU16(h + 6);
  } else if (headerSize == InfoHeaderSize) {
    uint8_t h[36];
    ReadExact(stream, h, 36);
    // These info header fields are signed; a negative height means the rows are stored top-down.
    width = int32_t(GetU32(h));
    height = int32_t(GetU32(h + 4));
    bitCount = GetU16(h + 10);
    compression = GetU32(h + 12);
    sizeImage = GetU32(h + 16);
    colorsUsed = GetU32(h + 28);
  } else {
    Invalid();
  }
  // Checked before anything is allocated: each run-length kind belongs to one bit count, a bitmap has pixels,
  // and run-length data cannot be stored top-down.
  const bool compressed = compression == BI_RLE8 || compression == BI_RLE4;
  if (compression > BI_BITFIELDS || (compression == BI_RLE8 && bitCount != 8) ||
      (compression == BI_RLE4 && bitCount != 4) ||
      (compression == BI_BITFIELDS && bitCount != 16 && bitCount != 32))
    Invalid();
  if (width <= 0 || height == 0 || (compressed && height < 0)) Invalid();

  // Without masks, 16 bits means 5-5-5.
  TPixelFormat format = bitCount == 16 ? TPixelFormat(5, 5, 5) : TPixelFormat(8, 8, 8);
  uint32_t masks[3] = {0, 0, 0};
  bool repack = false;
  if (compression == BI_BITFIELDS) {
    uint8_t m[12];
    ReadExact(stream, m, 12);
    masks[0] = GetU32(m);
    masks[1] = GetU32(m + 4);
    masks[2] = GetU32(m + 8);
    format = TPixelFormat::FromMasks(masks[0], masks[1], masks[2]);
    // Masks of the right widths in another order are moved into place as the rows are read.
    repack = format.RedMask() != masks[0] || format.GreenMask() != masks[1] || format.BlueMask() != masks[2];
  }

  // The colour count is capped at 256. A count of 0 at a palette depth means a full table, for
  // example 16 entries at 4 bits. Core entries take 3 bytes, info entries 4.
  int colors = int(std::min<uint32_t>(colorsUsed, 256));
  if (colors == 0 && bitCount <= 8 && bitCount > 0) colors = 1 << bitCount;
  TColorTable table{};
  const int entrySize = headerSize == CoreHeaderSize ? 3 : 4;
  if (colors > 0) {
    uint8_t entries[256 * 4];
    // At most 256 entries of 4 bytes are read, which is exactly the size of the buffer.
    ReadExact(stream, entries, int64_t(colors) * entrySize);
    for (int i = 0; i < colors; ++i) {
      const uint8_t* e = entries + i * entrySize;
      table[i] = TRGBQuad{e[0], e[1], e[2], 0};
    }
  }

  const int absHeight = int(height < 0 ? -height : height);
  if (width > INT32_MAX || absHeight <= 0) Invalid();
  CheckFormat(bitCount, format);
  const int64_t stride = StrideOf(width, bitCount);
  // Uncompressed data has its size from the dimensions; run-length data has it only from the
  // header's size field, so that field must not be 0.
  const int64_t dataSize = compressed ? int64_t(sizeImage) : PixelBytes(stride, absHeight);
  if (compressed && dataSize == 0) Invalid();
  // The pixel data must be there before room is made for it.
  if (!stream.isSequential() && dataSize > stream.size() - stream.pos()) Invalid();

  // The plain-memory choice of the current image is carried over to the new one.
  auto image = MakeImage(int(width), absHeight, bitCount, table, format, compressed, image_->PlainMemory);
  if (compressed) {
    try {
      image->Pixels.resize(size_t(dataSize));
    } catch (const std::bad_alloc&) {
      throw EOutOfResources(QStringLiteral("%1 cannot be made").arg(QStringLiteral("DIB")));
    }
    ReadExact(stream, image->Pixels.data(), dataSize);
    // The header is rebuilt so that it records the run-length byte count instead of the decoded
    // size.
    image->PixelDataSize = dataSize;
    image->BuildHeader();
  } else if (height < 0) {
    for (int y = 0; y < absHeight; ++y)
      ReadExact(stream, image->Pixels.data() + size_t(absHeight - 1 - y) * size_t(stride), stride);
  } else {
    ReadExact(stream, image->Pixels.data(), dataSize);
  }

  // Each channel is taken from its own mask position and moved into the packed layout. For
  // example, red at mask 0x001F has shift 0 and 5 bits, and in 5-5-5 it goes to place 10.
  if (repack) {
    auto lowBit = [](uint32_t m) { return m ? std::countr_zero(m) : 0; };
    const int shifts[3] = {lowBit(masks[0]), lowBit(masks[1]), lowBit(masks[2])};
    const int bits[3] = {format.RedBits(), format.GreenBits(), format.BlueBits()};
    const int places[3] = {format.GreenBits() + format.BlueBits(), format.BlueBits(), 0};
    // Only width pixels per row are rewritten; row padding is left as it was.
    const int bytes = bitCount / 8;
    for (int y = 0; y < absHeight; ++y) {
      uint8_t* p = image->Pixels.data() + size_t(y) * size_t(stride);
      for (int64_t x = 0; x < width; ++x, p += bytes) {
        const uint32_t v = bytes == 2 ? GetU16(p) : GetU32(p);
        uint32_t out = 0;
        for (int c = 0; c < 3; ++c)
          out |= ((v >> shifts[c]) & ((1u << bits[c]) - 1)) << places[c];
        for (int k = 0; k < bytes; ++k)
          p[k] = uint8_t(out >> (8 * k));
      }
    }
  }
  // The format is kept both in the working state and in the image, so that NewImage reuses it.
  pixelFormat_ = format;
  Bind(std::move(image));
}

// ---- clipboard -------------------------------------------------------------------------------------------

namespace {
const QString BmpMime = QStringLiteral("image/bmp");
const QString PngMime = QStringLiteral("image/png");
} // namespace

// The picture is offered twice: as a complete BMP file, file header included, and as PNG.
void TDIB::SaveToClipboardFormat(QMimeData& data) const {
  if (Empty()) return;
  QBuffer bmp;
  bmp.open(QIODevice::WriteOnly);
  SaveToStream(bmp);
  data.setData(BmpMime, bmp.data());
  QBuffer png;
  png.open(QIODevice::WriteOnly);
  ToImage().save(&png, "PNG");
  data.setData(PngMime, png.data());
}

bool TDIB::CanLoadFromClipboardFormat(const QMimeData& data) {
  return data.hasFormat(BmpMime) || data.hasFormat(PngMime) || data.hasImage();
}

// Types are tried in a fixed order: BMP, then PNG, then any image the data carries.
void TDIB::LoadFromClipboardFormat(const QMimeData& data) {
  if (data.hasFormat(BmpMime))
    LoadFromClipboardFormat(BmpMime, data.data(BmpMime));
  else if (data.hasFormat(PngMime))
    LoadFromClipboardFormat(PngMime, data.data(PngMime));
  else if (data.hasImage())
    SetFromImage(qvariant_cast<QImage>(data.imageData()));
  else
    Invalid();
}

// BMP data is loaded into a temporary, so a failed read throws before this object changes. Empty
// data leaves the temporary empty, so this picture becomes empty but keeps its pixel format.
void TDIB::LoadFromClipboardFormat(const QString& mimeType, const QByteArray& data) {
  if (mimeType == BmpMime) {
    QByteArray bytes = data;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    TDIB loaded;
    loaded.pixelFormat_ = pixelFormat_;
    loaded.LoadFromStream(buffer);
    *this = loaded;
    return;
  }
  // Any other type is decoded by QImage.
  SetFromImage(QImage::fromData(data));
}

// Every source becomes a 24-bit picture. It is written through ScanLine, so the top-down QImage
// rows land bottom-up, and it is built in a temporary that replaces this picture only when it is
// complete.
void TDIB::SetFromImage(const QImage& source) {
  if (source.isNull()) Invalid();
  const QImage image = source.convertToFormat(QImage::Format_RGB32);
  TDIB made;
  made.NewImage(image.width(), image.height(), 24);
  for (int y = 0; y < image.height(); ++y) {
    const QRgb* src = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    uint8_t* dst = made.ScanLine(y);
    for (int x = 0; x < image.width(); ++x) {
      dst[3 * x] = uint8_t(qBlue(src[x]));
      dst[3 * x + 1] = uint8_t(qGreen(src[x]));
      dst[3 * x + 2] = uint8_t(qRed(src[x]));
    }
  }
  *this = made;
}

// ---- assigning and drawing -------------------------------------------------------------------------------

void TDIB::Assign(const TGraphic* source) {
  // Assigning a picture to itself does nothing, and a null source empties the picture.
  if (source == this) return;
  if (!source) {
    Clear();
    return;
  }
  // Another TDIB is copied by sharing its image.
  if (const auto* dib = dynamic_cast<const TDIB*>(source)) {
    *this = *dib;
    return;
  }
  // AssignBitmap returns false only when it cannot rebuild the bitmap; the bitmap is then drawn
  // like any other picture.
  if (const auto* bitmap = dynamic_cast<const TBitmap*>(source))
    if (AssignBitmap(*bitmap)) return;
  // Any other picture is drawn on black into 24 bits, so that a transparent picture keeps its shape.
  const int width = source->Width(), height = source->Height();
  NewImage(width, height, 24);
  // NewImage empties the picture when either size is 0 or less.
  if (Empty()) return;
  QImage canvas(width, height, QImage::Format_RGB32);
  canvas.fill(Qt::black);
  {
    QPainter painter(&canvas);
    source->Draw(painter, QRect(0, 0, width, height));
  }
  // NewImage keeps the old pixels when the size and depth are unchanged, so the buffer is made
  // unique and zeroed, padding included, before it is filled.
  std::memset(PixelData(), 0, image_->Pixels.size());
  for (int y = 0; y < height; ++y) {
    const QRgb* src = reinterpret_cast<const QRgb*>(canvas.constScanLine(y));
    uint8_t* dst = ScanLine(y);
    for (int x = 0; x < width; ++x) {
      dst[3 * x] = uint8_t(qBlue(src[x]));
      dst[3 * x + 1] = uint8_t(qGreen(src[x]));
      dst[3 * x + 2] = uint8_t(qRed(src[x]));
    }
  }
}

bool TDIB::AssignBitmap(const TBitmap& bitmap) {
  if (bitmap.Empty()) {
    Clear();
    return true;
  }
  // Drawing a bitmap into a new image of its own depth, colour table and pixel format reproduces its
  // pixels exactly, and so does reading its file: the file is read whenever this reader takes it.
  QByteArray bytes = bitmap.Data();
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  TDIB made;
  try {
    made.LoadFromStream(buffer);
  } catch (const EKvzError&) {
    made.Clear();
  }
  // This fallback runs when reading failed or gave a different size.
  if (made.Empty() || made.Width() != bitmap.Width() || made.Height() != bitmap.Height()) {
    // Header versions this reader refuses: the bitmap is drawn into an image of its depth, with its colour
    // table (each pixel takes the nearest entry) or its pixel format.
    const int bits = bitmap.BitCount();
    const QImage image = bitmap.ToImage().convertToFormat(QImage::Format_RGB32);
    // Refusing returns false, and Assign then draws the bitmap at 24 bits.
    if (!ValidBitCount(bits) || image.isNull() || bytes.size() < FileHeaderSize + 16) return false;
    const uint8_t* file = reinterpret_cast<const uint8_t*>(bytes.constData());
    const qsizetype size = bytes.size();
    // The header size is the first field after the 14-byte file header.
    const uint32_t headerSize = GetU32(file + FileHeaderSize);
    // Offset 30 = 14 + 4 + 12, which is where ReadData finds the compression field after the 4
    // size bytes.
    const uint32_t compression = size >= 34 ? GetU32(file + 30) : 0;
    made = TDIB();
    if (bits <= 8) {
      // Offset 46 = 14 + 4 + 28 holds the colour count. The table starts after the file header and
      // the info header, reading stops at the end of the bytes, and entries that are not read stay
      // black.
      const uint32_t used = size >= 50 ? GetU32(file + 46) : 0;
      const int colors = int(used == 0 || used > uint32_t(1 << bits) ? uint32_t(1 << bits) : used);
      const int64_t table = int64_t(FileHeaderSize) + headerSize;
      for (int i = 0; i < colors && table + 4 * (i + 1) <= size; ++i) {
        const uint8_t* e = file + table + 4 * i;
        made.colorTable_[i] = TRGBQuad{e[0], e[1], e[2], 0};
      }
    } else if (bits == 16) {
      // Offset 54 = 14 + 40 holds the masks when they follow a 40-byte info header.
      made.pixelFormat_ =
          compression == BI_BITFIELDS && size >= 66
              ? TPixelFormat::FromMasks(GetU32(file + 54), GetU32(file + 58), GetU32(file + 62))
              : TPixelFormat(5, 5, 5);
    }
    made.NewImage(image.width(), image.height(), bits);
    // The nearest index is cached for each distinct colour, so each colour searches the 1 << bits
    // entries only once.
    QHash<QRgb, uint8_t> nearest;
    const TColorTable& entries = made.colorTable_;
    for (int y = 0; y < image.height(); ++y) {
      const QRgb* src = reinterpret_cast<const QRgb*>(image.constScanLine(y));
      uint8_t* dst = made.ScanLine(y);
      for (int x = 0; x < image.width(); ++x) {
        // Alpha is masked off, so colours that differ only in alpha share one cache entry.
        const QRgb c = src[x] & 0xFFFFFFu;
        if (bits <= 8) {
          auto found = nearest.constFind(c);
          if (found == nearest.cend()) {
            int best = 0, bestDistance = INT_MAX;
            for (int k = 0; k < (1 << bits); ++k) {
              const int dr = qRed(c) - entries[k].Red, dg = qGreen(c) - entries[k].Green,
                        db = qBlue(c) - entries[k].Blue;
              // Squared RGB distance decides; on a tie the lower index wins, because the
              // comparison is strict.
              if (dr * dr + dg * dg + db * db < bestDistance) {
                bestDistance = dr * dr + dg * dg + db * db;
                best = k;
              }
            }
            found = nearest.insert(c, uint8_t(best));
          }
          const int v = *found;
          if (bits == 8)
            dst[x] = uint8_t(v);
          else if (bits == 4)
            dst[x >> 1] |= uint8_t((x & 1) ? v : v << 4);
          else
            dst[x >> 3] |= uint8_t(v << (7 - (x & 7)));
        } else if (bits == 24) {
          dst[3 * x] = uint8_t(qBlue(c));
          dst[3 * x + 1] = uint8_t(qGreen(c));
          dst[3 * x + 2] = uint8_t(qRed(c));
        } else {
          // Depths other than 8 or fewer bits and 24 bits pack each pixel with the picture's
          // format and store it low byte first.
          const uint32_t p =
              made.ImagePixelFormat().Pack(uint8_t(qRed(c)), uint8_t(qGreen(c)), uint8_t(qBlue(c)));
          for (int k = 0; k < bits / 8; ++k)
            dst[x * (bits / 8) + k] = uint8_t(p >> (8 * k));
        }
      }
    }
  }
  made.Decompress();
  // This keeps the current picture's transparency setting, since the assignment below would
  // otherwise replace it.
  made.SetTransparent(Transparent());
  *this = made;
  return true;
}

// The drawing is cached in the shared image, so copies of this picture reuse it until
// InvalidateRendering clears it.
QImage TDIB::ToImage() const {
  if (Empty()) return QImage();
  const TDIBSharedImage& img = *image_;
  if (!img.Rendered.isNull()) return img.Rendered;
  const uint8_t* pixels = Pixels();
  const int w = img.Width, h = img.Height, bits = img.BitCount;
  QImage out;
  // Palette depths become 8-bit indexed images whose colour table comes from the shared palette;
  // every depth is flipped from stored bottom-up order to top-down.
  if (bits <= 8) {
    // The palette is realised for drawing: the shared palette's colours become the image's table.
    out = QImage(w, h, QImage::Format_Indexed8);
    out.setColorTable(GetPalette()->Colors());
    for (int y = 0; y < h; ++y) {
      const uint8_t* row = pixels + size_t(h - 1 - y) * size_t(img.Stride);
      uint8_t* dst = out.scanLine(y);
      if (bits == 8)
        std::memcpy(dst, row, size_t(w));
      else
        for (int x = 0; x < w; ++x)
          dst[x] = uint8_t(IndexAt(row, x, bits));
    }
  } else {
    out = QImage(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
      const uint8_t* row = pixels + size_t(h - 1 - y) * size_t(img.Stride);
      QRgb* dst = reinterpret_cast<QRgb*>(out.scanLine(y));
      if (bits == 24) {
        for (int x = 0; x < w; ++x)
          dst[x] = qRgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
      } else if (bits == 32) {
        // The low 24 bits are taken as they are and alpha is forced opaque; after repacking, an
        // 8-8-8 format puts red at bit 16, which matches QRgb.
        for (int x = 0; x < w; ++x)
          dst[x] = 0xFF000000u | (GetU32(row + 4 * x) & 0xFFFFFFu);
      } else {
        uint8_t r, g, b;
        for (int x = 0; x < w; ++x) {
          // 16-bit pixels go through Unpack, which widens each channel to 8 bits.
          img.PixelFormat.Unpack(GetU16(row + 2 * x), r, g, b);
          dst[x] = qRgb(r, g, b);
        }
      }
    }
  }
  img.Rendered = out;
  return out;
}

void TDIB::Draw(QPainter& painter, const QRect& rect) const {
  if (Empty()) return;
  // Stretched pixel for pixel, without smoothing.
  const bool smooth = painter.testRenderHint(QPainter::SmoothPixmapTransform);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.drawImage(rect, ToImage());
  painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
}

// ---- registry --------------------------------------------------------------------------------------------

void RegisterDIBGraphic() {
  // The class is registered under its name, with a factory, the "dib" extension, a description and
  // the BMP MIME type.
  RegisterGraphicClass(TGraphicClass{QStringLiteral("TDIB"),
                                     [] { return std::unique_ptr<TGraphic>(new TDIB); },
                                     {QStringLiteral("dib")},
                                     QStringLiteral("Device Independent Bitmap"),
                                     {QStringLiteral("image/bmp")}});
}
