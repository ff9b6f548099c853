// The object, window and selection forms of fill and hatch.
#include "commands/hatch/ObjectFillCommands.h"

#include "app/DrawingDocument.h"
#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "commands/CommandView.h"
#include "commands/hatch/AreaCommandSupport.h"
#include "config/Settings.h"
#include "config/ValueText.h"
#include "config/Warnings.h"
#include "entities/CFill.h"
#include "entities/CHatch.h"
#include "entities/DrawObjectArrayUtilities.h"
#include "geometry/CFRect.h"
#include "platform/RuntimeClass.h"
#include "util/CommandIds.h"

#include <algorithm>

// Builds a new fill or hatch whose boundary is made of objects already in the drawing. The objects
// come from single picks that are gathered until the command finishes, from a window of two
// corners, or from the selection, which is handled entirely in Start. In the pick and window
// forms, MakeArea of the concrete command chooses fill or hatch. Every form ends in MakeFillOf or
// MakeHatchOf, which take the current settings, add the boundary and commit the entity. Window and
// selection objects pass KeepBoundaryObjects first, while a pick is limited by the kinds given to
// FindObject.
IMPLEMENT_SERIAL(CObjectFillCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CObjectHatchCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CWindowFillCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CWindowHatchCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CSelectionFillCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CSelectionHatchCommand, CCommand, 1, ClassCategory::plain);

namespace {

constexpr unsigned kObjectAreaTab = '\t';

// Fills made of objects keep copies of them in their boundary.
void MakeFillOf(CCommand& command, const CDrawObjectPtrArray& objects) {
  // An empty boundary is dropped without a message, so a caller that wants one must test first, as
  // CSelectionFillCommand does.
  if (objects.IsEmpty())
    return;
  std::unique_ptr<CFill> fill = MakeSettingsFill();
  // The boundary has to be complete before the commit, because the move gives the fill away and
  // leaves the pointer null.
  fill->AddBoundaryObjects(objects);
  ReportAreaOutcome(CommitAreaEntity(command, std::move(fill)), false);
}

// Returns the outcome instead of reporting it, since the object form words its own message.
// Emptiness is not tested here, so callers do that. The window and selection forms ask for the
// current width; the object form does not.
AreaOutcome MakeHatchOf(CCommand& command, const CDrawObjectPtrArray& objects, bool withWidth) {
  std::unique_ptr<CHatch> hatch = MakeSettingsHatch(true);
  if (withWidth) {
    if (const DrawingDocument* document = command.GetDocument())
      hatch->SetWidth(document->GetCurrentWidth());
  }
  hatch->AddBoundaryObjects(objects);
  return CommitAreaEntity(command, std::move(hatch));
}

// The objects of the kinds that bound an area, live and on editable layers.
void KeepBoundaryObjects(const CCommand& command, const CDrawObjectPtrArray& in, CDrawObjectPtrArray& out) {
  // Liveness is tested first, so kind and layer are read from live objects only. Matches are
  // appended in their old order, and out is not cleared.
  for (CDrawObject* object : in) {
    if (CCommand::IsLiveObject(object) && IsAreaBoundaryKind(object->GetTypeCode()) &&
        command.IsLayerEditable(object->GetLayer()))
      out.Add(object);
  }
}

}  // namespace

// ---- Picked one by one

bool CObjectAreaCommand::Start() {
  m_picked.RemoveAll();
  m_missStep = kNoMiss;
  return false;
}

CCommandResult CObjectAreaCommand::OnPointInput(const CFPoint& point) {
  // Counts hits and misses alike, and comes before the search so that m_missStep gets the number
  // of this very step.
  NextStep();
  CommandView* view = GetCommandView();
  CDrawObject* found = view ? view->FindObject(point, AreaBoundaryKinds()) : nullptr;
  if (!found) {
    m_missStep = m_step;
    BeepUnlessExpert(0);
    return {};
  }
  // A second pick takes the object out again: the boundary is what shows highlighted.
  const auto picked = m_picked.Objects();
  // Picking A, B and A again leaves only B. This also keeps the list free of duplicates.
  if (const auto at = std::ranges::find(picked, found); at != picked.end()) {
    m_picked.RemoveAt(at - picked.begin());
    UnhighlightObject(found);
  } else {
    m_picked.Add(found);
    HighlightObject(found);
  }
  return {};
}

// A typed "&" ends the command just as PU does.
bool CObjectAreaCommand::OnChar(unsigned character) {
  if (character != '&')
    return false;
  EndCommand();
  return true;
}

