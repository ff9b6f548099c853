// The questions of a batch print: which tabs to print ("Start Batch Print"),
// and where a job file goes. The program shows Qt dialogs; tests install
// their own answers.
#pragma once

#include <QString>
#include <QStringList>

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

class BatchPrintDialogs {
public:
  virtual ~BatchPrintDialogs() = default;
  // "Start Batch Print"; false on Cancel.
  virtual bool AskBatchStart(BatchStartRequest& request) = 0;
};

BatchPrintDialogs& GetBatchPrintDialogs();
// Not owned; null puts the Qt dialogs back.
void SetBatchPrintDialogs(BatchPrintDialogs* dialogs);
