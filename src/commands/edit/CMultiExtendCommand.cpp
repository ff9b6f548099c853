// Multi-extend: every selected line and arc lengthened to one target in one
// change; what already reaches the target is left alone.
#include "commands/edit/CMultiExtendCommand.h"

#include "app/DrawingTransaction.h"
#include "commands/CommandView.h"
#include "commands/edit/CTrimCommand.h"
#include "config/Warnings.h"
#include "entities/CDrawObject.h"
#include "geometry/CircleConstructions.h"
#include "geometry/LinesArcs.h"
#include "objectgeometry/ObjectIntersections.h"
#include "util/EntityTypeCodes.h"

#include <vector>

// Start reduces the selection to valid lines and arcs, and OnPointInput finds the target and calls
// ExtendAll. That asks ExtendedCopy for a lengthened copy of each object and puts the copies into
// one transaction, a null copy meaning the object stays as it is. The target itself is skipped, so
// its geometry is the same for every object whatever their order. ExtendedCopy and
// ExtendLineToCircle read m_target unchecked, so it must be set before ExtendAll runs.
IMPLEMENT_SERIAL(CMultiExtendCommand, CCommand, 1, ClassCategory::plain);

namespace {

// Slack for deciding that a circle or arc crossing already lies on the line. Line targets use the
// much tighter value below.
constexpr double kMultiExtendBoxTolerance = 0.00001;
constexpr double kMultiExtendReachTolerance = 0.00000001;

bool MultiExtendCrosses(CDrawObject& object, CDrawObject& target) {
  std::vector<double> onObject;
  std::vector<double> onTarget;
  return IntersectObjects(object, target, onObject, onTarget) > 0;
}

// A result counts only when it lengthens the object: an extend never cuts.
std::unique_ptr<CDrawObject> MultiExtendLongerOnly(std::unique_ptr<CDrawObject> result,
                                                   const CDrawObject& object) {
  // Equal length is refused too, and a null result passes through as null, so callers can hand
  // over a trim result without checking it first.
  if (result && result->GetLength() > object.GetLength())
    return result;
  return nullptr;
}

}  // namespace

CMultiExtendCommand::CMultiExtendCommand() = default;

CMultiExtendCommand::~CMultiExtendCommand() = default;

QString CMultiExtendCommand::GetPrompt() const {
  return QStringLiteral("Select an object to Extend to> ") + GetInputText();
}

// Returns false only when at least one valid line or arc was kept. Other kinds in the selection
// are passed over silently, and the warning appears only if nothing remains.
bool CMultiExtendCommand::Start() {
  CDrawObjectPtrArray selected;
  if (!GetSelectedObjects(selected))
    return true;
  for (CDrawObject* object : selected.Objects()) {
    const int type = object->GetTypeCode();
    if ((type == EntityType::kLine || type == EntityType::kArc) && !object->IsInvalid())
      m_selection.Add(object);
  }
  if (m_selection.IsEmpty()) {
    UnhighlightObjects(selected);
    ShowNotFoundWarning(QStringLiteral("No Lines are Selected."));
    return true;
  }
  return false;
}

CCommandResult CMultiExtendCommand::OnPointInput(const CFPoint& point) {
  NextStep();
  m_targetPick = point;
  CommandView* view = GetCommandView();
  using namespace EntityType;
  // Beziers are searched for although they are refused below, so that a pick on one gets the
  // message about target kinds instead of "not found". Each refusal sets the step back to 0, which
  // undoes the NextStep above and lets the user pick again.
  m_target = view ? view->FindObject(point, {kLine, kArc, kCircle, kComplexCurve, kBezier}) : nullptr;
  if (m_target == nullptr) {
    SetStep(0);
    ShowObjectNotFoundWarning();
    return {};
  }
  if (m_target->GetTypeCode() == kBezier) {
    SetStep(0);
    ShowNotFoundWarning(
        QStringLiteral("Target object must be a Line, an Arc, a Circle, or a Curve please try again."));
    return {};
  }
  UnhighlightObjects(m_selection);
  ExtendAll();
  return CCommandResult(CCommandResult::kDone);
}

void CMultiExtendCommand::ExtendAll() {
  ClearMacroEntityLists();
  DrawingTransaction change = BeginChange(kUndoChange);
  for (CDrawObject* object : m_selection.Objects()) {
    if (object == m_target)
      continue;
    std::unique_ptr<CDrawObject> copy = ExtendedCopy(*object);
    if (!copy)
      continue;
    copy->SetHighlighted(false);
    copy->MarkErased(kEraseLive);
    change.Modify(object, std::move(copy));
  }
  // With nothing lengthened no change is committed, and the macro entity lists stay cleared.
  if (change.IsEmpty())
    return;
  change.Commit();
  SetMacroEntityList(change.GetAdded());
}

