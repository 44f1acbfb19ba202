// The test store dialog, Types.dat and the deletion of test types.
#include "Save.h"
#include "Codepage.h"
#include "Dialogs.h"
#include "Errors.h"
#include "NewType.h"
#include "Paths.h"
#include "StreamUtil.h"
#include "TestFile.h"

#include <QBuffer>
#include <QCollator>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <cstdio>

// Starts with a space, so it sorts before every type name and can never equal one, since type
// names allow only letters and digits. It stands for the "Default" folder.
const QString NoTypeEntry = QStringLiteral(" Nincs");

namespace {
// What the name field and the scrambled password keep.
constexpr int MaxTestNameLength = 50;
// Both MakeTypeRecord and StorableTypePassword cut the scrambled form to this length, so the check
// tests exactly what is stored.
constexpr int StoredPasswordLength = 50;

// A string record of raw code-page bytes (the scrambled password is bytes, not text).
void WriteRawStr(const QByteArray& bytes, QIODevice& stream) {
  // Layout: one length byte counting the bytes plus a closing zero, then the bytes, then 0. For
  // example, "abc" becomes 04 'a' 'b' 'c' 00. The cut keeps the length byte within a uint8.
  const QByteArray kept = bytes.left(MaxStrLength);
  WriteByte(uint8_t(kept.size() + 1), stream);
  WriteBytes(kept, stream);
  WriteByte(0, stream);
}

QByteArray ReadRawStr(QIODevice& stream) {
  // A zero length byte is an empty record with nothing after it.
  const int length = ReadByte(stream);
  if (length == 0) return QByteArray();
  const QByteArray record = ReadBytes(length, stream);
  // Bytes from the first zero on are dropped. A scrambled password that contains a zero would
  // therefore come back shorter, which is why StorableTypePassword refuses such passwords.
  const qsizetype zero = record.indexOf('\0');
  return zero < 0 ? record : record.left(zero);
}
} // namespace

QString TypesFilePath() {
  return DataFolder() + QStringLiteral("Types.dat");
}

// A missing file is an empty list, not an error. Open and parse failures are raised with the path
// in the message.
QList<TTypeRecord> ReadTypesFile(const QString& path) {
  QList<TTypeRecord> records;
  QFile file(path);
  if (!file.exists()) return records;
  if (!file.open(QIODevice::ReadOnly))
    throw EFOpenError(QStringLiteral("Cannot open file \"%1\". %2").arg(path, file.errorString()));
  try {
    return ReadTypesData(file.readAll());
  } catch (const EKvzError& e) {
    // Any EKvzError from parsing becomes an EReadError that starts with the file path.
    throw EReadError(QStringLiteral("%1: %2").arg(path, e.Message()));
  }
}

// Layout: a 32-bit count, then for each record a name string, the protection flag, the raw
// password string, a 32-bit icon block size and the icon bytes.
QList<TTypeRecord> ReadTypesData(QByteArray bytes) {
  QList<TTypeRecord> records;
  // An empty file reads as no types, the same as a missing one.
  if (bytes.isEmpty()) return records;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  const int32_t count = ReadInt(buffer);
  if (count < 0) RaiseReadError();
  // Every record takes at least its name's length byte, the flag, the password's length byte and the
  // block size.
  CheckBytesLeft(qint64(count) * 7, buffer);
  for (int32_t i = 0; i < count; ++i) {
    TTypeRecord r;
    const qint64 start = buffer.pos();
    r.Name = ReadStr(buffer);
    r.Protected = ReadBool(buffer);
    r.ScrambledPassword = ReadRawStr(buffer);
    const int32_t blockSize = ReadInt(buffer);
    // A negative size is refused before ReadBytes sees it.
    if (blockSize < 0) RaiseReadError();
    r.IconBlock = ReadBytes(blockSize, buffer);
    // Stored keeps the record's exact bytes from its start to its end, so TypesFileBytes writes
    // every record it read back unchanged.
    r.Stored = bytes.mid(start, buffer.pos() - start);
    records.append(r);
  }
  return records;
}

