// The batch print questions as the program's dialogs.
#include "print/BatchPrintDialogs.h"

#include "print/ui/BatchPrintOptionsDlg.h"
#include "print/ui/BatchPrintStartMsg.h"

#include <QApplication>

namespace {

class QtBatchPrintDialogs final : public BatchPrintDialogs {
public:
  bool AskBatchStart(BatchStartRequest& request) override {
    CBatchPrintStartMsg dialog(request, QApplication::activeWindow());
    return dialog.exec() == QDialog::Accepted && !request.chosen.empty();
  }
  BatchOptionsAnswer RunBatchOptions(CDrawingTabs& tabs, const BatchOptionsSetup& setup) override {
    CBatchPrintOptionsDlg dialog(tabs, setup, QApplication::activeWindow());
    BatchOptionsAnswer answer;
    answer.accepted = dialog.exec() == QDialog::Accepted;
    answer.closingCommand = dialog.ClosingCommand();
    if (answer.closingCommand == CBatchPrintOptionsDlg::kPrintDrawings) {
      answer.selected = dialog.TabIndexes();
    } else if (answer.closingCommand == CBatchPrintOptionsDlg::kPrintSelected) {
      for (const int row : dialog.SelectedForPrint())
        answer.selected.push_back(dialog.TabIndexes()[size_t(row)]);
    }
    return answer;
  }
};

BatchPrintDialogs* g_batchPrintDialogs = nullptr;

}  // namespace

BatchPrintDialogs& GetBatchPrintDialogs() {
  static QtBatchPrintDialogs qtDialogs;
  return g_batchPrintDialogs ? *g_batchPrintDialogs : qtDialogs;
}

void SetBatchPrintDialogs(BatchPrintDialogs* dialogs) {
  g_batchPrintDialogs = dialogs;
}
