// The native container: golden frame and header bytes, the type-byte table,
// round trips, and damaged files refused as invalid drawings.
#include "util/NativeContainer.h"

#include "platform/Exceptions.h"
#include "util/DeflateJoin.h"
#include "util/ParallelParts.h"
#include "support/MappingFlags.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <limits>
#include <memory>
#include <optional>
#include <string>

namespace {

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  return file.readAll();
}

void WriteAll(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  ASSERT_EQ(file.write(bytes), bytes.size());
}

// The code of the CVTDException that reading raises; 0 when it reads.
int ReadCode(const QString& path, qint64 maxContents = 1 << 20) {
  try {
    ReadNativeContainer(path, maxContents);
  } catch (const CVTDException& e) {
    return e.GetCode();
  }
  return 0;
}

class NativeContainerTest : public ::testing::Test {
protected:
  QString Path(const QString& name) const { return m_dir.filePath(name); }
  QTemporaryDir m_dir;
};

TEST_F(NativeContainerTest, FrameHeaderWriterTextAndTrailerAreByteExact) {
  const QString path = Path(QStringLiteral("tiny.zqf"));
  WriteNativeContainer(path, CZQDHeader(5, CFRect(0.0, 0.0, 1.0, 1.0), 0), QByteArray("W"), QByteArray("abc"));
  const QByteArray bytes = ReadAll(path);
  const QByteArray head = QByteArray::fromHex(
      "1f8b080000000000000b"                                             // gzip member header, OS byte 11
      "5a51440000" "05"                                                  // "ZQD", two zero bytes, type 5
      "0000000000000000" "0000000000000000"                              // min x, min y
      "000000000000f03f" "000000000000f03f"                              // max x, max y
      "04000000" "00000000"                                              // value length 4, value
      "01000000" "57");                                                  // writer text "W"
  ASSERT_GT(bytes.size(), head.size() + 8);
  EXPECT_EQ(bytes.left(head.size()).toHex(), head.toHex());
  // CRC-32 and length of "abc" only: the header is not covered.
  EXPECT_EQ(bytes.right(8).toHex(), QByteArray("c241243503000000"));

  const NativeContainerContents read = ReadNativeContainer(path, 1 << 20);
  EXPECT_EQ(read.header.GetType(), 5);
  EXPECT_EQ(read.header.GetExtents().right, 1.0);
  EXPECT_EQ(read.writerText, QByteArray("W"));
  EXPECT_EQ(read.contents, QByteArray("abc"));
}

TEST_F(NativeContainerTest, EmptyWriterTextAndEmptyContentsRoundTrip) {
  const QString path = Path(QStringLiteral("empty.zqd"));
  WriteNativeContainer(path, CZQDHeader(26, CFRect(-1.5, 2.0, 3.0, 4.0), 0xDEADBEEF), QByteArray(), QByteArray());
  const NativeContainerContents read = ReadNativeContainer(path, 1 << 20);
  EXPECT_EQ(read.header.GetMagic(), QStringLiteral("ZQD"));
  EXPECT_EQ(read.header.GetValue(), 0xDEADBEEFu);
  EXPECT_EQ(read.header.GetExtents().left, -1.5);
  EXPECT_TRUE(read.writerText.isEmpty());
  EXPECT_TRUE(read.contents.isEmpty());
}

TEST_F(NativeContainerTest, DamagedFilesAreRefusedAsInvalidDrawings) {
  const QString good = Path(QStringLiteral("good.zqd"));
  QByteArray contents;
  for (int i = 0; i < 5000; ++i)
    contents += QByteArray::number(i * 7919 % 1000) + ' ';
  WriteNativeContainer(good, CZQDHeader(26, CFRect(0.0, 0.0, 10.0, 10.0), 0), QByteArray("writer"), contents);
  const QByteArray bytes = ReadAll(good);
  const qsizetype streamStart = 10 + CZQDHeader::kSize + 4 + 6;
  const QString bad = Path(QStringLiteral("bad.zqd"));

  for (int k = 0; k < 16; ++k) {
    WriteAll(bad, bytes.left(bytes.size() * k / 16));
    EXPECT_EQ(ReadCode(bad), 6) << "cut at " << k << "/16";
  }
  const struct {
    const char* what;
    qsizetype offset;
  } flips[] = {{"gzip magic", 0},        {"method", 2},
               {"ZQD magic", 10},        {"type byte", 15},
               {"value length", 48},     {"writer text length", 56},
               {"stream start", streamStart}, {"stream middle", (streamStart + bytes.size() - 8) / 2},
               {"crc", bytes.size() - 8}, {"length", bytes.size() - 2}};
  for (const auto& flip : flips) {
    QByteArray damaged = bytes;
    damaged[flip.offset] = char(damaged[flip.offset] ^ 0x5A);
    WriteAll(bad, damaged);
    EXPECT_EQ(ReadCode(bad), 6) << flip.what;
  }
  // Bytes after the deflate stream, and contents above the limit.
  WriteAll(bad, bytes.left(bytes.size() - 8) + "xx" + bytes.right(8));
  EXPECT_EQ(ReadCode(bad), 6);
  EXPECT_EQ(ReadCode(good, contents.size() - 1), 6);
  EXPECT_EQ(ReadCode(good, contents.size()), 0);
}

