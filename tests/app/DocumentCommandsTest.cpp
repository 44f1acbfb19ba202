// New test, placement, the object list, delete and restack, question navigation and dragging, driven
// through the real widgets of the main window.
#include "AppFixture.h"
#include "Editor.h"
#include "Inspector.h"
#include "NumberEdit.h"
#include "ObjectEditor.h"
#include "TestObjects.h"

#include <QAction>
#include <QComboBox>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

namespace {
// Each test starts from a fresh document: the window is shown and the New button clicked, so there
// is exactly one question, selected, before the test body runs.
class DocumentCommands : public TAppFixture {
protected:
  void SetUp() override {
    TAppFixture::SetUp();
    form->show();
    form->NewToolButton->click();
    ASSERT_TRUE(form->Doc.DocumentOpen);
  }
  QStringList ListEntries() const {
    QStringList l;
    for (int i = 0; i < form->Inspector->ObjectList->count(); ++i)
      l << form->Inspector->ObjectList->itemText(i);
    return l;
  }
  // Tool numbers as the tests use them: 0 label, 1 text field, 2 text box, 3 image, 4 check box, 5
  // list; 255 is the pointer. PlaceObject returns null when the placement is refused.
  QWidget* Place(int tool, int x = 0, int y = 0) { return form->PlaceObject(uint8_t(tool), x, y); }
  TTestQuery& Current() { return *form->Doc.CurrentQuery; }
  // The state of the question controls: "N/Q del back fwd field".
  QString Controls() const {
    return QStringLiteral("%1/%2 %3%4%5%6")
        .arg(form->QueryIndexEdit->text())
        .arg(form->Doc.QueryCount())
        .arg(form->DeleteQuery->isEnabled() ? "D" : "-")
        .arg(form->Back->isEnabled() ? "B" : "-")
        .arg(form->Forward->isEnabled() ? "F" : "-")
        .arg(form->QueryIndexEdit->isEnabled() ? "N" : "-");
  }
};
} // namespace

TEST_F(DocumentCommands, NewTestShowsTheFirstQuestion) {
  // The counter starts at -1 here; six placements later it reads 5 (see the tools test).
  EXPECT_FALSE(form->Doc.Modified);
  EXPECT_EQ(form->Doc.ComponentCounter, -1);
  EXPECT_EQ(form->Doc.QueryCount(), 1);
  EXPECT_TRUE(form->Doc.SelectedObject.IsQuery());
  EXPECT_TRUE(form->InspectorPanel->isVisible());
  EXPECT_TRUE(form->InspectorPanel->isEnabled());
  EXPECT_EQ(form->Inspector->Notebook->currentWidget(), form->Inspector->QueryPage);
  EXPECT_EQ(form->Inspector->ObjectList->currentText(), QueryEntry);
  EXPECT_EQ(Controls(), QStringLiteral("1/1 ----"));
  EXPECT_TRUE(form->SaveToolButton->isEnabled());
  EXPECT_TRUE(form->AddQuery->isEnabled());
  EXPECT_TRUE(form->LabelToolButton->isEnabled());
}

