// The main window's test file commands: SaveTest and LoadTest.
#include "Dialogs.h"
#include "Errors.h"
#include "Forms.h"
#include "Main.h"
#include "Password.h"
#include "Table.h"
#include "TestFileIO.h"
#include "TestSetup.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

void TMainForm::SaveTest(const QString& path) {
  // The new file is written completely beside the old one and only then takes its place, so that a
  // failure half-way (a full disk, a lost device) never costs the previous version of the test.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly))
    throw EFCreateError(QStringLiteral("Cannot create file \"%1\". %2").arg(path, file.errorString()));
  TTestFileHeader header{Doc.Protected, Doc.TestPassword};
  WriteTestFile(file, header, TestSetupForm ? TestSetupForm->StepAllowed() : false,
                TestSetupForm ? TestSetupForm->ExitAllowed() : true, Doc.Queries,
                TableForm ? TableForm->Rows() : TTableRows());
  if (!file.commit())
    throw EWriteError(QStringLiteral("Cannot write file \"%1\". %2").arg(path, file.errorString()));
  Doc.Modified = false;
}

bool TMainForm::LoadTest(const QString& path) {
  if (!QFileInfo::exists(path))
    return false;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    throw EFOpenError(QStringLiteral("Cannot open file \"%1\". %2").arg(path, file.errorString()));
  TTestFileContent content;
  try {
    content.Header = ReadTestHeader(file);
  } catch (const EKvzError& e) {
    throw EReadError(QStringLiteral("%1: %2").arg(path, e.Message()));
  }
  if (content.Header.Protected &&
      !(PasswordForm &&
        PasswordForm->Prompt(QStringLiteral("A teszt jelszóval védett! Ha szertne a teszttel dolgozni kérem adja "
                                            "meg a szükséges jelszót!"),
                             content.Header.Password)))
    return false;
  // The whole file is read before anything of the open test is touched.
  const int32_t counter = Doc.ComponentCounter;
  Doc.ComponentCounter = -1;
  try {
    ReadTestBody(file, content);
  } catch (const EKvzError& e) {
    Doc.ComponentCounter = counter;
    throw EReadError(QStringLiteral("%1: %2").arg(path, e.Message()));
  }

  ClearTest();
  Doc.FileName = path;
  Doc.Protected = content.Header.Protected;
  Doc.TestPassword = content.Header.Password;
  if (TestSetupForm)
    TestSetupForm->SetSettings(content.StepAllowed, content.ExitAllowed);
  TTestQuery* empty = Doc.CurrentQuery; // the detached empty question ClearTest made current
  Doc.Queries = content.TakeQueries();
  if (TableForm)
    TableForm->SetRows(content.Rows);
  // Show question 1 in place of the empty page.
  SetCurrentQuery(Doc.Queries.first());
  Doc.QueryIndex = 1;
  delete empty;
  return true;
}
