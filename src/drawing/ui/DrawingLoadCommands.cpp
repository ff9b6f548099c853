// The drawing load commands: the file dialog, the choice between loading the
// whole drawing and merging at an origin (with the file's box on the cursor
// until then), and the load of each file through the document's open router.
#include "drawing/ui/DrawingLoadCommands.h"

#include "app/CVantroDoc.h"
#include "app/ui/DrawingCommandServices.h"
#include "commands/CommandHost.h"
#include "commands/CommandIds.h"
#include "commands/CommandRoutines.h"
#include "config/CConfiguration.h"
#include "controls/CXFileDialog.h"
#include "drawing/DrawingFileKind.h"
#include "drawing/NativeHeader.h"
#include "macro/CMacroProcessor.h"
#include "platform/Exceptions.h"
#include "platform/MessageBoxService.h"
#include "util/PathHelpers.h"

#include <QFileInfo>

#include <algorithm>

IMPLEMENT_SERIAL(CDrawingLoadBaseCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CDrawingLoadCommand, CDrawingLoadBaseCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CDrawingNewCommand, CDrawingLoadCommand, 1, ClassCategory::plain);

namespace {

constexpr int kMacroEscapeStatus = -2;
constexpr char16_t kEscape = 27;

const QString kDrawingFilter = QStringLiteral(
    "Trelvar Pro Drawings (*.zqd)|*.zqd|Kestrin Drawings (*.ksd)|*.ksd|AutoCAD DWG (*.dwg)|*.dwg|AutoCAD DXF "
    "(*.dxf)|*.dxf|ZNW Job File (*.zqj)|*.zqj|Morvane Drawings (*.mvd)|*.mvd||");

// The folders that go with the drawing filter's types, by position.
QStringList DrawingTypeFolders(const CConfiguration& configuration) {
  return {configuration.DrawingPath, configuration.KSDPath,     configuration.DWGPath,
          configuration.DXFPath,     configuration.DrawingPath, configuration.MVDPath};
}

}  // namespace

// ---- CDrawingLoadBaseCommand

CDrawingLoadBaseCommand::~CDrawingLoadBaseCommand() {
  if (CVantroDoc* document = GetDocument())
    document->SetMerging(false);
}

