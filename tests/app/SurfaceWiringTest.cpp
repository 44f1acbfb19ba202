// The design surface inside the main window: the settings menu item, a placement press, the handles
// after it, and the Delete key, through the hooks the main window fills.
#include "AppFixture.h"
#include "Editor.h"
#include "Setup.h"
#include "TestObjects.h"

#include <QSpinBox>
#include <QTest>
#include <QToolButton>

class SurfaceWiring : public TAppFixture {};

TEST_F(SurfaceWiring, SettingsItemChangesTheGridOfTheSurface) {
  ASSERT_NE(SetupForm, nullptr);
  EXPECT_EQ(EditorForm->SnapToGrid(13, 13), QPoint(16, 16));
  dialogs.ExecScripts.enqueue([](QDialog* d) {
    auto* setup = static_cast<TSetupForm*>(d);
    setup->GridSizeEdit->setValue(10);
    setup->OkButtonClick();
    return d->result();
  });
  form->EditorSetupItem->trigger();
  EXPECT_EQ(EditorForm->SnapToGrid(13, 16), QPoint(10, 20));
  EXPECT_EQ(ReadEditorSettings(EditorSettingsFile()).GridSize, 10);
}

TEST_F(SurfaceWiring, PlacementPressThenDelete) {
  form->NewToolButton->click();
  ASSERT_TRUE(form->Doc.DocumentOpen);
  EditorForm->show();
  form->CheckToolButton->click();
  ASSERT_EQ(form->Doc.ObjectTool, 4);
  QTest::mousePress(EditorForm, Qt::LeftButton, {}, QPoint(37, 45));
  TTestQuery& q = *form->Doc.CurrentQuery;
  ASSERT_EQ(q.ObjectCount(), 1);
  QWidget* box = q.GetObject(0);
  EXPECT_EQ(ObjectKind(box), okCheckBox);
  EXPECT_EQ(box->pos(), QPoint(40, 48)) << "placed at the snapped point";
  EXPECT_EQ(form->Doc.ObjectTool, PointerTool);
  EXPECT_TRUE(form->MouseToolButton->isChecked());
  EXPECT_TRUE(form->Doc.SelectedObject == TSelection::Object(box));
  EXPECT_FALSE(EditorForm->NW->isHidden());
  EXPECT_EQ(EditorForm->NW->pos(), QPoint(38, 46));
  // A press on the empty surface with the pointer selects the question and hides the handles.
  QTest::mousePress(EditorForm, Qt::LeftButton, {}, QPoint(300, 300));
  EXPECT_TRUE(form->Doc.SelectedObject.IsQuery());
  EXPECT_TRUE(EditorForm->NW->isHidden());
  // Delete with the box selected removes it.
  form->Doc.SelectedObject = TSelection::Object(box);
  EditorForm->FormKeyDown(Qt::Key_Delete, Qt::NoModifier);
  EXPECT_EQ(q.ObjectCount(), 0);
  EXPECT_TRUE(form->Doc.Modified);
}
