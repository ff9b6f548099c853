// The external reference place command: its start (placement dialog, file
// dialog or typed name), the load and its checks, the box that follows the
// cursor and the placement.
#include "components/ui/CXRefPlaceCommand.h"

#include "app/DrawingDocument.h"
#include "app/DrawingTransaction.h"
#include "commands/CommandView.h"
#include "components/ui/CXRefPlacementDlg.h"
#include "components/xref/CXRef.h"
#include "components/xref/XRefMgr.h"
#include "components/xref/XRefPaths.h"
#include "config/Settings.h"
#include "config/ui/MessageBoxRoutine.h"
#include "controls/CXFileDialog.h"
#include "commands/CMacroProcessor.h"
#include "platform/MessageBoxService.h"
#include "util/EntityTypeCodes.h"
#include "util/PathHelpers.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

IMPLEMENT_SERIAL(CXRefPlaceCommand, CDrawingLoadBaseCommand, 1, ClassCategory::plain);

namespace {

// A base point nearer to the origin than this counts as the origin when the preview is placed.
constexpr double kXRefPreviewBaseTolerance = 1e-5;
// Nested references deeper than this are not followed (the loads stop too).
constexpr int kXRefCycleDepth = 64;

// Whether the record's drawing references, at any depth, the host or a path
// the loads refused as closing a cycle.
bool LeadsBackToHost(const XRefMgr& manager, const XRefData& record, const QString& host, QStringList& seen,
                     int depth) {
  // Too deep to follow counts as circular, so the reference is refused rather than accepted
  // unchecked. The first call has depth 0, so depth 64 is still searched and 65 is not.
  if (depth > kXRefCycleDepth)
    return true;
  // References can also sit inside component definitions, so their members are searched along with
  // the drawing's own objects.
  std::vector<const CDrawObjectArray*> lists{&record.objects};
  for (const auto& definition : record.definitions)
    lists.push_back(&definition->Members());
  for (const CDrawObjectArray* list : lists) {
    for (const auto& object : *list) {
      if (!object || object->GetTypeCode() != EntityType::kExternalReference)
        continue;
      const QString path = XRefFullPath(static_cast<const CXRef&>(*object).GetPath());
      // Tested before the seen list, so a path already noted there cannot hide a way back to the
      // host.
      if (SameXRefPath(path, host) || ContainsXRefPath(manager.GetRefusedPaths(), path))
        return true;
      if (ContainsXRefPath(seen, path))
        continue;
      // The list is shared by the whole recursion and each path is followed once. This also ends
      // loops among references that never touch the host.
      seen.append(path);
      // A nested path without a record cannot be followed and counts as harmless to the search.
      if (const XRefData* nested = manager.FindXRefData(path))
        if (LeadsBackToHost(manager, *nested, host, seen, depth + 1))
          return true;
    }
  }
  return false;
}

}  // namespace

QString CXRefPlaceCommand::GetPrompt() const {
  if (GetStep() == kFileStep)
    return QStringLiteral("Enter drawing name> ") + GetInputText();
  return QStringLiteral("Place XRef (%1)> ").arg(QFileInfo(m_fileName).fileName()) + GetInputText();
}

QString CXRefPlaceCommand::CompleteXRefName(const QString& name) {
  QString path = name.trimmed();
  if (path.isEmpty())
    return path;
  // Turned first, so that the path tests below see folder separators on every platform. With this,
  // "parts\wheel" becomes parts/wheel.zqd under the drawing folder, while "wheel.v2" already has a
  // suffix and gets none.
  path.replace(QLatin1Char('\\'), QLatin1Char('/'));
  if (QFileInfo(path).isRelative())
    path = QDir(GetSettingValues()->DrawingPath).filePath(path);
  if (QFileInfo(path).suffix().isEmpty())
    path += QStringLiteral(".zqd");
  return QDir::cleanPath(path);
}

bool CXRefPlaceCommand::AskPlacement() {
  DrawingDocument* document = GetDocument();
  Settings& settings = *GetSettingValues();
  QStringList labels;
  document->GetLayerNameList(labels, true);
  CXRefPlacementDlg dialog(labels, GetSettingValues()->CurrentLayer, settings.XRefPlacementMode != 0);
  if (!dialog.Ask())
    return false;
  m_placeLayer = dialog.GetLayer();
  // The mode goes into the settings, from where Start reads it again; the layer is kept only in
  // this command.
  settings.XRefPlacementMode = dialog.GetPlacementMode() ? 1 : 0;
  return true;
}

