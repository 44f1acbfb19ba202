// The evaluation table dialog: numeric order and the duplicate rule when adding, deleting the selected
// rows, the Enter flow, the point limit field, and *.tbl files (exact bytes, file order, refusals).
#include "Table.h"
#include "Document.h"
#include "ScriptedDialogs.h"

#include <QBuffer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <ostream>

// Rows show as text when a comparison fails.
void PrintTo(const TTableRow& row, std::ostream* os) {
  *os << '{' << row.Limit.toStdString() << ", " << row.Grade.toStdString() << '}';
}

namespace {
// The exact duplicate-limit text the form must report through the scripted dialogs.
const QString DuplicateMessage = QStringLiteral("Ilyen ponthatárral rendelkező értékelés már van!");

// The form is bound to a `TTestDocument`, so tests can check `doc.Modified`. The scripted dialogs
// capture messages, errors, captions and the queued file-dialog answers.
class TableFormTest : public ::testing::Test {
protected:
  TScriptedDialogsScope scope;
  TTestDocument doc;
  TTableForm form{doc};

  TScriptedDialogs& dialogs() { return scope.dialogs; }
  // Mirrors the user: it sets `HatarEdit` and `ErtekEdit` and then presses add. The form alone
  // decides whether a row is added.
  void Add(int limit, const QString& grade) {
    form.HatarEdit->setValue(limit);
    form.ErtekEdit->setText(grade);
    form.AddButtonClick();
  }
  // Limits in the form's row order, to check where each add landed.
  QStringList Limits() const {
    QStringList out;
    for (const TTableRow& r : form.Rows())
      out << r.Limit;
    return out;
  }
  // The text inside the point limit field, as the user edits it.
  QLineEdit* LimitText() { return form.HatarEdit->findChild<QLineEdit*>(); }
  // Later `hasFocus` checks need a shown, active window. This waits until the form is activated.
  void ShowActive() {
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  }
  // `f` closes when the function returns, which flushes the bytes before the caller opens the
  // path.
  QString WriteFile(const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
  }
  // Little-endian 32-bit integer as a *.tbl count: byte i holds bits 8i to 8i+7, so Int(2) is 02
  // 00 00 00.
  static QByteArray Int(qint32 v) {
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i)
      b[i] = char((quint32(v) >> (8 * i)) & 0xFF);
    return b;
  }
  // A stored string is one length byte equal to the text length plus one, then the text, then a
  // zero byte. Str("10") is 03 '1' '0' 00, four bytes in all.
  static QByteArray Str(const QByteArray& s) { return char(s.size() + 1) + s + '\0'; }

  QTemporaryDir dir;
};
} // namespace

// Each add goes before the first row whose limit is not smaller, compared as numbers. 10 goes
// before 50, 30 between them, 9 first, and 100 last.
TEST_F(TableFormTest, AddsInNumericOrder) {
  Add(50, QStringLiteral("jeles"));
  Add(10, QStringLiteral("elégtelen"));
  Add(30, QStringLiteral("közepes"));
  Add(9, QStringLiteral("semmi")); // "9" sorts after "50" as text, but not as a number
  Add(100, QStringLiteral("kiváló"));
  EXPECT_EQ(Limits(), (QStringList{"9", "10", "30", "50", "100"}));
  EXPECT_EQ(form.Rows()[2], (TTableRow{"30", QStringLiteral("közepes")}));
  EXPECT_TRUE(doc.Modified);
  EXPECT_TRUE(form.ErtekEdit->text().isEmpty()) << "the grade field is emptied for the next row";
  EXPECT_TRUE(dialogs().Messages.isEmpty());
}

TEST_F(TableFormTest, DuplicateLimitIsRefused) {
  ShowActive();
  Add(10, QStringLiteral("a"));
  Add(30, QStringLiteral("b"));
  // Modified is reset so that the check after the refused add shows that the refusal itself marks
  // nothing.
  doc.Modified = false;
  Add(30, QStringLiteral("c"));
  EXPECT_EQ(dialogs().Messages, QStringList{DuplicateMessage});
  EXPECT_EQ(form.Rows(), (TTableRows{{"10", "a"}, {"30", "b"}}));
  EXPECT_FALSE(doc.Modified);
  EXPECT_TRUE(form.HatarEdit->hasFocus());
  EXPECT_EQ(form.ErtekEdit->text(), QStringLiteral("c")) << "the typed grade stays for correcting the limit";
}

TEST_F(TableFormTest, EmptyFieldsAddNothingAndSayNothing) {
  Add(10, QString());
  // Only the spin box's text is cleared; its value may still be 10. The form must judge the field
  // by its text, so this counts as no limit.
  LimitText()->clear();
  form.ErtekEdit->setText(QStringLiteral("jeles"));
  form.AddButtonClick();
  EXPECT_EQ(form.RowCount(), 0);
  EXPECT_FALSE(doc.Modified);
  EXPECT_TRUE(dialogs().Messages.isEmpty());
}

