// Fill effects: worked examples pixel by pixel, spoke sequences through a canvas that logs its calls,
// step counts of every family, the rectangle checks and the clip that is lifted afterwards.
#include "TestGraph.h"

#include <QImage>
#include <QRandomGenerator>
#include <gtest/gtest.h>
#include <cmath>
#include <set>
#include <vector>

namespace {

struct TCall {
  enum Kind { Pen, Brush, Line, Pixel, Fill, Clip, Unclip } kind;
  int a = 0, b = 0, c = 0, d = 0;
  TColor color = 0;
};

// Records every call and forwards nothing: the order of steps and spokes is what the tests look at.
class TLogCanvas : public TFillCanvas {
public:
  std::vector<TCall> calls;
  void SetPenColor(TColor color) override { calls.push_back({TCall::Pen, 0, 0, 0, 0, color}); }
  void SetBrushColor(TColor color) override { calls.push_back({TCall::Brush, 0, 0, 0, 0, color}); }
  void Line(int x1, int y1, int x2, int y2) override { calls.push_back({TCall::Line, x1, y1, x2, y2}); }
  void SetPixel(int x, int y, TColor color) override { calls.push_back({TCall::Pixel, x, y, 0, 0, color}); }
  void FillRect(const TRect& r) override { calls.push_back({TCall::Fill, r.Left, r.Top, r.Right, r.Bottom}); }
  void SetClipRect(const TRect& r) override { calls.push_back({TCall::Clip, r.Left, r.Top, r.Right, r.Bottom}); }
  void RemoveClip() override { calls.push_back({TCall::Unclip}); }

  int Count(TCall::Kind kind) const {
    int n = 0;
    for (const TCall& c : calls)
      n += c.kind == kind;
    return n;
  }
  // The start points of the lines, in order (each spoke runs from its start to the meeting point).
  std::vector<std::pair<int, int>> LineStarts() const {
    std::vector<std::pair<int, int>> v;
    for (const TCall& c : calls)
      if (c.kind == TCall::Line)
        v.push_back({c.a, c.b});
    return v;
  }
};

struct TDrawn {
  QImage image;
  TColor At(int x, int y) const { return FromQRgb(image.pixel(x, y)); }
};

TDrawn Draw(int w, int h, TColor start, TColor end, uint8_t style) {
  TDrawn d{NewWhiteBitmap(w, h)};
  TRasterCanvas canvas(d.image);
  DrawFillEffect(canvas, TRect{0, 0, w, h}, start, end, style);
  return d;
}

TColor Grey(int v) { return RGBColor(v, v, v); }

} // namespace

TEST(FillEffect, BandsOnFourByOne) {
  const TDrawn ltr = Draw(4, 1, clBlack, clWhite, fsLeftToRight);
  const int expected[] = {0, 63, 127, 191};
  for (int x = 0; x < 4; ++x)
    EXPECT_EQ(ltr.At(x, 0), Grey(expected[x])) << x;
  // The same bands with the colours swapped: the end colour comes first.
  const TDrawn rtl = Draw(4, 1, clBlack, clWhite, fsRightToLeft);
  const int swapped[] = {255, 191, 127, 63};
  for (int x = 0; x < 4; ++x)
    EXPECT_EQ(rtl.At(x, 0), Grey(swapped[x])) << x;
  // Horizontal bands run top to bottom.
  const TDrawn ttb = Draw(1, 4, clBlack, clWhite, fsTopToBottom);
  for (int y = 0; y < 4; ++y)
    EXPECT_EQ(ttb.At(0, y), Grey(expected[y])) << y;
}

TEST(FillEffect, EveryStyleStartsWithItsFirstColour) {
  const std::set<int> endFirst = {1, 3, 5, 7, 9, 11, 13, 14, 16, 18, 21, 22, 25, 26, 28, 30, 32, 35, 37, 39, 41};
  const TColor start = RGBColor(10, 20, 30), end = RGBColor(200, 150, 100);
  for (int style = 0; style < FillStyleCount; ++style) {
    TLogCanvas log;
    DrawFillEffect(log, TRect{0, 0, 9, 7}, start, end, uint8_t(style));
    ASSERT_GE(log.calls.size(), 3u) << style;
    const TCall& first = log.calls[1]; // after the clip
    EXPECT_EQ(first.kind, style <= 1 ? TCall::Brush : TCall::Pen) << style;
    EXPECT_EQ(first.color, endFirst.count(style) ? end : start) << FillStyleToName(uint8_t(style)).toStdString();
  }
}

