// Self-drawn test controls: the control pictures, the check box's size, click rule and repaints, the
// list's height and face, the picture object's placeholder and picture placement.
#include "TestCheckBox.h"
#include "TestObjects.h"

#include <QApplication>
#include <QFontMetrics>
#include <QIODevice>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QImage Render(QWidget& w) {
  QImage image(w.size(), QImage::Format_RGB32);
  image.fill(qRgb(255, 0, 255)); // what shows through where the control paints nothing
  // Only DrawChildren is passed, without DrawWindowBackground, so the widget's background is not
  // filled. The magenta stays wherever the paint code draws nothing.
  w.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  return image;
}

// Counts the paint events a widget receives.
class TPaintCounter : public QObject {
public:
  int paints = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint)
      ++paints;
    // Returning false lets the paint event go on to the widget, so counting changes nothing.
    return false;
  }
};

// A solid dark green picture of a given size. Draw scales it to the rectangle, so every pixel of
// the placed rectangle is that green.
class TFlatGraphic : public TGraphic {
public:
  TFlatGraphic(int w, int h) : image_(w, h, QImage::Format_RGB32) { image_.fill(qRgb(0, 128, 0)); }
  QString ClassName() const override { return QStringLiteral("TBitmap"); }
  std::unique_ptr<TGraphic> Clone() const override { return std::make_unique<TFlatGraphic>(*this); }
  void LoadFromStream(QIODevice&) override {}
  void SaveToStream(QIODevice&) const override {}
  int Width() const override { return image_.width(); }
  int Height() const override { return image_.height(); }
  bool Empty() const override { return false; }
  void Draw(QPainter& p, const QRect& r) const override { p.drawImage(r, image_); }
  QImage ToImage() const override { return image_; }

private:
  QImage image_;
};

// Tries pixel sizes 6 to 59 and returns the first font whose line height equals the one asked for.
// If none matches it returns a default font, which the caller detects by checking the height
// again.
QFont FontOfHeight(int height) {
  for (int px = 6; px < 60; ++px) {
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPixelSize(px);
    if (QFontMetrics(f).height() == height)
      return f;
  }
  return QFont();
}

} // namespace

// Names match whatever their case; a name one letter short and an unknown name give a null image.
TEST(ControlBitmaps, LookedUpByNameInAnyCase) {
  struct Case {
    const char* name;
    QSize size;
  } cases[] = {{"CHECKED", {13, 13}},   {"Checked", {13, 13}},        {"UnChecked", {13, 13}},
               {"unchecked", {13, 13}}, {"COMBOBUTTON", {13, 17}},    {"ComboButton", {13, 17}}};
  for (const Case& c : cases) {
    const QImage image = LoadControlBitmap(QLatin1String(c.name));
    ASSERT_FALSE(image.isNull()) << c.name;
    EXPECT_EQ(image.size(), c.size) << c.name;
  }
  EXPECT_TRUE(LoadControlBitmap(QStringLiteral("CHECKE")).isNull());
  EXPECT_TRUE(LoadControlBitmap(QStringLiteral("Pick")).isNull());
}

