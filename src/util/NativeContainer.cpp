// Whole native containers read into memory and written through a temporary
// file, on the shared container and header.
#include "util/NativeContainer.h"

#include "platform/CompressedFile.h"
#include "platform/Exceptions.h"
#include "util/DeflateJoin.h"
#include "util/ParallelParts.h"

#include <QFile>
#include <QSaveFile>
#include <QtEndian>

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <iterator>
#include <memory>
#include <new>
#include <stdexcept>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>

#ifdef __linux__
#include <sys/mman.h>
#include <unistd.h>
#endif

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

struct CompressorDeleter {
  void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
};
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
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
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

QByteArray DeflateNativeContents(QByteArrayView contents) {
  const std::unique_ptr<libdeflate_compressor, CompressorDeleter> compressor(
      libdeflate_alloc_compressor(kDeflateLevel));
  if (!compressor)
    throw std::bad_alloc();
  const size_t bound = libdeflate_deflate_compress_bound(compressor.get(), size_t(contents.size()));
  // Not advised: contents deflated at once are a few megabytes at most, too
  // few for a large page to pay.
  QByteArray out(qsizetype(bound) + kTrailerSize, Qt::Uninitialized);
  const size_t written = libdeflate_deflate_compress(compressor.get(), contents.data(),
                                                     size_t(contents.size()), out.data(), bound);
  // The bound is what the compressor promises to fit.
  if (written == 0)
    throw std::bad_alloc();
  qToLittleEndian<quint32>(libdeflate_crc32(0, contents.data(), size_t(contents.size())),
                           out.data() + written);
  qToLittleEndian<quint32>(quint32(contents.size()), out.data() + written + 4);
  out.resize(qsizetype(written) + kTrailerSize);
  return out;
}

namespace {

// Pieces deflated or waiting to be written at once: enough to keep a few
// cores busy, few enough that a save holds a handful of megabytes.
size_t MaxPiecesInFlight() {
  return size_t(std::clamp(std::thread::hardware_concurrency(), 2u, 4u) - 1);
}

// One piece as a complete stream of its own, or, when more follows, as one
// the next piece's stream goes on from.
QByteArray DeflatePiece(const QByteArray& piece, bool final) {
  const std::unique_ptr<libdeflate_compressor, CompressorDeleter> compressor(
      libdeflate_alloc_compressor(kDeflateLevel));
  if (!compressor)
    throw std::bad_alloc();
  const size_t bound = libdeflate_deflate_compress_bound(compressor.get(), size_t(piece.size()));
  QByteArray out(qsizetype(bound), Qt::Uninitialized);
  const size_t written =
      libdeflate_deflate_compress(compressor.get(), piece.constData(), size_t(piece.size()), out.data(), bound);
  if (written == 0)
    throw std::bad_alloc();
  out.truncate(qsizetype(written));
  // The deflater's own stream always walks; anything else is a fault of ours.
  if (!final && !ContinueDeflateStream(out))
    throw std::logic_error("a deflated piece could not be joined");
  return out;
}

}  // namespace

NativeContentsDeflater::NativeContentsDeflater(QIODevice* target)
    : NativeContentsDeflater(target, UsableProcessors()) {}

NativeContentsDeflater::NativeContentsDeflater(QIODevice* target, qsizetype processors)
    : m_target(target), m_processors(processors) {
  open(WriteOnly | Unbuffered);
}

// A future of std::async waits for its thread as it goes; one deferred for
// want of a thread is dropped without running.
NativeContentsDeflater::~NativeContentsDeflater() = default;