bool CObjectAreaCommand::OnCmdMsg(quint32 commandId) {
  if (commandId != CommandIds::kPU)
    return false;
  EndCommand();
  return true;
}

// Takes back the last object still in the list. True is returned even with nothing picked, so the
// undo counts as handled here.
bool CObjectAreaCommand::OnUndoInCommand() {
  if (!m_picked.IsEmpty()) {
    CDrawObject* last = m_picked.GetAt(m_picked.GetSize() - 1);
    m_picked.RemoveAt(m_picked.GetSize() - 1);
    UnhighlightObject(last);
  }
  return true;
}

void CObjectAreaCommand::UnhighlightPicked() {
  for (CDrawObject* object : m_picked) {
    if (object->IsHighlighted())
      UnhighlightObject(object);
  }
}

void CObjectAreaCommand::OnCancel() {
  // The highlights are removed through the list, so this must come before the list is emptied.
  UnhighlightPicked();
  m_picked.RemoveAll();
  CCommand::OnCancel();
}

// The highlights go before the area is made, and the list is emptied only afterwards because
// MakeArea reads it. Without picks the command just finishes.
void CObjectAreaCommand::OnFinish() {
  UnhighlightPicked();
  if (!m_picked.IsEmpty())
    MakeArea(m_picked);
  m_picked.RemoveAll();
  CCommand::OnFinish();
}

QString CObjectFillCommand::GetPrompt() const { return QStringLiteral("Pick boundary object > ") + GetInputText(); }

QString CObjectFillCommand::GetOptionLine() const {
  if (MissedThisStep())
    return QStringLiteral("[Object not found - try again]");
  return QStringLiteral("[PU].to.finish./ [ESC].to.cancel./ [OO].to.undo.last.pick");
}

void CObjectFillCommand::MakeArea(const CDrawObjectPtrArray& objects) { MakeFillOf(*this, objects); }

bool CObjectHatchCommand::Start() {
  // Tested before the first pick, so nobody gathers a boundary in vain. The base Start, which
  // resets the picks, runs only when the pattern is there.
  if (!IsHatchPatternAvailable()) {
    ShowNotFoundWarning(QStringLiteral("!!! Command Aborted !!! - Hatch pattern < %1 > not found")
                            .arg(GetSettingValues()->HatchName));
    return true;
  }
  return CObjectAreaCommand::Start();
}

QString CObjectHatchCommand::GetPrompt() const {
  return QStringLiteral("Enter a point on boundary> ") + GetInputText();
}

QString CObjectHatchCommand::GetOptionLine() const {
  if (MissedThisStep())
    return QStringLiteral("[Object not found - try again]");
  return QStringLiteral("[PU]_finish /.[ESC]_cancel /.") + HatchSettingsOptionText();
}

bool CObjectHatchCommand::OnChar(unsigned character) {
  if (character != kObjectAreaTab)
    return CObjectAreaCommand::OnChar(character);
  // HS is transparent, so it can be called while picks are held. The hatch is built from the
  // settings at the finish, so changes made now still count for it.
  SendCommand(CommandIds::kHS);
  return true;
}

void CObjectHatchCommand::MakeArea(const CDrawObjectPtrArray& objects) {
  const AreaOutcome outcome = MakeHatchOf(*this, objects, false);
  // Other outcomes get no message from here.
  if (outcome == AreaOutcome::kNoLoop || outcome == AreaOutcome::kNoLines) {
    BeepUnlessExpert(0);
    ShowPromptMessage(QStringLiteral("[Error with Hatch: Hatch pattern not found - or - boundary not closed.]"));
  }
}

// ---- By window

QString CWindowAreaCommand::GetPrompt() const {
  return (m_step == 0 ? QStringLiteral("Select first corner of window> ")
                      : QStringLiteral("Select opposite corner of window> ")) +
         GetInputText();
}

CCommandResult CWindowAreaCommand::OnPointInput(const CFPoint& point) {
  // NextStep gives the step before the count, so 0 is the first corner. Both corners start at the
  // same point, which gives the first mouse move a valid rectangle to erase.
  if (NextStep() == 0) {
    m_corner1 = m_corner2 = point;
    DrawRubberRect(m_corner1, m_corner2);
    m_bandShown = true;
    return {};
  }
  // Must come before m_corner2 changes, because the band is removed by drawing the same rectangle
  // again.
  EraseRubberBand();
  m_corner2 = point;
  CDrawObjectPtrArray inside;
  if (CommandView* view = GetCommandView())
    view->SelectInRect(CFRect(m_corner1, m_corner2), false, inside);
  CDrawObjectPtrArray objects;
  KeepBoundaryObjects(*this, inside, objects);
  // The filter can empty the list as well, so the test for objects comes after it. The command is
  // done either way.
  ApplySelectionFilter(objects, false, false, GetCommandId());
  if (!objects.IsEmpty())
    MakeArea(objects);
  return CCommandResult(CCommandResult::kDone);
}

