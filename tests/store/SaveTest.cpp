// The test store dialog and Types.dat: the path rule, the open/save step with the overwrite question,
// refused names, the type list read from the file, and deleting types.
#include "Save.h"
#include "Errors.h"
#include "NewType.h"
#include "Password.h"
#include "StreamUtil.h"
#include "TestFile.h"
#include "app/AppFixture.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {
// Reads the whole file, returning an empty array if the file is missing.
QByteArray Bytes(const QString& path) {
  QFile f(path);
  f.open(QIODevice::ReadOnly);
  return f.readAll();
}
// Creates the parent folders and writes the bytes, replacing any earlier contents.
void Touch(const QString& path, const QByteArray& bytes = "x") {
  QDir().mkpath(QFileInfo(path).path());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

class Store : public TAppFixture {
protected:
  // Creates a type through the new type dialog.
  void CreateType(const QString& name, bool isProtected = false, const QString& password = QString()) {
    SaveForm->NewTypeButtonClick();
    NewTypeForm->TypeNameEdit->setText(name);
    NewTypeForm->Protection->setChecked(isProtected);
    NewTypeForm->ProtectionClick();
    NewTypeForm->PasswordEdit->setText(password);
    NewTypeForm->OkButtonClick();
  }
  void SelectType(const QString& name) {
    SaveForm->TestTypeEdit->setCurrentIndex(SaveForm->TestTypeEdit->findText(name));
  }
  QStringList TypeList() const {
    QStringList out;
    for (int i = 0; i < SaveForm->TestTypeEdit->count(); ++i)
      out << SaveForm->TestTypeEdit->itemText(i);
    return out;
  }
  // Answers the password prompt with the text (which it checks itself), or cancels it.
  void AnswerPassword(const QString& text, bool cancel = false) {
    // Queues the answer for the next modal dialog. The script types the password and presses OK,
    // and the resulting accept or reject is returned as the dialog's result. A dialog that is not
    // a password prompt, or cancel=true, is simply rejected.
    dialogs.ExecScripts.enqueue([text, cancel](QDialog* d) {
      auto* p = qobject_cast<TPasswordForm*>(d);
      if (!p || cancel) return int(QDialog::Rejected);
      p->PasswordEdit->setText(text);
      p->OkButtonClick();
      return p->result() == QDialog::Accepted ? int(QDialog::Accepted) : int(QDialog::Rejected);
    });
  }
  QString Data(const QString& relative) const { return DataFolder() + relative; }
};
} // namespace

