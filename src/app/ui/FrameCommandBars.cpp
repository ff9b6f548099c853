// Building, restoring and storing the main frame's command bars.
#include "app/ui/FrameCommandBars.h"

#include "app/ui/CMainFrame.h"
#include "app/ui/FrameFontCombo.h"
#include "commands/CCommandProcessor.h"
#include "config/CConfiguration.h"
#include "settings/toolbars/CCommandBars.h"
#include "settings/toolbars/CCustomizeToolbarsDlg.h"
#include "settings/toolbars/CTabbedToolbar.h"
#include "settings/toolbars/ToolbarCommands.h"
#include "settings/toolbars/ToolbarResources.h"
#include "util/RegistryValues.h"

#include <QApplication>
#include <QFileInfo>
#include <QFontMetrics>
#include <QScreen>
#include <QTabWidget>
#include <QToolBar>

#include <algorithm>

namespace {

const QString kTabbedLengthKey = QStringLiteral("TabbedLength");
// Counts rows of the resource table from the front, including survey rows whose bars are not
// built.
constexpr int kResetToolbarCount = 9;
// An icon font taller than 12 units: about 16 pixels from line to line.
constexpr int kLargeIconFontPixels = 16;

// Keeps the order of the codes. A code the command table does not know gives id 0 and is left out.
std::vector<quint32> ResourceIds(const ToolbarResource& resource) {
  std::vector<quint32> ids;
  const CCommandAlias& table = GetCommandProcessor().GetCommandTable();
  for (const char* code : resource.codes) {
    // Two codes of one command give one button.
    if (const quint32 id = table.GetCommandId(QString::fromLatin1(code)); id != 0 && std::find(ids.begin(), ids.end(), id) == ids.end())
      ids.push_back(id);
  }
  return ids;
}

// The bar's buttons: its file in the toolbar folder when there is one (the
// contents the user gave it), else its resource.
std::vector<quint32> StoredOrResourceIds(const ToolbarResource& resource, const QString& folder) {
  QString name = QString::fromLatin1(resource.name);
  // A slash can't stand in a file name: the bar "A/B" is looked up as "A_B".
  name.replace(u'/', u'_');
  if (const std::optional<QStringList> lines = ReadToolbarFile(folder, name); lines && !lines->isEmpty()) {
    const CToolbarInfo info = CToolbarInfo::ParseLine(lines->front(), [](const QString& text) -> quint32 {
      bool ok = false;
      const uint id = text.toUInt(&ok);
      // Text that is no number, or a number below the first id allowed in toolbar files, is turned
      // into 0.
      return ok && id >= kFirstToolbarFileId ? id : 0;
    });
    // The file must carry the bar's real name, slash included. This tells "A/B" from "A_B", which
    // share one file name; on a mismatch the resource buttons are used.
    if (info.name == QString::fromLatin1(resource.name))
      return info.ids;
  }
  return ResourceIds(resource);
}

bool IsLargeFontScreen() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  // Either sign is enough: more than 96 dots per inch, or an application font higher than 16
  // pixels. Without a primary screen the font alone decides.
  return (screen && screen->logicalDotsPerInch() > 96.0) || QFontMetrics(QApplication::font()).height() > kLargeIconFontPixels;
}

}  // namespace

FrameCommandBars::FrameCommandBars(CMainFrame& frame) : m_frame(frame), m_fontCombo(std::make_unique<FrameFontCombo>()) {
  SetupCommandBars(false);
}

FrameCommandBars::~FrameCommandBars() {
  delete m_sheet.data();
  // Withdraws the registration if it is still ours. The bars object is not deleted here, as the
  // frame owns it.
  if (GetCommandBars() == m_bars)
    InstallCommandBars(nullptr);
}

