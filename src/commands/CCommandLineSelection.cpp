// The selection engine: picks toggle, two clicks make a window, Enter ends.
#include "commands/CCommandLineSelection.h"
#include "commands/PrintSelectionFlag.h"

#include "app/DrawingDocument.h"
#include "app/DrawingTransaction.h"
#include "commands/CCommandProcessor.h"
#include "commands/CSelectionSet.h"
#include "commands/CommandTable.h"
#include "commands/CommandView.h"
#include "commands/TabledLabelErase.h"
#include "drawing/CUndoManager.h"
#include "entities/CDrawObject.h"
#include "platform/RuntimeClass.h"
#include "util/CommandIds.h"
#include "util/UtilServices.h"

// Gathers a set of drawing objects and then runs the action that belongs to the command id the
// engine was started under. Clicks, windows, polygons and fences change the highlighting in the
// view, and CompleteSelection turns that highlighting into m_selection just before an action runs.
// Typed text and right clicks meet in OnTextInput, which decides whether they choose an option,
// close an outline, end the selection or name an action. The mode, the open window corner and the
// asking state tell each handler what the next input means. Rubber-band shapes must be erased
// before the points they were drawn from change.
IMPLEMENT_SERIAL(CCommandLineSelection, CCommand, 1, ClassCategory::plain);

namespace {

using Kind = SelectionAction::Kind;

constexpr char16_t kEscapeChar = 27;

// Empty text counts as Enter, which is how OnRightClick can end a step by passing an empty string.
bool IsEnterText(const QString& text) {
  return text.isEmpty() || text.at(0) == QLatin1Char('\r') || text.at(0) == QLatin1Char('\n');
}

}  // namespace

// The kinds that RunAction handles by posting another command answer false here. Component
// replacement counts only while a replace function is set.
bool CCommandLineSelection::CarriesOut(Kind kind) const {
  switch (kind) {
    case Kind::kKeep:
    case Kind::kAskAction:
    case Kind::kErase:
    case Kind::kToFront:
    case Kind::kToBack:
      return true;
    case Kind::kReplaceWithComponent:
      return GetSelectionReplaceAction() != nullptr;
    default:
      return false;
  }
}

// False keeps the engine running, either to collect picks or to ask for an action; true means the
// highlighted objects were enough and the work is done.
bool CCommandLineSelection::Start() {
  if (!AnyObjectHighlighted())
    return false;
  // What the user highlighted before the command is the selection.
  m_preHighlighted = true;
  return CompleteSelection();
}

void CCommandLineSelection::OnCancel() {
  EraseRubberBand();
  UnhighlightAllObjects();
  CCommand::OnCancel();
}

QString CCommandLineSelection::GetTitle() const {
  return QStringLiteral("Selection");
}

QString CCommandLineSelection::GetPrompt() const {
  // The asking state is tested first because it outranks the mode and the window state.
  if (m_askingAction)
    return QStringLiteral("Selection complete - pick action");
  switch (m_mode) {
    case Mode::kPolygon:
      return QStringLiteral("Polygon point, Enter closes> ");
    case Mode::kFence:
      return QStringLiteral("Fence point, Enter ends> ");
    case Mode::kPick:
      break;
  }
  return m_windowOpen
             ? QStringLiteral("Other corner of window> ")
             : QStringLiteral("Pick objects or a window corner [P]olygon [F]ence, Enter when done> ");
}

CCommandResult CCommandLineSelection::OnPointInput(const CFPoint& point) {
  CommandView* view = GetCommandView();
  if (!view || m_askingAction)
    return {};
  if (m_mode != Mode::kPick) {
    EraseRubberBand();
    // Outline points only accumulate here; nothing is selected until Enter reaches CloseOutline.
    m_outline.push_back(point);
    return {};
  }
  if (m_windowOpen) {
    EraseRubberBand();
    m_windowOpen = false;
    // The corners as given: a window drawn leftwards takes crossing objects too.
    view->SelectWindow(CFRect(m_corner.x, m_corner.y, point.x, point.y));
    return {};
  }
  // A click that hits no object becomes the first window corner, and the next click completes the
  // window.
  if (view->PickToggle(point, GetCommandId()) == nullptr) {
    m_corner = point;
    m_windowOpen = true;
  }
  return {};
}

