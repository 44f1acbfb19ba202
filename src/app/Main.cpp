// Main window: layout, menus, toolbars, their enabling, and the window events.
#include "Main.h"
#include "About.h"
#include "Creators.h"
#include "Dialogs.h"
#include "Editor.h"
#include "Forms.h"
#include "Inspector.h"
#include "NumberEdit.h"
#include "ObjectEditor.h"
#include "Paths.h"
#include "Resources.h"
#include "Setup.h"
#include "Table.h"
#include "TestSetup.h"
#include "TestObjects.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

// The tooltip stays up for HintHidePause milliseconds (15 s) instead of the length-based time Qt
// picks when the duration is left at its default.
void SetHint(QWidget* widget, const QString& hint) {
  widget->setToolTip(hint);
  widget->setToolTipDuration(HintHidePause);
}

// Construction order matters: the toolbar strip must exist before it is put into the column, the
// menus before UpdateMenus reads their actions, and the object editor before ConnectCommands wires
// it. The application-wide event filter goes in last, once every control it refreshes exists.
TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent) {
  setWindowTitle(QStringLiteral("Kvizorium v2.0 By Zarvick"));
  // The style hint lets Qt pick a sans-serif substitute where the named font is not installed; 11
  // pixels is the size the fixed control geometry below is laid out for.
  QFont uiFont(QStringLiteral("MS Sans Serif"));
  uiFont.setStyleHint(QFont::SansSerif);
  uiFont.setPixelSize(11);
  setFont(uiFont);

  // FormCreate 1: the folders. An uncreatable folder is not reported here; later file operations in it
  // fail with their own errors.
  ForceDirectories(DataFolder() + QStringLiteral("Default/"));

  // Layout: a column with the 31-pixel toolbar strip on top and, below it, a row of the 185-pixel
  // inspector panel and the client area, which takes all the remaining room (stretch 1).
  auto* central = new QWidget(this);
  auto* column = new QVBoxLayout(central);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  CreateToolbar();
  column->addWidget(ToolBarPanel);
  auto* row = new QHBoxLayout;
  row->setSpacing(0);
  InspectorPanel = new QWidget(central);
  InspectorPanel->setObjectName(QStringLiteral("InspectorPanel"));
  InspectorPanel->setFixedWidth(185);
  Inspector = new TInspector(InspectorPanel);
  auto* inspectorColumn = new QVBoxLayout(InspectorPanel);
  inspectorColumn->setContentsMargins(0, 0, 0, 0);
  inspectorColumn->addWidget(Inspector);
  row->addWidget(InspectorPanel);
  ClientArea = new QMdiArea(central);
  ClientArea->setBackground(QColor(128, 128, 128));
  // The frame may shrink down to the client-area floor whatever the design surface needs.
  ClientArea->setMinimumSize(1, 1);
  row->addWidget(ClientArea, 1);
  column->addLayout(row, 1);
  setCentralWidget(central);
  StatusBar1 = new QStatusBar(this);
  setStatusBar(StatusBar1);
  CreateMenus();
  // The object editor works on the same document object the window holds, so both see every change
  // at once.
  ObjectEditor = new TObjectEditor(Doc, this);
  ConnectCommands();

  // FormCreate 2-5.
  Doc.Modified = false;
  // Start-up state with no test open: inspector hidden and disabled, object tools off, pointer
  // tool chosen; the two updates then match every control to DocumentOpen being false.
  InspectorPanel->setEnabled(false);
  InspectorPanel->hide();
  ObjectToolBar->setEnabled(false);
  Doc.ObjectTool = PointerTool;
  Doc.DocumentOpen = false;
  UpdateToolbars();
  UpdateMenus();

  // Installed on the application rather than the window, so that ShortcutOverride events for any
  // widget, including the design surface, pass through eventFilter.
  qApp->installEventFilter(this);
}

// The filter goes first so that no menu refresh runs while the window is torn down. The streamer
// is reset only while it is still this window's creators, so nothing keeps pointing at the deleted
// object. Creators is null if no editor was ever attached, and deleting null does nothing.
TMainForm::~TMainForm() {
  qApp->removeEventFilter(this);
  ClearTest();
  if (ObjectStreamer() == Creators)
    SetObjectStreamer(nullptr);
  delete Creators;
}

