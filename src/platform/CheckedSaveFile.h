// CheckedSaveFile: a device for writers that take a QIODevice (the PDF
// writer), written through a temporary file that replaces the target only
// when every write went through whole; the first failed write keeps its cause.
#pragma once

#include "platform/Exceptions.h"

#include <QIODevice>
#include <QSaveFile>
#include <QString>

#include <optional>

class CheckedSaveFile : public QIODevice {
public:
  explicit CheckedSaveFile(const QString& path);
  ~CheckedSaveFile() override;
  CheckedSaveFile(const CheckedSaveFile&) = delete;
  CheckedSaveFile& operator=(const CheckedSaveFile&) = delete;

  // Opens the temporary file; false with the cause kept when it cannot be made.
  bool Open();
  // Replaces the target when nothing failed; false (the target as it was,
  // the temporary file gone) when a write or the replacing failed.
  bool Commit();
  // Drops what was written; the target stays as it was.
  void Cancel();

  [[nodiscard]] bool HasFailed() const { return m_failure.has_value(); }
  // Why it failed, in the system's words; empty while nothing failed.
  [[nodiscard]] QString FailureText() const;

protected:
  qint64 readData(char* data, qint64 maxSize) override;
  qint64 writeData(const char* data, qint64 size) override;

private:
  void Fail(int osError, bool openFailed);

  QString m_path;
  QSaveFile m_file;
  std::optional<CFileException> m_failure;
};
