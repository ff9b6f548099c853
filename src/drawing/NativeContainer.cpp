// Whole native containers read into memory and written through a temporary
// file, on the shared container and header.
#include "drawing/NativeContainer.h"

#include "platform/CompressedFile.h"
#include "platform/Exceptions.h"

#include <QFile>
#include <QSaveFile>
#include <QtEndian>

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace {

constexpr int kInvalidDrawing = 6;
constexpr qint64 kChunk = 64 * 1024;

[[noreturn]] void Damaged(const QString& path) { throw CVTDException(kInvalidDrawing, path); }

constexpr int kTrailerSize = 8;
// zlib's default level, which the streaming writer used: files stay as small.
constexpr int kDeflateLevel = 6;
// Deflate cannot expand data by more than this factor, so a trailer length
// beyond it is damaged and never allocated.
constexpr qint64 kMaxInflateRatio = 1032;

struct DecompressorDeleter {
  void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

}  // namespace

NativeContainerContents ReadNativeContainer(const QString& path, qint64 maxContents) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    throw CFileException(file.exists() ? CFileException::accessDenied : CFileException::fileNotFound, path);
  CCompressedFile container;
  if (!container.OpenForRead(&file) || !container.IsGood() || container.IsPlain())
    Damaged(path);
  NativeContainerContents result;
  container.SetCompressed(false);
  if (!result.header.Read(container) || !result.header.IsNative() ||
      ClassifyNativeType(result.header.GetType()).kind == NativeKind::invalid)
    Damaged(path);
  char length[4];
  if (container.read(length, 4) != 4)
    Damaged(path);
  const qint32 textLength = qFromLittleEndian<qint32>(length);
  if (textLength < 0 || textLength > file.size())
    Damaged(path);
  result.writerText = container.read(textLength);
  if (result.writerText.size() != textLength)
    Damaged(path);
  container.SetCompressed(true);
  for (;;) {
    const QByteArray chunk = container.read(kChunk);
    if (!container.IsGood())
      Damaged(path);
    if (chunk.isEmpty())
      break;
    if (result.contents.size() + chunk.size() > maxContents)
      Damaged(path);
    result.contents += chunk;
  }
  if (!container.Finish())
    Damaged(path);
  return result;
}

void WriteNativeContainer(const QString& path, const CZQDHeader& header, const QByteArray& writerText,
                          const QByteArray& contents) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly))
    throw CFileException(CFileException::accessDenied, path);
  CCompressedFile container;
  bool good = container.OpenForWrite(&file);
  container.SetCompressed(false);
  char length[4];
  qToLittleEndian<qint32>(qint32(writerText.size()), length);
  good = good && header.Write(container) && container.write(length, 4) == 4 &&
         container.write(writerText) == writerText.size();
  container.SetCompressed(true);
  good = good && container.write(contents) == contents.size() && container.Finish();
  container.close();
  if (!good) {
    file.cancelWriting();
    throw CFileException(CFileException::diskFull, path);
  }
  if (!file.commit())
    throw CFileException(CFileException::hardIO, path);
}