// Each tool button is 31 x 30 with a 24-pixel icon; an empty hint leaves the button without a
// tooltip, as for the pointer tool.
QToolButton* TMainForm::MakeButton(QWidget* parent, const QString& picture, const QString& hint) {
  auto* b = new QToolButton(parent);
  b->setAutoRaise(true);
  b->setFixedSize(31, 30);
  b->setIconSize(QSize(24, 24));
  b->setIcon(ToolbarIcon(picture));
  if (!hint.isEmpty())
    SetHint(b, hint);
  return b;
}

// The strip holds three groups (test buttons, object tools, question navigation), 6 pixels apart;
// the closing stretch keeps them packed to the left.
void TMainForm::CreateToolbar() {
  ToolBarPanel = new QWidget(this);
  ToolBarPanel->setObjectName(QStringLiteral("ToolBarPanel"));
  ToolBarPanel->setFixedHeight(31);
  auto* strip = new QHBoxLayout(ToolBarPanel);
  strip->setContentsMargins(0, 0, 0, 0);
  strip->setSpacing(0);

  TestToolBar = new QWidget(ToolBarPanel);
  auto* tests = new QHBoxLayout(TestToolBar);
  tests->setContentsMargins(0, 0, 0, 0);
  tests->setSpacing(0);
  NewToolButton = MakeButton(TestToolBar, QStringLiteral("new"), QStringLiteral("Új teszt"));
  OpenToolButton = MakeButton(TestToolBar, QStringLiteral("open"), QStringLiteral("Teszt megnyitása"));
  SaveToolButton = MakeButton(TestToolBar, QStringLiteral("save"), QStringLiteral("Teszt mentése"));
  for (QToolButton* b : {NewToolButton, OpenToolButton, SaveToolButton})
    tests->addWidget(b);
  strip->addWidget(TestToolBar);
  strip->addSpacing(6);

  ObjectToolBar = new QWidget(ToolBarPanel);
  auto* tools = new QHBoxLayout(ObjectToolBar);
  tools->setContentsMargins(0, 0, 0, 0);
  tools->setSpacing(0);
  // Exclusive, so checking one tool unchecks the one checked before: exactly one tool shows as
  // chosen.
  ObjectTools = new QButtonGroup(this);
  ObjectTools->setExclusive(true);
  // The button field holds the address of the member to fill in; the tag is the number handed to
  // ObjectToolClick: -1 for the pointer, 0 to 5 for the object kinds.
  struct ToolDef {
    QToolButton** button;
    const char* picture;
    QString hint;
    int tag;
  };
  const ToolDef defs[] = {
      {&MouseToolButton, "pointer", QString(), -1},
      {&LabelToolButton, "label", QStringLiteral("Címke hozzáadása"), 0},
      {&EditToolButton, "edit", QStringLiteral("Szövegmező hozzáadása"), 1},
      {&MemoToolButton, "memo", QStringLiteral("Szövegdoboz hozzáadása"), 2},
      {&ImageToolButton, "image", QStringLiteral("Kép hozzáadása"), 3},
      {&CheckToolButton, "check", QStringLiteral("Jelölőnégyzet hozzáadása"), 4},
      {&ComboToolButton, "combo", QStringLiteral("Legördülő lista hozzáadása"), 5},
  };
  for (const ToolDef& d : defs) {
    QToolButton* b = MakeButton(ObjectToolBar, QLatin1String(d.picture), d.hint);
    b->setCheckable(true);
    b->setProperty("tag", d.tag);
    ObjectTools->addButton(b);
    tools->addWidget(b);
    *d.button = b;
  }
  // setChecked does not emit buttonClicked, so this does not call ObjectToolClick; the document's
  // tool is set separately in the constructor.
  MouseToolButton->setChecked(true);
  connect(ObjectTools, &QButtonGroup::buttonClicked, this,
          [this](QAbstractButton* b) { ObjectToolClick(b->property("tag").toInt()); });
  strip->addWidget(ObjectToolBar);
  strip->addSpacing(6);

  AddQuery = MakeButton(ToolBarPanel, QStringLiteral("addquery"), QStringLiteral("Kérdés hozzáadása"));
  InsertQuery = MakeButton(ToolBarPanel, QStringLiteral("insertquery"),
                           QStringLiteral("Kérdés beszúrása az aktuális kérdés elé"));
  DeleteQuery =
      MakeButton(ToolBarPanel, QStringLiteral("deletequery"), QStringLiteral("Aktuális kérdés törlése"));
  Back = MakeButton(ToolBarPanel, QStringLiteral("back"), QStringLiteral("Előző kérdés"));
  // The question number starts out with range 1 to 1 and one digit, matching the single question
  // of the empty document.
  QueryIndexEdit = new TNumberEdit(ToolBarPanel);
  QueryIndexEdit->SetDigitsOnly(true);
  QueryIndexEdit->setFixedWidth(73);
  QueryIndexEdit->SetRange(1, 1);
  QueryIndexEdit->setMaxLength(1);
  QueryIndexEdit->SetValue(1);
  // Enter and leaving the field both commit the typed number as a command, so its errors are
  // caught and the menus are refreshed afterwards.
  connect(QueryIndexEdit, &TNumberEdit::EnterPressed, this, [this] { RunCommand([this] { QueryIndexEditExit(); }); });
  connect(QueryIndexEdit, &TNumberEdit::Left, this, [this] { RunCommand([this] { QueryIndexEditExit(); }); });
  SetHint(QueryIndexEdit, QStringLiteral("Kérdés száma"));
  Forward = MakeButton(ToolBarPanel, QStringLiteral("forward"), QStringLiteral("Következő kérdés"));
  for (QWidget* w : std::initializer_list<QWidget*>{AddQuery, InsertQuery, DeleteQuery, Back, QueryIndexEdit,
                                                    Forward})
    strip->addWidget(w);
  strip->addStretch(1);
}

