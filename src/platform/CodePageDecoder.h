// Stored 8-bit texts of a Windows code page other than 1252 (Cyrillic, Greek,
// the DOS pages, the double-byte East Asian pages) decoded through the C
// library's iconv: what the system does with MultiByteToWideChar.
#pragma once

#include <QString>

#include <array>
#include <memory>
#include <vector>

class CodePageDecoder {
public:
  // codePage: a Windows code page number (1251, 866, 932, 28595 for
  // ISO 8859-5, 10000 for the Macintosh page). 1252, and a page the C
  // library does not know, decode through the Windows-1252 table.
  explicit CodePageDecoder(int codePage = 1252);

  // Whether texts decode by the page asked for (1252 always does).
  [[nodiscard]] bool IsOpen() const { return m_open; }
  [[nodiscard]] int CodePage() const { return m_codePage; }

  // Bytes below 0x80 are ASCII in every page. A byte the page gives no
  // character, and a lead byte without its second byte, read as U+FFFD
  // and are counted; cut: the bytes end where a longer text was cut, so a
  // lead byte that ends them is left out, not counted.
  QString Decode(const char* data, qsizetype size, bool cut = false);
  [[nodiscard]] qint64 UndecodedBytes() const { return m_undecoded; }

private:
  // What a byte of 0x80 or more stands for: a character, or one of these.
  static constexpr char32_t kInvalid = 0xFFFFFFFF;
  static constexpr char32_t kLead = 0xFFFFFFFE;
  using Row = std::array<char32_t, 256>;

  // The characters of one lead byte's pairs, asked of iconv on its first use.
  const Row& PairsOf(unsigned char lead);
  char32_t Ask(const char* bytes, size_t size, bool* incomplete);

  struct IconvCloser {
    void operator()(void* cd) const;
  };
  int m_codePage = 1252;
  bool m_open = true;
  std::unique_ptr<void, IconvCloser> m_cd;
  std::array<char32_t, 128> m_high{};
  std::vector<std::unique_ptr<Row>> m_pairs;  // by lead byte - 0x80
  qint64 m_undecoded = 0;
};
