// Group codes and their values, from ASCII lines or binary records.
#include "formats/database/DxfTagReader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace dxf {

namespace {

bool CodeInRange(int code, int low, int high) {
  // Both ends belong to the range, so 60 to 79 takes in 60 and 79 themselves.
  return code >= low && code <= high;
}

// Only the view shrinks; the bytes stay where they are. A carriage return is dropped at the end as
// well, because ReadLine leaves one on a last line that has no newline.
std::string_view TrimValue(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
    text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
    text.remove_suffix(1);
  return text;
}

template <typename T>
T ReadLittleEndian(const char* data) {
  // The value may start at any byte offset, so it is copied out instead of read through a cast
  // pointer, which would need alignment. The caller must have checked that sizeof(T) bytes remain.
  T value;
  std::memcpy(&value, data, sizeof(T));  // the machines we build for are little-endian
  return value;
}

// The codes whose value is a handle: the record's own, the pointers and owners, the extended data's.
bool IsHandleCode(int code) {
  return code == 5 || code == 105 || CodeInRange(code, 320, 369) || CodeInRange(code, 390, 399) ||
         CodeInRange(code, 480, 481) || code == 1005;
}

}  // namespace

// In a binary file this type decides how many bytes the value takes, so one wrong range would put
// the reader out of step for every tag after it. For example 1070 is two bytes and 1071 is four.
// The ranges do not overlap, so the order of the tests does not matter.
ValueType ValueTypeOf(int code) {
  if (CodeInRange(code, 10, 59) || CodeInRange(code, 110, 149) || CodeInRange(code, 210, 239) || CodeInRange(code, 460, 469) ||
      CodeInRange(code, 1010, 1059))
    return ValueType::kReal;
  if (CodeInRange(code, 60, 79) || CodeInRange(code, 170, 179) || CodeInRange(code, 270, 289) || CodeInRange(code, 370, 389) ||
      CodeInRange(code, 400, 409) || CodeInRange(code, 1060, 1070))
    return ValueType::kInt16;
  if (CodeInRange(code, 90, 99) || CodeInRange(code, 420, 459) || code == 1071)
    return ValueType::kInt32;
  if (CodeInRange(code, 160, 169))
    return ValueType::kInt64;
  if (CodeInRange(code, 290, 299))
    return ValueType::kBool;
  if (CodeInRange(code, 310, 319) || code == 1004)
    return ValueType::kBinary;
  // Any code outside the ranges above is read as text, 0 to 9 among them.
  return ValueType::kText;
}

// The reader keeps a view, not a copy: the caller's buffer must outlive both the reader and the
// tags it hands out.
TagReader::TagReader(QByteArrayView data) : m_data(data.data(), size_t(data.size())) {
  if (m_data.substr(0, kBinarySentinel.size()) == kBinarySentinel) {
    m_binary = true;
    m_pos = qint64(kBinarySentinel.size());
    // The first tag is 0 SECTION: a second zero byte means two-byte group codes.
    m_shortCodes = Remaining() >= 2 && m_data[size_t(m_pos)] == 0 && m_data[size_t(m_pos) + 1] != 0;
  } else if (m_data.substr(0, 3) == "\xEF\xBB\xBF") {
    m_pos = 3;  // a UTF-8 byte-order mark
  }
}

void TagReader::Fail(const QString& message) const {
  // The offset is where the current tag began, while the line is the last one read, so for a bad
  // value it names the value's line. This throws, so callers need no return after it.
  throw DxfReadError{message, m_tagOffset, m_binary ? -1 : m_line};
}

bool TagReader::Next(Tag& tag) {
  // Gives the stored tag again without moving the position. Only one tag is kept, and its handle
  // was already checked and trimmed when it was first read.
  if (m_putBack) {
    m_putBack = false;
    tag = m_last;
    return true;
  }
  const bool got = m_binary ? NextBinary(tag) : NextAscii(tag);
  if (got && IsHandleCode(tag.code))
    CheckHandle(tag);
  if (got)
    m_last = tag;
  // The next threshold counts from where this tag ended: 1,000,000 bytes give steps of 5,000, and
  // a tag longer than that causes one report, not several. The floor of 1 covers data under 200
  // bytes, where the division gives 0.
  if (m_progress && m_pos >= m_nextReport) {
    // Twice a percent: the listener sees every percent go by.
    m_nextReport = m_pos + std::max<qint64>(1, qint64(m_data.size()) / 200);
    m_progress->Reached(m_pos, qint64(m_data.size()));
  }
  return got;
}

