// Buffered device access, the string and count forms, object and class tags,
// and the end-of-input checks of the binary archive.
#include "platform/Archive.h"

#include "platform/Exceptions.h"
#include "platform/RuntimeClass.h"
#include "platform/Windows1252.h"

#include <QFileDevice>
#include <QIODevice>
#include <QtEndian>
#include <QtGlobal>

#include <cerrno>
#include <exception>
#include <limits>

namespace {

// A length read from an input of unknown size is filled in steps of this size
// or of what was already read, whichever is larger: a damaged length costs at
// most about twice the data that is really there.
constexpr qint64 kChunk = 1 << 20;

// Object and class tags.
constexpr quint16 kNullTag = 0;
// As an ordinary class tag this would mean index 0x7FFF, which WriteIndexTag sends in the 32-bit
// form instead; the largest 16-bit class tag is therefore 0xFFFE and the two cannot be confused.
constexpr quint16 kNewClassTag = 0xFFFF;
constexpr quint16 kClassTag = 0x8000;         // with a class index below kBigObjectTag
constexpr quint16 kBigObjectTag = 0x7FFF;     // a 32-bit tag follows
constexpr quint32 kBigClassTag = 0x80000000;  // the class bit of a 32-bit tag

// The innermost living pool of this thread, or null; operator>> for strings consults it.
thread_local ArchiveStringPool* g_stringPool = nullptr;

// The fallback covers the case where the system error maps to no cause, so that a failure is not
// reported with the cause "none".
CFileException::Cause CauseOfErrno(int osError, CFileException::Cause fallback) {
  const CFileException::Cause cause = CFileException::OsErrorToCause(osError);
  return cause == CFileException::none ? fallback : cause;
}

}  // namespace

// Pools nest like a stack: the new one remembers the pool it hides and the destructor puts that
// one back. They must therefore end in reverse order of creation, on the thread that created them.
ArchiveStringPool::ArchiveStringPool()
    : m_entries(std::make_unique<Entry[]>(kEntries)), m_outer(g_stringPool) {
  g_stringPool = this;
}

ArchiveStringPool::~ArchiveStringPool() {
  g_stringPool = m_outer;
}

ArchiveStringPool* ArchiveStringPool::Current() {
  return g_stringPool;
}

// A direct-mapped cache of decoded texts. The bytes are hashed to one entry; a match hands out the
// text already decoded, a mismatch overwrites the entry. Length and bytes are both compared, so
// two strings with the same hash cost a new decoding but cannot be mixed up.
QString ArchiveStringPool::Text(const char* bytes, qsizetype length) {
  // Longer texts are decoded afresh and stay out of the table, which bounds the copy into
  // entry.bytes below.
  if (length > kMaxLength)
    return Windows1252::DecodeEscaped(bytes, length);
  quint32 hash = 2166136261u;
  for (qsizetype i = 0; i < length; ++i)
    hash = (hash ^ uchar(bytes[i])) * 16777619u;
  Entry& entry = m_entries[hash % kEntries];
  if (entry.length == length && std::memcmp(entry.bytes, bytes, size_t(length)) == 0)
    return entry.text;
  entry.text = Windows1252::DecodeEscaped(bytes, length);
  entry.length = int(length);
  std::memcpy(entry.bytes, bytes, size_t(length));
  return entry.text;
}

CArchive::CArchive(QIODevice* device, Mode mode, int bufferSize)
    : m_device(device), m_mode(mode), m_uncaughtAtStart(std::uncaught_exceptions()) {
  if (!device)
    throw CInvalidArgException(QStringLiteral("an archive needs a device"));
  if (auto* file = qobject_cast<QFileDevice*>(device))
    m_fileName = file->fileName();
  // The lower limit also covers zero and negative sizes. It keeps a record's four-byte count
  // smaller than the buffer, so Write copies the count into the buffer, where EndStoredRecord can
  // still fill it in, rather than sending it straight to the device.
  m_bufferSize = size_t(std::max(bufferSize, 16));
  m_buffer = std::make_unique_for_overwrite<char[]>(m_bufferSize);
  m_in = m_buffer.get();
  if (mode == store)
    m_writeLim = m_bufferSize;
}

CArchive::CArchive(QByteArrayView input, std::function<void()> onStretch)
    : CArchive(input, std::move(onStretch), std::function<void(size_t)>()) {}

