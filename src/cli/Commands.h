// The commands of kvizorium-tool. Each takes the arguments after its name and returns the exit code:
// 0 success, 1 a failure the command reports, 2 bad arguments or an unreadable file.
#pragma once
#include <QStringList>

int PictureCommand(const QStringList& args); // picture info|convert ...
int FillCommand(const QStringList& args);    // fill STYLE WIDTH HEIGHT START END OUT
int DumpCommand(const QStringList& args);    // dump FILE.tst
int CheckCommand(const QStringList& args);   // check FILE.tst
int ResaveCommand(const QStringList& args);  // resave IN.tst OUT.tst
int RenderCommand(const QStringList& args);  // render FILE.tst N OUT.png

// Prints to standard output / standard error (UTF-8).
void Out(const QString& text);
void Err(const QString& text);
