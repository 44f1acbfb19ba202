// One question of a test (TTestQuery) and its background settings (TBKG). A question lists its objects
// from back to front; the objects themselves are widgets of the design surface and are not owned here.
#pragma once
#include "Colors.h"
#include "FillStyle.h"
#include "Graphics.h"

#include <QList>
#include <cstdint>

class QIODevice;
class QWidget;

enum class TBackType : uint8_t { Default = 0, Effect = 1, Image = 2 };
enum class TImageType : uint8_t { Normal = 0, Center = 1, Stretch = 2, Tile = 3 };

class TBKG {
public:
  // Stored as bytes: a value read from a file that is not one of the enumerators is kept as it is and
  // drawn as nothing.
  TBackType BackType = TBackType::Default;
  TPicture Picture;
  TImageType ImageType = TImageType::Tile;
  uint8_t FillStyle = fsLeftToRight;
  TColor StartColor = 0x00AF7A4E;
  TColor EndColor = 0x00DEBEA3;
};

class TTestQuery {
public:
  TTestQuery();
  ~TTestQuery();
  TTestQuery(const TTestQuery&) = delete;
  TTestQuery& operator=(const TTestQuery&) = delete;

  QList<QWidget*> Objects;
  int16_t Points = 1;
  bool Timed = false;
  int16_t TimeLimit = 10;
  bool MultipleAnswers = false;
  TBKG* Background;

  int AddObject(QWidget* object);
  QWidget* GetObject(int index) const { return Objects.at(index); }
  int ObjectCount() const { return int(Objects.size()); }
  int IndexOfObject(const QWidget* object) const;
  // Moves one entry to position to, shifting the others.
  void MoveObject(int from, int to);
  // Takes the object out of the list; it is not released.
  void RemoveObject(QWidget* object);
  // Empties the list without releasing the objects.
  void ClearObjects() { Objects.clear(); }

  // The question record: Points, Timed, TimeLimit, MultipleAnswers, the background block, the object
  // count and one entry per object. Objects are written and made by the registered object streamer.
  void SaveToStream(QIODevice& stream) const;
  // Releases the question's objects, then reads a record into it; the new objects stay detached. On an
  // error the objects read completely so far stay in Objects.
  void LoadFromStream(QIODevice& stream);
};

// Background block: BackType, ImageType, the fill style's name, the two colours, the picture record.
void WriteBackground(const TBKG& background, QIODevice& stream);
void ReadBackground(TBKG& background, QIODevice& stream);

// What a question record needs from the layer that knows the object classes: writing one object entry
// (kind tag and fields) and making an object from an entry. The design surface registers it at start-up.
class TObjectStreamer {
public:
  virtual ~TObjectStreamer();
  virtual void WriteObject(QWidget* object, QIODevice& stream) = 0;
  // Makes the object of the kind tag and reads its fields; null (and nothing read) for an unknown tag.
  virtual QWidget* ReadObject(uint8_t tag, QIODevice& stream) = 0;
};
void SetObjectStreamer(TObjectStreamer* streamer);
TObjectStreamer* ObjectStreamer();
