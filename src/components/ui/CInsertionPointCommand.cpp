#include "components/ui/CInsertionPointCommand.h"

#include "app/CVantroDoc.h"
#include "components/CComponentPlace.h"
#include "components/ui/CComponentPlaceCommand.h"
#include "config/CConfiguration.h"
#include "util/CommandIds.h"

#include <cmath>

IMPLEMENT_SERIAL(CInsertionPointCommand, CCommand, 1, ClassCategory::plain);

namespace {


}  // namespace

CFPoint CInsertionPointCommand::OffsetInComponent(const CFPoint& insertion, const CFPoint& picked,
                                                  const CFSize& scale, double angle) {
  const double dx = picked.x - insertion.x;
  const double dy = picked.y - insertion.y;
  const double c = std::cos(-angle);
  const double s = std::sin(-angle);
  return {(dx * c - dy * s) / scale.cx, (dx * s + dy * c) / scale.cy};
}

bool CInsertionPointCommand::Start() {
  m_savedSnap = GetConfiguration()->ComponentSnap;
  CCommand* parent = GetParentCommand();
  if (parent && (parent->GetCommandId() == CommandIds::kDotAt || parent->GetCommandId() == CommandIds::kDotAtAt))
    parent = parent->GetParentCommand();
  m_parent = dynamic_cast<CComponentPlaceCommand*>(parent);
  // Only a component being placed has an insertion point to choose.
  if (!m_parent || m_parent->GetStep() != CComponentPlaceCommand::kPlaceStep)
    return true;
  SetStep(0);
  return false;
}

QString CInsertionPointCommand::GetPrompt() const {
  return (GetStep() == 0 ? QStringLiteral("Temporarily place component> ")
                         : QStringLiteral("Enter placement location> ")) +
         GetInputText();
}

CCommandResult CInsertionPointCommand::OnPointInput(const CFPoint& point) {
  if (!m_parent)
    return CCommandResult(CCommandResult::kDone);
  if (GetStep() == 0) {
    m_parent->EraseRubberBand();
    CComponentPlace* placed = m_parent->PlaceTemporarily(point);
    if (!placed)
      return CCommandResult(CCommandResult::kDone);
    m_placed = true;
    m_first = placed->GetInsertionPoint();
    m_scale = placed->GetScale();
    m_angle = placed->GetAngle();
    // The second pick may snap inside the component.
    GetConfiguration()->ComponentSnap = 1;
    NextStep();
    return {};
  }
  TakeBackTemporaryPlacement();
  if (m_scale.cx != 0.0 && m_scale.cy != 0.0)
    m_parent->SetInsertionOffset(OffsetInComponent(m_first, point, m_scale, m_angle));
  return CCommandResult(CCommandResult::kDone);
}

void CInsertionPointCommand::TakeBackTemporaryPlacement() {
  if (!m_placed)
    return;
  m_placed = false;
  if (CVantroDoc* document = GetDocument())
    document->UndoLastLevel(false);
}

void CInsertionPointCommand::OnCancel() {
  TakeBackTemporaryPlacement();
  CCommand::OnCancel();
}

void CInsertionPointCommand::OnFinish() {
  GetConfiguration()->ComponentSnap = m_savedSnap;
  CCommand::OnFinish();
}
