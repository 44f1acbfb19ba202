// "TBitmap": a Windows bitmap file (file header + device-independent bitmap) of any bit depth and
// compression Qt's reader takes. The loaded bytes are kept and saved back unchanged until the pixels are
// replaced.
#pragma once
#include "Graphics.h"

#include <QByteArray>
#include <QImage>

class TBitmap : public TGraphic {
public:
  TBitmap() = default;
  explicit TBitmap(const QImage& image) { SetImage(image); }

  QString ClassName() const override { return QStringLiteral("TBitmap"); }
  std::unique_ptr<TGraphic> Clone() const override { return std::make_unique<TBitmap>(*this); }
  void LoadFromStream(QIODevice& stream) override;
  void SaveToStream(QIODevice& stream) const override;
  int Width() const override { return image_.width(); }
  int Height() const override { return image_.height(); }
  bool Empty() const override { return image_.isNull(); }
  void Draw(QPainter& painter, const QRect& rect) const override;
  QImage ToImage() const override { return image_; }
  void SaveToClipboardFormat(QMimeData& data) const override;
  void LoadFromClipboardFormat(const QString& mimeType, const QByteArray& data) override;

  // Replaces the pixels; from then on the bitmap saves as a new uncompressed bitmap file.
  void SetImage(const QImage& image);
  // The bitmap file bytes as they will be saved.
  QByteArray Data() const;

  // Facts of the stored header (0 / false when empty): bits per pixel, run-length or other compression,
  // and the size of the pixel data.
  int BitCount() const { return bitCount_; }
  bool Compressed() const { return compressed_; }
  qint64 PixelDataSize() const { return pixelDataSize_; }

private:
  void SetData(const QByteArray& data);

  QByteArray data_; // the bitmap file, or empty while it has to be made from image_
  QImage image_;
  int bitCount_ = 0;
  bool compressed_ = false;
  qint64 pixelDataSize_ = 0;
  mutable QImage transparentImage_; // image_ without the key colour, made on the first transparent draw
};

// Reads the facts of a bitmap file's header; false when it is no bitmap file.
struct TBitmapFileInfo {
  int Width = 0;
  int Height = 0; // positive; TopDown tells the row order
  bool TopDown = false;
  int BitCount = 0;
  uint32_t Compression = 0;
  bool Compressed = false;
  qint64 PixelDataSize = 0;
  uint32_t HeaderSize = 0;
  uint32_t PixelOffset = 0;
};
bool ReadBitmapFileInfo(const QByteArray& data, TBitmapFileInfo& info);
