// Pictures of the program, drawn with QPainter so that every pixel is our own.
#include "Resources.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {
// Shared outline colour for the glyphs, the page drawn by DrawPage included; Accent marks the plus
// sign of "new".
const QColor Ink(20, 40, 110);
const QColor Accent(220, 120, 30);

// Draws a page whose top-right corner is cut from (15, 2) to (19, 6); the two lines after the
// polygon draw the folded flap inside that cut.
void DrawPage(QPainter& p) {
  p.setPen(QPen(Ink, 1));
  p.setBrush(Qt::white);
  QPolygon page({{5, 2}, {15, 2}, {19, 6}, {19, 21}, {5, 21}});
  p.drawPolygon(page);
  p.drawLine(15, 2, 15, 6);
  p.drawLine(15, 6, 19, 6);
}
} // namespace

// Starts from a fully transparent 24 x 24 pixmap, so a name matching no branch returns an empty,
// invisible picture. Antialiasing is off so that the integer coordinates below land on whole
// pixels. The bold 12-pixel font is set once for the text glyphs; "label" enlarges it to 18
// pixels.
QPixmap ToolbarPicture(const QString& name) {
  QPixmap pm(24, 24);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing, false);
  QFont f(QStringLiteral("Sans"));
  f.setPixelSize(12);
  f.setBold(true);
  p.setFont(f);
  if (name == QLatin1String("new")) {
    DrawPage(p);
    p.setPen(QPen(Accent, 2));
    p.drawLine(9, 13, 15, 13);
    p.drawLine(12, 10, 12, 16);
  } else if (name == QLatin1String("open")) {
    p.setPen(Ink);
    p.setBrush(QColor(240, 200, 90));
    p.drawRect(2, 7, 18, 13);
    p.drawRect(2, 5, 7, 2);
    p.setBrush(QColor(250, 225, 130));
    p.drawPolygon(QPolygon({{5, 11}, {22, 11}, {19, 20}, {2, 20}}));
  } else if (name == QLatin1String("save")) {
    p.setPen(Ink);
    p.setBrush(QColor(70, 100, 180));
    p.drawRect(3, 3, 17, 17);
    p.setBrush(Qt::white);
    p.drawRect(6, 3, 11, 7);
    p.setBrush(QColor(200, 200, 210));
    p.drawRect(7, 14, 9, 6);
  } else if (name == QLatin1String("pointer")) {
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygon({{7, 3}, {7, 19}, {11, 15}, {14, 21}, {16, 20}, {13, 14}, {18, 14}}));
  } else if (name == QLatin1String("label")) {
    p.setPen(Ink);
    f.setPixelSize(18);
    p.setFont(f);
    p.drawText(QRect(0, 0, 24, 24), Qt::AlignCenter, QStringLiteral("A"));
  } else if (name == QLatin1String("edit")) {
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawRect(1, 7, 21, 10);
    p.setPen(Ink);
    p.drawText(QRect(2, 7, 20, 10), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("ab"));
    p.drawLine(17, 9, 17, 15);
  } else if (name == QLatin1String("memo")) {
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawRect(2, 2, 19, 19);
    p.setPen(Ink);
    // Draws rules at y = 6, 10, 14 and 18; the last one stops at x = 12, like the short final line
    // of a paragraph.
    for (int y = 6; y <= 18; y += 4)
      p.drawLine(5, y, y == 18 ? 12 : 18, y);
  } else if (name == QLatin1String("image")) {
    p.setPen(Qt::black);
    p.setBrush(QColor(170, 210, 250));
    p.drawRect(1, 3, 21, 17);
    p.setBrush(QColor(60, 150, 60));
    p.drawPolygon(QPolygon({{2, 20}, {9, 10}, {14, 16}, {17, 13}, {22, 20}}));
    p.setBrush(QColor(250, 210, 50));
    p.drawEllipse(15, 5, 4, 4);
  } else if (name == QLatin1String("check")) {
    p.setPen(Ink);
    p.setBrush(Qt::white);
    p.drawRect(4, 4, 15, 15);
    p.setPen(QPen(Ink, 2));
    p.drawLine(7, 12, 10, 16);
    p.drawLine(10, 16, 17, 7);
  } else if (name == QLatin1String("combo")) {
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawRect(1, 6, 21, 11);
    p.setBrush(QColor(212, 208, 200));
    p.drawRect(15, 6, 7, 11);
    p.setBrush(Qt::black);
    p.drawPolygon(QPolygon({{16, 10}, {20, 10}, {18, 13}}));
  } else if (name == QLatin1String("addquery")) {
    DrawPage(p);
    p.setPen(QPen(QColor(30, 140, 40), 3));
    p.drawLine(8, 13, 16, 13);
    p.drawLine(12, 9, 12, 17);
  } else if (name == QLatin1String("insertquery")) {
    DrawPage(p);
    p.setPen(QPen(QColor(30, 140, 40), 2));
    p.drawLine(2, 13, 13, 13);
    p.drawLine(9, 9, 13, 13);
    p.drawLine(9, 17, 13, 13);
  } else if (name == QLatin1String("deletequery")) {
    DrawPage(p);
    p.setPen(QPen(QColor(200, 30, 30), 2));
    p.drawLine(8, 9, 16, 17);
    p.drawLine(16, 9, 8, 17);
  } else if (name == QLatin1String("back") || name == QLatin1String("forward")) {
    p.setPen(Ink);
    p.setBrush(QColor(70, 110, 200));
    if (name == QLatin1String("back"))
      p.drawPolygon(QPolygon({{17, 4}, {17, 20}, {6, 12}}));
    else
      p.drawPolygon(QPolygon({{7, 4}, {7, 20}, {18, 12}}));
  }
  return pm;
}

