// Fuzz target for the evaluation table reader (*.tbl files and the end of test files): any bytes either
// give rows whose limits are point limit texts, or a read error; rows that fit a string record are
// written and read back unchanged.
#include "Errors.h"
#include "Table.h"

#include <QBuffer>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  QBuffer in(&bytes);
  in.open(QIODevice::ReadOnly);
  TTableRows rows;
  try {
    rows = ReadTableRows(in);
  } catch (const EReadError&) {
    return 0;
  }
  bool storable = true;
  for (const TTableRow& row : rows) {
    if (!IsPointLimitText(row.Limit)) std::abort();
    storable = storable && row.Grade.size() <= MaxGradeLength;
  }
  if (!storable) return 0;
  QBuffer out;
  out.open(QIODevice::ReadWrite);
  WriteTableRows(out, rows);
  out.seek(0);
  if (ReadTableRows(out) != rows) std::abort();
  return 0;
}
