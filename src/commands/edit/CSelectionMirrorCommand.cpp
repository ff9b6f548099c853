// The selection mirror: an axis of two points, mirrored copies added.
#include "commands/edit/CSelectionMirrorCommand.h"

#include "entities/CDrawObject.h"

IMPLEMENT_SERIAL(CSelectionMirrorCommand, CCommand, 1, ClassCategory::plain);

void CSelectionMirrorCommand::OnCancel() {
  EraseRubberBand();
  UnhighlightObjects(m_selection);
  CCommand::OnCancel();
}

QString CSelectionMirrorCommand::GetTitle() const {
  return QStringLiteral("Mirror");
}

QString CSelectionMirrorCommand::GetPrompt() const {
  return (m_step == 0 ? QStringLiteral("Select starting axis point> ")
                      : QStringLiteral("Select ending axis point> ")) +
         GetInputText();
}

CCommandResult CSelectionMirrorCommand::OnPointInput(const CFPoint& point) {
  if (m_step == 0) {
    m_start = m_cursor = point;
    if (!TakeHighlightedSelection(*this, m_selection))
      return CCommandResult(CCommandResult::kDone);
    NextStep();
    return {};
  }
  EraseRubberBand();
  // Two equal points give no axis: the user is asked again.
  if (RefuseEqualPoints(m_start, point, false))
    return {};
  m_cursor = point;
  AddMirroredCopies();
  return CCommandResult(CCommandResult::kDone);
}

void CSelectionMirrorCommand::OnMouseMove(unsigned /*flags*/, const CFPoint& point) {
  if (m_step != 1)
    return;
  EraseRubberBand();
  m_cursor = point;
  DrawRubberLine(m_start, m_cursor);
  BuildTransform();
  m_preview.Show(*this, m_selection, m_transform);
}

void CSelectionMirrorCommand::EraseRubberBand() {
  CFPoint a;
  CFPoint b;
  if (GetRubberLine(a, b))
    DrawRubberLine(a, b);
  m_preview.Erase(*this, m_selection);
}

void CSelectionMirrorCommand::BuildTransform() {
  const double angle = PointAngle(m_start, m_cursor);
  m_transform.SetIdentity();
  m_transform.TranslateXY(-m_start.x, -m_start.y);
  m_transform.Rotate(-angle);
  m_transform.Scale(1.0, -1.0);
  m_transform.Rotate(angle);
  m_transform.Translate(m_start);
}

void CSelectionMirrorCommand::AddMirroredCopies() {
  BuildTransform();
  const CFTransform transform = m_transform;
  const CFPoint start = m_start;
  const CFPoint end = m_cursor;
  CommitTransformedCopies(*this, m_selection, false, [&](const CDrawObject& object) {
    std::unique_ptr<CDrawObject> copy = object.Clone();
    copy->Mirror(start, end, transform);
    return copy;
  });
  UnhighlightObjects(m_selection);
}
