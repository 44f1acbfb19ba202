// Small helpers the picture classes share: little-endian fields of on-disk headers read from a byte
// array with bounds checked, and the whole rest of a stream taken as a picture's own bytes.
#pragma once
#include <QByteArray>
#include <QIODevice>
#include <QImage>
#include <cstdint>

namespace PictureData {

// The bytes from the stream's position to its end: a picture's own format is everything its record (or
// file) holds, so that saving gives back exactly these bytes.
QByteArray ReadRest(QIODevice& stream);
// Writes all bytes or raises EWriteError.
void WriteAll(const QByteArray& bytes, QIODevice& stream);

// Reads fields at byte offsets; callers check the size first (In range) and get 0 outside.
inline bool InRange(const QByteArray& data, qint64 offset, qint64 size) {
  return offset >= 0 && size >= 0 && offset <= data.size() && size <= data.size() - offset;
}
inline uint8_t U8(const QByteArray& data, qint64 offset) {
  return InRange(data, offset, 1) ? static_cast<uint8_t>(data[offset]) : 0;
}
inline uint16_t U16(const QByteArray& data, qint64 offset) {
  return InRange(data, offset, 2) ? uint16_t(U8(data, offset) | (U8(data, offset + 1) << 8)) : 0;
}
inline uint32_t U32(const QByteArray& data, qint64 offset) {
  return InRange(data, offset, 4) ? uint32_t(U16(data, offset)) | (uint32_t(U16(data, offset + 2)) << 16) : 0;
}
inline int16_t I16(const QByteArray& data, qint64 offset) { return static_cast<int16_t>(U16(data, offset)); }
inline int32_t I32(const QByteArray& data, qint64 offset) { return static_cast<int32_t>(U32(data, offset)); }

// image with the pixels whose colour equals its bottom-left pixel made fully transparent.
QImage TransparentCopy(const QImage& image);

// The largest picture the classes agree to decode (width × height), well above any screen but far below
// what would exhaust memory on a corrupt header.
constexpr qint64 MaxPixels = qint64(1) << 28;

} // namespace PictureData
