// The selection offset: sources chained, distance and side from the pick, offset
// pieces trimmed or extended to meet at the corners, one add level.
#include "commands/edit/CSelectionOffsetCommand.h"

#include "app/DrawingDocument.h"
#include "app/DrawingTransaction.h"
#include "commands/edit/ChainSorting.h"
#include "config/LengthUnits.h"
#include "config/Settings.h"
#include "config/Warnings.h"
#include "config/ui/MessageBoxRoutine.h"
#include "entities/ArcObjectPrimitives.h"
#include "entities/CComplexCurve.h"
#include "entities/CDrawObject.h"
#include "entities/CEllipse.h"
#include "entities/CLayerTable.h"
#include "entities/ObjectProjection.h"
#include "geometry/CFTransform.h"
#include "geometry/CircleConstructions.h"
#include "geometry/GeomConstants.h"
#include "geometry/LinesArcs.h"
#include "objectgeometry/ObjectIntersections.h"
#include "objectgeometry/PolylineJoin.h"
#include "platform/MessageBoxService.h"
#include "util/EntityTypeCodes.h"

#include <algorithm>
#include <cmath>

// Makes parallel offsets of the selected objects at a measured or typed distance. SetSources turns
// the selection into one ordered chain of clones; each mouse move then runs BuildOffsets, which
// gets distance and side from FindDistance, offsets the pieces and joins them at the corners for
// an exclusive-or preview. A click stores the pick and ends the command, after which OnFinish
// builds again at the finer accuracy, once per copy, and CommitOffsets adds the results in one
// change. The sign of the distance carries the side through these steps, and m_sideDistance
// remembers it for picks outside a corner.
IMPLEMENT_SERIAL(CSelectionOffsetCommand, CCommand, 1, ClassCategory::plain);

