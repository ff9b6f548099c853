// A stand-in archive for the geometry tests: records what a value type stores
// as little-endian doubles and reads it back; reading past the end throws like
// a truncated archive. The real archive lives above the geometry library.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

class RecordingArchive {
public:
  explicit RecordingArchive(bool storing) : m_storing(storing) {}
  [[nodiscard]] bool IsStoring() const { return m_storing; }

  RecordingArchive& operator<<(double value) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    for (int i = 0; i < 8; ++i)
      bytes.push_back(static_cast<unsigned char>(bits >> (8 * i)));
    return *this;
  }
  RecordingArchive& operator>>(double& value) {
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i)
      bits |= static_cast<std::uint64_t>(bytes.at(m_readPos++)) << (8 * i);
    value = std::bit_cast<double>(bits);
    return *this;
  }

  [[nodiscard]] std::vector<double> Doubles() const {
    std::vector<double> values;
    for (std::size_t at = 0; at + 8 <= bytes.size(); at += 8) {
      std::uint64_t bits = 0;
      for (int i = 0; i < 8; ++i)
        bits |= static_cast<std::uint64_t>(bytes[at + i]) << (8 * i);
      values.push_back(std::bit_cast<double>(bits));
    }
    return values;
  }

  std::vector<unsigned char> bytes;

private:
  bool m_storing;
  std::size_t m_readPos = 0;
};
