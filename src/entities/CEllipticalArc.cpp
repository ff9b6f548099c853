// The elliptical arc entity: the ellipse read directly or rebuilt from its
// diameters, drawing in chords, hit tests, exact affine transforms, grip edits,
// parameters, splitting, extension limits and batch commands.
#include "entities/CEllipticalArc.h"
#include "entities/EntityKinds.h"
#include "geometry/Point3D.h"

#include "config/Settings.h"
#include "config/ConfigServices.h"
#include "display/CWorldDC.h"
#include "entities/BatchCommandWriter.h"
#include "entities/CArc.h"
#include "entities/CComplexCurve.h"
#include "entities/CEllipse.h"
#include "entities/DrawObjectArray.h"
#include "geometry/CurveLengths.h"
#include "geometry/EllipseConstruction.h"
#include "geometry/EllipseGeometry.h"
#include "geometry/GeomConstants.h"
#include "geometry/LinesArcs.h"
#include "entities/OffsetCleanup.h"
#include "util/CommandIds.h"

#include <array>
#include <cmath>

// Stores an elliptical arc as seven vertices, 0-3 for the ends of two diameters and 4-6 for start,
// middle and end, and derives centre, axes and angles from them on every call. Drawing, polylines
// and lengths go through RebuildEllipse, which transforms the vertices and finds the true axes
// again. Parameters, splitting and exploding go through OrientedAngles, which takes the axes as
// stored and gives a signed sweep following the travel from vertex 4 to vertex 6. Edits write
// vertices back, and the diameters must be in place before the curve points are projected onto
// them.
IMPLEMENT_SERIAL(CEllArc, CDrawObject, 1, ClassCategory::entity);

std::unique_ptr<CDrawObject> EntityMakers::MakeEllipticalArc() {
  return std::make_unique<CEllArc>();
}

namespace {

constexpr int kVertexCount = 7;
constexpr double kArcOnEllipseTolerance = 0.0001;
constexpr double kMinSweep = 0.0001;
// Parameter step of the offset refinement.
constexpr double kArcOffsetRefineStep = 0.1;
// In radians; it absorbs rounding at the arc's two ends when a point is turned into a parameter.
constexpr double kEndAngleTolerance = 1e-6;
constexpr int kArcDefaultExplodeArcs = 16;
constexpr double kMinPieceLength = 0.00001;
constexpr int kOffsetSteps = 10;
constexpr double kShortSweep = 0.088;
constexpr int kShortSweepChords = 64;
constexpr double kGripTolerance = 0.00001;

// Brings an angle into one turn from 0. fmod keeps the sign of its input, so -90 degrees stays -90
// and needs the added turn to become 270.
double WrapArcAngle(double angle) {
  angle = std::fmod(angle, kTwoPi);
  return angle < 0.0 ? angle + kTwoPi : angle;
}

// The usual perimeter estimate's share of the sweep.
double ApproximateArcLength(double a, double b, double sweep) {
  // Exact for a circle: radius 10 and a quarter turn give 62.83 / 4 = 15.7. For other shapes it is
  // only an estimate, and the sign of the sweep is dropped.
  return kPi * std::sqrt(2.0 * (a * a + b * b)) * std::fabs(sweep) / kTwoPi;
}

}  // namespace

// ---------------------------------------------------------------------------
// Construction
// ---------------------------------------------------------------------------

CEllArc::CEllArc() = default;

// The order of the points fixes their meaning, since the other methods address them by index. They
// are stored as given, without being projected onto the ellipse.
CEllArc::CEllArc(const CFPoint& p0, const CFPoint& p1, const CFPoint& p2, const CFPoint& p3,
                 const CFPoint& start, const CFPoint& middle, const CFPoint& end, int layer, COLORREF color,
                 int width, int lineType)
    : CEllipticCurve(color, width, layer, lineType) {
  for (const CFPoint& p : {p0, p1, p2, p3, start, middle, end})
    AddVertex(p);
}

CEllArc::~CEllArc() = default;

std::unique_ptr<CDrawObject> CEllArc::Clone() const {
  auto copy = std::make_unique<CEllArc>();
  copy->Assign(this);
  return copy;
}

// ---------------------------------------------------------------------------
// The two readings of the ellipse
// ---------------------------------------------------------------------------

