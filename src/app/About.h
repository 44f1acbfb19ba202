// The about box.
#pragma once
#include <QDialog>

class QPushButton;

class TAboutForm : public QDialog {
  Q_OBJECT
public:
  explicit TAboutForm(QWidget* parent = nullptr);
  // Created in the constructor and owned by the dialog.
  QPushButton* OKButton;
};
