/*
 * Holds the lines of a text file as small pieces that point into one of three stores: the file's
 * bytes, the bytes of changed lines, or a list of texts. Lines are decoded from Windows-1252 only
 * when asked for, so loading builds little more than the piece table. That table is filled on
 * several threads in two passes, counting first and then writing. Changing a line redirects its
 * piece and leaves the file's bytes untouched.
 */
#include "survey/PointFileLines.h"

#include "platform/TextFile.h"
#include "platform/Windows1252.h"
#include "util/ParallelParts.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

namespace {

// Gathers the bits of all bytes and tests the top one once, at the end; an empty range counts as
// ASCII.
bool AllBytesAscii(const char* data, qsizetype size) {
  unsigned char any = 0;
  for (qsizetype i = 0; i < size; ++i)
    any |= static_cast<unsigned char>(data[i]);
  return any < 0x80;
}

constexpr qsizetype kLongestPiece = std::numeric_limits<qint32>::max();

}  // namespace

PointFileLines::PointFileLines() : m_pieces(std::make_shared<Pieces>()) {}

PointFileLines::PointFileLines(QByteArray bytes) : m_file(std::move(bytes)), m_pieces(std::make_shared<Pieces>()) {
  const char* const data = m_file.constData();
  const qsizetype total = m_file.size();
  // Parts of whole lines, counted first so that each fills its own slots.
  constexpr qsizetype kBytesALine = 40;
  const qsizetype parts = std::max<qsizetype>(1, PartsForCount(size_t(total / kBytesALine)));
  std::vector<qsizetype> starts{0};
  for (qsizetype part = 1; part < parts; ++part) {
    // Each part starts just after the first LF at or past its even share. If 100 bytes make four
    // parts and the first line ends at 60, part 1 starts at 61, and part 2 looks on from there
    // instead of from 50.
    const qsizetype at = std::max(starts.back(), total * part / parts);
    const void* newline = at < total ? memchr(data + at, '\n', size_t(total - at)) : nullptr;
    if (!newline)
      break;
    starts.push_back(static_cast<const char*>(newline) - data + 1);
  }
  starts.push_back(total);
  const size_t partCount = starts.size() - 1;
  std::vector<qsizetype> firsts(partCount + 1, 0);
  // Chars, not bools: a vector of bool packs its flags into shared bytes, which several threads
  // must not write at once.
  std::vector<char> ascii(partCount, 1);
  ForEachPart(partCount, qsizetype(partCount), [&](qsizetype, size_t from, size_t to) {
    for (size_t part = from; part < to; ++part) {
      const qsizetype begin = starts[part];
      const qsizetype end = starts[part + 1];
      // This count must agree with the lines NextTextLine finds in the second pass, or a part
      // would write into its neighbour's slots or leave some unset.
      qsizetype count = std::count(data + begin, data + end, '\n');
      // The last piece of the file that ends without a LF is a line too.
      if (end > begin && data[end - 1] != '\n')
        ++count;
      firsts[part + 1] = count;
      ascii[part] = AllBytesAscii(data + begin, end - begin) ? 1 : 0;
    }
  });
  // Turns counts into first slots: parts of 3, 2 and 4 lines start at 0, 3 and 5, and the last
  // entry, 9, is the number of lines.
  for (size_t part = 0; part < partCount; ++part)
    firsts[part + 1] += firsts[part];
  m_fileAscii = std::all_of(ascii.begin(), ascii.end(), [](char a) { return a != 0; });
  // Unset until filled: their pages fault in on the threads that fill them.
  m_pieces->resize(size_t(firsts.back()));
  Piece* const pieces = m_pieces->data();
  std::vector<QStringList> longOnes(partCount);
  ForEachPart(partCount, qsizetype(partCount), [&](qsizetype, size_t from, size_t to) {
    for (size_t part = from; part < to; ++part) {
      qsizetype start = starts[part];
      const qsizetype end = starts[part + 1];
      Piece* piece = pieces + firsts[part];
      while (start < end) {
        const TextLineBounds line = NextTextLine(data, start, end);
        const qsizetype lineEnd = line.end;
        if (lineEnd - start > kLongestPiece) {
          // Beyond an int's reach: a text of its own (numbered below).
          longOnes[part].append(Windows1252::Decode(data + start, lineEnd - start));
          *piece++ = {-1, 0, Store::kText};
        } else {
          *piece++ = {start, qint32(lineEnd - start), Store::kFile};
        }
        start = line.next;
      }
    }
  });
  for (QStringList& texts : longOnes) {
    for (QString& text : texts) {
      // Parts and their texts come in file order, so the first piece still marked -1 belongs to
      // this text.
      const auto found = std::find_if(m_pieces->begin(), m_pieces->end(),
                                      [](const Piece& p) { return p.store == Store::kText && p.from < 0; });
      found->from = m_texts.size();
      m_texts.append(std::move(text));
    }
  }
}

