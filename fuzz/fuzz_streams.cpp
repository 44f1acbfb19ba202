// libFuzzer target for the stream readers and the picture classes. The input is a sequence of
// operations: a byte choosing a reader, then the bytes that reader consumes. Operations from 16 up hand
// all remaining bytes to one registered picture class directly, so the picture parsers are reached without
// a well-formed record around them. Read errors and picture errors are expected; crashes, sanitizer
// findings, or a loaded picture that does not save back the bytes it was loaded from are faults.
#include "Errors.h"
#include "StandardGraphics.h"
#include "StreamUtil.h"

#include <QBuffer>
#include <QGuiApplication>
#include <cstdint>
#include <cstdlib>

namespace {
// Pixels are decoded for pictures up to this size; larger ones are only loaded and saved.
constexpr qint64 DecodeLimit = 4 << 20;

void Exercise(const TGraphic& graphic, const QByteArray& loadedFrom) {
  QBuffer saved;
  saved.open(QIODevice::WriteOnly);
  graphic.SaveToStream(saved);
  if (saved.data() != loadedFrom) abort(); // a picture must save exactly the bytes it was loaded from
  (void)graphic.Empty();
  // Metafiles are drawn by outside libraries; loading them is what is ours.
  if (graphic.ClassName() != QLatin1String("TMetafile") &&
      qint64(graphic.Width()) * graphic.Height() <= DecodeLimit)
    (void)graphic.ToImage();
}

void ReadOne(uint8_t op, QBuffer& stream) {
  switch (op) {
  case 0:
    (void)ReadByte(stream);
    break;
  case 1:
    (void)ReadBool(stream);
    break;
  case 2:
    (void)ReadWord(stream);
    break;
  case 3:
    (void)ReadInt(stream);
    break;
  case 4:
    (void)ReadColor(stream);
    break;
  case 5:
    (void)ReadStr(stream);
    break;
  case 6:
    (void)ReadStrings(stream);
    break;
  case 7:
    (void)ReadFont(stream);
    break;
  default: {
    const qint64 start = stream.pos();
    std::unique_ptr<TGraphic> graphic = ReadGraphic(stream);
    if (graphic) {
      // The record: presence flag, name record (its length byte L and L bytes), count, data.
      const QByteArray record = stream.data().mid(start, stream.pos() - start);
      const int nameLength = uint8_t(record[1]);
      Exercise(*graphic, record.mid(1 + 1 + nameLength + 4));
    }
  }
  }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QGuiApplication app(*argc, *argv);
  RegisterStandardGraphics();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  QBuffer stream(&bytes);
  stream.open(QIODevice::ReadOnly);
  try {
    while (!stream.atEnd()) {
      const uint8_t op = ReadByte(stream);
      if (op >= 16) {
        const QList<TGraphicClass>& classes = GraphicClasses();
        const TGraphicClass& c = classes[(op - 16) % classes.size()];
        const QByteArray rest = stream.readAll();
        std::unique_ptr<TGraphic> graphic = c.Create();
        QByteArray copy = rest;
        QBuffer in(&copy);
        in.open(QIODevice::ReadOnly);
        try {
          graphic->LoadFromStream(in);
        } catch (const EInvalidGraphic&) {
          return 0;
        }
        Exercise(*graphic, rest);
        return 0;
      }
      ReadOne(op % 9, stream);
    }
  } catch (const EKvzError&) {
  }
  return 0;
}