// The archive reads the caller's bytes in place, so they must outlive it. The first stretch is
// entered here already, which means both callbacks can run before the constructor returns.
CArchive::CArchive(QByteArrayView input, std::function<void()> onStretch, std::function<void(size_t end)> awaitInput)
    : m_device(nullptr),
      m_mode(load),
      m_uncaughtAtStart(std::uncaught_exceptions()),
      m_in(input.data()),
      m_memory(true),
      m_memorySize(size_t(input.size())),
      m_onStretch(std::move(onStretch)),
      m_awaitInput(std::move(awaitInput)) {
  EnterMemoryUpTo(std::min(kMemoryStretch, m_memorySize));
}

// Waits for the bytes it shows but moves neither the read position nor the limit, so onStretch is
// not called. The view may be shorter than atMost, and is empty when atMost is negative.
QByteArrayView CArchive::PeekMemory(qsizetype atMost) const {
  const QByteArrayView unread = UnreadMemory();
  if (unread.isEmpty())
    return unread;
  const QByteArrayView ahead = unread.first(std::min(unread.size(), std::max<qsizetype>(atMost, 0)));
  if (m_awaitInput)
    m_awaitInput(m_readPos + size_t(ahead.size()));
  return ahead;
}

// A destructor must not throw, so a failed flush only leaves a warning here; a caller that has to
// know whether the data arrived calls Close first.
CArchive::~CArchive() {
  // While an exception unwinds, the half-written data must not reach the device.
  if (!m_device || m_writeFailed || std::uncaught_exceptions() > m_uncaughtAtStart)
    return;
  try {
    Flush();
  } catch (const std::exception& e) {
    qWarning("CArchive: %s", e.what());
  }
}

// A closed archive and one over memory have no device and raise the generic cause; a loading
// archive raises readOnly.
void CArchive::CheckStoring() const {
  if (!m_device)
    throw CArchiveException(CArchiveException::generic, m_fileName);
  if (m_mode != store)
    throw CArchiveException(CArchiveException::readOnly, m_fileName);
}

void CArchive::CheckLoading() const {
  if (!m_device && !m_memory)
    throw CArchiveException(CArchiveException::generic, m_fileName);
  if (m_mode != load)
    throw CArchiveException(CArchiveException::writeOnly, m_fileName);
}

void CArchive::ThrowEndOfFile() const {
  throw CArchiveException(CArchiveException::endOfFile, m_fileName);
}

// ---- storing

void CArchive::DeviceWrite(const char* data, qint64 size) {
  if (!m_device->isWritable()) {
    m_writeFailed = true;
    throw CFileException(CFileException::invalidFile, m_fileName);
  }
  // A device may take fewer bytes than offered, so the rest is offered again until nothing is
  // left.
  while (size > 0) {
    // Cleared first, so that an error left by an earlier call is not reported as the cause of this
    // one.
    errno = 0;
    const qint64 written = m_device->write(data, size);
    if (written <= 0) {
      // Tells the destructor not to flush after a failed write.
      m_writeFailed = true;
      throw CFileException(CauseOfErrno(errno, CFileException::generic), m_fileName);
    }
    data += written;
    size -= written;
  }
}

// m_written is the output offset of the buffer's first byte, so m_written + m_writePos is the
// current place in the whole output. Both are updated before the device is called: if it fails,
// the same bytes are not sent a second time.
void CArchive::FlushBuffer() {
  const size_t pending = m_writePos;
  m_writePos = 0;
  m_written += qint64(pending);
  if (pending > 0)
    DeviceWrite(m_buffer.get(), qint64(pending));
}

void CArchive::WriteSlow(const void* data, size_t size) {
  CheckStoring();
  Write(data, qsizetype(size));
}

// Data that fits is copied into the buffer. Otherwise an open record makes the buffer grow, and
// without one the buffer is flushed and the data either starts a new buffer or, if at least as
// large as the buffer, goes straight to the device.
void CArchive::Write(const void* data, qsizetype size) {
  CheckStoring();
  if (size <= 0)
    return;
  const char* bytes = static_cast<const char*>(data);
  const size_t n = size_t(size);
  if (n <= m_writeLim - m_writePos) {
    std::memcpy(m_buffer.get() + m_writePos, bytes, n);
    m_writePos += n;
    return;
  }
  if (m_recordDepth > 0) {
    // The record's count is not known yet: what comes before it goes out,
    // the record stays in the buffer.
    const size_t before = size_t(m_recordFloor - m_written);
    // With m_written 1000, the record floor at 1040 and 100 bytes pending, before is 40: those 40
    // go out and the other 60 move to the front. m_written is then 1040, so before is 0 until the
    // outermost record ends.
    if (before > 0) {
      const size_t pending = m_writePos;
      m_writePos = before;
      FlushBuffer();
      std::memmove(m_buffer.get(), m_buffer.get() + before, pending - before);
      m_writePos = pending - before;
    }
    if (n > m_writeLim - m_writePos)
      GrowWriteBuffer(m_writePos + n);
    std::memcpy(m_buffer.get() + m_writePos, bytes, n);
    m_writePos += n;
    return;
  }
  FlushBuffer();
  if (n >= m_bufferSize) {
    DeviceWrite(bytes, size);
    m_written += size;
  } else {
    std::memcpy(m_buffer.get(), bytes, n);
    m_writePos = n;
  }
}

