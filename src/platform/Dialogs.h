// The one seam for everything modal. Every command that shows a message, asks a question, picks a file,
// a font or a colour, or runs one of the program's own dialogs goes through TDialogs. The program installs
// TQtDialogs, which shows the real thing; tests install a scripted double that records and answers.
#pragma once
#include <QColor>
#include <QFont>
#include <QString>
#include <functional>
#include <optional>

class QDialog;
class TPicture;
class QWidget;

class TDialogs {
public:
  virtual ~TDialogs();

  // A modal box with the text and an OK button, captioned with the application title.
  virtual void ShowMessage(const QString& text) = 0;
  // The application's standard error box: a modal box with the error's text, captioned with the title.
  virtual void ShowError(const QString& text) = 0;
  // The yes/no question of the program; any close other than "Igen" counts as no.
  virtual bool Ask(const QString& caption, const QString& message) = 0;
  // Runs one of the program's own single-instance dialogs modally, centred on the screen first;
  // returns the dialog's result (QDialog::Accepted or Rejected).
  virtual int Exec(QDialog* dialog) = 0;
  // Common dialogs; an empty string or no value means cancelled.
  virtual QString GetOpenFileName(const QString& caption, const QString& dir, const QString& filter) = 0;
  virtual QString GetSaveFileName(const QString& caption, const QString& dir, const QString& filter,
                                  const QString& defaultSuffix) = 0;
  // The open dialog for pictures: GetOpenFileName with a preview of the picture under the cursor where the
  // implementation can show one.
  virtual QString GetOpenPictureName(const QString& caption, const QString& dir, const QString& filter) {
    return GetOpenFileName(caption, dir, filter);
  }
  virtual std::optional<QFont> GetFont(const QFont& initial) = 0;
  virtual std::optional<QColor> GetColor(const QColor& initial) = 0;
  // The picture editor, as every place that takes in a picture uses it: centred, given a copy of the
  // picture, shown modally; on OK the picture becomes the editor's picture and true is returned, on
  // cancel the picture stays as it was.
  virtual bool EditPicture(TPicture& picture) = 0;
};

// The dialogs in force (never null once the program or a test has installed one).
TDialogs& Dialogs();
// Installs a new implementation and returns the previous one (the caller keeps ownership of both).
TDialogs* SetDialogs(TDialogs* dialogs);

// Moves a window to the middle of the primary screen: left = (screen width - width) / 2, top likewise,
// truncating toward zero.
void CenterOnScreen(QWidget* window);

// Runs a command; an error it raises ends it and is shown in the standard error box. Returns false
// when the command ended by an error. No exception ever leaves this function.
bool RunGuarded(const std::function<void()>& command);

// The application title used as the caption of message and error boxes.
QString ApplicationTitle();
void SetApplicationTitle(const QString& title);
