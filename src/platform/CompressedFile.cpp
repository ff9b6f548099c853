// The native files' compressed container on zlib (raw deflate, own framing).
#include "platform/CompressedFile.h"

#include <zlib.h>

#include <array>
#include <cstring>

namespace {

// The first two bytes are the pair ReadMemberHeader looks for, the third equals Z_DEFLATED, and
// the fourth is a flags byte of zero, so no optional field follows these ten bytes.
constexpr unsigned char kMemberHeader[10] = {0x1F, 0x8B, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x0B};
constexpr int kWindowBits = -15;  // raw deflate, no zlib wrapper
constexpr int kMemoryLevel = 8;
constexpr int kFlagHeaderCrc = 0x02;
constexpr int kFlagExtra = 0x04;
constexpr int kFlagName = 0x08;
constexpr int kFlagComment = 0x10;
constexpr int kFlagsReserved = 0x20;

void PutLittleEndian32(char* out, uint32_t value) {
  for (int i = 0; i < 4; ++i)
    out[i] = char((value >> (8 * i)) & 0xFF);
}

// The cast through uint8_t keeps a byte of 0x80 or more from being sign-extended, which would set
// every higher bit of the result.
uint32_t GetLittleEndian32(const char* in) {
  uint32_t value = 0;
  for (int i = 0; i < 4; ++i)
    value |= uint32_t(uint8_t(in[i])) << (8 * i);
  return value;
}

}  // namespace

// Owns the zlib state. The destructor ends it only if its init call succeeded, and with the end
// function that matches the direction, so deflating is set before deflateInit2 and initialised
// after it.
struct CCompressedFile::Stream {
  z_stream z{};
  bool initialised = false;
  bool deflating = false;

  ~Stream() {
    if (!initialised)
      return;
    if (deflating)
      deflateEnd(&z);
    else
      inflateEnd(&z);
  }
};

CCompressedFile::CCompressedFile() = default;

// Frees the zlib state but does not call Finish: a written file gets the end of its stream and its
// trailer only if Finish ran before.
CCompressedFile::~CCompressedFile() { close(); }

bool CCompressedFile::OpenForWrite(QIODevice* target) {
  m_device = target;
  m_writing = true;
  m_stream = std::make_unique<Stream>();
  m_stream->deflating = true;
  if (deflateInit2(&m_stream->z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kWindowBits, kMemoryLevel,
                   Z_DEFAULT_STRATEGY) != Z_OK) {
    m_stream.reset();
    return false;
  }
  m_stream->initialised = true;
  m_crc = uint32_t(crc32(0L, Z_NULL, 0));
  if (!QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered))
    return false;
  return m_device->write(reinterpret_cast<const char*>(kMemberHeader), sizeof kMemberHeader) ==
         qint64(sizeof kMemberHeader);
}

bool CCompressedFile::OpenForRead(QIODevice* source) {
  m_device = source;
  m_writing = false;
  m_crc = uint32_t(crc32(0L, Z_NULL, 0));
  // Unbuffered, because a read buffer in QIODevice would take bytes ahead of the caller and
  // SetCompressed would then switch at the wrong position.
  if (!QIODevice::open(QIODevice::ReadOnly | QIODevice::Unbuffered))
    return false;
  // Reading starts in compressed mode, yet inflation is set up only at the first read, so a caller
  // can still call SetCompressed(false) and take raw bytes first.
  m_compressed = true;
  // A damaged header still leaves the device open and returns true; the caller learns of it from
  // IsGood.
  m_failed = !ReadMemberHeader();
  return true;
}

