// libFuzzer target: the DIB reader (bitmap file and bare device-independent bitmap, every depth and
// compression), then drawing, decompressing and saving whatever it accepted.
#include "DIBImage.h"
#include "Errors.h"

#include <QBuffer>
#include <QGuiApplication>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QGuiApplication app(*argc, *argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  // The first byte picks the entry point; the rest is the data.
  const bool bare = data[0] & 1;
  QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  TDIB dib;
  try {
    if (bare)
      dib.ReadData(buffer);
    else
      dib.LoadFromStream(buffer);
  } catch (const EKvzError&) {
    return 0;
  }
  if (dib.Empty()) return 0;
  // Run-length pictures may claim a size far beyond their data; decode only what a test can afford.
  if (int64_t(dib.Stride()) * dib.Height() > (int64_t(1) << 20)) return 0;
  try {
    const QImage image = dib.ToImage();
    if (image.width() != dib.Width() || image.height() != dib.Height()) std::abort();
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    dib.SaveToStream(out);
    TDIB again;
    out.close();
    out.open(QIODevice::ReadOnly);
    again.LoadFromStream(out);
    if (again.ToImage() != image) std::abort();
    dib.Decompress();
    dib.Compress();
    dib.Negative();
  } catch (const EKvzError&) {
  }
  return 0;
}
