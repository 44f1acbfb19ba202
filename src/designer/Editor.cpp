// Design surface: painting, presses on the empty surface, keys, handles, snapping and the stacking layers.
#include "Editor.h"
#include "Background.h"
#include "Colors.h"
#include "Document.h"
#include "Font.h"
#include "TestObjects.h"

#include <QChildEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>

// The handle stays hidden until PlaceHandles puts it on an object; opaque painting fits because
// fillRect covers the whole 5 x 5 rectangle.
TSelectionHandle::TSelectionHandle(QWidget* parent) : QWidget(parent) {
  setFixedSize(5, 5);
  setAttribute(Qt::WA_OpaquePaintEvent);
  hide();
}

void TSelectionHandle::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::black);
}

// Handles only mark the selection: presses are taken here and go nowhere.
void TSelectionHandle::mousePressEvent(QMouseEvent* event) { event->accept(); }
void TSelectionHandle::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }
void TSelectionHandle::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }
void TSelectionHandle::mouseMoveEvent(QMouseEvent* event) { event->accept(); }

// The surface is fixed at SurfaceWidth x SurfaceHeight, and the eight handles are created as its
// children here, so they exist before any object is attached.
TEditorForm::TEditorForm(TTestDocument& document, QWidget* parent) : QWidget(parent), doc_(document) {
  setWindowTitle(QStringLiteral("Kérdés szerkesztése"));
  setFixedSize(SurfaceWidth, SurfaceHeight);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, ToQColor(clBtnFace));
  pal.setColor(QPalette::WindowText, ToQColor(clWindowText));
  setPalette(pal);
  // New objects take this font until they are given their own.
  TFont defaultFont;
  setFont(defaultFont.ToQFont());
  setFocusPolicy(Qt::ClickFocus);
  // Pointers to the members let one loop create and name all eight handles in the order that
  // Handles() returns them.
  QWidget** handles[] = {&NW, &N, &NE, &W, &E, &SW, &S, &SE};
  const char* names[] = {"NW", "N", "NE", "W", "E", "SW", "S", "SE"};
  for (int i = 0; i < 8; ++i) {
    *handles[i] = new TSelectionHandle(this);
    (*handles[i])->setObjectName(QLatin1String(names[i]));
  }
  move(0, 0);
}

// Without a settings pointer, the function-local defaults are returned: grid shown at size 8,
// background shown.
const TEditorSettings& TEditorForm::Settings() const {
  static const TEditorSettings defaults;
  return settings_ ? *settings_ : defaults;
}

bool TEditorForm::IsHandle(const QObject* object) const {
  for (QWidget* h : Handles())
    if (h == object)
      return true;
  return false;
}

void TEditorForm::PaintSurface(QPainter& painter) {
  const TEditorSettings& s = Settings();
  // The background is painted only when it is enabled and an open document has a current question.
  if (s.ShowBKG && doc_.DocumentOpen && doc_.CurrentQuery)
    PaintBackground(*doc_.CurrentQuery->Background, painter, TRect{0, 0, SurfaceWidth, SurfaceHeight});
  if (s.ShowGrid) {
    // Clamping to at least 1 keeps the loops advancing. With GridSize 8 there are dots at x = 0,
    // 8, ... 592 and y = 0, 8, ... 392, which makes 75 x 50 points.
    const int g = std::clamp(s.GridSize, 1, SurfaceWidth);
    QPolygon dots;
    dots.reserve((SurfaceWidth / g + 1) * (SurfaceHeight / g + 1));
    for (int x = 0; x < SurfaceWidth; x += g)
      for (int y = 0; y < SurfaceHeight; y += g)
        dots << QPoint(x, y);
    painter.save();
    // With antialiasing off, the cosmetic pen of width 0 draws each dot as a single pixel.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Qt::black, 0));
    painter.drawPoints(dots);
    painter.restore();
  }
}

void TEditorForm::paintEvent(QPaintEvent*) {
  QPainter p(this);
  PaintSurface(p);
}

void TEditorForm::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Any resize away from the fixed size is undone, so placement and snapping always work on a 600
  // x 400 surface.
  if (width() != SurfaceWidth || height() != SurfaceHeight)
    resize(SurfaceWidth, SurfaceHeight);
}

