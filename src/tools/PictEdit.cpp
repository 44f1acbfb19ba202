// The picture editor dialog and the protocol by which the program's windows take in a picture.
#include "PictEdit.h"
#include "Dialogs.h"
#include "Errors.h"
#include "Metafile.h"
#include "StandardGraphics.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <algorithm>
#include <cmath>

// ---- preview ---------------------------------------------------------------------------------------------

TPictureView::TPictureView(QWidget* parent) : QWidget(parent) {}

// Draws the picture stretched over the whole widget, so the geometry Refresh gives this view
// through PreviewRect sets the preview's size and position.
void TPictureView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // A picture whose data fails only when drawn (a JPEG decodes on its first draw) shows nothing here:
  // an error out of painting would come back with every repaint.
  try {
    Picture.Draw(painter, rect());
  } catch (const std::exception&) {
  }
}

// With a one-pixel plain box frame, contentsRect is the panel inset by one pixel on each side; the
// dialog centres the "none" label and places the preview inside that rectangle.
TPicturePanel::TPicturePanel(QWidget* parent) : QFrame(parent) {
  setFrameStyle(QFrame::Box | QFrame::Plain);
  setLineWidth(1);
}

// Only the contents rectangle is filled, so the frame drawn last is never covered by the white
// ground or the hatch.
void TPicturePanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect client = contentsRect();
  painter.fillRect(client, Qt::white);
  // The hatch shows through transparent pictures and marks the part of the panel the picture leaves free.
  painter.fillRect(client, QBrush(Qt::black, Qt::DiagCrossPattern));
  drawFrame(&painter);
}

// Returns the preview's rectangle relative to the panel's contents; callers translate it by
// contentsRect().topLeft(). A picture that fits in PreviewMaxSize on both sides keeps its size and
// is centred. A larger one is scaled by the smaller ratio, which keeps its aspect and makes its
// longer side exactly PreviewMaxSize. For a picture 2M wide and M high, with M the maximum, the
// scale is min(M/2M, M/M) = 0.5, giving M by M/2. The centring offsets use integer division, so an
// odd leftover puts the extra pixel right or below.
QRect PreviewRect(int width, int height) {
  int w = width, h = height;
  if (width > PreviewMaxSize || height > PreviewMaxSize) {
    const double scale = std::min(double(PreviewMaxSize) / width, double(PreviewMaxSize) / height);
    // nearbyint rounds halves to even in the default rounding mode.
    w = int(std::nearbyint(width * scale));
    h = int(std::nearbyint(height * scale));
  }
  return QRect((PreviewMaxSize - w) / 2 + PreviewInset, (PreviewMaxSize - h) / 2 + PreviewInset, w, h);
}

// ---- info texts ------------------------------------------------------------------------------------------

namespace {
// Empty() alone is not enough: a graphic that has data but a zero width or height also counts as
// no picture. Refresh, the info texts and every command test this.
bool HasPicture(const TPicture& picture) {
  return !picture.Empty() && picture.Width() >= 1 && picture.Height() >= 1;
}

// 102400 is 100 times 1024: sizes up to it show in bytes, larger ones in whole kilobytes truncated
// by integer division, so 102401 bytes shows as "100 Kbytes".
constexpr int64_t ByteLimit = 102400;
} // namespace

// With no picture, every text stays empty, so Refresh blanks the labels. The colour count and size
// are filled only for a TDIB; other classes show just size and class name. For example, an 8-bit
// DIB gives "256 color", and a 32-bit one is capped at 24 bits and gives 16777216.
TPictureInfo PictureInfo(const TPicture& picture) {
  TPictureInfo info;
  if (!HasPicture(picture)) return info;
  const TGraphic& graphic = *picture.Graphic();
  info.Size = QStringLiteral("(%1x%2)").arg(graphic.Width()).arg(graphic.Height());
  info.ClassName = graphic.ClassName();
  if (const auto* dib = dynamic_cast<const TDIB*>(&graphic)) {
    // A 32-bit pixel holds 8 bits each of red, green and blue and an unused byte, so it shows as many
    // colours as a 24-bit one; 2 to the 32nd would also overflow the count a 32-bit label was made for.
    const int bits = std::min(dib->BitCount(), 24);
    info.BitCount = QStringLiteral("%1 color").arg(int64_t(1) << bits);
    const int64_t size = dib->PixelDataSize();
    info.BitSize = size <= ByteLimit ? QStringLiteral("%1 bytes").arg(size)
                                     : QStringLiteral("%1 Kbytes").arg(size / 1024);
  }
  return info;
}