TEST_F(NativeContainerTest, HeaderBytesOutsideTheTrailerMayChange) {
  const QString path = Path(QStringLiteral("extents.zqd"));
  WriteNativeContainer(path, CZQDHeader(26, CFRect(0.0, 0.0, 1.0, 1.0), 0), QByteArray(), QByteArray("x"));
  QByteArray bytes = ReadAll(path);
  bytes[20] = char(0x11);  // a byte of the minimum x
  WriteAll(path, bytes);
  EXPECT_EQ(ReadCode(path), 0);
}

TEST_F(NativeContainerTest, TextStartingWithZQDIsNotNative) {
  const QString path = Path(QStringLiteral("plain.zqd"));
  WriteAll(path, QByteArray("ZQD") + QByteArray(60, '\0'));
  EXPECT_EQ(ReadCode(path), 6);
}

TEST_F(NativeContainerTest, FailedWriteLeavesTheOldFile) {
  const QString path = Path(QStringLiteral("keep.zqd"));
  WriteAll(path, QByteArray("old"));
  const QString folderAsFile = Path(QStringLiteral("keep.zqd/inner.zqd"));
  EXPECT_THROW(WriteNativeContainer(folderAsFile, CZQDHeader(26, CFRect(), 0), QByteArray(), QByteArray("x")),
               CFileException);
  EXPECT_EQ(ReadAll(path), QByteArray("old"));
  EXPECT_THROW(ReadNativeContainer(Path(QStringLiteral("missing.zqd")), 100), CFileException);
}

// Contents deflated at once by the faster deflater: one raw deflate stream
// that zlib inflates as the older readers do, with the trailer of the whole,
// and no larger than zlib's own at the same level.
TEST(NativeContentsTest, DeflatedContentsAreOneStreamZlibReads) {
  QByteArray contents;
  quint32 seed = 12345;
  while (contents.size() < (7 << 19)) {
    seed = seed * 1664525u + 1013904223u;
    contents += QByteArray::number(seed >> 20) + (seed & 0x100 ? ' ' : ',');
  }
  const QByteArray deflated = DeflateNativeContents(contents);
  const QByteArray stream = deflated.left(deflated.size() - 8);

  QByteArray inflated(contents.size() + 16, '\0');
  z_stream z{};
  ASSERT_EQ(inflateInit2(&z, -15), Z_OK);
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stream.constData()));
  z.avail_in = uInt(stream.size());
  z.next_out = reinterpret_cast<Bytef*>(inflated.data());
  z.avail_out = uInt(inflated.size());
  EXPECT_EQ(inflate(&z, Z_FINISH), Z_STREAM_END);
  EXPECT_EQ(z.avail_in, 0u);  // the stream ends right before the trailer
  inflated.resize(qsizetype(z.total_out));
  inflateEnd(&z);
  EXPECT_TRUE(inflated == contents);

  const char* trailer = deflated.constData() + stream.size();
  EXPECT_EQ(qFromLittleEndian<quint32>(trailer),
            quint32(crc32(0, reinterpret_cast<const Bytef*>(contents.constData()), uInt(contents.size()))));
  EXPECT_EQ(qFromLittleEndian<quint32>(trailer + 4), quint32(contents.size()));

  uLongf single = compressBound(uLong(contents.size()));
  QByteArray once(qsizetype(single), '\0');
  ASSERT_EQ(compress2(reinterpret_cast<Bytef*>(once.data()), &single,
                      reinterpret_cast<const Bytef*>(contents.constData()), uLong(contents.size()), 6),
            Z_OK);
  EXPECT_LT(double(stream.size()), double(single) * 1.01);

  const std::optional<QByteArray> whole = InflateNativeContents(deflated, contents.size());
  ASSERT_TRUE(whole.has_value());
  EXPECT_TRUE(*whole == contents);
}

