// "TIcon": a Windows icon file. Every image of the icon is decoded (device-independent bitmaps with their
// AND masks, or PNG entries); the icon shows its best one (largest, then deepest). The loaded bytes are
// saved back unchanged.
#pragma once
#include "Graphics.h"

#include <QByteArray>
#include <QImage>
#include <QList>

class TIcon : public TGraphic {
public:
  QString ClassName() const override { return QStringLiteral("TIcon"); }
  std::unique_ptr<TGraphic> Clone() const override { return std::make_unique<TIcon>(*this); }
  void LoadFromStream(QIODevice& stream) override;
  void SaveToStream(QIODevice& stream) const override;
  int Width() const override { return image_.width(); }
  int Height() const override { return image_.height(); }
  bool Empty() const override { return image_.isNull(); }
  void Draw(QPainter& painter, const QRect& rect) const override;
  QImage ToImage() const override { return image_; }
  void SaveToClipboardFormat(QMimeData& data) const override;

  // Every image of the icon in file order, as ARGB pixels.
  const QList<QImage>& Images() const { return images_; }

private:
  QByteArray data_;
  QList<QImage> images_;
  QImage image_; // the best of images_
};

struct TIconImage {
  QImage Image; // ARGB32
  int BitCount = 0;
};
// Decodes an icon file into its images; raises EInvalidGraphic when it is no icon file or no image in it
// can be read (unreadable entries are left out).
QList<TIconImage> DecodeIconFile(const QByteArray& data);
