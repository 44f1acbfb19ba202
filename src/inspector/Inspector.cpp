// Inspector pages and their fill.
#include "Inspector.h"
#include "Colors.h"
#include "NumberEdit.h"
#include "TestObjects.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>
#include <vector>

// The entry that selects the question itself; the object list always keeps it at index 0.
const QString QueryEntry = QStringLiteral(">> Kérdés tulajdonságai <<");

namespace {
void Hint(QWidget* w, const QString& hint) {
  // An empty hint sets no tooltip; any other hint stays up for 15 seconds.
  if (hint.isEmpty())
    return;
  w->setToolTip(hint);
  w->setToolTipDuration(15000);
}

QFormLayout* PageLayout(QWidget* page) {
  // The layout shared by every page: labels are right-aligned beside their fields, and fields
  // stretch to the page width.
  auto* form = new QFormLayout(page);
  form->setContentsMargins(4, 6, 4, 4);
  form->setHorizontalSpacing(4);
  form->setVerticalSpacing(5);
  form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
  form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
  return form;
}

QLineEdit* NameField(QWidget* page) {
  auto* e = new QLineEdit(page);
  // Name fields only display the object's name; it cannot be typed here.
  e->setReadOnly(true);
  e->setFocusPolicy(Qt::ClickFocus); // skipped by Tab
  return e;
}

TNumberEdit* Number(QWidget* page, const QString& hint, int maxLength) {
  auto* e = new TNumberEdit(page);
  // maxLength caps how many characters can be typed. Callers set a value range separately, only
  // where they need one.
  e->setMaxLength(maxLength);
  Hint(e, hint);
  return e;
}

// Small pictures of the inspector's picture buttons, drawn here: a colour palette, a pipette for the
// screen colour picker, and a picture frame.
QIcon Glyph(const char* kind) {
  QPixmap pm(16, 16);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  // Any kind other than "palette" and "pipette", such as "picture", gets the picture-frame glyph.
  if (qstrcmp(kind, "palette") == 0) {
    p.setPen(QColor(60, 60, 60));
    p.setBrush(QColor(235, 215, 170));
    p.drawEllipse(1, 2, 14, 12);
    const QColor dots[] = {Qt::red, QColor(0, 160, 0), Qt::blue, QColor(240, 200, 0)};
    const QPoint at[] = {{4, 5}, {8, 4}, {11, 7}, {5, 9}};
    for (int i = 0; i < 4; ++i) {
      p.setPen(Qt::NoPen);
      p.setBrush(dots[i]);
      p.drawEllipse(at[i], 2, 2);
    }
  } else if (qstrcmp(kind, "pipette") == 0) {
    p.setPen(QPen(QColor(40, 40, 40), 2));
    p.drawLine(3, 13, 10, 6);
    p.setBrush(QColor(40, 40, 40));
    p.drawEllipse(QPoint(12, 4), 3, 3);
  } else {
    p.setPen(QColor(40, 40, 40));
    p.setBrush(QColor(170, 210, 250));
    p.drawRect(1, 2, 13, 11);
    p.setBrush(QColor(60, 150, 60));
    p.drawPolygon(QPolygon({{2, 13}, {6, 7}, {9, 11}, {11, 9}, {14, 13}}));
  }
  return QIcon(pm);
}

QToolButton* PictureButton(QWidget* page, const char* glyph, const QString& hint) {
  auto* b = new QToolButton(page);
  b->setIcon(Glyph(glyph));
  b->setFixedSize(22, 22);
  Hint(b, hint);
  return b;
}

QPushButton* DotsButton(QWidget* page, const QString& hint) {
  auto* b = new QPushButton(QStringLiteral("..."), page);
  b->setFixedSize(24, 22);
  Hint(b, hint);
  return b;
}

// Font name field with its "..." button in one row.
QWidget* FontRow(QWidget* page, QLineEdit*& field, QPushButton*& button, const QString& hint) {
  // The field and the button are handed back through the reference parameters so the constructor
  // can store them, and the field takes the spare width of the row.
  auto* row = new QWidget(page);
  auto* h = new QHBoxLayout(row);
  h->setContentsMargins(0, 0, 0, 0);
  h->setSpacing(2);
  field = new QLineEdit(row);
  field->setReadOnly(true);
  button = DotsButton(row, hint);
  h->addWidget(field, 1);
  h->addWidget(button);
  return row;
}

// Colour panel with the colour dialog and screen picker buttons.
QWidget* ColorRow(QWidget* page, QFrame*& panel, QToolButton*& open, QToolButton*& pick, const QString& hint) {
  auto* row = new QWidget(page);
  auto* h = new QHBoxLayout(row);
  h->setContentsMargins(0, 0, 0, 0);
  h->setSpacing(2);
  // The panel shows a colour through its palette's Window role, painted because auto-fill is on.
  // SetPanelColor and PanelColor use that same role.
  panel = new QFrame(row);
  panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  panel->setLineWidth(1);
  panel->setFixedSize(40, 20);
  panel->setAutoFillBackground(true);
  // The palette button carries the row's hint; the pipette button gets an empty one, so it has no
  // tooltip.
  open = PictureButton(row, "palette", hint);
  pick = PictureButton(row, "pipette", QString());
  h->addWidget(panel);
  h->addWidget(open);
  h->addWidget(pick);
  h->addStretch(1);
  return row;
}

// A tick box with its caption on the left of the box, taking a whole row of the page.
QCheckBox* TickLeft(QWidget* page, const QString& caption, const QString& hint) {
  auto* c = new QCheckBox(caption, page);
  // Right-to-left direction puts the caption before the box, on its left.
  c->setLayoutDirection(Qt::RightToLeft);
  Hint(c, hint);
  return c;
}
} // namespace

