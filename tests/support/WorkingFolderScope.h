// The process's working folder moved for one scope and put back at its end,
// for tests that show a path is never taken from it.
#pragma once

#include <QDir>
#include <QString>

class WorkingFolderScope {
public:
  explicit WorkingFolderScope(const QString& folder)
      : m_before(QDir::currentPath()), m_moved(QDir().mkpath(folder) && QDir::setCurrent(folder)) {}
  ~WorkingFolderScope() { QDir::setCurrent(m_before); }
  WorkingFolderScope(const WorkingFolderScope&) = delete;
  WorkingFolderScope& operator=(const WorkingFolderScope&) = delete;

  [[nodiscard]] bool IsMoved() const { return m_moved; }

private:
  QString m_before;
  bool m_moved;
};
