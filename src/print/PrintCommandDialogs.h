// The questions the print command asks through windows of its own: the
// file-exists warning before a file is written and the note that a PDF is
// finished. The program shows Qt dialogs; tests install their own answers.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// What the progress window says of one run.
struct PrintProgressJob {
  QString device;
  QString drawing;
  QString file;  // may be empty
  int copies = 1;
  qint64 objects = 0;
  bool printing = true;  // false: plotting
};

// The page of a print as the page set-up shows it.
struct PrintPageChoice {
  QString device;     // empty for a PDF file
  QString paperName;  // a page size key ("Letter", "A4"); empty for the device's own
  bool landscape = false;
  // The colour map part of the set-up: "Use Color Map (name)", and its
  // "Edit..." (false) and "New..." (true) buttons, which call back at once.
  QString colorMapName;
  bool useColorMap = false;
  // The colour maps of the colour map folder; a pick closes the set-up and
  // becomes colorMapName.
  QStringList colorMapNames;
  std::function<void(bool makeNew)> editColorMap;
  // The printer settings part: "Use Printer Settings" and the pairs of the
  // printer settings folder (settingsName is the one chosen).
  bool usePrinterSettings = false;
  QStringList settingsNames;
  QString settingsName;
  // "Print to file" (the PDF); with printToFileFixed there is no printer to
  // print to instead.
  bool printToFile = false;
  bool printToFileFixed = false;
  // "Reset Margins": the margins go back to the device's own; closes the set-up.
  bool resetMargins = false;
  // The command's settings changed since the last save: "Update Settings File".
  bool settingsModified = false;
  // What the command does once the set-up has closed: file dialogs are never
  // run from inside it. Every action but none opens the set-up again after.
  enum class Action { kNone, kLoadFromFile, kSaveToFile, kSaveUnderName, kLoadByName, kLoadColorMap };
  Action action = Action::kNone;
};

class PrintCommandDialogs {
public:
  enum class FileExists { kOverwrite, kRename, kCancel };
  virtual ~PrintCommandDialogs() = default;
  // The planned file (the user may move it to another folder) and the
  // always-overwrite answer, read and written.
  virtual FileExists AskFileExists(QString& path, bool& alwaysOverwrite) = 0;
  // The PDF is written: the user may view it or open its folder.
  virtual void ShowPdfFinished(const QString& path, const QString& message) = 0;
  // The progress window of one run; the answer is asked between objects
  // (drawn is the count so far) and true stops the run.
  virtual std::function<bool(qint64 drawn)> BeginProgress(const PrintProgressJob& job) = 0;
  virtual void EndProgress() = 0;
  // The page set-up; false when the user cancelled (nothing changes).
  virtual bool PageSetup(PrintPageChoice& page) = 0;
  // The colour map dialog on the drawing's colours (empty: all); false on Cancel.
  virtual bool EditColorMap(const std::vector<int>& usedColors) = 0;
  // The plotter set-up dialog; true on OK with the plot file taken from it.
  // Without a dialog of its own (a test's) it is cancelled.
  virtual bool PlotterSetup(QString& /*plotFile*/) { return false; }
};

// The Qt dialogs unless a test installed others.
PrintCommandDialogs& GetPrintCommandDialogs();
// Not owned; null puts the Qt dialogs back.
void SetPrintCommandDialogs(PrintCommandDialogs* dialogs);
