// The new test type dialog.
#include "NewType.h"
#include "Codepage.h"
#include "Dialogs.h"
#include "Errors.h"
#include "Paths.h"
#include "Save.h"
#include "StreamUtil.h"
#include "TestFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

namespace {
// The side of the square the icon is shown in. The 108-pixel panel leaves a 4-pixel border around
// it (4 + 100 + 4).
constexpr int IconSize = 100;

// Enabled with the window colour, disabled with the button face.
void SetFieldEnabled(QLineEdit* edit, bool enabled) {
  edit->setEnabled(enabled);
  QPalette p = edit->palette();
  // The base colour is set in all three colour groups, so the field looks the same whether the
  // window is active or inactive.
  const QColor face = p.color(QPalette::Active, QPalette::Button);
  const QColor window = QColor(Qt::white);
  for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
    p.setColor(g, QPalette::Base, enabled ? window : face);
  edit->setPalette(p);
}
} // namespace

// Widgets are built at fixed positions in a fixed-size dialog. The constructor ends with Prepare
// so the dialog starts empty.
TNewTypeForm::TNewTypeForm(TSaveForm* saveForm, QWidget* parent) : QDialog(parent), saveForm_(saveForm) {
  if (parent) setFont(parent->font());
  setObjectName(QStringLiteral("NewTypeForm"));
  setWindowTitle(QStringLiteral("Új teszttípus"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
  setFixedSize(281, 233);
  TypeNameLabel = new QLabel(QStringLiteral("Teszttípus neve:"), this);
  TypeNameLabel->setGeometry(8, 8, 265, 14);
  TypeNameEdit = new QLineEdit(this);
  TypeNameEdit->setObjectName(QStringLiteral("TypeNameEdit"));
  TypeNameEdit->setMaxLength(255);
  TypeNameEdit->setGeometry(8, 24, 265, 21);
  TypeNameLabel->setBuddy(TypeNameEdit);
  IconLabel = new QLabel(QStringLiteral("Ikon:"), this);
  IconLabel->setGeometry(8, 56, 60, 14);
  OpenImageButton = new QPushButton(QStringLiteral("Betöltés..."), this);
  OpenImageButton->setGeometry(8, 76, 145, 25);
  DeleteImage = new QPushButton(QStringLiteral("Törlés"), this);
  DeleteImage->setGeometry(8, 108, 145, 25);
  IconPanel = new QFrame(this);
  IconPanel->setObjectName(QStringLiteral("IconPanel"));
  IconPanel->setGeometry(165, 52, 108, 108);
  IconPanel->setFrameStyle(QFrame::Box | QFrame::Plain);
  IconPanel->setAutoFillBackground(true);
  QPalette white = IconPanel->palette();
  white.setColor(QPalette::Window, Qt::white);
  IconPanel->setPalette(white);
  // The caption and IconImage both sit on the panel. ShowIcon makes exactly one of them visible.
  IconPanelCaption = new QLabel(QStringLiteral("(Nincs)"), IconPanel);
  IconPanelCaption->setAlignment(Qt::AlignCenter);
  IconPanelCaption->setGeometry(0, 0, 108, 108);
  IconImage = new QLabel(IconPanel);
  IconImage->setAlignment(Qt::AlignCenter);
  IconImage->setGeometry(4, 4, IconSize, IconSize);
  Protection = new QCheckBox(QStringLiteral("Jelszavas védelem"), this);
  Protection->setObjectName(QStringLiteral("Protection"));
  Protection->setGeometry(8, 140, 145, 17);
  PasswordLabel = new QLabel(QStringLiteral("Jelszó:"), this);
  PasswordLabel->setGeometry(8, 170, 50, 14);
  PasswordEdit = new QLineEdit(this);
  PasswordEdit->setObjectName(QStringLiteral("PasswordEdit"));
  PasswordEdit->setEchoMode(QLineEdit::Password);
  PasswordEdit->setMaxLength(MaxPasswordLength);
  PasswordEdit->setGeometry(60, 166, 213, 21);
  PasswordLabel->setBuddy(PasswordEdit);
  OkButton = new QPushButton(QStringLiteral("OK"), this);
  OkButton->setGeometry(117, 200, 75, 25);
  OkButton->setDefault(true);
  CancelButton = new QPushButton(QStringLiteral("Mégse"), this);
  CancelButton->setGeometry(198, 200, 75, 25);

  // Wraps a member handler so that each click runs it through RunGuarded.
  auto guarded = [this](void (TNewTypeForm::*handler)()) {
    return [this, handler] { RunGuarded([this, handler] { (this->*handler)(); }); };
  };
  connect(Protection, &QCheckBox::clicked, this, guarded(&TNewTypeForm::ProtectionClick));
  connect(OpenImageButton, &QPushButton::clicked, this, guarded(&TNewTypeForm::OpenImageButtonClick));
  connect(DeleteImage, &QPushButton::clicked, this, guarded(&TNewTypeForm::DeleteImageClick));
  connect(OkButton, &QPushButton::clicked, this, guarded(&TNewTypeForm::OkButtonClick));
  // Cancel goes straight to reject, with no guard, because it runs no handler of this form.
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
  Prepare();
}

// Called by the constructor and by TSaveForm::NewTypeButtonClick before each showing, so a reused
// dialog forgets the previous type's name, icon and password.
void TNewTypeForm::Prepare() {
  TypeNameEdit->setFocus();
  TypeNameEdit->clear();
  Icon.Clear();
  ShowIcon();
  Protection->setChecked(false);
  PasswordEdit->clear();
  // The box is unchecked, so the password field starts disabled; ProtectionClick enables it again.
  SetFieldEnabled(PasswordEdit, false);
}

void TNewTypeForm::ProtectionClick() {
  SetFieldEnabled(PasswordEdit, Protection->isChecked());
}

void TNewTypeForm::ShowIcon() {
  const bool none = Icon.Empty();
  IconPanelCaption->setVisible(none);
  IconImage->setVisible(!none);
  if (none) {
    IconImage->clear();
    return;
  }
  // Drawn whole, shrunk to fit the 100 x 100 square when larger, and centred.
  QSize size(Icon.Width(), Icon.Height());
  // A 200 x 50 icon scales to 100 x 25, keeping its aspect ratio. A 32 x 32 icon stays 32 x 32 and
  // the label centres it.
  if (size.width() > IconSize || size.height() > IconSize)
    size.scale(IconSize, IconSize, Qt::KeepAspectRatio);
  // expandedTo keeps the pixmap at least 1 x 1 when a side is zero.
  QPixmap pixmap(size.expandedTo(QSize(1, 1)));
  // The white fill matches the panel's white background.
  pixmap.fill(Qt::white);
  QPainter painter(&pixmap);
  Icon.Draw(painter, QRect(QPoint(0, 0), size));
  // The painter is ended before the pixmap is handed to the label.
  painter.end();
  IconImage->setPixmap(pixmap);
}

void TNewTypeForm::OpenImageButtonClick() {
  // The editor works on a copy, so a cancelled edit leaves Icon as it was. Icon is replaced only
  // when EditPicture returns true.
  TPicture copy = Icon;
  if (!Dialogs().EditPicture(copy)) return;
  Icon = copy;
  ShowIcon();
}

void TNewTypeForm::DeleteImageClick() {
  Icon.Clear();
  ShowIcon();
}

// The checks run in order, and each stops at its first failure with its own message. Nothing is
// written until all of them pass.
void TNewTypeForm::OkButtonClick() {
  const QString name = TypeNameEdit->text();
  if (name.isEmpty()) {
    Dialogs().ShowMessage(QStringLiteral("Kérem adja meg a teszttípus nevét, majd próbálkozzon újra!"));
    return;
  }
  // Compared ignoring case. This runs before the character rule so that this name gets its own
  // message.
  if (SameTypeName(name, NoTypeEntry)) {
    Dialogs().ShowMessage(QStringLiteral("Ilyen nevű teszttípus nem lehet! Kérem adja meg a teszttípus nevét "
                                         "újra, majd próbálkozzon újra!"));
    return;
  }
  if (!IsValidTypeName(name)) {
    Dialogs().ShowMessage(QStringLiteral("A teszttípus neve csak betűket és számokat tartalmazhat!"));
    return;
  }
  // The list stores a name as a string record, which holds at most 254 characters.
  if (CP1250Length(name) > MaxStrLength) {
    Dialogs().ShowMessage(
        QStringLiteral("A teszttípus neve legfeljebb %1 karakter lehet!").arg(MaxStrLength));
    return;
  }
  // The list keeps the scrambled password as a string record, which ends at a zero byte: a password whose
  // scrambled form has one could never be given back, and its type could never be deleted.
  const QString password = PasswordEdit->text();
  if (!StorableTypePassword(password)) {
    Dialogs().ShowMessage(QStringLiteral("Ez a jelszó nem tárolható! Kérem adjon meg másik jelszót!"));
    return;
  }
  // The list is read again from disk just before writing, so types added since the dialog opened
  // count in the duplicate check.
  const QString path = TypesFilePath();
  QList<TTypeRecord> records = ReadTypesFile(path);
  // Case is ignored, so "Alma" is refused when "alma" already exists.
  for (const TTypeRecord& r : records)
    if (SameTypeName(r.Name, name)) {
      Dialogs().ShowMessage(QStringLiteral("Már létezik ilyen nevű teszt!"));
      return;
    }
  // Records read from disk keep their stored bytes, and only the new record is serialized from its
  // fields.
  records.append(MakeTypeRecord(name, Protection->isChecked(), password, Icon));
  // The data folder is made first so the temporary file beside Types.dat can be created. Any
  // failure surfaces when ReplaceTypesFile cannot create that file.
  ForceDirectories(DataFolder());
  ReplaceTypesFile(path, TypesFileBytes(records));

  // The name passed IsValidTypeName, so it holds only letters and digits and is a single folder
  // name inside the data folder.
  const QString folder = DataFolder() + name;
  // By this point the list has already been written, so raising here leaves the type listed
  // without its folder. TSaveForm::TestTypeEditChange creates a missing folder when the type is
  // selected.
  if (!ForceDirectories(folder))
    throw EFCreateError(QStringLiteral("Cannot create folder \"%1\".").arg(folder));
  if (saveForm_) {
    saveForm_->AddTypeName(name);
    // Signals are blocked while the index changes, and TestTypeEditChange is called once directly,
    // so the file list is reloaded once, for the new type.
    const QSignalBlocker block(saveForm_->TestTypeEdit);
    saveForm_->TestTypeEdit->setCurrentIndex(saveForm_->TestTypeEdit->findText(name));
    saveForm_->TestTypeEditChange();
  }
  // The dialog closes only after every step above succeeded. A raised error leaves it open.
  accept();
}
