// Icon pictures. The icon's own bitmaps are decoded here rather than by Qt's plugin: their height counts
// the XOR and AND bitmaps together, 32-bit entries carry alpha, and a corrupt entry header must be
// bounded by the entry's bytes before anything is allocated.
#include "Icon.h"
#include "Errors.h"
#include "PictureData.h"

#include <QMimeData>
#include <QPainter>

using namespace PictureData;

namespace {
constexpr qint64 DirHeaderSize = 6;
constexpr qint64 DirEntrySize = 16;
constexpr uint16_t IconType = 1;
constexpr uint32_t BI_RGB = 0;

[[noreturn]] void InvalidIcon() { throw EInvalidGraphic(QStringLiteral("Icon image is not valid")); }

// One entry's device-independent bitmap (header, colour table, XOR pixels, AND mask); null if unreadable.
QImage DecodeIconBitmap(const QByteArray& dib) {
  const uint32_t headerSize = U32(dib, 0);
  if (headerSize < 40 || !InRange(dib, 0, headerSize))
    return QImage();
  const int32_t width = I32(dib, 4);
  const int32_t doubleHeight = I32(dib, 8);
  const int bitCount = U16(dib, 14);
  const uint32_t compression = U32(dib, 16);
  uint32_t colorsUsed = U32(dib, 32);
  if (width <= 0 || doubleHeight <= 1 || compression != BI_RGB)
    return QImage();
  if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24 && bitCount != 32)
    return QImage();
  const int height = doubleHeight / 2;
  const qint64 paletteSize = bitCount <= 8 ? (colorsUsed == 0 || colorsUsed > (1u << bitCount) ? (1u << bitCount)
                                                                                              : colorsUsed)
                                           : 0;
  const qint64 xorStride = ((qint64(width) * bitCount + 31) / 32) * 4;
  const qint64 andStride = ((qint64(width) + 31) / 32) * 4;
  const qint64 paletteAt = headerSize;
  const qint64 xorAt = paletteAt + paletteSize * 4;
  const qint64 andAt = xorAt + xorStride * height;
  // The pixels must be in the entry: this is what keeps a header claiming 65535 × 32767 from allocating.
  if (!InRange(dib, xorAt, xorStride * height) || qint64(width) * height > MaxPixels)
    return QImage();
  const bool hasMask = InRange(dib, andAt, andStride * height);

  QList<QRgb> palette(paletteSize);
  for (qint64 i = 0; i < paletteSize; ++i)
    palette[i] = qRgb(U8(dib, paletteAt + 4 * i + 2), U8(dib, paletteAt + 4 * i + 1), U8(dib, paletteAt + 4 * i));

  QImage image(width, height, QImage::Format_ARGB32);
  if (image.isNull())
    return QImage();
  const auto* bytes = reinterpret_cast<const uint8_t*>(dib.constData());
  bool anyAlpha = false;
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = bytes + xorAt + xorStride * (height - 1 - y);
    auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < width; ++x) {
      QRgb c;
      switch (bitCount) {
      case 1:
      case 4:
      case 8: {
        const int perByte = 8 / bitCount;
        const int shift = 8 - bitCount * (x % perByte + 1);
        const int index = (row[x / perByte] >> shift) & ((1 << bitCount) - 1);
        c = index < paletteSize ? palette[index] : qRgb(0, 0, 0);
        break;
      }
      case 24:
        c = qRgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
        break;
      default:
        c = qRgba(row[4 * x + 2], row[4 * x + 1], row[4 * x], row[4 * x + 3]);
        anyAlpha = anyAlpha || row[4 * x + 3] != 0;
      }
      out[x] = c;
    }
  }
  // 32-bit entries carry their own alpha; the AND mask decides where they do not (all alpha zero) and
  // for every shallower entry.
  const bool useMask = bitCount < 32 || !anyAlpha;
  for (int y = 0; y < height; ++y) {
    auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
    const uint8_t* mask = hasMask ? bytes + andAt + andStride * (height - 1 - y) : nullptr;
    for (int x = 0; x < width; ++x) {
      if (!useMask)
        continue;
      const bool transparent = mask && ((mask[x / 8] >> (7 - x % 8)) & 1);
      out[x] = transparent ? 0 : (out[x] | 0xFF000000u);
    }
  }
  return image;
}
} // namespace

QList<TIconImage> DecodeIconFile(const QByteArray& data) {
  if (!InRange(data, 0, DirHeaderSize) || U16(data, 0) != 0 || U16(data, 2) != IconType)
    InvalidIcon();
  const int count = U16(data, 4);
  if (count == 0 || !InRange(data, DirHeaderSize, DirEntrySize * count))
    InvalidIcon();
  QList<TIconImage> images;
  for (int i = 0; i < count; ++i) {
    const qint64 entry = DirHeaderSize + DirEntrySize * i;
    const qint64 size = U32(data, entry + 8);
    const qint64 offset = U32(data, entry + 12);
    if (!InRange(data, offset, size) || size < 8)
      continue;
    const QByteArray bytes = data.mid(offset, size);
    QImage image;
    int bitCount = 32;
    if (bytes.startsWith("\x89PNG\r\n\x1a\n")) {
      if (image.loadFromData(bytes, "PNG") && qint64(image.width()) * image.height() <= MaxPixels)
        image = image.convertToFormat(QImage::Format_ARGB32);
      else
        image = QImage();
    } else {
      image = DecodeIconBitmap(bytes);
      bitCount = U16(bytes, 14);
    }
    if (!image.isNull())
      images.append({image, bitCount});
  }
  if (images.isEmpty())
    InvalidIcon();
  return images;
}

void TIcon::LoadFromStream(QIODevice& stream) {
  QByteArray data = ReadRest(stream);
  const QList<TIconImage> images = DecodeIconFile(data);
  // The best image: the largest, of equal sizes the deepest, of equal depths the first.
  auto rank = [](const TIconImage& i) { return std::pair(qint64(i.Image.width()) * i.Image.height(), i.BitCount); };
  qsizetype best = 0;
  for (qsizetype i = 1; i < images.size(); ++i)
    if (rank(images[i]) > rank(images[best]))
      best = i;
  data_ = data;
  image_ = images[best].Image;
  images_.clear();
  for (const TIconImage& i : images)
    images_.append(i.Image);
}

void TIcon::SaveToStream(QIODevice& stream) const { WriteAll(data_, stream); }

void TIcon::Draw(QPainter& painter, const QRect& rect) const {
  if (!image_.isNull())
    painter.drawImage(rect, image_);
}

void TIcon::SaveToClipboardFormat(QMimeData& data) const {
  TGraphic::SaveToClipboardFormat(data);
  if (!data_.isEmpty())
    data.setData(QStringLiteral("image/vnd.microsoft.icon"), data_);
}
