// The test commands: the save check's two questions, save and save as through the store dialog, the
// unsaved-changes question on new, open and close, opening a test, and password protection.
#include "AppFixture.h"
#include "Errors.h"
#include "Password.h"
#include "Protection.h"
#include "Save.h"
#include "Table.h"
#include "TestObjects.h"

#include "NumberEdit.h"
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

namespace {
const QString AnswerQuestion =
    QStringLiteral("A teszt valamelyik feladata nem tartalmaz jó választ! Folytatja a mentés?");
const QString TableQuestion = QStringLiteral(
    "A teszthez nem készült értékelőtábla. Enélkül a teszt kiértékelése nem lehetséges. Folytatja a mentés?");
const QString UnsavedQuestion = QStringLiteral("A teszt tartalma megváltozott! Szeretné most menteni?");

class TestCommands : public TAppFixture {
protected:
  void SetUp() override {
    TAppFixture::SetUp();
    form->NewToolButton->click();
  }
  // A test that passes the save check without questions: a marked check box and a table row.
  void MakeComplete() {
    QWidget* box = form->PlaceObject(4, 16, 16);
    dynamic_cast<TTestCheckBox*>(box)->SetChecked(true);
    TableForm->SetRows({{QStringLiteral("10"), QStringLiteral("jó")}});
  }
  // The store dialog answers OK with the name typed into it (through its own open/save step), or cancels.
  void StoreAnswer(const QString& name, bool cancel = false) {
    dialogs.ExecScripts.enqueue([name, cancel](QDialog* d) {
      auto* s = qobject_cast<TSaveForm*>(d);
      if (!s || cancel) return int(QDialog::Rejected);
      s->setResult(QDialog::Rejected);
      s->TestNameEdit->setText(name);
      s->SaveButtonClick();
      return s->result();
    });
  }
  QStringList AskedMessages() const {
    QStringList out;
    for (const auto& a : dialogs.Asked)
      out << a.Message;
    return out;
  }
  QString Stored(const char* name) const {
    return DataFolder() + QStringLiteral("Default/") + QString::fromUtf8(name);
  }
};
} // namespace

TEST_F(TestCommands, SaveCheckAsksEachQuestionOnce) {
  form->AddQueryClick();
  form->AddQueryClick(); // three questions without an answer, no table
  dialogs.AskAnswers.enqueue(true);
  dialogs.AskAnswers.enqueue(false);
  EXPECT_FALSE(form->CheckBeforeSave());
  EXPECT_EQ(AskedMessages(), (QStringList{AnswerQuestion, TableQuestion}));
  EXPECT_EQ(dialogs.Asked[0].Caption, QStringLiteral("Bitosan menti?"));
  EXPECT_EQ(dialogs.Asked[1].Caption, QStringLiteral("Bitosan menti?"));

  dialogs.Asked.clear();
  dialogs.AskAnswers.enqueue(false);
  EXPECT_FALSE(form->SaveItemClick());
  EXPECT_EQ(AskedMessages(), QStringList{AnswerQuestion}) << "Nem stops at the first question";
  EXPECT_TRUE(dialogs.Executed.isEmpty()) << "no store dialog";

  // A list counts as an answer; every question needs one.
  dialogs.Asked.clear();
  for (TTestQuery* q : form->Doc.Queries) {
    form->SetCurrentQuery(q);
    form->PlaceObject(5, 16, 16);
  }
  TableForm->SetRows({{QStringLiteral("1"), QStringLiteral("x")}});
  EXPECT_TRUE(form->CheckBeforeSave());
  EXPECT_TRUE(dialogs.Asked.isEmpty());
  // An unmarked check box is no answer.
  form->AddQueryClick();
  form->PlaceObject(4, 16, 16);
  EXPECT_FALSE(form->CheckBeforeSave());
  EXPECT_EQ(AskedMessages(), QStringList{AnswerQuestion});
}

