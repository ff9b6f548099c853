// The binary archive that drawings and their records are stored through: fixed
// little-endian values, the framework's string and count forms, raw blocks and
// object and class tags, storing into or loading from any open QIODevice
// (QFile, QSaveFile, QBuffer), or loading straight from bytes in memory.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>

#include <algorithm>
#include <bit>
#include <cstring>
#include <functional>
#include <memory>
#include <span>
#include <type_traits>
#include <vector>

class QIODevice;
class CObject;
struct CRuntimeClass;
enum class ClassCategory : quint8;

// Values stored as their own bytes, little-endian. bool, enums and the wide
// character types are left out on purpose: their stored width must be chosen.
template <class T>
concept ArchiveScalar = (std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, wchar_t> &&
                         !std::is_same_v<T, char8_t> && !std::is_same_v<T, char16_t> &&
                         !std::is_same_v<T, char32_t>) ||
                        std::is_same_v<T, float> || std::is_same_v<T, double>;

// While one lives, the archives of its thread give every short string they
// read that equals one read just before the same shared copy, so a million
// records naming the same layer and linetype hold one copy of each name. A
// reader puts one around a whole load; they nest.
class ArchiveStringPool {
public:
  ArchiveStringPool();
  ~ArchiveStringPool();
  ArchiveStringPool(const ArchiveStringPool&) = delete;
  ArchiveStringPool& operator=(const ArchiveStringPool&) = delete;

  static constexpr int kMaxLength = 48;

  // The pool of this thread; null outside any.
  static ArchiveStringPool* Current();
  // The text of bytes (Windows-1252), shared with earlier equal bytes.
  QString Text(const char* bytes, qsizetype length);

private:
  struct Entry {
    int length = -1;
    char bytes[kMaxLength];
    QString text;
  };
  static constexpr int kEntries = 64;
  std::unique_ptr<Entry[]> m_entries;
  ArchiveStringPool* m_outer;
};

class CArchive {
public:
  enum Mode { store = 0, load = 1 };
  static constexpr int kDefaultBufferSize = 4096;

  // The device must be open for writing (store) or reading (load) and must
  // outlive the archive. Faults raise CArchiveException or CFileException.
  CArchive(QIODevice* device, Mode mode, int bufferSize = kDefaultBufferSize);
  // Loads straight from input, which must outlive the archive: nothing is
  // copied, and every count is checked against what remains. Reading enters
  // the input a stretch of kMemoryStretch bytes at a time; onStretch, when
  // set, is called as each is entered (a reader follows its heap with it:
  // at 64 KB a stretch a million-line load took a sixth longer than at 4 KB).
  static constexpr size_t kMemoryStretch = 4 * 1024;
  explicit CArchive(QByteArrayView input, std::function<void()> onStretch = {});
  // Input that is still being filled from the front: before reading enters
  // it, or looks ahead in it, up to a point, awaitInput(end) is called and
  // returns once the first end bytes are there (or throws to stop the read).
  CArchive(QByteArrayView input, std::function<void()> onStretch, std::function<void(size_t end)> awaitInput);
  // Flushes an archive that was not closed; errors can only be logged there,
  // so writers call Close() to learn of them.
  ~CArchive();
  CArchive(const CArchive&) = delete;
  CArchive& operator=(const CArchive&) = delete;

  [[nodiscard]] bool IsLoading() const { return m_mode == load; }
  [[nodiscard]] bool IsStoring() const { return m_mode == store; }
  // Null for an archive loading from memory.
  [[nodiscard]] QIODevice* GetDevice() const { return m_device; }
  // Loading from memory: how far reading has entered it, the bytes read and
  // the rest of the stretch they lie in, as far as a device read ahead
  // would have taken them.
  [[nodiscard]] qint64 MemoryEntered() const { return qint64(m_readLim); }
  // Loading from memory outside a record: the unread input; empty (and
  // null) for an archive on a device or inside a record.
  [[nodiscard]] QByteArrayView UnreadMemory() const {
    if (!m_memory || m_recordDepth != 0)
      return {};
    return QByteArrayView(m_in + m_readPos, qsizetype(m_memorySize - m_readPos));
  }
  // The same, up to atMost bytes, to look ahead in without entering them.
  [[nodiscard]] QByteArrayView PeekMemory(qsizetype atMost) const;

