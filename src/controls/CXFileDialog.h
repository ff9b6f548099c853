// The program's open and save file dialog as the commands use it: set up
// like the framework's file dialog, run through the file-dialog seam.
#pragma once

#include "controls/FileDialogService.h"

#include <QString>
#include <QStringList>

class CXFileDialog {
public:
  // The filter is the program's form ("Name (*.a)|*.a||").
  CXFileDialog(bool openFileDialog, const QString& defaultExtension, const QString& fileName,
               const QString& filter);

  // IDOK when a name was chosen, else IDCANCEL.
  int DoModal();
  // The folder a dialog opens in: the one asked for when it exists, else the
  // user's documents folder (the home folder when there is none).
  static QString DialogStartFolder(const QString& folder);

  // ---- Set up before DoModal
  QString m_title;
  QString m_initialDir;
  int m_filterIndex = 1;  // 1-based, also the chosen position afterwards
  bool m_multiSelect = false;
  // Folders by filter position (0-based):
  // changing the file type moves the dialog to that type's folder.
  QStringList m_typeFolders;
  // The options button (FileDialogRequest::optionMode) and what it runs.
  int m_optionMode = 0;
  std::function<void()> m_options;
  // What "Options..." runs for the native file types in option mode 1.
  std::function<void()> m_nativeOptions;
  // The reset button (FileDialogRequest::resetButton).
  bool m_resetButton = false;
  // ShowSearchButton: the search program's button, when the program is found.
  bool m_showSearchButton = false;
  // Save-all mode (FileDialogRequest::saveAll): "Save All" asks the prompt
  // with the dialog's folder; on true the dialog closes with IDOK and
  // WasSaveAllChosen().
  void SetSaveAllMode(std::function<bool(const QString& folder)> prompt) { m_saveAllPrompt = std::move(prompt); }

  // ---- Results after IDOK
  // The first chosen path.
  [[nodiscard]] QString GetPathName() const { return m_paths.isEmpty() ? QString() : m_paths.front(); }
  // Every chosen path.
  [[nodiscard]] const QStringList& GetPathNames() const { return m_paths; }
  // After IDCANCEL: the reset button closed the dialog.
  [[nodiscard]] bool WasReset() const { return m_reset; }
  // After IDOK: "Save All" closed the dialog; the path is the typed name in
  // the dialog's folder (or "_test_" there when none was typed).
  [[nodiscard]] bool WasSaveAllChosen() const { return m_saveAllChosen; }

private:
  FileDialogRequest m_request;
  std::function<bool(const QString&)> m_saveAllPrompt;
  QStringList m_paths;
  bool m_reset = false;
  bool m_saveAllChosen = false;
};