TEST_F(TestCommands, FirstSaveAsksForAPlaceLaterSavesGoStraightThere) {
  MakeComplete();
  StoreAnswer(QStringLiteral("elso"));
  form->SaveToolButton->click();
  EXPECT_EQ(form->Doc.FileName, Stored("elso.tst"));
  EXPECT_TRUE(QFile::exists(Stored("elso.tst")));
  EXPECT_FALSE(form->Doc.Modified);
  EXPECT_EQ(dialogs.Executed, QList<QDialog*>{SaveForm});
  EXPECT_EQ(SaveForm->windowTitle(), QStringLiteral("Teszt mentése"));

  form->AddQueryClick();
  form->PlaceObject(5, 0, 0);
  form->SaveItem->trigger();
  EXPECT_EQ(dialogs.Executed.size(), 1) << "no store dialog the second time";
  EXPECT_FALSE(form->Doc.Modified);

  // Save as always asks; a refused overwrite keeps the dialog open until it is cancelled.
  StoreAnswer(QStringLiteral("masik"));
  form->SaveAsItem->trigger();
  EXPECT_EQ(form->Doc.FileName, Stored("masik.tst"));
  EXPECT_TRUE(QFile::exists(Stored("masik.tst")));
  EXPECT_TRUE(dialogs.Errors.isEmpty());
}

TEST_F(TestCommands, FailedSaveShowsTheErrorAndStaysModified) {
  MakeComplete();
  form->Doc.FileName = dir.filePath(QStringLiteral("no/such/folder/x.tst"));
  form->SaveToolButton->click();
  EXPECT_EQ(dialogs.Errors.size(), 1);
  EXPECT_TRUE(form->Doc.Modified);
}

TEST_F(TestCommands, UnsavedChangesQuestionOnNew) {
  // Igen, then cancelling the store dialog: the old test stays open and modified.
  MakeComplete();
  TTestQuery* old = form->Doc.CurrentQuery;
  dialogs.AskAnswers.enqueue(true);
  StoreAnswer(QString(), true);
  form->NewToolButton->click();
  EXPECT_EQ(AskedMessages(), QStringList{UnsavedQuestion});
  EXPECT_EQ(dialogs.Asked[0].Caption, QStringLiteral("Szeretné menteni?"));
  EXPECT_EQ(form->Doc.CurrentQuery, old);
  EXPECT_TRUE(form->Doc.Modified);

  // Igen, then declining the save check: abandoned too.
  dialogs.Asked.clear();
  TableForm->ClearRows();
  dialogs.AskAnswers.enqueue(true);
  dialogs.AskAnswers.enqueue(false);
  form->NewItem->trigger();
  EXPECT_EQ(AskedMessages(), (QStringList{UnsavedQuestion, TableQuestion}));
  EXPECT_EQ(form->Doc.CurrentQuery, old);

  // Igen and a save: the new test follows.
  dialogs.Asked.clear();
  TableForm->SetRows({{QStringLiteral("10"), QStringLiteral("jó")}});
  dialogs.AskAnswers.enqueue(true);
  StoreAnswer(QStringLiteral("mentett"));
  form->NewToolButton->click();
  EXPECT_TRUE(QFile::exists(Stored("mentett.tst")));
  EXPECT_NE(form->Doc.CurrentQuery, old);
  EXPECT_EQ(form->Doc.CurrentQuery->ObjectCount(), 0);
  EXPECT_FALSE(form->Doc.Modified);
  EXPECT_TRUE(form->Doc.FileName.isEmpty());

  // Nem: changes dropped, new test. Not modified: no question at all.
  form->PlaceObject(0, 0, 0);
  dialogs.Asked.clear();
  dialogs.AskAnswers.enqueue(false);
  form->NewToolButton->click();
  EXPECT_EQ(AskedMessages(), QStringList{UnsavedQuestion});
  EXPECT_EQ(form->Doc.CurrentQuery->ObjectCount(), 0);
  dialogs.Asked.clear();
  form->NewToolButton->click();
  EXPECT_TRUE(dialogs.Asked.isEmpty());
}

