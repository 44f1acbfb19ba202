// The password prompt: guards opening a protected test and deleting a protected test type. It ends
// with OK only when the expected password was typed exactly.
#pragma once
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class TPasswordForm : public QDialog {
  Q_OBJECT
public:
  explicit TPasswordForm(QWidget* parent = nullptr);

  QLabel* MessageLabel;
  QLabel* PasswordLabel;
  QLineEdit* PasswordEdit;
  QPushButton* OKButton;
  QPushButton* CancelButton;
  // The password that must be typed; set by the caller before showing the prompt.
  QString ExpectedPassword;

  // Shows the prompt through the modal seam with the message and an empty field; true when the
  // expected password was given, false when the prompt was cancelled or closed.
  bool Prompt(const QString& message, const QString& expectedPassword);

  void OkButtonClick();
  void CancelButtonClick();

private:
  void FitMessage();
};
