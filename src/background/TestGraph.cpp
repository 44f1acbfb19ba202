// Fill effects: the colour arithmetic and the step geometry of every style family.
#include "TestGraph.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

// Extended precision: the arithmetic between stores.
using Real = long double;

long double RoundReal48(long double value) {
#if defined(__x86_64__) || defined(__i386__)
  // The x87 extended format holds its 64-bit mantissa with the leading 1 explicit: keep its top 40 bits,
  // adding half of the dropped part first, which rounds halves away from zero in magnitude. This runs
  // three times per step of every effect, so it works on the bits instead of through frexp/ldexp.
  static_assert(sizeof(long double) >= 10 && std::numeric_limits<long double>::digits == 64);
  struct {
    uint64_t mantissa;
    uint16_t signExponent;
  } bits{};
  std::memcpy(&bits, &value, 10);
  const int exponent = bits.signExponent & 0x7FFF;
  if (exponent == 0x7FFF)
    return value; // infinity or NaN
  // Below the 6-byte real's smallest normal number, 2^-128 (denormals and zero included): zero.
  if (exponent - 16383 < -128)
    return 0;
  constexpr uint64_t dropped = (uint64_t(1) << 24) - 1;
  uint64_t m = bits.mantissa + (uint64_t(1) << 23);
  uint16_t se = bits.signExponent;
  if (m < bits.mantissa) { // carried out of the top bit: the next power of two
    m = uint64_t(1) << 63;
    ++se;
  } else {
    m &= ~dropped;
  }
  bits.mantissa = m;
  bits.signExponent = se;
  long double result = 0;
  std::memcpy(&result, &bits, 10);
  return result;
#else
  if (value == 0 || !std::isfinite(value))
    return value;
  int exponent = 0;
  const long double mantissa = std::frexp(value, &exponent); // |mantissa| in [0.5, 1)
  const long double rounded = std::round(std::ldexp(mantissa, 40));
  const long double result = std::ldexp(rounded, exponent - 40);
  if (std::fabs(result) < std::ldexp(1.0L, -128))
    return 0;
  return result;
#endif
}

TRealColor ColorToRealColor(TColor color) {
  return TRealColor{Real(GetRValue(color)), Real(GetGValue(color)), Real(GetBValue(color))};
}

namespace {
// A stored channel has 40 significant bits, so it converts to a double exactly; the double's truncating
// conversion is much cheaper than truncating in extended precision, and this runs three times a step.
int ChannelByte(long double v) {
  const double d = double(v);
  if (!(d > 0))
    return 0;
  if (d >= 255)
    return 255;
  return int(d);
}
} // namespace

TColor RealColorToColor(const TRealColor& color) {
  return RGBColor(ChannelByte(color.R), ChannelByte(color.G), ChannelByte(color.B));
}

TRealColor AddRealColor(const TRealColor& a, const TRealColor& b) {
  return TRealColor{RoundReal48(a.R + b.R), RoundReal48(a.G + b.G), RoundReal48(a.B + b.B)};
}

TRealColor RealColorStep(const TRealColor& current, const TRealColor& target, int count) {
  const long double n = count;
  return TRealColor{RoundReal48((target.R - current.R) / n), RoundReal48((target.G - current.G) / n),
                    RoundReal48((target.B - current.B) / n)};
}

namespace {

// Which colour each style draws first: true for the start colour.
constexpr bool StartsWithStart[FillStyleCount] = {
    true,  false, true,  false, true,  false, true,  false, true,  false, // 0-9
    true,  false, true,  false, false, true,  false, true,  false, true,  // 10-19
    true,  false, false, true,  true,  false, false, true,  false, true,  // 20-29
    false, true,  false, true,  true,  false, true,  false, true,  false, // 30-39
    true,  false,                                                         // 40-41
};

struct TPoint {
  int X, Y;
};

class TFill {
public:
  TFill(TFillCanvas& canvas, const TRect& r) : canvas_(canvas), L(r.Left), T(r.Top), R(r.Right), B(r.Bottom) {
    w = R - L;
    h = B - T;
  }

  void Run(uint8_t style, TColor startColor, TColor endColor);

private:
  TFillCanvas& canvas_;
  const int L, T, R, B;
  int w, h;
  TRealColor color_, step_;

