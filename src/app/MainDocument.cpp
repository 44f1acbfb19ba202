// The main window's document commands: new test, question navigation, the inspector's selection and
// object commands, and object placement with the six creators.
#include "Creators.h"
#include "Dialogs.h"
#include "Editor.h"
#include "Inspector.h"
#include "Main.h"
#include "NumberEdit.h"
#include "ObjectEditor.h"
#include "TestObjects.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QMenu>
#include <QToolButton>

namespace {
// Kind of the object each tool number places (tool numbers are not the kind tags of the files).
constexpr TObjectKind ToolKinds[] = {okLabel, okEdit, okMemo, okImage, okCheckBox, okComboBox};
} // namespace

// ConnectTestCommands is called from here, so this one call wires both the document commands and
// the open, save and protection commands.
void TMainForm::ConnectCommands() {
  connect(NewToolButton, &QToolButton::clicked, this, Command(&TMainForm::NewItemClick));
  connect(NewItem, &QAction::triggered, this, Command(&TMainForm::NewItemClick));
  connect(AddQuery, &QToolButton::clicked, this, Command(&TMainForm::AddQueryClick));
  connect(AddQueryItem, &QAction::triggered, this, Command(&TMainForm::AddQueryClick));
  connect(InsertQuery, &QToolButton::clicked, this, Command(&TMainForm::InsertQueryClick));
  connect(InsertQueryItem, &QAction::triggered, this, Command(&TMainForm::InsertQueryClick));
  connect(DeleteQuery, &QToolButton::clicked, this, Command(&TMainForm::DeleteQueryClick));
  connect(DeleteQueryItem, &QAction::triggered, this, Command(&TMainForm::DeleteQueryClick));
  connect(Back, &QToolButton::clicked, this, Command(&TMainForm::BackClick));
  connect(Forward, &QToolButton::clicked, this, Command(&TMainForm::ForwardClick));
  ConnectTestCommands();

  // Each action in the insert menu carries its tool number in data(); PlaceObject uses it as an
  // index into ToolKinds and ignores numbers above 5.
  for (QAction* a : InsertObjectMenu->actions())
    connect(a, &QAction::triggered, this,
            [this, a] { RunCommand([this, a] { AddLabelItemClick(a->data().toInt()); }); });
  for (QAction* a : {DeleteObjectItem, PopupDelete})
    connect(a, &QAction::triggered, this, Command(&TMainForm::DeleteObjectClick));
  for (QAction* a : {BringToFrontItem, PopupBringToFront})
    connect(a, &QAction::triggered, this, Command(&TMainForm::BringToFrontClick));
  for (QAction* a : {SendToBackItem, PopupSendToBack})
    connect(a, &QAction::triggered, this, Command(&TMainForm::SendToBackClick));
  for (QAction* a : {AlignToGridItem, PopupAlignToGrid})
    connect(a, &QAction::triggered, this, Command(&TMainForm::AlignToGridItmClick));
  connect(Inspector->ObjectList, &QComboBox::activated, this, Command(&TMainForm::ObjectListChange));

  // The object editor reaches the editor form only through these callbacks, which check EditorForm
  // on every call. Without the form, the grid size falls back to 8, snapping returns the point
  // unchanged, and keeping inside or hiding handles does nothing.
  ObjectEditor->GridSize = [this] { return EditorForm ? EditorForm->Settings().GridSize : 8; };
  ObjectEditor->SnapToGrid = [this](int x, int y) { return EditorForm ? EditorForm->SnapToGrid(x, y) : QPoint(x, y); };
  ObjectEditor->KeepInside = [this](QWidget* o) {
    if (EditorForm)
      EditorForm->KeepInside(o);
  };
  ObjectEditor->ShowProperties = [this] { ShowProperties(Doc.SelectedObject); };
  ObjectEditor->HideHandles = [this] {
    if (EditorForm)
      EditorForm->PlaceHandles(nullptr);
  };
  // Placing by mouse in the editor ends in the same PlaceObject as the insert menu, with the
  // clicked point instead of 0, 0.
  ObjectEditor->PlaceObject = [this](uint8_t tool, int x, int y) { RunGuarded([&] { PlaceObject(tool, x, y); }); };
  ObjectEditor->ReturnToPointer = [this] { ReturnToPointer(); };
  ObjectEditor->ShowPopup = [this](QWidget*, QPoint global) { ObjectPopup->popup(global); };
}

// ---- new test --------------------------------------------------------------------------------------

