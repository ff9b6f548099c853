// Printing several tabs in one go: the start question, the list printed one
// tab a tick of the command's tab-list timer (the collated start and every
// tab wait before the next, with no sleep and no loop of its own), the tab
// switches that carry each tab's placement and batch record, one multi-page
// PDF when asked, and the job file of the open drawings.
#include "entities/CDrawObject.h"
#include "print/Print3Command.h"

#include "app/CDrawingTabs.h"
#include "app/DrawingDocument.h"
#include "commands/CCommandProcessor.h"
#include "commands/CommandHost.h"
#include "commands/CommandRoutines.h"
#include "commands/CommandView.h"
#include "config/Settings.h"
#include "config/TempSaver.h"
#include "config/Warnings.h"
#include "config/ui/MessageBoxRoutine.h"
#include "controls/FileDialogService.h"
#include "platform/MessageBoxService.h"
#include "print/BatchPrintDialogs.h"
#include "print/BatchPrintJobFile.h"
#include "print/PdfDocumentRun.h"
#include "print/PrintCommandDialogs.h"
#include "print/PrintStamp.h"
#include "print/PrintTabColours.h"
#include "print/TabPrintTitle.h"
#include "util/OperatingSystem.h"
#include "util/UserFeedback.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

constexpr int kBatchPdfResolution = 600;

QString MemoryUsedText() {
  return QString::number(GetWorkingSetKB());
}

}  // namespace

// One name for every tab, in tab index order, so a row of the start question is also the tab's
// index. AskAndPrintTabs fills its list of disabled flags with the same loop bounds and relies on
// the two staying in step, so no tab may be left out here.
QStringList CPrint3Command::BatchTabNames() const {
  CDrawingTabs& tabs = GetDocument()->GetDrawingTabs();
  QStringList names;
  for (int i = 0; i < tabs.GetCount(); ++i) {
    const CTabSettings& record = tabs.GetTabRecord(i, true);
    if (record.IsDrawingTab())
      names.append(record.name);
    else if (record.IsLayout())
      names.append(record.subName + (tabs.GetLayoutDisabled(i) ? QStringLiteral(" (disabled)") : QString()));
    else
      names.append(record.subName);
  }
  return names;
}

// Works in three steps whose order matters: the old tab's state is written out, the document
// switches, then the new tab's state is read in. For the tab already current it returns true at
// once, and nothing is stored, read again or redrawn.
bool CPrint3Command::SelectPrintTab(int index) {
  DrawingDocument& document = *GetDocument();
  CDrawingTabs& tabs = document.GetDrawingTabs();
  if (index < 0 || index >= tabs.GetCount())
    return false;
  const int current = tabs.GetCurrentIndex();
  if (index == current)
    return true;
  // Before the switch: the tab left keeps its placement in its print keys
  // and its record in the tab list.
  Settings& configuration = *GetSettingValues();
  configuration.Rotate90 = m_rotateOn ? 1 : 0;
  configuration.RotateAng = m_angle;
  configuration.PrintOriginX = m_placement.GetOrigin().x;
  configuration.PrintOriginY = m_placement.GetOrigin().y;
  configuration.PrintScale = m_placement.GetPrintScale();
  // Only a drawing tab gets the record back. On a layout m_tabRecord is the one taken from its
  // drawing, as chosen near the end of this method, and changes made to it there are not stored by
  // this switch.
  if (tabs.IsDrawingTab(current))
    tabs.SetBPS(current, m_tabRecord);
  m_tabPdfPages[current] = {m_pdfPaperName, m_pdfLandscape};
  document.SwitchDrawingTab(current, index);
  // The tab entered shows its own window until the preview zooms it.
  if (const auto* window = dynamic_cast<const ViewWindow*>(GetCommandView()))
    m_tabWindows.try_emplace(index, window->SaveWindow());
  // try_emplace keeps the first entry, so coming back to a tab does not replace its own view with
  // one the preview has already zoomed.
  m_tabViews.try_emplace(index, tabs.GetTabRecord(index, true).GetSavedView());
  // The user sees which tab of the list prints.
  if (m_tabListPrinting)
    Host().RepaintTabBar();
  // After it: the tab's own drawing, device, page, placement and record.
  m_drawingName = document.GetDrawingName();
  m_drawingPath = document.GetPathName();
  // A tab whose page was never set up has the page the command started with,
  // not the page of the tab shown before it.
  const auto page = m_tabPdfPages.find(index);
  const TabPdfPage& own = page != m_tabPdfPages.end() ? page->second : m_startPdfPage;
  m_pdfPaperName = own.paperName;
  m_pdfLandscape = own.landscape;
  if (!m_plotMode)
    ReadDevice();
  // The page comes first, then the placement on it, and the batch record last, because the
  // record's scale, fit and centring work on the placement the tab has just been given.
  ComputePageMetrics();
  PlaceFromTabSettings();
  // A layout has no record of its own here and takes that of the current drawing. It is held in
  // m_tabRecord, but ApplyTabRecord runs for drawing tabs only.
  m_tabRecord = tabs.GetBPS(tabs.IsDrawingTab(index) ? index : document.GetCurrentDrawingIndex());
  if (tabs.IsDrawingTab(index)) {
    if (m_tabRecord.UsePrinterDevice)
      configuration.UsePrinterSettings = 0;
    ApplyTabRecord();
  }
  // During a list the panel and the preview are left alone. EndTabList clears the flag before its
  // own call, so that the last switch brings both up to date.
  if (!m_tabListPrinting) {
    if (m_layoutPanel)
      m_layoutPanel->Reload();
    Redraw(false);
  }
  return true;
}

