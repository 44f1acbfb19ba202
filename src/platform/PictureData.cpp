// Shared helpers of the picture classes.
#include "PictureData.h"
#include "Errors.h"

namespace PictureData {

QByteArray ReadRest(QIODevice& stream) {
  QByteArray bytes = stream.readAll();
  return bytes;
}

void WriteAll(const QByteArray& bytes, QIODevice& stream) {
  // write can take fewer bytes than asked, so the loop goes on from done. A zero or negative count
  // means no progress, and it raises instead of looping forever.
  qint64 done = 0;
  while (done < bytes.size()) {
    const qint64 n = stream.write(bytes.constData() + done, bytes.size() - done);
    if (n <= 0)
      throw EWriteError(QStringLiteral("Stream write error"));
    done += n;
  }
}

QImage TransparentCopy(const QImage& image) {
  if (image.isNull())
    return image;
  QImage out = image.convertToFormat(QImage::Format_ARGB32);
  // Setting the alpha bits on both sides compares colours only, so pixels with the key's RGB match
  // whatever their alpha. Each match becomes 0, which is transparent black.
  const QRgb key = out.pixel(0, out.height() - 1) | 0xFF000000u;
  for (int y = 0; y < out.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < out.width(); ++x)
      if ((line[x] | 0xFF000000u) == key)
        line[x] = 0;
  }
  return out;
}

} // namespace PictureData