bool CXRefPlaceCommand::Start() {
  DrawingDocument* document = GetDocument();
  if (!document)
    return true;
  if (CommandView* view = GetCommandView())
    view->HideCursorMarks();
  SetStep(kFileStep);
  m_placeLayer = GetSettingValues()->CurrentLayer;
  CMacroProcessor& macro = GetMacroProcessor();
  m_placementMode = GetSettingValues()->XRefPlacementMode != 0 ? 1 : 0;
  if (macro.IsActive()) {
    // A macro names the file in its next parameter; an empty one or "~"
    // asks for it in the file dialog, without the placement dialog.
    QString parameter;
    if (macro.GetParam(parameter, 1) && !parameter.trimmed().isEmpty() && parameter.trimmed() != QLatin1String("~")) {
      if (parameter.startsWith(QLatin1String("$S"), Qt::CaseInsensitive)) {
        // OnTextInput reports that input was handled, not that the command is over, so IsEnded
        // supplies Start's result.
        OnTextInput(parameter);
        return IsEnded();
      }
      return TakeFile(CompleteXRefName(parameter), false);
    }
  } else if (macro.IsExpertMode()) {
    // An expert types the file name at the prompt.
    return false;
  } else {
    if (!AskPlacement())
      return true;
    m_placementMode = GetSettingValues()->XRefPlacementMode != 0 ? 1 : 0;
  }
  UpdatePromptBar(kTitleBar, GetTitle());
  const Settings& settings = *GetSettingValues();
  CXFileDialog dialog(true, QStringLiteral("zqd"), QString(), QStringLiteral("Trelvar Pro Drawings (*.zqd)|*.zqd||"));
  dialog.m_title = QStringLiteral("Drawing Load");
  dialog.m_multiSelect = true;
  dialog.m_initialDir = m_lastFolder.isEmpty() ? settings.DrawingPath : m_lastFolder;
  if (dialog.DoModal() != IDOK)
    return true;
  QStringList files = dialog.GetPathNames();
  // The dialog allows several files but one is taken: the first in sort order, so b.zqd and a.zqd
  // give a.zqd.
  std::sort(files.begin(), files.end());
  const QString chosen = files.isEmpty() ? dialog.GetPathName() : files.front();
  m_lastFolder = QFileInfo(chosen).absolutePath();
  return TakeFile(chosen, false);
}

// True means the command is over, and both Start and OnTextInput rely on that. False means it
// still waits, either for another name after a refused typed one or for the insertion point.
bool CXRefPlaceCommand::TakeFile(const QString& path, bool typed) {
  m_fileName = XRefFullPath(path);
  // Both flags are reset so that the state of a box for an earlier file is not carried over to
  // this one.
  m_boxReady = false;
  m_boxUnavailable = false;
  QString message;
  if (!LoadForPlacement(message)) {
    if (typed) {
      // The prompt stays for another name.
      RefuseTypedInput(message);
      m_fileName.clear();
      return false;
    }
    ShowMessageBox(message, MB_OK | MB_ICONWARNING);
    return true;
  }
  if (m_placementMode) {
    SetStep(kPointStep);
    return false;
  }
  // The mode without a pick places at the origin at once. PlaceAt loads and checks again and shows
  // its own message on failure.
  PlaceAt(CFPoint());
  return true;
}

bool CXRefPlaceCommand::OnTextInput(const QString& text) {
  if (GetStep() != kFileStep)
    return CCommand::OnTextInput(text);
  QString typed = text;
  if (BeginTextInput(typed) == 0)
    return false;
  QString name;
  if (GetPathInput(typed.trimmed(), name) == 0 || name.trimmed().isEmpty()) {
    RefuseTypedInput(QStringLiteral("Enter a drawing name"));
    // True although the name was refused: the input is dealt with, and the command stays at the
    // file step.
    return true;
  }
  if (TakeFile(CompleteXRefName(name), true))
    EndCommand();
  return true;
}

bool CXRefPlaceCommand::OnEnterKey() {
  if (GetStep() == kFileStep) {
    RefuseTypedInput(QStringLiteral("Enter a drawing name"));
    return true;
  }
  return CCommand::OnEnterKey();
}

