// The print command on the plotter road: the plotter set-up with its page
// area and texts, the confirmation, and the plot of the current tab through
// the HP-GL plot run to the plotter's port, plot file or spooler.
#include "print/Print3Command.h"

#include "app/DrawingDocument.h"
#include "config/CConfiguration.h"
#include "config/TempSaver.h"
#include "config/ValueText.h"
#include "config/ui/MessageBoxRoutine.h"
#include "platform/MessageBoxService.h"
#include "print/HPGLPlotRun.h"
#include "print/PlotterModels.h"
#include "print/PrintCommandDialogs.h"
#include "print/PrintPlotFile.h"
#include "util/UtilServices.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

// The abort query is handed no count by the plot run, so the progress window is fed an estimate
// that grows by this much per query.
constexpr qint64 kPlotObjectsPerAbortQuery = 256;

// Decides whether the page area is shown in millimetres; a unit outside 3 to 5 leaves it in
// inches.
bool IsMetricDrawingUnit(int unit) {
  return unit >= 3 && unit <= 5;
}

// Comm holds the kind of port and its device in one text, so it is parsed once here and split over
// two fields. The other values are copied across, apart from the pen count and the parity.
HPGLPlotterSettings PlotterSettingsOf(const Settings& s) {
  HPGLPlotterSettings settings;
  const PlotPortAddress port = ParsePlotPort(s.Comm);
  settings.comm = port.comm;
  settings.device = port.device;
  settings.type = s.Type;
  // A stored count of 0 or less becomes one pen.
  settings.pens = std::max(1, s.Pens);
  settings.baud = s.Baud;
  settings.dataBits = s.DataBits;
  settings.stopBits = s.StopBits;
  // The stored parity is taken as a character code, so 78 becomes the letter N.
  settings.parity = QChar(char16_t(s.Parity));
  settings.plotCommandFile = s.PlotCommandFile;
  return settings;
}

}  // namespace

// The stored plotter settings are read first because the plot folder and the device check below
// depend on them. The return value is that of BeginCommand, whatever the user does in the set-up
// dialog afterwards.
bool CPrint3Command::BeginPlotCommand() {
  CConfiguration& configuration = *GetConfiguration();
  const QString setupFile = PrintPlotFilePath(configuration);
  const QStringList kept = ReadPlotterSettings(configuration, setupFile, true);
  if (!kept.isEmpty())
    ShowMessageBox(QStringLiteral("%1: %2 held no number; the setting was kept as it was.")
                       .arg(setupFile, kept.join(QStringLiteral(", "))),
                   MB_OK | MB_ICONWARNING);
  // completeBaseName drops the last extension alone: plan.rev2.abc gives plan.rev2.plt in the plot
  // folder. A drawing without a name plots to Untitled.plt.
  const QString base = QFileInfo(GetDocument()->GetDrawingName()).completeBaseName();
  m_plotFilePath = QDir(configuration.PlotPath)
                       .filePath((base.isEmpty() ? QStringLiteral("Untitled") : base) + QStringLiteral(".plt"));
  const bool ended = BeginCommand();
  if (configuration.PlotterDevice.trimmed().isEmpty()) {
    ShowMessageBox(QStringLiteral("You do not have a Plotter selected.\n\nPress OK to launch Setup and select a "
                                  "Plotter."),
                   MB_OK | MB_ICONINFORMATION);
    PlotterSetup(true);
  }
  return ended;
}

// Without the dialog this just works out the page and the texts again from the configuration. A
// cancelled dialog leaves the plot file path alone, but the page is still worked out.
void CPrint3Command::PlotterSetup(bool withDialog) {
  CConfiguration& configuration = *GetConfiguration();
  if (withDialog) {
    // The dialog edits a copy, so the path changes only on OK.
    QString plotFile = m_plotFilePath;
    if (GetPrintCommandDialogs().PlotterSetup(plotFile)) {
      m_plotFilePath = plotFile;
      // The set-up is kept at once, as every save of the configuration keeps it.
      QString error;
      // A failed write is reported and nothing more: the new plot file path stays in use for this
      // command.
      if (!WritePrintPlotFile(configuration, PrintPlotFilePath(configuration), &error))
        ShowMessageBox(error, MB_OK | MB_ICONWARNING);
    }
  }
  // Each side falls back by itself, so an area of 0 x 11 gives a page of 8 x 11.
  const CFPoint area = PlotterPageArea(configuration);
  // A page area of nothing would make the plot's device a point.
  const CFPoint page{area.x > 0.0 ? area.x : 8.0, area.y > 0.0 ? area.y : 10.5};
  // The page area is taken as the whole page, hence no margins and one text for both the paper and
  // the printable size.
  m_placement.SetPage(page, PrintMargins{0.0, 0.0, 0.0, 0.0});
  m_paperText = QStringLiteral("%1 x %2").arg(QString::number(page.x, 'f', 2), QString::number(page.y, 'f', 2));
  m_printableText = m_paperText;
  // The page is held in inches and converted for the set-up text alone. In a metric drawing 8 x
  // 10.5 reads 203.20 x 266.70 there, while m_paperText keeps 8.00 x 10.50.
  const double factor = IsMetricDrawingUnit(configuration.Unit) ? 25.4 : 1.0;
  // The replacement runs after the values are filled in, so blanks in the device name become dots
  // too.
  m_setupText = QStringLiteral("     ---     plotter.set[U]p:  <%1  **  Page area: %2 x %3>")
                    .arg(configuration.PlotterDevice, QString::number(page.x * factor, 'f', 2),
                         QString::number(page.y * factor, 'f', 2))
                    .replace(QLatin1Char(' '), QLatin1Char('.'));
  if (withDialog && m_started) {
    m_placement.PlacePaper(m_placement.GetOrigin());
    Redraw(false);
  }
}