// Whatever the whole-buffer inflater refuses is left to the streaming reader.
TEST(NativeContentsTest, WholeInflateRefusesWhatDoesNotMatchItsTrailer) {
  const QByteArray contents = QByteArray("abcabcabc").repeated(1000);
  const QByteArray deflated = DeflateNativeContents(contents);
  ASSERT_TRUE(InflateNativeContents(deflated, contents.size()).has_value());
  EXPECT_TRUE(InflateNativeContents(DeflateNativeContents(QByteArray()), 0).has_value());
  const auto flipped = [&](qsizetype at) {
    QByteArray copy = deflated;
    copy[at] = char(copy[at] ^ 0x5A);
    return copy;
  };
  const struct {
    const char* what;
    QByteArray bytes;
    qint64 limit;
  } cases[] = {
      {"stream byte", flipped(1), contents.size()},
      {"crc", flipped(deflated.size() - 8), contents.size()},
      {"length", flipped(deflated.size() - 4), contents.size()},
      {"cut short", deflated.left(deflated.size() / 2), contents.size()},
      {"trailer missing", deflated.left(deflated.size() - 8), contents.size()},
      {"over the limit", deflated, contents.size() - 1},
  };
  for (const auto& c : cases)
    EXPECT_FALSE(InflateNativeContents(c.bytes, c.limit).has_value()) << c.what;
}

// Pseudo-random drawing-like contents: numbers, names and noise.
QByteArray DrawingLikeContents(qsizetype size) {
  QByteArray contents;
  contents.reserve(size + 64);
  quint32 seed = 48;
  while (contents.size() < size) {
    seed = seed * 1664525u + 1013904223u;
    contents += QByteArray::number(seed >> 12) + (seed & 0x400 ? "\x02LAYER" : "\x05");
    contents += QByteArray(reinterpret_cast<const char*>(&seed), 4);
  }
  contents.truncate(size);
  return contents;
}

// The device the deflater writes to: it takes up to a limit and then refuses,
// as a full disk does.
class LimitedTarget : public QIODevice {
public:
  explicit LimitedTarget(qint64 limit) : m_limit(limit) { open(WriteOnly | Unbuffered); }
  QByteArray bytes;

protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 size) override {
    if (bytes.size() + size > m_limit) {
      errno = ENOSPC;
      return -1;
    }
    bytes.append(data, size);
    return size;
  }

private:
  qint64 m_limit;
};

// Deflates contents through the device in writes of uneven sizes, as on a
// machine of that many usable processors.
QByteArray DeflateThroughDevice(const QByteArray& contents, qsizetype processors = UsableProcessors()) {
  LimitedTarget target(std::numeric_limits<qint64>::max());
  {
    NativeContentsDeflater deflater(&target, processors);
    qsizetype at = 0;
    for (qsizetype step = 1; at < contents.size(); step = step * 7 % 100003 + 1) {
      const qsizetype n = std::min(step, contents.size() - at);
      EXPECT_EQ(deflater.write(contents.constData() + at, n), n);
      at += n;
    }
    EXPECT_TRUE(deflater.Finish());
    EXPECT_EQ(deflater.TargetError(), -1);
  }
  return target.bytes;
}

