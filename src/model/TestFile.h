// The test file: the password scrambling shared with the test type list, and the 51-byte password field
// at the start of every test file.
#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>

class QIODevice;

// The fixed byte the scrambling starts from; files written with another value cannot be read back.
constexpr uint8_t PasswordScrambleKey = 0xA5;
// The longest password a test can carry: its length byte and every running sum must fit the field.
constexpr int MaxPasswordLength = 49;
// The password field: a length byte and room for this many scrambled bytes.
constexpr int PasswordFieldCapacity = 50;
constexpr int PasswordFieldSize = PasswordFieldCapacity + 1;

// The scrambled form of a password in the code page: its length, then running sums of the character
// codes starting from the key, then random bytes up to 51 bytes (none when the password has 50 or more
// characters). The empty password scrambles to nothing.
QByteArray EncodePassword(const QString& password);
// The password back from its scrambled form. Raises a read error when the form announces more
// characters than it holds.
QString DecodePassword(const QByteArray& scrambled);

// Writes the password field: the number of scrambled bytes kept (at most 50), those bytes, zeros up to
// 51 bytes. A password longer than 49 characters could not be read back and is refused.
void WritePasswordField(const QString& password, QIODevice& stream);
// Reads the password field and gives the password. Raises a read error for a length byte above 50, a
// scrambled length of 50 or more, or a scrambled form that announces more characters than the field
// holds.
QString ReadPasswordField(QIODevice& stream);
