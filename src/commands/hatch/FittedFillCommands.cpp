// The fitted fill and hatch commands and the fitting of one boundary object
// to the next.
#include "commands/hatch/FittedFillCommands.h"

#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "commands/CommandView.h"
#include "commands/hatch/AreaCommandSupport.h"
#include "config/Settings.h"
#include "config/ValueText.h"
#include "config/Warnings.h"
#include "entities/CFill.h"
#include "entities/CHatch.h"
#include "geometry/CFRect.h"
#include "geometry/CircleConstructions.h"
#include "geometry/GeomConstants.h"
#include "geometry/LinesArcs.h"
#include "platform/RuntimeClass.h"
#include "util/CommandIds.h"
#include "util/EntityTypeCodes.h"

#include <algorithm>
#include <cmath>

// Builds a closed boundary from clicks on drawing objects and turns it into a fill or a hatch.
// Each accepted click clones the object found, then fits the previous clone and the new one to
// each other unless their ends already meet. Clones, picked objects and pick points grow and
// shrink together, one entry per object, while the previous-clone pointer refers into the clone
// array. The closing click joins the last clone to the first, hands the clones to a new area
// entity and commits it. The hatch command differs in its title and in the entity it makes.
IMPLEMENT_SERIAL(CFittedFillCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CFittedHatchCommand, CCommand, 1, ClassCategory::plain);

