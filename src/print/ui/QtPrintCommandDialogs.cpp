// The print command's questions as the program's dialogs.
#include "print/PrintCommandDialogs.h"

#include "platform/MessageBoxService.h"
#include "print/CColorMapDialog.h"
#include "print/PrinterDeviceSettings.h"
#include "print/ui/PlotterSetupDialog.h"
#include "print/ui/FileExistsWarningDlg.h"
#include "print/ui/PDFFinishedDlg.h"
#include "print/ui/PrintProgressDialog.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QEventLoop>
#include <QPageSetupDialog>
#include <QPrinter>

#include <algorithm>
#include <memory>

namespace {

// A button that closes the set-up (as OK) with an action for the command.
QPushButton* ActionButton(QDialog& dialog, PrintPageChoice& page, QWidget* parent, const QString& text,
                          PrintPageChoice::Action action) {
  // The action is stored before accept() because PageSetup returns to the command as soon as the
  // dialog closes. The lambda holds references to the dialog and the page, which is enough since
  // both outlive the modal exec() in PageSetup. Auto-default is off so that Enter in the set-up
  // does not press this button by chance.
  auto* button = new QPushButton(text, parent);
  button->setAutoDefault(false);
  QObject::connect(button, &QPushButton::clicked, parent, [&dialog, &page, action] {
    page.action = action;
    dialog.accept();
  });
  return button;
}

// The "Color Mapping Table" group under the system's page set-up; null when
// the set-up has no box layout to take it.
QCheckBox* AddColorMapGroup(QDialog& dialog, PrintPageChoice& page) {
  // qobject_cast gives null both for a missing layout and for one of another kind, such as a grid.
  // PageSetup then gets no check box and leaves the matching page value as it was.
  auto* layout = qobject_cast<QBoxLayout*>(dialog.layout());
  if (!layout)
    return nullptr;
  auto* group = new QGroupBox(QStringLiteral("Color Mapping Table"), &dialog);
  auto* row = new QHBoxLayout(group);
  auto* useMap = new QCheckBox(QStringLiteral("Use Color Map (%1)").arg(page.colorMapName), group);
  useMap->setChecked(page.useColorMap);
  row->addWidget(useMap, 1);
  auto* maps = new QComboBox(group);
  maps->setObjectName(QStringLiteral("ColorMapList"));
  maps->addItems(page.colorMapNames);
  // indexOf gives -1 for a name that is not in the list, and the max turns that into the first
  // entry. An empty list simply stays without a selection.
  maps->setCurrentIndex(std::max(0, static_cast<int>(page.colorMapNames.indexOf(page.colorMapName))));
  row->addWidget(maps);
  QObject::connect(maps, &QComboBox::activated, group, [&dialog, &page, maps](int index) {
    const QString name = maps->itemText(index).trimmed();
    // Picking the current map again keeps the set-up open. Another name closes it as OK with the
    // action still kNone, so the caller learns of the change from colorMapName alone.
    if (name == page.colorMapName)
      return;
    page.colorMapName = name;
    dialog.accept();
  });
  for (const bool makeNew : {false, true}) {
    auto* button = new QPushButton(makeNew ? QStringLiteral("New...") : QStringLiteral("Edit..."), group);
    button->setAutoDefault(false);
    row->addWidget(button);
    QObject::connect(button, &QPushButton::clicked, group, [&page, useMap, makeNew] {
      // The hook is optional, and without one the Edit and New buttons do nothing. It runs while
      // the set-up stays open, unlike the action buttons that close it first.
      if (!page.editColorMap)
        return;
      page.editColorMap(makeNew);
      // The hook may have changed useColorMap in the page, and PageSetup later reads the box back
      // into the page, so the box has to follow here or the change would be lost on OK.
      useMap->setChecked(page.useColorMap);
    });
  }
  QPushButton* load = ActionButton(dialog, page, group, QStringLiteral("Load Color Map..."),
                                   PrintPageChoice::Action::kLoadColorMap);
  row->addWidget(load);
  // Inserting before the last item keeps that item at the bottom, and groups added later land
  // below this one. With three items the group goes to index 2; with none, the max turns -1 into
  // 0.
  layout->insertWidget(std::max(0, layout->count() - 1), group);
  return useMap;
}

// The set-up's "Printer Settings" group: the check box, the pairs and the
// buttons that close the set-up for the command to load or save after it.
QCheckBox* AddPrinterSettingsGroup(QDialog& dialog, PrintPageChoice& page) {
  auto* layout = qobject_cast<QBoxLayout*>(dialog.layout());
  if (!layout)
    return nullptr;
  auto* group = new QGroupBox(QStringLiteral("Printer Settings"), &dialog);
  auto* rows = new QVBoxLayout(group);
  auto* top = new QHBoxLayout;
  auto* use = new QCheckBox(QStringLiteral("Use Printer Settings"), group);
  // Set before toggled is connected further down. The other way round, restoring a ticked box
  // would count as the user switching it on and would ask for a load at once.
  use->setChecked(page.usePrinterSettings);
  top->addWidget(use);
  auto* list = new QComboBox(group);
  list->setObjectName(QStringLiteral("PrinterSettingsList"));
  list->addItems(page.settingsNames);
  list->setCurrentIndex(std::max(0, static_cast<int>(page.settingsNames.indexOf(page.settingsName))));
  top->addWidget(list, 1);
  rows->addLayout(top);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(ActionButton(dialog, page, group, QStringLiteral("Load Printer Settings File ..."),
                                  PrintPageChoice::Action::kLoadFromFile));
  auto* update = new QPushButton(QStringLiteral("Update Settings File"), group);
  update->setAutoDefault(false);
  // Updating needs both a change to save and a name to save it under, so modified settings that
  // have no name yet leave only the Save/Create button.
  update->setEnabled(page.settingsModified && !page.settingsName.isEmpty());
  buttons->addWidget(update);
  buttons->addWidget(ActionButton(dialog, page, group,
                                  QStringLiteral("Save/Create Printer Settings File ..."),
                                  PrintPageChoice::Action::kSaveToFile));
  rows->addLayout(buttons);

  // Switched on, the pair is read at once and the set-up shows it.
  QObject::connect(use, &QCheckBox::toggled, group, [&dialog, &page](bool on) {
    // Switching off needs no reading and leaves the set-up open. PageSetup picks up the cleared
    // box once the dialog is accepted.
    if (!on)
      return;
    page.action = PrintPageChoice::Action::kLoadByName;
    dialog.accept();
  });
  QObject::connect(list, &QComboBox::activated, group, [&dialog, &page, list](int index) {
    const QString name = list->itemText(index);
    // A blank entry and the name already in use are ignored, so only a real change closes the
    // set-up and triggers a load by name.
    if (name.trimmed().isEmpty() || name == page.settingsName)
      return;
    page.settingsName = name;
    page.action = PrintPageChoice::Action::kLoadByName;
    dialog.accept();
  });
  QObject::connect(update, &QPushButton::clicked, group, [&dialog, &page] {
    // Yes saves under the present name and No goes on to the choice of a file, both closing the
    // set-up. Cancel returns before accept(), so the set-up stays open with no action set.
    switch (tv::MessageBox(QStringLiteral("Update: %1?").arg(page.settingsName),
                           MB_YESNOCANCEL | MB_ICONQUESTION, QStringLiteral("Update Printer Settings"))) {
      case IDYES:
        page.action = PrintPageChoice::Action::kSaveUnderName;
        break;
      case IDNO:
        page.action = PrintPageChoice::Action::kSaveToFile;
        break;
      default:
        return;
    }
    dialog.accept();
  });
  layout->insertWidget(std::max(0, layout->count() - 1), group);
  return use;
}

// "Print to file" and "Reset Margins" under the groups.
QCheckBox* AddOutputRow(QDialog& dialog, PrintPageChoice& page) {
  auto* layout = qobject_cast<QBoxLayout*>(dialog.layout());
  if (!layout)
    return nullptr;
  auto* row = new QHBoxLayout;
  auto* toFile = new QCheckBox(QStringLiteral("Print to file"), &dialog);
  toFile->setChecked(page.printToFile);
  // A fixed choice is shown but cannot be changed. PageSetup still reads the disabled box back,
  // which returns the value it was given.
  toFile->setEnabled(!page.printToFileFixed);
  row->addWidget(toFile, 1);
  auto* reset = new QPushButton(QStringLiteral("Reset Margins"), &dialog);
  reset->setAutoDefault(false);
  QObject::connect(reset, &QPushButton::clicked, &dialog, [&dialog, &page] {
    // A flag of its own rather than an action. The set-up closes as OK, so the paper, orientation
    // and check boxes are taken over along with the reset.
    page.resetMargins = true;
    dialog.accept();
  });
  row->addWidget(reset);
  layout->insertLayout(std::max(0, layout->count() - 1), row);
  return toFile;
}

// Each question builds its dialog on the stack over the active window and runs it modally, so
// nothing is kept between questions. The exception is the progress window, which lives in
// m_progress from BeginProgress to EndProgress.
class QtPrintCommandDialogs final : public PrintCommandDialogs {
public:
  FileExists AskFileExists(QString& path, bool& alwaysOverwrite) override {
    CFileExistsWarningDlg dialog(path, alwaysOverwrite, QApplication::activeWindow());
    dialog.exec();
    // The path and the overwrite setting are copied back for every answer, Cancel included, so the
    // caller has to look at the returned choice before using them.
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
    // Starting a new progress replaces a window that is still open, and a callback handed out for
    // the old window must not be called after that.
    m_progress = std::make_unique<CPrintProgressDialog>(job, QApplication::activeWindow());
    // Modal to the program while it shows: only its Cancel takes input.
    m_progress->setWindowModality(Qt::ApplicationModal);
    m_progress->show();
    m_progress->NextCopy();
    CPrintProgressDialog* progress = m_progress.get();
    // The callback holds a plain pointer into m_progress, so it is valid only until EndProgress.
    // Drawing runs on this same thread, so events have to be pumped here for the window to repaint
    // and Cancel to register; the 5 ms limit keeps that from slowing the drawing. True asks the
    // caller to stop.
    return [progress](qint64 drawn) {
      progress->SetObjectsDone(drawn);
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
      return progress->IsAbortRequested();
    };
  }
  void EndProgress() override { m_progress.reset(); }
  bool PageSetup(PrintPageChoice& page) override {
    QPrinter printer(QPrinter::HighResolution);
    // Without a device the set-up works on a PDF printer, so that paper and orientation can still
    // be chosen.
    if (page.device.isEmpty())
      printer.setOutputFormat(QPrinter::PdfFormat);
    else
      printer.setPrinterName(page.device);
    if (const QPageSize size = PageSizeFromKey(page.paperName); size.isValid())
      printer.setPageSize(size);
    printer.setPageOrientation(page.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    QPageSetupDialog dialog(&printer, QApplication::activeWindow());
    QCheckBox* useMap = AddColorMapGroup(dialog, page);
    QCheckBox* useSettings = AddPrinterSettingsGroup(dialog, page);
    QCheckBox* toFile = AddOutputRow(dialog, page);
    // Cleared before the dialog runs, since only its buttons set these two. A plain OK must come
    // back as kNone and not repeat the action of an earlier round.
    page.action = PrintPageChoice::Action::kNone;
    page.resetMargins = false;
    if (dialog.exec() != QDialog::Accepted) {
      page.action = PrintPageChoice::Action::kNone;
      page.resetMargins = false;
      return false;
    }
    // Null when the group could not be added, in which case the page keeps the value it came with.
    if (useSettings)
      page.usePrinterSettings = useSettings->isChecked();
    if (toFile)
      page.printToFile = toFile->isChecked();
    // Stored as a key because the next call turns paperName back into a size with PageSizeFromKey.
    // The action buttons close through accept() as well, so these values are read back for them
    // just as for OK.
    page.paperName = QPageSize::key(printer.pageLayout().pageSize().id());
    page.landscape = printer.pageLayout().orientation() == QPageLayout::Landscape;
    if (useMap)
      page.useColorMap = useMap->isChecked();
    return true;
  }
  bool PlotterSetup(QString& plotFile) override { return RunPlotterSetupDialog(plotFile); }
  bool EditColorMap(const std::vector<int>& usedColors) override {
    CColorMapDialog dialog(usedColors, QApplication::activeWindow());
    return dialog.exec() == QDialog::Accepted;
  }

private:
  std::unique_ptr<CPrintProgressDialog> m_progress;
};

// Replaces the built-in dialogs while set. It is not owned, so whoever installs an object must
// keep it alive until another one or null is set.
PrintCommandDialogs* g_installed = nullptr;

}  // namespace

PrintCommandDialogs& GetPrintCommandDialogs() {
  // Built on the first call, even when a replacement is installed, and kept until the program
  // ends. Setting null makes this object the answer again.
  static QtPrintCommandDialogs qt;
  return g_installed ? *g_installed : qt;
}

void SetPrintCommandDialogs(PrintCommandDialogs* dialogs) {
  g_installed = dialogs;
}