  // One step: the pen takes the running colour, the lines are drawn, the colour moves on.
  template <typename F> void Step(F lines) {
    canvas_.SetPenColor(RealColorToColor(color_));
    lines();
    color_ = AddRealColor(color_, step_);
  }
  void Line(int x1, int y1, int x2, int y2) { canvas_.Line(x1, y1, x2, y2); }
  void Spoke(int x, int y, TPoint m) { canvas_.Line(x, y, m.X, m.Y); }
  // The ratio of the shorter to the longer side as a stored real, and trunc(ratio × i) taken on the
  // product in extended precision.
  static long double Ratio(int a, int b) { return RoundReal48(Real(a) / Real(b)); }
  static int Scaled(long double ratio, int i) {
    // A 40-bit ratio times i below 2^13 is exact in a double, whose truncation is cheap.
    if (i >= 0 && i < 8192)
      return int(double(ratio) * double(i));
    return int(std::trunc(ratio * Real(i)));
  }

  void Bands(bool vertical);
  void CentreBands(bool columns);
  void Diagonals(bool fromTopLeft);
  void Rings();
  void FanLeftRight();  // 16, 17
  void FanTopBottom();  // 18, 19
  void FanFourSides();  // 20, 21
  void FanDiagonal(bool fromTopLeft); // 22-25
  void EdgeApex(int family);  // 26-33
  void CornerSweep(int family); // 34-41
};

void TFill::Run(uint8_t style, TColor startColor, TColor endColor) {
  const TColor first = StartsWithStart[style] ? startColor : endColor;
  const TColor second = StartsWithStart[style] ? endColor : startColor;
  if (style <= fsSolidEnd) {
    canvas_.SetBrushColor(RealColorToColor(ColorToRealColor(first)));
    canvas_.FillRect(TRect{L, T, R, B});
    return;
  }
  const TRealColor a = ColorToRealColor(first), b = ColorToRealColor(second);
  color_ = a;
  // The divisor of every style, by families of two values.
  int d = 0;
  switch (style) {
  case fsLeftToRight: case fsRightToLeft: d = w; break;
  case fsTopToBottom: case fsBottomToTop: d = h; break;
  case fsCenterToLeftRight: case fsLeftRightToCenter: d = HalfUp(L + R) - L; break;
  case fsCenterToTopBottom: case fsTopBottomToCenter: d = HalfUp(T + B) - T; break;
  case fsLeftTopToRightBottom: case fsRightBottomToLeftTop:
  case fsLeftBottomToRightTop: case fsRightTopToLeftBottom: d = w + h; break;
  case fsCenterToClient: case fsClientToCenter: d = (w > h ? HalfUp(w) : HalfUp(h)) + 1; break;
  case fsPyramidLeft: case fsPyramidRight: d = 2 * HalfUp(h) + w + 2; break;
  case fsPyramidTop: case fsPyramidBottom: d = 2 * HalfUp(w) + h + 2; break;
  case fsPyramidLeftRight: case fsPyramidTopBottom: d = h / 2 + w / 2 + 2; break;
  case fsPyramidLeftTop: case fsPyramidRightBottom:
  case fsPyramidLeftBottom: case fsPyramidRightTop: d = w > h ? 2 * w + 2 : 2 * h + 2; break;
  case fsLeftPyramidTop: case fsLeftPyramidBottom: case fsRightPyramidTop: case fsRightPyramidBottom:
    d = 2 * w + h;
    break;
  case fsTopPyramidLeft: case fsTopPyramidRight: case fsBottomPyramidLeft: case fsBottomPyramidRight:
    d = 2 * h + w;
    break;
  default: d = w + h; break; // the corner sweeps
  }
  step_ = RealColorStep(a, b, d);

  switch (style) {
  case fsLeftToRight: case fsRightToLeft: Bands(true); break;
  case fsTopToBottom: case fsBottomToTop: Bands(false); break;
  case fsCenterToLeftRight: case fsLeftRightToCenter: CentreBands(true); break;
  case fsCenterToTopBottom: case fsTopBottomToCenter: CentreBands(false); break;
  case fsLeftTopToRightBottom: case fsRightBottomToLeftTop: Diagonals(true); break;
  case fsLeftBottomToRightTop: case fsRightTopToLeftBottom: Diagonals(false); break;
  case fsCenterToClient: case fsClientToCenter: Rings(); break;
  case fsPyramidLeft: case fsPyramidRight: FanLeftRight(); break;
  case fsPyramidTop: case fsPyramidBottom: FanTopBottom(); break;
  case fsPyramidLeftRight: case fsPyramidTopBottom: FanFourSides(); break;
  case fsPyramidLeftTop: case fsPyramidRightBottom: FanDiagonal(true); break;
  case fsPyramidLeftBottom: case fsPyramidRightTop: FanDiagonal(false); break;
  default:
    if (style <= fsBottomPyramidRight)
      EdgeApex((style - fsLeftPyramidTop) / 2);
    else
      CornerSweep((style - fsLeftToTop) / 2);
    break;
  }
}

void TFill::Bands(bool vertical) {
  if (vertical)
    for (int x = L; x <= R - 1; ++x)
      Step([&] { Line(x, T, x, B); });
  else
    for (int y = T; y <= B - 1; ++y)
      Step([&] { Line(L, y, R, y); });
}

void TFill::CentreBands(bool columns) {
  if (columns) {
    const int c = HalfUp(L + R), n = c - L;
    for (int i = 0; i <= n; ++i)
      Step([&] {
        Line(c + i, T, c + i, B);
        Line(c - i, T, c - i, B);
      });
  } else {
    const int c = HalfUp(T + B), n = c - T;
    for (int i = 0; i <= n; ++i)
      Step([&] {
        Line(L, c + i, R, c + i);
        Line(L, c - i, R, c - i);
      });
  }
}

void TFill::Diagonals(bool fromTopLeft) {
  for (int k = 0; k <= w + h; ++k)
    Step([&] {
      if (fromTopLeft) {
        if (h > w)
          Line(L, T + k, L + w, T + k - w);
        else
          Line(L + k, T, L + k - h, T + h);
      } else {
        if (h > w)
          Line(L, B - k, L + w, B - k + w);
        else
          Line(L + k - h, T, L + k, T + h);
      }
    });
}

void TFill::Rings() {
  const bool wide = w > h;
  const int n = wide ? HalfUp(w) : HalfUp(h);
  const long double r = wide ? Ratio(h, w) : Ratio(w, h);
  for (int i = 0; i <= n; ++i) {
    const int d = Scaled(r, i);
    const TPoint p1 = wide ? TPoint{L + i, T + d} : TPoint{L + d, T + i};
    const TPoint p2 = wide ? TPoint{L + w - i, T + h - d} : TPoint{L + w - d, T + h - i};
    Step([&] {
      Line(p1.X, p1.Y, p2.X, p1.Y);
      Line(p2.X, p1.Y, p2.X, p2.Y);
      Line(p2.X, p2.Y, p1.X, p2.Y);
      Line(p1.X, p2.Y, p1.X, p1.Y);
    });
  }
  // The centre takes the colour of step n + 1: the second colour.
  canvas_.SetPixel(L + HalfUp(w), T + HalfUp(h), RealColorToColor(color_));
}

void TFill::FanLeftRight() {
  const TPoint m{L + HalfUp(w), T + HalfUp(h)};
  const int half = HalfUp(h);
  for (int i = 0; i <= half; ++i)
    Step([&] {
      Spoke(L, T + half - i, m);
      Spoke(L, B - half + i, m);
    });
  for (int x = L; x <= R; ++x)
    Step([&] {
      Spoke(x, T, m);
      Spoke(x, B, m);
    });
  for (int i = half; i >= 0; --i)
    Step([&] {
      Spoke(R, T + half - i, m);
      Spoke(R, B - half + i, m);
    });
}

void TFill::FanTopBottom() {
  const TPoint m{L + HalfUp(w), T + HalfUp(h)};
  const int half = HalfUp(w);
  for (int i = 0; i <= half; ++i)
    Step([&] {
      Spoke(L + half - i, T, m);
      Spoke(R - half + i, T, m);
    });
  for (int y = T; y <= B; ++y)
    Step([&] {
      Spoke(L, y, m);
      Spoke(R, y, m);
    });
  for (int i = half; i >= 0; --i)
    Step([&] {
      Spoke(L + half - i, B, m);
      Spoke(R - half + i, B, m);
    });
}

void TFill::FanFourSides() {
  const TPoint m{L + HalfUp(w), T + HalfUp(h)};
  const int mh = HalfUp(h);
  for (int i = 0; i <= mh; ++i)
    Step([&] {
      Spoke(L, T + mh - i, m);
      Spoke(L, T + mh + i, m);
      Spoke(R, T + mh - i, m);
      Spoke(R, T + mh + i, m);
    });
  const int mw = HalfUp(w);
  for (int i = mw; i >= 0; --i)
    Step([&] {
      Spoke(L + mw - i, T, m);
      Spoke(L + mw + i, T, m);
      Spoke(L + mw - i, B, m);
      Spoke(L + mw + i, B, m);
    });
}

// 22, 23 run from the top-left corner to the bottom-right one; 24, 25 mirror them left to right.
void TFill::FanDiagonal(bool fromTopLeft) {
  const TPoint m{L + HalfUp(w), T + HalfUp(h)};
  // x measured from the left edge for 22/23, from the right edge for 24/25.
  auto X = [&](bool nearSide, int offset) {
    if (fromTopLeft)
      return nearSide ? L + offset : R - offset;
    return nearSide ? R - offset : L + offset;
  };
  const int nearEdge = fromTopLeft ? L : R, farEdge = fromTopLeft ? R : L;
  if (w > h) {
    const long double r = Ratio(h, w);
    for (int i = 0; i <= w; ++i)
      Step([&] {
        Spoke(X(true, i), T, m);
        Spoke(nearEdge, T + Scaled(r, i), m);
      });
    for (int i = w; i >= 0; --i)
      Step([&] {
        Spoke(X(false, i), B, m);
        Spoke(farEdge, B - Scaled(r, i), m);
      });
  } else {
    const long double r = Ratio(w, h);
    for (int i = 0; i <= h; ++i)
      Step([&] {
        Spoke(X(true, Scaled(r, i)), T, m);
        Spoke(nearEdge, T + i, m);
      });
    for (int i = h; i >= 0; --i)
      Step([&] {
        Spoke(X(false, Scaled(r, i)), B, m);
        Spoke(farEdge, B - i, m);
      });
  }
}

void TFill::EdgeApex(int family) {
  switch (family) {
  case 0: { // 26, 27: apex in the middle of the left edge
    const TPoint m{L, T + HalfUp(h)};
    for (int i = 0; i <= w; ++i)
      Step([&] { Spoke(L + i, T, m); });
    for (int i = 0; i <= h; ++i)
      Step([&] { Spoke(R, T + i, m); });
    for (int i = w; i >= 0; --i)
      Step([&] { Spoke(L + i, B, m); });
    break;
  }
  case 1: { // 28, 29: top edge
    const TPoint m{L + HalfUp(w), T};
    for (int i = 0; i <= h; ++i)
      Step([&] { Spoke(L, T + i, m); });
    for (int i = 0; i <= w; ++i)
      Step([&] { Spoke(L + i, B, m); });
    for (int i = h; i >= 0; --i)
      Step([&] { Spoke(R, T + i, m); });
    break;
  }
  case 2: { // 30, 31: right edge
    const TPoint m{R, T + HalfUp(h)};
    for (int i = 0; i <= w; ++i)
      Step([&] { Spoke(R - i, T, m); });
    for (int i = 0; i <= h; ++i)
      Step([&] { Spoke(L, T + i, m); });
    for (int i = w; i >= 0; --i)
      Step([&] { Spoke(R - i, B, m); });
    break;
  }
  default: { // 32, 33: bottom edge
    const TPoint m{L + HalfUp(w), B};
    for (int i = 0; i <= h; ++i)
      Step([&] { Spoke(L, B - i, m); });
    for (int i = 0; i <= w; ++i)
      Step([&] { Spoke(L + i, T, m); });
    for (int i = h; i >= 0; --i)
      Step([&] { Spoke(R, B - i, m); });
    break;
  }
  }
}

void TFill::CornerSweep(int family) {
  switch (family) {
  case 0: { // 34, 35: around the top-left corner
    const TPoint m{L, T};
    for (int i = 0; i <= w; ++i)
      Step([&] { Spoke(L + i, B, m); });
    for (int i = 0; i <= h; ++i)
      Step([&] { Spoke(R, B - i, m); });
    break;
  }
  case 1: { // 36, 37: top-right
    const TPoint m{R, T};
    for (int i = 0; i <= w; ++i)
      Step([&] { Spoke(R - i, B, m); });
    for (int i = 0; i <= h; ++i)
      Step([&] { Spoke(L, B - i, m); });
    break;
  }
  case 2: { // 38, 39: bottom-left
    const TPoint m{L, B};
    for (int i = 0; i <= w; ++i)
      Step([&] { Spoke(L + i, T, m); });
    for (int i = 0; i <= h; ++i)
      Step([&] { Spoke(R, T + i, m); });
    break;
  }
  default: { // 40, 41: bottom-right
    const TPoint m{R, B};
    for (int i = 0; i <= w; ++i)
      Step([&] { Spoke(R - i, T, m); });
    for (int i = 0; i <= h; ++i)
      Step([&] { Spoke(L, T + i, m); });
    break;
  }
  }
}

} // namespace

void DrawFillEffect(TFillCanvas& canvas, const TRect& rect, TColor startColor, TColor endColor, uint8_t style) {
  if (rect.Left < 0 || rect.Top < 0 || rect.Right < 0 || rect.Bottom < 0 || rect.Left > rect.Right ||
      rect.Top > rect.Bottom)
    return;
  if (rect.Right == rect.Left || rect.Bottom == rect.Top)
    return;
  canvas.SetClipRect(rect);
  if (style < FillStyleCount) {
    TFill fill(canvas, rect);
    fill.Run(style, startColor, endColor);
  }
  canvas.RemoveClip();
}
