// Main window: menu enabling as a table of document states, shortcuts obeying the same rules, the
// client-area floor, the data folders made at start, and errors inside a command reaching the error box.
#include "Dialogs.h"
#include "Editor.h"
#include "Errors.h"
#include "Forms.h"
#include "Main.h"
#include "NumberEdit.h"
#include "Paths.h"
#include "TestObjects.h"

#include <QAction>
#include <QDir>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "AppFixture.h"

using MainFormTest = TAppFixture;

// 255 is the tool value the mouse tool button sets, as ToolButtonsSetTheToolAsAnUnsignedByte
// checks.
TEST_F(MainFormTest, StartsWithTheDocumentClosed) {
  EXPECT_EQ(form->windowTitle(), QStringLiteral("Kvizorium v2.0 By Zarvick"));
  EXPECT_FALSE(form->Doc.DocumentOpen);
  EXPECT_FALSE(form->Doc.Modified);
  EXPECT_EQ(form->Doc.ObjectTool, 255);
  EXPECT_TRUE(form->Doc.Queries.isEmpty());
  // CurrentQuery is never null, even while the Queries list is empty.
  ASSERT_NE(form->Doc.CurrentQuery, nullptr);
  EXPECT_TRUE(form->InspectorPanel->isHidden());
  EXPECT_FALSE(form->InspectorPanel->isEnabled());
  EXPECT_EQ(form->InspectorPanel->width(), 185);
  EXPECT_TRUE(form->NewToolButton->isEnabled());
  EXPECT_TRUE(form->OpenToolButton->isEnabled());
  // The tooltip in each failure message identifies which control was wrongly enabled.
  for (QWidget* w : std::initializer_list<QWidget*>{form->SaveToolButton, form->LabelToolButton,
                                                    form->AddQuery, form->InsertQuery, form->DeleteQuery,
                                                    form->Back, form->Forward, form->QueryIndexEdit})
    EXPECT_FALSE(w->isEnabled()) << w->toolTip().toStdString();
  EXPECT_EQ(form->QueryIndexEdit->text(), QStringLiteral("1"));
  EXPECT_EQ(form->EditorForm->size(), QSize(600, 400));
}

TEST_F(MainFormTest, MenuEnablingFollowsTheDocument) {
  // Rows are applied one after another on the same form without a reset, so each row only adds to
  // the last: the document is opened once and questions are appended up to the count. The rows
  // must therefore keep a rising question count.
  struct State {
    const char* name;
    bool open;
    int questions;
    int selection; // 0 none, 1 the question, 2 an object
    bool insertEtc, deleteQuery, objectItems, save, inspectorItem;
  } states[] = {
      {"no test", false, 0, 0, false, false, false, false, false},
      {"one question, nothing selected", true, 1, 0, true, false, false, true, true},
      {"one question, question selected", true, 1, 1, true, false, false, true, true},
      {"two questions, object selected", true, 2, 2, true, true, true, true, true},
  };
  for (const State& s : states) {
    SCOPED_TRACE(s.name);
    if (s.open && !form->Doc.DocumentOpen)
      OpenDocument(s.questions);
    while (form->Doc.QueryCount() < s.questions)
      form->Doc.Queries.append(new TTestQuery);
    TTestLabel* label = nullptr;
    if (s.selection == 1)
      form->Doc.SelectedObject = TSelection::Query(form->Doc.CurrentQuery);
    else if (s.selection == 2) {
      // The label is parented to the editor surface and added to the current question, so it can
      // be selected as an object.
      label = new TTestLabel(form->EditorForm);
      form->Doc.CurrentQuery->AddObject(label);
      form->Doc.SelectedObject = TSelection::Object(label);
    } else
      form->Doc.SelectedObject = TSelection::None();

    // Enabling is read only after the three menus' aboutToShow signals are emitted, so that the
    // items reflect the state just set.
    emit form->FileItem->aboutToShow();
    emit form->EditItem->aboutToShow();
    emit form->ViewItem->aboutToShow();
    for (QAction* a : {form->InsertObjectItem, form->TableItem, form->ProtectionItem, form->TestSetupItem,
                       form->AddQueryItem, form->InsertQueryItem, form->CompositionsItem})
      EXPECT_EQ(a->isEnabled(), s.insertEtc) << a->text().toStdString();
    // Deleting a question needs at least two questions; with one, the item stays off.
    EXPECT_EQ(form->DeleteQueryItem->isEnabled(), s.deleteQuery);
    for (QAction* a : {form->DeleteObjectItem, form->BringToFrontItem, form->SendToBackItem, form->AlignToGridItem})
      EXPECT_EQ(a->isEnabled(), s.objectItems) << a->text().toStdString();
    EXPECT_EQ(form->SaveItem->isEnabled(), s.save);
    EXPECT_EQ(form->SaveAsItem->isEnabled(), s.save);
    EXPECT_EQ(form->InspectorViewItem->isEnabled(), s.inspectorItem);
    // These items do not depend on the document and stay enabled in every row.
    for (QAction* a : {form->NewItem, form->OpenItem, form->ExitItem, form->EditorSetupItem, form->AboutItem,
                       form->HelpRunItem})
      EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
  }
}