qint64 NativeContentsDeflater::writeData(const char* data, qint64 size) {
  qint64 done = 0;
  while (done < size) {
    if (m_fault || m_targetError >= 0)
      return -1;
    if (m_gathered.size() == kPieceSize) {
      // More follows the full piece: held back while the whole may still be
      // deflated at once, else from here on the contents go out in pieces.
      if (!m_streaming && qsizetype(m_held.size() + 1) * kPieceSize < kWholeContents) {
        m_held.push_back(std::exchange(m_gathered, QByteArray()));
        Speculate();
      } else {
        m_streaming = true;
        std::vector<QByteArray> held = std::exchange(m_held, {});
        for (size_t i = 0; i < held.size(); ++i) {
          if (m_fault || m_targetError >= 0)
            break;
          if (i < m_speculated)
            Account(held[i]);
          else
            Submit(std::exchange(held[i], QByteArray()), false);
        }
        m_speculated = 0;
        if (!m_fault && m_targetError < 0)
          Submit(std::exchange(m_gathered, QByteArray()), false);
      }
      continue;
    }
    if (m_gathered.capacity() < kPieceSize)
      m_gathered.reserve(kPieceSize);
    const qsizetype take = qsizetype(std::min<qint64>(size - done, kPieceSize - m_gathered.size()));
    m_gathered.append(data + done, take);
    done += take;
  }
  return size;
}

void NativeContentsDeflater::Account(const QByteArray& piece) {
  m_crc = libdeflate_crc32(m_crc, piece.constData(), size_t(piece.size()));
  m_length += quint32(piece.size());
}

// A held piece is deflated while the rest is written, as it would be once
// the contents go out in pieces; when they end within kWholeContents after
// all, the pieces' streams are dropped and the whole is deflated at once, so
// the file is the same either way. Only with a processor to spare: on one,
// the dropped work would be the save's own time.
void NativeContentsDeflater::Speculate() {
  if (m_speculated + 1 != m_held.size() || m_processors < 2)
    return;
  const auto input = std::make_shared<const QByteArray>(m_held.back());
  try {
    m_inFlight.push_back(std::async(std::launch::async, [input] { return DeflatePiece(*input, false); }));
    ++m_speculated;
  } catch (const std::system_error&) {
    // No thread to be had: the piece waits for its turn as before.
  }
}

void NativeContentsDeflater::Submit(QByteArray piece, bool final) {
  Account(piece);
  const auto input = std::make_shared<const QByteArray>(std::move(piece));
  const auto deflate = [input, final] { return DeflatePiece(*input, final); };
  try {
    m_inFlight.push_back(std::async(std::launch::async, deflate));
  } catch (const std::system_error&) {
    // No thread to be had: the piece is deflated here when its turn comes.
    m_inFlight.push_back(std::async(std::launch::deferred, deflate));
  }
  while (m_inFlight.size() > MaxPiecesInFlight() && WriteOldest()) {
  }
}

bool NativeContentsDeflater::WriteOldest() {
  std::future<QByteArray> piece = std::move(m_inFlight.front());
  m_inFlight.pop_front();
  QByteArray deflated;
  try {
    deflated = piece.get();
  } catch (...) {
    if (!m_fault)
      m_fault = std::current_exception();
    return false;
  }
  return WriteOut(deflated);
}

bool NativeContentsDeflater::WriteOut(QByteArrayView bytes) {
  if (m_targetError >= 0)
    return false;
  errno = 0;
  if (m_target->write(bytes.data(), bytes.size()) != bytes.size()) {
    m_targetError = errno;
    return false;
  }
  return true;
}

void NativeContentsDeflater::RaiseFault() const {
  if (m_fault)
    std::rethrow_exception(m_fault);
}