// Storing, this pushes buffered bytes to the device and, for a file, on to the system. Loading, it
// gives back what was read ahead, so that the device stands where the archive's reader stands.
void CArchive::Flush() {
  if (!m_device)
    return;
  if (m_mode == store) {
    if (m_recordDepth > 0)
      return;  // a record is written out once its count is known
    FlushBuffer();
    auto* file = qobject_cast<QFileDevice*>(m_device);
    if (file && file->isOpen()) {
      errno = 0;
      if (!file->flush()) {
        m_writeFailed = true;
        throw CFileException(CauseOfErrno(errno, CFileException::generic), m_fileName);
      }
    }
  } else if (m_recordDepth == 0 && !m_device->isSequential() && m_readPos < m_readLim) {
    // If 4096 bytes were buffered and 100 of them read, the device moves back by 3996. A
    // sequential device cannot seek and keeps its read-ahead in the buffer.
    const qint64 unread = qint64(m_readLim - m_readPos);
    if (!m_device->seek(m_device->pos() - unread))
      throw CFileException(CFileException::badSeek, m_fileName);
    m_readPos = m_readLim = 0;
  }
}

// Afterwards CheckStoring and CheckLoading raise the generic cause, and a second Close does
// nothing since there is no device left to flush.
void CArchive::Close() {
  // Detached even when the flush fails, so nothing is retried later.
  const auto detach = [this] {
    m_device = nullptr;
    m_memory = false;
    m_writePos = m_writeLim = m_readPos = m_readLim = 0;
  };
  try {
    Flush();
  } catch (...) {
    detach();
    throw;
  }
  detach();
}

// ---- loading

qint64 CArchive::DeviceRead(char* data, qint64 size) {
  if (!m_device->isReadable())
    throw CFileException(CFileException::invalidFile, m_fileName);
  errno = 0;
  const qint64 got = m_device->read(data, size);
  if (got < 0)
    throw CFileException(CauseOfErrno(errno, CFileException::hardIO), m_fileName);
  // The running total is what CheckAvailable compares with m_deviceBound when the device cannot
  // tell its size.
  m_deviceTaken += got;
  if (got == 0 && size > 0)
    m_deviceEnded = true;
  return got;
}

// Answers the number of bytes copied, which is less than size only at the end of the input or of
// the open record. ReadExact turns such a short read into an exception.
qsizetype CArchive::Read(void* data, qsizetype size) {
  CheckLoading();
  char* out = static_cast<char*>(data);
  qsizetype done = 0;
  while (done < size) {
    if (m_readPos < m_readLim) {
      const size_t n = std::min(size_t(size - done), m_readLim - m_readPos);
      std::memcpy(out + done, m_in + m_readPos, n);
      m_readPos += n;
      done += qsizetype(n);
      continue;
    }
    if (m_recordDepth > 0)
      break;  // the record ends here
    if (m_memory) {
      if (m_readLim == m_memorySize)
        break;
      EnterMemoryUpTo(std::min(m_memorySize, m_readPos + std::max(kMemoryStretch, size_t(size - done))));
      continue;
    }
    const qsizetype left = size - done;
    // The buffer is empty at this point, so a large remainder can go directly to the caller's
    // memory without overtaking buffered bytes.
    if (size_t(left) >= m_bufferSize) {
      const qint64 got = DeviceRead(out + done, left);
      if (got == 0)
        break;
      done += qsizetype(got);
    } else {
      m_readPos = 0;
      m_readLim = size_t(DeviceRead(m_buffer.get(), qint64(m_bufferSize)));
      if (m_readLim == 0)
        break;
    }
  }
  return done;
}

void CArchive::ReadExact(void* data, size_t size) {
  if (size_t(Read(data, qsizetype(size))) != size)
    ThrowEndOfFile();
}