// A check box and a list never share a question, whatever the multiple-answers setting. A second
// list is allowed only with multiple answers. Tools 0 to 3 never block either kind.
TEST_F(DocumentCommands, PlacementRules) {
  const QString mix = QStringLiteral("A kérdés nem tartalmazhat egyszerre listát és jelölőnégyzetet is!");
  const QString second =
      QStringLiteral("A kérdés nem tartalmazhat több listát ha nincs megengedve a több jóválasz lehetőség!");
  struct Case {
    const char* name;
    QList<int> existing; // tools placed first
    bool multiple;
    int tool;
    QString message; // empty: placed
  } cases[] = {
      {"check box beside a list", {5}, false, 4, mix},
      {"check box beside a list, multiple answers", {5}, true, 4, mix},
      {"list beside a check box", {4}, false, 5, mix},
      {"list beside a check box, multiple answers", {4}, true, 5, mix},
      {"second list", {5}, false, 5, second},
      {"second list, multiple answers", {5}, true, 5, QString()},
      {"check box among neutral objects", {0, 1, 2, 3}, false, 4, QString()},
      {"list among neutral objects", {0, 1, 2, 3}, false, 5, QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own new question, so objects from earlier cases cannot trigger a refusal.
    form->AddQueryClick();
    Current().MultipleAnswers = c.multiple;
    for (int t : c.existing)
      ASSERT_NE(Place(t), nullptr);
    // Messages are cleared after the setup placements, so only the message from the tool under
    // test is compared.
    dialogs.Messages.clear();
    const int before = Current().ObjectCount();
    const QStringList entries = ListEntries();
    const TSelection selection = form->Doc.SelectedObject;
    // Modified is reset here, so a true value afterwards can only come from this placement.
    form->Doc.Modified = false;
    QWidget* placed = Place(c.tool);
    if (c.message.isEmpty()) {
      EXPECT_NE(placed, nullptr);
      EXPECT_TRUE(dialogs.Messages.isEmpty());
      EXPECT_EQ(Current().ObjectCount(), before + 1);
      EXPECT_TRUE(form->Doc.Modified);
    } else {
      EXPECT_EQ(placed, nullptr);
      EXPECT_EQ(dialogs.Messages, QStringList{c.message});
      EXPECT_EQ(Current().ObjectCount(), before);
      EXPECT_EQ(ListEntries(), entries);
      EXPECT_EQ(form->Doc.SelectedObject, selection);
      EXPECT_FALSE(form->Doc.Modified);
    }
  }
}

TEST_F(DocumentCommands, ToolsMakeTheRightKindsWithTheirDefaults) {
  struct Case {
    int tool;
    TObjectKind kind;
    QString name;
    QSize size; // width; height 0 = follows the content
  } cases[] = {
      {0, okLabel, QStringLiteral("Címke_1"), {0, 0}},
      {1, okEdit, QStringLiteral("Szövegmező_1"), {121, 0}},
      {2, okMemo, QStringLiteral("Szövegdoboz_1"), {185, 89}},
      {3, okImage, QStringLiteral("Kép_1"), {105, 105}},
      {4, okCheckBox, QStringLiteral("Jelölő_1"), {0, 0}},
  };
  for (const Case& c : cases) {
    // (13, 13) snaps to (16, 16), while (12, 12) below goes to (8, 8), so an exact half rounds
    // down.
    QWidget* o = Place(c.tool, 13, 13);
    ASSERT_NE(o, nullptr) << c.tool;
    EXPECT_EQ(ObjectKind(o), c.kind);
    EXPECT_EQ(GetObjectName(o), c.name);
    EXPECT_EQ(o->pos(), QPoint(16, 16)) << "snapped to the grid of 8";
    if (c.size.width()) {
      EXPECT_EQ(o->width(), c.size.width()) << c.tool;
    }
    if (c.size.height()) {
      EXPECT_EQ(o->height(), c.size.height()) << c.tool;
    }
    EXPECT_EQ(o->parentWidget(), form->EditorForm);
    EXPECT_EQ(form->Doc.SelectedObject.ObjectPtr(), o);
  }
  EXPECT_EQ(Place(0, 12, 12)->pos(), QPoint(8, 8));
  // Objects are numbered in placement order: 1 is the text field, 3 the image, 4 the check box.
  auto* edit = qobject_cast<QLineEdit*>(Current().GetObject(1));
  EXPECT_TRUE(edit->isReadOnly());
  EXPECT_EQ(edit->focusPolicy(), Qt::NoFocus);
  EXPECT_TRUE(dynamic_cast<TTestCheckBox*>(Current().GetObject(4))->Designing());
  EXPECT_FALSE(dynamic_cast<TTestImage*>(Current().GetObject(3))->HasPicture());
  // Six placements on this question take the counter from -1 to 5.
  EXPECT_EQ(form->Doc.ComponentCounter, 5);

  // The list goes on a new question because this one holds a check box, and the mix rule would
  // refuse it.
  form->AddQueryClick();
  auto* list = dynamic_cast<TTestComboBox*>(Place(5));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->width(), 145);
  EXPECT_EQ(list->Items, QStringList{QStringLiteral("ListaElem")});
  EXPECT_EQ(form->Inspector->ComboJoEdit->currentText(), QStringLiteral("ListaElem"));
}

// The menu ignores the active image tool (3): it places at (0, 0) and leaves the tool as it was.
TEST_F(DocumentCommands, InsertMenuPlacesAtTheOriginAndKeepsTheTool) {
  form->Doc.ObjectTool = 3;
  form->InsertLabelItem->trigger();
  ASSERT_EQ(Current().ObjectCount(), 1);
  EXPECT_EQ(Current().GetObject(0)->pos(), QPoint(0, 0));
  EXPECT_EQ(form->Doc.ObjectTool, 3);
  form->InsertComboItem->trigger();
  EXPECT_EQ(ObjectKind(Current().GetObject(1)), okComboBox);
}

