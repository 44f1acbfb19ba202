// Metafile pictures. The header and the record chain are checked when the file is loaded, so that only a
// structurally sound file ever reaches a drawing library.
#include "Metafile.h"
#include "Errors.h"
#include "PictureData.h"

#include <QMimeData>
#include <QPainter>
#include <QSvgRenderer>


using namespace PictureData;

// In MetafileRender.cpp, apart from the libraries' headers and their macros.
QByteArray EmfToSvg(const QByteArray& data, int width, int height);
QByteArray WmfToSvg(const QByteArray& data);

namespace {
// Enhanced metafile header record.
constexpr uint32_t EMR_HEADER = 1;
constexpr uint32_t EMR_EOF = 14;
constexpr uint32_t EmfSignature = 0x464D4520; // " EMF"
constexpr qint64 EmfHeaderMinSize = 88;       // up to and including szlMillimeters
constexpr qint64 EmfFrameOffset = 24;         // rclFrame, in 0.01 mm
constexpr qint64 EmfSignatureOffset = 40;

// Placeable metafile header (22 bytes) followed by the Windows metafile header (18 bytes).
constexpr uint32_t PlaceableKey = 0x9AC6CDD7;
constexpr qint64 PlaceableSize = 22;
constexpr qint64 WmfHeaderSize = 18;
constexpr uint16_t META_EOF = 0x0000;

[[noreturn]] void InvalidMetafile() { throw EInvalidGraphic(QStringLiteral("Metafile is not valid")); }

int MulDiv(int64_t a, int64_t b, int64_t c) {
  if (c == 0)
    return 0;
  const int64_t p = a * b;
  const int64_t r = (p >= 0 ? p + c / 2 : p - c / 2) / c;
  return static_cast<int>(std::clamp<int64_t>(r, 0, INT32_MAX));
}

// Walks the EMF records from the header to EMR_EOF; every record must lie inside the data.
bool EmfRecordsSound(const QByteArray& data) {
  qint64 at = 0;
  bool first = true;
  while (InRange(data, at, 8)) {
    const uint32_t type = U32(data, at);
    const uint32_t size = U32(data, at + 4);
    if (size < 8 || size % 4 != 0 || !InRange(data, at, size))
      return false;
    if (first && (type != EMR_HEADER || size < EmfHeaderMinSize))
      return false;
    first = false;
    if (type == EMR_EOF)
      return true;
    at += size;
  }
  return false;
}

bool WmfRecordsSound(const QByteArray& data) {
  const qint64 headerWords = U16(data, PlaceableSize + 2);
  const uint16_t type = U16(data, PlaceableSize);
  if ((type != 1 && type != 2) || headerWords != 9)
    return false;
  qint64 at = PlaceableSize + WmfHeaderSize;
  while (InRange(data, at, 6)) {
    const qint64 size = qint64(U32(data, at)) * 2;
    const uint16_t function = U16(data, at + 4);
    if (size < 6 || !InRange(data, at, size))
      return false;
    if (function == META_EOF)
      return true;
    at += size;
  }
  // Some writers end the file without the closing record; the chain up to the end is still sound.
  return at == data.size();
}

} // namespace

TMetafile::TMetafile() = default;
TMetafile::TMetafile(const TMetafile& other) = default;
TMetafile::~TMetafile() = default;

void TMetafile::LoadFromStream(QIODevice& stream) {
  const QByteArray data = ReadRest(stream);
  bool enhanced;
  int width, height;
  if (U32(data, 0) == EMR_HEADER && U32(data, EmfSignatureOffset) == EmfSignature) {
    if (!EmfRecordsSound(data))
      InvalidMetafile();
    const int64_t frameWidth = int64_t(I32(data, EmfFrameOffset + 8)) - I32(data, EmfFrameOffset);
    const int64_t frameHeight = int64_t(I32(data, EmfFrameOffset + 12)) - I32(data, EmfFrameOffset + 4);
    enhanced = true;
    width = MulDiv(frameWidth, MetafileScreenDpi, 2540);
    height = MulDiv(frameHeight, MetafileScreenDpi, 2540);
  } else if (U32(data, 0) == PlaceableKey) {
    const uint16_t inch = U16(data, 14);
    if (inch == 0 || !WmfRecordsSound(data))
      InvalidMetafile();
    enhanced = false;
    width = MulDiv(int64_t(I16(data, 10)) - I16(data, 6), MetafileScreenDpi, inch);
    height = MulDiv(int64_t(I16(data, 12)) - I16(data, 8), MetafileScreenDpi, inch);
  } else {
    InvalidMetafile();
  }
  data_ = data;
  enhanced_ = enhanced;
  width_ = width;
  height_ = height;
  svgTried_ = false;
  svg_.clear();
}

void TMetafile::SaveToStream(QIODevice& stream) const { WriteAll(data_, stream); }

QByteArray TMetafile::Svg() const {
  if (!svgTried_ && !data_.isEmpty()) {
    svgTried_ = true;
    svg_ = enhanced_ ? EmfToSvg(data_, width_, height_) : WmfToSvg(data_);
  }
  return svg_;
}

void TMetafile::Draw(QPainter& painter, const QRect& rect) const {
  if (data_.isEmpty())
    return;
  const QByteArray svg = Svg();
  if (!svg.isEmpty()) {
    QSvgRenderer renderer(svg);
    if (renderer.isValid()) {
      renderer.render(&painter, QRectF(rect));
      return;
    }
  }
  // A file the library cannot draw still shows where it is and how large.
  painter.save();
  painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(rect.adjusted(0, 0, -1, -1));
  painter.drawLine(rect.topLeft(), rect.bottomRight());
  painter.drawLine(rect.topRight(), rect.bottomLeft());
  painter.restore();
}

QImage TMetafile::ToImage() const {
  if (data_.isEmpty() || width_ <= 0 || height_ <= 0 || qint64(width_) * height_ > MaxPixels)
    return QImage();
  QImage image(width_, height_, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  Draw(painter, image.rect());
  return image;
}

void TMetafile::SaveToClipboardFormat(QMimeData& data) const {
  TGraphic::SaveToClipboardFormat(data);
  if (!data_.isEmpty())
    data.setData(enhanced_ ? QStringLiteral("image/emf") : QStringLiteral("image/wmf"), data_);
}
