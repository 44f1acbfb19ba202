// Picture classes: a picture loads and saves itself in its own file format, tells its size, and draws
// itself stretched into a rectangle. TPicture holds none or one picture and copies by value.
#pragma once
#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>
#include <memory>

class QIODevice;
class QMimeData;
class QPainter;

class TGraphic {
public:
  virtual ~TGraphic();

  // The class name stored in picture records ("TBitmap", "TIcon", "TMetafile", "TDIB", "TJPEGImage").
  virtual QString ClassName() const = 0;
  // A deep copy of the same class.
  virtual std::unique_ptr<TGraphic> Clone() const = 0;

  // Reads the picture's own format from the stream's current position.
  virtual void LoadFromStream(QIODevice& stream) = 0;
  // Writes the picture's own format at the stream's current position.
  virtual void SaveToStream(QIODevice& stream) const = 0;
  void LoadFromFile(const QString& fileName);
  void SaveToFile(const QString& fileName) const;

  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual bool Empty() const = 0;

  // Draws the picture stretched into rect.
  virtual void Draw(QPainter& painter, const QRect& rect) const = 0;
  // The picture's pixels (for drawing and for conversions); a null image when empty.
  virtual QImage ToImage() const = 0;

  // Clipboard exchange. The default offers the pixels as image/png and image/bmp; a class that keeps its
  // own bytes adds them under its own MIME type.
  virtual void SaveToClipboardFormat(QMimeData& data) const;
  // Reads the picture from data of one of the MIME types its class registered. The default reads the
  // bytes as the class's own format.
  virtual void LoadFromClipboardFormat(const QString& mimeType, const QByteArray& data);

  // Bitmaps drawn transparently leave out the colour of their bottom-left pixel.
  bool Transparent() const { return transparent_; }
  virtual void SetTransparent(bool value) { transparent_ = value; }

protected:
  TGraphic() = default;
  TGraphic(const TGraphic&) = default;
  TGraphic& operator=(const TGraphic&) = default;

private:
  bool transparent_ = false;
};

class TPicture {
public:
  TPicture() = default;
  TPicture(const TPicture& other);
  TPicture& operator=(const TPicture& other);
  TPicture(TPicture&&) noexcept = default;
  TPicture& operator=(TPicture&&) noexcept = default;
  ~TPicture();

  TGraphic* Graphic() const { return graphic_.get(); }
  void SetGraphic(std::unique_ptr<TGraphic> graphic) { graphic_ = std::move(graphic); }
  // Copies the other holder's picture (none when it holds none).
  void Assign(const TPicture& other) { *this = other; }
  void Clear() { graphic_.reset(); }

  // True while the holder has no picture or its picture is empty.
  bool Empty() const { return !graphic_ || graphic_->Empty(); }
  int Width() const { return graphic_ ? graphic_->Width() : 0; }
  int Height() const { return graphic_ ? graphic_->Height() : 0; }
  void Draw(QPainter& painter, const QRect& rect) const;

  // Loads a file through the class registered for its extension. On any error the holder keeps its
  // previous picture.
  void LoadFromFile(const QString& fileName);
  // Saves the picture in its own format (nothing to save raises EInvalidOperation).
  void SaveToFile(const QString& fileName) const;

private:
  std::unique_ptr<TGraphic> graphic_;
};

// The registry of picture classes: by class name (picture records), by file extension (file loading and the
// open/save dialogs) and by clipboard MIME type. The entry points register the classes explicitly at
// start-up (static registration would be dropped by the linker).
struct TGraphicClass {
  QString ClassName;                         // "TBitmap", ...
  std::unique_ptr<TGraphic> (*Create)();     // a new empty picture of the class
  QStringList Extensions;                    // lower case, without the dot: {"jpg", "jpeg"}
  QString Description;                       // for file dialogs: "JPEG Image File"
  QStringList MimeTypes;                     // clipboard formats the class reads and offers
};

// Adds a class; a class registered again under the same name replaces the earlier entry in place.
void RegisterGraphicClass(const TGraphicClass& graphicClass);
// All registered classes in registration order.
const QList<TGraphicClass>& GraphicClasses();
// The first class whose name equals name, ignoring ASCII case; null when none.
const TGraphicClass* FindGraphicClass(const QString& name);
// The class for a file extension (with or without the dot, any case); null when none.
const TGraphicClass* GraphicClassForExtension(const QString& extension);

// A new picture of the class registered for the file's extension, loaded from the file. Raises
// EInvalidGraphic for an extension no class is registered for, EFOpenError for a file that cannot be
// opened and the class's error for bytes it cannot read.
std::unique_ptr<TGraphic> LoadGraphicFromFile(const QString& fileName);