void CEllArc::GetEllipseData(CFPoint& centre, double& a, double& b, double& rotation) const {
  std::array<CFPoint, 4> v;
  for (int i = 0; i < 4; ++i)
    v[size_t(i)] = Vertex(i);
  // The diameters are read as they stand, with no search for the true axes. Transform stores
  // square axes again, which keeps this reading valid after a shear or an uneven scale.
  EllipseFromVertices(centre, a, b, rotation, v[0], v[1], v[2], v[3]);
}

void CEllArc::GetStartAndSweep(double& start, double& sweep) const {
  std::array<CFPoint, kVertexCount> v;
  for (int i = 0; i < kVertexCount; ++i)
    v[size_t(i)] = Vertex(i);
  double s = 0.0;
  double w = 0.0;
  if (EllArcParamsFromVertices(s, w, v[0], v[1], v[2], v[3], v[4], v[5], v[6])) {
    start = s;
    sweep = w;
  } else {
    // A failed reading reports a zero sweep, which IsInvalid rejects and ExtendReach answers with
    // no extension.
    start = 0.0;
    sweep = 0.0;
  }
}

void CEllArc::OrientedAngles(CFPoint& centre, double& a, double& b, double& rotation, double& t0,
                             double& sweep) const {
  GetEllipseData(centre, a, b, rotation);
  // The result of the call below is not checked, so both values are set beforehand. With a zero
  // sweep every parameter yields the same point.
  t0 = 0.0;
  sweep = 0.0;
  CFPoint s = Vertex(4);
  CFPoint m = Vertex(5);
  CFPoint e = Vertex(6);
  EllArcParamsFromEnds(t0, sweep, centre, a, b, rotation, s, m, e);
}

// Reads the arc under t without changing it. An affine map need not keep the axes square: scaling
// x by 2 turns the directions (1,1) and (-1,1) into (2,1) and (-2,1), which are no longer
// perpendicular. The axes are therefore derived anew from the transformed diameters.
CEllArc::Rebuilt CEllArc::RebuildEllipse(const CFTransform& t) const {
  std::array<CFPoint, kVertexCount> v;
  for (int i = 0; i < kVertexCount; ++i) {
    v[size_t(i)] = Vertex(i);
    TransformPoint(v[size_t(i)], v[size_t(i)], t);
  }
  Rebuilt r;
  if (EllipseFromTransformedDiameters(r.centre, r.a, r.b, r.rotation, v[0], v[1], v[2], v[3])) {
    // Start, middle and end are moved onto the rebuilt ellipse before their angles are taken. A
    // point that cannot be placed keeps its transformed position.
    for (size_t i = 4; i < kVertexCount; ++i) {
      CFPoint on;
      if (EllipsePointToward(on, r.centre, r.a, r.b, r.rotation, v[i]))
        v[i] = on;
    }
  }
  double t0 = 0.0;
  double sweep = 0.0;
  if (EllArcParamsFromEnds(t0, sweep, r.centre, r.a, r.b, r.rotation, v[4], v[5], v[6])) {
    r.start = t0;
    r.sweep = sweep;
  }
  return r;
}

// ---------------------------------------------------------------------------
// Drawing
// ---------------------------------------------------------------------------

void CEllArc::DrawChords(CWorldDC* dc, const CFTransform& t) {
  if (dc == nullptr)
    return;
  // The transform is used up here, so the points below are already in the target coordinates and
  // are drawn as they are.
  const Rebuilt r = RebuildEllipse(t);
  double size = ApproximateArcLength(r.a, r.b, r.sweep);
  // The doubled size only feeds the choice of the chord count for these outputs; the geometry
  // stays the same.
  if (dc->m_printing != 0 || dc->m_plotting != 0 || dc->m_highResolution != 0)
    size *= 2.0;
  // Up to 0.088 radians, about 5 degrees, the count is fixed at 64 and does not depend on the
  // estimated length.
  const int n = std::fabs(r.sweep) <= kShortSweep ? kShortSweepChords
                                                  : dc->CurveSegmentCount(size, GetChordFactor(), 20);
  CFPoint previous = EllipsePoint(r.centre, r.a, r.b, r.rotation, r.start);
  for (int k = 1; k <= n; ++k) {
    // The last angle is taken directly from the sweep, so the final chord ends on the arc's end
    // without rounding from k * sweep / n.
    const double angle = k == n ? r.start + r.sweep : r.start + k * r.sweep / n;
    const CFPoint next = EllipsePoint(r.centre, r.a, r.b, r.rotation, angle);
    dc->DrawLine(previous, next, 0);
    previous = next;
  }
}

