// The main window: the multiple-document frame with the toolbar strip, the inspector panel, the status
// bar and the design surface; the main menu and the object pop-up menu. It holds the test document.
#pragma once
#include "Document.h"

#include <QMainWindow>

class QAction;
class QButtonGroup;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QSpinBox;
class QStatusBar;
class QToolButton;
class TEditorForm;
class TInspector;
class TObjectCreators;
class TNumberEdit;
class TObjectEditor;

// Tooltips stay up this long before they hide.
constexpr int HintHidePause = 15000;
// Gives a widget its hint (tooltip) with the program's hide pause.
void SetHint(QWidget* widget, const QString& hint);

class TMainForm : public QMainWindow {
  Q_OBJECT
public:
  explicit TMainForm(QWidget* parent = nullptr);
  ~TMainForm() override;

  // The test document.
  TTestDocument Doc;

  // Puts the design surface into the frame as its one child window, at the frame's top-left.
  void AttachEditor(TEditorForm* editor);

  // Toolbar strip.
  QWidget* ToolBarPanel;
  QWidget* TestToolBar;
  QWidget* ObjectToolBar;
  QToolButton* NewToolButton;
  QToolButton* OpenToolButton;
  QToolButton* SaveToolButton;
  QToolButton* MouseToolButton;
  QToolButton* LabelToolButton;
  QToolButton* EditToolButton;
  QToolButton* MemoToolButton;
  QToolButton* ImageToolButton;
  QToolButton* CheckToolButton;
  QToolButton* ComboToolButton;
  QButtonGroup* ObjectTools;
  QToolButton* AddQuery;
  QToolButton* InsertQuery;
  QToolButton* DeleteQuery;
  QToolButton* Back;
  TNumberEdit* QueryIndexEdit;
  QToolButton* Forward;

  QWidget* InspectorPanel;
  TInspector* Inspector;
  TObjectEditor* ObjectEditor;
  QMdiArea* ClientArea;
  QMdiSubWindow* EditorWindow = nullptr;
  TEditorForm* EditorForm = nullptr;
  // The object creators on the design surface (also the question records' object streamer).
  TObjectCreators* Creators = nullptr;
  QStatusBar* StatusBar1;

  // Main menu.
  QMenu* FileItem;
  QAction* NewItem;
  QAction* OpenItem;
  QAction* SaveItem;
  QAction* SaveAsItem;
  QAction* ExitItem;
  QMenu* EditItem;
  QAction* AddQueryItem;
  QAction* InsertQueryItem;
  QAction* DeleteQueryItem;
  QMenu* InsertObjectMenu;
  QAction* InsertObjectItem;
  QAction* InsertLabelItem;
  QAction* InsertEditItem;
  QAction* InsertMemoItem;
  QAction* InsertImageItem;
  QAction* InsertCheckItem;
  QAction* InsertComboItem;
  QAction* DeleteObjectItem;
  QAction* BringToFrontItem;
  QAction* SendToBackItem;
  QAction* AlignToGridItem;
  QMenu* CompositionsMenu;
  QAction* CompositionsItem;
  QAction* CompositionItem;
  QAction* AddCompositionItem;
  QAction* TableItem;
  QAction* ProtectionItem;
  QAction* TestSetupItem;
  QMenu* ViewItem;
  QAction* InspectorViewItem;
  QMenu* SettingsItem;
  QAction* EditorSetupItem;
  QMenu* HelpItem;
  QAction* AboutItem;
  QAction* HelpRunItem;

  // Object pop-up menu (its shortcuts are shown only; the main menu handles the keys).
  QMenu* ObjectPopup;
  QAction* PopupBringToFront;
  QAction* PopupSendToBack;
  QAction* PopupAlignToGrid;
  QAction* PopupDelete;

