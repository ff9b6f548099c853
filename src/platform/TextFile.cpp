// Reading and atomic writing of Windows-1252 text files.
#include "platform/TextFile.h"

#include "platform/Windows1252.h"

#include <QFile>
#include <QSaveFile>

#include <cstring>

namespace {

// Moves text between files and lists of strings, with Windows-1252 on disk. Reading fetches all
// bytes, then cuts them into lines and decodes each; writing encodes everything in memory first
// and replaces the target only on commit. Failures go through Fail, which stores the reason if the
// caller wants one and returns false.
bool Fail(QString* error, const QString& reason) {
  if (error)
    *error = reason;
  return false;
}

}  // namespace

bool ReadTextBytes(const QString& path, QByteArray& bytes, QString* error) {
  bytes.clear();
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return Fail(error, file.errorString());
  bytes = file.readAll();
  // readAll cannot report a failure itself, so the error state is checked and partial data
  // dropped.
  if (file.error() != QFileDevice::NoError) {
    bytes.clear();
    return Fail(error, file.errorString());
  }
  return true;
}

void AppendTextLines(const QByteArray& bytes, qsizetype from, qsizetype to, QStringList& out) {
  const char* data = bytes.constData();
  qsizetype start = from;
  while (start < to) {
    const TextLineBounds line = NextTextLine(data, start, to);
    out.append(Windows1252::Decode(data + start, line.end - start));
    start = line.next;
  }
}

bool ReadTextLines(const QString& path, QStringList& out, QString* error) {
  out.clear();
  QByteArray bytes;
  if (!ReadTextBytes(path, bytes, error))
    return false;
  AppendTextLines(bytes, 0, bytes.size(), out);
  return true;
}

bool WriteTextLines(const QString& path, const QStringList& lines, QString* error) {
  QByteArray bytes;
  for (const QString& line : lines) {
    bytes += Windows1252::Encode(line);
    // The last line gets a line end too; an empty list writes an empty file.
    bytes += "\r\n";
  }
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
    return Fail(error, file.errorString());
  if (file.write(bytes) != bytes.size()) {
    // Fetched before cancelWriting, which sets an error of its own.
    const QString reason = file.errorString();
    file.cancelWriting();
    return Fail(error, reason);
  }
  if (!file.commit())
    return Fail(error, file.errorString());
  return true;
}
