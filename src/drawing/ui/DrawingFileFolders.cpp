// The start folders and file types of the drawing load and save dialogs.
#include "drawing/ui/DrawingFileFolders.h"

#include "util/CommandIds.h"
#include "util/PathHelpers.h"
#include "util/RegistryValues.h"

#include <QDir>

namespace {

const QString kFoldersKey = QStringLiteral("Misc");
const QString kLastFolderValue = QStringLiteral("LastDrawingFolder");

// Filter positions of the save dialog's current-version list.
constexpr int kSaveDwgPosition = 2;
constexpr int kSaveDxfPosition = 3;

// Gives the folder exactly one slash at its end, which the prefix test in UserFileFolder relies
// on.
QString WithSlash(const QString& folder) {
  const QString clean = QDir::cleanPath(folder);
  return clean.endsWith(QLatin1Char('/')) ? clean : clean + QLatin1Char('/');
}

}  // namespace

QString UserFileFolder(const QString& folder, const QString& dataFolder) {
  // An empty data folder must not reach the comparison: WithSlash would make it "/", which begins
  // every path from the root.
  if (folder.isEmpty() || dataFolder.isEmpty())
    return folder;
  // The closing slashes make whole folder names count: with "C:/App/Data" as the data folder,
  // "C:/App/Data/Dwg" is dropped but "C:/App/Database" is kept.
  return WithSlash(folder).startsWith(WithSlash(dataFolder)) ? QString() : folder;
}

void RememberDrawingFileFolder(const QString& filePath, bool locked) {
  if (locked || filePath.isEmpty())
    return;
  WriteRegString(kFoldersKey, kLastFolderValue, GetFileFolder(filePath), true);
}

QString LastDrawingFileFolder() {
  return ReadRegString(kFoldersKey, kLastFolderValue, QString());
}

void ApplyUserFolders(LoadDialogSetup& setup, quint32 commandId, const QString& dataFolder,
                      const QString& lastFolder, bool locked) {
  // Fonts do live in the data folder.
  if (commandId == CommandIds::kDotLOADFONT)
    return;
  // Set before the check below, so a remembered folder that lies in the data folder is dropped
  // too.
  if (commandId == CommandIds::kDL && !locked && !lastFolder.isEmpty())
    setup.initialFolder = lastFolder;
  setup.initialFolder = UserFileFolder(setup.initialFolder, dataFolder);
  // Entries are emptied in place and not removed, so each keeps its position.
  for (QString& folder : setup.typeFolders)
    folder = UserFileFolder(folder, dataFolder);
}

SaveDialogStart MakeSaveDialogStart(quint32 commandId, const QString& name, const QString& ownPath,
                                    const QStringList& typeFolders, const QString& drawingFolder,
                                    const QString& dataFolder, const QString& lastFolder, bool locked,
                                    bool currentVersion) {
  SaveDialogStart start;
  start.fileName = GetFileName(name);
  start.folder = GetFileFolder(name);
  if (ownPath.isEmpty()) {
    // A new drawing: where the user last was, else the drawing folder.
    const QString folder = !locked && !lastFolder.isEmpty() ? lastFolder : drawingFolder;
    // The remembered folder and the drawing folder both pass the check, so the start folder can
    // end up empty. A drawing with a file skips it and keeps its own folder.
    start.folder = UserFileFolder(folder, dataFolder);
  }
  for (const QString& folder : typeFolders)
    start.typeFolders.append(UserFileFolder(folder, dataFolder));
  // The two positions hold for the current-version list only; otherwise the first type and the
  // name stay as they are.
  if (!currentVersion)
    return start;
  QString extension;
  if (commandId == CommandIds::kSlashDXFSAVE) {
    start.filterIndex = kSaveDxfPosition;
    extension = QStringLiteral("dxf");
  } else if (commandId == CommandIds::kSlashDWGSAVE) {
    start.filterIndex = kSaveDwgPosition;
    extension = QStringLiteral("dwg");
  }
  // "/DXFSAVE" turns "plan.zqd" into "plan.dxf" at position 3; a command that names no type keeps
  // the name and position 1.
  if (!extension.isEmpty())
    ChangeFileExtension(start.fileName, extension);
  return start;
}