namespace {

constexpr double kOffsetChainTolerance = 0.001;
// The chain closes when its ends lie closer than this.
constexpr double kOffsetClosedTolerance = 0.00001;
// Neighbouring pieces farther apart than this are joined at their corner.
constexpr double kOffsetCornerGap = 0.001;
// Accuracy handed to the entities: coarse while dragging, finer for the result.
constexpr double kOffsetPreviewAccuracy = 1.0;
constexpr double kOffsetFinalAccuracy = 0.1;
// Sources sharing a vertex this close meet at a corner.
constexpr double kOffsetVertexTolerance = 0.001;

bool IsOffsetLine(const CDrawObject& object) {
  return object.GetTypeCode() == EntityType::kLine;
}

bool IsOffsetArc(const CDrawObject& object) {
  return object.GetTypeCode() == EntityType::kArc;
}

CFPoint StartOf(const CDrawObject& object) {
  CFPoint p;
  object.GetStartPoint(p);
  return p;
}

CFPoint EndOf(const CDrawObject& object) {
  CFPoint p;
  object.GetEndPoint(p);
  return p;
}

// The largest distance an object can be offset by before it folds over itself: the
// smallest radius of curvature of an ellipse; no limit for the rest.
double MaxOffsetOf(const CDrawObject& object) {
  const auto* ellipse = dynamic_cast<const CEllipse*>(&object);
  // kNoDistance acts as infinity here, so comparisons against the limit need no special case.
  if (!ellipse)
    return kNoDistance;
  const auto axes = ellipse->NormalizedAxisPoints();
  const double a = PointDistance(axes[0], axes[1]) / 2.0;
  const double b = PointDistance(axes[2], axes[3]) / 2.0;
  const double major = std::max(a, b);
  // The tightest curvature lies at the ends of the long axis, with radius minor squared over
  // major. Half axes of 10 and 4 give 16 / 10 = 1.6. An ellipse of no size gets no limit, which
  // also avoids dividing by zero.
  return major > 0.0 ? std::min(a, b) * std::min(a, b) / major : kNoDistance;
}

// The perpendicular foot from p and its parameter; false when there is none.
bool FootOn(const CDrawObject& object, const CFPoint& p, double& distance, double& parameter) {
  // The foot is not tested against the ends of the object here; FindDistance does that with the
  // parameter where it matters.
  CFPoint foot;
  if (!ProjectPointOnObject(foot, parameter, p, object))
    return false;
  distance = PointDistance(p, foot);
  return std::isfinite(distance);
}

// An arc's parameter of a point on its circle, on whichever side of the arc it lies nearer.
double ArcParameterOnCircle(const CDrawObject& arc, const CFPoint& p) {
  CFPoint c;
  double r = 0.0;
  double start = 0.0;
  double sweep = 0.0;
  // A zero sweep would be a division by zero further down, so such an arc answers with its start.
  if (!arc.GetArcData(c, r, start, sweep) || sweep == 0.0)
    return 0.0;
  // The remainder is the shortest turn, from -pi to pi. The two corrections below turn it into the
  // sweep's own direction, so that turn / sweep is not negative.
  double turn = std::remainder(PointAngle(c, p) - start, kTwoPi);
  if (sweep > 0.0 && turn < 0.0)
    turn += kTwoPi;
  if (sweep < 0.0 && turn > 0.0)
    turn -= kTwoPi;
  const double after = turn / sweep;                        // 0 .. 2 pi / |sweep|
  const double before = after - kTwoPi / std::fabs(sweep);  // the same point reached backwards
  // Picks the shorter way to extend the arc. For a quarter arc, a point half a turn from the start
  // gives after 2 and before -2, and 2 is taken since it is one sweep past the end. A point three
  // quarters round gives 3 and -1, and -1 wins.
  return after - 1.0 <= -before ? after : before;
}

double ParameterOn(const CDrawObject& object, const CFPoint& p) {
  if (IsOffsetArc(object))
    return ArcParameterOnCircle(object, p);
  const CFPoint a = StartOf(object);
  const CFPoint b = EndOf(object);
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double length = dx * dx + dy * dy;
  // The projection onto the line through both ends, deliberately not clamped: from (0, 0) to (10,
  // 0) the point (12, 3) gives 1.2, past the end. The variable length holds the squared length,
  // and a line of no length answers 0.
  return length > 0.0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length : 0.0;
}

// Where the two pieces, lines taken as unbounded and arcs as whole circles, cross
// nearest ref, with both parameters there.
bool IntersectAtCorner(CDrawObject& first, CDrawObject& second, const CFPoint& ref, double& t1, double& t2) {
  std::vector<CFPoint> points;
  const bool line1 = IsOffsetLine(first);
  const bool line2 = IsOffsetLine(second);
  const bool arc1 = IsOffsetArc(first);
  const bool arc2 = IsOffsetArc(second);
  CFPoint c1;
  CFPoint c2;
  double r = 0.0;
  double a = 0.0;
  double s = 0.0;
  if (arc1)
    first.GetArcData(c1, r, a, s);
  // The circle routines below take a centre and a point on the circle, so the arc's start serves
  // in place of its radius.
  const CFPoint q1 = arc1 ? StartOf(first) : CFPoint();
  if (arc2)
    second.GetArcData(c2, r, a, s);
  const CFPoint q2 = arc2 ? StartOf(second) : CFPoint();
  CFPoint u;
  CFPoint v;
  if (line1 && line2) {
    double ta = 0.0;
    double tb = 0.0;
    if (IntersectLines(u, StartOf(first), EndOf(first), StartOf(second), EndOf(second), ta, tb))
      points.push_back(u);
  } else if ((line1 && arc2) || (arc1 && line2)) {
    const CDrawObject& line = line1 ? first : second;
    // Any answer but 2 leaves the list empty, and the corner then stays as it is.
    if (IntersectLineCircle(u, v, StartOf(line), EndOf(line), line1 ? c2 : c1, line1 ? q2 : q1) == 2)
      points.insert(points.end(), {u, v});
  } else if (arc1 && arc2) {
    if (IntersectCirclesProper(u, v, c1, q1, c2, q2) == 2)
      points.insert(points.end(), {u, v});
  } else {
    std::vector<double> params1;
    std::vector<double> params2;
    // For other kinds of object the parameters come straight from the intersection, since
    // ParameterOn handles just lines and arcs. If nothing is found, t1 and t2 are left untouched.
    IntersectObjects(first, second, params1, params2);
    double best = kNoDistance;
    for (size_t i = 0; i < params1.size(); ++i) {
      CFPoint p;
      if (first.PointAtParameter(p, params1[i]) && PointDistance(p, ref) < best) {
        best = PointDistance(p, ref);
        t1 = params1[i];
        t2 = params2[i];
      }
    }
    return best < kNoDistance;
  }
  if (points.empty())
    return false;
  // A line and a circle, or two circles, cross twice; the crossing nearer to ref is the one that
  // belongs to this corner.
  const CFPoint* nearest = &points[0];
  for (const CFPoint& p : points) {
    if (PointDistance(p, ref) < PointDistance(*nearest, ref))
      nearest = &p;
  }
  t1 = ParameterOn(first, *nearest);
  t2 = ParameterOn(second, *nearest);
  return true;
}

// How far a trial offset passes from the pick; an arc counts as its whole circle, so a
// pick beyond its sweep still takes the side it lies on.
double SideDistance(const CDrawObject& trial, const CFPoint& pick) {
  CFPoint c;
  double r = 0.0;
  double a = 0.0;
  double s = 0.0;
  if (IsOffsetArc(trial) && trial.GetArcData(c, r, a, s))
    return std::fabs(PointDistance(pick, c) - r);
  CFPoint nearest;
  int part = 0;
  return trial.DistanceToPointXf(CFTransform(), pick, nearest, part);
}

// A new object ending at t: extended past an end, or cut there keeping the piece before.
std::unique_ptr<CDrawObject> TrimEndAtParameter(const CDrawObject& object, double t) {
  if (t < 0.0)
    return object.ExtendStart(t);
  if (t > 1.0)
    return object.ExtendEnd(t);
  std::unique_ptr<CDrawObject> before;
  std::unique_ptr<CDrawObject> after;
  // If the split fails, a whole copy is returned, so the caller still gets a usable piece.
  if (!object.SplitAtParameter(before, after, t))
    return object.Clone();
  return before;
}

// The same keeping the piece after t.
std::unique_ptr<CDrawObject> TrimStartAtParameter(const CDrawObject& object, double t) {
  if (t < 0.0)
    return object.ExtendStart(t);
  if (t > 1.0)
    return object.ExtendEnd(t);
  std::unique_ptr<CDrawObject> before;
  std::unique_ptr<CDrawObject> after;
  if (!object.SplitAtParameter(before, after, t))
    return object.Clone();
  return after;
}

void JoinAtCorner(std::unique_ptr<CDrawObject>& first, std::unique_ptr<CDrawObject>& second) {
  double t1 = 0.0;
  double t2 = 0.0;
  // Both parameters are found before either piece is replaced, because trimming the first would
  // change what the second is measured against. The end of the first piece decides between two
  // possible crossings.
  if (!IntersectAtCorner(*first, *second, EndOf(*first), t1, t2))
    return;
  // A null result keeps the old piece, so the pointers stay filled and CloseCorners can go on
  // reading their ends.
  if (auto trimmed = TrimEndAtParameter(*first, t1))
    first = std::move(trimmed);
  if (auto trimmed = TrimStartAtParameter(*second, t2))
    second = std::move(trimmed);
}

// A run of beziers as one complex curve through their ends with their control points.
std::unique_ptr<CDrawObject> JoinBezierRun(const CSelectionOffsetCommand::Objects& sources, size_t from,
                                           size_t to) {
  const CDrawObject& head = *sources[from];
  auto curve =
      std::make_unique<CComplexCurve>(head.GetLayer(), head.GetColor(), head.GetWidth(), head.GetLineType());
  // The range runs from from up to but not including to. Each bezier supplies the vertex at its
  // start, so three beziers fill vertices 0 to 2 and leave index at 3 for the closing one.
  int index = 0;
  for (size_t i = from; i < to; ++i)
    curve->SetVertexFromBezier(index++, *sources[i]);
  // The last vertex has no segment after it, hence the zero handles.
  curve->SetVertexWithHandles(index, EndOf(*sources[to - 1]), 0.0, 0.0, 0.0, 0.0);
  return curve;
}

// The array only borrows the objects, so it must not be used after the owning vector is cleared or
// its objects are replaced.
CDrawObjectPtrArray PointersOf(const CSelectionOffsetCommand::Objects& objects) {
  CDrawObjectPtrArray array;
  array.Reserve(qsizetype(objects.size()));
  for (const auto& object : objects)
    array.Add(object.get());
  return array;
}

}  // namespace

