// Program entry: splash, title, windows in their order, message loop.
#include "Application.h"
#include "About.h"
#include "DIBImage.h"
#include "Dialogs.h"
#include "Editor.h"
#include "Errors.h"
#include "Forms.h"
#include "Kerdes.h"
#include "Password.h"
#include "PictEdit.h"
#include "Table.h"
#include "TestSetup.h"
#include "Main.h"
#include "NewType.h"
#include "Protection.h"
#include "Save.h"
#include "QtDialogs.h"
#include "Setup.h"
#include "Splash.h"
#include "StandardGraphics.h"

#include <QThread>

// Set by CreateForms and reset to null by DestroyForms.
TMainForm* MainForm = nullptr;
TSetupForm* SetupForm = nullptr;
TEditorForm* EditorForm = nullptr;
TAboutForm* AboutForm = nullptr;
TTableForm* TableForm = nullptr;
TPasswordForm* PasswordForm = nullptr;
TKerdesForm* KerdesForm = nullptr;
TTestSetupForm* TestSetupForm = nullptr;
TPictureEditForm* PictureEditForm = nullptr;
TSaveForm* SaveForm = nullptr;
TProtectionForm* ProtectionForm = nullptr;
TNewTypeForm* NewTypeForm = nullptr;

// The order matters: the editor takes the setup form's settings, and the store dialog must exist
// before the new-type form that takes it.
void CreateForms() {
  MainForm = new TMainForm;
  SetupForm = new TSetupForm(MainForm);
  EditorForm = new TEditorForm(MainForm->Doc);
  EditorForm->SetSettings(&SetupForm->Settings);
  MainForm->AttachEditor(EditorForm);
  TableForm = new TTableForm(MainForm->Doc, MainForm);
  // The store dialog reads the test types; the main window has made the data folder by now.
  SaveForm = new TSaveForm(MainForm);
  // PasswordForm is read at call time, since it is created after the store dialog; with none the
  // prompt returns false.
  SaveForm->PasswordPrompt = [](const QString& message, const QString& expected) {
    return PasswordForm && PasswordForm->Prompt(message, expected);
  };
  ProtectionForm = new TProtectionForm(MainForm);
  PasswordForm = new TPasswordForm(MainForm);
  NewTypeForm = new TNewTypeForm(SaveForm, MainForm);
  SaveForm->NewTypeForm = NewTypeForm;
  KerdesForm = new TKerdesForm(MainForm);
  TestSetupForm = new TTestSetupForm(MainForm->Doc, MainForm);
  AboutForm = new TAboutForm(MainForm);
  PictureEditForm = new TPictureEditForm(MainForm);
}

void DestroyForms() {
  delete MainForm; // owns the design surface and the dialogs
  MainForm = nullptr;
  // The other forms are only reset here, not deleted, so no stale pointer is kept.
  SetupForm = nullptr;
  EditorForm = nullptr;
  AboutForm = nullptr;
  TableForm = nullptr;
  PasswordForm = nullptr;
  KerdesForm = nullptr;
  TestSetupForm = nullptr;
  PictureEditForm = nullptr;
  SaveForm = nullptr;
  ProtectionForm = nullptr;
  NewTypeForm = nullptr;
}

TKvzApplication::TKvzApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TKvzApplication::notify(QObject* receiver, QEvent* event) {
  bool result = false;
  // result stays false if the wrapped call does not complete.
  RunGuarded([&] { result = QApplication::notify(receiver, event); });
  return result;
}

int RunKvizorium(int argc, char** argv) {
  TKvzApplication app(argc, argv);
  TQtDialogs dialogs;
  SetDialogs(&dialogs);

  auto* splash = new TSplashForm;
  splash->show();
  // Painted and processed before the 2-second sleep, which blocks the event loop.
  splash->repaint();
  QApplication::processEvents();
  QThread::msleep(2000);

  SetApplicationTitle(QStringLiteral("Kvizorium"));
  QApplication::setApplicationName(QStringLiteral("Kvizorium"));
  // Picture classes are registered before the forms are created.
  RegisterStandardGraphics();
  RegisterDIBGraphic();
  CreateForms();

  splash->hide();
  delete splash;

  MainForm->showMaximized();
  QObject::connect(&app, &QApplication::lastWindowClosed, &app, &QApplication::quit);
  const int code = app.exec();
  // The forms go before the dialog handler is cleared; dialogs is a local that ends with this
  // function.
  DestroyForms();
  SetDialogs(nullptr);
  return code;
}
