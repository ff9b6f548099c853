// Saving and restoring environments.
#include "config/EnvironmentFiles.h"

#include "config/CConfiguration.h"
#include "util/PathHelpers.h"

#include <QFileInfo>

namespace {

// A function-local static, built at first use, holds the one name that the getter, the setter and
// both file functions share.
QString& CurrentFile() {
  static QString file = QStringLiteral("Trelvar");
  return file;
}

}  // namespace

QString CurrentEnvironmentFile() {
  return CurrentFile();
}

void SetCurrentEnvironmentFile(const QString& path) {
  CurrentFile() = path;
}

// The text may stand anywhere in the path and in any letter case.
bool IsFactoryEnvironmentName(const QString& path) {
  return path.contains(QLatin1String("reset-cfg"), Qt::CaseInsensitive);
}

bool SaveEnvironmentFile(CConfiguration& configuration, QString& path, const QString& folder, QString& error) {
  // The caller's path is completed in place, so it comes back with folder and extension even when
  // the save then fails.
  CompleteFilePath(folder, path, QStringLiteral(".cfg"));
  if (!configuration.OnSaveDocument(path)) {
    error = configuration.LastSaveError.isEmpty() ? QStringLiteral("The file cannot be written.")
                                                  : configuration.LastSaveError;
    return false;
  }
  if (!IsFactoryEnvironmentName(path))
    SetCurrentEnvironmentFile(path);
  return true;
}

bool RestoreEnvironmentFile(CConfiguration& configuration, const QString& path, QString& error) {
  if (!QFileInfo(path).isFile()) {
    error = QStringLiteral("File not found");
    return false;
  }
  if (!configuration.OnOpenDocument(path)) {
    error = configuration.LastReadError.isEmpty() ? QStringLiteral("The file cannot be read.")
                                                  : configuration.LastReadError;
    return false;
  }
  // The name in use changes only after a successful read, so a failed restore leaves the earlier
  // environment current.
  if (!IsFactoryEnvironmentName(path)) {
    SetCurrentEnvironmentFile(path);
    return true;
  }
  // The factory settings become the main configuration file.
  QString main = QStringLiteral("Trelvar.cfg");
  CompleteFilePath(configuration.GetCfgPath(), main, QStringLiteral(".cfg"));
  // The live configuration already holds the factory settings here, so a false answer from this
  // step does not mean that nothing changed.
  if (!configuration.OnSaveDocument(main)) {
    error = QStringLiteral("The factory settings were read but cannot be written to %1: %2")
                .arg(main, configuration.LastSaveError);
    return false;
  }
  return true;
}
