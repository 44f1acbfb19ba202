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
