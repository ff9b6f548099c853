// The join of a selection: lines on one line, arcs of one circle, or one path.
#include "commands/edit/CSelectionJoinCommand.h"

#include "app/DrawingDocument.h"
#include "app/DrawingTransaction.h"
#include "commands/edit/BreakJoinCommands.h"
#include "commands/CSelectionSet.h"
#include "commands/CommandView.h"
#include "config/Warnings.h"
#include "config/ui/MessageBoxRoutine.h"
#include "entities/CArc.h"
#include "entities/CBezier.h"
#include "entities/CCircle.h"
#include "entities/CComplexCurve.h"
#include "entities/CLine.h"
#include "entities/ContourCapable.h"
#include "entities/ContourCurves.h"
#include "entities/DrawObjectArray.h"
#include "geometry/GeomConstants.h"
#include "geometry/LinesArcs.h"
#include "objectgeometry/PolylineJoin.h"
#include "platform/MessageBoxService.h"

#include <algorithm>
#include <cmath>
#include <vector>

// Turns the selection into one new object, wholly within Start. ClassifySelection sorts it into
// lines on one line, arcs of one circle, or a general path, and the matching join builds the
// result without touching the originals. Start then erases them and adds the result in one
// transaction; a null result leaves the drawing as it was, with a message box if the join gave a
// reason. UncoveredEnds serves both the arc test and the arc join, so the two agree on what fits
// together.
IMPLEMENT_SERIAL(CSelectionJoinCommand, CCommand, 1, ClassCategory::plain);

using namespace breakjoin;