// Inside a record the answer is the record's unread rest, because BeginRecord puts m_readLim at
// its end. For a device, the unread buffer is added to what lies beyond the device position: size
// 10000, position 4096 and 96 unread bytes give 6000. -1 means unknown.
qint64 CArchive::KnownRemaining() const {
  if (m_recordDepth > 0)
    return qint64(m_readLim - m_readPos);
  if (m_memory)
    return qint64(m_memorySize - m_readPos);
  if (m_device->isSequential())
    return -1;
  const qint64 inDevice = std::max<qint64>(0, m_device->size() - m_device->pos());
  return inDevice + qint64(m_readLim - m_readPos);
}

// When the remaining size is unknown, only bytes already in the buffer count; the device is not
// asked for more.
bool CArchive::HasUnreadInput() const {
  const qint64 remaining = KnownRemaining();
  return remaining > 0 || (remaining < 0 && m_readPos < m_readLim);
}

// Lets a damaged length fail before anything is allocated or read for it. With a sequential device
// and no bound (m_deviceBound negative) it proves nothing, and the end of the input shows only
// while reading.
void CArchive::CheckAvailable(quint64 size) {
  CheckLoading();
  if (size <= m_readLim - m_readPos)
    return;
  const qint64 remaining = KnownRemaining();
  if (remaining >= 0 && size > quint64(remaining))
    ThrowEndOfFile();
  if (remaining < 0 && m_deviceBound >= 0 &&
      size > quint64(std::max<qint64>(m_deviceBound - m_deviceTaken, 0)) + (m_readLim - m_readPos))
    ThrowEndOfFile();
}

void CArchive::Skip(qint64 size) {
  if (size < 0)
    throw CInvalidArgException(QStringLiteral("negative skip"));
  CheckAvailable(quint64(size));
  const size_t fromBuffer = std::min(size_t(size), m_readLim - m_readPos);
  m_readPos += fromBuffer;
  qint64 left = size - qint64(fromBuffer);
  // Inside a record CheckAvailable allows no more than the buffer holds, so left is 0 and the
  // branches below, which would move past the record's limit, are not reached.
  if (left == 0)
    return;
  if (m_memory) {
    // CheckAvailable proved the target lies inside the input; as a seek, it
    // enters nothing past it.
    m_readPos += size_t(left);
    m_readLim = m_readPos;
    return;
  }
  // The device already stands behind the buffered bytes, so only the rest is added to its
  // position. The buffer is used up by now, and the next read refills it from the new place.
  if (!m_device->isSequential()) {
    // CheckAvailable proved the target lies inside the device.
    if (!m_device->seek(m_device->pos() + left))
      throw CFileException(CFileException::badSeek, m_fileName);
    return;
  }
  while (left > 0) {
    m_readPos = 0;
    m_readLim = size_t(DeviceRead(m_buffer.get(), qint64(m_bufferSize)));
    if (m_readLim == 0)
      ThrowEndOfFile();
    const size_t n = std::min(size_t(left), m_readLim);
    m_readPos = n;
    left -= qint64(n);
  }
}

// Reads ahead until the buffer holds size unread bytes. The buffer grows at
// most to twice what was read, so a damaged size fails at the end of the
// input before it can allocate more than the input holds.
void CArchive::FillBuffer(size_t size) {
  if (m_readLim - m_readPos >= size)
    return;
  // A record is wholly buffered before it is opened, so reading further would take bytes that
  // belong to what follows it.
  if (m_recordDepth > 0)
    ThrowEndOfFile();
  if (m_memory) {
    if (m_memorySize - m_readPos < size)
      ThrowEndOfFile();
    // A whole stretch at least, so that small records do not enter it piecemeal.
    EnterMemoryUpTo(std::min(m_memorySize, m_readPos + std::max(size, kMemoryStretch)));
    return;
  }
  const size_t unread = m_readLim - m_readPos;
  std::memmove(m_buffer.get(), m_buffer.get() + m_readPos, unread);
  m_readPos = 0;
  m_readLim = unread;
  while (m_readLim < size) {
    if (m_readLim == m_bufferSize) {
      // For size 10000 and a buffer of 4096 the steps are 8192 and then 10000, each taken only
      // once the previous buffer is full.
      const size_t grown = std::min(size, m_bufferSize * 2);
      auto buffer = std::make_unique_for_overwrite<char[]>(grown);
      std::memcpy(buffer.get(), m_buffer.get(), m_readLim);
      m_buffer = std::move(buffer);
      // Reads go through m_in, which would otherwise still point into the freed buffer.
      m_in = m_buffer.get();
      m_bufferSize = grown;
    }
    const qint64 got = DeviceRead(m_buffer.get() + m_readLim, qint64(m_bufferSize - m_readLim));
    if (got == 0)
      ThrowEndOfFile();
    m_readLim += size_t(got);
  }
}