bool NativeContentsDeflater::Finish() {
  RaiseFault();
  if (m_targetError >= 0)
    return false;
  if (!m_streaming) {
    QByteArray contents = std::exchange(m_gathered, QByteArray());
    if (!m_held.empty()) {
      QByteArray whole;
      whole.reserve(qsizetype(m_held.size()) * kPieceSize + contents.size());
      for (const QByteArray& piece : m_held)
        whole += piece;
      m_held.clear();
      whole += contents;
      contents = std::move(whole);
    }
    const bool written = WriteOut(DeflateNativeContents(contents));
    // The held pieces' own streams are not wanted: each waits for its thread as it goes.
    m_inFlight.clear();
    m_speculated = 0;
    return written;
  }
  Submit(std::exchange(m_gathered, QByteArray()), true);
  while (!m_inFlight.empty() && WriteOldest()) {
  }
  RaiseFault();
  char trailer[kTrailerSize];
  qToLittleEndian<quint32>(m_crc, trailer);
  qToLittleEndian<quint32>(m_length, trailer + 4);
  return WriteOut(QByteArrayView(trailer, kTrailerSize));
}

namespace {

// The length the trailer states, when it is within bounds: the length modulo
// 2^32, so larger contents are left to the streaming reader, as are lengths
// deflate cannot reach.
std::optional<quint32> StatedLength(QByteArrayView compressed, qint64 maxContents) {
  if (compressed.size() < kTrailerSize)
    return std::nullopt;
  const quint32 length = qFromLittleEndian<quint32>(compressed.data() + compressed.size() - 4);
  if (qint64(length) > maxContents || qint64(length) > compressed.size() * kMaxInflateRatio)
    return std::nullopt;
  return length;
}

// The trailer follows the stream's end directly, as the streaming reader reads it.
bool TrailerMatches(const char* trailer, quint32 length, quint32 crc) {
  return qFromLittleEndian<quint32>(trailer + 4) == length && qFromLittleEndian<quint32>(trailer) == crc;
}

// What the deflater puts after each piece but the last: the end of an empty
// stored block, whose three header bits end the piece's last byte.
constexpr char kPieceJoin[] = {0, 0, char(0xFF), char(0xFF)};
constexpr qsizetype kMostInflateThreads = 16;
// Pieces inflated ahead of the reader at least while they are recycled.
constexpr size_t kRecycleAhead = 24;
// Pieces inflated ahead of the reader otherwise: what a drawing inflates
// follows what its stored counts make the reader read, so a stream of
// little that inflates to much is refused before its memory is taken.
constexpr size_t kReadAhead = 32;
// An empty final stored block: a piece copied out with it is a whole stream.
constexpr char kStreamEnd[] = {1, 0, 0, char(0xFF), char(0xFF)};

// Where each piece after the first starts: right after its join. Empty
// unless there are exactly expected joins; a join's bytes inside a piece's
// own codes make the stream one to inflate whole.
std::optional<std::vector<qsizetype>> FindPieceStarts(QByteArrayView stream, size_t expected, qsizetype threads) {
  std::vector<std::vector<qsizetype>> found(static_cast<size_t>(threads));
  for (std::vector<qsizetype>& starts : found)
    starts.reserve(expected + 1);
  ForEachPart(size_t(stream.size()), threads, [&](qsizetype part, std::size_t from, std::size_t to) {
    std::vector<qsizetype>& starts = found[size_t(part)];
    // A join that starts in this part may end in the next. The search runs
    // from one zero byte to the next (memchr), much faster here than memmem.
    const size_t end = std::min(size_t(stream.size()), to + sizeof kPieceJoin - 1);
    const std::string_view text(stream.data(), end);
    const std::string_view join(kPieceJoin, sizeof kPieceJoin);
    for (size_t at = text.find(join, from); at != std::string_view::npos && starts.size() <= expected;
         at = text.find(join, at + sizeof kPieceJoin))
      starts.push_back(qsizetype(at + sizeof kPieceJoin));
  });
  std::vector<qsizetype> starts;
  for (const std::vector<qsizetype>& part : found) {
    if (starts.size() + part.size() > expected)
      return std::nullopt;
    starts.insert(starts.end(), part.begin(), part.end());
  }
  if (starts.size() != expected)
    return std::nullopt;
  return starts;
}

}  // namespace

