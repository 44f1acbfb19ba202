// The password prompt.
#include "Password.h"
#include "Dialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TPasswordForm::TPasswordForm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("PasswordForm"));
  setWindowTitle(QStringLiteral("Jelszó!"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
  setFixedSize(235, 114);
  MessageLabel = new QLabel(this);
  MessageLabel->setObjectName(QStringLiteral("MessageLabel"));
  MessageLabel->setWordWrap(true);
  MessageLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  MessageLabel->setGeometry(8, 8, 217, 30);
  PasswordLabel = new QLabel(QStringLiteral("Jelszó:"), this);
  PasswordLabel->setGeometry(8, 48, 40, 16);
  PasswordEdit = new QLineEdit(this);
  PasswordEdit->setObjectName(QStringLiteral("PasswordEdit"));
  PasswordEdit->setEchoMode(QLineEdit::Password);
  PasswordEdit->setGeometry(52, 44, 173, 21);
  PasswordLabel->setBuddy(PasswordEdit);
  OKButton = new QPushButton(QStringLiteral("&OK"), this);
  OKButton->setObjectName(QStringLiteral("OKButton"));
  OKButton->setGeometry(70, 80, 75, 25);
  OKButton->setDefault(true);
  CancelButton = new QPushButton(QStringLiteral("&Mégse"), this);
  CancelButton->setObjectName(QStringLiteral("CancelButton"));
  CancelButton->setGeometry(150, 80, 75, 25);
  // Esc closes the prompt without OK (QDialog's own reject on Esc).
  connect(OKButton, &QPushButton::clicked, this, &TPasswordForm::OkButtonClick);
  connect(CancelButton, &QPushButton::clicked, this, &TPasswordForm::CancelButtonClick);
}

bool TPasswordForm::Prompt(const QString& message, const QString& expectedPassword) {
  MessageLabel->setText(message);
  ExpectedPassword = expectedPassword;
  PasswordEdit->clear();
  PasswordEdit->setFocus();
  return Dialogs().Exec(this) == QDialog::Accepted;
}

void TPasswordForm::OkButtonClick() {
  if (PasswordEdit->text() == ExpectedPassword) {
    accept();
    return;
  }
  Dialogs().ShowMessage(QStringLiteral("A jelszó nem megfelelő!"));
  PasswordEdit->setFocus();
}

void TPasswordForm::CancelButtonClick() { reject(); }
