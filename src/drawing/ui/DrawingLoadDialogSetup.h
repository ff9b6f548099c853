// How the load file dialog opens for each load command: default extension,
// filter, initial folder and the folders that go with each file type.
#pragma once

#include <QString>
#include <QStringList>

struct Settings;

struct LoadDialogSetup {
  QString defaultExtension;
  QString filter;
  QString initialFolder;
  int filterIndex = 1;
  // Folders by filter position (0-based); empty when the type does not move the dialog.
  QStringList typeFolders;
  // The DWG and DXF rows show the "DWG Options" button (mode 2), the others
  // an options button that follows the file type (mode 1).
  int optionMode = 0;
};

// The dialog of the command running under the id; an unknown id gets the import row.
LoadDialogSetup MakeLoadDialogSetup(quint32 commandId, const Settings& configuration);

// The import filter position chosen last in this run (1-based; 0 before the first).
int GetImportFilterPosition();
void SetImportFilterPosition(int position);
