// The drawing load commands: the file dialog, the choice between loading the
// whole drawing and merging at an origin (with the file's box on the cursor
// until then), and the load of each file through the document's open router.
#include "drawing/ui/DrawingLoadCommands.h"
#include "drawing/ui/FileSettingsDialogs.h"

#include "app/CVantroDoc.h"
#include "commands/CommandHost.h"
#include "commands/CommandRoutines.h"
#include "config/CConfiguration.h"
#include "controls/CXFileDialog.h"
#include "drawing/DrawingFileKind.h"
#include "commands/DrawingCommandServices.h"
#include "drawing/ui/DrawingFileFolders.h"
#include "drawing/ui/DrawingLoadDialogSetup.h"
#include "drawing/ui/JobFileCommands.h"
#include "drawing/ui/JobFileValidateDlg.h"
#include "drawing/ui/MergeSaveAllDialogs.h"
#include "config/ui/MessageBoxRoutine.h"
#include "formats/ui/DWGOptionsDialogs.h"
#include "drawing/ui/CLayerMergeConflictReportDlg.h"
#include "commands/CMacroProcessor.h"
#include "platform/Exceptions.h"
#include "platform/MessageBoxService.h"
#include "util/CommandIds.h"
#include "util/NativeHeader.h"
#include "util/PathHelpers.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

#include <algorithm>

IMPLEMENT_SERIAL(CDrawingLoadBaseCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CDrawingLoadCommand, CDrawingLoadBaseCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CDrawingNewCommand, CDrawingLoadCommand, 1, ClassCategory::plain);

namespace {

constexpr int kMacroEscapeStatus = -2;
constexpr char16_t kEscape = 27;

}  // namespace

// ---- CDrawingLoadBaseCommand

CDrawingLoadBaseCommand::~CDrawingLoadBaseCommand() {
  if (CVantroDoc* document = CVantroDoc::Whole(GetDocument())) {
    document->SetMerging(false);
    // A target left behind would turn every later load into a layer load.
    if (m_layerLoad)
      document->SetLayerLoadTarget(-1);
  }
}

QString CDrawingLoadBaseCommand::GetTitle() const {
  switch (GetCommandId()) {
    case CommandIds::kSlashMVDLOAD:
      return QStringLiteral("MVD Load");
    case CommandIds::kSlashKSDLOAD:
      return QStringLiteral("KSD Load");
    case CommandIds::kSlashDWGLOAD:
      return QStringLiteral("DWG Load");
    case CommandIds::kSlashDXFLOAD:
      return QStringLiteral("DXF Load");
    default:
      return QStringLiteral("Drawing Load");
  }
}

QString CDrawingLoadBaseCommand::GetOptionLine() const {
  if (m_boxUnavailable)
    return QStringLiteral(
        "[Rubberbanding box not available - extents could not be found - place origin point]");
  if (m_mergeMode)
    return QStringLiteral("[RET].=.(0,0).origin");
  return {};
}

void CDrawingLoadBaseCommand::ComputeDragBox() {
  if (m_boxReady || m_boxUnavailable)
    return;
  m_fileExists = QFileInfo::exists(m_fileName);
  if (!m_fileExists)
    return;
  // Only the header is read: it holds the extents. A file of another kind
  // has none, and the origin is then placed without a box.
  try {
    CZQDHeader header;
    DetectDrawingFileType(m_fileName, header);
    m_fileExtents = header.IsNative() ? header.GetExtents() : CFRect();
  } catch (const CException&) {
    m_fileExtents = CFRect();
  }
  if (m_fileExtents.IsEmpty()) {
    m_boxUnavailable = true;
    return;
  }
  m_boxCorner = CFPoint(m_fileExtents.left, m_fileExtents.bottom);
  m_boxSize = CFPoint(m_fileExtents.right, m_fileExtents.top);
  if (m_boxCorner.x <= m_boxSize.x || m_boxCorner.y < m_boxSize.y) {
    m_drawingMinCorner = m_boxCorner;
    m_boxSize = m_boxSize - m_drawingMinCorner;
    m_boxCorner = CFPoint();
    m_boxReady = true;
  } else {
    m_boxUnavailable = true;
  }
}

void CDrawingLoadBaseCommand::DrawDragBox() {
  DrawRubberRect(m_cursorPoint + m_boxSize, m_cursorPoint + m_boxCorner);
  m_boxDrawn = true;
}

void CDrawingLoadBaseCommand::EraseDragBox() {
  // Exclusive-or: the same rectangle drawn again removes it.
  if (m_boxDrawn)
    DrawRubberRect(m_cursorPoint + m_boxSize, m_cursorPoint + m_boxCorner);
  m_boxDrawn = false;
}