TEST(ControlBitmaps, MatchTheirDescription) {
  const QImage checked = LoadControlBitmap(QStringLiteral("CHECKED"));
  const QImage unchecked = LoadControlBitmap(QStringLiteral("UNCHECKED"));
  // The same box: one dark blue frame, the tick only in the checked one.
  for (int i = 0; i < 13; ++i) {
    EXPECT_EQ(checked.pixel(i, 0), unchecked.pixel(i, 0));
    // The left column is dark blue: blue is under 160 and above red.
    EXPECT_LT(qBlue(unchecked.pixel(0, i)), 160);
    EXPECT_GT(qBlue(unchecked.pixel(0, i)), qRed(unchecked.pixel(0, i)));
  }
  // The two pictures differ at (6, 8), a pixel on the tick.
  EXPECT_NE(checked.pixel(6, 8), unchecked.pixel(6, 8));
  EXPECT_GT(qGray(unchecked.pixel(6, 6)), 190) << "light inside";
  const QImage button = LoadControlBitmap(QStringLiteral("COMBOBUTTON"));
  for (int y = 0; y < 17; ++y)
    EXPECT_EQ(button.pixel(12, y), qRgb(0, 0, 0)) << "right edge";
  for (int x = 0; x < 13; ++x)
    EXPECT_EQ(button.pixel(x, 16), qRgb(0, 0, 0)) << "bottom edge";
  // Counts black pixels in row 7, leaving out the black right-edge column at x = 12, so only the
  // triangle is counted.
  int topRow = 0;
  for (int x = 0; x < 12; ++x)
    topRow += button.pixel(x, 7) == qRgb(0, 0, 0);
  EXPECT_EQ(topRow, 5) << "the triangle is 5 pixels wide at its top";
  EXPECT_EQ(button.pixel(6, 9), qRgb(0, 0, 0)) << "and points down";
  EXPECT_EQ(button.pixel(6, 3), qRgb(212, 208, 200)) << "light grey face";
}

TEST(TestCheckBox, SizeFollowsCaptionAndFont) {
  TTestCheckBox box;
  // This size holds until the first painting recomputes it from the caption and font.
  EXPECT_EQ(box.size(), QSize(85, 17)) << "until the first painting";
  box.show();
  QApplication::processEvents();
  const QFontMetrics fm(box.font());
  // The height is the font's line height but never below 17: a 13-pixel line gives 17, a 20-pixel
  // line gives 20.
  const int textHeight = fm.height() > 16 ? fm.height() : 17;
  EXPECT_EQ(box.size(), QSize(17, textHeight)) << "empty caption: the box picture alone";
  box.SetCaption(QStringLiteral("Budapest"));
  // The width is the caption's advance plus the 17 pixels the box picture alone takes.
  EXPECT_EQ(box.width(), fm.horizontalAdvance(QStringLiteral("Budapest")) + 17);

  const QFont tall = FontOfHeight(20);
  // Fails when no pixel size gives a 20-pixel line on this system.
  ASSERT_EQ(QFontMetrics(tall).height(), 20) << "no font 20 pixels high here";
  TFont font;
  font.Size = 8;
  // The height follows the new font at once, before any painting.
  box.setFont(tall);
  EXPECT_EQ(box.height(), 20);
  const QImage image = Render(box);
  // The box picture at (0, (20 - 13) / 2): its frame starts at y = 3.
  EXPECT_EQ(image.pixel(0, 2), qRgb(255, 0, 255));
  EXPECT_EQ(image.pixel(0, 3), box.UncheckedBitmap.pixel(0, 0));
  // Row 15 is 3 + 12, the picture's last row, so its bottom-right pixel (12, 12) lands at (12,
  // 15).
  EXPECT_EQ(image.pixel(12, 15), box.UncheckedBitmap.pixel(12, 12));
}

TEST(TestCheckBox, ClicksTickOnlyOffTheDesignSurface) {
  TTestCheckBox box;
  box.SetCaption(QStringLiteral("Igen"));
  box.show();
  std::vector<bool> seen;
  // The handler records the state at each press. Three left clicks from unchecked give true,
  // false, true.
  box.OnMouseDown = [&](QMouseEvent*) { seen.push_back(box.Checked()); };
  for (int i = 0; i < 3; ++i)
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(seen, (std::vector<bool>{true, false, true})) << "the press handler sees the new state";
  // The right click leaves the true state from the third left click.
  QTest::mouseClick(&box, Qt::RightButton, {}, QPoint(5, 5));
  EXPECT_TRUE(box.Checked()) << "only the left button ticks";
  // In designing mode clicks no longer toggle, so every press sees the same true state.
  box.SetDesigning(true);
  seen.clear();
  for (int i = 0; i < 3; ++i)
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(seen, (std::vector<bool>{true, true, true})) << "designing: presses still reach the handler";
}

