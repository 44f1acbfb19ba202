// A number field without step buttons: it accepts digits (and, where allowed, the signs and the decimal
// separator), refusing other characters with a beep; Up and Down step the value by 1 within its range.
#pragma once
#include <QLineEdit>

class TNumberEdit : public QLineEdit {
  Q_OBJECT
public:
  explicit TNumberEdit(QWidget* parent = nullptr);

  // The range used by stepping and by Clamped(); without one, stepping is unlimited.
  void SetRange(int minimum, int maximum);
  void ClearRange() { hasRange_ = false; }
  bool HasRange() const { return hasRange_; }
  int Minimum() const { return min_; }
  int Maximum() const { return max_; }
  // Whether '+', '-' and the decimal separator may be typed (digits always may).
  void SetDigitsOnly(bool value) { digitsOnly_ = value; }

  // The text read as a whole number; a text that is not one counts as the fallback.
  int Value(int fallback) const;
  // Shows a number.
  void SetValue(int value) { setText(QString::number(value)); }
  // value brought into the range, when the field has one.
  int Clamped(int value) const;

signals:
  // Enter was pressed in the field.
  void EnterPressed();

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

signals:
  void Left();

private:
  bool hasRange_ = false;
  bool digitsOnly_ = false;
  int min_ = 0;
  int max_ = 0;
};