TEST_F(TestCommands, CloseAsksAboutUnsavedChanges) {
  form->PlaceObject(0, 0, 0);
  // Igen, then Nem to the save check's question: nothing saved, the window stays open.
  dialogs.AskAnswers.enqueue(true);
  dialogs.AskAnswers.enqueue(false);
  QCloseEvent stay;
  QCoreApplication::sendEvent(form, &stay);
  EXPECT_FALSE(stay.isAccepted());
  EXPECT_EQ(form->Doc.CurrentQuery->ObjectCount(), 1);
  // Nem: closes without saving.
  dialogs.AskAnswers.enqueue(false);
  QCloseEvent go;
  QCoreApplication::sendEvent(form, &go);
  EXPECT_TRUE(go.isAccepted());
  EXPECT_EQ(AskedMessages(), (QStringList{UnsavedQuestion, AnswerQuestion, UnsavedQuestion}));
  EXPECT_TRUE(QDir(DataFolder() + QStringLiteral("Default")).entryList({QStringLiteral("*.tst")}).isEmpty());
}

TEST_F(TestCommands, OpenLoadsTheChosenTest) {
  MakeComplete();
  form->AddQueryClick();
  form->PlaceObject(5, 40, 40);
  form->AddQueryClick();
  form->PlaceObject(5, 40, 40);
  form->Doc.Protected = true;
  form->Doc.TestPassword = QStringLiteral("titok");
  StoreAnswer(QStringLiteral("harom"));
  ASSERT_TRUE(form->SaveItemClick());

  // Another test, unmodified, open and untouched by a cancelled or failed open.
  form->NewToolButton->click();
  form->PlaceObject(0, 0, 0);
  form->Doc.Modified = false;
  TTestQuery* other = form->Doc.CurrentQuery;
  StoreAnswer(QString(), true);
  form->OpenToolButton->click();
  EXPECT_EQ(SaveForm->windowTitle(), QStringLiteral("Teszt megnyitása"));
  EXPECT_EQ(form->Doc.CurrentQuery, other);
  // A missing name keeps the store dialog open; the script then gives up.
  StoreAnswer(QStringLiteral("nincsilyen"));
  form->OpenItem->trigger();
  EXPECT_EQ(form->Doc.CurrentQuery, other);
  // Cancelled password prompt.
  StoreAnswer(QStringLiteral("harom"));
  dialogs.ExecScripts.enqueue([](QDialog*) { return int(QDialog::Rejected); });
  form->OpenItem->trigger();
  EXPECT_EQ(form->Doc.CurrentQuery, other);
  EXPECT_TRUE(form->Doc.FileName.isEmpty());

  StoreAnswer(QStringLiteral("harom.tst"));
  dialogs.ExecScripts.enqueue([](QDialog* d) {
    auto* p = qobject_cast<TPasswordForm*>(d);
    p->PasswordEdit->setText(QStringLiteral("titok"));
    p->OkButtonClick();
    return p->result();
  });
  form->OpenItem->trigger();
  EXPECT_TRUE(dialogs.Asked.isEmpty()) << "the open test was not modified";
  EXPECT_EQ(form->Doc.FileName, Stored("harom.tst"));
  ASSERT_EQ(form->Doc.QueryCount(), 3);
  EXPECT_EQ(form->Doc.CurrentQuery, form->Doc.Queries.first());
  EXPECT_EQ(form->Doc.SelectedObject, TSelection::Query(form->Doc.CurrentQuery));
  EXPECT_TRUE(form->Doc.DocumentOpen);
  EXPECT_FALSE(form->Doc.Modified);
  EXPECT_TRUE(form->Doc.Protected);
  EXPECT_FALSE(form->Back->isEnabled());
  EXPECT_TRUE(form->Forward->isEnabled());
  EXPECT_TRUE(form->DeleteQuery->isEnabled());
  EXPECT_TRUE(form->QueryIndexEdit->isEnabled());
  EXPECT_TRUE(form->SaveToolButton->isEnabled());
  EXPECT_TRUE(form->InspectorPanel->isVisibleTo(form));
  EXPECT_TRUE(dialogs.Errors.isEmpty());

  // Saving the opened test goes straight back to its file.
  const int execs = int(dialogs.Executed.size());
  form->Doc.Modified = true;
  form->SaveToolButton->click();
  EXPECT_EQ(dialogs.Executed.size(), execs);
  EXPECT_FALSE(form->Doc.Modified);
}