void CDrawingLoadBaseCommand::OnMouseMove(unsigned /*flags*/, const CFPoint& point) {
  if ((!m_mergeMode && !m_expertOrigin) || m_originTaken || m_fileName.isEmpty())
    return;
  ComputeDragBox();
  if (!m_boxReady)
    return;
  EraseDragBox();
  m_cursorPoint = point;
  DrawDragBox();
}

void CDrawingLoadBaseCommand::OnCancel() {
  EraseDragBox();
  CCommand::OnCancel();
}

void CDrawingLoadBaseCommand::EraseRubberBand() {
  EraseDragBox();
}

CCommandResult CDrawingLoadBaseCommand::OnPointInput(const CFPoint& point) {
  if (m_expertOrigin && !m_originTaken) {
    // The expert's origin is where the file's own (0, 0) goes.
    MergeAt(point);
    return CCommandResult(CCommandResult::kDone);
  }
  if (!m_mergeMode || m_originTaken)
    return {};
  ComputeDragBox();
  // The file's lower-left corner lands on the point.
  MergeAt(point - m_drawingMinCorner);
  return CCommandResult(CCommandResult::kDone);
}

bool CDrawingLoadBaseCommand::OnTextInput(const QString& text) {
  if ((!m_mergeMode && !m_expertOrigin) || m_originTaken)
    return CCommand::OnTextInput(text);
  const QString word = text.trimmed();
  if (word.startsWith(QChar(kEscape)))
    return 0;
  if (word.isEmpty()) {
    // Enter alone: the file keeps its own coordinates.
    MergeAt(CFPoint());
    EndCommand();
    return 1;
  }
  if (ParsePoint(word) == 0)
    return 0;
  // The typed point arrives posted; until then the origin stands in.
  if (!m_originTaken)
    OnPointInput(CFPoint());
  if (m_originTaken)
    EndCommand();
  return 1;
}

bool CDrawingLoadBaseCommand::OnEnterKey() {
  if ((m_mergeMode || m_expertOrigin) && !m_originTaken)
    MergeAt(CFPoint());
  return CCommand::OnEnterKey();
}

void CDrawingLoadBaseCommand::MergeAt(const CFPoint& origin) {
  EraseDragBox();
  m_mergeMode = true;
  m_originTaken = true;
  m_origin = origin;
  LoadDrawingFiles();
}

QString CDrawingLoadBaseCommand::CompleteDrawingName(const QString& name) {
  QString path = name.trimmed();
  if (path.isEmpty() || path.indexOf(QLatin1Char('.'), 1) >= 0)
    return path;
  if (!path.contains(QLatin1Char('/')))
    path = GetConfiguration()->DrawingPath + path;
  const QString withExtension = path + QStringLiteral(".zqd");
  return QFileInfo::exists(withExtension) ? withExtension : path;
}

void CDrawingLoadBaseCommand::LoadDrawingFile(const QString& name) {
  CVantroDoc* document = CVantroDoc::Whole(GetDocument());
  if (!document)
    return;
  // A foreign drawing counts as loaded into an empty one: its whole view is shown.
  const bool wasEmpty = document->IsEmpty() || IsDwgOrDxf(name) || m_replacePending;
  if (m_replacePending) {
    m_replacePending = false;
    document->SetReplaceOnLoad([document] { GetDrawingCommandServices().ClearDrawings(*document, false); });
  }
  document->SetMerging(m_mergeMode);
  document->SetMergeOffset(m_mergeMode ? m_origin : CFPoint());
  // A layer load puts every loaded object on the layer asked for before it.
  const int loadLayer = m_layerLoad ? document->GetLoadLayer() : -1;
  if (loadLayer >= 0)
    document->SetMergeLayer(loadLayer);
  if (m_mergeMode)
    document->ClearIncomingMessages();
  document->BeginLoadProgress(QFileInfo(name).fileName());
  document->OpenDrawingFile(name);
  document->EndLoadProgress();
  // The layers the merge had to renumber or rename.
  if (m_mergeMode)
    ShowLayerMergeConflictReport(document->IncomingMessages());
  // A refused file must not hand its layer to the next load.
  document->SetMergeLayer(-1);
  const qsizetype dashes = name.indexOf(QLatin1String("--"));
  if (dashes >= 0 && !m_mergeMode)
    document->SetDrawingName(name.left(dashes) + QStringLiteral(".zqd"));
  if (wasEmpty)
    RequestZoomAll(Host());
  else
    PostRedraw(Host());
}