// An empty shortcut is not set, and without a handler the action is returned unconnected.
QAction* TMainForm::MakeItem(QMenu* menu, const QString& caption, const QKeySequence& shortcut,
                             void (TMainForm::*handler)()) {
  QAction* a = menu->addAction(caption);
  if (!shortcut.isEmpty())
    a->setShortcut(shortcut);
  if (handler)
    connect(a, &QAction::triggered, this, Command(handler));
  return a;
}

void TMainForm::CreateMenus() {
  QMenuBar* bar = menuBar();

  FileItem = bar->addMenu(QStringLiteral("&Fájl"));
  NewItem = MakeItem(FileItem, QStringLiteral("Ú&j teszt"), QKeySequence(Qt::CTRL | Qt::Key_N));
  OpenItem = MakeItem(FileItem, QStringLiteral("&Megnyitás"), QKeySequence(Qt::CTRL | Qt::Key_O));
  SaveItem = MakeItem(FileItem, QStringLiteral("Me&ntés"), QKeySequence(Qt::CTRL | Qt::Key_S));
  SaveAsItem =
      MakeItem(FileItem, QStringLiteral("Mentés má&sként"), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_S));
  FileItem->addSeparator();
  ExitItem = MakeItem(FileItem, QStringLiteral("Kilépés"), QKeySequence(Qt::ALT | Qt::Key_F4),
                      &TMainForm::ExitItemClick);

  EditItem = bar->addMenu(QStringLiteral("&Szerkesztés"));
  AddQueryItem = MakeItem(EditItem, QStringLiteral("Kérdés hozzáadása"), QKeySequence(Qt::CTRL | Qt::Key_A));
  InsertQueryItem = MakeItem(EditItem, QStringLiteral("Kérdés beszúrása az aktuális kérdés elé"), {});
  DeleteQueryItem = MakeItem(EditItem, QStringLiteral("Aktuális kérdés törlése"), {});
  EditItem->addSeparator();
  InsertObjectMenu = EditItem->addMenu(QStringLiteral("Objektum &beszúrása"));
  InsertObjectItem = InsertObjectMenu->menuAction();
  InsertLabelItem = MakeItem(InsertObjectMenu, QStringLiteral("&Címke"), {});
  InsertEditItem = MakeItem(InsertObjectMenu, QStringLiteral("Szöveg&mező"), {});
  InsertMemoItem = MakeItem(InsertObjectMenu, QStringLiteral("Szöveg&doboz"), {});
  InsertImageItem = MakeItem(InsertObjectMenu, QStringLiteral("&Kép"), {});
  InsertCheckItem = MakeItem(InsertObjectMenu, QStringLiteral("&Jelölőnégyzet"), {});
  InsertComboItem = MakeItem(InsertObjectMenu, QStringLiteral("&Legördülő lista"), {});
  // The six insert items receive the data values 0 to 5 in menu order. These match the object
  // tools' tags, so label is 0 and combo box is 5.
  int tag = 0;
  for (QAction* a : InsertObjectMenu->actions())
    a->setData(tag++);
  DeleteObjectItem = MakeItem(EditItem, QStringLiteral("Objektum &törlése"), {});
  EditItem->addSeparator();
  BringToFrontItem =
      MakeItem(EditItem, QStringLiteral("Objektum &előrehozása"), QKeySequence(Qt::CTRL | Qt::Key_E));
  SendToBackItem =
      MakeItem(EditItem, QStringLiteral("Objektum &hátraküldése"), QKeySequence(Qt::CTRL | Qt::Key_H));
  AlignToGridItem = MakeItem(EditItem, QStringLiteral("Rácshoz &igazítás"), QKeySequence(Qt::CTRL | Qt::Key_R));
  EditItem->addSeparator();
  CompositionsMenu = EditItem->addMenu(QStringLiteral("Beépített el&rendezések"));
  CompositionsItem = CompositionsMenu->menuAction();
  CompositionItem =
      MakeItem(CompositionsMenu, QStringLiteral("Beépített &elrendezések"), QKeySequence(Qt::CTRL | Qt::Key_M));
  AddCompositionItem = MakeItem(CompositionsMenu, QStringLiteral("Aktuális elrendezés &felvétele"), {});
  EditItem->addSeparator();
  TableItem = MakeItem(EditItem, QStringLiteral("Értékelő&tábla készítése"), QKeySequence(Qt::CTRL | Qt::Key_T),
                       &TMainForm::TableItemClick);
  ProtectionItem = MakeItem(EditItem, QStringLiteral("Jelszavas &védelem"), {});
  TestSetupItem = MakeItem(EditItem, QStringLiteral("Te&szt beállításai"), QKeySequence(Qt::CTRL | Qt::Key_B),
                           &TMainForm::TestSetupItemClick);

  ViewItem = bar->addMenu(QStringLiteral("&Nézet"));
  InspectorViewItem = MakeItem(ViewItem, QStringLiteral("&Tulajdonságok ablak"), QKeySequence(Qt::ALT | Qt::Key_T),
                               &TMainForm::InspectorViewItemClick);
  // Checkable so that the item can carry a check mark; ViewItemClick sets the mark from the panel
  // each time the menu opens.
  InspectorViewItem->setCheckable(true);

  SettingsItem = bar->addMenu(QStringLiteral("&Beállítások"));
  EditorSetupItem = MakeItem(SettingsItem, QStringLiteral("&Szerkesztő beállításai"), {},
                             &TMainForm::SetupEditorItemClick);

  HelpItem = bar->addMenu(QStringLiteral("Sú&gó"));
  AboutItem = MakeItem(HelpItem, QStringLiteral("&Névjegy"), QKeySequence(Qt::ALT | Qt::Key_N),
                       &TMainForm::AboutItemClick);
  HelpItem->addSeparator();
  HelpRunItem = MakeItem(HelpItem, QStringLiteral("&Segítség"), QKeySequence(Qt::Key_F1),
                         &TMainForm::HelpRunItemClick);

  // Each menu recomputes the enabling of its items just before it opens.
  connect(FileItem, &QMenu::aboutToShow, this, &TMainForm::FileItemClick);
  connect(EditItem, &QMenu::aboutToShow, this, &TMainForm::EditItemClick);
  connect(ViewItem, &QMenu::aboutToShow, this, &TMainForm::ViewItemClick);

  // The pop-up shows its shortcuts after a tab only, so that they are not registered as keys: Ctrl+A
  // stays the main menu's "add question".
  ObjectPopup = new QMenu(this);
  PopupBringToFront = ObjectPopup->addAction(QStringLiteral("&Előrehozás\tCtrl+E"));
  PopupSendToBack = ObjectPopup->addAction(QStringLiteral("&Hátraküldés\tCtrl+H"));
  PopupAlignToGrid = ObjectPopup->addAction(QStringLiteral("&Rácshoz igazítás\tCtrl+A"));
  ObjectPopup->addSeparator();
  PopupDelete = ObjectPopup->addAction(QStringLiteral("&Törlés"));
}

