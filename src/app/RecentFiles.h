// The recent-file list: the nine drawings opened or saved last, newest first,
// kept in the program's registry store under "Recent File List" as "File1"
// to "File9".
#pragma once

#include <QString>
#include <QStringList>

namespace tv {
class Registry;
}

inline constexpr int kRecentFileCount = 9;
// Menu ids of the entries 1 to 9.
inline constexpr int kFirstRecentFileId = 57616;
inline constexpr int kLastRecentFileId = kFirstRecentFileId + kRecentFileCount - 1;

class CRecentFileList {
public:
  // On the program-wide store.
  CRecentFileList();
  explicit CRecentFileList(tv::Registry& registry) : m_registry(registry) {}

  // Puts the path at the top; an entry naming the same file moves up instead
  // of appearing twice, and the tenth falls off.
  void Add(const QString& path);
  // The entry at the index (0 the newest); empty past the end.
  [[nodiscard]] QString Name(int index) const;
  // Every entry, newest first, without gaps or empty texts.
  [[nodiscard]] QStringList Names() const;
  // Takes the entry out; the ones behind it move up.
  void Remove(int index);

private:
  void Store(const QStringList& names);

  tv::Registry& m_registry;
};

// The menu label of entry `index`: "&1 name" with the file name and its folder.
QString RecentFileMenuText(int index, const QString& path);