// Contents that fit the first piece are deflated at once, to the very bytes
// of the whole-buffer deflater; longer ones go out in pieces joined into one
// stream that zlib and the whole inflater read, with the trailer of the whole:
// on one processor (the held pieces wait) as on several (they are deflated ahead).
TEST(NativeContentsTest, DeflaterStreamsOneStreamAndKeepsSmallContentsBytes) {
  constexpr qsizetype kWhole = NativeContentsDeflater::kWholeContents;
  constexpr qsizetype kPiece = NativeContentsDeflater::kPieceSize;
  const QByteArray longest = DrawingLikeContents(kWhole + 2 * kPiece + 1);
  for (const qsizetype processors : {qsizetype(1), qsizetype(4)}) {
    SCOPED_TRACE(processors);
    // Also with full pieces held (and deflated ahead) before the contents end within the first.
    for (const qsizetype size :
         {qsizetype(0), qsizetype(1), qsizetype(70000), kPiece, kPiece + 1, kWhole - 1, kWhole}) {
      SCOPED_TRACE(size);
      const QByteArray contents = longest.left(size);
      EXPECT_TRUE(DeflateThroughDevice(contents, processors) == DeflateNativeContents(contents));
    }
    for (const qsizetype size : {kWhole + 1, kWhole + kPiece, kWhole + 2 * kPiece + 1}) {
      SCOPED_TRACE(size);
      const QByteArray contents = longest.left(size);
      const QByteArray deflated = DeflateThroughDevice(contents, processors);
      const std::optional<QByteArray> whole = InflateNativeContents(deflated, size);
      ASSERT_TRUE(whole.has_value());
      EXPECT_TRUE(*whole == contents);
      QByteArray inflated(size + 16, '\0');
      z_stream z{};
      ASSERT_EQ(inflateInit2(&z, -15), Z_OK);
      z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(deflated.constData()));
      z.avail_in = uInt(deflated.size() - 8);
      z.next_out = reinterpret_cast<Bytef*>(inflated.data());
      z.avail_out = uInt(inflated.size());
      EXPECT_EQ(inflate(&z, Z_FINISH), Z_STREAM_END);
      EXPECT_EQ(z.avail_in, 0u);
      inflated.truncate(qsizetype(z.total_out));
      inflateEnd(&z);
      EXPECT_TRUE(inflated == contents);
      EXPECT_EQ(deflated.right(8), DeflateNativeContents(contents).right(8));
      // Pieces deflated apart cost next to nothing against the whole.
      EXPECT_LT(double(deflated.size()), 1.01 * double(DeflateNativeContents(contents).size()));
    }
  }
}

// Streamed contents are each piece deflated apart at level 6, in order, every
// stream but the last made to go on, then the trailer of the whole: the same
// bytes whether a piece was deflated while it was held or once the contents
// went out in pieces (as on one processor), and whichever piece ends the contents.
TEST(NativeContentsTest, StreamedContentsArePiecesDeflatedApartInOrder) {
  constexpr qsizetype kWhole = NativeContentsDeflater::kWholeContents;
  constexpr qsizetype kPiece = NativeContentsDeflater::kPieceSize;
  const QByteArray longest = DrawingLikeContents(kWhole + 2 * kPiece + 1);
  const std::unique_ptr<libdeflate_compressor, decltype(&libdeflate_free_compressor)> compressor(
      libdeflate_alloc_compressor(6), &libdeflate_free_compressor);
  ASSERT_NE(compressor, nullptr);
  for (const qsizetype size : {kWhole + 1, kWhole + kPiece, kWhole + 2 * kPiece + 1}) {
    SCOPED_TRACE(size);
    const QByteArray contents = longest.left(size);
    QByteArray expected;
    for (qsizetype at = 0; at < size; at += kPiece) {
      const QByteArrayView piece = QByteArrayView(contents).sliced(at, std::min(kPiece, size - at));
      QByteArray stream(qsizetype(libdeflate_deflate_compress_bound(compressor.get(), size_t(piece.size()))),
                        Qt::Uninitialized);
      stream.truncate(qsizetype(libdeflate_deflate_compress(
          compressor.get(), piece.data(), size_t(piece.size()), stream.data(), size_t(stream.size()))));
      if (at + kPiece < size) {
        ASSERT_TRUE(ContinueDeflateStream(stream));
      }
      expected += stream;
    }
    expected += DeflateNativeContents(contents).right(8);
    for (const qsizetype processors : {qsizetype(1), qsizetype(4)})
      EXPECT_TRUE(DeflateThroughDevice(contents, processors) == expected) << processors << " processors";
  }
}

// The joins the deflater puts between pieces, counted in a stream.
qsizetype JoinCount(const QByteArray& stream) { return stream.count(QByteArrayView("\x00\x00\xFF\xFF", 4)); }

