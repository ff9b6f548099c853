// The native container: byte layout, round trips through an archive, plain
// files, and damaged trailers, streams and headers.
#include "platform/CompressedFile.h"

#include "platform/Archive.h"

#include <QBuffer>
#include <QtEndian>

#include <gtest/gtest.h>

#include <zlib.h>

namespace {

// Writes raw bytes, then the compressed payload, and finishes the member.
QByteArray Container(const QByteArray& raw, const QByteArray& payload) {
  // The raw part and the payload are written with compression off and on in turn, so the switch
  // between the two writes is what fixes where the deflate stream begins. Nothing in the result
  // marks that place.
  QByteArray bytes;
  QBuffer target(&bytes);
  target.open(QIODevice::WriteOnly);
  CCompressedFile file;
  EXPECT_TRUE(file.OpenForWrite(&target));
  file.SetCompressed(false);
  EXPECT_EQ(file.write(raw), raw.size());
  file.SetCompressed(true);
  EXPECT_EQ(file.write(payload), payload.size());
  EXPECT_TRUE(file.Finish());
  file.close();
  return bytes;
}

// What one pass over a container yields. plain is asked right after opening, before any read, and
// trailerGood is what Finish returns at the end.
struct ReadBack {
  QByteArray raw;
  QByteArray payload;
  bool trailerGood = false;
  bool plain = false;
};

// rawSize has to equal the number of raw bytes written, as the container does not store it; a
// wrong value would start inflating at the wrong byte. Damaged input may give short reads here,
// which callers judge through trailerGood.
ReadBack Read(const QByteArray& bytes, qint64 rawSize, qint64 payloadSize) {
  QBuffer source;
  source.setData(bytes);
  source.open(QIODevice::ReadOnly);
  CCompressedFile file;
  EXPECT_TRUE(file.OpenForRead(&source));
  ReadBack back;
  back.plain = file.IsPlain();
  file.SetCompressed(false);
  back.raw = file.read(rawSize);
  file.SetCompressed(true);
  back.payload = file.read(payloadSize);
  back.trailerGood = file.Finish();
  return back;
}

// Byte i depends on i alone, so both sides of a round trip can rebuild it: i = 40 gives 280 + 3 =
// 283, cut to 27. The i / 13 term breaks the 256-byte cycle that i * 7 alone would have.
QByteArray Payload(int size) {
  QByteArray payload;
  for (int i = 0; i < size; ++i)
    payload.append(char((i * 7 + i / 13) & 0xFF));
  return payload;
}

}  // namespace

TEST(CompressedFile, LayoutAndRoundTrip) {
  const QByteArray raw("HEADER-BYTES");
  // The sizes include an empty payload, which must still give a complete stream and trailer, and
  // the values on either side of 4096.
  for (const int size : {0, 1, 4095, 4096, 4097, 100000}) {
    const QByteArray payload = Payload(size);
    const QByteArray bytes = Container(raw, payload);
    // Ten header bytes, twelve raw bytes and eight trailer bytes make 30 at least. This asserts
    // because the pointer and length arithmetic below would leave the array on a shorter result.
    ASSERT_GE(bytes.size(), 10 + raw.size() + 8);
    EXPECT_EQ(bytes.left(10), QByteArray::fromHex("1F8B080000000000000B"));
    EXPECT_EQ(bytes.mid(10, raw.size()), raw);
    // The trailer covers the compressed part only.
    const char* trailer = bytes.constData() + bytes.size() - 8;
    const uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(payload.constData()), uInt(payload.size()));
    EXPECT_EQ(qFromLittleEndian<quint32>(trailer), quint32(crc)) << size;
    // The last four bytes hold the uncompressed length, lowest byte first: 4097 is stored as 01 10
    // 00 00.
    EXPECT_EQ(qFromLittleEndian<quint32>(trailer + 4), quint32(size));
    // The middle is one raw deflate stream.
    QByteArray inflated(size + 1, '\0');
    z_stream z{};
    // Negative window bits tell zlib to expect bare deflate data, with no zlib or gzip wrapper of
    // its own.
    inflateInit2(&z, -15);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.constData()) + 10 + raw.size());
    z.avail_in = uInt(bytes.size() - 10 - raw.size() - 8);
    z.next_out = reinterpret_cast<Bytef*>(inflated.data());
    z.avail_out = uInt(inflated.size());
    // The output has one byte more than the payload, so a stream that inflates to too much shows
    // up in total_out. No input left over means the stream ends exactly where the trailer starts.
    EXPECT_EQ(inflate(&z, Z_FINISH), Z_STREAM_END) << size;
    EXPECT_EQ(z.avail_in, 0u);
    EXPECT_EQ(qsizetype(z.total_out), size);
    inflateEnd(&z);

    const ReadBack back = Read(bytes, raw.size(), size);
    EXPECT_EQ(back.raw, raw);
    EXPECT_EQ(back.payload, payload);
    EXPECT_TRUE(back.trailerGood) << size;
  }
}

