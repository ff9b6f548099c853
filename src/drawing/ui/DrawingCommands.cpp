// The drawing remove, new and close commands. Each save they run is checked:
// a cancelled or failed save leaves the drawing where it is.
#include "commands/CommandRows.h"
#include "platform/RuntimeClass.h"
#include "drawing/ui/DrawingCommands.h"
#include "util/CommandIds.h"

#include "app/CVantroDoc.h"
#include "commands/CommandTable.h"
#include "config/Settings.h"
#include "config/Warnings.h"
#include "config/ui/MessageBoxRoutine.h"
#include "commands/DrawingCommandServices.h"
#include "commands/CMacroProcessor.h"
#include "platform/MessageBoxService.h"

#include <QFile>
#include <QFileInfo>

// Commands are never stored; the registry takes only classes with a schema.
IMPLEMENT_SERIAL(CDrawingEraseCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CDrawingErase2Command, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CFileNewCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CSaveBeforeEraseCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CDrawingCloseCommand, CCommand, 1, ClassCategory::plain);

namespace {

constexpr char16_t kDrawingAnswerEscape = 27;

bool HoldsObjects(CVantroDoc& document) {
  return !document.IsEmpty();
}

// The drawing tab's drawing is modified in the tab itself or in one of its
// layout and view tabs.
bool IsDrawingModified(CDrawingTabs& tabs, int drawingTab) {
  const QString name = tabs.GetTabRecord(drawingTab, true).name;
  for (int i = 0; i < tabs.GetCount(); ++i) {
    const CTabSettings& record = tabs.GetTabRecord(i, true);
    if ((i == drawingTab || (!record.isDrawingTab && record.name == name)) && record.modified)
      return true;
  }
  return false;
}

// Asks whether a modified drawing is saved first: true to go on (saved, or
// the user said No), false to keep it (Cancel, or the save did not happen).
bool SaveModifiedBeforeLeaving(CVantroDoc& document) {
  if (!HoldsObjects(document) || !document.IsModified())
    return true;
  const QString path = document.GetPathName();
  const QString name = path.isEmpty() ? document.GetDrawingName() : QFileInfo(path).completeBaseName();
  const int answer = ShowMessageBox(
      QStringLiteral(
          "The drawing <%1> has been modified.\nWould you like to save the file before closing it?\n"
          "If you do not save it, all modifications since the last save will be lost.")
          .arg(name),
      MB_YESNOCANCEL);
  // Only Yes and No are answers; any other (Cancel, or what a macro's
  // automatic answer gives) keeps the drawing.
  if (answer == IDYES)
    return GetDrawingCommandServices().SaveDrawing(document, -1);
  return answer == IDNO;
}

void ClearCurrentDrawing(CVantroDoc& document) {
  GetDrawingCommandServices().ClearDrawings(document, false);
  GetMacroProcessor().ClearGlobalVars();
}

}  // namespace

// ---- DX

QString CDrawingEraseCommand::GetPrompt() const {
  return QStringLiteral("Are you sure you want to permanently remove the drawing?");
}

QString CDrawingEraseCommand::GetOptionLine() const {
  CVantroDoc* document = CVantroDoc::Whole(GetDocument());
  if (document && document->GetDrawingTabs().CountDrawingTabs() > 1)
    return QStringLiteral("[Y]es../  [N]o../  [S]ave.all.tabs./  close.[A]ll.tabs");
  return QStringLiteral("[Y]es../  [N]o../  [S]ave");
}

bool CDrawingEraseCommand::Start() {
  CVantroDoc* document = CVantroDoc::Whole(GetDocument());
  if (!document || IsRepeatOfParent())
    return 1;
  CDrawingTabs& tabs = document->GetDrawingTabs();
  m_removeAll = tabs.CountDrawingTabs() == 1;
  m_drawingTab = tabs.IsDrawingTab(-1);
  m_viewKind = tabs.GetViewKind(-1);
  m_layoutTab = tabs.IsLayoutTab(-1);
  return 0;
}

bool CDrawingEraseCommand::OnTextInput(const QString& text) {
  // Escape is left to the processor, which cancels the command.
  if (text.startsWith(QChar(kDrawingAnswerEscape)))
    return 0;
  CVantroDoc* document = CVantroDoc::Whole(GetDocument());
  if (!document)
    return 0;
  const bool severalDrawings = document->GetDrawingTabs().CountDrawingTabs() > 1;
  QChar answer = text.isEmpty() ? QChar() : text.at(0).toUpper();
  if (answer == QLatin1Char('S'))
    answer =
        SaveBeforeRemoval(*document, severalDrawings) ? QLatin1Char(severalDrawings ? 'A' : 'Y') : QChar();
  if (answer == QLatin1Char('A')) {
    if (ShowMessageBox(QStringLiteral("Remove all Drawings and Tabs.\n\nAre you sure?"), MB_YESNO) == IDYES) {
      m_removeAll = true;
      answer = QLatin1Char('Y');
    }
  }
  if (answer == QLatin1Char('Y'))
    RemoveDrawing(*document);
  EndAfterInput(text, 1);
  return 1;
}