TEST_F(MainFormTest, ShortcutSeesTheEnablingOfTheMoment) {
  form->show();
  QApplication::setActiveWindow(form);
  // Key clicks reach the window's shortcuts only when it is the active window, so the test waits
  // for activation first.
  ASSERT_TRUE(QTest::qWaitForWindowActive(form));
  QSignalSpy added(form->AddQueryItem, &QAction::triggered);

  QTest::keyClick(form, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(added.count(), 0) << "no test is open: Ctrl+A must do nothing";

  // The document opens behind the menus' back; the shortcut must still see it.
  OpenDocument(1);
  // No aboutToShow is emitted between opening and this key press, so the shortcut's enabling must
  // come from the document itself, not from a menu refresh.
  QTest::keyClick(form, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(added.count(), 1);
}

TEST_F(MainFormTest, InspectorViewItemShowsAndHides) {
  OpenDocument(1);
  form->show();
  // The check mark is refreshed at aboutToShow, so it is read after each emission.
  emit form->ViewItem->aboutToShow();
  EXPECT_FALSE(form->InspectorViewItem->isChecked());
  form->InspectorViewItem->trigger();
  EXPECT_TRUE(form->InspectorPanel->isVisible());
  emit form->ViewItem->aboutToShow();
  EXPECT_TRUE(form->InspectorViewItem->isChecked());
  form->InspectorViewItem->trigger();
  EXPECT_FALSE(form->InspectorPanel->isVisible());
}

// The floor is 600x380, and each dimension is clamped on its own: 300x200 becomes 600x380, while
// 800x200 keeps its width and becomes 800x380.
TEST_F(MainFormTest, ClientAreaNeverShrinksBelowTheFloor) {
  form->show();
  struct Case {
    QSize asked, expected;
  } cases[] = {
      {{300, 200}, {600, 380}},
      {{800, 200}, {800, 380}},
      {{300, 700}, {600, 700}},
      {{900, 600}, {900, 600}},
  };
  for (const Case& c : cases) {
    form->SetClientSize(c.asked);
    // The resize is processed before the client size is read back.
    QApplication::processEvents();
    EXPECT_EQ(form->ClientSize(), c.expected) << c.asked.width() << "x" << c.asked.height();
  }
}

TEST_F(MainFormTest, ToolButtonsSetTheToolAsAnUnsignedByte) {
  OpenDocument(1);
  form->UpdateToolbars();
  // The check box tool stores 4. Choosing it unchecks the mouse button, so the tool buttons act as
  // one exclusive group.
  form->CheckToolButton->click();
  EXPECT_EQ(form->Doc.ObjectTool, 4);
  EXPECT_FALSE(form->MouseToolButton->isChecked());
  form->MouseToolButton->click();
  EXPECT_EQ(form->Doc.ObjectTool, 255);
}

TEST_F(MainFormTest, ErrorInACommandReachesTheErrorBoxAndTheProgramGoesOn) {
  int after = 0;
  // RunCommand must catch the thrown EReadError and pass its text to the error box. The second
  // call shows that commands still run afterwards.
  form->RunCommand([] { throw EReadError(QStringLiteral("Stream read error")); });
  form->RunCommand([&] { ++after; });
  ASSERT_EQ(dialogs.Errors, QStringList{QStringLiteral("Stream read error")});
  EXPECT_EQ(after, 1);
}

TEST(DataFolder, CreatedWithMissingParentsAtStart) {
  QTemporaryDir dir;
  const QString program = dir.path() + QStringLiteral("/not/yet/there");
  // The folder path is missing several parents. Constructing TMainForm must create Data/Default
  // beneath it, and DataFolder ends with a slash. The empty path at the end resets the global for
  // other tests.
  SetProgramFolder(program);
  TMainForm form;
  EXPECT_TRUE(QDir(program + QStringLiteral("/Data/Default")).exists());
  EXPECT_EQ(DataFolder(), program + QStringLiteral("/Data/"));
  SetProgramFolder(QString());
}

TEST(DataFolder, UncreatableFolderIsNotReported) {
  QTemporaryDir dir;
  QFile blocker(dir.path() + QStringLiteral("/file"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  // A regular file sits where the program folder should be, so no folder can be made beneath it.
  // The constructor must swallow this silently.
  SetProgramFolder(dir.path() + QStringLiteral("/file")); // a file where the folder should be
  TMainForm form; // must not throw or show anything
  EXPECT_FALSE(QDir(dir.path() + QStringLiteral("/file/Data")).exists());
  SetProgramFolder(QString());
}
