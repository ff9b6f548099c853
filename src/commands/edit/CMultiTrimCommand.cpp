// Multi-trim: the selection cut at one target into the pieces of its two
// sides, the side under the cursor previewed, the picked side kept.
#include "commands/edit/CMultiTrimCommand.h"

#include "app/DrawingTransaction.h"
#include "commands/CommandView.h"
#include "config/Settings.h"
#include "config/ValueText.h"
#include "config/Warnings.h"
#include "entities/CDrawObject.h"
#include "entities/CLine.h"
#include "geometry/CFRect.h"
#include "geometry/CFTransform.h"
#include "geometry/CircleConstructions.h"
#include "geometry/LinesArcs.h"
#include "objectgeometry/ObjectIntersections.h"
#include "util/EntityTypeCodes.h"

#include <algorithm>
#include <cmath>

// The command takes two picks. The first finds the target and has BuildPieces cut the selection,
// sorting the pieces into m_groupA and m_groupB while the drawing's own objects are only hidden on
// screen. Mouse moves then show one group in exclusive-or drawing, which has to be removed by
// drawing the same group again. The second pick erases the cut objects and adds clones of the
// chosen group in one transaction. Cancelling instead brings the hidden objects back.
IMPLEMENT_SERIAL(CMultiTrimCommand, CCommand, 1, ClassCategory::plain);

namespace {

// Slack for accepting a crossing as lying on a segment. A crossing at the very end of a line
// therefore passes and gives a piece of almost no length, which DropShortPieces removes.
constexpr double kMultiTrimBoxTolerance = 0.00001;
constexpr double kMultiTrimShortPiece = 0.0001;
// Crossings this close to an end of the object do not cut it.
constexpr double kMultiTrimEndParameter = 1e-9;

bool IsMultiTrimTarget(int type) {
  using namespace EntityType;
  return type == kLine || type == kArc || type == kCircle || type == kComplexCurve || type == kBezier;
}

bool IsMultiTrimCurveTarget(int type) {
  return type == EntityType::kComplexCurve || type == EntityType::kBezier;
}

void DropShortPieces(CDrawObjectArray& pieces) {
  // Walks backwards so that a deletion does not shift the pieces still to be looked at.
  for (qsizetype i = pieces.GetSize() - 1; i >= 0; --i) {
    if (pieces[i]->GetLength() <= kMultiTrimShortPiece)
      pieces.DeleteAt(i);
  }
}

// The list only points at the pieces, so it must not outlive the group it was made from.
CDrawObjectPtrArray MultiTrimBorrowed(const CDrawObjectArray& objects) {
  CDrawObjectPtrArray list;
  for (qsizetype i = 0; i < objects.GetSize(); ++i)
    list.Add(objects[i]);
  return list;
}

}  // namespace

CMultiTrimCommand::CMultiTrimCommand() = default;

CMultiTrimCommand::~CMultiTrimCommand() = default;

QString CMultiTrimCommand::GetPrompt() const {
  return (m_step == 0 ? QStringLiteral("Select an object to Trim to> ")
                      : QStringLiteral("Select side to keep> ")) +
         GetInputText();
}

QString CMultiTrimCommand::GetOptionLine() const {
  if (m_step != 0)
    return {};
  return QStringLiteral("[I]nclude.non-intersecting.lines(%1)")
      .arg(OnOffBlankText(GetSettingValues()->MultiTrimIncludeNonIntersectingLines));
}

bool CMultiTrimCommand::OnChar(unsigned character) {
  if (character != 'I' && character != 'i')
    return false;
  // BuildPieces reads this setting when the target is picked. A toggle after that does not cut the
  // pieces anew.
  ToggleFlagInt(GetSettingValues()->MultiTrimIncludeNonIntersectingLines);
  UpdatePromptBar(kOptionBar, {});
  return true;
}

// Complex curves are accepted here besides lines and arcs. As in multi-extend, false is returned
// only when something usable was selected.
bool CMultiTrimCommand::Start() {
  CDrawObjectPtrArray selected;
  if (!GetSelectedObjects(selected))
    return true;
  for (CDrawObject* object : selected.Objects()) {
    const int type = object->GetTypeCode();
    if ((type == EntityType::kLine || type == EntityType::kArc || type == EntityType::kComplexCurve) &&
        !object->IsInvalid())
      m_selection.Add(object);
  }
  if (m_selection.IsEmpty()) {
    UnhighlightObjects(selected);
    ShowNotFoundWarning(QStringLiteral("No Lines are Selected."));
    return true;
  }
  return false;
}

