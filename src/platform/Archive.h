// The binary archive that drawings and their records are stored through: fixed
// little-endian values, the framework's string and count forms and raw blocks,
// storing into or loading from any open QIODevice (QFile, QSaveFile, QBuffer).
#pragma once

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
#include <type_traits>

class QIODevice;

// Values stored as their own bytes, little-endian. bool, enums and the wide
// character types are left out on purpose: their stored width must be chosen.
template <class T>
concept ArchiveScalar = (std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, wchar_t> &&
                         !std::is_same_v<T, char8_t> && !std::is_same_v<T, char16_t> &&
                         !std::is_same_v<T, char32_t>) ||
                        std::is_same_v<T, float> || std::is_same_v<T, double>;

class CArchive {
public:
  enum Mode { store = 0, load = 1 };
  static constexpr int kDefaultBufferSize = 4096;

  // The device must be open for writing (store) or reading (load) and must
  // outlive the archive. Faults raise CArchiveException or CFileException.
  CArchive(QIODevice* device, Mode mode, int bufferSize = kDefaultBufferSize);
  // Flushes an archive that was not closed; errors can only be logged there,
  // so writers call Close() to learn of them.
  ~CArchive();
  CArchive(const CArchive&) = delete;
  CArchive& operator=(const CArchive&) = delete;

  bool IsLoading() const { return m_mode == load; }
  bool IsStoring() const { return m_mode == store; }
  QIODevice* GetDevice() const { return m_device; }

  // Raw blocks. Read answers the number of bytes read, fewer at the end of the input.
  qsizetype Read(void* data, qsizetype size);
  void Write(const void* data, qsizetype size);
  // Passes over size bytes of the input; end of file when fewer remain.
  void Skip(qint64 size);
  // Raises end of file when the input is known to hold fewer than size more
  // bytes; readers call it before allocating for a count they read.
  void CheckAvailable(quint64 size);

  // Storing: writes the buffer out and flushes the device. Loading: gives the
  // unread part of the buffer back to a seekable device.
  void Flush();
  // Flush, then detach from the device (which stays open).
  void Close();

  template <ArchiveScalar T>
  CArchive& operator<<(T value);
  template <ArchiveScalar T>
  CArchive& operator>>(T& value);

  // The framework string form: a length prefix, then Windows-1252 bytes.
  CArchive& operator<<(const QString& text);
  CArchive& operator>>(QString& text);
  // A stored string as its 8-bit bytes (a wide string comes back encoded).
  QByteArray ReadStringBytes();

  // The framework count form: 16 bits, or 0xFFFF and 32 bits.
  void WriteCount(qint64 count);
  // Checks that count elements of at least minElementSize bytes can follow.
  qsizetype ReadCount(qint64 minElementSize = 1);

  // Object and class tags (maps of the objects and classes already stored)
  // join this class with the object list.

private:
  void WriteSlow(const void* data, size_t size);
  void ReadExact(void* data, size_t size);
  void CheckStoring() const;
  void CheckLoading() const;
  void FlushBuffer();
  void DeviceWrite(const char* data, qint64 size);
  qint64 DeviceRead(char* data, qint64 size);
  qint64 KnownRemaining() const;
  [[noreturn]] void ThrowEndOfFile() const;
  quint64 ReadStringLength(bool& wide);
  void WriteStringLength(quint64 length);
  QByteArray ReadBytes(quint64 size);
  QString ReadWideChars(quint64 length);

  QIODevice* m_device;
  Mode m_mode;
  QString m_fileName;
  int m_uncaughtAtStart;
  std::unique_ptr<char[]> m_buffer;
  size_t m_bufferSize;
  // Storing: m_buffer[0, m_writePos) waits to be written, m_writeLim is the
  // buffer size. Loading: m_buffer[m_readPos, m_readLim) is unread. The other
  // pair stays 0, so the inline fast paths fall through to the checks.
  size_t m_writePos = 0;
  size_t m_writeLim = 0;
  size_t m_readPos = 0;
  size_t m_readLim = 0;
  bool m_writeFailed = false;  // the device refused data: no retry on destruction
};

template <ArchiveScalar T>
CArchive& CArchive::operator<<(T value) {
  unsigned char bytes[sizeof(T)];
  std::memcpy(bytes, &value, sizeof(T));
  if constexpr (std::endian::native == std::endian::big)
    std::reverse(bytes, bytes + sizeof(T));
  if (m_writeLim - m_writePos >= sizeof(T)) {
    std::memcpy(m_buffer.get() + m_writePos, bytes, sizeof(T));
    m_writePos += sizeof(T);
  } else {
    WriteSlow(bytes, sizeof(T));
  }
  return *this;
}

template <ArchiveScalar T>
CArchive& CArchive::operator>>(T& value) {
  unsigned char bytes[sizeof(T)];
  if (m_readLim - m_readPos >= sizeof(T)) {
    std::memcpy(bytes, m_buffer.get() + m_readPos, sizeof(T));
    m_readPos += sizeof(T);
  } else {
    ReadExact(bytes, sizeof(T));
  }
  if constexpr (std::endian::native == std::endian::big)
    std::reverse(bytes, bytes + sizeof(T));
  std::memcpy(&value, bytes, sizeof(T));
  return *this;
}
