// The window erase.
#include "commands/edit/CWindowEraseCommand.h"

#include "commands/TabledLabelErase.h"
#include "entities/CDrawObject.h"
#include "util/EntityTypeCodes.h"

IMPLEMENT_SERIAL(CWindowEraseCommand, CWindowBaseCommand, 1, ClassCategory::plain);

CCommandResult CWindowEraseCommand::OnPointInput(const CFPoint& point) {
  WindowPointInput(point, false);
  if (GetStep() < 2 || IsEnded())
    return {};
  if (!m_selection.IsEmpty()) {
    // A No keeps every object of that kind, unhighlighted.
    const auto keep = [this](int type) {
      for (qsizetype i = m_selection.GetSize() - 1; i >= 0; --i) {
        CDrawObject* object = m_selection.GetAt(i);
        if (object->GetTypeCode() == type) {
          UnhighlightObject(object);
          m_selection.RemoveAt(i);
        }
      }
    };
    if (!ConfirmEraseXRefs(m_selection.Objects()))
      keep(EntityType::kExternalReference);
    if (!ConfirmEraseViewports(m_selection.Objects()))
      keep(EntityType::kViewport);
    EraseReportingTabledLabels(*this, m_selection.Objects());
  }
  return CCommandResult(CCommandResult::kDone);
}

void CWindowEraseCommand::OnMouseMove(unsigned /*flags*/, const CFPoint& point) {
  if (GetStep() == 1)
    TrackWindow(point);
}
