// File operations of the browser.
#include "components/ui/browser/BrowserFileOps.h"

#include "app/CVantroDoc.h"
#include "components/ui/browser/FileDocument.h"
#include "components/ui/browser/Thumbnails.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QTemporaryFile>

namespace {

// Ignores case, so "PUMP.ZQC" counts as a component file like "pump.zqc".
bool EndsWithFolded(const QString& text, const char* tail) {
  return text.endsWith(QLatin1String(tail), Qt::CaseInsensitive);
}

bool IsComponentName(const QString& name) {
  return EndsWithFolded(name, ".zqc");
}

// Hashes the file as a stream, without loading it whole. An empty result means it could not be
// read, and callers must test for that before comparing.
QByteArray Digest(const QString& path) {
  QFile file(path);
  QCryptographicHash hash(QCryptographicHash::Sha256);
  if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file))
    return {};
  return hash.result();
}

// Across file systems a move is a copy that is checked before the source goes.
bool MoveFile(const QString& source, const QString& target) {
  // On the same volume a rename is enough, and it fails rather than overwrite an existing target.
  if (QStorageInfo(QFileInfo(source).absolutePath()) == QStorageInfo(QFileInfo(target).absolutePath()))
    return QFile::rename(source, target);
  if (!QFile::copy(source, target))
    return false;
  const QByteArray digest = Digest(source);
  // The test for empty comes first: two unreadable files would both give an empty digest and look
  // equal. On a mismatch the copy is removed and the source stays.
  if (digest.isEmpty() || Digest(target) != digest) {
    QFile::remove(target);
    return false;
  }
  return QFile::remove(source);
}

QString Join(const QString& folder, const QString& name) {
  // Avoids a doubled slash for a folder such as "/".
  return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

}  // namespace

bool IsDiskWritable(const QString& folder) {
  const QStorageInfo storage(folder);
  if (!storage.isValid() || !storage.isReady() || storage.isReadOnly())
    return false;
  // A volume that is mounted writable may still refuse this user or this folder, so a file is
  // really created. QTemporaryFile fills in a unique name and removes the file when it goes out of
  // scope.
  QTemporaryFile probe(Join(folder, QStringLiteral("disktest_XXXXXX.tmp")));
  return probe.open();
}

bool HasDiskSpace(const QString& folder, qint64 bytes) {
  if (!IsDiskWritable(folder))
    return false;
  const QStorageInfo storage(folder);
  return storage.bytesAvailable() >= bytes;
}

// Cuts an extension of exactly three characters: "Pump.zqc" gives "PUMP", but "part.json" stays
// whole as "PART.JSON" because its fourth character from the end is no dot.
QString DefinitionNameOf(const QString& fileName) {
  const qsizetype n = fileName.size();
  const bool threeLetters = n >= 4 && fileName[n - 4] == QLatin1Char('.');
  return (threeLetters ? fileName.left(n - 4) : fileName).toUpper();
}

// For "a.zqc" tries "Copy of a.zqc", then "Copy (1) of a.zqc", "Copy (2) of a.zqc" and so on. The
// name is only found free, not reserved.
QString FreeCopyPath(const QString& folder, const QString& name) {
  QString candidate = Join(folder, QStringLiteral("Copy of ") + name);
  for (int i = 1; QFileInfo::exists(candidate); ++i)
    candidate = Join(folder, QStringLiteral("Copy (%1) of %2").arg(i).arg(name));
  return candidate;
}

