// The program entry and the application object that keeps errors from leaving an event handler.
#pragma once
#include <QApplication>

class TKvzApplication : public QApplication {
public:
  TKvzApplication(int& argc, char** argv);
  // Any error that an event handler lets through ends that handler and is shown in the error box.
  bool notify(QObject* receiver, QEvent* event) override;
};

// Runs the program: splash, windows, message loop. Returns the exit code.
int RunKvizorium(int argc, char** argv);
