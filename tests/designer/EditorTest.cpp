// Design surface: grid and background painting, presses on the empty surface and on handles, the key
// table, handle places, snapping, keep-inside, the stacking layers and the fixed client size.
#include "Document.h"
#include "Editor.h"
#include "TestGraph.h"
#include "TestObjects.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// The settings are passed by pointer, so a test can change them and the next paint or key uses the
// new values.
class EditorTest : public ::testing::Test {
protected:
  TTestDocument doc;
  TEditorSettings settings;
  std::unique_ptr<TEditorForm> surface;
  int selectionChanges = 0;

  void SetUp() override {
    surface = std::make_unique<TEditorForm>(doc);
    surface->SetSettings(&settings);
    // Whenever the selection changes, the counter goes up and the handles are placed on the
    // selected object, or hidden through nullptr, so handle checks see them follow the selection.
    surface->OnSelectionChanged = [this] {
      ++selectionChanges;
      surface->PlaceHandles(doc.SelectedObject.IsObject() ? doc.SelectedObject.ObjectPtr() : nullptr);
    };
  }
  void TearDown() override {
    // Objects are owned by the surface as its children; the document only lists them.
    doc.CurrentQuery->ClearObjects();
    surface.reset();
  }

  // An object of the current question at the given place and size.
  TTestImage* AddObject(int l, int t, int w, int h) {
    // The new object is a child of the surface, so the surface deletes it even when a test does
    // not.
    auto* o = new TTestImage(surface.get());
    o->setGeometry(l, t, w, h);
    doc.CurrentQuery->AddObject(o);
    return o;
  }

  QImage Grab() {
    surface->show();
    QImage image(TEditorForm::SurfaceWidth, TEditorForm::SurfaceHeight, QImage::Format_RGB32);
    // Any pixel the surface does not paint stays magenta, so it can never pass as black or as a
    // background colour.
    image.fill(Qt::magenta);
    surface->render(&image);
    return image;
  }
};

// Only exact black counts, which is the colour of the grid dots and handles.
bool IsBlack(const QImage& image, int x, int y) { return image.pixel(x, y) == qRgb(0, 0, 0); }

} // namespace

// Dots sit on every multiple of the grid from 0 that falls inside 600 x 400. With grid 8 the last
// dot is (592, 392), because 600 and 400 lie outside. With grid 50 it is (550, 350). Points
// between multiples stay unpainted.
TEST_F(EditorTest, GridDots) {
  struct Case {
    int grid;
    std::vector<QPoint> dots, gaps;
  } cases[] = {
      {8, {{0, 0}, {8, 0}, {0, 8}, {592, 392}, {96, 48}}, {{4, 4}, {1, 0}, {599, 399}, {0, 7}}},
      {5, {{0, 0}, {5, 5}, {595, 395}}, {{2, 2}, {599, 0}}},
      {50, {{0, 0}, {550, 350}, {50, 0}}, {{25, 25}, {8, 8}}},
  };
  for (const Case& c : cases) {
    settings.GridSize = c.grid;
    const QImage image = Grab();
    for (const QPoint& p : c.dots)
      EXPECT_TRUE(IsBlack(image, p.x(), p.y())) << c.grid << " at " << p.x() << "," << p.y();
    for (const QPoint& p : c.gaps)
      EXPECT_FALSE(IsBlack(image, p.x(), p.y())) << c.grid << " at " << p.x() << "," << p.y();
  }
  settings.ShowGrid = false;
  EXPECT_FALSE(IsBlack(Grab(), 0, 0));
}