// Reads the file, renames the one definition in memory and writes everything back to the same
// path. Each false return comes with a message, and the checks before the write leave the file as
// it was.
bool RenameDefinitionInFile(const QString& path, const QString& oldName, const QString& newName,
                            QString& message) {
  // The order of these locals matters: they are destroyed in reverse, so the content read goes
  // first, then the former context is restored, and the document that hosted the reading goes
  // last.
  BrowserFileDocument document;
  BrowserFileContext context(GetDrawObjectContext(), document);
  ScopedDrawObjectContext scope(context);
  NativeFileContent content;
  NativeReadOptions options;
  options.withObjects = false;
  options.host = &document;
  const FileResult read = ReadNativeFile(path, content, options);
  if (!read) {
    message = QStringLiteral("Unable to load component ") + QDir::toNativeSeparators(path) +
              QStringLiteral(" for the following reason:\n") +
              (read.errors.empty() ? QString() : read.errors.front().text);
    return false;
  }
  CComponentDefinition* definition = content.definitions.Find(oldName);
  if (!definition) {
    message = QStringLiteral("Unable to find component named ") + oldName + QStringLiteral(" in file ") +
              QDir::toNativeSeparators(path) + QLatin1Char('.');
    return false;
  }
  // Finding the same definition is no clash: names made by DefinitionNameOf are in upper case, so
  // renaming "pump.zqc" to "Pump.zqc" asks for "PUMP" both times.
  if (content.definitions.Find(newName) && content.definitions.Find(newName) != definition) {
    message = QStringLiteral("The file already holds a component named ") + newName + QLatin1Char('.');
    return false;
  }
  definition->SetName(newName);
  NativeWriteInput input;
  input.type = CVantroDoc::kOwnComponentType;
  // Extents and stored text are carried over from the file just read, so the rewrite keeps them.
  input.extents = content.headerExtents;
  input.writerText = content.storedText;
  input.definitions = &content.definitions;
  input.host = &document;
  const FileResult written = WriteNativeFile(path, input);
  if (!written) {
    message = written.errors.empty() ? QStringLiteral("The component file could not be written.")
                                     : written.errors.front().text;
    return false;
  }
  return true;
}

// Copies or moves one file into a folder. A file left alone by choice comes back as ok and
// skipped, with the source as its path. The yesToAll flag belongs to the caller and is set here,
// so one answer holds for the remaining files of a batch.
FileOpOutcome CopyFileInto(const QString& source, const QString& folder, bool move, const AskOverwrite& ask,
                           bool& yesToAll) {
  FileOpOutcome outcome;
  const QString name = QFileInfo(source).fileName();
  QString target = Join(folder, name);
  bool newName = false;
  if (QFileInfo::exists(target)) {
    // Canonical paths resolve links, so this finds the same file under another spelling too.
    // Moving it onto itself is nothing to do; copying it makes a second file with a free name.
    if (QFileInfo(target).canonicalFilePath() == QFileInfo(source).canonicalFilePath()) {
      if (move) {
        outcome.ok = outcome.skipped = true;
        outcome.path = source;
        return outcome;
      }
      target = FreeCopyPath(folder, name);
      newName = true;
    } else if (!yesToAll) {
      // With no way to ask, an existing file counts as Cancel, which returns without setting ok or
      // a message.
      switch (ask ? ask(name) : OverwriteAnswer::kCancel) {
        case OverwriteAnswer::kCancel:
          return outcome;
        case OverwriteAnswer::kNo:
          outcome.ok = outcome.skipped = true;
          outcome.path = source;
          return outcome;
        case OverwriteAnswer::kYesToAll:
          yesToAll = true;
          break;
        case OverwriteAnswer::kYes:
          break;
      }
    }
  }
  const bool replacing = !newName && QFileInfo::exists(target);
  // The file being replaced stays until its successor stands whole.
  const QString staged = replacing ? FreeCopyPath(folder, QStringLiteral(".incoming ") + name) : target;
  const bool done = move ? MoveFile(source, staged) : QFile::copy(source, staged);
  if (!done) {
    outcome.message = QStringLiteral("Cannot %1 %2 to %3.")
                          .arg(move ? QStringLiteral("move") : QStringLiteral("copy"),
                               QDir::toNativeSeparators(source), QDir::toNativeSeparators(folder));
    return outcome;
  }
  if (replacing) {
    // The cached picture shows the file being replaced and would no longer fit.
    QFile::remove(ThumbnailCachePath(target));
    // QFile::rename does not overwrite, so the old file has to go just before the new one takes
    // its name. The staged file lies in the same folder, so this is a plain rename.
    if (!QFile::remove(target) || !QFile::rename(staged, target)) {
      if (move)
        MoveFile(staged, source);
      else
        QFile::remove(staged);
      outcome.message = QStringLiteral("Cannot replace ") + QDir::toNativeSeparators(target) + QLatin1Char('.');
      return outcome;
    }
  }
  if (move)
    QFile::remove(ThumbnailCachePath(source));
  if (newName && IsComponentName(name)) {
    // A component file's definition is named after the file, so a copy beside its source needs a
    // new one: "Copy of pump.zqc" changes "PUMP" to "COPY OF PUMP". If that fails, the copy is
    // removed again and the source is untouched.
    const QString oldDefinition = DefinitionNameOf(name);
    const QString newDefinition = DefinitionNameOf(QFileInfo(target).fileName());
    if (!RenameDefinitionInFile(target, oldDefinition, newDefinition, outcome.message)) {
      QFile::remove(target);
      return outcome;
    }
  }
  outcome.ok = true;
  outcome.path = target;
  return outcome;
}