namespace {

constexpr double kJoinAngleTolerance = 0.001;  // radians
// A distance in drawing units. For arcs it is divided by the radius to give an angle: at radius
// 100 it becomes 0.000001 radians.
constexpr double kJoinTolerance = 0.0001;

// Objects of other kinds are left out of the join without a message, though they lose their
// highlight with the rest.
bool IsJoinable(const CDrawObject* object) {
  return dynamic_cast<const CLine*>(object) || dynamic_cast<const CArc*>(object) ||
         dynamic_cast<const CBezier*>(object) || dynamic_cast<const CComplexCurve*>(object);
}

// Angle in [0, 2 pi).
double Normalized(double angle) {
  // fmod keeps the sign of its input, so a quarter turn backwards comes out negative and needs a
  // full turn added to become three quarters.
  angle = std::fmod(angle, kTwoPi);
  return angle < 0.0 ? angle + kTwoPi : angle;
}

// An arc seen counter-clockwise, whichever way it was drawn: start plus sweep is the angle of
// endPoint.
struct ArcSpan {
  double start = 0.0;  // counter-clockwise start angle
  double sweep = 0.0;
  CFPoint startPoint;
  CFPoint endPoint;
};

bool ArcCircle(const CDrawObject& arc, CFPoint& centre, double& radius) {
  // Fails when no circle goes through the three points, as when they lie on one line.
  if (!CircleCenter3Points(centre, Vertex(arc, 0), Vertex(arc, 1), Vertex(arc, 2)))
    return false;
  radius = Distance(centre, Vertex(arc, 0));
  return true;
}

ArcSpan SpanOf(const CDrawObject& arc, const CFPoint& centre) {
  const CFPoint s = Vertex(arc, 0);
  const CFPoint m = Vertex(arc, 1);
  const CFPoint e = Vertex(arc, 2);
  ArcSpan span;
  ArcStartAndSweep(span.start, span.sweep, centre, s, m, e);
  span.start = Normalized(span.start);
  const bool ccw = IsArcCounterClockwise(centre, s, m, e);
  // A clockwise arc has its first vertex at the counter-clockwise end. One drawn from 90 down to 0
  // degrees starts at 0 with a sweep of 90, and its startPoint is vertex 2.
  span.startPoint = ccw ? s : e;
  span.endPoint = ccw ? e : s;
  return span;
}

// The ends of uncovered stretches: the ends of spans that no other span
// continues. None: the spans cover the whole circle.
std::vector<int> UncoveredEnds(const std::vector<ArcSpan>& spans, double angleTolerance) {
  std::vector<int> ends;
  for (size_t i = 0; i < spans.size(); ++i) {
    const double end = spans[i].start + spans[i].sweep;
    bool covered = false;
    for (size_t j = 0; j < spans.size() && !covered; ++j) {
      if (i == j)
        continue;
      // The tolerance is added before normalizing and taken off after, so an end just short of the
      // other start gives a small negative value instead of almost a full turn. For spans 0 to 90
      // and 90 to 180 degrees, the end at 90 gives 0 and is covered; the end at 180 gives 180
      // against a sweep of 90 and is not.
      const double d = Normalized(end - spans[j].start + angleTolerance) - angleTolerance;
      covered = d < spans[j].sweep - angleTolerance;
    }
    if (covered)
      continue;
    // Ends shared by several spans open one stretch.
    const bool seen = std::any_of(ends.begin(), ends.end(), [&](int k) {
      const double other = spans[size_t(k)].start + spans[size_t(k)].sweep;
      // Shifted by one tolerance, so a difference to either side falls below twice the tolerance.
      const double d = Normalized(end - other + angleTolerance);
      return d < 2.0 * angleTolerance;
    });
    if (!seen)
      ends.push_back(int(i));
  }
  return ends;
}

bool CircleOfArcs(const CDrawObjectPtrArray& arcs, CFPoint& centre, double& radius) {
  if (arcs.IsEmpty() || !ArcCircle(*arcs.GetAt(0), centre, radius))
    return false;
  // Each arc is compared with the circle of the first one, which is also the circle handed back.
  for (CDrawObject* arc : arcs.Objects()) {
    CFPoint c;
    double r = 0.0;
    if (!ArcCircle(*arc, c, r) || std::fabs(c.x - centre.x) > kJoinTolerance ||
        std::fabs(c.y - centre.y) > kJoinTolerance || std::fabs(r - radius) > kJoinTolerance)
      return false;
  }
  return true;
}

void CopyProperties(CDrawObject& target, const CDrawObject& model) {
  target.SetLayer(model.GetLayer());
  target.SetColor(model.GetColor());
  target.SetWidth(model.GetWidth());
  target.SetLineType(model.ResolveLineTypeNumber());
  // Marks only where the template has them: an unmarked object has no such record.
  if (model.IsColorByLayer())
    target.SetColorByLayer(true);
  if (model.IsWidthByLayer())
    target.SetWidthByLayer(true);
  if (model.IsLineTypeByLayer())
    target.SetLineTypeByLayer(true);
}

// The first contour of the selection makes the joined curve a contour like
// itself: labels, level (every vertex at it), kind, marks and properties.
void CarryContour(CComplexCurve& joined, const CDrawObjectPtrArray& objects) {
  // Without a contour in the selection the joined curve is left untouched.
  for (CDrawObject* object : objects.Objects()) {
    IContourObject* contour = object->AsContour();
    if (!contour || !contour->IsContour())
      continue;
    double level = 0.0;
    (void)contour->GetContourInfo(level);
    ContourAttributes labels;
    // A contour without labels passes a null pointer on, not an empty set of labels.
    const bool hasLabels = contour->GetContourLabel(labels);
    const auto* curve = dynamic_cast<const CComplexCurve*>(object);
    const bool polyline = curve && curve->GetCurveType() == CComplexCurve::kBulgePolyline;
    joined.SetCurveFit(1, level, !polyline, object->GetXDataDouble(QStringLiteral("TENSION"), 0),
                       hasLabels ? &labels : nullptr);
    if (polyline)
      joined.SetCurveType(CComplexCurve::kBulgePolyline);
    SetMajorContour(joined, IsMajorContour(*object));
    SetContourInterval(joined, GetContourInterval(*object));
    CopyProperties(joined, *object);
    return;
  }
}

// Orders and orients the pieces into one path, head to tail. 0: one path;
// 1: the pieces form more than one path.
int ChainPieces(std::vector<CDrawObject*>& pieces) {
  // The path grows from the first piece at both ends. The vector is rewritten only on success, but
  // pieces may have been reversed by then, so the caller has to pass copies.
  std::vector<CDrawObject*> path{pieces.front()};
  std::vector<CDrawObject*> rest(pieces.begin() + 1, pieces.end());
  auto near = [](const CFPoint& a, const CFPoint& b) { return Distance(a, b) <= kJoinTolerance; };
  bool grown = true;
  // Each added piece moves the head or the tail, so the search starts over until a full pass adds
  // nothing.
  while (!rest.empty() && grown) {
    grown = false;
    CFPoint head;
    CFPoint tail;
    path.front()->GetStartPoint(head);
    path.back()->GetEndPoint(tail);
    for (auto it = rest.begin(); it != rest.end(); ++it) {
      CFPoint s;
      CFPoint e;
      (*it)->GetStartPoint(s);
      (*it)->GetEndPoint(e);
      // With the tail at (10, 0), a piece from (20, 0) to (10, 0) touches it with its end, so it
      // is reversed and then leads on to (20, 0).
      if (near(s, tail) || near(e, tail)) {
        if (!near(s, tail))
          (*it)->Reverse();
        path.push_back(*it);
      } else if (near(e, head) || near(s, head)) {
        // At the head the rule is mirrored: the new piece has to end where the path begins.
        if (!near(e, head))
          (*it)->Reverse();
        path.insert(path.begin(), *it);
      } else {
        continue;
      }
      // Erasing invalidates the iterator, so the loop is left right after it.
      rest.erase(it);
      grown = true;
      break;
    }
  }
  // A fork ends here too: a third piece at a point where two are already chained touches no open
  // end there.
  if (!rest.empty())
    return 1;
  pieces = path;
  return 0;
}

}  // namespace