TEST(FillEffect, SolidStylesFillWithTheirColour) {
  const TColor start = RGBColor(10, 20, 30), end = RGBColor(200, 150, 100);
  EXPECT_EQ(Draw(5, 3, start, end, fsSolidStart).At(4, 2), start);
  EXPECT_EQ(Draw(5, 3, start, end, fsSolidEnd).At(0, 0), end);
  // Byte 3 of a colour value is ignored: a system colour value is not resolved.
  EXPECT_EQ(Draw(2, 2, 0x8000000F, end, fsSolidStart).At(1, 1), RGBColor(0x0F, 0, 0));
}

TEST(FillEffect, CentreColumnsReachTheEdges) {
  // On an origin rectangle the start colour is in column half(w), the end colour in column 0, and the
  // rightmost column is one increment short of the end when w is even, two when it is odd.
  struct Case {
    int w;
    int shortBy;
  } cases[] = {{8, 1}, {9, 2}, {2, 1}, {3, 2}};
  for (const Case& c : cases) {
    const int n = HalfUp(c.w);
    const int end = 20 * n; // an increment of exactly 20
    const TDrawn d = Draw(c.w, 2, clBlack, Grey(end), fsCenterToLeftRight);
    EXPECT_EQ(d.At(n, 0), clBlack) << c.w;
    EXPECT_EQ(d.At(0, 1), Grey(end)) << c.w;
    EXPECT_EQ(d.At(c.w - 1, 0), Grey(end - 20 * c.shortBy)) << c.w;
  }
}

TEST(FillEffect, RingsOnEightByFour) {
  const TColor grey = Grey(200);
  const TDrawn d = Draw(8, 4, clBlack, grey, fsClientToCenter);
  for (int y = 0; y < 4; ++y)
    EXPECT_EQ(d.At(0, y), clBlack) << "left column " << y;
  for (int x = 1; x < 8; ++x)
    EXPECT_EQ(d.At(x, 0), Grey(40)) << "top row " << x;
  EXPECT_EQ(d.At(4, 2), grey);
  // The same drawing with the colours swapped.
  const TDrawn swapped = Draw(8, 4, clBlack, grey, fsCenterToClient);
  EXPECT_EQ(swapped.At(0, 3), grey);
  EXPECT_EQ(swapped.At(3, 0), Grey(160));
  EXPECT_EQ(swapped.At(4, 2), clBlack);
}

TEST(FillEffect, DiagonalStartsAtTheBottomLeftCorner) {
  TLogCanvas log;
  DrawFillEffect(log, TRect{0, 0, 6, 3}, clBlack, Grey(90), fsLeftBottomToRightTop);
  EXPECT_EQ(log.Count(TCall::Pen), 10); // D = 9, steps 0 … 9
  const TDrawn d = Draw(6, 3, clBlack, Grey(90), fsLeftBottomToRightTop);
  EXPECT_EQ(d.At(0, 2), Grey(10)); // step 1
  EXPECT_EQ(d.At(5, 0), Grey(80)); // step 8
  // A tall rectangle keeps the direction: the bottom-left corner is still drawn first.
  const TDrawn tall = Draw(3, 6, clBlack, Grey(90), fsLeftBottomToRightTop);
  EXPECT_EQ(tall.At(0, 5), Grey(10));
  EXPECT_EQ(tall.At(2, 0), Grey(80));
  // The top-left sweep puts step 0 on its corner pixel.
  EXPECT_EQ(Draw(6, 3, clBlack, Grey(90), fsLeftTopToRightBottom).At(0, 0), clBlack);
}

TEST(FillEffect, PyramidRightSpokes) {
  TLogCanvas log;
  DrawFillEffect(log, TRect{0, 0, 8, 6}, clBlack, clWhite, fsPyramidRight);
  std::vector<std::pair<int, int>> expected = {{0, 3}, {0, 3}, {0, 2}, {0, 4}, {0, 1}, {0, 5}, {0, 0}, {0, 6}};
  for (int x = 0; x <= 8; ++x) {
    expected.push_back({x, 0});
    expected.push_back({x, 6});
  }
  for (int i = 3; i >= 0; --i) {
    expected.push_back({8, 3 - i});
    expected.push_back({8, 3 + i});
  }
  EXPECT_EQ(log.LineStarts(), expected);
  for (const TCall& c : log.calls)
    if (c.kind == TCall::Line)
      EXPECT_TRUE(c.c == 4 && c.d == 3) << "every spoke ends at M";
  // 17 steps; D = 16, so the last step is exactly the second colour.
  EXPECT_EQ(log.Count(TCall::Pen), 17);
  TColor last = 0;
  for (const TCall& c : log.calls)
    if (c.kind == TCall::Pen)
      last = c.color;
  EXPECT_EQ(last, clWhite);
}

