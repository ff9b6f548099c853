// Object break: pick, first and second break point, or a typed gap length.
#include "commands/edit/CObjectBreakCommand.h"

#include "app/DrawingDocument.h"
#include "app/DrawingTransaction.h"
#include "commands/edit/BreakJoinCommands.h"
#include "commands/ActiveSnapView.h"
#include "config/Settings.h"
#include "config/Warnings.h"
#include "config/ui/MessageBoxRoutine.h"
#include "display/CViewWorld.h"
#include "entities/CArc.h"
#include "entities/CBezier.h"
#include "entities/CCircle.h"
#include "entities/CComplexCurve.h"
#include "entities/CEllipse.h"
#include "entities/CEllipticalArc.h"
#include "entities/CLine.h"
#include "entities/CParabola.h"
#include "geometry/CFTransform.h"
#include "geometry/GeomConstants.h"
#include "geometry/LinesArcs.h"
#include "objectgeometry/BreakPrimitives.h"
#include "objectgeometry/EllipseBreaks.h"
#include "objectgeometry/PolylineJoin.h"
#include "platform/MessageBoxService.h"

#include <algorithm>
#include <cmath>

// Three steps held in m_step drive the break: the pick sets m_object, the next click sets m_first,
// and the last click or a typed length sets m_second and ends in FinishBreak. BreakObject does the
// geometry both for the preview under the cursor and for the final change, so the two agree. It
// leaves the drawing alone; FinishBreak swaps the object for its pieces in one transaction. Start
// has to run first, because it saves the settings that later steps overwrite and the destructor
// puts back.
IMPLEMENT_SERIAL(CObjectBreakCommand, CCommand, 1, ClassCategory::plain);

using namespace breakjoin;