std::unique_ptr<CDrawObject> CMultiExtendCommand::ExtendedCopy(CDrawObject& object) const {
  const int targetType = m_target->GetTypeCode();
  const bool isLine = object.GetTypeCode() == EntityType::kLine;
  // An object that already meets the target stays as it is.
  if (MultiExtendCrosses(object, *m_target))
    return nullptr;
  if (!isLine) {
    // Arcs: the arc rule of the core for line, arc and circle targets (the
    // end nearer the target's pick moves), its general path for curves.
    return MultiExtendLongerOnly(
        CTrimCommand::TrimToBoundary(&object, m_target, m_targetPick, m_targetPick, false), object);
  }
  const CFPoint v0 = object.Vertex(0);
  const CFPoint v1 = object.Vertex(1);
  if (targetType == EntityType::kLine) {
    CFPoint x;
    // The crossing is taken on the target's endless line, so the target need not lie in the
    // object's path. For an object (0,0)-(4,0) and a target (10,5)-(10,8), x is (10,0), outside
    // the object's box. The far end is (0,0), and the copy runs from (10,0) to (0,0): vertex 0
    // becomes the crossing, whichever end moved.
    if (!IntersectLines(x, m_target->Vertex(0), m_target->Vertex(1), v0, v1))
      return nullptr;
    if (IsInSegmentBox(v0, v1, x, kMultiExtendReachTolerance))
      return nullptr;  // it already reaches the target's line
    CFPoint farEnd;
    FartherPoint(farEnd, x, v0, v1);
    std::unique_ptr<CDrawObject> copy = object.Clone();
    copy->SetVertex(0, x);
    copy->SetVertex(1, farEnd);
    return copy;
  }
  if (targetType == EntityType::kComplexCurve) {
    // The line's middle stands in for a pick point, which favours neither end. The trim may also
    // shorten the line, hence the length check on its result.
    const CFPoint middle((v0.x + v1.x) / 2.0, (v0.y + v1.y) / 2.0);
    return MultiExtendLongerOnly(TrimAtNearestIntersection(object, *m_target, middle), object);
  }
  // Circle or arc target.
  CFPoint centre = m_target->Vertex(0);
  CFPoint onCircle = m_target->Vertex(1);
  const bool arcTarget = targetType == EntityType::kArc;
  if (arcTarget) {
    // A circle stores its centre and a point on it, an arc three points on its curve, so the arc's
    // centre is computed and its first point serves as the point on the circle.
    CircleCenter3Points(centre, m_target->Vertex(0), m_target->Vertex(1), m_target->Vertex(2));
    onCircle = m_target->Vertex(0);
  }
  CFPoint k1;
  CFPoint k2;
  if (IntersectLineCircle(k1, k2, v0, v1, centre, onCircle) == 0)
    return nullptr;
  if (arcTarget) {
    const auto onArc = [&](const CFPoint& k) {
      return IsPointOnArc(centre, m_target->Vertex(0), m_target->Vertex(1), m_target->Vertex(2), k);
    };
    const bool on1 = onArc(k1);
    const bool on2 = onArc(k2);
    // Exactly one crossing lies on the arc, so the line goes to that one. With both on the arc it
    // is treated like a circle below; with neither there is nothing to reach.
    if (on1 != on2) {
      const CFPoint k = on1 ? k1 : k2;
      if (IsInSegmentBox(v0, v1, k, kMultiExtendBoxTolerance))
        return nullptr;
      CFPoint farEnd;
      FartherPoint(farEnd, k, v0, v1);
      std::unique_ptr<CDrawObject> copy = object.Clone();
      copy->SetVertex(0, k);
      copy->SetVertex(1, farEnd);
      return copy;
    }
    if (!on1)
      return nullptr;
  }
  if (IsInSegmentBox(v0, v1, k1, kMultiExtendBoxTolerance) ||
      IsInSegmentBox(v0, v1, k2, kMultiExtendBoxTolerance))
    return nullptr;
  return ExtendLineToCircle(object, k1, k2);
}

std::unique_ptr<CDrawObject> CMultiExtendCommand::ExtendLineToCircle(const CDrawObject& line,
                                                                     const CFPoint& k1,
                                                                     const CFPoint& k2) const {
  const CFPoint v0 = line.Vertex(0);
  const CFPoint v1 = line.Vertex(1);
  std::unique_ptr<CDrawObject> copy = line.Clone();
  const CFPoint centre = MidPoint(k1, k2);
  const double halfChord = k1.Distance(k2) / 2.0;
  // Both ends between the crossings (inside the circle): the whole chord.
  if (v0.Distance(centre) <= halfChord && v1.Distance(centre) <= halfChord) {
    copy->SetVertex(0, k1);
    copy->SetVertex(1, k2);
    return copy;
  }
  CFPoint nearest;
  const double d0 = m_target->DistanceToPoint(v0, nearest);
  const double d1 = m_target->DistanceToPoint(v1, nearest);
  // For a circle about (10,0) with radius 2 and a line (0,0)-(4,0), the crossings are (8,0) and
  // (12,0). The ends are 8 and 4 from the circle, so (0,0) is kept and the line ends at (8,0), the
  // crossing nearer to it. A line (9,0)-(11,0) has both ends within the half chord of 2 and has
  // already become (8,0)-(12,0) above.
  const CFPoint farEnd = d0 > d1 ? v0 : v1;
  CFPoint reach;
  NearerPoint(reach, farEnd, k1, k2);
  copy->SetVertex(0, farEnd);
  copy->SetVertex(1, reach);
  return copy;
}