// Pieces inflated apart, on one thread or several, give the contents the
// whole stream holds; contents deflated at once are no pieces.
TEST(NativeContentsTest, PiecesInflateApartToTheContents) {
  constexpr qsizetype kWhole = NativeContentsDeflater::kWholeContents;
  constexpr qsizetype kPiece = NativeContentsDeflater::kPieceSize;
  const QByteArray longest = DrawingLikeContents(kWhole + 3 * kPiece + 1);
  for (const qsizetype size : {kWhole + 1, kWhole + kPiece, kWhole + 3 * kPiece + 1}) {
    SCOPED_TRACE(size);
    const QByteArray contents = longest.left(size);
    const QByteArray deflated = DeflateThroughDevice(contents);
    for (const qsizetype threads : {1, 3, 16}) {
      SCOPED_TRACE(threads);
      const std::optional<QByteArray> pieces = InflateNativePieces(deflated, size, threads);
      ASSERT_TRUE(pieces.has_value());
      EXPECT_TRUE(*pieces == contents);
    }
    EXPECT_FALSE(InflateNativePieces(deflated, size - 1, 2).has_value());
    const QByteArray once = DeflateNativeContents(contents);
    EXPECT_FALSE(InflateNativePieces(once, size, 2).has_value());
    EXPECT_TRUE(InflateNativeContents(once, size) == contents);
  }
  const QByteArray small = longest.left(kWhole);
  EXPECT_FALSE(InflateNativePieces(DeflateThroughDevice(small), kWhole, 2).has_value());
}

// Another writer's stream flushed at every megabyte has the same joins, but
// its pieces refer back across them: it is inflated whole, to its contents.
TEST(NativeContentsTest, FlushedStreamOfAnotherWriterIsInflatedWhole) {
  constexpr qsizetype kPiece = NativeContentsDeflater::kPieceSize;
  const QByteArray contents = DrawingLikeContents(NativeContentsDeflater::kWholeContents + 2 * kPiece + 5);
  QByteArray deflated(contents.size() + (1 << 20), '\0');
  z_stream z{};
  ASSERT_EQ(deflateInit2(&z, 6, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY), Z_OK);
  z.next_out = reinterpret_cast<Bytef*>(deflated.data());
  z.avail_out = uInt(deflated.size());
  for (qsizetype at = 0; at < contents.size(); at += kPiece) {
    const qsizetype n = std::min(kPiece, contents.size() - at);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(contents.constData() + at));
    z.avail_in = uInt(n);
    const bool last = at + n == contents.size();
    ASSERT_EQ(deflate(&z, last ? Z_FINISH : Z_SYNC_FLUSH), last ? Z_STREAM_END : Z_OK);
  }
  deflated.truncate(qsizetype(z.total_out));
  deflateEnd(&z);
  // As many joins as the deflater's own pieces would have.
  ASSERT_EQ(JoinCount(deflated), (contents.size() - 1) / kPiece);
  char trailer[8];
  qToLittleEndian<quint32>(quint32(crc32(0, reinterpret_cast<const Bytef*>(contents.constData()), uInt(contents.size()))),
                           trailer);
  qToLittleEndian<quint32>(quint32(contents.size()), trailer + 4);
  deflated.append(trailer, 8);
  EXPECT_FALSE(InflateNativePieces(deflated, contents.size(), 3).has_value());
  EXPECT_TRUE(InflateNativeContents(deflated, contents.size()) == contents);
}

// A damaged stream of pieces is refused by the pieces' inflater and by the
// whole one alike, so the streaming reader tells the user what it always did.
TEST(NativeContentsTest, DamagedPiecesAreRefusedAsTheWholeStreamIs) {
  constexpr qsizetype kPiece = NativeContentsDeflater::kPieceSize;
  const QByteArray contents = DrawingLikeContents(NativeContentsDeflater::kWholeContents + 2 * kPiece + 5);
  const QByteArray deflated = DeflateThroughDevice(contents);
  ASSERT_TRUE(InflateNativePieces(deflated, contents.size(), 3).has_value());
  const qsizetype join = deflated.indexOf(QByteArrayView("\x00\x00\xFF\xFF", 4), deflated.size() / 2);
  ASSERT_GT(join, 0);
  const auto changed = [&](qsizetype at, char mask) {
    QByteArray copy = deflated;
    copy[at] = char(copy[at] ^ mask);
    return copy;
  };
  const struct {
    const char* what;
    QByteArray bytes;
  } cases[] = {
      {"first piece", changed(100, 0x21)},
      {"middle piece", changed(deflated.size() / 2 + 7, 0x04)},
      {"last piece", changed(deflated.size() - 200, 0x40)},
      {"a join", changed(join + 2, 0x01)},
      {"crc", changed(deflated.size() - 8, 0x01)},
      {"length", changed(deflated.size() - 4, 0x01)},
      {"cut short", deflated.left(deflated.size() - 1000)},
      {"trailer missing", deflated.left(deflated.size() - 8)},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(InflateNativePieces(c.bytes, contents.size() + 16, 3).has_value()) << c.what;
    EXPECT_FALSE(InflateNativeContents(c.bytes, contents.size() + 16).has_value()) << c.what;
  }
}