// Each setter repaints only when its value changes. The counter is read without processing events,
// so only a repaint made at once is counted.
TEST(TestCheckBox, RepaintsOnlyOnARealChange) {
  TTestCheckBox box;
  box.show();
  QApplication::processEvents();
  TPaintCounter counter;
  // Installed after the first painting has been processed, so only paints caused by the setters
  // are counted.
  box.installEventFilter(&counter);
  // Both already hold these values, so neither call paints.
  box.SetChecked(false);
  box.SetDesigning(false);
  EXPECT_EQ(counter.paints, 0);
  box.SetChecked(true);
  EXPECT_EQ(counter.paints, 1) << "repainted at once";
  box.SetDesigning(true);
  EXPECT_EQ(counter.paints, 2);
  box.SetChecked(true);
  box.SetDesigning(true);
  EXPECT_EQ(counter.paints, 2);
  const QImage image = Render(box);
  // The checked picture is drawn at (0, (height - 13) / 2), so its tick pixel (6, 8) lands 8 rows
  // below that.
  EXPECT_EQ(image.pixel(6, (box.height() - 13) / 2 + 8), box.CheckedBitmap.pixel(6, 8));
}

TEST(TestComboBox, HeightFollowsTheFont) {
  TTestComboBox combo;
  // The defaults are 145 by 21, one item, and the first item as the correct one.
  EXPECT_EQ(combo.size(), QSize(145, 21));
  EXPECT_EQ(combo.Items, QStringList{QStringLiteral("ListaElem")});
  EXPECT_EQ(combo.CorrectIndex, 0);
  for (int px : {11, 16, 24}) {
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPixelSize(px);
    combo.setFont(f);
    // The height is the font's line height plus 10, e.g. 23 for a 13-pixel line; the width stays
    // 145 whatever the font.
    EXPECT_EQ(combo.height(), QFontMetrics(f).height() + 10) << px;
    EXPECT_EQ(combo.width(), 145);
  }
  TFont stored;
  stored.Size = 20;
  combo.SetFont(stored);
  // A stored font goes through ToQFont and sets the height by the same rule.
  EXPECT_EQ(combo.height(), QFontMetrics(stored.ToQFont()).height() + 10);
}

TEST(TestComboBox, FaceShowsTheCorrectItemAndTheButton) {
  struct Case {
    const char* name;
    QStringList items;
    int correct;
    bool text;
  } cases[] = {
      {"correct item", {"Első", "Második"}, 1, true},
      {"no correct item", {"Első"}, -1, false},
      {"no items", {}, 0, false},
  };
  // Text shows only when CorrectIndex names an existing item. Index 1 of two items does; -1, and 0
  // of an empty list, do not.
  for (const Case& c : cases) {
    TTestComboBox combo;
    combo.Items = c.items;
    combo.CorrectIndex = c.correct;
    combo.resize(145, 21);
    combo.show();
    QApplication::processEvents(); // the first painting sets the height from the font
    EXPECT_EQ(combo.height(), QFontMetrics(combo.font()).height() + 10);
    const QImage image = Render(combo);
    const QRect inner = combo.InnerRect();
    // The text area (left of the button) holds dark pixels exactly when an item is shown.
    int dark = 0;
    // Scans the text area, from the inner left edge to just before the 13-pixel button, counting
    // dark pixels.
    for (int y = inner.top(); y <= inner.bottom(); ++y)
      for (int x = inner.left(); x < inner.right() - 13; ++x)
        dark += qGray(image.pixel(x, y)) < 128;
    EXPECT_EQ(dark > 0, c.text) << c.name;
    // The text area's background is white in every case.
    EXPECT_EQ(image.pixel(inner.left() + 1, inner.top() + 1), qRgb(255, 255, 255)) << c.name;
    // The button fills the rightmost 13 inner pixels at the inner height: its black right edge there.
    for (int y = inner.top(); y <= inner.bottom(); ++y)
      EXPECT_EQ(image.pixel(inner.right(), y), qRgb(0, 0, 0)) << c.name << " y " << y;
    // The column just left of the button (right - 13) is not the button's grey face; three pixels
    // into the button (right - 12 + 3) it is.
    EXPECT_NE(image.pixel(inner.right() - 13, inner.top() + 2), qRgb(212, 208, 200)) << c.name;
    EXPECT_EQ(image.pixel(inner.right() - 12 + 3, inner.top() + 3), qRgb(212, 208, 200)) << c.name;
  }
}