namespace {

// Slack for the box tests in FitLine: the box of a horizontal or vertical line has no height or
// width, and rounding alone could put a point outside it.
constexpr double kFitBoxTolerance = 0.00001;

bool IsRound(const CDrawObject& object) {
  const int type = object.GetTypeCode();
  return type == EntityType::kArc || type == EntityType::kCircle;
}

// The circle of an arc or a circle: its centre and a point on it.
void CircleOf(const CDrawObject& object, CFPoint& centre, CFPoint& onCircle) {
  object.GetCenter(centre);
  onCircle = object.GetTypeCode() == EntityType::kCircle ? object.Vertex(1) : object.Vertex(0);
}

// The two meeting points of b (as infinite line or whole circle) with the
// circle; false unless there are two.
bool MeetCircle(CFPoint& k1, CFPoint& k2, const CDrawObject& b, const CFPoint& centre, const CFPoint& onCircle) {
  if (b.GetTypeCode() == EntityType::kLine)
    return IntersectLineCircle(k1, k2, b.Vertex(0), b.Vertex(1), centre, onCircle) == 2;
  if (!IsRound(b))
    return false;
  CFPoint cb;
  CFPoint qb;
  CircleOf(b, cb, qb);
  return IntersectCirclesProper(k1, k2, centre, onCircle, cb, qb) == 2;
}

// Angle in radians from one direction to another, counter-clockwise, from 0 up to a full turn.
// std::fmod keeps the sign of its first argument, hence the correction: from 350 to 10 degrees the
// remainder is -340, which becomes 20. Equal directions give 0, not a full turn.
double CounterClockwiseTurn(double from, double to) {
  double turn = std::fmod(to - from, 2.0 * kPi);
  if (turn < 0.0)
    turn += 2.0 * kPi;
  return turn;
}

// The pick is dropped onto the line; the end that has this foot between itself and the corner
// stays, and the other end moves. A line from x = 0 to 10 picked at 3 with its corner at 6 becomes
// 0 to 6; picked at 8 it becomes 6 to 10. Picked at 3 with the corner at 15, it grows to 0 to 15.
// corner is written before the last checks, so use it only when the result is true.
bool FitLine(CDrawObject& a, const CFPoint& pickA, const CDrawObject& b, const CFPoint& pickB, CFPoint& corner) {
  const CFPoint p0 = a.Vertex(0);
  const CFPoint p1 = a.Vertex(1);
  if (b.GetTypeCode() == EntityType::kLine) {
    if (!IntersectLines(corner, p0, p1, b.Vertex(0), b.Vertex(1)))
      return false;
  } else {
    CFPoint centre;
    CFPoint onCircle;
    if (!IsRound(b))
      return false;
    CircleOf(b, centre, onCircle);
    CFPoint k1;
    CFPoint k2;
    // A line that misses the circle or merely touches it stays as it is.
    if (IntersectLineCircle(k1, k2, p0, p1, centre, onCircle) != 2)
      return false;
    NearerPoint(corner, pickB, k1, k2);
  }
  CFPoint foot;
  if (!ProjectPointOnSegment(foot, p0, p1, pickA))
    return false;
  if (IsInSegmentBox(corner, p0, foot, kFitBoxTolerance))
    a.SetVertex(1, corner);
  else if (IsInSegmentBox(corner, p1, foot, kFitBoxTolerance))
    a.SetVertex(0, corner);
  else
    return false;
  a.InvalidateExtents();
  return true;
}

// Weighs two candidate arcs, one from each old end to the corner, and keeps the one that suits the
// pick. For an arc from 0 to 90 degrees with the corner at 60, they are 0 to 60 with its middle at
// 30, and 90 back to 60 with its middle at 75. The corner becomes the last vertex either way, so
// the arc's running direction can change.
bool FitArc(CDrawObject& a, const CFPoint& pickA, const CDrawObject& b, const CFPoint& pickB, CFPoint& corner) {
  const CFPoint s = a.Vertex(0);
  const CFPoint m = a.Vertex(1);
  const CFPoint e = a.Vertex(2);
  CFPoint centre;
  if (!CircleCenter3Points(centre, s, m, e))
    return false;
  double start = 0.0;
  double sweep = 0.0;
  ArcStartAndSweep(start, sweep, centre, s, m, e);
  const bool counterClockwise = IsArcCounterClockwise(centre, s, m, e);
  // The arc's ends as they run counter-clockwise.
  const CFPoint first = counterClockwise ? s : e;
  const CFPoint last = counterClockwise ? e : s;
  CFPoint k1;
  CFPoint k2;
  if (!MeetCircle(k1, k2, b, centre, first))
    return false;
  NearerPoint(corner, pickB, k1, k2);
  const double radius = PointDistance(centre, first);
  CFPoint carried;
  // The pick can lie off the arc, so the tests below use the point of the circle in its direction.
  PointOnCircleToward(carried, centre, first, pickA);
  // First: counter-clockwise from the start to the corner; second: clockwise from the end to it.
  const double toCorner = PointAngle(centre, corner);
  const double firstSweep = CounterClockwiseTurn(start, toCorner);
  const double secondSweep = CounterClockwiseTurn(toCorner, start + sweep);
  CFPoint firstMiddle;
  CFPoint secondMiddle;
  PolarPoint(firstMiddle, centre, radius, start + firstSweep / 2.0);
  PolarPoint(secondMiddle, centre, radius, start + sweep - secondSweep / 2.0);
  bool useFirst = true;
  // A corner on the arc cuts it: the candidate that holds the carried pick stays, and the first
  // wins when both hold it.
  if (IsPointOnArc(centre, s, m, e, corner)) {
    const bool inFirst = IsPointOnArcOrEnd(centre, first, firstMiddle, corner, carried);
    const bool inSecond = IsPointOnArcOrEnd(centre, last, secondMiddle, corner, carried);
    if (!inFirst && !inSecond)
      return false;
    useFirst = inFirst;
  } else {
    // A corner outside the arc extends it past the end nearer the pick, so the candidate starting
    // at the far end is taken. For an arc from 0 to 90 degrees with the corner at 120, a pick at
    // 80 gives 0 to 120, while a pick at 10 gives the long way from 90 clockwise through 0 to 120.
    useFirst = PointDistance(carried, last) < PointDistance(carried, first);
  }
  if (useFirst) {
    a.SetVertex(0, first);
    a.SetVertex(1, firstMiddle);
  } else {
    a.SetVertex(0, last);
    a.SetVertex(1, secondMiddle);
  }
  a.SetVertex(2, corner);
  a.InvalidateExtents();
  return true;
}

// None of the four pairs of ends lies within the tolerance.
bool EndsApart(const CDrawObject& a, const CDrawObject& b, double tolerance) {
  const CFPoint ends[] = {a.StartPoint(), a.EndPoint()};
  const CFPoint others[] = {b.StartPoint(), b.EndPoint()};
  for (const CFPoint& p : ends) {
    for (const CFPoint& q : others) {
      if (PointDistance(p, q) <= tolerance)
        return false;
    }
  }
  return true;
}

}  // namespace