// A stream inflated as its reader asks, on its thread or a helper, gives the
// bytes inflated at once, and refuses what the whole inflate refuses, at the
// latest when it is finished.
TEST(NativeContentsTest, AStreamInflatedAsItsReaderAsksIsTheWholeStream) {
  const QByteArray contents = DrawingLikeContents(3 * NativeContentsDeflater::kPieceSize + 123);
  const QByteArray deflated = DeflateNativeContents(contents);
  const auto changed = [&](qsizetype at) {
    QByteArray copy = deflated;
    copy[at] = char(copy[at] ^ 0x5A);
    return copy;
  };
  const auto stating = [&](qint64 length) {
    QByteArray copy = deflated;
    qToLittleEndian<quint32>(quint32(length), copy.data() + copy.size() - 4);
    return copy;
  };
  const struct {
    const char* what;
    QByteArray bytes;
  } cases[] = {
      {"stream byte", changed(deflated.size() / 2)},
      {"crc", changed(deflated.size() - 8)},
      {"one byte more stated", stating(contents.size() + 1)},
      {"one byte less stated", stating(contents.size() - 1)},
      {"cut short", deflated.left(deflated.size() / 2)},
      {"trailer missing", deflated.left(deflated.size() - 8)},
  };
  for (const qsizetype processors : {1, 2}) {
    SCOPED_TRACE(processors);
    const std::unique_ptr<NativeStreamInflation> good =
        NativeStreamInflation::Start(deflated, contents.size(), processors);
    ASSERT_NE(good, nullptr);
    const qsizetype size = contents.size();
    for (const qsizetype end : {qsizetype(0), qsizetype(10), qsizetype(1) << 20, size - 1, size}) {
      ASSERT_TRUE(good->Await(end)) << end;
      ASSERT_TRUE(good->Contents().first(end) == QByteArrayView(contents).first(end)) << end;
    }
    ASSERT_TRUE(good->Finish());
    EXPECT_TRUE(good->Take() == contents);
    const QByteArray nothing = DeflateNativeContents(QByteArray());
    const std::unique_ptr<NativeStreamInflation> empty = NativeStreamInflation::Start(nothing, 0, processors);
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->Finish());
    for (const auto& c : cases) {
      EXPECT_FALSE(InflateNativeStream(c.bytes, contents.size() + 1).has_value()) << c.what;
      const std::unique_ptr<NativeStreamInflation> stream =
          NativeStreamInflation::Start(c.bytes, contents.size() + 1, processors);
      EXPECT_TRUE(stream == nullptr || !stream->Await(stream->Contents().size()) || !stream->Finish())
          << c.what;
    }
    // Dropped while its helper is still at work.
    EXPECT_TRUE(NativeStreamInflation::Start(deflated, contents.size(), processors)->Await(1));
    EXPECT_EQ(NativeStreamInflation::Start(deflated, contents.size() - 1, processors), nullptr);
  }
}

// A large load's inflated contents ask for 2 MB pages, inflated in pieces or
// as one stream: measured, a million-line load took less CPU with them.
TEST(NativeContentsTest, LargeInflatedContentsAskForLargePages) {
  const QByteArray contents =
      DrawingLikeContents(NativeContentsDeflater::kWholeContents + 5 * NativeContentsDeflater::kPieceSize);
  const QByteArray deflated = DeflateThroughDevice(contents);
  const std::unique_ptr<NativePiecesInflation> pieces = NativePiecesInflation::Start(deflated, contents.size(), 2);
  ASSERT_NE(pieces, nullptr);
  ASSERT_TRUE(pieces->Finish());
  const QByteArray inPieces = pieces->Take();
  const std::optional<QByteArray> stream = InflateNativeStream(deflated, contents.size());
  ASSERT_TRUE(stream.has_value());
  for (const QByteArray* inflated : {&inPieces, &*stream}) {
    ASSERT_TRUE(*inflated == contents);
    const std::string flags = MappingFlags(inflated->constData() + inflated->size() / 2);
    if (flags.empty())
      GTEST_SKIP() << "no readable map of the process";
    EXPECT_NE(flags.find(" hg"), std::string::npos) << flags;
  }
}