int CEllArc::CurveVertexCount() const {
  return kVertexCount;
}

// Vertices 0-3 belong to the ellipse and may lie outside the arc's sweep, so marks and distances
// begin at the arc's start point.
int CEllArc::FirstCurveVertex() const {
  return 4;
}

// ---------------------------------------------------------------------------
// Hit tests, transforms and grips
// ---------------------------------------------------------------------------

void CEllArc::StretchInRect(const CFTransform& t, const CFRect& r) {
  const int n = std::min(GetVertexCount(), kVertexCount);
  // A rectangle without width and height stands for the whole arc: every vertex is moved directly,
  // with no grip logic.
  const bool whole = r.Width() == 0.0 && r.Height() == 0.0;
  for (int i = 0; i < n; ++i) {
    // Read afresh on each pass, because an earlier MoveGrip may already have shifted this vertex.
    CFPoint v = Vertex(i);
    if (!whole && !r.PtInRect(v))
      continue;
    CFPoint moved;
    TransformPoint(moved, v, t);
    if (whole)
      SetVertex(i, moved);
    else
      MoveGrip(i, moved);
  }
}

// Only start, middle and end decide here; the axis ends are never dragged on their own. With all
// three inside, the empty rectangle passed to StretchInRect moves the arc as a whole.
void CEllArc::StretchInRectDrag(const CFTransform& t, const CFRect& r) {
  bool all = true;
  for (int i = 4; i < kVertexCount; ++i) {
    CFPoint v = Vertex(i);
    all = all && r.PtInRect(v);
  }
  if (all) {
    StretchInRect(t, CFRect());
    return;
  }
  for (int i = 4; i < kVertexCount; ++i) {
    CFPoint v = Vertex(i);
    if (!r.PtInRect(v))
      continue;
    CFPoint moved;
    TransformPoint(moved, v, t);
    MoveGrip(i, moved);
  }
}

void CEllArc::Transform(const CFTransform& t) {
  std::array<CFPoint, kVertexCount> v;
  for (int i = 0; i < kVertexCount; ++i) {
    v[size_t(i)] = Vertex(i);
    TransformPoint(v[size_t(i)], v[size_t(i)], t);
  }
  CFPoint centre;
  double a = 0.0;
  double b = 0.0;
  double phi = 0.0;
  // When the transformed diameters are parallel there are no axes to rebuild, and the transformed
  // vertices are stored as they are. Vertices 4-6 need no projection, since an affine map carries
  // points of the ellipse onto its image.
  if (EllipseFromTransformedDiameters(centre, a, b, phi, v[0], v[1], v[2], v[3])) {
    // Vertex 0 goes to angle 0 and vertex 1 to half a turn, the reverse of CEllipse. As a is the
    // larger semi-axis, the first pair may change direction: a unit circle scaled by 3 in y gets
    // (0, 3) and (0, -3) as vertices 0 and 1.
    v[0] = EllipsePoint(centre, a, b, phi, 0.0);
    v[1] = EllipsePoint(centre, a, b, phi, kPi);
    v[2] = EllipsePoint(centre, a, b, phi, kHalfPi);
    v[3] = EllipsePoint(centre, a, b, phi, kThreeHalfPi);
  }
  for (int i = 0; i < kVertexCount; ++i)
    SetVertex(i, v[size_t(i)]);
}

// Pulls start, middle and end back onto the ellipse given by vertices 0-3, so it must run after
// those have been written. A point that cannot be placed stays where it is.
void CEllArc::ProjectCurvePoints() {
  CFPoint c;
  double a = 0.0;
  double b = 0.0;
  double phi = 0.0;
  GetEllipseData(c, a, b, phi);
  for (int i = 4; i < kVertexCount; ++i) {
    CFPoint v = Vertex(i);
    CFPoint on;
    if (EllipsePointToward(on, c, a, b, phi, v))
      SetVertex(i, on);
  }
}