bool FitBoundaryObject(CDrawObject& a, const CFPoint& pickA, const CDrawObject& b, const CFPoint& pickB,
                       CFPoint& corner) {
  if (a.GetTypeCode() == EntityType::kLine)
    return FitLine(a, pickA, b, pickB, corner);
  if (a.GetTypeCode() == EntityType::kArc)
    return FitArc(a, pickA, b, pickB, corner);
  // A circle is not cut itself, though a line or an arc can be fitted to it.
  return false;
}

CFittedFillCommand::CFittedFillCommand() = default;
CFittedFillCommand::~CFittedFillCommand() = default;

bool CFittedFillCommand::Start() {
  m_clones.DeleteAll();
  m_picked.RemoveAll();
  m_pickPoints.clear();
  m_previous = nullptr;
  return false;
}

QString CFittedFillCommand::GetPrompt() const {
  return (m_step == 0 ? QStringLiteral("Select first object on Boundary> ")
                      : QStringLiteral("Select next object on Boundary> ")) +
         GetInputText();
}

QString CFittedFillCommand::GetOptionLine() const {
  return QStringLiteral("[Click on first object again to Complete]");
}

CCommandResult CFittedFillCommand::OnPointInput(const CFPoint& point) {
  if (m_step == 0)
    NextStep();
  CommandView* view = GetCommandView();
  CDrawObject* found = view ? view->FindObject(point, AreaBoundaryKinds()) : nullptr;
  if (!found) {
    ShowObjectNotFoundWarning();
    return {};
  }
  // m_picked holds the drawing's own objects, not the clones, so a repeated click is recognised by
  // pointer.
  const auto picked = m_picked.Objects();
  const bool again = std::ranges::find(picked, found) != picked.end();
  const bool complete = again && found == m_picked.GetAt(0) && m_clones.GetSize() >= 3;
  if (again && !complete) {
    if (found == m_picked.GetAt(m_picked.GetSize() - 1) && m_picked.GetSize() > 1) {
      // The latest again: it leaves the boundary; the one before keeps its fitted end.
      const CFRect box = m_clones.GetAt(m_clones.GetSize() - 1)->Extents();
      // The box is taken beforehand because the clone is gone after this. The three lists must
      // lose their last entry together.
      m_clones.DeleteAt(m_clones.GetSize() - 1);
      m_picked.RemoveAt(m_picked.GetSize() - 1);
      m_pickPoints.pop_back();
      m_previous = m_clones.GetAt(m_clones.GetSize() - 1);
      // The original click comes back here, not a corner that a fit had put in its place.
      m_previousPick = m_pickPoints.back();
      InvalidateWorldRect(box);
      return {};
    }
    // The first object again with fewer than three, or an earlier one twice: nothing.
    BeepUnlessExpert(0);
    return {};
  }
  CDrawObject* target = nullptr;
  if (complete) {
    target = m_clones.GetAt(0);
  } else {
    m_picked.Add(found);
    m_pickPoints.push_back(point);
    std::unique_ptr<CDrawObject> clone = found->Clone();
    clone->SetHighlighted(true);
    // The raw pointer is taken before the move; the array owns the clone from then on.
    target = clone.get();
    m_clones.Add(std::move(clone));
    DrawObjectHighlighted(target);
  }
  if (m_previous && m_previous != target &&
      EndsApart(*m_previous, *target, GetSettingValues()->SeedFillGapTol)) {
    // The old extents are collected before the fits, which may shorten the clones and leave parts
    // to be wiped from the view.
    CFRect before = m_previous->Extents();
    before.UnionRect(target->Extents());
    CFPoint corner;
    // A fitted line keeps its corner as its pick, so the second fit meets it there.
    if (FitBoundaryObject(*m_previous, m_previousPick, *target, point, corner) &&
        m_previous->GetTypeCode() == EntityType::kLine)
      m_previousPick = corner;
    // The fit goes both ways. On the closing click the target is the first clone, fitted here at
    // its other end with the closing click as its pick.
    FitBoundaryObject(*target, point, *m_previous, m_previousPick, corner);
    InvalidateWorldRect(before);
  }
  m_previous = target;
  // The plain click replaces any corner, so the next fit keeps the part of this clone that the
  // user clicked.
  m_previousPick = point;
  if (!complete)
    return {};
  NextStep();
  Complete();
  return CCommandResult(CCommandResult::kDone);
}

