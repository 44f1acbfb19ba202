// kvizorium-tool fill.
#include "Commands.h"

int FillCommand(const QStringList&) {
  Err(QStringLiteral("usage: kvizorium-tool fill STYLE WIDTH HEIGHT START END OUT\n"));
  return 2;
}
