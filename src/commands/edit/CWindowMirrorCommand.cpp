// The window mirror.
#include "commands/edit/CWindowMirrorCommand.h"

#include "entities/CDrawObject.h"
#include "util/EntityTypeCodes.h"

// Adds mirror images of the windowed objects and keeps the originals. The base handles the window
// in steps 0 and 1; then m_diagonalCorner takes the axis start and m_target the axis end.
// BuildTransform turns these two points into the matrix used by both the preview and the copies. A
// picked line can supply the axis through OnParallelLine instead.
IMPLEMENT_SERIAL(CWindowMirrorCommand, CWindowBaseCommand, 1, ClassCategory::plain);

QString CWindowMirrorCommand::GetPrompt() const {
  if (GetStep() < 2)
    return GetWindowPrompt();
  return (GetStep() == 2 ? QStringLiteral("Select starting axis point> ")
                         : QStringLiteral("Select ending axis point> ")) +
         GetInputText();
}

// Moves the axis start to the origin, turns the axis onto the x axis, flips y, then undoes the
// turn and the move. With an axis from (1,1) to (1,5), the point (3,2) becomes (2,1), (1,-2),
// (1,2), (-2,1) and finally (-1,2).
void CWindowMirrorCommand::BuildTransform() {
  const double axis = PointAngle(m_diagonalCorner, m_target);
  m_transform.SetIdentity();
  m_transform.TranslateXY(-m_diagonalCorner.x, -m_diagonalCorner.y);
  m_transform.Rotate(-axis);
  m_transform.Scale(1.0, -1.0);
  m_transform.Rotate(axis);
  m_transform.Translate(m_diagonalCorner);
}

void CWindowMirrorCommand::AddMirroredCopies() {
  UnhighlightObjects(m_selection);
  BuildTransform();
  const CFTransform transform = m_transform;
  const CFPoint start = m_diagonalCorner;
  const CFPoint end = m_target;
  AddSelectionCopies([&](const CDrawObject& object) {
    std::unique_ptr<CDrawObject> copy = object.Clone();
    copy->Mirror(start, end, transform);
    return copy;
  });
}

CCommandResult CWindowMirrorCommand::OnPointInput(const CFPoint& point) {
  if (WindowPointInput(point, false))
    return {};
  if (GetStep() == 2) {
    m_diagonalCorner = m_target = point;
    NextStep();
    return {};
  }
  ErasePreview();
  m_target = point;
  // An axis of no length mirrors nowhere.
  if (m_target == m_diagonalCorner)
    return {};
  AddMirroredCopies();
  return CCommandResult(CCommandResult::kDone);
}

void CWindowMirrorCommand::OnMouseMove(unsigned /*flags*/, const CFPoint& point) {
  if (GetStep() == 1) {
    TrackWindow(point);
    return;
  }
  if (GetStep() < 3)
    return;
  m_target = point;
  BuildTransform();
  ShowPreview(m_selection, m_transform, m_diagonalCorner, m_target);
}

bool CWindowMirrorCommand::OnParallelLine(const CDrawObject* line) {
  // A null line counts as handled and changes nothing.
  if (line == nullptr)
    return true;
  if (line->GetTypeCode() != EntityType::kLine || GetStep() < 2)
    return false;
  if (GetStep() == 2) {
    m_diagonalCorner = line->Vertex(0);
    m_target = line->Vertex(1);
  } else {
    ErasePreview();
    PolarPoint(m_target, m_diagonalCorner, line->GetLength(), line->GetAngle());
  }
  // A line of no length gives no axis direction; it is refused and the command stays at its step.
  if (m_target == m_diagonalCorner)
    return false;
  AddMirroredCopies();
  EndCommand();
  return true;
}
