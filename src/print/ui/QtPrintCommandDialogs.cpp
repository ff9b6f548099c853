// The print command's questions as the program's dialogs.
#include "print/PrintCommandDialogs.h"

#include "print/ui/FileExistsWarningDlg.h"
#include "print/ui/PDFFinishedDlg.h"

#include <QApplication>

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
