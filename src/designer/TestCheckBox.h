// The self-drawn check box: a box picture (ticked or empty) and the caption beside it. Also the lookup of
// the control pictures compiled into the program.
#pragma once
#include <QImage>
#include <QWidget>
#include <functional>

class QMouseEvent;

// A control picture by resource name ("CHECKED", "UNCHECKED", "COMBOBUTTON"), letter case ignored; a
// null image for a name that is not there.
QImage LoadControlBitmap(const QString& name);

class TCustomTestCheckBox : public QWidget {
  Q_OBJECT
public:
  explicit TCustomTestCheckBox(QWidget* parent = nullptr);

  QString Caption() const { return caption_; }
  void SetCaption(const QString& caption);
  bool Checked() const { return checked_; }
  // Stores and repaints at once when the value differs; an equal value does nothing.
  void SetChecked(bool value);
  // On the design surface a check box ignores clicks: they select and drag it instead of ticking it.
  bool Designing() const { return designing_; }
  void SetDesigning(bool value);

  // The pictures, loaded at creation; each box keeps its own copy.
  QImage CheckedBitmap;
  QImage UncheckedBitmap;

  // The mouse reactions of the object. A left press off the design surface has already inverted
  // Checked when OnMouseDown runs.
  std::function<void(QMouseEvent*)> OnMouseDown;
  std::function<void(QMouseEvent*)> OnMouseMove;
  std::function<void(QMouseEvent*)> OnMouseUp;

  // Width = caption width + 17; height = caption height when above 16, else 17.
  void AdjustBounds();

signals:
  void Click();

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  QString caption_;
  bool checked_ = false;
  bool designing_ = false;
};
