// The batch print questions as the program's dialogs.
#include "print/BatchPrintDialogs.h"

#include "print/ui/BatchPrintStartMsg.h"

#include <QApplication>

namespace {

class QtBatchPrintDialogs final : public BatchPrintDialogs {
public:
  bool AskBatchStart(BatchStartRequest& request) override {
    CBatchPrintStartMsg dialog(request, QApplication::activeWindow());
    return dialog.exec() == QDialog::Accepted && !request.chosen.empty();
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
