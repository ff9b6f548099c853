// Conversion between stored 8-bit texts (Windows-1252) and QString.
// Every byte decodes to one character and encodes back to itself; a character
// that has no byte encodes as '?'.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace Windows1252 {

// The character of one stored byte.
char16_t ToUnicode(unsigned char byte);

QString Decode(const char* data, qsizetype size);
inline QString Decode(QByteArrayView bytes) {
  return Decode(bytes.data(), bytes.size());
}

// The byte of a character; false when it has none.
bool ByteOf(char16_t c, unsigned char& byte);

// Number of bytes that Encode produces for text (a surrogate pair is one character).
qsizetype EncodedSize(QStringView text);
// Writes EncodedSize(text) bytes to out; returns that count.
qsizetype EncodeTo(QStringView text, char* out);
QByteArray Encode(QStringView text);

// The stored form that keeps every character: a character that has no byte
// is written as "\U+XXXX" (four hexadecimal digits per UTF-16 unit, the
// escape DXF uses), and so is a backslash that would read as one.
qsizetype EscapedSize(QStringView text);
// Writes EscapedSize(text) bytes to out; returns that count.
qsizetype EncodeEscapedTo(QStringView text, char* out);
QByteArray EncodeEscaped(QStringView text);
// At most limit bytes of that form, cut before the first character that
// would not fit whole (fixed-size name fields).
QByteArray EncodeEscapedWithin(QStringView text, qsizetype limit);
// Decode with those escapes read back as their characters; an escape of a
// character that has a byte is other text and stays as it stands.
QString DecodeEscaped(const char* data, qsizetype size);
inline QString DecodeEscaped(QByteArrayView bytes) {
  return DecodeEscaped(bytes.data(), bytes.size());
}

}  // namespace Windows1252