// ---- file dialog filters ---------------------------------------------------------------------------------

namespace {
// Extension without the dot, and the text shown for it in the file dialogs.
struct TFileKind {
  const char* Extension;
  const char* Description;
};
// The kinds the open dialog lists, in its order; their descriptions also name the kinds when saving.
constexpr TFileKind OpenKinds[] = {{"dib", "Device Independent Bitmap"},
                                   {"jpg", "JPEG Image File"},
                                   {"jpeg", "JPEG Image File"},
                                   {"bmp", "Bitmaps"},
                                   {"ico", "Icons"},
                                   {"emf", "Enhanced Metafiles"},
                                   {"wmf", "Metafiles"}};

// Turns an extension into a dialog wildcard, e.g. "dib" becomes "*.dib".
QString Pattern(const QString& extension) {
  return QStringLiteral("*.") + extension;
}

// Uses the first OpenKinds entry with this extension, so "jpg" and "jpeg" both get the JPEG text.
// Extensions not listed there get the fallback, which PictureSaveFilter passes as the class
// description.
QString Description(const QString& extension, const QString& fallback) {
  for (const TFileKind& kind : OpenKinds)
    if (extension == QLatin1String(kind.Extension)) return QString::fromLatin1(kind.Description);
  return fallback;
}

// The extensions a picture is saved under, the default first: a plain metafile is a .wmf.
QStringList SaveExtensions(const TGraphic& graphic) {
  // An unregistered class gives no extensions. removeAll returns how many entries it removed, so
  // "wmf" moves to the front only when the class lists it and the metafile is not enhanced;
  // otherwise the class's own order stands.
  const TGraphicClass* graphicClass = FindGraphicClass(graphic.ClassName());
  if (!graphicClass) return {};
  QStringList extensions = graphicClass->Extensions;
  const auto* metafile = dynamic_cast<const TMetafile*>(&graphic);
  if (metafile && !metafile->Enhanced() && extensions.removeAll(QStringLiteral("wmf")))
    extensions.prepend(QStringLiteral("wmf"));
  return extensions;
}
} // namespace

// Puts an "All" entry holding every pattern before one entry per kind, joined by ";;" as Qt's file
// dialogs expect. For example, the text starts "All (*.dib *.jpg *.jpeg …)".
QString PictureOpenFilter() {
  QStringList patterns, filters;
  for (const TFileKind& kind : OpenKinds) {
    const QString pattern = Pattern(QLatin1String(kind.Extension));
    patterns << pattern;
    filters << QStringLiteral("%1 (%2)").arg(QLatin1String(kind.Description), pattern);
  }
  filters.prepend(QStringLiteral("All (%1)").arg(patterns.join(QLatin1Char(' '))));
  return filters.join(QStringLiteral(";;"));
}

// A TDIB always gets the fixed bitmap filter. For other classes, graphicClass is dereferenced only
// inside the loop, which runs only when SaveExtensions found the class. The "All" entry is added
// only when there is more than one extension to choose from.
QString PictureSaveFilter(const TGraphic& graphic) {
  if (dynamic_cast<const TDIB*>(&graphic)) return QStringLiteral("Bitmap file(*.bmp *.dib)");
  const TGraphicClass* graphicClass = FindGraphicClass(graphic.ClassName());
  const QStringList extensions = SaveExtensions(graphic);
  QStringList patterns, filters;
  for (const QString& extension : extensions) {
    patterns << Pattern(extension);
    filters << QStringLiteral("%1 (%2)").arg(Description(extension, graphicClass->Description),
                                             Pattern(extension));
  }
  if (extensions.size() > 1) filters.prepend(QStringLiteral("All (%1)").arg(patterns.join(QLatin1Char(' '))));
  return filters.join(QStringLiteral(";;"));
}

