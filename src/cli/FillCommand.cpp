// kvizorium-tool fill: draws one fill effect on a white bitmap and writes it as PNG or 24-bit BMP.
#include "Commands.h"
#include "TestGraph.h"

#include <QFileInfo>
#include <QImage>
#include <QImageWriter>

namespace {
// Prints the usage text and gives exit code 2, the code for bad arguments.
int Usage() {
  Err(QStringLiteral(
      "usage: kvizorium-tool fill STYLE WIDTH HEIGHT START END OUT\n"
      "  STYLE  a style name (any letter case) or its number 0...255\n"
      "  START, END  colour values, decimal or $-prefixed hexadecimal (red in the low byte)\n"
      "  OUT    a .png or .bmp file\n"));
  return 2;
}

// A decimal number is tried first, and any number up to 255 is taken even though DrawFillEffect
// draws nothing for one above 41. Otherwise the whole text must equal a name in FillStyles in any
// letter case, so a prefix of a name or a name with extra characters fails.
bool ParseStyle(const QString& text, uint8_t& style) {
  bool ok = false;
  const uint number = text.toUInt(&ok, 10);
  if (ok)
    return number <= 255 ? (style = uint8_t(number), true) : false;
  // Unlike the file reader, the tool refuses a name it does not know instead of taking fsSolidStart.
  for (const TFillStyle& s : FillStyles)
    if (text.compare(QLatin1String(s.Name), Qt::CaseInsensitive) == 0 && text.size() == int(strlen(s.Name))) {
      style = s.Style;
      return true;
    }
  return false;
}

bool ParseColor(const QString& text, TColor& color) {
  bool ok = false;
  // "$FF" parses the rest as hexadecimal and gives 255, pure red, the same as "255"; a bare "$" or
  // a value above 0xFFFFFFFF fails.
  const qulonglong v = text.startsWith(QLatin1Char('$')) ? text.mid(1).toULongLong(&ok, 16) : text.toULongLong(&ok, 10);
  if (!ok || v > 0xFFFFFFFFull)
    return false;
  color = TColor(v);
  return true;
}

bool ParseSize(const QString& text, int& value) {
  bool ok = false;
  value = text.toInt(&ok);
  // Zero, negatives and sizes over 8192 are refused, so the fill rectangle below always has area.
  return ok && value > 0 && value <= 8192;
}
} // namespace

// Arguments are checked in the order style, size, colours, suffix, and each failure gives 2 before
// anything is drawn; only a bitmap that cannot be made or a file that cannot be written gives 1.
int FillCommand(const QStringList& args) {
  if (args.size() != 6)
    return Usage();
  uint8_t style = 0;
  int width = 0, height = 0;
  TColor start = 0, end = 0;
  if (!ParseStyle(args[0], style)) {
    Err(QStringLiteral("fill: unknown style \"%1\"\n").arg(args[0]));
    return 2;
  }
  if (!ParseSize(args[1], width) || !ParseSize(args[2], height)) {
    Err(QStringLiteral("fill: WIDTH and HEIGHT must be whole numbers from 1 to 8192\n"));
    return 2;
  }
  if (!ParseColor(args[3], start) || !ParseColor(args[4], end)) {
    Err(QStringLiteral("fill: a colour is a decimal or $-prefixed hexadecimal 32-bit value\n"));
    return 2;
  }
  const QString out = args[5];
  const QString suffix = QFileInfo(out).suffix().toLower();
  if (suffix != QLatin1String("png") && suffix != QLatin1String("bmp")) {
    Err(QStringLiteral("fill: OUT must end in .png or .bmp\n"));
    return 2;
  }
  QImage bitmap = NewWhiteBitmap(width, height);
  if (bitmap.isNull()) {
    Err(QStringLiteral("fill: not enough memory for a %1 x %2 bitmap\n").arg(width).arg(height));
    return 1;
  }
  {
    TRasterCanvas canvas(bitmap);
    // The rectangle covers the whole bitmap, so the effect leaves no white margin.
    DrawFillEffect(canvas, TRect{0, 0, width, height}, start, end, style);
  }
  // Both writers get a plain 24-bit image: Qt writes BMPs of it with 24 bits per pixel.
  const QImage rgb = bitmap.convertToFormat(QImage::Format_RGB888);
  QImageWriter writer(out, suffix.toLatin1());
  if (!writer.write(rgb)) {
    Err(QStringLiteral("fill: cannot write \"%1\": %2\n").arg(out, writer.errorString()));
    return 1;
  }
  return 0;
}
