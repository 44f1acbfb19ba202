// Question records: the exact bytes of an empty question, every object kind read back field for field,
// read-then-write giving the same bytes, and the normalisations of the background block.
#include "Creators.h"
#include "Document.h"
#include "Errors.h"
#include "StreamUtil.h"
#include "TestObjects.h"

#include <QBuffer>
#include <QPainter>
#include <gtest/gtest.h>

namespace {
// A tiny picture class for the records: its bytes are its whole content.
class TBytesGraphic : public TGraphic {
public:
  // The picture's whole content. LoadFromStream fills it with everything left in the device it is
  // handed. The round trip below gets "PICTURE" back and still reads the objects after it, so the
  // picture record gives the loader no more than its own bytes.
  QByteArray bytes;
  QString ClassName() const override { return QStringLiteral("TBitmap"); }
  std::unique_ptr<TGraphic> Clone() const override { return std::make_unique<TBytesGraphic>(*this); }
  void LoadFromStream(QIODevice& s) override { bytes = s.readAll(); }
  void SaveToStream(QIODevice& s) const override { s.write(bytes); }
  // A fixed 4 by 2 size, whatever the bytes hold.
  int Width() const override { return 4; }
  int Height() const override { return 2; }
  // No bytes means empty. The stream tests show an empty picture is stored as a lone zero byte,
  // which reads back as no picture.
  bool Empty() const override { return bytes.isEmpty(); }
  void Draw(QPainter&, const QRect&) const override {}
  QImage ToImage() const override { return {}; }
};

// Each test registers TBytesGraphic under the class name "TBitmap", so picture records naming that
// class are read into it. It also points the global object streamer at this fixture's creators.
// TearDown undoes both.
class QuestionRecord : public ::testing::Test {
protected:
  void SetUp() override {
    // Keeps the class registered as "TBitmap" before the test. If there was none, it keeps a
    // default one whose empty Create marks that fact.
    previousClass = FindGraphicClass(QStringLiteral("TBitmap")) ? *FindGraphicClass(QStringLiteral("TBitmap"))
                                                                : TGraphicClass{};
    RegisterGraphicClass({QStringLiteral("TBitmap"), [] { return std::unique_ptr<TGraphic>(new TBytesGraphic); },
                          {QStringLiteral("bmp")}, QStringLiteral("Bitmap"), {}});
    SetObjectStreamer(&creators);
  }
  void TearDown() override {
    // Cleared before the fixture's members, creators among them, are destroyed, so the global
    // pointer never outlives them.
    SetObjectStreamer(nullptr);
    // Restores the earlier class only if there was one; otherwise TBytesGraphic stays registered.
    if (previousClass.Create)
      RegisterGraphicClass(previousClass);
  }
  // Writes the question into a fresh in-memory buffer and returns every byte written.
  QByteArray Save(const TTestQuery& q) {
    QBuffer b;
    b.open(QIODevice::WriteOnly);
    q.SaveToStream(b);
    return b.data();
  }
  // Reads the question back and expects the reader to stop exactly at the last byte. A field read
  // with the wrong length leaves bytes over or runs out, and the test fails.
  void Load(TTestQuery& q, const QByteArray& bytes) {
    QBuffer b;
    b.setData(bytes);
    b.open(QIODevice::ReadOnly);
    q.LoadFromStream(b);
    EXPECT_TRUE(b.atEnd());
  }

  TGraphicClass previousClass;
  TTestDocument doc;
  QWidget surface;
  // Built from doc and surface, which are declared above it, so both exist before it is
  // constructed.
  TObjectCreators creators{doc, &surface, nullptr};
};
} // namespace

// The 36 bytes are six bytes of question fields, then a 26-byte background block, then a zero
// 4-byte object count: 6 + 26 + 4 = 36. The background block holds two type bytes, the 15-byte
// record of "fsLeftToRight" (length byte 0x0e counts 13 letters plus the closing zero), two 4-byte
// colours and a zero byte.
TEST_F(QuestionRecord, EmptyQuestionIs36Bytes) {
  TTestQuery q;
  const QByteArray expected = QByteArray::fromHex("0100" "00" "0a00" "00"
                                                  "00" "03" "0e") +
                              QByteArray("fsLeftToRight") + QByteArray::fromHex("00" "4e7aaf00" "a3bede00" "00"
                                                                                "00000000");
  // Compared as hex so a mismatch shows which byte differs.
  EXPECT_EQ(Save(q).toHex(), expected.toHex());
  EXPECT_EQ(Save(q).size(), 36);
}

