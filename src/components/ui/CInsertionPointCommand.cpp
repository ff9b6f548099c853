/*
 * Works out, from two picked points, the insertion offset for the placing command it is nested in.
 * At the first point the parent places a temporary image, whose insertion point, scale and angle
 * are kept; the second point is converted into the offset and handed to the parent. Both the
 * second point and a cancel take the image back.
 */
#include "components/ui/CInsertionPointCommand.h"

#include "components/ui/InsertionPointParent.h"
#include "config/Settings.h"
#include "util/CommandIds.h"

#include <cmath>

IMPLEMENT_SERIAL(CInsertionPointCommand, CCommand, 1, ClassCategory::plain);

CFPoint CInsertionPointCommand::OffsetInComponent(const CFPoint& insertion, const CFPoint& picked,
                                                  const CFSize& scale, double angle) {
  const double dx = picked.x - insertion.x;
  const double dy = picked.y - insertion.y;
  // Turns the distance back by the angle in radians, then divides by the scale, which must not be
  // zero. With insertion (10,10), picked (10,14), scale 2 and a quarter turn, the result is (2,0).
  const double c = std::cos(-angle);
  const double s = std::sin(-angle);
  return {(dx * c - dy * s) / scale.cx, (dx * s + dy * c) / scale.cy};
}

bool CInsertionPointCommand::Start() {
  // Saved before any return, because OnFinish writes this value back even when Start turns the
  // command down.
  m_savedSnap = GetSettingValues()->ComponentSnap;
  CCommand* parent = GetParentCommand();
  // If started from one of these two commands, the placing command is one level further up.
  if (parent && (parent->GetCommandId() == CommandIds::kDotAt || parent->GetCommandId() == CommandIds::kDotAtAt))
    parent = parent->GetParentCommand();
  m_parent = dynamic_cast<InsertionPointParent*>(parent);
  // Only something being placed has an insertion point to choose.
  if (!m_parent || !m_parent->TakesInsertionPoint()) {
    // Cleared so that OnCancel does not ask an unsuitable parent to take back a placement.
    m_parent = nullptr;
    return true;
  }
  m_placing = parent;
  SetStep(0);
  return false;
}

QString CInsertionPointCommand::GetPrompt() const {
  return (GetStep() == 0 ? QStringLiteral("Temporarily place component> ")
                         : QStringLiteral("Enter placement location> ")) +
         GetInputText();
}

void CInsertionPointCommand::OnMouseMove(unsigned flags, const CFPoint& point) {
  if (m_placing && GetStep() == 0)
    m_placing->OnMouseMove(flags, point);
}

CCommandResult CInsertionPointCommand::OnPointInput(const CFPoint& point) {
  if (!m_parent)
    return CCommandResult(CCommandResult::kDone);
  if (GetStep() == 0) {
    m_placing->EraseRubberBand();
    InsertionPointParent::Placement placed;
    if (!m_parent->PlaceTemporarily(point, placed))
      return CCommandResult(CCommandResult::kDone);
    m_first = placed.insertion;
    m_scale = placed.scale;
    m_angle = placed.angle;
    // The second pick may snap inside the component.
    GetSettingValues()->ComponentSnap = 1;
    NextStep();
    return {};
  }
  m_parent->TakeBackTemporaryPlacement();
  // With a scale of zero the division is impossible, so the parent gets no offset.
  if (m_scale.cx != 0.0 && m_scale.cy != 0.0)
    m_parent->TakeInsertionOffset(OffsetInComponent(m_first, point, m_scale, m_angle));
  return CCommandResult(CCommandResult::kDone);
}

void CInsertionPointCommand::OnCancel() {
  // Also reached before the first point, when nothing has been placed yet.
  if (m_parent)
    m_parent->TakeBackTemporaryPlacement();
  CCommand::OnCancel();
}

void CInsertionPointCommand::OnFinish() {
  GetSettingValues()->ComponentSnap = m_savedSnap;
  CCommand::OnFinish();
}
