// The main window's Ctrl+T and Ctrl+B: the evaluation table and test settings dialogs are created once
// with the other windows and opened, prepared, through the modal seam while a test is open.
#include "About.h"
#include "Forms.h"
#include "Kerdes.h"
#include "Main.h"
#include "Password.h"
#include "Paths.h"
#include "ScriptedDialogs.h"
#include "Table.h"
#include "TestSetup.h"

#include <QAction>
#include <QLineEdit>
#include <QSpinBox>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Each test gets a fresh temporary program folder and a full set of forms. TScriptedDialogsScope
// answers modal dialogs instead of showing them and records what was opened, so the tests read
// `scope.dialogs` afterwards.
class StoreMenuTest : public ::testing::Test {
protected:
  // `SetProgramFolder` runs before `CreateForms`. An invalid temporary directory ends `SetUp`
  // before any form is created.
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    SetProgramFolder(dir.path());
    CreateForms();
  }
  void TearDown() override {
    DestroyForms();
    SetProgramFolder(QString());
  }
  QTemporaryDir dir;
  TScriptedDialogsScope scope;
};
} // namespace

TEST_F(StoreMenuTest, DialogsAreCreatedOnceInTheirOrder) {
  ASSERT_TRUE(TableForm && PasswordForm && KerdesForm && TestSetupForm && AboutForm);
  const QObjectList children = MainForm->children();
  // `indexOf` gives -1 for an object that is not a child of `MainForm`. The first check that
  // `TableForm` is at an index of at least 0 keeps the ordering comparisons from passing on
  // missing children.
  const auto at = [&](QObject* o) { return children.indexOf(o); };
  EXPECT_GE(at(TableForm), 0);
  EXPECT_LT(at(TableForm), at(PasswordForm));
  EXPECT_LT(at(PasswordForm), at(KerdesForm));
  EXPECT_LT(at(KerdesForm), at(TestSetupForm));
  EXPECT_LT(at(TestSetupForm), at(AboutForm));
}

TEST_F(StoreMenuTest, CtrlTOpensThePreparedTableKeepingItsRows) {
  MainForm->Doc.DocumentOpen = true;
  MainForm->UpdateMenus();
  TableForm->SetRows({{"10", "a"}});
  TableForm->ErtekEdit->setText(QStringLiteral("félig"));
  TableForm->HatarEdit->setValue(70);
  QString grade;
  int limit = 0;
  // The script runs in place of the modal loop, so it captures the fields as they are when the
  // dialog opens. The "félig" and 70 set beforehand must have been reset to empty and 1, while the
  // row set earlier must survive.
  scope.dialogs.ExecScripts << [&](QDialog*) {
    grade = TableForm->ErtekEdit->text();
    limit = TableForm->HatarEdit->value();
    return int(QDialog::Accepted);
  };
  EXPECT_EQ(MainForm->TableItem->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_T));
  MainForm->TableItem->trigger();
  EXPECT_EQ(scope.dialogs.Executed, QList<QDialog*>{TableForm});
  EXPECT_EQ(grade, QString());
  EXPECT_EQ(limit, 1);
  EXPECT_EQ(TableForm->RowCount(), 1);
}

TEST_F(StoreMenuTest, CtrlBOpensTheTestSettings) {
  MainForm->Doc.DocumentOpen = true;
  MainForm->UpdateMenus();
  EXPECT_EQ(MainForm->TestSetupItem->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_B));
  MainForm->TestSetupItem->trigger();
  EXPECT_EQ(scope.dialogs.Executed, QList<QDialog*>{TestSetupForm});
}

// With no `DocumentOpen`, neither action may reach the modal seam, so `Executed` stays empty after
// triggering both.
TEST_F(StoreMenuTest, NothingOpensBeforeATestIsOpen) {
  MainForm->UpdateMenus();
  MainForm->TableItem->trigger();
  MainForm->TestSetupItem->trigger();
  EXPECT_TRUE(scope.dialogs.Executed.isEmpty());
}
