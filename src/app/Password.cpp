// The password prompt.
#include "Password.h"
#include "Dialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace {
constexpr int MessageWidth = 217;
constexpr int MessageHeight = 30;
} // namespace

TPasswordForm::TPasswordForm(QWidget* parent) : QDialog(parent) {
  // A dialog is a window of its own and would not take the main window's font by itself.
  if (parent) setFont(parent->font());
  setObjectName(QStringLiteral("PasswordForm"));
  setWindowTitle(QStringLiteral("Jelszó!"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
  setFixedSize(235, 114);
  MessageLabel = new QLabel(this);
  MessageLabel->setObjectName(QStringLiteral("MessageLabel"));
  MessageLabel->setTextFormat(Qt::PlainText);
  MessageLabel->setWordWrap(true);
  MessageLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  MessageLabel->setGeometry(8, 8, MessageWidth, MessageHeight);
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

void TPasswordForm::FitMessage() {
  // The face the dialog was laid out for is not on this system and its stand-in is wider: a message
  // that needs more than the two lines planned for pushes the controls below it down instead of being
  // cut off.
  const int extra = std::max(0, MessageLabel->heightForWidth(MessageWidth) - MessageHeight);
  MessageLabel->setGeometry(8, 8, MessageWidth, MessageHeight + extra);
  PasswordLabel->move(8, 48 + extra);
  PasswordEdit->move(52, 44 + extra);
  OKButton->move(70, 80 + extra);
  CancelButton->move(150, 80 + extra);
  setFixedSize(235, 114 + extra);
}

bool TPasswordForm::Prompt(const QString& message, const QString& expectedPassword) {
  MessageLabel->setText(message);
  FitMessage();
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

void TPasswordForm::CancelButtonClick() {
  reject();
}
