// User texts of the program's exceptions.
#include "platform/Exceptions.h"

#include <QFileInfo>

#include <cerrno>

namespace {

// " "name"" when a file is known, so a text reads well with or without one.
QString QuotedName(const QString& fileName) {
  // The leading space belongs to the name, so "The file%1 was" closes up properly when the name is
  // empty. Each text calls arg once, so a "%1" inside a file name is shown as it is and not
  // replaced.
  return fileName.isEmpty() ? QString() : QStringLiteral(" \"%1\"").arg(fileName);
}

}  // namespace

// The virtual call picks the text of the derived class. The bytes are kept in m_what because the
// returned pointer must outlive this call; it holds until the next what() on the same object or
// the object's end.
const char* CException::what() const noexcept {
  m_what = GetErrorMessage().toUtf8();
  return m_what.constData();
}

CFileException::CFileException(Cause cause, const QString& fileName) : m_cause(cause), m_fileName(fileName) {}

// Several error numbers share a cause, and a number not listed becomes generic, which
// WriteFailureCause takes as telling nothing.
CFileException::Cause CFileException::OsErrorToCause(int osError) {
  switch (osError) {
    case 0:
      return none;
    case ENOENT:
      return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return badPath;
    case EMFILE:
    case ENFILE:
      return tooManyOpenFiles;
    case EACCES:
    case EPERM:
      return accessDenied;
    case EROFS:
      return readOnly;
    case EBADF:
      return invalidFile;
    case EBUSY:
    case ETXTBSY:
      return sharingViolation;
    case EAGAIN:
    case EDEADLK:
    case ENOLCK:
      return lockViolation;
    case ENOSPC:
    case EDQUOT:
      return diskFull;
    case EFBIG:
      return fileTooLarge;
    case ESPIPE:
    case EOVERFLOW:
      return badSeek;
    case EIO:
      return hardIO;
    case EMLINK:
      return directoryFull;
    default:
      return generic;
  }
}

// A read-only target wins over any error number. Otherwise ENOSPC gives diskFull, while 0 (none)
// and an unlisted number (generic) both give hardIO, so a failed write is never reported as "No
// error occurred."
CFileException::Cause CFileException::WriteFailureCause(bool targetReadOnly, int osError) {
  if (targetReadOnly)
    return readOnly;
  const Cause cause = OsErrorToCause(osError);
  return cause == none || cause == generic ? hardIO : cause;
}

// The error number comes in by value, so the file queries below cannot disturb it even if they
// change errno. The state of the target is read now, after the failure, not at the time of the
// failed call.
CFileException CFileException::WriteFailure(const QString& path, int osError, bool openFailed) {
  const QFileInfo target(path);
  // A missing file also counts as not writable, so exists() is needed to keep a new file from
  // being called read-only. The local flag hides the enumerator of the same name in the rest of
  // this function.
  const bool readOnly = target.exists() && !target.isWritable();
  // Without this case an open that failed with errno 0 would pass through none and end as hardIO,
  // a hardware error. With ENOENT, for example, the test fails and the cause becomes fileNotFound.
  if (!readOnly && osError == 0 && openFailed)
    return CFileException(accessDenied, path);
  return CFileException(WriteFailureCause(readOnly, osError), path);
}

