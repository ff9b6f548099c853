// The window erase.
#include "commands/edit/CWindowEraseCommand.h"

#include "app/DrawingTransaction.h"
#include "commands/TabledLabelErase.h"
#include "drawing/CUndoManager.h"
#include "entities/CDrawObject.h"

IMPLEMENT_SERIAL(CWindowEraseCommand, CWindowBaseCommand, 1, ClassCategory::plain);

CCommandResult CWindowEraseCommand::OnPointInput(const CFPoint& point) {
  WindowPointInput(point, false);
  if (GetStep() < 2 || IsEnded())
    return {};
  if (!m_selection.IsEmpty()) {
    ReportTabledLabelsErased(*this, m_selection.Objects());
    DrawingTransaction erase = BeginChange(kUndoErase);
    for (CDrawObject* object : m_selection)
      object->SetHighlighted(false);
    erase.Erase(m_selection);
    erase.Commit();
  }
  return CCommandResult(CCommandResult::kDone);
}

void CWindowEraseCommand::OnMouseMove(unsigned /*flags*/, const CFPoint& point) {
  if (GetStep() == 1)
    TrackWindow(point);
}
