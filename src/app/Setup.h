// Editor settings: the file Editor.set in the program folder and the dialog "Szerkesztő beállításai"
// that edits it. The settings in force are kept here and read by the design surface.
#pragma once
#include "Editor.h"

#include <QDialog>
#include <QString>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;

// Program folder + "Editor.set".
QString EditorSettingsFile();
// The settings stored in a file: the defaults when it is missing, unreadable or shorter than 3 bytes;
// otherwise its first 3 bytes, the grid size brought into 5…50.
TEditorSettings ReadEditorSettings(const QString& fileName);
// Writes the 3 bytes, replacing the file only when all of them were written. Throws EFCreateError or
// EWriteError.
void WriteEditorSettings(const QString& fileName, const TEditorSettings& settings);

class TSetupForm : public QDialog {
  Q_OBJECT
public:
  // Loads Editor.set into the controls; its values are also the settings in force.
  explicit TSetupForm(QWidget* parent = nullptr);

  // The settings in force.
  TEditorSettings Settings;

  QGroupBox* EditorGroup;
  QCheckBox* ShowGrid;
  QLabel* GridSizeLabel;
  QSpinBox* GridSizeEdit;
  QCheckBox* ShowBKG;
  QLabel* NoteLabel;
  QPushButton* OkButton;
  QPushButton* CancelButton;

  // Reads Editor.set into the controls (at creation and each time the dialog opens).
  void LoadSettings();
  // The controls' values.
  TEditorSettings ControlSettings() const;
  // Writes the controls to Editor.set, makes them the settings in force and closes with OK. A file that
  // cannot be written is reported; the dialog then stays open and the settings in force stay.
  void OkButtonClick();
};

// "&Szerkesztő beállításai": load, show the dialog modally through the seam and, after OK, repaint the
// surface so that the new settings show at once.
void RunEditorSetup(TSetupForm& form, QWidget* surface);