void TEditorForm::SelectionChanged() {
  if (OnSelectionChanged) {
    OnSelectionChanged();
    return;
  }
  // This branch runs only when no hook is set; with a hook, the hook is what places the handles.
  PlaceHandles(doc_.SelectedObject.IsObject() ? doc_.SelectedObject.ObjectPtr() : nullptr);
}

// With the pointer tool, any button selects the question itself rather than an object. With an
// object tool, only a left press places an object, and the tool then returns to the pointer. Other
// buttons just refresh the selection.
void TEditorForm::FormMouseDown(Qt::MouseButton button, int x, int y) {
  if (doc_.ObjectTool == PointerTool) {
    doc_.SelectedObject = TSelection::Query(doc_.CurrentQuery);
  } else if (button == Qt::LeftButton) {
    if (OnPlaceObject)
      OnPlaceObject(x, y);
    doc_.ObjectTool = PointerTool;
    if (OnToolReset)
      OnToolReset();
  }
  SelectionChanged();
}

void TEditorForm::mousePressEvent(QMouseEvent* event) {
  // A press that an object let through is not a press on the empty surface.
  const QPoint pos = event->position().toPoint();
  if (childAt(pos)) {
    event->ignore();
    return;
  }
  event->accept();
  setFocus(Qt::MouseFocusReason);
  FormMouseDown(event->button(), pos.x(), pos.y());
}

void TEditorForm::FormKeyDown(int key, Qt::KeyboardModifiers modifiers) {
  // The keys act only when an object is selected, not the question.
  if (!doc_.SelectedObject.IsObject())
    return;
  QWidget* object = doc_.SelectedObject.ObjectPtr();
  if (key == Qt::Key_Delete) {
    if (OnDeleteObject)
      OnDeleteObject();
    return;
  }
  const bool ctrl = modifiers & Qt::ControlModifier, shift = modifiers & Qt::ShiftModifier;
  const bool arrow = key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
  if (!arrow)
    return;
  // Ctrl+arrow nudges by one pixel but refuses a step that would leave 10 pixels or less of the
  // object on the surface. For example, an object at x = -40 with width 50 cannot go further left,
  // since l + w = 10. Modified is set only when the position really changed.
  if (ctrl) {
    const int l = object->x(), t = object->y(), w = object->width(), h = object->height();
    QPoint to(l, t);
    if (key == Qt::Key_Left && l + w > 10)
      to.rx() -= 1;
    else if (key == Qt::Key_Right && SurfaceWidth - l > 10)
      to.rx() += 1;
    else if (key == Qt::Key_Up && t + h > 10)
      to.ry() -= 1;
    else if (key == Qt::Key_Down && SurfaceHeight - t > 10)
      to.ry() += 1;
    if (to != object->pos()) {
      object->move(to);
      doc_.Modified = true;
    }
    SelectionChanged();
    return;
  }
  // Shift+arrow does nothing; plain arrows move the selection through the question's Objects.
  if (shift || !doc_.CurrentQuery)
    return;
  const QList<QWidget*>& objects = doc_.CurrentQuery->Objects;
  const int n = int(objects.size());
  if (n == 0)
    return;
  const int i = doc_.CurrentQuery->IndexOfObject(object);
  // Left and Up walk forward through Objects, Right and Down backward, both round the ends.
  const int next = (key == Qt::Key_Left || key == Qt::Key_Up) ? (i + 1) % n : (i <= 0 ? n - 1 : i - 1);
  doc_.SelectedObject = TSelection::Object(objects.at(next));
  SelectionChanged();
}

void TEditorForm::keyPressEvent(QKeyEvent* event) {
  FormKeyDown(event->key(), event->modifiers());
  // Every key is accepted, so none travels on to the parent window.
  event->accept();
}

