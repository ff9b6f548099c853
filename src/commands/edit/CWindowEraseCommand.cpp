// The window erase.
#include "commands/edit/CWindowEraseCommand.h"

#include "commands/TabledLabelErase.h"
#include "entities/CDrawObject.h"

// Erases the objects inside a window as soon as its second corner is taken, with no further points
// asked.
IMPLEMENT_SERIAL(CWindowEraseCommand, CWindowBaseCommand, 1, ClassCategory::plain);

CCommandResult CWindowEraseCommand::OnPointInput(const CFPoint& point) {
  WindowPointInput(point, false);
  // Below step 2 the window is still incomplete; the base may also have ended the command itself.
  if (GetStep() < 2 || IsEnded())
    return {};
  if (!m_selection.IsEmpty()) {
    ConfirmEraseSelection(m_selection);
    EraseReportingTabledLabels(*this, m_selection.Objects());
  }
  return CCommandResult(CCommandResult::kDone);
}

void CWindowEraseCommand::OnMouseMove(unsigned /*flags*/, const CFPoint& point) {
  if (GetStep() == 1)
    TrackWindow(point);
}