// Lays the batch record over the device, the placement and the configuration. Rotate90, AllToBlack
// and Center are coded one higher than the value they set: 0 leaves the tab's own setting, 1 sets
// 0 (off) and 2 sets 1 (on).
void CPrint3Command::ApplyTabRecord() {
  Settings& configuration = *GetSettingValues();
  const CBatchPrintSettings& record = m_tabRecord;
  // With Collate on, the device count is not touched here, because PrintTabList turns the copies
  // into passes over the list and sets the device to one copy. Setting it again at each tab would
  // multiply the two.
  if (record.UseCopies) {
    if (!configuration.Collate)
      m_device.SetCopies(std::max(1, record.Copies));
  }
  if (record.UseOverrideParams) {
    // As a multiplier the record's scale acts on the scale now in the placement: a record of 2
    // over a placement of 0.5 gives 1.0. A zero or negative scale is ignored, and so is any scale
    // when Fit is set, since the fit below decides it.
    if (record.UseScale && record.Scale > 0.0 && !record.Fit)
      SetScale(record.UseScaleAsMultiplier ? record.Scale * m_placement.GetPrintScale() : record.Scale);
    if (record.UseLWM)
      configuration.LineWidthMultiplier = record.LWM < 0.0 ? 1.0 : record.LWM;
    if (record.Rotate90 > 0) {
      configuration.Rotate90 = record.Rotate90 - 1;
      m_rotateOn = record.Rotate90 == 2;
      ApplyRotation();
    }
    if (record.AllToBlack > 0)
      configuration.AllToBlack = record.AllToBlack - 1;
    if (record.Center > 0)
      configuration.AlwaysCenter = record.Center - 1;
    // Runs after scale and rotation so that it sees the final size and direction. Fit comes before
    // centring, and a rotated sheet is centred even when the record does not ask for it.
    if (record.Fit)
      Fit();
    else if (record.Center == 2 || m_rotateOn)
      Center();
  }
  // Stands outside the override switch and only turns the setting on. A record without it leaves
  // the configuration as it is.
  if (record.PrintToFile)
    configuration.PrintToFile = 1;
}

