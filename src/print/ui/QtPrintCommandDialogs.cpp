// The print command's questions as the program's dialogs.
#include "print/PrintCommandDialogs.h"

#include "print/ui/FileExistsWarningDlg.h"
#include "print/ui/PDFFinishedDlg.h"
#include "print/ui/PrintProgressDialog.h"

#include <QApplication>
#include <QEventLoop>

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
