// The self-drawn check box: a box picture (ticked or empty) and the caption beside it.
#pragma once
#include <QWidget>

class TCustomTestCheckBox : public QWidget {
  Q_OBJECT
public:
  explicit TCustomTestCheckBox(QWidget* parent = nullptr);

  QString Caption() const { return caption_; }
  void SetCaption(const QString& caption);
  bool Checked() const { return checked_; }
  void SetChecked(bool value);
  // On the design surface a check box ignores clicks: they select and drag it instead of ticking it.
  bool Designing() const { return designing_; }
  void SetDesigning(bool value);

signals:
  void Click();

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  QString caption_;
  bool checked_ = false;
  bool designing_ = false;
};
