// Helpers for the DIB tests: bitmap files assembled byte by byte, and pictures loaded from bytes.
#pragma once
#include "DIBImage.h"

#include <QBuffer>
#include <QByteArray>
#include <cstdint>
#include <initializer_list>
#include <vector>

struct TBytes {
  std::vector<uint8_t> Data;
  TBytes& U8(uint32_t v) {
    Data.push_back(uint8_t(v));
    return *this;
  }
  TBytes& U16(uint32_t v) { return U8(v).U8(v >> 8); }
  TBytes& U32(uint32_t v) { return U16(v).U16(v >> 16); }
  TBytes& Raw(std::initializer_list<int> bytes) {
    for (int b : bytes)
      U8(uint32_t(b));
    return *this;
  }
  TBytes& Raw(const std::vector<uint8_t>& bytes) {
    Data.insert(Data.end(), bytes.begin(), bytes.end());
    return *this;
  }
  QByteArray Bytes() const {
    return QByteArray(reinterpret_cast<const char*>(Data.data()), qsizetype(Data.size()));
  }
};

// A 40-byte information header.
inline TBytes InfoHeader(int32_t width, int32_t height, int bitCount, uint32_t compression = 0,
                         uint32_t sizeImage = 0, uint32_t colorsUsed = 0) {
  TBytes b;
  b.U32(40).U32(uint32_t(width)).U32(uint32_t(height)).U16(1).U16(uint32_t(bitCount)).U32(compression);
  b.U32(sizeImage).U32(0).U32(0).U32(colorsUsed).U32(0);
  return b;
}

// The 14-byte file header in front of a device-independent bitmap (the offset field is not read).
inline QByteArray WithFileHeader(const QByteArray& dib) {
  TBytes f;
  f.U16(0x4D42).U32(uint32_t(14 + dib.size())).U16(0).U16(0).U32(0);
  return f.Bytes() + dib;
}

inline void LoadBytes(TDIB& dib, const QByteArray& bytes) {
  QByteArray copy = bytes;
  QBuffer buffer(&copy);
  buffer.open(QIODevice::ReadOnly);
  dib.LoadFromStream(buffer);
}

inline QByteArray SaveBytes(const TDIB& dib) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  dib.SaveToStream(buffer);
  return buffer.data();
}

// The colour at (x, y) (top row 0) as the picture draws it.
inline QRgb PixelColor(const TDIB& dib, int x, int y) {
  return dib.ToImage().pixel(x, y) | 0xFF000000u;
}