void TEditorForm::PlaceHandles(QWidget* object) {
  for (QWidget* h : Handles())
    h->hide();
  if (!object)
    return;
  // Each 5 x 5 handle straddles the outline. An object at (100, 50) sized 40 x 20 gets NW at (98,
  // 48), N at (118, 48) and SE at (137, 67).
  const int l = object->x(), t = object->y(), w = object->width(), h = object->height();
  const struct {
    QWidget* handle;
    int x, y;
  } places[] = {
      {NW, l - 2, t - 2},          {N, l + w / 2 - 2, t - 2},     {NE, l + w - 3, t - 2},
      {W, l - 2, t + h / 2 - 2},   {E, l + w - 3, t + h / 2 - 2}, {SW, l - 2, t + h - 3},
      {S, l + w / 2 - 2, t + h - 3}, {SE, l + w - 3, t + h - 3},
  };
  for (const auto& p : places) {
    p.handle->move(p.x, p.y);
    // Raising each handle keeps it above objects that were stacked after it.
    p.handle->raise();
  }
  for (QWidget* hd : Handles())
    hd->show();
}

// Rounds to the nearest multiple, with an exact half going down. With g = 8, 12 gives 8 (r = 4)
// and 13 gives 16. Division truncates toward zero, so -13 gives q = -1 and r = -5 and snaps to -8.
// gridSize must not be zero.
int TEditorForm::SnapCoordinate(int a, int gridSize) {
  const int g = gridSize;
  const int q = a / g, r = a - q * g;
  return r > g / 2 ? (q + 1) * g : q * g;
}

QPoint TEditorForm::SnapToGrid(int x, int y) const {
  // The clamp to 1..255 keeps SnapCoordinate from dividing by zero.
  const int g = std::clamp(Settings().GridSize, 1, 255);
  return QPoint(SnapCoordinate(x, g), SnapCoordinate(y, g));
}

// Example: an object at x = 595 with width 30 moves to x = 570, flush with the right edge; one at
// x = -25 with width 30 (5 pixels showing) moves to x = 0.
void TEditorForm::KeepInside(QWidget* object) const {
  int l = object->x(), t = object->y();
  const int w = object->width(), h = object->height();
  if (l + w <= 10)
    l = 0;
  if (t + h <= 10)
    t = 0;
  if (l >= SurfaceWidth - 10)
    l = SurfaceWidth - w;
  if (t >= SurfaceHeight - 10)
    t = SurfaceHeight - h;
  object->move(l, t);
}

namespace {
// Objects that are windows of their own lie above the ones painted onto the surface.
bool IsWindowedObject(QObject* object) {
  const TObjectKind kind = ObjectKind(object);
  return kind == okEdit || kind == okMemo || kind == okComboBox;
}
} // namespace

void TEditorForm::RestackObjects() {
  // Clearing the flag first makes a queued restack that is still waiting do nothing.
  restackPending_ = false;
  QList<QWidget*> ordered;
  if (doc_.CurrentQuery)
    for (QWidget* w : doc_.CurrentQuery->Objects)
      if (w && w->parentWidget() == this)
        ordered << w;
  // Objects on the surface that are not (yet) listed keep their relative order above the listed ones.
  for (QObject* c : children())
    if (auto* w = qobject_cast<QWidget*>(c); w && !IsHandle(w) && AsTestObject(w) && !ordered.contains(w))
      ordered << w;
  // raise puts a widget above its siblings, so raising in list order leaves the last one
  // uppermost. The windowed layer is raised after the painted one, and the handles last.
  for (QWidget* w : ordered)
    if (!IsWindowedObject(w))
      w->raise();
  for (QWidget* w : ordered)
    if (IsWindowedObject(w))
      w->raise();
  for (QWidget* h : Handles())
    h->raise();
}

void TEditorForm::childEvent(QChildEvent* event) {
  QWidget::childEvent(event);
  // An object attached or shown: restack once the event that brought it has finished (the object may
  // still be under construction when it is added).
  if ((event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildPolished) && event->child() &&
      event->child()->isWidgetType() && !IsHandle(event->child()) && !restackPending_) {
    // The flag keeps it to one queued restack, however many children arrive before the event loop
    // runs it.
    restackPending_ = true;
    QMetaObject::invokeMethod(
        this, [this] {
          if (restackPending_)
            RestackObjects();
        },
        Qt::QueuedConnection);
  }
}
