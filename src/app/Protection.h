// The password protection dialog of a test: a check box and the masked password field.
#pragma once
#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TProtectionForm : public QDialog {
  Q_OBJECT
public:
  explicit TProtectionForm(QWidget* parent = nullptr);

  QCheckBox* ProtCheckBox;
  QLabel* PasswordLabel;
  QLineEdit* PasswordEdit;
  QPushButton* OKButton;

  // The field is enabled (window colour) exactly while the box is checked; otherwise button face.
  void ProtCheckBoxClick();
};