// The field's range runs from 1 to 1000000000. "0" is taken as 1, and the top value is accepted as
// typed.
TEST_F(TableFormTest, TypedLimitIsHeldToTheFieldsRange) {
  // A limit typed below the range counts as the smallest one, as the field's value would.
  form.ErtekEdit->setText(QStringLiteral("a"));
  LimitText()->setText(QStringLiteral("0"));
  form.AddButtonClick();
  form.ErtekEdit->setText(QStringLiteral("b"));
  LimitText()->setText(QStringLiteral("1000000000"));
  form.AddButtonClick();
  EXPECT_EQ(Limits(), (QStringList{"1", "1000000000"}));
}

TEST_F(TableFormTest, LeavingTheLimitFieldEmptyPutsOneIntoIt) {
  form.HatarEdit->setValue(40);
  LimitText()->clear();
  // Calls the leave handler directly; the second half below checks that a real focus change runs
  // the same rule.
  form.HatarEditExit();
  EXPECT_EQ(form.HatarEdit->text(), QStringLiteral("1"));
  EXPECT_EQ(form.HatarEdit->value(), 1);

  // The same when the focus really moves on (the field would otherwise restore 40).
  ShowActive();
  form.HatarEdit->setValue(40);
  form.HatarEdit->setFocus();
  LimitText()->clear();
  form.ErtekEdit->setFocus();
  EXPECT_EQ(form.HatarEdit->text(), QStringLiteral("1"));
}

// Enter in `ErtekEdit` moves to `HatarEdit`. Enter in `HatarEdit` moves to `AddButton` and runs
// the leave rule, so the empty text becomes 1. Return on the button then adds {"1", "jó"}.
TEST_F(TableFormTest, EnterWalksFromGradeToLimitToAddButton) {
  ShowActive();
  form.Prepare();
  EXPECT_TRUE(form.ErtekEdit->hasFocus());
  form.ErtekEdit->setText(QStringLiteral("jó"));
  QTest::keyClick(form.ErtekEdit, Qt::Key_Return);
  EXPECT_TRUE(form.HatarEdit->hasFocus());
  LimitText()->clear();
  // `Key_Enter` here and `Key_Return` elsewhere, so both keys are exercised for moving focus.
  QTest::keyClick(form.HatarEdit, Qt::Key_Enter);
  EXPECT_TRUE(form.AddButton->hasFocus());
  EXPECT_EQ(form.HatarEdit->text(), QStringLiteral("1")) << "leaving the empty field";
  EXPECT_EQ(form.RowCount(), 0) << "Enter in the fields adds nothing by itself";
  QTest::keyClick(form.AddButton, Qt::Key_Return);
  EXPECT_EQ(form.Rows(), (TTableRows{{"1", QStringLiteral("jó")}}));
  EXPECT_TRUE(form.isVisible()) << "Enter never closes the dialog";
}

// Rows 0 and 2 are selected, so the 10 and 30 rows go and 20 and 40 stay. This is checked once
// with the delete button and once with Esc, which would otherwise close a `QDialog`.
TEST_F(TableFormTest, DeletesTheSelectedRowsAlsoWithEsc) {
  for (bool withEsc : {false, true}) {
    form.SetRows({{"10", "a"}, {"20", "b"}, {"30", "c"}, {"40", "d"}});
    doc.Modified = false;
    // Clearing first means each pass starts from exactly the two chosen rows after `SetRows`.
    form.Lista->clearSelection();
    form.Lista->selectionModel()->select(form.Lista->model()->index(0, 0),
                                         QItemSelectionModel::Select | QItemSelectionModel::Rows);
    form.Lista->selectionModel()->select(form.Lista->model()->index(2, 0),
                                         QItemSelectionModel::Select | QItemSelectionModel::Rows);
    if (withEsc) {
      ShowActive();
      // Esc where the user is: in the list after picking the rows.
      form.Lista->setFocus();
      QTest::keyClick(form.Lista, Qt::Key_Escape);
      EXPECT_TRUE(form.isVisible()) << "Esc deletes rows and keeps the dialog open";
    } else {
      form.DeleteButtonClick();
    }
    EXPECT_EQ(form.Rows(), (TTableRows{{"20", "b"}, {"40", "d"}})) << withEsc;
    EXPECT_TRUE(doc.Modified);
  }
  // Nothing selected: nothing happens.
  form.Lista->clearSelection();
  doc.Modified = false;
  form.DeleteButtonClick();
  EXPECT_EQ(form.RowCount(), 2);
  EXPECT_FALSE(doc.Modified);
}