// Every named cause has its own case and there is no default; generic, or a value outside the
// enumeration, reaches the general text at the end. The texts for none and removeCurrentDir leave
// out the file name.
QString CFileException::GetErrorMessage() const {
  const QString name = QuotedName(m_fileName);
  switch (m_cause) {
    case none:
      return QStringLiteral("No error occurred.");
    case fileNotFound:
      return QStringLiteral("The file%1 was not found.").arg(name);
    case badPath:
      return QStringLiteral("The path of the file%1 is not valid.").arg(name);
    case tooManyOpenFiles:
      return QStringLiteral("The file%1 could not be opened: too many files are open.").arg(name);
    case accessDenied:
      return QStringLiteral("Access to the file%1 was denied.").arg(name);
    case invalidFile:
      return QStringLiteral("The file%1 is not open or not valid.").arg(name);
    case removeCurrentDir:
      return QStringLiteral("The current folder cannot be removed.");
    case directoryFull:
      return QStringLiteral("The file%1 could not be created: the folder is full.").arg(name);
    case badSeek:
      return QStringLiteral("The position in the file%1 could not be set.").arg(name);
    case hardIO:
      return QStringLiteral("A hardware error occurred while accessing the file%1.").arg(name);
    case sharingViolation:
      return QStringLiteral("The file%1 is in use by another program.").arg(name);
    case lockViolation:
      return QStringLiteral("The file%1 is locked.").arg(name);
    case diskFull:
      return QStringLiteral("The disk is full: the file%1 could not be written.").arg(name);
    case endOfFile:
      return QStringLiteral("The end of the file%1 was reached too early.").arg(name);
    case readOnly:
      return QStringLiteral("The file%1 is read-only: it could not be written.").arg(name);
    case fileTooLarge:
      return QStringLiteral("The file%1 could not be written: it would be larger than the file size limit allows.")
          .arg(name);
    case generic:
      break;
  }
  return QStringLiteral("An error occurred while accessing the file%1.").arg(name);
}

CArchiveException::CArchiveException(Cause cause, const QString& fileName)
    : m_cause(cause), m_fileName(fileName) {}

// The enumerators are this class's own: readOnly here means an archive opened for loading, not a
// write-protected file as in CFileException. A bad index is told to the user simply as an invalid
// format.
QString CArchiveException::GetErrorMessage() const {
  const QString name = QuotedName(m_fileName);
  switch (m_cause) {
    case none:
      return QStringLiteral("No error occurred.");
    case readOnly:
      return QStringLiteral("The file%1 is open for reading and cannot be written.").arg(name);
    case endOfFile:
      return QStringLiteral("The file%1 ended before all of its data was read.").arg(name);
    case writeOnly:
      return QStringLiteral("The file%1 is open for writing and cannot be read.").arg(name);
    case badIndex:
      return QStringLiteral("The file%1 has an invalid format.").arg(name);
    case badClass:
      return QStringLiteral("The file%1 holds an object of an unexpected type.").arg(name);
    case badSchema:
      return QStringLiteral("The file%1 holds an object of an unsupported version.").arg(name);
    case generic:
      break;
  }
  return QStringLiteral("An error occurred while reading or writing the file%1.").arg(name);
}

CInvalidArgException::CInvalidArgException(const QString& detail) : m_detail(detail) {}

// Without a detail the shorter sentence is used, so no text ends in a dangling colon.
QString CInvalidArgException::GetErrorMessage() const {
  if (m_detail.isEmpty())
    return QStringLiteral("An invalid argument was encountered.");
  return QStringLiteral("An invalid argument was encountered: %1").arg(m_detail);
}

// The text is settled here once, and GetErrorMessage only hands it back. A code without a case,
// such as 2, leaves it empty, so what() is then an empty string and a handler has to build its
// text from GetCode and GetPath.
CVTDException::CVTDException(int code, const QString& path) : m_code(code), m_path(path) {
  switch (code) {
    case 0:
      m_message = QStringLiteral("No error reported");
      break;
    case 1:
      m_message = QStringLiteral("I cannot read that version.");
      break;
    case 3:
    case 6:
    case 9:
      m_message = QStringLiteral("The file is not a valid Trelvar drawing file.");
      break;
    case 7:
    case 10:
      m_message = QStringLiteral("The file is not a valid Trelvar component file.");
      break;
    case 11:
      m_message = QStringLiteral("This is a Trelvar v3.0 drawing file.\nIt must be Saved As v2.0.");
      break;
    default:
      break;  // the caller shows its own text with the path
  }
}

QString CVTDException::GetErrorMessage() const {
  return m_message;
}

CDrawObjectException::CDrawObjectException(int code) : m_code(code) {}

// The code is a plain int, so unknownError and any number outside the enumeration share the
// default text.
QString CDrawObjectException::GetErrorMessage() const {
  switch (m_code) {
    case loadError:
      return QStringLiteral("Error loading file.");
    case saveError:
      return QStringLiteral("Error saving file.");
    default:
      return QStringLiteral("Unknown error.");
  }
}
