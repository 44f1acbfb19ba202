// "TMetafile": an enhanced metafile (.emf) or a placeable Windows metafile (.wmf). The size comes from the
// header; drawing goes through libemf2svg (EMF) or libwmf (WMF) to SVG and QtSvg, and falls back to a
// visible frame of the right size when the library cannot draw the file. Loading and saving never depend
// on drawing: the bytes loaded are saved back unchanged.
#pragma once
#include "Graphics.h"

#include <QByteArray>
#include <QImage>

class TMetafile : public TGraphic {
public:
  TMetafile();
  TMetafile(const TMetafile& other);
  ~TMetafile() override;

  QString ClassName() const override { return QStringLiteral("TMetafile"); }
  std::unique_ptr<TGraphic> Clone() const override { return std::make_unique<TMetafile>(*this); }
  void LoadFromStream(QIODevice& stream) override;
  void SaveToStream(QIODevice& stream) const override;
  int Width() const override { return width_; }
  int Height() const override { return height_; }
  bool Empty() const override { return data_.isEmpty(); }
  void Draw(QPainter& painter, const QRect& rect) const override;
  QImage ToImage() const override;
  void SaveToClipboardFormat(QMimeData& data) const override;

  // True for an enhanced metafile, false for a placeable Windows metafile.
  bool Enhanced() const { return enhanced_; }
  // The metafile as SVG, made on the first draw; empty when the drawing library could not read it.
  QByteArray Svg() const;

private:
  QByteArray data_;
  bool enhanced_ = true;
  int width_ = 0;
  int height_ = 0;
  mutable bool svgTried_ = false;
  mutable QByteArray svg_;
};

// Screen resolution the metafile sizes are given for (headless runs have no screen to ask).
constexpr int MetafileScreenDpi = 96;
