// Check box drawing and its click rule; the control pictures.
#include "TestCheckBox.h"

#include <QDir>
#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

// The resources live in this static library: registered explicitly, since nothing else references them.
// (Q_INIT_RESOURCE declares its function in the enclosing namespace, so this stays at global scope.)
static bool RegisterControlResources() {
  Q_INIT_RESOURCE(controls);
  return true;
}

static void InitControlResources() {
  static const bool done = RegisterControlResources();
  (void)done;
}

QImage LoadControlBitmap(const QString& name) {
  InitControlResources();
  const QDir dir(QStringLiteral(":/bitmaps"));
  for (const QString& file : dir.entryList(QDir::Files))
    if (QFileInfo(file).completeBaseName().compare(name, Qt::CaseInsensitive) == 0)
      return QImage(dir.filePath(file));
  return QImage();
}

TCustomTestCheckBox::TCustomTestCheckBox(QWidget* parent) : QWidget(parent) {
  resize(85, 17);
  CheckedBitmap = LoadControlBitmap(QStringLiteral("Checked"));
  UncheckedBitmap = LoadControlBitmap(QStringLiteral("UnChecked"));
}

void TCustomTestCheckBox::AdjustBounds() {
  const QFontMetrics fm(font());
  const int textHeight = fm.height();
  resize(fm.horizontalAdvance(caption_) + 17, textHeight > 16 ? textHeight : 17);
}

void TCustomTestCheckBox::SetCaption(const QString& caption) {
  caption_ = caption;
  AdjustBounds();
  repaint();
}

void TCustomTestCheckBox::SetChecked(bool value) {
  if (value == checked_)
    return;
  checked_ = value;
  repaint();
}

void TCustomTestCheckBox::SetDesigning(bool value) {
  if (value == designing_)
    return;
  designing_ = value;
  repaint();
}

void TCustomTestCheckBox::paintEvent(QPaintEvent*) {
  // The size follows caption and font; it is normally already right (set when either changed).
  AdjustBounds();
  QPainter p(this);
  p.setFont(font());
  const QFontMetrics fm(font());
  // Nothing but the picture and the text: the surface shows through around them.
  p.drawImage(QPoint(0, (height() - 13) / 2), checked_ ? CheckedBitmap : UncheckedBitmap);
  p.setPen(palette().color(QPalette::WindowText));
  p.drawText(QPoint(17, (height() - fm.height()) / 2 + fm.ascent()), caption_);
}

void TCustomTestCheckBox::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && !designing_)
    SetChecked(!checked_);
  event->accept();
  if (OnMouseDown)
    OnMouseDown(event);
}

void TCustomTestCheckBox::mouseMoveEvent(QMouseEvent* event) {
  event->accept();
  if (OnMouseMove)
    OnMouseMove(event);
}

void TCustomTestCheckBox::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  if (OnMouseUp)
    OnMouseUp(event);
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
    emit Click();
}

void TCustomTestCheckBox::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::FontChange) {
    AdjustBounds();
    repaint();
  }
}