CCommandResult CMultiTrimCommand::OnPointInput(const CFPoint& point) {
  // Only the first pick enters this branch. A refused target sets the step back to 0, so the next
  // click is again taken as the target and not as the side to keep.
  if (NextStep() == 0) {
    m_targetPick = m_cursor = point;
    CommandView* view = GetCommandView();
    using namespace EntityType;
    m_target = view ? view->FindObject(point, {kLine, kArc, kCircle, kComplexCurve, kBezier}) : nullptr;
    if (m_target == nullptr) {
      SetStep(0);
      ShowObjectNotFoundWarning();
      return {};
    }
    if (!IsMultiTrimTarget(m_target->GetTypeCode())) {
      SetStep(0);
      ShowNotFoundWarning(QStringLiteral(
          "Target object must be a Line, an Arc, a Circle, a Bezier, or a Curve please try again."));
      return {};
    }
    UnhighlightObjects(m_selection);
    BuildPieces();
    if (m_groupA.IsEmpty() && m_groupB.IsEmpty()) {
      // Objects may have been cut and hidden although all their pieces were too short to keep.
      // BuildPieces has left just those in m_selection, and they are drawn again here.
      RedrawObjects(m_selection, true);
      ShowNotFoundWarning(QStringLiteral("Nothing to trim."));
      return CCommandResult(CCommandResult::kDone);
    }
    return {};
  }

  // The band goes first, while the groups and the remembered side still match what is on the
  // screen.
  EraseRubberBand();
  m_cursor = point;
  CDrawObjectArray& kept = IsOnSideA(point) ? m_groupA : m_groupB;
  DrawingTransaction change = BeginChange(kUndoChange);
  // m_selection now holds just the objects that were cut, so selected objects the target did not
  // cut stay in the drawing.
  change.Erase(m_selection);
  ClearMacroEntityLists();
  for (qsizetype i = 0; i < kept.GetSize(); ++i) {
    std::unique_ptr<CDrawObject> copy = kept[i]->Clone();
    // The copies enter the drawing as live, unhighlighted objects, whatever marks they took over
    // from the piece.
    copy->SetHighlighted(false);
    copy->MarkErased(kEraseLive);
    change.Add(std::move(copy));
  }
  change.Commit();
  SetMacroEntityList(change.GetAdded());
  return CCommandResult(CCommandResult::kDone);
}

void CMultiTrimCommand::OnMouseMove(unsigned /*flags*/, const CFPoint& point) {
  if (m_step != 1)
    return;
  EraseRubberBand();
  m_cursor = point;
  XorDrawSide();
}

void CMultiTrimCommand::XorDrawSide() {
  // The side is remembered because EraseRubberBand must draw exactly this group again. Working it
  // out afresh from a moved cursor could pick the other group and leave both on the screen.
  m_bandSideA = IsOnSideA(m_cursor);
  XorDrawObjects(MultiTrimBorrowed(m_bandSideA ? m_groupA : m_groupB), CFTransform());
  m_bandShown = true;
}

void CMultiTrimCommand::EraseRubberBand() {
  // Without this check a second call would draw the band again instead of removing it.
  if (!m_bandShown)
    return;
  XorDrawObjects(MultiTrimBorrowed(m_bandSideA ? m_groupA : m_groupB), CFTransform());
  m_bandShown = false;
}

void CMultiTrimCommand::OnCancel() {
  EraseRubberBand();
  // The cut objects were taken off the screen for the preview.
  if (m_step >= 1) {
    // From step 1 on, m_selection is the list that BuildPieces hid, so this redraw covers what was
    // taken off the screen.
    if (CommandView* view = GetCommandView())
      view->RedrawObjects(m_selection);
  }
  UnhighlightObjects(m_selection);
  CCommand::OnCancel();
}

bool CMultiTrimCommand::IsOnSideA(const CFPoint& point) const {
  return m_target != nullptr && m_target->IsOnCutSideA(point);
}

