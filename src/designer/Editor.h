// The design surface: the child window of the main frame on which the current question is edited.
#pragma once
#include <QPoint>
#include <QWidget>

class TTestDocument;

class TEditorForm : public QWidget {
  Q_OBJECT
public:
  static constexpr int SurfaceWidth = 600;
  static constexpr int SurfaceHeight = 400;

  explicit TEditorForm(TTestDocument& document, QWidget* parent = nullptr);
  TTestDocument& Document() { return doc_; }

  // Provisional grid helpers (the surface's full behaviour arrives with its painting and keys).
  int GridSize = 8;
  QPoint SnapToGrid(int x, int y) const;
  void KeepInside(QWidget* object) const;
  void PlaceHandles(QWidget* object);

private:
  TTestDocument& doc_;
};
