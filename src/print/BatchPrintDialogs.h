// The questions of a batch print: which tabs to print ("Start Batch Print"),
// and where a job file goes. The program shows Qt dialogs; tests install
// their own answers.
#pragma once

#include "app/BatchPrintSettings.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// What the start dialog shows and what it answers.
struct BatchStartRequest {
  QStringList names;          // the printable tabs, in tab order
  std::vector<bool> disabled; // a disabled layout tab is never printed from "Print Selected"
  int initial = 0;            // the tab selected at the start
  bool folderControls = false;  // the output is a file: the plot folder and "Always Overwrite" are usable
  bool layouts = false;       // the document has layout tabs
  int copies = 1;
  // Read and written.
  bool alwaysOverwrite = false;
  bool collate = false;
  bool reverseOrder = false;
  QString plotFolder;
  // The answer: the indexes to print, in order.
  std::vector<int> chosen;
};

// What the print command gives the dialog.
struct BatchOptionsSetup {
  QStringList names;        // each drawing's full path, in tab order
  std::vector<int> tabs;    // the tab index of each name
  int current = -1;         // the drawing whose record is edited
  CBatchPrintSettings edited;
  bool pdf = false;         // the output is a PDF printer
  QStringList settingsNames;
  QStringList colorMaps;
  QStringList printers;
  QString livePrinterSetting;  // the configuration's, for the current tab
  QString livePrinter;
};

// What the options dialog answers.
struct BatchOptionsAnswer {
  bool accepted = false;
  int closingCommand = 0;      // 4 print the drawings, 33174 the selected ones
  std::vector<int> selected;   // tab indexes, for 33174
};

// What the print command gives the layout print options panel.
struct LayoutPanelSetup {
  QStringList names;   // every tab, in tab order (a disabled layout carries " (disabled)")
  int current = -1;    // the tab selected at the start
  bool pdf = false;    // the output is a PDF printer
};

// The layout print options panel as the print command sees it: it lives
// from "B" until the command closes it, and its timers run on the command's.
class BatchLayoutPanel {
public:
  virtual ~BatchLayoutPanel() = default;
  // The command's current tab changed.
  virtual void Reload() = 0;
  // One of the panel's timers fell due.
  virtual void OnPanelTimer(unsigned id) = 0;
  // The tabs "Print Selected" prints.
  [[nodiscard]] virtual std::vector<int> SelectedTabs() const = 0;
};

class CDrawingTabs;
class CPrint3Command;

// The program's panel (a tool window over the tab bar).
std::unique_ptr<BatchLayoutPanel> CreateBatchLayoutPanel(CPrint3Command& command, const LayoutPanelSetup& setup);

class BatchPrintDialogs {
public:
  virtual ~BatchPrintDialogs() = default;
  // "Start Batch Print"; false on Cancel.
  virtual bool AskBatchStart(BatchStartRequest& request) = 0;
  // "Batch Print Options" over the tabs' records.
  virtual BatchOptionsAnswer RunBatchOptions(CDrawingTabs& tabs, const BatchOptionsSetup& setup) = 0;
  // The layout print options panel, shown modeless.
  virtual std::unique_ptr<BatchLayoutPanel> OpenLayoutPanel(CPrint3Command& command, const LayoutPanelSetup& setup) {
    return CreateBatchLayoutPanel(command, setup);
  }
};

BatchPrintDialogs& GetBatchPrintDialogs();
// Not owned; null puts the Qt dialogs back.
void SetBatchPrintDialogs(BatchPrintDialogs* dialogs);