// An empty image draws a dashed black frame around a clBtnFace face, fitted to whatever size it
// has.
TEST(TestImage, PlaceholderAtTheCurrentSize) {
  TTestImage image;
  EXPECT_EQ(image.size(), QSize(105, 105));
  EXPECT_FALSE(image.HasPicture());
  image.show();
  for (QSize size : {QSize(105, 105), QSize(200, 50)}) {
    image.resize(size);
    const QImage drawn = Render(image);
    const int w = size.width(), h = size.height();
    struct Edge {
      const char* name;
      QPoint from, step;
      int length;
    } edges[] = {{"left", {0, 0}, {0, 1}, h},
                 {"bottom", {0, h - 1}, {1, 0}, w},
                 {"right", {w - 1, 0}, {0, 1}, h},
                 {"top", {0, 0}, {1, 0}, w}};
    // Each edge must be more than a third black yet hold some other pixel, as a dashed line does.
    // At 200 by 50, the 50-pixel left edge needs 17 or more black pixels.
    for (const Edge& e : edges) {
      int black = 0, other = 0;
      for (int i = 0; i < e.length; ++i) {
        const QPoint p = e.from + e.step * i;
        (drawn.pixel(p) == qRgb(0, 0, 0) ? black : other)++;
      }
      EXPECT_GT(black, e.length / 3) << e.name << " " << w << "x" << h;
      EXPECT_GT(other, 0) << e.name << " is dashed";
    }
    EXPECT_EQ(drawn.pixel(w / 2, h / 2), ToQColor(clBtnFace).rgb());
  }
}

// The picture is 40 by 20 in a 100 by 80 image. Top-left places it at (0, 0), and centred at ((100
// - 40) / 2, (80 - 20) / 2) = (30, 30). Stretched covers the whole 100 by 80 even with Center set.
// AutoSize shrinks the image to 40 by 20.
TEST(TestImage, PicturePlacement) {
  TTestImage image;
  image.resize(100, 80);
  TPicture picture;
  picture.SetGraphic(std::make_unique<TFlatGraphic>(40, 20));
  image.SetPicture(picture);
  EXPECT_TRUE(image.HasPicture());
  struct Case {
    const char* name;
    bool autoSize, center, stretch;
    QSize size;
    QRect rect;
  } cases[] = {
      {"top-left", false, false, false, {100, 80}, {0, 0, 40, 20}},
      {"centred", false, true, false, {100, 80}, {30, 30, 40, 20}},
      {"stretched", false, true, true, {100, 80}, {0, 0, 100, 80}},
      {"automatic size", true, false, false, {40, 20}, {0, 0, 40, 20}},
  };
  image.show();
  for (const Case& c : cases) {
    // Reset before each case, since automatic sizing changes the size.
    image.resize(100, 80);
    image.AutoSize = c.autoSize;
    image.Center = c.center;
    image.Stretch = c.stretch;
    // Rendered before the size check; the expected automatic size is read after this painting.
    const QImage drawn = Render(image);
    EXPECT_EQ(image.size(), c.size) << c.name;
    EXPECT_EQ(image.PictureRect(), c.rect) << c.name;
    // A QRect's bottomRight is inclusive, (39, 19) for the 40 by 20 rect, so both corners must be
    // the picture's green.
    EXPECT_EQ(drawn.pixel(c.rect.topLeft()), qRgb(0, 128, 0)) << c.name;
    EXPECT_EQ(drawn.pixel(c.rect.bottomRight()), qRgb(0, 128, 0)) << c.name;
  }
  // Cleared: the placeholder again.
  image.AutoSize = false;
  image.SetPicture(TPicture());
  EXPECT_FALSE(image.HasPicture());
  image.resize(60, 30);
  EXPECT_EQ(Render(image).pixel(30, 15), ToQColor(clBtnFace).rgb());
}
