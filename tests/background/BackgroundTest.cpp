// Background painting: what each background kind draws and where the picture styles place the picture.
#include "Background.h"
#include "TestGraph.h"
#include "TestQuery.h"

#include <QIODevice>
#include <QPainter>
#include <gtest/gtest.h>
#include <vector>

namespace {
// A picture that draws a flat colour and records where it was asked to draw.
class TRecordingGraphic : public TGraphic {
public:
  // Paints a solid green image of the given size; the log is not owned and may be null, and Clone
  // copies the pointer, so clones log to the same vector.
  TRecordingGraphic(int w, int h, std::vector<QRect>* log) : image_(w, h, QImage::Format_RGB32), log_(log) {
    image_.fill(qRgb(10, 200, 30));
  }
  QString ClassName() const override { return QStringLiteral("TBitmap"); }
  std::unique_ptr<TGraphic> Clone() const override { return std::make_unique<TRecordingGraphic>(*this); }
  void LoadFromStream(QIODevice&) override {}
  void SaveToStream(QIODevice&) const override {}
  int Width() const override { return image_.width(); }
  int Height() const override { return image_.height(); }
  bool Empty() const override { return image_.isNull(); }
  // The destination is logged before drawing, so tests see every rectangle PaintBackground chose,
  // including repeated tiles.
  void Draw(QPainter& painter, const QRect& rect) const override {
    if (log_)
      log_->push_back(rect);
    painter.drawImage(rect, image_);
  }
  QImage ToImage() const override { return image_; }

private:
  QImage image_;
  std::vector<QRect>* log_;
};

// A negative pw leaves the background without a picture; the target is filled with 1,2,3 so that
// untouched pixels can be told apart.
std::vector<QRect> Paint(TBKG& bkg, int w, int h, int pw, int ph, QImage* out = nullptr) {
  std::vector<QRect> log;
  if (pw >= 0)
    bkg.Picture.SetGraphic(std::make_unique<TRecordingGraphic>(pw, ph, &log));
  QImage target(w, h, QImage::Format_RGB32);
  target.fill(qRgb(1, 2, 3));
  {
    // The scope ends the painter before the image is copied out.
    QPainter p(&target);
    PaintBackground(bkg, p, TRect{0, 0, w, h});
  }
  if (out)
    *out = target;
  return log;
}
} // namespace

// On 640 by 400, centring 100 gives (540/2, 300/2) = (270, 150); 641 gives -0.5, which comes out
// as 0, and 643 gives -1.5, which comes out as -1; tiles run column by column.
TEST(Background, PicturePositions) {
  struct Case {
    const char* name;
    TImageType type;
    int pw, ph;
    std::vector<QRect> expected;
  } cases[] = {
      {"normal", TImageType::Normal, 100, 50, {QRect(0, 0, 100, 50)}},
      {"normal larger", TImageType::Normal, 700, 500, {QRect(0, 0, 700, 500)}},
      {"centred 100", TImageType::Center, 100, 100, {QRect(270, 150, 100, 100)}},
      {"centred 641x401", TImageType::Center, 641, 401, {QRect(0, 0, 641, 401)}},
      {"centred 643x403", TImageType::Center, 643, 403, {QRect(-1, -1, 643, 403)}},
      {"stretched", TImageType::Stretch, 30, 20, {QRect(0, 0, 640, 400)}},
      {"tiled 300",
       TImageType::Tile,
       300,
       300,
       {QRect(0, 0, 300, 300), QRect(0, 300, 300, 300), QRect(300, 0, 300, 300), QRect(300, 300, 300, 300),
        QRect(600, 0, 300, 300), QRect(600, 300, 300, 300)}},
      {"tiled larger", TImageType::Tile, 700, 500, {QRect(0, 0, 700, 500)}},
      {"unknown style", TImageType(7), 30, 20, {}},
  };
  for (const Case& c : cases) {
    TBKG bkg;
    bkg.BackType = TBackType::Image;
    bkg.ImageType = c.type;
    // A fresh TBKG for each case keeps settings from carrying over.
    EXPECT_EQ(Paint(bkg, 640, 400, c.pw, c.ph), c.expected) << c.name;
  }
}

TEST(Background, StretchFillsTheGivenRectangle) {
  TBKG bkg;
  bkg.BackType = TBackType::Image;
  bkg.ImageType = TImageType::Stretch;
  std::vector<QRect> log;
  bkg.Picture.SetGraphic(std::make_unique<TRecordingGraphic>(30, 20, &log));
  QImage target(100, 100, QImage::Format_RGB32);
  QPainter p(&target);
  // The rectangle is left, top, right, bottom, so the stretched picture covers 50 by 70 from (10,
  // 20).
  PaintBackground(bkg, p, TRect{10, 20, 60, 90});
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0], QRect(10, 20, 50, 70));
}

TEST(Background, NothingDrawnWithoutAPictureOrForUnknownKinds) {
  const QRgb untouched = qRgb(1, 2, 3);
  struct Case {
    const char* name;
    TBackType back;
    TImageType image;
    bool picture;
  } cases[] = {
      {"default", TBackType::Default, TImageType::Tile, true},
      {"unknown kind", TBackType(3), TImageType::Tile, true},
      {"picture removed, tiled", TBackType::Image, TImageType::Tile, false},
      {"picture removed, stretched", TBackType::Image, TImageType::Stretch, false},
      {"picture removed, centred", TBackType::Image, TImageType::Center, false},
  };
  for (const Case& c : cases) {
    TBKG bkg;
    bkg.BackType = c.back;
    bkg.ImageType = c.image;
    QImage out;
    // Cases without a picture pass pw = -1, so no graphic is set.
    const auto log = Paint(bkg, 64, 40, c.picture ? 8 : -1, 8, &out);
    EXPECT_TRUE(log.empty()) << c.name;
    EXPECT_EQ(out.pixel(0, 0), untouched) << c.name;
    EXPECT_EQ(out.pixel(63, 39), untouched) << c.name;
  }
}

// An effect must equal DrawFillEffect drawn on a new white bitmap of the area, including the
// unknown style 42.
TEST(Background, EffectIsTheFillOfAWhiteBitmap) {
  TBKG bkg;
  bkg.BackType = TBackType::Effect;
  struct Case {
    uint8_t style;
  } cases[] = {{fsSolidStart}, {fsLeftToRight}, {fsPyramidRight}, {fsLeftPyramidTop}, {42}};
  for (const Case& c : cases) {
    bkg.FillStyle = c.style;
    QImage out;
    Paint(bkg, 640, 400, -1, 0, &out);
    QImage expected = NewWhiteBitmap(640, 400);
    TRasterCanvas canvas(expected);
    DrawFillEffect(canvas, TRect{0, 0, 640, 400}, bkg.StartColor, bkg.EndColor, c.style);
    EXPECT_EQ(out, expected) << int(c.style);
  }
  // fsSolidStart covers the whole area with the start colour.
  bkg.FillStyle = fsSolidStart;
  QImage out;
  Paint(bkg, 640, 400, -1, 0, &out);
  EXPECT_EQ(FromQRgb(out.pixel(639, 399)), bkg.StartColor);
  // The meeting point of an edge fan keeps the white of the fresh bitmap, not the canvas underneath.
  bkg.FillStyle = fsLeftPyramidTop;
  Paint(bkg, 640, 400, -1, 0, &out);
  // On 640 by 400 the fan meets at (0, 200), where the pixel stays white instead of the 1,2,3
  // target fill.
  EXPECT_EQ(out.pixel(0, 200), qRgb(255, 255, 255));
}