TEST_F(DocumentCommands, ObjectListIsAlphabeticalWithTheQuestionFirst) {
  Place(3);
  Place(0);
  Place(0);
  // Kép_1 was placed first but is listed last. Only the question entry stays at the top; the names
  // are sorted after it.
  EXPECT_EQ(ListEntries(), (QStringList{QueryEntry, QStringLiteral("Címke_1"), QStringLiteral("Címke_2"),
                                        QStringLiteral("Kép_1")}));
  // Choosing an entry selects; choosing the question hides the object page.
  form->Inspector->ObjectList->setCurrentIndex(3);
  form->ObjectListChange();
  EXPECT_EQ(GetObjectName(form->Doc.SelectedObject.ObjectPtr()), QStringLiteral("Kép_1"));
  EXPECT_EQ(form->Inspector->Notebook->currentWidget(), form->Inspector->ImagePage);
  form->Inspector->ObjectList->setCurrentIndex(0);
  form->ObjectListChange();
  EXPECT_TRUE(form->Doc.SelectedObject.IsQuery());
  EXPECT_EQ(form->Inspector->Notebook->currentWidget(), form->Inspector->QueryPage);
}

// b is the middle of three objects. Deleting it selects c, the object that followed. Deleting c,
// now last, selects a. Deleting a leaves only the question.
TEST_F(DocumentCommands, DeleteSelectsTheNextObjectOrTheQuestion) {
  QWidget* a = Place(0);
  QWidget* b = Place(0);
  QWidget* c = Place(0);
  (void)a;
  form->Doc.SelectedObject = TSelection::Object(b);
  form->DeleteObjectClick();
  EXPECT_EQ(form->Doc.SelectedObject.ObjectPtr(), c) << "the object that followed";
  form->DeleteObjectClick();
  EXPECT_EQ(form->Doc.SelectedObject.ObjectPtr(), Current().GetObject(0)) << "the new last object";
  form->DeleteObjectClick();
  EXPECT_TRUE(form->Doc.SelectedObject.IsQuery());
  EXPECT_EQ(form->Inspector->Notebook->currentWidget(), form->Inspector->QueryPage);
  EXPECT_EQ(ListEntries(), QStringList{QueryEntry});
  EXPECT_TRUE(form->Doc.Modified);
  // With the question selected the object commands do nothing.
  form->Doc.Modified = false;
  form->DeleteObjectClick();
  form->BringToFrontClick();
  form->SendToBackClick();
  form->AlignToGridItmClick();
  EXPECT_FALSE(form->Doc.Modified);
  // A freed name is given again.
  EXPECT_EQ(GetObjectName(Place(0)), QStringLiteral("Címke_1"));
}

// Objects is the stacking order, and bring-to-front moves the label to its end.
TEST_F(DocumentCommands, RestackingKeepsTheTwoLayers) {
  QWidget* label = Place(0);
  QWidget* edit = Place(1);
  QWidget* image = Place(3);
  form->Doc.SelectedObject = TSelection::Object(label);
  form->BringToFrontClick();
  EXPECT_EQ(Current().Objects, (QList<QWidget*>{edit, image, label}));
  // The label is on top of the lower layer, never above the text field.
  const QObjectList children = form->EditorForm->children();
  EXPECT_LT(children.indexOf(label), children.indexOf(edit));
  EXPECT_GT(children.indexOf(label), children.indexOf(image));
  form->SendToBackClick();
  EXPECT_EQ(Current().Objects, (QList<QWidget*>{label, edit, image}));
}

TEST_F(DocumentCommands, NavigationControlsAfterEachCommand) {
  struct Step {
    const char* name;
    std::function<void(TMainForm*)> run;
    QString controls;
  } steps[] = {
      {"add", [](TMainForm* f) { f->AddQuery->click(); }, QStringLiteral("2/2 DB-N")},
      {"add", [](TMainForm* f) { f->AddQuery->click(); }, QStringLiteral("3/3 DB-N")},
      {"back", [](TMainForm* f) { f->Back->click(); }, QStringLiteral("2/3 DBFN")},
      {"back", [](TMainForm* f) { f->Back->click(); }, QStringLiteral("1/3 D-FN")},
      {"insert in front of 1", [](TMainForm* f) { f->InsertQuery->click(); }, QStringLiteral("1/4 D-FN")},
      {"forward", [](TMainForm* f) { f->Forward->click(); }, QStringLiteral("2/4 DBFN")},
      {"type 9, Enter",
       [](TMainForm* f) {
         f->QueryIndexEdit->setText(QStringLiteral("9"));
         // Typing 9 with only four questions goes to the last one, 4.
         emit f->QueryIndexEdit->EnterPressed();
       },
       QStringLiteral("4/4 DB-N")},
      {"delete the last", [](TMainForm* f) { f->DeleteQuery->click(); }, QStringLiteral("3/3 DB-N")},
      {"empty field and leave",
       [](TMainForm* f) {
         f->QueryIndexEdit->clear();
         // Leaving an empty field puts back the current number, 3.
         f->QueryIndexEditExit();
       },
       QStringLiteral("3/3 DB-N")},
      {"delete", [](TMainForm* f) { f->DeleteQuery->click(); }, QStringLiteral("2/2 DB-N")},
      {"delete", [](TMainForm* f) { f->DeleteQuery->click(); }, QStringLiteral("1/1 ----")},
  };
  for (const Step& s : steps) {
    s.run(form);
    EXPECT_EQ(Controls(), s.controls) << s.name;
    // QueryIndex is 1-based: question N is Queries[N - 1].
    EXPECT_EQ(form->Doc.CurrentQuery, form->Doc.Queries.at(form->Doc.QueryIndex - 1)) << s.name;
  }
}