void CFittedFillCommand::Complete() {
  RepaintClones();
  std::unique_ptr<CBoundedAreaObject> area = MakeEntity();
  for (const auto& clone : m_clones)
    area->AddBoundaryObject(*clone);
  // The kind is read now because the next line moves the entity away.
  const bool hatch = area->GetTypeCode() == EntityType::kHatch;
  ReportAreaOutcome(CommitAreaEntity(*this, std::move(area)), hatch);
  m_clones.DeleteAll();
  m_picked.RemoveAll();
  m_pickPoints.clear();
  m_previous = nullptr;
}

// Callers run this before they delete the clones, whose extents give the box to repaint.
void CFittedFillCommand::RepaintClones() {
  if (m_clones.IsEmpty())
    return;
  CFRect box = m_clones.GetAt(0)->Extents();
  for (const auto& clone : m_clones)
    box.UnionRect(clone->Extents());
  InvalidateWorldRect(box);
}

std::unique_ptr<CBoundedAreaObject> CFittedFillCommand::MakeEntity() const { return MakeSettingsFill(); }

// The clones are not part of the drawing, so the command paints them itself whenever the view is
// painted.
void CFittedFillCommand::OnViewPaint(CWorldDC& dc) {
  CCommand::OnViewPaint(dc);
  CommandView* view = GetCommandView();
  if (!view || m_clones.IsEmpty())
    return;
  CDrawObjectPtrArray shown;
  for (const auto& clone : m_clones)
    shown.Add(clone.get());
  view->DrawObjectsHighlighted(shown, GetSettingValues()->HighlightColor);
}

void CFittedFillCommand::OnCancel() {
  RepaintClones();
  m_clones.DeleteAll();
  m_picked.RemoveAll();
  m_pickPoints.clear();
  m_previous = nullptr;
  CCommand::OnCancel();
}

std::unique_ptr<CBoundedAreaObject> CFittedHatchCommand::MakeEntity() const { return MakeSettingsHatch(false); }

constexpr CommandRow kFittedFillCommandsRows[] = {
    WithMenu({"FF", CommandIds::kFF, RUNTIME_CLASS(CFittedFillCommand), "Fitted Fill", "Fill"},
             {FrameMenu::kDraw, 7, 150, "Fitted Fill"}),
    WithMenu({"FH", CommandIds::kFH, RUNTIME_CLASS(CFittedHatchCommand), "Fitted Hatch", "Hatch"},
             {FrameMenu::kDraw, 7, 160, "Fitted Hatch"}),
};
COMMAND_FAMILY(FittedFillCommands, CommandSet::kMain, kFittedFillCommandsRows)
