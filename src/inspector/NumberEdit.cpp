// Number field behaviour.
#include "NumberEdit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLocale>

TNumberEdit::TNumberEdit(QWidget* parent) : QLineEdit(parent) {}

void TNumberEdit::SetRange(int minimum, int maximum) {
  hasRange_ = true;
  min_ = minimum;
  max_ = maximum;
}

int TNumberEdit::Value(int fallback) const {
  bool ok = false;
  const int v = text().trimmed().toInt(&ok);
  return ok ? v : fallback;
}

int TNumberEdit::Clamped(int value) const {
  if (!hasRange_)
    return value;
  return qBound(min_, value, max_);
}

void TNumberEdit::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  if (key == Qt::Key_Up || key == Qt::Key_Down) {
    // When the text is not a whole number, stepping starts from the range's minimum, or 0 without
    // a range. For example, with range 1..10 and the text "abc", Up shows Clamped(2) = 2 and Down
    // shows Clamped(0) = 1.
    const int start = Value(hasRange_ ? min_ : 0);
    SetValue(Clamped(start + (key == Qt::Key_Up ? 1 : -1)));
    event->accept();
    return;
  }
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    emit EnterPressed();
    event->accept();
    return;
  }
  const QString t = event->text();
  // Only printable characters typed without Ctrl or Alt are filtered, so shortcuts and editing
  // keys such as Backspace still reach QLineEdit.
  if (!t.isEmpty() && t.at(0).isPrint() && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
    const QChar c = t.at(0);
    // The decimal separator is the current locale's. With digitsOnly_ set, only digits pass.
    const bool allowed = c.isDigit() ||
                         (!digitsOnly_ && (c == QLatin1Char('+') || c == QLatin1Char('-') ||
                                           c == QLocale().decimalPoint().at(0)));
    if (!allowed) {
      QApplication::beep();
      event->accept();
      return;
    }
  }
  QLineEdit::keyPressEvent(event);
}

void TNumberEdit::focusOutEvent(QFocusEvent* event) {
  // The base handling runs first, so Left is emitted after the field has lost focus.
  QLineEdit::focusOutEvent(event);
  emit Left();
}
