// Question objects: fields, sizes that follow text and font, and the naming helpers.
#include "TestObjects.h"
#include "TestQuery.h"

#include <QPainter>

TTestObject::~TTestObject() = default;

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

void TTestLabel::SetCaption(const QString& caption) {
  setText(caption);
  adjustSize();
}

TTestEdit::TTestEdit(QWidget* parent) : QLineEdit(parent) {}

void TTestEdit::FontChanged() { resize(width(), sizeHint().height()); }

TTestMemo::TTestMemo(QWidget* parent) : QPlainTextEdit(parent) {}

QStringList TTestMemo::Lines() const {
  const QString text = toPlainText();
  if (text.isEmpty())
    return {};
  return text.split(QLatin1Char('\n'));
}

void TTestMemo::SetLines(const QStringList& lines) { setPlainText(lines.join(QLatin1Char('\n'))); }

TTestCheckBox::TTestCheckBox(QWidget* parent) : TCustomTestCheckBox(parent) {}

TTestImage::TTestImage(QWidget* parent) : QWidget(parent) { resize(105, 105); }

void TTestImage::SetPicture(const TPicture& picture) {
  picture_ = picture;
  hasPicture_ = !picture_.Empty();
  update();
}

void TTestImage::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (!picture_.Empty()) {
    picture_.Draw(p, Stretch ? rect() : QRect(0, 0, picture_.Width(), picture_.Height()));
    return;
  }
  p.fillRect(rect(), ToQColor(clBtnFace));
  p.setPen(QPen(Qt::black, 1, Qt::DashLine));
  p.drawRect(0, 0, width() - 1, height() - 1);
}

TTestComboBox::TTestComboBox(QWidget* parent) : QWidget(parent) {
  Items << QStringLiteral("ListaElem");
  resize(145, 21);
}

void TTestComboBox::FontChanged() { update(); }

void TTestComboBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  p.setPen(Qt::gray);
  p.drawRect(0, 0, width() - 1, height() - 1);
  p.setFont(font());
  if (!Items.isEmpty() && CorrectIndex >= 0 && CorrectIndex < Items.size())
    p.drawText(rect().adjusted(4, 0, -15, 0), Qt::AlignVCenter | Qt::AlignLeft, Items.at(CorrectIndex));
}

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
  default:
    return QString();
  }
}

QString MakeUniqueName(const TTestQuery& query, const QString& base) {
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
  for (QWidget* w : query.Objects) {
    if (ObjectKind(w) == okComboBox)
      ++n;
    else if (auto c = dynamic_cast<TTestCheckBox*>(w); c && c->Checked())
      ++n;
  }
  return n;
}

TPlacementRule CheckPlacementRule(const TTestQuery& query, TObjectKind kind) {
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
