// Whole-file reading and writing of a native container (header, writer text
// and the inflated contents at once), for the small native files: fonts and
// components. The container itself is CCompressedFile.
#pragma once

#include "util/LargeBlocks.h"
#include "util/NativeHeader.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <limits>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

struct libdeflate_decompressor;
struct z_stream_s;

// What a container holds once read.
struct NativeContainerContents {
  CZQDHeader header;
  QByteArray writerText;  // Windows-1252 bytes as stored
  QByteArray contents;    // the inflated compressed part
};

// Reads a whole native container. A file without the gzip frame or without
// the "ZQD" magic, a damaged frame, header or deflate stream, a trailer that
// does not match the inflated bytes, or contents above maxContents bytes
// raise CVTDException code 6 (code 6 too for an invalid type byte); a file
// that cannot be opened raises CFileException.
NativeContainerContents ReadNativeContainer(const QString& path, qint64 maxContents);

// Writes a native container through a temporary file in the target folder
// that replaces the target only after everything was written and closed;
// a failure raises CFileException and leaves the target as it was.
void WriteNativeContainer(const QString& path, const CZQDHeader& header, const QByteArray& writerText,
                          const QByteArray& contents);

// The gzip member header the native writers put first; the whole-buffer
// helpers below follow it.
inline constexpr int kNativeMemberHeaderSize = 10;

// The raw deflate stream of contents followed by the trailer (CRC-32 and
// length of contents), deflated at once with libdeflate at zlib's default
// level: one stream any inflater reads, about twice as fast as zlib.
QByteArray DeflateNativeContents(QByteArrayView contents);

// A native file's contents deflated while they are written: the device
// takes the contents and writes the raw deflate stream and its trailer to a
// target device as it goes. Contents of up to kWholeContents bytes are
// deflated at once when finished, exactly as DeflateNativeContents does;
// longer ones go out in pieces deflated apart on helper threads and joined
// into one stream, so a save holds a few pieces at a time and never the
// whole drawing.
class NativeContentsDeflater : public QIODevice {
public:
  static constexpr qsizetype kWholeContents = qsizetype(4) << 20;
  static constexpr qsizetype kPieceSize = qsizetype(1) << 20;
  static_assert(kWholeContents % kPieceSize == 0);

  // target must stay open and outlive the device. Held pieces are deflated
  // ahead only with more than one usable processor; a test names the count.
  explicit NativeContentsDeflater(QIODevice* target);
  NativeContentsDeflater(QIODevice* target, qsizetype processors);
  // Waits for the pieces still being deflated.
  ~NativeContentsDeflater() override;
  NativeContentsDeflater(const NativeContentsDeflater&) = delete;
  NativeContentsDeflater& operator=(const NativeContentsDeflater&) = delete;

  // Deflates what is left and writes the trailer. False when the target
  // refused bytes; a fault of the deflater itself (memory) is raised again.
  bool Finish();
  // errno right after the target refused bytes; -1 while it took them all.
  [[nodiscard]] int TargetError() const { return m_targetError; }
  // Raises again a fault of the deflater itself, when one stopped it.
  void RaiseFault() const;

protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 size) override;

private:
  void Account(const QByteArray& piece);
  void Speculate();
  void Submit(QByteArray piece, bool final);
  bool WriteOldest();
  bool WriteOut(QByteArrayView bytes);

  QIODevice* m_target;
  qsizetype m_processors;
  // The piece being filled, and before any went out the full pieces held
  // back while the contents may still end within kWholeContents.
  QByteArray m_gathered;
  std::vector<QByteArray> m_held;
  // The first held pieces already being deflated (they lead m_inFlight).
  size_t m_speculated = 0;
  bool m_streaming = false;
  std::deque<std::future<QByteArray>> m_inFlight;
  quint32 m_crc = 0;
  quint32 m_length = 0;
  int m_targetError = -1;
  std::exception_ptr m_fault;
};

