// The run's data folder, its well-known sub-folders (created on demand) and the
// configuration folders: free functions over GetConfiguration() for code that
// only needs a folder. All folders end in one '/'.
#pragma once

#include <QString>

QString GetDataFolder();
QString GetDefaultCfgFolder();
// The configuration folder setting, the default one when it names no folder.
QString GetCfgPath();
QString GetLinetypesFolder();
QString GetDataHatchFolder();
QString GetClipboardFolder();
QString GetQuickListsFolder();
QString GetLogsFolder();
QString GetSnapshotsFolder();
QString GetToolbarsFolder();
QString GetToolbarVaultFolder();
QString GetPlugInsFolder();
QString GetSpellCheckerFolder();
QString GetFieldToFinishFolder();
QString GetTabsFolder();
QString GetCfgHatchFolder();
QString GetTextTableFolder();
QString GetPrinterSettingsFolder();
QString GetCaptureFolder();
QString GetColorMapFolder();
QString GetLayersFolder();
QString GetAutoSaveFolder(const QString& drawingPath);
QString GetIncSaveFolderFor(const QString& drawingPath);
QString GetIncSaveFolder();
// Where WriteConversionLog writes the log of that name (in the data folder).
QString ConversionLogPath(const QString& fileName);
// The search program in the data folder; empty when there is none.
QString FindEverythingProgram();
