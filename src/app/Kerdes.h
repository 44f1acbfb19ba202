// The yes/no question dialog shared by the commands (save, overwrite, delete, unsaved changes), sized
// to its message each time it is shown, and the Ask routine that reaches it through the modal seam.
#pragma once
#include <QDialog>
#include <QSize>
#include <QStringList>
#include <functional>

class QLabel;
class QPushButton;

// Asks a yes/no question through the modal seam; true exactly when "Igen" was pressed.
bool Ask(const QString& caption, const QString& message);

// Text broken into lines the way the question dialog shows it: at spaces, never inside a word, each
// line as wide as fits into maxWidth; a word wider than maxWidth stands on a line of its own. Line
// breaks in the text are kept.
struct TWrappedText {
  QStringList Lines;
  int Width = 0; // the widest line
};
TWrappedText WrapText(const QString& text, int maxWidth, const std::function<int(const QString&)>& advance);

// Where the question dialog puts things for a message label of the given wrapped size.
struct TAskLayout {
  int ClientWidth;
  int ClientHeight;
  int LabelLeft;
  int LabelTop;
  int LabelWidth;
  int LabelHeight;
  int YesLeft;
  int NoLeft;
  int ButtonTop;
};
TAskLayout LayoutAsk(QSize labelText);

class TKerdesForm : public QDialog {
  Q_OBJECT
public:
  // Widest message line before the text wraps.
  static constexpr int MaxLabelWidth = 320;

  explicit TKerdesForm(QWidget* parent = nullptr);

  QLabel* Mess;
  QPushButton* YesButton;
  QPushButton* NoButton;

  // Captions the dialog and sizes it and its controls to the message.
  void Prepare(const QString& caption, const QString& message);
  void YesButtonClick();
  void NoButtonClick();
};
