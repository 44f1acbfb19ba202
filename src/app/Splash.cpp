// Splash window.
#include "Splash.h"
#include "Dialogs.h"
#include "Resources.h"

#include <QPainter>

TSplashForm::TSplashForm(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setFixedSize(400, 166);
  CenterOnScreen(this);
}

// Draws the whole picture at each paint event, and SplashPicture builds that picture anew each
// time.
void TSplashForm::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawPixmap(0, 0, SplashPicture());
}
