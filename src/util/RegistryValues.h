// Environment values of the program in the registry store: texts and integers
// under the environment root, and whole keys (exists, delete, save, copy).
#pragma once

#include <QString>

// The current version's key and its environment root. Relative functions put
// their sub-key directly behind the environment root ("Updates" names
// ...\Environment\Updates); absolute ones take the whole key path.
inline const QString kRegistryRoot = QStringLiteral("Software\\Trelvar Application\\ZNW11\\");
inline const QString kEnvironmentRoot = kRegistryRoot + QStringLiteral("Environment\\");

// A value of this many bytes or more (terminator included) cannot be read and
// counts as missing.
inline constexpr int kRegValueBufferSize = 255;

// The registry's top keys. The store holds the current user's keys only; the
// others read as missing.
enum class RegistryRootKey { CurrentUser, LocalMachine };

// Texts. The value named by the empty text is the key's default value.
QString ReadRegString(const QString& subKey, const QString& valueName, const QString& defaultText);
QString ReadRegStringAt(const QString& keyPath, const QString& valueName, const QString& defaultText);
QString ReadRegStringFrom(RegistryRootKey root, const QString& keyPath, const QString& valueName);
// Creates the key when missing; does nothing when it cannot be created.
void WriteRegString(const QString& key, const QString& valueName, const QString& text, bool relative);

// Integers, relative to the environment root, stored as decimal text and read
// like the C library's atoi (a text that holds no number reads as 0).
void WriteRegKeyInt(const QString& subKey, int value);
void WriteRegInt(const QString& subKey, const QString& valueName, int value);
QString ReadRegIntText(const QString& subKey, const QString& valueName, int defaultValue);
int ReadRegKeyInt(const QString& subKey);
int ReadRegInt(const QString& subKey, const QString& valueName);
int ReadRegKeyIntDefault(const QString& subKey, int defaultValue);
int ReadRegIntDefault(const QString& subKey, const QString& valueName, int defaultValue);

// Whole keys, paths given whole.
bool RegKeyExists(const QString& keyPath);
bool DeleteRegKey(const QString& keyPath);
// Writes the key with its sub-keys to the file in the store's own text form,
// under their full paths; an existing file is replaced only after the whole
// text was written. A missing key is created first with an empty default value.
bool SaveRegKeyToFile(const QString& keyPath, const QString& filePath);
// Copies the source's values and sub-keys into the key named targetName below
// the target parent (the parent itself for an empty name). A key copied into
// one of its own sub-keys is copied once, without the new sub-key. 0 on
// success, else an error code of the registry's kind.
int CopyRegTree(const QString& sourcePath, const QString& targetParentPath, const QString& targetName);
// Creates the target with an empty default value and copies the source into it.
bool CopyRegKey(const QString& sourcePath, const QString& targetPath);

// Whether settings of an older version are stored beside the current ones.
bool HasOlderVersionKeys();
void DeleteOldDialogSettings();
// No user account control on Linux.
bool IsUacEnabled();