PointFileLines::PointFileLines(const QStringList& lines) : m_texts(lines), m_pieces(std::make_shared<Pieces>()) {
  m_pieces->resize(size_t(lines.size()));
  for (qsizetype i = 0; i < lines.size(); ++i)
    (*m_pieces)[size_t(i)] = {i, 0, Store::kText};
}

// Every change goes through here: a piece table shared with another object is copied before it is
// written, so the other keeps its lines.
PointFileLines::Piece& PointFileLines::OwnPiece(qsizetype i) {
  if (m_pieces.use_count() > 1)
    m_pieces = std::make_shared<Pieces>(*m_pieces);
  return (*m_pieces)[size_t(i)];
}

QString PointFileLines::Line(qsizetype i) const {
  const Piece& piece = PieceOf(i);
  if (piece.store == Store::kText)
    return m_texts[qsizetype(piece.from)];
  return Windows1252::Decode(Bytes(i));
}

// Not for text pieces, whose from is an index into m_texts and no byte offset. The view can dangle
// once a later change appends to m_edits.
QByteArrayView PointFileLines::Bytes(qsizetype i) const {
  const Piece& piece = PieceOf(i);
  return QByteArrayView(BytesOf(piece.store)).sliced(qsizetype(piece.from), piece.size);
}

bool PointFileLines::IsAsciiBytes(qsizetype i) const {
  const Piece& piece = PieceOf(i);
  // A text has no stored bytes to view, so the answer is false even if its characters are all
  // ASCII.
  if (piece.store == Store::kText)
    return false;
  if (piece.store == Store::kFile ? m_fileAscii : m_editsAscii)
    return true;
  const QByteArrayView bytes = Bytes(i);
  return AllBytesAscii(bytes.data(), bytes.size());
}

void PointFileLines::SetLineBytes(qsizetype i, QByteArrayView bytes) {
  Piece& piece = OwnPiece(i);
  if (piece.store == Store::kText) {
    m_texts[qsizetype(piece.from)] = Windows1252::Decode(bytes);
    return;
  }
  if (bytes.size() > kLongestPiece) {
    piece = {m_texts.size(), 0, Store::kText};
    m_texts.append(Windows1252::Decode(bytes));
    return;
  }
  // The bytes may be a piece of the changed lines themselves.
  if (bytes.data() >= m_edits.constData() && bytes.data() < m_edits.constData() + m_edits.size()) {
    // Appending to m_edits may move its memory and leave the view dangling, so the bytes are
    // copied first. The second call gets bytes outside m_edits and goes straight on.
    const QByteArray own = bytes.toByteArray();
    SetLineBytes(i, own);
    return;
  }
  m_editsAscii = m_editsAscii && AllBytesAscii(bytes.data(), bytes.size());
  // The size before appending is the new line's offset: with 40 bytes stored, a line of 12 becomes
  // the piece 40, 12. Bytes of an earlier change stay in m_edits, unused.
  piece = {m_edits.size(), qint32(bytes.size()), Store::kEdits};
  m_edits.append(bytes);
}

void PointFileLines::SetLine(qsizetype i, const QString& text) {
  Piece& piece = OwnPiece(i);
  if (piece.store == Store::kText)
    m_texts[qsizetype(piece.from)] = text;
  else
    SetLineBytes(i, Windows1252::Encode(text));
}

QStringList PointFileLines::First(qsizetype count) const {
  QStringList lines;
  const qsizetype n = std::min(count, Size());
  lines.reserve(n);
  for (qsizetype i = 0; i < n; ++i)
    lines.append(Line(i));
  return lines;
}

QStringList PointFileLines::ToStringList() const {
  // Lines that are all texts in their order are that list.
  if (m_file.isEmpty() && m_edits.isEmpty() && m_texts.size() == Size()) {
    bool inOrder = true;
    for (qsizetype i = 0; i < Size() && inOrder; ++i)
      inOrder = PieceOf(i).from == i;
    if (inOrder)
      return m_texts;
  }
  QStringList lines(Size());
  // Taken before the threads start, since data() may detach the list; after that each thread
  // writes only its own elements.
  QString* const out = lines.data();
  const size_t count = size_t(Size());
  ForEachPart(count, PartsForHeavyWork(count), [&](qsizetype, size_t from, size_t to) {
    for (size_t i = from; i < to; ++i)
      out[i] = Line(qsizetype(i));
  });
  return lines;
}