namespace {

// Deflates pieces of the contents on several threads into one raw deflate
// stream, the way parallel gzip does: each piece starts with the 32 KB before
// it as its dictionary, so the stream is as small as one deflated at once,
// and ends on a byte boundary with an empty stored block (a sync flush),
// the last with the final block. Any inflater reads it as one stream.
constexpr qsizetype kPieceSize = qsizetype(1) << 20;
constexpr qsizetype kDictionarySize = qsizetype(32) << 10;
constexpr unsigned kMaxDeflateThreads = 4;

bool DeflatePiece(QByteArrayView contents, qsizetype begin, QByteArray& out) {
  const qsizetype end = std::min(begin + kPieceSize, contents.size());
  const bool last = end == contents.size();
  z_stream z{};
  if (deflateInit2(&z, kDeflateLevel, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    return false;
  const qsizetype dictionary = std::min(begin, kDictionarySize);
  bool good = dictionary == 0 ||
              deflateSetDictionary(&z, reinterpret_cast<const Bytef*>(contents.data() + begin - dictionary),
                                   uInt(dictionary)) == Z_OK;
  // The bound of one deflate call plus the sync flush's empty stored block.
  out.resize(qsizetype(deflateBound(&z, uLong(end - begin))) + 16);
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(contents.data() + begin));
  z.avail_in = uInt(end - begin);
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = uInt(out.size());
  const int result = good ? deflate(&z, last ? Z_FINISH : Z_SYNC_FLUSH) : Z_STREAM_ERROR;
  good = good && (last ? result == Z_STREAM_END : result == Z_OK && z.avail_in == 0);
  out.resize(qsizetype(z.total_out));
  deflateEnd(&z);
  return good;
}

}  // namespace

QByteArray DeflateNativeContents(QByteArrayView contents) {
  const qsizetype pieces = std::max<qsizetype>(1, (contents.size() + kPieceSize - 1) / kPieceSize);
  std::vector<QByteArray> deflated(static_cast<size_t>(pieces));
  std::atomic<qsizetype> next{0};
  std::atomic<bool> failed{false};
  const auto work = [&] {
    for (qsizetype piece = next++; piece < pieces; piece = next++) {
      try {
        if (!DeflatePiece(contents, piece * kPieceSize, deflated[size_t(piece)]))
          failed = true;
      } catch (const std::bad_alloc&) {
        failed = true;
      }
    }
  };
  const unsigned threads = unsigned(
      std::min<qsizetype>(std::clamp(std::thread::hardware_concurrency(), 1u, kMaxDeflateThreads), pieces));
  {
    std::vector<std::jthread> helpers;
    for (unsigned i = 1; i < threads; ++i)
      helpers.emplace_back(work);
    work();
  }
  if (failed)
    throw std::bad_alloc();
  qsizetype size = kTrailerSize;
  for (const QByteArray& piece : deflated)
    size += piece.size();
  QByteArray out;
  out.reserve(size);
  for (const QByteArray& piece : deflated)
    out += piece;
  const uint32_t crc = libdeflate_crc32(0, contents.data(), size_t(contents.size()));
  char trailer[kTrailerSize];
  qToLittleEndian<quint32>(crc, trailer);
  qToLittleEndian<quint32>(quint32(contents.size()), trailer + 4);
  out.append(trailer, kTrailerSize);
  return out;
}

std::optional<QByteArray> InflateNativeContents(QByteArrayView compressed, qint64 maxContents) {
  if (compressed.size() < kTrailerSize)
    return std::nullopt;
  // The trailer's length is the length modulo 2^32: larger contents are left
  // to the streaming reader, as are lengths deflate cannot reach.
  const quint32 length = qFromLittleEndian<quint32>(compressed.data() + compressed.size() - 4);
  if (qint64(length) > maxContents || qint64(length) > compressed.size() * kMaxInflateRatio)
    return std::nullopt;
  const std::unique_ptr<libdeflate_decompressor, DecompressorDeleter> decompressor(
      libdeflate_alloc_decompressor());
  if (!decompressor)
    return std::nullopt;
  QByteArray out(qsizetype(length), Qt::Uninitialized);
  size_t consumed = 0;
  size_t produced = 0;
  const libdeflate_result result = libdeflate_deflate_decompress_ex(
      decompressor.get(), compressed.data(), size_t(compressed.size() - kTrailerSize), out.data(),
      size_t(out.size()), &consumed, &produced);
  if (result != LIBDEFLATE_SUCCESS || produced != length)
    return std::nullopt;
  // The trailer follows the stream's end directly, as the streaming reader reads it.
  const char* trailer = compressed.data() + consumed;
  if (qFromLittleEndian<quint32>(trailer + 4) != length ||
      qFromLittleEndian<quint32>(trailer) != libdeflate_crc32(0, out.constData(), size_t(out.size())))
    return std::nullopt;
  return out;
}

qsizetype NativeContentsStart(QByteArrayView file) {
  constexpr qsizetype kTextLengthAt = kNativeMemberHeaderSize + CZQDHeader::kSize;
  if (file.size() < kTextLengthAt + 4 || uchar(file[0]) != 0x1F || uchar(file[1]) != 0x8B || file[2] != 8 ||
      file[3] != 0)
    return -1;
  const qint32 textLength = qFromLittleEndian<qint32>(file.data() + kTextLengthAt);
  if (textLength < 0 || textLength > file.size() - kTextLengthAt - 4)
    return -1;
  return kTextLengthAt + 4 + textLength;
}