TEST_F(QuestionRecord, EveryKindRoundTripsFieldForField) {
  TTestQuery q;
  q.Points = 5000;
  q.Timed = true;
  q.TimeLimit = 3600;
  q.MultipleAnswers = true;
  q.Background->BackType = TBackType::Image;
  q.Background->ImageType = TImageType::Center;
  q.Background->FillStyle = fsBottomToRight;
  // A colour with the top bit set, the same bytes as clWindow in the stream tests; it must come
  // back unchanged.
  q.Background->StartColor = 0x80000005;
  auto bg = std::make_unique<TBytesGraphic>();
  bg->bytes = "BG";
  // The background picture is not compared field by field; the byte comparison after the round
  // trip covers it.
  q.Background->Picture.SetGraphic(std::move(bg));

  TFont font;
  font.Name = QStringLiteral("Arial");
  font.Size = 14;
  font.Charset = 238;
  font.Pitch = TFontPitch::fpFixed;
  font.Color = 0x0000FF;
  font.Bold = font.Underline = true;

  // The creators return base pointers, and these casts assume they build the test classes. The
  // caption holds letters the code page has.
  auto* label = static_cast<TTestLabel*>(creators.NewLabel(10, 20, QStringLiteral("Mennyi 2+2? ő ű")));
  label->ObjectName = QStringLiteral("Kérdés");
  label->SetFont(font);
  // A negative left edge and no picture at creation; the picture is set afterwards.
  auto* image = static_cast<TTestImage*>(creators.NewImage(-5, 7, nullptr, 200, 50));
  image->ObjectName = QStringLiteral("Kép_9");
  image->Center = image->Transparent = true;
  TPicture pic;
  auto g = std::make_unique<TBytesGraphic>();
  g->bytes = "PICTURE";
  pic.SetGraphic(std::move(g));
  image->SetPicture(pic);
  // An image left without a picture, to show that an empty picture reads back as none.
  auto* emptyImage = static_cast<TTestImage*>(creators.NewImage(0, 0, nullptr, 105, 105));
  emptyImage->ObjectName = QStringLiteral("Kép_1");
  auto* edit = static_cast<TTestEdit*>(creators.NewEdit(30, 40, QStringLiteral("válasz"), 300));
  edit->ObjectName = QStringLiteral("Szövegmező_1");
  auto* check = static_cast<TTestCheckBox*>(creators.NewCheckBox(50, 60, QStringLiteral("Igaz")));
  check->ObjectName = QStringLiteral("Jelölő_1");
  check->SetChecked(true);
  auto* memo = static_cast<TTestMemo*>(creators.NewMemo(70, 80, QString(), 250, 120));
  memo->ObjectName = QStringLiteral("Szövegdoboz_1");
  // The empty middle line must survive, neither dropped nor merged.
  memo->SetLines({QStringLiteral("első sor"), QString(), QStringLiteral("harmadik")});
  auto* emptyMemo = static_cast<TTestMemo*>(creators.NewMemo(0, 0, QString(), 185, 89));
  emptyMemo->ObjectName = QStringLiteral("Szövegdoboz_2");
  auto* combo = static_cast<TTestComboBox*>(creators.NewComboBox(90, 100, 160));
  combo->ObjectName = QStringLiteral("Lista_1");
  combo->Items = {QStringLiteral("egy"), QStringLiteral("kettő")};
  combo->CorrectIndex = -1;
  // Added in this order, which is the order GetObject indexes 0 to 7 read back below.
  for (QWidget* o : {(QWidget*)label, (QWidget*)image, (QWidget*)emptyImage, (QWidget*)edit, (QWidget*)check,
                     (QWidget*)memo, (QWidget*)emptyMemo, (QWidget*)combo})
    q.AddObject(o);

  const QByteArray bytes = Save(q);
  TTestQuery r;
  Load(r, bytes);
  // Byte equality also covers what is not checked field by field below, such as the background
  // picture.
  EXPECT_EQ(Save(r), bytes) << "read then written gives the same bytes";

  EXPECT_EQ(r.Points, 5000);
  EXPECT_TRUE(r.Timed);
  EXPECT_EQ(r.TimeLimit, 3600);
  EXPECT_TRUE(r.MultipleAnswers);
  EXPECT_EQ(r.Background->BackType, TBackType::Image);
  EXPECT_EQ(r.Background->ImageType, TImageType::Center);
  EXPECT_EQ(r.Background->FillStyle, fsBottomToRight);
  EXPECT_EQ(r.Background->StartColor, 0x80000005u);
  // Asserted, so the index lookups below stay in range.
  ASSERT_EQ(r.ObjectCount(), 8);
  // Read objects get no parent widget, and the test frees them itself at the end.
  for (QWidget* o : r.Objects)
    EXPECT_EQ(o->parentWidget(), nullptr) << "read objects stay detached";

  auto* l = dynamic_cast<TTestLabel*>(r.GetObject(0));
  ASSERT_TRUE(l);
  EXPECT_EQ(l->ObjectName, QStringLiteral("Kérdés"));
  EXPECT_EQ(l->Caption(), QStringLiteral("Mennyi 2+2? ő ű"));
  EXPECT_EQ(l->pos(), QPoint(10, 20));
  EXPECT_EQ(l->Font(), font);
  auto* i = dynamic_cast<TTestImage*>(r.GetObject(1));
  ASSERT_TRUE(i);
  EXPECT_EQ(i->geometry(), QRect(-5, 7, 200, 50));
  // Flags never set on the original come back false.
  EXPECT_TRUE(i->Center && i->Transparent && !i->Stretch && !i->AutoSize);
  EXPECT_TRUE(i->HasPicture());
  // The static_cast rests on SetUp having registered TBytesGraphic as the "TBitmap" class the
  // record names.
  EXPECT_EQ(static_cast<TBytesGraphic*>(i->Picture().Graphic())->bytes, QByteArray("PICTURE"));
  EXPECT_FALSE(dynamic_cast<TTestImage*>(r.GetObject(2))->HasPicture());
  auto* e = dynamic_cast<TTestEdit*>(r.GetObject(3));
  ASSERT_TRUE(e);
  EXPECT_EQ(e->Text(), QStringLiteral("válasz"));
  EXPECT_EQ(e->geometry().topLeft(), QPoint(30, 40));
  EXPECT_EQ(e->width(), 300);
  auto* c = dynamic_cast<TTestCheckBox*>(r.GetObject(4));
  ASSERT_TRUE(c);
  EXPECT_TRUE(c->Checked());
  EXPECT_TRUE(c->Designing());
  EXPECT_EQ(c->Caption(), QStringLiteral("Igaz"));
  auto* m = dynamic_cast<TTestMemo*>(r.GetObject(5));
  ASSERT_TRUE(m);
  EXPECT_EQ(m->Lines(), (QStringList{QStringLiteral("első sor"), QString(), QStringLiteral("harmadik")}));
  EXPECT_EQ(m->geometry(), QRect(70, 80, 250, 120));
  // The memo made with no lines reads back with none.
  EXPECT_TRUE(dynamic_cast<TTestMemo*>(r.GetObject(6))->Lines().isEmpty());
  auto* k = dynamic_cast<TTestComboBox*>(r.GetObject(7));
  ASSERT_TRUE(k);
  EXPECT_EQ(k->Items, (QStringList{QStringLiteral("egy"), QStringLiteral("kettő")}));
  EXPECT_EQ(k->CorrectIndex, -1);
  EXPECT_EQ(k->width(), 160);
  // Both sets of objects are freed by the test.
  qDeleteAll(q.Objects);
  qDeleteAll(r.Objects);
}