// The background is painted only when a test is open and ShowBKG is on. fsSolidStart fills with
// StartColor. The first grab is taken with the fixture's default state and gives the plain surface
// colour.
TEST_F(EditorTest, BackgroundOnlyWhenShownAndATestIsOpen) {
  TBKG& bkg = *doc.CurrentQuery->Background;
  bkg.BackType = TBackType::Effect;
  bkg.FillStyle = fsSolidStart;
  bkg.StartColor = RGBColor(200, 10, 20);
  const QRgb face = Grab().pixel(3, 3); // no test open: the surface colour
  EXPECT_NE(face, qRgb(200, 10, 20));
  struct Case {
    bool open, show;
    bool painted;
  } cases[] = {{true, true, true}, {true, false, false}, {false, true, false}};
  for (const Case& c : cases) {
    doc.DocumentOpen = c.open;
    settings.ShowBKG = c.show;
    const QImage image = Grab();
    EXPECT_EQ(image.pixel(3, 3), c.painted ? qRgb(200, 10, 20) : face) << c.open << c.show;
    EXPECT_TRUE(IsBlack(image, 8, 8)) << "the grid is drawn over the background";
  }
  // A gradient background is the effect drawn from (0, 0) over 600 x 400.
  doc.DocumentOpen = true;
  settings.ShowBKG = true;
  // The grid is turned off so that the whole image can be compared with the reference effect.
  settings.ShowGrid = false;
  bkg.FillStyle = fsPyramidRight;
  QImage expected = NewWhiteBitmap(600, 400);
  TRasterCanvas canvas(expected);
  DrawFillEffect(canvas, TRect{0, 0, 600, 400}, bkg.StartColor, bkg.EndColor, bkg.FillStyle);
  EXPECT_EQ(Grab(), expected);
}

// With the pointer tool, a press of either button selects the question. With another tool, a left
// press places an object at the press point and puts the pointer tool back, while a right press
// changes nothing. Every case still refills the inspector exactly once.
TEST_F(EditorTest, PressOnTheEmptySurface) {
  int placed = 0, resets = 0;
  QPoint at;
  surface->OnPlaceObject = [&](int x, int y) {
    ++placed;
    at = QPoint(x, y);
  };
  surface->OnToolReset = [&] { ++resets; };
  struct Case {
    const char* name;
    uint8_t tool;
    Qt::MouseButton button;
    bool selectsQuery, places;
    uint8_t toolAfter;
  } cases[] = {
      {"pointer, left", PointerTool, Qt::LeftButton, true, false, PointerTool},
      {"pointer, right", PointerTool, Qt::RightButton, true, false, PointerTool},
      {"tool, left", 3, Qt::LeftButton, false, true, PointerTool},
      {"tool, right", 3, Qt::RightButton, false, false, 3},
  };
  surface->show();
  for (const Case& c : cases) {
    doc.ObjectTool = c.tool;
    doc.SelectedObject = TSelection::None();
    // The counters and the selection are reset for each case, so each case is checked on its own
    // press.
    placed = resets = selectionChanges = 0;
    QTest::mousePress(surface.get(), c.button, {}, QPoint(37, 45));
    EXPECT_EQ(doc.SelectedObject.IsQuery(), c.selectsQuery) << c.name;
    EXPECT_EQ(placed, c.places ? 1 : 0) << c.name;
    EXPECT_EQ(resets, c.places ? 1 : 0) << c.name;
    EXPECT_EQ(doc.ObjectTool, c.toolAfter) << c.name;
    EXPECT_EQ(selectionChanges, 1) << c.name << ": the inspector is refilled in every case";
    if (c.places) {
      EXPECT_EQ(at, QPoint(37, 45));
    }
  }
}

// Pressing and releasing on each handle must neither change the selection nor reach the surface's
// empty-press handling.
TEST_F(EditorTest, HandlesTakeNoMouseInput) {
  QWidget* object = AddObject(100, 100, 50, 40);
  doc.SelectedObject = TSelection::Object(object);
  surface->show();
  surface->PlaceHandles(object);
  selectionChanges = 0;
  for (QWidget* h : surface->Handles()) {
    QTest::mousePress(h, Qt::LeftButton, {}, QPoint(2, 2));
    QTest::mouseRelease(h, Qt::LeftButton, {}, QPoint(2, 2));
  }
  EXPECT_EQ(selectionChanges, 0);
  EXPECT_TRUE(doc.SelectedObject == TSelection::Object(object));
}

