// Small picture files made byte by byte for the picture tests: one of each kind, with known pixels.
#pragma once
#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <cstdint>

namespace Fixtures {

struct TBytes {
  QByteArray Data;
  TBytes& U8(int v) {
    Data.append(static_cast<char>(v & 0xFF));
    return *this;
  }
  TBytes& U16(int v) { return U8(v).U8(v >> 8); }
  TBytes& U32(int64_t v) { return U16(int(v & 0xFFFF)).U16(int((v >> 16) & 0xFFFF)); }
  TBytes& Raw(const QByteArray& b) {
    Data.append(b);
    return *this;
  }
};

// A 3 × 2 RLE8 bitmap: bottom row red, red, red; top row blue, red, red.
inline QByteArray Rle8Bitmap() {
  TBytes rle;
  rle.U8(3).U8(1).U8(0).U8(0);           // bottom row: 3 × index 1, end of line
  rle.U8(1).U8(0).U8(2).U8(1).U8(0).U8(1); // top row: 1 × index 0, 2 × index 1, end of bitmap
  TBytes b;
  const int offset = 14 + 40 + 2 * 4;
  b.U16(0x4D42).U32(offset + rle.Data.size()).U32(0).U32(offset);
  b.U32(40).U32(3).U32(2).U16(1).U16(8).U32(1 /* BI_RLE8 */).U32(rle.Data.size()).U32(0).U32(0).U32(2).U32(0);
  b.U8(0xFF).U8(0).U8(0).U8(0); // 0: blue (B, G, R, 0)
  b.U8(0).U8(0).U8(0xFF).U8(0); // 1: red
  b.Raw(rle.Data);
  return b.Data;
}

inline QByteArray Encoded(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return bytes;
}

// An icon with two images: a 2 × 2 1-bit bitmap whose top-right pixel is masked out, then a 4 × 4 PNG
// (the best image).
inline QByteArray TwoImageIcon() {
  TBytes dib;
  dib.U32(40).U32(2).U32(4).U16(1).U16(1).U32(0).U32(0).U32(0).U32(0).U32(2).U32(0);
  dib.U32(0x000000).U32(0xFFFFFF);           // palette: black, white
  dib.U32(0x00000000).U32(0x000000C0);       // XOR rows, bottom first: black black / white white
  dib.U32(0x00000000).U32(0x00000040);       // AND rows, bottom first: opaque / top-right transparent
  QImage png(4, 4, QImage::Format_ARGB32);
  png.fill(qRgba(0, 128, 0, 255));
  const QByteArray pngBytes = Encoded(png, "PNG");
  TBytes ico;
  const int first = 6 + 2 * 16;
  ico.U16(0).U16(1).U16(2);
  ico.U8(2).U8(2).U8(2).U8(0).U16(1).U16(1).U32(dib.Data.size()).U32(first);
  ico.U8(4).U8(4).U8(0).U8(0).U16(1).U16(32).U32(pngBytes.size()).U32(first + dib.Data.size());
  ico.Raw(dib.Data).Raw(pngBytes);
  return ico.Data;
}

// An enhanced metafile of a header, one rectangle and the end record; its frame is 25.4 × 12.7 mm (96 × 48
// at 96 dpi).
inline QByteArray TinyEmf() {
  TBytes b;
  b.U32(1).U32(88).U32(0).U32(0).U32(95).U32(47);        // header record, bounds
  b.U32(0).U32(0).U32(2540).U32(1270);                   // frame in 0.01 mm
  b.U32(0x464D4520).U32(0x10000).U32(132).U32(3);         // signature, version, bytes, records
  b.U16(1).U16(0).U32(0).U32(0).U32(0);                   // handles, reserved, description, palette
  b.U32(1024).U32(768).U32(320).U32(240);                 // reference device in pixels and mm
  b.U32(43).U32(24).U32(8).U32(4).U32(88).U32(44);        // EMR_RECTANGLE left, top, right, bottom
  b.U32(14).U32(20).U32(0).U32(16).U32(20);               // EMR_EOF
  return b.Data;
}

// A placeable metafile of 1200 × 600 units at 1200 units per inch (96 × 48 at 96 dpi) with one
// rectangle record (100, 50)-(1100, 550).
inline QByteArray TinyWmf() {
  TBytes body;
  body.U32(7).U16(0x041B).U16(550).U16(1100).U16(50).U16(100); // META_RECTANGLE bottom, right, top, left
  body.U32(3).U16(0);                                      // META_EOF
  TBytes b;
  b.U32(0x9AC6CDD7).U16(0).U16(0).U16(0).U16(1200).U16(600).U16(1200).U32(0);
  uint16_t checksum = 0;
  for (int i = 0; i < 20; i += 2)
    checksum ^= uint16_t(uint8_t(b.Data[i]) | (uint8_t(b.Data[i + 1]) << 8));
  b.U16(checksum);
  const int words = (18 + body.Data.size()) / 2;
  b.U16(1).U16(9).U16(0x0300).U32(words).U16(0).U32(7).U16(0);
  b.Raw(body.Data);
  return b.Data;
}

} // namespace Fixtures
