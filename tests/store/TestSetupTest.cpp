// The test settings dialog: the rule against stepping in a test with timed questions, and which
// changes mark the test modified.
#include "TestSetup.h"
#include "Document.h"
#include "ScriptedDialogs.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// The message expected whenever OK refuses stepping.
const QString TimedMessage =
    QStringLiteral("A teszt tartalmaz olyan kérdést, amely időre megy, ezért ez a kérdések "
                   "közti lépegetést nem lehet engedélyezni!");

// A test of count questions; the ones listed run against the clock.
void MakeQuestions(TTestDocument& doc, int count, std::initializer_list<int> timed) {
  for (int i = 0; i < count; ++i)
    doc.Queries.append(new TTestQuery);
  // Each index in `timed` must be below `count`.
  for (int i : timed)
    doc.Queries[i]->Timed = true;
}
} // namespace

// A new form over an empty document starts with both check boxes on.
TEST(TestSetupForm, StartsWithBothSettingsOn) {
  TTestDocument doc;
  TTestSetupForm form(doc);
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Teszt beállításai"));
  EXPECT_TRUE(form.StepAllowed());
  EXPECT_TRUE(form.ExitAllowed());
  EXPECT_EQ(form.StepCheck->text(), QStringLiteral("Kérdések közti lépegetés engedéjezése"));
  EXPECT_EQ(form.ExitCheck->text(), QStringLiteral("Tesztből való kilépés engedélyezése a"));
  EXPECT_EQ(form.ExitLabel->text(), QStringLiteral("teszt vége előtt"));
}

// OK closes, emitting `finished` with Accepted, unless stepping is on and any question is timed.
// The timed question's position does not matter, and the exit setting never blocks.
TEST(TestSetupForm, OkRefusesSteppingOnlyWhenAQuestionIsTimed) {
  struct Case {
    const char* name;
    int questions;
    std::initializer_list<int> timed;
    bool step, exit;
    bool closes;
  } cases[] = {
      {"no timed question, stepping on", 3, {}, true, true, true},
      {"third question timed, stepping on", 4, {2}, true, false, false},
      {"last question timed, stepping on", 3, {2}, true, true, false},
      {"first question timed, stepping on", 3, {0}, true, true, false},
      {"timed questions, stepping off", 3, {0, 2}, false, true, true},
      {"early exit has no rule", 3, {1}, false, false, true},
  };
  for (const Case& c : cases) {
    // A fresh scope, document and form per case, so messages and questions do not carry over
    // between cases.
    TScriptedDialogsScope scope;
    TTestDocument doc;
    MakeQuestions(doc, c.questions, c.timed);
    TTestSetupForm form(doc);
    form.SetSettings(c.step, c.exit);
    QSignalSpy finished(&form, &QDialog::finished);
    form.OKButtonClick();
    EXPECT_EQ(finished.count(), c.closes ? 1 : 0) << c.name;
    if (c.closes) {
      EXPECT_EQ(form.result(), QDialog::Accepted) << c.name;
    }
    EXPECT_EQ(scope.dialogs.Messages, c.closes ? QStringList() : QStringList{TimedMessage}) << c.name;
    // The rule only checks: the settings stay as they were.
    EXPECT_EQ(form.StepAllowed(), c.step) << c.name;
    EXPECT_EQ(form.ExitAllowed(), c.exit) << c.name;
  }
}

// Starts with stepping off. The script turns it on and presses OK, which is refused with one
// message; it turns it off again and presses OK, which is accepted.
TEST(TestSetupForm, ClearingSteppingLetsTheDialogClose) {
  TScriptedDialogsScope scope;
  TTestDocument doc;
  MakeQuestions(doc, 3, {2});
  TTestSetupForm form(doc);
  form.SetSettings(false, true);
  scope.dialogs.ExecScripts << [&](QDialog*) {
    form.StepCheck->click();
    form.OKButton->click();
    // The refused OK left the result not Accepted, so the dialog stays open for the second
    // attempt.
    EXPECT_FALSE(form.result() == QDialog::Accepted);
    form.StepCheck->click();
    form.OKButton->click();
    return form.result();
  };
  EXPECT_EQ(scope.dialogs.Exec(&form), QDialog::Accepted);
  EXPECT_EQ(scope.dialogs.Messages, QStringList{TimedMessage});
  EXPECT_FALSE(form.StepAllowed());
}

// `SetSettings` writes both boxes without marking the test modified; user clicks do mark it.
// Modified is reset between clicks so that each click is checked on its own.
TEST(TestSetupForm, ClicksMarkTheTestModifiedSettingFromTheDocumentDoesNot) {
  TTestDocument doc;
  TTestSetupForm form(doc);
  form.SetSettings(false, true);
  form.SetSettings(true, false);
  EXPECT_FALSE(doc.Modified);
  EXPECT_TRUE(form.StepAllowed());
  EXPECT_FALSE(form.ExitAllowed());

  form.ExitCheck->click();
  EXPECT_TRUE(doc.Modified);
  EXPECT_TRUE(form.ExitAllowed());
  doc.Modified = false;
  form.StepCheck->click();
  EXPECT_TRUE(doc.Modified);
  EXPECT_FALSE(form.StepAllowed());
}

// Clicking `ExitLabel` only moves focus to `ExitCheck`. The active window is needed for `hasFocus`
// to report it.
TEST(TestSetupForm, ClickOnTheSecondCaptionLineFocusesTheCheckBox) {
  TTestDocument doc;
  TTestSetupForm form(doc);
  form.show();
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  form.OKButton->setFocus();
  QTest::mouseClick(form.ExitLabel, Qt::LeftButton);
  EXPECT_TRUE(form.ExitCheck->hasFocus());
  EXPECT_TRUE(form.ExitAllowed()) << "focusing does not toggle";
  EXPECT_FALSE(doc.Modified);
}
