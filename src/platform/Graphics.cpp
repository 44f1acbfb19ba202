// Picture base class and the picture holder.
#include "Graphics.h"
#include "Errors.h"

#include <QFile>
#include <QSaveFile>

TGraphic::~TGraphic() = default;

void TGraphic::LoadFromFile(const QString& fileName) {
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly))
    throw EFOpenError(QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, file.errorString()));
  LoadFromStream(file);
}

void TGraphic::SaveToFile(const QString& fileName) const {
  QSaveFile file(fileName);
  if (!file.open(QIODevice::WriteOnly))
    throw EFCreateError(QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, file.errorString()));
  SaveToStream(file);
  if (!file.commit())
    throw EWriteError(QStringLiteral("Stream write error"));
}

TPicture::TPicture(const TPicture& other) : graphic_(other.graphic_ ? other.graphic_->Clone() : nullptr) {}

TPicture& TPicture::operator=(const TPicture& other) {
  if (this != &other)
    graphic_ = other.graphic_ ? other.graphic_->Clone() : nullptr;
  return *this;
}

TPicture::~TPicture() = default;

void TPicture::Draw(QPainter& painter, const QRect& rect) const {
  if (graphic_ && !graphic_->Empty())
    graphic_->Draw(painter, rect);
}
