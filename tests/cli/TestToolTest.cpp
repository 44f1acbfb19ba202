// kvizorium-tool dump|check|resave|render on test files made here, run as a user runs it.
#include "Creators.h"
#include "Document.h"
#include "TestFileIO.h"
#include "TestObjects.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSaveFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
struct TRun {
  int code;
  QByteArray out, err;
};

// The input is written and the write channel closed before waiting, so a tool that reads a
// password sees end of input rather than waiting for more. The result of waitForFinished is not
// checked, so after the 60 seconds run out the exit code is whatever QProcess reports.
TRun Tool(const QStringList& args, const QByteArray& input = {}) {
  QProcess p;
  p.start(QCoreApplication::applicationDirPath() + QStringLiteral("/kvizorium-tool"), args);
  p.write(input);
  p.closeWriteChannel();
  p.waitForFinished(60000);
  return {p.exitCode(), p.readAllStandardOutput(), p.readAllStandardError()};
}

class TestTool : public ::testing::Test {
protected:
  // The object streamer is pointed at this fixture's creators before any MakeTest call, and
  // TearDown sets it back to nullptr, so no pointer to a destroyed fixture stays registered.
  void SetUp() override {
    if (!QFileInfo::exists(QCoreApplication::applicationDirPath() + QStringLiteral("/kvizorium-tool")))
      GTEST_SKIP() << "kvizorium-tool not built";
    SetObjectStreamer(&creators);
  }
  void TearDown() override { SetObjectStreamer(nullptr); }

  // Writes a two-question test: question 1 with a ticked check box and a label on a gradient, question 2
  // with a list.
  QString MakeTest(bool protectedTest, bool withTable = true, bool ticked = true) {
    // Both questions are allocated here and freed at the end of this method once the file has been
    // written.
    QList<TTestQuery*> queries{new TTestQuery, new TTestQuery};
    queries[0]->Points = 3;
    queries[0]->Background->BackType = TBackType::Effect;
    queries[0]->Background->FillStyle = fsTopToBottom;
    queries[0]->Background->StartColor = 0x0000FF; // red
    queries[0]->Background->EndColor = 0xFF0000;   // blue
    auto* label = static_cast<TTestLabel*>(creators.NewLabel(8, 8, QStringLiteral("Melyik \"igaz\"?")));
    label->ObjectName = QStringLiteral("Címke_1");
    auto* check = static_cast<TTestCheckBox*>(creators.NewCheckBox(8, 40, QStringLiteral("Ez")));
    check->ObjectName = QStringLiteral("Jelölő_1");
    check->SetChecked(ticked);
    queries[0]->Objects = {label, check};
    auto* combo = static_cast<TTestComboBox*>(creators.NewComboBox(16, 16, 145));
    combo->ObjectName = QStringLiteral("Lista_1");
    queries[1]->Objects = {combo};
    // The objects are detached from the surface so that the qDeleteAll below is the only deletion.
    // If they stayed children, the surface would delete them a second time when the fixture is
    // destroyed.
    for (QWidget* o : {(QWidget*)label, (QWidget*)check, (QWidget*)combo})
      o->setParent(nullptr);
    TTableRows rows;
    // With withTable false the rows stay empty, which check reports as a problem.
    if (withTable)
      rows = {{QStringLiteral("5"), QStringLiteral("jeles")}};
    // The counter gives every call its own file name (t1.tst, t2.tst and so on), so a test that
    // makes several files does not overwrite the earlier ones.
    const QString path = dir.filePath(QStringLiteral("t%1.tst").arg(++files));
    QSaveFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    // The password is set only for a protected test.
    WriteTestFile(f, {protectedTest, protectedTest ? QStringLiteral("titok") : QString()}, false, true, queries,
                  rows);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so the tool
    // never reads a half-written test.
    EXPECT_TRUE(f.commit());
    for (TTestQuery* q : queries) {
      qDeleteAll(q->Objects);
      delete q;
    }
    return path;
  }

  // Members are initialised in the order they are declared, so doc and surface exist before
  // creators is built from them.
  QTemporaryDir dir;
  int files = 0;
  TTestDocument doc;
  QWidget surface;
  TObjectCreators creators{doc, &surface, nullptr};
};
} // namespace

