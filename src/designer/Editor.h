// The design surface: the child window of the main frame on which the current question is edited. It
// paints the question's background and the dot grid, marks the selected object with eight handles,
// turns presses on its empty part into selection or placement, and handles the editing keys.
#pragma once
#include <QPoint>
#include <QWidget>
#include <array>
#include <functional>

class TTestDocument;

// The editor settings in force (kept by the settings dialog, read by the surface at every paint and snap).
struct TEditorSettings {
  bool ShowGrid = true;
  int GridSize = 8; // 5 to 50
  bool ShowBKG = true;
  bool operator==(const TEditorSettings&) const = default;
};

// One selection handle: a solid black 5 x 5 square that swallows the mouse, so that a press on it neither
// selects nor reaches the surface.
class TSelectionHandle : public QWidget {
  Q_OBJECT
public:
  explicit TSelectionHandle(QWidget* parent);

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
};

class TEditorForm : public QWidget {
  Q_OBJECT
public:
  static constexpr int SurfaceWidth = 600;
  static constexpr int SurfaceHeight = 400;

  explicit TEditorForm(TTestDocument& document, QWidget* parent = nullptr);
  TTestDocument& Document() { return doc_; }

  // The settings in force; the surface keeps the pointer and reads through it at every use. Null means
  // the defaults.
  void SetSettings(const TEditorSettings* settings) { settings_ = settings; }
  const TEditorSettings& Settings() const;

  // Hooks the main window fills, so that the surface does not reach up into higher layers.
  // The placement branch of a press on the empty surface: place an object of doc.ObjectTool at (x, y).
  std::function<void(int x, int y)> OnPlaceObject;
  // After a placement press the tool is back at the pointer: the toolbar shows it.
  std::function<void()> OnToolReset;
  // The selection may have changed: refill the inspector (ShowProperties), which places the handles.
  // Without a hook the surface places the handles itself.
  std::function<void()> OnSelectionChanged;
  // The Delete key with an object selected: the delete command.
  std::function<void()> OnDeleteObject;

  // Hides the handles and, for an object, puts them on its outline above everything and shows them.
  void PlaceHandles(QWidget* object);
  // The grid point nearest to (x, y) for the grid size in force; ties go down, negatives toward zero.
  QPoint SnapToGrid(int x, int y) const;
  static int SnapCoordinate(int a, int gridSize);
  // Pulls an object back onto the surface when 10 pixels or less of its width or height remain on it.
  void KeepInside(QWidget* object) const;
  // Brings the children into the two stacking layers: text fields, text boxes and lists above labels,
  // pictures and check boxes, each layer in the order of the current question's Objects, the handles
  // above all. Call after attaching objects or changing their order.
  void RestackObjects();

  // The handlers, callable directly.
  void FormMouseDown(Qt::MouseButton button, int x, int y);
  void FormKeyDown(int key, Qt::KeyboardModifiers modifiers);
  // Paints the background and the grid (what lies under the objects) onto a painter.
  void PaintSurface(QPainter& painter);

  QWidget* NW = nullptr;
  QWidget* N = nullptr;
  QWidget* NE = nullptr;
  QWidget* W = nullptr;
  QWidget* E = nullptr;
  QWidget* SW = nullptr;
  QWidget* S = nullptr;
  QWidget* SE = nullptr;
  std::array<QWidget*, 8> Handles() const { return {NW, N, NE, W, E, SW, S, SE}; }
  bool IsHandle(const QObject* object) const;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void childEvent(QChildEvent* event) override;

private:
  void SelectionChanged();
  TTestDocument& doc_;
  const TEditorSettings* settings_ = nullptr;
  bool restackPending_ = false;
};