// The assignment sets this window's EditorForm member. The creators are registered as the object
// streamer, so question records create their objects on this surface.
void TMainForm::AttachEditor(TEditorForm* editor) {
  EditorForm = editor;
  Creators = new TObjectCreators(Doc, editor, ObjectEditor);
  SetObjectStreamer(Creators);
  // The surface's hooks: placement, the tool's return to the pointer, the inspector's fill, Delete.
  editor->OnPlaceObject = [this](int x, int y) { RunGuarded([&] { PlaceObject(Doc.ObjectTool, x, y); }); };
  editor->OnToolReset = [this] { ReturnToPointer(); };
  editor->OnSelectionChanged = [this] { ShowProperties(Doc.SelectedObject); };
  editor->OnDeleteObject = [this] { RunCommand([this] { DeleteObjectClick(); }); };
  // With CustomizeWindowHint and only the title hint, the sub-window has a title bar but no
  // minimize, maximize or close buttons. It is then fixed to its size hint at the frame's
  // top-left, and rubber-band moving is turned off.
  EditorWindow = new QMdiSubWindow(ClientArea, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  EditorWindow->setWidget(editor);
  EditorWindow->setWindowTitle(editor->windowTitle());
  EditorWindow->setOption(QMdiSubWindow::RubberBandMove, false);
  ClientArea->addSubWindow(EditorWindow);
  EditorWindow->adjustSize();
  EditorWindow->setFixedSize(EditorWindow->sizeHint());
  EditorWindow->move(0, 0);
  EditorWindow->show();
}

void TMainForm::FileItemClick() {
  SaveItem->setEnabled(Doc.DocumentOpen);
  SaveAsItem->setEnabled(Doc.DocumentOpen);
}

void TMainForm::EditItemClick() {
  const bool open = Doc.DocumentOpen;
  // The insert, table, protection, settings, add, insert-question and compositions items all
  // follow whether a test is open.
  for (QAction* a : {InsertObjectItem, TableItem, ProtectionItem, TestSetupItem, AddQueryItem, InsertQueryItem,
                     CompositionsItem})
    a->setEnabled(open);
  // Depends on the question count alone: with one question the item is disabled, since the last
  // question cannot be deleted.
  DeleteQueryItem->setEnabled(Doc.QueryCount() > 1);
  // The object commands need both an open test and an actual object in the selection.
  const bool objectSelected = open && Doc.SelectedObject.IsObject();
  for (QAction* a : {DeleteObjectItem, BringToFrontItem, SendToBackItem, AlignToGridItem})
    a->setEnabled(objectSelected);
}

void TMainForm::ViewItemClick() {
  InspectorViewItem->setEnabled(Doc.DocumentOpen);
  InspectorViewItem->setChecked(InspectorPanel->isVisible());
}

void TMainForm::UpdateMenus() {
  FileItemClick();
  EditItemClick();
  ViewItemClick();
}

// With a test open, DeleteQuery, Back, Forward and the number field are left as they are;
// ShowQueryNumber sets them from the current question. Only a closed document forces them off
// here.
void TMainForm::UpdateToolbars() {
  const bool open = Doc.DocumentOpen;
  NewToolButton->setEnabled(true);
  OpenToolButton->setEnabled(true);
  SaveToolButton->setEnabled(open);
  ObjectToolBar->setEnabled(open);
  for (QAbstractButton* b : ObjectTools->buttons())
    b->setEnabled(open);
  AddQuery->setEnabled(open);
  InsertQuery->setEnabled(open);
  if (!open) {
    DeleteQuery->setEnabled(false);
    Back->setEnabled(false);
    Forward->setEnabled(false);
    QueryIndexEdit->setEnabled(false);
  }
}

void TMainForm::ShowInspector(const TSelection& object) {
  InspectorPanel->setVisible(true);
  ShowProperties(object);
}

void TMainForm::HideInspector() { InspectorPanel->setVisible(false); }

void TMainForm::InspectorViewItemClick() {
  // The item's check mark shows whether the panel was visible when the menu opened; QAction toggles
  // it on trigger, so look at the panel itself.
  if (InspectorPanel->isVisible())
    HideInspector();
  else
    ShowInspector(Doc.SelectedObject);
}

void TMainForm::ExitItemClick() { close(); }

// Each dialog runs modally through the dialogs seam; a form that was never created is skipped
// silently.
void TMainForm::AboutItemClick() {
  if (AboutForm)
    Dialogs().Exec(AboutForm);
}

void TMainForm::TableItemClick() {
  if (!TableForm)
    return;
  TableForm->Prepare();
  Dialogs().Exec(TableForm);
}

void TMainForm::TestSetupItemClick() {
  if (TestSetupForm)
    Dialogs().Exec(TestSetupForm);
}

// The help page is looked for in the program folder; if it is missing, nothing happens and nothing
// is reported.
void TMainForm::HelpRunItemClick() {
  const QString page = ProgramFolder() + QStringLiteral("Help/help.htm");
  if (QFileInfo::exists(page))
    QDesktopServices::openUrl(QUrl::fromLocalFile(page));
}

void TMainForm::SetupEditorItemClick() {
  if (SetupForm)
    RunEditorSetup(*SetupForm, EditorForm);
}

// The tag is narrowed to eight bits, so the pointer's -1 is stored as 255.
void TMainForm::ObjectToolClick(int tag) { Doc.ObjectTool = static_cast<uint8_t>(tag); }

// The client area here is the whole frame minus the menu bar; the toolbar strip and status bar
// count as part of it. Without a menu bar nothing is subtracted.
QSize TMainForm::ClientSize() const {
  const int menu = menuBar() ? menuBar()->height() : 0;
  return QSize(width(), height() - menu);
}

void TMainForm::SetClientSize(const QSize& size) {
  const int menu = menuBar() ? menuBar()->height() : 0;
  resize(size.width(), size.height() + menu);
}

// Width is enforced first; the size is then read again so that the height check sees the frame
// after the width change. Example: a 500 x 300 client area becomes 600 x 300, then 600 x 380.
void TMainForm::FormResize() {
  QSize c = ClientSize();
  if (c.width() < 600) {
    c.setWidth(600);
    SetClientSize(c);
  }
  c = ClientSize();
  if (c.height() < 380) {
    c.setHeight(380);
    SetClientSize(c);
  }
}

// The base handler runs first; the minimum size is enforced afterwards.
void TMainForm::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  FormResize();
}