bool CCompressedFile::ReadMemberHeader() {
  std::array<char, 2> magic{};
  // A source of fewer than two bytes counts as plain too, not as damaged.
  if (ReadRaw(magic.data(), 2) != 2) {
    m_plain = true;
    return true;
  }
  if (uint8_t(magic[0]) != 0x1F || uint8_t(magic[1]) != 0x8B) {
    m_plain = true;
    return true;
  }
  std::array<char, 8> fixed{};
  if (ReadRaw(fixed.data(), 8) != 8)
    return false;
  const int method = uint8_t(fixed[0]);
  const int flags = uint8_t(fixed[1]);
  if (method != Z_DEFLATED || flags >= kFlagsReserved)
    return false;
  if (flags & kFlagExtra) {
    std::array<char, 2> length{};
    if (ReadRaw(length.data(), 2) != 2)
      return false;
    // The length is stored low byte first: 05 01 gives 5 + 256 = 261 bytes, skipped in steps of
    // 256 and 5.
    qint64 skip = uint8_t(length[0]) | (uint8_t(length[1]) << 8);
    char scratch[256];
    while (skip > 0) {
      const qint64 got = ReadRaw(scratch, std::min<qint64>(skip, sizeof scratch));
      if (got <= 0)
        return false;
      skip -= got;
    }
  }
  // Both fields are texts ended by a zero byte, the name before the comment. Reading them byte by
  // byte is cheap, since ReadRaw serves from m_in.
  for (const int flag : {kFlagName, kFlagComment}) {
    if (!(flags & flag))
      continue;
    char c = 1;
    while (c != 0) {
      if (ReadRaw(&c, 1) != 1)
        return false;
    }
  }
  if (flags & kFlagHeaderCrc) {
    std::array<char, 2> crc{};
    if (ReadRaw(crc.data(), 2) != 2)
      return false;
  }
  return true;
}

void CCompressedFile::SetCompressed(bool compressed) {
  m_compressed = compressed;
  // When writing, the flag alone is enough. When reading, the inflate state is set up once; going
  // to raw bytes and back continues the same stream.
  if (!compressed || m_writing || m_plain || m_streamStarted)
    return;
  m_streamStarted = true;
  m_stream = std::make_unique<Stream>();
  if (inflateInit2(&m_stream->z, kWindowBits) != Z_OK) {
    m_stream.reset();
    m_failed = true;
    return;
  }
  m_stream->initialised = true;
}

// Drops the consumed bytes, then appends up to one buffer. This can move the data of m_in, so
// pointers into it must be taken again afterwards. False means the end of the source or a read
// error alike.
bool CCompressedFile::FillInput() {
  if (m_inPos > 0) {
    m_in.remove(0, m_inPos);
    m_inPos = 0;
  }
  const qsizetype old = m_in.size();
  m_in.resize(old + kBufferSize);
  const qint64 got = m_device->read(m_in.data() + old, kBufferSize);
  m_in.resize(old + std::max<qint64>(got, 0));
  return got > 0;
}

// Gives fewer bytes than asked for only when the source has no more; it never returns -1.
qint64 CCompressedFile::ReadRaw(char* data, qint64 maxSize) {
  qint64 done = 0;
  while (done < maxSize) {
    if (m_inPos >= m_in.size() && !FillInput())
      break;
    const qint64 take = std::min<qint64>(maxSize - done, m_in.size() - m_inPos);
    std::memcpy(data + done, m_in.constData() + m_inPos, size_t(take));
    m_inPos += take;
    done += take;
  }
  return done;
}

qint64 CCompressedFile::Inflate(char* data, qint64 maxSize) {
  if (m_failed || m_stream == nullptr)
    return -1;
  z_stream& z = m_stream->z;
  qint64 done = 0;
  while (done < maxSize && !m_streamEnded) {
    if (m_inPos >= m_in.size() && !FillInput()) {
      // The deflate stream stops before its end: the file is cut short.
      m_failed = true;
      m_cutShort = true;
      break;
    }
    z.next_in = reinterpret_cast<Bytef*>(m_in.data() + m_inPos);
    z.avail_in = uInt(m_in.size() - m_inPos);
    z.next_out = reinterpret_cast<Bytef*>(data + done);
    // The field is narrower than qint64, so a very large request is served in several rounds.
    z.avail_out = uInt(std::min<qint64>(maxSize - done, 1 << 30));
    const uInt before = z.avail_out;
    const int result = inflate(&z, Z_NO_FLUSH);
    // What zlib did not take stays in m_in: with 4096 bytes held and avail_in at 8, m_inPos
    // becomes 4088 and ReadRaw can fetch the trailer from there.
    m_inPos = m_in.size() - qsizetype(z.avail_in);
    const uInt produced = before - z.avail_out;
    m_crc = uint32_t(crc32(m_crc, reinterpret_cast<const Bytef*>(data + done), produced));
    m_length += produced;
    done += produced;
    if (result == Z_STREAM_END) {
      m_streamEnded = true;
    } else if (result != Z_OK && result != Z_BUF_ERROR) {
      m_failed = true;
      break;
    }
  }
  // Bytes inflated before a failure are still handed out; the next call reports -1.
  if (done == 0 && m_failed)
    return -1;
  return done;
}