// Inflates a raw deflate stream that is followed by its trailer, all at once.
// Empty when the stream is damaged, does not end before an 8-byte trailer, or
// does not match the trailer, or when it would inflate to more than
// maxContents bytes: callers then fall back to the streaming reader, whose
// faults are the ones the user knows.
// Contents the deflater wrote in pieces are inflated a piece a thread, on as
// many threads as the process may run on, to the same bytes.
std::optional<QByteArray> InflateNativeContents(QByteArrayView compressed, qint64 maxContents);

// The pieces of a stream the deflater wrote in pieces, each inflated apart on
// up to threads threads, checked against the trailer as above. Empty for
// anything else (a stream deflated at once, by another writer, or damaged):
// InflateNativeContents then inflates it as one stream.
std::optional<QByteArray> InflateNativePieces(QByteArrayView compressed, qint64 maxContents, qsizetype threads);

// The same stream inflated as one, on this thread (InflateNativeContents
// without the pieces).
std::optional<QByteArray> InflateNativeStream(QByteArrayView compressed, qint64 maxContents);

// Contents inflated while their reader goes through them front to back: it
// asks for the bytes before a point before it reads them, and what is
// inflated follows what it reads.
class NativeContentsInflation {
public:
  virtual ~NativeContentsInflation() = default;
  NativeContentsInflation(const NativeContentsInflation&) = delete;
  NativeContentsInflation& operator=(const NativeContentsInflation&) = delete;

  // The whole contents' room: only the bytes before what Await answered for
  // are inflated.
  [[nodiscard]] QByteArrayView Contents() const { return QByteArrayView(m_out); }
  // Waits until the first end bytes are inflated; false when a part among
  // them could not be.
  virtual bool Await(qsizetype end) = 0;
  // Nothing before end is read again (see NativePiecesInflation).
  virtual void Recycle(qsizetype end) { Q_UNUSED(end); }
  // Inflates the rest; true when all inflated and match the trailer.
  virtual bool Finish() = 0;
  // After Finish answered true: the contents.
  QByteArray Take() { return std::move(m_out); }

protected:
  explicit NativeContentsInflation(qsizetype length) : m_out(length, Qt::Uninitialized) {}
  QByteArray m_out;
};

// A stream the deflater wrote in pieces, inflated a piece a thread on helper
// threads while its reader goes through the pieces done, front to back: the
// reader waits only when it comes to a piece still being inflated.
class NativePiecesInflation final : public NativeContentsInflation {
public:
  // Starts inflating on up to threads threads (the calling thread when none
  // can be had); null for a stream InflateNativePieces leaves to the whole
  // stream. compressed must stay until inputDone is called (on the thread
  // that inflated the last piece, once nothing reads it any more) or the
  // inflation is gone. The helpers keep a few pieces ahead of what the
  // reader awaited (all, once Finish is called): what is inflated follows
  // what the reader reads. Contents of recycleFrom bytes or more (never when
  // it is negative) are read front to back and given back as they are done
  // with (Recycle): the helpers inflate into the pages of pieces given back,
  // so a large drawing faults in a window of its contents, not all of them.
  static std::unique_ptr<NativePiecesInflation> Start(QByteArrayView compressed, qint64 maxContents,
                                                      qsizetype threads, std::function<void()> inputDone = {},
                                                      qint64 recycleFrom = -1);
  // Stops the helpers after their pieces and waits for them.
  ~NativePiecesInflation() override;

  bool Await(qsizetype end) override;
  // The pages of the whole pieces before end may be inflated over by pieces
  // still to come, and the bytes there are then zero or another piece's.
  // Only for an inflation started to recycle.
  void Recycle(qsizetype end) override;
  // Waits for every piece.
  bool Finish() override;
  // Waits until the helpers have inflated what they may before the reader
  // asks for more, and answers the pieces inflated: what the bound on
  // inflating ahead leaves done.
  size_t PiecesDoneWhenIdle();

private:
  NativePiecesInflation(QByteArrayView stream, std::vector<qsizetype> starts, qsizetype length);
  void Work();
  // Waits until piece k may be inflated: false when the inflation stopped.
  bool AwaitTurn(size_t k);
  // Moves the pages of a piece given back under piece k, when there is one.
  void TakeRecycledPages(size_t k);
  void AllowAll();
  bool InflatePiece(libdeflate_decompressor* decompressor, size_t k, std::vector<char>& copy);

