// Bitmap pictures. Uncompressed bitmaps are decoded here: Qt's reader widens 16-bit channels by shifting
// (white comes out 248), refuses colour tables longer than the bit depth allows and misreads short OS/2
// tables. Run-length bitmaps go to Qt's reader, which clamps every run. The file header is checked
// first, so that a file is rejected before any pixel buffer exists; the original bytes are kept for
// saving.
#include "Bitmap.h"
#include "Errors.h"
#include "PictureData.h"

#include <QBuffer>
#include <QMimeData>
#include <QPainter>

using namespace PictureData;

namespace {
constexpr uint16_t BitmapMagic = 0x4D42; // "BM"
constexpr qint64 FileHeaderSize = 14;
constexpr uint32_t BI_RGB = 0, BI_RLE8 = 1, BI_RLE4 = 2, BI_BITFIELDS = 3, BI_ALPHABITFIELDS = 6;

[[noreturn]] void InvalidBitmap() { throw EInvalidGraphic(QStringLiteral("Bitmap image is not valid")); }

// One colour channel of a packed pixel: its mask's shift and width, and the value widened to 0..255.
struct TChannel {
  uint32_t Mask = 0;
  int Shift = 0;
  uint32_t Max = 0;
  explicit TChannel(uint32_t mask) : Mask(mask) {
    if (!mask)
      return;
    while (!((mask >> Shift) & 1))
      ++Shift;
    Max = mask >> Shift;
  }
  int operator()(uint32_t pixel) const {
    if (!Max)
      return 0;
    return int((uint64_t((pixel & Mask) >> Shift) * 255 + Max / 2) / Max);
  }
};

// Uncompressed bitmaps of 1, 2, 4, 8, 16, 24 and 32 bits with any header version; null when the file is
// of another kind (left to Qt's reader). Raises the picture error for pixels that are not in the file.
QImage DecodeUncompressed(const QByteArray& data, const TBitmapFileInfo& info) {
  const bool core = info.HeaderSize == 12;
  const int bpp = info.BitCount;
  if (bpp != 1 && bpp != 2 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)
    return QImage();
  const bool os2v2 = info.HeaderSize == 16 || info.HeaderSize == 64;
  if (info.Compression != BI_RGB && (os2v2 || (info.Compression != BI_BITFIELDS &&
                                               info.Compression != BI_ALPHABITFIELDS)))
    return QImage();
  if (info.Compression != BI_RGB && bpp != 16 && bpp != 32)
    return QImage();

  const qint64 headerEnd = FileHeaderSize + info.HeaderSize;
  uint32_t red = 0, green = 0, blue = 0, alpha = 0;
  qint64 paletteAt = headerEnd;
  if (info.Compression == BI_RGB) {
    if (bpp == 16) {
      red = 0x7C00, green = 0x03E0, blue = 0x001F;
    } else if (bpp == 32) {
      red = 0xFF0000, green = 0xFF00, blue = 0xFF;
    }
  } else {
    // Masks follow a 40-byte header; later versions hold them inside.
    const qint64 masksAt = info.HeaderSize >= 52 ? FileHeaderSize + 40 : headerEnd;
    const bool alphaMask = info.Compression == BI_ALPHABITFIELDS || info.HeaderSize >= 56;
    if (!InRange(data, masksAt, alphaMask ? 16 : 12))
      InvalidBitmap();
    red = U32(data, masksAt), green = U32(data, masksAt + 4), blue = U32(data, masksAt + 8);
    alpha = alphaMask ? U32(data, masksAt + 12) : 0;
    if (info.HeaderSize < 52)
      paletteAt = masksAt + (info.Compression == BI_ALPHABITFIELDS ? 16 : 12);
  }

  QList<QRgb> palette;
  if (bpp <= 8) {
    const int entrySize = core ? 3 : 4;
    qint64 count = qint64(1) << bpp;
    const uint32_t used = core || info.HeaderSize < 36 ? 0 : U32(data, FileHeaderSize + 32);
    if (used > 0 && used < count)
      count = used;
    // A table cut short by the pixel offset holds fewer entries (OS/2 files write only those in use).
    if (info.PixelOffset > paletteAt)
      count = std::min<qint64>(count, (info.PixelOffset - paletteAt) / entrySize);
    if (!InRange(data, paletteAt, count * entrySize))
      InvalidBitmap();
    for (qint64 i = 0; i < count; ++i) {
      const qint64 at = paletteAt + i * entrySize;
      palette.append(qRgb(U8(data, at + 2), U8(data, at + 1), U8(data, at)));
    }
  }

  const qint64 stride = ((qint64(info.Width) * bpp + 31) / 32) * 4;
  const qint64 pixelsAt = info.PixelOffset ? info.PixelOffset : paletteAt + qint64(palette.size()) * 4;
  if (!InRange(data, pixelsAt, stride * info.Height))
    InvalidBitmap();
  const bool hasAlpha = alpha != 0;
  QImage image(info.Width, info.Height, hasAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  if (image.isNull())
    throw EOutOfResources(QStringLiteral("Out of memory"));
  const TChannel r(red), g(green), b(blue), a(alpha);
  const auto* bytes = reinterpret_cast<const uint8_t*>(data.constData());
  bool anyAlpha = false;
  for (int y = 0; y < info.Height; ++y) {
    const uint8_t* row = bytes + pixelsAt + stride * (info.TopDown ? y : info.Height - 1 - y);
    auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < info.Width; ++x) {
      if (bpp <= 8) {
        const int perByte = 8 / bpp;
        const int index = (row[x / perByte] >> (8 - bpp * (x % perByte + 1))) & ((1 << bpp) - 1);
        out[x] = index < palette.size() ? palette[index] : qRgb(0, 0, 0);
      } else if (bpp == 24) {
        out[x] = qRgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
      } else {
        const uint32_t p = bpp == 16 ? uint32_t(row[2 * x] | (row[2 * x + 1] << 8))
                                     : uint32_t(row[4 * x]) | (uint32_t(row[4 * x + 1]) << 8) |
                                           (uint32_t(row[4 * x + 2]) << 16) | (uint32_t(row[4 * x + 3]) << 24);
        const int alphaValue = hasAlpha ? a(p) : 255;
        anyAlpha = anyAlpha || alphaValue != 0;
        out[x] = qRgba(r(p), g(p), b(p), alphaValue);
      }
    }
  }
  // An alpha channel that is zero everywhere was never meant as one.
  if (hasAlpha && !anyAlpha)
    image = image.convertToFormat(QImage::Format_RGB32);
  return image;
}
} // namespace