// The order matters: awaitInput returns before the limit admits the bytes, and onStretch runs once
// they can be read. An end that is already within the limit triggers neither callback.
void CArchive::EnterMemoryUpTo(size_t end) {
  if (end <= m_readLim)
    return;
  if (m_awaitInput)
    m_awaitInput(end);
  m_readLim = end;
  if (m_onStretch)
    m_onStretch();
}

// Makes the record look like a whole input: the read limit moves to its end and class and object
// numbering starts again at 1, index 0 being the null object. The caller keeps the returned state
// and passes it to EndRecord, innermost record first.
CArchive::RecordState CArchive::BeginRecord(qint64 size) {
  CheckLoading();
  if (size < 0)
    throw CInvalidArgException(QStringLiteral("negative record size"));
  // Must come before the positions are saved, since filling may move the unread bytes to the front
  // of the buffer. For a nested record it moves nothing, so the positions saved for the outer ones
  // stay valid.
  FillBuffer(size_t(size));
  RecordState outer{m_readPos,     m_readPos + size_t(size), m_readLim, m_mapCount,
                    m_maxMapCount, std::move(m_loadMap),     {}};
  m_loadMap.clear();
  m_readLim = outer.end;
  m_mapCount = 1;
  m_maxMapCount = kMaxMapCount;
  ++m_recordDepth;
  return outer;
}

// Unlike Skip, this brings the whole record into the buffer instead of seeking over it, so a
// record that is cut short raises endOfFile here.
void CArchive::PassOverRecord(qint64 size) {
  CheckLoading();
  if (size < 0)
    throw CInvalidArgException(QStringLiteral("negative record size"));
  FillBuffer(size_t(size));
  m_readPos += size_t(size);
}

// Continues behind the record however much of it was read: for a record of 50 bytes at 100 of
// which 30 were used, reading goes on at 150 and the answer is 30. The outer limit, numbering and
// map come back.
qint64 CArchive::EndRecord(RecordState& outer) {
  const qint64 consumed = qint64(m_readPos - outer.start);
  --m_recordDepth;
  m_readPos = outer.end;
  m_readLim = outer.readLim;
  m_mapCount = outer.mapCount;
  m_maxMapCount = outer.maxMapCount;
  m_loadMap = std::move(outer.loadMap);
  return consumed;
}

// At least doubles, so that many small writes into one long record do not each copy the buffer.
void CArchive::GrowWriteBuffer(size_t size) {
  const size_t grown = std::max(size, m_bufferSize * 2);
  auto buffer = std::make_unique_for_overwrite<char[]>(grown);
  std::memcpy(buffer.get(), m_buffer.get(), m_writePos);
  m_buffer = std::move(buffer);
  m_bufferSize = grown;
  m_writeLim = grown;
}

// Reserves four bytes for the count and starts a fresh numbering, matching BeginRecord. From here
// until the outermost record ends, its bytes stay in the buffer, because the count in front of
// them is still open.
CArchive::RecordState CArchive::BeginStoredRecord() {
  CheckStoring();
  *this << qint32(0);  // the count, filled in at the end
  // Where the record starts in the whole output: the buffer may move under it.
  const size_t start = size_t(m_written) + m_writePos;
  // Only the outermost record sets the floor, as nested ones lie behind it. The floor includes the
  // count: a record starting at 1044 has its floor at 1040.
  if (m_recordDepth == 0)
    m_recordFloor = qint64(start) - qint64(sizeof(qint32));
  RecordState outer{start, 0, 0, m_mapCount, m_maxMapCount, {}, std::move(m_storeMap)};
  m_storeMap.clear();
  m_mapCount = 1;
  m_maxMapCount = kMaxMapCount;
  ++m_recordDepth;
  return outer;
}

// Subtracting m_written turns the saved output offset back into a buffer offset. With start 1044
// and m_written 1040 the record begins at 4 and its count goes to 0; if m_writePos is 64, the size
// is 60, the count's own bytes not included.
qint64 CArchive::EndStoredRecord(RecordState& outer) {
  --m_recordDepth;
  m_mapCount = outer.mapCount;
  m_maxMapCount = outer.maxMapCount;
  m_storeMap = std::move(outer.storeMap);
  const size_t start = outer.start - size_t(m_written);
  const qint64 size = qint64(m_writePos - start);
  if (size > std::numeric_limits<qint32>::max())
    throw CInvalidArgException(QStringLiteral("record too large to store"));
  qToLittleEndian<qint32>(qint32(size), m_buffer.get() + start - sizeof(qint32));
  return size;
}