  const QByteArrayView m_stream;  // without the trailer
  const std::vector<qsizetype> m_starts;  // of each piece after the first
  std::function<void()> m_inputDone;
  char m_trailer[8] = {};  // the bytes after the stream's end
  const qsizetype m_length;
  const size_t m_pieces;
  std::vector<quint32> m_crcs;
  std::vector<bool> m_done;
  qsizetype m_streamEnd = 0;
  std::atomic<size_t> m_next{0};
  std::atomic<bool> m_stop{false};
  // What the reader may read: the inflated pieces from the front.
  std::atomic<qsizetype> m_available{0};
  std::mutex m_mutex;
  std::condition_variable m_changed;
  size_t m_front = 0;  // pieces done from the front, under the mutex
  size_t m_finished = 0;
  bool m_failed = false;
  // Recycling: the pieces that may be inflated (the reader's piece and a few
  // ahead), and the pieces given back whose pages are still where they were.
  std::atomic<size_t> m_allowed{std::numeric_limits<size_t>::max()};
  size_t m_window = 0;  // pieces that may be inflated past the reader's
  size_t m_ahead = 0;   // the same, when recycling; 0 when not
  std::deque<size_t> m_givenBack;
  std::atomic<bool> m_recycleRefused{false};
  size_t m_givenBackEnd = 1;  // pieces before it were given back (the first never is)
  std::vector<std::thread> m_threads;
};

// A stream deflated as one (by older versions or another writer), inflated
// as far as its reader asks and a few megabytes ahead: a small file that
// inflates to much is refused by its reader before the memory it states is
// taken. With more than one usable processor a helper thread inflates it
// while the reader reads; else the reader's own thread does as it asks.
class NativeStreamInflation final : public NativeContentsInflation {
public:
  // Null when the trailer states more than maxContents or than the stream
  // can inflate to, or without memory for the inflater. compressed must stay
  // while the inflation does.
  static std::unique_ptr<NativeStreamInflation> Start(QByteArrayView compressed, qint64 maxContents,
                                                      qsizetype processors);
  // Stops the helper and waits for it.
  ~NativeStreamInflation() override;

  bool Await(qsizetype end) override;
  bool Finish() override;

private:
  NativeStreamInflation(QByteArrayView compressed, qsizetype length);
  // Inflates up to end, on the thread that inflates; false when the stream
  // is damaged or ends early.
  bool InflateTo(qsizetype end);
  // Once all is inflated: the stream ends there and matches its trailer.
  bool EndsAtItsTrailer();
  void Work();

  struct InflaterDeleter {
    void operator()(z_stream_s* z) const;
  };
  const QByteArrayView m_compressed;  // with the trailer
  std::unique_ptr<z_stream_s, InflaterDeleter> m_inflater;
  // The inflating thread's own.
  qsizetype m_consumed = 0;
  qsizetype m_inflated = 0;
  quint32 m_crc = 0;
  bool m_failed = false;
  // What the reader may read, and with a helper what it may inflate up to.
  std::atomic<qsizetype> m_available{0};
  std::atomic<qsizetype> m_allowed{0};
  std::mutex m_mutex;
  std::condition_variable m_changed;
  // Under the mutex: the helper stopped, for good (failed or all done).
  bool m_stop = false;
  bool m_helperDone = false;
  bool m_helperFailed = false;
  bool m_matched = false;
  std::thread m_helper;
};

// Where the compressed part of a whole native file starts: after a plain
// member header (no optional fields), the native header and the writer
// text. -1 for anything else (the streaming reader judges those).
qsizetype NativeContentsStart(QByteArrayView file);
