// Check box drawing and its click rule.
#include "TestCheckBox.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

TCustomTestCheckBox::TCustomTestCheckBox(QWidget* parent) : QWidget(parent) { resize(85, 17); }

void TCustomTestCheckBox::SetCaption(const QString& caption) {
  caption_ = caption;
  update();
}

void TCustomTestCheckBox::SetChecked(bool value) {
  if (value == checked_)
    return;
  checked_ = value;
  update();
}

void TCustomTestCheckBox::SetDesigning(bool value) {
  if (value == designing_)
    return;
  designing_ = value;
  update();
}

void TCustomTestCheckBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setFont(font());
  const QRect box(0, (height() - 13) / 2, 13, 13);
  p.fillRect(box, Qt::white);
  p.setPen(Qt::darkBlue);
  p.drawRect(box.adjusted(0, 0, -1, -1));
  if (checked_)
    p.drawText(box, Qt::AlignCenter, QStringLiteral("✓"));
  p.setPen(palette().windowText().color());
  p.drawText(QRect(17, 0, width() - 17, height()), Qt::AlignVCenter | Qt::AlignLeft, caption_);
}

void TCustomTestCheckBox::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && !designing_)
    SetChecked(!checked_);
  QWidget::mousePressEvent(event);
}

void TCustomTestCheckBox::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange)
    update();
  QWidget::changeEvent(event);
}