// Grips 0-3 resize one axis and keep the other; grips 4-6 fit a new ellipse around the same
// centre. False means that no vertex was changed.
bool CEllArc::MoveGrip(int index, const CFPoint& p) {
  if (index < 0 || index >= kVertexCount)
    return false;
  std::array<CFPoint, kVertexCount> v;
  for (int i = 0; i < kVertexCount; ++i)
    v[size_t(i)] = Vertex(i);

  if (index < 4) {
    // The dragged axis stays square to the other one, through the same centre.
    const bool first = index < 2;
    // The centre comes from the diameter that is not being dragged, so it stays put during the
    // edit.
    const CFPoint c = first ? MidPoint(v[2], v[3]) : MidPoint(v[0], v[1]);
    CFPoint along;
    RelativePolarPoint(along, c, first ? v[3] : v[1], 1.0, kHalfPi);
    CFPoint foot;
    // Only the part of p along the dragged axis counts. With centre (0,0), the other axis along y
    // and p = (5,1), the foot is (5,0) and the opposite end (-5,0). Without a foot the axis
    // shrinks to the centre.
    if (!PerpendicularFoot(foot, c, along, p))
      foot = c;
    const CFPoint opposite(2.0 * c.x - foot.x, 2.0 * c.y - foot.y);
    SetVertex(first ? 0 : 2, foot);
    SetVertex(first ? 1 : 3, opposite);

    ProjectCurvePoints();
    CFPoint nearest;
    // Has to be measured now, while vertices 4-6 still hold the projected arc; they are
    // overwritten with the rest of the ellipse below.
    const double kept = DistanceToPoint(p, nearest);
    std::array<CFPoint, 3> projected;
    for (int i = 0; i < 3; ++i)
      projected[size_t(i)] = Vertex(4 + i);
    double start = 0.0;
    double sweep = 0.0;
    GetStartAndSweep(start, sweep);
    CFPoint ec;
    double a = 0.0;
    double b = 0.0;
    double phi = 0.0;
    GetEllipseData(ec, a, b, phi);
    // Tries the complementary arc, from the old end round to the old start. A start of 0 and a
    // sweep of 90 degrees give points at 90, 225 and 360 degrees.
    SetVertex(4, EllipsePoint(ec, a, b, phi, start + sweep));
    SetVertex(5, EllipsePoint(ec, a, b, phi, start + sweep + (kTwoPi - sweep) / 2.0));
    SetVertex(6, EllipsePoint(ec, a, b, phi, start + kTwoPi));
    const double complement = DistanceToPoint(p, nearest);
    // The complement wins only if it is nearer to p by more than the tolerance. Ties, and
    // comparisons with a NaN, restore the projected arc.
    if (!(complement + kGripTolerance < kept)) {
      for (int i = 0; i < 3; ++i)
        SetVertex(4 + i, projected[size_t(i)]);
    }
    return true;
  }

  const CFPoint c = MidPoint(v[0], v[1]);
  v[size_t(index)] = p;
  CFPoint centre;
  double a = 0.0;
  double b = 0.0;
  double phi = 0.0;
  // Three points and a fixed centre determine the ellipse. The points are tried in both orders,
  // and the edit is refused if neither gives one.
  if (!EllipseFromCentreAnd3Points(&centre, &a, &b, &phi, c, v[4], v[5], v[6]) &&
      !EllipseFromCentreAnd3Points(&centre, &a, &b, &phi, c, v[6], v[5], v[4]))
    return false;
  // A fit that shifted the centre would move the whole figure under the user's hand, so it is
  // rejected before anything is stored.
  if (!PointsEqual(centre, c, kGripTolerance))
    return false;
  PolarPoint(v[0], centre, a, phi);
  PolarPoint(v[1], centre, a, phi + kPi);
  PolarPoint(v[2], centre, b, phi + kHalfPi);
  PolarPoint(v[3], centre, b, phi + kThreeHalfPi);
  double t0 = 0.0;
  double sweep = 0.0;
  // The middle vertex is put back at half the sweep, so a dragged middle point shapes the ellipse
  // but does not stay under the cursor unless it already lies there.
  if (EllArcParamsFromEnds(t0, sweep, centre, a, b, phi, v[4], v[5], v[6]))
    v[5] = EllipsePoint(centre, a, b, phi, t0 + sweep / 2.0);
  for (int i = 0; i < kVertexCount; ++i)
    SetVertex(i, v[size_t(i)]);
  return true;
}