TEST(CompressedFile, ArchiveOverTheContainer) {
  QByteArray bytes;
  {
    QBuffer target(&bytes);
    target.open(QIODevice::WriteOnly);
    CCompressedFile file;
    ASSERT_TRUE(file.OpenForWrite(&target));
    file.SetCompressed(true);
    CArchive ar(&file, CArchive::store);
    for (int i = 0; i < 10000; ++i)
      ar << qint32(i) << double(i) / 3.0;
    // The archive is closed before Finish, so what it stored has reached the file while the
    // deflate stream can still take it.
    ar.Close();
    ASSERT_TRUE(file.Finish());
  }
  QBuffer source;
  source.setData(bytes);
  source.open(QIODevice::ReadOnly);
  CCompressedFile file;
  ASSERT_TRUE(file.OpenForRead(&source));
  file.SetCompressed(true);
  {
    CArchive ar(&file, CArchive::load);
    for (int i = 0; i < 10000; ++i) {
      qint32 n = 0;
      double d = 0;
      ar >> n >> d;
      ASSERT_EQ(n, i);
      // Exact comparison is right here: the same division gives the same double, and storing it
      // must not change a bit.
      ASSERT_EQ(d, double(i) / 3.0);
    }
  }
  EXPECT_TRUE(file.Finish());
}

// The bound of what a stream inflates to holds for the densest stream a
// deflater makes (zeros at the highest level).
TEST(CompressedFile, NoStreamInflatesPastItsBound) {
  for (const qsizetype size : {qsizetype(1), qsizetype(258), qsizetype(1) << 20, qsizetype(24) << 20}) {
    SCOPED_TRACE(size);
    const QByteArray zeros(size, '\0');
    z_stream z{};
    ASSERT_EQ(deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY), Z_OK);
    // With deflateBound as the buffer size, one deflate call with Z_FINISH has room to complete,
    // so Z_STREAM_END is expected without a loop.
    QByteArray out(qsizetype(deflateBound(&z, uLong(size))), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.constData()));
    z.avail_in = uInt(size);
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    ASSERT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
    const qint64 compressed = qint64(z.total_out);
    deflateEnd(&z);
    EXPECT_LE(size, CCompressedFile::MostInflatedBytes(compressed)) << compressed << " bytes";
  }
}

TEST(CompressedFile, DamageIsDetected) {
  const QByteArray raw("RAW");
  const QByteArray payload = Payload(20000);
  const QByteArray good = Container(raw, payload);
  struct Case {
    const char* what;
    QByteArray bytes;
  };
  QByteArray crc = good;
  // The eighth byte from the end is the lowest byte of the stored CRC; one flipped bit is enough.
  crc[crc.size() - 8] = char(crc[crc.size() - 8] ^ 0x01);
  QByteArray length = good;
  // The second byte from the end is bits 16 to 23 of the length, so 20000 becomes 20000 + 1048576
  // = 1068576.
  length[length.size() - 2] = char(length[length.size() - 2] ^ 0x10);
  QByteArray stream = good;
  stream[stream.size() / 2] = char(stream[stream.size() / 2] ^ 0x40);
  const Case cases[] = {
      {"crc", crc},
      {"length", length},
      {"stream", stream},
      {"no trailer", good.left(good.size() - 8)},
      {"cut in the stream", good.left(good.size() / 2)},
  };
  for (const Case& c : cases) {
    const ReadBack back = Read(c.bytes, raw.size(), payload.size());
    EXPECT_FALSE(back.trailerGood) << c.what;
  }
  // A changed raw byte is not covered by the trailer.
  QByteArray header = good;
  // Offset 11 is the second raw byte, behind the ten header bytes, so "RAW" becomes "RXW".
  header[11] = 'X';
  EXPECT_TRUE(Read(header, raw.size(), payload.size()).trailerGood);
}

TEST(CompressedFile, PlainAndDamagedMemberHeaders) {
  // Without the member header the file is handed out from its third byte.
  const ReadBack plain = Read("ZQD-not-a-container", 5, 0);
  EXPECT_TRUE(plain.plain);
  EXPECT_EQ(plain.raw, QByteArray("D-not"));
  EXPECT_FALSE(plain.trailerGood);

  // These start with the two bytes that mark a member but do not go on to a usable header. Opening
  // still succeeds, so IsGood is what tells them apart.
  for (const char* hex : {"1F8B09", "1F8B0820", "1F8B08"}) {
    QBuffer source;
    source.setData(QByteArray::fromHex(hex));
    source.open(QIODevice::ReadOnly);
    CCompressedFile file;
    ASSERT_TRUE(file.OpenForRead(&source));
    EXPECT_FALSE(file.IsGood()) << hex;
  }

  // Optional header fields (name, comment) are skipped.
  QByteArray named = Container("", "payload");
  // The flag byte at offset 3 announces a name and a comment, whose text must follow the ten fixed
  // bytes directly. The length 13 is given by hand because the literal has a zero inside.
  named[3] = char(0x08 | 0x10);
  named.insert(10, QByteArray("name\0comment\0", 13));
  const ReadBack back = Read(named, 0, 7);
  EXPECT_EQ(back.payload, QByteArray("payload"));
  EXPECT_TRUE(back.trailerGood);
}
