// Windows-1250 text: the program keeps QString in memory and writes the East European code page to its
// files. Characters the code page lacks become '?', as 8-bit Windows text does.
#pragma once
#include <QByteArray>
#include <QString>

// Encodes text in Windows-1250; every character the code page lacks (a surrogate pair counts as one)
// becomes '?'. The result has one byte per character.
QByteArray EncodeCP1250(const QString& text);
// Encodes at most maxChars characters of text into out; returns the number of bytes written.
qsizetype EncodeCP1250(const QString& text, char* out, qsizetype maxChars);
// Decodes Windows-1250 bytes; every byte gives one character.
QString DecodeCP1250(const QByteArray& bytes);
QString DecodeCP1250(const char* bytes, qsizetype size);
// The number of Windows-1250 characters (bytes) that text encodes to.
qsizetype CP1250Length(const QString& text);
// The first maxChars code-page characters of text (all of it when shorter).
QString LeftCP1250(const QString& text, qsizetype maxChars);
