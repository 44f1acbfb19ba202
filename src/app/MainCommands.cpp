// The test commands of the main window: save, save as, the unsaved-changes question, open, password
// protection, and their toolbar and menu connections.
#include "Codepage.h"
#include "Dialogs.h"
#include "Forms.h"
#include "Main.h"
#include "NumberEdit.h"
#include "Protection.h"
#include "Save.h"
#include "Table.h"
#include "TestFile.h"
#include "TestObjects.h"

#include <QAction>
#include <QCheckBox>
#include <algorithm>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

// The toolbar button and the menu action of open and of save lead to the same handler, so both
// entry points behave alike; save as and protection are reached only through their menu actions.
void TMainForm::ConnectTestCommands() {
  connect(OpenToolButton, &QToolButton::clicked, this, Command(&TMainForm::OpenItemClick));
  connect(OpenItem, &QAction::triggered, this, Command(&TMainForm::OpenItemClick));
  connect(SaveToolButton, &QToolButton::clicked, this, Command(&TMainForm::SaveItemClick));
  connect(SaveItem, &QAction::triggered, this, Command(&TMainForm::SaveItemClick));
  connect(SaveAsItem, &QAction::triggered, this, Command(&TMainForm::SaveAsItemClick));
  connect(ProtectionItem, &QAction::triggered, this, Command(&TMainForm::ProtectionItemClick));
}

// Returns false as soon as the user declines one of the two warnings. Each warning appears only
// when its condition holds, so a test where every question has a correct answer and the evaluation
// table has rows saves without any question. The answer check runs first, so declining it means
// the table warning is never shown.
bool TMainForm::CheckBeforeSave() {
  // std::all_of is true for an empty list, so a test with no questions passes this check.
  const bool everyQuestionAnswered = std::all_of(Doc.Queries.cbegin(), Doc.Queries.cend(),
                                                 [](const TTestQuery* q) { return CorrectAnswerCount(*q) > 0; });
  if (!everyQuestionAnswered &&
      !Dialogs().Ask(
          QStringLiteral("Bitosan menti?"),
          QStringLiteral("A teszt valamelyik feladata nem tartalmaz jó választ! Folytatja a mentés?")))
    return false;
  // A missing table form is treated the same as a table with no rows.
  if ((!TableForm || TableForm->RowCount() == 0) &&
      !Dialogs().Ask(QStringLiteral("Bitosan menti?"),
                     QStringLiteral("A teszthez nem készült értékelőtábla. Enélkül a teszt kiértékelése nem "
                                    "lehetséges. Folytatja a mentés?")))
    return false;
  return true;
}

// Returns true only after SaveTest has returned. AskToSave passes this result on, so a cancelled
// store dialog or a declined warning also stops the command that asked for the save.
bool TMainForm::SaveItemClick() {
  if (!Doc.DocumentOpen || !CheckBeforeSave()) return false;
  // An untitled test has no path yet, so only its first save shows the store dialog; later saves
  // reuse the stored path without asking.
  if (Doc.FileName.isEmpty()) {
    if (!SaveForm || !SaveForm->ShowStoreDialog(false)) return false;
    Doc.FileName = SaveForm->ChosenPath;
  }
  SaveTest(Doc.FileName);
  return true;
}

// Unlike save, this always asks for a path, even when the test already has one; cancelling the
// dialog keeps the old path.
bool TMainForm::SaveAsItemClick() {
  if (!Doc.DocumentOpen || !CheckBeforeSave()) return false;
  if (!SaveForm || !SaveForm->ShowStoreDialog(false)) return false;
  Doc.FileName = SaveForm->ChosenPath;
  SaveTest(Doc.FileName);
  return true;
}

// True means the caller may go on: there are no changes, the user chose not to save, or the save
// went through. False comes only from a save that was wanted but did not happen.
bool TMainForm::AskToSave() {
  if (!Doc.Modified) return true;
  if (!Dialogs().Ask(QStringLiteral("Szeretné menteni?"),
                     QStringLiteral("A teszt tartalma megváltozott! Szeretné most menteni?")))
    return true;
  return SaveItemClick();
}

void TMainForm::ShowOpenedTest() {
  // Modified is cleared last, so a freshly loaded test counts as unchanged whatever the earlier
  // steps set.
  SetCurrentQuery(Doc.Queries.first());
  Doc.DocumentOpen = true;
  InspectorPanel->setEnabled(true);
  ObjectToolBar->setEnabled(true);
  UpdateToolbars();
  ShowQueryNumber(1);
  Doc.SelectedObject = TSelection::Query(Doc.CurrentQuery);
  ShowInspector(Doc.SelectedObject);
  Doc.Modified = false;
}

void TMainForm::OpenItemClick() {
  // The unsaved-changes question comes before the open dialog (true selects open mode), so
  // cancelling either one leaves the current test as it is.
  if (!AskToSave() || !SaveForm || !SaveForm->ShowStoreDialog(true)) return;
  // LoadTest returns false for a missing file or a refused password and leaves the open test
  // untouched; read errors leave as exceptions.
  if (!LoadTest(SaveForm->ChosenPath)) return;
  ShowOpenedTest();
}

void TMainForm::ProtectionItemClick() {
  if (!ProtectionForm || !Doc.DocumentOpen) return;
  ProtectionForm->OKButton->setFocus();
  ProtectionForm->ProtCheckBox->setChecked(Doc.Protected);
  // setChecked does not emit clicked, so the handler is called by hand to make the field's enabled
  // state and colour match the box.
  ProtectionForm->ProtCheckBoxClick();
  ProtectionForm->PasswordEdit->setText(Doc.TestPassword);
  // Closing without OK leaves the document and its Modified flag unchanged.
  if (Dialogs().Exec(ProtectionForm) != QDialog::Accepted) return;
  // Switching protection off also clears the stored password, so turning it on again later starts
  // with an empty field.
  Doc.Protected = ProtectionForm->ProtCheckBox->isChecked();
  // A test file keeps at most 49 password characters.
  Doc.TestPassword =
      Doc.Protected ? LeftCP1250(ProtectionForm->PasswordEdit->text(), MaxPasswordLength) : QString();
  // Set on every accepted dialog, even when nothing was changed.
  Doc.Modified = true;
}
