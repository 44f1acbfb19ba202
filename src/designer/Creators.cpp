// Object creators and the object entries of question records.
#include "Creators.h"
#include "Document.h"
#include "ObjectEditor.h"
#include "StreamUtil.h"
#include "TestObjects.h"

#include <memory>
#include <type_traits>

namespace {
// Objects on the surface are inert: the author edits them in the inspector, never by typing into them.
void MakeInert(QWidget* w) {
  // Without focus the read-only field never shows a caret or takes keys, and the arrow cursor
  // replaces the text I-beam over it.
  w->setFocusPolicy(Qt::NoFocus);
  w->setCursor(Qt::ArrowCursor);
}
} // namespace

// The document is held by reference, so it must outlive the creators; the surface becomes the
// parent of every object made here.
TObjectCreators::TObjectCreators(TTestDocument& document, QWidget* surface, TObjectEditor* editor)
    : doc_(document), surface_(surface), editor_(editor) {}

// All six creators and the record reader come through here. The object is parented to the surface,
// gets a fresh component name from the document and is placed at (x, y). While reading_ is set,
// the default font, the provisional object name and showing are skipped, because ReadFields fills
// these from the record.
template <class T> T* TObjectCreators::Create(int x, int y) {
  auto* o = new T(surface_);
  o->setObjectName(doc_.NewComponentName());
  // A record being read sets the font and the name right after; an object read is detached at once, so
  // it is not shown either (navigation shows it when its question becomes current).
  if constexpr (std::is_base_of_v<TFontedObject, T>)
    if (!reading_)
      o->SetFont(TFont());
  o->move(x, y);
  // The provisional object name is made unique within the current question from the kind's name
  // base; without a current question no object name is set here.
  if (doc_.CurrentQuery && !reading_)
    o->ObjectName = MakeUniqueName(*doc_.CurrentQuery, NameBase(o->Kind()));
  // With an editor attached, the object's mouse presses, moves and releases go to the editor's
  // event filter instead of the object.
  if (editor_)
    editor_->Attach(o);
  if (!reading_)
    o->show();
  return o;
}

QWidget* TObjectCreators::NewLabel(int x, int y, const QString& caption) {
  auto* o = Create<TTestLabel>(x, y);
  // Without a background of its own, the label lets the question's background and the grid show
  // through around its caption.
  o->setAttribute(Qt::WA_TranslucentBackground);
  o->setAutoFillBackground(false);
  o->SetCaption(caption);
  return o;
}

QWidget* TObjectCreators::NewEdit(int x, int y, const QString& text, int width) {
  auto* o = Create<TTestEdit>(x, y);
  o->setReadOnly(true);
  MakeInert(o);
  o->SetText(text);
  // Only the width is given; the height stays whatever the widget already has.
  o->resize(width, o->height());
  return o;
}

QWidget* TObjectCreators::NewMemo(int x, int y, const QString& text, int width, int height) {
  auto* o = Create<TTestMemo>(x, y);
  o->setReadOnly(true);
  MakeInert(o);
  // The memo's text area is its viewport, which carries its own cursor, so the arrow has to be set
  // there as well.
  o->viewport()->setCursor(Qt::ArrowCursor);
  o->setPlainText(text);
  o->resize(width, height);
  return o;
}

QWidget* TObjectCreators::NewImage(int x, int y, const TPicture* picture, int width, int height) {
  auto* o = Create<TTestImage>(x, y);
  o->resize(width, height);
  // A null picture leaves the image empty; the record reader passes null and sets any picture from
  // the stream afterwards.
  if (picture)
    o->SetPicture(*picture);
  return o;
}

QWidget* TObjectCreators::NewCheckBox(int x, int y, const QString& caption) {
  auto* o = Create<TTestCheckBox>(x, y);
  // In designing mode a left press on the check box does not toggle its mark.
  o->SetDesigning(true);
  o->SetCaption(caption);
  return o;
}

QWidget* TObjectCreators::NewComboBox(int x, int y, int width) {
  auto* o = Create<TTestComboBox>(x, y);
  o->resize(width, o->height());
  return o;
}

