// The evaluation table dialog and the table block of test and table files.
#include "Table.h"
#include "Dialogs.h"
#include "Document.h"
#include "Errors.h"
#include "StreamUtil.h"

#include <QAction>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSaveFile>
#include <QSpinBox>
#include <QTableWidget>

#include <algorithm>

namespace {
// File-dialog filter for stand-alone evaluation tables; the suffix below goes to the save dialog
// together with it.
const QString TableFilter = QStringLiteral("Teszt értékelőtábla (*.tbl)");
const QString TableSuffix = QStringLiteral("tbl");
} // namespace

// Checks the text before converting it: at most 10 digits keeps the value inside qint64, and
// rejecting a leading '0' rules out "0" and forms such as "007". Each limit therefore has exactly
// one text form, which AddButtonClick relies on when it finds duplicates by comparing texts. For
// example, "1000000000" passes, while "1000000001" has 10 digits but fails the range test.
bool IsPointLimitText(const QString& text) {
  if (text.isEmpty() || text.size() > 10 || text.front() == QLatin1Char('0')) return false;
  for (QChar c : text)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
  const qint64 value = text.toLongLong();
  return value >= MinPointLimit && value <= MaxPointLimit;
}

TTableForm::TTableForm(TTestDocument& doc, QWidget* parent) : QDialog(parent), doc_(doc) {
  // A dialog is a window of its own and would not take the main window's font by itself.
  if (parent) setFont(parent->font());
  setObjectName(QStringLiteral("TableForm"));
  setWindowTitle(QStringLiteral("Értékelőtábla készítése"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
  setFixedSize(339, 232);

  PontLabel = new QLabel(QStringLiteral("Ponthatár:"), this);
  PontLabel->setGeometry(8, 8, 70, 14);
  HatarEdit = new QSpinBox(this);
  HatarEdit->setObjectName(QStringLiteral("HatarEdit"));
  HatarEdit->setGeometry(8, 24, 70, 21);
  HatarEdit->setRange(MinPointLimit, MaxPointLimit);
  HatarEdit->setValue(1);
  // FormCreate: a plain number field without its arrows.
  HatarEdit->setButtonSymbols(QAbstractSpinBox::NoButtons);
  // With keyboard tracking off, the spin box's value() can lag behind what is typed, which is why
  // LimitValue reads cleanText() instead.
  HatarEdit->setKeyboardTracking(false);
  PontLabel->setBuddy(HatarEdit);

  ErtekLabel = new QLabel(QStringLiteral("Érékelés:"), this);
  ErtekLabel->setGeometry(86, 8, 160, 14);
  ErtekEdit = new QLineEdit(this);
  ErtekEdit->setObjectName(QStringLiteral("ErtekEdit"));
  ErtekEdit->setGeometry(86, 24, 160, 21);
  ErtekEdit->setMaxLength(MaxGradeLength);
  ErtekLabel->setBuddy(ErtekEdit);

  AddButton = new QPushButton(QStringLiteral("&Fevétel"), this);
  AddButton->setObjectName(QStringLiteral("AddButton"));
  AddButton->setGeometry(256, 22, 75, 25);

  Lista = new QTableWidget(0, 2, this);
  Lista->setObjectName(QStringLiteral("Lista"));
  Lista->setGeometry(8, 56, 240, 168);
  Lista->setHorizontalHeaderLabels({QStringLiteral("Ponthatár:"), QStringLiteral("Értékelés:")});
  Lista->setColumnWidth(0, 65);
  Lista->setColumnWidth(1, 132);
  Lista->horizontalHeader()->setSectionsClickable(false);
  Lista->horizontalHeader()->setHighlightSections(false);
  Lista->verticalHeader()->hide();
  // Row height follows the dialog's font, so the rows fit the inherited main-window font.
  Lista->verticalHeader()->setDefaultSectionSize(Lista->fontMetrics().height() + 4);
  Lista->setShowGrid(true);
  Lista->setSelectionBehavior(QAbstractItemView::SelectRows);
  // Several rows can be selected at once; DeleteButtonClick removes every selected row.
  Lista->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // Cells cannot be edited in place. Rows change only through adding, deleting and loading, so
  // limits stay unique, ascending and valid point-limit texts.
  Lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Lista->setWordWrap(false);
  Lista->setContextMenuPolicy(Qt::CustomContextMenu);

  TablePopup = new QMenu(this);
  LoadItem = TablePopup->addAction(QStringLiteral("&Betöltés fájlból..."));
  SaveItem = TablePopup->addAction(QStringLiteral("Ki&mentés fájlba..."));
  // The request position is in viewport coordinates; it is mapped to the screen so the menu opens
  // at the click.
  connect(Lista, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { TablePopup->popup(Lista->viewport()->mapToGlobal(at)); });

  DeleteButton = new QPushButton(QStringLiteral("&Törlés"), this);
  DeleteButton->setObjectName(QStringLiteral("DeleteButton"));
  DeleteButton->setGeometry(256, 56, 75, 25);
  LoadTableButton = new QPushButton(QStringLiteral("Betöltés..."), this);
  LoadTableButton->setObjectName(QStringLiteral("LoadTableButton"));
  LoadTableButton->setGeometry(256, 88, 75, 25);
  SaveTableButton = new QPushButton(QStringLiteral("Kimentés..."), this);
  SaveTableButton->setObjectName(QStringLiteral("SaveTableButton"));
  SaveTableButton->setGeometry(256, 120, 75, 25);
  OkButton = new QPushButton(QStringLiteral("&OK"), this);
  OkButton->setObjectName(QStringLiteral("OkButton"));
  OkButton->setGeometry(256, 199, 75, 25);

  // Enter belongs to the fields' own flow; no button is the dialog's default.
  for (QPushButton* b : {AddButton, DeleteButton, LoadTableButton, SaveTableButton, OkButton})
    b->setDefault(false);
  // Both fields route Enter and focus loss through eventFilter below.
  ErtekEdit->installEventFilter(this);
  HatarEdit->installEventFilter(this);

  connect(AddButton, &QPushButton::clicked, this, &TTableForm::AddButtonClick);
  connect(DeleteButton, &QPushButton::clicked, this, &TTableForm::DeleteButtonClick);
  connect(LoadTableButton, &QPushButton::clicked, this, &TTableForm::LoadTableButtonClick);
  connect(LoadItem, &QAction::triggered, this, &TTableForm::LoadTableButtonClick);
  connect(SaveTableButton, &QPushButton::clicked, this, &TTableForm::SaveTableButtonClick);
  connect(SaveItem, &QAction::triggered, this, &TTableForm::SaveTableButtonClick);
  connect(OkButton, &QPushButton::clicked, this, &TTableForm::OkButtonClick);
}

// Only the input fields are reset. The table's rows belong to the open test and are kept between
// showings.
void TTableForm::Prepare() {
  ErtekEdit->clear();
  HatarEdit->setValue(1);
  ErtekEdit->setFocus();
}

int TTableForm::RowCount() const {
  return Lista->rowCount();
}

// Every row has both cells because InsertRow always creates both, so item() never returns null
// here.
TTableRows TTableForm::Rows() const {
  TTableRows rows;
  rows.reserve(Lista->rowCount());
  for (int r = 0; r < Lista->rowCount(); ++r)
    rows.append({Lista->item(r, 0)->text(), Lista->item(r, 1)->text()});
  return rows;
}

// Does not set doc_.Modified. Callers that change the table on the user's behalf (adding, loading)
// set it themselves.
void TTableForm::InsertRow(int index, const TTableRow& row) {
  Lista->insertRow(index);
  Lista->setItem(index, 0, new QTableWidgetItem(row.Limit));
  Lista->setItem(index, 1, new QTableWidgetItem(row.Grade));
}

void TTableForm::AppendRow(const TTableRow& row) {
  InsertRow(Lista->rowCount(), row);
}

void TTableForm::ClearRows() {
  Lista->setRowCount(0);
}

// Replaces the rows without marking the document modified, so filling the list from an opened test
// file leaves the test unchanged.
void TTableForm::SetRows(const TTableRows& rows) {
  ClearRows();
  for (const TTableRow& row : rows)
    AppendRow(row);
}

void TTableForm::WriteTable(QIODevice& stream) const {
  WriteTableRows(stream, Rows());
}

void TTableForm::ReadTable(QIODevice& stream) {
  SetRows(ReadTableRows(stream));
}

// All rows are read before SetRows runs, so a bad file leaves the current table untouched. A read
// error is re-raised with a message that names the file.
void TTableForm::LoadTableFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    throw EFOpenError(QStringLiteral("Cannot open file \"%1\". %2").arg(path, file.errorString()));
  TTableRows rows;
  try {
    rows = ReadTableRows(file);
  } catch (const EReadError&) {
    throw EReadError(QStringLiteral("A(z) \"%1\" fájl nem érvényes értékelőtábla.").arg(path));
  }
  SetRows(rows);
  // Loading replaces the open test's table, so the test counts as modified.
  doc_.Modified = true;
}

void TTableForm::SaveTableFile(const QString& path) const {
  // Written beside the old file and put in its place only when complete.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly))
    throw EFCreateError(QStringLiteral("Cannot create file \"%1\". %2").arg(path, file.errorString()));
  WriteTable(file);
  // If commit fails, the partly written data is discarded and any existing file keeps its old
  // contents.
  if (!file.commit())
    throw EFCreateError(QStringLiteral("Cannot create file \"%1\". %2").arg(path, file.errorString()));
}

// Reads the typed text, not value(), because keyboard tracking is off. Out-of-range numbers are
// clamped: "0" gives 1 and "5000000000" gives 1000000000. Text that is not a number falls back to
// the spin box's own value.
int TTableForm::LimitValue() const {
  bool ok = false;
  const qint64 typed = HatarEdit->cleanText().toLongLong(&ok);
  if (!ok) return HatarEdit->value();
  return int(std::clamp<qint64>(typed, MinPointLimit, MaxPointLimit));
}

void TTableForm::AddButtonClick() {
  // Adds nothing when either field is empty.
  if (ErtekEdit->text().isEmpty() || HatarEdit->cleanText().isEmpty()) return;
  const int value = LimitValue();
  const QString limit = QString::number(value);
  const int rows = Lista->rowCount();
  // Limits are compared as text. Both QString::number and IsPointLimitText give one form per
  // number, so equal texts mean equal values.
  for (int r = 0; r < rows; ++r) {
    if (Lista->item(r, 0)->text() == limit) {
      Dialogs().ShowMessage(QStringLiteral("Ilyen ponthatárral rendelkező értékelés már van!"));
      HatarEdit->setFocus();
      return;
    }
  }
  // Keeps the list in ascending order by inserting before the first larger limit, or at the end if
  // there is none. For example, with rows 10, 20, 30 and value 25, the new row goes in at index 2.
  // Duplicates are rejected above, so ">=" only ever meets a larger limit.
  int index = rows;
  for (int r = 0; r < rows; ++r) {
    if (Lista->item(r, 0)->text().toLongLong() >= value) {
      index = r;
      break;
    }
  }
  InsertRow(index, {limit, ErtekEdit->text()});
  // Clears only the grade and returns focus to it, ready for the next row.
  ErtekEdit->clear();
  ErtekEdit->setFocus();
  doc_.Modified = true;
}

void TTableForm::DeleteButtonClick() {
  QItemSelectionModel* selection = Lista->selectionModel();
  // Walks from the last row upward, so removing a row does not shift the indices of rows still to
  // be checked.
  for (int r = Lista->rowCount() - 1; r >= 0; --r) {
    if (selection->isRowSelected(r, QModelIndex())) {
      Lista->removeRow(r);
      doc_.Modified = true;
    }
  }
}

// Enter in the grade field goes to the limit field. Enter in the limit field first fills in an
// empty limit, then moves to the add button.
void TTableForm::ErtekEditKeyDown(QWidget* sender) {
  if (sender == ErtekEdit) {
    HatarEdit->setFocus();
  } else if (sender == HatarEdit) {
    HatarEditExit();
    AddButton->setFocus();
  }
}

void TTableForm::HatarEditExit() {
  // An empty limit field becomes 1, the lowest point limit.
  if (HatarEdit->cleanText().isEmpty()) HatarEdit->setValue(1);
}

void TTableForm::LoadTableButtonClick() {
  // RunGuarded handles the exceptions raised by the file functions. An empty path means the file
  // dialog was cancelled.
  RunGuarded([this] {
    const QString path = Dialogs().GetOpenFileName(QString(), QString(), TableFilter);
    if (!path.isEmpty()) LoadTableFile(path);
  });
}

void TTableForm::SaveTableButtonClick() {
  RunGuarded([this] {
    const QString path = Dialogs().GetSaveFileName(QString(), QString(), TableFilter, TableSuffix);
    if (!path.isEmpty()) SaveTableFile(path);
  });
}

void TTableForm::OkButtonClick() {
  accept();
}

bool TTableForm::eventFilter(QObject* watched, QEvent* event) {
  // Enter in either field is consumed (true is returned), so it only moves focus and reaches
  // neither the field nor the dialog.
  if ((watched == ErtekEdit || watched == HatarEdit) && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      ErtekEditKeyDown(static_cast<QWidget*>(watched));
      return true;
    }
  }
  // Leaving the point limit field empty puts 1 into it, before the field would restore its old value.
  if (watched == HatarEdit && event->type() == QEvent::FocusOut) HatarEditExit();
  return QDialog::eventFilter(watched, event);
}

