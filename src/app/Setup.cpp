// Editor settings file and dialog.
#include "Setup.h"
#include "Dialogs.h"
#include "Errors.h"
#include "Paths.h"

#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QSpinBox>
#include <algorithm>

namespace {
// Shared by reading, writing and the spin box's range, so a stored grid size always lies within
// what the dialog can show.
constexpr int MinGridSize = 5;
constexpr int MaxGridSize = 50;
} // namespace

QString EditorSettingsFile() { return ProgramFolder() + QStringLiteral("Editor.set"); }

// A missing or unopenable file gives default settings. Each byte is read through uint8_t so that a
// byte above 127 does not turn negative before clamping: a stored 200 gives 50 and a stored 0
// gives 5.
TEditorSettings ReadEditorSettings(const QString& fileName) {
  TEditorSettings s;
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly))
    return s;
  const QByteArray bytes = file.read(3);
  if (bytes.size() < 3)
    return TEditorSettings{};
  s.ShowGrid = bytes[0] != 0;
  s.GridSize = std::clamp(int(uint8_t(bytes[1])), MinGridSize, MaxGridSize);
  s.ShowBKG = bytes[2] != 0;
  return s;
}

// QSaveFile writes to a temporary file; if either throw happens before commit, the file already on
// disk is left as it was.
void WriteEditorSettings(const QString& fileName, const TEditorSettings& settings) {
  QSaveFile file(fileName);
  if (!file.open(QIODevice::WriteOnly))
    throw EFCreateError(QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, file.errorString()));
  // Clamping again here keeps the written byte within 5…50 whatever GridSize holds.
  const char bytes[3] = {char(settings.ShowGrid ? 1 : 0),
                         char(uint8_t(std::clamp(settings.GridSize, MinGridSize, MaxGridSize))),
                         char(settings.ShowBKG ? 1 : 0)};
  if (file.write(bytes, 3) != 3 || !file.commit())
    throw EWriteError(QStringLiteral("Stream write error"));
}

TSetupForm::TSetupForm(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Szerkesztő beállításai"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFixedSize(305, 147);
  EditorGroup = new QGroupBox(QStringLiteral("Szerkesztőablak:"), this);
  EditorGroup->setGeometry(8, 4, 289, 105);
  ShowGrid = new QCheckBox(QStringLiteral("Rács megjelenítése"), EditorGroup);
  ShowGrid->setObjectName(QStringLiteral("ShowGrid"));
  ShowGrid->setGeometry(12, 20, 140, 17);
  GridSizeLabel = new QLabel(QStringLiteral("Rácsméret:"), EditorGroup);
  GridSizeLabel->setGeometry(168, 21, 60, 15);
  GridSizeEdit = new QSpinBox(EditorGroup);
  GridSizeEdit->setObjectName(QStringLiteral("GridSizeEdit"));
  GridSizeEdit->setGeometry(230, 17, 45, 22);
  GridSizeEdit->setRange(MinGridSize, MaxGridSize);
  // Stepped by its arrows only: the field takes no typing.
  if (auto* field = GridSizeEdit->findChild<QLineEdit*>()) {
    field->setReadOnly(true);
    field->setMaxLength(2);
  }
  ShowBKG = new QCheckBox(QStringLiteral("Háttér megjelenítése szerkesztés közben"), EditorGroup);
  ShowBKG->setObjectName(QStringLiteral("ShowBKG"));
  ShowBKG->setGeometry(12, 52, 270, 17);
  NoteLabel = new QLabel(QStringLiteral("(A háttér teljesítménycsökkenést okozhat!)"), EditorGroup);
  NoteLabel->setGeometry(30, 72, 250, 15);
  OkButton = new QPushButton(QStringLiteral("OK"), this);
  OkButton->setGeometry(138, 116, 75, 25);
  OkButton->setDefault(true);
  CancelButton = new QPushButton(QStringLiteral("&Mégse"), this);
  CancelButton->setGeometry(222, 116, 75, 25);
  connect(OkButton, &QPushButton::clicked, this, [this] { OkButtonClick(); });
  // Esc and closing the window reject the dialog as the button does.
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
  // Settings is taken from the controls after loading, so it holds values already brought into the
  // spin box's range.
  LoadSettings();
  Settings = ControlSettings();
}

void TSetupForm::LoadSettings() {
  const TEditorSettings s = ReadEditorSettings(EditorSettingsFile());
  ShowGrid->setChecked(s.ShowGrid);
  GridSizeEdit->setValue(s.GridSize);
  ShowBKG->setChecked(s.ShowBKG);
}

TEditorSettings TSetupForm::ControlSettings() const {
  return TEditorSettings{ShowGrid->isChecked(), GridSizeEdit->value(), ShowBKG->isChecked()};
}

// On a failed write it returns without calling accept, so the dialog stays open and Settings keeps
// its old value.
void TSetupForm::OkButtonClick() {
  const TEditorSettings s = ControlSettings();
  try {
    WriteEditorSettings(EditorSettingsFile(), s);
  } catch (const std::exception& e) {
    Dialogs().ShowError(ErrorText(e));
    return;
  }
  Settings = s;
  accept();
}

// Reloads on each run, so edits left by an earlier cancelled opening are dropped; the surface is
// repainted only after OK, and only when one was given.
void RunEditorSetup(TSetupForm& form, QWidget* surface) {
  form.LoadSettings();
  if (Dialogs().Exec(&form) == QDialog::Accepted && surface)
    surface->update();
}