void TMainForm::NewItemClick() {
  // With no document open there is nothing to save, so no question is asked. Otherwise a wanted
  // save that failed or was cancelled stops the new test.
  if (Doc.DocumentOpen && !AskToSave())
    return;
  NewTest();
  InspectorPanel->setEnabled(true);
  ObjectToolBar->setEnabled(true);
  UpdateToolbars();
  ShowQueryNumber(1);
  Doc.SelectedObject = TSelection::Query(Doc.CurrentQuery);
  ShowInspector(Doc.SelectedObject);
}

void TMainForm::NewTest() {
  // ClearTest comes first. Setting ComponentCounter to -1 matches what LoadTest does before
  // reading a file, and QueryIndex 1 matches the single empty question.
  ClearTest();
  Doc.Modified = false;
  Doc.DocumentOpen = true;
  Doc.ComponentCounter = -1;
  Doc.Queries.append(new TTestQuery);
  Doc.QueryIndex = 1;
  SetCurrentQuery(Doc.Queries.first());
}

// ---- navigation ------------------------------------------------------------------------------------

void TMainForm::SetCurrentQuery(TTestQuery* query) {
  // The selection and handles are cleared first, so nothing points at the old question's widgets
  // while they are detached.
  Doc.SelectedObject = TSelection::None();
  if (EditorForm)
    EditorForm->PlaceHandles(nullptr);
  // Detaching by clearing the parent takes the old question's widgets off the editor. The check
  // skips this when the same question is shown again, and also when CurrentQuery is null, as it is
  // right after a delete.
  if (Doc.CurrentQuery && Doc.CurrentQuery != query)
    for (QWidget* o : Doc.CurrentQuery->Objects)
      o->setParent(nullptr);
  Doc.CurrentQuery = query;
  Inspector->RebuildObjectList(*query);
  if (EditorForm) {
    for (QWidget* o : query->Objects) {
      // Qt hides a widget when its parent changes, so show() is needed after setParent.
      // ArrangeLayers then restores the stacking from the list order.
      o->setParent(EditorForm);
      ObjectEditor->Attach(o);
      o->show();
    }
    ArrangeLayers();
  }
  Doc.SelectedObject = TSelection::Query(query);
  ShowProperties(Doc.SelectedObject);
  if (EditorForm)
    EditorForm->update();
}

void TMainForm::ShowQueryNumber(int n) {
  const int q = Doc.QueryCount();
  Doc.QueryIndex = n;
  // The range maximum is at least 1, so an empty test still has a valid range. The maximum length
  // is the digit count of the top number: with 12 questions the range is 1–12 and the field takes
  // two characters.
  QueryIndexEdit->SetRange(1, qMax(q, 1));
  QueryIndexEdit->setMaxLength(int(QString::number(qMax(q, 1)).size()));
  QueryIndexEdit->SetValue(n);
  // Delete and the number field are enabled only with two or more questions; Back is disabled on
  // question 1 and Forward on the last one.
  DeleteQuery->setEnabled(q > 1);
  QueryIndexEdit->setEnabled(q > 1);
  Back->setEnabled(n > 1);
  Forward->setEnabled(n < q);
}

void TMainForm::AddQueryClick() {
  if (!Doc.DocumentOpen)
    return;
  Doc.Modified = true;
  Doc.Queries.append(new TTestQuery);
  // ShowQueryNumber sets QueryIndex to the new count, so the next line picks the question that was
  // just appended.
  ShowQueryNumber(Doc.QueryCount());
  SetCurrentQuery(Doc.Queries.at(Doc.QueryIndex - 1));
}

void TMainForm::InsertQueryClick() {
  if (!Doc.DocumentOpen)
    return;
  Doc.Modified = true;
  const int n = Doc.QueryIndex;
  // The new question takes the current position: with QueryIndex 3 it becomes question 3, the old
  // third moves to 4, and the number shown stays 3.
  Doc.Queries.insert(n - 1, new TTestQuery);
  ShowQueryNumber(n);
  SetCurrentQuery(Doc.Queries.at(n - 1));
}

void TMainForm::DeleteQueryClick() {
  // The last remaining question can never be deleted.
  if (Doc.QueryCount() < 2)
    return;
  Doc.Modified = true;
  TTestQuery* gone = Doc.CurrentQuery;
  Doc.SelectedObject = TSelection::None();
  if (EditorForm)
    EditorForm->PlaceHandles(nullptr);
  // The objects are deleted before the question itself. CurrentQuery is then set to null, so
  // SetCurrentQuery does not try to detach widgets of a deleted question.
  while (!gone->Objects.isEmpty())
    delete gone->Objects.takeLast();
  Doc.Queries.removeOne(gone);
  delete gone;
  Doc.CurrentQuery = nullptr;
  // The same number now shows the question that followed. If the last question was deleted it
  // falls back one place: with 3 questions, deleting number 3 gives min(3, 2) = 2.
  const int n = qMin(Doc.QueryIndex, Doc.QueryCount());
  ShowQueryNumber(n);
  SetCurrentQuery(Doc.Queries.at(n - 1));
}