void CDrawingLoadBaseCommand::LoadDrawingFiles() {
  CVantroDoc* document = CVantroDoc::Whole(GetDocument());
  if (!document)
    return;
  if (m_fileList.size() < 2) {
    LoadDrawingFile(m_fileName);
    return;
  }
  if (m_sortFiles)
    std::sort(m_fileList.begin(), m_fileList.end());
  LoadIntoTabs(m_fileList);
}

void CDrawingLoadBaseCommand::LoadIntoTabs(const QStringList& files) {
  CVantroDoc* document = CVantroDoc::Whole(GetDocument());
  if (!document)
    return;
  CDrawingTabs& tabs = document->GetDrawingTabs();
  const CConfiguration& configuration = *GetConfiguration();
  bool first = m_replacePending || (document->IsEmpty() && tabs.GetCount() <= 1);
  m_mergeMode = false;
  for (QString path : files) {
    CompleteFilePath(configuration.DrawingPath, path, QStringLiteral(".zqd"));
    // An empty start drawing takes the first file; every other file gets a
    // drawing tab of its own (a tab of that name is reused).
    if (!first) {
      const int current = tabs.GetCurrentIndex();
      int index = tabs.FindTab(path);
      if (index < 0) {
        // Asked before the tab is made: a refused file leaves no empty tab.
        if (const QString refusal = document->WhyNoNewDrawingTab(path); !refusal.isEmpty()) {
          ShowMessageBox(refusal, MB_OK);
          continue;
        }
        index = document->AddTab(path, true);
      } else if (index != current)
        document->SwitchDrawingTab(current, index);
      if (document->IsEmpty())
        LoadDrawingFile(path);
    } else {
      LoadDrawingFile(path);
    }
    first = false;
  }
}

bool CDrawingLoadBaseCommand::LoadJobFiles(const QStringList& files) {
  CVantroDoc* document = CVantroDoc::Whole(GetDocument());
  if (!document || std::none_of(files.begin(), files.end(), IsJobFile))
    return false;
  CDrawingTabs& tabs = document->GetDrawingTabs();
  QStringList expanded;
  QStringList missing;
  for (const QString& file : files) {
    QStringList names;
    if (!IsJobFile(file))
      names.append(file);
    else if (!ReadJobForLoad(tabs, file, names))
      continue;
    for (const QString& name : names) {
      const QString path = CJobFileValidateDlg::CompleteName(name);
      // A drawing still missing after the check is skipped, and named.
      if (QFileInfo::exists(path))
        expanded.append(path);
      else
        missing.append(path);
    }
  }
  if (!expanded.isEmpty()) {
    LoadIntoTabs(expanded);
    tabs.ApplyPendingBPS();
  }
  tabs.ClearPendingBPS();
  if (!missing.isEmpty())
    ShowMessageBox(QStringLiteral("Drawings of the job not found, not loaded:\n%1").arg(missing.join(QLatin1Char('\n'))),
                   MB_OK | MB_ICONWARNING);
  return true;
}

// ---- CDrawingLoadCommand

namespace {

NewSessionStarter& NewSessionStarterSlot() {
  // The path is an argument of its own: no shell sees it.
  static NewSessionStarter starter = [](const QString& file) {
    return QProcess::startDetached(QCoreApplication::applicationFilePath(), {file});
  };
  return starter;
}

}  // namespace

NewSessionStarter SetNewSessionStarter(NewSessionStarter starter) {
  std::swap(NewSessionStarterSlot(), starter);
  return starter;
}

bool CDrawingLoadCommand::IsDrawingEmpty() {
  CVantroDoc* document = CVantroDoc::Whole(GetDocument());
  if (!document)
    return true;
  CDrawingTabs& tabs = document->GetDrawingTabs();
  if (!document->IsEmpty())
    return false;
  if (tabs.GetCount() <= 1)
    return true;
  // An empty drawing tab that nothing changed takes a file in its place,
  // beside other drawing tabs too, unless the file brings tabs of its own.
  if (!tabs.IsDrawingTab(-1) || document->IsModified() || !document->GetLayoutTabs().empty())
    return false;
  bool fileLayouts = false;
  bool fileViewTabs = false;
  document->ProbeFileTabs(m_fileName, fileLayouts, fileViewTabs);
  const TabKinds kinds = tabs.GetTabKinds();
  return !fileLayouts && !fileViewTabs && !kinds.anyLayout && !kinds.anyView && !kinds.anyThreeD;
}

