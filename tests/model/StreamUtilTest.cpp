// Stream primitives: exact bytes of every record, Windows-1250 text, picture records keeping step, and the
// errors of short streams, corrupt counts and short writes.
#include "Errors.h"
#include "StreamUtil.h"

#include <QBuffer>
#include <QStringDecoder>
#include <functional>
#include <gtest/gtest.h>

namespace {
// Makes bytes from small ints, each cast to char, so 0xFF gives the byte 255.
QByteArray Bytes(std::initializer_list<int> bytes) {
  QByteArray out;
  for (int b : bytes)
    out.append(static_cast<char>(b));
  return out;
}

// Runs the writer on a fresh in-memory buffer and returns everything it wrote.
QByteArray Written(const std::function<void(QIODevice&)>& write) {
  QBuffer buffer;
  buffer.open(QIODevice::ReadWrite);
  write(buffer);
  return buffer.data();
}

// A buffer for reading whose position the test can look at afterwards.
struct TReader {
  QByteArray Data;
  // Declared after Data, so Data is built first. The buffer reads Data in place, and its position
  // can be checked after a read.
  QBuffer Buffer;
  explicit TReader(const QByteArray& data) : Data(data), Buffer(&Data) { Buffer.open(QIODevice::ReadOnly); }
};

// A device that takes only Capacity bytes, like a full disk.
class TFullDevice : public QIODevice {
public:
  explicit TFullDevice(qint64 capacity) : capacity_(capacity) { open(QIODevice::WriteOnly); }
  // Reports itself sequential, so a writer cannot go back over bytes already written.
  bool isSequential() const override { return true; }

protected:
  qint64 readData(char*, qint64) override { return -1; }
  // Accepts at most the room left. With capacity 3, a 5-byte write returns 3, a short write. Once
  // full, it returns -1, a failed write.
  qint64 writeData(const char*, qint64 size) override {
    const qint64 n = std::min(size, capacity_ - written_);
    if (n <= 0)
      return -1;
    written_ += n;
    return n;
  }

private:
  qint64 capacity_;
  qint64 written_ = 0;
};

// A picture class whose own format is a 4-byte length and that many bytes, followed by whatever the
// record carries: its loader reads only what its length says.
class TProbeGraphic : public TGraphic {
public:
  QByteArray Payload;
  QByteArray Trailer; // written after the payload, never read back
  QString ClassName() const override { return QStringLiteral("TProbeGraphic"); }
  std::unique_ptr<TGraphic> Clone() const override { return std::make_unique<TProbeGraphic>(*this); }
  // Reads a 4-byte length and that many bytes, nothing more. A payload starting with "bad" is
  // rejected with EInvalidGraphic after it has been read.
  void LoadFromStream(QIODevice& stream) override {
    const int32_t n = ReadInt(stream);
    Payload = ReadBytes(n, stream);
    if (Payload.startsWith("bad"))
      throw EInvalidGraphic(QStringLiteral("Invalid probe"));
  }
  // Writes the length, the payload and the trailer: 4 + 3 + 5 = 12 bytes for "xyz" with "TAIL!".
  void SaveToStream(QIODevice& stream) const override {
    WriteInt(static_cast<int32_t>(Payload.size()), stream);
    WriteBytes(Payload, stream);
    WriteBytes(Trailer, stream);
  }
  int Width() const override { return 1; }
  int Height() const override { return 1; }
  // Empty when the payload is, and WriteGraphic then stores a lone zero byte.
  bool Empty() const override { return Payload.isEmpty(); }
  void Draw(QPainter&, const QRect&) const override {}
  QImage ToImage() const override { return QImage(); }
};

// Registers the probe under its own class name; called by each test that reads or writes a probe
// record.
void RegisterProbe() {
  RegisterGraphicClass({QStringLiteral("TProbeGraphic"), [] { return std::unique_ptr<TGraphic>(new TProbeGraphic); },
                        {}, QStringLiteral("Probe"), {}});
}
} // namespace

