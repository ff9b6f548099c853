// The seam behind every file dialog of the program: what a dialog is asked
// (title, filter, folders) and what the user answered, the replaceable
// service that shows it, and a scripted service for tests and unattended runs.
#pragma once

#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <vector>

struct FileDialogRequest {
  bool open = true;  // an open dialog, else a save dialog
  QString title;
  // The program's filter text: "Name (*.a)|*.a|Other (*.b;*.c)|*.b;*.c||".
  QString filter;
  int filterIndex = 1;       // 1-based position of the filter shown first
  QString defaultExtension;  // without the dot
  QString initialFolder;
  QString initialFileName;
  bool multiSelect = false;
  // A folder picker: the answer's path is the chosen folder.
  bool folder = false;
  // Folders by filter position (0-based): the dialog moves there when the
  // user changes the file type. Empty entries leave the folder alone.
  QStringList typeFolders;
  // The options button: shown with "DWG Options" while the dialog stays
  // open, running options when pressed; no button without options. In mode
  // 1 the button follows the file type: "DWG Options" for DWG and DXF types,
  // else "Options..." running nativeOptions (disabled without them).
  int optionMode = 0;  // 0 none, 1 by the file type, 2 "DWG Options"
  std::function<void()> options;
  std::function<void()> nativeOptions;
  // A "Reset" button that asks whether the environment file is to go back to
  // the factory settings; Yes closes the dialog with the answer's reset set.
  bool resetButton = false;
  // Save-all mode: the options button reads "Save All" when the dialog opens
  // and while a job file type (a pattern ending in ".zqj") is shown. Pressing
  // it asks saveAll with the dialog's folder; when that answers true the
  // dialog closes accepted with the answer's saveAll set and the typed name
  // in that folder ("_test_" when none was typed). Without it a job file
  // type shows a disabled "Save All".
  std::function<bool(const QString& folder)> saveAll;
  // The search program's button ("Everything!"), shown when a program is
  // given: it starts the program on the shown file type's files and closes
  // the dialog as cancelled.
  QString searchProgram;
};

struct FileDialogAnswer {
  bool accepted = false;
  QStringList paths;    // full paths, at least one when accepted
  int filterIndex = 1;  // 1-based position of the filter chosen
  bool reset = false;   // closed by the reset button (not accepted)
  bool saveAll = false;  // closed by "Save All" (accepted)
};

class FileDialogService {
public:
  virtual ~FileDialogService() = default;
  // Shows the dialog and blocks until the user answers. A save dialog never
  // asks about overwriting: the caller asks its own question.
  virtual FileDialogAnswer Run(const FileDialogRequest& request) = 0;
};

// Answers from a queue and records every request; with the queue empty it
// cancels, so a headless run never waits for a dialog.
class ScriptedFileDialogService : public FileDialogService {
public:
  void QueueAnswer(const QString& path, int filterIndex = 1);
  void QueueAnswer(const QStringList& paths, int filterIndex = 1);
  void QueueCancel();
  // The reset button pressed and confirmed.
  void QueueReset();
  // "Save All" pressed with the name of path typed in its folder: the
  // request's saveAll is asked with that folder. When the request has no
  // save-all mode, or its answer is false, the dialog stays open and takes
  // the next queued answer.
  void QueueSaveAll(const QString& path, int filterIndex = 1);
  [[nodiscard]] std::size_t PendingAnswers() const { return m_answers.size(); }
  [[nodiscard]] const std::vector<FileDialogRequest>& Requests() const { return m_requests; }

  FileDialogAnswer Run(const FileDialogRequest& request) override;

private:
  std::deque<FileDialogAnswer> m_answers;
  std::vector<FileDialogRequest> m_requests;
};

// The program's filter text as Qt name filters, one per position:
// "Windows Metafile (*.wmf,*.emf)|*.wmf;*.emf" gives "Windows Metafile (*.wmf *.emf)".
QStringList ToQtNameFilters(const QString& filter);
// What the options button offers for the filter at the 0-based position:
// 2 the DWG options (its pattern names "dwg" or "dxf", except in a list of two
// patterns whose first is "*.ksd"), 1 the native file options (it names
// "zqd"), else 0.
int FileDialogOptionsKind(const QString& filter, int position);
// Whether the pattern at the 0-based position names job files (it ends in ".zqj").
bool IsJobFileType(const QString& filter, int position);
// The extension the search program looks for with a file type's name: the
// first of zqd, zqc, zqm, zqj, dwg, dxf, mvd and ksd found after the name's
// first character, in capitals; empty when none is.
QString SearchProgramExtension(const QString& typeName);
// The search program's parameters for a file type's name.
QString SearchProgramParameters(const QString& typeName);

// The service in use: the one installed last, else a scripted one that cancels.
FileDialogService& CurrentFileDialogService();
// A folder picker on the service in use, starting at the folder; the chosen
// folder, empty when cancelled.
QString PickFolder(const QString& title, const QString& start);
// Installs a service (nullptr goes back to the scripted one) and returns the
// one it replaces. The caller keeps ownership and keeps it alive while installed.
FileDialogService* InstallFileDialogService(FileDialogService* service);

// Installs a service while it lives and then puts the previous one back.
class FileDialogServiceScope {
public:
  explicit FileDialogServiceScope(FileDialogService& service)
      : m_previous(InstallFileDialogService(&service)) {}
  ~FileDialogServiceScope() { InstallFileDialogService(m_previous); }
  FileDialogServiceScope(const FileDialogServiceScope&) = delete;
  FileDialogServiceScope& operator=(const FileDialogServiceScope&) = delete;

private:
  FileDialogService* m_previous;
};