// QString::arg fills the lowest markers still open, so the calls must keep this order: six texts
// for %1 to %6, the copies for %7, then three texts for %8 to %10.
QString CPrint3Command::FormatPlotterInfo() const {
  const Settings& st = *GetSettingValues();
  const PlotPortAddress port = ParsePlotPort(st.Comm);
  return QStringLiteral("%1 :  %2\n\nDrawing :  %3\nPaper :  %4\nPort :  %5\nScale :  %6\nCopies :  %7\n"
                        "All to black :  %8\nPlot Command File: %9\n%10\n\nPlot drawing?")
      .arg(QStringLiteral("Plotter"), st.PlotterDevice, m_drawingName, m_paperText,
           PlotPortText(port.comm, port.comm == kHPGLCommFile ? m_plotFilePath : port.device),
           QString::number(m_placement.GetPrintScale(), 'f', 4))
      .arg(m_device.GetCopies())
      .arg(OnOffText(st.AllToBlack), st.PlotCommandFile,
           PlotOutputText(port.comm, port.comm == kHPGLCommSpooler ? port.device : m_plotFilePath));
}

void CPrint3Command::PlotCurrentTab() {
  // Built before the flag is raised, so it holds the earlier value and the early returns below
  // need no reset of their own.
  const CTemp::Saver<bool> running(&m_running);
  m_running = true;
  CConfiguration& configuration = *GetConfiguration();
  DrawingDocument& document = *GetDocument();
  if (configuration.PlotterDevice.trimmed().isEmpty()) {
    ShowMessageBox(QStringLiteral("You do not have a Plotter selected.\n\nPress OK to launch Setup and select a "
                                  "Plotter."),
                   MB_OK | MB_ICONINFORMATION);
    PlotterSetup(true);
    // configuration is a reference, so this test sees what the dialog has just stored. Still blank
    // means that no plotter was chosen.
    if (configuration.PlotterDevice.trimmed().isEmpty()) {
      m_lastResult = QStringLiteral("[No plotter is set up - nothing was plotted]");
      ShowPromptMessage(m_lastResult);
      return;
    }
  }
  HPGLPlotJob job;
  job.path = m_plotFilePath;
  job.dpi = configuration.DPI > 0.0 ? configuration.DPI : 1016.0;
  job.settings = PlotterSettingsOf(configuration);
  // No and Cancel both count as a refusal; Yes alone lets the file be overwritten.
  job.prompts.confirmOverwrite = [](const QString& question) {
    return ShowMessageBox(question, MB_YESNOCANCEL | MB_ICONQUESTION) == IDYES;
  };
  job.prompts.showError = [](const QString& message) { ShowMessageBox(message, MB_OK | MB_ICONWARNING); };
  // Checked before the progress window opens and the Printing flag is raised, so this return has
  // neither to undo.
  if (job.settings.comm == 0) {
    m_lastResult = QStringLiteral("[No plotter port is set up - nothing was plotted]");
    ShowPromptMessage(m_lastResult);
    return;
  }
  PrintProgressJob progressJob;
  progressJob.device = configuration.PlotterDevice;
  progressJob.drawing = m_drawingName;
  progressJob.file = job.settings.comm == kHPGLCommFile ? job.path : QString();
  progressJob.copies = m_device.GetCopies();
  progressJob.objects = document.GetCurrentObjectArray().GetSize();
  progressJob.printing = false;
  PrintCommandDialogs& dialogs = GetPrintCommandDialogs();
  const std::function<bool(qint64)> progress = dialogs.BeginProgress(progressJob);
  qint64 polled = 0;
  // With 600 objects successive queries report 256, 512, 600 and then 600 again; the cap keeps the
  // count from passing the total. An empty progress function means the run is not stopped from
  // here. The captures are references, so the query must not outlive this call.
  const PrintAbortQuery abort = [&progress, &polled, &progressJob] {
    polled = std::min(progressJob.objects, polled + kPlotObjectsPerAbortQuery);
    return progress && progress(polled);
  };
  const int wasPrinting = configuration.Printing;
  // Raised for the plot itself and put back to its former value, not to 0, before the result is
  // looked at.
  configuration.Printing = 1;
  const PrintRunResult result = PlotToHPGL(document, m_placement, job, abort);
  configuration.Printing = wasPrinting;
  dialogs.EndProgress();
  SetLastRunWasPlot(true);
  if (result.ok) {
    const PlotPortAddress port = ParsePlotPort(configuration.Comm);
    configuration.LastPrintFile = job.path;
    m_lastResult = QStringLiteral("Plotted to %1")
                       .arg(PlotOutputText(port.comm, port.comm == kHPGLCommSpooler ? port.device : job.path));
    ErrorBeep();  // the end-of-plot beep; silent in expert mode
  } else {
    // The plot's own message box has already named the failure.
    m_lastResult = result.aborted ? QStringLiteral("Plot aborted!") : result.message;
  }
  ShowPromptMessage(m_lastResult);
}