bool CDrawingLoadCommand::Start() {
  m_cancelled = false;
  m_layerLoad = false;
  m_mergeMode = false;
  CVantroDoc* document = CVantroDoc::Whole(GetDocument());
  if (!document)
    return 1;
  if (GetMacroProcessor().IsExpertMode()) {
    m_fileNameInput = true;
    return 0;
  }
  CConfiguration& configuration = *GetConfiguration();
  const quint32 id = GetCommandId();
  m_layerLoad = id == CommandIds::kSlashLAYERLOAD;
  UpdatePromptBar(kTitleBar, GetTitle());

  LoadDialogSetup setup = MakeLoadDialogSetup(id, configuration);
  ApplyUserFolders(setup, id, configuration.GetDataFolder(), LastDrawingFileFolder(), configuration.LockPath != 0);
  CXFileDialog dialog(true, setup.defaultExtension, QString(), setup.filter);
  dialog.m_title = QStringLiteral("Drawing Load");
  dialog.m_initialDir = setup.initialFolder;
  dialog.m_filterIndex = setup.filterIndex;
  dialog.m_multiSelect = true;
  dialog.m_typeFolders = setup.typeFolders;
  // The options button follows the file type: the DWG options or the native file options.
  dialog.m_optionMode = setup.optionMode != 0 ? setup.optionMode : 1;
  dialog.m_options = RunDWGLoadOptionsFromFileDialog;
  if (dialog.m_optionMode == 1)
    dialog.m_nativeOptions = RunFileOptionsFromFileDialog;
  if (dialog.DoModal() != IDOK) {
    m_cancelled = true;
    GetMacroProcessor().SetEntryStatus(kMacroEscapeStatus);
    return 1;
  }
  if (AskDWGUnitOptions() == 0)
    return 1;
  m_fileList = dialog.GetPathNames();
  std::sort(m_fileList.begin(), m_fileList.end());
  m_fileName = m_fileList.isEmpty() ? dialog.GetPathName() : m_fileList.front();
  m_pathName = dialog.GetPathName();
  // A job file stands for its drawings, opened in the job's own order.
  if (LoadJobFiles(m_fileList.isEmpty() ? QStringList{m_fileName} : m_fileList)) {
    if (!configuration.LockPath)
      SetJobPath(configuration, GetFileFolder(m_fileName));
    return 1;
  }

  const bool empty = IsDrawingEmpty();
  RememberFolders(dialog.m_filterIndex, empty);
  if (id != CommandIds::kDotLOADFONT)
    RememberDrawingFileFolder(m_fileName, configuration.LockPath != 0);
  if (id == CommandIds::kDotLOADFONT)
    return LoadFontAsDrawing();

  if (m_newDrawing) {
    // The chosen file becomes the whole of a new drawing; the drawing goes
    // only once the file was read whole.
    m_replacePending = true;
  } else if (!empty && m_fileList.size() < 2) {
    switch (AskMergeOrNewDrawing()) {
      case CMergeMessageDialog::kMerge:
        m_mergeMode = true;
        return 0;
      case CMergeMessageDialog::kNewTab:
        document->AddTab(QStringLiteral("Untitled"), true);
        QCoreApplication::processEvents();
        GetDrawingCommandServices().RefreshDrawingTabs();
        break;
      case CMergeMessageDialog::kNewSession:
        if (!NewSessionStarterSlot()(m_fileName))
          tv::MessageBox(QStringLiteral("Could not start a new session for %1").arg(m_fileName),
                         MB_OK | MB_ICONEXCLAMATION);
        return 1;
      default:
        return 1;
    }
  }
  LoadDrawingFiles();
  document->SetCurrentLayer(configuration.CurrentLayer);
  m_applyAdminSettings = true;
  return 1;
}

int CDrawingLoadCommand::AskMergeOrNewDrawing() {
  if (!GetConfiguration()->WarningDrawingLoadMergeOrTab)
    return CMergeMessageDialog::kMerge;
  CVantroDoc* document = CVantroDoc::Whole(GetDocument());
  // A new drawing tab is offered wherever one can be made: not beside layout,
  // view or three-dimensional tabs, nor for a file that brings such tabs.
  // Other drawing tabs never stand in the way, whatever kind the file is.
  bool fileLayouts = false;
  bool fileViewTabs = false;
  document->ProbeFileTabs(m_fileName, fileLayouts, fileViewTabs);
  CDrawingTabs& drawingTabs = document->GetDrawingTabs();
  const TabKinds kinds = drawingTabs.GetTabKinds();
  const bool openTabs =
      !document->GetLayoutTabs().empty() || kinds.anyLayout || kinds.anyView || kinds.anyThreeD;
  using Tabs = CMergeMessageDialog::Tabs;
  const Tabs tabs = fileLayouts || fileViewTabs ? Tabs::kInFile
                    : openTabs                  ? Tabs::kInOpenDrawing
                                                : Tabs::kNone;
  // The tabs may be another drawing's than the one merged into: it is named.
  QString holder;
  if (tabs == Tabs::kInOpenDrawing) {
    const QString current = document->GetDrawingName();
    bool ownTabs = false;
    for (int i = 0; i < drawingTabs.GetCount(); ++i) {
      const CTabSettings& record = drawingTabs.GetTabRecord(i, true);
      if (record.isDrawingTab)
        continue;
      if (record.name.compare(current, Qt::CaseInsensitive) == 0)
        ownTabs = true;
      else if (holder.isEmpty())
        holder = QFileInfo(record.name).fileName();
    }
    if (ownTabs)
      holder.clear();
  }
  CMergeMessageDialog dialog(document->GetLayerTable(), tabs, holder);
  return dialog.exec();
}