TEST_F(TestCommands, OpenOfAnUnreadableFileKeepsTheOpenTest) {
  QFile bad(Stored("rossz.tst"));
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  bad.write("\x00\x00", 2);
  bad.close();
  form->PlaceObject(0, 0, 0);
  form->Doc.Modified = false;
  TTestQuery* current = form->Doc.CurrentQuery;
  StoreAnswer(QStringLiteral("rossz"));
  form->OpenToolButton->click();
  EXPECT_EQ(dialogs.Errors.size(), 1);
  EXPECT_EQ(form->Doc.CurrentQuery, current);
  EXPECT_TRUE(form->Doc.FileName.isEmpty());
}

TEST_F(TestCommands, ProtectionDialog) {
  form->Doc.Modified = false;
  // Closed without OK: nothing changes.
  form->ProtectionItem->trigger();
  EXPECT_EQ(dialogs.Executed.last(), ProtectionForm);
  EXPECT_FALSE(ProtectionForm->PasswordEdit->isEnabled()) << "refilled from an unprotected test";
  EXPECT_FALSE(form->Doc.Modified);

  auto answer = [this](bool checked, const QString& text) {
    dialogs.ExecScripts.enqueue([checked, text](QDialog* d) {
      auto* p = qobject_cast<TProtectionForm*>(d);
      p->ProtCheckBox->setChecked(checked);
      p->ProtCheckBoxClick();
      p->PasswordEdit->setText(text);
      p->OKButton->click();
      return p->result();
    });
  };
  const QString sixty = QString(50, QChar(0x0171)) + QStringLiteral("0123456789"); // ű x 50 + digits
  answer(true, sixty);
  form->ProtectionItem->trigger();
  EXPECT_TRUE(form->Doc.Protected);
  EXPECT_EQ(form->Doc.TestPassword, sixty.left(49));
  EXPECT_TRUE(form->Doc.Modified);

  // Shown again, it is filled from the test.
  form->Doc.Modified = false;
  dialogs.ExecScripts.enqueue([&](QDialog* d) {
    auto* p = qobject_cast<TProtectionForm*>(d);
    EXPECT_TRUE(p->ProtCheckBox->isChecked());
    EXPECT_TRUE(p->PasswordEdit->isEnabled());
    EXPECT_EQ(p->PasswordEdit->text(), sixty.left(49));
    EXPECT_EQ(p->PasswordEdit->echoMode(), QLineEdit::Password);
    return int(QDialog::Rejected);
  });
  form->ProtectionItem->trigger();
  EXPECT_FALSE(form->Doc.Modified);

  // Unchecked: the password goes.
  answer(false, QStringLiteral("marad"));
  form->ProtectionItem->trigger();
  EXPECT_FALSE(form->Doc.Protected);
  EXPECT_TRUE(form->Doc.TestPassword.isEmpty());

  // Checked with an empty field: protected with the empty password, which an empty prompt gives.
  answer(true, QString());
  form->ProtectionItem->trigger();
  EXPECT_TRUE(form->Doc.Protected);
  form->SaveTest(dir.filePath(QStringLiteral("ures.tst")));
  form->Doc.Modified = false;
  dialogs.ExecScripts.enqueue([](QDialog* d) {
    auto* p = qobject_cast<TPasswordForm*>(d);
    p->OkButtonClick();
    return p->result();
  });
  EXPECT_TRUE(form->LoadTest(dir.filePath(QStringLiteral("ures.tst"))));
  EXPECT_TRUE(form->Doc.Protected);
}