std::unique_ptr<NativePiecesInflation> NativePiecesInflation::Start(QByteArrayView compressed, qint64 maxContents,
                                                                   qsizetype threads, std::function<void()> inputDone,
                                                                   qint64 recycleFrom) {
  constexpr qsizetype kPiece = NativeContentsDeflater::kPieceSize;
  const std::optional<quint32> stated = StatedLength(compressed, maxContents);
  if (!stated || qsizetype(*stated) <= NativeContentsDeflater::kWholeContents)
    return nullptr;
  const qsizetype length = qsizetype(*stated);
  const size_t pieces = size_t((length + kPiece - 1) / kPiece);
  // No more threads than pieces, nor more than one load should take of a large machine.
  threads = std::clamp<qsizetype>(threads, 1, std::min<qsizetype>(qsizetype(pieces), kMostInflateThreads));
  const QByteArrayView stream = compressed.first(compressed.size() - kTrailerSize);
  std::optional<std::vector<qsizetype>> starts = FindPieceStarts(stream, pieces - 1, threads);
  if (!starts)
    return nullptr;
  std::unique_ptr<NativePiecesInflation> inflation(
      new NativePiecesInflation(compressed, std::move(*starts), length));
  inflation->m_inputDone = std::move(inputDone);
  inflation->m_window = std::max<size_t>(kReadAhead, 2 * size_t(threads));
  inflation->m_allowed = inflation->m_window;
#ifdef __linux__
  if (recycleFrom >= 0 && length >= recycleFrom && pieces > 2) {
    // Enough pieces ahead to keep every helper busy while the reader catches
    // up, and few enough of a short stream that most of it is recycled.
    inflation->m_ahead = std::max<size_t>(std::min(kRecycleAhead, pieces / 4), 2 * size_t(threads));
    inflation->m_window = inflation->m_ahead;
    inflation->m_allowed = inflation->m_ahead;
  }
#else
  Q_UNUSED(recycleFrom);
#endif
  // Large pages: measured, a million-line load takes a little less CPU with
  // them (its faults are most of the inflation's system time). Pages to be
  // moved a piece at a time stay the usual ones.
  if (inflation->m_ahead == 0)
    AdviseHugePages(inflation->m_out.data(), inflation->m_out.size());
  inflation->m_threads.reserve(size_t(threads));
  for (qsizetype i = 0; i < threads; ++i) {
    try {
      inflation->m_threads.emplace_back([raw = inflation.get()] { raw->Work(); });
    } catch (const std::system_error&) {
      break;  // the threads there are do the work
    }
  }
  if (inflation->m_threads.empty()) {
    inflation->AllowAll();
    inflation->Work();
  }
  return inflation;
}

NativePiecesInflation::NativePiecesInflation(QByteArrayView compressed, std::vector<qsizetype> starts,
                                             qsizetype length)
    : NativeContentsInflation(length),
      m_stream(compressed.first(compressed.size() - kTrailerSize)),
      m_starts(std::move(starts)),
      m_length(length),
      m_pieces(m_starts.size() + 1),
      m_crcs(m_pieces),
      m_done(m_pieces, false) {}

NativePiecesInflation::~NativePiecesInflation() {
  {
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_stop = true;
  }
  m_changed.notify_all();
  for (std::thread& thread : m_threads)
    thread.join();
}

