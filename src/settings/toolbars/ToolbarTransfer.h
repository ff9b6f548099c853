// The toolbar transfer file "ZNWToolBars.key": a copy of the toolbar part of
// the registry store in the store's text form, taken to another machine.
#pragma once

#include <QString>

inline const QString kToolbarTransferFileName = QStringLiteral("ZNWToolBars.key");

// The registry key of the toolbars, below the program's root.
[[nodiscard]] QString ToolbarRegistryKey();

// Saves the toolbar key to the file; false when the file exists already or
// could not be written (no file is left then).
[[nodiscard]] bool SaveToolbarTransferFile(const QString& path);

struct ToolbarImportResult {
  bool imported = false;
  QString message;  // what to tell the user
};
// Takes the toolbar keys of a transfer file into the registry store. A file
// that is not ours (a Windows registry hive, any other text, keys outside the
// toolbar key) changes nothing and says why.
[[nodiscard]] ToolbarImportResult ImportToolbarTransferFile(const QString& path);
