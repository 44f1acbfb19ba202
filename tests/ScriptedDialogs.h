// A scripted stand-in for the modal seam: records every message, error and question, and answers from
// queues the test fills. Exec runs the next scripted callback on the dialog (which may click its buttons)
// and returns what the callback returns, so a dialog's handlers run without a modal loop. Install it for
// one test with TScriptedDialogsScope.
#pragma once
#include "Dialogs.h"

#include <QDialog>
#include <QQueue>
#include <QStringList>
#include <functional>
#include <stdexcept>

class TScriptedDialogs : public TDialogs {
public:
  struct TAsked {
    QString Caption;
    QString Message;
  };

  // What was shown, in order.
  QStringList Messages;
  QStringList Errors;
  QList<TAsked> Asked;
  QList<QDialog*> Executed;
  QStringList FileCaptions;

  // Answers, consumed front first. An empty queue answers Ask with false, file pickers with "" (cancel),
  // font and colour pickers with no value, and Exec with Rejected.
  QQueue<bool> AskAnswers;
  QQueue<std::function<int(QDialog*)>> ExecScripts;
  QQueue<QString> OpenFileAnswers;
  QQueue<QString> SaveFileAnswers;
  QQueue<std::optional<QFont>> FontAnswers;
  QQueue<std::optional<QColor>> ColorAnswers;

  void ShowMessage(const QString& text) override { Messages << text; }
  void ShowError(const QString& text) override { Errors << text; }
  bool Ask(const QString& caption, const QString& message) override {
    Asked.append({caption, message});
    return AskAnswers.isEmpty() ? false : AskAnswers.dequeue();
  }
  int Exec(QDialog* dialog) override {
    Executed << dialog;
    if (ExecScripts.isEmpty()) return QDialog::Rejected;
    return ExecScripts.dequeue()(dialog);
  }
  QString GetOpenFileName(const QString& caption, const QString&, const QString&) override {
    FileCaptions << caption;
    return OpenFileAnswers.isEmpty() ? QString() : OpenFileAnswers.dequeue();
  }
  QString GetSaveFileName(const QString& caption, const QString&, const QString&, const QString&) override {
    FileCaptions << caption;
    return SaveFileAnswers.isEmpty() ? QString() : SaveFileAnswers.dequeue();
  }
  std::optional<QFont> GetFont(const QFont&) override {
    return FontAnswers.isEmpty() ? std::nullopt : FontAnswers.dequeue();
  }
  std::optional<QColor> GetColor(const QColor&) override {
    return ColorAnswers.isEmpty() ? std::nullopt : ColorAnswers.dequeue();
  }
};

// Installs a scripted seam for the lifetime of the scope and puts the previous one back afterwards.
class TScriptedDialogsScope {
public:
  TScriptedDialogsScope() : previous_(SetDialogs(&dialogs)) {}
  ~TScriptedDialogsScope() { SetDialogs(previous_); }
  TScriptedDialogsScope(const TScriptedDialogsScope&) = delete;
  TScriptedDialogsScope& operator=(const TScriptedDialogsScope&) = delete;

  TScriptedDialogs dialogs;

private:
  TDialogs* previous_;
};