// Pieces inflated while they are read: each front the reader waits for holds
// the contents' bytes, and only the end tells a stream whose pieces inflate
// but do not match the trailer. A damaged piece fails the wait and the end;
// an inflation dropped half-way stops its threads.
TEST(NativeContentsTest, PiecesAreReadFrontToBackWhileTheyInflate) {
  constexpr qsizetype kPiece = NativeContentsDeflater::kPieceSize;
  const QByteArray contents = DrawingLikeContents(NativeContentsDeflater::kWholeContents + 3 * kPiece + 17);
  const QByteArray deflated = DeflateThroughDevice(contents);
  for (const qsizetype threads : {1, 2, 5}) {
    SCOPED_TRACE(threads);
    // The input is freed the moment the inflation says it is done with it:
    // a read after that is a use after free.
    auto input = std::make_unique<QByteArray>(deflated);
    std::atomic<int> inputDone{0};
    const std::unique_ptr<NativePiecesInflation> inflation =
        NativePiecesInflation::Start(*input, contents.size(), threads, [&] {
          ++inputDone;
          input.reset();
        });
    ASSERT_NE(inflation, nullptr);
    ASSERT_EQ(inflation->Contents().size(), contents.size());
    for (const qsizetype end : {qsizetype(1), kPiece - 1, kPiece, 3 * kPiece + 5, contents.size(),
                                contents.size() + 100}) {
      SCOPED_TRACE(end);
      ASSERT_TRUE(inflation->Await(end));
      const qsizetype upTo = std::min(end, contents.size());
      EXPECT_TRUE(inflation->Contents().first(upTo) == QByteArrayView(contents).first(upTo));
    }
    ASSERT_TRUE(inflation->Finish());
    EXPECT_EQ(inputDone.load(), 1);
    EXPECT_TRUE(inflation->Take() == contents);
  }
  EXPECT_EQ(NativePiecesInflation::Start(DeflateNativeContents(contents), contents.size(), 2), nullptr);

  QByteArray badCrc = deflated;
  badCrc[badCrc.size() - 8] = char(badCrc[badCrc.size() - 8] ^ 0x01);
  const std::unique_ptr<NativePiecesInflation> crc = NativePiecesInflation::Start(badCrc, contents.size(), 2);
  ASSERT_NE(crc, nullptr);
  EXPECT_TRUE(crc->Await(contents.size()));
  EXPECT_FALSE(crc->Finish());

  // A middle piece that starts with a block of the reserved type.
  const qsizetype join = deflated.indexOf(QByteArrayView("\x00\x00\xFF\xFF", 4), deflated.size() / 2);
  ASSERT_GT(join, 0);
  QByteArray badPiece = deflated;
  badPiece[join + 4] = char(0x07);
  const std::unique_ptr<NativePiecesInflation> piece = NativePiecesInflation::Start(badPiece, contents.size(), 2);
  ASSERT_NE(piece, nullptr);
  EXPECT_FALSE(piece->Await(contents.size()));
  EXPECT_FALSE(piece->Finish());

  // Dropped before it is read: the destructor waits for the threads.
  EXPECT_NE(NativePiecesInflation::Start(deflated, contents.size(), 3), nullptr);
}

// The helpers inflate a bounded number of pieces past what the reader asked
// for, and no more while it asks for nothing: a stream of little that states
// much is read no further than its objects take the reader. Each count is
// taken once the helpers have nothing left that they may do.
TEST(NativeContentsTest, PiecesAreInflatedOnlyABoundedWayAheadOfTheReader) {
  constexpr qsizetype kPiece = NativeContentsDeflater::kPieceSize;
  constexpr size_t kPieces = 60;
  const QByteArray contents(qsizetype(kPieces) * kPiece, '\0');
  const QByteArray deflated = DeflateThroughDevice(contents, 4);
  for (const qsizetype threads : {2, 3}) {
    SCOPED_TRACE(threads);
    const std::unique_ptr<NativePiecesInflation> inflation =
        NativePiecesInflation::Start(deflated, contents.size(), threads);
    ASSERT_NE(inflation, nullptr);
    // 32 pieces ahead while there are at most 16 helpers.
    constexpr size_t kAhead = 32;
    EXPECT_EQ(inflation->PiecesDoneWhenIdle(), kAhead);
    ASSERT_TRUE(inflation->Await(1));
    EXPECT_EQ(inflation->PiecesDoneWhenIdle(), 1 + kAhead);
    ASSERT_TRUE(inflation->Await(10 * kPiece + 5));
    EXPECT_EQ(inflation->PiecesDoneWhenIdle(), 11 + kAhead);
    ASSERT_TRUE(inflation->Finish());
    EXPECT_EQ(inflation->PiecesDoneWhenIdle(), kPieces);
    EXPECT_TRUE(inflation->Take() == contents);
  }
}

