// The 42 gradient styles of a fill effect and their names. Files store a style by its name, the
// background dialog lists the names. (The drawing of the styles is in background/TestGraph.)
#pragma once
#include <QString>
#include <array>
#include <cstdint>

enum TFillType : uint8_t {
  fsSolidStart, fsSolidEnd, fsLeftToRight, fsRightToLeft, fsCenterToLeftRight, fsLeftRightToCenter,
  fsTopToBottom, fsBottomToTop, fsCenterToTopBottom, fsTopBottomToCenter, fsLeftTopToRightBottom,
  fsRightBottomToLeftTop, fsLeftBottomToRightTop, fsRightTopToLeftBottom, fsCenterToClient,
  fsClientToCenter, fsPyramidLeft, fsPyramidRight, fsPyramidTop, fsPyramidBottom, fsPyramidLeftRight,
  fsPyramidTopBottom, fsPyramidLeftTop, fsPyramidRightBottom, fsPyramidLeftBottom, fsPyramidRightTop,
  fsLeftPyramidTop, fsLeftPyramidBottom, fsTopPyramidLeft, fsTopPyramidRight, fsRightPyramidTop,
  fsRightPyramidBottom, fsBottomPyramidLeft, fsBottomPyramidRight, fsLeftToTop, fsTopToLeft, fsRightToTop,
  fsTopToRight, fsLeftToBottom, fsBottomToLeft, fsRightToBottom, fsBottomToRight
};

constexpr int FillStyleCount = 42;

struct TFillStyle {
  const char* Name;
  TFillType Style;
};

extern const std::array<TFillStyle, FillStyleCount> FillStyles;

// The name of the first row whose style is the value; empty when none is.
QString FillStyleToName(uint8_t style);
// The style of the first row whose name equals the argument, ignoring the case of A-Z only;
// fsSolidStart when none does.
TFillType NameToFillStyle(const QString& name);