CSelectionOffsetCommand::~CSelectionOffsetCommand() = default;

CSelectionOffsetCommand::SourceState CSelectionOffsetCommand::SetSources(const CDrawObjectPtrArray& objects) {
  m_sources.clear();
  m_rejoin = false;
  for (CDrawObject* object : objects.Objects()) {
    if (!object->UsesLineType())
      continue;
    if (!object->IsBulgePolyline()) {
      // Clones are kept, so the selected objects themselves are not changed by building offsets.
      m_sources.push_back(object->Clone());
      continue;
    }
    CDrawObjectArray pieces;
    object->Explode(pieces);
    const size_t first = m_sources.size();
    // Detaching from the back leaves the positions still to be visited unchanged. Pieces A, B, C
    // arrive as C, B, A and are reversed afterwards, because the chain and its corners depend on
    // their order.
    for (qsizetype i = pieces.GetSize() - 1; i >= 0; --i)
      m_sources.push_back(pieces.Detach(i));
    std::reverse(m_sources.begin() + qsizetype(first), m_sources.end());
    // The offset becomes a polyline again only if the polyline was the whole selection.
    m_rejoin = objects.GetSize() == 1;
  }
  if (m_sources.empty())
    return SourceState::kNone;
  if (m_sources.size() == 1) {
    m_limit = MaxOffsetOf(*m_sources[0]);
    return SourceState::kReady;
  }
  // Sorting works on plain pointers while m_sources still owns the objects, so the owners have to
  // be brought into the same order afterwards.
  CDrawObjectPtrArray chain = PointersOf(m_sources);
  std::vector<int> counts;
  if (!SortIntoChains(chain, counts, kOffsetChainTolerance))
    return SourceState::kNotChained;
  if (counts.size() > 1)
    return SourceState::kSeveralChains;
  // The owners follow the chain's order.
  Objects ordered;
  ordered.reserve(m_sources.size());
  // Pairs each pointer with its position, sorted so that the loop below can find an owner by
  // binary search.
  std::vector<std::pair<CDrawObject*, size_t>> index;
  index.reserve(m_sources.size());
  for (size_t i = 0; i < m_sources.size(); ++i)
    index.emplace_back(m_sources[i].get(), i);
  std::sort(index.begin(), index.end());
  for (CDrawObject* object : chain.Objects()) {
    // Position 0 is the lowest possible second value, so the search lands on the entry of this
    // very pointer.
    const auto at = std::lower_bound(index.begin(), index.end(), std::make_pair(object, size_t(0)));
    ordered.push_back(std::move(m_sources[at->second]));
  }
  m_sources = std::move(ordered);
  m_limit = kNoDistance;
  return SourceState::kReady;
}

