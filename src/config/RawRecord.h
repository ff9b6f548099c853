// Little-endian access to the fixed-layout raw records that entities store
// behind a byte count (text attributes, dimension settings).
#pragma once

#include <QByteArray>

#include <algorithm>
#include <bit>
#include <cstring>

class RawRecord {
public:
  explicit RawRecord(QByteArray& bytes) : m_bytes(bytes) {}

  template <class T>
  void Put(int offset, T value) {
    unsigned char raw[sizeof(T)];
    std::memcpy(raw, &value, sizeof(T));
    if constexpr (std::endian::native == std::endian::big)
      std::reverse(raw, raw + sizeof(T));
    std::memcpy(m_bytes.data() + offset, raw, sizeof(T));
  }

  template <class T>
  T Get(int offset) const {
    unsigned char raw[sizeof(T)];
    std::memcpy(raw, m_bytes.constData() + offset, sizeof(T));
    if constexpr (std::endian::native == std::endian::big)
      std::reverse(raw, raw + sizeof(T));
    T value;
    std::memcpy(&value, raw, sizeof(T));
    return value;
  }

  // Copies the first min(stored size, record size) bytes of a stored record
  // over the bytes of the current one.
  static void Overlay(QByteArray& current, const QByteArray& stored) {
    std::memcpy(current.data(), stored.constData(),
                static_cast<size_t>(std::min(stored.size(), current.size())));
  }

private:
  QByteArray& m_bytes;
};