// Writes the kind byte, then the kind's fields in a fixed order that ReadFields must follow field
// for field, so any change here has to be mirrored there. An object of kind okNone writes nothing,
// not even the tag.
void TObjectCreators::WriteObject(QWidget* object, QIODevice& s) {
  const TObjectKind kind = ObjectKind(object);
  if (kind == okNone)
    return; // only question objects are ever listed
  WriteByte(kind, s);
  if (auto* o = dynamic_cast<TTestLabel*>(object)) {
    WriteStr(o->ObjectName, s);
    WriteStr(o->Caption(), s);
    WriteInt(o->x(), s);
    WriteInt(o->y(), s);
    WriteFont(o->Font(), s);
  } else if (auto* o = dynamic_cast<TTestImage*>(object)) {
    WriteStr(o->ObjectName, s);
    WriteInt(o->x(), s);
    WriteInt(o->y(), s);
    WriteInt(o->width(), s);
    WriteInt(o->height(), s);
    WriteBool(o->AutoSize, s);
    WriteBool(o->Center, s);
    WriteBool(o->Stretch, s);
    WriteBool(o->Transparent, s);
    // The flag comes before the picture so that the reader knows whether graphic data follows.
    WriteBool(o->HasPicture(), s);
    if (o->HasPicture())
      WriteGraphic(o->Picture(), s);
  } else if (auto* o = dynamic_cast<TTestEdit*>(object)) {
    WriteStr(o->ObjectName, s);
    WriteStr(o->Text(), s);
    WriteInt(o->x(), s);
    WriteInt(o->y(), s);
    WriteInt(o->width(), s);
    WriteFont(o->Font(), s);
  } else if (auto* o = dynamic_cast<TTestCheckBox*>(object)) {
    WriteStr(o->ObjectName, s);
    WriteStr(o->Caption(), s);
    WriteInt(o->x(), s);
    WriteInt(o->y(), s);
    WriteFont(o->Font(), s);
    WriteBool(o->Checked(), s);
  } else if (auto* o = dynamic_cast<TTestMemo*>(object)) {
    WriteStr(o->ObjectName, s);
    WriteStrings(o->Lines(), s);
    WriteInt(o->x(), s);
    WriteInt(o->y(), s);
    WriteInt(o->width(), s);
    WriteInt(o->height(), s);
    WriteFont(o->Font(), s);
  } else if (auto* o = dynamic_cast<TTestComboBox*>(object)) {
    WriteStr(o->ObjectName, s);
    WriteStrings(o->Items, s);
    WriteInt(o->CorrectIndex, s);
    WriteInt(o->x(), s);
    WriteInt(o->y(), s);
    WriteInt(o->width(), s);
    WriteFont(o->Font(), s);
  }
}

// The object is made with the kind's default caption and size through the same creators the author
// uses, and its fields are then overwritten from the stream. For example, okImage first makes a
// 105 x 105 image at (0, 0), which ReadFields moves and resizes to the stored geometry. An unknown
// tag yields null and reads nothing further.
QWidget* TObjectCreators::ReadObject(uint8_t tag, QIODevice& s) {
  reading_ = true;
  QWidget* made = nullptr;
  switch (tag) {
  case okLabel:
    made = NewLabel(0, 0, QStringLiteral("Címke"));
    break;
  case okImage:
    made = NewImage(0, 0, nullptr, 105, 105);
    break;
  case okEdit:
    made = NewEdit(0, 0, QString(), 121);
    break;
  case okCheckBox:
    made = NewCheckBox(0, 0, QStringLiteral("Jelölőnégyzet"));
    break;
  case okMemo:
    made = NewMemo(0, 0, QString(), 185, 89);
    break;
  case okComboBox:
    made = NewComboBox(0, 0, 145);
    break;
  default:
    break;
  }
  // reading_ is set only around the creator call, so Create skips the font, the provisional name
  // and show just for this object.
  reading_ = false;
  if (!made)
    return nullptr;
  // An object whose fields cannot be read completely is not kept.
  std::unique_ptr<QWidget> guard(made);
  ReadFields(made, s);
  return guard.release();
}