bool CSelectionOffsetCommand::Start() {
  m_distanceTyped = false;
  if (!GetSelectedObjects(m_selection))
    return true;
  UnhighlightObjects(m_selection);
  // Only one connected chain goes on to the pick; the other outcomes return true, which ends the
  // command here.
  switch (SetSources(m_selection)) {
    case SourceState::kNone:
      ShowMessageBox(QStringLiteral("Offsetable objects not found."), MB_OK);
      return true;
    case SourceState::kNotChained:
      return true;
    case SourceState::kSeveralChains:
      ShowMessageBox(
          QStringLiteral("More than one set of continuous entities detected - please select again."), MB_OK);
      return true;
    case SourceState::kReady:
      break;
  }
  SetDistancePickAllowed(true);
  return false;
}

// Gives the distance from the pick to the sources, with the side as its sign. A single line, arc
// or circle is measured without regard to its ends. Otherwise the nearest source counts whose foot
// lies within it, and a pick beyond all ends is handled by the corner rule further down.
bool CSelectionOffsetCommand::FindDistance(const CFPoint& pick, double& distance) {
  const CDrawObject* side = nullptr;
  bool found = false;
  if (m_sources.size() == 1 && (IsOffsetLine(*m_sources[0]) || IsOffsetArc(*m_sources[0]) ||
                                m_sources[0]->GetTypeCode() == EntityType::kCircle)) {
    const CDrawObject& source = *m_sources[0];
    double t = 0.0;
    if (IsOffsetArc(source)) {
      // Measured to the whole circle, wherever the pick lies around it.
      CFPoint c;
      double r = 0.0;
      double a = 0.0;
      double s = 0.0;
      CFPoint on;
      if (source.GetArcData(c, r, a, s) && PointOnCircleToward(on, c, StartOf(source), pick)) {
        distance = PointDistance(pick, on);
        found = true;
      }
    } else {
      found = FootOn(source, pick, distance, t);
    }
    if (found) {
      m_limit = kNoDistance;
      side = &source;
    }
  } else {
    for (const auto& source : m_sources) {
      double d = 0.0;
      double t = 0.0;
      // A parameter outside 0 to 1 puts the foot beyond the source's end, where the source has
      // nothing to measure to. Outside a corner this can rule out every source.
      if (FootOn(*source, pick, d, t) && t >= 0.0 && t <= 1.0 && (!found || d < distance)) {
        distance = d;
        side = source.get();
        found = true;
      }
    }
  }
  if (found) {
    m_sideDistance = distance;
  } else {
    // Beyond the ends of every source, as outside a corner: the larger distance to the
    // pieces meeting at the nearest end, on the side decided before.
    CFPoint corner;
    double best = kNoDistance;
    for (const auto& source : m_sources) {
      CFPoint v;
      int at = 0;
      const double d = source->NearestEndPoint(pick, v, at);
      if (d < best) {
        best = d;
        corner = v;
      }
    }
    // The sources are in chain order, so the first and last one touching the corner are the two
    // pieces that meet there. Where a closed chain of four closes, these are sources 0 and 3; at a
    // free end both are the same source.
    const CDrawObject* firstAt = nullptr;
    const CDrawObject* lastAt = nullptr;
    for (const auto& source : m_sources) {
      CFPoint v;
      int at = 0;
      if (source->NearestVertex(corner, v, at) <= kOffsetVertexTolerance) {
        if (!firstAt)
          firstAt = source.get();
        lastAt = source.get();
      }
    }
    if (!firstAt)
      return false;
    // A foot on a line through the corner is never farther from the corner than the pick itself,
    // so extending by at least this distance is enough to reach it.
    double reach = PointDistance(pick, corner);
    if (DrawingDocument* document = GetDocument()) {
      const CFRect extents = document->GetExtents();
      reach = std::max({reach, extents.Width(), extents.Height()});
    }
    double d1 = 0.0;
    double d2 = 0.0;
    double t1 = 0.0;
    double t2 = 0.0;
    // Clones are extended, because the sources must keep their true ends for the offsets.
    auto a = firstAt->Clone();
    auto b = lastAt->Clone();
    ExtendLineBothEnds(a.get(), reach);
    ExtendLineBothEnds(b.get(), reach);
    if (!(FootOn(*a, pick, d1, t1) && t1 >= 0.0 && t1 <= 1.0 && FootOn(*b, pick, d2, t2) && t2 >= 0.0 &&
          t2 <= 1.0))
      return false;
    // The larger distance brings the offset corner out to the pick. With sides along x = 10 and y
    // = 10 and a pick at (13, 12), the distances are 3 and 2, and the offset by 3 passes through
    // the pick.
    distance = std::max(d1, d2);
    // Out here the feet do not tell the side, so the sign of the last pick that had one is used
    // again.
    if (m_sideDistance < 0.0)
      distance = -distance;
    return true;
  }
  // The side: whichever trial offset passes nearer the pick.
  const double accuracy = m_finalBuild ? kOffsetFinalAccuracy : kOffsetPreviewAccuracy;
  // Both signs are tried, because which side is positive depends on the direction of the source.
  // For a line along y = 0 and a pick at y = 3, one trial passes 0 from the pick and the other 6,
  // so the first one's sign is taken. A tie goes to the negative side.
  const double d = std::fabs(distance);
  auto plus = side->Offset(d, accuracy);
  auto minus = side->Offset(-d, accuracy);
  if (plus && minus) {
    const double toPlus = SideDistance(*plus, pick);
    const double toMinus = SideDistance(*minus, pick);
    distance = toMinus <= toPlus ? -d : d;
    m_sideDistance = distance;
  }
  return true;
}