namespace {

// How near, in drawing units, the foot of a break point must be to a line's end to count as that
// end.
constexpr double kEndTolerance = 0.00001;
constexpr double kLeastPickInches = 0.05;
constexpr double kFallbackPickTolerance = 0.1;

// Beziers, parabolas and complex curves have no branch of their own in BreakObject and take the
// parameter path at its end; a type added here lands there too unless it is given a branch.
bool IsBreakable(const CDrawObject* object) {
  return dynamic_cast<const CLine*>(object) || dynamic_cast<const CArc*>(object) ||
         dynamic_cast<const CBezier*>(object) || dynamic_cast<const CParabola*>(object) ||
         dynamic_cast<const CEllArc*>(object) || dynamic_cast<const CComplexCurve*>(object) ||
         dynamic_cast<const CEllipse*>(object) || dynamic_cast<const CCircle*>(object);
}

// A point of the closed object on the part that stays: the removed stretch
// runs the object's way (counter-clockwise) from the first to the second point.
bool KeptSide(CFPoint& side, const CDrawObject& object, const CFPoint& first, const CFPoint& second) {
  double t1 = 0.0;
  double t2 = 0.0;
  if (!object.GetParameterAtPoint(t1, first) || !object.GetParameterAtPoint(t2, second))
    return false;
  // Adding 1 before taking the remainder keeps the stretch positive when it runs past the
  // parameter origin. With t1 = 0.9 and t2 = 0.2 the removed share is 0.3, the kept share 0.7, and
  // the middle of the kept part is 0.2 + 0.35 = 0.55.
  const double removed = std::fmod(t2 - t1 + 1.0, 1.0);
  return object.PointAtParameter(side, std::fmod(t2 + (1.0 - removed) / 2.0, 1.0));
}

// Takes ownership and drops a null or too short piece, so the tests for an empty list in
// BreakObject also catch a break that leaves nothing but slivers.
void AddPiece(CDrawObjectArray& pieces, std::unique_ptr<CDrawObject> piece) {
  if (piece && piece->GetLength() >= kLeastPieceLength)
    pieces.Add(std::move(piece));
}

// Copies the whole object and then overwrites its first vertices in order, which is how the
// properties come along. The object needs at least as many vertices as there are points.
std::unique_ptr<CDrawObject> WithPoints(const CDrawObject& object, std::initializer_list<CFPoint> points) {
  std::unique_ptr<CDrawObject> piece = object.Duplicate();
  int index = 0;
  for (const CFPoint& p : points)
    piece->SetVertex(index++, p);
  return piece;
}

// An arc with every property of the model (names and by-layer marks too).
std::unique_ptr<CDrawObject> ArcLike(const CDrawObject& model, const CFPoint& s, const CFPoint& m,
                                     const CFPoint& e) {
  auto arc = std::make_unique<CArc>();
  arc->Assign(&model);
  // The three SetVertex calls below need three vertices to write to. Which point is added here
  // makes no difference, as all three are overwritten.
  while (arc->GetVertexCount() < 3)
    arc->AddVertex(e);
  // The picked object is highlighted while previews are built from it, and a piece must not take
  // that over.
  arc->SetHighlighted(false);
  arc->SetVertex(0, s);
  arc->SetVertex(1, m);
  arc->SetVertex(2, e);
  return arc;
}

// A polyline cut span by span: its spans share the parameter range equally.
// The part before t1 and the part after t2 (t1 <= t2) remain.
bool BreakPolyline(const CDrawObject& polyline, double t1, double t2, CDrawObjectArray& pieces) {
  CDrawObjectArray spans;
  const_cast<CDrawObject&>(polyline).Explode(spans);
  const qsizetype n = spans.GetSize();
  if (n == 0)
    return false;
  // Turns a parameter into a span index and a position within that span: with 4 spans, t = 0.625
  // scales to 2.5, which is span 2 at 0.5. At t = 1 the index is held at the last span with a
  // local value of 1, instead of running one past the end.
  auto locate = [n](double t, qsizetype& index, double& local) {
    const double scaled = std::clamp(t, 0.0, 1.0) * double(n);
    index = std::min(qsizetype(scaled), n - 1);
    local = scaled - double(index);
  };
  // Keeps the spans [from, to) with the cut spans' parts at either end.
  auto join = [&](qsizetype from, qsizetype to, std::unique_ptr<CDrawObject> head,
                  std::unique_ptr<CDrawObject> tail) {
    CDrawObjectPtrArray run;
    if (head)
      run.Add(head.get());
    for (qsizetype i = from; i < to; ++i)
      run.Add(spans.GetAt(i));
    if (tail)
      run.Add(tail.get());
    if (run.IsEmpty())
      return;
    std::unique_ptr<CDrawObject> piece;
    // A lone span is duplicated and so keeps its own type, while several are joined. The run only
    // borrows pointers from spans, head and tail, which are destroyed before the pieces are used,
    // so the piece has to be an object of its own.
    if (run.GetSize() == 1)
      piece = run.GetAt(0)->Duplicate();
    else
      piece = JoinToPolyline(run);
    AddPiece(pieces, std::move(piece));
  };
  qsizetype k1 = 0;
  qsizetype k2 = 0;
  double u1 = 0.0;
  double u2 = 0.0;
  locate(t1, k1, u1);
  locate(t2, k2, u2);
  std::unique_ptr<CDrawObject> left;
  std::unique_ptr<CDrawObject> unused;
  // A cut exactly at the start of span k1 needs no split, since the spans before it already end
  // there.
  if (u1 > 0.0 && !spans.GetAt(k1)->SplitAtParameter(left, unused, u1))
    return false;
  std::unique_ptr<CDrawObject> right;
  if (u2 > 0.0 && !spans.GetAt(k2)->SplitAtParameter(unused, right, u2))
    return false;
  join(0, k1, nullptr, std::move(left));
  // When the second cut falls inside span k2, its right part stays and the whole spans begin at k2
  // + 1; when it falls on the start, k2 itself stays whole. With 4 spans, t1 = 0.25 and t2 =
  // 0.625, span 0 remains on one side, and half of span 2 joined to span 3 on the other.
  join(u2 > 0.0 ? k2 + 1 : k2, n, std::move(right), nullptr);
  return !pieces.IsEmpty();
}

}  // namespace