// The default suffix for the save dialog: "bmp" for a TDIB, otherwise the first save extension, or
// empty when the class is unknown.
QString PictureSaveSuffix(const TGraphic& graphic) {
  if (dynamic_cast<const TDIB*>(&graphic)) return QStringLiteral("bmp");
  const QStringList extensions = SaveExtensions(graphic);
  return extensions.isEmpty() ? QString() : extensions.first();
}

// ---- the dialog ------------------------------------------------------------------------------------------

namespace {
// A null action or an action without data yields 0. Refresh switches only items with a nonzero
// tag, so separators and the paste item (tag 0) are left alone.
int Tag(const QAction* action) {
  return action ? action->data().toInt() : 0;
}

QAction* AddItem(QMenu* menu, const QString& caption, int tag, const QString& name) {
  QAction* action = menu->addAction(caption);
  action->setData(tag);
  action->setObjectName(name);
  return action;
}

// Tag 0 keeps separators out of Refresh's enabling loop.
QAction* AddSeparator(QMenu* menu, const QString& name) {
  QAction* action = menu->addSeparator();
  action->setData(0);
  action->setObjectName(name);
  return action;
}
} // namespace

// Children created later are stacked above their earlier siblings, so the preview view, created
// after the "none" label, is drawn over it. The label is sized with adjustSize before its centred
// position is computed from its width and height.
TPictureEditForm::TPictureEditForm(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Kép szerkesztése"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(410, 290);

  ImagePanel = new TPicturePanel(this);
  ImagePanel->setGeometry(8, 8, 241, 241);
  NoneLabel = new QLabel(QStringLiteral("(Nincs)"), ImagePanel);
  NoneLabel->setAutoFillBackground(true);
  NoneLabel->setBackgroundRole(QPalette::Base);
  {
    QPalette palette = NoneLabel->palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    NoneLabel->setPalette(palette);
  }
  NoneLabel->adjustSize();
  const QRect client = ImagePanel->contentsRect();
  NoneLabel->move(client.x() + (client.width() - NoneLabel->width()) / 2,
                  client.y() + (client.height() - NoneLabel->height()) / 2);
  // Starts as the full preview square; Refresh shrinks it to the picture's PreviewRect once there
  // is a picture.
  ViewBox = new TPictureView(ImagePanel);
  ViewBox->setGeometry(
      QRect(PreviewInset, PreviewInset, PreviewMaxSize, PreviewMaxSize).translated(client.topLeft()));

  LoadButton = new QPushButton(QStringLiteral("&Betöltés..."), this);
  LoadButton->setGeometry(8, 257, 75, 25);
  SaveButton = new QPushButton(QStringLiteral("&Mentés..."), this);
  SaveButton->setGeometry(91, 257, 75, 25);
  ClearButton = new QPushButton(QStringLiteral("&Törlés"), this);
  ClearButton->setGeometry(174, 257, 75, 25);

  SizeLabel = new QLabel(this);
  SizeLabel->setGeometry(262, 10, 140, 16);
  ClassNameLabel = new QLabel(this);
  ClassNameLabel->setGeometry(262, 28, 140, 16);
  BitCountLabel = new QLabel(this);
  BitCountLabel->setGeometry(262, 46, 140, 16);
  BitSizeLabel = new QLabel(this);
  BitSizeLabel->setGeometry(262, 64, 140, 16);
  ConvertToDIB = new QPushButton(QStringLiteral("&Konvertálás DIB-be"), this);
  ConvertToDIB->setGeometry(262, 88, 140, 25);
  // Hidden until a greyscale conversion reports its start through Progress.
  ProgressBar = new QProgressBar(this);
  ProgressBar->setGeometry(262, 124, 140, 18);
  ProgressBar->setRange(0, 100);
  ProgressBar->hide();

  OkButton = new QPushButton(QStringLiteral("OK"), this);
  OkButton->setGeometry(262, 257, 68, 25);
  OkButton->setDefault(true);
  CancelButton = new QPushButton(QStringLiteral("Mégse"), this);
  CancelButton->setGeometry(334, 257, 68, 25);

  PopupMenu1 = new QMenu(this);
  geConvertColorMenu = PopupMenu1->addMenu(QStringLiteral("&Színmélység"));
  geConvertColor = geConvertColorMenu->menuAction();
  // The submenus' own actions carry tag 1, so Refresh enables or disables each whole submenu along
  // with the picture.
  geConvertColor->setData(1);
  geConvertColor->setObjectName(QStringLiteral("geConvertColor"));
  // Each item's tag is the target bit count that geConvertColorClick or geGreyscaleClick passes
  // on.
  N15 = AddItem(geConvertColorMenu, QStringLiteral("2 szín"), 1, QStringLiteral("N15"));
  N41 = AddItem(geConvertColorMenu, QStringLiteral("16 szín"), 4, QStringLiteral("N41"));
  N21 = AddItem(geConvertColorMenu, QStringLiteral("256 szín"), 8, QStringLiteral("N21"));
  N22 = AddItem(geConvertColorMenu, QStringLiteral("24 bites szín"), 24, QStringLiteral("N22"));
  geGreyscaleMenu = PopupMenu1->addMenu(QStringLiteral("Szü&rkeskála"));
  geGreyscale = geGreyscaleMenu->menuAction();
  geGreyscale->setData(1);
  geGreyscale->setObjectName(QStringLiteral("geGreyscale"));
  N11 = AddItem(geGreyscaleMenu, QStringLiteral("2 szín"), 1, QStringLiteral("N11"));
  N12 = AddItem(geGreyscaleMenu, QStringLiteral("16 szín"), 4, QStringLiteral("N12"));
  N13 = AddItem(geGreyscaleMenu, QStringLiteral("256 szín"), 8, QStringLiteral("N13"));
  N14 = AddItem(geGreyscaleMenu, QStringLiteral("24 bites szín"), 24, QStringLiteral("N14"));
  geNegative = AddItem(PopupMenu1, QStringLiteral("&Negatív"), 1, QStringLiteral("geNegative"));
  N1 = AddSeparator(PopupMenu1, QStringLiteral("N1"));
  geCompress = AddItem(PopupMenu1, QStringLiteral("&Tömörítés"), 1, QStringLiteral("geCompress"));
  geDecompress = AddItem(PopupMenu1, QStringLiteral("&Kitömörítés"), 1, QStringLiteral("geDecompress"));
  N3 = AddSeparator(PopupMenu1, QStringLiteral("N3"));
  geCopy = AddItem(PopupMenu1, QStringLiteral("&Másol"), 1, QStringLiteral("geCopy"));
  geCopy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
  // Tag 0 keeps paste out of Refresh: it depends on the clipboard and is set by PopupMenu1Popup.
  gePaste = AddItem(PopupMenu1, QStringLiteral("&Beilleszt"), 0, QStringLiteral("gePaste"));
  gePaste->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));

  // Every command runs guarded: a picture error ends it with the error box and the dialog stays usable.
  auto guarded = [this](void (TPictureEditForm::*handler)()) {
    // Wraps a member handler into a slot that runs it through RunGuarded.
    return [this, handler] { RunGuarded([this, handler] { (this->*handler)(); }); };
  };
  connect(LoadButton, &QPushButton::clicked, this, guarded(&TPictureEditForm::LoadButtonClick));
  connect(SaveButton, &QPushButton::clicked, this, guarded(&TPictureEditForm::SaveButtonClick));
  connect(ClearButton, &QPushButton::clicked, this, guarded(&TPictureEditForm::ClearButtonClick));
  connect(ConvertToDIB, &QPushButton::clicked, this, guarded(&TPictureEditForm::ConvertToDIBClick));
  connect(OkButton, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
  // Each slot captures its own action, so the handler reads the bit count from that item's tag.
  for (QAction* item : {N15, N41, N21, N22})
    connect(item, &QAction::triggered, this,
            [this, item] { RunGuarded([this, item] { geConvertColorClick(item); }); });
  for (QAction* item : {N11, N12, N13, N14})
    connect(item, &QAction::triggered, this,
            [this, item] { RunGuarded([this, item] { geGreyscaleClick(item); }); });
  connect(geNegative, &QAction::triggered, this, guarded(&TPictureEditForm::geNegativeClick));
  connect(geCompress, &QAction::triggered, this, guarded(&TPictureEditForm::geCompressClick));
  connect(geDecompress, &QAction::triggered, this, guarded(&TPictureEditForm::geDecompressClick));
  connect(geCopy, &QAction::triggered, this, guarded(&TPictureEditForm::geCopyClick));
  connect(gePaste, &QAction::triggered, this, guarded(&TPictureEditForm::GePasteClick));

  // The menu's shortcuts work in the whole dialog. The menu's items are only enabled while it is open, so
  // the keys look at the picture and the clipboard as they are when pressed.
  auto* copyKey = new QShortcut(geCopy->shortcut(), this);
  connect(copyKey, &QShortcut::activated, this, [this] {
    if (HasPicture(Picture())) RunGuarded([this] { geCopyClick(); });
  });
  auto* pasteKey = new QShortcut(gePaste->shortcut(), this);
  connect(pasteKey, &QShortcut::activated, this, [this] {
    // Re-reads the clipboard first, so the enabled state tested next is current.
    PopupMenu1Popup();
    if (gePaste->isEnabled()) RunGuarded([this] { GePasteClick(); });
  });

  // Sets the labels and enabled states for the empty picture the new form starts with.
  Refresh();
}

