// The password protection dialog.
#include "Protection.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// The dialog uses fixed coordinates and a fixed size, and it takes the parent's font.
TProtectionForm::TProtectionForm(QWidget* parent) : QDialog(parent) {
  if (parent) setFont(parent->font());
  setObjectName(QStringLiteral("ProtectionForm"));
  setWindowTitle(QStringLiteral("Jelszavas védelem"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
  setFixedSize(209, 104);
  ProtCheckBox = new QCheckBox(QStringLiteral("Teszt védelme jelszó segítségével"), this);
  ProtCheckBox->setObjectName(QStringLiteral("ProtCheckBox"));
  ProtCheckBox->setGeometry(8, 8, 193, 17);
  PasswordLabel = new QLabel(QStringLiteral("Jelszó:"), this);
  PasswordLabel->setGeometry(8, 40, 40, 14);
  PasswordEdit = new QLineEdit(this);
  PasswordEdit->setObjectName(QStringLiteral("PasswordEdit"));
  PasswordEdit->setEchoMode(QLineEdit::Password);
  PasswordEdit->setGeometry(52, 36, 149, 21);
  PasswordLabel->setBuddy(PasswordEdit);
  OKButton = new QPushButton(QStringLiteral("&OK"), this);
  OKButton->setObjectName(QStringLiteral("OKButton"));
  OKButton->setGeometry(67, 71, 75, 25);
  OKButton->setDefault(true);
  // clicked is emitted only on user clicks, not on setChecked, so code that sets the box must call
  // ProtCheckBoxClick itself.
  connect(ProtCheckBox, &QCheckBox::clicked, this, &TProtectionForm::ProtCheckBoxClick);
  // OK accepts the dialog as it is; closing the window rejects it.
  connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
}

void TProtectionForm::ProtCheckBoxClick() {
  const bool on = ProtCheckBox->isChecked();
  PasswordEdit->setEnabled(on);
  // While unchecked, the field's base takes the active button colour, so it matches the dialog
  // face instead of showing an empty white field. All three colour groups are set, so the colour
  // holds when the window is inactive and when the field is disabled.
  QPalette p = PasswordEdit->palette();
  const QColor face = p.color(QPalette::Active, QPalette::Button);
  for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
    p.setColor(g, QPalette::Base, on ? QColor(Qt::white) : face);
  PasswordEdit->setPalette(p);
}
