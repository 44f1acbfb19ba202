// Design surface window.
#include "Editor.h"
#include "Colors.h"
#include "Document.h"
#include "Font.h"

TEditorForm::TEditorForm(TTestDocument& document, QWidget* parent) : QWidget(parent), doc_(document) {
  setWindowTitle(QStringLiteral("Kérdés szerkesztése"));
  setFixedSize(SurfaceWidth, SurfaceHeight);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, ToQColor(clBtnFace));
  setPalette(pal);
  TFont defaultFont;
  setFont(defaultFont.ToQFont());
}

QPoint TEditorForm::SnapToGrid(int x, int y) const {
  auto snap = [this](int v) { return ((v + (GridSize - 1) / 2) / GridSize) * GridSize; };
  return QPoint(snap(x), snap(y));
}

void TEditorForm::KeepInside(QWidget* object) const {
  int x = object->x(), y = object->y();
  if (x + object->width() < 10)
    x = 0;
  if (y + object->height() < 10)
    y = 0;
  if (x > SurfaceWidth - 10)
    x = SurfaceWidth - object->width();
  if (y > SurfaceHeight - 10)
    y = SurfaceHeight - object->height();
  object->move(x, y);
}

void TEditorForm::PlaceHandles(QWidget*) {}