// The dump prints one JSON object. The font colour 0x80000008 comes back as a JSON number and is
// read as a double. Picture is null because the background is an effect. The list's first item and
// correct index 0 are those of a newly made combo box.
TEST_F(TestTool, DumpGivesTheWholeTestAsJson) {
  const TRun r = Tool({QStringLiteral("dump"), MakeTest(false)});
  ASSERT_EQ(r.code, 0) << r.err.toStdString();
  QJsonParseError error;
  const QJsonObject t = QJsonDocument::fromJson(r.out, &error).object();
  ASSERT_EQ(error.error, QJsonParseError::NoError) << r.out.toStdString();
  EXPECT_FALSE(t[QStringLiteral("Protected")].toBool());
  EXPECT_TRUE(t[QStringLiteral("ExitCheck")].toBool());
  const QJsonArray qs = t[QStringLiteral("Queries")].toArray();
  ASSERT_EQ(qs.size(), 2);
  const QJsonObject q1 = qs[0].toObject();
  EXPECT_EQ(q1[QStringLiteral("Points")].toInt(), 3);
  EXPECT_EQ(q1[QStringLiteral("Background")].toObject()[QStringLiteral("FillStyle")].toString(),
            QStringLiteral("fsTopToBottom"));
  EXPECT_TRUE(q1[QStringLiteral("Background")].toObject()[QStringLiteral("Picture")].isNull());
  const QJsonArray objects = q1[QStringLiteral("Objects")].toArray();
  ASSERT_EQ(objects.size(), 2);
  EXPECT_EQ(objects[0].toObject()[QStringLiteral("Kind")].toInt(), 0);
  EXPECT_EQ(objects[0].toObject()[QStringLiteral("Caption")].toString(), QStringLiteral("Melyik \"igaz\"?"));
  EXPECT_EQ(objects[0].toObject()[QStringLiteral("ObjectName")].toString(), QStringLiteral("Címke_1"));
  EXPECT_EQ(objects[0].toObject()[QStringLiteral("Font")].toObject()[QStringLiteral("Color")].toDouble(),
            double(0x80000008u));
  EXPECT_TRUE(objects[1].toObject()[QStringLiteral("Checked")].toBool());
  const QJsonObject list = qs[1].toObject()[QStringLiteral("Objects")].toArray()[0].toObject();
  EXPECT_EQ(list[QStringLiteral("Items")].toArray()[0].toString(), QStringLiteral("ListaElem"));
  EXPECT_EQ(list[QStringLiteral("CorrectIndex")].toInt(), 0);
  EXPECT_EQ(t[QStringLiteral("Table")].toArray()[0].toObject()[QStringLiteral("Grade")].toString(),
            QStringLiteral("jeles"));
}

// The password is read from standard input. A wrong one gives exit code 3 and the message on
// standard error. The password itself must not appear in the output.
TEST_F(TestTool, ProtectedTestsAskForThePasswordOnStandardInput) {
  const QString path = MakeTest(true);
  const TRun good = Tool({QStringLiteral("dump"), path}, "titok\n");
  EXPECT_EQ(good.code, 0) << good.err.toStdString();
  EXPECT_FALSE(good.out.contains("titok")) << "the password is never printed";
  const TRun bad = Tool({QStringLiteral("dump"), path}, "rossz\n");
  EXPECT_EQ(bad.code, 3);
  EXPECT_TRUE(QString::fromUtf8(bad.err).contains(QStringLiteral("A jelszó nem megfelelő!")));
}

// With no box ticked, question 1 has no correct answer, while the list in question 2 counts
// through its correct index 0. So check exits with 1 and prints one line for each problem.
TEST_F(TestTool, CheckReportsQuestionsWithoutAnswersAndAnEmptyTable) {
  EXPECT_EQ(Tool({QStringLiteral("check"), MakeTest(false)}).code, 0);
  const TRun r = Tool({QStringLiteral("check"), MakeTest(false, false, false)});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.out.count('\n'), 2) << r.out.toStdString(); // question 1 and the table
}

// Resave must reproduce the file byte for byte. A two-byte file that is not a test, and a dump
// with no path, both give exit code 2; the unreadable file also gives a message on standard error.
TEST_F(TestTool, ResaveGivesTheSameBytesAndBadFilesExitWith2) {
  const QString in = MakeTest(false);
  const QString out = dir.filePath(QStringLiteral("out.tst"));
  ASSERT_EQ(Tool({QStringLiteral("resave"), in, out}).code, 0);
  QFile a(in), b(out);
  a.open(QIODevice::ReadOnly);
  b.open(QIODevice::ReadOnly);
  EXPECT_EQ(a.readAll(), b.readAll());

  QFile bad(dir.filePath(QStringLiteral("bad.tst")));
  bad.open(QIODevice::WriteOnly);
  bad.write("\x00\x00", 2);
  bad.close();
  const TRun r = Tool({QStringLiteral("dump"), bad.fileName()});
  EXPECT_EQ(r.code, 2);
  EXPECT_FALSE(r.err.isEmpty());
  EXPECT_EQ(Tool({QStringLiteral("dump")}).code, 2);
}

// Render draws question 1 of the file as a 600 x 400 PNG. Equal neighbouring pixels at (400, 200)
// and (401, 200) show that no grid is drawn. Asking for question 3 of a two-question test gives
// exit code 2.
TEST_F(TestTool, RenderDrawsTheQuestionAsTheSurfaceShowsIt) {
  const QString png = dir.filePath(QStringLiteral("q1.png"));
  ASSERT_EQ(Tool({QStringLiteral("render"), MakeTest(false), QStringLiteral("1"), png}).code, 0);
  const QImage image(png);
  ASSERT_EQ(image.size(), QSize(600, 400));
  // A top-to-bottom gradient from red to blue, and no grid dot at (8, 200) nor (0, 0).
  EXPECT_EQ(QColor(image.pixel(300, 0)), QColor(255, 0, 0));
  EXPECT_GT(qBlue(image.pixel(300, 399)), 240);
  EXPECT_EQ(QColor(image.pixel(400, 200)), QColor(image.pixel(401, 200)));
  EXPECT_EQ(Tool({QStringLiteral("render"), MakeTest(false), QStringLiteral("3"), png}).code, 2);
}
