// Test files: the header bytes, saving twice differing only in the random password bytes, a full
// save-open round trip, the password prompt on opening, and files that must be refused without
// touching the open test.
#include "AppFixture.h"
#include "Editor.h"
#include "Errors.h"
#include "Password.h"
#include "StreamUtil.h"
#include "Table.h"
#include "TestFile.h"
#include "TestObjects.h"
#include "TestSetup.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QToolButton>

namespace {
// Fixture for the file tests: each test starts from a fresh new test, and the helpers build paths
// inside the fixture's dir and read or write raw file bytes.
class TestFile : public TAppFixture {
protected:
  // The New click after the base setup gives each test one empty question, which the header size
  // check relies on.
  void SetUp() override {
    TAppFixture::SetUp();
    form->NewToolButton->click();
  }
  QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
  // The open result is not checked; an unopened QFile's readAll yields an empty array, so a
  // missing file shows up as failed size or byte comparisons.
  QByteArray Bytes(const QString& path) const {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
  }
  // The ASSERT_TRUE returns only from this helper, not from the calling test, so a failed open
  // leaves the test running with the old file contents.
  void Write(const QString& path, const QByteArray& bytes) const {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  // Answers the password prompt with the text.
  void AnswerPassword(const QString& text, bool cancel = false) {
    // Queues a script for the next dialog the harness runs; its int return is used as that
    // dialog's result.
    dialogs.ExecScripts.enqueue([text, cancel](QDialog* d) {
      auto* p = qobject_cast<TPasswordForm*>(d);
      // A dialog that is not a TPasswordForm, or a requested cancel, is rejected without typing
      // anything.
      if (!p || cancel)
        return int(QDialog::Rejected);
      p->PasswordEdit->setText(text);
      p->OkButtonClick();
      // OkButtonClick may leave the dialog unaccepted, as it does for a wrong password, so the
      // script reports the dialog's own result.
      return p->result() == QDialog::Accepted ? int(QDialog::Accepted) : int(QDialog::Rejected);
    });
  }
};
} // namespace

// Unprotected layout as checked here: 52 zero password bytes, the step and exit flags at bytes 52
// and 53, and a four-byte little-endian question count at 54.
TEST_F(TestFile, HeaderOfAnUnprotectedTest) {
  form->SaveTest(Path("a.tst"));
  const QByteArray b = Bytes(Path("a.tst"));
  EXPECT_EQ(b.left(52), QByteArray(52, '\0'));
  EXPECT_EQ(b.mid(52, 2).toHex(), QByteArray("0001")) << "stepping off, leaving early on";
  EXPECT_EQ(b.mid(54, 4).toHex(), QByteArray("01000000"));
  // 98 bytes in all: the 58-byte header, 36 bytes for the one empty question and 4 for the table
  // with no rows.
  EXPECT_EQ(b.size(), 58 + 36 + 4) << "one empty question and an empty table";
  // A successful save clears Modified.
  EXPECT_FALSE(form->Doc.Modified);
}

// Protected header: byte 0 is set, byte 1 holds the password limit of 50, byte 2 the password
// length, and from byte 3 the scrambled characters, followed by filler up to byte 51.
TEST_F(TestFile, SavingTwiceDiffersOnlyInTheRandomPasswordBytes) {
  form->Doc.Protected = true;
  form->Doc.TestPassword = QStringLiteral("x");
  form->SaveTest(Path("a.tst"));
  form->SaveTest(Path("b.tst"));
  const QByteArray a = Bytes(Path("a.tst")), b = Bytes(Path("b.tst"));
  ASSERT_EQ(a.size(), b.size());
  EXPECT_EQ(uint8_t(a[0]), 1);
  EXPECT_EQ(uint8_t(a[1]), 50);
  EXPECT_EQ(uint8_t(a[2]), 1);
  // Each stored character is PasswordScrambleKey minus the character code, truncated to a byte.
  EXPECT_EQ(uint8_t(a[3]), uint8_t(PasswordScrambleKey - 'x'));
  EXPECT_EQ(a.left(4), b.left(4));
  EXPECT_EQ(a.mid(52), b.mid(52));
  // Bytes 4 to 51 are drawn afresh on every save, so they are the only part two saves of the same
  // test may differ in.
  EXPECT_NE(a.mid(4, 48), b.mid(4, 48)) << "48 random bytes drawn afresh";
}

TEST_F(TestFile, SaveAndOpenGiveBackTheWholeTest) {
  form->PlaceObject(0, 16, 16);
  form->PlaceObject(4, 32, 48);
  // Assumes the second placed object, kind 4, is a TTestCheckBox; any other kind makes the cast
  // null.
  dynamic_cast<TTestCheckBox*>(form->Doc.CurrentQuery->GetObject(1))->SetChecked(true);
  form->Doc.CurrentQuery->Points = 7;
  form->AddQueryClick();
  form->PlaceObject(5, 100, 100);
  form->Doc.CurrentQuery->Background->BackType = TBackType::Effect;
  form->Doc.Protected = true;
  form->Doc.TestPassword = QStringLiteral("jelszó49");
  // Step allowed and exit not, the reverse of the new-test flags 00 01 seen in the header test, so
  // the round trip proves both flags are read.
  TestSetupForm->SetSettings(true, false);
  // The rows are deliberately in descending order so that any sorting on load would show.
  TableForm->SetRows({{QStringLiteral("50"), QStringLiteral("elégséges")}, {QStringLiteral("10"), QStringLiteral("elégtelen")}});
  form->SaveTest(Path("full.tst"));
  const QByteArray saved = Bytes(Path("full.tst"));

  // Clearing first means every value checked below must have come from the file.
  form->NewToolButton->click();
  // The file is protected, so loading prompts; the queued script answers with the right password.
  AnswerPassword(QStringLiteral("jelszó49"));
  ASSERT_TRUE(form->LoadTest(Path("full.tst")));
  EXPECT_EQ(form->Doc.FileName, Path("full.tst"));
  EXPECT_TRUE(form->Doc.Protected);
  EXPECT_EQ(form->Doc.TestPassword, QStringLiteral("jelszó49"));
  EXPECT_TRUE(TestSetupForm->StepAllowed());
  EXPECT_FALSE(TestSetupForm->ExitAllowed());
  ASSERT_EQ(form->Doc.QueryCount(), 2);
  // The first question becomes current on load, although the second was current when saved.
  EXPECT_EQ(form->Doc.CurrentQuery, form->Doc.Queries.first());
  EXPECT_EQ(form->Doc.Queries[0]->Points, 7);
  EXPECT_EQ(form->Doc.Queries[0]->ObjectCount(), 2);
  // Only the current question's objects are parented to the editor; those of other questions have
  // no parent.
  EXPECT_EQ(form->Doc.Queries[0]->GetObject(0)->parentWidget(), form->EditorForm);
  EXPECT_EQ(form->Doc.Queries[1]->GetObject(0)->parentWidget(), nullptr);
  EXPECT_EQ(form->Doc.Queries[1]->Background->BackType, TBackType::Effect);
  // Rows keep file order, even when it is not ascending.
  EXPECT_EQ(TableForm->Rows(), (TTableRows{{QStringLiteral("50"), QStringLiteral("elégséges")},
                                          {QStringLiteral("10"), QStringLiteral("elégtelen")}}));
  // Saved again, only the random password bytes may differ.
  form->SaveTest(Path("again.tst"));
  const QByteArray again = Bytes(Path("again.tst"));
  // The comparison skips bytes 4 to 51, the only random part.
  ASSERT_EQ(again.size(), saved.size());
  EXPECT_EQ(again.left(4), saved.left(4));
  EXPECT_EQ(again.mid(52), saved.mid(52));
}

// A wrong password shows a message and returns false, a cancel returns false, and a missing file
// returns false without throwing; none of them replaces the open test.
TEST_F(TestFile, CancelledPasswordKeepsTheOpenTest) {
  form->Doc.Protected = true;
  form->Doc.TestPassword = QStringLiteral("titok");
  form->SaveTest(Path("locked.tst"));

  form->NewToolButton->click();
  form->PlaceObject(0, 0, 0);
  form->Doc.FileName = Path("mine.tst");
  form->Doc.TestPassword = QStringLiteral("own");
  TTestQuery* current = form->Doc.CurrentQuery;
  AnswerPassword(QStringLiteral("wrong"));
  EXPECT_FALSE(form->LoadTest(Path("locked.tst")));
  // Checked before the cancel, so exactly one message comes from the wrong password.
  EXPECT_EQ(dialogs.Messages, QStringList{QStringLiteral("A jelszó nem megfelelő!")});
  AnswerPassword(QString(), true);
  EXPECT_FALSE(form->LoadTest(Path("locked.tst")));
  EXPECT_EQ(form->Doc.FileName, Path("mine.tst"));
  EXPECT_EQ(form->Doc.TestPassword, QStringLiteral("own"));
  EXPECT_EQ(form->Doc.CurrentQuery, current);
  EXPECT_EQ(current->ObjectCount(), 1);
  EXPECT_FALSE(form->LoadTest(Path("missing.tst")));
}

// Each corrupted copy must throw EReadError and leave the current question, its single object and
// the file name as they were.
TEST_F(TestFile, UnreadableFilesAreRefusedWithTheOpenTestUntouched) {
  form->SaveTest(Path("good.tst"));
  const QByteArray good = Bytes(Path("good.tst"));
  QByteArray zeroQuestions = good;
  // Byte 54 is the low byte of the question count, so the count becomes 0.
  zeroQuestions[54] = 0;
  QByteArray negative = good;
  // Setting the top byte of 01 00 00 00 gives 0x80000001, a negative 32-bit count.
  negative[57] = char(0x80);
  QByteArray longPassword = good;
  // Byte 1 is the password limit, and 51 exceeds the allowed 50.
  longPassword[1] = char(51);
  struct Case {
    const char* name;
    QByteArray bytes;
  } cases[] = {
      {"truncated", good.left(good.size() - 3)},
      {"no questions", zeroQuestions},
      {"negative question count", negative},
      {"password length above 50", longPassword},
      {"empty file", QByteArray()},
  };
  form->PlaceObject(0, 0, 0);
  form->Doc.FileName = Path("mine.tst");
  TTestQuery* current = form->Doc.CurrentQuery;
  for (const Case& c : cases) {
    // bad.tst is overwritten for each case.
    Write(Path("bad.tst"), c.bytes);
    EXPECT_THROW(form->LoadTest(Path("bad.tst")), EReadError) << c.name;
    EXPECT_EQ(form->Doc.CurrentQuery, current) << c.name;
    EXPECT_EQ(current->ObjectCount(), 1) << c.name;
    EXPECT_EQ(form->Doc.FileName, Path("mine.tst")) << c.name;
  }
  // The error names the file.
  try {
    // This reloads the last case, the empty file; the check runs only if an EKvzError is caught.
    form->LoadTest(Path("bad.tst"));
  } catch (const EKvzError& e) {
    EXPECT_TRUE(e.Message().contains(QStringLiteral("bad.tst")));
  }
}

// A save into a missing folder throws, keeps Modified set and leaves the earlier file's bytes
// unchanged.
TEST_F(TestFile, FailedSaveKeepsTheOldFileAndModified) {
  form->SaveTest(Path("keep.tst"));
  const QByteArray before = Bytes(Path("keep.tst"));
  form->Doc.Modified = true;
  EXPECT_THROW(form->SaveTest(Path("no/such/folder/x.tst")), EKvzError);
  EXPECT_TRUE(form->Doc.Modified);
  EXPECT_EQ(Bytes(Path("keep.tst")), before);
}

#include "platform/PictureFixtures.h"

#include <QBuffer>

namespace {
// A picture of the class from the bytes of its own format.
TPicture PictureOf(const char* className, const QByteArray& bytes) {
  // Creates an empty graphic of the named class, loads the bytes through a read-only buffer and
  // hands the graphic to the picture.
  const TGraphicClass* c = FindGraphicClass(QString::fromLatin1(className));
  EXPECT_NE(c, nullptr) << className;
  auto g = c->Create();
  QBuffer in;
  in.setData(bytes);
  in.open(QIODevice::ReadOnly);
  g->LoadFromStream(in);
  TPicture p;
  p.SetGraphic(std::move(g));
  return p;
}

// Returns exactly what the graphic writes to an in-memory buffer.
QByteArray BytesOf(const TPicture& p) {
  QBuffer out;
  out.open(QIODevice::WriteOnly);
  p.Graphic()->SaveToStream(out);
  return out.data();
}
} // namespace

// One image per graphic class, with TMetafile loaded from both EMF and WMF bytes, plus a JPEG
// background; each must reload with its class and saved bytes, and a second save must reproduce
// the file.
TEST_F(TestFile, PicturesOfEveryClassSurviveSaveAndOpen) {
  QImage small(3, 2, QImage::Format_RGB32);
  small.fill(qRgb(200, 30, 40));
  const struct {
    const char* className;
    QByteArray bytes;
  } pictures[] = {
      {"TBitmap", Fixtures::Rle8Bitmap()},
      {"TIcon", Fixtures::TwoImageIcon()},
      {"TMetafile", Fixtures::TinyEmf()},
      {"TMetafile", Fixtures::TinyWmf()},
      {"TDIB", Fixtures::Encoded(small, "BMP")},
      {"TJPEGImage", Fixtures::Encoded(small, "JPG")},
  };
  // What each picture saves before the test is written (a TDIB writes its own canonical bitmap file;
  // the other classes the bytes they were loaded from).
  QList<QByteArray> expected;
  for (const auto& p : pictures) {
    const TPicture picture = PictureOf(p.className, p.bytes);
    expected << BytesOf(picture);
    QWidget* o = form->NewImage(0, 0, &picture, 50, 50);
    form->Doc.CurrentQuery->AddObject(o);
  }
  // The bitmap and the JPEG write back exactly the bytes they were loaded from; the TDIB at index
  // 4 is not compared because it writes its own bitmap file.
  EXPECT_EQ(expected[0], pictures[0].bytes);
  EXPECT_EQ(expected[5], pictures[5].bytes);
  form->Doc.CurrentQuery->Background->Picture = PictureOf("TJPEGImage", Fixtures::Encoded(small, "JPG"));
  form->SaveTest(Path("pictures.tst"));
  const QByteArray saved = Bytes(Path("pictures.tst"));

  ASSERT_TRUE(form->LoadTest(Path("pictures.tst")));
  const TTestQuery& q = *form->Doc.Queries.first();
  // Objects reload in the order they were added, so index i matches pictures[i].
  ASSERT_EQ(q.ObjectCount(), int(std::size(pictures)));
  for (int i = 0; i < q.ObjectCount(); ++i) {
    auto* image = dynamic_cast<TTestImage*>(q.GetObject(i));
    ASSERT_TRUE(image && image->HasPicture()) << i;
    EXPECT_EQ(image->Picture().Graphic()->ClassName(), QString::fromLatin1(pictures[i].className));
    EXPECT_EQ(BytesOf(image->Picture()), expected[i]) << pictures[i].className;
  }
  EXPECT_EQ(q.Background->Picture.Graphic()->ClassName(), QStringLiteral("TJPEGImage"));
  form->SaveTest(Path("again.tst"));
  // The test is unprotected, so there are no random bytes and the whole file must match.
  EXPECT_EQ(Bytes(Path("again.tst")), saved);
}