// An entry with an unknown tag has no fields and yields no object. Reading also drops the objects
// the target held before.
TEST_F(QuestionRecord, ReadingReplacesTheObjectsAndSkipsUnknownTags) {
  TTestQuery source;
  source.AddObject(creators.NewLabel(0, 0, QStringLiteral("A")));
  // Raise the object count (the 4 bytes after the 32-byte head of an empty question) to 2 and append an
  // entry with an unknown tag, which has no fields.
  QByteArray rebuilt = Save(source);
  // Byte 32 is the low byte of the little-endian count, which is 1 for the single label. Setting
  // it to 2 makes the appended byte 9 read as a second entry's tag.
  const int countAt = 36 - 4;
  rebuilt[countAt] = 2;
  rebuilt.append(char(9));

  TTestQuery target;
  target.AddObject(creators.NewLabel(0, 0, QStringLiteral("old")));
  target.AddObject(creators.NewLabel(0, 0, QStringLiteral("old")));
  // Load's end-of-stream check shows the unknown entry consumed exactly its one tag byte.
  Load(target, rebuilt);
  // The two old labels are replaced by the one label read; the unknown entry adds nothing.
  ASSERT_EQ(target.ObjectCount(), 1);
  EXPECT_EQ(static_cast<TTestLabel*>(target.GetObject(0))->Caption(), QStringLiteral("A"));
  qDeleteAll(source.Objects);
  qDeleteAll(target.Objects);
}