TEST(FillEffect, LeftToTopSpokes) {
  TLogCanvas log;
  DrawFillEffect(log, TRect{0, 0, 4, 3}, clBlack, Grey(70), fsLeftToTop);
  const std::vector<std::pair<int, int>> expected = {{0, 3}, {1, 3}, {2, 3}, {3, 3}, {4, 3},
                                                     {4, 3}, {4, 2}, {4, 1}, {4, 0}};
  EXPECT_EQ(log.LineStarts(), expected);
  for (const TCall& c : log.calls)
    if (c.kind == TCall::Line)
      EXPECT_TRUE(c.c == 0 && c.d == 0);
  // D = 7: nine steps, the last one increment beyond the second colour.
  std::vector<TColor> pens;
  for (const TCall& c : log.calls)
    if (c.kind == TCall::Pen)
      pens.push_back(c.color);
  ASSERT_EQ(pens.size(), 9u);
  EXPECT_EQ(pens[7], Grey(70));
  EXPECT_EQ(pens[8], Grey(80));
}

TEST(FillEffect, StepCountsOfEveryFamily) {
  struct Case {
    uint8_t style;
    int w, h;
    int steps;
  } cases[] = {
      {fsLeftToRight, 7, 3, 7},          {fsBottomToTop, 7, 3, 3},
      {fsCenterToLeftRight, 7, 3, 5},    {fsTopBottomToCenter, 7, 3, 3},
      {fsLeftTopToRightBottom, 7, 3, 11}, {fsRightTopToLeftBottom, 3, 7, 11},
      {fsCenterToClient, 7, 3, 5},       {fsClientToCenter, 3, 8, 5},
      {fsPyramidLeft, 7, 3, 2 * 2 + 7 + 3}, {fsPyramidBottom, 7, 3, 2 * 4 + 3 + 3},
      {fsPyramidLeftRight, 8, 4, 2 + 4 + 2}, {fsPyramidLeftRight, 7, 4, 2 + 4 + 2},
      {fsPyramidTopBottom, 7, 5, 3 + 4 + 2}, // odd by odd: D + 2
      {fsPyramidLeftTop, 7, 3, 16},      {fsPyramidRightTop, 3, 7, 16},
      {fsLeftPyramidTop, 7, 3, 2 * 7 + 3 + 3}, {fsTopPyramidRight, 7, 3, 2 * 3 + 7 + 3},
      {fsRightPyramidBottom, 7, 3, 20},  {fsBottomPyramidLeft, 7, 3, 16},
      {fsTopToLeft, 7, 3, 12},           {fsRightToTop, 7, 3, 12},
      {fsLeftToBottom, 7, 3, 12},        {fsBottomToRight, 7, 3, 12},
  };
  for (const Case& c : cases) {
    TLogCanvas log;
    DrawFillEffect(log, TRect{0, 0, c.w, c.h}, clBlack, clWhite, c.style);
    EXPECT_EQ(log.Count(TCall::Pen), c.steps) << FillStyleToName(c.style).toStdString() << " " << c.w << "x" << c.h;
  }
}

TEST(FillEffect, PyramidLeftRightOddByOddRunsTwoStepsPastItsDivisor) {
  // D = 5 div 2 + 5 div 2 + 2 = 6, an increment of 10; half(5) + half(5) + 2 = 8 steps, so step 6 is
  // the second colour and step 7 lies one increment beyond it.
  TLogCanvas log;
  DrawFillEffect(log, TRect{0, 0, 5, 5}, clBlack, Grey(60), fsPyramidLeftRight);
  std::vector<TColor> pens;
  for (const TCall& c : log.calls)
    if (c.kind == TCall::Pen)
      pens.push_back(c.color);
  ASSERT_EQ(pens.size(), 8u);
  EXPECT_EQ(pens[6], Grey(60));
  EXPECT_EQ(pens[7], Grey(70));
}

