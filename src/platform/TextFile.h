// Text files of stored 8-bit text: Windows-1252, CR LF line ends on writing,
// CR LF or LF on reading.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstring>

// Reads every line of the file into out (replacing its contents). A final line
// without a line end counts; a trailing line end adds no empty line. On failure
// answers false, leaves out empty and puts the reason in error when given.
bool ReadTextLines(const QString& path, QStringList& out, QString* error = nullptr);
// The same in two steps, for a reader that decodes pieces on several threads:
// the file's bytes, then the lines of bytes [from, to) appended to out, where
// from starts a line and to starts one or is the end.
bool ReadTextBytes(const QString& path, QByteArray& bytes, QString* error = nullptr);
void AppendTextLines(const QByteArray& bytes, qsizetype from, qsizetype to, QStringList& out);

// The line of data starting at start, before to: where its text ends (a CR
// counts as part of the line end only before a LF) and where the next begins.
struct TextLineBounds {
  qsizetype end;
  qsizetype next;
};
inline TextLineBounds NextTextLine(const char* data, qsizetype start, qsizetype to) {
  const auto* newline = static_cast<const char*>(std::memchr(data + start, '\n', size_t(to - start)));
  if (!newline)
    return {to, to};
  const qsizetype stop = newline - data;
  return {stop > start && data[stop - 1] == '\r' ? stop - 1 : stop, stop + 1};
}

// Writes the lines, each ended by CR LF, through a temporary file that replaces
// the target only when everything was written; on failure the old file stays
// as it was, the answer is false and error holds the reason when given.
bool WriteTextLines(const QString& path, const QStringList& lines, QString* error = nullptr);