// Converts to non-premultiplied ARGB32 so each scan line can be read as QRgb values with alpha
// kept apart from colour. Transparent pixels are skipped. The others map grey 0…255 onto 128…213
// and keep their alpha, so black becomes 128 and white becomes 128 + 255 / 3 = 213: a washed-out,
// lighter image.
QPixmap Greyed(const QPixmap& picture) {
  QImage img = picture.toImage().convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < img.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < img.width(); ++x) {
      const int a = qAlpha(line[x]);
      if (a == 0)
        continue;
      const int g = 128 + qGray(line[x]) / 3;
      line[x] = qRgba(g, g, g, a);
    }
  }
  return QPixmap::fromImage(img);
}

// The normal picture is drawn once and reused, and its greyed copy becomes the Disabled mode that
// Qt shows for disabled actions.
QIcon ToolbarIcon(const QString& name) {
  const QPixmap normal = ToolbarPicture(name);
  QIcon icon;
  icon.addPixmap(normal, QIcon::Normal);
  icon.addPixmap(Greyed(normal), QIcon::Disabled);
  return icon;
}

// Needs no transparent fill, because the gradient covers every pixel of the 400 x 166 area.
QPixmap SplashPicture() {
  QPixmap pm(400, 166);
  QPainter p(&pm);
  QLinearGradient g(0, 0, 400, 166);
  g.setColorAt(0, QColor(0x4E, 0x7A, 0xAF));
  g.setColorAt(1, QColor(0xA3, 0xBE, 0xDE));
  p.fillRect(pm.rect(), g);
  p.setRenderHint(QPainter::Antialiasing);
  // A stack of question pages with a tick, the program's emblem.
  for (int i = 2; i >= 0; --i) {
    p.setPen(QPen(QColor(30, 50, 90), 1.5));
    p.setBrush(i == 0 ? QColor(255, 255, 255) : QColor(235, 240, 250));
    p.drawRoundedRect(QRectF(28 + i * 8, 30 - i * 6, 78, 100), 6, 6);
  }
  p.setPen(QPen(QColor(40, 150, 60), 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPolyline(QPolygonF({{46, 80}, {62, 98}, {92, 56}}));
  p.setPen(Qt::white);
  QFont f(QStringLiteral("Sans"));
  f.setPixelSize(42);
  f.setBold(true);
  p.setFont(f);
  p.drawText(QRect(130, 36, 260, 56), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Kvizorium"));
  f.setPixelSize(15);
  f.setBold(false);
  p.setFont(f);
  p.drawText(QRect(132, 92, 260, 24), Qt::AlignLeft | Qt::AlignVCenter,
             QStringLiteral("Tesztszerkesztő — 2.0"));
  p.setPen(QColor(30, 50, 90));
  // With a one-pixel pen, a rectangle to 399, 165 traces the outermost pixel row and column of the
  // 400 x 166 picture.
  p.drawRect(0, 0, 399, 165);
  return pm;
}

QPixmap AboutPicture() {
  QPixmap pm(64, 64);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(30, 50, 90), 1.5));
  p.setBrush(Qt::white);
  p.drawRoundedRect(QRectF(10, 4, 44, 56), 5, 5);
  p.setPen(QPen(QColor(40, 150, 60), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPolyline(QPolygonF({{20, 32}, {29, 43}, {45, 20}}));
  return pm;
}