void TMainForm::BackClick() {
  const int q = Doc.QueryCount();
  if (q == 0)
    return;
  // The buttons start from the number the field holds, confirmed or not.
  const int n = qBound(1, QueryIndexEdit->Value(1) - 1, q);
  ShowQueryNumber(n);
  SetCurrentQuery(Doc.Queries.at(n - 1));
}

void TMainForm::ForwardClick() {
  const int q = Doc.QueryCount();
  if (q == 0)
    return;
  const int n = qBound(1, QueryIndexEdit->Value(1) + 1, q);
  ShowQueryNumber(n);
  SetCurrentQuery(Doc.Queries.at(n - 1));
}

void TMainForm::QueryIndexEditExit() {
  const int q = Doc.QueryCount();
  if (!Doc.DocumentOpen || q == 0)
    return;
  // An emptied field gets the current number back, and the shown question does not change.
  if (QueryIndexEdit->text().isEmpty()) {
    QueryIndexEdit->SetValue(Doc.QueryIndex);
    return;
  }
  // Numbers out of range are clamped: 0 becomes 1, and 99 with 4 questions becomes 4.
  const int n = qBound(1, QueryIndexEdit->Value(1), q);
  ShowQueryNumber(n);
  SetCurrentQuery(Doc.Queries.at(n - 1));
}

// ---- inspector and object commands ---------------------------------------------------------------------

void TMainForm::ShowProperties(const TSelection& item) {
  // Taking the focus away runs the leave reaction of a field that was being edited, before the page
  // changes under it.
  QWidget* focus = QApplication::focusWidget();
  // Focus is moved only when it sits inside the inspector or the editor form. The form takes the
  // focus when it exists; otherwise the focus is cleared.
  if (focus && (Inspector->isAncestorOf(focus) || (EditorForm && EditorForm->isAncestorOf(focus)))) {
    if (EditorForm)
      EditorForm->setFocus();
    else
      focus->clearFocus();
  }
  Inspector->Fill(item);
  if (EditorForm)
    EditorForm->PlaceHandles(item.IsObject() ? item.ObjectPtr() : nullptr);
}

void TMainForm::ObjectListChange() {
  const int i = Inspector->ObjectList->currentIndex();
  if (i < 0)
    return;
  const QString entry = Inspector->ObjectList->itemText(i);
  // The list entries are object names, plus QueryEntry for the question itself. A name that no
  // object has leaves the selection empty.
  if (entry == QueryEntry) {
    Doc.SelectedObject = TSelection::Query(Doc.CurrentQuery);
  } else {
    Doc.SelectedObject = TSelection::None();
    for (QWidget* o : Doc.CurrentQuery->Objects)
      if (GetObjectName(o) == entry) {
        Doc.SelectedObject = TSelection::Object(o);
        break;
      }
  }
  ShowProperties(Doc.SelectedObject);
}

void TMainForm::DeleteObjectClick() {
  if (!Doc.SelectedObject.IsObject())
    return;
  QWidget* object = Doc.SelectedObject.ObjectPtr();
  TTestQuery& q = *Doc.CurrentQuery;
  // The index is taken before the removal so that the object that moves into the freed place is
  // selected next. Deleting C from A, B, C gives i = 2, which is not below the new count of 2, so
  // i becomes 1 and B is selected; with no objects left, the question is selected.
  int i = q.IndexOfObject(object);
  q.RemoveObject(object);
  Inspector->RemoveObjectName(GetObjectName(object));
  // The selection and handles are dropped before the delete, so neither refers to the widget while
  // it is destroyed.
  Doc.SelectedObject = TSelection::None();
  if (EditorForm)
    EditorForm->PlaceHandles(nullptr);
  delete object;
  if (i >= q.ObjectCount())
    i = q.ObjectCount() - 1;
  Doc.SelectedObject = i >= 0 ? TSelection::Object(q.GetObject(i)) : TSelection::Query(&q);
  ShowProperties(Doc.SelectedObject);
  Doc.Modified = true;
}

void TMainForm::BringToFrontClick() {
  if (!Doc.SelectedObject.IsObject())
    return;
  TTestQuery& q = *Doc.CurrentQuery;
  // The list order is the stacking order: the last entry is in front and index 0 is at the back.
  // ArrangeLayers applies this order to the widgets.
  q.MoveObject(q.IndexOfObject(Doc.SelectedObject.ObjectPtr()), q.ObjectCount() - 1);
  ArrangeLayers();
  ShowProperties(Doc.SelectedObject);
  Doc.Modified = true;
}

