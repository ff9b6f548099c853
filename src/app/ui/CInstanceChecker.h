// The guard that limits how many copies of the program run at once: each copy
// holds one numbered lock file in a folder of the user's, and listens in the
// user's private runtime folder for a later copy that finds no free slot and
// asks it to come to the front.
#pragma once

#include <QLockFile>
#include <QString>

#include <functional>
#include <memory>

class QLocalServer;

class CInstanceChecker {
public:
  // The lock files live in `folder` (created when missing); empty: the
  // configuration folder's "Instances/". The sockets live in `runtimeFolder`,
  // which must be private to the user; empty: the user's runtime folder.
  explicit CInstanceChecker(const QString& folder = QString(), const QString& runtimeFolder = QString());
  ~CInstanceChecker();
  CInstanceChecker(const CInstanceChecker&) = delete;
  CInstanceChecker& operator=(const CInstanceChecker&) = delete;

  // Takes the first free slot of `limit` and answers how many copies run,
  // this one included: limit + 1 when every slot is held by a running copy.
  int Check(int limit);
  [[nodiscard]] int Count() const { return m_count; }
  // The slot this copy holds; -1 when refused.
  [[nodiscard]] int Slot() const { return m_slot; }
  // No other copy was running when this one started.
  [[nodiscard]] bool IsFirstCopy() const { return m_first; }
  // While this copy holds a slot, a later copy that is refused calls `raise`.
  // Answers why it cannot listen (in the system's words), empty when it does.
  QString ListenForRestore(std::function<void()> raise);
  // Asks a running copy to bring its window to the front; true when one heard.
  bool RestoreFoundWindow() const;
  // Gives the slot back (also done on destruction).
  void Release();

private:
  // The socket's path in the runtime folder.
  [[nodiscard]] QString ServerName(int slot) const;
  [[nodiscard]] QString LockPath(int slot) const;
  // The lock file exists and its process still runs; the file is not touched.
  static bool IsHeldByRunningCopy(const QString& path);

  QString m_folder;
  QString m_runtimeFolder;
  int m_limit = 0;
  int m_slot = -1;
  int m_count = 0;
  bool m_first = false;
  std::unique_ptr<QLockFile> m_lock;
  std::unique_ptr<QLocalServer> m_server;
};