void CCommandLineSelection::OnMouseMove(unsigned /*flags*/, const CFPoint& point) {
  if (m_mode != Mode::kPick) {
    if (m_outline.empty())
      return;
    EraseRubberBand();
    m_rubberOutline = m_outline;
    m_rubberOutline.push_back(point);
    // The closing edge appears from the second given point on: two points plus the cursor make
    // three, and the first point is added as a fourth. A fence stays open.
    if (m_mode == Mode::kPolygon && m_rubberOutline.size() > 2)
      m_rubberOutline.push_back(m_outline.front());
    DrawRubberPolyline(m_rubberOutline);
    m_rubberShown = true;
    return;
  }
  if (!m_windowOpen)
    return;
  EraseRubberBand();
  m_rubberEnd = point;
  DrawRubberRect(m_corner, m_rubberEnd);
  m_rubberShown = true;
}

// Drawing the same shape a second time removes it, so this needs the exact points last drawn.
// m_rubberShown keeps a repeated call from drawing the shape back.
void CCommandLineSelection::EraseRubberBand() {
  if (!m_rubberShown)
    return;
  // A filled m_rubberOutline marks the shown shape as a polyline; clearing it lets a later window
  // be erased as a rectangle.
  if (!m_rubberOutline.empty()) {
    DrawRubberPolyline(m_rubberOutline);
    m_rubberOutline.clear();
  } else {
    DrawRubberRect(m_corner, m_rubberEnd);
  }
  m_rubberShown = false;
}

bool CCommandLineSelection::TakesOption(const QString& word) {
  // Options are single letters in either case, so "p" starts a polygon while "PL" is left to the
  // base class. They are refused while a window waits for its second corner.
  if (m_windowOpen || m_mode != Mode::kPick || word.size() != 1)
    return false;
  const QChar letter = word.at(0).toUpper();
  if (letter != QLatin1Char('P') && letter != QLatin1Char('F'))
    return false;
  m_mode = letter == QLatin1Char('P') ? Mode::kPolygon : Mode::kFence;
  m_outline.clear();
  return true;
}

void CCommandLineSelection::CloseOutline() {
  EraseRubberBand();
  const bool fence = m_mode == Mode::kFence;
  // A fence needs two points and a polygon three; with fewer, the outline is dropped, nothing is
  // selected and picking resumes.
  const size_t needed = fence ? 2 : 3;
  if (m_outline.size() >= needed) {
    if (CommandView* view = GetCommandView())
      view->SelectPolygon(m_outline, fence);
  }
  m_outline.clear();
  m_mode = Mode::kPick;
}

bool CCommandLineSelection::OnTextInput(const QString& text) {
  if (!text.isEmpty() && text.at(0) == QChar(kEscapeChar))
    return false;  // the processor cancels the engine
  // This comes before the Enter test so that a bare Enter reaches ApplyTypedAction as an empty
  // word.
  if (m_askingAction) {
    ApplyTypedAction(text.trimmed());
    return true;
  }
  if (!IsEnterText(text))
    return TakesOption(text.trimmed()) || CCommand::OnTextInput(text);
  // Enter inside an outline ends only the outline; another Enter is needed to end the selection.
  if (m_mode != Mode::kPick) {
    CloseOutline();
    return true;
  }
  EraseRubberBand();
  m_windowOpen = false;
  CompleteSelection();
  return true;
}

bool CCommandLineSelection::OnRightClick(int kind) {
  if (kind != 2)
    return false;
  return OnTextInput(QString());
}

bool CCommandLineSelection::CompleteSelection() {
  m_selection.RemoveAll();
  const bool any = GetSelectedObjects(m_selection, false);
  // An empty selection never asks for an action: the engine ends without running anything.
  if (any && GetSelectionAction(GetCommandId(), m_preHighlighted).kind == Kind::kAskAction) {
    m_askingAction = true;
    return false;
  }
  // The end is posted first: a command the action posts starts after it.
  // Taken at the start, the engine was never running: the processor drops it.
  if (!m_preHighlighted)
    EndCommand();
  if (any)
    RunAction(GetCommandId());
  return true;
}