TEST_F(DocumentCommands, EachQuestionKeepsItsOwnObjects) {
  QWidget* first = Place(0, 40, 40);
  form->AddQueryClick();
  QWidget* second = Place(3, 80, 80);
  // A question's objects lose their parent while another question is shown. Going back reparents
  // them at their old positions.
  EXPECT_EQ(first->parentWidget(), nullptr);
  EXPECT_EQ(second->parentWidget(), form->EditorForm);
  form->Doc.Modified = false;
  form->BackClick();
  EXPECT_EQ(first->parentWidget(), form->EditorForm);
  EXPECT_EQ(second->parentWidget(), nullptr);
  EXPECT_EQ(first->pos(), QPoint(40, 40));
  EXPECT_EQ(ListEntries(), (QStringList{QueryEntry, QStringLiteral("Címke_1")}));
  EXPECT_FALSE(form->Doc.Modified) << "navigation never modifies";
  // Inserting in front of question 1 moves it to number 2.
  TTestQuery* old = form->Doc.CurrentQuery;
  form->InsertQueryClick();
  // Inserting in front of question 1 pushes the old question to index 1, that is, number 2.
  EXPECT_EQ(form->Doc.Queries.at(1), old);
}

TEST_F(DocumentCommands, NumberFieldTakesDigitsOnlyAsManyAsTheHighestNumber) {
  // Fifteen questions allow two digits.
  for (int i = 0; i < 14; ++i)
    form->AddQueryClick();
  EXPECT_EQ(form->QueryIndexEdit->maxLength(), 2);
  form->QueryIndexEdit->setFocus();
  form->QueryIndexEdit->clear();
  // The letter is filtered out, leaving "12".
  QTest::keyClicks(form->QueryIndexEdit, QStringLiteral("1x2"));
  EXPECT_EQ(form->QueryIndexEdit->text(), QStringLiteral("12"));
  QTest::keyClick(form->QueryIndexEdit, Qt::Key_Return);
  EXPECT_EQ(form->Doc.QueryIndex, 12);
  // Up steps only the text. The question stays at 12 until the number is confirmed.
  QTest::keyClick(form->QueryIndexEdit, Qt::Key_Up);
  EXPECT_EQ(form->QueryIndexEdit->text(), QStringLiteral("13"));
  EXPECT_EQ(form->Doc.QueryIndex, 12) << "a stepped number takes effect only when confirmed";
}

TEST_F(DocumentCommands, DragMovesInWholeGridSteps) {
  // The image is moved off the grid to x = 3. Dragging keeps that 3-pixel offset until Align to
  // grid.
  QWidget* o = Place(3, 0, 0);
  o->move(3, 3);
  form->Doc.Modified = false;
  TObjectEditor& e = *form->ObjectEditor;
  e.ObjectMouseDown(o, Qt::LeftButton, {}, 10, 10);
  EXPECT_TRUE(e.Dragging);
  // Pointer positions along x, in the coordinates the object had at the press (grab point 10); the
  // editor receives them in the object's current coordinates.
  struct Move {
    int pointer;
    int expectedLeft;
  } moves[] = {
      {17, 3},  // 7 to the right: stays
      {18, 11}, // 8: one step
      {25, 11}, // 7 beyond the moved object's grab point: stays
      {26, 19}, // next step
      {19, 19}, // 7 back to the left: stays (truncation toward zero)
      {16, 11}, // 10 to the left: one step back
  };
  for (const Move& m : moves) {
    // This converts to the object's current coordinates. With the object at 11, pointer 25 becomes
    // 25 - 8 = 17, which is 7 right of the grab point at 10.
    e.ObjectMouseMove(o, {}, m.pointer - (o->x() - 3), 10);
    EXPECT_EQ(o->x(), m.expectedLeft) << m.pointer;
  }
  e.ObjectMouseUp(o, Qt::LeftButton, {}, 10, 10);
  EXPECT_FALSE(e.Dragging);
  EXPECT_TRUE(form->Doc.Modified);
  // Align to grid puts the corner on the nearest grid point.
  form->AlignToGridItmClick();
  EXPECT_EQ(o->pos().x() % 8, 0);
}