namespace {
// Stored coordinates and sizes are taken as they are, within what a widget's geometry can hold: far
// beyond any page, but never so large that right = left + width - 1 overflows.
constexpr int GeometryLimit = 1 << 20;
// Example: a stored x of 5000000 becomes 1048576, and -5000000 becomes -1048576.
int Coordinate(int v) { return qBound(-GeometryLimit, v, GeometryLimit); }
// Negative sizes become 0; for example, a stored width of -3 is read as 0.
int Extent(int v) { return qBound(0, v, GeometryLimit); }
} // namespace

// Reads the fields in the order in which WriteObject wrote them; the order of the Read calls is
// the record format.
void TObjectCreators::ReadFields(QWidget* object, QIODevice& s) {
  if (auto* o = dynamic_cast<TTestLabel*>(object)) {
    o->ObjectName = ReadStr(s);
    o->SetCaption(ReadStr(s));
    // x goes into a local first because C++ leaves the evaluation order of function arguments
    // unspecified, and x must be read before y.
    const int x = Coordinate(ReadInt(s));
    o->move(x, Coordinate(ReadInt(s)));
    o->SetFont(ReadFont(s));
  } else if (auto* o = dynamic_cast<TTestImage*>(object)) {
    o->ObjectName = ReadStr(s);
    const int x = Coordinate(ReadInt(s));
    const int y = Coordinate(ReadInt(s));
    const int w = Extent(ReadInt(s));
    const int h = Extent(ReadInt(s));
    o->setGeometry(x, y, w, h);
    o->AutoSize = ReadBool(s);
    o->Center = ReadBool(s);
    o->Stretch = ReadBool(s);
    o->Transparent = ReadBool(s);
    if (ReadBool(s)) {
      TPicture picture;
      ReadGraphic(picture, s);
      o->SetPicture(picture);
    }
    // HasPicture is derived from what was actually loaded (content or a graphic object); the
    // stored flag only decided whether graphic data was read.
    o->SetHasPicture(!o->Picture().Empty() || o->Picture().Graphic());
  } else if (auto* o = dynamic_cast<TTestEdit*>(object)) {
    o->ObjectName = ReadStr(s);
    o->SetText(ReadStr(s));
    const int x = Coordinate(ReadInt(s));
    const int y = Coordinate(ReadInt(s));
    const int w = Extent(ReadInt(s));
    // Text fields and lists store no height, so they keep the height the creator gave them.
    o->setGeometry(x, y, w, o->height());
    o->SetFont(ReadFont(s));
  } else if (auto* o = dynamic_cast<TTestCheckBox*>(object)) {
    o->ObjectName = ReadStr(s);
    o->SetDesigning(true);
    o->SetCaption(ReadStr(s));
    const int x = Coordinate(ReadInt(s));
    o->move(x, Coordinate(ReadInt(s)));
    o->SetFont(ReadFont(s));
    o->SetChecked(ReadBool(s));
  } else if (auto* o = dynamic_cast<TTestMemo*>(object)) {
    o->ObjectName = ReadStr(s);
    o->SetLines(ReadStrings(s));
    const int x = Coordinate(ReadInt(s));
    const int y = Coordinate(ReadInt(s));
    const int w = Extent(ReadInt(s));
    const int h = Extent(ReadInt(s));
    o->setGeometry(x, y, w, h);
    o->SetFont(ReadFont(s));
  } else if (auto* o = dynamic_cast<TTestComboBox*>(object)) {
    o->ObjectName = ReadStr(s);
    o->Items = ReadStrings(s);
    // CorrectIndex is taken as stored, before the geometry, mirroring the write order.
    o->CorrectIndex = ReadInt(s);
    const int x = Coordinate(ReadInt(s));
    const int y = Coordinate(ReadInt(s));
    const int w = Extent(ReadInt(s));
    o->setGeometry(x, y, w, o->height());
    o->SetFont(ReadFont(s));
  }
}