// For curve targets the side is judged at one place on the curve: the crossing nearest to the
// piece's middle. The parameters must belong to m_target itself, since they are evaluated on it
// here.
bool CMultiTrimCommand::IsPieceOnSideA(const CFPoint& point,
                                       const std::vector<double>& targetParameters) const {
  double best = 0.0;
  double bestDistance = HUGE_VAL;
  for (const double t : targetParameters) {
    CFPoint q;
    if (m_target->PointAtParameter(q, t) && q.Distance(point) < bestDistance) {
      bestDistance = q.Distance(point);
      best = t;
    }
  }
  return m_target->IsOnCutSideAAt(point, best);
}

void CMultiTrimCommand::AddPiece(const CDrawObject& object, const CFPoint& from, const CFPoint& to,
                                 bool sideA) {
  // Cloning keeps the object's other properties, and only the two ends are replaced. This suits
  // lines alone, and the callers pass nothing else.
  std::unique_ptr<CDrawObject> piece = object.Clone();
  piece->SetVertex(0, from);
  piece->SetVertex(1, to);
  (sideA ? m_groupA : m_groupB).Add(std::move(piece));
}

bool CMultiTrimCommand::CutLineAtLineTarget(CDrawObject& line) {
  const CFPoint v0 = line.Vertex(0);
  const CFPoint v1 = line.Vertex(1);
  const CFPoint t0 = m_target->Vertex(0);
  const CFPoint t1 = m_target->Vertex(1);
  CFPoint x;
  if (!IntersectLines(x, t0, t1, v0, v1))
    return false;
  if (!IsInSegmentBox(v0, v1, x, kMultiTrimBoxTolerance))
    return false;
  // With the setting off, the crossing must lie on the target itself; with it on, the target's
  // extension cuts too. A line (0,0)-(10,0) and a target (4,1)-(4,5) cross at (4,0), which is
  // outside the target. Only with the setting on does this give the pieces (0,0)-(4,0) and
  // (10,0)-(4,0).
  if (!GetSettingValues()->MultiTrimIncludeNonIntersectingLines &&
      !IsInSegmentBox(t0, t1, x, kMultiTrimBoxTolerance))
    return false;
  // Each piece is sorted by its outer end, because the crossing lies on the dividing line and
  // belongs to neither side.
  AddPiece(line, v0, x, IsOnSideA(v0));
  AddPiece(line, v1, x, IsOnSideA(v1));
  return true;
}

bool CMultiTrimCommand::CutLineAtCircle(CDrawObject& line, const CFPoint& centre, bool arcTarget) {
  const CFPoint v0 = line.Vertex(0);
  const CFPoint v1 = line.Vertex(1);
  CFPoint onCircle;
  // The intersection wants a point on the circle, and any would do, so the one at angle 0 is used.
  // m_radius must have been set by BuildPieces.
  PolarPoint(onCircle, centre, m_radius, 0.0);
  CFPoint k1;
  CFPoint k2;
  if (IntersectLineCircle(k1, k2, v0, v1, centre, onCircle) == 0)
    return false;
  const auto usable = [&](const CFPoint& k) {
    return IsInSegmentBox(v0, v1, k, kMultiTrimBoxTolerance) &&
           (!arcTarget ||
            IsPointOnArc(centre, m_target->Vertex(0), m_target->Vertex(1), m_target->Vertex(2), k));
  };
  const bool use1 = usable(k1);
  const bool use2 = usable(k2);
  if (use1 && use2) {
    // The chord inside, the two outer parts outside.
    CFPoint end1;
    CFPoint end2;
    NearerPoint(end1, k1, v0, v1);
    NearerPoint(end2, k2, v0, v1);
    AddPiece(line, k1, k2, true);
    AddPiece(line, k1, end1, false);
    AddPiece(line, k2, end2, false);
    return true;
  }
  bool cut = false;
  // At most one crossing is usable here, as when the line ends inside the circle or the arc covers
  // just one of the two, so a line gets two pieces.
  for (const auto& [k, use] : {std::pair{k1, use1}, std::pair{k2, use2}}) {
    if (!use)
      continue;
    AddPiece(line, v0, k, IsOnSideA(v0));
    AddPiece(line, v1, k, IsOnSideA(v1));
    cut = true;
  }
  return cut;
}