void CSelectionOffsetCommand::CloseCorners(Objects& output, bool closed) const {
  for (size_t i = 0; i + 1 < output.size(); ++i) {
    // Pieces that still meet, such as a line running smoothly into an arc, need no trimming and
    // are left alone.
    if (PointDistance(EndOf(*output[i]), StartOf(*output[i + 1])) > kOffsetCornerGap)
      JoinAtCorner(output[i], output[i + 1]);
  }
  // With a single piece left, back and front would be the same object, so two are needed for a
  // closing corner.
  if (closed && output.size() >= 2)
    JoinAtCorner(output.back(), output.front());
}

bool CSelectionOffsetCommand::BuildOffsets(Objects& output, const CFPoint& pick, double distance,
                                           bool useDistance) {
  output.clear();
  if (m_sources.empty())
    return false;
  const double accuracy = m_finalBuild ? kOffsetFinalAccuracy : kOffsetPreviewAccuracy;
  // Judged by the sources, because the offset pieces generally no longer meet until their corners
  // have been joined.
  const bool closed =
      PointDistance(StartOf(*m_sources.front()), EndOf(*m_sources.back())) < kOffsetClosedTolerance;
  double found = 0.0;
  // Needed for a typed distance too, since the pick still decides the side.
  if (!FindDistance(pick, found))
    return false;
  double signedDistance = found;
  // A typed 5 with a found distance of -2.3 becomes -5. Without a typed distance the limit
  // applies: a found -3 on an ellipse with limit 1.6 becomes -1.6.
  if (useDistance)
    signedDistance = found < 0.0 ? -std::fabs(distance) : std::fabs(distance);
  else if (std::fabs(found) > m_limit)
    signedDistance = found < 0.0 ? -m_limit : m_limit;
  // Shown in the option line, and used by OnFinish as the step between copies when no distance was
  // typed.
  m_currentDistance = signedDistance;

  for (size_t i = 0; i < m_sources.size();) {
    // Two or more neighbouring beziers are offset as one curve, so no corner has to be closed
    // between them.
    size_t end = i;
    while (end < m_sources.size() && m_sources[end]->GetTypeCode() == EntityType::kBezier)
      ++end;
    std::unique_ptr<CDrawObject> merged;
    if (end - i >= 2) {
      merged = JoinBezierRun(m_sources, i, end);
    } else {
      // For a piece that is no bezier, end is still i; without this step the loop would never move
      // on.
      end = i + 1;
    }
    const CDrawObject& work = merged ? *merged : *m_sources[i];
    // A piece that vanishes, for instance a small arc offset to its centre, is dropped, and
    // CloseCorners then joins its neighbours directly.
    if (auto offset = work.Offset(signedDistance, accuracy); offset && !offset->IsDegenerate())
      output.push_back(std::move(offset));
    i = end;
  }
  if (output.empty())
    return false;
  CloseCorners(output, closed);
  // Comes after the corners, because the polyline is put together from pieces that already meet.
  if (m_sources.size() >= 2 && m_rejoin) {
    if (auto joined = JoinToPolyline(PointersOf(output))) {
      joined->MatchProperties(m_sources.front().get());
      output.clear();
      output.push_back(std::move(joined));
    }
  }
  // Applied last, so the current properties override those matched from the source just above.
  if (GetSettingValues()->OffsetUseCurrentProperties) {
    for (const auto& object : output) {
      object->SetColor(m_color);
      object->SetWidth(m_width);
      object->SetLineType(m_linetype);
      object->SetLayer(m_layer);
    }
  }
  return true;
}

