// The program's file dialog over the file-dialog seam.
#include "controls/CXFileDialog.h"

#include "config/DataFolders.h"
#include "platform/MessageBoxService.h"

#include <QDir>
#include <QStandardPaths>

// Collects a file dialog's settings, runs them through the current file-dialog service and keeps
// the answer for the getters. The constructor's values stay in m_request; DoModal adds the public
// fields to a copy of it on each run, so an object can be run again with changed settings.
CXFileDialog::CXFileDialog(bool openFileDialog, const QString& defaultExtension, const QString& fileName,
                           const QString& filter) {
  m_request.open = openFileDialog;
  m_request.defaultExtension = defaultExtension;
  m_request.initialFileName = fileName;
  m_request.filter = filter;
}

QString CXFileDialog::DialogStartFolder(const QString& folder) {
  // Never the working folder: a missing folder (a fresh installation's
  // drawing folder) gives the user's documents.
  if (!folder.isEmpty() && QDir(folder).exists())
    return folder;
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  return QDir(documents).exists() ? documents : QDir::homePath();
}

int CXFileDialog::DoModal() {
  FileDialogRequest request = m_request;
  request.title = m_title;
  request.initialFolder = DialogStartFolder(m_initialDir);
  request.filterIndex = m_filterIndex;
  request.multiSelect = m_multiSelect;
  request.typeFolders = m_typeFolders;
  request.optionMode = m_optionMode;
  request.options = m_options;
  request.nativeOptions = m_nativeOptions;
  request.resetButton = m_resetButton;
  request.saveAll = m_saveAllPrompt;
  if (m_showSearchButton)
    request.searchProgram = FindEverythingProgram();
  // Emptied before the run, so a cancelled dialog does not leave the paths of an earlier one.
  m_paths.clear();
  const FileDialogAnswer answer = CurrentFileDialogService().Run(request);
  // Taken before the check below, because a reset is reported together with IDCANCEL.
  m_reset = answer.reset;
  m_saveAllChosen = false;
  if (!answer.accepted || answer.paths.isEmpty())
    return IDCANCEL;
  for (const QString& path : answer.paths)
    m_paths.append(QDir::cleanPath(path));
  // Changed only on success; the next run then starts at the file type chosen last.
  m_filterIndex = answer.filterIndex;
  m_saveAllChosen = answer.saveAll;
  return IDOK;
}
