// The six kinds of question objects. Each is a widget of the design surface and at the same time the
// stored data of the object: its name, texts, geometry, font and kind-specific fields.
#pragma once
#include "Font.h"
#include "Graphics.h"
#include "TestCheckBox.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStringList>
#include <QWidget>
#include <cstdint>

class TTestQuery;

// Kind tags as stored in question records.
enum TObjectKind : uint8_t {
  okLabel = 0,
  okImage = 1,
  okEdit = 2,
  okCheckBox = 3,
  okMemo = 4,
  okComboBox = 5,
  okNone = 255
};

// What every question object carries beside its widget: the object name and the stored font.
class TTestObject {
public:
  virtual ~TTestObject();
  QString ObjectName;
  virtual TObjectKind Kind() const = 0;
  // The widget this object is.
  virtual QWidget* Widget() = 0;

  // Left and top on the design surface.
  int Left() { return Widget()->x(); }
  int Top() { return Widget()->y(); }
  void SetLeft(int x) { Widget()->move(x, Top()); }
  void SetTop(int y) { Widget()->move(Left(), y); }
};

// Objects that carry a font (all but the picture). Setting it applies the face and the colour to the widget.
class TFontedObject : public TTestObject {
public:
  const TFont& Font() const { return font_; }
  void SetFont(const TFont& font);

protected:
  // Called after the font changed, for objects whose size follows the font.
  virtual void FontChanged() {}

private:
  TFont font_;
};

class TTestLabel : public QLabel, public TFontedObject {
  Q_OBJECT
public:
  explicit TTestLabel(QWidget* parent = nullptr);
  TObjectKind Kind() const override { return okLabel; }
  QWidget* Widget() override { return this; }
  QString Caption() const { return text(); }
  // The size follows the text.
  void SetCaption(const QString& caption);

protected:
  void FontChanged() override { adjustSize(); }
};

class TTestEdit : public QLineEdit, public TFontedObject {
  Q_OBJECT
public:
  explicit TTestEdit(QWidget* parent = nullptr);
  TObjectKind Kind() const override { return okEdit; }
  QWidget* Widget() override { return this; }
  QString Text() const { return text(); }
  void SetText(const QString& value) { setText(value); }

protected:
  // The height follows the font.
  void FontChanged() override;
};

class TTestMemo : public QPlainTextEdit, public TFontedObject {
  Q_OBJECT
public:
  explicit TTestMemo(QWidget* parent = nullptr);
  TObjectKind Kind() const override { return okMemo; }
  QWidget* Widget() override { return this; }
  QStringList Lines() const;
  void SetLines(const QStringList& lines);
};

class TTestCheckBox : public TCustomTestCheckBox, public TFontedObject {
  Q_OBJECT
public:
  explicit TTestCheckBox(QWidget* parent = nullptr);
  TObjectKind Kind() const override { return okCheckBox; }
  QWidget* Widget() override { return this; }
};

class TTestImage : public QWidget, public TTestObject {
  Q_OBJECT
public:
  // The picture control's defaults: 105 x 105, no picture.
  explicit TTestImage(QWidget* parent = nullptr);
  TObjectKind Kind() const override { return okImage; }
  QWidget* Widget() override { return this; }

  const TPicture& Picture() const { return picture_; }
  // Takes a copy of the picture; HasPicture follows whether one is now held.
  void SetPicture(const TPicture& picture);
  bool HasPicture() const { return hasPicture_; }
  void SetHasPicture(bool value) { hasPicture_ = value; }
  // Read at every paint: with AutoSize the object takes the picture's size, Stretch fills the object,
  // Center centres the picture, Transparent leaves out a bitmap's bottom-left colour.
  bool AutoSize = false;
  bool Center = false;
  bool Stretch = false;
  bool Transparent = false;
  // Applies AutoSize now (the paint does it too).
  void AdjustSize();
  // Where the picture is drawn inside the object.
  QRect PictureRect() const;

protected:
  void paintEvent(QPaintEvent* event) override;
  // Without a picture: the button face with a one-pixel black dashed outline at the current size.
  void DrawPlaceholder(QPainter& painter);

private:
  TPicture picture_;
  bool hasPicture_ = false;
};

class TTestComboBox : public QWidget, public TFontedObject {
  Q_OBJECT
public:
  // A white box with a sunken edge, 21 high, showing the correct item and the button picture.
  explicit TTestComboBox(QWidget* parent = nullptr);
  TObjectKind Kind() const override { return okComboBox; }
  QWidget* Widget() override { return this; }

  QImage ButtonBitmap;
  QStringList Items;
  int32_t CorrectIndex = 0;

  // Width of the sunken edge on each side; the inner area lies inside it.
  static constexpr int BorderWidth = 2;
  QRect InnerRect() const;
  // The height follows the font: the text height of "H" + 10, the edge included.
  void AdjustHeight();

protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;
  void FontChanged() override;
};

// The question object behind a widget, or null for anything else (the surface, a handle, none).
TTestObject* AsTestObject(QObject* object);
// Kind tag 0..5 of a question object, 255 for anything else.
TObjectKind ObjectKind(QObject* object);
// The object name of a question object; empty for anything else.
QString GetObjectName(QObject* object);
// Base of the names given to new objects of a kind ("Címke", "Kép", ...).
QString NameBase(TObjectKind kind);
// base + "_" + n for the first n = 1, 2, ... that no object of the question carries (case ignored).
QString MakeUniqueName(const TTestQuery& query, const QString& base);

// Correct-answer objects of a question: every combo box and every ticked check box.
int CorrectAnswerCount(const TTestQuery& query);
int CountOfKind(const TTestQuery& query, TObjectKind kind);

// Whether an object of the kind may join the question: a question never mixes check boxes and combo
// boxes, and holds more than one combo box only while MultipleAnswers is set.
enum class TPlacementRule { Allowed, MixesCheckAndCombo, SecondComboBox };
TPlacementRule CheckPlacementRule(const TTestQuery& query, TObjectKind kind);