void CSelectionOffsetCommand::XorDrawResults() {
  if (m_results.empty())
    return;
  XorDrawObjects(PointersOf(m_results), CFTransform());
  m_previewShown = true;
}

void CSelectionOffsetCommand::EraseRubberBand() {
  if (!m_previewShown)
    return;
  // Erasing draws the same objects again, so m_results must not be changed between drawing and
  // erasing.
  XorDrawObjects(PointersOf(m_results), CFTransform());
  m_previewShown = false;
}

void CSelectionOffsetCommand::GetPreviewObjects(CDrawObjectPtrArray& objects) {
  for (const auto& object : m_results)
    objects.Add(object.get());
}

void CSelectionOffsetCommand::OnMouseMove(unsigned /*flags*/, const CFPoint& point) {
  if (m_step != 0)
    return;
  // The old preview goes first, while m_results still holds the objects it was drawn from.
  EraseRubberBand();
  m_pick = point;
  m_results.clear();
  // The answer is not needed: on failure the list is left empty and XorDrawResults then draws
  // nothing.
  BuildOffsets(m_results, point, GetSettingValues()->Offset, m_distanceTyped);
  XorDrawResults();
}

CCommandResult CSelectionOffsetCommand::OnPointInput(const CFPoint& point) {
  if (m_step != 0)
    return {};
  m_pick = point;
  // Set before the command ends, since OnFinish builds offsets only when there is a pick.
  m_picked = true;
  NextStep();
  EndCommand();
  return {};
}

