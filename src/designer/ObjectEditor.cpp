// Object selection, dragging in whole grid steps, and placement on top of an object.
#include "ObjectEditor.h"
#include "Document.h"

#include <QMouseEvent>
#include <QWidget>

TObjectEditor::TObjectEditor(TTestDocument& document, QObject* parent) : QObject(parent), doc_(document) {}

void TObjectEditor::Attach(QWidget* object) { object->installEventFilter(this); }

bool TObjectEditor::eventFilter(QObject* watched, QEvent* event) {
  // Watched objects that are not widgets pass through untouched.
  auto* object = qobject_cast<QWidget*>(watched);
  if (!object)
    return false;
  switch (event->type()) {
  case QEvent::MouseButtonPress:
  case QEvent::MouseButtonDblClick: {
    auto* e = static_cast<QMouseEvent*>(event);
    const QPoint p = e->position().toPoint();
    // The keys (Delete, arrows) belong to the surface the object stands on.
    if (QWidget* surface = object->parentWidget())
      surface->setFocus(Qt::MouseFocusReason);
    ObjectMouseDown(object, e->button(), e->modifiers(), p.x(), p.y());
    return true; // the objects are inert on the surface: no focus, no text selection
  }
  case QEvent::MouseMove: {
    auto* e = static_cast<QMouseEvent*>(event);
    const QPoint p = e->position().toPoint();
    ObjectMouseMove(object, e->modifiers(), p.x(), p.y());
    return true;
  }
  case QEvent::MouseButtonRelease: {
    auto* e = static_cast<QMouseEvent*>(event);
    const QPoint p = e->position().toPoint();
    ObjectMouseUp(object, e->button(), e->modifiers(), p.x(), p.y());
    return true;
  }
  default:
    return false;
  }
}

// Coordinates are local to the object. With the pointer tool, a press selects the object; a plain
// left press also records the start point and position and starts a drag, while a plain right
// press opens the popup at the global point. Ctrl suppresses both. With an object tool, only a
// left press places.
void TObjectEditor::ObjectMouseDown(QWidget* object, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x,
                                    int y) {
  const bool ctrl = shift & Qt::ControlModifier;
  if (doc_.ObjectTool == PointerTool) {
    doc_.SelectedObject = TSelection::Object(object);
    if (ShowProperties)
      ShowProperties();
    if (button == Qt::LeftButton && !ctrl) {
      StartX = x;
      StartY = y;
      pressPos_ = object->pos();
      Dragging = true;
      if (HideHandles)
        HideHandles();
    } else if (button == Qt::RightButton && !ctrl) {
      if (ShowPopup)
        ShowPopup(object, object->mapToGlobal(QPoint(x, y)));
    }
    return;
  }
  if (button != Qt::LeftButton)
    return;
  // Adding the object's position turns the object-local point into surface coordinates before any
  // snapping.
  const QPoint at = SnapToGrid ? SnapToGrid(object->x() + x, object->y() + y) : QPoint(object->x() + x, object->y() + y);
  if (PlaceObject)
    PlaceObject(doc_.ObjectTool, at.x(), at.y());
  if (ReturnToPointer)
    ReturnToPointer();
  if (ShowProperties)
    ShowProperties();
}

void TObjectEditor::ObjectMouseMove(QWidget* object, Qt::KeyboardModifiers, int x, int y) {
  if (!Dragging)
    return;
  // With g = 8, a cursor 13 pixels right of StartX gives dx = 8, while -13 gives -8 and 7 gives 0.
  // Because the object moves with each step, the next local x is measured from its new place, so
  // StartX stays fixed.
  const int g = GridSize ? GridSize() : 8;
  // Whole-number division truncates toward zero: the object keeps its offset from the grid.
  const int dx = ((x - StartX) / g) * g;
  const int dy = ((y - StartY) / g) * g;
  if (dx != 0 || dy != 0)
    object->move(object->x() + dx, object->y() + dy);
}

void TObjectEditor::ObjectMouseUp(QWidget* object, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
  if (!Dragging)
    return;
  Dragging = false;
  if (KeepInside)
    KeepInside(object);
  object->update();
  if (ShowProperties)
    ShowProperties();
  // The comparison uses the position after KeepInside, so a drag pulled back to its start leaves
  // Modified untouched.
  if (object->pos() != pressPos_)
    doc_.Modified = true;
}
