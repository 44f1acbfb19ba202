// The test settings dialog. Its two check boxes are the test's stepping and early-exit settings
// themselves: the test file reads and sets them here, and there is no other copy.
#pragma once
#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class TTestDocument;

class TTestSetupForm : public QDialog {
  Q_OBJECT
public:
  explicit TTestSetupForm(TTestDocument& doc, QWidget* parent = nullptr);

  QCheckBox* StepCheck;
  QCheckBox* ExitCheck;
  QLabel* ExitLabel;
  QPushButton* OKButton;

  // The settings as the test file stores them. Setting them from the document does not mark it modified.
  bool StepAllowed() const;
  bool ExitAllowed() const;
  void SetSettings(bool stepAllowed, bool exitAllowed);

  // Closes with OK unless stepping is allowed while a question of the test runs against the clock.
  void OKButtonClick();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  TTestDocument& doc_;
};