std::string_view TagReader::ReadLine() {
  const size_t start = size_t(m_pos);
  const size_t end = m_data.find('\n', start);
  // Counted before the line is returned, so m_line is the 1-based number of the line just read.
  ++m_line;
  if (end == std::string_view::npos) {
    m_pos = qint64(m_data.size());
    return m_data.substr(start);
  }
  m_pos = qint64(end + 1);
  std::string_view line = m_data.substr(start, end - start);
  if (!line.empty() && line.back() == '\r')
    line.remove_suffix(1);
  return line;
}

bool TagReader::NextAscii(Tag& tag) {
  // Blank lines after the end marker are not tags.
  while (Remaining() > 0) {
    m_tagOffset = m_pos;
    const std::string_view codeText = TrimValue(ReadLine());
    if (codeText.empty() && Remaining() == 0)
      return false;
    int code = 0;
    const auto [end, error] = std::from_chars(codeText.data(), codeText.data() + codeText.size(), code);
    // The whole line must be the number: "10abc" stops the parse early and is refused, as is a
    // code above 1071.
    if (error != std::errc() || end != codeText.data() + codeText.size() || code < 0 || code > 1071)
      Fail(QStringLiteral("Line %1 should hold a group code.").arg(m_line));
    if (Remaining() <= 0)
      Fail(QStringLiteral("The file ends after the group code %1 at line %2.").arg(code).arg(m_line));
    tag.code = code;
    tag.type = ValueTypeOf(code);
    // Kept untrimmed, since blanks may belong to a text. Real and Integer trim and parse it only
    // when asked.
    tag.text = ReadLine();
    tag.binary = false;
    return true;
  }
  return false;
}

bool TagReader::NextBinary(Tag& tag) {
  if (Remaining() <= 0)
    return false;
  m_tagOffset = m_pos;
  const char* at = m_data.data() + m_pos;
  int code = 0;
  if (m_shortCodes) {
    code = static_cast<unsigned char>(at[0]);
    m_pos += 1;
    // In the one-byte form 255 announces a two-byte code: the bytes FF 2F 04 give 0x042F, which is
    // 1071.
    if (code == 255) {
      if (Remaining() < 2)
        Fail(QStringLiteral("The file ends inside a group code."));
      code = ReadLittleEndian<std::uint16_t>(at + 1);
      m_pos += 2;
    }
  } else {
    if (Remaining() < 2)
      Fail(QStringLiteral("The file ends inside a group code."));
    code = ReadLittleEndian<std::uint16_t>(at);
    m_pos += 2;
  }
  if (code > 1071)
    Fail(QStringLiteral("%1 is not a group code.").arg(code));
  tag.code = code;
  tag.type = ValueTypeOf(code);
  tag.binary = true;
  tag.text = {};
  at = m_data.data() + m_pos;
  // Counts from m_pos, which must still stand at the start of the value. That is why the chunk
  // below asks for 1 + length and not just length.
  const auto need = [&](qint64 bytes) {
    if (Remaining() < bytes)
      Fail(QStringLiteral("The file ends inside the value of group code %1.").arg(code));
  };
  switch (tag.type) {
  case ValueType::kReal:
    need(8);
    tag.real = ReadLittleEndian<double>(at);
    m_pos += 8;
    break;
  case ValueType::kInt16:
    need(2);
    // Sign-extended here; Count turns it back when the group holds a count.
    tag.integer = ReadLittleEndian<std::int16_t>(at);
    m_pos += 2;
    break;
  case ValueType::kInt32:
    need(4);
    tag.integer = ReadLittleEndian<std::int32_t>(at);
    m_pos += 4;
    break;
  case ValueType::kInt64:
    need(8);
    tag.integer = ReadLittleEndian<std::int64_t>(at);
    m_pos += 8;
    break;
  case ValueType::kBool:
    need(1);
    tag.integer = static_cast<unsigned char>(at[0]);
    m_pos += 1;
    break;
  case ValueType::kBinary: {
    need(1);
    // The length byte is read unsigned, so a chunk holds 0 to 255 bytes. The bytes 03 AA BB CC
    // give a three-byte chunk and move the position by four.
    const qint64 length = static_cast<unsigned char>(at[0]);
    need(1 + length);
    tag.text = m_data.substr(size_t(m_pos) + 1, size_t(length));
    m_pos += 1 + length;
    break;
  }
  case ValueType::kText: {
    const size_t end = m_data.find('\0', size_t(m_pos));
    if (end == std::string_view::npos)
      Fail(QStringLiteral("The file ends inside the text of group code %1.").arg(code));
    tag.text = m_data.substr(size_t(m_pos), end - size_t(m_pos));
    // Steps over the terminating NUL, which is not part of the text.
    m_pos = qint64(end + 1);
    break;
  }
  }
  return true;
}

