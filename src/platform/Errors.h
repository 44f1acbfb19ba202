// The program's error hierarchy: file, stream and picture errors end the running command and are shown
// once, in the application's standard error box (see RunGuarded).
#pragma once
#include <QString>
#include <stdexcept>

class EKvzError : public std::runtime_error {
public:
  explicit EKvzError(const QString& message);
  QString Message() const { return message_; }

private:
  QString message_;
};

// A stream ended before the bytes a reader needs, or its data is malformed.
class EReadError : public EKvzError {
  using EKvzError::EKvzError;
};
// A write that the stream could not complete.
class EWriteError : public EKvzError {
  using EKvzError::EKvzError;
};
// A file that cannot be opened for reading.
class EFOpenError : public EKvzError {
  using EKvzError::EKvzError;
};
// A file that cannot be created or replaced.
class EFCreateError : public EKvzError {
  using EKvzError::EKvzError;
};
// Picture data that no picture class can read, or an unknown picture kind.
class EInvalidGraphic : public EKvzError {
  using EKvzError::EKvzError;
};
// An operation that the object cannot perform in its state.
class EInvalidOperation : public EKvzError {
  using EKvzError::EKvzError;
};
// Memory or another resource could not be had.
class EOutOfResources : public EKvzError {
  using EKvzError::EKvzError;
};

// The text the error box shows for any exception.
QString ErrorText(const std::exception& e);