// Each thread takes the next piece still to do, front first, so a thread
// slowed by the machine's load leaves its share to the others and the reader
// finds the front done first.
void NativePiecesInflation::Work() {
  bool good = true;
  try {
    const std::unique_ptr<libdeflate_decompressor, DecompressorDeleter> decompressor(
        libdeflate_alloc_decompressor());
    std::vector<char> copy;
    good = decompressor != nullptr;
    for (size_t k = 0; good && !m_stop && (k = m_next.fetch_add(1)) < m_pieces;) {
      if (!AwaitTurn(k))
        break;
      TakeRecycledPages(k);
      good = InflatePiece(decompressor.get(), k, copy);
      const std::lock_guard<std::mutex> lock(m_mutex);
      if (!good) {
        m_failed = true;
        m_stop = true;
      } else {
        m_done[k] = true;
        if (++m_finished == m_pieces && m_inputDone)
          m_inputDone();
        while (m_front < m_pieces && m_done[m_front])
          ++m_front;
        m_available.store(std::min(m_length, qsizetype(m_front) * NativeContentsDeflater::kPieceSize),
                          std::memory_order_release);
      }
      m_changed.notify_all();
    }
  } catch (...) {
    good = false;  // no memory for a piece's copy: inflated whole instead
  }
  if (!good) {
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_failed = true;
    m_stop = true;
    m_changed.notify_all();
  }
}

bool NativePiecesInflation::InflatePiece(libdeflate_decompressor* decompressor, size_t k, std::vector<char>& copy) {
  constexpr qsizetype kPiece = NativeContentsDeflater::kPieceSize;
  const qsizetype begin = k == 0 ? 0 : m_starts[k - 1];
  const qsizetype at = qsizetype(k) * kPiece;
  const qsizetype size = std::min(kPiece, m_length - at);
  size_t consumed = 0;
  size_t produced = 0;
  if (k + 1 < m_pieces) {
    // A piece must end exactly at its join, and refers to nothing before it.
    copy.assign(m_stream.data() + begin, m_stream.data() + m_starts[k]);
    copy.insert(copy.end(), std::begin(kStreamEnd), std::end(kStreamEnd));
    if (libdeflate_deflate_decompress_ex(decompressor, copy.data(), copy.size(), m_out.data() + at, size_t(size),
                                         &consumed, &produced) != LIBDEFLATE_SUCCESS ||
        consumed != copy.size() || produced != size_t(size))
      return false;
  } else {
    if (libdeflate_deflate_decompress_ex(decompressor, m_stream.data() + begin, size_t(m_stream.size() - begin),
                                         m_out.data() + at, size_t(size), &consumed,
                                         &produced) != LIBDEFLATE_SUCCESS ||
        produced != size_t(size))
      return false;
    m_streamEnd = begin + qsizetype(consumed);
    // The trailer is read where the stream ends, as the streaming reader reads it.
    std::memcpy(m_trailer, m_stream.data() + m_streamEnd, kTrailerSize);
  }
  m_crcs[k] = libdeflate_crc32(0, m_out.constData() + at, size_t(size));
  return true;
}

bool NativePiecesInflation::AwaitTurn(size_t k) {
  if (k < m_allowed.load(std::memory_order_acquire))
    return true;
  std::unique_lock<std::mutex> lock(m_mutex);
  m_changed.wait(lock, [&] { return m_stop || k < m_allowed.load(std::memory_order_relaxed); });
  return !m_stop;
}

void NativePiecesInflation::AllowAll() {
  {
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_allowed.store(std::numeric_limits<size_t>::max(), std::memory_order_release);
  }
  m_changed.notify_all();
}

void NativePiecesInflation::Recycle(qsizetype end) {
  if (m_ahead == 0)
    return;
  // The last piece may be short, and the first shares its page with the
  // array's own header: neither is given back.
  const size_t whole = std::min(size_t(std::clamp<qsizetype>(end, 0, m_length) / NativeContentsDeflater::kPieceSize),
                                m_pieces - 1);
  const std::lock_guard<std::mutex> lock(m_mutex);
  for (; m_givenBackEnd < whole; ++m_givenBackEnd)
    m_givenBack.push_back(m_givenBackEnd);
}