void CWindowAreaCommand::OnMouseMove(unsigned /*flags*/, const CFPoint& point) {
  if (m_step != 1)
    return;
  EraseRubberBand();
  m_corner2 = point;
  DrawRubberRect(m_corner1, m_corner2);
  m_bandShown = true;
}

// The flag keeps a second call from drawing the band back onto the screen.
void CWindowAreaCommand::EraseRubberBand() {
  if (m_bandShown)
    DrawRubberRect(m_corner1, m_corner2);
  m_bandShown = false;
}

void CWindowAreaCommand::OnCancel() {
  EraseRubberBand();
  ClearMacroEntityLists();
  CCommand::OnCancel();
}

void CWindowFillCommand::MakeArea(const CDrawObjectPtrArray& objects) { MakeFillOf(*this, objects); }

bool CWindowHatchCommand::Start() {
  // Unlike OH this only warns and goes on, since another pattern can still be chosen through Tab
  // before the second corner.
  if (!IsHatchPatternAvailable())
    WarnHatchPatternMissing();
  return false;
}

QString CWindowHatchCommand::GetOptionLine() const { return m_step == 0 ? HatchSettingsOptionText() : QString(); }

bool CWindowHatchCommand::OnChar(unsigned character) {
  if (character != kObjectAreaTab)
    return false;
  SendCommand(CommandIds::kHS);
  return true;
}

void CWindowHatchCommand::MakeArea(const CDrawObjectPtrArray& objects) {
  // A missing pattern or a refused estimate adds nothing and says nothing more.
  const AreaOutcome outcome = MakeHatchOf(*this, objects, true);
  ReportAreaOutcome(outcome, true);
}

// ---- The selection

bool CSelectionFillCommand::Start() {
  CDrawObjectPtrArray selected;
  if (!GetSelectedObjects(selected))
    return true;
  CDrawObjectPtrArray objects;
  KeepBoundaryObjects(*this, selected, objects);
  // The whole selection loses its highlight, including the objects that cannot serve as a
  // boundary.
  UnhighlightObjects(selected);
  if (objects.IsEmpty())
    ReportAreaOutcome(AreaOutcome::kNoLoop, false);
  else
    MakeFillOf(*this, objects);
  return true;
}

bool CSelectionHatchCommand::Start() {
  CDrawObjectPtrArray selected;
  if (!GetSelectedObjects(selected))
    return true;
  CDrawObjectPtrArray objects;
  KeepBoundaryObjects(*this, selected, objects);
  UnhighlightObjects(selected);
  // MakeHatchOf runs only when objects are left; an empty list is reported as having no loop.
  ReportAreaOutcome(objects.IsEmpty() ? AreaOutcome::kNoLoop : MakeHatchOf(*this, objects, true), true);
  return true;
}

constexpr CommandRow kObjectFillCommandsRows[] = {
    WithMenu({"OF", CommandIds::kOF, RUNTIME_CLASS(CObjectFillCommand), "Object Fill", "Fill"},
             {FrameMenu::kDraw, 7, 60, "Object Fill"}),
    WithMenu({"OH", CommandIds::kOH, RUNTIME_CLASS(CObjectHatchCommand), "Object Hatch", "Hatch"},
             {FrameMenu::kDraw, 7, 70, "Object Hatch"}),
    WithMenu({"WF", CommandIds::kWF, RUNTIME_CLASS(CWindowFillCommand), "Window Fill", "Fill"},
             {FrameMenu::kDraw, 7, 80, "Window Fill"}),
    WithMenu({"WH", CommandIds::kWH, RUNTIME_CLASS(CWindowHatchCommand), "Window Hatch", "Hatch"},
             {FrameMenu::kDraw, 7, 90, "Window Hatch"}),
    {".X30", CommandIds::kDotX30, RUNTIME_CLASS(CSelectionFillCommand)},
    {".X33", CommandIds::kDotX33, RUNTIME_CLASS(CSelectionHatchCommand)},
};
// The two selection forms have neither a title nor a menu entry and are reached by their dotted
// names or ids.
COMMAND_FAMILY(ObjectFillCommands, CommandSet::kMain, kObjectFillCommandsRows)
