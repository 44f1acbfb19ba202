// The evaluation table: point limits mapped to grade texts. The dialog's list is the table's only home
// while the program runs; the test file and the stand-alone *.tbl file read and write it through here.
#pragma once
#include <QDialog>
#include <QList>
#include <QString>

class QIODevice;
class QLabel;
class QLineEdit;
class QMenu;
class QAction;
class QPushButton;
class QSpinBox;
class QTableWidget;
class TTestDocument;

struct TTableRow {
  QString Limit; // decimal text of the point limit
  QString Grade;
  bool operator==(const TTableRow&) const = default;
};
using TTableRows = QList<TTableRow>;

constexpr int MinPointLimit = 1;
constexpr int MaxPointLimit = 1000000000;
// A string record holds at most this many characters, so a longer grade could not be stored.
constexpr int MaxGradeLength = 254;

// True for the decimal text of a point limit as the table keeps it: digits only, no leading zero,
// 1 to 1000000000.
bool IsPointLimitText(const QString& text);

// The table block: a 32-bit row count, then each row's limit and grade as string records. A *.tbl file
// is this block alone; a test file ends with it.
void WriteTableRows(QIODevice& stream, const TTableRows& rows);
// Reads a whole table block. Raises a read error when the data ends early or a limit is not a point
// limit text; nothing is returned then, so a caller's table is never half-replaced.
TTableRows ReadTableRows(QIODevice& stream);

class TTableForm : public QDialog {
  Q_OBJECT
public:
  explicit TTableForm(TTestDocument& doc, QWidget* parent = nullptr);

  QLabel* ErtekLabel;
  QLineEdit* ErtekEdit;
  QLabel* PontLabel;
  QSpinBox* HatarEdit;
  QPushButton* AddButton;
  QPushButton* DeleteButton;
  QTableWidget* Lista;
  QMenu* TablePopup;
  QAction* LoadItem;
  QAction* SaveItem;
  QPushButton* LoadTableButton;
  QPushButton* SaveTableButton;
  QPushButton* OkButton;

  // Before each showing: empty grade field, point limit 1; the rows stay.
  void Prepare();

  // The rows in list order.
  int RowCount() const;
  TTableRows Rows() const;
  void SetRows(const TTableRows& rows);
  void ClearRows();
  void AppendRow(const TTableRow& row);

  // The table block of a test file (and the whole of a *.tbl file).
  void WriteTable(QIODevice& stream) const;
  // Reads a whole table block and only then replaces the rows; on an error the rows stay.
  void ReadTable(QIODevice& stream);

  // Table files; errors are raised (the button handlers show them).
  void LoadTableFile(const QString& path);
  void SaveTableFile(const QString& path) const;

  void AddButtonClick();
  void DeleteButtonClick();
  // Enter in the grade field moves on to the point limit, Enter there on to the add button.
  void ErtekEditKeyDown(QWidget* sender);
  void HatarEditExit();
  void LoadTableButtonClick();
  void SaveTableButtonClick();
  void OkButtonClick();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  // The point limit field's value as typed, held to the field's range.
  int LimitValue() const;
  void InsertRow(int index, const TTableRow& row);

  TTestDocument& doc_;
};
