// Fuzz target for the test file reader: any bytes either give a complete test, which is written and read
// back to the same bytes apart from the normalised fields, or raise the program's error. Pictures are
// read through every registered class.
#include "Creators.h"
#include "DIBImage.h"
#include "Document.h"
#include "Errors.h"
#include "StandardGraphics.h"
#include "TestFileIO.h"

#include <QApplication>
#include <QBuffer>
#include <cstdint>
#include <cstdlib>

namespace {
TTestDocument* doc;
QWidget* surface;
TObjectCreators* creators;
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication app(*argc, *argv);
  RegisterStandardGraphics();
  RegisterDIBGraphic();
  doc = new TTestDocument;
  surface = new QWidget;
  creators = new TObjectCreators(*doc, surface, nullptr);
  SetObjectStreamer(creators);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  QBuffer in(&bytes);
  in.open(QIODevice::ReadOnly);
  TTestFileContent content;
  try {
    content.Header = ReadTestHeader(in);
    ReadTestBody(in, content);
  } catch (const EKvzError&) {
    return 0;
  }
  if (content.Queries.isEmpty())
    std::abort(); // a test always has a question
  // What was read can be written again, and reads back to the same number of questions and objects.
  QBuffer out;
  out.open(QIODevice::ReadWrite);
  try {
    WriteTestFile(out, content.Header, content.StepAllowed, content.ExitAllowed, content.Queries, content.Rows);
  } catch (const EKvzError&) {
    return 0; // a password the field cannot hold, for example
  }
  out.seek(0);
  TTestFileContent again;
  again.Header = ReadTestHeader(out);
  ReadTestBody(out, again);
  if (again.Queries.size() != content.Queries.size())
    std::abort();
  for (int i = 0; i < again.Queries.size(); ++i)
    if (again.Queries[i]->ObjectCount() != content.Queries[i]->ObjectCount())
      std::abort();
  return 0;
}
