// Real dialogs behind the modal seam.
#include "QtDialogs.h"
#include "Forms.h"
#include "Kerdes.h"
#include "PictEdit.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QGridLayout>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>

namespace {
// The preview of the open picture dialog: the picture under the cursor fitted into the box, with its size.
class TPicturePreview : public QWidget {
public:
  // The width is fixed; paintEvent derives a square box from it.
  explicit TPicturePreview(QWidget* parent) : QWidget(parent) { setFixedWidth(180); }

  void ShowFile(const QString& fileName) {
    // The old picture is cleared first, so a folder or an unreadable file under the cursor shows
    // the empty box rather than the previous picture.
    picture_.Clear();
    // A file that cannot be read simply shows no picture; the error comes when it is really loaded.
    try {
      if (QFileInfo(fileName).isFile()) picture_.SetGraphic(LoadGraphicFromFile(fileName));
    } catch (...) {
      picture_.Clear();
    }
    update();
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    // The box is a square with a 4-pixel margin: at width 180 it is 172 by 172 at (4, 4), and the
    // size caption goes on the line below it.
    const QRect box(4, 4, width() - 8, width() - 8);
    painter.fillRect(box, Qt::white);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    painter.setPen(palette().color(QPalette::WindowText));
    const QRect textRect(box.left(), box.bottom() + 4, box.width(), fontMetrics().height());
    // An empty picture, or one with zero width or height, shows only the placeholder text.
    if (picture_.Empty() || picture_.Width() < 1 || picture_.Height() < 1) {
      painter.drawText(box, Qt::AlignCenter, QStringLiteral("(Nincs)"));
      return;
    }
    const QRect inner = box.adjusted(4, 4, -4, -4);
    QSize size(picture_.Width(), picture_.Height());
    // Pictures are only scaled down, never enlarged: 400 by 200 in a 164-pixel inner box becomes
    // 164 by 82, while a 50 by 50 picture is drawn at its own size, centred.
    if (size.width() > inner.width() || size.height() > inner.height())
      size.scale(inner.size(), Qt::KeepAspectRatio);
    // expandedTo keeps the target at least 1 by 1 when a very thin picture is scaled down.
    QRect target(QPoint(0, 0), size.expandedTo(QSize(1, 1)));
    target.moveCenter(inner.center());
    picture_.Draw(painter, target);
    painter.drawText(textRect, Qt::AlignHCenter,
                     QStringLiteral("(%1x%2)").arg(picture_.Width()).arg(picture_.Height()));
  }

private:
  TPicture picture_;
};
} // namespace

void TQtDialogs::ShowMessage(const QString& text) {
  // The active window is the parent, so the box opens over whichever window is in front.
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

// Returns the dialog's exec result code, which callers compare with QDialog::Accepted.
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
  // An empty string stands for cancel. The default suffix is added when the typed name has none.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return QString();
  return dialog.selectedFiles().first();
}

std::optional<QFont> TQtDialogs::GetFont(const QFont& initial) {
  bool ok = false;
  // ok tells a cancel apart from confirming the initial font unchanged; a cancel gives nullopt.
  QFont font = QFontDialog::getFont(&ok, initial, QApplication::activeWindow());
  if (!ok)
    return std::nullopt;
  return font;
}

std::optional<QColor> TQtDialogs::GetColor(const QColor& initial) {
  QColor color = QColorDialog::getColor(initial, QApplication::activeWindow());
  // QColorDialog returns an invalid colour on cancel, which is turned into nullopt.
  if (!color.isValid())
    return std::nullopt;
  return color;
}

QString TQtDialogs::GetOpenPictureName(const QString& caption, const QString& dir, const QString& filter) {
  // Qt's own dialog, since the platform's cannot take a preview beside its list.
  QFileDialog dialog(QApplication::activeWindow(), caption, dir, filter);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  auto* preview = new TPicturePreview(&dialog);
  // The preview is added as a new column spanning every row of the dialog's grid. If the layout is
  // not a grid, there is no preview, but the dialog still works.
  if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
    grid->addWidget(preview, 0, grid->columnCount(), grid->rowCount(), 1);
  // currentChanged fires each time the highlighted entry changes, so the preview follows the
  // cursor through the list.
  QObject::connect(&dialog, &QFileDialog::currentChanged, preview, &TPicturePreview::ShowFile);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
  return dialog.selectedFiles().first();
}

bool TQtDialogs::EditPicture(TPicture& picture) {
  // The editor is created with the other windows; before they exist (or after they are gone) a private one.
  std::optional<TPictureEditForm> local;
  TPictureEditForm* form = PictureEditForm;
  if (!form) form = &local.emplace(QApplication::activeWindow());
  return RunPictureEditor(*form, picture);
}