// The first matching type decides the method. On circles and ellipses the order of the two points
// selects which stretch goes; on the curves handled at the end it has no effect.
bool CObjectBreakCommand::BreakObject(const CDrawObject& object, const CFPoint& first, const CFPoint& second,
                                      CDrawObjectArray& pieces) {
  CFPoint p1 = first;
  CFPoint p2 = second;
  if (dynamic_cast<const CLine*>(&object)) {
    CFPoint a = Vertex(object, 0);
    CFPoint b = Vertex(object, 1);
    CFPoint ends[4];
    // Piece i has its start at ends[2i] and its end at ends[2i + 1], so four points hold the two
    // pieces a line can leave.
    const int count = BreakLine(&ends[0], &ends[1], &ends[2], &ends[3], &a, &b, &p1, &p2);
    for (int i = 0; i < count; ++i)
      AddPiece(pieces, WithPoints(object, {ends[2 * i], ends[2 * i + 1]}));
    if (!pieces.IsEmpty())
      return true;
    // Nothing left: only a break from end to end takes the whole line.
    CFPoint f1;
    CFPoint f2;
    // The break points may lie off the line, so their feet are compared with the ends, in either
    // order. On a line from (0,0) to (10,0), break points (0,1) and (10,2) have their feet at the
    // two ends.
    PerpendicularFootOnLine(f1, a, b, p1);
    PerpendicularFootOnLine(f2, a, b, p2);
    return (Distance(f1, a) < kEndTolerance && Distance(f2, b) < kEndTolerance) ||
           (Distance(f1, b) < kEndTolerance && Distance(f2, a) < kEndTolerance);
  }
  if (dynamic_cast<const CArc*>(&object)) {
    const CFPoint s = Vertex(object, 0);
    const CFPoint m = Vertex(object, 1);
    const CFPoint e = Vertex(object, 2);
    CFPoint centre;
    if (!CircleCenter3Points(centre, s, m, e))
      return false;
    CFPoint r[6];
    const int count = BreakArc(&r[0], &r[1], &r[2], &r[3], &r[4], &r[5], centre, s, m, e, &p1, &p2);
    // Each arc piece takes three consecutive points of r, in the order ArcLike stores them: start,
    // a point between, end.
    for (int i = 0; i < count; ++i)
      AddPiece(pieces, ArcLike(object, r[3 * i], r[3 * i + 1], r[3 * i + 2]));
    return !pieces.IsEmpty();
  }
  if (dynamic_cast<const CCircle*>(&object)) {
    CFPoint side;
    // A circle leaves a single arc, and two points on it do not tell which of the two arcs is
    // meant, hence the third point. If no parameters are found, the first break point stands in
    // for it.
    if (!KeptSide(side, object, p1, p2))
      side = p1;
    CFPoint s;
    CFPoint m;
    CFPoint e;
    if (!BreakCircle(&s, &m, &e, Vertex(object, 0), Vertex(object, 1), &p1, &p2, &side))
      return false;
    AddPiece(pieces, ArcLike(object, s, m, e));
    return !pieces.IsEmpty();
  }
  if (dynamic_cast<const CEllArc*>(&object)) {
    std::unique_ptr<CDrawObject> one;
    std::unique_ptr<CDrawObject> two;
    BreakEllipticalArc(one, two, const_cast<CDrawObject&>(object), p1, p2);
    AddPiece(pieces, std::move(one));
    AddPiece(pieces, std::move(two));
    return !pieces.IsEmpty();
  }
  if (dynamic_cast<const CEllipse*>(&object)) {
    CFPoint side;
    if (!KeptSide(side, object, p1, p2))
      side = p1;
    std::unique_ptr<CDrawObject> piece;
    if (!BreakEllipse(piece, const_cast<CDrawObject&>(object), p1, p2, side))
      return false;
    AddPiece(pieces, std::move(piece));
    return !pieces.IsEmpty();
  }
  // Curves: the part before the first point and the part after the second.
  double t1 = 0.0;
  double t2 = 0.0;
  CFPoint foot;
  // The parameter at the point itself is asked for only when no perpendicular foot is found; if
  // both fail, the break is refused.
  if (!object.GetPerpendicularFoot(foot, t1, p1) && !object.GetParameterAtPoint(t1, p1))
    return false;
  if (!object.GetPerpendicularFoot(foot, t2, p2) && !object.GetParameterAtPoint(t2, p2))
    return false;
  // An open curve loses what lies between the two points whichever was picked first, and
  // BreakPolyline relies on t1 <= t2.
  if (t2 < t1)
    std::swap(t1, t2);

  if (object.IsBulgePolyline())
    return BreakPolyline(object, t1, t2, pieces);
  std::unique_ptr<CDrawObject> before;
  std::unique_ptr<CDrawObject> rest;
  // Both splits start from the whole object, so t2 needs no rescaling to a shortened remainder. A
  // split that fails merely leaves out its part; the break fails only if neither part remains.
  if (object.SplitAtParameter(before, rest, t1))
    AddPiece(pieces, std::move(before));
  std::unique_ptr<CDrawObject> upTo;
  std::unique_ptr<CDrawObject> after;
  if (object.SplitAtParameter(upTo, after, t2))
    AddPiece(pieces, std::move(after));
  return !pieces.IsEmpty();
}

