// The yes/no question dialog: line wrapping, sizing and placement for a message, its answers, and the
// real seam showing it.
#include "Kerdes.h"
#include "Forms.h"
#include "QtDialogs.h"
#include "ScriptedDialogs.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
// Every character 10 pixels wide: sizes that can be worked out by hand.
int TenPerChar(const QString& s) {
  return int(s.size()) * 10;
}
} // namespace

// The measure makes each character 10 wide, so the 320-pixel limit passed to WrapText fits exactly
// 32 characters. In the case that breaks before the word that does not fit, six 4-letter words
// with five spaces make 29 characters (290 pixels), and a seventh would make 34 (340 pixels), so
// the break falls there and "aaaa aaaa" (90) goes to the next line.
TEST(KerdesWrap, BreaksAtSpacesWithinTheWidth) {
  // Width is the widest resulting line as measured. It can exceed the 320 limit: the 40-character
  // word stands alone and is reported as 400.
  struct Case {
    const char* name;
    QString text;
    QStringList lines;
    int width;
  } cases[] = {
      {"empty message", "", {""}, 0},
      {"short line", "abc def", {"abc def"}, 70},
      {"exactly 320 fits", QString(32, 'a'), {QString(32, 'a')}, 320},
      {"breaks before the word that does not fit",
       "aaaa aaaa aaaa aaaa aaaa aaaa aaaa aaaa",
       {"aaaa aaaa aaaa aaaa aaaa aaaa", "aaaa aaaa"},
       290},
      {"a word wider than the label stands alone",
       "ab " + QString(40, 'x') + " cd",
       {"ab", QString(40, 'x'), "cd"},
       400},
      {"line breaks of the text are kept", "ab\r\ncdef\nx", {"ab", "cdef", "x"}, 40},
      {"trailing spaces take no room", "abc   ", {"abc"}, 30},
      {"spaces at the break do not start the next line",
       QString(30, 'a') + "   bb",
       {QString(30, 'a'), "bb"},
       300},
  };
  for (const Case& c : cases) {
    // Every case wraps against the same 320 limit. An empty message still gives one empty line
    // with width 0.
    const TWrappedText w = WrapText(c.text, 320, TenPerChar);
    EXPECT_EQ(w.Lines, c.lines) << c.name;
    EXPECT_EQ(w.Width, c.width) << c.name;
  }
}

// The expected numbers follow these rules. Client width is the larger of 180 and text width + 16
// (165 gives 181, 300 gives 316). YesLeft is clientWidth/2 - 79 and NoLeft is clientWidth/2 + 4,
// using integer halves (181/2 = 90, so 11 and 94). LabelTop is (96 - textHeight - 35)/2.
TEST(KerdesLayout, ClientWidthButtonsAndLabelTop) {
  struct Case {
    int textWidth, textHeight;
    int clientWidth, labelWidth, yesLeft, noLeft, labelTop;
  } cases[] = {
      // Short messages: at least 180 wide, the label 164.
      {100, 13, 180, 164, 11, 94, 24},
      {163, 13, 180, 164, 11, 94, 24},
      {164, 13, 180, 164, 11, 94, 24},
      {165, 13, 181, 165, 11, 94, 24},
      // The longest wrapped line 300 wide gives a client width of 316.
      {300, 26, 316, 300, 79, 162, 17},
      {320, 65, 336, 320, 89, 172, -2},
  };
  for (const Case& c : cases) {
    // In the last case, a 65-high text gives (96 - 65 - 35)/2 = -2, so the label top is allowed to
    // go above the client area.
    const TAskLayout l = LayoutAsk(QSize(c.textWidth, c.textHeight));
    SCOPED_TRACE(c.textWidth);
    EXPECT_EQ(l.ClientWidth, c.clientWidth);
    EXPECT_EQ(l.ClientHeight, 96);
    EXPECT_EQ(l.LabelWidth, c.labelWidth);
    EXPECT_EQ(l.LabelHeight, c.textHeight);
    EXPECT_EQ(l.LabelLeft, 8);
    EXPECT_EQ(l.YesLeft, c.yesLeft);
    EXPECT_EQ(l.NoLeft, c.noLeft);
    EXPECT_EQ(l.ButtonTop, 64);
    EXPECT_EQ(l.LabelTop, c.labelTop);
    // The buttons are 75 wide and 8 apart around the middle.
    EXPECT_EQ(l.NoLeft - (l.YesLeft + 75), 8);
  }
}

TEST(KerdesForm, ShortMessageGivesTheNarrowestDialog) {
  TKerdesForm form;
  form.Prepare(QStringLiteral("Mentés"), QStringLiteral("Biztos?"));
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Mentés"));
  EXPECT_EQ(form.width(), 180);
  EXPECT_EQ(form.height(), 96);
  EXPECT_EQ(form.Mess->geometry().left(), 8);
  EXPECT_EQ(form.Mess->width(), 164);
  EXPECT_EQ(form.YesButton->geometry(), QRect(11, 64, 75, 25));
  EXPECT_EQ(form.NoButton->geometry(), QRect(94, 64, 75, 25));
  // The label is one line high, and its height is read from the label's own font, so the test does
  // not depend on the platform font.
  const int lineHeight = form.Mess->fontMetrics().lineSpacing();
  EXPECT_EQ(form.Mess->height(), lineHeight);
  // The same LabelTop rule as in LayoutAsk, applied to the real line height.
  EXPECT_EQ(form.Mess->y(), (96 - lineHeight - 35) / 2);
}

