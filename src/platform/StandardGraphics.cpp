// The standard picture classes' registry entries and the clipboard exchange over the registry's MIME
// types.
#include "StandardGraphics.h"
#include "Bitmap.h"
#include "Icon.h"
#include "JPEGImage.h"
#include "Metafile.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {
// The factory stored in each registry entry. It gives a default-constructed picture of class T.
template <class T> std::unique_ptr<TGraphic> Create() { return std::make_unique<T>(); }

// Gives the first registered class that lists the MIME type, ignoring case, so registration order
// decides between classes sharing a type. Gives null when no class lists it.
const TGraphicClass* ClassForMimeType(const QString& mimeType) {
  for (const TGraphicClass& c : GraphicClasses())
    if (c.MimeTypes.contains(mimeType, Qt::CaseInsensitive))
      return &c;
  return nullptr;
}
} // namespace

void RegisterStandardGraphics() {
  // Registration order is the lookup order: pasted PNG and BMP data become bitmaps.
  RegisterGraphicClass({QStringLiteral("TBitmap"), Create<TBitmap>, {QStringLiteral("bmp")}, QStringLiteral("Bitmaps"),
                        {QStringLiteral("image/bmp"), QStringLiteral("image/x-bmp"), QStringLiteral("image/png")}});
  RegisterGraphicClass({QStringLiteral("TIcon"), Create<TIcon>, {QStringLiteral("ico")}, QStringLiteral("Icons"),
                        {QStringLiteral("image/vnd.microsoft.icon"), QStringLiteral("image/x-icon")}});
  RegisterGraphicClass({QStringLiteral("TMetafile"), Create<TMetafile>,
                        {QStringLiteral("emf"), QStringLiteral("wmf")}, QStringLiteral("Enhanced Metafiles"),
                        {QStringLiteral("image/emf"), QStringLiteral("image/x-emf"), QStringLiteral("image/wmf"),
                         QStringLiteral("image/x-wmf")}});
  RegisterGraphicClass({QStringLiteral("TJPEGImage"), Create<TJPEGImage>,
                        {QStringLiteral("jpg"), QStringLiteral("jpeg")}, QStringLiteral("JPEG Image File"),
                        {QStringLiteral("image/jpeg")}});
}

// The picture fills the MIME data itself through SaveToClipboardFormat, so its class decides which
// formats are offered.
std::unique_ptr<QMimeData> PictureMimeData(const TGraphic& graphic) {
  auto data = std::make_unique<QMimeData>();
  graphic.SaveToClipboardFormat(*data);
  return data;
}

bool MimeDataHasPicture(const QMimeData& data) {
  for (const QString& format : data.formats())
    if (ClassForMimeType(format))
      return true;
  return false;
}

std::unique_ptr<TGraphic> PictureFromMimeData(const QMimeData& data) {
  // Formats are tried in the data's own order, not in registration order. The first format any
  // class claims decides the result, and later formats are not tried even if loading this one
  // raises.
  for (const QString& format : data.formats()) {
    const TGraphicClass* graphicClass = ClassForMimeType(format);
    if (!graphicClass)
      continue;
    std::unique_ptr<TGraphic> graphic = graphicClass->Create();
    // The class gets the format in lower case because the match above ignored case. The bytes are
    // still fetched under the format's original spelling.
    graphic->LoadFromClipboardFormat(format.toLower(), data.data(format));
    return graphic;
  }
  return nullptr;
}

void CopyPictureToClipboard(const TGraphic& graphic) {
  // QClipboard::setMimeData takes ownership of the released object.
  QGuiApplication::clipboard()->setMimeData(PictureMimeData(graphic).release());
}

bool ClipboardHasPicture() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  // A null clipboard data pointer gives false here and null in PictureFromClipboard.
  return data && MimeDataHasPicture(*data);
}

std::unique_ptr<TGraphic> PictureFromClipboard() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  return data ? PictureFromMimeData(*data) : nullptr;
}