void TMainForm::SendToBackClick() {
  if (!Doc.SelectedObject.IsObject())
    return;
  TTestQuery& q = *Doc.CurrentQuery;
  q.MoveObject(q.IndexOfObject(Doc.SelectedObject.ObjectPtr()), 0);
  ArrangeLayers();
  ShowProperties(Doc.SelectedObject);
  Doc.Modified = true;
}

void TMainForm::AlignToGridItmClick() {
  if (!Doc.SelectedObject.IsObject() || !EditorForm)
    return;
  QWidget* o = Doc.SelectedObject.ObjectPtr();
  const QPoint before = o->pos();
  o->move(EditorForm->SnapToGrid(o->x(), o->y()));
  ShowProperties(Doc.SelectedObject);
  // Modified is set only when snapping actually moved the object.
  if (o->pos() != before)
    Doc.Modified = true;
}

void TMainForm::ArrangeLayers() {
  if (EditorForm)
    EditorForm->RestackObjects();
}

// ---- placement -------------------------------------------------------------------------------------

void TMainForm::ReturnToPointer() {
  Doc.ObjectTool = PointerTool;
  MouseToolButton->setChecked(true);
}

void TMainForm::AddLabelItemClick(int tag) {
  if (!Doc.DocumentOpen)
    return;
  // Menu placement always uses the point 0, 0; PlaceObject snaps it to the grid.
  PlaceObject(static_cast<uint8_t>(tag), 0, 0);
}

QWidget* TMainForm::PlaceObject(uint8_t tool, int x, int y) {
  // Because tool is uint8_t, a negative tag from the menu wraps to a large value and is rejected
  // here as well: -1 becomes 255.
  if (tool > 5 || !Creators || !Doc.DocumentOpen)
    return nullptr;
  const QPoint p = EditorForm->SnapToGrid(x, y);
  const TObjectKind kind = ToolKinds[tool];
  // The placement rule is checked before any widget is created, so a refused placement makes
  // nothing and leaves Modified unchanged.
  switch (CheckPlacementRule(*Doc.CurrentQuery, kind)) {
  case TPlacementRule::MixesCheckAndCombo:
    Dialogs().ShowMessage(QStringLiteral("A kérdés nem tartalmazhat egyszerre listát és jelölőnégyzetet is!"));
    return nullptr;
  case TPlacementRule::SecondComboBox:
    Dialogs().ShowMessage(
        QStringLiteral("A kérdés nem tartalmazhat több listát ha nincs megengedve a több jóválasz lehetőség!"));
    return nullptr;
  case TPlacementRule::Allowed:
    break;
  }
  QWidget* object = nullptr;
  switch (kind) {
  case okLabel:
    object = NewLabel(p.x(), p.y(), QStringLiteral("Címke"));
    break;
  case okEdit:
    object = NewEdit(p.x(), p.y(), QString(), 121);
    break;
  case okMemo:
    object = NewMemo(p.x(), p.y(), QString(), 185, 89);
    break;
  case okImage:
    object = NewImage(p.x(), p.y(), nullptr, 105, 105);
    break;
  case okCheckBox:
    object = NewCheckBox(p.x(), p.y(), QStringLiteral("Jelölőnégyzet"));
    break;
  case okComboBox:
    object = NewComboBox(p.x(), p.y(), 145);
    break;
  default:
    return nullptr;
  }
  // The name is made unique within the current question from the kind's base. ArrangeLayers runs
  // after AddObject, so the new widget is stacked by its place in the list.
  AsTestObject(object)->ObjectName = MakeUniqueName(*Doc.CurrentQuery, NameBase(kind));
  Doc.SelectedObject = TSelection::Object(object);
  Inspector->AddObjectName(AsTestObject(object)->ObjectName);
  Doc.CurrentQuery->AddObject(object);
  ArrangeLayers();
  ShowProperties(Doc.SelectedObject);
  Doc.Modified = true;
  return object;
}

QWidget* TMainForm::NewLabel(int x, int y, const QString& caption) { return Creators->NewLabel(x, y, caption); }
QWidget* TMainForm::NewEdit(int x, int y, const QString& text, int width) {
  return Creators->NewEdit(x, y, text, width);
}
QWidget* TMainForm::NewMemo(int x, int y, const QString& text, int width, int height) {
  return Creators->NewMemo(x, y, text, width, height);
}
QWidget* TMainForm::NewImage(int x, int y, const TPicture* picture, int width, int height) {
  return Creators->NewImage(x, y, picture, width, height);
}
QWidget* TMainForm::NewCheckBox(int x, int y, const QString& caption) { return Creators->NewCheckBox(x, y, caption); }
QWidget* TMainForm::NewComboBox(int x, int y, int width) { return Creators->NewComboBox(x, y, width); }