bool CXRefPlaceCommand::LoadChecked(QString& message) {
  message.clear();
  DrawingDocument* document = GetDocument();
  if (!document || m_fileName.isEmpty()) {
    message = QStringLiteral("Could not load: %1").arg(m_fileName);
    return false;
  }
  XRefMgr& manager = *document->GetXRefMgr();
  manager.SetHostPath(document->GetPathName());
  int index = -1;
  int status = 0;
  // Asked before the load, since afterwards a record could be there because of this very call. The
  // answer decides below whether a refused reference is removed.
  m_alreadyLoaded = manager.FindXRef(m_fileName, index, status);
  // Messages left from earlier loads are thrown away, or an old "circular reference:" among them
  // would refuse this file.
  manager.TakeMessages();
  const bool loaded = manager.LoadXRef(m_fileName, m_placementMode);
  const QStringList messages = manager.TakeMessages();
  // The drawing itself, or one whose references lead back to it.
  const QString host = XRefHostPath(document->GetPathName());
  const XRefData* loadedRecord = manager.FindXRefData(m_fileName);
  QStringList seen{m_fileName};
  // Three signs of a cycle, cheapest first: the file is the host itself, the load reported a
  // cycle, or the search through the loaded records finds a way back. The search runs only when
  // there is a loaded record.
  const bool circular = SameXRefPath(m_fileName, host) ||
                        std::any_of(messages.begin(), messages.end(), [](const QString& text) {
                          return text.startsWith(QLatin1String("circular reference:"));
                        }) ||
                        (loaded && loadedRecord && LeadsBackToHost(manager, *loadedRecord, host, seen, 0));
  if (circular) {
    message = QStringLiteral("Invalid Circular Reference to XRef");
    // A record that existed before this call stays, as placements in the drawing may depend on it.
    if (!m_alreadyLoaded)
      manager.RemoveXRefData(m_fileName, QString());
    return false;
  }
  const XRefData* record = manager.FindXRefData(m_fileName);
  if (!loaded || !record || record->status != XRefData::kLoaded) {
    message = QStringLiteral("Could not load: %1").arg(m_fileName);
    if (record && !record->error.isEmpty())
      message += QStringLiteral("\n") + record->error;
    return false;
  }
  m_basePoint = record->basePoint;
  return true;
}

bool CXRefPlaceCommand::LoadForPlacement(QString& message) {
  return LoadChecked(message);
}

bool CXRefPlaceCommand::PlaceAt(const CFPoint& point) {
  QString message;
  // Checked again at placement, because the file may have changed between the choice and the pick.
  if (!LoadChecked(message)) {
    ShowMessageBox(message, MB_OK | MB_ICONWARNING);
    return false;
  }
  auto xref = std::make_unique<CXRef>(m_fileName, m_placeLayer, CFSize(1.0, 1.0), 0.0, point);
  xref->SetPlacementMode(m_placementMode);
  DrawingTransaction change = BeginChange(kUndoAdd);
  change.Add(std::move(xref));
  return change.Commit().level > 0;
}

void CXRefPlaceCommand::DrawPreview() {
  DrawRubberRect(m_previewAt + m_previewOffset + m_boxCorner, m_previewAt + m_previewOffset + m_boxSize);
  m_previewDrawn = true;
}

void CXRefPlaceCommand::ErasePreview() {
  // Exclusive-or: the same rectangle again removes it.
  if (m_previewDrawn)
    DrawRubberRect(m_previewAt + m_previewOffset + m_boxCorner, m_previewAt + m_previewOffset + m_boxSize);
  // Cleared so that a second erase does nothing; otherwise the exclusive-or would draw the box
  // again.
  m_previewDrawn = false;
}

void CXRefPlaceCommand::OnMouseMove(unsigned /*flags*/, const CFPoint& point) {
  if (GetStep() != kPointStep || m_fileName.isEmpty())
    return;
  ComputeDragBox();
  // Without a box there is no preview, but a pick still places the reference.
  if (!m_boxReady)
    return;
  // With a base point the box lies so that the base point is on the cursor.
  m_previewOffset = std::hypot(m_basePoint.x, m_basePoint.y) > kXRefPreviewBaseTolerance
                        ? m_drawingMinCorner - m_basePoint
                        : CFPoint();
  // Must come before m_previewAt changes, since erasing redraws the rectangle at its old position.
  ErasePreview();
  m_previewAt = point;
  DrawPreview();
}

CCommandResult CXRefPlaceCommand::OnPointInput(const CFPoint& point) {
  if (GetStep() != kPointStep)
    return {};
  // Removed before a message box or the new reference can alter the screen beneath it, which would
  // make the exclusive-or leave traces.
  ErasePreview();
  if (!QFileInfo(m_fileName).isFile()) {
    ShowMessageBox(QStringLiteral("File not found: %1").arg(m_fileName), MB_OK | MB_ICONWARNING);
    return CCommandResult(CCommandResult::kDone);
  }
  // If the load fails here, PlaceAt has told the user, and the command is done either way.
  PlaceAt(point);
  return CCommandResult(CCommandResult::kDone);
}

void CXRefPlaceCommand::EraseRubberBand() {
  ErasePreview();
}

void CXRefPlaceCommand::OnCancel() {
  // The box goes while its position is still known, before the base class cancels.
  ErasePreview();
  CDrawingLoadBaseCommand::OnCancel();
}
