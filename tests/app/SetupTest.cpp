// Editor settings: Editor.set as read and written, the dialog's OK, write failure and cancel, and the
// surface picking up the settings in force.
#include "Dialogs.h"
#include "Document.h"
#include "Editor.h"
#include "Paths.h"
#include "Setup.h"

#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QSpinBox>
#include <QCheckBox>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <functional>

namespace {

// Records messages and errors; Exec runs a scripted step on the dialog and returns its result.
class TScriptedDialogs : public TDialogs {
public:
  QStringList errors, messages;
  std::function<void(QDialog*)> onExec;
  void ShowMessage(const QString& text) override { messages << text; }
  void ShowError(const QString& text) override { errors << text; }
  bool Ask(const QString&, const QString&) override { return false; }
  // The result is preset to Rejected, so an Exec with no script, or a script that clicks nothing,
  // counts as a cancel.
  int Exec(QDialog* dialog) override {
    dialog->setResult(QDialog::Rejected);
    if (onExec)
      onExec(dialog);
    return dialog->result();
  }
  // The remaining dialogs answer as if the user cancelled: empty names, no font or colour, no
  // picture edit.
  QString GetOpenFileName(const QString&, const QString&, const QString&) override { return {}; }
  QString GetSaveFileName(const QString&, const QString&, const QString&, const QString&) override { return {}; }
  std::optional<QFont> GetFont(const QFont&) override { return std::nullopt; }
  std::optional<QColor> GetColor(const QColor&) override { return std::nullopt; }
  bool EditPicture(TPicture&) override { return false; }
};

// Each test points the program folder at a fresh temporary directory, so Editor.set is read and
// written there, and it routes the dialogs seam to the recorder. TearDown restores both globals.
class SetupTest : public ::testing::Test {
protected:
  QTemporaryDir dir;
  TScriptedDialogs dialogs;
  TDialogs* previous = nullptr;
  void SetUp() override {
    SetProgramFolder(dir.path());
    previous = SetDialogs(&dialogs);
  }
  void TearDown() override {
    SetDialogs(previous);
    SetProgramFolder(QString());
  }
  void WriteFile(const QByteArray& bytes) {
    QFile f(dir.filePath(QStringLiteral("Editor.set")));
    // ASSERT_TRUE inside a void helper only returns from the helper, so the calling test goes on
    // after a failed open.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  QByteArray ReadFile() {
    QFile f(dir.filePath(QStringLiteral("Editor.set")));
    // "missing" cannot be a valid 3-byte settings file, so it tells an absent or unreadable file
    // apart from any content.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("missing");
  }
};

} // namespace

TEST_F(SetupTest, ReadingEditorSet) {
  // Editor.set holds three bytes: grid shown, grid step, background shown. The step is clamped to
  // 5..50 (3 and 0 become 5, 200 becomes 50). Any non-zero flag byte is on. Fewer than three bytes
  // gives all defaults, and bytes past the third are ignored.
  const TEditorSettings defaults{true, 8, true};
  struct Case {
    const char* name;
    QByteArray bytes;
    TEditorSettings expected;
  } cases[] = {
      {"no grid, smallest step, no background", QByteArray("\x00\x03\x00", 3), {false, 5, false}},
      {"step above 50", QByteArray("\x01\xC8\x01", 3), {true, 50, true}},
      {"any non-zero byte is on", QByteArray("\x07\x14\xFF", 3), {true, 20, true}},
      {"step 0", QByteArray("\x01\x00\x00", 3), {true, 5, false}},
      {"short file", QByteArray("\x00\x10", 2), defaults},
      {"empty file", QByteArray(), defaults},
      {"longer file: the first 3 bytes", QByteArray("\x00\x0C\x01\x00\x00", 5), {false, 12, true}},
  };
  for (const Case& c : cases) {
    // WriteFile truncates, so each case reads only its own bytes.
    WriteFile(c.bytes);
    EXPECT_EQ(ReadEditorSettings(EditorSettingsFile()), c.expected) << c.name;
  }
  QFile::remove(EditorSettingsFile());
  EXPECT_EQ(ReadEditorSettings(EditorSettingsFile()), defaults) << "missing file";
  // A folder where the file should be cannot be read: the defaults too.
  QDir(dir.path()).mkdir(QStringLiteral("Editor.set"));
  EXPECT_EQ(ReadEditorSettings(EditorSettingsFile()), defaults) << "unreadable";
}

TEST_F(SetupTest, OkWithoutAFileWritesTheDefaults) {
  TSetupForm form;
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Szerkesztő beállításai"));
  EXPECT_EQ(form.size(), QSize(305, 147));
  EXPECT_EQ(form.Settings, (TEditorSettings{true, 8, true}));
  EXPECT_TRUE(form.ShowGrid->isChecked());
  EXPECT_EQ(form.GridSizeEdit->value(), 8);
  form.OkButtonClick();
  EXPECT_EQ(form.result(), QDialog::Accepted);
  // With no file present, OK writes the defaults back as grid on, step 8, background on.
  EXPECT_EQ(ReadFile(), QByteArray("\x01\x08\x01", 3));
  EXPECT_TRUE(dialogs.errors.isEmpty());
}

