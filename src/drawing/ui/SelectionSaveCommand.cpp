// The selection save and the initial drawing load.
#include "drawing/ui/SelectionSaveCommand.h"

#include "app/CVantroDoc.h"
#include "commands/CommandRoutines.h"
#include "commands/CommandView.h"
#include "config/Settings.h"
#include "controls/CXFileDialog.h"
#include "drawing/ui/DrawingSaveCommands.h"
#include "entities/CDrawObject.h"
#include "entities/CLayerTable.h"
#include "platform/MessageBoxService.h"
#include "platform/WaitCursor.h"
#include "util/PathHelpers.h"

#include <QFileInfo>

// Writes the highlighted objects to a drawing of their own, and opens or names the drawing at
// start-up. Both commands do their work inside Start and return true, so no text input is needed.
// The selection save gathers the objects in m_selection, may blank unused layer names in the open
// drawing while it writes, and then puts names and highlighting back. That clean-up has to follow
// the save, which goes by the highlighting and the changed names.
IMPLEMENT_SERIAL(CSelectionSaveCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CInitialDrawingLoadCommand, CDrawingLoadBaseCommand, 1, ClassCategory::plain);

namespace {

const QString kSelectionDrawingFilter = QStringLiteral("Trelvar Drawings (*.zqd)|*.zqd||");
const QString kSelectionZqd = QStringLiteral(".zqd");

}  // namespace

// ---- .X19

CSelectionSaveCommand::~CSelectionSaveCommand() {
  // Covers a command destroyed before Start reached its own clean-up. After a normal run both
  // calls find nothing to do.
  ClearSelection();
  RestoreNames();
}

QString CSelectionSaveCommand::ProposedName(const QString& drawingPath) {
  QString name = drawingPath;
  CompleteFilePath(GetSettingValues()->DrawingPath, name, kSelectionZqd);
  // The extension is cut before the suffix goes on: "plan.zqd" becomes "plan" and then
  // "plan-S.zqd".
  const qsizetype extension = FindFileExtension(name);
  if (extension >= 0)
    name.truncate(extension);
  return name + QStringLiteral("-S") + kSelectionZqd;
}

bool CSelectionSaveCommand::Start() {
  CVantroDoc* document = CVantroDoc::Whole(GetDocument());
  if (!document)
    return true;
  for (const auto& object : document->GetObjects()) {
    if (!object->IsErased() && object->IsHighlighted())
      m_selection.Add(object.get());
  }
  if (m_selection.IsEmpty())
    return true;
  // Save returns early in several places, so the clean-up stands here, where each of them comes
  // back to.
  Save();
  ClearSelection();
  RestoreNames();
  return true;
}

bool CSelectionSaveCommand::OnTextInput(const QString& /*text*/) {
  return true;
}

