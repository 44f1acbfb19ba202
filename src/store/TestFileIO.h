// The test file (*.tst): protection flag, password field, the two test settings, the question records and
// the evaluation table. Reading takes the whole file into a fresh content first, so that a file that
// cannot be read never half-replaces the open test.
#pragma once
#include "Table.h"

#include <QList>
#include <QString>

class QIODevice;
class TTestQuery;

struct TTestFileHeader {
  bool Protected = false;
  QString Password; // decoded, at most 50 characters
};

// Everything a test file holds. Owns its questions and their objects until they are taken.
class TTestFileContent {
public:
  TTestFileContent() = default;
  TTestFileContent(const TTestFileContent&) = delete;
  TTestFileContent& operator=(const TTestFileContent&) = delete;
  ~TTestFileContent();

  TTestFileHeader Header;
  bool StepAllowed = false;
  bool ExitAllowed = true;
  QList<TTestQuery*> Queries;
  TTableRows Rows;

  // Hands the questions over to the caller.
  QList<TTestQuery*> TakeQueries();
};

void WriteTestFile(QIODevice& stream, const TTestFileHeader& header, bool stepAllowed, bool exitAllowed,
                   const QList<TTestQuery*>& queries, const TTableRows& rows);
// The protection flag and the password field.
TTestFileHeader ReadTestHeader(QIODevice& stream);
// The rest of the file after the header. A question count of zero or less, a record that cannot be read,
// or bytes that end early raise an error.
void ReadTestBody(QIODevice& stream, TTestFileContent& content);
// Reads a whole test file (header and body) and raises its errors with the file's name in the message.
void ReadTestFile(const QString& path, TTestFileContent& content);
