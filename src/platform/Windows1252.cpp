// Windows-1252 tables: Latin-1 everywhere but 0x80-0x9F.
#include "platform/Windows1252.h"

namespace {

// 0x80-0x9F; the five unassigned bytes keep their own code point so they round-trip.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

struct DecodeTable {
  char16_t chars[256];
  constexpr DecodeTable() : chars() {
    for (int i = 0; i < 256; ++i)
      chars[i] = (i >= 0x80 && i < 0xA0) ? kHigh[i - 0x80] : char16_t(i);
  }
};
constexpr DecodeTable kDecode;

// The byte of a character; '?' when it has none.
inline char EncodeChar(char16_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
    return char(c);
  switch (c) {
    case 0x0081:
      return char(0x81);
    case 0x008D:
      return char(0x8D);
    case 0x008F:
      return char(0x8F);
    case 0x0090:
      return char(0x90);
    case 0x009D:
      return char(0x9D);
    case 0x0152:
      return char(0x8C);
    case 0x0153:
      return char(0x9C);
    case 0x0160:
      return char(0x8A);
    case 0x0161:
      return char(0x9A);
    case 0x0178:
      return char(0x9F);
    case 0x017D:
      return char(0x8E);
    case 0x017E:
      return char(0x9E);
    case 0x0192:
      return char(0x83);
    case 0x02C6:
      return char(0x88);
    case 0x02DC:
      return char(0x98);
    case 0x2013:
      return char(0x96);
    case 0x2014:
      return char(0x97);
    case 0x2018:
      return char(0x91);
    case 0x2019:
      return char(0x92);
    case 0x201A:
      return char(0x82);
    case 0x201C:
      return char(0x93);
    case 0x201D:
      return char(0x94);
    case 0x201E:
      return char(0x84);
    case 0x2020:
      return char(0x86);
    case 0x2021:
      return char(0x87);
    case 0x2022:
      return char(0x95);
    case 0x2026:
      return char(0x85);
    case 0x2030:
      return char(0x89);
    case 0x2039:
      return char(0x8B);
    case 0x203A:
      return char(0x9B);
    case 0x20AC:
      return char(0x80);
    case 0x2122:
      return char(0x99);
    default:
      return '?';
  }
}

inline bool IsSurrogatePair(const char16_t* p, const char16_t* end) {
  return QChar::isHighSurrogate(p[0]) && p + 1 < end && QChar::isLowSurrogate(p[1]);
}

}  // namespace

namespace Windows1252 {

char16_t ToUnicode(unsigned char byte) {
  return kDecode.chars[byte];
}

QString Decode(const char* data, qsizetype size) {
  QString text(size, Qt::Uninitialized);
  char16_t* out = reinterpret_cast<char16_t*>(text.data());
  const auto* in = reinterpret_cast<const unsigned char*>(data);
  for (qsizetype i = 0; i < size; ++i)
    out[i] = kDecode.chars[in[i]];
  return text;
}

qsizetype EncodedSize(QStringView text) {
  const char16_t* p = text.utf16();
  const char16_t* end = p + text.size();
  qsizetype n = 0;
  for (; p < end; ++p, ++n) {
    if (IsSurrogatePair(p, end))
      ++p;
  }
  return n;
}

qsizetype EncodeTo(QStringView text, char* out) {
  const char16_t* p = text.utf16();
  const char16_t* end = p + text.size();
  char* o = out;
  for (; p < end; ++p) {
    if (IsSurrogatePair(p, end)) {
      *o++ = '?';
      ++p;
    } else {
      *o++ = EncodeChar(*p);
    }
  }
  return o - out;
}

QByteArray Encode(QStringView text) {
  QByteArray bytes(EncodedSize(text), Qt::Uninitialized);
  EncodeTo(text, bytes.data());
  return bytes;
}

}  // namespace Windows1252
