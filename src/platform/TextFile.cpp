// Reading and atomic writing of Windows-1252 text files.
#include "platform/TextFile.h"

#include "platform/Windows1252.h"

#include <QFile>
#include <QSaveFile>

namespace {

bool Fail(QString* error, const QString& reason) {
  if (error)
    *error = reason;
  return false;
}

}  // namespace

bool ReadTextLines(const QString& path, QStringList& out, QString* error) {
  out.clear();
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return Fail(error, file.errorString());
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError)
    return Fail(error, file.errorString());

  const char* data = bytes.constData();
  const qsizetype size = bytes.size();
  qsizetype start = 0;
  while (start < size) {
    qsizetype end = bytes.indexOf('\n', start);
    const qsizetype next = end < 0 ? size : end + 1;
    if (end < 0)
      end = size;
    qsizetype lineEnd = end;
    if (lineEnd > start && data[lineEnd - 1] == '\r' && end < size)
      --lineEnd;
    out.append(Windows1252::Decode(data + start, lineEnd - start));
    start = next;
  }
  return true;
}

bool WriteTextLines(const QString& path, const QStringList& lines, QString* error) {
  QByteArray bytes;
  for (const QString& line : lines) {
    bytes += Windows1252::Encode(line);
    bytes += "\r\n";
  }
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
    return Fail(error, file.errorString());
  if (file.write(bytes) != bytes.size()) {
    const QString reason = file.errorString();
    file.cancelWriting();
    return Fail(error, reason);
  }
  if (!file.commit())
    return Fail(error, file.errorString());
  return true;
}
