// Test document: start values and component names.
#include "Document.h"

TTestDocument::TTestDocument() : CurrentQuery(new TTestQuery) {}

TTestDocument::~TTestDocument() {
  // The constructor's fresh question is not in Queries, so deleting it only then avoids freeing a
  // listed question twice.
  if (!Queries.contains(CurrentQuery))
    delete CurrentQuery;
  qDeleteAll(Queries);
}

QString TTestDocument::NewComponentName() {
  ++ComponentCounter;
  return QStringLiteral("C") + QString::number(ComponentCounter);
}
