// The print command's questions as the program's dialogs.
#include "print/PrintCommandDialogs.h"

#include "print/PrinterDeviceSettings.h"
#include "print/ui/FileExistsWarningDlg.h"
#include "print/ui/PDFFinishedDlg.h"
#include "print/ui/PrintProgressDialog.h"

#include <QApplication>
#include <QEventLoop>
#include <QPageSetupDialog>
#include <QPrinter>

#include <memory>

namespace {

class QtPrintCommandDialogs final : public PrintCommandDialogs {
public:
  FileExists AskFileExists(QString& path, bool& alwaysOverwrite) override {
    CFileExistsWarningDlg dialog(path, alwaysOverwrite, QApplication::activeWindow());
    dialog.exec();
    path = dialog.FilePath();
    alwaysOverwrite = dialog.AlwaysOverwrite();
    switch (dialog.GetChoice()) {
      case CFileExistsWarningDlg::Choice::kOverwrite:
        return FileExists::kOverwrite;
      case CFileExistsWarningDlg::Choice::kRename:
        return FileExists::kRename;
      case CFileExistsWarningDlg::Choice::kCancel:
        break;
    }
    return FileExists::kCancel;
  }
  void ShowPdfFinished(const QString& path, const QString& message) override {
    CPDFFinishedDlg dialog(path, message, QApplication::activeWindow());
    dialog.exec();
  }
  std::function<bool(qint64)> BeginProgress(const PrintProgressJob& job) override {
    m_progress = std::make_unique<CPrintProgressDialog>(job, QApplication::activeWindow());
    // Modal to the program while it shows: only its Cancel takes input.
    m_progress->setWindowModality(Qt::ApplicationModal);
    m_progress->show();
    m_progress->NextCopy();
    CPrintProgressDialog* progress = m_progress.get();
    return [progress](qint64 drawn) {
      progress->SetObjectsDone(drawn);
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
      return progress->IsAbortRequested();
    };
  }
  void EndProgress() override { m_progress.reset(); }
  bool PageSetup(PrintPageChoice& page) override {
    QPrinter printer(QPrinter::HighResolution);
    if (page.device.isEmpty())
      printer.setOutputFormat(QPrinter::PdfFormat);
    else
      printer.setPrinterName(page.device);
    if (const QPageSize size = PageSizeFromKey(page.paperName); size.isValid())
      printer.setPageSize(size);
    printer.setPageOrientation(page.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    QPageSetupDialog dialog(&printer, QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted)
      return false;
    page.paperName = QPageSize::key(printer.pageLayout().pageSize().id());
    page.landscape = printer.pageLayout().orientation() == QPageLayout::Landscape;
    return true;
  }

private:
  std::unique_ptr<CPrintProgressDialog> m_progress;
};

PrintCommandDialogs* g_installed = nullptr;

}  // namespace

PrintCommandDialogs& GetPrintCommandDialogs() {
  static QtPrintCommandDialogs qt;
  return g_installed ? *g_installed : qt;
}

void SetPrintCommandDialogs(PrintCommandDialogs* dialogs) {
  g_installed = dialogs;
}
