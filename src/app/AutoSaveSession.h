// The auto-save copies of one run of the program. Each run has a folder of
// its own in the user's data folder, held by a lock file while the run lasts:
// it keeps the copies of the run's untitled drawings and the list of every
// copy the run wrote. A lock whose process is gone marks a run that did not
// end cleanly, so the next start can offer what it left; a lock another
// running copy holds is left alone.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QLockFile;

class AutoSaveSession {
public:
  // A drawing whose copies an ended run left: the newest one is offered.
  struct LeftCopy {
    QString drawing;     // the drawing's path; empty for an untitled drawing
    QString name;        // what its tab showed: the path, or "Untitled"
    QString copy;        // its newest copy
    QDateTime saved;     // when that copy was written
    QStringList copies;  // every copy of it that was listed, the newest too
    // The newest copy stayed because the user kept it for later at a start
    // before, and no run that did not end cleanly has listed it since.
    bool keptForLater = false;
  };

  // Starts a run's folder in `root` (created when missing) and takes its lock.
  explicit AutoSaveSession(const QString& root);
  // Gives the lock back and leaves the files, as a run that ends without
  // EndCleanly does: the next start finds them.
  ~AutoSaveSession();
  AutoSaveSession(const AutoSaveSession&) = delete;
  AutoSaveSession& operator=(const AutoSaveSession&) = delete;

  // The session of the running program, which the application installs
  // while it runs; null otherwise (headless runs and tests pass their own).
  [[nodiscard]] static AutoSaveSession* OfRun();
  static void SetOfRun(AutoSaveSession* session);

  // The run's folder could be made and locked.
  [[nodiscard]] bool IsStarted() const { return m_lock != nullptr; }
  // Where this run's untitled drawings are copied; ends in one '/'.
  [[nodiscard]] QString Folder() const { return m_folder; }
  // The name of the run's nth untitled drawing: "Untitled", "Untitled 2", ...
  [[nodiscard]] static QString UntitledName(int serial);
  // A number for one more untitled drawing of this run, from 1.
  int NextUntitledSerial() { return ++m_untitled; }

  // Lists a copy just written of the drawing (its path, or its untitled
  // name). The list is on disk before this returns true.
  bool NoteCopy(const QString& copy, const QString& drawing);

  // Takes over the folders of the runs that did not end cleanly and answers,
  // newest first, each drawing's newest copy that is still there. A saved
  // drawing's copy that is not newer than the drawing is not among them.
  // Taken folders stay until EndCleanly: a crash of this run leaves them for
  // the next start again.
  std::vector<LeftCopy> ClaimLeftCopies();
  // The user threw the copy away: every listed copy of its drawing goes.
  static void Discard(const LeftCopy& left);
  // The user keeps the copy for later: the clean end leaves it listed, so
  // the next start offers it again.
  void KeepForLater(const LeftCopy& left);

  // The run's untitled drawing of that name was saved under savedAs: its
  // copies leave the list and the folder, as none holds more than the file.
  // Nothing changes (false) when the file is missing or a copy is newer.
  bool ForgetUntitled(const QString& name, const QString& savedAs);

  // The run ends cleanly: its folder and the folders it took over go, with
  // the untitled drawings' copies and the lists, but for the copies kept for
  // later, which stay listed in their folders, marked as kept. Copies of
  // saved drawings in their own backup folders stay, as every auto-save
  // leaves them.
  void EndCleanly();

private:
  struct Claimed {
    QString folder;
    std::unique_ptr<QLockFile> lock;
  };

  QString m_root;
  QString m_folder;
  std::unique_ptr<QLockFile> m_lock;
  std::vector<Claimed> m_claimed;
  QStringList m_listed;  // pairs of copy and drawing, as the list file holds them
  QStringList m_kept;    // copies kept for later
  int m_untitled = 0;
};

// Installs a session as the run's while it lives, then puts the previous back.
class AutoSaveRunScope {
public:
  explicit AutoSaveRunScope(AutoSaveSession* session) : m_previous(AutoSaveSession::OfRun()) {
    AutoSaveSession::SetOfRun(session);
  }
  ~AutoSaveRunScope() { AutoSaveSession::SetOfRun(m_previous); }
  AutoSaveRunScope(const AutoSaveRunScope&) = delete;
  AutoSaveRunScope& operator=(const AutoSaveRunScope&) = delete;

private:
  AutoSaveSession* m_previous;
};