void FrameCommandBars::SetupCommandBars(bool reset) {
  // The customise sheet holds a reference to the bars that are deleted next, so it has to go
  // first. The pointer is null when no sheet is open, and deleting null does nothing.
  delete m_sheet.data();
  if (m_bars) {
    for (QToolBar* bar : m_bars->Bars())
      delete bar;
    delete m_bars;
  }
  m_bars = new CCommandBars(m_frame, [frame = &m_frame](quint32 id) { frame->SendCommand(int(id)); });
  InstallCommandBars(m_bars);
  // The font box handler is made once in the constructor and outlives each rebuild, so the plain
  // pointer stays valid for the new bars.
  m_bars->SetControlCreator([combo = m_fontCombo.get()](int id, QWidget* parent) { return combo->CreateControl(id, parent); });
  CTabbedToolbar& tabbed = m_bars->AddTabbedToolbar();

  CConfiguration& configuration = *GetConfiguration();
  const QString folder = configuration.GetToolbarsFolder();
  // Set when the tabs came from a file; the loop below then adds no tabs from the resources.
  bool tabFile = false;
  if (ReadRegKeyInt(kRestoreToolbarFromVaultKey) != 0) {
    // A missing vault file leaves the built tabs; the flag is cleared all the same.
    tabFile = m_bars->LoadTabbedToolbar(configuration.GetToolbarVaultFolder());
    // Clearing the flag makes the vault a one-time source: the next setup looks in the toolbar
    // folder again.
    WriteRegString(kRestoreToolbarFromVaultKey, QString(), QStringLiteral("0"), true);
  } else if (QFileInfo::exists(ToolbarFilePath(folder, kTabbedToolbarFileName))) {
    tabFile = m_bars->LoadTabbedToolbar(folder);
  }

  const bool survey = GetShowSurveyCommands() != 0;
  int category = 0;
  for (const ToolbarResource& resource : ToolbarResources()) {
    if (resource.surveyOnly && !survey)
      continue;
    const QString name = QString::fromLatin1(resource.name);
    const std::vector<quint32> ids = StoredOrResourceIds(resource, folder);
    // Tabs are filled from the resource even when the user's file changed the bar of the same
    // name. The position counts inserted tabs, so a skipped survey row leaves no gap.
    if (!tabFile && resource.category)
      tabbed.InsertTab(category++, name, ResourceIds(resource));
    QToolBar* bar = m_bars->AddToolbar(name, resource.id, ids, false);
    if (resource.control != 0)
      m_bars->AddControl(*bar, resource.control);
  }

  // The default applies when no width is stored: 1024 on a large-font screen, otherwise 725.
  m_tabbedLength = ReadRegKeyIntDefault(kTabbedLengthKey, IsLargeFontScreen() ? 1024 : 725);
  tabbed.SetMinimumLength(m_tabbedLength);

  // A damaged layout leaves the bars as built.
  m_bars->RestoreLayoutFromRegistry(kCommandBarsKey);
  if (reset) {
    int done = 0;
    for (const ToolbarResource& resource : ToolbarResources()) {
      // Rows are counted before it is known whether their bar exists. If two of the first nine are
      // survey bars that were not built, seven bars are reset.
      if (done++ >= kResetToolbarCount)
        break;
      if (QToolBar* bar = m_bars->FindBar(resource.id)) {
        // Clearing also takes the embedded control off the bar, which is why it is added again
        // after the buttons.
        bar->clear();
        for (const quint32 id : ResourceIds(resource))
          bar->addAction(m_bars->MakeAction(id, bar));
        if (resource.control != 0)
          m_bars->AddControl(*bar, resource.control);
      }
    }
  }
  m_bars->RefreshCustomButtons();
  if (tabFile)
    m_bars->CopyOriginalLooks();
  // The first tab comes to the front after each setup, whatever the restored layout did.
  if (tabbed.TabCount() > 0)
    tabbed.Tabs().setCurrentIndex(0);
}

void FrameCommandBars::SetTabbedLength(int pixels) {
  // Remembered even when there is no tabbed bar, since SaveAtClose stores this value.
  m_tabbedLength = pixels;
  if (CTabbedToolbar* tabbed = m_bars->GetTabbedToolbar())
    tabbed->SetMinimumLength(pixels);
}

void FrameCommandBars::SaveAtClose() {
  WriteRegKeyInt(kTabbedLengthKey, m_tabbedLength);
  // A file that cannot be written is skipped without a word, as at every close;
  // none is written while the key-assignment file failed.
  if (!m_printModeSaved && !GetConfiguration()->MacrosFileError)
    static_cast<void>(m_bars->WriteToolbarFiles(GetConfiguration()->GetToolbarsFolder()));
  m_bars->SaveLayoutToRegistry(kCommandBarsKey);
}

void FrameCommandBars::SavePrintModeToolbars(bool restore) {
  // The print-mode layout has a key of its own, so this round trip leaves the normal stored layout
  // alone.
  if (restore) {
    m_bars->RestoreLayoutFromRegistry(kPrintModeCommandBarsKey);
    m_printModeSaved = false;
    return;
  }
  m_bars->SaveLayoutToRegistry(kPrintModeCommandBarsKey);
  // While this is set, SaveAtClose writes no toolbar files.
  m_printModeSaved = true;
  for (QToolBar* bar : m_bars->Bars())
    bar->hide();
}

// Unlike SetupCommandBars, this keeps the existing bars object and its toolbars and does not look
// at the vault flag.
void FrameCommandBars::ReloadTabbedToolbar() {
  m_bars->LoadTabbedToolbar(GetConfiguration()->GetToolbarsFolder());
  m_bars->CopyOriginalLooks();
  m_bars->RestoreLayoutFromRegistry(kCommandBarsKey);
}

void FrameCommandBars::RunCustomizeSheet() {
  // The sheet deletes itself on closing and the guarded pointer then turns null, so a second call
  // raises an open sheet or makes a fresh one.
  if (m_sheet) {
    m_sheet->raise();
    m_sheet->activateWindow();
    return;
  }
  // Not modal: a window blocked by a modal one takes no drops, and the
  // commands are dragged onto the frame's bars.
  m_customizing = true;
  m_sheet = new CCustomizeToolbarsDlg(*m_bars, m_tabbedLength, &m_frame);
  m_sheet->setAttribute(Qt::WA_DeleteOnClose);
  // The finished signal comes while the sheet still exists, so its width can be read. It is taken
  // over however the sheet was ended, and with the sheet as context the connection goes when the
  // sheet does.
  QObject::connect(m_sheet, &QDialog::finished, m_sheet, [this, sheet = m_sheet.data()] {
    SetTabbedLength(sheet->TabbedLength());
    m_customizing = false;
  });
  m_sheet->show();
}
