// Question objects: fields, sizes that follow text and font, and the naming helpers.
#include "TestObjects.h"
#include "TestQuery.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

TTestObject::~TTestObject() = default;

// The font is stored before it is applied, and FontChanged runs last, so a subclass that resizes
// itself measures the new face. The colour is written into both the WindowText and the Text roles
// of a copy of the widget's palette, which covers widgets that paint their text with either role.
void TFontedObject::SetFont(const TFont& font) {
  font_ = font;
  QWidget* w = Widget();
  w->setFont(font.ToQFont());
  QPalette pal = w->palette();
  pal.setColor(QPalette::WindowText, ToQColor(font.Color));
  pal.setColor(QPalette::Text, ToQColor(font.Color));
  w->setPalette(pal);
  FontChanged();
}

TTestLabel::TTestLabel(QWidget* parent) : QLabel(parent) {}

// Calling adjustSize after setText lets the label grow or shrink to the new caption at once.
void TTestLabel::SetCaption(const QString& caption) {
  setText(caption);
  adjustSize();
}

TTestEdit::TTestEdit(QWidget* parent) : QLineEdit(parent) {}

// Only the height changes: the width the user set stays, and the height becomes what the line edit
// asks for with the new font.
void TTestEdit::FontChanged() { resize(width(), sizeHint().height()); }

TTestMemo::TTestMemo(QWidget* parent) : QPlainTextEdit(parent) {}

// Empty text gives an empty list, not one empty line. So SetLines with a single empty line reads
// back as no lines, while any other list reads back unchanged.
QStringList TTestMemo::Lines() const {
  const QString text = toPlainText();
  if (text.isEmpty())
    return {};
  return text.split(QLatin1Char('\n'));
}

void TTestMemo::SetLines(const QStringList& lines) { setPlainText(lines.join(QLatin1Char('\n'))); }

TTestCheckBox::TTestCheckBox(QWidget* parent) : TCustomTestCheckBox(parent) {}

TTestImage::TTestImage(QWidget* parent) : QWidget(parent) { resize(105, 105); }

// hasPicture_ follows the new picture here, but SetHasPicture can later set it apart from what is
// held.
void TTestImage::SetPicture(const TPicture& picture) {
  picture_ = picture;
  hasPicture_ = !picture_.Empty();
  AdjustSize();
  update();
}

// Resizes only with AutoSize on, a picture held and a differing size. The size check keeps the
// paint-time call from resizing at every paint.
void TTestImage::AdjustSize() {
  if (AutoSize && !picture_.Empty() && size() != QSize(picture_.Width(), picture_.Height()))
    resize(picture_.Width(), picture_.Height());
}

// Stretch takes precedence over Center. Centring can give a negative offset: a 200-wide picture in
// a 105-wide object starts at x = (105 - 200) / 2 = -47 and is cut off on both sides.
QRect TTestImage::PictureRect() const {
  const int pw = picture_.Width(), ph = picture_.Height();
  if (Stretch)
    return rect();
  if (Center)
    return QRect((width() - pw) / 2, (height() - ph) / 2, pw, ph);
  return QRect(0, 0, pw, ph);
}

void TTestImage::paintEvent(QPaintEvent*) {
  // AutoSize is applied at each paint, so toggling it takes effect on the next repaint even
  // without a call to AdjustSize.
  AdjustSize();
  QPainter p(this);
  if (picture_.Empty()) {
    DrawPlaceholder(p);
    return;
  }
  // The object's Transparent flag is copied onto the graphic just before drawing, and only when
  // the two differ.
  if (TGraphic* g = picture_.Graphic(); g->Transparent() != Transparent)
    g->SetTransparent(Transparent);
  picture_.Draw(p, PictureRect());
}

void TTestImage::DrawPlaceholder(QPainter& p) {
  const int w = width(), h = height();
  p.fillRect(rect(), ToQColor(clBtnFace));
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(QPen(Qt::black, 0, Qt::DashLine));
  // The last point repeats the first to close the outline; w - 1 and h - 1 keep the right and
  // bottom lines inside the widget.
  const QPoint outline[] = {{0, 0}, {0, h - 1}, {w - 1, h - 1}, {w - 1, 0}, {0, 0}};
  p.drawPolyline(outline, 5);
}

TTestComboBox::TTestComboBox(QWidget* parent) : QWidget(parent) {
  // A new list holds one item and CorrectIndex 0, so it shows that item straight away.
  Items << QStringLiteral("ListaElem");
  ButtonBitmap = LoadControlBitmap(QStringLiteral("ComboButton"));
  resize(145, 21);
}

QRect TTestComboBox::InnerRect() const {
  // At the starting size of 145 x 21 this is the 141 x 17 area at (2, 2).
  return rect().adjusted(BorderWidth, BorderWidth, -BorderWidth, -BorderWidth);
}

void TTestComboBox::AdjustHeight() {
  // For example, a font 13 pixels high gives 23. Resizing only on a difference keeps the
  // paint-time call from resizing again and again.
  const int h = QFontMetrics(font()).height() + 10;
  if (height() != h)
    resize(width(), h);
}

void TTestComboBox::FontChanged() {
  AdjustHeight();
  update();
}

