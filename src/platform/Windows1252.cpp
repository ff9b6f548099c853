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

// The constructor fills all 256 entries at compile time, so decoding is a single index per byte
// with no branch: 0x41 gives U+0041, while 0x80 takes kHigh[0] and gives U+20AC.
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
  // In these ranges the character and its byte have the same number. U+0080 to U+009F must go on
  // to the switch, because those bytes mostly stand for other characters: U+0085 ends as '?',
  // since byte 0x85 belongs to U+2026.
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
    return char(c);
  // The cases are the inverse of kHigh, the five unassigned bytes included. An entry changed in
  // one place must change in the other, or a decoded byte no longer encodes back to itself.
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

// Needs p before end. The bound is tested before p[1] is read, so a high surrogate that ends the
// text counts as a lone unit.
inline bool IsSurrogatePair(const char16_t* p, const char16_t* end) {
  return QChar::isHighSurrogate(p[0]) && p + 1 < end && QChar::isLowSurrogate(p[1]);
}

constexpr qsizetype kEscapeSize = 7;  // "\U+" and four digits

// EncodeChar answers '?' both for a real question mark and for a character without a byte, so the
// real one is told apart first.
inline bool HasByte(char16_t c) {
  return c == '?' || EncodeChar(c) != '?';
}

// Takes both letter cases, though WriteEscape writes capitals only; -1 marks anything that is no
// hexadecimal digit.
int HexValue(char16_t c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  return -1;
}

// The character an escape at p stands for, read back; false for other text.
template <typename Char>
bool ReadEscape(const Char* p, const Char* end, char16_t& c) {
  // The length test comes first, so p[1] to p[6] are read only when they lie before end.
  if (end - p < kEscapeSize || p[0] != '\\' || p[1] != 'U' || p[2] != '+')
    return false;
  unsigned value = 0;
  for (int i = 3; i < kEscapeSize; ++i) {
    const int digit = HexValue(char16_t(p[i]));
    if (digit < 0)
      return false;
    value = value * 16 + unsigned(digit);
  }
  c = char16_t(value);
  // Accepts only what NeedsEscape would have escaped. "\U+4E2D" reads as that character, but
  // "\U+0041" stays seven characters of text, because 'A' has a byte of its own.
  return c == '\\' || !HasByte(c);
}

// A literal backslash is escaped only where the text from it would read back as an escape. The
// text "\U+4E2D" is stored as "\U+005C" followed by "U+4E2D", 13 bytes, and decodes to the same
// seven characters.
inline bool NeedsEscape(const char16_t* p, const char16_t* end) {
  char16_t unused;
  return !HasByte(*p) || ReadEscape(p, end, unused);
}

// Needs room for kEscapeSize bytes at o, and answers the position after them; no terminator is
// written.
char* WriteEscape(char16_t c, char* o) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  *o++ = '\\';
  *o++ = 'U';
  *o++ = '+';
  // The highest four bits go first: shifts 12, 8, 4 and 0 turn U+4E2D into the digits 4, E, 2, D.
  for (int shift = 12; shift >= 0; shift -= 4)
    *o++ = kDigits[(c >> shift) & 0xF];
  return o;
}

}  // namespace

namespace Windows1252 {

char16_t ToUnicode(unsigned char byte) {
  return kDecode.chars[byte];
}

bool ByteOf(char16_t c, unsigned char& byte) {
  if (!HasByte(c))
    return false;
  // Reached only for a character that has a byte; on failure the caller's byte keeps its old
  // value.
  byte = static_cast<unsigned char>(EncodeChar(c));
  return true;
}

QString Decode(const char* data, qsizetype size) {
  // May stay uninitialized because the loop fills every position: one byte gives exactly one
  // character.
  QString text(size, Qt::Uninitialized);
  char16_t* out = reinterpret_cast<char16_t*>(text.data());
  // Read as unsigned, since bytes from 0x80 up would be negative table indexes where char is
  // signed.
  const auto* in = reinterpret_cast<const unsigned char*>(data);
  for (qsizetype i = 0; i < size; ++i)
    out[i] = kDecode.chars[in[i]];
  return text;
}

// Must step through the text exactly as EncodeTo does, because Encode allocates its buffer from
// this count.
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
      // Skips the low half, so a pair gives one '?'; a lone surrogate gives one as well, through
      // EncodeChar.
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

// Surrogate pairs are not joined here: neither half has a byte, so a pair takes two escapes, 14
// bytes. The test is the same as in EncodeEscapedTo, which keeps size and output equal.
qsizetype EscapedSize(QStringView text) {
  const char16_t* p = text.utf16();
  const char16_t* end = p + text.size();
  qsizetype n = 0;
  for (; p < end; ++p)
    n += NeedsEscape(p, end) ? kEscapeSize : 1;
  return n;
}

qsizetype EncodeEscapedTo(QStringView text, char* out) {
  const char16_t* p = text.utf16();
  const char16_t* end = p + text.size();
  char* o = out;
  // The comma expression stores the single byte and then yields the position after it.
  for (; p < end; ++p)
    o = NeedsEscape(p, end) ? WriteEscape(*p, o) : (*o = EncodeChar(*p), o + 1);
  return o - out;
}

QByteArray EncodeEscaped(QStringView text) {
  QByteArray bytes(EscapedSize(text), Qt::Uninitialized);
  EncodeEscapedTo(text, bytes.data());
  return bytes;
}

QByteArray EncodeEscapedWithin(QStringView text, qsizetype limit) {
  const char16_t* p = text.utf16();
  const char16_t* end = p + text.size();
  qsizetype n = 0;
  for (; p < end; ++p) {
    // With limit 8, two plain letters and U+4E2D would need 1 + 1 + 7 = 9 bytes, so only the
    // letters are kept.
    const qsizetype one = NeedsEscape(p, end) ? kEscapeSize : 1;
    if (n + one > limit)
      break;
    n += one;
  }
  // Encoding the shorter text cannot exceed the count: cutting the end can turn a backslash from
  // an escape into a plain byte, never the reverse.
  return EncodeEscaped(text.first(p - text.utf16()));
}

QString DecodeEscaped(const char* data, qsizetype size) {
  // Without the three opening characters no escape can occur, so such text takes the plain table
  // loop.
  if (size < kEscapeSize || !QByteArrayView(data, size).contains("\\U+"))
    return Decode(data, size);
  QString text;
  // An upper bound, as each step appends one character for one or for seven bytes.
  text.reserve(size);
  const char* end = data + size;
  for (const char* p = data; p < end; ++p) {
    char16_t c;
    if (ReadEscape(p, end, c)) {
      text += QChar(c);
      // Six here and one from the loop's own step pass over the seven bytes.
      p += kEscapeSize - 1;
    } else {
      text += QChar(kDecode.chars[static_cast<unsigned char>(*p)]);
    }
  }
  return text;
}

}  // namespace Windows1252
