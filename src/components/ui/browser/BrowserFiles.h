// The browser's model of the files of one folder: one BrowserFile per file,
// shared between the list of all files and the list being shown, and the
// ordered set with its sort and find.
#pragma once

#include <QString>
#include <QtGlobal>

#include <memory>
#include <vector>

class BrowserFile {
public:
  BrowserFile(const QString& fullPath, bool hatchMode);

  [[nodiscard]] const QString& Name() const { return m_name; }
  [[nodiscard]] const QString& FullPath() const { return m_fullPath; }
  [[nodiscard]] const QString& TypeName() const { return m_typeName; }
  [[nodiscard]] bool IsNative() const { return m_native; }
  void SetNative(bool native) { m_native = native; }

  // Stat values are read on first use and kept; a file of 0 bytes is read
  // again at every call.
  [[nodiscard]] qint64 Size();
  [[nodiscard]] qint64 ModifiedTime();
  void ReadFileStat();
  // Forgets the stat values so the next use reads the disk again.
  void Refresh();

  // "%i KB" of (size + 1024) / 1024.
  [[nodiscard]] QString FormatSize();
  // The system's short date and time, in local time.
  [[nodiscard]] QString FormatModified();
  // The type column's text; false, nothing changed, for an empty path.
  bool SetTypeName();
  // The name becomes newName; with updatePath the path follows it.
  void Rename(const QString& newName, bool updatePath);
  // "<folder>/Thumbnails/<base>_<ext>.mtn"; empty when it cannot be formed.
  [[nodiscard]] QString ThumbnailPath() const;

  // Set by the list once it tried to make the thumbnail.
  bool thumbnailTried = false;

private:
  QString m_name;
  QString m_fullPath;
  QString m_typeName;
  qint64 m_size = 0;
  qint64 m_modified = 0;
  bool m_native = false;
  bool m_hatchMode = false;
};

using BrowserFilePtr = std::shared_ptr<BrowserFile>;

enum class BrowserSortKey { kName = 1, kSize = 2, kType = 3, kModified = 4 };
enum class BrowserSortOrder { kAscending = 1, kDescending = 2 };

// Find flags: the low 16 bits choose the text compared.
inline constexpr int kFindName = 1;
inline constexpr int kFindFullPath = 2;
inline constexpr int kFindSize = 4;
inline constexpr int kFindDate = 8;
inline constexpr int kFindPrefix = 0x10000;
inline constexpr int kFindMatchCase = 0x20000;
inline constexpr int kFindWrap = 0x40000;

class BrowserFileSet {
public:
  explicit BrowserFileSet(bool nativeOnly = false) : m_nativeOnly(nativeOnly) {}

  // Makes a file and keeps it when it passes the type check (and, for a
  // native-only set, is native); null when refused.
  BrowserFilePtr AddNew(const QString& fullPath, bool hatchMode);
  BrowserFilePtr Add(BrowserFilePtr file, bool typeCheck);
  [[nodiscard]] BrowserFilePtr At(qsizetype index) const;
  [[nodiscard]] qsizetype IndexOf(const BrowserFile* file) const;
  [[nodiscard]] qsizetype IndexOfPath(const QString& fullPath) const;
  bool RemoveAt(qsizetype index);
  bool Remove(const BrowserFile* file);
  void RemoveAll() { m_files.clear(); }
  [[nodiscard]] qsizetype Size() const { return qsizetype(m_files.size()); }

  // Sorts by the key and order; each one that is 0 keeps the last one given
  // (shared by every set for the whole run).
  void Sort(int order, int key);
  [[nodiscard]] static BrowserSortKey CurrentKey();
  [[nodiscard]] static BrowserSortOrder CurrentOrder();
  // The first match at or after start; -1 when none (with kFindWrap the
  // search then runs again from the first file).
  [[nodiscard]] qsizetype Find(qsizetype start, const QString& text, int flags) const;

private:
  bool m_nativeOnly = false;
  std::vector<BrowserFilePtr> m_files;
};

// Whether a comes before b under the key: every key breaks ties by the name
// folded to one case, so the ordering is strict and weak.
[[nodiscard]] bool BrowserFileBefore(BrowserFile& a, BrowserFile& b, BrowserSortKey key);
