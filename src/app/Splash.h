// The splash window shown while the program starts: borderless, centred, one picture.
#pragma once
#include <QWidget>

class TSplashForm : public QWidget {
  Q_OBJECT
public:
  explicit TSplashForm(QWidget* parent = nullptr);

protected:
  void paintEvent(QPaintEvent* event) override;
};
