// Question and background defaults and the object list operations.
#include "TestQuery.h"

#include <QWidget>

TTestQuery::TTestQuery() : Background(new TBKG) {}

TTestQuery::~TTestQuery() { delete Background; }

int TTestQuery::AddObject(QWidget* object) {
  Objects.append(object);
  return int(Objects.size()) - 1;
}

int TTestQuery::IndexOfObject(const QWidget* object) const {
  return int(Objects.indexOf(const_cast<QWidget*>(object)));
}

void TTestQuery::MoveObject(int from, int to) { Objects.move(from, to); }

void TTestQuery::RemoveObject(QWidget* object) {
  const int i = IndexOfObject(object);
  Q_ASSERT(i >= 0);
  if (i >= 0)
    Objects.removeAt(i);
}