void TPictureEditForm::SetPicture(const TPicture& picture) {
  Picture() = picture;
  Refresh();
}

// Reads the picture once and brings all views of it up to date: the info labels, the "none" label,
// the buttons, the tagged menu items and the preview geometry. With no picture, the view keeps its
// previous geometry, and the "none" label shows instead.
void TPictureEditForm::Refresh() {
  const TPicture& picture = Picture();
  const bool has = HasPicture(picture);
  const TPictureInfo info = PictureInfo(picture);
  SizeLabel->setText(info.Size);
  ClassNameLabel->setText(info.ClassName);
  BitCountLabel->setText(info.BitCount);
  BitSizeLabel->setText(info.BitSize);
  NoneLabel->setVisible(!has);
  ClearButton->setEnabled(has);
  SaveButton->setEnabled(has);
  // Conversion is offered only for a picture that is not already a TDIB.
  ConvertToDIB->setEnabled(has && !dynamic_cast<const TDIB*>(picture.Graphic()));
  for (QAction* item : PopupMenu1->actions())
    if (Tag(item) != 0) item->setEnabled(has);
  if (has)
    ViewBox->setGeometry(
        PreviewRect(picture.Width(), picture.Height()).translated(ImagePanel->contentsRect().topLeft()));
  ViewBox->update();
}