void CPrint3Command::AskAndPrintTabs() {
  Settings& configuration = *GetSettingValues();
  CDrawingTabs& tabs = GetDocument()->GetDrawingTabs();
  Host().WriteLog(QStringLiteral("DrawingCount: %1 LayoutCount: %2").arg(m_drawingTabs).arg(m_layoutTabs));
  BatchStartRequest request;
  request.names = BatchTabNames();
  for (int i = 0; i < tabs.GetCount(); ++i)
    request.disabled.push_back(tabs.IsLayoutTab(i) && tabs.GetLayoutDisabled(i) != 0);
  // With no current tab the index may be negative, and the question then starts on the first row.
  request.initial = std::max(0, tabs.GetCurrentIndex());
  request.folderControls = IsPdfOutput() || configuration.PrintToFile != 0;
  request.layouts = m_layoutTabs > 0;
  request.copies = m_device.GetCopies();
  request.alwaysOverwrite = false;
  request.collate = configuration.Collate != 0;
  request.reverseOrder = configuration.ReversePrintOrder != 0;
  request.plotFolder = configuration.PlotPath;
  // Nothing has been written to the configuration up to here, so a cancelled question or an empty
  // choice leaves it untouched.
  if (!GetBatchPrintDialogs().AskBatchStart(request) || request.chosen.empty())
    return;
  m_overwriteAll = request.alwaysOverwrite;
  configuration.Collate = request.collate ? 1 : 0;
  configuration.ReversePrintOrder = request.reverseOrder ? 1 : 0;
  // A blank folder keeps the former path. Otherwise the path is cleaned and ends in a single
  // slash: "/plots//a/" becomes "/plots/a" and then "/plots/a/".
  if (!request.plotFolder.trimmed().isEmpty()) {
    QString folder = QDir::cleanPath(request.plotFolder.trimmed()) + QLatin1Char('/');
    configuration.PlotPath = folder;
    QDir().mkpath(folder);
  }
  PrintTabList(request.chosen);
}

// Only prepares the list and starts the timer, so true means the list has started, not that a tab
// has printed. TabListStep does the printing and EndTabList gives back the copies and the PDF
// message setting changed here.
bool CPrint3Command::PrintTabList(const std::vector<int>& tabs) {
  if (tabs.empty() || m_tabListPrinting || m_running)
    return false;
  Settings& configuration = *GetSettingValues();
  CDrawingTabs& tabList = GetDocument()->GetDrawingTabs();
  Host().WriteLog(QStringLiteral("Printing Started - Mem Used: %1K").arg(MemoryUsedText()));
  m_tabList.clear();
  // Indexes outside the tab bar are dropped without a message, while a tab named twice stays in
  // the list twice.
  for (const int tab : tabs) {
    if (tab >= 0 && tab < tabList.GetCount())
      m_tabList.push_back(tab);
  }
  if (m_tabList.empty())
    return false;
  // Taken before the list may be reversed below, so it is the first tab as asked for and not the
  // first one printed.
  m_listFirstTab = m_tabList.front();
  m_listTitles.clear();
  // Titles are matched to tabs by position, so this must also come before the reversal. For a tab
  // listed twice, emplace keeps its first title.
  const QStringList titles = TabPrintTitles(tabList, m_tabList);
  for (std::size_t i = 0; i < m_tabList.size(); ++i)
    m_listTitles.emplace(m_tabList[i], titles[qsizetype(i)]);
  m_abortList = false;
  m_lastResult.clear();
  m_listCopies = m_device.GetCopies();
  m_passes = 1;
  const bool collate = configuration.Collate != 0;
  // Collated copies are whole passes over the list: three copies of tabs A and B print A B A B A
  // B, with the device at one copy. The count comes from the record of the tab current at the
  // start when it sets copies, else from the device, and is at least 1.
  if (collate) {
    m_passes = std::max(1, m_tabRecord.UseCopies ? m_tabRecord.Copies : m_listCopies);
    m_device.SetCopies(1);
  }
  const bool pdf = IsPdfOutput();
  // From here on m_multiPdf marks the joint file: PrintListTab and EndTabList choose their way by
  // whether it is set. A list of one tab takes the ordinary print road even with the multi-page
  // setting on.
  if (pdf && configuration.PDFMultiPage && m_tabList.size() > 1) {
    // One file for the whole list, named after its first drawing.
    const QString first = TabFileTitle(tabList.GetTabRecord(m_tabList.front(), true).name);
    QString path = QDir(configuration.PlotPath)
                       .filePath((first.isEmpty() ? QStringLiteral("Untitled") : first) + QStringLiteral(".pdf"));
    if (QFileInfo::exists(path) && !m_overwriteAll) {
      switch (GetPrintCommandDialogs().AskFileExists(path, m_overwriteAll)) {
        case PrintCommandDialogs::FileExists::kOverwrite:
          break;
        case PrintCommandDialogs::FileExists::kRename: {
          const QFileInfo info(path);
          // Takes the first free number: with "plan.pdf" and "plan (1).pdf" on disk the file
          // becomes "plan (2).pdf".
          for (int n = 1;; ++n) {
            const QString candidate = info.dir().filePath(
                QStringLiteral("%1 (%2).%3").arg(info.completeBaseName()).arg(n).arg(info.suffix()));
            if (!QFileInfo::exists(candidate)) {
              path = candidate;
              break;
            }
          }
          break;
        }
        case PrintCommandDialogs::FileExists::kCancel:
          // Collating may already have set the device to one copy. The timer is not running and
          // the PDF message setting is still unchanged, so neither needs undoing.
          m_device.SetCopies(m_listCopies);
          m_lastResult = QStringLiteral("Print cancelled");
          ShowPromptMessage(m_lastResult);
          return false;
      }
    }
    m_multiPdf = std::make_unique<PdfDocumentRun>(path, kBatchPdfResolution);
  }
  // A PDF file per tab holds one copy of it.
  if (pdf && !configuration.PDFMultiPage)
    m_passes = 1;
  // Held at 0 so that the message does not come up after every tab. TabListStep puts the value
  // back for the last tab, and EndTabList does so in any case.
  m_savedViewPdfMessage = configuration.ViewPDFMessage;
  configuration.ViewPDFMessage = 0;
  if (configuration.ReversePrintOrder)
    std::reverse(m_tabList.begin(), m_tabList.end());
  m_tabListPrinting = true;
  m_pass = 0;
  m_listPos = 0;
  StartTimer(kTabListTimer, collate ? kCollateWaitMs : 0);
  return true;
}