TEST(StorePathRule, ExtensionComparedExactly) {
  QTemporaryDir dir;
  // Points the data folder into a temporary directory. It is reset at the end so later tests do
  // not inherit it.
  SetProgramFolder(dir.path());
  const struct {
    const char* type;
    const char* name;
    const char* path;
  } cases[] = {
      {" Nincs", "abc", "Default/abc.tst"},
      {" Nincs", "abc.tst", "Default/abc.tst"},
      {" Nincs", "abc.TST", "Default/abc.TST.tst"},
      {"Matek", "abc.tst", "Matek/abc.tst"},
      {"Matek", "a.b", "Matek/a.b.tst"},
      {"Matek", "abc.tst.bak", "Matek/abc.tst.bak.tst"},
      {"Matek", "abc.", "Matek/abc..tst"},
      {"Default", "x", "Default/x.tst"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(StorePath(QString::fromUtf8(c.type), QString::fromUtf8(c.name)),
              DataFolder() + QString::fromUtf8(c.path))
        << c.type << " / " << c.name;
  SetProgramFolder(QString());
}

TEST_F(Store, SaveModeAsksBeforeOverwriting) {
  SaveForm->Prepare(false);
  EXPECT_EQ(SaveForm->windowTitle(), QStringLiteral("Teszt mentése"));
  EXPECT_EQ(SaveForm->SaveButton->text(), QStringLiteral("&Mentés"));
  SaveForm->TestNameEdit->setText(QStringLiteral("abc"));
  SaveForm->SaveButtonClick();
  EXPECT_EQ(SaveForm->result(), QDialog::Accepted) << "a new name is saved without a question";
  EXPECT_TRUE(dialogs.Asked.isEmpty());
  EXPECT_EQ(SaveForm->ChosenPath, Data("Default/abc.tst"));

  // The name now exists on disk, so the next save must ask before overwriting.
  Touch(Data("Default/abc.tst"));
  // The result is reset so a refusal is visible. The queued false answers the overwrite question
  // with no.
  SaveForm->setResult(QDialog::Rejected);
  dialogs.AskAnswers.enqueue(false);
  SaveForm->SaveButtonClick();
  EXPECT_EQ(SaveForm->result(), QDialog::Rejected) << "Nem keeps the dialog open";
  ASSERT_EQ(dialogs.Asked.size(), 1);
  EXPECT_EQ(dialogs.Asked[0].Caption, QStringLiteral("Szeretné felülírni?"));
  EXPECT_EQ(dialogs.Asked[0].Message,
            QStringLiteral("Ilyen nevű teszt már létezik! Szeretné felülírni a létező tesztet?"));
  // Answering yes accepts the dialog and overwrites.
  dialogs.AskAnswers.enqueue(true);
  SaveForm->SaveButtonClick();
  EXPECT_EQ(SaveForm->result(), QDialog::Accepted);
}

TEST_F(Store, OpenModeNeedsAnExistingFile) {
  SaveForm->Prepare(true);
  EXPECT_EQ(SaveForm->windowTitle(), QStringLiteral("Teszt megnyitása"));
  EXPECT_EQ(SaveForm->SaveButton->text(), QStringLiteral("&Megnyitás"));
  SaveForm->TestNameEdit->setText(QStringLiteral("missing"));
  SaveForm->SaveButtonClick();
  EXPECT_EQ(SaveForm->result(), QDialog::Rejected);
  EXPECT_TRUE(dialogs.Asked.isEmpty());
  // A folder named like a test is not a test.
  QDir().mkpath(Data("Default/dir.tst"));
  SaveForm->TestNameEdit->setText(QStringLiteral("dir"));
  SaveForm->SaveButtonClick();
  EXPECT_EQ(SaveForm->result(), QDialog::Rejected);

  Touch(Data("Default/b.tst"));
  Touch(Data("Default/a.tst"));
  Touch(Data("Default/note.txt"));
  // Refreshing for the current type lists only the .tst files, with a.tst first even though b.tst
  // was created earlier.
  SaveForm->TestTypeEditChange();
  ASSERT_EQ(SaveForm->TestFiles->count(), 2) << "only tests are listed";
  EXPECT_EQ(SaveForm->TestFiles->item(0)->text(), QStringLiteral("a.tst"));
  SaveForm->TestFiles->setCurrentRow(1);
  // A single click copies the name into the edit field but does not close the dialog. A double
  // click accepts it.
  SaveForm->TestFilesClick();
  EXPECT_EQ(SaveForm->TestNameEdit->text(), QStringLiteral("b.tst"));
  EXPECT_EQ(SaveForm->result(), QDialog::Rejected);
  SaveForm->TestFiles->setCurrentRow(0);
  SaveForm->TestFilesDblClick();
  EXPECT_EQ(SaveForm->result(), QDialog::Accepted);
  EXPECT_EQ(SaveForm->ChosenPath, Data("Default/a.tst"));
  // The next use offers the last name again.
  SaveForm->TestNameEdit->clear();
  SaveForm->Prepare(false);
  EXPECT_EQ(SaveForm->TestNameEdit->text(), QStringLiteral("a.tst"));
}

TEST_F(Store, NamesOutsideTheFolderAreRefused) {
  Touch(DataFolder() + QStringLiteral("escape.tst"));
  for (bool open : {true, false}) {
    SaveForm->Prepare(open);
    // Each name is refused in both modes with exactly one message. The list covers an empty name,
    // parent-folder escapes with either slash, a subfolder, and "." and "..".
    for (const char* name : {"", "../escape", "..\\escape", "sub/x", ".", ".."}) {
      dialogs.Messages.clear();
      SaveForm->setResult(QDialog::Rejected);
      SaveForm->TestNameEdit->setText(QString::fromUtf8(name));
      SaveForm->SaveButtonClick();
      EXPECT_EQ(SaveForm->result(), QDialog::Rejected) << name;
      EXPECT_EQ(dialogs.Messages.size(), 1) << name;
    }
  }
  // Because no name reaches the existence check, no overwrite question is asked and no path is
  // chosen. This holds even though escape.tst really exists one level up.
  EXPECT_TRUE(dialogs.Asked.isEmpty());
  EXPECT_TRUE(SaveForm->ChosenPath.isEmpty());
}

TEST_F(Store, FirstTypeMakesTheListFile) {
  ASSERT_FALSE(QFile::exists(TypesFilePath()));
  CreateType(QStringLiteral("Matek"));
  EXPECT_EQ(NewTypeForm->result(), QDialog::Accepted);
  const QByteArray b = Bytes(TypesFilePath());
  // count 1; name; flag 0; password ""; icon block size 1; the absent-picture byte.
  EXPECT_EQ(b.toHex(),
            QByteArray("01000000") + QByteArray("064d6174656b00") + "00" + "0100" + "01000000" + "00");
  EXPECT_TRUE(QDir(Data("Matek")).exists());
  EXPECT_EQ(SaveForm->TestTypeEdit->currentText(), QStringLiteral("Matek"));
  EXPECT_TRUE(SaveForm->DeleteTypeButton->isEnabled());
  // The list file is rewritten through a ".tmp" file beside it, and no such file may be left
  // behind.
  EXPECT_FALSE(QFile::exists(TypesFilePath() + QStringLiteral(".tmp")));

  // A second type is appended; the first record stays as it was.
  CreateType(QStringLiteral("Ábécé"), true, QStringLiteral("pw"));
  const QByteArray two = Bytes(TypesFilePath());
  EXPECT_EQ(two.left(4).toHex(), QByteArray("02000000"));
  // Only the count changes to 2. The first record's bytes stay in place after it.
  EXPECT_EQ(two.mid(4, b.size() - 4), b.mid(4));
  const QList<TTypeRecord> records = ReadTypesFile(TypesFilePath());
  ASSERT_EQ(records.size(), 2);
  EXPECT_EQ(records[1].Name, QStringLiteral("Ábécé"));
  EXPECT_TRUE(records[1].Protected);
  EXPECT_EQ(records[1].ScrambledPassword.size(), 50) << "scrambled form cut to 50";
  EXPECT_EQ(DecodeTypePassword(records[1].ScrambledPassword), QStringLiteral("pw"));
  // The type list keeps " Nincs" first, with Ábécé ahead of Matek.
  EXPECT_EQ(TypeList(),
            (QStringList{QStringLiteral(" Nincs"), QStringLiteral("Ábécé"), QStringLiteral("Matek")}));
}

TEST_F(Store, TypeListReadAtStartOffersOnlyWellFormedNames) {
  // The forms are destroyed and rebuilt, so the prepared list file is read as it is at start-up.
  DestroyForms();
  TPicture none;
  QList<TTypeRecord> records = {MakeTypeRecord(QStringLiteral("Zeta"), false, QString(), none),
                                MakeTypeRecord(QStringLiteral(".."), false, QString(), none),
                                MakeTypeRecord(QStringLiteral("a/b"), false, QString(), none),
                                MakeTypeRecord(QStringLiteral("Alfa"), false, QString(), none)};
  ForceDirectories(DataFolder());
  Touch(TypesFilePath(), TypesFileBytes(records));
  CreateForms();
  form = MainForm;
  // ".." and "a/b" are left out without any error dialog, and the remaining names appear as Alfa
  // before Zeta.
  EXPECT_EQ(TypeList(),
            (QStringList{QStringLiteral(" Nincs"), QStringLiteral("Alfa"), QStringLiteral("Zeta")}));
  EXPECT_EQ(SaveForm->TestTypeEdit->currentIndex(), 0);
  EXPECT_FALSE(SaveForm->DeleteTypeButton->isEnabled());
  EXPECT_TRUE(dialogs.Errors.isEmpty());
}

TEST_F(Store, ReadingTheListFile) {
  const QString path = dir.filePath(QStringLiteral("t.dat"));
  EXPECT_TRUE(ReadTypesFile(path).isEmpty()) << "missing file";
  Touch(path, QByteArray());
  EXPECT_TRUE(ReadTypesFile(path).isEmpty()) << "empty file";
  TPicture none;
  const QByteArray good = TypesFileBytes({MakeTypeRecord(QStringLiteral("A"), false, QString(), none)});
  QByteArray negativeBlock = good;
  // The offset skips the 4-byte count and the 3-byte name record of "A" (length byte, letter,
  // zero), then the flag byte and the 2-byte empty password. The final 3 selects the top byte of
  // the little-endian icon block size, and 0x80 sets its sign bit.
  negativeBlock[4 + 3 + 1 + 2 + 3] = char(0x80);
  const struct {
    const char* name;
    QByteArray bytes;
  } corrupt[] = {
      {"count only partly there", QByteArray("\x01\x00", 2)},
      {"record cut short", good.left(good.size() - 1)},
      {"negative count", QByteArray("\xff\xff\xff\xff", 4)},
      {"count above the records", QByteArray("\x00\x00\x00\x10", 4) + good.mid(4)},
      {"negative icon block size", negativeBlock},
  };
  for (const auto& c : corrupt) {
    Touch(path, c.bytes);
    // Each corrupt layout must raise EReadError rather than return a partial list.
    EXPECT_THROW(ReadTypesFile(path), EReadError) << c.name;
  }
  Touch(path, good);
  // A well-formed file read and written again is byte-for-byte identical.
  EXPECT_EQ(TypesFileBytes(ReadTypesFile(path)), good);
}

TEST_F(Store, DeletingAProtectedTypeNeedsItsPassword) {
  CreateType(QStringLiteral("Titkos"), true, QStringLiteral("Jelszo"));
  CreateType(QStringLiteral("Nyitott"));
  const QByteArray before = Bytes(TypesFilePath());
  SelectType(QStringLiteral("Titkos"));
  // Executed is cleared so the check below sees only dialogs opened by the delete steps.
  dialogs.Executed.clear();

  dialogs.AskAnswers.enqueue(false);
  SaveForm->DeleteTypeButtonClick();
  EXPECT_EQ(dialogs.Asked.last().Caption, QStringLiteral("Biztosan törli?"));
  EXPECT_EQ(dialogs.Asked.last().Message, QStringLiteral("biztosan törölni szeretné a teszttípust?"));
  // Answering no to the confirmation stops before any password prompt is opened.
  EXPECT_TRUE(dialogs.Executed.isEmpty()) << "Nem asks no password";

  dialogs.AskAnswers.enqueue(true);
  // "jelszo" differs from "Jelszo" only in case and is refused. Then the script's p->result() is
  // Rejected, so the prompt counts as cancelled.
  AnswerPassword(QStringLiteral("jelszo")); // wrong case: refused by the prompt, which stays open...
  SaveForm->DeleteTypeButtonClick();        // ...and is then left with cancel
  EXPECT_EQ(dialogs.Messages, QStringList{QStringLiteral("A jelszó nem megfelelő!")});
  ASSERT_EQ(dialogs.Executed.size(), 1);
  auto* prompt = qobject_cast<TPasswordForm*>(dialogs.Executed[0]);
  ASSERT_NE(prompt, nullptr);
  EXPECT_EQ(prompt->MessageLabel->text(),
            QStringLiteral(
                "A teszttípus jelszóval védett! Ha szertné törölni, kérem adja meg a szükséges jelszót!"));
  // A refused delete leaves the file, the three list entries and the selection untouched.
  EXPECT_EQ(Bytes(TypesFilePath()), before) << "file unchanged byte for byte";
  EXPECT_EQ(TypeList().size(), 3);
  EXPECT_EQ(SaveForm->TestTypeEdit->currentText(), QStringLiteral("Titkos"));

  dialogs.AskAnswers.enqueue(true);
  AnswerPassword(QStringLiteral("Jelszo"));
  SaveForm->DeleteTypeButtonClick();
  // After the correct password, the type is removed and the selection falls back to " Nincs".
  // Deleting is then disabled.
  EXPECT_EQ(TypeList(), (QStringList{QStringLiteral(" Nincs"), QStringLiteral("Nyitott")}));
  EXPECT_EQ(SaveForm->TestTypeEdit->currentIndex(), 0);
  EXPECT_FALSE(SaveForm->DeleteTypeButton->isEnabled());
  const QList<TTypeRecord> left = ReadTypesFile(TypesFilePath());
  ASSERT_EQ(left.size(), 1);
  EXPECT_EQ(left[0].Name, QStringLiteral("Nyitott"));
  // The remaining file, minus its count, equals the tail of the old file, so the kept record is
  // copied unchanged.
  EXPECT_TRUE(before.endsWith(Bytes(TypesFilePath()).mid(4))) << "the kept record is copied as it was";
  EXPECT_TRUE(QDir(Data("Titkos")).exists()) << "the folder and its tests stay";
  EXPECT_FALSE(QFile::exists(TypesFilePath() + QStringLiteral(".tmp")));
}

TEST_F(Store, AFailedRewriteKeepsTheOldList) {
  CreateType(QStringLiteral("Egy"));
  const QByteArray before = Bytes(TypesFilePath());
  // A folder in the way of the new file: it cannot be created, and the old list must survive.
  QDir().mkpath(TypesFilePath() + QStringLiteral(".tmp"));
  EXPECT_THROW(CreateType(QStringLiteral("Ketto")), EKvzError);
  // The old list file is untouched by the failed add.
  EXPECT_EQ(Bytes(TypesFilePath()), before);
  SelectType(QStringLiteral("Egy"));
  dialogs.AskAnswers.enqueue(true);
  EXPECT_THROW(SaveForm->DeleteTypeButtonClick(), EKvzError);
  // After the failed delete, the file still has the old bytes and the type is still selected.
  EXPECT_EQ(Bytes(TypesFilePath()), before);
  EXPECT_EQ(SaveForm->TestTypeEdit->currentText(), QStringLiteral("Egy"));
}
