// kvizorium-tool picture info|convert: what the picture layer makes of a file, and conversion to PNG or
// back to the picture's own format.
#include "Bitmap.h"
#include "Commands.h"
#include "Errors.h"
#include "Graphics.h"
#include "PictureOps.h"

#include <QBuffer>
#include <QFileInfo>
#include <QSaveFile>

namespace {
// Exit code 2 marks bad arguments, a malformed operation list included.
int Usage() {
  Err(QStringLiteral("usage: kvizorium-tool picture info FILE | convert IN OUT [OPERATION ...]\n"
                     "operations: --dib | --bits N | --grey N | --negative | --compress | --decompress\n"));
  return 2;
}

// One JSON object, keys in a fixed order (class names are plain identifiers, nothing to escape).
QString Info(const TGraphic& graphic) {
  // A TBitmap supplies the header fields itself and a TDIB supplies them through DIBInfoFields;
  // any other picture gets only class, width and height.
  QString info = QStringLiteral("{\"class\": \"%1\", \"width\": %2, \"height\": %3")
                     .arg(graphic.ClassName())
                     .arg(graphic.Width())
                     .arg(graphic.Height());
  TBitmapFileInfo header;
  bool haveHeader = false;
  if (auto bitmap = dynamic_cast<const TBitmap*>(&graphic)) {
    header.BitCount = bitmap->BitCount();
    header.Compressed = bitmap->Compressed();
    header.PixelDataSize = bitmap->PixelDataSize();
    haveHeader = true;
  } else if (const QVariantMap dib = DIBInfoFields(graphic); !dib.isEmpty()) {
    header.BitCount = dib.value(QStringLiteral("bitCount")).toInt();
    header.Compressed = dib.value(QStringLiteral("compressed")).toBool();
    header.PixelDataSize = dib.value(QStringLiteral("pixelDataSize")).toLongLong();
    haveHeader = true;
  }
  if (haveHeader)
    info += QStringLiteral(", \"bitCount\": %1, \"compressed\": %2, \"pixelDataSize\": %3")
                .arg(header.BitCount)
                .arg(header.Compressed ? QStringLiteral("true") : QStringLiteral("false"))
                .arg(header.PixelDataSize);
  return info + QLatin1Char('}');
}

// Written through QSaveFile, so the target is replaced only when the PNG is complete and commit
// succeeds; an empty image, a file that cannot be opened or a failed write each throws.
void SavePng(const TGraphic& graphic, const QString& fileName) {
  const QImage image = graphic.ToImage();
  if (image.isNull()) throw EInvalidGraphic(QStringLiteral("Cannot convert an empty picture"));
  QSaveFile file(fileName);
  if (!file.open(QIODevice::WriteOnly))
    throw EFCreateError(QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, file.errorString()));
  if (!image.save(&file, "PNG") || !file.commit()) throw EWriteError(QStringLiteral("Stream write error"));
}
} // namespace

// info needs exactly FILE; convert needs IN and OUT and takes every further argument as an
// operation. The list is checked before the file is read, so a bad operation costs no load and
// exits 2. Any std::exception from loading, operations or saving is printed and gives 1.
int PictureCommand(const QStringList& args) {
  const bool info = args.size() == 2 && args[0] == QLatin1String("info");
  const bool convert = args.size() >= 3 && args[0] == QLatin1String("convert");
  if (!info && !convert) return Usage();
  // info runs with an empty list, so it describes the picture as loaded.
  const QStringList operations = convert ? args.mid(3) : QStringList();
  if (const QString error = CheckPictureOperations(operations); !error.isEmpty()) {
    Err(error + QLatin1Char('\n'));
    return Usage();
  }
  try {
    std::unique_ptr<TGraphic> graphic = LoadGraphicFromFile(args[1]);
    ApplyPictureOperations(graphic, operations);
    if (info) {
      Out(Info(*graphic) + QLatin1Char('\n'));
    } else if (QFileInfo(args[2]).suffix().compare(QLatin1String("png"), Qt::CaseInsensitive) == 0) {
      // Only an OUT ending in .png, in any letter case, goes through SavePng; any other suffix is
      // left to the picture's own SaveToFile.
      SavePng(*graphic, args[2]);
    } else {
      graphic->SaveToFile(args[2]);
    }
    return 0;
  } catch (const std::exception& e) {
    Err(ErrorText(e) + QLatin1Char('\n'));
    return 1;
  }
}