// Every page is built once here and stacked. Fill later only switches pages and sets values in
// these fields.
TInspector::TInspector(QWidget* parent) : QWidget(parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(2, 2, 2, 2);
  column->setSpacing(4);
  // The question entry comes first, then the object names; Fill keeps the choice here in step with
  // the page it shows.
  ObjectList = new QComboBox(this);
  ObjectList->setEditable(false);
  ObjectList->setMaxVisibleItems(12);
  Hint(ObjectList, QStringLiteral("Kérdés objektumainak listája"));
  column->addWidget(ObjectList);
  // The stacked pages take all the height below the list.
  Notebook = new QStackedWidget(this);
  column->addWidget(Notebook, 1);

  // The blank page, shown while nothing is selected.
  NilPage = new QWidget;

  QueryPage = new QWidget;
  {
    auto* f = PageLayout(QueryPage);
    PontEdit = Number(QueryPage, QStringLiteral("Kérdésre kapható pontszám"), 4);
    // Points run from 0 to 5000, up to four digits.
    PontEdit->SetRange(0, 5000);
    f->addRow(QStringLiteral("Pontszám:"), PontEdit);
    Idore = new QCheckBox(QStringLiteral("Időre"), QueryPage);
    Hint(Idore, QStringLiteral("A kérdés időre megy, ha ez be van pipálva"));
    f->addRow(Idore);
    // The time field shares a row with its "mp" unit label.
    auto* timeRow = new QWidget(QueryPage);
    auto* th = new QHBoxLayout(timeRow);
    th->setContentsMargins(0, 0, 0, 0);
    IdoreValue = Number(timeRow, QStringLiteral("Kérdésre igénybevehető idő"), 4);
    // The time limit runs from 10 to 3600.
    IdoreValue->SetRange(10, 3600);
    th->addWidget(IdoreValue, 1);
    th->addWidget(new QLabel(QStringLiteral("mp"), timeRow));
    f->addRow(timeRow);
    TobbJo = new QCheckBox(QStringLiteral("Több jó válasz"), QueryPage);
    Hint(TobbJo, QStringLiteral("A kérdésen belül több jó válasz is lehet, ha ez be van pipálva"));
    f->addRow(TobbJo);
    BackgroundSetup = new QPushButton(QStringLiteral("Háttér beállítása"), QueryPage);
    Hint(BackgroundSetup, QStringLiteral("Kérdés hátterének beállítása"));
    f->addRow(BackgroundSetup);
    auto* line = new QFrame(QueryPage);
    line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    f->addRow(line);
    // The question-wide font and colour buttons show no current value, unlike the per-object font
    // and colour rows.
    QueryFontOpen = DotsButton(QueryPage, QString());
    f->addRow(QStringLiteral("Összes betűtípus:"), QueryFontOpen);
    auto* colors = new QWidget(QueryPage);
    auto* ch = new QHBoxLayout(colors);
    ch->setContentsMargins(0, 0, 0, 0);
    QueryFontColorOpen = PictureButton(colors, "palette", QString());
    QueryFontColorPick = PictureButton(colors, "pipette", QString());
    ch->addWidget(QueryFontColorOpen);
    ch->addWidget(QueryFontColorPick);
    ch->addStretch(1);
    f->addRow(QStringLiteral("Összes betűszín:"), colors);
  }

  LabelPage = new QWidget;
  {
    auto* f = PageLayout(LabelPage);
    LabelNameEdit = NameField(LabelPage);
    f->addRow(QStringLiteral("Név:"), LabelNameEdit);
    LabelCaptionEdit = new QLineEdit(LabelPage);
    // A label caption may be far longer than the 255 characters allowed for edit texts and check
    // box captions.
    LabelCaptionEdit->setMaxLength(32767);
    Hint(LabelCaptionEdit, QStringLiteral("Címke felirata"));
    f->addRow(QStringLiteral("Felirat:"), LabelCaptionEdit);
    f->addRow(QStringLiteral("Betűtípus:"), FontRow(LabelPage, LabelFontEdit, LabelFontOpen,
                                                      QStringLiteral("Címke betűtípusának megváltoztatása")));
    f->addRow(QStringLiteral("Betűszín:"), ColorRow(LabelPage, LabelFontColor, LabelFontColorOpen,
                                                     LabelFontColorPick,
                                                     QStringLiteral("Címke betűszínének megváltoztatása")));
    // Coordinates take up to three digits; no range is set for them here.
    LabelX = Number(LabelPage, QStringLiteral("Címke X koordinátája"), 3);
    LabelY = Number(LabelPage, QStringLiteral("Címke Y koordinátája"), 3);
    f->addRow(QStringLiteral("X:"), LabelX);
    f->addRow(QStringLiteral("Y:"), LabelY);
  }

  EditPage = new QWidget;
  {
    auto* f = PageLayout(EditPage);
    EditNameEdit = NameField(EditPage);
    f->addRow(QStringLiteral("Név:"), EditNameEdit);
    EditTextEdit = new QLineEdit(EditPage);
    EditTextEdit->setMaxLength(255);
    Hint(EditTextEdit, QStringLiteral("Szövegmező szövege"));
    f->addRow(QStringLiteral("Szöveg:"), EditTextEdit);
    f->addRow(QStringLiteral("Betűtípus:"), FontRow(EditPage, EditFontEdit, EditFontOpen,
                                                      QStringLiteral("Szövegmező betűtípusának megváltoztatása")));
    f->addRow(QStringLiteral("Betűszín:"), ColorRow(EditPage, EditFontColor, EditFontColorOpen, EditFontColorPick,
                                                     QStringLiteral("Szövegmező betűszínének megváltoztatása")));
    EditX = Number(EditPage, QStringLiteral("Szövegmező X koordinátája"), 3);
    EditY = Number(EditPage, QStringLiteral("Szövegmező Y koordinátája"), 3);
    EditW = Number(EditPage, QStringLiteral("Szövegmező szélessége"), 3);
    // Widths run from 50 to 640; memos and lists use the same range.
    EditW->SetRange(50, 640);
    f->addRow(QStringLiteral("X:"), EditX);
    f->addRow(QStringLiteral("Y:"), EditY);
    f->addRow(QStringLiteral("Szélesség:"), EditW);
  }

  MemoPage = new QWidget;
  {
    auto* f = PageLayout(MemoPage);
    MemoNameEdit = NameField(MemoPage);
    f->addRow(QStringLiteral("Név:"), MemoNameEdit);
    MemoEditLines = DotsButton(MemoPage, QStringLiteral("Szövegdoboz szövegének megváltoztatása"));
    f->addRow(QStringLiteral("Szöveg:"), MemoEditLines);
    f->addRow(QStringLiteral("Betűtípus:"), FontRow(MemoPage, MemoFontEdit, MemoFontOpen,
                                                      QStringLiteral("Szövegdoboz betűtípusának megváltoztatása")));
    f->addRow(QStringLiteral("Betűszín:"), ColorRow(MemoPage, MemoFontColor, MemoFontColoOpen, MemoFontColorPick,
                                                     QStringLiteral("Szövegdoboz betűszínének megváltoztatása")));
    MemoX = Number(MemoPage, QStringLiteral("Szövegdoboz X koordinátája"), 3);
    MemoY = Number(MemoPage, QStringLiteral("Szövegdoboz Y koordinátája"), 3);
    MemoW = Number(MemoPage, QStringLiteral("Szövegdoboz szélessége"), 3);
    MemoW->SetRange(50, 640);
    MemoH = Number(MemoPage, QStringLiteral("Szövegdoboz magassága"), 3);
    // Memo heights run from 40 to 300.
    MemoH->SetRange(40, 300);
    f->addRow(QStringLiteral("X:"), MemoX);
    f->addRow(QStringLiteral("Y:"), MemoY);
    f->addRow(QStringLiteral("Szélesség:"), MemoW);
    f->addRow(QStringLiteral("Magasság:"), MemoH);
  }

  ImagePage = new QWidget;
  {
    auto* f = PageLayout(ImagePage);
    ImageNameEdit = NameField(ImagePage);
    f->addRow(QStringLiteral("Név:"), ImageNameEdit);
    auto* row = new QWidget(ImagePage);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    // "picture" is not one of the named glyphs, so this button shows the picture frame.
    ImageOpenImage = PictureButton(row, "picture", QStringLiteral("Kép megnyitása"));
    ImageClearImage = new QPushButton(QStringLiteral("X"), row);
    ImageClearImage->setFixedSize(24, 22);
    Hint(ImageClearImage, QStringLiteral("Kép törlése"));
    h->addWidget(ImageOpenImage);
    h->addWidget(ImageClearImage);
    h->addStretch(1);
    f->addRow(QStringLiteral("Kép:"), row);
    ImageX = Number(ImagePage, QStringLiteral("Kép X koordinátája"), 3);
    ImageY = Number(ImagePage, QStringLiteral("Kép Y koordinátája"), 3);
    ImageW = Number(ImagePage, QStringLiteral("Kép szélessége"), 4);
    // Picture sizes take four digits to reach the 1..2048 range.
    ImageW->SetRange(1, 2048);
    ImageH = Number(ImagePage, QStringLiteral("Kép magassága"), 4);
    ImageH->SetRange(1, 2048);
    f->addRow(QStringLiteral("X:"), ImageX);
    f->addRow(QStringLiteral("Y:"), ImageY);
    f->addRow(QStringLiteral("Szélesség:"), ImageW);
    f->addRow(QStringLiteral("Magasság:"), ImageH);
    ImageAutoS = TickLeft(ImagePage, QStringLiteral("Autómatikus méretezés:"),
                          QStringLiteral("Autómatikus méretezés a megnyitott képhez"));
    ImageCenter = TickLeft(ImagePage, QStringLiteral("Kép középen:"),
                           QStringLiteral("A kép objektumhoz viszonyitva középen történő kirajzolása"));
    ImageStretch = TickLeft(ImagePage, QStringLiteral("Kép nyújtása:"),
                            QStringLiteral("A kép kinyújtása az objektum széleihez"));
    ImageTrans = TickLeft(ImagePage, QStringLiteral("Átlátszó:"),
                          QStringLiteral("Kép átlátszóvá tétele (átlátszó szín: a kép bal alsó sarka)"));
    // Each tick box takes a full row of its own, without a label column.
    for (QCheckBox* c : {ImageAutoS, ImageCenter, ImageStretch, ImageTrans})
      f->addRow(c);
  }

  CheckBoxPage = new QWidget;
  {
    auto* f = PageLayout(CheckBoxPage);
    CheckNameEdit = NameField(CheckBoxPage);
    f->addRow(QStringLiteral("Név:"), CheckNameEdit);
    CheckCaptionEdit = new QLineEdit(CheckBoxPage);
    CheckCaptionEdit->setMaxLength(255);
    Hint(CheckCaptionEdit, QStringLiteral("Jelölőnégyzet felirata"));
    f->addRow(QStringLiteral("Felirat:"), CheckCaptionEdit);
    f->addRow(QStringLiteral("Betűtípus:"),
              FontRow(CheckBoxPage, CheckFontEdit, CheckFontOpen,
                      QStringLiteral("Jelölőnégyzet betűtípusának megváltoztatása")));
    f->addRow(QStringLiteral("Betűszín:"),
              ColorRow(CheckBoxPage, CheckFontColor, CheckFontColorOpen, CheckFontColorPick,
                       QStringLiteral("Jelölőnégyzet betűszínének megváltoztatása")));
    CheckX = Number(CheckBoxPage, QStringLiteral("Jelölőnégyzet X koordinátája"), 3);
    CheckY = Number(CheckBoxPage, QStringLiteral("Jelölőnégyzet Y koordinátája"), 3);
    f->addRow(QStringLiteral("X:"), CheckX);
    f->addRow(QStringLiteral("Y:"), CheckY);
    CheckJo = TickLeft(CheckBoxPage, QStringLiteral("Jó válasz:"),
                       QStringLiteral("A kédésen belül a kiválasztott jelölőnégyzet lesz a jó válasz, ha ez be van "
                                      "pipálva"));
    f->addRow(CheckJo);
  }

  ComboBoxPage = new QWidget;
  {
    auto* f = PageLayout(ComboBoxPage);
    ComboNameEdit = NameField(ComboBoxPage);
    f->addRow(QStringLiteral("Név:"), ComboNameEdit);
    ComboEditItems = DotsButton(ComboBoxPage, QStringLiteral("Lista elemeinek megváltoztatása"));
    f->addRow(QStringLiteral("Elemek:"), ComboEditItems);
    f->addRow(QStringLiteral("Betűtípus:"), FontRow(ComboBoxPage, ComboFontEdit, ComboFontOpen,
                                                      QStringLiteral("Lista betűtípusának megváltoztatása")));
    f->addRow(QStringLiteral("Betűszín:"),
              ColorRow(ComboBoxPage, ComboFontColor, ComboFontColorOpen, ComboFontColorPick,
                       QStringLiteral("Lista betűszínének megváltoztatása")));
    ComboX = Number(ComboBoxPage, QStringLiteral("Lista X koordinátája"), 3);
    ComboY = Number(ComboBoxPage, QStringLiteral("Lista Y koordinátája"), 3);
    ComboW = Number(ComboBoxPage, QStringLiteral("Lista szélessége"), 3);
    ComboW->SetRange(50, 640);
    f->addRow(QStringLiteral("X:"), ComboX);
    f->addRow(QStringLiteral("Y:"), ComboY);
    f->addRow(QStringLiteral("Szélesség:"), ComboW);
    // The correct-answer chooser starts empty; Fill loads it with the selected list's items.
    ComboJoEdit = new QComboBox(ComboBoxPage);
    ComboJoEdit->setEditable(false);
    Hint(ComboJoEdit, QStringLiteral("A listában szereplő elemek közül a megoldás (a feladat megoldása)"));
    f->addRow(QStringLiteral("Jó válasz:"), ComboJoEdit);
  }

  // The stack order fixes the page indices: NilPage is 0, followed by the question page and the
  // six object pages.
  for (QWidget* page : {NilPage, QueryPage, LabelPage, EditPage, MemoPage, ImagePage, CheckBoxPage, ComboBoxPage})
    Notebook->addWidget(page);
  Notebook->setCurrentWidget(NilPage);
}