void CDrawingLoadCommand::RememberImportFolder(int position) {
  CConfiguration& configuration = *GetConfiguration();
  if (configuration.LockPath)
    return;
  const QString folder = GetFileFolder(m_fileName);
  switch (position) {
    case 0:
      configuration.KSDPath = folder;
      break;
    case 1:
      configuration.DWGPath = folder;
      break;
    case 2:
      configuration.DXFPath = folder;
      break;
    default:
      SetImportPath(configuration, folder);
      break;
  }
}

void CDrawingLoadCommand::RememberFolders(int filterIndex, bool drawingEmpty) {
  CConfiguration& configuration = *GetConfiguration();
  const quint32 id = GetCommandId();
  if (id == CommandIds::kDotLOADFONT)
    return;
  if (id == CommandIds::kIM) {
    // The type is remembered even with the folders locked.
    SetImportFilterPosition(filterIndex);
    RememberImportFolder(filterIndex - 1);
    return;
  }
  if (configuration.LockPath)
    return;
  const QString folder = GetFileFolder(m_fileName);
  if (id == CommandIds::kSlashKSDLOAD)
    configuration.KSDPath = folder;
  else if (id == CommandIds::kSlashDWGLOAD)
    configuration.DWGPath = folder;
  else if (id == CommandIds::kSlashDXFLOAD)
    configuration.DXFPath = folder;
  else if (drawingEmpty)
    SetDrawingPath(configuration, folder);
}

int CDrawingLoadCommand::LoadFontAsDrawing() {
  CVantroDoc* document = CVantroDoc::Whole(GetDocument());
  if (!IsDrawingEmpty() &&
      tv::MessageBox(
          QStringLiteral("Warning: Your current drawing will be erased.\nIf you have not saved, press "
                         "NO.\n\nContinue?"),
          MB_YESNO | MB_ICONQUESTION) != IDYES)
    return 1;
  LoadDrawingFiles();
  // A refused font leaves the drawing, and its name, as they were.
  if (document->IsLoadRefused())
    return 1;
  m_pathName = GetFileName(m_pathName);
  document->SetDrawingName(m_pathName);
  RequestZoomAll(Host());
  return 1;
}

bool CDrawingLoadCommand::OnTextInput(const QString& text) {
  if (!m_fileNameInput)
    return CDrawingLoadBaseCommand::OnTextInput(text);
  const QString name = text.trimmed();
  if (name.startsWith(QChar(kEscape)))
    return 0;
  if (!name.isEmpty() && name != QStringLiteral("~")) {
    m_fileName = CompleteDrawingName(name);
  } else {
    CXFileDialog dialog(true, QStringLiteral("zqd"), QString(),
                        QStringLiteral("Trelvar Pro Drawings (*.zqd)|*.zqd||"));
    dialog.m_title = QStringLiteral("Drawing Load");
    dialog.m_initialDir = GetConfiguration()->DrawingPath;
    if (dialog.DoModal() != IDOK) {
      m_cancelled = true;
      GetMacroProcessor().SetEntryStatus(kMacroEscapeStatus);
      EndCommand();
      return 1;
    }
    m_fileName = dialog.GetPathName();
  }
  m_fileNameInput = false;
  if (LoadJobFiles({m_fileName})) {
    EndCommand();
    return 1;
  }
  m_expertOrigin = true;
  // A merge into an empty drawing keeps the drawing's name: it takes the file's now.
  if (IsDrawingEmpty())
    GetDocument()->SetPathName(m_fileName);
  return 1;
}

// ---- CDrawingNewCommand

bool CDrawingNewCommand::Start() {
  SetCommandId(CommandIds::kDL);
  m_newDrawing = 1;
  return CDrawingLoadCommand::Start();
}