// Prints at most one tab and starts the timer again; the end is found on the tick after the last
// tab. With two tabs and two passes, ticks 1 and 2 print pass 0, tick 3 starts pass 1 and prints
// its first tab, tick 4 prints the second and tick 5 ends the list.
void CPrint3Command::TabListStep() {
  if (!m_tabListPrinting)
    return;
  if (m_abortList) {
    EndTabList();
    return;
  }
  if (m_listPos >= m_tabList.size()) {
    ++m_pass;
    m_listPos = 0;
    if (m_pass >= m_passes) {
      EndTabList();
      return;
    }
  }
  CDrawingTabs& tabs = GetDocument()->GetDrawingTabs();
  const int tab = m_tabList[m_listPos++];
  // m_listPos has already moved past this tab, so it equals the list's size on the last tab of a
  // pass.
  const bool last = m_pass + 1 == m_passes && m_listPos == m_tabList.size();
  // A disabled layout is still switched to, but it is not printed.
  if (SelectPrintTab(tab) && !(tabs.IsLayoutTab(tab) && tabs.GetLayoutDisabled(tab))) {
    if (last)
      GetSettingValues()->ViewPDFMessage = m_savedViewPdfMessage;
    ShowPromptMessage(QStringLiteral("Printing [%1]").arg(QFileInfo(m_drawingName).fileName()));
    PrintListTab();
  }
  StartTimer(kTabListTimer, kTabWaitMs);
}

