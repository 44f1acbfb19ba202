// The test settings dialog.
#include "TestSetup.h"
#include "Dialogs.h"
#include "Document.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QPushButton>

TTestSetupForm::TTestSetupForm(TTestDocument& doc, QWidget* parent) : QDialog(parent), doc_(doc) {
  // A dialog is a window of its own and would not take the main window's font by itself.
  if (parent) setFont(parent->font());
  setObjectName(QStringLiteral("TestSetupForm"));
  setWindowTitle(QStringLiteral("Teszt beállításai"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
  setFixedSize(281, 105);
  StepCheck = new QCheckBox(QStringLiteral("Kérdések közti lépegetés engedéjezése"), this);
  StepCheck->setObjectName(QStringLiteral("StepCheck"));
  StepCheck->setGeometry(8, 8, 265, 17);
  ExitCheck = new QCheckBox(QStringLiteral("Tesztből való kilépés engedélyezése a"), this);
  ExitCheck->setObjectName(QStringLiteral("ExitCheck"));
  ExitCheck->setGeometry(8, 32, 265, 17);
  ExitLabel = new QLabel(QStringLiteral("teszt vége előtt"), this);
  ExitLabel->setObjectName(QStringLiteral("ExitLabel"));
  ExitLabel->setGeometry(26, 49, 200, 14);
  ExitLabel->setBuddy(ExitCheck);
  ExitLabel->installEventFilter(this);
  OKButton = new QPushButton(QStringLiteral("OK"), this);
  OKButton->setObjectName(QStringLiteral("OKButton"));
  OKButton->setGeometry(103, 72, 75, 25);
  OKButton->setDefault(true);
  StepCheck->setChecked(true);
  ExitCheck->setChecked(true);

  // Only the user's clicks change the document; filling the boxes from a file does not.
  connect(StepCheck, &QCheckBox::clicked, this, [this] { doc_.Modified = true; });
  connect(ExitCheck, &QCheckBox::clicked, this, [this] { doc_.Modified = true; });
  connect(OKButton, &QPushButton::clicked, this, &TTestSetupForm::OKButtonClick);
}

bool TTestSetupForm::StepAllowed() const {
  return StepCheck->isChecked();
}
bool TTestSetupForm::ExitAllowed() const {
  return ExitCheck->isChecked();
}

void TTestSetupForm::SetSettings(bool stepAllowed, bool exitAllowed) {
  StepCheck->setChecked(stepAllowed);
  ExitCheck->setChecked(exitAllowed);
}

void TTestSetupForm::OKButtonClick() {
  if (StepCheck->isChecked()) {
    for (const TTestQuery* q : doc_.Queries) {
      if (q->Timed) {
        Dialogs().ShowMessage(QStringLiteral("A teszt tartalmaz olyan kérdést, amely időre megy, ezért ez a "
                                             "kérdések közti lépegetést nem lehet engedélyezni!"));
        return;
      }
    }
  }
  accept();
}

bool TTestSetupForm::eventFilter(QObject* watched, QEvent* event) {
  // The second line of the early-exit caption belongs to its check box: a click on it focuses the box.
  if (watched == ExitLabel && event->type() == QEvent::MouseButtonPress)
    ExitCheck->setFocus(Qt::MouseFocusReason);
  return QDialog::eventFilter(watched, event);
}