// Writes the layout ReadTypesData reads. Records that have Stored bytes are copied as they are,
// and only records without them are built from their fields.
QByteArray TypesFileBytes(const QList<TTypeRecord>& records) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  WriteInt(int32_t(records.size()), buffer);
  for (const TTypeRecord& r : records) {
    if (!r.Stored.isEmpty()) {
      WriteBytes(r.Stored, buffer);
      continue;
    }
    WriteStr(r.Name, buffer);
    WriteBool(r.Protected, buffer);
    WriteRawStr(r.ScrambledPassword, buffer);
    WriteInt(int32_t(r.IconBlock.size()), buffer);
    WriteBytes(r.IconBlock, buffer);
  }
  return bytes;
}

TTypeRecord MakeTypeRecord(const QString& name, bool isProtected, const QString& password,
                           const TPicture& icon) {
  TTypeRecord r;
  r.Name = name;
  r.Protected = isProtected;
  // The scrambled form is cut to 50 bytes, the same cut StorableTypePassword applies before
  // checking it.
  r.ScrambledPassword = EncodePassword(password).left(StoredPasswordLength);
  QBuffer buffer(&r.IconBlock);
  buffer.open(QIODevice::WriteOnly);
  WriteGraphic(icon, buffer);
  return r;
}

// Writes path + ".tmp" first, then renames it over the list, so a failed write leaves the old
// Types.dat untouched. The temporary file is removed on each failure.
void ReplaceTypesFile(const QString& path, const QByteArray& bytes) {
  const QString tmp = path + QStringLiteral(".tmp");
  QFile file(tmp);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
    throw EFCreateError(QStringLiteral("Cannot create file \"%1\". %2").arg(tmp, file.errorString()));
  // The flush counts toward success, so data that never reaches the file is caught before the
  // rename.
  const bool written = file.write(bytes) == bytes.size() && file.flush();
  // The error text is read before close, so the message describes the failed write.
  const QString error = file.errorString();
  file.close();
  if (!written) {
    QFile::remove(tmp);
    throw EWriteError(QStringLiteral("Cannot write file \"%1\". %2").arg(tmp, error));
  }
  // rename() replaces the old list in one step: a reader sees either the old file or the new one.
  if (std::rename(QFile::encodeName(tmp).constData(), QFile::encodeName(path).constData()) != 0) {
    // On a failed rename the old list stays in place and the new bytes are discarded.
    QFile::remove(tmp);
    throw EWriteError(QStringLiteral("Cannot replace file \"%1\".").arg(path));
  }
}

