// The commands of kvizorium-tool. Each takes the arguments after its name and returns the exit code:
// 0 success, 1 a failure the command reports, 2 bad arguments or an unreadable file.
#pragma once
#include <QStringList>

int PictureCommand(const QStringList& args); // picture info|convert ...
int FillCommand(const QStringList& args);    // fill STYLE WIDTH HEIGHT START END OUT

// Prints to standard output / standard error (UTF-8).
void Out(const QString& text);
void Err(const QString& text);