QByteArray CArchive::ReadBytes(quint64 size) {
  CheckAvailable(size);
  if (size > quint64(std::numeric_limits<qsizetype>::max() / 2))
    ThrowEndOfFile();
  const qsizetype n = qsizetype(size);
  // With a known size, CheckAvailable has shown that the bytes exist, so the allocation cannot
  // exceed the input.
  if (qint64(size) <= kChunk || KnownRemaining() >= 0) {
    QByteArray bytes(n, Qt::Uninitialized);
    ReadExact(bytes.data(), size_t(n));
    return bytes;
  }
  // Unknown input size: grow with the data actually there.
  QByteArray bytes;
  qsizetype done = 0;
  while (done < n) {
    // The steps are 1, 1, 2 and 4 MiB and so on. A length of 100 MiB over an input of 3 MiB fails
    // in the third step, with 4 MiB allocated.
    const qsizetype step = std::min<qsizetype>(n - done, std::max<qsizetype>(kChunk, done));
    bytes.resize(done + step);
    ReadExact(bytes.data() + done, size_t(step));
    done += step;
  }
  return bytes;
}

// ---- strings and counts

void CArchive::WriteStringLength(quint64 length) {
  // 200 takes one byte, and 300 is 0xFF followed by 300 in 16 bits. 65534 already needs the 32-bit
  // form, because 0xFFFE in the 16-bit field is the wide-string marker that ReadStringLength looks
  // for.
  if (length < 0xFF) {
    *this << quint8(length);
  } else if (length < 0xFFFE) {
    *this << quint8(0xFF) << quint16(length);
  } else if (length < 0xFFFFFFFF) {
    *this << quint8(0xFF) << quint16(0xFFFF) << quint32(length);
  } else {
    throw CInvalidArgException(QStringLiteral("string too long to store"));
  }
}

// The answer counts bytes, or UTF-16 units when wide is set, in which case twice as many bytes
// follow.
quint64 CArchive::ReadStringLength(bool& wide) {
  wide = false;
  quint8 length8;
  *this >> length8;
  if (length8 < 0xFF)
    return length8;
  quint16 length16;
  *this >> length16;
  if (length16 == 0xFFFE) {
    // Wide-string marker: a second prefix follows, counting UTF-16 units.
    wide = true;
    *this >> length8;
    if (length8 < 0xFF)
      return length8;
    *this >> length16;
  }
  if (length16 < 0xFFFF)
    return length16;
  quint32 length32;
  *this >> length32;
  return length32;
}

// The bytes are read before the text is allocated, so a damaged length fails in ReadBytes.
// Doubling cannot overflow, as a stored length has at most 32 bits.
QString CArchive::ReadWideChars(quint64 length) {
  const QByteArray bytes = ReadBytes(length * 2);
  QString text(qsizetype(length), Qt::Uninitialized);
  qFromLittleEndian<char16_t>(bytes.constData(), qsizetype(length), text.data());
  return text;
}

CArchive& CArchive::operator<<(const QString& text) {
  CheckStoring();
  const qsizetype size = Windows1252::EscapedSize(text);
  WriteStringLength(quint64(size));
  // Tested after the prefix is written, since the prefix uses buffer space too. When the text
  // fits, it is encoded in place without a temporary array.
  if (size_t(size) <= m_writeLim - m_writePos) {
    Windows1252::EncodeEscapedTo(text, m_buffer.get() + m_writePos);
    m_writePos += size_t(size);
  } else {
    const QByteArray bytes = Windows1252::EncodeEscaped(text);
    Write(bytes.constData(), bytes.size());
  }
  return *this;
}

// A text that lies completely in the buffer is decoded in place, through the thread's pool if
// there is one. Longer and wide texts go through ReadBytes and bypass the pool.
CArchive& CArchive::operator>>(QString& text) {
  bool wide = false;
  const quint64 length = ReadStringLength(wide);
  if (wide) {
    text = ReadWideChars(length);
  } else if (length <= m_readLim - m_readPos) {
    const char* bytes = m_in + m_readPos;
    if (ArchiveStringPool* pool = g_stringPool)
      text = pool->Text(bytes, qsizetype(length));
    else
      text = Windows1252::DecodeEscaped(bytes, qsizetype(length));
    m_readPos += size_t(length);
  } else {
    text = Windows1252::DecodeEscaped(ReadBytes(length));
  }
  return *this;
}

