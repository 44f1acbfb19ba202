// Question defaults and the object list operations.
#include "Document.h"
#include "TestQuery.h"

#include <QWidget>
#include <gtest/gtest.h>

TEST(TestQuery, NewQuestionDefaults) {
  TTestQuery q;
  EXPECT_EQ(q.ObjectCount(), 0);
  EXPECT_EQ(q.Points, 1);
  EXPECT_FALSE(q.Timed);
  EXPECT_EQ(q.TimeLimit, 10);
  EXPECT_FALSE(q.MultipleAnswers);
  const TBKG& b = *q.Background;
  EXPECT_EQ(b.BackType, TBackType::Default);
  EXPECT_TRUE(b.Picture.Empty());
  EXPECT_EQ(b.ImageType, TImageType::Tile);
  EXPECT_EQ(b.FillStyle, fsLeftToRight);
  EXPECT_EQ(b.StartColor, 11500110u);
  EXPECT_EQ(b.EndColor, 14597795u);
}

TEST(TestQuery, ListOperationsKeepOrderAndDoNotRelease) {
  // The widgets live on the stack, so RemoveObject and ClearObjects must leave them alive; they
  // are destroyed here when the scope ends.
  QWidget a, b, c;
  TTestQuery q;
  // AddObject returns the index the object lands at, so three appends to an empty list give 0, 1
  // and 2.
  EXPECT_EQ(q.AddObject(&a), 0);
  EXPECT_EQ(q.AddObject(&b), 1);
  EXPECT_EQ(q.AddObject(&c), 2);
  // MoveObject(0, 2) takes the item out of index 0 and inserts it at index 2, so b and c each
  // shift down one place; MoveObject(2, 0) undoes it.
  q.MoveObject(0, 2); // bring a to front
  EXPECT_EQ(q.Objects, (QList<QWidget*>{&b, &c, &a}));
  q.MoveObject(2, 0); // and back
  EXPECT_EQ(q.Objects, (QList<QWidget*>{&a, &b, &c}));
  EXPECT_EQ(q.IndexOfObject(&c), 2);
  q.RemoveObject(&b);
  EXPECT_EQ(q.IndexOfObject(&b), -1);
  EXPECT_EQ(q.GetObject(1), &c);
  q.ClearObjects();
  EXPECT_EQ(q.ObjectCount(), 0);
}

TEST(TestDocument, ComponentNamesCountFromTheCounter) {
  TTestDocument doc;
  EXPECT_EQ(doc.NewComponentName(), QStringLiteral("C1"));
  // The results fit a counter that is raised before it is formatted: a fresh document yields C1,
  // and -1 yields C0 and then C1.
  doc.ComponentCounter = -1; // as after a new or opened test
  EXPECT_EQ(doc.NewComponentName(), QStringLiteral("C0"));
  EXPECT_EQ(doc.NewComponentName(), QStringLiteral("C1"));
  EXPECT_TRUE(doc.SelectedObject.IsNone());
  EXPECT_EQ(doc.ObjectTool, 255);
}