FileOpOutcome RenameBrowserFile(const QString& path, const QString& newText) {
  FileOpOutcome outcome;
  const QFileInfo info(path);
  QString text = newText.trimmed();
  // A slash would turn the rename into a move to another folder, and the two dot names stand for
  // folders.
  if (text.isEmpty() || text.contains(QLatin1Char('/')) || text == QLatin1String(".") ||
      text == QLatin1String("..")) {
    outcome.message = QStringLiteral("The name \"%1\" is not a valid file name.").arg(newText);
    return outcome;
  }
  // Keeps the kind of file: "Pump.ZQC" renamed to "Valve" becomes "Valve.ZQC", with the extension
  // as it was spelled before, while "valve.zqc" is taken as typed.
  for (const char* extension : {".zqc", ".zqd"}) {
    if (EndsWithFolded(info.fileName(), extension)) {
      if (!EndsWithFolded(text, extension))
        text += info.fileName().right(4);
      break;
    }
  }
  const QString target = info.path() + QLatin1Char('/') + text;
  if (target == path) {
    outcome.ok = outcome.skipped = true;
    outcome.path = path;
    return outcome;
  }
  // Only a change of case may meet the same file on a folded file system.
  if (QFileInfo::exists(target) && QFileInfo(target).canonicalFilePath() != info.canonicalFilePath()) {
    outcome.message = QStringLiteral("Cannot rename %1: a file named %2 already exists.")
                          .arg(info.fileName(), text);
    return outcome;
  }
  if (!QFile::rename(path, target)) {
    outcome.message = QStringLiteral("Cannot rename %1 to %2.").arg(QDir::toNativeSeparators(path), text);
    return outcome;
  }
  QFile::remove(ThumbnailCachePath(path));
  if (IsComponentName(text)) {
    // The file already has its new name here, so the definition is looked up by the old file name
    // but in the new path. If it cannot be renamed, the file gets its old name back.
    if (!RenameDefinitionInFile(target, DefinitionNameOf(info.fileName()), DefinitionNameOf(text),
                                outcome.message)) {
      QFile::rename(target, path);
      return outcome;
    }
  }
  outcome.ok = true;
  outcome.path = target;
  return outcome;
}

FileOpOutcome DeleteToTrash(const QString& path) {
  FileOpOutcome outcome;
  QString trashed;
  // Without the data folder Qt can place the "trash" in the working folder.
  const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  // Tested from left to right: the data folder must be known and exist, or be created, before the
  // file is handed to the trash.
  if (data.isEmpty() || !QDir().mkpath(data) || !QFile::moveToTrash(path, &trashed)) {
    outcome.message = QStringLiteral("Cannot send %1 to the Trash.").arg(QDir::toNativeSeparators(path));
    return outcome;
  }
  QFile::remove(ThumbnailCachePath(path));
  outcome.ok = true;
  // The path answered is the place in the trash, not the one the file was deleted from.
  outcome.path = trashed;
  return outcome;
}