void TPictureEditForm::FormShow() {
  Refresh();
  CancelButton->setFocus();
}

void TPictureEditForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

// The paste item's state is refreshed just before the menu opens.
void TPictureEditForm::contextMenuEvent(QContextMenuEvent* event) {
  PopupMenu1Popup();
  PopupMenu1->exec(event->globalPos());
}

void TPictureEditForm::LoadButtonClick() {
  // An empty name means the dialog was cancelled.
  const QString fileName = Dialogs().GetOpenPictureName(QString(), QString(), PictureOpenFilter());
  if (fileName.isEmpty()) return;
  // The holder keeps its picture when the file cannot be loaded; the error ends the command.
  Picture().LoadFromFile(fileName);
  Refresh();
}

void TPictureEditForm::SaveButtonClick() {
  const TGraphic* graphic = Picture().Graphic();
  // graphic is dereferenced only after this check confirms there is a picture.
  if (!HasPicture(Picture())) return;
  const QString fileName = Dialogs().GetSaveFileName(QString(), QString(), PictureSaveFilter(*graphic),
                                                     PictureSaveSuffix(*graphic));
  if (fileName.isEmpty()) return;
  graphic->SaveToFile(fileName);
}

void TPictureEditForm::ClearButtonClick() {
  Picture().Clear();
  Refresh();
}