// ---------------------------------------------------------------------------
// Polylines, extents and batch commands
// ---------------------------------------------------------------------------

int CEllArc::GetPolylineXf(std::vector<CFPoint>& points, const CFTransform& t, int segments) const {
  // Points are appended and the vector is not cleared. A positive count n adds n + 1 points at
  // equal steps of angle, not of length.
  const Rebuilt r = RebuildEllipse(t);
  // Without segments only the two ends are given, which also avoids dividing by zero below.
  if (segments <= 0) {
    points.push_back(EllipsePoint(r.centre, r.a, r.b, r.rotation, r.start));
    points.push_back(EllipsePoint(r.centre, r.a, r.b, r.rotation, r.start + r.sweep));
    return 1;
  }
  for (int k = 0; k <= segments; ++k) {
    const double angle = k == segments ? r.start + r.sweep : r.start + k * r.sweep / segments;
    points.push_back(EllipsePoint(r.centre, r.a, r.b, r.rotation, angle));
  }
  return 1;
}

void CEllArc::GetExtentsXf(CFRect& r, const CFTransform& t) const {
  // The end points are passed along with the chords; between chord ends the box can fall slightly
  // short of the curve's bulge.
  ChordExtentsXf(r, t, 4, 6);
}

int CEllArc::WriteBatchCommands(BatchCommandWriter& writer) const {
  WriteBatchProperties(writer);
  writer.WriteCommand(CommandIds::kSlashEA);
  // Vertex 3 is left out because it follows from the others as the mirror image of vertex 2
  // through the midpoint of vertices 0 and 1.
  for (const int i : {0, 1, 2, 4, 5, 6}) {
    CFPoint p = Vertex(i);
    writer.WritePoint(p);
  }
  return 1;
}

// Swapping the ends while the middle stays keeps the same piece of the ellipse and turns the sign
// of the oriented sweep, so the point at u becomes the one at 1 - u.
void CEllArc::Reverse() {
  CFPoint s = Vertex(4);
  CFPoint e = Vertex(6);
  SetVertex(4, e);
  SetVertex(6, s);
}

// ---------------------------------------------------------------------------
// Parameters and measures
// ---------------------------------------------------------------------------

double CEllArc::GetLengthXf(const CFTransform& t) const {
  const Rebuilt r = RebuildEllipse(t);
  // A quick estimate, not a measured length: a flat ellipse with semi-axes 10 and 0 comes out at
  // 44.4 for a full turn instead of 40. Use GetLength for measuring.
  return ApproximateArcLength(r.a, r.b, r.sweep);
}

double CEllArc::GetLength() const {
  // Rebuilding under the identity yields true semi-axes even if the stored diameters are not
  // square to each other.
  const Rebuilt r = RebuildEllipse(GetIdentityMatrix());
  return EllipseArcLength(r.a, r.b, r.rotation, r.start, r.sweep);
}

// Inverts PointAtParameter for points within 0.0001 of the arc. After a false result u must not be
// used, as it may hold a value beyond 1.
bool CEllArc::GetParameterOfPoint(const CFPoint& p, double& u) const {
  u = 0.0;
  CFPoint c;
  double a = 0.0;
  double b = 0.0;
  double phi = 0.0;
  double t0 = 0.0;
  double sweep = 0.0;
  OrientedAngles(c, a, b, phi, t0, sweep);
  int failed = 0;
  const double t = EllipseParameterOfPoint(c, a, b, phi, p, failed);
  if (failed != 0 || PointDistance(p, EllipsePoint(c, a, b, phi, t)) >= kArcOnEllipseTolerance)
    return false;
  // An arc without a sweep holds no parameter but 0/0.
  if (sweep == 0.0)
    return false;
  // Measures the angle from the start in the direction of travel. With the start at 350 degrees, a
  // sweep of 40 and a point at 10, the wrapped difference is 20 and u becomes 0.5.
  double delta = WrapArcAngle(sweep > 0.0 ? t - t0 : t0 - t);
  // The arc's own ends must not fall out by rounding: just before the start
  // counts as the start, just past the end as the end.
  if (delta > kTwoPi - kEndAngleTolerance)
    delta = 0.0;
  else if (delta > std::fabs(sweep) && delta < std::fabs(sweep) + kEndAngleTolerance)
    delta = std::fabs(sweep);
  u = delta / std::fabs(sweep);
  if (u < 0.0 || u > 1.0)
    return false;
  CFPoint at;
  // Going back from u to a point confirms the match, including the cases where the angle was
  // snapped to an end.
  PointAtParameter(at, u);
  return PointDistance(at, p) < kArcOnEllipseTolerance;
}

