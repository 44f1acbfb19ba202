// JPEG pictures through libjpeg. libjpeg reports fatal errors through error_exit, which must not return:
// it long-jumps back to the call that set up the context. Only plain C data lives in the frames between
// setjmp and the jump; C++ objects are made before and after, so nothing is skipped that needs destroying.
#include "JPEGImage.h"
#include "Errors.h"
#include "PictureData.h"

#include <QMimeData>
#include <QPainter>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <algorithm>
#include <vector>
#include <jpeglib.h>

using namespace PictureData;

namespace {
struct TErrorManager {
  jpeg_error_mgr Public;
  jmp_buf Jump;
  char Message[JMSG_LENGTH_MAX];
};

void ErrorExit(j_common_ptr info) {
  auto* manager = reinterpret_cast<TErrorManager*>(info->err);
  (*info->err->format_message)(info, manager->Message);
  longjmp(manager->Jump, 1);
}

// Warnings (a file cut short, junk between markers) do not stop decoding: what can be shown is shown.
void OutputMessage(j_common_ptr) {}

[[noreturn]] void InvalidJPEG(const char* message) {
  throw EInvalidGraphic(QStringLiteral("JPEG image is not valid (%1)").arg(QString::fromLocal8Bit(message)));
}

void SetUpErrors(jpeg_decompress_struct& info, TErrorManager& errors) {
  info.err = jpeg_std_error(&errors.Public);
  errors.Public.error_exit = ErrorExit;
  errors.Public.output_message = OutputMessage;
  errors.Message[0] = 0;
}

// Adobe CMYK JPEGs store inverted ink values; libjpeg hands them over as written.
void CmykRowToRgb(const JSAMPLE* in, QRgb* out, int width, bool inverted) {
  for (int x = 0; x < width; ++x) {
    int c = in[4 * x], m = in[4 * x + 1], y = in[4 * x + 2], k = in[4 * x + 3];
    if (!inverted) {
      c = 255 - c;
      m = 255 - m;
      y = 255 - y;
      k = 255 - k;
    }
    out[x] = qRgb(c * k / 255, m * k / 255, y * k / 255);
  }
}
} // namespace

TJPEGHeader ReadJPEGHeader(const QByteArray& data) {
  jpeg_decompress_struct info;
  TErrorManager errors;
  SetUpErrors(info, errors);
  if (setjmp(errors.Jump)) {
    jpeg_destroy_decompress(&info);
    InvalidJPEG(errors.Message);
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(data.constData()), static_cast<unsigned long>(data.size()));
  jpeg_read_header(&info, TRUE);
  TJPEGHeader header{int(info.image_width), int(info.image_height), info.num_components};
  jpeg_destroy_decompress(&info);
  return header;
}

namespace {
// What one decoding run needs, behind one pointer so that nothing the long jump could clobber is live
// across setjmp.
struct TDecodeJob {
  const QByteArray* Data;
  QImage* Image;
  JSAMPLE* CmykRow;
  unsigned ScaleDenom;
  char Message[JMSG_LENGTH_MAX];
};

// Decodes into job->Image (already of the scaled size); false with job->Message on a fatal error.
bool RunDecode(TDecodeJob* job) {
  jpeg_decompress_struct info;
  TErrorManager errors;
  SetUpErrors(info, errors);
  if (setjmp(errors.Jump)) {
    jpeg_destroy_decompress(&info);
    std::memcpy(job->Message, errors.Message, sizeof job->Message);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(job->Data->constData()),
               static_cast<unsigned long>(job->Data->size()));
  jpeg_read_header(&info, TRUE);
  const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
  const bool inverted = info.saw_Adobe_marker;
  // Format_RGB32 is 0xFFRRGGBB in memory order B, G, R, X on little-endian hosts: libjpeg-turbo writes it
  // directly.
  info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRX;
  info.scale_num = 1;
  info.scale_denom = job->ScaleDenom;
  jpeg_start_decompress(&info);
  QImage& image = *job->Image;
  if (int(info.output_width) != image.width() || int(info.output_height) != image.height()) {
    jpeg_destroy_decompress(&info);
    std::strcpy(job->Message, "size");
    return false;
  }
  while (info.output_scanline < info.output_height) {
    const int y = int(info.output_scanline);
    JSAMPROW row = cmyk ? job->CmykRow : reinterpret_cast<JSAMPROW>(image.scanLine(y));
    if (jpeg_read_scanlines(&info, &row, 1) != 1)
      break;
    if (cmyk)
      CmykRowToRgb(job->CmykRow, reinterpret_cast<QRgb*>(image.scanLine(y)), image.width(), inverted);
  }
  // A file cut short ends the scan early: keep what was decoded, grey below it.
  for (int y = int(info.output_scanline); y < image.height(); ++y)
    std::fill_n(reinterpret_cast<QRgb*>(image.scanLine(y)), image.width(), qRgb(128, 128, 128));
  jpeg_abort_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}
} // namespace

