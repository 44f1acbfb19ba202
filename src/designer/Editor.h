// The design surface: the child window of the main frame on which the current question is edited.
#pragma once
#include <QWidget>

class TTestDocument;

class TEditorForm : public QWidget {
  Q_OBJECT
public:
  static constexpr int SurfaceWidth = 600;
  static constexpr int SurfaceHeight = 400;

  explicit TEditorForm(TTestDocument& document, QWidget* parent = nullptr);
  TTestDocument& Document() { return doc_; }

private:
  TTestDocument& doc_;
};
