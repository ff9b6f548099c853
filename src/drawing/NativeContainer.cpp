// Reading and writing the native container byte by byte, with zlib for the
// raw deflate stream of the contents.
#include "drawing/NativeContainer.h"

#include "platform/Exceptions.h"

#include <QFile>
#include <QSaveFile>
#include <QtEndian>

#include <zlib.h>

#include <cstring>
#include <limits>

namespace {

constexpr unsigned char kGzipHeader[10] = {0x1F, 0x8B, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x0B};
constexpr int kTrailerSize = 8;
constexpr int kInvalidDrawing = 6;

// gzip header flags
constexpr unsigned kFlagHeaderCrc = 0x02;
constexpr unsigned kFlagExtra = 0x04;
constexpr unsigned kFlagName = 0x08;
constexpr unsigned kFlagComment = 0x10;
constexpr unsigned kFirstReservedFlag = 0x20;

void AppendInt32(QByteArray& out, quint32 value) {
  char bytes[4];
  qToLittleEndian(value, bytes);
  out.append(bytes, 4);
}

void AppendDouble(QByteArray& out, double value) {
  quint64 bits;
  std::memcpy(&bits, &value, sizeof bits);
  char bytes[8];
  qToLittleEndian(bits, bytes);
  out.append(bytes, 8);
}

// Bounds-checked reading over the file's bytes; any overrun is a damaged file.
class ByteReader {
public:
  ByteReader(QByteArrayView bytes, const QString& path) : m_bytes(bytes), m_path(path) {}

  qsizetype Pos() const { return m_pos; }
  qsizetype Remaining() const { return m_bytes.size() - m_pos; }
  [[noreturn]] void Fail() const { throw CVTDException(kInvalidDrawing, m_path); }
  void Need(qsizetype count) const {
    if (count < 0 || count > Remaining())
      Fail();
  }
  quint8 Byte() {
    Need(1);
    return quint8(m_bytes[m_pos++]);
  }
  quint32 Int32() {
    Need(4);
    const quint32 value = qFromLittleEndian<quint32>(m_bytes.data() + m_pos);
    m_pos += 4;
    return value;
  }
  quint16 Int16() {
    Need(2);
    const quint16 value = qFromLittleEndian<quint16>(m_bytes.data() + m_pos);
    m_pos += 2;
    return value;
  }
  QByteArrayView Take(qsizetype count) {
    Need(count);
    const QByteArrayView part = m_bytes.sliced(m_pos, count);
    m_pos += count;
    return part;
  }
  void SkipZeroTerminated() {
    while (Byte() != 0) {
    }
  }

private:
  QByteArrayView m_bytes;
  QString m_path;
  qsizetype m_pos = 0;
};

void SkipGzipHeader(ByteReader& in) {
  if (in.Remaining() < 2 || in.Byte() != 0x1F || in.Byte() != 0x8B)
    in.Fail();  // without the frame the file is not native
  const quint8 method = in.Byte();
  const quint8 flags = in.Byte();
  in.Take(4);  // time
  in.Byte();   // extra flags
  in.Byte();   // operating system
  if (method != 8 || flags >= kFirstReservedFlag)
    in.Fail();
  if (flags & kFlagExtra)
    in.Take(in.Int16());
  if (flags & kFlagName)
    in.SkipZeroTerminated();
  if (flags & kFlagComment)
    in.SkipZeroTerminated();
  if (flags & kFlagHeaderCrc)
    in.Take(2);
}

// Inflates one raw deflate stream that must fill the input exactly.
QByteArray Inflate(QByteArrayView input, qint64 maxContents, const QString& path) {
  z_stream stream{};
  if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
    throw CVTDException(kInvalidDrawing, path);
  struct End {
    z_stream& s;
    ~End() { inflateEnd(&s); }
  } end{stream};
  QByteArray out;
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data()));
  stream.avail_in = uInt(0);
  qsizetype fed = 0;
  constexpr qsizetype kChunk = 64 * 1024;
  int result = Z_OK;
  while (result != Z_STREAM_END) {
    if (stream.avail_in == 0 && fed < input.size()) {
      const qsizetype step = std::min<qsizetype>(input.size() - fed, std::numeric_limits<uInt>::max());
      stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data() + fed));
      stream.avail_in = uInt(step);
      fed += step;
    }
    const qsizetype before = out.size();
    if (before >= maxContents)
      throw CVTDException(kInvalidDrawing, path);
    const qsizetype room = std::min<qsizetype>(kChunk, maxContents - before);
    out.resize(before + room);
    stream.next_out = reinterpret_cast<Bytef*>(out.data() + before);
    stream.avail_out = uInt(room);
    result = inflate(&stream, Z_NO_FLUSH);
    out.resize(before + (room - qsizetype(stream.avail_out)));
    if (result == Z_STREAM_END)
      break;
    // No progress possible: the stream is cut short or damaged.
    if (result != Z_OK && !(result == Z_BUF_ERROR && stream.avail_out == 0))
      throw CVTDException(kInvalidDrawing, path);
    if (result == Z_BUF_ERROR && stream.avail_in == 0 && fed >= input.size())
      throw CVTDException(kInvalidDrawing, path);
  }
  // Bytes between the end of the stream and the trailer are damage.
  if (stream.avail_in != 0 || fed != input.size())
    throw CVTDException(kInvalidDrawing, path);
  return out;
}

