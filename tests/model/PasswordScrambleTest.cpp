// Password scrambling and the password field of test files: exact bytes, round trips up to the longest
// password, the random tail, and the fields a reader must refuse.
#include "Errors.h"
#include "TestFile.h"

#include <QBuffer>
#include <gtest/gtest.h>

namespace {
QByteArray Field(const QString& password) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  WritePasswordField(password, buffer);
  return buffer.data();
}
QString ReadField(const QByteArray& bytes) {
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  return ReadPasswordField(buffer);
}
uint8_t At(const QByteArray& b, int i) {
  return uint8_t(b.at(i));
}
} // namespace

TEST(PasswordScramble, EmptyPasswordIsAnEmptyFieldOfZeros) {
  EXPECT_TRUE(EncodePassword(QString()).isEmpty());
  EXPECT_TRUE(DecodePassword(QByteArray()).isEmpty());
  EXPECT_EQ(Field(QString()), QByteArray(51, '\0'));
  EXPECT_EQ(ReadField(QByteArray(51, '\0')), QString());
}

TEST(PasswordScramble, RunningSumsFromTheKey) {
  // "abc": length 3, then K - 'a', then each byte adds the next character to the one before it.
  const QByteArray e = EncodePassword(QStringLiteral("abc"));
  ASSERT_EQ(e.size(), 51);
  const uint8_t k = PasswordScrambleKey;
  EXPECT_EQ(At(e, 0), 3);
  EXPECT_EQ(At(e, 1), uint8_t(k - 0x61));
  EXPECT_EQ(At(e, 2), uint8_t(k - 0x61 + 0x62));
  EXPECT_EQ(At(e, 3), uint8_t(k - 0x61 + 0x62 + 0x63));
  // Decoding looks only at the announced characters, whatever follows.
  QByteArray made(4, '\0');
  made[0] = 3;
  made[1] = char(uint8_t(k - 'x'));
  made[2] = char(uint8_t(made[1] + 'y'));
  made[3] = char(uint8_t(made[2] + 'z'));
  EXPECT_EQ(DecodePassword(made), QStringLiteral("xyz"));
  // Code-page characters scramble by their Windows-1250 codes: 'ő' is 0xF5.
  const QByteArray h = EncodePassword(QStringLiteral("ő"));
  EXPECT_EQ(At(h, 1), uint8_t(k - 0xF5));
}

TEST(PasswordScramble, OneCharacterFieldHasLengthFiftyAndARandomTail) {
  const QByteArray a = Field(QStringLiteral("Q"));
  const QByteArray b = Field(QStringLiteral("Q"));
  ASSERT_EQ(a.size(), 51);
  EXPECT_EQ(At(a, 0), 50);
  EXPECT_EQ(At(a, 1), 1);
  EXPECT_EQ(At(a, 2), uint8_t(PasswordScrambleKey - 'Q'));
  // Two writes agree in the first three bytes and differ (with overwhelming odds) in the 48 random ones.
  EXPECT_EQ(a.left(3), b.left(3));
  EXPECT_NE(a.mid(3), b.mid(3));
  EXPECT_EQ(ReadField(a), QStringLiteral("Q"));
  EXPECT_EQ(ReadField(b), QStringLiteral("Q"));
}

TEST(PasswordScramble, PasswordsRoundTripUpToFortyNineCharacters) {
  const QString hungarian = QStringLiteral("Árvíztűrő tükörfúrógép ŐŰőű");
  const QString longest = QString(40, QLatin1Char('x')) + QStringLiteral("ÁÉÍÓÖŐÚÜŰ"); // 49 characters
  ASSERT_EQ(longest.size(), MaxPasswordLength);
  for (const QString& p : {QStringLiteral("a"), QStringLiteral("Titok Jelszó 1"), hungarian, longest,
                           QString(49, QChar(0x02D9))}) { // code 0xFF: every sum wraps
    EXPECT_EQ(DecodePassword(EncodePassword(p)), p) << p.toStdString();
    const QByteArray field = Field(p);
    ASSERT_EQ(field.size(), 51);
    EXPECT_EQ(At(field, 0), 50);
    EXPECT_EQ(At(field, 1), p.size());
    EXPECT_EQ(ReadField(field), p) << p.toStdString();
  }
  // A character the code page lacks is kept as '?', as the file holds it.
  EXPECT_EQ(ReadField(Field(QStringLiteral("a\u4E2Db"))), QStringLiteral("a?b"));
}

TEST(PasswordScramble, FiftyOrMoreCharactersHaveNoRandomBytesAndCannotBeWritten) {
  const QByteArray e = EncodePassword(QString(50, QLatin1Char('a')));
  EXPECT_EQ(e.size(), 51);
  EXPECT_EQ(At(e, 0), 50);
  EXPECT_EQ(EncodePassword(QString(60, QLatin1Char('a'))).size(), 61);
  EXPECT_EQ(DecodePassword(e), QString(50, QLatin1Char('a')));
  // The field would keep only 50 of its bytes and could not be read back: refused before anything is written.
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  EXPECT_THROW(WritePasswordField(QString(50, QLatin1Char('a')), buffer), EInvalidOperation);
  EXPECT_EQ(buffer.size(), 0);
}

TEST(PasswordScramble, BadFieldsAreRefused) {
  struct Case {
    const char* name;
    QByteArray field;
  } cases[] = {
      {"length byte above 50",
       [] {
         QByteArray f(51, '\0');
         f[0] = 51;
         return f;
       }()},
      {"length byte 255",
       [] {
         QByteArray f(51, '\0');
         f[0] = char(255);
         return f;
       }()},
      {"scrambled length 50",
       [] {
         QByteArray f(51, '\0');
         f[0] = 50;
         f[1] = 50;
         return f;
       }()},
      {"scrambled length 200",
       [] {
         QByteArray f(51, '\0');
         f[0] = 50;
         f[1] = char(200);
         return f;
       }()},
      {"more characters than kept",
       [] {
         QByteArray f(51, '\0');
         f[0] = 5;
         f[1] = 10;
         return f;
       }()},
      {"field cut short", QByteArray(50, '\0')},
  };
  for (const Case& c : cases)
    EXPECT_THROW(ReadField(c.field), EReadError) << c.name;
  QByteArray tooShort(3, '\0');
  tooShort[0] = 5;
  EXPECT_THROW(DecodePassword(tooShort), EReadError);
}

TEST(PasswordScramble, ReaderConsumesExactlyTheFieldAndIgnoresWhatTheLengthsLeaveOut) {
  // Only 4 scrambled bytes kept; the bytes after them are unused and may hold anything.
  QByteArray bytes(51, '\0');
  bytes[0] = 4;
  bytes.replace(1, 4, EncodePassword(QStringLiteral("abc")).left(4));
  bytes[10] = 'z';
  bytes.append("\x01\x00", 2);
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  EXPECT_EQ(ReadPasswordField(buffer), QStringLiteral("abc"));
  EXPECT_EQ(buffer.pos(), 51);
}

// The test-type list keeps the scrambled form in a string record, which ends at the first zero: the
// random tail must never hold one, or the stored form comes back shorter than it was written.
TEST(PasswordScramble, RandomTailHoldsNoZero) {
  for (int round = 0; round < 200; ++round) {
    const QByteArray e = EncodePassword(QStringLiteral("x"));
    ASSERT_EQ(e.size(), 51);
    EXPECT_FALSE(e.mid(2).contains('\0')) << round;
  }
}
