// Fill style table and its two lookups (linear, first match wins).
#include "FillStyle.h"

// The rows follow the enum order, so each row's Style equals its index. The names must stay
// distinct because both lookups take the first match.
const std::array<TFillStyle, FillStyleCount> FillStyles = {{
    {"fsSolidStart", fsSolidStart},
    {"fsSolidEnd", fsSolidEnd},
    {"fsLeftToRight", fsLeftToRight},
    {"fsRightToLeft", fsRightToLeft},
    {"fsCenterToLeftRight", fsCenterToLeftRight},
    {"fsLeftRightToCenter", fsLeftRightToCenter},
    {"fsTopToBottom", fsTopToBottom},
    {"fsBottomToTop", fsBottomToTop},
    {"fsCenterToTopBottom", fsCenterToTopBottom},
    {"fsTopBottomToCenter", fsTopBottomToCenter},
    {"fsLeftTopToRightBottom", fsLeftTopToRightBottom},
    {"fsRightBottomToLeftTop", fsRightBottomToLeftTop},
    {"fsLeftBottomToRightTop", fsLeftBottomToRightTop},
    {"fsRightTopToLeftBottom", fsRightTopToLeftBottom},
    {"fsCenterToClient", fsCenterToClient},
    {"fsClientToCenter", fsClientToCenter},
    {"fsPyramidLeft", fsPyramidLeft},
    {"fsPyramidRight", fsPyramidRight},
    {"fsPyramidTop", fsPyramidTop},
    {"fsPyramidBottom", fsPyramidBottom},
    {"fsPyramidLeftRight", fsPyramidLeftRight},
    {"fsPyramidTopBottom", fsPyramidTopBottom},
    {"fsPyramidLeftTop", fsPyramidLeftTop},
    {"fsPyramidRightBottom", fsPyramidRightBottom},
    {"fsPyramidLeftBottom", fsPyramidLeftBottom},
    {"fsPyramidRightTop", fsPyramidRightTop},
    {"fsLeftPyramidTop", fsLeftPyramidTop},
    {"fsLeftPyramidBottom", fsLeftPyramidBottom},
    {"fsTopPyramidLeft", fsTopPyramidLeft},
    {"fsTopPyramidRight", fsTopPyramidRight},
    {"fsRightPyramidTop", fsRightPyramidTop},
    {"fsRightPyramidBottom", fsRightPyramidBottom},
    {"fsBottomPyramidLeft", fsBottomPyramidLeft},
    {"fsBottomPyramidRight", fsBottomPyramidRight},
    {"fsLeftToTop", fsLeftToTop},
    {"fsTopToLeft", fsTopToLeft},
    {"fsRightToTop", fsRightToTop},
    {"fsTopToRight", fsTopToRight},
    {"fsLeftToBottom", fsLeftToBottom},
    {"fsBottomToLeft", fsBottomToLeft},
    {"fsRightToBottom", fsRightToBottom},
    {"fsBottomToRight", fsBottomToRight},
}};

namespace {
// Case-insensitive for the ASCII letters only: accented letters must match exactly.
bool SameTextAscii(const QString& a, const char* b) {
  const qsizetype n = a.size();
  qsizetype i = 0;
  // Both strings are walked together until the end of a or the terminating zero of b.
  for (; i < n && b[i]; ++i) {
    char16_t x = a[i].unicode();
    // The cast through unsigned char keeps bytes above 127 as their Latin-1 codes instead of
    // negative values.
    char16_t y = static_cast<unsigned char>(b[i]);
    // Only a to z are raised by 32, so "FSSOLIDEND" matches "fsSolidEnd" while an accented letter
    // matches only itself.
    if (x >= 'a' && x <= 'z')
      x -= 32;
    if (y >= 'a' && y <= 'z')
      y -= 32;
    if (x != y)
      return false;
  }
  // A match needs both strings to end together. For example, "fsSolid" against "fsSolidStart"
  // stops at i = 7, where b[7] is 'S', and gives false.
  return i == n && b[i] == 0;
}
} // namespace

QString FillStyleToName(uint8_t style) {
  // A value of 42 or more matches no row and falls through to the empty string.
  for (const TFillStyle& row : FillStyles)
    if (row.Style == style)
      return QString::fromLatin1(row.Name);
  return QString();
}

TFillType NameToFillStyle(const QString& name) {
  for (const TFillStyle& row : FillStyles)
    if (SameTextAscii(name, row.Name))
      return row.Style;
  // An unknown or empty name gives the first style rather than raising an error.
  return fsSolidStart;
}
