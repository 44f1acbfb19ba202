// libFuzzer target: the test-type list reader, then writing back what it accepted, which must give the
// same records again.
#include "Errors.h"
#include "Save.h"

#include <QGuiApplication>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QGuiApplication app(*argc, *argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  try {
    const QList<TTypeRecord> records = ReadTypesData(bytes);
    const QList<TTypeRecord> again = ReadTypesData(TypesFileBytes(records));
    if (again.size() != records.size()) abort();
    for (qsizetype i = 0; i < records.size(); ++i)
      if (again[i].Stored != records[i].Stored) abort();
    for (const TTypeRecord& r : records) {
      IsValidTypeName(r.Name);
      DecodeTypePassword(r.ScrambledPassword);
    }
  } catch (const EKvzError&) {
  }
  return 0;
}