  // Raw blocks. Read answers the number of bytes read, fewer at the end of the input.
  qsizetype Read(void* data, qsizetype size);
  void Write(const void* data, qsizetype size);
  // Passes over size bytes of the input; end of file when fewer remain.
  void Skip(qint64 size);
  // Raises end of file when the input is known to hold fewer than size more
  // bytes; readers call it before allocating for a count they read.
  void CheckAvailable(quint64 size);
  // Loading from a device that cannot tell its size (a stream inflated as it
  // is read): the device holds at most bytes more from here, so a count that
  // needs more input is refused at once, as it would be on a device that can.
  void SetDeviceInputBound(qint64 bytes) { m_deviceBound = m_deviceTaken + std::max<qint64>(bytes, 0); }
  // Loading: input is known to be left after what was read (a device of
  // unknown size answers for the buffer only).
  [[nodiscard]] bool HasUnreadInput() const;
  // Loading, outside a record: the bytes of input read so far, and all the
  // input holds once that is known (from memory, or a device read to its
  // end); -1 before. A count let pass on a device's bound is judged with them.
  [[nodiscard]] qint64 InputRead() const {
    return m_memory ? qint64(m_readPos) : m_deviceTaken - qint64(m_readLim - m_readPos);
  }
  [[nodiscard]] qint64 InputHeld() const {
    return m_memory ? qint64(m_memorySize) : m_deviceEnded ? m_deviceTaken : -1;
  }
  // Loading inside ReadRecord: the bytes of the record not read yet; -1
  // outside a record, where the end of an object is not known.
  [[nodiscard]] qint64 RemainingInRecord() const { return m_recordDepth > 0 ? KnownRemaining() : -1; }

  // Loading: lets parse read the next size bytes of the input and no more,
  // with a tag map of their own, as if they were an archive of their own: a
  // read past them raises end of file. Answers how many of them parse read;
  // afterwards the archive stands after them and has its own map back, also
  // when parse throws. End of file, before parse runs, when the input holds
  // fewer than size bytes. Records nest.
  template <class Parse>
  qint64 ReadRecord(qint64 size, Parse&& parse) {
    RecordState outer = BeginRecord(size);
    try {
      parse(*this);
    } catch (...) {
      EndRecord(outer);
      throw;
    }
    return EndRecord(outer);
  }

  // Loading: passes over the next size bytes as ReadRecord passes over a
  // record it reads, entering the input as it would.
  void PassOverRecord(qint64 size);

  // Storing: an int32 byte count, then what write stores, as if it were an
  // archive of its own (with a tag map of its own); the count is what write
  // stored. Answers the count. A record stays in the buffer until its count
  // is known, so the buffer grows for a record larger than it.
  template <class Write>
  qint64 WriteRecord(Write&& write) {
    RecordState outer = BeginStoredRecord();
    try {
      write(*this);
    } catch (...) {
      EndStoredRecord(outer);
      throw;
    }
    return EndStoredRecord(outer);
  }

  // Storing: writes the buffer out and flushes the device. Loading: gives the
  // unread part of the buffer back to a seekable device.
  void Flush();
  // Flush, then detach from the device (which stays open).
  void Close();

  template <ArchiveScalar T>
  CArchive& operator<<(T value);
  template <ArchiveScalar T>
  CArchive& operator>>(T& value);

  // The framework string form: a length prefix, then Windows-1252 bytes; a
  // character they cannot hold is written "\U+XXXX" and read back as itself.
  CArchive& operator<<(const QString& text);
  CArchive& operator>>(QString& text);
  // A stored string as its 8-bit bytes (a wide string comes back encoded).
  QByteArray ReadStringBytes();
  // Loading: a short narrow string (a one-byte length) whose bytes lie in
  // what the archive holds: its bytes, where they lie, and the archive stands
  // after it. False, with nothing read, for any other; >> reads those.
  bool ReadShortStringInPlace(QByteArrayView& bytes) {
    if (m_readLim - m_readPos < 1)
      return false;
    const size_t length = quint8(m_in[m_readPos]);
    if (length == 0xFF || m_readLim - m_readPos - 1 < length)
      return false;
    bytes = QByteArrayView(m_in + m_readPos + 1, qsizetype(length));
    m_readPos += 1 + length;
    return true;
  }

  // The framework count form: 16 bits, or 0xFFFF and 32 bits.
  void WriteCount(qint64 count);
  // Checks that count elements of at least minElementSize bytes can follow.
  qsizetype ReadCount(qint64 minElementSize = 1);

  // ---- Object and class tags. One index space numbers the null object (0),
  // then each class and each object in the order first written or read.
  static constexpr quint32 kMaxMapCount = 0x3FFFFFFE;

  // The null tag, a reference to an object written before, or the object's
  // class tag and then its fields. The map knows objects by address, so they
  // must stay alive until the archive is done.
  void WriteObject(CObject* object);
  // Creates and reads one object of the given category (and derived from
  // requiredBase when given); null for the null tag. The caller owns it. A
  // reference to an object read before is refused (badIndex): that object
  // already has its one owner.
  std::unique_ptr<CObject> ReadObject(ClassCategory category, const CRuntimeClass* requiredBase = nullptr);
  // A new class (schema and name) or a reference to one written before.
  void WriteClass(const CRuntimeClass* runtimeClass);
  // Never null: an unknown or unwanted class raises badClass, another schema
  // badSchema, a tag that names no class badIndex.
  const CRuntimeClass* ReadClass(ClassCategory category, const CRuntimeClass* requiredBase = nullptr);