TEST(KerdesForm, LongMessageWrapsAndSizesTheDialogToItsLongestLine) {
  TKerdesForm form;
  const QString message = QStringLiteral("A teszt tartalma megváltozott! Szeretné most menteni? A változások "
                                         "mentés nélkül elvesznek, ha most bezárja a programot.");
  const QFontMetrics fm = form.Mess->fontMetrics();
  // A message wider than two full 320-pixel lines must wrap into at least three lines, which the
  // ASSERT_GE below relies on.
  ASSERT_GT(fm.horizontalAdvance(message), 2 * 320) << "the message must need wrapping";
  form.Prepare(QStringLiteral("Kvizorium"), message);

  const QStringList lines = form.Mess->text().split(QLatin1Char('\n'));
  ASSERT_GE(lines.size(), 3);
  // The message has single spaces between words, so joining the lines with spaces gives it back
  // only if every break replaced exactly one space.
  EXPECT_EQ(lines.join(QLatin1Char(' ')), message) << "wrapping only replaces spaces";
  int widest = 0;
  for (const QString& line : lines) {
    EXPECT_LE(fm.horizontalAdvance(line), 320) << line.toStdString();
    widest = std::max(widest, fm.horizontalAdvance(line));
  }
  EXPECT_GT(widest, 164);
  EXPECT_EQ(form.Mess->width(), widest);
  // The dialog is 16 wider than its widest line, leaving the 8-pixel label margin on each side.
  EXPECT_EQ(form.width(), widest + 16);
  EXPECT_EQ(form.Mess->height(), int(lines.size()) * fm.lineSpacing());
  // The buttons are centred with the same -79/+4 offsets from the half width that LayoutAsk uses.
  EXPECT_EQ(form.YesButton->x(), form.width() / 2 - 79);
  EXPECT_EQ(form.NoButton->x(), form.width() / 2 + 4);

  // Shown again with a short message, the dialog shrinks back.
  form.Prepare(QStringLiteral("Kvizorium"), QStringLiteral("Törli?"));
  EXPECT_EQ(form.width(), 180);
  EXPECT_EQ(form.Mess->height(), fm.lineSpacing());
}

TEST(KerdesForm, OnlyYesAnswersYes) {
  TKerdesForm form;
  form.YesButton->click();
  EXPECT_EQ(form.result(), QDialog::Accepted);
  form.NoButton->click();
  EXPECT_EQ(form.result(), QDialog::Rejected);
  // Calling YesButtonClick directly leaves the result Accepted, so the following Rejected shows
  // that reject() overrides an earlier yes.
  form.YesButtonClick();
  form.reject(); // the window's close button, Esc
  EXPECT_EQ(form.result(), QDialog::Rejected);
}

TEST(KerdesForm, AskGoesThroughTheSeam) {
  TScriptedDialogsScope scope;
  scope.dialogs.AskAnswers << true << false;
  // The scripted seam hands out AskAnswers in queue order, one per Ask, and records each caption
  // and message in Asked.
  EXPECT_TRUE(Ask(QStringLiteral("Törlés"), QStringLiteral("Biztos benne?")));
  EXPECT_FALSE(Ask(QStringLiteral("Mentés"), QStringLiteral("Menti?")));
  ASSERT_EQ(scope.dialogs.Asked.size(), 2);
  EXPECT_EQ(scope.dialogs.Asked[0].Caption, QStringLiteral("Törlés"));
  EXPECT_EQ(scope.dialogs.Asked[0].Message, QStringLiteral("Biztos benne?"));
}

TEST(KerdesForm, TheProgramsSeamShowsTheQuestionDialog) {
  TKerdesForm form;
  // Both the global form pointer and the dialogs seam are swapped here and restored at the end, so
  // later tests see the previous objects.
  TKerdesForm* const previous = KerdesForm;
  KerdesForm = &form;
  TQtDialogs real;
  TDialogs* const before = SetDialogs(&real);

  // Answer from inside the modal loop, as a user would.
  QString seenCaption;
  int seenWidth = 0;
  // Ask blocks in the dialog's modal loop, so a zero-delay timer is the way to act while the
  // dialog is visible. It fires once that loop runs.
  QTimer::singleShot(0, [&] {
    seenCaption = form.windowTitle();
    seenWidth = form.width();
    EXPECT_TRUE(form.isVisible());
    form.YesButton->click();
  });
  EXPECT_TRUE(Ask(QStringLiteral("Kérdés"), QStringLiteral("Igen?")));
  EXPECT_EQ(seenCaption, QStringLiteral("Kérdés"));
  EXPECT_EQ(seenWidth, 180);

  QTimer::singleShot(0, [&] { form.NoButton->click(); });
  EXPECT_FALSE(Ask(QStringLiteral("Kérdés"), QStringLiteral("Nem?")));
  // close() ends the modal loop without either button, and Ask must report false for it.
  QTimer::singleShot(0, [&] { form.close(); });
  EXPECT_FALSE(Ask(QStringLiteral("Kérdés"), QStringLiteral("Bezárva?"))) << "closing counts as no";

  SetDialogs(before);
  KerdesForm = previous;
}
