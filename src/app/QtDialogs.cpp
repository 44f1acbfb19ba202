// Real dialogs behind the modal seam.
#include "QtDialogs.h"
#include "Forms.h"
#include "Kerdes.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>
#include <QPushButton>

void TQtDialogs::ShowMessage(const QString& text) {
  QMessageBox box(QMessageBox::NoIcon, ApplicationTitle(), text, QMessageBox::Ok, QApplication::activeWindow());
  box.exec();
}

void TQtDialogs::ShowError(const QString& text) {
  QMessageBox box(QMessageBox::Critical, ApplicationTitle(), text, QMessageBox::Ok,
                  QApplication::activeWindow());
  box.exec();
}

bool TQtDialogs::Ask(const QString& caption, const QString& message) {
  // The program's own question dialog; before the windows exist (or after they are gone) a private one.
  std::optional<TKerdesForm> local;
  TKerdesForm* form = KerdesForm;
  if (!form)
    form = &local.emplace(QApplication::activeWindow());
  form->Prepare(caption, message);
  CenterOnScreen(form);
  return form->exec() == QDialog::Accepted;
}

int TQtDialogs::Exec(QDialog* dialog) {
  CenterOnScreen(dialog);
  return dialog->exec();
}

QString TQtDialogs::GetOpenFileName(const QString& caption, const QString& dir, const QString& filter) {
  return QFileDialog::getOpenFileName(QApplication::activeWindow(), caption, dir, filter);
}

QString TQtDialogs::GetSaveFileName(const QString& caption, const QString& dir, const QString& filter,
                                    const QString& defaultSuffix) {
  QFileDialog dialog(QApplication::activeWindow(), caption, dir, filter);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(defaultSuffix);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return QString();
  return dialog.selectedFiles().first();
}

std::optional<QFont> TQtDialogs::GetFont(const QFont& initial) {
  bool ok = false;
  QFont font = QFontDialog::getFont(&ok, initial, QApplication::activeWindow());
  if (!ok)
    return std::nullopt;
  return font;
}

std::optional<QColor> TQtDialogs::GetColor(const QColor& initial) {
  QColor color = QColorDialog::getColor(initial, QApplication::activeWindow());
  if (!color.isValid())
    return std::nullopt;
  return color;
}