void TTestComboBox::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // SetFont reaches both this handler, through setFont, and FontChanged. The repeated adjustment
  // does no harm, because AdjustHeight resizes only on a difference.
  if (event->type() == QEvent::FontChange) {
    AdjustHeight();
    update();
  }
}

void TTestComboBox::paintEvent(QPaintEvent*) {
  AdjustHeight();
  QPainter p(this);
  const int w = width(), h = height();
  // The sunken edge: shadow and dark shadow at the top and left, highlight and light at the bottom and
  // right; white inside.
  p.fillRect(rect(), Qt::white);
  p.setPen(ToQColor(clBtnShadow));
  p.drawLine(0, 0, w - 2, 0);
  p.drawLine(0, 0, 0, h - 2);
  p.setPen(ToQColor(clBtnHighlight));
  p.drawLine(0, h - 1, w - 1, h - 1);
  p.drawLine(w - 1, 0, w - 1, h - 1);
  // The inner ring is black at the top and left, and button face at the bottom and right.
  p.setPen(Qt::black);
  p.drawLine(1, 1, w - 3, 1);
  p.drawLine(1, 1, 1, h - 3);
  p.setPen(ToQColor(clBtnFace));
  p.drawLine(1, h - 2, w - 2, h - 2);
  p.drawLine(w - 2, 1, w - 2, h - 2);

  const QRect inner = InnerRect();
  // Translating and clipping to the inner area keeps the text and the button picture inside the
  // edge.
  p.translate(inner.topLeft());
  p.setClipRect(0, 0, inner.width(), inner.height());
  p.setFont(font());
  const QFontMetrics fm(font());
  const int th = fm.height();
  // Text is shown only for an index inside Items; any other index leaves the box blank. The
  // baseline (inner.height() - th) / 2 + ascent centres the text line vertically.
  if (!Items.isEmpty() && CorrectIndex != -1 && CorrectIndex >= 0 && CorrectIndex < Items.size()) {
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(QPoint(4, (inner.height() - th) / 2 + fm.ascent()), Items.at(CorrectIndex));
  }
  // The button picture fills the rightmost 13 pixels of the inner area, stretched to its full
  // height.
  p.drawImage(QRect(inner.width() - 13, 0, 13, inner.height()), ButtonBitmap);
}

// dynamic_cast yields null for a null pointer and for any object not derived from TTestObject.
TTestObject* AsTestObject(QObject* object) { return dynamic_cast<TTestObject*>(object); }

TObjectKind ObjectKind(QObject* object) {
  TTestObject* o = AsTestObject(object);
  return o ? o->Kind() : okNone;
}

QString GetObjectName(QObject* object) {
  TTestObject* o = AsTestObject(object);
  return o ? o->ObjectName : QString();
}

QString NameBase(TObjectKind kind) {
  switch (kind) {
  case okLabel:
    return QStringLiteral("Címke");
  case okEdit:
    return QStringLiteral("Szövegmező");
  case okMemo:
    return QStringLiteral("Szövegdoboz");
  case okImage:
    return QStringLiteral("Kép");
  case okCheckBox:
    return QStringLiteral("Jelölő");
  case okComboBox:
    return QStringLiteral("Lista");
  // okNone and any other value give an empty base.
  default:
    return QString();
  }
}

QString MakeUniqueName(const TTestQuery& query, const QString& base) {
  // Tries 1, 2, ... and returns the first free candidate; the loop ends because the question holds
  // finitely many objects. For example, with "Lista_1" and "LISTA_2" present, base "Lista" gives
  // "Lista_3".
  for (int n = 1;; ++n) {
    const QString candidate = base + QLatin1Char('_') + QString::number(n);
    bool taken = false;
    for (QWidget* w : query.Objects)
      if (QString::compare(GetObjectName(w), candidate, Qt::CaseInsensitive) == 0) {
        taken = true;
        break;
      }
    if (!taken)
      return candidate;
  }
}

int CountOfKind(const TTestQuery& query, TObjectKind kind) {
  int n = 0;
  for (QWidget* w : query.Objects)
    if (ObjectKind(w) == kind)
      ++n;
  return n;
}

int CorrectAnswerCount(const TTestQuery& query) {
  int n = 0;
  // Every combo box counts whatever its state; a check box counts only while it is ticked.
  for (QWidget* w : query.Objects) {
    if (ObjectKind(w) == okComboBox)
      ++n;
    else if (auto c = dynamic_cast<TTestCheckBox*>(w); c && c->Checked())
      ++n;
  }
  return n;
}

TPlacementRule CheckPlacementRule(const TTestQuery& query, TObjectKind kind) {
  // A check box is refused while any combo box exists. A combo box is refused first for an
  // existing check box, then for an existing combo box without MultipleAnswers, so the mixing rule
  // is reported first. Every other kind is allowed.
  if (kind == okCheckBox && CountOfKind(query, okComboBox) > 0)
    return TPlacementRule::MixesCheckAndCombo;
  if (kind == okComboBox) {
    if (CountOfKind(query, okCheckBox) > 0)
      return TPlacementRule::MixesCheckAndCombo;
    if (CountOfKind(query, okComboBox) > 0 && !query.MultipleAnswers)
      return TPlacementRule::SecondComboBox;
  }
  return TPlacementRule::Allowed;
}
