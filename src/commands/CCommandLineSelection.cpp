// The selection engine: picks toggle, two clicks make a window, Enter ends.
#include "commands/CCommandLineSelection.h"

#include "app/CVantroDoc.h"
#include "app/DrawingTransaction.h"
#include "commands/CCommandProcessor.h"
#include "commands/CSelectionSet.h"
#include "commands/CommandTable.h"
#include "commands/CommandView.h"
#include "drawing/CUndoManager.h"
#include "entities/CDrawObject.h"
#include "platform/RuntimeClass.h"

IMPLEMENT_SERIAL(CCommandLineSelection, CCommand, 1, ClassCategory::plain);

namespace {

using Kind = SelectionAction::Kind;

constexpr char16_t kEscapeChar = 27;

bool IsEnterText(const QString& text) {
  return text.isEmpty() || text.at(0) == QLatin1Char('\r') || text.at(0) == QLatin1Char('\n');
}

}  // namespace

bool CCommandLineSelection::CarriesOut(Kind kind) const {
  switch (kind) {
    case Kind::kKeep:
    case Kind::kErase:
      return true;
    default:
      return false;
  }
}

bool CCommandLineSelection::Start() {
  if (!AnyObjectHighlighted())
    return false;
  // What the user highlighted before the command is the selection.
  m_preHighlighted = true;
  CompleteSelection();
  return true;
}

void CCommandLineSelection::OnCancel() {
  EraseRubberBand();
  if (CVantroDoc* document = GetDocument()) {
    CDrawObjectPtrArray highlighted;
    CSelectionSet::Collect(document->GetCurrentObjectArray(), highlighted);
    UnhighlightObjects(highlighted);
  }
  CCommand::OnCancel();
}

QString CCommandLineSelection::GetTitle() const {
  return QStringLiteral("Selection");
}

QString CCommandLineSelection::GetPrompt() const {
  return m_windowOpen ? QStringLiteral("Other corner of window> ")
                      : QStringLiteral("Pick objects or a window corner, Enter when done> ");
}

CCommandResult CCommandLineSelection::OnPointInput(const CFPoint& point) {
  CommandView* view = GetCommandView();
  if (!view)
    return {};
  if (m_windowOpen) {
    EraseRubberBand();
    m_windowOpen = false;
    // The corners as given: a window drawn leftwards takes crossing objects too.
    view->SelectWindow(CFRect(m_corner.x, m_corner.y, point.x, point.y));
    return {};
  }
  if (view->PickToggle(point, GetCommandId()) == nullptr) {
    m_corner = point;
    m_windowOpen = true;
  }
  return {};
}

void CCommandLineSelection::OnMouseMove(unsigned /*flags*/, const CFPoint& point) {
  if (!m_windowOpen)
    return;
  EraseRubberBand();
  m_rubberEnd = point;
  DrawRubberRect(m_corner, m_rubberEnd);
  m_rubberShown = true;
}

void CCommandLineSelection::EraseRubberBand() {
  if (!m_rubberShown)
    return;
  DrawRubberRect(m_corner, m_rubberEnd);
  m_rubberShown = false;
}

bool CCommandLineSelection::OnTextInput(const QString& text) {
  if (!text.isEmpty() && text.at(0) == QChar(kEscapeChar))
    return false;  // the processor cancels the engine
  if (!IsEnterText(text))
    return CCommand::OnTextInput(text);
  EraseRubberBand();
  m_windowOpen = false;
  // The end is posted first: a command the action posts starts after it.
  EndCommand();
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
  if (!GetSelectedObjects(m_selection, false))
    return false;
  RunAction(GetCommandId());
  return true;
}

void CCommandLineSelection::RunAction(quint32 commandId) {
  const SelectionAction action = GetSelectionAction(commandId, m_preHighlighted);
  switch (action.kind) {
    case Kind::kKeep:
      return;
    case Kind::kErase:
      EraseSelection(m_selection);
      return;
    case Kind::kPost:
    case Kind::kSetPrintFlagAndPost:
      PostCommand(action.id);
      return;
    case Kind::kRunQueued: {
      // Another command takes over; one that needs a selection itself starts
      // on this one instead of on the engine again.
      CCommandProcessor* processor = GetProcessor();
      CCmdCreateContext row;
      if (!processor || !processor->GetCommandTable().LookupId(action.id, row) || !row.m_runtimeClass)
        return;
      const std::unique_ptr<CObject> probe = row.m_runtimeClass->CreateObject();
      const auto* command = dynamic_cast<const CCommand*>(probe.get());
      if (!command)
        return;
      if (command->NeedsSelection())
        processor->MarkSelectionTaken(action.id);
      PostCommand(action.id);
      return;
    }
    default:
      return;
  }
}

void CCommandLineSelection::EraseSelection(const CDrawObjectPtrArray& objects) {
  // Erased objects leave the selection; undo brings them back unselected.
  for (CDrawObject* object : objects.Objects())
    object->SetHighlighted(false);
  DrawingTransaction change = BeginChange(kUndoErase);
  change.Erase(objects);
  change.Commit();
}
