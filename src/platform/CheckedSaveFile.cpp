// The checked save file: unbuffered writes, each checked for its full size,
// so a full disk or a size limit is seen where it happens instead of in a
// final flush that would take a cut file over the old one.
#include "platform/CheckedSaveFile.h"

#include <cerrno>

CheckedSaveFile::CheckedSaveFile(const QString& path) : m_path(path), m_file(path) {}

CheckedSaveFile::~CheckedSaveFile() {
  if (m_file.isOpen())
    m_file.cancelWriting();
}

bool CheckedSaveFile::Open() {
  errno = 0;
  if (!m_file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
    Fail(errno, true);
    return false;
  }
  return open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

bool CheckedSaveFile::Commit() {
  if (isOpen())
    close();
  if (m_failure) {
    m_file.cancelWriting();
    return false;
  }
  errno = 0;
  if (!m_file.commit()) {
    Fail(errno, false);
    return false;
  }
  return true;
}

void CheckedSaveFile::Cancel() {
  if (isOpen())
    close();
  m_file.cancelWriting();
}

QString CheckedSaveFile::FailureText() const {
  return m_failure ? m_failure->GetErrorMessage() : QString();
}

qint64 CheckedSaveFile::readData(char*, qint64) {
  return -1;
}

qint64 CheckedSaveFile::writeData(const char* data, qint64 size) {
  // After the first failure nothing more is written: the file is lost already.
  if (m_failure)
    return -1;
  errno = 0;
  const qint64 written = m_file.write(data, size);
  if (written != size) {
    Fail(errno, false);
    return -1;
  }
  return written;
}

void CheckedSaveFile::Fail(int osError, bool openFailed) {
  if (!m_failure)
    m_failure = CFileException::WriteFailure(m_path, osError, openFailed);
}