  // Enabling of the menu items, recomputed when a menu opens and before a shortcut's command runs.
  void FileItemClick();
  void EditItemClick();
  void ViewItemClick();
  void UpdateMenus();
  // Toolbar enabling for the open/closed document state.
  void UpdateToolbars();

  void ShowInspector(const TSelection& object);
  void HideInspector();
  void InspectorViewItemClick();
  void ExitItemClick();
  void AboutItemClick();
  void HelpRunItemClick();
  // The evaluation table and the test settings dialogs.
  void TableItemClick();
  void TestSetupItemClick();
  // "&Szerkesztő beállításai": the editor settings dialog.
  void SetupEditorItemClick();
  void ObjectToolClick(int tag);
  // Keeps the client area at least 600 x 380.
  void FormResize();
  // The client area: the frame's inside below the menu bar.
  QSize ClientSize() const;
  void SetClientSize(const QSize& size);

  // Releases every question and object and returns to an empty document.
  void ClearTest();

  // Writes the test document to the file, replacing it only once the new file is complete; clears
  // Modified on success. Errors are raised and leave the old file and Modified as they were.
  void SaveTest(const QString& path);
  // Replaces the test document with the file's test, after the password prompt for a protected test.
  // False when there is no such file or the prompt was cancelled; an unreadable file raises an error.
  // In every case but success the open test stays exactly as it was.
  bool LoadTest(const QString& path);

  // New test.
  void NewItemClick();
  void NewTest();

  // Test commands. The save commands answer whether the test was written.
  bool CheckBeforeSave();
  bool SaveItemClick();
  bool SaveAsItemClick();
  // The unsaved-changes question of new, open and close: false when the calling command is abandoned
  // (the user wanted to save and the test was not written).
  bool AskToSave();
  void OpenItemClick();
  void ProtectionItemClick();

  // Question navigation.
  void SetCurrentQuery(TTestQuery* query);
  void AddQueryClick();
  void InsertQueryClick();
  void DeleteQueryClick();
  void BackClick();
  void ForwardClick();
  void QueryIndexEditExit();
  // The question controls after a command: number field, DeleteQuery, Back, Forward.
  void ShowQueryNumber(int n);

  // Inspector and object commands.
  void ShowProperties(const TSelection& item);
  void ObjectListChange();
  void DeleteObjectClick();
  void BringToFrontClick();
  void SendToBackClick();
  void AlignToGridItmClick();

  // Placement.
  QWidget* PlaceObject(uint8_t tool, int x, int y);
  void AddLabelItemClick(int tag);
  void ReturnToPointer();
  QWidget* NewLabel(int x, int y, const QString& caption);
  QWidget* NewEdit(int x, int y, const QString& text, int width);
  QWidget* NewMemo(int x, int y, const QString& text, int width, int height);
  QWidget* NewImage(int x, int y, const TPicture* picture, int width, int height);
  QWidget* NewCheckBox(int x, int y, const QString& caption);
  QWidget* NewComboBox(int x, int y, int width);
  // Puts the surface's children in their two stacking layers (the surface's RestackObjects).
  void ArrangeLayers();

  // Runs a command through the error guard, then brings the enabling up to date.
  void RunCommand(const std::function<void()>& command);
  // A slot that runs one of the window's handlers as a command (its result, if any, is dropped).
  template <class H> auto Command(H handler) {
    return [this, handler] { RunCommand([this, handler] { (this->*handler)(); }); };
  }

protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void CreateToolbar();
  void CreateMenus();
  // Connects the toolbar, menu, inspector and object editor to the commands.
  void ConnectCommands();
  void ConnectTestCommands();
  // The main window after a test was opened: question 1 shown, the controls enabled, not modified.
  void ShowOpenedTest();
  QToolButton* MakeButton(QWidget* parent, const QString& picture, const QString& hint);
  QAction* MakeItem(QMenu* menu, const QString& caption, const QKeySequence& shortcut,
                    void (TMainForm::*handler)() = nullptr);
};
