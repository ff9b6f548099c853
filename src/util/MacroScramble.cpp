/*
 * Turns a line of text into hexadecimal digits and back with a key. Both directions XOR the line's
 * Windows-1252 bytes with the same stream, so applying it a second time restores them. The header
 * functions put the key as plain text after the header word and read it back.
 */
#include "util/MacroScramble.h"

#include "platform/Windows1252.h"

#include <QByteArray>
#include <QLatin1StringView>

namespace {

// The byte mixed into position i: the key's bytes in turn, stirred by the
// position so that repeated characters do not show as repeated digits.
unsigned char StreamByte(const QByteArray& key, qsizetype i) {
  const auto k = static_cast<unsigned char>(key[i % key.size()]);
  // Only the low byte of the sum counts: at position 1, 167 + 89 is 256, which leaves the key byte
  // unchanged. With key K, the line AA becomes 530A.
  return static_cast<unsigned char>(k ^ static_cast<unsigned char>(i * 167 + 89));
}

}  // namespace

QString ScrambleMacroText(const QString& line, const QString& key) {
  if (key.isEmpty())
    return line;
  const QByteArray secret = Windows1252::Encode(key);
  QByteArray bytes = Windows1252::Encode(line);
  for (qsizetype i = 0; i < bytes.size(); ++i)
    bytes[i] = static_cast<char>(static_cast<unsigned char>(bytes[i]) ^ StreamByte(secret, i));
  return QString::fromLatin1(bytes.toHex().toUpper());
}

std::optional<QString> UnscrambleMacroText(const QString& line, const QString& key) {
  if (key.isEmpty())
    return line;
  const QString digits = line.trimmed();
  if (digits.size() % 2 != 0)
    return std::nullopt;
  // fromHex skips characters it does not know instead of failing, so they are refused first.
  for (const QChar c : digits) {
    if (!c.isDigit() && !(c.toUpper() >= QLatin1Char('A') && c.toUpper() <= QLatin1Char('F')))
      return std::nullopt;
  }
  const QByteArray secret = Windows1252::Encode(key);
  QByteArray bytes = QByteArray::fromHex(digits.toLatin1());
  for (qsizetype i = 0; i < bytes.size(); ++i)
    bytes[i] = static_cast<char>(static_cast<unsigned char>(bytes[i]) ^ StreamByte(secret, i));
  return Windows1252::Decode(bytes);
}

QString ScrambledFileHeader(const QString& key) {
  return QLatin1StringView(kScrambledFileHeader) + QLatin1Char(',') + key;
}

std::optional<QString> KeyOfScrambledFileHeader(const QString& line) {
  const QString text = line.trimmed();
  const QString head = text.section(QLatin1Char(','), 0, 0).trimmed();
  if (head.compare(QLatin1StringView(kScrambledFileHeader), Qt::CaseInsensitive) != 0)
    return std::nullopt;
  // Later commas belong to the key: ZQVE,a,b gives a,b.
  return text.contains(QLatin1Char(',')) ? text.section(QLatin1Char(','), 1) : QString();
}
