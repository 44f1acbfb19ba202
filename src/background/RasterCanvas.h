// The raster canvas the fill effects draw on: pen and brush colours, one-pixel lines that leave out their
// end point, single pixels, rectangle fills and one clip rectangle, over a 32-bit pixel buffer that Qt
// can draw. Written by hand because the effects depend on the exact line rule (QPainter draws end points).
#pragma once
#include "Colors.h"

#include <QImage>

// Left, Top, Right, Bottom in pixels; Right and Bottom are exclusive.
struct TRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
  bool operator==(const TRect&) const = default;
};

// What DrawFillEffect needs from a canvas. Colours are plain RGB values (red in the low byte).
class TFillCanvas {
public:
  virtual ~TFillCanvas();
  virtual void SetPenColor(TColor color) = 0;
  virtual void SetBrushColor(TColor color) = 0;
  // A one-pixel line in the pen colour from (x1, y1) to (x2, y2); the start is drawn, the end is not.
  virtual void Line(int x1, int y1, int x2, int y2) = 0;
  virtual void SetPixel(int x, int y, TColor color) = 0;
  // Fills the rectangle with the brush colour.
  virtual void FillRect(const TRect& rect) = 0;
  // Restricts all drawing to the rectangle (within the canvas) until RemoveClip.
  virtual void SetClipRect(const TRect& rect) = 0;
  virtual void RemoveClip() = 0;
};

class TRasterCanvas : public TFillCanvas {
public:
  // Draws on the image, which must be Format_RGB32 or Format_ARGB32 and outlive the canvas.
  explicit TRasterCanvas(QImage& image);

  void SetPenColor(TColor color) override;
  void SetBrushColor(TColor color) override;
  void Line(int x1, int y1, int x2, int y2) override;
  void SetPixel(int x, int y, TColor color) override;
  void FillRect(const TRect& rect) override;
  void SetClipRect(const TRect& rect) override;
  void RemoveClip() override;

  TColor PenColor() const { return pen_; }
  TColor BrushColor() const { return brush_; }
  bool HasClip() const { return hasClip_; }
  TRect ClipRect() const { return clip_; }
  // The colour of a pixel as a plain RGB value.
  TColor Pixel(int x, int y) const;

private:
  QImage& image_;
  TColor pen_ = clBlack;
  TColor brush_ = clWhite;
  QRgb penRgb_;
  QRgb brushRgb_;
  bool hasClip_ = false;
  TRect clip_;   // the restriction as asked for
  TRect bounds_; // what may be drawn: the clip within the image, or the whole image
};

// A white W x H image of the format the canvas draws on.
QImage NewWhiteBitmap(int width, int height);
QRgb ToQRgb(TColor color);
TColor FromQRgb(QRgb rgb);
