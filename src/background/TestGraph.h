// Gradient fill effects: DrawFillEffect paints a rectangle of a canvas in one of the 42 fill styles,
// stepping a colour from a first towards a second colour, one pen colour and one to four lines per step.
#pragma once
#include "Colors.h"
#include "FillStyle.h"
#include "RasterCanvas.h"

#include <cstdint>

// The colour being stepped: three channels held at the precision of a 6-byte real.
struct TRealColor {
  long double R = 0, G = 0, B = 0;
};

// A value rounded to the 6-byte real format: 40 significant bits, to nearest with halves away from zero;
// magnitudes below its smallest normal number become zero.
long double RoundReal48(long double value);

TRealColor ColorToRealColor(TColor color);
// Each channel truncated toward zero and packed as a plain RGB value. A channel outside 0…255 (only the
// steps that run past the second colour produce one) is clamped into it rather than wrapped, so every
// step stays a valid colour near the gradient's end.
TColor RealColorToColor(const TRealColor& color);
TRealColor AddRealColor(const TRealColor& a, const TRealColor& b);
// Channel-wise (target − current) / count, stored.
TRealColor RealColorStep(const TRealColor& current, const TRealColor& target, int count);
// n div 2 + n mod 2.
constexpr int HalfUp(int n) { return n / 2 + n % 2; }

// Paints the effect over rect. A rectangle with a negative coordinate, Left > Right or Top > Bottom, or
// without area draws nothing and leaves the canvas untouched; a style above 41 draws nothing. Otherwise
// drawing is clipped to rect during the call, and afterwards the canvas has no clip at all. Only the
// pen and brush colours of the canvas change.
void DrawFillEffect(TFillCanvas& canvas, const TRect& rect, TColor startColor, TColor endColor, uint8_t style);
