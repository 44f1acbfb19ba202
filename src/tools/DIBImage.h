// TDIB: a device-independent bitmap picture (1, 4, 8, 16, 24 or 32 bits per pixel, optionally run-length
// compressed) that shares its pixels between copies, reads and writes the Windows bitmap file byte for byte,
// and converts itself (colour depth, greyscale, negative, compression; the conversions live in DIBConv.cpp).
#pragma once
#include "Graphics.h"

#include <QList>
#include <QRect>
#include <QRgb>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QMimeData;
class TBitmap;

// One colour table entry in file order.
struct TRGBQuad {
  uint8_t Blue = 0;
  uint8_t Green = 0;
  uint8_t Red = 0;
  uint8_t Reserved = 0;
  bool operator==(const TRGBQuad&) const = default;
};
using TColorTable = std::array<TRGBQuad, 256>;

// The layout of red, green and blue in a 16- or 32-bit pixel: red highest, blue in the lowest bits.
class TPixelFormat {
public:
  TPixelFormat() : TPixelFormat(8, 8, 8) {}
  TPixelFormat(int redBits, int greenBits, int blueBits);
  // Bit counts from the lengths of the runs of one-bits starting at each mask's lowest set bit.
  static TPixelFormat FromMasks(uint32_t redMask, uint32_t greenMask, uint32_t blueMask);

  uint32_t RedMask() const { return redMask_; }
  uint32_t GreenMask() const { return greenMask_; }
  uint32_t BlueMask() const { return blueMask_; }
  int RedBits() const { return redBits_; }
  int GreenBits() const { return greenBits_; }
  int BlueBits() const { return blueBits_; }

  uint32_t Pack(uint8_t red, uint8_t green, uint8_t blue) const;
  void Unpack(uint32_t pixel, uint8_t& red, uint8_t& green, uint8_t& blue) const;

  bool operator==(const TPixelFormat& other) const {
    return redBits_ == other.redBits_ && greenBits_ == other.greenBits_ && blueBits_ == other.blueBits_;
  }

private:
  int redBits_, greenBits_, blueBits_;
  uint32_t redMask_, greenMask_, blueMask_;
};

// A realised colour table shared by every picture with an equal table (the stand-in for a palette handle).
class TPaletteItem {
public:
  const QList<QRgb>& Colors() const { return colors_; }
  int Count() const { return int(entries_.size()); }

private:
  friend class TPaletteManager;
  std::vector<TRGBQuad> entries_;
  QList<QRgb> colors_;
  uint32_t key_ = 0;
  std::weak_ptr<const TPaletteItem> self_;
};
using TPaletteHandle = std::shared_ptr<const TPaletteItem>;

// Hands out one palette per distinct colour table; a palette lives while some picture holds it.
class TPaletteManager {
public:
  static TPaletteManager& Instance();
  TPaletteHandle Acquire(const TRGBQuad* entries, int count);
  int ItemCount() const { return int(items_.size()); }

private:
  TPaletteManager() = default;
  void Release(TPaletteItem* item);
  std::vector<TPaletteItem*> items_;
};

// The pixels and their description, shared by every TDIB that was copied from one another.
struct TDIBSharedImage {
  int BitCount = 0;
  int Width = 0;
  int Height = 0;
  int Stride = 0;
  int64_t PixelDataSize = 0;
  // Rows bottom-up, each padded to the stride; for a compressed picture the run-length data.
  std::vector<uint8_t> Pixels;
  bool PlainMemory = true;
  bool Compressed = false;
  // The information header (with masks for 16 and 32 bits) and the colour table entries in use.
  std::vector<uint8_t> Header;
  TColorTable ColorTable{};
  TPixelFormat PixelFormat;

  // Decoded rows of a compressed picture and the rendered picture; both only ever filled from data that
  // no longer changes (a compressed image is never written in place, the rendering is dropped on writes).
  mutable std::vector<uint8_t> Decoded;
  mutable bool DecodedValid = false;
  mutable QImage Rendered;

  int ColorsInUse() const { return BitCount <= 8 && BitCount > 0 ? 1 << BitCount : 0; }
  void BuildHeader();
};

enum class TProgressStage { Starting, Running, Ending };
// name, stage, percentage done, whether a redraw is due now, the rectangle concerned.
using TProgressEvent = std::function<void(const QString& name, TProgressStage stage, int percentDone,
                                          bool redrawNow, const QRect& rect)>;

class TDIB : public TGraphic {
public:
  TDIB();
  TDIB(const TDIB& other);
  TDIB& operator=(const TDIB& other);
  ~TDIB() override;

  QString ClassName() const override { return QStringLiteral("TDIB"); }
  std::unique_ptr<TGraphic> Clone() const override;

