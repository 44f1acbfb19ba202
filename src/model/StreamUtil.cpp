// Stream primitives over QIODevice. Every multi-byte value is assembled byte by byte, so the layout is
// little-endian on any host.
#include "StreamUtil.h"
#include "Errors.h"

#include <QBuffer>
#include <QIODevice>

namespace {
// A sequential device is read in slices so that a corrupt count cannot make us allocate its full size.
constexpr qint64 ReadSlice = 1 << 20;

template <int N> void WriteLE(uint32_t value, QIODevice& stream) {
  char b[N];
  for (int i = 0; i < N; ++i)
    b[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
  WriteBytes(b, N, stream);
}

template <int N> uint32_t ReadLE(QIODevice& stream) {
  unsigned char b[N];
  if (stream.read(reinterpret_cast<char*>(b), N) != N)
    RaiseReadError();
  uint32_t value = 0;
  for (int i = 0; i < N; ++i)
    value |= uint32_t(b[i]) << (8 * i);
  return value;
}
} // namespace

void RaiseReadError() { throw EReadError(QStringLiteral("Stream read error")); }
void RaiseWriteError() { throw EWriteError(QStringLiteral("Stream write error")); }

void WriteBytes(const char* data, qint64 size, QIODevice& stream) {
  qint64 done = 0;
  while (done < size) {
    const qint64 n = stream.write(data + done, size - done);
    if (n <= 0)
      RaiseWriteError();
    done += n;
  }
}

qint64 BytesLeft(const QIODevice& stream) {
  if (stream.isSequential())
    return stream.bytesAvailable();
  return std::max<qint64>(0, stream.size() - stream.pos());
}

void CheckBytesLeft(qint64 size, const QIODevice& stream) {
  if (size < 0 || (!stream.isSequential() && size > BytesLeft(stream)))
    RaiseReadError();
}

QByteArray ReadBytes(qint64 size, QIODevice& stream) {
  CheckBytesLeft(size, stream);
  QByteArray out;
  while (out.size() < size) {
    const qint64 want = std::min<qint64>(size - out.size(), ReadSlice);
    const qsizetype at = out.size();
    out.resize(at + want);
    const qint64 n = stream.read(out.data() + at, want);
    if (n != want)
      RaiseReadError();
  }
  return out;
}

void WriteByte(uint8_t value, QIODevice& stream) { WriteLE<1>(value, stream); }
uint8_t ReadByte(QIODevice& stream) { return static_cast<uint8_t>(ReadLE<1>(stream)); }

void WriteBool(bool value, QIODevice& stream) { WriteLE<1>(value ? 1 : 0, stream); }
bool ReadBool(QIODevice& stream) { return ReadLE<1>(stream) != 0; }

void WriteWord(uint16_t value, QIODevice& stream) { WriteLE<2>(value, stream); }
uint16_t ReadWord(QIODevice& stream) { return static_cast<uint16_t>(ReadLE<2>(stream)); }

void WriteInt(int32_t value, QIODevice& stream) { WriteLE<4>(static_cast<uint32_t>(value), stream); }
int32_t ReadInt(QIODevice& stream) { return static_cast<int32_t>(ReadLE<4>(stream)); }

void WriteColor(TColor value, QIODevice& stream) { WriteLE<4>(value, stream); }
TColor ReadColor(QIODevice& stream) { return ReadLE<4>(stream); }

namespace {
// A string record in out (at least MaxStrLength + 2 bytes); returns its size.
qsizetype StrRecord(const QString& value, char* out) {
  const qsizetype n = EncodeCP1250(value, out + 1, MaxStrLength);
  out[0] = static_cast<char>(n + 1);
  out[n + 1] = '\0';
  return n + 2;
}
} // namespace

void WriteStr(const QString& value, QIODevice& stream) {
  char record[MaxStrLength + 2];
  WriteBytes(record, StrRecord(value, record), stream);
}

QString ReadStr(QIODevice& stream) {
  const int length = ReadByte(stream);
  if (length == 0)
    return QString();
  char buffer[256];
  if (stream.read(buffer, length) != length)
    RaiseReadError();
  const qsizetype n = qstrnlen(buffer, length);
  return DecodeCP1250(buffer, n);
}

void WriteStrings(const QStringList& value, QIODevice& stream) {
  WriteInt(static_cast<int32_t>(value.size()), stream);
  for (const QString& s : value)
    WriteStr(s, stream);
}

QStringList ReadStrings(QIODevice& stream) {
  const int32_t count = ReadInt(stream);
  QStringList out;
  if (count <= 0)
    return out;
  // Every string record takes at least its length byte.
  CheckBytesLeft(count, stream);
  if (!stream.isSequential())
    out.reserve(count);
  for (int32_t i = 0; i < count; ++i)
    out.append(ReadStr(stream));
  return out;
}

namespace {
// The fields of a font record after its name: size, character set, pitch, colour, four flags.
constexpr int FontTailSize = 4 + 1 + 1 + 4 + 4;

void PutLE32(char* out, uint32_t value) {
  for (int i = 0; i < 4; ++i)
    out[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}
uint32_t GetLE32(const char* in) {
  uint32_t value = 0;
  for (int i = 0; i < 4; ++i)
    value |= uint32_t(static_cast<uint8_t>(in[i])) << (8 * i);
  return value;
}
} // namespace

void WriteFont(const TFont& font, QIODevice& stream) {
  // One write per record: the fields are assembled here in their stored order.
  char record[MaxStrLength + 2 + FontTailSize];
  char* p = record + StrRecord(font.Name, record);
  PutLE32(p, static_cast<uint32_t>(font.Size));
  p[4] = static_cast<char>(font.Charset);
  p[5] = static_cast<char>(font.Pitch);
  PutLE32(p + 6, font.Color);
  p[10] = font.Bold ? 1 : 0;
  p[11] = font.Italic ? 1 : 0;
  p[12] = font.Underline ? 1 : 0;
  p[13] = font.StrikeOut ? 1 : 0;
  WriteBytes(record, p + FontTailSize - record, stream);
}

TFont ReadFont(QIODevice& stream) {
  TFont font;
  font.Name = ReadStr(stream);
  char tail[FontTailSize];
  if (stream.read(tail, FontTailSize) != FontTailSize)
    RaiseReadError();
  font.Size = static_cast<int32_t>(GetLE32(tail));
  font.Charset = static_cast<uint8_t>(tail[4]);
  switch (static_cast<uint8_t>(tail[5])) {
  case 1:
    font.Pitch = TFontPitch::fpVariable;
    break;
  case 2:
    font.Pitch = TFontPitch::fpFixed;
    break;
  default:
    font.Pitch = TFontPitch::fpDefault;
  }
  font.Color = GetLE32(tail + 6);
  font.Bold = tail[10] != 0;
  font.Italic = tail[11] != 0;
  font.Underline = tail[12] != 0;
  font.StrikeOut = tail[13] != 0;
  return font;
}

void WriteGraphic(const TGraphic* graphic, QIODevice& stream) {
  const bool present = graphic && !graphic->Empty();
  WriteBool(present, stream);
  if (!present)
    return;
  WriteStr(graphic->ClassName(), stream);
  if (stream.isSequential()) {
    // No seeking back on a pipe: the count has to be known before the bytes go out.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    graphic->SaveToStream(buffer);
    WriteInt(static_cast<int32_t>(buffer.size()), stream);
    WriteBytes(buffer.data(), stream);
    return;
  }
  const qint64 countPos = stream.pos();
  WriteInt(0, stream);
  graphic->SaveToStream(stream);
  // The count is measured to where the picture stopped writing rather than to the end of the stream, so
  // it stays right when a record is written over older bytes.
  const qint64 end = stream.pos();
  const qint64 count = end - countPos - 4;
  if (count > INT32_MAX)
    RaiseWriteError();
  if (!stream.seek(countPos))
    RaiseWriteError();
  WriteInt(static_cast<int32_t>(count), stream);
  if (!stream.seek(end))
    RaiseWriteError();
}

void WriteGraphic(const TPicture& picture, QIODevice& stream) { WriteGraphic(picture.Graphic(), stream); }

std::unique_ptr<TGraphic> ReadGraphic(QIODevice& stream) {
  if (!ReadBool(stream))
    return nullptr;
  const QString className = ReadStr(stream);
  const TGraphicClass* graphicClass = FindGraphicClass(className);
  const int32_t count = ReadInt(stream);
  // The whole record is taken off the stream before the picture sees it, so a loader that reads less
  // (or fails) cannot put the enclosing record out of step.
  QByteArray data = ReadBytes(count, stream);
  if (!graphicClass)
    return nullptr;
  std::unique_ptr<TGraphic> graphic = graphicClass->Create();
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  graphic->LoadFromStream(buffer);
  return graphic;
}

void ReadGraphic(TPicture& picture, QIODevice& stream) { picture.SetGraphic(ReadGraphic(stream)); }