// Contents recycled while they are read: each front the reader waits for
// holds the contents' bytes although the helpers inflate into the pages of
// the pieces given back behind it, and the pages do move (a piece given back
// no longer holds its bytes). A damaged piece far along fails the wait and
// the end, and an inflation dropped while its helpers wait for the reader
// stops them.
TEST(NativeContentsTest, RecycledPiecesHoldTheContentsWhereTheReaderIs) {
  constexpr qsizetype kPiece = NativeContentsDeflater::kPieceSize;
  const QByteArray contents = DrawingLikeContents(NativeContentsDeflater::kWholeContents + 20 * kPiece + 17);
  const QByteArray deflated = DeflateThroughDevice(contents);
  for (const qsizetype threads : {1, 2, 5}) {
    SCOPED_TRACE(threads);
    const std::unique_ptr<NativePiecesInflation> inflation =
        NativePiecesInflation::Start(deflated, contents.size(), threads, {}, 0);
    ASSERT_NE(inflation, nullptr);
    qsizetype checked = 0;
    for (qsizetype end = kPiece / 3; checked < contents.size(); end += kPiece / 3) {
      const qsizetype upTo = std::min(end, contents.size());
      ASSERT_TRUE(inflation->Await(upTo));
      ASSERT_TRUE(inflation->Contents().sliced(checked, upTo - checked) ==
                  QByteArrayView(contents).sliced(checked, upTo - checked))
          << "bytes " << checked << " to " << upTo;
      checked = upTo;
      // A piece's worth behind the reader is still read.
      inflation->Recycle(checked - kPiece);
    }
    ASSERT_TRUE(inflation->Finish());
    EXPECT_FALSE(inflation->Contents().sliced(kPiece + 4096, 4096) ==
                 QByteArrayView(contents).sliced(kPiece + 4096, 4096))
        << "the second piece's pages were never given to another piece";
  }

  const qsizetype join = deflated.indexOf(QByteArrayView("\x00\x00\xFF\xFF", 4), deflated.size() * 3 / 4);
  ASSERT_GT(join, 0);
  QByteArray badPiece = deflated;
  badPiece[join + 4] = char(0x07);
  const std::unique_ptr<NativePiecesInflation> damaged =
      NativePiecesInflation::Start(badPiece, contents.size(), 2, {}, 0);
  ASSERT_NE(damaged, nullptr);
  bool failed = false;
  for (qsizetype end = kPiece; end <= contents.size() && !failed; end += kPiece) {
    failed = !damaged->Await(end);
    damaged->Recycle(end - kPiece);
  }
  EXPECT_TRUE(failed);
  EXPECT_FALSE(damaged->Finish());

  // Dropped with its helpers waiting for the reader to come on.
  const std::unique_ptr<NativePiecesInflation> dropped =
      NativePiecesInflation::Start(deflated, contents.size(), 3, {}, 0);
  ASSERT_NE(dropped, nullptr);
  EXPECT_TRUE(dropped->Await(kPiece));
}

// A target that refuses bytes part-way fails the deflater with its errno,
// while the contents are written or at the end, and takes nothing more.
TEST(NativeContentsTest, DeflaterReportsATargetThatRefuses) {
  const QByteArray contents =
      DrawingLikeContents(NativeContentsDeflater::kWholeContents + 5 * NativeContentsDeflater::kPieceSize);
  const qsizetype full = DeflateThroughDevice(contents).size();
  for (const qint64 limit : {qint64(0), qint64(1000), qint64(full / 2), qint64(full - 1)}) {
    SCOPED_TRACE(limit);
    LimitedTarget target(limit);
    NativeContentsDeflater deflater(&target);
    bool refused = false;
    for (qsizetype at = 0; at < contents.size() && !refused; at += 65536)
      refused = deflater.write(contents.mid(at, 65536)) < 0;
    EXPECT_FALSE(deflater.Finish());
    EXPECT_EQ(deflater.TargetError(), ENOSPC);
    EXPECT_LE(target.bytes.size(), limit);
  }
  LimitedTarget small(10);
  NativeContentsDeflater deflater(&small);
  EXPECT_EQ(deflater.write("abc", 3), 3);
  EXPECT_FALSE(deflater.Finish());
  EXPECT_EQ(deflater.TargetError(), ENOSPC);
}

}  // namespace