void CSelectionSaveCommand::Save() {
  // Taken without a test because Start has already checked the document.
  CVantroDoc& document = *CVantroDoc::Whole(GetDocument());
  Settings& configuration = *GetSettingValues();
  if (!configuration.SaveAllNamedLayers)
    KeepUsedNamesOnly();
  if (CommandView* view = GetCommandView())
    view->HideCursorMarks();
  const CLayerTable& layers = document.GetLayerTable();
  bool anyShown = false;
  for (CDrawObject* object : m_selection.Objects())
    anyShown = anyShown || layers.IsDisplayed(object->GetLayer());
  // One selected object on a displayed layer is enough to go on. The early return leaves the
  // blanked names to Start.
  if (!anyShown) {
    tv::MessageBox(QStringLiteral("There is no drawing to save."), MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  QString own = document.GetPathName();
  if (own.isEmpty())
    own = document.GetDrawingName();
  const QString proposed = ProposedName(own);
  UpdatePromptBar(kTitleBar, QStringLiteral("Selection Save Drawing"));
  UpdatePromptBar(kPromptBar, QString());
  UpdatePromptBar(kOptionBar, QString());
  CXFileDialog dialog(false, QStringLiteral("zqd"), GetFileName(proposed), kSelectionDrawingFilter);
  dialog.m_title = QStringLiteral("Selection Save Drawing");
  dialog.m_initialDir = GetFileFolder(proposed);
  const int answer = dialog.DoModal();
  // Posted before the answer is tested, so the view is also redrawn after a cancel.
  PostRedraw(Host());
  if (answer != IDOK)
    return;
  QString path = dialog.GetPathName();
  // Only the file name is searched for a dot: "jobs.old/part" becomes "jobs.old/part.zqd", and
  // "part.v2" keeps its own ending.
  if (!QFileInfo(path).fileName().contains(QLatin1Char('.')))
    path += kSelectionZqd;
  if (!configuration.LockPath)
    SetDrawingPath(configuration, GetFileFolder(path));
  if (QFileInfo::exists(path)) {
    const int overwrite = CDrawingSaveCommand::AskOverwrite(path, false);
    // A backup that cannot be made stops the save: the old drawing stays.
    if (overwrite == CDrawingSaveCommand::kBackup) {
      if (!CDrawingSaveCommand::MakeBackup(path))
        return;
    } else if (overwrite != CDrawingSaveCommand::kOverwrite) {
      return;
    }
  }
  WaitCursor wait;
  // Only the highlighted objects are written, through a temporary file
  // renamed into place; the drawing keeps its name and modified mark.
  document.SaveDrawingFile(path, true, CVantroDoc::kOwnVersion);
}

// Blanks the names of unused layers in the open drawing's table and keeps a copy of all. With a
// limit of 4, names A, B, C, D and objects only on layer 2, the copy holds all four and the table
// keeps just C.
void CSelectionSaveCommand::KeepUsedNamesOnly() {
  CLayerTable& layers = GetDocument()->GetLayerTable();
  const int limit = GetLayerLimit();
  std::vector<bool> used(size_t(limit), false);
  for (CDrawObject* object : m_selection.Objects()) {
    const int layer = object->GetLayer();
    // Guards the index into the table of used layers; an object outside the limit marks none.
    if (layer >= 0 && layer < limit)
      used[size_t(layer)] = true;
  }
  m_savedLayerNames.clear();
  for (int layer = 0; layer < limit; ++layer) {
    QString name;
    layers.GetLayerName(layer, name);
    // Empty names are stored too, so that list position and layer number stay the same.
    m_savedLayerNames.append(name);
    if (!used[size_t(layer)] && !name.isEmpty())
      layers.SetLayerName(layer, QString());
  }
  m_namesReplaced = true;
}

void CSelectionSaveCommand::RestoreNames() {
  if (!m_namesReplaced)
    return;
  // Cleared first, so the names are put back once and a later call leaves newer names alone.
  m_namesReplaced = false;
  CVantroDoc* document = CVantroDoc::Whole(GetDocument());
  if (!document)
    return;
  CLayerTable& layers = document->GetLayerTable();
  for (int layer = 0; layer < int(m_savedLayerNames.size()); ++layer) {
    QString name;
    layers.GetLayerName(layer, name);
    if (name != m_savedLayerNames[layer])
      layers.SetLayerName(layer, m_savedLayerNames[layer]);
  }
}

void CSelectionSaveCommand::ClearSelection() {
  if (m_selection.IsEmpty())
    return;
  // The highlighting goes before the redraw, and the list is emptied last because the redraw still
  // needs it.
  for (CDrawObject* object : m_selection.Objects())
    object->SetHighlighted(false);
  if (CommandView* view = GetCommandView())
    view->RedrawObjects(m_selection);
  m_selection.RemoveAll();
}

// ---- .IDLOAD

bool& CInitialDrawingLoadCommand::AskAtStartUp() {
  // One flag for the whole program, returned by reference so that a caller can switch the question
  // off.
  static bool ask = true;
  return ask;
}

bool CInitialDrawingLoadCommand::Start() {
  CVantroDoc* document = CVantroDoc::Whole(GetDocument());
  if (!document)
    return true;
  if (!AskAtStartUp()) {
    document->SetDrawingName(QStringLiteral("Untitled.zqd"));
    RequestZoomAll(Host());
    return true;
  }
  Settings& configuration = *GetSettingValues();
  CXFileDialog dialog(true, QStringLiteral("zqd"), QString(), kSelectionDrawingFilter);
  dialog.m_title = QStringLiteral("Drawing Load");
  dialog.m_initialDir = configuration.DrawingPath;
  if (dialog.DoModal() != IDOK) {
    document->SetDrawingName(QStringLiteral("Untitled"));
    RequestZoomAll(Host());
    return true;
  }
  const QString path = dialog.GetPathName();
  if (!configuration.LockPath)
    SetDrawingPath(configuration, GetFileFolder(path));
  if (QFileInfo::exists(path)) {
    LoadDrawingFile(path);
    RequestZoomAll(Host());
    return true;
  }
  // Yes gives the drawing the path of the file still to be made. No leaves its name unchanged.
  if (tv::MessageBox(GetFileName(path) + QStringLiteral(" does not exist.  Is this a new file?"),
                     MB_YESNO | MB_ICONQUESTION) == IDYES)
    document->SetDrawingName(path);
  return true;
}