  // The framework's object-array form: the count, then each element's tag.
  void WriteObjectArray(std::span<CObject* const> objects);
  // Hands each element to append as soon as it is read (null for a null tag),
  // so the elements read before a fault stay with the caller; answers the
  // count. The count is checked against the input when its size is known;
  // nothing is allocated for it here.
  qsizetype ReadObjectArray(ClassCategory category, const CRuntimeClass* requiredBase,
                            const std::function<void(std::unique_ptr<CObject>)>& append);

  // From here on a class tag naming own's class creates own, not the
  // registered class of that name: a reader keeps a stored class in a class
  // of its own (a font reads its characters, stored as component
  // definitions, as characters).
  void ReadClassAs(const CRuntimeClass* own) { m_ownClasses.push_back(own); }

  // Lowers the number of map entries past which a tag raises badIndex.
  void SetMaxMapCount(quint32 count) { m_maxMapCount = std::min(count, kMaxMapCount); }

private:
  // What a record takes from the archive while it is read, given back after.
  struct RecordState {
    size_t start;
    size_t end;
    size_t readLim;
    quint32 mapCount;
    quint32 maxMapCount;
    std::vector<const CRuntimeClass*> loadMap;
    QHash<const void*, quint32> storeMap;
  };
  RecordState BeginRecord(qint64 size);
  qint64 EndRecord(RecordState& outer);
  RecordState BeginStoredRecord();
  qint64 EndStoredRecord(RecordState& outer);
  void GrowWriteBuffer(size_t size);
  void FillBuffer(size_t size);
  // Memory: the unread part reaches at least to end (within the input).
  void EnterMemoryUpTo(size_t end);

  void WriteSlow(const void* data, size_t size);
  void ReadExact(void* data, size_t size);
  void CheckStoring() const;
  void CheckLoading() const;
  void FlushBuffer();
  void DeviceWrite(const char* data, qint64 size);
  qint64 DeviceRead(char* data, qint64 size);
  [[nodiscard]] qint64 KnownRemaining() const;
  [[noreturn]] void ThrowEndOfFile() const;
  quint64 ReadStringLength(bool& wide);
  void WriteStringLength(quint64 length);
  QByteArray ReadBytes(quint64 size);
  QString ReadWideChars(quint64 length);
  void CheckMapCount() const;
  void WriteIndexTag(quint32 index, bool isClass);
  const CRuntimeClass* ReadTag(ClassCategory category, const CRuntimeClass* requiredBase,
                               quint32* objectIndex);
  const CRuntimeClass* ReadClassRecord();

  QIODevice* m_device;
  Mode m_mode;
  QString m_fileName;
  int m_uncaughtAtStart;
  std::unique_ptr<char[]> m_buffer;
  size_t m_bufferSize = 0;
  // What loading reads from: the buffer, or the input in memory.
  const char* m_in = nullptr;
  bool m_memory = false;
  size_t m_memorySize = 0;
  std::function<void()> m_onStretch;
  std::function<void(size_t)> m_awaitInput;
  // Storing: m_buffer[0, m_writePos) waits to be written, m_writeLim is the
  // buffer size. Loading: m_in[m_readPos, m_readLim) is unread (from memory:
  // the stretches entered so far). The other pair stays 0, so the inline fast
  // paths fall through to the checks.
  size_t m_writePos = 0;
  size_t m_writeLim = 0;
  size_t m_readPos = 0;
  size_t m_readLim = 0;
  bool m_writeFailed = false;  // the device refused data: no retry on destruction
  int m_recordDepth = 0;       // records being read or written: the buffer holds them whole
  qint64 m_written = 0;        // storing: bytes the buffer gave the device
  qint64 m_recordFloor = 0;    // storing: where the outermost record's count stands
  qint64 m_deviceTaken = 0;    // loading: bytes the device gave
  qint64 m_deviceBound = -1;   // loading: at most this many bytes the device can give in all; -1 unknown
  bool m_deviceEnded = false;  // loading: the device answered a read with nothing

  // Object and class tags: storing maps objects and classes to their index;
  // loading keeps the class of each index (null for the null object and for
  // objects, which belong to their readers).
  quint32 m_mapCount = 1;
  quint32 m_maxMapCount = kMaxMapCount;
  QHash<const void*, quint32> m_storeMap;
  std::vector<const CRuntimeClass*> m_loadMap;
  std::vector<const CRuntimeClass*> m_ownClasses;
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
    std::memcpy(bytes, m_in + m_readPos, sizeof(T));
    m_readPos += sizeof(T);
  } else {
    ReadExact(bytes, sizeof(T));
  }
  if constexpr (std::endian::native == std::endian::big)
    std::reverse(bytes, bytes + sizeof(T));
  std::memcpy(&value, bytes, sizeof(T));
  return *this;
}
