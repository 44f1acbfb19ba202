// The test store: the dialog through which tests are opened and saved under Data/<type>/, the
// test-type list Types.dat, and the deletion of test types.
#pragma once
#include <QByteArray>
#include <QDialog>
#include <QList>
#include <QString>
#include <functional>

class QComboBox;
class QLabel;
class QListWidget;
class QLineEdit;
class QPushButton;
class TNewTypeForm;
class TPicture;

// The no-type entry of the type list; its tests live in the "Default" folder.
extern const QString NoTypeEntry;

// One record of Types.dat, kept as stored: the scrambled password and the icon block are the bytes read,
// so that a rewrite copies them unchanged.
struct TTypeRecord {
  QString Name;
  bool Protected = false;
  QByteArray ScrambledPassword; // the string record's characters (bytes before the first zero)
  QByteArray IconBlock;         // the picture record, exactly as many bytes as its block size said
  QByteArray Stored;            // the whole record as read, copied unchanged when the list is rewritten
};

// Types.dat in the data folder.
QString TypesFilePath();
// Every record of the file; a missing or empty file has none. Raises EReadError for a file that ends
// inside a record or announces a negative count or block size.
QList<TTypeRecord> ReadTypesFile(const QString& path);
// The records of the file's bytes (raises EReadError as above; no bytes means no records).
QList<TTypeRecord> ReadTypesData(QByteArray bytes);
// The bytes of a whole Types.dat holding the records in order (records read from a file as they were read).
QByteArray TypesFileBytes(const QList<TTypeRecord>& records);
// A new record: the password scrambled and cut to 50 characters, the icon as a picture record.
TTypeRecord MakeTypeRecord(const QString& name, bool isProtected, const QString& password,
                           const TPicture& icon);
// Writes the file complete beside the old one (path + ".tmp") and only then renames it over the old one,
// so that a failure half-way leaves the previous list as it was.
void ReplaceTypesFile(const QString& path, const QByteArray& bytes);

// Type names hold letters (with the Hungarian accented ones) and digits only; a name that breaks the rule
// would name a folder outside the store.
bool IsValidTypeName(const QString& name);
// Same name regardless of letter case.
bool SameTypeName(const QString& a, const QString& b);
// The password of a scrambled form read from Types.dat. A form cut short by a zero byte gives the
// characters it still holds.
QString DecodeTypePassword(const QByteArray& scrambled);

// Whether the password's scrambled form survives a string record (no zero byte among the length and the
// running sums).
bool StorableTypePassword(const QString& password);

// The store path of a test: the type's folder and the name, ".tst" appended unless the name already ends
// in exactly ".tst".
QString StorePath(const QString& type, const QString& name);

class TSaveForm : public QDialog {
  Q_OBJECT
public:
  explicit TSaveForm(QWidget* parent = nullptr);

  QListWidget* TestFiles;
  QLabel* NameLabel;
  QLineEdit* TestNameEdit;
  QLabel* TypeLabel;
  QComboBox* TestTypeEdit;
  QPushButton* NewTypeButton;
  QPushButton* DeleteTypeButton;
  QPushButton* SaveButton;
  QPushButton* CancelButton;

  // The new type dialog (set at start-up once it exists).
  TNewTypeForm* NewTypeForm = nullptr;
  // Asks for a password: shows the prompt with the message and answers whether the expected password
  // was given. Set by the program to its password prompt.
  std::function<bool(const QString& message, const QString& expected)> PasswordPrompt;

  // The full path of the last accepted open or save step.
  QString ChosenPath;
  bool OpenMode = false;

  // Shows the dialog in open or save mode; true when it ended with OK (ChosenPath then names the test).
  bool ShowStoreDialog(bool openMode);
  // Prepares the captions, name and file list for a mode without showing the dialog.
  void Prepare(bool openMode);

  // The folder of the selected type.
  QString CurrentFolder() const;
  // Adds a type name to the sorted list (without selecting it).
  void AddTypeName(const QString& name);

  void TestTypeEditChange();
  void TestFilesClick();
  void TestFilesDblClick();
  void SaveButtonClick();
  void NewTypeButtonClick();
  void DeleteTypeButtonClick();

private:
  void FillTypeList();
};