// Reading maps a style name to its value whatever its case, and an unknown or empty name to
// fsSolidStart. A type byte out of range leaves the current type as it was.
TEST_F(QuestionRecord, BackgroundNormalisations) {
  struct Case {
    const char* name;
    uint8_t backType, imageType;
    QByteArray styleName;
    TBackType expectedBack;
    TImageType expectedImage;
    uint8_t expectedStyle;
  } cases[] = {
      {"capitals", 1, 2, "FSLEFTTORIGHT", TBackType::Effect, TImageType::Stretch, fsLeftToRight},
      {"unknown name", 2, 0, "fsNothing", TBackType::Image, TImageType::Normal, fsSolidStart},
      {"empty name, bytes out of range", 7, 9, "", TBackType::Effect, TImageType::Center, fsSolidStart},
  };
  for (const Case& c : cases) {
    TBKG b;
    b.BackType = TBackType::Effect; // kept when the stored byte is out of range
    // Also preset. Case three, with bytes 7 and 9, expects exactly these two presets back.
    b.ImageType = TImageType::Center;
    QBuffer buf;
    // Opened for reading and writing, so the block written here can be read from the start after
    // seek(0).
    buf.open(QIODevice::ReadWrite);
    WriteByte(c.backType, buf);
    WriteByte(c.imageType, buf);
    WriteStr(QString::fromLatin1(c.styleName), buf);
    // The end colour 2 is checked in every case, which shows the reader stays in step past the
    // normalised fields.
    WriteColor(1, buf);
    WriteColor(2, buf);
    WriteBool(false, buf);
    buf.seek(0);
    ReadBackground(b, buf);
    EXPECT_EQ(b.BackType, c.expectedBack) << c.name;
    EXPECT_EQ(b.ImageType, c.expectedImage) << c.name;
    EXPECT_EQ(b.FillStyle, c.expectedStyle) << c.name;
    EXPECT_EQ(b.EndColor, 2u);
  }
  // Out-of-range values are written as 0, an unnamed style as the empty string.
  TBKG odd;
  // Type byte 7 and style 42 are both out of range; the fill style test shows 42 has no name.
  odd.BackType = TBackType(7);
  odd.FillStyle = 42;
  QBuffer out;
  out.open(QIODevice::WriteOnly);
  WriteBackground(odd, out);
  // Type 0, the image type byte 03 of a default background, then the empty string record: length 1
  // and its zero.
  EXPECT_EQ(out.data().left(4).toHex(), QByteArray("00030100"));
}

// Cutting the last 5 bytes leaves the second label's entry incomplete. Reading throws, and the
// first label, read in full, is kept.
TEST_F(QuestionRecord, TruncatedRecordRaisesAReadErrorAndKeepsCompleteObjects) {
  TTestQuery source;
  source.AddObject(creators.NewLabel(0, 0, QStringLiteral("first")));
  source.AddObject(creators.NewLabel(0, 0, QStringLiteral("second")));
  const QByteArray bytes = Save(source);
  TTestQuery target;
  QBuffer b;
  b.setData(bytes.left(bytes.size() - 5));
  b.open(QIODevice::ReadOnly);
  EXPECT_THROW(target.LoadFromStream(b), EReadError);
  EXPECT_EQ(target.ObjectCount(), 1);
  qDeleteAll(source.Objects);
  qDeleteAll(target.Objects);
}
