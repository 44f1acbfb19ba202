// A main window with its forms in a temporary program folder, and a modal seam that records what the
// commands show and answers as a test tells it.
#pragma once
#include "Dialogs.h"
#include "Forms.h"
#include "Main.h"
#include "Paths.h"

#include <QDialog>
#include <QTemporaryDir>
#include <deque>
#include <functional>
#include <gtest/gtest.h>

class TRecordingDialogs : public TDialogs {
public:
  QStringList errors, messages, asked;
  std::deque<bool> answers;                       // for Ask; no answer left means "no"
  std::deque<std::function<int(QDialog*)>> execs; // for Exec; none left means rejected
  void ShowMessage(const QString& t) override { messages << t; }
  void ShowError(const QString& t) override { errors << t; }
  bool Ask(const QString&, const QString& m) override {
    asked << m;
    if (answers.empty())
      return false;
    const bool a = answers.front();
    answers.pop_front();
    return a;
  }
  int Exec(QDialog* d) override {
    if (execs.empty())
      return QDialog::Rejected;
    auto f = execs.front();
    execs.pop_front();
    return f(d);
  }
  QString GetOpenFileName(const QString&, const QString&, const QString&) override { return {}; }
  QString GetSaveFileName(const QString&, const QString&, const QString&, const QString&) override { return {}; }
  std::optional<QFont> GetFont(const QFont&) override { return std::nullopt; }
  std::optional<QColor> GetColor(const QColor&) override { return std::nullopt; }
};

class TAppFixture : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    SetProgramFolder(dir.path());
    previous = SetDialogs(&dialogs);
    CreateForms();
    form = MainForm;
  }
  void TearDown() override {
    DestroyForms();
    SetDialogs(previous);
    SetProgramFolder(QString());
  }
  // Opens a document of n questions directly on the model.
  void OpenDocument(int n) {
    form->Doc.DocumentOpen = true;
    if (!form->Doc.Queries.contains(form->Doc.CurrentQuery))
      delete form->Doc.CurrentQuery;
    for (int i = 0; i < n; ++i)
      form->Doc.Queries.append(new TTestQuery);
    form->Doc.CurrentQuery = form->Doc.Queries.first();
  }

  QTemporaryDir dir;
  TRecordingDialogs dialogs;
  TDialogs* previous = nullptr;
  TMainForm* form = nullptr;
};
