// Bitmap pictures. Decoding is Qt's BMP reader, which validates headers, clamps RLE runs and bounds its
// allocations; we check the file header ourselves first so that a file is rejected before any pixel
// buffer exists, and keep the original bytes for saving.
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
  QImage image;
  if (!image.loadFromData(data, "BMP") || image.isNull())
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