void CPrint3Command::PrintListTab() {
  if (!m_multiPdf) {
    PrintCurrentTab();
    // The result text is the only sign that the run was stopped, so these two wordings must match
    // what the print leaves in m_lastResult. Any other failure lets the list go on to the next
    // tab.
    if (m_lastResult == QLatin1String("Print cancelled") || m_lastResult.startsWith(QLatin1String("Print aborted")))
      m_abortList = true;
    return;
  }
  // Made before the flag is set, so that it holds the earlier value. While the flag is on,
  // PrintTabList refuses to start another list.
  const CTemp::Saver<bool> running(&m_running);
  m_running = true;
  DrawingDocument& document = *GetDocument();
  const QString stamp = BuildPrintStampText(*GetSettingValues(), m_drawingPath.isEmpty() ? m_drawingName : m_drawingPath,
                                            m_placement.GetPrintScale(), QDateTime::currentDateTime());
  PrintProgressJob job;
  job.device = QStringLiteral("PDF");
  job.drawing = m_drawingName;
  job.file = m_multiPdf->Path();
  job.copies = 1;
  job.objects = document.GetCurrentObjectArray().GetSize();
  PrintCommandDialogs& dialogs = GetPrintCommandDialogs();
  const std::function<bool(qint64)> progress = dialogs.BeginProgress(job);
  qint64 polled = 0;
  // Progress is counted by polls, 256 objects each and never above the total: 600 objects report
  // 256, 512 and then 600. A true answer stops the page, and without a progress function the page
  // is not stopped.
  const PrintAbortQuery abort = [&progress, &polled, &job] {
    polled = std::min(job.objects, polled + 256);
    return progress && progress(polled);
  };
  PrintRunOptions options;
  options.selectionOnly = m_printSelection;
  const PrintRunResult result = m_multiPdf->AddPage(document, m_placement, abort, stamp, options);
  dialogs.EndProgress();
  // One failed page ends the whole joint file, because EndTabList cancels it when m_abortList is
  // set. A failure is told at once, while a stop by the user is left to the prompt message there.
  if (!result.ok) {
    m_abortList = true;
    m_lastResult = result.message;
    if (!result.aborted)
      ShowMessageBox(result.message, MB_OK | MB_ICONWARNING);
  }
}

void CPrint3Command::EndTabList() {
  StopTimer(kTabListTimer);
  // Noted now because m_multiPdf is reset before the closing message needs to know it.
  const bool onePerTab = m_multiPdf == nullptr;
  Settings& configuration = *GetSettingValues();
  configuration.ViewPDFMessage = m_savedViewPdfMessage;
  if (m_multiPdf) {
    PrintRunResult result;
    if (m_abortList) {
      m_multiPdf->Cancel();
      result.aborted = true;
      result.message = m_lastResult.isEmpty() ? QStringLiteral("Print aborted: %1").arg(m_multiPdf->Path())
                                              : m_lastResult;
    } else {
      result = m_multiPdf->Finish();
    }
    // Copied before the reset, which destroys the run that holds the path.
    const QString path = m_multiPdf->Path();
    m_multiPdf.reset();
    m_lastResult = result.message;
    if (result.ok && configuration.ViewPDFMessage)
      GetPrintCommandDialogs().ShowPdfFinished(path, result.message);
    else if (result.ok || result.aborted)
      ShowPromptMessage(result.message);
    else
      ShowMessageBox(result.message, MB_OK | MB_ICONWARNING);
  }
  // Must be off before SelectPrintTab below, which otherwise skips the panel and the preview as it
  // does during the list.
  m_tabListPrinting = false;
  m_listTitles.clear();
  // After a list its first tab is current again; every tab keeps its own view.
  SelectPrintTab(m_listFirstTab);
  // The entered tab's prompt is written now: the refresh its switch posted
  // then finds nothing new and leaves the message below on the line.
  if (CCommandProcessor* processor = GetProcessor())
    processor->RefreshPromptBars();
  // The prompt line no longer names the last tab printed as if it still printed.
  if (onePerTab)
    ShowPromptMessage(m_abortList && !m_lastResult.isEmpty() ? m_lastResult
                                                             : QStringLiteral("Printing Complete"));
  // Comes after the switch back, since entering a tab can read the device again and apply the
  // record's own copies.
  m_device.SetCopies(m_listCopies);
  Host().WriteLog(QStringLiteral("Printing Complete - Mem Used: %1K").arg(MemoryUsedText()));
  CloseLayoutPanel();
  Redraw(false);
}