void CCommandLineSelection::ApplyTypedAction(const QString& word) {
  quint32 id = 0;
  if (!word.isEmpty()) {
    CCommandProcessor* processor = GetProcessor();
    id = processor ? processor->GetCommandTable().GetCommandId(word) : 0;
    // An unknown word returns with m_askingAction still set, so the user can type another.
    if (id == 0) {
      ErrorBeep();
      ShowPromptMessage(QStringLiteral("[Unknown command: %1]").arg(word.toUpper()));
      return;
    }
  }
  // Enter alone keeps the selection for a later command.
  m_askingAction = false;
  EndCommand();
  // An id whose own action is to ask would lead back to the same question, so it runs nothing.
  if (id != 0 && GetSelectionAction(id, true).kind != Kind::kAskAction)
    RunAction(id);
}

void CCommandLineSelection::RunAction(quint32 commandId) {
  const SelectionAction action = GetSelectionAction(commandId, m_preHighlighted);
  switch (action.kind) {
    case Kind::kKeep:
      return;
    case Kind::kErase:
      EraseSelection(m_selection);
      return;
    case Kind::kToFront:
    case Kind::kToBack:
      Reorder(m_selection, action.kind == Kind::kToBack);
      return;
    case Kind::kPost:
      PostCommand(action.id);
      return;
    case Kind::kReplaceWithComponent:
      if (const SelectionReplaceAction replace = GetSelectionReplaceAction())
        replace(*this);
      return;
    case Kind::kSetPrintFlagAndPost:
      // The print command prints what was selected for it.
      SetPrintSelectionFlag(true);
      // The print command comes back under its own id and must not select again.
      if (CCommandProcessor* processor = GetProcessor())
        processor->SetSelectionMadeFor(action.id);
      PostCommand(action.id);
      return;
    case Kind::kRunQueued: {
      // Another command takes over; one that needs a selection itself starts
      // on this one instead of on the engine again.
      CCommandProcessor* processor = GetProcessor();
      CCmdCreateContext row;
      if (!processor || !processor->GetCommandTable().LookupId(action.id, row) || !row.m_runtimeClass)
        return;
      // The instance exists only to be asked whether its class needs a selection; it is never
      // started and goes away on return. PostCommand launches the command by id.
      const std::unique_ptr<CObject> probe = row.m_runtimeClass->CreateObject();
      const auto* command = dynamic_cast<const CCommand*>(probe.get());
      if (!command)
        return;
      // The mark is set before posting, so it is in place when the posted command starts.
      if (command->NeedsSelection())
        processor->SetSelectionMadeFor(action.id);
      PostCommand(action.id);
      return;
    }
    default:
      return;
  }
}

CDrawObject* CCommandLineSelection::ShiftPick(CommandView& view, const CFPoint& point) {
  // No command is running here, so a fixed id stands in for the one OnPointInput passes.
  return view.PickToggle(point, CommandIds::kSE);
}

void CCommandLineSelection::EraseSelection(const CDrawObjectPtrArray& objects) {
  // Erased objects leave the selection; undo brings them back unselected.
  EraseReportingTabledLabels(*this, objects.Objects());
}

void CCommandLineSelection::Reorder(const CDrawObjectPtrArray& objects, bool toBack) {
  DrawingTransaction change = BeginChange(kUndoChange);
  change.Reorder(objects, toBack);
  // When the commit reports no change, no message is shown.
  if (change.Commit() == 0)
    return;
  const int count = int(objects.GetSize());
  const char* plural = count == 1 ? "" : "s";
  ShowPromptMessage(
      toBack ? QString::asprintf(" [%d object%s moved to the Back.]", count, plural)
             : QString::asprintf(" [%d object%s moved to the Front of the drawing.]", count, plural));
}