void TagReader::CheckHandle(Tag& tag) const {
  // A handle that reads as another (or as none) would part objects from their owners without a word.
  const std::string_view handle = TrimValue(tag.text);
  const bool hex = std::all_of(handle.begin(), handle.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
  });
  // An empty handle passes both tests.
  if (!hex || handle.size() > kMaxHandleDigits) {
    if (m_binary)
      Fail(QStringLiteral(
               "The handle of group code %1 at byte %2 is not a hexadecimal number of at most %3 digits.")
               .arg(tag.code)
               .arg(m_tagOffset)
               .arg(kMaxHandleDigits));
    Fail(QStringLiteral(
             "The handle of group code %1 at line %2 is not a hexadecimal number of at most %3 digits.")
             .arg(tag.code)
             .arg(m_line)
             .arg(kMaxHandleDigits));
  }
  tag.text = handle;
}

double TagReader::Real(const Tag& tag) const {
  double value = tag.real;
  if (!tag.binary) {
    std::string_view text = TrimValue(tag.text);
    if (!text.empty() && text.front() == '+')
      text.remove_prefix(1);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // An empty value fails here too, and so does one too large for a double, such as 1e400.
    if (error != std::errc() || end != text.data() + text.size())
      Fail(QStringLiteral("The value of group code %1 at line %2 is not a number.").arg(tag.code).arg(m_line));
  } else if (tag.type != ValueType::kReal) {
    value = double(tag.integer);
  }
  // The parser accepts "inf" and "nan", and eight binary bytes can hold either, so both forms need
  // this test.
  if (!std::isfinite(value))
    Fail(QStringLiteral("The value of group code %1 is not a finite number.").arg(tag.code));
  return value;
}

std::int64_t TagReader::Integer(const Tag& tag) const {
  if (tag.binary)
    return tag.type == ValueType::kReal ? std::int64_t(tag.real) : tag.integer;
  std::string_view text = TrimValue(tag.text);
  if (!text.empty() && text.front() == '+')
    text.remove_prefix(1);
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // "1.0" is refused because the parse stops at the point; a number beyond 64 bits is refused as
  // well.
  if (error != std::errc() || end != text.data() + text.size())
    Fail(QStringLiteral("The value of group code %1 at line %2 is not a whole number.").arg(tag.code).arg(m_line));
  return value;
}

std::int64_t TagReader::Count(const Tag& tag) const {
  // A stored 40,000 arrives as -25,536; the cast to 16 unsigned bits gives 40,000 back.
  if (tag.binary && tag.type == ValueType::kInt16)
    return std::uint16_t(tag.integer);
  return Integer(tag);
}

int TagReader::Int(const Tag& tag) const {
  const std::int64_t value = Integer(tag);
  // Tested before narrowing: 3,000,000,000 raises an error instead of turning negative.
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
    Fail(QStringLiteral("The value of group code %1 is out of range.").arg(tag.code));
  return int(value);
}

}  // namespace dxf