// Restoring here rather than in FinishBreak or OnCancel covers every way the command can end.
CObjectBreakCommand::~CObjectBreakCommand() {
  if (Settings* c = GetSettingValues()) {
    c->OrthoMode = m_orthoMode;
    c->OrthoAngle = m_orthoAngle;
    c->CursorFree = m_keptCursorFree;
    c->OrthoStop = m_orthoStop;
    c->Dither = m_dither;
  }
}

bool CObjectBreakCommand::Start() {
  Settings* c = GetSettingValues();
  // All five values are read before any is changed. The ortho mode, ortho angle and free cursor
  // are saved already here although TakeFirstPoint is the first to change them.
  m_orthoMode = c->OrthoMode;
  m_orthoAngle = c->OrthoAngle;
  m_keptCursorFree = c->CursorFree;
  m_orthoStop = c->OrthoStop;
  m_dither = c->Dither;
  c->OrthoStop = 0;
  c->Dither = 0;
  return false;
}

QString CObjectBreakCommand::GetTitle() const {
  return m_centerBreak ? QStringLiteral("Object Break -- Center break around point")
                       : QStringLiteral("Object Break");
}

QString CObjectBreakCommand::GetPrompt() const {
  QString prompt;
  // Tested before the step, because centre mode is switched on while m_step is still 2.
  if (m_centerBreak)
    prompt = QStringLiteral("Enter break distance> ");
  else if (m_step == 1)
    prompt = QStringLiteral("Select first break point> ");
  else if (m_step == 2)
    prompt = QStringLiteral("Select second break point> ");
  else
    prompt = QStringLiteral("Select an object to Break> ");
  return prompt + GetInputText();
}

QString CObjectBreakCommand::GetOptionLine() const {
  if (m_step != 2 || m_centerBreak)
    return {};
  return m_directDistance ? QStringLiteral("..[C]enter.break.around.point")
                          : QStringLiteral("..or enter a [Direct Distance] value");
}

bool CObjectBreakCommand::WantsCursorTracking() const {
  // The preview follows the cursor to the second point; a line's first point too.
  return m_step == 2 || (m_step == 1 && dynamic_cast<CLine*>(m_object) != nullptr);
}

void CObjectBreakCommand::PickObject(const CFPoint& point) {
  DrawingDocument* document = GetDocument();
  if (!document)
    return;
  const Settings& settings = *GetSettingValues();
  const CViewWorld* world = GetActiveViewWorld();
  double tolerance = kFallbackPickTolerance;
  if (world && world->GetPixelsPerUnitX() > 0.0) {
    const double dpi = settings.ScreenDPI > 0.0 ? settings.ScreenDPI : 96.0;
    // Converts a pick distance in inches to drawing units through the screen scale, with a floor
    // of 0.05 inch. At 96 dpi and 48 pixels per unit, that floor gives 0.05 * 96 / 48 = 0.1 units.
    tolerance = std::max(settings.Tolerance, kLeastPickInches) * dpi / world->GetPixelsPerUnitX();
  }
  CDrawObject* found = nullptr;
  double best = tolerance;
  for (const auto& object : document->GetCurrentObjectArray()) {
    if (!IsLiveObject(object.get()) || !IsLayerEditable(object->GetLayer()))
      continue;
    CFPoint on;
    const double d = object->DistanceToPoint(point, on);
    // The comparison includes equality, so an object exactly at the tolerance is found, and of two
    // equally near objects the later one in the array wins.
    if (d <= best) {
      best = d;
      found = object.get();
    }
  }
  if (!found) {
    if (m_object)
      UnhighlightObject(m_object);
    m_object = nullptr;
    SetStep(0);
    ShowObjectNotFoundWarning();
    SetMacroContinue(0);
    return;
  }
  if (!IsBreakable(found)) {
    ShowNotFoundWarning(
        QStringLiteral("Object can not be broken. Lines, Arcs, Circles, Ellipses, Elliptical Arcs, Curves, "
                       "Beziers, Quadratics only."));
    EndCommand();
    return;
  }
  m_object = found;
  m_pick = m_first = m_second = point;
  // These are the types SetGapLength can measure along; the flag also decides whether OnChar
  // accepts the C key.
  m_directDistance =
      dynamic_cast<CLine*>(found) || dynamic_cast<CArc*>(found) || dynamic_cast<CCircle*>(found);
  HighlightObject(found);
  RedrawObjects(CDrawObjectPtrArray(found), false);
  NextStep();
}