// Wide strings are converted to the escaped Windows-1252 form, so the caller gets one encoding
// whichever way the string was stored.
QByteArray CArchive::ReadStringBytes() {
  bool wide = false;
  const quint64 length = ReadStringLength(wide);
  if (wide)
    return Windows1252::EncodeEscaped(ReadWideChars(length));
  return ReadBytes(length);
}

// 65535 itself takes the long form, because 0xFFFF in the 16-bit field announces a 32-bit count.
// Unlike a string length, 65534 still fits the short form.
void CArchive::WriteCount(qint64 count) {
  if (count < 0 || count >= 0xFFFFFFFF)
    throw CInvalidArgException(QStringLiteral("count out of range"));
  if (count < 0xFFFF)
    *this << quint16(count);
  else
    *this << quint16(0xFFFF) << quint32(count);
}

// minElementSize is the least number of bytes one element takes. A count of 50000 with size 2
// needs 100000 bytes to be left, so a damaged count fails before the caller loops or allocates.
// The check consumes nothing; a size of 0 or less switches it off.
qsizetype CArchive::ReadCount(qint64 minElementSize) {
  quint16 count16;
  *this >> count16;
  quint64 count = count16;
  if (count16 == 0xFFFF) {
    quint32 count32;
    *this >> count32;
    count = count32;
  }
  const quint64 elementSize = quint64(std::max<qint64>(minElementSize, 0));
  if (elementSize != 0 && count > std::numeric_limits<quint64>::max() / elementSize)
    ThrowEndOfFile();
  CheckAvailable(count * elementSize);
  return qsizetype(count);
}

// ---- object and class tags

void CArchive::CheckMapCount() const {
  // Called before a new index is handed out. Classes and objects share one numbering, and
  // m_mapCount is the next free index.
  if (m_mapCount >= m_maxMapCount)
    throw CArchiveException(CArchiveException::badIndex, m_fileName);
}

// Index 5 becomes 0x0005 for an object and 0x8005 for a class. From 0x7FFF on, the escape 0x7FFF
// is followed by 32 bits, such as 0x00007FFF or 0x80007FFF.
void CArchive::WriteIndexTag(quint32 index, bool isClass) {
  if (index < kBigObjectTag)
    *this << quint16(isClass ? (kClassTag | index) : index);
  else
    *this << kBigObjectTag << (isClass ? (kBigClassTag | index) : index);
}

// The first use of a class writes its schema and name and gives it an index; later uses write only
// that index. Indexes are implied by order, so they must be assigned in the same sequence as in
// ReadTag.
void CArchive::WriteClass(const CRuntimeClass* runtimeClass) {
  CheckStoring();
  if (!runtimeClass || runtimeClass->m_schema == CRuntimeClass::kNotSerializable)
    throw CInvalidArgException(QStringLiteral("class cannot be stored"));
  if (const auto it = m_storeMap.constFind(runtimeClass); it != m_storeMap.constEnd()) {
    WriteIndexTag(*it, true);
    return;
  }
  const std::string_view name = runtimeClass->m_className;
  if (qsizetype(name.size()) > CRuntimeClass::kMaxNameLength)
    throw CInvalidArgException(QStringLiteral("class name too long to store"));
  CheckMapCount();
  *this << kNewClassTag << runtimeClass->m_schema << quint16(name.size());
  Write(name.data(), qsizetype(name.size()));
  m_storeMap.insert(runtimeClass, m_mapCount++);
}

// An object met again is written as its index alone. In a fresh archive the first object of a
// class makes the class 1 and the object 2; the next object of that class is 3.
void CArchive::WriteObject(CObject* object) {
  CheckStoring();
  if (!object) {
    *this << kNullTag;
    return;
  }
  if (const auto it = m_storeMap.constFind(object); it != m_storeMap.constEnd()) {
    WriteIndexTag(*it, false);
    return;
  }
  WriteClass(object->GetRuntimeClass());
  CheckMapCount();
  // Entered before the fields are written, so the object's index precedes those of the objects it
  // holds, and a reference back to it becomes an index instead of endless recursion.
  m_storeMap.insert(object, m_mapCount++);
  object->Serialize(*this);
}

