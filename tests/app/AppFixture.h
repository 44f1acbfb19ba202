// A main window with its forms in a temporary program folder, and a modal seam that records what the
// commands show and answers as a test tells it.
#pragma once
#include "Dialogs.h"
#include "Forms.h"
#include "Main.h"
#include "Paths.h"
#include "ScriptedDialogs.h"

#include <QDialog>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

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
  TScriptedDialogs dialogs;
  TDialogs* previous = nullptr;
  TMainForm* form = nullptr;
};
