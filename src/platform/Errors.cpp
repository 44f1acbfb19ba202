// Error hierarchy: keeps the user-visible message as a QString beside the std::exception text.
#include "Errors.h"

EKvzError::EKvzError(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}

QString ErrorText(const std::exception& e) {
  if (auto k = dynamic_cast<const EKvzError*>(&e))
    return k->Message();
  if (dynamic_cast<const std::bad_alloc*>(&e))
    return QStringLiteral("Out of memory");
  return QString::fromLocal8Bit(e.what());
}
