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

// Number of bytes that Encode produces for text (a surrogate pair is one character).
qsizetype EncodedSize(QStringView text);
// Writes EncodedSize(text) bytes to out; returns that count.
qsizetype EncodeTo(QStringView text, char* out);
QByteArray Encode(QStringView text);

}  // namespace Windows1252