CSelectionJoinCommand::~CSelectionJoinCommand() {
  PostCommand(CommandIds::kViewCancel);
}

bool CSelectionJoinCommand::IsParallelLineSet(const CDrawObjectPtrArray& objects) {
  // A lone line has nothing to join.
  if (objects.GetSize() < 2)
    return false;
  for (CDrawObject* object : objects.Objects()) {
    if (!dynamic_cast<CLine*>(object))
      return false;
  }
  // The first line sets the axis. Every line is tested against it for direction, sideways offset
  // and position along it.
  const CFPoint a = Vertex(*objects.GetAt(0), 0);
  const CFPoint b = Vertex(*objects.GetAt(0), 1);
  const double length = Distance(a, b);
  // A line this short gives no usable direction, and its length is a divisor below.
  if (length < kJoinTolerance)
    return false;
  const CFPoint u((b.x - a.x) / length, (b.y - a.y) / length);
  const double direction = std::atan2(u.y, u.x);
  struct Span {
    double low;
    double high;
  };
  std::vector<Span> spans;
  for (CDrawObject* line : objects.Objects()) {
    const CFPoint p = Vertex(*line, 0);
    const CFPoint q = Vertex(*line, 1);
    // Either sense: a half turn apart is the same direction.
    const double turn = Normalized(std::atan2(q.y - p.y, q.x - p.x) - direction + kJoinAngleTolerance);
    // The tolerance was added beforehand, so directions that agree, or differ by a half turn, land
    // between 0 and twice the tolerance.
    if (std::fmod(turn, kPi) > 2.0 * kJoinAngleTolerance)
      return false;
    // Parallel lines side by side are two paths, not one line.
    for (const CFPoint& end : {p, q}) {
      // With a unit vector the cross product is the distance from the axis: along x, an end at (5,
      // 0.001) is 0.001 off and fails.
      if (std::fabs((end.x - a.x) * u.y - (end.y - a.y) * u.x) > kJoinTolerance)
        return false;
    }
    const double tp = (p.x - a.x) * u.x + (p.y - a.y) * u.y;
    const double tq = (q.x - a.x) * u.x + (q.y - a.y) * u.y;
    spans.push_back({std::min(tp, tq), std::max(tp, tq)});
  }
  std::sort(spans.begin(), spans.end(), [](const Span& l, const Span& r) { return l.low < r.low; });
  double reach = spans.front().high;
  // Spans 0 to 10, 2 to 4 and 10 to 15 pass: the inner one leaves reach at 10, and the last starts
  // there. One starting at 11 would leave a gap and fail.
  for (const Span& span : spans) {
    if (span.low > reach + kJoinTolerance)
      return false;
    reach = std::max(reach, span.high);
  }
  return true;
}

bool CSelectionJoinCommand::IsConcentricArcSet(const CDrawObjectPtrArray& objects) {
  for (CDrawObject* object : objects.Objects()) {
    if (!dynamic_cast<CArc*>(object))
      return false;
  }
  CFPoint centre;
  double radius = 0.0;
  if (!CircleOfArcs(objects, centre, radius))
    return false;
  // A lone arc counts as a set; JoinConcentricArcs closes it to a full circle.
  if (objects.GetSize() == 1)
    return true;
  std::vector<ArcSpan> spans;
  for (CDrawObject* arc : objects.Objects())
    spans.push_back(SpanOf(*arc, centre));
  // One uncovered end means a single gap, none a full circle; two or more cannot become one arc.
  return UncoveredEnds(spans, kJoinTolerance / radius).size() <= 1;
}

bool CSelectionJoinCommand::IsBezierSet(const CDrawObjectPtrArray& objects) {
  // all_of is true for an empty range, so that case is answered first.
  if (objects.IsEmpty())
    return false;
  return std::all_of(objects.Objects().begin(), objects.Objects().end(),
                     [](CDrawObject* object) { return dynamic_cast<CBezier*>(object) != nullptr; });
}

