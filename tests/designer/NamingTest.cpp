// Object names: the kind bases, unique names within the current question, kinds and correct answers.
#include "TestObjects.h"
#include "TestQuery.h"

#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {
// Makes an object of type T as a child of the given surface, names it and adds it to the question,
// so the object is deleted with the test's surface.
template <class T> T* Named(TTestQuery& q, QWidget& surface, const QString& name) {
  auto* o = new T(&surface);
  o->ObjectName = name;
  q.AddObject(o);
  return o;
}
} // namespace

TEST(Naming, BasesOfTheSixKinds) {
  EXPECT_EQ(NameBase(okLabel), QStringLiteral("Címke"));
  EXPECT_EQ(NameBase(okEdit), QStringLiteral("Szövegmező"));
  EXPECT_EQ(NameBase(okMemo), QStringLiteral("Szövegdoboz"));
  EXPECT_EQ(NameBase(okImage), QStringLiteral("Kép"));
  EXPECT_EQ(NameBase(okCheckBox), QStringLiteral("Jelölő"));
  EXPECT_EQ(NameBase(okComboBox), QStringLiteral("Lista"));
}

// The suffix is the lowest free number from 1, so with _1 and _3 taken the result is _2. Names are
// compared without regard to case, and only the names in the given question count.
TEST(Naming, MakeUniqueNameFillsGapsAndIgnoresCase) {
  QWidget surface;
  TTestQuery q, other;
  EXPECT_EQ(MakeUniqueName(q, QStringLiteral("Címke")), QStringLiteral("Címke_1"));
  Named<TTestLabel>(q, surface, QStringLiteral("Címke_1"));
  Named<TTestLabel>(q, surface, QStringLiteral("Címke_3"));
  EXPECT_EQ(MakeUniqueName(q, QStringLiteral("Címke")), QStringLiteral("Címke_2"));

  TTestQuery upper;
  Named<TTestLabel>(upper, surface, QStringLiteral("CÍMKE_1"));
  EXPECT_EQ(MakeUniqueName(upper, QStringLiteral("Címke")), QStringLiteral("Címke_2"));

  // Other questions do not count.
  Named<TTestImage>(other, surface, QStringLiteral("Kép_1"));
  EXPECT_EQ(MakeUniqueName(q, QStringLiteral("Kép")), QStringLiteral("Kép_1"));
}

// A plain widget has kind okNone. A plain widget and nullptr both give an empty name. A new combo
// box starts with one item, ListaElem, which is its correct answer.
TEST(Naming, KindAndNameOfAnythingElse) {
  QWidget surface;
  TTestQuery q;
  auto* combo = Named<TTestComboBox>(q, surface, QStringLiteral("Lista_1"));
  EXPECT_EQ(ObjectKind(combo), okComboBox);
  EXPECT_EQ(GetObjectName(combo), QStringLiteral("Lista_1"));
  EXPECT_EQ(ObjectKind(&surface), okNone);
  EXPECT_EQ(GetObjectName(&surface), QString());
  EXPECT_EQ(GetObjectName(nullptr), QString());
  EXPECT_EQ(combo->Items, QStringList{QStringLiteral("ListaElem")});
  EXPECT_EQ(combo->CorrectIndex, 0);
}

// Each ticked check box counts as a correct answer, and a combo box counts as one. Check boxes and
// combo boxes cannot be mixed in one question. A second combo box is refused unless
// MultipleAnswers is set. Labels are allowed next to a combo box.
TEST(QuestionRules, CorrectAnswersAndPlacement) {
  QWidget surface;
  TTestQuery q;
  EXPECT_EQ(CorrectAnswerCount(q), 0);
  auto* a = Named<TTestCheckBox>(q, surface, QStringLiteral("Jelölő_1"));
  Named<TTestCheckBox>(q, surface, QStringLiteral("Jelölő_2"));
  EXPECT_EQ(CorrectAnswerCount(q), 0);
  a->SetChecked(true);
  EXPECT_EQ(CorrectAnswerCount(q), 1);
  EXPECT_EQ(CheckPlacementRule(q, okComboBox), TPlacementRule::MixesCheckAndCombo);
  EXPECT_EQ(CheckPlacementRule(q, okCheckBox), TPlacementRule::Allowed);

  TTestQuery lists;
  Named<TTestComboBox>(lists, surface, QStringLiteral("Lista_1"));
  EXPECT_EQ(CorrectAnswerCount(lists), 1);
  EXPECT_EQ(CheckPlacementRule(lists, okCheckBox), TPlacementRule::MixesCheckAndCombo);
  EXPECT_EQ(CheckPlacementRule(lists, okComboBox), TPlacementRule::SecondComboBox);
  lists.MultipleAnswers = true;
  EXPECT_EQ(CheckPlacementRule(lists, okComboBox), TPlacementRule::Allowed);
  EXPECT_EQ(CheckPlacementRule(lists, okLabel), TPlacementRule::Allowed);
}
