// Saving and importing the toolbar transfer file.
#include "settings/toolbars/ToolbarTransfer.h"

#include "platform/Registry.h"
#include "util/RegistryValues.h"

#include <QFile>
#include <QFileInfo>

namespace {

constexpr qint64 kLargestTransferFile = 16 * 1024 * 1024;

bool IsInside(const QString& path, const QString& key) {
  return path.compare(key, Qt::CaseInsensitive) == 0 || path.startsWith(key + u'\\', Qt::CaseInsensitive);
}

// Every key path below (and including) the path.
void CollectKeys(const tv::Registry& store, const QString& path, QStringList& keys) {
  keys.push_back(path);
  for (const QString& name : store.SubKeyNames(path))
    CollectKeys(store, path.isEmpty() ? name : path + u'\\' + name, keys);
}

}  // namespace

QString ToolbarRegistryKey() {
  return kRegistryRoot + QStringLiteral("Toolbars");
}

bool SaveToolbarTransferFile(const QString& path) {
  if (QFileInfo::exists(path))
    return false;
  if (SaveRegKeyToFile(ToolbarRegistryKey(), path))
    return true;
  QFile::remove(path);
  return false;
}

ToolbarImportResult ImportToolbarTransferFile(const QString& path) {
  const QString name = QFileInfo(path).fileName();
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return {false, QStringLiteral("Cannot open %1: %2").arg(name, file.errorString())};
  if (file.size() > kLargestTransferFile)
    return {false, QStringLiteral("%1 is not a toolbar transfer file. Nothing was changed.").arg(name)};
  if (file.peek(4) == "regf")
    return {false, QStringLiteral("%1 is a Windows registry hive, which cannot be read here. Export the toolbars "
                                  "again with /TRANSFERTOOLBARS on this version. Nothing was changed.")
                       .arg(name)};
  file.close();

  tv::Registry transferred(path);
  const QString key = ToolbarRegistryKey();
  bool onlyToolbars = transferred.Load();
  QStringList keys;
  CollectKeys(transferred, QString(), keys);
  bool holdsToolbars = false;
  for (const QString& k : keys) {
    if (k.isEmpty())
      continue;
    const bool inside = IsInside(k, key);
    holdsToolbars = holdsToolbars || inside;
    // Keys above the toolbar key only lead to it.
    if (!inside && !IsInside(key, k))
      onlyToolbars = false;
    if (!inside && IsInside(key, k) && !transferred.ValueNames(k).isEmpty())
      onlyToolbars = false;
  }
  if (!holdsToolbars || !onlyToolbars)
    return {false, QStringLiteral("%1 is not a toolbar transfer file. Nothing was changed.").arg(name)};

  tv::Registry& registry = tv::ProgramRegistry();
  tv::Registry::DeferSave oneSave(registry);
  for (const QString& k : keys) {
    if (!IsInside(k, key))
      continue;
    registry.CreateKey(k);
    for (const QString& value : transferred.ValueNames(k)) {
      if (const std::optional<QString> data = transferred.ReadValue(k, value))
        registry.WriteValue(k, value, *data);
    }
  }
  return {true, QStringLiteral("The toolbars of %1 were taken in. Exit and relaunch to see them.").arg(name)};
}
