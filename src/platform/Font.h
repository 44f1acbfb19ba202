// A font as the program stores it: face name, size in points, Windows character set, pitch, colour and
// the four styles. QFont has no character set or colour, so the stored record is kept beside it.
#pragma once
#include "Colors.h"
#include <QFont>
#include <QString>
#include <cstdint>

enum class TFontPitch : uint8_t { fpDefault = 0, fpVariable = 1, fpFixed = 2 };

constexpr uint8_t DEFAULT_CHARSET = 1;
constexpr uint8_t EASTEUROPE_CHARSET = 238;

struct TFont {
  QString Name = QStringLiteral("MS Sans Serif");
  int Size = 8;
  uint8_t Charset = DEFAULT_CHARSET;
  TFontPitch Pitch = TFontPitch::fpDefault;
  TColor Color = clWindowText;
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  bool StrikeOut = false;

  // The font to draw with. The face name is kept even where it does not exist; Qt picks a fallback.
  QFont ToQFont() const;
  // Takes name, size, pitch and styles from a QFont (character set and colour stay).
  void AssignQFont(const QFont& font);

  bool operator==(const TFont&) const = default;
};
