// The password prompt: exact comparison, the refusal that keeps it open, cancelling, and what the
// caller's Prompt sets up before showing it.
#include "Password.h"
#include "ScriptedDialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {
// The refusal text, shown through the dialogs seam's message box.
const QString WrongPassword = QStringLiteral("A jelszó nem megfelelő!");
}

// The comparison is exact and case-sensitive, accented letters included. Empty matches only empty.
TEST(PasswordForm, OnlyTheExactPasswordIsAccepted) {
  struct Case {
    const char* name;
    QString expected;
    QString typed;
    bool accepted;
  } cases[] = {
      {"same text", "Titok1", "Titok1", true},
      {"other letter case", "Titok1", "titok1", false},
      {"accented letter in other case", "jelszó", "jelszÓ", false},
      {"accent missing", "jelszó", "jelszo", false},
      {"trailing space", "Titok1", "Titok1 ", false},
      {"prefix only", "Titok1", "Titok", false},
      {"empty expected, empty typed", "", "", true},
      {"empty expected, something typed", "", "x", false},
  };
  for (const Case& c : cases) {
    // A fresh scope per case keeps Messages limited to that case's refusal.
    TScriptedDialogsScope scope;
    TPasswordForm form;
    // A refused password must not emit finished, which means the prompt stays open for another
    // try.
    QSignalSpy finished(&form, &QDialog::finished);
    form.ExpectedPassword = c.expected;
    form.PasswordEdit->setText(c.typed);
    form.OkButtonClick();
    if (c.accepted) {
      EXPECT_EQ(finished.count(), 1) << c.name;
      EXPECT_EQ(form.result(), QDialog::Accepted) << c.name;
      EXPECT_TRUE(scope.dialogs.Messages.isEmpty()) << c.name;
    } else {
      EXPECT_EQ(finished.count(), 0) << c.name << ": the prompt stays open";
      EXPECT_EQ(scope.dialogs.Messages, QStringList{WrongPassword}) << c.name;
    }
  }
}

TEST(PasswordForm, PromptEmptiesTheFieldAndRetriesUntilRight) {
  TScriptedDialogsScope scope;
  TPasswordForm form;
  form.PasswordEdit->setText(QStringLiteral("left from last time"));
  QString fieldWhenShown;
  // The script sees the field as Prompt left it, then types the wrong-case "TITOK" (one refusal)
  // and then "titok" (accepted), all inside a single Exec.
  scope.dialogs.ExecScripts << [&](QDialog*) {
    fieldWhenShown = form.PasswordEdit->text();
    form.PasswordEdit->setText(QStringLiteral("TITOK"));
    form.OKButton->click();
    form.PasswordEdit->setText(QStringLiteral("titok"));
    form.OKButton->click();
    // The scripted Exec returns whatever result the clicks left, which becomes Prompt's answer.
    return form.result();
  };
  EXPECT_TRUE(form.Prompt(QStringLiteral("A teszt jelszóval védett!"), QStringLiteral("titok")));
  EXPECT_EQ(fieldWhenShown, QString());
  EXPECT_EQ(form.MessageLabel->text(), QStringLiteral("A teszt jelszóval védett!"));
  EXPECT_EQ(form.ExpectedPassword, QStringLiteral("titok"));
  EXPECT_EQ(scope.dialogs.Executed, QList<QDialog*>{&form});
  EXPECT_EQ(scope.dialogs.Messages, QStringList{WrongPassword});
  EXPECT_EQ(form.PasswordEdit->echoMode(), QLineEdit::Password);
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Jelszó!"));
}

TEST(PasswordForm, CancelAndCloseGiveNoPassword) {
  TScriptedDialogsScope scope;
  TPasswordForm form;
  // The scripts are used in order, one per Prompt call: the first cancels with the button, the
  // second with reject().
  scope.dialogs.ExecScripts << [&](QDialog*) {
    form.PasswordEdit->setText(QStringLiteral("titok"));
    form.CancelButton->click();
    return form.result();
  };
  scope.dialogs.ExecScripts << [&](QDialog*) {
    form.reject(); // Esc or the window's close button
    return form.result();
  };
  EXPECT_FALSE(form.Prompt(QStringLiteral("?"), QStringLiteral("titok")));
  EXPECT_FALSE(form.Prompt(QStringLiteral("?"), QStringLiteral("titok")));
  EXPECT_TRUE(scope.dialogs.Messages.isEmpty());
}

TEST(PasswordForm, MessageIsNeverCutOff) {
  TScriptedDialogsScope scope;
  TPasswordForm form;
  form.Prompt(QStringLiteral("Jelszó?"), QString());
  // With a short message, the dialog has its base size of 235x114 and a label of 217x30 at the
  // 8-pixel margin.
  EXPECT_EQ(form.size(), QSize(235, 114));
  EXPECT_EQ(form.MessageLabel->geometry(), QRect(8, 8, 217, 30));

  const QString longMessage =
      QStringLiteral("A teszt jelszóval védett! Ha szertne a teszttel dolgozni kérem adja "
                     "meg a szükséges jelszót! ") +
      QStringLiteral("Még egy sor. ").repeated(6);
  form.Prompt(longMessage, QString());
  const QRect label = form.MessageLabel->geometry();
  EXPECT_EQ(label.width(), 217);
  // A long message makes the label at least as tall as its wrapped text at the fixed width of 217.
  // The password field moves below it and the OK button stays inside the grown dialog, whose width
  // does not change.
  EXPECT_GE(label.height(), form.MessageLabel->heightForWidth(217));
  EXPECT_GT(form.PasswordEdit->y(), label.bottom());
  EXPECT_LE(form.OKButton->geometry().bottom(), form.height());
  EXPECT_EQ(form.width(), 235);

  // A short message afterwards brings the dialog back to its own size.
  form.Prompt(QStringLiteral("Jelszó?"), QString());
  EXPECT_EQ(form.size(), QSize(235, 114));
}
