// The exceptions that file, archive and reader faults raise: each carries its
// cause and gives the text shown to the user.
#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

// Base of the program's exceptions; caught where the user asked for the operation.
class CException : public std::exception {
public:
  // The text for the user; may be empty when the thrower has none.
  virtual QString GetErrorMessage() const = 0;
  // The same text in UTF-8, for logs and test output.
  const char* what() const noexcept override;

private:
  mutable QByteArray m_what;
};

// A failure of the file system or of a device, with the file concerned.
class CFileException : public CException {
public:
  enum Cause {
    none,
    generic,
    fileNotFound,
    badPath,
    tooManyOpenFiles,
    accessDenied,
    invalidFile,
    removeCurrentDir,
    directoryFull,
    badSeek,
    hardIO,
    sharingViolation,
    lockViolation,
    diskFull,
    endOfFile,
    readOnly,      // the file or its disk may not be written
    fileTooLarge,  // the file would pass the size limit set for this program
  };

  explicit CFileException(Cause cause = generic, const QString& fileName = QString());

  // The cause that matches a C library error number (errno).
  static Cause OsErrorToCause(int osError);
  // Why writing a file failed: a target that may not be replaced, a full
  // disk or a file-size limit by name; else the error number's cause, or a
  // device fault when it tells nothing.
  static Cause WriteFailureCause(bool targetReadOnly, int osError);
  // The exception of a failed write of the file at path: osError is errno
  // right after the failed call; a target that may not be replaced is asked
  // of the file system, and a file that could not be opened without a cause
  // counts as access denied.
  static CFileException WriteFailure(const QString& path, int osError, bool openFailed);

  QString GetErrorMessage() const override;

  Cause m_cause;
  QString m_fileName;
};

// A fault in the stored form an archive reads or in the use of the archive.
class CArchiveException : public CException {
public:
  enum Cause {
    none,
    generic,
    readOnly,   // writing into an archive that loads
    endOfFile,  // the input ended inside a value
    writeOnly,  // reading from an archive that stores
    badIndex,
    badClass,
    badSchema,
  };

  explicit CArchiveException(Cause cause = generic, const QString& fileName = QString());

  QString GetErrorMessage() const override;

  Cause m_cause;
  QString m_fileName;
};

// A caller passed a value the operation cannot take.
class CInvalidArgException : public CException {
public:
  explicit CInvalidArgException(const QString& detail = QString());

  QString GetErrorMessage() const override;

private:
  QString m_detail;
};

// A native drawing or component file that the readers cannot take.
class CVTDException : public CException {
public:
  explicit CVTDException(int code, const QString& path = QString());

  int GetCode() const { return m_code; }
  const QString& GetPath() const { return m_path; }
  // The text of the code; empty for codes that carry none.
  QString GetErrorMessage() const override;

private:
  int m_code;
  QString m_path;
  QString m_message;
};

// An entity that could not be loaded or saved.
class CDrawObjectException : public CException {
public:
  enum Code {
    loadError = 0,
    saveError = 1,
    unknownError = 2,
  };

  explicit CDrawObjectException(int code = loadError);

  int GetCode() const { return m_code; }
  QString GetErrorMessage() const override;

private:
  int m_code;
};