void NativePiecesInflation::TakeRecycledPages(size_t k) {
#ifdef __linux__
  if (m_ahead == 0 || k == 0 || k + 1 >= m_pieces || m_recycleRefused.load(std::memory_order_relaxed))
    return;
  size_t from = 0;
  {
    const std::lock_guard<std::mutex> lock(m_mutex);
    if (m_givenBack.empty())
      return;
    from = m_givenBack.front();
    m_givenBack.pop_front();
  }
  // Only the whole pages of the piece: the ones it shares with its
  // neighbours stay. Both pieces lie as far into their pages, a piece being
  // a multiple of the page. The pages given back were read and are not
  // touched again; piece k's are not touched yet.
  constexpr qsizetype kPiece = NativeContentsDeflater::kPieceSize;
  const auto page = quintptr(sysconf(_SC_PAGESIZE));
  const auto base = quintptr(m_out.data());
  const quintptr begin = (base + quintptr(from) * quintptr(kPiece) + page - 1) & ~(page - 1);
  const quintptr end = (base + quintptr(from + 1) * quintptr(kPiece)) & ~(page - 1);
  if (end <= begin)
    return;
  const quintptr target = begin + quintptr(k - from) * quintptr(kPiece);
  // The pages move without being cleared or faulted in again; the old place
  // stays mapped and reads as zero. A system without the move has its
  // pages faulted in as before.
  if (mremap(reinterpret_cast<void*>(begin), end - begin, end - begin, MREMAP_MAYMOVE | MREMAP_FIXED | MREMAP_DONTUNMAP,
             reinterpret_cast<void*>(target)) == MAP_FAILED)
    m_recycleRefused.store(true, std::memory_order_relaxed);
#else
  Q_UNUSED(k);
#endif
}

bool NativePiecesInflation::Await(qsizetype end) {
  end = std::min(end, m_length);
  {
    // The reader's piece and a few ahead may be inflated.
    const size_t wanted = size_t(end / NativeContentsDeflater::kPieceSize) + 1 + m_window;
    if (wanted > m_allowed.load(std::memory_order_relaxed)) {
      {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (wanted > m_allowed.load(std::memory_order_relaxed))
          m_allowed.store(wanted, std::memory_order_release);
      }
      m_changed.notify_all();
    }
  }
  if (m_available.load(std::memory_order_acquire) >= end)
    return true;
  std::unique_lock<std::mutex> lock(m_mutex);
  m_changed.wait(lock, [&] { return m_failed || m_available.load(std::memory_order_relaxed) >= end; });
  return m_available.load(std::memory_order_relaxed) >= end;
}

size_t NativePiecesInflation::PiecesDoneWhenIdle() {
  std::unique_lock<std::mutex> lock(m_mutex);
  m_changed.wait(lock, [&] {
    return m_failed || m_finished >= std::min(m_pieces, m_allowed.load(std::memory_order_relaxed));
  });
  return m_finished;
}

bool NativePiecesInflation::Finish() {
  AllowAll();
  {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait(lock, [&] { return m_failed || m_finished == m_pieces; });
    if (m_failed)
      return false;
  }
  constexpr qsizetype kPiece = NativeContentsDeflater::kPieceSize;
  uLong crc = m_crcs[0];
  for (size_t k = 1; k < m_pieces; ++k)
    crc = crc32_combine(crc, m_crcs[k], z_off_t(std::min(kPiece, m_length - qsizetype(k) * kPiece)));
  return TrailerMatches(m_trailer, quint32(m_length), quint32(crc));
}

std::optional<QByteArray> InflateNativePieces(QByteArrayView compressed, qint64 maxContents, qsizetype threads) {
  const std::unique_ptr<NativePiecesInflation> inflation =
      NativePiecesInflation::Start(compressed, maxContents, threads);
  if (!inflation || !inflation->Finish())
    return std::nullopt;
  return inflation->Take();
}

std::optional<QByteArray> InflateNativeContents(QByteArrayView compressed, qint64 maxContents) {
  const qsizetype threads = UsableProcessors();
  if (threads > 1) {
    if (std::optional<QByteArray> pieces = InflateNativePieces(compressed, maxContents, threads))
      return pieces;
  }
  return InflateNativeStream(compressed, maxContents);
}

