// Environment values and whole keys on the program-wide registry store.
#include "util/RegistryValues.h"

#include "platform/Registry.h"
#include "platform/Windows1252.h"
#include "util/NumberText.h"

#include <QStringList>

#include <optional>

namespace {

// Error codes of CopyRegTree, the registry's own numbers.
constexpr int kErrorFileNotFound = 2;
constexpr int kErrorCannotCreate = 1010;  // the registry's "bad key"

const QString kProductRoot = QStringLiteral("Software\\Trelvar Application\\");

// The stored value as the registry's 255-byte read buffer returns it: values
// that do not fit, terminator included, are missing.
std::optional<QString> ReadFitting(const QString& keyPath, const QString& valueName) {
  std::optional<QString> value = tv::ProgramRegistry().ReadValue(keyPath, valueName);
  if (value && Windows1252::EncodedSize(*value) + 1 >= kRegValueBufferSize)
    return std::nullopt;
  return value;
}

void CopyValuesAndKeys(const tv::Registry& from, tv::Registry& to, const QString& path) {
  for (const QString& name : from.ValueNames(path))
    to.WriteValue(path, name, from.ReadValue(path, name).value_or(QString()));
  if (from.ValueNames(path).isEmpty())
    to.CreateKey(path);
  for (const QString& sub : from.SubKeyNames(path))
    CopyValuesAndKeys(from, to, path + QLatin1Char('\\') + sub);
}

}  // namespace

QString ReadRegString(const QString& subKey, const QString& valueName, const QString& defaultText) {
  return ReadRegStringAt(kEnvironmentRoot + subKey, valueName, defaultText);
}

QString ReadRegStringAt(const QString& keyPath, const QString& valueName, const QString& defaultText) {
  return ReadFitting(keyPath, valueName).value_or(defaultText);
}

QString ReadRegStringFrom(RegistryRootKey root, const QString& keyPath, const QString& valueName) {
  if (root != RegistryRootKey::CurrentUser)
    return QString();
  return ReadFitting(keyPath, valueName).value_or(QString());
}

void WriteRegString(const QString& key, const QString& valueName, const QString& text, bool relative) {
  tv::ProgramRegistry().WriteValue(relative ? kEnvironmentRoot + key : key, valueName, text);
}

void WriteRegKeyInt(const QString& subKey, int value) {
  WriteRegString(subKey, QString(), QString::number(value), true);
}

void WriteRegInt(const QString& subKey, const QString& valueName, int value) {
  WriteRegString(subKey, valueName, QString::number(value), true);
}

QString ReadRegIntText(const QString& subKey, const QString& valueName, int defaultValue) {
  return ReadRegString(subKey, valueName, QString::number(defaultValue));
}

int ReadRegKeyInt(const QString& subKey) {
  return ReadRegIntDefault(subKey, QString(), 0);
}

int ReadRegInt(const QString& subKey, const QString& valueName) {
  return ReadRegIntDefault(subKey, valueName, 0);
}

int ReadRegKeyIntDefault(const QString& subKey, int defaultValue) {
  return ReadRegIntDefault(subKey, QString(), defaultValue);
}

int ReadRegIntDefault(const QString& subKey, const QString& valueName, int defaultValue) {
  const std::optional<QString> value = ReadFitting(kEnvironmentRoot + subKey, valueName);
  return value ? LeadingInteger(*value) : defaultValue;
}

bool RegKeyExists(const QString& keyPath) {
  return tv::ProgramRegistry().KeyExists(keyPath);
}

bool DeleteRegKey(const QString& keyPath) {
  return tv::ProgramRegistry().DeleteKey(keyPath);
}

bool SaveRegKeyToFile(const QString& keyPath, const QString& filePath) {
  tv::Registry& registry = tv::ProgramRegistry();
  if (!registry.KeyExists(keyPath) && !registry.WriteValue(keyPath, QString(), QString()))
    return false;
  tv::Registry saved(filePath);
  CopyValuesAndKeys(registry, saved, keyPath);
  return saved.Save();
}

int CopyRegTree(const QString& sourcePath, const QString& targetParentPath, const QString& targetName) {
  tv::Registry& registry = tv::ProgramRegistry();
  if (!registry.KeyExists(sourcePath) || !registry.KeyExists(targetParentPath))
    return kErrorFileNotFound;
  const QString target =
      targetName.isEmpty() ? targetParentPath : targetParentPath + QLatin1Char('\\') + targetName;
  return registry.CopyKey(sourcePath, target) ? 0 : kErrorCannotCreate;
}

bool CopyRegKey(const QString& sourcePath, const QString& targetPath) {
  tv::Registry& registry = tv::ProgramRegistry();
  tv::Registry::DeferSave oneSave(registry);
  if (!registry.WriteValue(targetPath, QString(), QString()))
    return false;
  return CopyRegTree(sourcePath, targetPath, QString()) == 0;
}

bool HasOlderVersionKeys() {
  static const QStringList kOlder = {"BOGUSTEST", "ZNW8", "ZNW7", "ZNW6", "ZNW5", "ZNW4", "ZNW3", "ZNW2"};
  for (const QString& version : kOlder) {
    if (RegKeyExists(kProductRoot + version))
      return true;
  }
  return false;
}

void DeleteOldDialogSettings() {
  DeleteRegKey(kProductRoot + QStringLiteral("ZNW9\\Environment\\Dialog"));
}

bool IsUacEnabled() {
  return false;
}
