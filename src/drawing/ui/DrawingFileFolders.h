// Where the drawing load and save dialogs open: the folder the user last
// loaded a drawing from or saved one to, the save on the type its command
// names, and never a folder of the program's own data.
#pragma once

#include "drawing/ui/DrawingLoadDialogSetup.h"

#include <QString>
#include <QStringList>

// The folder, or empty when it lies in the data folder (the factory place
// of the drawing, DWG and DXF folders, where no user's drawings live).
QString UserFileFolder(const QString& folder, const QString& dataFolder);

// The folder of the drawing the user loaded or saved last (a registry
// value), kept unless the folders are locked; empty before the first.
void RememberDrawingFileFolder(const QString& filePath, bool locked);
QString LastDrawingFileFolder();

// The load dialog of the command: data-folder entries dropped, and "DL"
// opening where the user last loaded or saved (unless the folders are locked).
void ApplyUserFolders(LoadDialogSetup& setup, quint32 commandId, const QString& dataFolder,
                      const QString& lastFolder, bool locked);

// How the save dialog opens.
struct SaveDialogStart {
  int filterIndex = 1;  // 1-based position of the type shown first
  QString fileName;     // the drawing's name with that type's extension
  QString folder;
  QStringList typeFolders;  // by filter position; empty entries stay put
};

// The save of the command: "/DXFSAVE" and "/DWGSAVE" open on their type.
// A drawing with a file opens in its own folder; a new one where the user
// last loaded or saved, else in the drawing folder. name is the default
// name completed with the drawing folder and ".zqd"; ownPath the drawing's
// file (empty for a new drawing).
SaveDialogStart MakeSaveDialogStart(quint32 commandId, const QString& name, const QString& ownPath,
                                    const QStringList& typeFolders, const QString& drawingFolder,
                                    const QString& dataFolder, const QString& lastFolder, bool locked,
                                    bool currentVersion);