QByteArray Deflate(const QByteArray& input) {
  z_stream stream{};
  if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    throw CFileException(CFileException::generic);
  struct End {
    z_stream& s;
    ~End() { deflateEnd(&s); }
  } end{stream};
  QByteArray out;
  out.resize(qsizetype(deflateBound(&stream, uLong(input.size()))) + 16);
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data()));
  stream.avail_in = uInt(input.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = uInt(out.size());
  if (deflate(&stream, Z_FINISH) != Z_STREAM_END)
    throw CFileException(CFileException::generic);
  out.resize(qsizetype(stream.total_out));
  return out;
}

}  // namespace

CZQDHeader::CZQDHeader() = default;

CZQDHeader::CZQDHeader(quint8 type, const CFRect& extents, quint32 value)
    : m_type(type), m_extents(extents.left, extents.bottom, extents.right, extents.top), m_value(value) {
  std::memcpy(m_magic, "ZQD", 3);
  if (type == 22)
    std::memcpy(m_magic + 3, "09", 2);
  else if (type == 24)
    std::memcpy(m_magic + 3, "10", 2);
}

CZQDHeader::~CZQDHeader() = default;

QByteArray CZQDHeader::ToBytes() const {
  QByteArray out(m_magic, 5);
  out.append(char(m_type));
  AppendDouble(out, m_extents.left);
  AppendDouble(out, m_extents.bottom);
  AppendDouble(out, m_extents.right);
  AppendDouble(out, m_extents.top);
  AppendInt32(out, 4);
  AppendInt32(out, m_value);
  return out;
}

qsizetype CZQDHeader::FromBytes(QByteArrayView bytes) {
  if (bytes.size() < 5)
    return -1;
  std::memcpy(m_magic, bytes.data(), 5);
  if (!HasNativeMagic())
    return 5;
  if (bytes.size() < kStoredSize)
    return -1;
  m_type = quint8(bytes[5]);
  double values[4];
  for (int i = 0; i < 4; ++i) {
    const quint64 bits = qFromLittleEndian<quint64>(bytes.data() + 6 + 8 * i);
    std::memcpy(&values[i], &bits, sizeof bits);
  }
  m_extents = CFRect(values[0], values[1], values[2], values[3]);
  if (qFromLittleEndian<qint32>(bytes.data() + 38) != 4)
    return -1;
  m_value = qFromLittleEndian<quint32>(bytes.data() + 42);
  return kStoredSize;
}

QString CZQDHeader::GetMagic() const {
  QString magic;
  for (int i = 0; i < 3 && m_magic[i] != 0; ++i)
    magic += QLatin1Char(m_magic[i]);
  return magic;
}

int SchemaFromTypeByte(quint8 type) {
  switch (type) {
    case 0:
    case 2:
      return 0;
    case 1:
    case 3:
    case 5:
      return 1;
    case 20:
    case 21:
      return 8;
    case 22:
    case 23:
      return 9;
    case 24:
    case 25:
      return 10;
    case 26:
    case 27:
      return 11;
    default:
      break;
  }
  if (type >= 6 && type <= 17)
    return type / 2 - 1;  // 6/7 give 2 ... 16/17 give 7
  return -1;
}

NativeContainerContents ReadNativeContainer(const QString& path, qint64 maxContents) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    throw CFileException(file.exists() ? CFileException::accessDenied : CFileException::fileNotFound, path);
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError)
    throw CFileException(CFileException::hardIO, path);
  file.close();

  ByteReader in(bytes, path);
  SkipGzipHeader(in);
  NativeContainerContents result;
  const QByteArrayView rest = QByteArrayView(bytes).sliced(in.Pos());
  const qsizetype headerSize = result.header.FromBytes(rest);
  if (headerSize < 0 || !result.header.HasNativeMagic() || SchemaFromTypeByte(result.header.GetType()) < 0)
    in.Fail();
  in.Take(headerSize);
  const qint32 textLength = qint32(in.Int32());
  if (textLength < 0 || textLength > in.Remaining() - kTrailerSize)
    in.Fail();
  result.writerText = in.Take(textLength).toByteArray();
  in.Need(kTrailerSize);
  const QByteArrayView stream = in.Take(in.Remaining() - kTrailerSize);
  const quint32 storedCrc = in.Int32();
  const quint32 storedLength = in.Int32();
  result.contents = Inflate(stream, maxContents, path);
  const quint32 crc = quint32(
      crc32_z(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(result.contents.constData()),
              z_size_t(result.contents.size())));
  if (crc != storedCrc || quint32(quint64(result.contents.size()) & 0xFFFFFFFFu) != storedLength)
    in.Fail();
  return result;
}

void WriteNativeContainer(const QString& path, const CZQDHeader& header, const QByteArray& writerText,
                          const QByteArray& contents) {
  QByteArray out(reinterpret_cast<const char*>(kGzipHeader), sizeof kGzipHeader);
  out += header.ToBytes();
  AppendInt32(out, quint32(writerText.size()));
  out += writerText;
  out += Deflate(contents);
  AppendInt32(out, quint32(crc32_z(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(contents.constData()),
                                   z_size_t(contents.size()))));
  AppendInt32(out, quint32(quint64(contents.size()) & 0xFFFFFFFFu));

  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly))
    throw CFileException(CFileException::accessDenied, path);
  if (file.write(out) != out.size()) {
    file.cancelWriting();
    throw CFileException(CFileException::diskFull, path);
  }
  if (!file.commit())
    throw CFileException(CFileException::hardIO, path);
}