// Does nothing without a picture or when it already is a TDIB. Assign keeps a bitmap's own depth
// and draws other kinds at 24 bits on black.
void TPictureEditForm::ConvertToDIBClick() {
  const TGraphic* graphic = Picture().Graphic();
  if (!HasPicture(Picture()) || dynamic_cast<const TDIB*>(graphic)) return;
  auto dib = std::make_unique<TDIB>();
  dib->Assign(graphic);
  Picture().SetGraphic(std::move(dib));
  Refresh();
}

// Every conversion command first turns the picture into a TDIB, then works on it. Returns null
// when there is no picture. The 8-8-8 format applies to the next new image the conversion creates,
// not to the current one.
TDIB* TPictureEditForm::PrepareDIB(bool eightBitsPerColour) {
  ConvertToDIBClick();
  auto* dib = dynamic_cast<TDIB*>(Picture().Graphic());
  if (!dib || !HasPicture(Picture())) return nullptr;
  if (eightBitsPerColour) dib->SetPixelFormat(TPixelFormat(8, 8, 8));
  return dib;
}

void TPictureEditForm::geConvertColorClick(QAction* sender) {
  if (TDIB* dib = PrepareDIB(true)) dib->SetBitCount(Tag(sender));
  Refresh();
}

// The scope's destructor also runs when Greyscale throws, so the callback is cleared and the bar
// hidden before RunGuarded reports the error.
void TPictureEditForm::geGreyscaleClick(QAction* sender) {
  if (TDIB* dib = PrepareDIB(true)) {
    // The callback must not outlive the command: the picture goes back to the caller on OK.
    struct TProgressScope {
      TDIB* Dib;
      QProgressBar* Bar;
      ~TProgressScope() {
        Dib->OnProgress = nullptr;
        Bar->hide();
      }
    } scope{dib, ProgressBar};
    dib->OnProgress = [this](const QString&, TProgressStage stage, int percent, bool, const QRect&) {
      Progress(stage, percent);
    };
    dib->Greyscale(Tag(sender));
  }
  Refresh();
}

// Starting shows and resets the bar. The percentage is clamped into the bar's 0 to 100 range, so a
// value outside it never reaches setValue.
void TPictureEditForm::Progress(TProgressStage stage, int percent) {
  if (stage == TProgressStage::Starting) {
    ProgressBar->show();
    ProgressBar->reset();
  }
  ProgressBar->setValue(std::clamp(percent, 0, 100));
  // No event loop runs during the conversion: paint the bar now so that a long one shows it moving.
  if (ProgressBar->isVisible()) ProgressBar->repaint();
}

void TPictureEditForm::geNegativeClick() {
  if (TDIB* dib = PrepareDIB(false)) dib->Negative();
  Refresh();
}

void TPictureEditForm::geCompressClick() {
  if (TDIB* dib = PrepareDIB(false)) dib->Compress();
  Refresh();
}

void TPictureEditForm::geDecompressClick() {
  if (TDIB* dib = PrepareDIB(false)) dib->Decompress();
  Refresh();
}

void TPictureEditForm::geCopyClick() {
  // Copies the current graphic in whatever class it has; no conversion to a DIB happens here.
  if (HasPicture(Picture())) CopyPictureToClipboard(*Picture().Graphic());
}

// When the clipboard yields no picture, the error ends the command through RunGuarded and the
// current picture stays as it was.
void TPictureEditForm::GePasteClick() {
  std::unique_ptr<TGraphic> graphic = PictureFromClipboard();
  if (!graphic) throw EInvalidGraphic(QStringLiteral("Unsupported clipboard format"));
  Picture().SetGraphic(std::move(graphic));
  Refresh();
}

void TPictureEditForm::PopupMenu1Popup() {
  gePaste->setEnabled(ClipboardHasPicture());
}

// The caller's picture is copied in, and copied back only when the dialog is accepted; on cancel
// it is untouched. The form may be reused, so its picture is cleared and its labels reset after
// every run.
bool RunPictureEditor(TPictureEditForm& form, TPicture& picture) {
  form.SetPicture(picture);
  const bool accepted = Dialogs().Exec(&form) == QDialog::Accepted;
  if (accepted) picture = form.Picture();
  // The editor holds no picture between uses.
  form.Picture().Clear();
  form.Refresh();
  return accepted;
}