void TTableForm::keyPressEvent(QKeyEvent* event) {
  // The delete button is the dialog's cancel button: Esc deletes the selected rows and keeps it open.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    DeleteButtonClick();
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

// The layout must match ReadTableRows: a 32-bit count, then for each row its limit and then its
// grade.
void WriteTableRows(QIODevice& stream, const TTableRows& rows) {
  WriteInt(int32_t(rows.size()), stream);
  for (const TTableRow& row : rows) {
    WriteStr(row.Limit, stream);
    WriteStr(row.Grade, stream);
  }
}

TTableRows ReadTableRows(QIODevice& stream) {
  // A count of zero or less gives an empty table: nothing is reserved and the loop does not run.
  const int32_t count = ReadInt(stream);
  TTableRows rows;
  // Each row takes at least two bytes (two length bytes), which bounds what a corrupt count can ask for.
  if (count > 0) rows.reserve(std::min<qint64>(count, BytesLeft(stream) / 2));
  for (int32_t i = 0; i < count; ++i) {
    TTableRow row;
    row.Limit = ReadStr(stream);
    row.Grade = ReadStr(stream);
    // Adding a row compares limits as numbers: a limit that is not one would corrupt the order.
    if (!IsPointLimitText(row.Limit)) RaiseReadError();
    rows.append(row);
  }
  return rows;
}