CSelectionJoinCommand::Mode CSelectionJoinCommand::ClassifySelection(const CDrawObjectPtrArray& objects) {
  // The two tests exclude each other by object type. Whatever fails both, such as lines with a gap
  // or arcs with two gaps, is tried as a path.
  if (IsParallelLineSet(objects))
    return Mode::kParallelLines;
  if (IsConcentricArcSet(objects))
    return Mode::kConcentricArcs;
  return Mode::kPath;
}

std::unique_ptr<CDrawObject> CSelectionJoinCommand::JoinParallelLines(const CDrawObjectPtrArray& lines,
                                                                      const CDrawObject& model) {
  const CFRect extents = DrawingDocument::GetObjectsExtents(lines);
  // Sorting along the longer side keeps upright lines in order. Lines at one x from y 0 to 10 and
  // 10 to 15 are compared by y and give one line from 0 to 15, whichever way they were drawn.
  const bool alongX = extents.Width() >= extents.Height();
  auto key = [alongX](const CFPoint& p) { return alongX ? p.x : p.y; };
  CFPoint low = Vertex(*lines.GetAt(0), 0);
  CFPoint high = Vertex(*lines.GetAt(0), 1);
  if (key(high) < key(low))
    std::swap(low, high);
  for (CDrawObject* line : lines.Objects()) {
    for (int i = 0; i < 2; ++i) {
      const CFPoint p = Vertex(*line, i);
      if (key(p) < key(low))
        low = p;
      if (key(p) > key(high))
        high = p;
    }
  }
  auto joined = std::make_unique<CLine>(low, high);
  CopyProperties(*joined, model);
  return joined;
}

std::unique_ptr<CDrawObject> CSelectionJoinCommand::JoinConcentricArcs(const CDrawObjectPtrArray& arcs,
                                                                       const CDrawObject& model) {
  CFPoint centre;
  double radius = 0.0;
  if (!CircleOfArcs(arcs, centre, radius))
    return nullptr;
  std::unique_ptr<CDrawObject> joined;
  std::vector<ArcSpan> spans;
  for (CDrawObject* arc : arcs.Objects())
    spans.push_back(SpanOf(*arc, centre));
  // A lone arc would report its own end as uncovered; the empty list sends it to the circle branch
  // instead.
  const std::vector<int> ends =
      arcs.GetSize() == 1 ? std::vector<int>{} : UncoveredEnds(spans, kJoinTolerance / radius);
  if (ends.size() > 1)
    return nullptr;
  if (ends.empty()) {
    // A lone arc, or arcs around the whole circle.
    joined = std::make_unique<CCircle>(centre, Vertex(*arcs.GetAt(0), 1), 0, 0, 0, 0);
  } else {
    // The arc runs from the first start after the one uncovered stretch to its beginning.
    const ArcSpan& last = spans[size_t(ends.front())];
    const double gapStart = last.start + last.sweep;
    const ArcSpan* first = nullptr;
    double gap = kTwoPi;
    for (const ArcSpan& span : spans) {
      // The start reached first when turning on from the gap begins the joined arc. For arcs 0 to
      // 90 and 90 to 180 degrees the gap starts at 180; the starts lie 180 and 270 further on, so
      // the arc begins at 0, with a sweep of 180 and its middle at 90.
      const double d = Normalized(span.start - gapStart);
      if (d < gap) {
        gap = d;
        first = &span;
      }
    }
    const double sweep = Normalized(gapStart - first->start);
    const double middle = first->start + sweep / 2.0;
    const CFPoint m(centre.x + radius * std::cos(middle), centre.y + radius * std::sin(middle));
    // The middle point decides which side of the circle the arc takes. The two ends are the
    // original points, not recomputed ones.
    joined = std::make_unique<CArc>(first->startPoint, m, last.endPoint, 0, 0, 0, 0);
  }
  CopyProperties(*joined, model);
  return joined;
}