bool CMultiTrimCommand::CutAtCrossings(CDrawObject& object) {
  CDrawObject* against = m_target;
  std::unique_ptr<CLine> longTarget;
  if (m_target->GetTypeCode() == EntityType::kLine &&
      GetSettingValues()->MultiTrimIncludeNonIntersectingLines) {
    // The target's line lengthened past the object, so that crossings of its
    // extension count as well.
    const CFPoint t0 = m_target->Vertex(0);
    const CFPoint t1 = m_target->Vertex(1);
    const double length = t0.Distance(t1);
    if (length > 0.0) {
      CFRect extents;
      object.GetExtents(extents);
      // The factor counts target lengths. It covers the object's diagonal plus the distance from
      // its centre to t0, and 1 more, so the lengthened line passes the object on both sides. With
      // a diagonal of 5, a distance of 4 and a target of length 2, reach is 5 and each end moves
      // out by 10.
      const double reach =
          (std::hypot(extents.Width(), extents.Height()) + extents.CenterPoint().Distance(t0) + 1.0) / length;
      const CFPoint d = t1 - t0;
      longTarget = std::make_unique<CLine>(CFPoint(t0.x - reach * d.x, t0.y - reach * d.y),
                                           CFPoint(t1.x + reach * d.x, t1.y + reach * d.y));
      against = longTarget.get();
    }
  }
  std::vector<double> onTarget;
  std::vector<double> onObject;
  IntersectObjects(*against, object, onTarget, onObject);
  std::vector<double> cuts;
  for (const double t : onObject) {
    // A cut at parameter 0 or 1 would split off nothing, so crossings at the ends are left out. An
    // object with no others counts as uncut.
    if (t > kMultiTrimEndParameter && t < 1.0 - kMultiTrimEndParameter)
      cuts.push_back(t);
  }
  if (cuts.empty())
    return false;
  // The split gets its parameters in rising order. Only exact repeats are removed; nearly equal
  // ones leave a tiny piece for DropShortPieces.
  std::sort(cuts.begin(), cuts.end());
  cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
  CDrawObjectArray pieces;
  object.SplitAtParameters(pieces, cuts);
  if (pieces.IsEmpty())
    return false;
  const bool curveTarget = IsMultiTrimCurveTarget(m_target->GetTypeCode());
  while (!pieces.IsEmpty()) {
    std::unique_ptr<CDrawObject> piece = pieces.Detach(0);
    CFPoint middle;
    if (!piece->PointAtParameter(middle, 0.5))
      continue;
    // onTarget is used only for curve targets, which are never lengthened, so its parameters fit
    // m_target and not the temporary line.
    const bool sideA = curveTarget ? IsPieceOnSideA(middle, onTarget) : IsOnSideA(middle);
    (sideA ? m_groupA : m_groupB).Add(std::move(piece));
  }
  return true;
}

void CMultiTrimCommand::BuildPieces() {
  const int targetType = m_target->GetTypeCode();
  // The closed-form cuts of lines at a circle or an arc need its circle.
  if (targetType == EntityType::kCircle) {
    m_centre = m_target->Vertex(0);
    m_radius = m_centre.Distance(m_target->Vertex(1));
  } else if (targetType == EntityType::kArc) {
    CircleCenter3Points(m_centre, m_target->Vertex(0), m_target->Vertex(1), m_target->Vertex(2));
    m_radius = m_centre.Distance(m_target->Vertex(0));
  }
  CDrawObjectPtrArray cut;
  for (CDrawObject* object : m_selection.Objects()) {
    // The target may be part of the selection. It is not cut at itself, and it drops out of
    // m_selection below, so the final erase leaves it alone.
    if (object == m_target)
      continue;
    bool wasCut = false;
    if (object->GetTypeCode() != EntityType::kLine)
      wasCut = CutAtCrossings(*object);  // arcs and curves are cut as what they are
    else if (targetType == EntityType::kLine)
      wasCut = CutLineAtLineTarget(*object);
    else if (targetType == EntityType::kCircle || targetType == EntityType::kArc)
      wasCut = CutLineAtCircle(*object, m_centre, targetType == EntityType::kArc);
    else
      wasCut = CutAtCrossings(*object);
    if (wasCut)
      cut.Add(object);
  }
  // Short pieces go only after all cutting, so an object whose pieces all vanish still counts as
  // cut.
  DropShortPieces(m_groupA);
  DropShortPieces(m_groupB);
  m_selection = cut;
  // Hidden while the preview shows the pieces of one side.
  if (CommandView* view = GetCommandView(); view && !cut.IsEmpty())
    view->EraseObjects(cut);
}