// A refused point returns before NextStep, so m_step stays at 1 and the next click tries again;
// OnPointInput therefore needs no look at the result.
bool CObjectBreakCommand::TakeFirstPoint(const CFPoint& point) {
  CFPoint on = point;
  if (auto* line = dynamic_cast<CLine*>(m_object)) {
    const CFPoint a = Vertex(*line, 0);
    const CFPoint b = Vertex(*line, 1);
    // A click that does not project onto the segment falls back to the nearest point of the line,
    // and the cursor is moved there to match.
    if (!ProjectPointOnSegment(on, a, b, point)) {
      m_object->DistanceToPoint(point, on);
      SetCursorPointTo(on);
    }
    // The second point moves along the line.
    Settings* c = GetSettingValues();
    // The angle is in radians and follows the line from its first to its second vertex: (0,0) to
    // (3,3) gives about 0.785.
    c->OrthoAngle = std::atan2(b.y - a.y, b.x - a.x);
    c->OrthoMode = 1;
    c->CursorFree = 1;
  } else if (auto* arc = dynamic_cast<CArc*>(m_object)) {
    CFPoint centre;
    CircleCenter3Points(centre, Vertex(*arc, 0), Vertex(*arc, 1), Vertex(*arc, 2));
    if (!ProjectPointOnArc(on, centre, Vertex(*arc, 0), Vertex(*arc, 1), Vertex(*arc, 2), point)) {
      ShowMessageBox(QStringLiteral("First break point must be on arc.  Please pick again."), MB_OK);
      return false;
    }
  } else if (dynamic_cast<CCircle*>(m_object)) {
    PointOnCircleToward(on, Vertex(*m_object, 0), Vertex(*m_object, 1), point);
  }
  // For lines, arcs and circles this point lies on the object, which SetGapLength depends on when
  // it takes the radius from it. For other types it is the raw click, and BreakObject finds its
  // place on the curve.
  m_first = m_second = on;
  NextStep();
  return true;
}

CCommandResult CObjectBreakCommand::OnPointInput(const CFPoint& point) {
  switch (m_step) {
    case 0:
      PickObject(point);
      return {};
    case 1:
      TakeFirstPoint(point);
      return {};
    default:
      break;
  }
  EraseRubberBand();
  m_second = point;
  if (m_centerBreak && dynamic_cast<CLine*>(m_object)) {
    // The gap is centred on the first point, as long as the two points lie apart.
    const double half = Distance(m_first, m_second) / 2.0;
    // The click sets the gap's full length, not half of it: with the first point at (4,0) and a
    // click at (6,0), half is 1 and the gap runs from (3,0) to (5,0). Coinciding points give no
    // direction and are left as they are.
    if (half > 0.0) {
      const CFPoint u((m_second.x - m_first.x) / (2.0 * half), (m_second.y - m_first.y) / (2.0 * half));
      const CFPoint centre = m_first;
      m_first = CFPoint(centre.x - half * u.x, centre.y - half * u.y);
      m_second = CFPoint(centre.x + half * u.x, centre.y + half * u.y);
    }
  }
  FinishBreak();
  return CCommandResult(CCommandResult::kDone);
}

void CObjectBreakCommand::FinishBreak() {
  if (!m_object)
    return;
  UnhighlightObject(m_object);
  CDrawObjectArray pieces;
  if (!BreakObject(*m_object, m_first, m_second, pieces)) {
    RedrawObjects(CDrawObjectPtrArray(m_object), false);
    ShowNotFoundWarning(QStringLiteral("Error breaking object!"));
    return;
  }
  // Reached also with an empty list when a line is broken from end to end; the change then only
  // erases.
  DrawingTransaction change = BeginChange(kUndoChange);
  change.Erase(m_object);
  change.Add(pieces);
  change.Commit();
  // The object has left the drawing, so OnCancel and the mouse preview must not reach it any more.
  m_object = nullptr;
  m_succeeded = true;
}

void CObjectBreakCommand::OnMouseMove(unsigned /*flags*/, const CFPoint& point) {
  if (m_step != 2 || !m_object || m_centerBreak)
    return;
  EraseRubberBand();
  CDrawObjectArray pieces;
  if (!BreakObject(*m_object, m_first, point, pieces))
    return;
  // The pieces are kept because EraseRubberBand has to draw exactly the same shapes again to
  // remove them.
  m_preview = std::move(pieces);
  CDrawObjectPtrArray shown;
  for (qsizetype i = 0; i < m_preview.GetSize(); ++i)
    shown.Add(m_preview.GetAt(i));
  XorDrawObjects(shown, CFTransform());
}