std::unique_ptr<CDrawObject> CSelectionJoinCommand::JoinPath(const CDrawObjectPtrArray& objects,
                                                             QString& message) {
  CDrawObjectArray copies;
  // Works on copies, because chaining reverses pieces. Complex curves are taken apart first so
  // that their pieces can be chained like the rest.
  for (CDrawObject* object : objects.Objects()) {
    if (dynamic_cast<CComplexCurve*>(object))
      object->Explode(copies);
    else
      copies.Add(object->Duplicate());
  }
  // These pointers do not own anything; they are good only while copies lives.
  std::vector<CDrawObject*> pieces;
  for (qsizetype i = 0; i < copies.GetSize(); ++i)
    pieces.push_back(copies.GetAt(i));
  if (pieces.empty()) {
    message = QStringLiteral("Could not find viable single path.");
    return nullptr;
  }
  if (ChainPieces(pieces) != 0) {
    message = QStringLiteral("Multiple Paths Found - Please Limit Selection");
    return nullptr;
  }
  // A single piece forms a path by itself, but there is nothing to join it to.
  if (pieces.size() == 1) {
    message = QStringLiteral("Could not find viable path.");
    return nullptr;
  }
  CDrawObjectPtrArray ordered;
  for (CDrawObject* piece : pieces)
    ordered.Add(piece);
  if (IsBezierSet(ordered)) {
    // Beziers stay exact: one curve with a vertex and handles per bezier.
    auto curve = std::make_unique<CComplexCurve>();
    // Taken from the first piece of the ordered path, which need not be the first object selected.
    CopyProperties(*curve, *ordered.GetAt(0));
    int index = 0;
    for (CDrawObject* bezier : ordered.Objects())
      curve->SetVertexFromBezier(index++, *bezier);
    // The last bezier's end needs a vertex of its own: three beziers fill vertices 0 to 2 and this
    // one is number 3, with no handles.
    CFPoint end;
    ordered.GetAt(ordered.GetSize() - 1)->GetEndPoint(end);
    curve->SetVertexWithHandles(index, end, 0.0, 0.0, 0.0, 0.0);
    curve->InvalidateExtents();
    return curve;
  }
  std::unique_ptr<CComplexCurve> joined = JoinToPolyline(ordered);
  if (!joined) {
    message = QStringLiteral("Could not find viable path.");
    return nullptr;
  }
  // The first object's properties go on first, so that a contour found by CarryContour can replace
  // them.
  CopyProperties(*joined, *objects.GetAt(0));
  CarryContour(*joined, objects);
  return joined;
}

std::unique_ptr<CDrawObject> CSelectionJoinCommand::JoinSelection(const CDrawObjectPtrArray& objects,
                                                                  QString& message, const CDrawObject* lastPicked) {
  // Cleared so that a null result without text means there is nothing to tell the user. The object
  // picked last matters for lines and arcs; the path join does not use it.
  message.clear();
  if (objects.IsEmpty())
    return nullptr;
  switch (ClassifySelection(objects)) {
    case Mode::kParallelLines:
      return JoinParallelLines(objects, *GetJoinTemplate(objects, lastPicked));
    case Mode::kConcentricArcs:
      return JoinConcentricArcs(objects, *GetJoinTemplate(objects, lastPicked));
    case Mode::kPath:
      break;
  }
  return JoinPath(objects, message);
}

CDrawObject* CSelectionJoinCommand::GetJoinTemplate(const CDrawObjectPtrArray& objects,
                                                   const CDrawObject* lastPicked) {
  // The object picked last by pointing when it is among the joined ones; the
  // view's pointer is only compared, the object used is the selection's own.
  for (CDrawObject* object : objects.Objects()) {
    if (lastPicked != nullptr && object == lastPicked)
      return object;
  }
  // The first object stands in when the last pick is not part of the join.
  return objects.IsEmpty() ? nullptr : objects.GetAt(0);
}

bool CSelectionJoinCommand::Start() {
  DrawingDocument* document = GetDocument();
  if (!document)
    return true;
  CDrawObjectPtrArray highlighted;
  CSelectionSet::Collect(document->GetCurrentObjectArray(), highlighted);
  CDrawObjectPtrArray selected;
  for (CDrawObject* object : highlighted.Objects()) {
    if (IsJoinable(object))
      selected.Add(object);
  }
  // Whatever the join does, the selection is over.
  UnhighlightObjects(highlighted);
  if (selected.IsEmpty())
    return true;
  QString message;
  const CommandView* view = GetCommandView();
  std::unique_ptr<CDrawObject> joined =
      JoinSelection(selected, message, view ? view->GetLastPointedPick() : nullptr);
  if (!joined) {
    if (!message.isEmpty())
      ShowMessageBox(message, MB_OK);
    return true;
  }
  DrawingTransaction change = BeginChange(kUndoChange);
  // Reached only with a finished result, so a failed join does not cost the user the originals.
  change.Erase(selected);
  // The transaction takes over the object; the returned pointer is what the macro list gets.
  CDrawObject* added = change.Add(std::move(joined));
  change.Commit();
  SetMacroEntityList(CDrawObjectPtrArray(added));
  return true;
}
