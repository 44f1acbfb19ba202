// Moving objects with the mouse: one TObjectEditor serves every object of the design surface. A press
// selects the object (and with the left button starts a drag in whole grid steps); with an object tool
// in force it places a new object at the snapped point instead.
#pragma once
#include <QObject>
#include <QPoint>
#include <functional>

class QWidget;
class TTestDocument;

class TObjectEditor : public QObject {
  Q_OBJECT
public:
  explicit TObjectEditor(TTestDocument& document, QObject* parent = nullptr);

  // Routes the object's mouse press, move and release to this editor.
  void Attach(QWidget* object);

  void ObjectMouseDown(QWidget* object, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
  void ObjectMouseMove(QWidget* object, Qt::KeyboardModifiers shift, int x, int y);
  void ObjectMouseUp(QWidget* object, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);

  bool Dragging = false;
  int StartX = 0;
  int StartY = 0;

  // What the editor needs from the surface and the main window.
  std::function<int()> GridSize;
  std::function<QPoint(int, int)> SnapToGrid;
  std::function<void(QWidget*)> KeepInside;
  std::function<void()> ShowProperties;          // fill the inspector for SelectedObject (places handles)
  std::function<void()> HideHandles;
  std::function<void(uint8_t tool, int x, int y)> PlaceObject; // x, y already snapped
  std::function<void()> ReturnToPointer;         // ObjectTool 255, pointer button down
  std::function<void(QWidget*, QPoint global)> ShowPopup;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  TTestDocument& doc_;
  QPoint pressPos_;
};
