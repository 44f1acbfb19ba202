// The program's implementation of the modal seam: real message boxes and common dialogs.
#pragma once
#include "Dialogs.h"

// Callers such as Setup.cpp reach these methods through Dialogs() and the TDialogs interface, not
// by naming this class.
class TQtDialogs : public TDialogs {
public:
  void ShowMessage(const QString& text) override;
  void ShowError(const QString& text) override;
  bool Ask(const QString& caption, const QString& message) override;
  // Returns the dialog's result code, which callers compare with QDialog::Accepted, as
  // RunEditorSetup does before repainting.
  int Exec(QDialog* dialog) override;
  QString GetOpenFileName(const QString& caption, const QString& dir, const QString& filter) override;
  QString GetSaveFileName(const QString& caption, const QString& dir, const QString& filter,
                          const QString& defaultSuffix) override;
  QString GetOpenPictureName(const QString& caption, const QString& dir, const QString& filter) override;
  // The optional lets a caller tell an empty result apart from a chosen font, and GetColor below
  // does the same for colours.
  std::optional<QFont> GetFont(const QFont& initial) override;
  std::optional<QColor> GetColor(const QColor& initial) override;
  bool EditPicture(TPicture& picture) override;
};
