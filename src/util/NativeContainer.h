// Whole-file reading and writing of a native container (header, writer text
// and the inflated contents at once), for the small native files: fonts and
// components. The container itself is CCompressedFile.
#pragma once

#include "util/LargeBlocks.h"
#include "util/NativeHeader.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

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

// Inflates a raw deflate stream that is followed by its trailer, all at once.
// Empty when the stream is damaged, does not end before an 8-byte trailer, or
// does not match the trailer, or when it would inflate to more than
// maxContents bytes: callers then fall back to the streaming reader, whose
// faults are the ones the user knows.
std::optional<QByteArray> InflateNativeContents(QByteArrayView compressed, qint64 maxContents);

// Where the compressed part of a whole native file starts: after a plain
// member header (no optional fields), the native header and the writer
// text. -1 for anything else (the streaming reader judges those).
qsizetype NativeContentsStart(QByteArrayView file);