TEST_F(EditorTest, HandlePlaces) {
  // The 5 x 5 handles are centred 2 pixels back from the edge pixels. Left is 100, middle 100 +
  // 41/2 = 120 and right 100 + 41 − 1 = 140, which give x 98, 118 and 138. Top is 50, middle 50 +
  // 21/2 = 60 and bottom 70, which give y 48, 58 and 68.
  QWidget* object = AddObject(100, 50, 41, 21); // odd sizes: the halves drop their remainder
  surface->show();
  for (QWidget* h : surface->Handles())
    EXPECT_FALSE(h->isVisible());
  surface->PlaceHandles(object);
  const std::pair<QWidget*, QPoint> expected[] = {
      {surface->NW, {98, 48}},  {surface->N, {118, 48}},  {surface->NE, {138, 48}}, {surface->W, {98, 58}},
      {surface->E, {138, 58}},  {surface->SW, {98, 68}},  {surface->S, {118, 68}},  {surface->SE, {138, 68}},
  };
  for (const auto& [handle, pos] : expected) {
    EXPECT_EQ(handle->pos(), pos) << handle->objectName().toStdString();
    EXPECT_EQ(handle->size(), QSize(5, 5));
    EXPECT_TRUE(handle->isVisible());
  }
  // Handles lie above every object.
  EXPECT_TRUE(surface->IsHandle(surface->childAt(100, 50)));
  const QImage image = Grab();
  EXPECT_TRUE(IsBlack(image, 100, 50)) << "the corner handle is centred on the corner pixel";
  surface->PlaceHandles(nullptr);
  for (QWidget* h : surface->Handles())
    EXPECT_FALSE(h->isVisible());
}

// Ctrl with an arrow moves the object by one pixel; Shift or Alt added alongside makes no
// difference. A move is refused when it would leave fewer than 10 pixels of the object inside 600
// x 400. For example, at x −20 with width 30 the right edge is at 10, so Left is refused, while at
// x −19 the object moves to −20. A refused move leaves Modified false but still refills the
// inspector.
TEST_F(EditorTest, KeyTable) {
  struct Case {
    const char* name;
    int key;
    Qt::KeyboardModifiers mods;
    QRect before;
    QPoint after;
    bool modified;
  } cases[] = {
      {"ctrl left", Qt::Key_Left, Qt::ControlModifier, {50, 60, 30, 20}, {49, 60}, true},
      {"ctrl shift left", Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier, {50, 60, 30, 20}, {49, 60}, true},
      {"ctrl right", Qt::Key_Right, Qt::ControlModifier, {50, 60, 30, 20}, {51, 60}, true},
      {"ctrl up", Qt::Key_Up, Qt::ControlModifier, {50, 60, 30, 20}, {50, 59}, true},
      {"ctrl down", Qt::Key_Down, Qt::ControlModifier | Qt::AltModifier, {50, 60, 30, 20}, {50, 61}, true},
      {"left stops at right edge 10", Qt::Key_Left, Qt::ControlModifier, {-20, 60, 30, 20}, {-20, 60}, false},
      {"left goes at right edge 11", Qt::Key_Left, Qt::ControlModifier, {-19, 60, 30, 20}, {-20, 60}, true},
      {"right stops at left 590", Qt::Key_Right, Qt::ControlModifier, {590, 60, 30, 20}, {590, 60}, false},
      {"right goes at left 589", Qt::Key_Right, Qt::ControlModifier, {589, 60, 30, 20}, {590, 60}, true},
      {"up stops at bottom edge 10", Qt::Key_Up, Qt::ControlModifier, {50, -10, 30, 20}, {50, -10}, false},
      {"down stops at top 390", Qt::Key_Down, Qt::ControlModifier, {50, 390, 30, 20}, {50, 390}, false},
      {"ctrl other key", Qt::Key_A, Qt::ControlModifier, {50, 60, 30, 20}, {50, 60}, false},
      {"shift arrow", Qt::Key_Right, Qt::ShiftModifier, {50, 60, 30, 20}, {50, 60}, false},
  };
  for (const Case& c : cases) {
    QWidget* o = AddObject(c.before.x(), c.before.y(), c.before.width(), c.before.height());
    doc.SelectedObject = TSelection::Object(o);
    doc.Modified = false;
    selectionChanges = 0;
    surface->FormKeyDown(c.key, c.mods);
    EXPECT_EQ(o->pos(), c.after) << c.name;
    EXPECT_EQ(doc.Modified, c.modified) << c.name;
    EXPECT_TRUE(doc.SelectedObject == TSelection::Object(o)) << c.name;
    const bool ctrlArrow = (c.mods & Qt::ControlModifier) && c.key != Qt::Key_A;
    EXPECT_EQ(selectionChanges, ctrlArrow ? 1 : 0) << c.name << ": refilled after every ctrl + arrow";
    // Each case's object is removed and deleted, so the next case starts with a question that
    // holds only its own object.
    doc.CurrentQuery->RemoveObject(o);
    delete o;
  }
}