// Lowest byte first: 0x1234 gives 34 12, and -2 gives FE FF FF FF in two's complement.
TEST(StreamUtil, NumbersAreLittleEndian) {
  EXPECT_EQ(Written([](QIODevice& s) { WriteByte(0xAB, s); }), Bytes({0xAB}));
  EXPECT_EQ(Written([](QIODevice& s) { WriteBool(true, s); WriteBool(false, s); }), Bytes({1, 0}));
  EXPECT_EQ(Written([](QIODevice& s) { WriteWord(0x1234, s); }), Bytes({0x34, 0x12}));
  EXPECT_EQ(Written([](QIODevice& s) { WriteInt(-2, s); }), Bytes({0xFE, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(Written([](QIODevice& s) { WriteInt(0x01020304, s); }), Bytes({4, 3, 2, 1}));
  // clWindow's value 0x80000005 is written as its four bytes, high bit included.
  EXPECT_EQ(Written([](QIODevice& s) { WriteColor(clWindow, s); }), Bytes({5, 0, 0, 0x80}));

  TReader r(Bytes({0xAB, 7, 0x34, 0x12, 0xFE, 0xFF, 0xFF, 0xFF, 5, 0, 0, 0x80, 0xFF, 0xFF}));
  EXPECT_EQ(ReadByte(r.Buffer), 0xAB);
  EXPECT_TRUE(ReadBool(r.Buffer)); // any non-zero byte
  EXPECT_EQ(ReadWord(r.Buffer), 0x1234);
  EXPECT_EQ(ReadInt(r.Buffer), -2);
  EXPECT_EQ(ReadColor(r.Buffer), clWindow);
  // 0xFFFF comes back as 65535, since the word is unsigned.
  EXPECT_EQ(ReadWord(r.Buffer), 0xFFFF);
}

// A string record is a length byte counting the characters plus the closing zero, then the
// Windows-1250 bytes and the zero. "abc" gives 4 a b c 0, and an empty string gives 1 0. A
// character outside the code page, surrogate pair included, becomes one '?'.
TEST(StreamUtil, StringRecordBytes) {
  struct Case {
    const char* name;
    QString text;
    QByteArray expected;
  } cases[] = {
      {"empty", QString(), Bytes({1, 0})},
      {"abc", QStringLiteral("abc"), Bytes({4, 'a', 'b', 'c', 0})},
      {"Hungarian letters", QStringLiteral("Őrült ű"), Bytes({8, 0xD5, 'r', 0xFC, 'l', 't', ' ', 0xFB, 0})},
      {"euro and quotes", QStringLiteral("€„”"), Bytes({4, 0x80, 0x84, 0x94, 0})},
      {"not in the code page", QStringLiteral("a中b"), Bytes({4, 'a', '?', 'b', 0})},
      {"surrogate pair is one character", QStringLiteral("a\U0001F600b"), Bytes({4, 'a', '?', 'b', 0})},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Written([&](QIODevice& s) { WriteStr(c.text, s); }).toHex(' '), c.expected.toHex(' ')) << c.name;
}

// At most 254 characters fit. With the zero that makes 255, the largest length byte, and 256 bytes
// in all.
TEST(StreamUtil, StringLengthLimitCountsCodePageCharacters) {
  const QString s254(254, QChar(u'ő'));
  QByteArray bytes = Written([&](QIODevice& s) { WriteStr(s254, s); });
  ASSERT_EQ(bytes.size(), 256);
  EXPECT_EQ(uint8_t(bytes[0]), 255);
  EXPECT_EQ(bytes[255], '\0');
  TReader r(bytes);
  EXPECT_EQ(ReadStr(r.Buffer), s254);

  QString s300;
  for (int i = 0; i < 300; ++i)
    s300.append(QChar(u'a' + i % 26));
  bytes = Written([&](QIODevice& s) { WriteStr(s300, s); });
  ASSERT_EQ(bytes.size(), 256);
  EXPECT_EQ(uint8_t(bytes[0]), 255);
  TReader r2(bytes);
  // Longer text is cut to its first 254 characters.
  EXPECT_EQ(ReadStr(r2.Buffer), s300.left(254));

  // 254 emoji are 508 UTF-16 units but 254 code-page characters: nothing is cut.
  QString emoji;
  for (int i = 0; i < 254; ++i)
    emoji.append(QStringLiteral("\U0001F600"));
  bytes = Written([&](QIODevice& s) { WriteStr(emoji, s); });
  EXPECT_EQ(bytes, Bytes({255}) + QByteArray(254, '?') + Bytes({0}));
}

// The length byte says how many bytes follow, and all of them are consumed. The text ends at the
// first zero among them; a record with no zero keeps all its bytes.
TEST(StreamUtil, ReadStrStopsAtFirstZeroButConsumesTheRecord) {
  struct Case {
    const char* name;
    QByteArray record;
    QString expected;
  } cases[] = {
      {"zero length reads nothing more", Bytes({0}), QString()},
      {"zero inside", Bytes({6, 'a', 'b', 0, 'c', 'd', 0}), QStringLiteral("ab")},
      {"no zero at all", Bytes({3, 'x', 'y', 'z'}), QStringLiteral("xyz")},
      {"zero first", Bytes({3, 0, 'y', 'z'}), QString()},
      {"code page", Bytes({3, 0xE1, 0xF5, 0}), QStringLiteral("áő")},
  };
  for (const Case& c : cases) {
    // A 0x5A after the record shows where the reader stopped.
    TReader r(c.record + Bytes({0x5A}));
    EXPECT_EQ(ReadStr(r.Buffer), c.expected) << c.name;
    EXPECT_EQ(ReadByte(r.Buffer), 0x5A) << c.name; // the next value is still in step
  }
}

// Decoding all 256 byte values gives 256 characters that encode back to the same bytes. So every
// byte, undefined ones too, has a character of its own.
TEST(StreamUtil, CodePageMatchesAnIndependentDecoderAndRoundTripsEveryByte) {
  QByteArray all;
  for (int b = 0; b < 256; ++b)
    all.append(static_cast<char>(b));
  const QString text = DecodeCP1250(all);
  ASSERT_EQ(text.size(), 256);
  EXPECT_EQ(EncodeCP1250(text), all);

  // Checks the table against Qt's own decoder where the build has one.
  QStringDecoder reference("windows-1250");
  if (!reference.isValid())
    GTEST_SKIP() << "no windows-1250 decoder in this Qt build";
  // The bytes listed as undefined are checked only by the round trip above.
  const int undefined[] = {0x81, 0x83, 0x88, 0x90, 0x98};
  for (int b = 0; b < 256; ++b) {
    if (std::find(std::begin(undefined), std::end(undefined), b) != std::end(undefined))
      continue;
    const QString expected = reference.decode(QByteArray(1, static_cast<char>(b)));
    EXPECT_EQ(text.mid(b, 1), expected) << "byte " << b;
  }
}

TEST(StreamUtil, StringListRoundTripAndCounts) {
  // The empty middle string must come back as an entry, not be dropped.
  const QStringList list{QStringLiteral("első"), QString(), QStringLiteral("harmadik")};
  const QByteArray bytes = Written([&](QIODevice& s) { WriteStrings(list, s); });
  // A 4-byte little-endian count, then one string record per entry.
  EXPECT_EQ(bytes.left(4), Bytes({3, 0, 0, 0}));
  TReader r(bytes);
  EXPECT_EQ(ReadStrings(r.Buffer), list);
  EXPECT_TRUE(r.Buffer.atEnd());

  // A count of zero or below reads as an empty list and consumes only the 4 count bytes, as the
  // 0x5A that follows shows.
  for (int32_t count : {0, -1, INT32_MIN}) {
    TReader z(Written([&](QIODevice& s) { WriteInt(count, s); WriteByte(0x5A, s); }));
    EXPECT_TRUE(ReadStrings(z.Buffer).isEmpty()) << count;
    EXPECT_EQ(ReadByte(z.Buffer), 0x5A) << count;
  }
  // A corrupt count larger than the stream is an error, not an allocation.
  TReader huge(Written([&](QIODevice& s) { WriteInt(INT32_MAX, s); WriteStr(QStringLiteral("a"), s); }));
  EXPECT_THROW(ReadStrings(huge.Buffer), EReadError);
}

TEST(StreamUtil, FontRecord) {
  TFont font;
  font.Name = QStringLiteral("Arial");
  font.Size = 12;
  font.Charset = EASTEUROPE_CHARSET;
  font.Pitch = TFontPitch::fpFixed;
  font.Color = RGBColor(1, 2, 3);
  font.Bold = true;
  font.Underline = true;
  const QByteArray bytes = Written([&](QIODevice& s) { WriteFont(font, s); });
  // The record is 21 bytes: the 7-byte record of "Arial", size 12 as 4 bytes, character set 238,
  // pitch byte 2 for fpFixed, and RGBColor(1, 2, 3) as 1 2 3 0. Then one byte each follows for
  // bold 1, italic 0, underline 1 and strike-out 0.
  EXPECT_EQ(bytes.toHex(' '), (Bytes({6, 'A', 'r', 'i', 'a', 'l', 0, 12, 0, 0, 0, 238, 2, 1, 2, 3, 0, 1, 0, 1, 0}))
                                  .toHex(' '));
  TReader r(bytes);
  EXPECT_EQ(ReadFont(r.Buffer), font);

  const QByteArray prefix = bytes.left(12); // name, size, character set
  struct Case {
    int pitchByte;
    TFontPitch pitch;
  } pitches[] = {{0, TFontPitch::fpDefault},
                 {1, TFontPitch::fpVariable},
                 {2, TFontPitch::fpFixed},
                 {3, TFontPitch::fpDefault},
                 {255, TFontPitch::fpDefault}};
  for (const Case& c : pitches) {
    // After the pitch byte come a zero colour, then bold 0, italic 7, underline 0 and strike-out
    // 0.
    TReader p(prefix + Bytes({c.pitchByte, 0, 0, 0, 0, 0, 7, 0, 0}));
    const TFont read = ReadFont(p.Buffer);
    // Pitch bytes 0 to 2 map to the three pitches; 3 and 255 fall back to fpDefault.
    EXPECT_EQ(read.Pitch, c.pitch) << c.pitchByte;
    EXPECT_FALSE(read.Bold);
    EXPECT_TRUE(read.Italic); // 7 reads as true
    EXPECT_FALSE(read.Underline);
    EXPECT_FALSE(read.StrikeOut);
  }
}

// A null pointer, an empty TPicture and an empty graphic each write a single zero. Reading that
// zero gives no picture and consumes just that byte.
TEST(StreamUtil, EmptyPictureRecordIsOneZeroByte) {
  EXPECT_EQ(Written([](QIODevice& s) { WriteGraphic(static_cast<const TGraphic*>(nullptr), s); }), Bytes({0}));
  EXPECT_EQ(Written([](QIODevice& s) { WriteGraphic(TPicture(), s); }), Bytes({0}));
  TProbeGraphic empty;
  EXPECT_EQ(Written([&](QIODevice& s) { WriteGraphic(&empty, s); }), Bytes({0}));
  TReader r(Bytes({0, 0x5A}));
  EXPECT_EQ(ReadGraphic(r.Buffer), nullptr);
  EXPECT_EQ(ReadByte(r.Buffer), 0x5A);
}

TEST(StreamUtil, PictureRecordCountsTheBytesThePictureWrote) {
  RegisterProbe();
  TProbeGraphic probe;
  probe.Payload = "xyz";
  probe.Trailer = "TAIL!";
  // Written after other data and over older bytes of a longer stream: the count is what the picture wrote.
  QByteArray data = QByteArray(40, '#');
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadWrite);
  // Starts 2 bytes in, and the 40-byte buffer is longer than what is written, so the stream's size
  // says nothing about the record.
  buffer.seek(2);
  WriteGraphic(&probe, buffer);
  // The record is 1 presence byte, 15 for the class name record (length 14 = 13 letters + zero), 4
  // for the count, and the 12 bytes the probe wrote: 2 + 1 + 15 + 4 + 12 = 34.
  EXPECT_EQ(buffer.pos(), 2 + 1 + 15 + 4 + 12);
  const QByteArray expected = Bytes({1, 14}) + "TProbeGraphic" + Bytes({0, 12, 0, 0, 0, 3, 0, 0, 0}) + "xyzTAIL!";
  EXPECT_EQ(data.mid(2, expected.size()).toHex(' '), expected.toHex(' '));

  // The loader reads 7 of the 12 bytes; the next value is still found right after the record.
  TReader r(expected + Bytes({0x5A}));
  std::unique_ptr<TGraphic> read = ReadGraphic(r.Buffer);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(static_cast<TProbeGraphic*>(read.get())->Payload, QByteArray("xyz"));
  // The reader skips the 5 trailer bytes the loader left, so 0x5A comes next.
  EXPECT_EQ(ReadByte(r.Buffer), 0x5A);
}

TEST(StreamUtil, PictureRecordToASequentialDevice) {
  RegisterProbe();
  TProbeGraphic probe;
  probe.Payload = "pq";
  TFullDevice roomy(1000);
  EXPECT_NO_THROW(WriteGraphic(&probe, roomy));
  TFullDevice full(20);
  // The probe writes 4 + 2 = 6 bytes, making a record of 1 + 15 + 4 + 6 = 26 bytes. It fits in
  // 1000 bytes but not in 20, where the short write raises EWriteError.
  EXPECT_THROW(WriteGraphic(&probe, full), EWriteError);
}

TEST(StreamUtil, PictureRecordsThatKeepStepOrFail) {
  RegisterProbe();
  // The class name is not registered: the 3 counted bytes are skipped and no picture is returned.
  const QByteArray unknown = Bytes({1, 9}) + "TNoSuchX" + Bytes({0, 3, 0, 0, 0}) + "abc";
  {
    TReader r(unknown + Bytes({0x5A}));
    EXPECT_EQ(ReadGraphic(r.Buffer), nullptr);
    EXPECT_EQ(ReadByte(r.Buffer), 0x5A);
  }
  {
    // A picture its class rejects fails with the class's error, and the stream is past the record.
    const QByteArray bad = Bytes({1, 14}) + "TProbeGraphic" + Bytes({0, 7, 0, 0, 0, 3, 0, 0, 0}) + "bad";
    TReader r(bad + Bytes({0x5A}));
    EXPECT_THROW(ReadGraphic(r.Buffer), EInvalidGraphic);
    EXPECT_EQ(ReadByte(r.Buffer), 0x5A);
  }
  {
    // The class name is found whatever its ASCII case.
    const QByteArray lower = Bytes({1, 14}) + "tprobegraphic" + Bytes({0, 5, 0, 0, 0, 1, 0, 0, 0}) + "q";
    TReader r(lower);
    std::unique_ptr<TGraphic> g = ReadGraphic(r.Buffer);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->ClassName(), QStringLiteral("TProbeGraphic"));
  }
  struct Corrupt {
    const char* name;
    QByteArray record;
  } corrupt[] = {
      {"negative count", Bytes({1, 9}) + "TNoSuchX" + Bytes({0, 0xFF, 0xFF, 0xFF, 0xFF})},
      {"count past the end", Bytes({1, 9}) + "TNoSuchX" + Bytes({0, 4, 0, 0, 0}) + "abc"},
      {"huge count", Bytes({1, 14}) + "TProbeGraphic" + Bytes({0, 0xFF, 0xFF, 0xFF, 0x7F, 0, 0})},
  };
  // A negative count, a count of 4 with only 3 bytes left, and a count near INT32_MAX with 2 bytes
  // left all raise EReadError rather than reading on.
  for (const Corrupt& c : corrupt) {
    TReader r(c.record);
    EXPECT_THROW(ReadGraphic(r.Buffer), EReadError) << c.name;
  }
}

// Reader i is paired with writer i. Each writer's output, cut to every shorter length including
// zero, must raise EReadError. The whole output must read without error, right to its last byte.
TEST(StreamUtil, TruncatedStreamsRaiseTheReadError) {
  const std::function<void(QIODevice&)> readers[] = {
      [](QIODevice& s) { ReadByte(s); },    [](QIODevice& s) { ReadBool(s); },
      [](QIODevice& s) { ReadWord(s); },    [](QIODevice& s) { ReadInt(s); },
      [](QIODevice& s) { ReadColor(s); },   [](QIODevice& s) { ReadStr(s); },
      [](QIODevice& s) { ReadStrings(s); }, [](QIODevice& s) { ReadFont(s); },
      [](QIODevice& s) { ReadGraphic(s); },
  };
  const std::function<void(QIODevice&)> writers[] = {
      [](QIODevice& s) { WriteByte(1, s); },
      [](QIODevice& s) { WriteBool(true, s); },
      [](QIODevice& s) { WriteWord(1, s); },
      [](QIODevice& s) { WriteInt(1, s); },
      [](QIODevice& s) { WriteColor(1, s); },
      [](QIODevice& s) { WriteStr(QStringLiteral("abc"), s); },
      [](QIODevice& s) { WriteStrings({QStringLiteral("a"), QStringLiteral("bc")}, s); },
      [](QIODevice& s) { WriteFont(TFont(), s); },
      [](QIODevice& s) {
        TProbeGraphic probe;
        probe.Payload = "abc";
        WriteGraphic(&probe, s);
      },
  };
  // Registered so the complete probe record is read by its class.
  RegisterProbe();
  for (size_t i = 0; i < std::size(readers); ++i) {
    const QByteArray whole = Written(writers[i]);
    for (qsizetype cut = 0; cut < whole.size(); ++cut) {
      TReader r(whole.left(cut));
      EXPECT_THROW(readers[i](r.Buffer), EReadError) << "reader " << i << " cut at " << cut;
    }
    TReader r(whole);
    EXPECT_NO_THROW(readers[i](r.Buffer)) << "reader " << i;
    EXPECT_TRUE(r.Buffer.atEnd()) << "reader " << i;
  }
}

TEST(StreamUtil, ShortWritesRaiseTheWriteError) {
  // The string record of "abcdef" takes 8 bytes and the int 4 more, 12 in all. Each capacity ends
  // before that, so some write is short; with 6, it is inside the string record.
  for (qint64 capacity : {0, 1, 3, 6}) {
    TFullDevice device(capacity);
    EXPECT_THROW(
        {
          WriteStr(QStringLiteral("abcdef"), device);
          WriteInt(1, device);
        },
        EWriteError)
        << capacity;
  }
  QByteArray fixed("1234");
  QBuffer readOnly(&fixed);
  readOnly.open(QIODevice::ReadOnly);
  // A buffer opened only for reading refuses the write, and that too raises EWriteError.
  EXPECT_THROW(WriteInt(5, readOnly), EWriteError);
}
