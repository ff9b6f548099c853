// The lines of a point file as the load road keeps them: the file's bytes
// (Windows-1252) read once, each line a piece of them, so a file of millions
// of lines holds no string a line. A line the road changes is written after
// the others; lines handed over as texts stay texts.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include "util/LargeBlocks.h"

#include <memory>
#include <vector>

class PointFileLines {
public:
  // Where a line lies: in the file's bytes, in the bytes of changed lines, or
  // in a text of its own.
  enum class Store : qint8 { kFile, kEdits, kText };
  // Left unset when made: a million are filled on several threads.
  struct Piece {
    qint64 from;  // a byte offset, or the text's index
    qint32 size;
    Store store;
  };

  PointFileLines();
  // Split at each LF; a CR counts as part of the line end only before a LF.
  explicit PointFileLines(QByteArray bytes);
  explicit PointFileLines(const QStringList& lines);

  [[nodiscard]] qsizetype Size() const { return qsizetype(m_pieces->size()); }
  [[nodiscard]] bool IsEmpty() const { return m_pieces->empty(); }
  [[nodiscard]] QString Line(qsizetype i) const;
  [[nodiscard]] const Piece& PieceOf(qsizetype i) const { return (*m_pieces)[size_t(i)]; }
  // The bytes of a line kept in bytes (not Store::kText).
  [[nodiscard]] QByteArrayView Bytes(qsizetype i) const;
  [[nodiscard]] const QString& Text(qsizetype i) const { return m_texts[qsizetype(PieceOf(i).from)]; }
  // The bytes of a store (not Store::kText), shared.
  [[nodiscard]] const QByteArray& BytesOf(Store store) const {
    return store == Store::kFile ? m_file : m_edits;
  }
  // A line in bytes that is plain ASCII: its bytes read as the text.
  [[nodiscard]] bool IsAsciiBytes(qsizetype i) const;

  // A line in bytes gets these bytes (Windows-1252), a text line their text.
  void SetLineBytes(qsizetype i, QByteArrayView bytes);
  void SetLine(qsizetype i, const QString& text);
  // Room for this many more bytes of changed lines.
  void ReserveEdits(qsizetype bytes) { m_edits.reserve(m_edits.size() + bytes); }

  [[nodiscard]] QStringList First(qsizetype count) const;
  [[nodiscard]] QStringList ToStringList() const;

private:
  using Pieces = std::vector<Piece, UnsetAllocator<Piece, std::allocator>>;
  // The pieces of a copy are shared until one of them changes a line.
  Piece& OwnPiece(qsizetype i);

  QByteArray m_file;
  QByteArray m_edits;
  QStringList m_texts;
  std::shared_ptr<Pieces> m_pieces;
  // Whether every byte of a store is below 0x80.
  bool m_fileAscii = true;
  bool m_editsAscii = true;
};