TEST_F(SetupTest, LoadedAtCreationAndOnEveryOpening) {
  WriteFile(QByteArray("\x00\x03\x00", 3));
  TSetupForm form;
  EXPECT_EQ(form.Settings, (TEditorSettings{false, 5, false}));
  EXPECT_FALSE(form.ShowBKG->isChecked());
  // The grid step field is stepped by its arrows only.
  EXPECT_EQ(form.GridSizeEdit->minimum(), 5);
  EXPECT_EQ(form.GridSizeEdit->maximum(), 50);
  auto* field = form.GridSizeEdit->findChild<QLineEdit*>();
  ASSERT_NE(field, nullptr);
  EXPECT_TRUE(field->isReadOnly());
  // The field is read-only, so the value changes only by stepping: from 5, two steps give 7.
  form.GridSizeEdit->stepBy(2);
  EXPECT_EQ(form.GridSizeEdit->value(), 7);
  // The next opening refills the controls from the file.
  WriteFile(QByteArray("\x01\x20\x01", 3));
  TTestDocument doc;
  TEditorForm surface(doc); // the surface is only repainted
  // RunEditorSetup reloads the controls from the file before Exec, so they show step 32 with the
  // grid on, even though the constructor read the older file.
  dialogs.onExec = [&](QDialog*) {
    EXPECT_EQ(form.GridSizeEdit->value(), 32);
    EXPECT_TRUE(form.ShowGrid->isChecked());
  };
  RunEditorSetup(form, &surface);
  // The script presses nothing, so Exec returns Rejected and the settings from construction stay
  // in force.
  EXPECT_EQ(form.Settings, (TEditorSettings{false, 5, false})) << "cancelled: the settings in force stay";
}

TEST_F(SetupTest, OkMakesTheSettingsInForceForTheSurface) {
  TTestDocument doc;
  TSetupForm form;
  TEditorForm surface(doc);
  // The surface keeps a pointer to form.Settings, so settings accepted by OK reach snapping
  // without another call.
  surface.SetSettings(&form.Settings);
  // With step 8, snapping goes to the nearest multiple: 12 goes to 8 and 13 goes to 16. After step
  // 10, 12 goes to 10 and 16 goes to 20.
  EXPECT_EQ(surface.SnapToGrid(12, 13), QPoint(8, 16));
  dialogs.onExec = [&](QDialog*) {
    form.GridSizeEdit->setValue(10);
    form.ShowGrid->setChecked(false);
    form.OkButtonClick();
  };
  RunEditorSetup(form, &surface);
  // Grid off, step 10, and the background left on.
  EXPECT_EQ(ReadFile(), QByteArray("\x00\x0A\x01", 3));
  EXPECT_EQ(surface.SnapToGrid(12, 16), QPoint(10, 20));
  EXPECT_FALSE(surface.Settings().ShowGrid);
}

TEST_F(SetupTest, CancelChangesNothing) {
  WriteFile(QByteArray("\x01\x08\x01", 3));
  TTestDocument doc;
  TSetupForm form;
  TEditorForm surface(doc);
  surface.SetSettings(&form.Settings);
  dialogs.onExec = [&](QDialog* d) {
    form.GridSizeEdit->setValue(20);
    form.ShowBKG->setChecked(false);
    d->reject();
  };
  RunEditorSetup(form, &surface);
  // Still step 8: 13 snaps to 16 on both axes, so the control values were not applied.
  EXPECT_EQ(surface.SnapToGrid(13, 13), QPoint(16, 16)) << "snapping as before";
  EXPECT_EQ(ReadFile(), QByteArray("\x01\x08\x01", 3));
  EXPECT_TRUE(form.Settings.ShowBKG);
}

TEST_F(SetupTest, WriteFailureKeepsTheDialogOpenAndTheSettings) {
  TSetupForm form;
  // The program folder vanishes: Editor.set cannot be created there.
  SetProgramFolder(dir.filePath(QStringLiteral("gone")));
  form.GridSizeEdit->setValue(30);
  // The result is preset to Rejected so that the check below cannot pass on a stale Accepted.
  form.setResult(QDialog::Rejected);
  form.OkButtonClick();
  ASSERT_EQ(dialogs.errors.size(), 1);
  EXPECT_TRUE(dialogs.errors[0].contains(QStringLiteral("Editor.set"))) << dialogs.errors[0].toStdString();
  EXPECT_NE(form.result(), QDialog::Accepted);
  // A failed write leaves the settings in force at their previous step of 8.
  EXPECT_EQ(form.Settings.GridSize, 8);
  // Once the folder is back, OK goes through with the values still in the controls.
  SetProgramFolder(dir.path());
  form.OkButtonClick();
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_EQ(form.Settings.GridSize, 30);
  // The second OK writes the step of 30 still held in the control, so the write happens on OK and
  // not at edit time.
  EXPECT_EQ(ReadFile(), QByteArray("\x01\x1E\x01", 3));
}