bool CDrawingEraseCommand::SaveBeforeRemoval(CVantroDoc& document, bool allTabs) {
  DrawingCommandServices& services = GetDrawingCommandServices();
  if (!services.SaveDrawing(document, -1))
    return false;
  if (!allTabs)
    return true;
  // "Save all tabs": the other modified drawings go to their files too, as
  // the removal of all tabs that follows would take them along.
  CDrawingTabs& tabs = document.GetDrawingTabs();
  const QString current = tabs.GetTabRecord(-1, true).name;
  for (int i = 0; i < tabs.GetCount(); ++i) {
    if (!tabs.IsDrawingTab(i) || tabs.GetTabRecord(i, true).name == current || !IsDrawingModified(tabs, i))
      continue;
    if (!services.SaveDrawing(document, i))
      return false;
  }
  return true;
}

void CDrawingEraseCommand::RemoveDrawing(CVantroDoc& document) {
  DrawingCommandServices& services = GetDrawingCommandServices();
  CMacroProcessor& macro = GetMacroProcessor();
  Settings* configuration = GetSettingValues();
  if (document.IsLockedBySession())
    document.ReleaseSessionLock(document.GetPathName());
  services.ClearDrawings(document, m_removeAll);
  configuration->AutoSaveIncrementalCount = 0;
  macro.ClearEntityLists();
  macro.ClearUserLists();
  // The last drawing took the program-wide state of drawings along.
  if (document.GetDrawingTabs().GetCount() <= 1) {
    macro.ClearGlobalVars();
    macro.ResetUniversalPoints();
    document.GetTables().attributeDefs.clear();
    services.ClearXRefNames();
    configuration->UnitScale = 1.0;
  }
  if (m_removeAll)
    services.RefreshDrawingTabs();
  services.RestartSnapPreview();
}

// ---- .DX2

bool CDrawingErase2Command::Start() {
  CVantroDoc* document = CVantroDoc::Whole(GetDocument());
  if (!document || IsRepeatOfParent())
    return 1;
  // A drawing this copy holds may have been left read-only; it is writable
  // again for whoever opens it next.
  const QString path = document->GetPathName();
  if (document->IsLockedBySession() &&
      QFileInfo(path).suffix().compare(QLatin1String("zqd"), Qt::CaseInsensitive) == 0 &&
      QFileInfo::exists(path))
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner | QFileDevice::WriteUser);
  GetDrawingCommandServices().ClearDrawings(*document, true);
  GetSettingValues()->AutoSaveIncrementalCount = 0;
  GetMacroProcessor().ClearEntityLists();
  return 1;
}

// ---- /NEWDRAWING

bool CFileNewCommand::Start() {
  EndAfterInput(QString(), 1);
  return 0;
}

void CFileNewCommand::OnFinish() {
  CCommand::OnFinish();
  CVantroDoc* document = CVantroDoc::Whole(GetDocument());
  if (!document)
    return;
  // An unmodified drawing is left as it stands on disk.
  if (!SaveModifiedBeforeLeaving(*document))
    return;
  GetDrawingCommandServices().StartNewDrawing(*document);
}

// ---- .SAVEBEFORE

bool CSaveBeforeEraseCommand::Start() {
  CVantroDoc* document = CVantroDoc::Whole(GetDocument());
  if (!document)
    return 1;
  if (HoldsObjects(*document) && document->IsModified() &&
      !GetDrawingCommandServices().SaveDrawing(*document, -1))
    return 1;
  ClearCurrentDrawing(*document);
  return 1;
}

// ---- /DXS

bool CDrawingCloseCommand::Start() {
  CVantroDoc* document = CVantroDoc::Whole(GetDocument());
  if (!document)
    return 1;
  if (!SaveModifiedBeforeLeaving(*document))
    return 1;
  ClearCurrentDrawing(*document);
  return 1;
}

// ---- Table rows

constexpr CommandRow kDrawingCommandsRows[] = {
    WithMenu({"DX", CommandIds::kDX, RUNTIME_CLASS(CDrawingEraseCommand), "Remove Drawing", "Edit"},
             {FrameMenu::kFile, 1, 60, "Remove Drawing"}),
    {".DX2", CommandIds::kDotDX2, RUNTIME_CLASS(CDrawingErase2Command)},
    WithMenu(
        {"/NEWDRAWING", CommandIds::kSlashNEWDRAWING, RUNTIME_CLASS(CFileNewCommand), "New Drawing", "File"},
        {FrameMenu::kFile, 1, 10, "&New", MenuCheck{}, MenuKey::kNew}),
    {".SAVEBEFORE", CommandIds::kDotSAVEBEFORE, RUNTIME_CLASS(CSaveBeforeEraseCommand)},
    {"/DXS", CommandIds::kSlashDXS, RUNTIME_CLASS(CDrawingCloseCommand), "Drawing Close", "Files", 8},
};
COMMAND_FAMILY(DrawingCommands, CommandSet::kMain, kDrawingCommandsRows)
