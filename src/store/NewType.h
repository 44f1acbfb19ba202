// The new test type dialog: name, icon (chosen in the picture editor) and optional password of a type,
// appended to Types.dat and given its folder in the store.
#pragma once
#include "Graphics.h"

#include <QDialog>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class TSaveForm;

class TNewTypeForm : public QDialog {
  Q_OBJECT
public:
  explicit TNewTypeForm(TSaveForm* saveForm, QWidget* parent = nullptr);

  QLabel* TypeNameLabel;
  QLineEdit* TypeNameEdit;
  QLabel* IconLabel;
  QPushButton* OpenImageButton;
  QPushButton* DeleteImage;
  QFrame* IconPanel;
  QLabel* IconPanelCaption; // "(Nincs)" while there is no icon
  QLabel* IconImage;
  QCheckBox* Protection;
  QLabel* PasswordLabel;
  QLineEdit* PasswordEdit;
  QPushButton* OkButton;
  QPushButton* CancelButton;

  // The icon of the type being made.
  TPicture Icon;

  // Empties the dialog for a new type (what the store dialog does before showing it).
  void Prepare();
  void ProtectionClick();
  void OpenImageButtonClick();
  void DeleteImageClick();
  void OkButtonClick();

private:
  void ShowIcon();
  TSaveForm* saveForm_;
};
