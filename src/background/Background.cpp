// Background painting: fill effects through a fresh white bitmap, pictures in their four styles.
#include "Background.h"
#include "TestGraph.h"
#include "TestQuery.h"

#include <QPainter>

void PaintBackground(const TBKG& background, QPainter& canvas, const TRect& rect) {
  const int w = rect.Width(), h = rect.Height();
  switch (background.BackType) {
  // Draws into its own white w x h bitmap and then copies it to the painter's origin; the braces
  // end the raster canvas's life before the image is drawn.
  case TBackType::Effect: {
    if (w <= 0 || h <= 0)
      return;
    QImage bitmap = NewWhiteBitmap(w, h);
    {
      TRasterCanvas raster(bitmap);
      DrawFillEffect(raster, TRect{0, 0, w, h}, background.StartColor, background.EndColor,
                     background.FillStyle);
    }
    canvas.drawImage(QPoint(0, 0), bitmap);
    return;
  }
  case TBackType::Image: {
    const TPicture& picture = background.Picture;
    if (picture.Empty())
      return;
    const int pw = picture.Width(), ph = picture.Height();
    switch (background.ImageType) {
    case TImageType::Normal:
      picture.Draw(canvas, QRect(0, 0, pw, ph));
      return;
    case TImageType::Center:
      // Centres the picture in the area: for w = 800 and pw = 200, x = 300.
      picture.Draw(canvas, QRect((w - pw) / 2, (h - ph) / 2, pw, ph));
      return;
    case TImageType::Stretch:
      picture.Draw(canvas, QRect(rect.Left, rect.Top, w, h));
      return;
    case TImageType::Tile:
      // A zero-sized tile would never advance the loops below, so nothing is drawn.
      if (pw <= 0 || ph <= 0)
        return;
      // Tiles run from the origin, and the last row and column may extend past the area.
      for (int x = 0; x < w; x += pw)
        for (int y = 0; y < h; y += ph)
          picture.Draw(canvas, QRect(x, y, pw, ph));
      return;
    default:
      return;
    }
  }
  default:
    return;
  }
}