// The objects are listed a, b, c. Left and Up select the next object and Right and Down the
// previous one, wrapping at both ends. Other keys such as Home keep the selection.
TEST_F(EditorTest, PlainArrowsWalkTheObjects) {
  QWidget* a = AddObject(0, 0, 20, 20);
  QWidget* b = AddObject(30, 0, 20, 20);
  QWidget* c = AddObject(60, 0, 20, 20);
  struct Case {
    QWidget* from;
    int key;
    QWidget* to;
  } cases[] = {
      {a, Qt::Key_Left, b}, {b, Qt::Key_Up, c},    {c, Qt::Key_Left, a}, // forward, round the end
      {a, Qt::Key_Right, c}, {c, Qt::Key_Down, b}, {b, Qt::Key_Right, a}, // backward
      {a, Qt::Key_Home, a},
  };
  for (const Case& k : cases) {
    doc.SelectedObject = TSelection::Object(k.from);
    surface->FormKeyDown(k.key, Qt::NoModifier);
    EXPECT_TRUE(doc.SelectedObject == TSelection::Object(k.to));
  }
  // Alt is not looked at.
  doc.SelectedObject = TSelection::Object(a);
  surface->FormKeyDown(Qt::Key_Left, Qt::AltModifier);
  EXPECT_TRUE(doc.SelectedObject == TSelection::Object(b));
  // Through the keyboard, once the surface has the focus.
  surface->show();
  doc.SelectedObject = TSelection::Object(a);
  // This time the selection goes through the selection hook, so the SE handle follows c. It sits
  // at 60 + 20 − 1 − 2 = 77 and 0 + 20 − 1 − 2 = 17.
  QTest::keyClick(surface.get(), Qt::Key_Down);
  EXPECT_TRUE(doc.SelectedObject == TSelection::Object(c));
  EXPECT_TRUE(surface->SE->isVisible());
  EXPECT_EQ(surface->SE->pos(), QPoint(77, 17));
}

// With a single object, stepping in any direction wraps back to the same object.
TEST_F(EditorTest, SingleObjectStaysSelected) {
  QWidget* a = AddObject(0, 0, 20, 20);
  for (int key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down}) {
    doc.SelectedObject = TSelection::Object(a);
    surface->FormKeyDown(key, Qt::NoModifier);
    EXPECT_TRUE(doc.SelectedObject == TSelection::Object(a));
  }
}

// With nothing selected, or with the question selected, Delete and the arrows do nothing with or
// without Ctrl: no move, no delete command and no inspector refill.
TEST_F(EditorTest, KeysIgnoredWithoutAnObjectSelected) {
  QWidget* a = AddObject(50, 50, 20, 20);
  int deletes = 0;
  surface->OnDeleteObject = [&] { ++deletes; };
  for (const TSelection& sel : {TSelection::None(), TSelection::Query(doc.CurrentQuery)})
    for (int key : {Qt::Key_Delete, Qt::Key_Left, Qt::Key_Right}) {
      doc.SelectedObject = sel;
      surface->FormKeyDown(key, Qt::ControlModifier);
      surface->FormKeyDown(key, Qt::NoModifier);
      EXPECT_TRUE(doc.SelectedObject == sel);
    }
  EXPECT_EQ(deletes, 0);
  EXPECT_EQ(a->pos(), QPoint(50, 50));
  EXPECT_EQ(selectionChanges, 0);
  // With the object selected, Delete runs the delete command whatever the modifiers.
  doc.SelectedObject = TSelection::Object(a);
  surface->FormKeyDown(Qt::Key_Delete, Qt::NoModifier);
  surface->FormKeyDown(Qt::Key_Delete, Qt::ShiftModifier | Qt::ControlModifier);
  EXPECT_EQ(deletes, 2);
}

// Every case fits (a + (grid − 1) / 2) / grid × grid with C++ division truncating toward zero, so
// a half-way value rounds down. For example, 12 on 8 gives 15/8 = 1, which is 8; −13 gives −10/8 =
// −1, which is −8. Snapping 599 gives 600, outside the surface.
TEST_F(EditorTest, SnapToGrid) {
  struct Case {
    int grid, a, snapped;
  } cases[] = {
      {8, 12, 8},  {8, 13, 16}, {8, 0, 0},   {8, 4, 0},    {8, 5, 8},   {8, 599, 600},
      {5, 7, 5},   {5, 8, 10},  {8, -3, 0},  {8, -13, -8}, {8, -5, 0},  {50, 75, 50},
      {50, 76, 100}, {7, 3, 0}, {7, 4, 7},
  };
  for (const Case& c : cases) {
    settings.GridSize = c.grid;
    EXPECT_EQ(surface->SnapToGrid(c.a, c.a), QPoint(c.snapped, c.snapped)) << c.grid << " " << c.a;
  }
  settings.GridSize = 8;
  EXPECT_EQ(surface->SnapToGrid(12, 13), QPoint(8, 16)) << "each coordinate alone";
}

