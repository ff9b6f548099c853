// The group-code stream of a DXF file in memory, ASCII or binary: one pass,
// each tag a view into the buffer, nothing allocated per tag. Every length is
// checked against what remains; a damaged stream raises DxfReadError.
#pragma once

#include <QByteArrayView>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace dxf {

// How a group code's value is stored.
enum class ValueType { kText, kReal, kInt16, kInt32, kInt64, kBool, kBinary };
ValueType ValueTypeOf(int code);

// A fault of the file, with where it was found.
struct DxfReadError {
  QString message;
  qint64 offset = -1;
  qint64 line = -1;  // ASCII files only
};

// A handle is a number of 64 bits, written in at most this many hexadecimal digits.
inline constexpr std::size_t kMaxHandleDigits = 16;

// The binary form starts with this sentinel (22 bytes, the last one NUL).
inline constexpr std::string_view kBinarySentinel{"AutoCAD Binary DXF\r\n\x1a\0", 22};

struct Tag {
  int code = -1;
  ValueType type = ValueType::kText;
  std::string_view text;  // ASCII: the value line; binary: the text or chunk bytes
  double real = 0.0;      // binary numbers
  std::int64_t integer = 0;
  bool binary = false;
};

// Told now and then how far a read has come through its data.
class ReadProgress {
public:
  virtual ~ReadProgress() = default;
  virtual void Reached(qint64 done, qint64 total) = 0;
};

class TagReader {
public:
  explicit TagReader(QByteArrayView data);

  // Told twice a percent of the data; null: nobody.
  void SetProgress(ReadProgress* progress) { m_progress = progress; }

  [[nodiscard]] bool IsBinary() const { return m_binary; }
  // The next tag; false at the end of the data.
  bool Next(Tag& tag);
  // The tag just read is given again by the next call of Next.
  void PutBack() { m_putBack = true; }
  [[nodiscard]] qint64 Offset() const { return m_tagOffset; }
  [[nodiscard]] qint64 Remaining() const { return qint64(m_data.size()) - m_pos; }

  // Values of the tag just read; a value that does not read as its type raises.
  [[nodiscard]] double Real(const Tag& tag) const;
  [[nodiscard]] std::int64_t Integer(const Tag& tag) const;
  [[nodiscard]] int Int(const Tag& tag) const;
  // A count: a binary file's 16-bit group holds it unsigned, so a spline of
  // 40,000 control points keeps its count.
  [[nodiscard]] std::int64_t Count(const Tag& tag) const;
  [[nodiscard]] std::string_view Text(const Tag& tag) const { return tag.text; }

  [[noreturn]] void Fail(const QString& message) const;

private:
  bool NextAscii(Tag& tag);
  bool NextBinary(Tag& tag);
  std::string_view ReadLine();
  // A handle's value: at most kMaxHandleDigits hexadecimal digits (none for
  // no handle), its blanks taken off; anything else raises.
  void CheckHandle(Tag& tag) const;

  std::string_view m_data;
  qint64 m_pos = 0;
  qint64 m_tagOffset = 0;
  qint64 m_line = 0;
  bool m_binary = false;
  bool m_shortCodes = false;  // binary R12: one-byte group codes
  bool m_putBack = false;
  Tag m_last;
  ReadProgress* m_progress = nullptr;
  qint64 m_nextReport = 0;
};

}  // namespace dxf
