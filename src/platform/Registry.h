// The registry store in place of the current user's registry: keys with named
// and default string values, kept as a text file in the configuration folder.
#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace tv {

// Paths use '\' between key names ("Software\Trelvar Application\ZNW11");
// empty parts are ignored, so a root text ending in '\' may be joined with a
// sub-key directly and the empty path is the top of the store. Key and value
// names match without regard to case and keep the case they were created with.
// The value named by the empty text is the key's default value.
//
// A store on a file saves it when asked (Save()); with SetSaveAfterChange(true)
// every change is written at once (DeferSave bundles several into one write).
class Registry {
public:
  // An empty file path gives a store that lives in memory only.
  explicit Registry(QString filePath = QString());
  ~Registry();
  Registry(const Registry&) = delete;
  Registry& operator=(const Registry&) = delete;

  // File name of the program-wide store in the configuration folder.
  static QString ProgramFileName() { return QStringLiteral("Registry.txt"); }

  [[nodiscard]] const QString& FilePath() const { return m_filePath; }

  // Replaces the contents with the file's. A missing file gives an empty store
  // and true. A damaged file loads every line that can be read and returns
  // false; the damaged file is copied beside itself (".damaged") before the
  // next save replaces it.
  bool Load();
  // Writes the whole store to a temporary file beside the target and renames
  // it over the target only when everything was written; false (old file
  // kept) otherwise.
  bool Save();
  // Why the last Load or Save failed; empty after a clean one.
  [[nodiscard]] const QString& ErrorText() const { return m_errorText; }
  [[nodiscard]] bool IsModified() const { return m_modified; }

  void SetSaveAfterChange(bool on) { m_saveAfterChange = on; }
  [[nodiscard]] bool SavesAfterChange() const { return m_saveAfterChange; }

  // Creates the key and every missing parent. False for a key name holding a
  // line break, which the store file cannot keep, and for a key nested deeper
  // than 512 levels (the file reader leaves such keys out, and a copy that
  // would nest deeper is refused).
  bool CreateKey(const QString& path);
  [[nodiscard]] bool KeyExists(const QString& path) const;
  // Deletes the key with all its sub-keys and values; false when it does not
  // exist or is the top of the store.
  bool DeleteKey(const QString& path);
  // Copies the source's values and sub-keys into the target, which is created
  // when missing; values of the same name are replaced, others kept. A target
  // inside the source receives exactly one copy of the source as it was.
  bool CopyKey(const QString& sourcePath, const QString& targetPath);
  [[nodiscard]] QStringList SubKeyNames(const QString& path) const;

  // Values of a key; the empty name is the default value. Writing creates the
  // key. Changes return whether the store changed (or already held the value).
  [[nodiscard]] std::optional<QString> ReadValue(const QString& path, const QString& name) const;
  bool WriteValue(const QString& path, const QString& name, const QString& data);
  bool DeleteValue(const QString& path, const QString& name);
  // Value names in case-insensitive order; "" stands for a set default value.
  [[nodiscard]] QStringList ValueNames(const QString& path) const;

  // Holds the saves after change back while it lives, then saves once when
  // anything changed.
  class DeferSave {
  public:
    explicit DeferSave(Registry& registry);
    ~DeferSave();
    DeferSave(const DeferSave&) = delete;
    DeferSave& operator=(const DeferSave&) = delete;

  private:
    Registry& m_registry;
  };

  struct Key;

private:
  [[nodiscard]] Key* Find(const QString& path) const;
  Key* FindOrCreate(const QString& path, bool* created = nullptr);
  void Changed();
  bool KeepDamagedFile();

  QString m_filePath;
  std::unique_ptr<Key> m_root;
  QString m_errorText;
  bool m_modified = false;
  bool m_saveAfterChange = false;
  bool m_fileNotFullyLoaded = false;
  int m_deferDepth = 0;
};

// The program-wide store: the one installed by a RegistryScope, else the
// store on ConfigFolder() + "Registry.txt", loaded on first use and saved
// after every change.
Registry& ProgramRegistry();

// Makes a test's store the program-wide one while it lives.
class RegistryScope {
public:
  explicit RegistryScope(Registry& registry);
  ~RegistryScope();
  RegistryScope(const RegistryScope&) = delete;
  RegistryScope& operator=(const RegistryScope&) = delete;

private:
  Registry* m_previous;
};

}  // namespace tv
