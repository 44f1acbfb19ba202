// The picture editor "Kép szerkesztése": every picture the program takes in (object pictures, backgrounds,
// test-type icons, layout samples) is loaded, previewed, converted to a TDIB and changed here.
#pragma once
#include "DIBImage.h"
#include "Graphics.h"

#include <QDialog>
#include <QFrame>
#include <QRect>
#include <QWidget>

class QAction;
class QContextMenuEvent;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;

// The preview: draws its picture stretched to its own size, nothing behind it.
class TPictureView : public QWidget {
  Q_OBJECT
public:
  explicit TPictureView(QWidget* parent = nullptr);
  TPicture Picture;

protected:
  void paintEvent(QPaintEvent* event) override;
};

// The white, single-bordered panel behind the preview, hatched with a black diagonal cross.
class TPicturePanel : public QFrame {
  Q_OBJECT
public:
  explicit TPicturePanel(QWidget* parent = nullptr);

protected:
  void paintEvent(QPaintEvent* event) override;
};

// The largest preview and its inset from the panel's client edge.
inline constexpr int PreviewMaxSize = 228;
inline constexpr int PreviewInset = 6;

// Where a picture of the given size is shown, relative to the panel's client edge: its own size up to
// 228 x 228, else scaled to fit (rounding halves to even), centred with the 6-pixel inset.
QRect PreviewRect(int width, int height);

// The info texts of a picture: "(WxH)", the class name, and for a TDIB the colour count and the pixel data
// size. All empty for no picture or an empty one.
struct TPictureInfo {
  QString Size, ClassName, BitCount, BitSize;
};
TPictureInfo PictureInfo(const TPicture& picture);

// The open dialog's filter, and the save dialog's filter and default suffix for a picture.
QString PictureOpenFilter();
QString PictureSaveFilter(const TGraphic& graphic);
QString PictureSaveSuffix(const TGraphic& graphic);

class TPictureEditForm : public QDialog {
  Q_OBJECT
public:
  explicit TPictureEditForm(QWidget* parent = nullptr);

  // The picture being edited (the preview's); the editor works on its own copy.
  TPicture& Picture() { return ViewBox->Picture; }
  // Puts a copy of the picture into the preview (none when the holder is empty) and refreshes.
  void SetPicture(const TPicture& picture);

  TPicturePanel* ImagePanel;
  TPictureView* ViewBox;
  QLabel* NoneLabel;
  QLabel* SizeLabel;
  QLabel* ClassNameLabel;
  QLabel* BitCountLabel;
  QLabel* BitSizeLabel;
  QPushButton* LoadButton;
  QPushButton* SaveButton;
  QPushButton* ClearButton;
  QPushButton* ConvertToDIB;
  QPushButton* OkButton;
  QPushButton* CancelButton;
  // Shown while a long conversion runs.
  QProgressBar* ProgressBar;

  // The pop-up menu of the whole dialog. The tag of an item (QAction::data) is the bit count for the colour
  // depth and greyscale items; on a top-level item a non-zero tag marks it as needing a picture.
  QMenu* PopupMenu1;
  QMenu* geConvertColorMenu;
  QAction* geConvertColor;
  QAction *N15, *N41, *N21, *N22;
  QMenu* geGreyscaleMenu;
  QAction* geGreyscale;
  QAction *N11, *N12, *N13, *N14;
  QAction* geNegative;
  QAction* N1;
  QAction* geCompress;
  QAction* geDecompress;
  QAction* N3;
  QAction* geCopy;
  QAction* gePaste;

  // Info labels, enabling and preview placement from the picture held.
  void Refresh();
  void FormShow();
  void LoadButtonClick();
  void SaveButtonClick();
  void ClearButtonClick();
  void ConvertToDIBClick();
  void geConvertColorClick(QAction* sender);
  void geGreyscaleClick(QAction* sender);
  void geNegativeClick();
  void geCompressClick();
  void geDecompressClick();
  void geCopyClick();
  void GePasteClick();
  void PopupMenu1Popup();

protected:
  void showEvent(QShowEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

private:
  // The picture as a TDIB after converting it, or null when there is no picture to work on.
  TDIB* PrepareDIB(bool eightBitsPerColour);
  void Progress(TProgressStage stage, int percent);
};

// The caller protocol every place that takes in a picture uses: a copy of the caller's picture goes into
// the editor, the editor runs modally through the seam (centred), and only an OK result copies the
// editor's picture back (none when it holds none). Returns whether the picture was taken.
bool RunPictureEditor(TPictureEditForm& form, TPicture& picture);