QString CDrawingLoadBaseCommand::GetTitle() {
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

QString CDrawingLoadBaseCommand::GetOptionLine() {
  if (m_bBoxUnavailable)
    return QStringLiteral(
        "[Rubberbanding box not available - extents could not be found - place origin point]");
  if (m_bMergeMode)
    return QStringLiteral("[RET].=.(0,0).origin");
  return {};
}

void CDrawingLoadBaseCommand::ComputeDragBox() {
  if (m_bBoxReady || m_bBoxUnavailable)
    return;
  m_bFileExists = QFileInfo::exists(m_strFileName);
  if (!m_bFileExists)
    return;
  // Only the header is read: it holds the extents. A file of another kind
  // has none, and the origin is then placed without a box.
  try {
    CZQDHeader header;
    DetectDrawingFileType(m_strFileName, header);
    m_fileExtents = header.IsNative() ? header.GetExtents() : CFRect();
  } catch (const CException&) {
    m_fileExtents = CFRect();
  }
  if (m_fileExtents.IsEmpty()) {
    m_bBoxUnavailable = true;
    return;
  }
  m_boxCorner = CFPoint(m_fileExtents.left, m_fileExtents.bottom);
  m_boxSize = CFPoint(m_fileExtents.right, m_fileExtents.top);
  if (m_boxCorner.x <= m_boxSize.x || m_boxCorner.y < m_boxSize.y) {
    m_drawingMinCorner = m_boxCorner;
    m_boxSize = m_boxSize - m_drawingMinCorner;
    m_boxCorner = CFPoint();
    m_bBoxReady = true;
  } else {
    m_bBoxUnavailable = true;
  }
}

void CDrawingLoadBaseCommand::DrawDragBox() {
  DrawRubberRect(m_cursorPoint + m_boxSize, m_cursorPoint + m_boxCorner);
  m_bBoxDrawn = true;
}

void CDrawingLoadBaseCommand::EraseDragBox() {
  // Exclusive-or: the same rectangle drawn again removes it.
  if (m_bBoxDrawn)
    DrawRubberRect(m_cursorPoint + m_boxSize, m_cursorPoint + m_boxCorner);
  m_bBoxDrawn = false;
}

void CDrawingLoadBaseCommand::OnMouseMove(unsigned /*flags*/, const CFPoint& point) {
  if ((!m_bMergeMode && !m_bExpertOrigin) || m_bOriginTaken || m_strFileName.isEmpty())
    return;
  ComputeDragBox();
  if (!m_bBoxReady)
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
  if (m_bExpertOrigin && !m_bOriginTaken) {
    // The expert's origin is where the file's own (0, 0) goes.
    MergeAt(point);
    return CCommandResult(CCommandResult::kDone);
  }
  if (!m_bMergeMode || m_bOriginTaken)
    return {};
  ComputeDragBox();
  // The file's lower-left corner lands on the point.
  MergeAt(point - m_drawingMinCorner);
  return CCommandResult(CCommandResult::kDone);
}

int CDrawingLoadBaseCommand::OnTextInput(const QString& text) {
  if ((!m_bMergeMode && !m_bExpertOrigin) || m_bOriginTaken)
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
  CFPoint point;
  if (ParsePoint(word, point) == 0)
    return 0;
  if (!m_bOriginTaken)
    OnPointInput(point);
  if (m_bOriginTaken)
    EndCommand();
  return 1;
}

int CDrawingLoadBaseCommand::OnEnterKey() {
  if ((m_bMergeMode || m_bExpertOrigin) && !m_bOriginTaken)
    MergeAt(CFPoint());
  return CCommand::OnEnterKey();
}

void CDrawingLoadBaseCommand::MergeAt(const CFPoint& origin) {
  EraseDragBox();
  m_bMergeMode = true;
  m_bOriginTaken = true;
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
  CVantroDoc* document = GetDocument();
  if (!document)
    return;
  // A foreign drawing counts as loaded into an empty one: its whole view is shown.
  const bool wasEmpty = document->IsEmpty() || IsDwgOrDxf(name);
  document->SetMerging(m_bMergeMode);
  document->SetMergeOffset(m_bMergeMode ? m_origin : CFPoint());
  document->BeginLoadProgress(QFileInfo(name).fileName());
  document->OpenDrawingFile(name);
  document->EndLoadProgress();
  const qsizetype dashes = name.indexOf(QLatin1String("--"));
  if (dashes >= 0 && !m_bMergeMode)
    document->SetDrawingName(name.left(dashes) + QStringLiteral(".zqd"));
  if (wasEmpty)
    RequestZoomAll(Host());
  else
    PostRedraw(Host());
}

void CDrawingLoadBaseCommand::LoadDrawingFiles() {
  CVantroDoc* document = GetDocument();
  if (!document)
    return;
  if (m_fileList.size() < 2) {
    LoadDrawingFile(m_strFileName);
    return;
  }
  if (m_bSortFiles)
    std::sort(m_fileList.begin(), m_fileList.end());
  CDrawingTabs& tabs = document->GetDrawingTabs();
  const CConfiguration& configuration = *GetConfiguration();
  bool first = document->IsEmpty() && tabs.GetCount() <= 1;
  for (QString path : m_fileList) {
    CompleteFilePath(configuration.DrawingPath, path, QStringLiteral(".zqd"));
    // An empty start drawing takes the first file; every other file gets a
    // drawing tab of its own (a tab of that name is reused).
    if (!first) {
      const int current = tabs.GetCurrentIndex();
      int index = tabs.FindTab(path);
      if (index < 0)
        index = document->AddTab(path, true);
      else if (index != current)
        document->SwitchDrawingTab(current, index);
      if (document->IsEmpty())
        LoadDrawingFile(path);
    } else {
      LoadDrawingFile(path);
    }
    first = false;
  }
}

// ---- CDrawingLoadCommand

bool CDrawingLoadCommand::IsDrawingEmpty() {
  CVantroDoc* document = GetDocument();
  return !document || (document->IsEmpty() && document->GetDrawingTabs().GetCount() <= 1);
}

int CDrawingLoadCommand::Start() {
  m_bCancelled = 0;
  m_bLayerLoad = false;
  m_bMergeMode = false;
  CVantroDoc* document = GetDocument();
  if (!document)
    return 1;
  if (GetMacroProcessor().IsExpertMode()) {
    m_bFileNameInput = true;
    return 0;
  }
  CConfiguration& configuration = *GetConfiguration();

  CXFileDialog dialog(true, QStringLiteral("zqd"), QString(), kDrawingFilter);
  dialog.m_strTitle = QStringLiteral("Drawing Load");
  dialog.m_strInitialDir = configuration.DrawingPath;
  dialog.m_bMultiSelect = true;
  dialog.m_typeFolders = DrawingTypeFolders(configuration);
  if (dialog.DoModal() != IDOK) {
    m_bCancelled = 1;
    GetMacroProcessor().SetEntryStatus(kMacroEscapeStatus);
    return 1;
  }
  m_fileList = dialog.GetPathNames();
  std::sort(m_fileList.begin(), m_fileList.end());
  m_strFileName = m_fileList.isEmpty() ? dialog.GetPathName() : m_fileList.front();
  m_strPathName = dialog.GetPathName();

  const bool empty = IsDrawingEmpty();
  if (!configuration.LockPath && empty)
    configuration.SetDrawingPath(GetFileFolder(m_strFileName));

  if (m_bNewDrawing) {
    // The chosen file becomes the whole of a new drawing.
    GetDrawingCommandServices().ClearDrawings(*document, false);
  } else if (!empty && m_fileList.size() < 2) {
    m_bMergeMode = true;
    return 0;
  }
  LoadDrawingFiles();
  document->SetCurrentLayer(configuration.CurrentLayer);
  m_bApplyAdminSettings = true;
  return 1;
}

int CDrawingLoadCommand::OnTextInput(const QString& text) {
  if (!m_bFileNameInput)
    return CDrawingLoadBaseCommand::OnTextInput(text);
  const QString name = text.trimmed();
  if (name.startsWith(QChar(kEscape)))
    return 0;
  if (!name.isEmpty() && name != QStringLiteral("~")) {
    m_strFileName = CompleteDrawingName(name);
  } else {
    CXFileDialog dialog(true, QStringLiteral("zqd"), QString(),
                        QStringLiteral("Trelvar Pro Drawings (*.zqd)|*.zqd||"));
    dialog.m_strTitle = QStringLiteral("Drawing Load");
    dialog.m_strInitialDir = GetConfiguration()->DrawingPath;
    if (dialog.DoModal() != IDOK) {
      m_bCancelled = 1;
      GetMacroProcessor().SetEntryStatus(kMacroEscapeStatus);
      EndCommand();
      return 1;
    }
    m_strFileName = dialog.GetPathName();
  }
  m_bFileNameInput = false;
  m_bExpertOrigin = true;
  // A merge into an empty drawing keeps the drawing's name: it takes the file's now.
  if (IsDrawingEmpty())
    GetDocument()->SetPathName(m_strFileName);
  return 1;
}

// ---- CDrawingNewCommand

int CDrawingNewCommand::Start() {
  SetCommandId(CommandIds::kDL);
  m_bNewDrawing = 1;
  return CDrawingLoadCommand::Start();
}
