// The inspector: the object list of the current question and the book of property pages, one for the
// question itself, one per object kind and an empty one. Filling it is display only; what an edit of a
// field does is connected by the main window.
#pragma once
#include "Document.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QToolButton;
class TNumberEdit;

// The object list's entry for the question's own properties.
extern const QString QueryEntry;

class TInspector : public QWidget {
  Q_OBJECT
public:
  explicit TInspector(QWidget* parent = nullptr);

  QComboBox* ObjectList;
  QStackedWidget* Notebook;
  QWidget* NilPage;
  QWidget* QueryPage;
  QWidget* LabelPage;
  QWidget* EditPage;
  QWidget* MemoPage;
  QWidget* ImagePage;
  QWidget* CheckBoxPage;
  QWidget* ComboBoxPage;

  // QueryPage
  TNumberEdit* PontEdit;
  QCheckBox* Idore;
  TNumberEdit* IdoreValue;
  QCheckBox* TobbJo;
  QPushButton* BackgroundSetup;
  QPushButton* QueryFontOpen;
  QToolButton* QueryFontColorOpen;
  QToolButton* QueryFontColorPick;

  // LabelPage
  QLineEdit* LabelNameEdit;
  QLineEdit* LabelCaptionEdit;
  QLineEdit* LabelFontEdit;
  QPushButton* LabelFontOpen;
  QFrame* LabelFontColor;
  QToolButton* LabelFontColorOpen;
  QToolButton* LabelFontColorPick;
  TNumberEdit* LabelX;
  TNumberEdit* LabelY;

  // EditPage
  QLineEdit* EditNameEdit;
  QLineEdit* EditTextEdit;
  QLineEdit* EditFontEdit;
  QPushButton* EditFontOpen;
  QFrame* EditFontColor;
  QToolButton* EditFontColorOpen;
  QToolButton* EditFontColorPick;
  TNumberEdit* EditX;
  TNumberEdit* EditY;
  TNumberEdit* EditW;

  // MemoPage
  QLineEdit* MemoNameEdit;
  QPushButton* MemoEditLines;
  QLineEdit* MemoFontEdit;
  QPushButton* MemoFontOpen;
  QFrame* MemoFontColor;
  QToolButton* MemoFontColoOpen;
  QToolButton* MemoFontColorPick;
  TNumberEdit* MemoX;
  TNumberEdit* MemoY;
  TNumberEdit* MemoW;
  TNumberEdit* MemoH;

  // ImagePage
  QLineEdit* ImageNameEdit;
  QToolButton* ImageOpenImage;
  QPushButton* ImageClearImage;
  TNumberEdit* ImageX;
  TNumberEdit* ImageY;
  TNumberEdit* ImageW;
  TNumberEdit* ImageH;
  QCheckBox* ImageAutoS;
  QCheckBox* ImageCenter;
  QCheckBox* ImageStretch;
  QCheckBox* ImageTrans;

  // CheckBoxPage
  QLineEdit* CheckNameEdit;
  QLineEdit* CheckCaptionEdit;
  QLineEdit* CheckFontEdit;
  QPushButton* CheckFontOpen;
  QFrame* CheckFontColor;
  QToolButton* CheckFontColorOpen;
  QToolButton* CheckFontColorPick;
  TNumberEdit* CheckX;
  TNumberEdit* CheckY;
  QCheckBox* CheckJo;

  // ComboBoxPage
  QLineEdit* ComboNameEdit;
  QPushButton* ComboEditItems;
  QLineEdit* ComboFontEdit;
  QPushButton* ComboFontOpen;
  QFrame* ComboFontColor;
  QToolButton* ComboFontColorOpen;
  QToolButton* ComboFontColorPick;
  TNumberEdit* ComboX;
  TNumberEdit* ComboY;
  TNumberEdit* ComboW;
  QComboBox* ComboJoEdit;

  // The number fields of the pages (their step buttons are hidden; Up and Down step them).
  QList<TNumberEdit*> NumberFields() const;

  // Object list: the question's entry first, then the object names in alphabetical order.
  void RebuildObjectList(const TTestQuery& query);
  void AddObjectName(const QString& name);
  void RemoveObjectName(const QString& name);
  // Moves the list's choice to the entry (none for an empty string), without running its reaction.
  void ChooseEntry(const QString& entry);

  // Shows the page of the item and sets its fields from it, without running any edit reaction.
  void Fill(const TSelection& item);

  // The colour a colour panel shows.
  static void SetPanelColor(QFrame* panel, const QColor& color);
  static QColor PanelColor(const QFrame* panel);
};