bool CSelectionOffsetCommand::OnTextInput(const QString& text) {
  QString typed = text;
  BeginTextInput(typed);
  if (IsEscapeTyped())
    return false;
  if (GetInputStep() == 0 && typed != QLatin1String("@")) {
    if (m_askingCopies) {
      int copies = m_copies;
      if (GetIntInput(typed, copies)) {
        m_copies = copies;
        m_askingCopies = false;
      }
    } else {
      // A local value is parsed, so input that is not accepted leaves the stored distance
      // unchanged.
      double value = GetSettingValues()->Offset;
      // Enter keeps the distance shown.
      if (typed.isEmpty() || GetDistanceInput(typed, value)) {
        GetSettingValues()->Offset = value;
        // From now on the cursor only chooses the side, and BuildOffsets uses the typed distance.
        m_distanceTyped = true;
        AcceptInput(1);
      }
    }
  } else if (GetInputStep() == 1) {
    ParsePoint(typed);
  }
  EndTextInput(typed, 1);
  return true;
}

bool CSelectionOffsetCommand::OnChar(unsigned character) {
  // P and C are options only at the start of an input; once something has been typed they are left
  // to the text.
  if (!GetInputText().isEmpty())
    return false;
  if (character == 'P' || character == 'p') {
    bool on = GetSettingValues()->OffsetUseCurrentProperties != 0;
    ToggleFlag(on);
    GetSettingValues()->OffsetUseCurrentProperties = on ? 1 : 0;
    return true;
  }
  if (character == 'C' || character == 'c') {
    m_askingCopies = true;
    ResetPromptCaret(true);
    return true;
  }
  return false;
}

bool CSelectionOffsetCommand::OnWheelModifier(const WheelInput& wheel) {
  if (wheel.delta == 0)
    return false;
  EraseRubberBand();
  // Wheeling down stops at one copy, as zero copies would make the command produce nothing.
  m_copies = wheel.delta > 0 ? m_copies + 1 : std::max(1, m_copies - 1);
  ReplayMouseMove();
  return true;
}

void CSelectionOffsetCommand::OnCancel() {
  EraseRubberBand();
  RedrawObjects(m_selection, false);
  CCommand::OnCancel();
}