std::optional<QByteArray> InflateNativeStream(QByteArrayView compressed, qint64 maxContents) {
  const std::optional<quint32> length = StatedLength(compressed, maxContents);
  if (!length)
    return std::nullopt;
  const std::unique_ptr<libdeflate_decompressor, DecompressorDeleter> decompressor(
      libdeflate_alloc_decompressor());
  if (!decompressor)
    return std::nullopt;
  QByteArray out(qsizetype(*length), Qt::Uninitialized);
  // As for the pieces: fewer, faster faults.
  AdviseHugePages(out.data(), out.size());
  size_t consumed = 0;
  size_t produced = 0;
  const libdeflate_result result = libdeflate_deflate_decompress_ex(
      decompressor.get(), compressed.data(), size_t(compressed.size() - kTrailerSize), out.data(),
      size_t(out.size()), &consumed, &produced);
  if (result != LIBDEFLATE_SUCCESS || produced != *length ||
      !TrailerMatches(compressed.data() + consumed, *length,
                      libdeflate_crc32(0, out.constData(), size_t(out.size()))))
    return std::nullopt;
  return out;
}

namespace {

// What a stream inflates past what its reader asked for, and a helper's
// step: a few of the reader's steps, not what the stream states.
constexpr qsizetype kStreamStep = qsizetype(1) << 20;
constexpr qsizetype kStreamAhead = qsizetype(8) << 20;
// zlib counts its input and output in 32 bits.
constexpr qsizetype kMostZlibStep = qsizetype(1) << 30;

}  // namespace

void NativeStreamInflation::InflaterDeleter::operator()(z_stream_s* z) const {
  inflateEnd(z);
  delete z;
}

std::unique_ptr<NativeStreamInflation> NativeStreamInflation::Start(QByteArrayView compressed,
                                                                   qint64 maxContents, qsizetype processors) {
  const std::optional<quint32> length = StatedLength(compressed, maxContents);
  if (!length)
    return nullptr;
  std::unique_ptr<NativeStreamInflation> inflation(new NativeStreamInflation(compressed, qsizetype(*length)));
  auto z = std::make_unique<z_stream>();
  if (inflateInit2(z.get(), -MAX_WBITS) != Z_OK)
    return nullptr;
  inflation->m_inflater.reset(z.release());
  if (processors > 1) {
    inflation->m_allowed = std::min(inflation->m_out.size(), kStreamAhead);
    try {
      inflation->m_helper = std::thread([raw = inflation.get()] { raw->Work(); });
    } catch (const std::system_error&) {
      // No thread to be had: the reader inflates as it asks.
    }
  }
  return inflation;
}

NativeStreamInflation::NativeStreamInflation(QByteArrayView compressed, qsizetype length)
    : NativeContentsInflation(length), m_compressed(compressed) {}

NativeStreamInflation::~NativeStreamInflation() {
  if (!m_helper.joinable())
    return;
  {
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_stop = true;
  }
  m_changed.notify_all();
  m_helper.join();
}

bool NativeStreamInflation::InflateTo(qsizetype end) {
  z_stream& z = *m_inflater;
  // The stream must end before its trailer.
  const qsizetype input = m_compressed.size() - kTrailerSize;
  while (!m_failed && m_inflated < end) {
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(m_compressed.data() + m_consumed));
    z.avail_in = uInt(std::min(input - m_consumed, kMostZlibStep));
    z.next_out = reinterpret_cast<Bytef*>(m_out.data() + m_inflated);
    z.avail_out = uInt(std::min(end - m_inflated, kMostZlibStep));
    const uInt room = z.avail_out;
    const int status = inflate(&z, Z_NO_FLUSH);
    const qsizetype produced = qsizetype(room - z.avail_out);
    const auto* inflated = reinterpret_cast<const Bytef*>(m_out.constData() + m_inflated);
    m_crc = quint32(crc32(m_crc, inflated, uInt(produced)));
    m_inflated += produced;
    m_consumed = qsizetype(reinterpret_cast<const char*>(z.next_in) - m_compressed.data());
    // A stream that ends, or cannot go on, short of what the trailer states is damaged.
    if ((status != Z_OK && status != Z_STREAM_END) || (status == Z_STREAM_END && m_inflated < end))
      m_failed = true;
  }
  return !m_failed;
}

