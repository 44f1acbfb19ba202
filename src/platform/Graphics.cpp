// Picture base class and the picture holder.
#include "Graphics.h"
#include "Errors.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QSaveFile>

TGraphic::~TGraphic() = default;

// Subclasses only implement LoadFromStream; the error text adds Qt's reason for the failed open.
void TGraphic::LoadFromFile(const QString& fileName) {
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly))
    throw EFOpenError(QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, file.errorString()));
  LoadFromStream(file);
}

void TGraphic::SaveToFile(const QString& fileName) const {
  // QSaveFile writes to a temporary file and replaces the target only on commit, so an exception
  // from SaveToStream leaves any existing file untouched.
  QSaveFile file(fileName);
  if (!file.open(QIODevice::WriteOnly))
    throw EFCreateError(QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, file.errorString()));
  SaveToStream(file);
  if (!file.commit())
    throw EWriteError(QStringLiteral("Stream write error"));
}

void TGraphic::SaveToClipboardFormat(QMimeData& data) const {
  const QImage image = ToImage();
  if (image.isNull())
    return;
  // Each format is encoded on its own; one Qt cannot write is skipped, so the mime data may end up
  // with none, one or both entries.
  for (const char* format : {"png", "bmp"}) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (image.save(&buffer, format))
      data.setData(QStringLiteral("image/") + QLatin1String(format), bytes);
  }
}

// The mime type is ignored and the subclass's stream reader decides; the copy gives QBuffer the
// non-const array it needs.
void TGraphic::LoadFromClipboardFormat(const QString&, const QByteArray& data) {
  QByteArray bytes = data;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  LoadFromStream(buffer);
}

// Copies clone the graphic, so two pictures never share one.
TPicture::TPicture(const TPicture& other) : graphic_(other.graphic_ ? other.graphic_->Clone() : nullptr) {}

TPicture& TPicture::operator=(const TPicture& other) {
  if (this != &other)
    graphic_ = other.graphic_ ? other.graphic_->Clone() : nullptr;
  return *this;
}

TPicture::~TPicture() = default;

void TPicture::Draw(QPainter& painter, const QRect& rect) const {
  // A missing or empty graphic draws nothing.
  if (graphic_ && !graphic_->Empty())
    graphic_->Draw(painter, rect);
}

std::unique_ptr<TGraphic> LoadGraphicFromFile(const QString& fileName) {
  const QString extension = QFileInfo(fileName).suffix();
  const TGraphicClass* graphicClass = GraphicClassForExtension(extension);
  // A name without a suffix is rejected even if some class lists an empty extension; "photo" gives
  // the message ending in "(.)".
  if (!graphicClass || extension.isEmpty())
    throw EInvalidGraphic(QStringLiteral("Unknown picture file extension (.%1)").arg(extension));
  std::unique_ptr<TGraphic> graphic = graphicClass->Create();
  graphic->LoadFromFile(fileName);
  return graphic;
}

// graphic_ is replaced only after the load succeeds, so on an error the old picture stays.
void TPicture::LoadFromFile(const QString& fileName) { graphic_ = LoadGraphicFromFile(fileName); }

void TPicture::SaveToFile(const QString& fileName) const {
  if (!graphic_)
    throw EInvalidOperation(QStringLiteral("No picture to save"));
  graphic_->SaveToFile(fileName);
}

namespace {
QList<TGraphicClass>& Registry() {
  // A function-local static is built on first use, so registration works from any static
  // initialiser.
  static QList<TGraphicClass> classes;
  return classes;
}
} // namespace

void RegisterGraphicClass(const TGraphicClass& graphicClass) {
  // Re-registering a class name replaces that entry in place and keeps its position; this match is
  // case-sensitive, unlike FindGraphicClass.
  for (TGraphicClass& c : Registry())
    if (c.ClassName == graphicClass.ClassName) {
      c = graphicClass;
      return;
    }
  Registry().append(graphicClass);
}

const QList<TGraphicClass>& GraphicClasses() { return Registry(); }

namespace {
// Class names fold A-Z only: a letter that folds to an ASCII one elsewhere in Unicode must not match.
bool SameAsciiIgnoringCase(const QString& a, const QString& b) {
  if (a.size() != b.size())
    return false;
  for (qsizetype i = 0; i < a.size(); ++i) {
    char16_t x = a.at(i).unicode(), y = b.at(i).unicode();
    if (x >= 'a' && x <= 'z')
      x -= 'a' - 'A';
    if (y >= 'a' && y <= 'z')
      y -= 'a' - 'A';
    if (x != y)
      return false;
  }
  return true;
}
} // namespace

const TGraphicClass* FindGraphicClass(const QString& name) {
  for (const TGraphicClass& c : Registry())
    if (SameAsciiIgnoringCase(c.ClassName, name))
      return &c;
  return nullptr;
}

const TGraphicClass* GraphicClassForExtension(const QString& extension) {
  // ".BMP" becomes "bmp", so Extensions must be stored lowercase without a dot; only one leading
  // dot is removed.
  QString ext = extension.toLower();
  if (ext.startsWith(QLatin1Char('.')))
    ext.remove(0, 1);
  for (const TGraphicClass& c : Registry())
    if (c.Extensions.contains(ext))
      return &c;
  return nullptr;
}
