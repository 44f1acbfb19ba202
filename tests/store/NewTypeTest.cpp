// The new test type dialog: its refusals, the duplicate check, the icon from the picture editor and the
// password field's enabling.
#include "NewType.h"
#include "Bitmap.h"
#include "Codepage.h"
#include "Save.h"
#include "app/AppFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>

namespace {
// Reads the whole file, returning an empty array if the file is missing.
QByteArray Bytes(const QString& path) {
  QFile f(path);
  f.open(QIODevice::ReadOnly);
  return f.readAll();
}

class NewType : public TAppFixture {
protected:
  // Sets the result to Rejected before clicking OK, so a result that stays Rejected shows the name
  // was refused and the dialog would stay open.
  void Try(const QString& name) {
    NewTypeForm->setResult(QDialog::Rejected);
    NewTypeForm->TypeNameEdit->setText(name);
    NewTypeForm->OkButtonClick();
  }
};
} // namespace

TEST_F(NewType, RefusedNamesLeaveTheDialogOpenAndWriteNothing) {
  // The message shown for names with anything other than letters or digits, shared by several
  // cases below.
  const QString letters = QStringLiteral("A teszttípus neve csak betűket és számokat tartalmazhat!");
  const struct {
    QString name;
    QString message;
  } cases[] = {
      {QString(), QStringLiteral("Kérem adja meg a teszttípus nevét, majd próbálkozzon újra!")},
      {QStringLiteral(" Nincs"),
       QStringLiteral("Ilyen nevű teszttípus nem lehet! Kérem adja meg a teszttípus "
                      "nevét újra, majd próbálkozzon újra!")},
      {QStringLiteral(" NINCS"),
       QStringLiteral("Ilyen nevű teszttípus nem lehet! Kérem adja meg a teszttípus "
                      "nevét újra, majd próbálkozzon újra!")},
      {QStringLiteral("Matek 2"), letters},
      {QStringLiteral(".."), letters},
      {QStringLiteral("a/b"), letters},
      {QStringLiteral("Matek_2"), letters},
      {QStringLiteral("Ĉ"), letters},
      {QString(255, QLatin1Char('a')), QStringLiteral("A teszttípus neve legfeljebb 254 karakter lehet!")},
  };
  NewTypeForm->Prepare();
  for (const auto& c : cases) {
    dialogs.Messages.clear();
    Try(c.name);
    EXPECT_EQ(dialogs.Messages, QStringList{c.message}) << c.name.toStdString();
    EXPECT_EQ(NewTypeForm->result(), QDialog::Rejected) << c.name.toStdString();
  }
  // No refused name may create the list file or add a type to the save dialog. The save dialog's
  // only entry is the default one.
  EXPECT_FALSE(QFile::exists(TypesFilePath()));
  EXPECT_EQ(SaveForm->TestTypeEdit->count(), 1);

  // Letters with Hungarian accents and digits are fine, up to 254 of them.
  Try(QStringLiteral("ŐszÜ2"));
  EXPECT_EQ(NewTypeForm->result(), QDialog::Accepted);
  // The dialog is prepared again before the second name, as it would be when opened anew.
  NewTypeForm->Prepare();
  Try(QString(254, QLatin1Char('b')));
  EXPECT_EQ(NewTypeForm->result(), QDialog::Accepted);
  // Both accepted names were written to the list file.
  EXPECT_EQ(ReadTypesFile(TypesFilePath()).size(), 2);
}

TEST_F(NewType, DuplicateInAnotherCaseIsRefused) {
  Try(QStringLiteral("abc"));
  ASSERT_EQ(NewTypeForm->result(), QDialog::Accepted);
  const QByteArray before = Bytes(TypesFilePath());
  // The duplicate check ignores case, so "ABC" and "aBc" clash with the stored "abc".
  for (const char* name : {"ABC", "aBc"}) {
    dialogs.Messages.clear();
    Try(QString::fromUtf8(name));
    EXPECT_EQ(dialogs.Messages, QStringList{QStringLiteral("Már létezik ilyen nevű teszt!")}) << name;
    EXPECT_EQ(NewTypeForm->result(), QDialog::Rejected);
  }
  // Accented capitals fold too.
  Try(QStringLiteral("árvíz"));
  dialogs.Messages.clear();
  Try(QStringLiteral("ÁRVÍZ"));
  EXPECT_EQ(dialogs.Messages, QStringList{QStringLiteral("Már létezik ilyen nevű teszt!")});
  EXPECT_EQ(ReadTypesFile(TypesFilePath()).size(), 2);
  // The first four bytes, the count, change from 1 to 2, but the earlier record must stay byte for
  // byte at the start of the rest of the file.
  EXPECT_TRUE(Bytes(TypesFilePath()).mid(4).startsWith(before.mid(4)));
}