bool NativeStreamInflation::EndsAtItsTrailer() {
  // The stream ends right there: one byte more is too long.
  z_stream& z = *m_inflater;
  char extra = 0;
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(m_compressed.data() + m_consumed));
  z.avail_in = uInt(std::min(m_compressed.size() - kTrailerSize - m_consumed, kMostZlibStep));
  z.next_out = reinterpret_cast<Bytef*>(&extra);
  z.avail_out = 1;
  if (inflate(&z, Z_NO_FLUSH) != Z_STREAM_END || z.avail_out != 1)
    return false;
  return TrailerMatches(reinterpret_cast<const char*>(z.next_in), quint32(m_out.size()), m_crc);
}

// The helper inflates a step at a time up to what the reader allows, and
// tells it what is done; the bytes past that are the helper's alone.
void NativeStreamInflation::Work() {
  for (;;) {
    qsizetype to = 0;
    {
      std::unique_lock<std::mutex> lock(m_mutex);
      // All allowed, the end is checked even when there is nothing to inflate.
      m_changed.wait(lock, [&] {
        const qsizetype allowed = m_allowed.load(std::memory_order_relaxed);
        return m_stop || m_inflated < allowed || allowed == m_out.size();
      });
      if (m_stop)
        return;
      to = std::min(m_allowed.load(std::memory_order_relaxed), m_inflated + kStreamStep);
    }
    const bool good = InflateTo(to);
    const bool done = !good || m_inflated == m_out.size();
    const bool matched = done && good && EndsAtItsTrailer();
    {
      const std::lock_guard<std::mutex> lock(m_mutex);
      m_available.store(m_inflated, std::memory_order_release);
      m_helperDone = done;
      m_helperFailed = !good;
      m_matched = matched;
    }
    m_changed.notify_all();
    if (done)
      return;
  }
}

bool NativeStreamInflation::Await(qsizetype end) {
  end = std::min(end, m_out.size());
  if (!m_helper.joinable()) {
    if (end <= m_inflated)
      return true;
    if (!InflateTo(std::min(m_out.size(), std::max(end, m_inflated + kStreamStep))))
      return false;
    m_available.store(m_inflated, std::memory_order_relaxed);
    return true;
  }
  // The reader's step and a few ahead may be inflated.
  const qsizetype wanted = std::min(m_out.size(), (end / kStreamStep + 1) * kStreamStep + kStreamAhead);
  if (wanted > m_allowed.load(std::memory_order_relaxed)) {
    {
      const std::lock_guard<std::mutex> lock(m_mutex);
      m_allowed.store(wanted, std::memory_order_relaxed);
    }
    m_changed.notify_all();
  }
  if (m_available.load(std::memory_order_acquire) >= end)
    return true;
  std::unique_lock<std::mutex> lock(m_mutex);
  m_changed.wait(lock, [&] { return m_helperFailed || m_available.load(std::memory_order_relaxed) >= end; });
  return m_available.load(std::memory_order_relaxed) >= end;
}

bool NativeStreamInflation::Finish() {
  if (!m_helper.joinable())
    return InflateTo(m_out.size()) && EndsAtItsTrailer();
  {
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_allowed.store(m_out.size(), std::memory_order_relaxed);
  }
  m_changed.notify_all();
  std::unique_lock<std::mutex> lock(m_mutex);
  m_changed.wait(lock, [&] { return m_helperDone; });
  return m_matched;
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