void TMainForm::closeEvent(QCloseEvent* event) {
  // FormCloseQuery: unsaved changes are saved or dropped first; a save that did not happen (declined,
  // cancelled, failed) keeps the window open.
  bool close = false;
  // An error raised while asking or saving leaves close false, so the window stays open.
  RunGuarded([&] { close = AskToSave(); });
  if (!close) {
    event->ignore();
    return;
  }
  // FormClose: the test document is cleared as the window goes.
  ClearTest();
  event->accept();
}

void TMainForm::ClearTest() {
  // The file name, the table rows, the settings, the protection and password, and the tool (with
  // its toolbar button) all return to the empty state before the questions are released.
  Doc.FileName.clear();
  if (TableForm)
    TableForm->ClearRows();
  if (TestSetupForm)
    TestSetupForm->SetSettings(false, true);
  Doc.Protected = false;
  Doc.TestPassword.clear();
  Doc.ObjectTool = PointerTool;
  MouseToolButton->setChecked(true);
  Doc.SelectedObject = TSelection::None();
  // Every question goes with its objects; the detached current question (before a test is open) too.
  if (!Doc.Queries.contains(Doc.CurrentQuery)) {
    qDeleteAll(Doc.CurrentQuery->Objects);
    delete Doc.CurrentQuery;
  }
  for (TTestQuery* q : Doc.Queries) {
    qDeleteAll(q->Objects);
    delete q;
  }
  Doc.Queries.clear();
  // Nulling first means SetCurrentQuery never sees the released question. A fresh empty question
  // becomes current, numbered 1.
  Doc.CurrentQuery = nullptr;
  SetCurrentQuery(new TTestQuery);
  Doc.QueryIndex = 1;
}

// The menus are refreshed after the guarded command returns, so the enabling reflects whatever the
// command changed.
void TMainForm::RunCommand(const std::function<void()>& command) {
  RunGuarded(command);
  UpdateMenus();
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
  // A shortcut is matched right after this event: bring the enabling up to date first, so that a
  // shortcut obeys the same rules as its menu item.
  if (event->type() == QEvent::ShortcutOverride)
    UpdateMenus();
  return QMainWindow::eventFilter(watched, event);
}
