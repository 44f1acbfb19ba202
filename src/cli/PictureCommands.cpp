// kvizorium-tool picture info|convert.
#include "Commands.h"

int PictureCommand(const QStringList&) {
  Err(QStringLiteral("usage: kvizorium-tool picture info FILE | convert IN OUT\n"));
  return 2;
}