void CPrint3Command::ShowBatchOptions() {
  Settings& configuration = *GetSettingValues();
  CDrawingTabs& tabs = GetDocument()->GetDrawingTabs();
  const int current = tabs.GetCurrentIndex();
  // The live record goes into the tab list first, so that the dialog, which works on the tabs,
  // finds the current tab's latest values.
  if (tabs.IsDrawingTab(current))
    tabs.SetBPS(current, m_tabRecord);
  BatchOptionsSetup setup;
  // Layouts are left out, so a row is not a tab index and setup.tabs carries the index for each
  // row. With a drawing, a layout and a drawing, rows 0 and 1 stand for tabs 0 and 2.
  for (int i = 0; i < tabs.GetCount(); ++i) {
    if (!tabs.IsDrawingTab(i))
      continue;
    if (i == current)
      setup.current = int(setup.names.size());
    setup.names.append(tabs.GetTabRecord(i, true).name);
    setup.tabs.push_back(i);
  }
  setup.edited = m_tabRecord;
  setup.pdf = IsPdfOutput();
  setup.settingsNames = PrinterSettingsList();
  setup.colorMaps = ColorMapList();
  setup.printers = GetPrinterSystem().PrinterNames();
  setup.livePrinterSetting = configuration.PrinterSettingsName;
  setup.livePrinter = m_device.GetDefaultPrinterDevice();
  const BatchOptionsAnswer answer = GetBatchPrintDialogs().RunBatchOptions(tabs, setup);
  if (!answer.accepted)
    return;
  if (answer.closingCommand == 4 || answer.closingCommand == 33174) {
    PrintTabList(answer.selected);
    return;
  }
  // The records may have changed: the current tab takes its own again.
  m_tabRecord = tabs.GetBPS(tabs.GetCurrentIndex());
  // The stored placement is taken again before the record is applied. Otherwise a scale used as a
  // multiplier would act on the scale it had already changed.
  PlaceFromTabSettings();
  ApplyTabRecord();
  RefreshPrintTabColours(tabs, configuration, CPrintSettingsFiles());
  Redraw(false);
}

bool CPrint3Command::SaveJobFile() {
  Settings& configuration = *GetSettingValues();
  CDrawingTabs& tabs = GetDocument()->GetDrawingTabs();
  // The current tab's record as the command holds it goes with the others.
  if (tabs.IsDrawingTab(tabs.GetCurrentIndex()))
    tabs.SetBPS(tabs.GetCurrentIndex(), m_tabRecord);
  QStringList names;
  for (int i = 0; i < tabs.GetCount(); ++i) {
    if (tabs.IsDrawingTab(i))
      names.append(tabs.GetTabRecord(i, true).name);
  }
  if (names.isEmpty())
    return false;
  UpdatePromptBar(kTitleBar, QStringLiteral("Save Job File"));
  FileDialogRequest request;
  request.open = false;
  request.title = QStringLiteral("Save Job File");
  request.filter = QStringLiteral("Trelvar Job Files (*.zqj)|*.zqj||");
  request.defaultExtension = QStringLiteral("zqj");
  request.initialFolder = configuration.JobPath;
  request.initialFileName = QFileInfo(configuration.JobFileName).fileName();
  const FileDialogAnswer answer = CurrentFileDialogService().Run(request);
  if (!answer.accepted || answer.paths.isEmpty()) {
    PostRedraw(Host());
    return false;
  }
  const QString path = CompleteJobFilePath(answer.paths.first());
  QString error;
  if (!WriteJobFile(tabs, path, names, &error)) {
    // No sound for a job that is not on disk.
    ShowMessageBox(QStringLiteral("Error writing to: %1\n\n%2").arg(path, error), MB_OK | MB_ICONWARNING);
    return false;
  }
  // Kept only once the file is written, so a failed save does not change the name the next dialog
  // offers.
  configuration.JobFileName = path;
  PlayConfirmSound();
  ShowPromptMessage(QStringLiteral("Job file saved to: %1").arg(path));
  // The job reopens the drawings as they are on disk: the modified ones are offered for saving.
  Host().SaveModifiedTabs();
  return true;
}
