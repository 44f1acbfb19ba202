// The writers and readers every binary file of the program is built from: little-endian values, string
// records in Windows-1250, string lists, font records and picture records, one after another with no
// header or padding.
//
// Writers take the value and the stream and raise EWriteError when the stream takes fewer bytes than
// given. Readers take the stream and raise EReadError when it ends before the bytes they need; a count
// read from the stream is checked against the bytes that remain before anything is allocated.
#pragma once
#include "Codepage.h"
#include "Colors.h"
#include "Font.h"
#include "Graphics.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

class QIODevice;

// The most characters a string record holds (its length byte is characters + 1).
constexpr int MaxStrLength = 254;

void WriteByte(uint8_t value, QIODevice& stream);
uint8_t ReadByte(QIODevice& stream);

// 0 or 1; any non-zero byte reads as true.
void WriteBool(bool value, QIODevice& stream);
bool ReadBool(QIODevice& stream);

void WriteWord(uint16_t value, QIODevice& stream);
uint16_t ReadWord(QIODevice& stream);

void WriteInt(int32_t value, QIODevice& stream);
int32_t ReadInt(QIODevice& stream);

void WriteColor(TColor value, QIODevice& stream);
TColor ReadColor(QIODevice& stream);

// String record: L = n + 1, the n code-page characters, a zero. Text longer than 254 code-page characters
// is written as its first 254.
void WriteStr(const QString& value, QIODevice& stream);
// Reads L and L bytes; the string is the bytes before the first zero. L = 0 reads nothing more.
QString ReadStr(QIODevice& stream);

// A signed 32-bit count, then one string record per string. A count of zero or less reads as no strings.
void WriteStrings(const QStringList& value, QIODevice& stream);
QStringList ReadStrings(QIODevice& stream);

// Name, size, character set, pitch, colour, bold, italic, underline, strike-out.
void WriteFont(const TFont& font, QIODevice& stream);
// A pitch byte of 1 is variable, 2 fixed, anything else default.
TFont ReadFont(QIODevice& stream);

// Picture record: a presence flag; when present the class name, the byte count N and the N bytes the
// picture saves. An empty picture (or none) is the single byte 0.
void WriteGraphic(const TGraphic* graphic, QIODevice& stream);
void WriteGraphic(const TPicture& picture, QIODevice& stream);
// Reads a picture record and leaves the stream after its N bytes whatever the picture's loader consumed.
// An absent picture or an unknown class name (whose bytes are skipped) gives null. Bytes the class
// cannot read raise the class's error (EInvalidGraphic) with the stream already past the record.
std::unique_ptr<TGraphic> ReadGraphic(QIODevice& stream);
// Reads a picture record into a holder (emptied when the record holds no known picture).
void ReadGraphic(TPicture& picture, QIODevice& stream);

// Low-level helpers shared by the file formats built on these primitives.
// Writes all of bytes or raises EWriteError.
void WriteBytes(const char* data, qint64 size, QIODevice& stream);
inline void WriteBytes(const QByteArray& bytes, QIODevice& stream) {
  WriteBytes(bytes.constData(), bytes.size(), stream);
}
// Reads exactly size bytes or raises EReadError; size is checked against what remains first.
QByteArray ReadBytes(qint64 size, QIODevice& stream);
// The bytes left between the current position and the end (what is buffered, for sequential devices).
qint64 BytesLeft(const QIODevice& stream);
// Raises EReadError unless at least size bytes remain.
void CheckBytesLeft(qint64 size, const QIODevice& stream);
// Raises EReadError with the program's message for a stream that ended early or holds malformed data.
[[noreturn]] void RaiseReadError();
[[noreturn]] void RaiseWriteError();