void CObjectBreakCommand::EraseRubberBand() {
  if (m_preview.IsEmpty())
    return;
  CDrawObjectPtrArray shown;
  for (qsizetype i = 0; i < m_preview.GetSize(); ++i)
    shown.Add(m_preview.GetAt(i));
  // A second XOR pass over the same pixels restores them, so this must come before the pieces are
  // deleted.
  XorDrawObjects(shown, CFTransform());
  m_preview.DeleteAll();
}

bool CObjectBreakCommand::OnChar(unsigned character) {
  // The letter counts as the option only while nothing has been typed, so it cannot interrupt a
  // length being entered.
  if (m_step != 2 || !m_directDistance || !GetInputText().isEmpty() || (character != 'C' && character != 'c'))
    return false;
  EraseRubberBand();
  m_centerBreak = true;
  ResetPromptCaret(true);
  return true;
}

bool CObjectBreakCommand::SetGapLength(double length) {
  // A line's gap is always centred on the first point; on arcs and circles it starts there unless
  // centre mode is on. For a line from (0,0) to (10,0), first point (4,0) and length 2, the gap
  // runs from (3,0) to (5,0).
  const double half = m_centerBreak || dynamic_cast<CLine*>(m_object) ? length / 2.0 : 0.0;
  if (auto* line = dynamic_cast<CLine*>(m_object)) {
    const CFPoint a = Vertex(*line, 0);
    const CFPoint b = Vertex(*line, 1);
    const double l = Distance(a, b);
    const CFPoint u((b.x - a.x) / l, (b.y - a.y) / l);
    const CFPoint centre = m_first;
    m_first = CFPoint(centre.x - half * u.x, centre.y - half * u.y);
    m_second = CFPoint(centre.x + half * u.x, centre.y + half * u.y);
    m_centerBreak = false;
    return true;
  }
  CFPoint centre;
  if (auto* arc = dynamic_cast<CArc*>(m_object))
    CircleCenter3Points(centre, Vertex(*arc, 0), Vertex(*arc, 1), Vertex(*arc, 2));
  else if (dynamic_cast<CCircle*>(m_object))
    centre = Vertex(*m_object, 0);
  else
    return false;
  // Along the circle counter-clockwise from the first point.
  const double radius = Distance(centre, m_first);
  if (!(radius > 0.0))
    return false;
  // Dividing an arc length by the radius gives its angle in radians. With radius 2 and length 1
  // the gap spans 0.5: from the first point's angle onward, or from 0.25 before it to 0.25 after
  // it in centre mode.
  const double at = std::atan2(m_first.y - centre.y, m_first.x - centre.x) - half / radius;
  const double to = at + length / radius;
  m_first = CFPoint(centre.x + radius * std::cos(at), centre.y + radius * std::sin(at));
  m_second = CFPoint(centre.x + radius * std::cos(to), centre.y + radius * std::sin(to));
  return true;
}

bool CObjectBreakCommand::OnTextInput(const QString& text) {
  if (m_step != 2)
    return CCommand::OnTextInput(text);
  bool isNumber = false;
  // Only whether the text is a number matters here; the length itself comes from GetDistanceInput.
  text.trimmed().toDouble(&isNumber);
  if (!m_centerBreak && !isNumber)
    return CCommand::OnTextInput(text);
  GetSettingValues()->CursorFree = 0;
  double length = 0.0;
  if (GetDistanceInput(text, length) != 1)
    return true;
  // Written as a negation so that a NaN is refused along with zero and negative lengths.
  if (!(length > 0.0)) {
    RefuseNotPositive(text);
    return true;
  }
  EraseRubberBand();
  // A refusal leaves both break points and the step unchanged, so the second point can still be
  // clicked.
  if (!SetGapLength(length)) {
    ShowMessageBox(QStringLiteral("Direct Distance Center Gap break only works on Lines and Arcs."), MB_OK);
    return true;
  }
  FinishBreak();
  EndAfterInput(text, 1);
  return true;
}

void CObjectBreakCommand::OnCancel() {
  EraseRubberBand();
  if (m_object) {
    UnhighlightObject(m_object);
    RedrawObjects(CDrawObjectPtrArray(m_object), false);
  }
  CCommand::OnCancel();
}
