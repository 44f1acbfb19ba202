// Raster canvas: exact one-pixel lines with the end point left out, clipped before the pixel loop.
#include "RasterCanvas.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

TFillCanvas::~TFillCanvas() = default;

QRgb ToQRgb(TColor color) { return qRgb(GetRValue(color), GetGValue(color), GetBValue(color)); }
TColor FromQRgb(QRgb rgb) { return RGBColor(qRed(rgb), qGreen(rgb), qBlue(rgb)); }

QImage NewWhiteBitmap(int width, int height) {
  QImage image(std::max(width, 0), std::max(height, 0), QImage::Format_RGB32);
  image.fill(qRgb(255, 255, 255));
  return image;
}

TRasterCanvas::TRasterCanvas(QImage& image)
    : image_(image), penRgb_(ToQRgb(clBlack)), brushRgb_(ToQRgb(clWhite)) {
  RemoveClip();
}

void TRasterCanvas::SetPenColor(TColor color) {
  pen_ = color;
  penRgb_ = ToQRgb(color);
}

void TRasterCanvas::SetBrushColor(TColor color) {
  brush_ = color;
  brushRgb_ = ToQRgb(color);
}

void TRasterCanvas::SetClipRect(const TRect& rect) {
  hasClip_ = true;
  clip_ = rect;
  bounds_.Left = std::max(rect.Left, 0);
  bounds_.Top = std::max(rect.Top, 0);
  bounds_.Right = std::min(rect.Right, image_.width());
  bounds_.Bottom = std::min(rect.Bottom, image_.height());
}

void TRasterCanvas::RemoveClip() {
  hasClip_ = false;
  clip_ = TRect{};
  bounds_ = TRect{0, 0, image_.width(), image_.height()};
}

TColor TRasterCanvas::Pixel(int x, int y) const { return FromQRgb(image_.pixel(x, y)); }

void TRasterCanvas::SetPixel(int x, int y, TColor color) {
  if (x < bounds_.Left || x >= bounds_.Right || y < bounds_.Top || y >= bounds_.Bottom)
    return;
  reinterpret_cast<QRgb*>(image_.scanLine(y))[x] = ToQRgb(color);
}

void TRasterCanvas::FillRect(const TRect& rect) {
  const int l = std::max(rect.Left, bounds_.Left), r = std::min(rect.Right, bounds_.Right);
  const int t = std::max(rect.Top, bounds_.Top), b = std::min(rect.Bottom, bounds_.Bottom);
  if (l >= r || t >= b)
    return;
  for (int y = t; y < b; ++y) {
    QRgb* row = reinterpret_cast<QRgb*>(image_.scanLine(y));
    std::fill(row + l, row + r, brushRgb_);
  }
}

namespace {
int64_t FloorDiv(int64_t a, int64_t b) { // b > 0
  return a >= 0 ? a / b : -((-a + b - 1) / b);
}
int64_t CeilDiv(int64_t a, int64_t b) { // b > 0
  return a >= 0 ? (a + b - 1) / b : -((-a) / b);
}
} // namespace

// The pixels of a line are, for i = 0 … n − 1 with n the longer of |dx| and |dy|: one step i along the
// longer axis and round(i · shorter / longer) steps along the other, halves rounded up. Step n would be
// the end point itself, which is not drawn. The range of i that falls inside the clip is computed first
// (the position along the shorter axis never decreases with i), so the loop itself tests nothing.
void TRasterCanvas::Line(int x1, int y1, int x2, int y2) {
  if (bounds_.Left >= bounds_.Right || bounds_.Top >= bounds_.Bottom)
    return;
  const int64_t dx = int64_t(x2) - x1, dy = int64_t(y2) - y1;
  const int64_t adx = std::llabs(dx), ady = std::llabs(dy);
  const int sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
  const bool xMajor = adx >= ady;
  const int64_t major = xMajor ? adx : ady, minor = xMajor ? ady : adx;
  if (major == 0)
    return;
  const int64_t a0 = xMajor ? x1 : y1, b0 = xMajor ? y1 : x1; // start along the major / minor axis
  const int sa = xMajor ? sx : sy, sb = xMajor ? sy : sx;
  const int64_t aLo = xMajor ? bounds_.Left : bounds_.Top, aHi = (xMajor ? bounds_.Right : bounds_.Bottom) - 1;
  const int64_t bLo = xMajor ? bounds_.Top : bounds_.Left, bHi = (xMajor ? bounds_.Bottom : bounds_.Right) - 1;

  // i range from the major axis.
  int64_t iLo = 0, iHi = major - 1;
  if (sa > 0) {
    iLo = std::max(iLo, aLo - a0);
    iHi = std::min(iHi, aHi - a0);
  } else {
    iLo = std::max(iLo, a0 - aHi);
    iHi = std::min(iHi, a0 - aLo);
  }
  // k range (steps along the minor axis) from the minor bounds.
  int64_t kLo, kHi;
  if (sb > 0) {
    kLo = bLo - b0;
    kHi = bHi - b0;
  } else {
    kLo = b0 - bHi;
    kHi = b0 - bLo;
  }
  if (kHi < 0 || kLo > minor)
    return;
  if (minor == 0) {
    if (kLo > 0)
      return;
  } else {
    // k(i) = floor((2·i·minor + major) / (2·major)).
    if (kLo > 0)
      iLo = std::max(iLo, CeilDiv(2 * major * kLo - major, 2 * minor));
    iHi = std::min(iHi, CeilDiv(2 * major * (kHi + 1) - major, 2 * minor) - 1);
  }
  if (iLo > iHi)
    return;

  const int64_t twoMajor = 2 * major, twoMinor = 2 * minor;
  const int64_t num = 2 * iLo * minor + major;
  int64_t k = FloorDiv(num, twoMajor);
  int64_t rem = num - k * twoMajor;
  const int64_t a = a0 + sa * iLo, b = b0 + sb * k;
  const int x = int(xMajor ? a : b), y = int(xMajor ? b : a);
  const qsizetype stride = image_.bytesPerLine() / qsizetype(sizeof(QRgb));
  QRgb* p = reinterpret_cast<QRgb*>(image_.scanLine(y)) + x;
  const qsizetype stepA = xMajor ? sa : sa * stride;
  const qsizetype stepB = xMajor ? sb * stride : sb;
  const QRgb c = penRgb_;
  int64_t count = iHi - iLo + 1;
  if (minor == 0) {
    if (xMajor && sa > 0) {
      std::fill(p, p + count, c);
      return;
    }
    if (xMajor) {
      std::fill(p - (count - 1), p + 1, c);
      return;
    }
    for (; count > 0; --count, p += stepA)
      *p = c;
    return;
  }
  if (minor == major) { // 45 degrees: both axes step every pixel
    const qsizetype step = stepA + stepB;
    for (; count > 0; --count, p += step)
      *p = c;
    return;
  }
  for (; count > 0; --count) {
    *p = c;
    p += stepA;
    rem += twoMinor;
    if (rem >= twoMajor) {
      rem -= twoMajor;
      p += stepB;
    }
  }
}
