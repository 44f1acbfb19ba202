// Password scrambling and the password field of test files.
#include "TestFile.h"
#include "Errors.h"
#include "StreamUtil.h"

#include <QRandomGenerator>

QByteArray EncodePassword(const QString& password) {
  const QByteArray p = EncodeCP1250(password);
  const qsizetype n = p.size();
  if (n == 0) return QByteArray();
  QByteArray e(std::max<qsizetype>(n + 1, PasswordFieldSize), '\0');
  e[0] = char(uint8_t(n));
  e[1] = char(uint8_t(PasswordScrambleKey - uint8_t(p[0])));
  for (qsizetype i = 2; i <= n; ++i)
    e[i] = char(uint8_t(uint8_t(e[i - 1]) + uint8_t(p[i - 1])));
  // The rest is noise, so that the field does not show how long the password is. The noise never holds
  // a zero: the test-type list stores the scrambled form as a string record, which a zero would cut
  // short when read back.
  for (qsizetype i = n + 1; i < e.size(); ++i)
    e[i] = char(QRandomGenerator::global()->bounded(1, 256));
  return e;
}

QString DecodePassword(const QByteArray& scrambled) {
  if (scrambled.isEmpty()) return QString();
  const int n = uint8_t(scrambled[0]);
  if (n == 0) return QString();
  if (scrambled.size() < n + 1) RaiseReadError();
  QByteArray p(n, '\0');
  p[0] = char(uint8_t(PasswordScrambleKey - uint8_t(scrambled[1])));
  for (int i = 2; i <= n; ++i)
    p[i - 1] = char(uint8_t(uint8_t(scrambled[i]) - uint8_t(scrambled[i - 1])));
  return DecodeCP1250(p);
}

void WritePasswordField(const QString& password, QIODevice& stream) {
  if (CP1250Length(password) > MaxPasswordLength)
    throw EInvalidOperation(QStringLiteral("A jelszó legfeljebb %1 karakter lehet.").arg(MaxPasswordLength));
  const QByteArray e = EncodePassword(password).left(PasswordFieldCapacity);
  QByteArray field(PasswordFieldSize, '\0');
  field[0] = char(uint8_t(e.size()));
  field.replace(1, e.size(), e);
  WriteBytes(field, stream);
}

QString ReadPasswordField(QIODevice& stream) {
  const QByteArray field = ReadBytes(PasswordFieldSize, stream);
  const int m = uint8_t(field[0]);
  if (m > PasswordFieldCapacity) RaiseReadError();
  const QByteArray scrambled = field.mid(1, m);
  if (m > 0) {
    const int n = uint8_t(scrambled[0]);
    if (n > MaxPasswordLength || n + 1 > m) RaiseReadError();
  }
  return DecodePassword(scrambled).left(PasswordFieldCapacity);
}