TEST(FillEffect, MeetingPointKeepsItsColour) {
  const uint8_t centred[] = {16, 17, 18, 19, 20, 21, 22, 23, 24, 25};
  for (int w : {8, 9})
    for (int h : {6, 7})
      for (uint8_t s : centred)
        EXPECT_EQ(Draw(w, h, clBlack, Grey(100), s).At(HalfUp(w), HalfUp(h)), clWhite)
            << FillStyleToName(s).toStdString() << " " << w << "x" << h;
  struct Border {
    uint8_t style;
    int x, y;
  } border[] = {{fsLeftPyramidTop, 0, 3}, {fsLeftPyramidBottom, 0, 3}, {fsTopPyramidLeft, 4, 0},
                {fsTopPyramidRight, 4, 0}, {fsLeftToTop, 0, 0},        {fsTopToLeft, 0, 0}};
  for (const Border& b : border) {
    const TDrawn d = Draw(8, 6, clBlack, Grey(100), b.style);
    EXPECT_EQ(d.At(b.x, b.y), clWhite) << FillStyleToName(b.style).toStdString();
    // ... and only that pixel: its neighbours along the border are drawn.
    EXPECT_NE(d.At(b.x == 0 ? 1 : b.x - 1, b.y), clWhite) << FillStyleToName(b.style).toStdString();
  }
}

TEST(FillEffect, ColoursPastTheSecondColourAreClamped) {
  // Corner sweeps run one step past the second colour; on a 1 x 1 rectangle from 0 to 255 the
  // increment is 127.5, so the last step is 382.5 and must come out as 255, not wrap.
  TLogCanvas log;
  DrawFillEffect(log, TRect{0, 0, 1, 1}, clBlack, clWhite, fsLeftToTop);
  TColor last = 0;
  for (const TCall& c : log.calls)
    if (c.kind == TCall::Pen)
      last = c.color;
  EXPECT_EQ(last, clWhite);
  EXPECT_EQ(RealColorToColor(TRealColor{-3.5L, 300.0L, 12.99L}), RGBColor(0, 255, 12));
}

TEST(FillEffect, RectangleChecks) {
  const TRect rejected[] = {{-1, 0, 5, 5}, {0, -1, 5, 5}, {0, 0, -1, 5}, {0, 0, 5, -1},
                            {6, 0, 5, 5},  {0, 6, 5, 5},  {3, 0, 3, 5},  {0, 3, 5, 3}};
  for (const TRect& r : rejected) {
    TLogCanvas log;
    DrawFillEffect(log, r, clBlack, clWhite, fsLeftToRight);
    EXPECT_TRUE(log.calls.empty()) << r.Left << "," << r.Top << "," << r.Right << "," << r.Bottom;
  }
  for (int style : {42, 255}) {
    TLogCanvas log;
    DrawFillEffect(log, TRect{0, 0, 5, 5}, clBlack, clWhite, uint8_t(style));
    ASSERT_EQ(log.calls.size(), 2u) << style;
    EXPECT_EQ(log.calls[0].kind, TCall::Clip);
    EXPECT_EQ(log.calls[1].kind, TCall::Unclip);
  }
}

TEST(FillEffect, DrawsOnlyInsideItsRectangleAndLiftsTheClip) {
  for (int style = 0; style < FillStyleCount; ++style) {
    QImage image = NewWhiteBitmap(20, 16);
    TRasterCanvas canvas(image);
    canvas.SetClipRect(TRect{0, 0, 3, 3}); // a clip the caller had: gone afterwards
    DrawFillEffect(canvas, TRect{4, 3, 13, 10}, clBlack, clBlack, uint8_t(style));
    EXPECT_FALSE(canvas.HasClip()) << style;
    int inside = 0;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 20; ++x) {
        const bool in = x >= 4 && x < 13 && y >= 3 && y < 10;
        const bool black = canvas.Pixel(x, y) == clBlack;
        if (!in)
          EXPECT_FALSE(black) << "style " << style << " drew outside at " << x << "," << y;
        inside += black;
      }
    EXPECT_GE(inside, 9 * 7 - 1) << style; // all but a meeting point that keeps its colour
  }
}

TEST(FillEffect, RealsKeepFortySignificantBits) {
  // Halves go away from zero, other values to the nearest 40-bit mantissa.
  EXPECT_EQ(RoundReal48(1.0L + std::ldexp(1.0L, -40)), 1.0L + std::ldexp(1.0L, -39));
  EXPECT_EQ(RoundReal48(-(1.0L + std::ldexp(1.0L, -40))), -(1.0L + std::ldexp(1.0L, -39)));
  EXPECT_EQ(RoundReal48(1.0L + std::ldexp(1.0L, -41)), 1.0L);
  EXPECT_EQ(RoundReal48(2.0L - std::ldexp(1.0L, -41)), 2.0L); // carries into the next power of two
  const long double third = RoundReal48(1.0L / 3.0L);
  EXPECT_NE(third, 1.0L / 3.0L);
  EXPECT_LT(std::fabs(third - 1.0L / 3.0L), std::ldexp(1.0L, -41));
  EXPECT_EQ(RoundReal48(std::ldexp(1.0L, -130)), 0.0L);
  // Against the definition, on values of every magnitude that colour arithmetic meets.
  QRandomGenerator rng(7);
  for (int i = 0; i < 20000; ++i) {
    const long double v = (long double)(rng.generateDouble() - 0.5) * std::ldexp(1.0L, rng.bounded(-20, 20)) +
                          (long double)rng.generateDouble() * std::ldexp(1.0L, -60);
    int e = 0;
    const long double m = std::frexp(v, &e);
    const long double expected = v == 0 ? 0 : std::ldexp(std::round(std::ldexp(m, 40)), e - 40);
    ASSERT_EQ(RoundReal48(v), expected) << (double)v;
  }
  // 63.75 steps exactly; 255 / 7 does not, and its accumulation is what the bands show.
  const TRealColor step = RealColorStep(TRealColor{}, TRealColor{255, 255, 255}, 7);
  EXPECT_EQ(step.R, RoundReal48(255.0L / 7.0L));
}