// An object with 10 pixels or fewer inside the surface is moved flush with the nearest edge, and
// each axis is treated separately. For example, x −100 with width 110 leaves 10 pixels and moves
// to 0, while width 111 leaves 11 and stays. x 590 with width 105 moves to 600 − 105 = 495.
TEST_F(EditorTest, KeepInside) {
  struct Case {
    QRect before;
    QPoint after;
  } cases[] = {
      {{-100, 50, 105, 20}, {0, 50}},   {{-100, 50, 110, 20}, {0, 50}},  {{-100, 50, 111, 20}, {-100, 50}},
      {{590, 50, 105, 20}, {495, 50}},  {{589, 50, 105, 20}, {589, 50}}, {{50, -30, 20, 40}, {50, 0}},
      {{50, -29, 20, 40}, {50, -29}},   {{50, 390, 20, 40}, {50, 360}},  {{700, 500, 20, 30}, {580, 370}},
      {{595, 50, 700, 20}, {-100, 50}}, // wider than the surface: ends flush right with a negative left
  };
  for (const Case& c : cases) {
    QWidget* o = AddObject(c.before.x(), c.before.y(), c.before.width(), c.before.height());
    surface->KeepInside(o);
    EXPECT_EQ(o->pos(), c.after) << c.before.x() << "," << c.before.y();
  }
}

// Resizing either larger or smaller leaves the surface at 600 x 400.
TEST_F(EditorTest, StaysSixHundredByFourHundred) {
  surface->show();
  surface->resize(700, 500);
  EXPECT_EQ(surface->size(), QSize(600, 400));
  surface->resize(300, 200);
  EXPECT_EQ(surface->size(), QSize(600, 400));
  EXPECT_EQ(surface->windowTitle(), QStringLiteral("Kérdés szerkesztése"));
  EXPECT_EQ(surface->font().family(), QStringLiteral("MS Sans Serif"));
}

// RestackObjects puts the label, image and check box in the back layer and the edit, combo and
// memo in the front layer, with the handles above both. Within each layer the order of the Objects
// list is kept. Qt keeps children() in stacking order, back to front, which is why it is read
// here.
TEST_F(EditorTest, TwoStackingLayers) {
  // Objects list back to front: edit, label, combo, image, memo, check box.
  auto* edit = new TTestEdit(surface.get());
  auto* label = new TTestLabel(surface.get());
  auto* combo = new TTestComboBox(surface.get());
  auto* image = new TTestImage(surface.get());
  auto* memo = new TTestMemo(surface.get());
  auto* check = new TTestCheckBox(surface.get());
  for (QWidget* w : std::initializer_list<QWidget*>{edit, label, combo, image, memo, check}) {
    doc.CurrentQuery->AddObject(w);
    w->setGeometry(10, 10, 100, 30);
  }
  surface->show();
  QApplication::processEvents();
  surface->PlaceHandles(label);
  surface->RestackObjects();
  std::vector<QObject*> stack;
  for (QObject* c : surface->children())
    if (c->isWidgetType() && (AsTestObject(c) || surface->IsHandle(c)))
      stack.push_back(c);
  std::vector<QObject*> expected = {label, image, check, edit, combo, memo};
  for (QWidget* h : surface->Handles())
    expected.push_back(h);
  EXPECT_EQ(stack, expected);
  // Moving an object in Objects moves it within its layer only.
  doc.CurrentQuery->MoveObject(doc.CurrentQuery->IndexOfObject(edit), doc.CurrentQuery->ObjectCount() - 1);
  doc.CurrentQuery->MoveObject(doc.CurrentQuery->IndexOfObject(check), 0);
  surface->RestackObjects();
  stack.clear();
  for (QObject* c : surface->children())
    if (c->isWidgetType() && AsTestObject(c))
      stack.push_back(c);
  EXPECT_EQ(stack, (std::vector<QObject*>{check, label, image, combo, memo, edit}));
  // The edit was moved to the end of Objects, so it is the topmost widget where all six overlap.
  EXPECT_EQ(surface->childAt(50, 20), edit);
}
