// "TJPEGImage": a JPEG (JFIF) file decoded and encoded through libjpeg. Loading reads only the header
// (size, colour components); the pixels are decoded on the first draw or ToImage and kept. The loaded
// bytes are saved back unchanged; a picture made from pixels is encoded at CompressionQuality.
#pragma once
#include "Graphics.h"

#include <QByteArray>
#include <QImage>

class TJPEGImage : public TGraphic {
public:
  TJPEGImage() = default;
  // A new JPEG made from pixels (encoded when it is first saved).
  explicit TJPEGImage(const QImage& image) { Assign(image); }

  QString ClassName() const override { return QStringLiteral("TJPEGImage"); }
  std::unique_ptr<TGraphic> Clone() const override { return std::make_unique<TJPEGImage>(*this); }
  void LoadFromStream(QIODevice& stream) override;
  void SaveToStream(QIODevice& stream) const override;
  int Width() const override { return width_; }
  int Height() const override { return height_; }
  bool Empty() const override { return width_ == 0; }
  void Draw(QPainter& painter, const QRect& rect) const override;
  QImage ToImage() const override;
  void SaveToClipboardFormat(QMimeData& data) const override;

  // Replaces the picture with pixels; the JPEG bytes are made when it is saved.
  void Assign(const QImage& image);
  // The JPEG bytes as they will be saved.
  QByteArray Data() const;
  bool Grayscale() const { return components_ == 1; }
  // 1 to 100; used when pixels are encoded.
  int CompressionQuality = 90;
  // True once the pixels have been decoded, at full size or scaled for drawing small.
  bool Decoded() const { return !image_.isNull() || !drawImage_.isNull(); }

private:
  QByteArray data_;
  int width_ = 0;
  int height_ = 0;
  int components_ = 0;
  mutable QImage image_;     // full size, decoded by the first ToImage or full-size draw
  mutable QImage drawImage_; // decoded at 1/drawScale_ for drawing well below the full size
  mutable int drawScale_ = 1;
};

// libjpeg directly: header facts, full decoding to RGB32, encoding. Each raises EInvalidGraphic with
// libjpeg's message when the data cannot be read.
struct TJPEGHeader {
  int Width = 0;
  int Height = 0;
  int Components = 0;
};
TJPEGHeader ReadJPEGHeader(const QByteArray& data);
// scaleDenom 2, 4 or 8 decodes at that fraction of the size (rounded up); anything else at full size.
QImage DecodeJPEG(const QByteArray& data, int scaleDenom = 1);
QByteArray EncodeJPEG(const QImage& image, int quality);
