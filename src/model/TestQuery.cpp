// Question and background defaults and the object list operations.
#include "TestQuery.h"
#include "Errors.h"
#include "StreamUtil.h"

#include <QWidget>


// The background block is created here and deleted in the destructor; copying is deleted in the
// header, so each question owns its own block.
TTestQuery::TTestQuery() : Background(new TBKG) {}

TTestQuery::~TTestQuery() { delete Background; }

int TTestQuery::AddObject(QWidget* object) {
  Objects.append(object);
  // The new object's index is the old count, e.g. 2 when two objects were listed before.
  return int(Objects.size()) - 1;
}

int TTestQuery::IndexOfObject(const QWidget* object) const {
  // indexOf needs a non-const pointer; the result is -1 when the object is not listed.
  return int(Objects.indexOf(const_cast<QWidget*>(object)));
}

void TTestQuery::MoveObject(int from, int to) { Objects.move(from, to); }

void TTestQuery::RemoveObject(QWidget* object) {
  const int i = IndexOfObject(object);
  // The assert fires only in debug builds; in release builds an unlisted object is silently
  // ignored.
  Q_ASSERT(i >= 0);
  if (i >= 0)
    Objects.removeAt(i);
}

namespace {
TObjectStreamer* objectStreamer = nullptr;

TObjectStreamer& Streamer() {
  // A question with no objects saves and loads without a streamer, because this is reached only
  // per entry.
  if (!objectStreamer)
    throw EInvalidOperation(QStringLiteral("No object streamer is registered"));
  return *objectStreamer;
}
} // namespace

TObjectStreamer::~TObjectStreamer() = default;
void SetObjectStreamer(TObjectStreamer* streamer) { objectStreamer = streamer; }
TObjectStreamer* ObjectStreamer() { return objectStreamer; }

void WriteBackground(const TBKG& b, QIODevice& stream) {
  const uint8_t backType = uint8_t(b.BackType);
  const uint8_t imageType = uint8_t(b.ImageType);
  // Enum values outside the known range are written as 0, so the file holds only values
  // ReadBackground accepts.
  WriteByte(backType <= 2 ? backType : 0, stream);
  WriteByte(imageType <= 3 ? imageType : 0, stream);
  WriteStr(FillStyleToName(b.FillStyle), stream);
  WriteColor(b.StartColor, stream);
  WriteColor(b.EndColor, stream);
  WriteGraphic(b.Picture, stream);
}

void ReadBackground(TBKG& b, QIODevice& stream) {
  const uint8_t backType = ReadByte(stream);
  // A byte outside 0..2 leaves BackType as it was before the read.
  if (backType <= 2)
    b.BackType = TBackType(backType);
  const uint8_t imageType = ReadByte(stream);
  if (imageType <= 3)
    b.ImageType = TImageType(imageType);
  b.FillStyle = NameToFillStyle(ReadStr(stream));
  b.StartColor = ReadColor(stream);
  b.EndColor = ReadColor(stream);
  ReadGraphic(b.Picture, stream);
}

void TTestQuery::SaveToStream(QIODevice& stream) const {
  WriteWord(uint16_t(Points), stream);
  WriteBool(Timed, stream);
  WriteWord(uint16_t(TimeLimit), stream);
  WriteBool(MultipleAnswers, stream);
  WriteBackground(*Background, stream);
  WriteInt(int32_t(Objects.size()), stream);
  for (QWidget* o : Objects)
    Streamer().WriteObject(o, stream);
}

void TTestQuery::LoadFromStream(QIODevice& stream) {
  // The current objects are deleted, not just unlisted, so no caller may keep pointers to them
  // across a load.
  while (!Objects.isEmpty())
    delete Objects.takeLast();
  Points = int16_t(ReadWord(stream));
  Timed = ReadBool(stream);
  TimeLimit = int16_t(ReadWord(stream));
  MultipleAnswers = ReadBool(stream);
  ReadBackground(*Background, stream);
  // The count is signed; zero or a negative count reads no entries.
  const int32_t count = ReadInt(stream);
  for (int32_t i = 0; i < count; ++i) {
    // Every entry holds at least its tag: a count beyond the bytes left is a corrupt record.
    CheckBytesLeft(1, stream);
    QWidget* o = Streamer().ReadObject(ReadByte(stream), stream);
    // An unknown tag yields null with nothing read, so its entry is dropped and the next entry is
    // read from the following byte.
    if (!o)
      continue;
    // Objects are detached from any parent the streamer gave them.
    o->setParent(nullptr);
    Objects.append(o);
  }
}