namespace {
// The line rule written out pixel by pixel: n = max(|dx|, |dy|) pixels, the minor axis rounded half up.
std::set<std::pair<int, int>> ReferenceLine(int x1, int y1, int x2, int y2, const TRect& clip) {
  std::set<std::pair<int, int>> px;
  const int dx = x2 - x1, dy = y2 - y1;
  const int n = std::max(std::abs(dx), std::abs(dy));
  for (int i = 0; i < n; ++i) {
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    const long long major = xMajor ? std::abs(dx) : std::abs(dy), minor = xMajor ? std::abs(dy) : std::abs(dx);
    const long long k = (2 * i * minor + major) / (2 * major);
    const int x = xMajor ? x1 + (dx < 0 ? -i : i) : x1 + int(dx < 0 ? -k : k);
    const int y = xMajor ? y1 + int(dy < 0 ? -k : k) : y1 + (dy < 0 ? -i : i);
    if (x >= clip.Left && x < clip.Right && y >= clip.Top && y < clip.Bottom)
      px.insert({x, y});
  }
  return px;
}
} // namespace

TEST(RasterCanvas, LinesMatchTheirPixelRuleInsideAnyClip) {
  QRandomGenerator rng(12345);
  for (int round = 0; round < 3000; ++round) {
    QImage image = NewWhiteBitmap(24, 20);
    TRasterCanvas canvas(image);
    TRect clip{rng.bounded(-3, 14), rng.bounded(-3, 12), 0, 0};
    clip.Right = clip.Left + rng.bounded(0, 16);
    clip.Bottom = clip.Top + rng.bounded(0, 14);
    const bool clipped = rng.bounded(4) != 0;
    if (clipped)
      canvas.SetClipRect(clip);
    const TRect bounds = clipped ? TRect{std::max(clip.Left, 0), std::max(clip.Top, 0), std::min(clip.Right, 24),
                                         std::min(clip.Bottom, 20)}
                                 : TRect{0, 0, 24, 20};
    const int x1 = rng.bounded(-10, 34), y1 = rng.bounded(-10, 30), x2 = rng.bounded(-10, 34), y2 = rng.bounded(-10, 30);
    canvas.SetPenColor(clBlack);
    canvas.Line(x1, y1, x2, y2);
    const auto expected = ReferenceLine(x1, y1, x2, y2, bounds);
    std::set<std::pair<int, int>> drawn;
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 24; ++x)
        if (canvas.Pixel(x, y) == clBlack)
          drawn.insert({x, y});
    ASSERT_EQ(drawn, expected) << "line " << x1 << "," << y1 << " -> " << x2 << "," << y2 << " clip "
                               << clipped << " " << clip.Left << "," << clip.Top << "," << clip.Right << ","
                               << clip.Bottom;
  }
}

TEST(RasterCanvas, StartDrawnEndLeftOut) {
  QImage image = NewWhiteBitmap(10, 10);
  TRasterCanvas canvas(image);
  canvas.SetPenColor(clRed);
  canvas.Line(2, 2, 7, 2);
  EXPECT_EQ(canvas.Pixel(2, 2), clRed);
  EXPECT_EQ(canvas.Pixel(6, 2), clRed);
  EXPECT_EQ(canvas.Pixel(7, 2), clWhite);
  canvas.Line(5, 5, 5, 5); // a line to its own start draws nothing
  EXPECT_EQ(canvas.Pixel(5, 5), clWhite);
  canvas.Line(9, 9, 6, 6);
  EXPECT_EQ(canvas.Pixel(9, 9), clRed);
  EXPECT_EQ(canvas.Pixel(7, 7), clRed);
  EXPECT_EQ(canvas.Pixel(6, 6), clWhite);
}