// All 20 number fields made in the constructor, grouped by kind rather than in page order.
QList<TNumberEdit*> TInspector::NumberFields() const {
  return {PontEdit, IdoreValue, LabelX, LabelY, EditX, EditY, EditW, ComboX, ComboY, ComboW,
          MemoX,    MemoY,      MemoW,  MemoH,  ImageX, ImageY, ImageW, ImageH, CheckX, CheckY};
}

void TInspector::RebuildObjectList(const TTestQuery& query) {
  // Signals are blocked so the rebuild fires no selection change. The question entry goes first,
  // AddObjectName puts each object name in its sorted place, and the list ends with nothing
  // chosen.
  const QSignalBlocker block(ObjectList);
  ObjectList->clear();
  ObjectList->addItem(QueryEntry);
  for (QWidget* o : query.Objects)
    AddObjectName(GetObjectName(o));
  ObjectList->setCurrentIndex(-1);
}

void TInspector::AddObjectName(const QString& name) {
  const QSignalBlocker block(ObjectList);
  // The chosen entry is remembered by its text, because the insertion shifts indices, and it is
  // chosen again afterwards; with nothing chosen the list stays that way.
  const QString chosen = ObjectList->currentIndex() >= 0 ? ObjectList->currentText() : QString();
  // The question's entry stays first; the names follow in the locale's alphabetical order.
  int i = 1;
  // Starting at 1 skips the question entry. With "Címke_1" and "Lista_1" listed, inserting "Kép_1"
  // passes "Címke_1" and stops before "Lista_1", landing at index 2. Because of <=, an equal name
  // goes after the existing ones.
  while (i < ObjectList->count() && QString::localeAwareCompare(ObjectList->itemText(i), name) <= 0)
    ++i;
  ObjectList->insertItem(i, name);
  if (chosen.isEmpty())
    ObjectList->setCurrentIndex(-1);
  else
    ObjectList->setCurrentIndex(ObjectList->findText(chosen, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void TInspector::RemoveObjectName(const QString& name) {
  const QSignalBlocker block(ObjectList);
  const int i = ObjectList->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
  // Index 0, the question entry, is never removed, and a name that is not found (-1) leaves the
  // list alone.
  if (i > 0)
    ObjectList->removeItem(i);
}

void TInspector::ChooseEntry(const QString& entry) {
  const QSignalBlocker block(ObjectList);
  // An empty entry clears the choice. A text not in the list also ends with nothing chosen, since
  // findText gives -1.
  ObjectList->setCurrentIndex(entry.isEmpty() ? -1
                                              : ObjectList->findText(entry, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void TInspector::SetPanelColor(QFrame* panel, const QColor& color) {
  // The colour is written into a copy of the palette and set back, so only the Window role
  // changes.
  QPalette pal = panel->palette();
  pal.setColor(QPalette::Window, color);
  panel->setPalette(pal);
}

QColor TInspector::PanelColor(const QFrame* panel) { return panel->palette().color(QPalette::Window); }

void TInspector::Fill(const TSelection& item) {
  // Display only: no edit reaction may run because a field was set here.
  const QList<QWidget*> fields = findChildren<QWidget*>();
  std::vector<std::unique_ptr<QSignalBlocker>> blockers;
  blockers.reserve(fields.size());
  for (QWidget* w : fields)
    blockers.push_back(std::make_unique<QSignalBlocker>(w));

  // Points, the time limit, widths and heights pass through the field's Clamped before they are
  // shown; coordinates are set as they are.
  auto number = [](TNumberEdit* e, int v) { e->SetValue(e->Clamped(v)); };
  // Shows the font's name in the row's field and its colour on the row's panel.
  auto font = [](QLineEdit* name, QFrame* panel, const TFont& f) {
    name->setText(f.Name);
    SetPanelColor(panel, ToQColor(f.Color));
  };

  // No selection means nothing chosen in the list and the blank page.
  if (item.IsNone()) {
    ChooseEntry(QString());
    Notebook->setCurrentWidget(NilPage);
    return;
  }
  if (item.IsQuery()) {
    ChooseEntry(QueryEntry);
    const TTestQuery& q = *item.QueryPtr();
    number(PontEdit, q.Points);
    Idore->setChecked(q.Timed);
    number(IdoreValue, q.TimeLimit);
    // The time field can be used only for a timed question; otherwise its background takes the
    // button-face colour.
    IdoreValue->setEnabled(q.Timed);
    QPalette pal = IdoreValue->palette();
    pal.setColor(QPalette::Base, q.Timed ? QColor(Qt::white) : ToQColor(clBtnFace));
    IdoreValue->setPalette(pal);
    TobbJo->setChecked(q.MultipleAnswers);
    Notebook->setCurrentWidget(QueryPage);
    return;
  }
  // The list follows the object's name. A widget that is not a question object gets an empty name,
  // so the list ends with nothing chosen, and the casts below fall through to the blank page.
  QWidget* w = item.ObjectPtr();
  ChooseEntry(GetObjectName(w));
  // The casts are tried in turn. Each question object matches exactly one branch, because no one
  // of the six classes derives from another.
  if (auto* o = dynamic_cast<TTestLabel*>(w)) {
    LabelNameEdit->setText(o->ObjectName);
    LabelCaptionEdit->setText(o->Caption());
    font(LabelFontEdit, LabelFontColor, o->Font());
    // The label page has no size fields, since the label's size follows its caption.
    LabelX->SetValue(o->x());
    LabelY->SetValue(o->y());
    Notebook->setCurrentWidget(LabelPage);
  } else if (auto* o = dynamic_cast<TTestEdit*>(w)) {
    EditNameEdit->setText(o->ObjectName);
    EditTextEdit->setText(o->Text());
    font(EditFontEdit, EditFontColor, o->Font());
    EditX->SetValue(o->x());
    EditY->SetValue(o->y());
    number(EditW, o->width());
    Notebook->setCurrentWidget(EditPage);
  } else if (auto* o = dynamic_cast<TTestMemo*>(w)) {
    // The memo page has no text field; its lines are edited through the "..." button.
    MemoNameEdit->setText(o->ObjectName);
    font(MemoFontEdit, MemoFontColor, o->Font());
    MemoX->SetValue(o->x());
    MemoY->SetValue(o->y());
    number(MemoW, o->width());
    number(MemoH, o->height());
    Notebook->setCurrentWidget(MemoPage);
  } else if (auto* o = dynamic_cast<TTestImage*>(w)) {
    ImageNameEdit->setText(o->ObjectName);
    ImageX->SetValue(o->x());
    ImageY->SetValue(o->y());
    number(ImageW, o->width());
    number(ImageH, o->height());
    ImageAutoS->setChecked(o->AutoSize);
    ImageCenter->setChecked(o->Center);
    ImageStretch->setChecked(o->Stretch);
    ImageTrans->setChecked(o->Transparent);
    // With AutoSize on, the picture sets the size, so width and height cannot be typed.
    ImageW->setEnabled(!o->AutoSize);
    ImageH->setEnabled(!o->AutoSize);
    Notebook->setCurrentWidget(ImagePage);
  } else if (auto* o = dynamic_cast<TTestCheckBox*>(w)) {
    CheckNameEdit->setText(o->ObjectName);
    CheckCaptionEdit->setText(o->Caption());
    font(CheckFontEdit, CheckFontColor, o->Font());
    CheckX->SetValue(o->x());
    CheckY->SetValue(o->y());
    // The tick mirrors whether this check box is ticked, the same state CorrectAnswerCount counts.
    CheckJo->setChecked(o->Checked());
    Notebook->setCurrentWidget(CheckBoxPage);
  } else if (auto* o = dynamic_cast<TTestComboBox*>(w)) {
    ComboNameEdit->setText(o->ObjectName);
    font(ComboFontEdit, ComboFontColor, o->Font());
    ComboX->SetValue(o->x());
    ComboY->SetValue(o->y());
    number(ComboW, o->width());
    // The chooser is cleared and refilled from the list's items each time; an index outside Items
    // shows no choice.
    ComboJoEdit->clear();
    ComboJoEdit->addItems(o->Items);
    ComboJoEdit->setCurrentIndex(o->CorrectIndex >= 0 && o->CorrectIndex < o->Items.size() ? o->CorrectIndex : -1);
    Notebook->setCurrentWidget(ComboBoxPage);
  } else {
    Notebook->setCurrentWidget(NilPage);
  }
}
