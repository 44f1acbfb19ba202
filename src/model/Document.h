// The test document held by the main window: the questions, the current one, the selection, the tool
// in force and the document's flags. Lower layers (design surface, inspector, file formats) get it by
// reference instead of reaching for the main window.
#pragma once
#include "TestQuery.h"

#include <QList>
#include <QString>
#include <cstdint>

class QWidget;

// What the design surface and the inspector have selected: nothing, the current question itself, or
// one of its objects.
class TSelection {
public:
  TSelection() = default;
  static TSelection None() { return TSelection(); }
  static TSelection Query(TTestQuery* query) { return TSelection(query, nullptr); }
  static TSelection Object(QWidget* object) { return TSelection(nullptr, object); }

  bool IsNone() const { return !query_ && !object_; }
  bool IsQuery() const { return query_ != nullptr; }
  bool IsObject() const { return object_ != nullptr; }
  TTestQuery* QueryPtr() const { return query_; }
  QWidget* ObjectPtr() const { return object_; }
  bool operator==(const TSelection&) const = default;

private:
  TSelection(TTestQuery* q, QWidget* o) : query_(q), object_(o) {}
  TTestQuery* query_ = nullptr;
  QWidget* object_ = nullptr;
};

constexpr uint8_t PointerTool = 255;

class TTestDocument {
public:
  TTestDocument();
  ~TTestDocument();
  TTestDocument(const TTestDocument&) = delete;
  TTestDocument& operator=(const TTestDocument&) = delete;

  QList<TTestQuery*> Queries;
  int32_t QueryIndex = 1;
  // While a test is open, the element QueryIndex of Queries; before that a fresh question not in the list.
  TTestQuery* CurrentQuery;
  TSelection SelectedObject;
  uint8_t ObjectTool = PointerTool;
  bool DocumentOpen = false;
  int32_t ComponentCounter = 0;
  bool Modified = false;
  bool Protected = false;
  QString TestPassword;
  QString FileName;

  // Increases ComponentCounter and returns "C" + its value.
  QString NewComponentName();
  int QueryCount() const { return int(Queries.size()); }
};