bool CEllArc::GetParameterAtPoint(double& parameter, const CFPoint& p) const {
  return GetParameterOfPoint(p, parameter);
}

bool CEllArc::IsInvalid() const {
  double start = 0.0;
  double sweep = 0.0;
  GetStartAndSweep(start, sweep);
  // The sweep is compared with its sign, so a failed reading with sweep 0 counts as invalid too.
  return sweep < kMinSweep;
}

void CEllArc::GetStartPoint(CFPoint& p) const {
  p = Vertex(4);
}

void CEllArc::GetEndPoint(CFPoint& p) const {
  p = Vertex(6);
}

void CEllArc::GetCenter(CFPoint& p) const {
  CFPoint v0 = Vertex(0);
  CFPoint v1 = Vertex(1);
  p = MidPoint(v0, v1);
}

bool CEllArc::PointAtParameter(CFPoint& p, double parameter) const {
  CFPoint c;
  double a = 0.0;
  double b = 0.0;
  double phi = 0.0;
  double t0 = 0.0;
  double sweep = 0.0;
  OrientedAngles(c, a, b, phi, t0, sweep);
  // The parameter is not clamped: values below 0 or above 1 continue along the same ellipse, which
  // the extension limits depend on.
  p = EllipsePoint(c, a, b, phi, t0 + sweep * parameter);
  return true;
}

bool CEllArc::DirectionAtParameter(CFPoint& direction, double parameter) const {
  CFPoint c;
  double a = 0.0;
  double b = 0.0;
  double phi = 0.0;
  double t0 = 0.0;
  double sweep = 0.0;
  OrientedAngles(c, a, b, phi, t0, sweep);
  // The derivative follows increasing angle, so it is turned round when the arc travels the other
  // way. Its length is not normalised.
  direction = EllipseDerivative(a, b, phi, t0 + sweep * parameter);
  if (sweep < 0.0)
    direction = CFPoint(-direction.x, -direction.y);
  return true;
}

// Expects a parameter between 0 and 1, which is not checked. For 0.4 the five points lie at 0,
// 0.2, 0.4, 0.7 and 1; both halves use the third, so they meet exactly.
bool CEllArc::SplitAtParameter(std::unique_ptr<CDrawObject>& first, std::unique_ptr<CDrawObject>& second,
                               double parameter) const {
  CFPoint p[5];
  PointAtParameter(p[0], 0.0);
  PointAtParameter(p[1], parameter / 2.0);
  PointAtParameter(p[2], parameter);
  PointAtParameter(p[3], parameter + (1.0 - parameter) / 2.0);
  PointAtParameter(p[4], 1.0);
  // The clones bring the axes and properties along, so only vertices 4-6 need replacing.
  first = Clone();
  second = Clone();
  for (int i = 0; i < 3; ++i) {
    first->SetVertex(4 + i, p[i]);
    second->SetVertex(4 + i, p[2 + i]);
  }
  return true;
}

double CEllArc::ExtendReach() const {
  double start = 0.0;
  double sweep = 0.0;
  GetStartAndSweep(start, sweep);
  // An arc without a sweep has nothing to extend by: no division by 0.
  if (sweep <= 0.0)
    return 0.0;
  // The reach at each end as a share of the sweep. A 90 degree arc gets 1.0, or 90 degrees per
  // end; a 180 degree arc gets 0.25, or 45 per end; both then cover 270. In either branch the
  // extended arc stays below a full turn, so its ends cannot overlap.
  return sweep < kPi ? (kPi - sweep) / sweep : (kTwoPi - sweep) / (2.0 * kTwoPi);
}