// `ErtekEdit` stops at `MaxGradeLength` characters. The round trip shows that a grade of that
// length still fits the one-byte length prefix of the file format.
TEST_F(TableFormTest, GradeFieldHoldsWhatATableFileCanStore) {
  form.ErtekEdit->setText(QString(300, QLatin1Char('x')));
  EXPECT_EQ(form.ErtekEdit->text().size(), MaxGradeLength);
  form.AddButtonClick();
  QBuffer buffer;
  buffer.open(QIODevice::ReadWrite);
  form.WriteTable(buffer);
  buffer.seek(0);
  EXPECT_EQ(ReadTableRows(buffer), form.Rows());
}

// The same state the Ctrl+T test expects when the dialog is opened: empty grade, limit 1, rows
// untouched.
TEST_F(TableFormTest, PrepareResetsTheFieldsButKeepsTheRows) {
  Add(10, QStringLiteral("a"));
  form.ErtekEdit->setText(QStringLiteral("félbehagyott"));
  form.HatarEdit->setValue(77);
  form.Prepare();
  EXPECT_TRUE(form.ErtekEdit->text().isEmpty());
  EXPECT_EQ(form.HatarEdit->value(), 1);
  EXPECT_EQ(form.RowCount(), 1);
}

// 27 bytes = 4 for the count + 4 for Str("10") + 11 for the 9-letter grade + 4 for Str("20") + 4
// for the 2-letter grade. Each accented letter takes one byte.
TEST_F(TableFormTest, SavedTableHasTheExactBytes) {
  Add(10, QStringLiteral("elégséges")); // 9 characters
  Add(20, QStringLiteral("jó"));        // 2 characters
  const QString path = dir.filePath(QStringLiteral("ertekeles.tbl"));
  dialogs().SaveFileAnswers << path;
  doc.Modified = false;
  form.SaveTableButtonClick();
  EXPECT_TRUE(dialogs().Errors.isEmpty());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  const QByteArray want = Int(2) + Str("10") + Str("el\xE9gs\xE9ges") + Str("20") + Str("j\xF3");
  EXPECT_EQ(bytes.size(), 27);
  EXPECT_EQ(bytes.toHex(' '), want.toHex(' '));
  EXPECT_FALSE(doc.Modified) << "saving a table changes nothing in the test";
}

// Loading keeps the file's unsorted order 50, 10, 30, drops the old row 5 and marks the test
// modified.
TEST_F(TableFormTest, LoadingReplacesTheRowsInFileOrder) {
  Add(5, QStringLiteral("régi"));
  const QByteArray bytes =
      Int(3) + Str("50") + Str("j\xF3") + Str("10") + Str("el\xE9gtelen") + Str("30") + Str("k\xF6zepes");
  dialogs().OpenFileAnswers << WriteFile(QStringLiteral("a.tbl"), bytes);
  doc.Modified = false;
  form.LoadTableButtonClick();
  EXPECT_TRUE(dialogs().Errors.isEmpty()) << dialogs().Errors.join('\n').toStdString();
  EXPECT_EQ(form.Rows(), (TTableRows{{"50", QStringLiteral("jó")},
                                     {"10", QStringLiteral("elégtelen")},
                                     {"30", QStringLiteral("közepes")}}));
  EXPECT_TRUE(doc.Modified);

  // A later add still goes before the first row whose limit is not smaller.
  Add(20, QStringLiteral("elégséges"));
  EXPECT_EQ(Limits(), (QStringList{"20", "50", "10", "30"}));
  Add(60, QStringLiteral("kitűnő"));
  EXPECT_EQ(Limits(), (QStringList{"20", "50", "10", "30", "60"}));
}

// No answers are queued, so both file dialogs count as cancelled. `FileCaptions` shows that both
// were still asked.
TEST_F(TableFormTest, CancelledFileDialogsDoNothing) {
  Add(5, QStringLiteral("a"));
  doc.Modified = false;
  form.LoadTableButtonClick();
  form.SaveTableButtonClick();
  EXPECT_EQ(form.RowCount(), 1);
  EXPECT_FALSE(doc.Modified);
  EXPECT_EQ(dialogs().FileCaptions.size(), 2);
  EXPECT_TRUE(dialogs().Errors.isEmpty());
}