QImage DecodeJPEG(const QByteArray& data, int scaleDenom) {
  const TJPEGHeader header = ReadJPEGHeader(data);
  if (header.Width <= 0 || header.Height <= 0 || qint64(header.Width) * header.Height > MaxPixels)
    InvalidJPEG("size");
  const int denom = scaleDenom == 2 || scaleDenom == 4 || scaleDenom == 8 ? scaleDenom : 1;
  // libjpeg's scaled size: the full size divided and rounded up.
  QImage image((header.Width + denom - 1) / denom, (header.Height + denom - 1) / denom, QImage::Format_RGB32);
  if (image.isNull())
    throw EOutOfResources(QStringLiteral("Out of memory"));
  std::vector<JSAMPLE> cmykRow(size_t(image.width()) * 4);
  TDecodeJob job{&data, &image, cmykRow.data(), unsigned(denom), {}};
  if (!RunDecode(&job))
    InvalidJPEG(job.Message);
  return image;
}

QByteArray EncodeJPEG(const QImage& source, int quality) {
  const QImage image = source.convertToFormat(QImage::Format_RGB32);
  jpeg_compress_struct info;
  TErrorManager errors;
  info.err = jpeg_std_error(&errors.Public);
  errors.Public.error_exit = ErrorExit;
  errors.Public.output_message = OutputMessage;
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  if (setjmp(errors.Jump)) {
    jpeg_destroy_compress(&info);
    free(buffer);
    throw EInvalidGraphic(QStringLiteral("JPEG image is not valid (%1)").arg(QString::fromLocal8Bit(errors.Message)));
  }
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = JDIMENSION(image.width());
  info.image_height = JDIMENSION(image.height());
  info.input_components = 4;
  info.in_color_space = JCS_EXT_BGRX;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, std::clamp(quality, 1, 100), TRUE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(image.constScanLine(int(info.next_scanline)));
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  QByteArray out(reinterpret_cast<const char*>(buffer), qsizetype(size));
  free(buffer);
  return out;
}

void TJPEGImage::LoadFromStream(QIODevice& stream) {
  const QByteArray data = ReadRest(stream);
  const TJPEGHeader header = ReadJPEGHeader(data);
  if (header.Width <= 0 || header.Height <= 0)
    InvalidJPEG("size");
  data_ = data;
  width_ = header.Width;
  height_ = header.Height;
  components_ = header.Components;
  image_ = QImage();
  drawImage_ = QImage();
}

void TJPEGImage::Assign(const QImage& image) {
  data_.clear();
  image_ = image.isNull() ? QImage() : image.convertToFormat(QImage::Format_RGB32);
  width_ = image_.width();
  height_ = image_.height();
  components_ = image_.isNull() ? 0 : 3;
  drawImage_ = QImage();
}

QByteArray TJPEGImage::Data() const {
  if (!data_.isEmpty() || image_.isNull())
    return data_;
  return EncodeJPEG(image_, CompressionQuality);
}

void TJPEGImage::SaveToStream(QIODevice& stream) const { WriteAll(Data(), stream); }

QImage TJPEGImage::ToImage() const {
  if (image_.isNull() && !data_.isEmpty()) {
    image_ = DecodeJPEG(data_);
    drawImage_ = QImage();
  }
  return image_;
}

void TJPEGImage::Draw(QPainter& painter, const QRect& rect) const {
  if (Empty() || rect.isEmpty())
    return;
  if (!image_.isNull()) {
    painter.drawImage(rect, image_);
    return;
  }
  // Drawn much smaller than its size, the picture is decoded at 1/2, 1/4 or 1/8 by libjpeg's scaled
  // inverse DCT: several times faster than a full decode, and smoother than dropping pixels.
  int denom = 8;
  while (denom > 1 && ((width_ + denom - 1) / denom < std::abs(rect.width()) ||
                       (height_ + denom - 1) / denom < std::abs(rect.height())))
    denom /= 2;
  if (denom == 1) {
    painter.drawImage(rect, ToImage());
    return;
  }
  if (drawImage_.isNull() || drawScale_ > denom) {
    drawImage_ = DecodeJPEG(data_, denom);
    drawScale_ = denom;
  }
  painter.drawImage(rect, drawImage_);
}

void TJPEGImage::SaveToClipboardFormat(QMimeData& data) const {
  TGraphic::SaveToClipboardFormat(data);
  if (!Empty())
    data.setData(QStringLiteral("image/jpeg"), Data());
}