double CEllArc::GetMinExtendParameter(const CFRect& /*bounds*/) const {
  return -ExtendReach();
}

double CEllArc::GetMaxExtendParameter(const CFRect& /*bounds*/) const {
  return 1.0 + ExtendReach();
}

double CEllArc::GetCharacteristicSize() const {
  CFPoint c;
  double a = 0.0;
  double b = 0.0;
  double phi = 0.0;
  GetEllipseData(c, a, b, phi);
  // The sum of both semi-axes, unlike CEllipse, which answers with the smaller one.
  return a + b;
}

// ---------------------------------------------------------------------------
// Exploding and offsetting
// ---------------------------------------------------------------------------

void CEllArc::ExplodeXf(CDefinitionPtrArray* /*definitions*/, CDrawObjectArray& result,
                        const CFTransform& t) {
  const int n = GetSettingValues()->ExplodeEllipseToArcs;
  double start = 0.0;
  double sweep = 0.0;
  GetStartAndSweep(start, sweep);
  // The setting counts arcs for a full turn, and the arc gets its share of them. With 16, a sweep
  // of 90 degrees gives 4 and then 5 pieces, while 10 degrees gives 0 and then the minimum of 2.
  const double share = std::trunc(sweep / kTwoPi * n);
  int d = kArcDefaultExplodeArcs;
  // A negative, non-finite or huge share keeps the default of 16 and is never cast to int.
  if (std::isfinite(share) && share >= 0.0 && share < 1e6)
    d = share == 0.0 ? 2 : int(share) + 1;
  ExplodeToArcs(result, d);
  // The circular arcs are built in stored coordinates and transformed afterwards. The loop runs
  // over everything in the result, so objects already in it would be transformed as well.
  for (qsizetype i = 0; i < result.GetSize(); ++i)
    result[i]->Transform(t);
}

void CEllArc::ExplodeToArcs(CDrawObjectArray& result, int n) {
  if (n <= 0)
    return;
  auto add = [&](double from, double to) {
    CFPoint s;
    CFPoint m;
    CFPoint e;
    PointAtParameter(s, from);
    PointAtParameter(m, (from + to) / 2.0);
    PointAtParameter(e, to);
    auto arc = std::make_unique<CArc>(s, m, e, GetLayer(), m_color, m_width, GetDrawLineType());
    // Pieces of almost no length are dropped, so fewer than n arcs may be added.
    if (arc->GetLength() > kMinPieceLength)
      result.Add(std::move(arc));
  };
  // Whole steps counted, not summed: no sliver piece from rounding.
  int k = 0;
  for (; k + 1 < n; ++k)
    add(double(k) / n, double(k + 1) / n);
  const double u = double(k) / n;
  // The last piece runs to exactly 1.0. For n = 4 the loop adds the pieces up to 0.75 and this one
  // closes the arc.
  if (1.0 - u > kMinPieceLength)
    add(u, 1.0);
}

// Samples the offset at 11 parameters from 0 to 1 and lays a tensioned curve through them. Samples
// without an offset point are skipped, and fewer than three left give null.
std::unique_ptr<CDrawObject> CEllArc::Offset(double distance, double tolerance) const {
  std::vector<CFPoint> points;
  CFPoint p;
  for (int k = 0; k < kOffsetSteps; ++k) {
    if (OffsetPointAtParameter(p, double(k) / kOffsetSteps, distance))
      points.push_back(p);
  }
  if (OffsetPointAtParameter(p, 1.0, distance))
    points.push_back(p);
  if (points.size() < 3)
    return nullptr;
  auto curve = std::make_unique<CComplexCurve>(points, GetLayer(), m_color, m_width, GetDrawLineType());
  curve->SetCurveType(CComplexCurve::kTensioned);
  // A tolerance of 1.0 or more keeps the sampled points as they are, without refinement.
  if (tolerance < 1.0) {
    int inserted = 0;
    RefineOffsetCurve(*this, *curve, distance, tolerance, kArcOffsetRefineStep, inserted);
  }
  return curve;
}

bool CEllArc::GetPerpendicularFoot(CFPoint& foot, double& parameter, const CFPoint& p) const {
  return FootByOwnParameter(foot, parameter, p);
}