TEST_F(NewType, IconComesFromThePictureEditor) {
  NewTypeForm->Prepare();
  EXPECT_TRUE(NewTypeForm->IconPanelCaption->isVisibleTo(NewTypeForm));
  EXPECT_EQ(NewTypeForm->IconPanelCaption->text(), QStringLiteral("(Nincs)"));
  // Cancelled editor: nothing changes.
  dialogs.PictureScripts.enqueue([](TPicture& p) {
    p.SetGraphic(std::make_unique<TBitmap>(QImage(4, 4, QImage::Format_RGB32)));
    return false;
  });
  NewTypeForm->OpenImageButtonClick();
  EXPECT_TRUE(NewTypeForm->Icon.Empty());
  dialogs.PictureScripts.enqueue([](TPicture& p) {
    EXPECT_TRUE(p.Empty()) << "the editor is given the current icon";
    QImage image(300, 150, QImage::Format_RGB32);
    image.fill(Qt::red);
    p.SetGraphic(std::make_unique<TBitmap>(image));
    return true;
  });
  NewTypeForm->OpenImageButtonClick();
  ASSERT_FALSE(NewTypeForm->Icon.Empty());
  EXPECT_FALSE(NewTypeForm->IconPanelCaption->isVisibleTo(NewTypeForm));
  ASSERT_FALSE(NewTypeForm->IconImage->pixmap().isNull());
  // The 300 x 150 picture is scaled by a third to fit within 100 x 100, which gives 100 x 50 with
  // the aspect ratio kept.
  EXPECT_EQ(NewTypeForm->IconImage->pixmap().size(), QSize(100, 50)) << "shrunk to fit 100 x 100";

  Try(QStringLiteral("Kepes"));
  const QList<TTypeRecord> records = ReadTypesFile(TypesFilePath());
  ASSERT_EQ(records.size(), 1);
  // Compares the first nine bytes of the icon block: a leading 0x01 byte, the length byte 8 and
  // the name "TBitmap".
  EXPECT_EQ(records[0].IconBlock.left(9), QByteArray("\x01\x08TBitmap\x00", 10).left(9));
  // The stored block is larger than 300 x 150 = 45000, so the full picture is kept rather than the
  // shrunken preview.
  EXPECT_GT(records[0].IconBlock.size(), 300 * 150);

  NewTypeForm->DeleteImageClick();
  EXPECT_TRUE(NewTypeForm->Icon.Empty());
  EXPECT_TRUE(NewTypeForm->IconPanelCaption->isVisibleTo(NewTypeForm));
}

TEST_F(NewType, PasswordFieldFollowsTheProtectionBox) {
  NewTypeForm->Protection->setChecked(true);
  NewTypeForm->ProtectionClick();
  NewTypeForm->PasswordEdit->setText(QStringLiteral("x"));
  // Prepare clears a previous tick and password and disables the field, even though both were set
  // just before.
  NewTypeForm->Prepare();
  EXPECT_FALSE(NewTypeForm->Protection->isChecked());
  EXPECT_TRUE(NewTypeForm->PasswordEdit->text().isEmpty());
  EXPECT_FALSE(NewTypeForm->PasswordEdit->isEnabled());
  EXPECT_EQ(NewTypeForm->PasswordEdit->echoMode(), QLineEdit::Password);
  EXPECT_EQ(NewTypeForm->PasswordEdit->maxLength(), 49);
  NewTypeForm->Protection->setChecked(true);
  NewTypeForm->ProtectionClick();
  EXPECT_TRUE(NewTypeForm->PasswordEdit->isEnabled());
  // The field's background is white when enabled and some other colour when disabled.
  EXPECT_EQ(NewTypeForm->PasswordEdit->palette().color(QPalette::Base), QColor(Qt::white));
  NewTypeForm->Protection->setChecked(false);
  NewTypeForm->ProtectionClick();
  EXPECT_FALSE(NewTypeForm->PasswordEdit->isEnabled());
  EXPECT_NE(NewTypeForm->PasswordEdit->palette().color(QPalette::Base), QColor(Qt::white));

  NewTypeForm->Protection->setChecked(true);
  NewTypeForm->ProtectionClick();
  // "ő" seventeen times scrambles to a zero byte, which the list's string record would end at.
  NewTypeForm->PasswordEdit->setText(QString(17, QChar(0x0151)));
  dialogs.Messages.clear();
  Try(QStringLiteral("Vedett"));
  // The password is refused before anything is written, so the list file still does not exist.
  EXPECT_EQ(dialogs.Messages,
            QStringList{QStringLiteral("Ez a jelszó nem tárolható! Kérem adjon meg másik jelszót!")});
  EXPECT_FALSE(QFile::exists(TypesFilePath()));
  NewTypeForm->PasswordEdit->setText(QString(16, QChar(0x0151)));
  EXPECT_TRUE(StorableTypePassword(NewTypeForm->PasswordEdit->text()));
  // 49 characters, the field's maximum length, are stored and decode back unchanged.
  NewTypeForm->PasswordEdit->setText(QString(49, QLatin1Char('x')));
  Try(QStringLiteral("Vedett"));
  const QList<TTypeRecord> records = ReadTypesFile(TypesFilePath());
  ASSERT_EQ(records.size(), 1);
  EXPECT_TRUE(records[0].Protected);
  EXPECT_EQ(DecodeTypePassword(records[0].ScrambledPassword), QString(49, QLatin1Char('x')));
}