TEST_F(TableFormTest, InvalidTableFilesAreRefusedAndTheTableStays) {
  // Each case is one malformed file. "count cut short" has 2 of 4 count bytes. In "string runs
  // past the end", length byte 9 promises 8 characters but only 3 follow. "second row bad" shows
  // that one bad row rejects the whole load even after a good row.
  struct Case {
    const char* name;
    QByteArray bytes;
  } cases[] = {
      {"empty file", QByteArray()},
      {"count cut short", QByteArray("\x01\x00", 2)},
      {"fewer rows than the count", Int(2) + Str("10") + Str("a")},
      {"grade missing", Int(1) + Str("10")},
      {"string runs past the end", Int(1) + Str("10") +
                                       QByteArray("\x09"
                                                  "abc",
                                                  4)},
      {"huge count", Int(0x7FFFFFFF) + Str("10") + Str("a")},
      {"limit zero", Int(1) + Str("0") + Str("a")},
      {"limit above the range", Int(1) + Str("1000000001") + Str("a")},
      {"limit with a sign", Int(1) + Str("-5") + Str("a")},
      {"limit with a leading zero", Int(1) + Str("07") + Str("a")},
      {"limit with a space", Int(1) + Str(" 7") + Str("a")},
      {"limit not a number", Int(1) + Str("tíz") + Str("a")},
      {"empty limit", Int(1) + Str("") + Str("a")},
      {"second row bad", Int(2) + Str("10") + Str("a") + Str("1e3") + Str("b")},
  };
  const TTableRows before{{"10", QStringLiteral("régi")}};
  for (const Case& c : cases) {
    form.SetRows(before);
    doc.Modified = false;
    dialogs().Errors.clear();
    // The same file is rewritten each pass; `WriteOnly` truncates the previous case's bytes.
    const QString path = WriteFile(QStringLiteral("bad.tbl"), c.bytes);
    dialogs().OpenFileAnswers << path;
    form.LoadTableButtonClick();
    ASSERT_EQ(dialogs().Errors.size(), 1) << c.name;
    EXPECT_TRUE(dialogs().Errors[0].contains(path)) << c.name << ": the message names the file";
    EXPECT_EQ(form.Rows(), before) << c.name;
    EXPECT_FALSE(doc.Modified) << c.name;
  }
}

// Both a missing file to load and a missing folder to save into add exactly one error each and
// leave the row alone.
TEST_F(TableFormTest, MissingFileIsReportedAndTheTableStays) {
  form.SetRows({{"10", "a"}});
  dialogs().OpenFileAnswers << dir.filePath(QStringLiteral("nincs.tbl"));
  form.LoadTableButtonClick();
  EXPECT_EQ(dialogs().Errors.size(), 1);
  EXPECT_EQ(form.RowCount(), 1);
  // Saving where no folder exists fails the same way, and leaves nothing behind.
  dialogs().SaveFileAnswers << dir.filePath(QStringLiteral("nincs/ilyen.tbl"));
  form.SaveTableButtonClick();
  EXPECT_EQ(dialogs().Errors.size(), 2);
}

// 500 old bytes must become exactly 11: Int(1) 4 + Str("10") 4 + Str("a") 3. The directory listing
// shows that only old.tbl remains.
TEST_F(TableFormTest, SavingOverAnOldTableReplacesItWhole) {
  const QString path = WriteFile(QStringLiteral("old.tbl"), QByteArray(500, 'z'));
  form.SetRows({{"10", "a"}});
  form.SaveTableFile(path);
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), Int(1) + Str("10") + Str("a"));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"old.tbl"}) << "no temporary file is left";
}

// Two tables are written back to back into one buffer and read one at a time. This shows that a
// read consumes exactly one table's bytes, and an empty table is just its 4-byte count.
TEST(TableRows, RoundTripAndCountsBelowOne) {
  const TTableRows rows{{"1", ""}, {"1000000000", QStringLiteral("ŐőŰűÁá kitűnő")}, {"3", "x y"}};
  QBuffer buffer;
  buffer.open(QIODevice::ReadWrite);
  WriteTableRows(buffer, rows);
  WriteTableRows(buffer, {});
  buffer.seek(0);
  EXPECT_EQ(ReadTableRows(buffer), rows);
  EXPECT_EQ(ReadTableRows(buffer), TTableRows{});
  EXPECT_TRUE(buffer.atEnd());
  // A zero or negative count is a table without rows.
  QBuffer negative;
  // FF FF FF FF is -1 as a signed little-endian count.
  negative.setData(QByteArray("\xFF\xFF\xFF\xFF", 4));
  negative.open(QIODevice::ReadOnly);
  EXPECT_EQ(ReadTableRows(negative), TTableRows{});
}

// Accepted: only plain ASCII digits, with no sign, space, leading zero or point, valued from 1 to
// 1000000000. A non-ASCII digit is refused too.
TEST(TableRows, PointLimitTexts) {
  for (const char* good : {"1", "9", "10", "999999999", "1000000000"})
    EXPECT_TRUE(IsPointLimitText(QString::fromLatin1(good))) << good;
  for (const char* bad : {"", "0", "00", "01", "-1", "+1", " 1", "1 ", "1000000001", "9999999999",
                          "12345678901", "1.5", "0x10", "١"})
    EXPECT_FALSE(IsPointLimitText(QString::fromUtf8(bad))) << bad;
}