void CSelectionOffsetCommand::OnFinish() {
  EraseRubberBand();
  // The preview objects were built at the coarse accuracy, so they are dropped and made anew.
  m_results.clear();
  if (m_picked && !IsCancelled()) {
    // Has to come before building, which assigns these properties, and before the layer check,
    // which reads m_layer.
    LoadCurrentProperties();
    m_finalBuild = true;
    double step = GetSettingValues()->Offset;
    bool useDistance = m_distanceTyped;
    // Without a fixed step, BuildOffsets would put every copy at the pick. The last measured
    // distance becomes the step: 3 with three copies gives offsets at 3, 6 and 9.
    if (!m_distanceTyped && m_copies > 1) {
      step = m_currentDistance;
      useDistance = true;
    }
    for (int k = 1; k <= m_copies; ++k) {
      Objects made;
      // The pick is the same for each copy, so they all take their side from it; a copy that
      // cannot be built is skipped.
      if (BuildOffsets(made, m_pick, k * step, useDistance)) {
        for (auto& object : made)
          m_results.push_back(std::move(object));
      }
    }
    CommitOffsets();
  }
  CCommand::OnFinish();
}

bool CSelectionOffsetCommand::IsTargetLayerEditable() const {
  const CLayerTable* layers = GetLayerTable();
  // With no layer table or no sources there is nothing to check, and the commit goes on without a
  // question.
  if (!layers || m_sources.empty())
    return true;
  // When the objects keep their own properties, the first source's layer is the one tested.
  const int layer = GetSettingValues()->OffsetUseCurrentProperties ? m_layer : m_sources.front()->GetLayer();
  return !layers->IsLockedFor(layer, GetCommandId()) && !layers->IsProtectedFor(layer, GetCommandId());
}

void CSelectionOffsetCommand::CommitOffsets() {
  if (m_results.empty())
    return;
  // The question comes up only for a restricted layer, and any answer but Yes discards the
  // offsets.
  if (!IsTargetLayerEditable() &&
      ShowMessageBox(QStringLiteral("Warning: The Offset Layer is restricted because it is a non-editable "
                                    "layer.\n\nWould you like to Offset to this layer anyway?"),
                     MB_YESNO) != IDYES) {
    m_results.clear();
    return;
  }
  // All copies go into one transaction, so a single undo takes them back together.
  DrawingTransaction change = BeginChange(kUndoAdd);
  for (auto& object : m_results)
    change.Add(std::move(object));
  // The moves left null pointers behind; clearing them keeps GetPreviewObjects from handing them
  // out.
  m_results.clear();
  change.Commit();
  SetMacroEntityList(change.GetAdded());
}

QString CSelectionOffsetCommand::GetTitle() const {
  return QStringLiteral("Offset");
}

QString CSelectionOffsetCommand::GetPropertiesText() const {
  return GetSettingValues()->OffsetUseCurrentProperties ? QStringLiteral(".Current.")
                                                        : QStringLiteral(".Object`s.");
}

QString CSelectionOffsetCommand::GetPrompt() const {
  if (m_picked)
    return {};
  if (GetInputStep() != 0)
    return QStringLiteral("Pick side> ") + GetInputText();
  if (m_askingCopies)
    return QStringLiteral("Enter number of offset copies (%1) > ").arg(m_copies) + GetInputText();
  return QStringLiteral("Enter offset distance (%1) > ")
             .arg(DistanceToText(GetSettingValues()->Offset, true)) +
         GetInputText();
}

QString CSelectionOffsetCommand::GetOptionLine() const {
  if (GetInputStep() != 0)
    return {};
  // The measured distance carries the side as its sign, so it is shown without it.
  return QStringLiteral(
             "[RET]=accept.offset(%1)    [Click.Mouse].to.use.rubber.offset(%2)    [P]roperties.used.(%3)")
             .arg(DistanceToText(GetSettingValues()->Offset, true),
                  DistanceToText(std::fabs(m_currentDistance), true), GetPropertiesText()) +
         QStringLiteral("   number.of.[C]opies(%1)").arg(m_copies);
}