bool ReadBitmapFileInfo(const QByteArray& data, TBitmapFileInfo& info) {
  if (!InRange(data, 0, FileHeaderSize + 12) || U16(data, 0) != BitmapMagic)
    return false;
  info = TBitmapFileInfo();
  info.PixelOffset = U32(data, 10);
  info.HeaderSize = U32(data, FileHeaderSize);
  int64_t height = 0;
  if (info.HeaderSize == 12) { // OS/2 core header: 16-bit sizes, no compression
    info.Width = U16(data, 18);
    height = I16(data, 20);
    info.BitCount = U16(data, 24);
  } else {
    if (info.HeaderSize < 16 || !InRange(data, FileHeaderSize, std::min<uint32_t>(info.HeaderSize, 40)))
      return false;
    info.Width = I32(data, 18);
    height = I32(data, 22);
    info.BitCount = U16(data, 28);
    info.Compression = info.HeaderSize >= 20 ? U32(data, 30) : BI_RGB;
  }
  if (info.Width <= 0 || height == 0 || height == INT32_MIN)
    return false;
  info.TopDown = height < 0;
  info.Height = static_cast<int>(height < 0 ? -height : height);
  info.Compressed = info.Compression != BI_RGB && info.Compression != BI_BITFIELDS &&
                    info.Compression != BI_ALPHABITFIELDS;
  if (info.Compressed) {
    const qint64 stored = info.HeaderSize >= 40 ? U32(data, 34) : 0;
    const qint64 rest = std::max<qint64>(0, data.size() - qint64(info.PixelOffset));
    info.PixelDataSize = stored > 0 ? std::min(stored, rest) : rest;
  } else {
    info.PixelDataSize = ((qint64(info.Width) * info.BitCount + 31) / 32) * 4 * info.Height;
  }
  return true;
}

void TBitmap::LoadFromStream(QIODevice& stream) {
  SetData(ReadRest(stream));
}

void TBitmap::SetData(const QByteArray& data) {
  TBitmapFileInfo info;
  if (!ReadBitmapFileInfo(data, info))
    InvalidBitmap();
  if (qint64(info.Width) * info.Height > MaxPixels)
    InvalidBitmap();
  // Uncompressed pixels must all be in the file: a header claiming more is corrupt or cut short, and is
  // rejected before the reader allocates for it.
  if (!info.Compressed && info.PixelDataSize > data.size() - qint64(info.PixelOffset))
    InvalidBitmap();
  QImage image = info.Compressed ? QImage() : DecodeUncompressed(data, info);
  if (image.isNull() && (!image.loadFromData(data, "BMP") || image.isNull()))
    InvalidBitmap();
  data_ = data;
  image_ = image;
  bitCount_ = info.BitCount;
  compressed_ = info.Compressed;
  pixelDataSize_ = info.PixelDataSize;
  transparentImage_ = QImage();
}

void TBitmap::SetImage(const QImage& image) {
  data_.clear();
  image_ = image.isNull() ? QImage() : image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32
                                                                                       : QImage::Format_RGB32);
  transparentImage_ = QImage();
  compressed_ = false;
  bitCount_ = image_.isNull() ? 0 : (image_.hasAlphaChannel() ? 32 : 24);
  pixelDataSize_ = image_.isNull() ? 0 : qint64((image_.width() * bitCount_ + 31) / 32) * 4 * image_.height();
}

QByteArray TBitmap::Data() const {
  if (!data_.isEmpty() || image_.isNull())
    return data_;
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // Qt writes 24-bit rows for opaque images and 32-bit ones where alpha matters.
  if (!image_.save(&buffer, "BMP"))
    throw EWriteError(QStringLiteral("Stream write error"));
  return bytes;
}

void TBitmap::SaveToStream(QIODevice& stream) const { WriteAll(Data(), stream); }

void TBitmap::Draw(QPainter& painter, const QRect& rect) const {
  if (image_.isNull())
    return;
  if (Transparent()) {
    if (transparentImage_.isNull())
      transparentImage_ = TransparentCopy(image_);
    painter.drawImage(rect, transparentImage_);
  } else {
    painter.drawImage(rect, image_);
  }
}

void TBitmap::SaveToClipboardFormat(QMimeData& data) const {
  TGraphic::SaveToClipboardFormat(data);
  if (!image_.isNull())
    data.setData(QStringLiteral("image/bmp"), Data());
}

void TBitmap::LoadFromClipboardFormat(const QString& mimeType, const QByteArray& data) {
  if (mimeType == QLatin1String("image/bmp") || mimeType == QLatin1String("image/x-bmp")) {
    SetData(data);
    return;
  }
  // Any other picture format on the clipboard (PNG from most Linux programs) becomes a new bitmap.
  QImage image;
  if (!image.loadFromData(data) || image.isNull())
    InvalidBitmap();
  SetImage(image);
}
