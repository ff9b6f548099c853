// DrawingLockFile: the companion file "<drawing>.~ZQ" that tells other running
// copies of the program that a drawing is open here, and who holds it.
#pragma once

#include <QString>
#include <QUuid>

class DrawingLockFile {
public:
  static inline const QString kExtension = QStringLiteral(".~ZQ");

  // Who holds a lock, as its one line "<owner>:<detail>" says.
  struct Holder {
    QString owner;   // the first field, trimmed
    QString detail;  // the second field, " : " and the third field, each trimmed
  };

  // What an owner id made by MakeOwnerId says about the running copy.
  struct OwnerParts {
    qint64 processId = 0;
    QString host;
    QUuid uuid;
    bool valid = false;
  };

  // A new owner id "<process id>@<host>/<uuid>": unique per running copy
  // (and per document of one process), free of ':' so the line splits.
  static QString MakeOwnerId();
  static OwnerParts ParseOwnerId(const QString& owner);

  // The drawing's path with its extension replaced by ".~ZQ" (appended when
  // the name has none).
  static QString LockFileName(const QString& drawingPath);
  static bool Exists(const QString& drawingPath);

  // Creates the lock file exclusively (O_EXCL) with the line
  // "<owner>:<detail>\n". False when a lock file exists already (whoever
  // holds it) or cannot be created; an existing file is never touched.
  static bool Create(const QString& drawingPath, const QString& owner, const QString& detail);

  // The holder of the lock; false, with both fields empty, when there is no
  // lock file or it cannot be read.
  static bool Read(const QString& drawingPath, Holder& holder);

  // True when there is no lock file or it names the owner.
  static bool IsOwnedBy(const QString& drawingPath, const QString& owner);

  // Deletes the lock file only when it names the owner; true when deleted.
  static bool Release(const QString& drawingPath, const QString& owner);

  // Replaces a lock left by `staleOwner` (a copy that ended without
  // releasing it) with the owner's own; true when the owner now holds it.
  // The old file is moved aside first, so a lock another copy has just made
  // in its place is put back, never deleted.
  static bool TakeOver(const QString& drawingPath, const QString& staleOwner, const QString& owner,
                       const QString& detail);

  // False when the owner id names a process of this host that no longer runs:
  // the lock was left behind by a copy that ended without releasing it. An
  // owner of another host, or one that is not our id form, counts as running.
  static bool IsHolderRunning(const QString& owner);
};