qint64 CCompressedFile::readData(char* data, qint64 maxSize) {
  if (!m_compressed || m_plain)
    return ReadRaw(data, maxSize);
  if (!m_streamStarted)
    SetCompressed(true);
  return Inflate(data, maxSize);
}

bool CCompressedFile::DeflateBuffered(bool finish) {
  z_stream& z = m_stream->z;
  z.next_in = reinterpret_cast<Bytef*>(m_pending.data());
  z.avail_in = uInt(m_pending.size());
  m_crc = uint32_t(crc32(m_crc, reinterpret_cast<const Bytef*>(m_pending.constData()), uInt(m_pending.size())));
  m_length += uint64_t(m_pending.size());
  std::array<char, kBufferSize> out{};
  for (;;) {
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    const int result = deflate(&z, finish ? Z_FINISH : Z_NO_FLUSH);
    if (result == Z_STREAM_ERROR)
      return false;
    const qint64 have = qint64(out.size() - z.avail_out);
    if (have > 0 && m_device->write(out.data(), have) != have)
      return false;
    // Without finish, a completely filled output buffer may mean that zlib holds more, so the loop
    // ends only when the input is used up and room is left. With finish, only Z_STREAM_END ends
    // it.
    if (finish ? result == Z_STREAM_END : z.avail_in == 0 && z.avail_out != 0)
      break;
  }
  m_pending.clear();
  return true;
}

qint64 CCompressedFile::writeData(const char* data, qint64 size) {
  if (!m_writing || m_failed)
    return -1;
  // Raw bytes bypass m_pending, so they belong before the first compressed byte; anything still
  // pending would land after them.
  if (!m_compressed)
    return m_device->write(data, size);
  m_streamStarted = true;
  qint64 done = 0;
  while (done < size) {
    const qint64 take = std::min<qint64>(size - done, kBufferSize - m_pending.size());
    m_pending.append(data + done, take);
    done += take;
    // m_pending never outgrows one buffer: 5000 bytes on an empty one deflate 4096 and leave 904
    // waiting for the next write or Finish.
    if (m_pending.size() == kBufferSize && !DeflateBuffered(false)) {
      m_failed = true;
      return -1;
    }
  }
  return size;
}

bool CCompressedFile::Finish() {
  if (m_finished)
    return !m_failed;
  m_finished = true;
  if (m_writing) {
    if (m_failed || !DeflateBuffered(true)) {
      m_failed = true;
      return false;
    }
    char trailer[8];
    PutLittleEndian32(trailer, m_crc);
    // The length is kept modulo 2^32, and the check on reading cuts its own count the same way.
    PutLittleEndian32(trailer + 4, uint32_t(m_length));
    if (m_device->write(trailer, 8) != 8)
      m_failed = true;
    return !m_failed;
  }
  if (m_plain || !m_streamStarted)
    return false;
  std::array<char, kBufferSize> scratch{};
  // The trailer lies behind the deflate stream, so whatever the caller left unread is inflated and
  // dropped first, which also completes m_crc and m_length.
  while (!m_streamEnded && !m_failed) {
    if (Inflate(scratch.data(), scratch.size()) < 0)
      break;
  }
  if (m_failed)
    return false;
  char trailer[8];
  if (ReadRaw(trailer, 8) != 8)
    return false;
  return GetLittleEndian32(trailer) == m_crc && GetLittleEndian32(trailer + 4) == uint32_t(m_length);
}

void CCompressedFile::close() {
  m_stream.reset();
  QIODevice::close();
}