// Accepts only ASCII letters, ASCII digits and the accented letters in the set. "Fizika2" and
// "Ének" pass; "a b", "x.y" and "../z" fail, and so does an empty name. A name that passes is
// always a single folder name inside the data folder.
bool IsValidTypeName(const QString& name) {
  static const QString accented = QStringLiteral("ÁÉÍÓŐÖÚŰÜáéíóőöúűü");
  if (name.isEmpty()) return false;
  for (QChar c : name) {
    const ushort u = c.unicode();
    const bool ascii = (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
    if (!ascii && !accented.contains(c)) return false;
  }
  return true;
}

// Case is ignored, so "MATEK" and "matek" name the same type.
bool SameTypeName(const QString& a, const QString& b) {
  return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

// The first byte says how many bytes follow. If it claims more than are present, it is lowered to
// the count actually present so DecodePassword does not read past the end. For example, a first
// byte of 10 with only 6 bytes in all becomes 5.
QString DecodeTypePassword(const QByteArray& scrambled) {
  if (scrambled.isEmpty()) return QString();
  QByteArray form = scrambled;
  const int n = uint8_t(form[0]);
  if (form.size() < n + 1) form[0] = char(form.size() - 1);
  // The result is cut to 50 characters.
  return DecodePassword(form).left(StoredPasswordLength);
}

bool StorableTypePassword(const QString& password) {
  const QByteArray form = EncodePassword(password).left(StoredPasswordLength);
  if (form.isEmpty()) return true;
  // Only the first byte and the bytes it counts are checked. With a first byte of 3, bytes 0 to 3
  // must hold no zero, since ReadRawStr would cut the form there. An empty form is storable.
  return !form.left(uint8_t(form[0]) + 1).contains('\0');
}

QString StorePath(const QString& type, const QString& name) {
  // For example, type " Nincs" with name "Teszt" gives DataFolder() + "Default/Teszt.tst".
  const QString folder = type == NoTypeEntry ? QStringLiteral("Default") : type;
  QString path = DataFolder() + folder + QLatin1Char('/') + name;
  const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
  const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
  // The extension is only looked for after the last slash, so a dot in a folder name does not
  // count.
  const QString extension = dot > slash ? path.mid(dot) : QString();
  // The comparison is case-sensitive. "a.tst" is kept as it is, while "a.txt" becomes "a.txt.tst"
  // and "a.TST" becomes "a.TST.tst".
  if (extension != QStringLiteral(".tst")) path += QStringLiteral(".tst");
  return path;
}

// ---- the dialog ----------------------------------------------------------------------------------------

TSaveForm::TSaveForm(QWidget* parent) : QDialog(parent) {
  if (parent) setFont(parent->font());
  setObjectName(QStringLiteral("SaveForm"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
  setFixedSize(377, 273);
  TestFiles = new QListWidget(this);
  TestFiles->setObjectName(QStringLiteral("TestFiles"));
  TestFiles->setGeometry(8, 8, 225, 257);
  TypeLabel = new QLabel(QStringLiteral("Teszttípus:"), this);
  TypeLabel->setGeometry(241, 8, 128, 14);
  TestTypeEdit = new QComboBox(this);
  TestTypeEdit->setObjectName(QStringLiteral("TestTypeEdit"));
  TestTypeEdit->setEditable(false);
  TestTypeEdit->setGeometry(241, 24, 128, 21);
  TypeLabel->setBuddy(TestTypeEdit);
  NameLabel = new QLabel(QStringLiteral("Név:"), this);
  NameLabel->setGeometry(241, 52, 128, 14);
  TestNameEdit = new QLineEdit(this);
  TestNameEdit->setObjectName(QStringLiteral("TestNameEdit"));
  TestNameEdit->setMaxLength(MaxTestNameLength);
  TestNameEdit->setGeometry(241, 68, 128, 21);
  NameLabel->setBuddy(TestNameEdit);
  NewTypeButton = new QPushButton(QStringLiteral("Új teszttípus"), this);
  NewTypeButton->setGeometry(241, 104, 128, 25);
  DeleteTypeButton = new QPushButton(QStringLiteral("Teszttípus törlése"), this);
  DeleteTypeButton->setGeometry(241, 136, 128, 25);
  // The button starts with no text; Prepare sets "Megnyitás" or "Mentés" for each showing.
  SaveButton = new QPushButton(this);
  SaveButton->setObjectName(QStringLiteral("SaveButton"));
  SaveButton->setGeometry(241, 208, 128, 25);
  SaveButton->setDefault(true);
  CancelButton = new QPushButton(QStringLiteral("Mégse"), this);
  CancelButton->setGeometry(241, 240, 128, 25);

  auto guarded = [this](void (TSaveForm::*handler)()) {
    return [this, handler] { RunGuarded([this, handler] { (this->*handler)(); }); };
  };
  // A change of selection reloads the file list. Code that changes the combo itself blocks signals
  // and then calls TestTypeEditChange directly.
  connect(TestTypeEdit, &QComboBox::currentIndexChanged, this, guarded(&TSaveForm::TestTypeEditChange));
  connect(TestFiles, &QListWidget::itemClicked, this, guarded(&TSaveForm::TestFilesClick));
  connect(TestFiles, &QListWidget::itemDoubleClicked, this, guarded(&TSaveForm::TestFilesDblClick));
  connect(SaveButton, &QPushButton::clicked, this, guarded(&TSaveForm::SaveButtonClick));
  connect(NewTypeButton, &QPushButton::clicked, this, guarded(&TSaveForm::NewTypeButtonClick));
  connect(DeleteTypeButton, &QPushButton::clicked, this, guarded(&TSaveForm::DeleteTypeButtonClick));
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);

  // FormCreate: a list that cannot be read leaves only the no-type entry, after the error box.
  FillTypeList();
}

void TSaveForm::FillTypeList() {
  // Signals stay blocked while the combo is rebuilt, so clearing and adding items does not reload
  // the file list each time.
  const QSignalBlocker block(TestTypeEdit);
  TestTypeEdit->clear();
  TestTypeEdit->addItem(NoTypeEntry);
  // Reading runs in its own RunGuarded so that the selection and file list below are still set up
  // after a failure.
  RunGuarded([this] {
    for (const TTypeRecord& r : ReadTypesFile(TypesFilePath()))
      // A name that breaks the rule (a crafted list) would point outside the data folder: not offered.
      if (IsValidTypeName(r.Name) && CP1250Length(r.Name) <= MaxStrLength &&
          TestTypeEdit->findText(r.Name) < 0)
        AddTypeName(r.Name);
  });
  // Index 0 is the no-type entry.
  TestTypeEdit->setCurrentIndex(0);
  // Called directly because the blocker suppressed the signal. For the no-type entry it creates
  // the Default folder if needed and lists its tests.
  RunGuarded([this] { TestTypeEditChange(); });
}

void TSaveForm::AddTypeName(const QString& name) {
  const QSignalBlocker block(TestTypeEdit);
  // Alphabetical the way a Hungarian reader sorts, whatever locale the program runs in: Á beside A, letter
  // case not counted. The space of " Nincs" keeps it first.
  QCollator collator{QLocale(QLocale::Hungarian, QLocale::Hungary)};
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  int at = 0;
  // Stops at the first item that sorts after the name, so items that compare equal stay before it.
  // With " Nincs", "Alma" and "Körte" listed, "Ének" goes between "Alma" and "Körte".
  while (at < TestTypeEdit->count() && collator.compare(TestTypeEdit->itemText(at), name) <= 0)
    ++at;
  TestTypeEdit->insertItem(at, name);
}

QString TSaveForm::CurrentFolder() const {
  const QString type = TestTypeEdit->currentText();
  // The type text is used as the folder name directly; names in the combo have passed
  // IsValidTypeName.
  return DataFolder() + (type == NoTypeEntry ? QStringLiteral("Default") : type);
}

// Refreshes the file list on each showing, since files may have changed on disk since the last
// one. The name field proposes the file name of the last chosen path.
void TSaveForm::Prepare(bool openMode) {
  OpenMode = openMode;
  SaveButton->setText(openMode ? QStringLiteral("&Megnyitás") : QStringLiteral("&Mentés"));
  setWindowTitle(openMode ? QStringLiteral("Teszt megnyitása") : QStringLiteral("Teszt mentése"));
  TestNameEdit->setText(ChosenPath.isEmpty() ? QString() : QFileInfo(ChosenPath).fileName());
  TestTypeEditChange();
}

bool TSaveForm::ShowStoreDialog(bool openMode) {
  Prepare(openMode);
  // True only when SaveButtonClick accepted, and ChosenPath then holds the full .tst path.
  return Dialogs().Exec(this) == QDialog::Accepted;
}

void TSaveForm::TestTypeEditChange() {
  const QString type = TestTypeEdit->currentText();
  // When the combo has no current text, nothing is listed.
  if (type.isEmpty()) return;
  DeleteTypeButton->setEnabled(type != NoTypeEntry);
  const QString folder = CurrentFolder();
  // A missing folder is created, not reported, so each selected type has its folder afterwards; a
  // failure to create it raises.
  if (!QDir(folder).exists() && !ForceDirectories(folder))
    throw EFCreateError(QStringLiteral("Cannot create folder \"%1\".").arg(folder));
  TestFiles->clear();
  // Only regular files matching *.tst are listed, sorted by name.
  const QStringList files = QDir(folder).entryList({QStringLiteral("*.tst")}, QDir::Files, QDir::Name);
  TestFiles->addItems(files);
}

void TSaveForm::TestFilesClick() {
  if (QListWidgetItem* item = TestFiles->currentItem()) TestNameEdit->setText(item->text());
}

void TSaveForm::TestFilesDblClick() {
  TestFilesClick();
  // A double click fills in the name, then acts like the Save or Open button.
  SaveButtonClick();
}

void TSaveForm::SaveButtonClick() {
  const QString name = TestNameEdit->text();
  // A name must stay inside its type's folder.
  if (name.isEmpty()) {
    Dialogs().ShowMessage(QStringLiteral("Kérem adja meg a teszt nevét!"));
    return;
  }
  // Rejecting separators and the dot names keeps StorePath inside the type's folder, so "../x" or
  // "a/b" is refused.
  if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name == QStringLiteral(".") ||
      name == QStringLiteral("..")) {
    Dialogs().ShowMessage(QStringLiteral(
        "A teszt neve nem tartalmazhat \"/\" és \"\\\" jelet, és nem lehet \".\" vagy \"..\"!"));
    return;
  }
  ChosenPath = StorePath(TestTypeEdit->currentText(), name);
  const bool exists = QFileInfo(ChosenPath).isFile();
  // In open mode a missing file does nothing: no message is shown and the dialog stays open.
  if (OpenMode) {
    if (exists) accept();
    return;
  }
  // Overwriting an existing test asks first; a name that is not in use is accepted at once.
  if (!exists ||
      Dialogs().Ask(QStringLiteral("Szeretné felülírni?"),
                    QStringLiteral("Ilyen nevű teszt már létezik! Szeretné felülírni a létező tesztet?")))
    accept();
}

void TSaveForm::NewTypeButtonClick() {
  // Without a NewTypeForm the button does nothing. The new type form adds and selects the new type
  // itself on success.
  if (!NewTypeForm) return;
  NewTypeForm->Prepare();
  Dialogs().Exec(NewTypeForm);
}

void TSaveForm::DeleteTypeButtonClick() {
  const QString type = TestTypeEdit->currentText();
  // The no-type entry cannot be deleted.
  if (type == NoTypeEntry || type.isEmpty()) return;
  if (!Dialogs().Ask(QStringLiteral("Biztosan törli?"),
                     QStringLiteral("biztosan törölni szeretné a teszttípust?")))
    return;
  const QString path = TypesFilePath();
  QList<TTypeRecord> records = ReadTypesFile(path);
  bool deleted = false;
  // Each record with the name, ignoring case, is examined. A protected record is removed only when
  // PasswordPrompt is set and returns true for its decoded password, so without a prompt a
  // protected type is never deleted.
  for (qsizetype i = 0; i < records.size(); ++i) {
    const TTypeRecord& r = records[i];
    if (!SameTypeName(r.Name, type)) continue;
    if (r.Protected &&
        !(PasswordPrompt &&
          PasswordPrompt(QStringLiteral("A teszttípus jelszóval védett! Ha szertné törölni, kérem adja meg a "
                                        "szükséges jelszót!"),
                         DecodeTypePassword(r.ScrambledPassword))))
      continue;
    // i-- makes the loop look next at the record that moved into position i.
    records.removeAt(i--);
    deleted = true;
  }
  // Nothing deleted: the list on disk is left exactly as it was.
  if (!deleted) return;
  // The list is rewritten through the temporary file. The type's folder and its tests are not
  // touched here.
  ReplaceTypesFile(path, TypesFileBytes(records));
  const QSignalBlocker block(TestTypeEdit);
  // With signals blocked, the entry is removed, the no-type entry is selected and the file list is
  // reloaded once.
  TestTypeEdit->removeItem(TestTypeEdit->currentIndex());
  TestTypeEdit->setCurrentIndex(0);
  TestTypeEditChange();
}