const CRuntimeClass* CArchive::ReadClassRecord() {
  quint16 schema;
  quint16 length;
  *this >> schema >> length;
  // Also keeps the read within the array below.
  if (length > CRuntimeClass::kMaxNameLength)
    throw CArchiveException(CArchiveException::badClass, m_fileName);
  char name[CRuntimeClass::kMaxNameLength];
  ReadExact(name, length);
  const std::string_view stored(name, length);
  // Classes registered with this archive are searched first and so take precedence over a general
  // class of the same name.
  const auto own = std::find_if(m_ownClasses.begin(), m_ownClasses.end(),
                                [stored](const CRuntimeClass* c) { return stored == c->m_className; });
  const CRuntimeClass* runtimeClass = own != m_ownClasses.end() ? *own : CRuntimeClass::FromName(stored);
  if (!runtimeClass)
    throw CArchiveException(CArchiveException::badClass, m_fileName);
  if (runtimeClass->m_schema != schema)
    throw CArchiveException(CArchiveException::badSchema, m_fileName);
  return runtimeClass;
}

// A class tag answers its class; an object tag answers null with the index in
// objectIndex, or raises badIndex when the caller expects only a class.
const CRuntimeClass* CArchive::ReadTag(ClassCategory category, const CRuntimeClass* requiredBase,
                                       quint32* objectIndex) {
  CheckLoading();
  if (m_loadMap.empty())
    m_loadMap.push_back(nullptr);  // index 0: the null object
  quint16 tag;
  *this >> tag;
  quint32 bigTag;
  if (tag == kBigObjectTag)
    *this >> bigTag;
  else
    bigTag = (quint32(tag & kClassTag) << 16) | (tag & ~kClassTag);
  // The 16-bit class bit was moved up to bit 31, so one test serves both forms: 0x8005 became
  // 0x80000005. 0xFFFF became 0x80007FFF and passes as a class too, which is why the new-class
  // case is told apart by the original tag below.
  if (!(bigTag & kBigClassTag)) {
    if (!objectIndex)
      throw CArchiveException(CArchiveException::badIndex, m_fileName);
    *objectIndex = bigTag;
    return nullptr;
  }
  const CRuntimeClass* runtimeClass;
  if (tag == kNewClassTag) {
    runtimeClass = ReadClassRecord();
    CheckMapCount();
    m_loadMap.push_back(runtimeClass);
    ++m_mapCount;
  } else {
    // An index not read yet, the null object's or an object's names no class.
    const quint32 index = bigTag & ~kBigClassTag;
    if (index >= m_loadMap.size() || !m_loadMap[index])
      throw CArchiveException(CArchiveException::badIndex, m_fileName);
    runtimeClass = m_loadMap[index];
  }
  // Checked for repeated classes as well as new ones, since the same class may be named again
  // where another base is required.
  if (runtimeClass->m_category != category || (requiredBase && !runtimeClass->IsDerivedFrom(requiredBase)))
    throw CArchiveException(CArchiveException::badClass, m_fileName);
  return runtimeClass;
}

const CRuntimeClass* CArchive::ReadClass(ClassCategory category, const CRuntimeClass* requiredBase) {
  return ReadTag(category, requiredBase, nullptr);
}

// The caller owns the result; null is a stored null object. If Serialize throws, the partly read
// object is destroyed with its pointer.
std::unique_ptr<CObject> CArchive::ReadObject(ClassCategory category, const CRuntimeClass* requiredBase) {
  quint32 objectIndex = 0;
  const CRuntimeClass* runtimeClass = ReadTag(category, requiredBase, &objectIndex);
  if (!runtimeClass) {
    if (objectIndex == kNullTag)
      return nullptr;
    // Either an object read before (a second owner) or an index never read.
    throw CArchiveException(CArchiveException::badIndex, m_fileName);
  }
  CheckMapCount();
  std::unique_ptr<CObject> object = runtimeClass->CreateObject();
  if (!object)
    throw CArchiveException(CArchiveException::badClass, m_fileName);
  // The object's index comes before those of the objects its fields hold.
  m_loadMap.push_back(nullptr);
  ++m_mapCount;
  object->Serialize(*this);
  return object;
}

void CArchive::WriteObjectArray(std::span<CObject* const> objects) {
  WriteCount(qint64(objects.size()));
  for (CObject* object : objects)
    WriteObject(object);
}

// Each object is handed to append as soon as it is read, so if a later one fails, the earlier ones
// have already been passed on.
qsizetype CArchive::ReadObjectArray(ClassCategory category, const CRuntimeClass* requiredBase,
                                    const std::function<void(std::unique_ptr<CObject>)>& append) {
  const qsizetype count = ReadCount(sizeof(kNullTag));  // every element has at least its tag
  for (qsizetype i = 0; i < count; ++i)
    append(ReadObject(category, requiredBase));
  return count;
}