  // The bitmap file: a 14-byte file header and the device-independent bitmap.
  void LoadFromStream(QIODevice& stream) override;
  void SaveToStream(QIODevice& stream) const override;
  // The device-independent bitmap alone (header, masks, colour table, pixels): the clipboard form.
  void ReadData(QIODevice& stream);
  void WriteData(QIODevice& stream) const;
  // Clipboard: offers image/bmp (the bitmap file) and image/png. Takes image/bmp as the bitmap file and
  // any other image type Qt reads as a 24-bit picture.
  void SaveToClipboardFormat(QMimeData& data) const override;
  void LoadFromClipboardFormat(const QString& mimeType, const QByteArray& data) override;
  // The first of image/bmp, image/png or another image on the clipboard.
  void LoadFromClipboardFormat(const QMimeData& data);
  static bool CanLoadFromClipboardFormat(const QMimeData& data);

  int Width() const override { return image_->Width; }
  int Height() const override { return image_->Height; }
  bool Empty() const override { return image_->PixelDataSize == 0; }
  void Draw(QPainter& painter, const QRect& rect) const override;
  QImage ToImage() const override;

  // Another TDIB: share its image; a bitmap: its pixels at its own depth, colour table and pixel format;
  // a picture of another kind: its pixels at 24 bits, drawn on black; none: empty.
  void Assign(const TGraphic* source);
  void Assign(const TPicture& source) { Assign(source.Graphic()); }
  void Clear();

  void SetWidth(int value);
  void SetHeight(int value);
  int BitCount() const { return image_->BitCount; }
  // On a picture with pixels this converts them to the new colour depth.
  void SetBitCount(int value);
  // The pixel format used for the next new image; the current image's format is ImagePixelFormat().
  const TPixelFormat& PixelFormat() const { return pixelFormat_; }
  void SetPixelFormat(const TPixelFormat& value) { pixelFormat_ = value; }
  const TPixelFormat& ImagePixelFormat() const { return image_->PixelFormat; }
  int Stride() const { return image_->Stride; }
  int64_t PixelDataSize() const { return image_->PixelDataSize; }
  bool Compressed() const { return image_->Compressed; }
  bool PlainMemory() const { return image_->PlainMemory; }
  bool SharesImageWith(const TDIB& other) const { return image_ == other.image_; }

  // The colour table used for new images; after changing it, UpdatePalette gives it to the picture.
  TColorTable& ColorTable() { return colorTable_; }
  const TColorTable& ColorTable() const { return colorTable_; }
  void UpdatePalette();
  // Null above 8 bits; otherwise the palette shared by all pictures with this colour table.
  TPaletteHandle GetPalette() const;
  void SetPalette(const QList<QRgb>& colors);

  // Binds a new blank image unless nothing would change; a size of 0 or less empties the picture.
  void NewImage(int width, int height, int bitCount);
  // Row 0 is the top row. Gives this picture its own uncompressed pixels first.
  uint8_t* ScanLine(int row);
  uint8_t* PixelData();
  // The stored bytes: header (with masks and colour table) and the pixel data as written to files.
  const std::vector<uint8_t>& HeaderBytes() const { return image_->Header; }
  const std::vector<uint8_t>& StoredPixelData() const { return image_->Pixels; }

  // DIBConv.cpp
  void Greyscale(int bitCount);
  void Negative();
  void Compress();
  void Decompress();

  TProgressEvent OnProgress;

  // Rows bottom-up and uncompressed, for reading only (a compressed picture is decoded once).
  const uint8_t* Pixels() const;

private:
  void Bind(std::shared_ptr<TDIBSharedImage> image);
  void SetFromImage(const QImage& image);
  bool AssignBitmap(const TBitmap& bitmap);
  void MakeUnique();
  void InvalidateRendering();
  void ConvertBitCount(int bitCount);

  void ProgressStart(const QString& name);
  void ProgressRow(int row);
  void ProgressEnd();

  std::shared_ptr<TDIBSharedImage> image_;
  TColorTable colorTable_{};
  TPixelFormat pixelFormat_;
  mutable TPaletteHandle palette_;
  mutable bool paletteChanged_ = true;

  QString progressName_;
  int progressPercent_ = -1;
  int64_t progressRedrawTime_ = 0;
  int progressRedrawRow_ = 0;
  bool progressRedrawn_ = false;
};

// The error texts of the DIB picture.
inline constexpr const char* DIBInvalidText = "DIB is invalid";

// Run-length decoding into uncompressed bottom-up rows (zero-filled by the caller). Runs past the end of a
// row are clipped to the row, moves past the last row and data ending early stop the decoding: malformed
// data never writes outside the pixels nor reads past the data.
void DecodeRLE(const uint8_t* data, size_t size, int bitCount, int width, int height, int stride,
               uint8_t* pixels);
// Encodes one row of 8-bit or 4-bit pixels (one pixel value per byte) and appends it to out, with the row
// end (0, 0) but without the picture end.
void EncodeRLE8Row(const uint8_t* pixels, int width, std::vector<uint8_t>& out);
void EncodeRLE4Row(const uint8_t* pixels, int width, std::vector<uint8_t>& out);

// The fixed colour tables used when the colour depth goes down (1, 4 or 8 bits).
TColorTable FixedColorTable(int bitCount);

// Registers "TDIB" with the picture classes (extension "dib").
void RegisterDIBGraphic();
