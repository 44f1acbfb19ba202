// Stored font <-> QFont.
#include "Font.h"

QFont TFont::ToQFont() const {
  QFont f(Name);
  f.setPointSize(Size > 0 ? Size : 8);
  f.setBold(Bold);
  f.setItalic(Italic);
  f.setUnderline(Underline);
  f.setStrikeOut(StrikeOut);
  if (Pitch == TFontPitch::fpFixed) {
    f.setFixedPitch(true);
    f.setStyleHint(QFont::TypeWriter);
  } else if (Name == QLatin1String("MS Sans Serif")) {
    // The classic dialog face is not on Linux; ask for a sans-serif face of the same size.
    f.setStyleHint(QFont::SansSerif);
  }
  return f;
}

void TFont::AssignQFont(const QFont& font) {
  Name = font.family();
  Size = font.pointSize() > 0 ? font.pointSize() : Size;
  Bold = font.bold();
  Italic = font.italic();
  Underline = font.underline();
  StrikeOut = font.strikeOut();
  Pitch = font.fixedPitch() ? TFontPitch::fpFixed : TFontPitch::fpDefault;
}