TEST_F(DocumentCommands, ClickWithoutMovementOrWithCtrlOnlySelects) {
  QWidget* a = Place(0, 40, 40);
  Place(0, 80, 80);
  form->Doc.Modified = false;
  // A click without movement only selects. Focus goes to the editing surface, and the document
  // stays unmodified.
  QTest::mouseClick(a, Qt::LeftButton, {}, QPoint(2, 2));
  EXPECT_EQ(form->Doc.SelectedObject.ObjectPtr(), a);
  EXPECT_EQ(form->focusWidget(), form->EditorForm) << "Delete and the arrows go to the surface";
  EXPECT_EQ(form->Inspector->LabelNameEdit->text(), QStringLiteral("Címke_1"));
  EXPECT_FALSE(form->Doc.Modified);
  // With Ctrl held, the press does not start a drag.
  form->ObjectEditor->ObjectMouseDown(a, Qt::LeftButton, Qt::ControlModifier, 2, 2);
  EXPECT_FALSE(form->ObjectEditor->Dragging);
}

TEST_F(DocumentCommands, PressWithAnObjectToolPlacesOnTopAndReturnsToThePointer) {
  QWidget* image = Place(3, 40, 40);
  form->CheckToolButton->click();
  ASSERT_EQ(form->Doc.ObjectTool, 4);
  // The press lands on the image at (20, 20). The image sits at (40, 40), so the point is (60,
  // 60). That is halfway between grid points and snaps down to (56, 56), matching 12 going to 8
  // above.
  form->ObjectEditor->ObjectMouseDown(image, Qt::LeftButton, {}, 20, 20);
  // The new check box comes second in the list, on top of the image.
  ASSERT_EQ(Current().ObjectCount(), 2);
  EXPECT_EQ(ObjectKind(Current().GetObject(1)), okCheckBox);
  EXPECT_EQ(Current().GetObject(1)->pos(), QPoint(56, 56));
  // After one placement the tool goes back to the pointer (255), and the pointer button shows
  // checked.
  EXPECT_EQ(form->Doc.ObjectTool, 255);
  EXPECT_TRUE(form->MouseToolButton->isChecked());
}

TEST_F(DocumentCommands, ReleaseFarOutsidePullsTheObjectBack) {
  QWidget* o = Place(3, 0, 0); // 105 wide
  struct Case {
    int startLeft, expectedLeft;
  } cases[] = {{-100, 0}, {590, 495}, {-94, -94}};
  for (const Case& c : cases) {
    o->move(c.startLeft, 40);
    // Press and release at the same point, so the only change comes from the release check.
    form->ObjectEditor->ObjectMouseDown(o, Qt::LeftButton, {}, 5, 5);
    form->ObjectEditor->ObjectMouseUp(o, Qt::LeftButton, {}, 5, 5);
    EXPECT_EQ(o->x(), c.expectedLeft) << c.startLeft;
  }
}

TEST_F(DocumentCommands, SelectingAndNavigatingNeverModify) {
  auto* a = static_cast<TTestLabel*>(Place(0));
  auto* b = static_cast<TTestLabel*>(Place(0, 40, 40));
  b->SetCaption(QStringLiteral("másik felirat"));
  // The 9 set here must appear in PontEdit after navigating away and back.
  form->Doc.CurrentQuery->Points = 9;
  form->AddQueryClick();
  form->Doc.Modified = false;
  form->BackClick();
  // Filling the inspector for objects and for the question must not mark the document modified.
  form->ShowProperties(TSelection::Object(a));
  form->ShowProperties(TSelection::Object(b));
  EXPECT_EQ(form->Inspector->LabelCaptionEdit->text(), QStringLiteral("másik felirat"));
  form->ShowProperties(TSelection::Query(form->Doc.CurrentQuery));
  EXPECT_EQ(form->Inspector->PontEdit->text(), QStringLiteral("9"));
  form->ForwardClick();
  EXPECT_FALSE(form->Doc.Modified);
}
