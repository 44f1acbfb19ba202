// Test file layout.
#include "TestFileIO.h"
#include "Errors.h"
#include "StreamUtil.h"
#include "TestFile.h"
#include "TestQuery.h"

#include <QFile>
#include <QWidget>

// Deletes the questions still held, together with their objects. After TakeQueries the list is
// empty, so nothing handed over is deleted here.
TTestFileContent::~TTestFileContent() {
  for (TTestQuery* q : Queries) {
    qDeleteAll(q->Objects);
    delete q;
  }
}

QList<TTestQuery*> TTestFileContent::TakeQueries() {
  QList<TTestQuery*> taken;
  // Swapping leaves Queries empty, which gives ownership of every question to the caller.
  taken.swap(Queries);
  return taken;
}

void WriteTestFile(QIODevice& stream, const TTestFileHeader& header, bool stepAllowed, bool exitAllowed,
                   const QList<TTestQuery*>& queries, const TTableRows& rows) {
  // The field order must match ReadTestHeader followed by ReadTestBody.
  WriteBool(header.Protected, stream);
  WritePasswordField(header.Password, stream);
  WriteBool(stepAllowed, stream);
  WriteBool(exitAllowed, stream);
  WriteInt(int32_t(queries.size()), stream);
  for (const TTestQuery* q : queries)
    q->SaveToStream(stream);
  WriteTableRows(stream, rows);
}

TTestFileHeader ReadTestHeader(QIODevice& stream) {
  TTestFileHeader h;
  h.Protected = ReadBool(stream);
  // The password is limited to 50 characters, whatever length the field decodes to.
  h.Password = ReadPasswordField(stream).left(50);
  return h;
}

void ReadTestBody(QIODevice& stream, TTestFileContent& content) {
  content.StepAllowed = ReadBool(stream);
  content.ExitAllowed = ReadBool(stream);
  const int32_t count = ReadInt(stream);
  // A test always has a question; a file without one is not a test this program wrote.
  if (count <= 0)
    RaiseReadError();
  for (int32_t i = 0; i < count; ++i) {
    // The smallest question record is 36 bytes: a count beyond the bytes left is a corrupt file.
    CheckBytesLeft(36, stream);
    auto* q = new TTestQuery;
    // The question is added before it is loaded, so if LoadFromStream throws, the content's
    // destructor still deletes it.
    content.Queries.append(q);
    q->LoadFromStream(stream);
  }
  content.Rows = ReadTableRows(stream);
}

void ReadTestFile(const QString& path, TTestFileContent& content) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    throw EFOpenError(QStringLiteral("Cannot open file \"%1\". %2").arg(path, file.errorString()));
  try {
    content.Header = ReadTestHeader(file);
    ReadTestBody(file, content);
  } catch (const EKvzError& e) {
    // Any program error raised while reading becomes a read error whose message begins with the
    // file's path.
    throw EReadError(QStringLiteral("%1: %2").arg(path, e.Message()));
  }
}
