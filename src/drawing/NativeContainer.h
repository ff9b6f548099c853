// Whole-file reading and writing of a native container (header, writer text
// and the inflated contents at once), for the small native files: fonts and
// components. The container itself is CCompressedFile.
#pragma once

#include "drawing/NativeHeader.h"

#include <QByteArray>
#include <QString>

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
