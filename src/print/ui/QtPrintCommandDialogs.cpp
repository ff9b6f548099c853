// The print command's questions as the program's dialogs.
#include "print/PrintCommandDialogs.h"

#include "print/CColorMapDialog.h"
#include "print/PrinterDeviceSettings.h"
#include "print/ui/FileExistsWarningDlg.h"
#include "print/ui/PDFFinishedDlg.h"
#include "print/ui/PrintProgressDialog.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QEventLoop>
#include <QPageSetupDialog>
#include <QPrinter>

#include <algorithm>
#include <memory>

namespace {

// The "Color Mapping Table" group under the system's page set-up; null when
// the set-up has no box layout to take it.
QCheckBox* AddColorMapGroup(QDialog& dialog, PrintPageChoice& page) {
  auto* layout = qobject_cast<QBoxLayout*>(dialog.layout());
  if (!layout)
    return nullptr;
  auto* group = new QGroupBox(QStringLiteral("Color Mapping Table"), &dialog);
  auto* row = new QHBoxLayout(group);
  auto* useMap = new QCheckBox(QStringLiteral("Use Color Map (%1)").arg(page.colorMapName), group);
  useMap->setChecked(page.useColorMap);
  row->addWidget(useMap, 1);
  for (const bool makeNew : {false, true}) {
    auto* button = new QPushButton(makeNew ? QStringLiteral("New...") : QStringLiteral("Edit..."), group);
    button->setAutoDefault(false);
    row->addWidget(button);
    QObject::connect(button, &QPushButton::clicked, group, [&page, useMap, makeNew] {
      if (!page.editColorMap)
        return;
      page.editColorMap(makeNew);
      useMap->setChecked(page.useColorMap);
    });
  }
  layout->insertWidget(std::max(0, layout->count() - 1), group);
  return useMap;
}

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
    QCheckBox* useMap = AddColorMapGroup(dialog, page);
    if (dialog.exec() != QDialog::Accepted)
      return false;
    page.paperName = QPageSize::key(printer.pageLayout().pageSize().id());
    page.landscape = printer.pageLayout().orientation() == QPageLayout::Landscape;
    if (useMap)
      page.useColorMap = useMap->isChecked();
    return true;
  }
  bool EditColorMap(const std::vector<int>& usedColors) override {
    CColorMapDialog dialog(usedColors, QApplication::activeWindow());
    return dialog.exec() == QDialog::Accepted;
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
