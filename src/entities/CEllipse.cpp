// The ellipse entity: normalising, drawing in chords, hit tests, exact affine
// transforms, parameters, splitting into elliptical arcs and batch commands.
#include "entities/CEllipse.h"
#include "entities/EntityKinds.h"
#include "entities/ObjectProjection.h"

#include "config/Settings.h"
#include "config/ConfigServices.h"
#include "display/CWorldDC.h"
#include "entities/BatchCommandWriter.h"
#include "entities/CArc.h"
#include "entities/CComplexCurve.h"
#include "entities/CEllipticalArc.h"
#include "entities/DrawObjectArray.h"
#include "geometry/CurveLengths.h"
#include "geometry/EllipseConstruction.h"
#include "geometry/EllipseGeometry.h"
#include "geometry/GeomConstants.h"
#include "geometry/LinesArcs.h"
#include "util/CommandIds.h"

#include <algorithm>
#include <cmath>

// Keeps an ellipse as four vertices, the end points of two diameters, and derives centre, half
// axes and rotation from them on each request. Const queries read the stored vertices or a
// squared-up copy, whereas drawing, transforming and the four-arc explode first call Normalize,
// which rewrites vertices 2 and 3 in the entity itself. Parameters count a full turn as 0 to 1,
// and splitting turns parameter ranges into elliptical arcs through PointAtParameter. Exploding
// yields circular arcs, and offsetting yields a curve through sampled points.
IMPLEMENT_SERIAL(CEllipse, CDrawObject, 1, ClassCategory::entity);

std::unique_ptr<CDrawObject> EntityMakers::MakeEllipse() {
  return std::make_unique<CEllipse>();
}

namespace {

// Serves two scales: a parameter difference in SplitAtParameter and a length in the box test of
// ChordDistanceToPoint. Changing it affects both.
constexpr double kSplitTolerance = 0.00001;
constexpr double kMinArcChord = 0.001;
constexpr double kOnEllipseTolerance = 0.0001;
constexpr double kLengthFactor = 0.85;
constexpr int kDefaultExplodeArcs = 16;
constexpr double kOffsetStep = 0.01;

}  // namespace

// ---------------------------------------------------------------------------
// Helpers shared with the elliptical arc
// ---------------------------------------------------------------------------

bool EllipseFromTransformedDiameters(CFPoint& centre, double& a, double& b, double& rotation, CFPoint t0,
                                     CFPoint t1, CFPoint t2, CFPoint t3) {
  // An affine map turns perpendicular axes into conjugate diameters, which are in general no
  // longer perpendicular, so the true axes have to be worked out again. This happens before the
  // centre is known, so a, b and rotation are written whatever the return value.
  EllipseAxesFromConjugates(&a, &b, &rotation, t0, t1, t2, t3);
  if (IntersectLines(centre, t0, t1, t2, t3))
    return true;
  // With no intersection of the diameters, the middle of the first one still gives a usable
  // centre. The false result tells Transform not to rebuild the vertices from these axes.
  centre = MidPoint(t0, t1);
  return false;
}

double ChordDistanceToPoint(const std::vector<CFPoint>& polyline, const CFPoint& start, const CFPoint& p,
                            CFPoint& nearest) {
  // Seeding with the start point means an empty polyline still gives a defined distance and
  // nearest point.
  double best = PointDistance(start, p);
  nearest = start;
  // The chord joints count too: a point whose feet miss both chords at a joint
  // would otherwise be measured to the far side of the curve.
  for (const CFPoint& joint : polyline) {
    const double d = PointDistance(joint, p);
    if (d < best) {
      best = d;
      nearest = joint;
    }
  }
  for (size_t i = 0; i + 1 < polyline.size(); ++i) {
    CFPoint foot;
    ProjectPointOnSegment(foot, polyline[i], polyline[i + 1], p);
    // The foot is dropped when it falls beyond the ends of the chord; the joints measured above
    // already cover that case.
    if (!IsInSegmentBox(polyline[i], polyline[i + 1], foot, kSplitTolerance))
      continue;
    const double d = PointDistance(foot, p);
    if (d < best) {
      best = d;
      nearest = foot;
    }
  }
  return best;
}

// Tests each chord against the four sides of the rectangle and accepts a crossing only where both
// line parameters lie in 0..1. A polyline lying wholly inside crosses no side and gives false, so
// containment needs its own test.
bool PolylineCrossesRect(const std::vector<CFPoint>& polyline, const CFRect& r) {
  CFPoint corners[4];
  r.GetCorners(corners);
  for (size_t i = 0; i + 1 < polyline.size(); ++i) {
    for (int k = 0; k < 4; ++k) {
      CFPoint crossing;
      double ta = 0.0;
      double tb = 0.0;
      if (IntersectLines(crossing, polyline[i], polyline[i + 1], corners[k], corners[(k + 1) % 4], ta, tb) &&
          ta >= 0.0 && ta <= 1.0 && tb >= 0.0 && tb <= 1.0)
        return true;
    }
  }
  return false;
}

// ---------------------------------------------------------------------------
// Construction
// ---------------------------------------------------------------------------

CEllipse::CEllipse() = default;

// The points come in pairs: p0 and p1 end the first diameter, p2 and p3 the second. Layer precedes
// colour and width here but follows them in the base constructor.
CEllipse::CEllipse(const CFPoint& p0, const CFPoint& p1, const CFPoint& p2, const CFPoint& p3, int layer,
                   COLORREF color, int width, int lineType)
    : CEllipticCurve(color, width, layer, lineType) {
  for (const CFPoint& p : {p0, p1, p2, p3})
    AddVertex(p);
}

CEllipse::~CEllipse() = default;

std::unique_ptr<CDrawObject> CEllipse::Clone() const {
  auto copy = std::make_unique<CEllipse>();
  copy->Assign(this);
  return copy;
}

std::array<CFPoint, 4> CEllipse::AxisPoints() const {
  std::array<CFPoint, 4> v;
  for (int i = 0; i < 4; ++i)
    v[size_t(i)] = Vertex(i);
  return v;
}

// ---------------------------------------------------------------------------
// The ellipse's own operations
// ---------------------------------------------------------------------------

std::array<CFPoint, 4> CEllipse::NormalizedAxisPoints() const {
  std::array<CFPoint, 4> v = AxisPoints();
  const CFPoint c = MidPoint(v[0], v[1]);
  // Only the length of the second diameter is kept; its direction and midpoint are replaced. With
  // v[0]=(-5,0), v[1]=(5,0), v[2]=(1,3), v[3]=(1,-3), b is 3 and the new ends are (0,3) and
  // (0,-3).
  const double b = PointDistance(v[2], v[3]) / 2.0;
  RelativePolarPoint(v[2], c, v[1], b, kHalfPi);
  RelativePolarPoint(v[3], c, v[1], b, -kHalfPi);
  return v;
}

// Vertices 0 and 1 stay as they are, so repeating the call changes nothing beyond rounding. Const
// methods use NormalizedAxisPoints instead, which leaves the entity untouched.
void CEllipse::Normalize() {
  const std::array<CFPoint, 4> v = NormalizedAxisPoints();
  SetVertex(2, v[2]);
  SetVertex(3, v[3]);
}

void CEllipse::GetEllipseData(CFPoint& centre, double& a, double& b, double& rotation) const {
  const std::array<CFPoint, 4> v = AxisPoints();
  EllipseFromVertices(centre, a, b, rotation, v[0], v[1], v[2], v[3]);
}

// Returns the parameter only for points that lie on the curve; on false, u keeps its old value.
bool CEllipse::GetParameterOfPoint(const CFPoint& p, double& u) const {
  CFPoint c;
  double a = 0.0;
  double b = 0.0;
  double phi = 0.0;
  GetEllipseData(c, a, b, phi);
  int failed = 0;
  double t = EllipseParameterOfPoint(c, a, b, phi, p, failed);
  if (failed != 0)
    return false;
  // The angle alone would also exist for points off the curve, so it is turned back into a point
  // and compared with p.
  if (PointDistance(p, EllipsePoint(c, a, b, phi, t)) >= kOnEllipseTolerance)
    return false;
  // The angle may come back in -pi..pi: the lower half belongs to 0.5..1, not to |t|.
  if (t < 0.0)
    t += kTwoPi;
  u = t / kTwoPi;
  return true;
}

std::unique_ptr<CEllArc> CEllipse::MakeArc(double u1, double u2) const {
  CFPoint s;
  CFPoint m;
  CFPoint e;
  PointAtParameter(s, u1);
  PointAtParameter(m, (u1 + u2) / 2.0);
  PointAtParameter(e, u2);
  // Rejects nearly coincident ends, such as those from duplicate split parameters, and also a
  // range of a whole turn. Written as a negated comparison, it rejects a NaN distance too. Callers
  // must expect null.
  if (!(PointDistance(s, e) > kMinArcChord))
    return nullptr;
  const std::array<CFPoint, 4> v = AxisPoints();
  return std::make_unique<CEllArc>(v[0], v[1], v[2], v[3], s, m, e, GetLayer(), m_color, m_width,
                                   GetDrawLineType());
}

// ---------------------------------------------------------------------------
// Drawing
// ---------------------------------------------------------------------------

void CEllipse::DrawChords(CWorldDC* dc, const CFTransform& t) {
  if (dc == nullptr)
    return;
  // The axes must be perpendicular before the map; otherwise the mapped pairs would not be
  // conjugate diameters of this ellipse. Drawing therefore modifies the stored vertices.
  Normalize();
  std::array<CFPoint, 4> v = AxisPoints();
  for (CFPoint& p : v)
    TransformPoint(p, p, t);
  CFPoint centre;
  double a = 0.0;
  double b = 0.0;
  double phi = 0.0;
  // The result can be ignored because the centre is filled in on either outcome.
  EllipseFromTransformedDiameters(centre, a, b, phi, v[0], v[1], v[2], v[3]);
  const int n = dc->CurveSegmentCount(GetLengthXf(t), GetChordFactor(), 13);
  const double step = kTwoPi / n;
  CFPoint previous = EllipsePoint(centre, a, b, phi, 0.0);
  for (int k = 1; k * step < kTwoPi; ++k) {
    const CFPoint next = EllipsePoint(centre, a, b, phi, k * step);
    dc->DrawLine(previous, next, 0);
    previous = next;
  }
  // The last chord ends at exactly kTwoPi, so rounding in k * step cannot leave a gap. With n = 4
  // the loop draws three chords and this line the fourth.
  dc->DrawLine(previous, EllipsePoint(centre, a, b, phi, kTwoPi), 0);
}

int CEllipse::CurveVertexCount() const {
  return 4;
}

int CEllipse::FirstCurveVertex() const {
  return 0;
}

// ---------------------------------------------------------------------------
// Hit tests and transforms
// ---------------------------------------------------------------------------

void CEllipse::Transform(const CFTransform& t) {
  Normalize();
  std::array<CFPoint, 4> v = AxisPoints();
  for (CFPoint& p : v)
    TransformPoint(p, p, t);
  CFPoint centre;
  double a = 0.0;
  double b = 0.0;
  double phi = 0.0;
  // On success the vertices become the ends of the new true axes, so under a shear vertex 0 need
  // not be the image of the old vertex 0. On failure the plainly mapped points are stored.
  if (EllipseFromTransformedDiameters(centre, a, b, phi, v[0], v[1], v[2], v[3])) {
    v[0] = EllipsePoint(centre, a, b, phi, 0.0);
    v[1] = EllipsePoint(centre, a, b, phi, kPi);
    v[2] = EllipsePoint(centre, a, b, phi, kHalfPi);
    v[3] = EllipsePoint(centre, a, b, phi, kThreeHalfPi);
  }
  for (int i = 0; i < 4; ++i)
    SetVertex(i, v[size_t(i)]);
}

// ---------------------------------------------------------------------------
// Polylines, extents and batch commands
// ---------------------------------------------------------------------------

int CEllipse::GetPolylineXf(std::vector<CFPoint>& points, const CFTransform& t, int segments) const {
  std::array<CFPoint, 4> v = NormalizedAxisPoints();
  for (CFPoint& p : v)
    TransformPoint(p, p, t);
  const double a = PointDistance(v[0], v[1]) / 2.0;
  const double b = PointDistance(v[2], v[3]) / 2.0;
  const CFPoint c = MidPoint(v[0], v[1]);
  const double theta = PointAngle(c, v[1]);
  // Without segments nothing is appended, yet the result is still 1.
  if (segments <= 0)
    return 1;
  const double cs = std::cos(theta);
  const double sn = std::sin(theta);
  auto at = [&](double x, double y) { return CFPoint(c.x + x * cs - y * sn, c.y + x * sn + y * cs); };
  points.push_back(at(a, 0.0));
  // Running up to and including segments gives segments + 1 points, the last closing the curve on
  // the first. ExplodeToArcs relies on that extra point.
  for (int k = 1; k <= segments; ++k) {
    const double angle = kTwoPi * k / segments;
    points.push_back(at(a * std::cos(angle), b * std::sin(angle)));
  }
  return 1;
}

void CEllipse::GetExtentsXf(CFRect& r, const CFTransform& t) const {
  ChordExtentsXf(r, t, 0, 1);
}

int CEllipse::WriteBatchCommands(BatchCommandWriter& writer) const {
  WriteBatchProperties(writer);
  writer.WriteCommand(CommandIds::kEP);
  for (const CFPoint& v : AxisPoints())
    writer.WritePoint(v);
  return 1;
}

// ---------------------------------------------------------------------------
// Parameters and measures
// ---------------------------------------------------------------------------

double CEllipse::GetLengthXf(const CFTransform& t) const {
  std::array<CFPoint, 4> v = NormalizedAxisPoints();
  for (CFPoint& p : v)
    TransformPoint(p, p, t);
  // A cheap estimate from the mapped diameters, used by DrawChords to choose its chord count.
  // GetLength computes the perimeter instead.
  return kLengthFactor * (PointDistance(v[0], v[1]) + PointDistance(v[2], v[3]));
}

bool CEllipse::GetParameterAtPoint(double& parameter, const CFPoint& p) const {
  return GetParameterOfPoint(p, parameter);
}

double CEllipse::GetLength() const {
  CFPoint c;
  double a = 0.0;
  double b = 0.0;
  double phi = 0.0;
  GetEllipseData(c, a, b, phi);
  return EllipsePerimeter(a, b);
}

double CEllipse::GetArea() const {
  const std::array<CFPoint, 4> v = AxisPoints();
  return kPi * (PointDistance(v[0], v[1]) / 2.0) * (PointDistance(v[2], v[3]) / 2.0);
}

void CEllipse::GetCenter(CFPoint& p) const {
  const std::array<CFPoint, 4> v = AxisPoints();
  p = MidPoint(v[0], v[1]);
}

bool CEllipse::PointAtParameter(CFPoint& p, double parameter) const {
  CFPoint c;
  double a = 0.0;
  double b = 0.0;
  double phi = 0.0;
  GetEllipseData(c, a, b, phi);
  p = EllipsePoint(c, a, b, phi, kTwoPi * parameter);
  return true;
}

bool CEllipse::DirectionAtParameter(CFPoint& direction, double parameter) const {
  CFPoint c;
  double a = 0.0;
  double b = 0.0;
  double phi = 0.0;
  GetEllipseData(c, a, b, phi);
  // The derivative is taken at the angle, with no factor of kTwoPi applied for the 0..1 parameter,
  // so rely on its direction and not its length. The centre has no influence on it.
  direction = EllipseDerivative(a, b, phi, kTwoPi * parameter);
  return true;
}

bool CEllipse::SplitAtParameter(std::unique_ptr<CDrawObject>& first, std::unique_ptr<CDrawObject>& second,
                                double parameter) const {
  // Both outputs are cleared first, so a refused split leaves them null and not holding older
  // objects.
  first.reset();
  second.reset();
  if (std::fabs(parameter) <= kSplitTolerance)
    return false;
  const std::array<CFPoint, 4> v = AxisPoints();
  auto piece = [&](double u1, double u2) {
    CFPoint s;
    CFPoint m;
    CFPoint e;
    PointAtParameter(s, u1);
    PointAtParameter(m, u1 + (u2 - u1) / 2.0);
    PointAtParameter(e, u2);
    return std::make_unique<CEllArc>(v[0], v[1], v[2], v[3], s, m, e, GetLayer(), m_color, m_width,
                                     GetDrawLineType());
  };
  // A parameter of 0.25 gives pieces 0..0.25 and 0.25..1, with middle points at 0.125 and 0.625.
  first = piece(0.0, parameter);
  second = piece(parameter, 1.0);
  return true;
}

int CEllipse::SplitAtParameters(CDrawObjectArray& result, const std::vector<double>& parameters) const {
  std::vector<double> sorted = parameters;
  // The arcs join neighbouring parameters, so the order matters; the caller's vector stays
  // unsorted.
  std::sort(sorted.begin(), sorted.end());
  if (sorted.size() == 1) {
    std::unique_ptr<CDrawObject> first;
    std::unique_ptr<CDrawObject> second;
    if (SplitAtParameter(first, second, sorted[0]))
      result.Add(std::move(first));
  } else if (sorted.size() > 1) {
    // Tracks the share of the turn not yet covered. For 0.2, 0.5, 0.9 the arcs are 0.2..0.5 and
    // 0.5..0.9, rest falls to 0.3, and the closing arc runs 0.9..1.2, past the start point.
    double rest = 1.0;
    for (size_t i = 0; i + 1 < sorted.size(); ++i) {
      if (std::unique_ptr<CEllArc> arc = MakeArc(sorted[i], sorted[i + 1]))
        result.Add(std::move(arc));
      rest -= std::fabs(sorted[i + 1] - sorted[i]);
    }
    if (std::unique_ptr<CEllArc> arc = MakeArc(sorted.back(), sorted.back() + rest))
      result.Add(std::move(arc));
  }
  // Counts everything in the array, including entries that were there before the call.
  return int(result.GetSize());
}

double CEllipse::GetCharacteristicSize() const {
  CFPoint c;
  double a = 0.0;
  double b = 0.0;
  double phi = 0.0;
  GetEllipseData(c, a, b, phi);
  return a < b ? a : b;
}

// ---------------------------------------------------------------------------
// Exploding and offsetting
// ---------------------------------------------------------------------------

void CEllipse::ExplodeXf(CDefinitionPtrArray* /*definitions*/, CDrawObjectArray& result,
                         const CFTransform& t) {
  int n = GetSettingValues()->ExplodeEllipseToArcs;
  if (n <= 0)
    n = kDefaultExplodeArcs;
  // The arcs are built in the ellipse's own coordinates and mapped afterwards. The loop covers the
  // whole array, so entries already in it are transformed as well.
  ExplodeToArcs(result, n);
  for (qsizetype i = 0; i < result.GetSize(); ++i)
    result[i]->Transform(t);
}

void CEllipse::ExplodeToArcs(CDrawObjectArray& result, int n) {
  // A failed four-centre construction has added nothing yet, so the general method can take over.
  if (n == 4 && ExplodeFourCentre(result))
    return;
  std::vector<CFPoint> q;
  // Each arc needs a start, middle and end and shares its end with the next. For n = 16 there are
  // 32 segments and 33 points, and the last arc uses points 30, 31 and 32.
  GetPolylineXf(q, GetIdentityMatrix(), 2 * n);
  for (int i = 1; i <= n && size_t(2 * i) < q.size(); ++i)
    result.Add(std::make_unique<CArc>(q[size_t(2 * i - 2)], q[size_t(2 * i - 1)], q[size_t(2 * i)],
                                      GetLayer(), m_color, m_width, GetDrawLineType()));
}

bool CEllipse::ExplodeFourCentre(CDrawObjectArray& result) {
  Normalize();
  CFPoint c;
  double a = 0.0;
  double b = 0.0;
  double phi = 0.0;
  GetEllipseData(c, a, b, phi);
  CFPoint pa;
  CFPoint pa2;
  CFPoint pb;
  PolarPoint(pa, c, a, phi + kPi);
  PolarPoint(pa2, c, a, phi);
  PolarPoint(pb, c, b, phi + kHalfPi);
  CFPoint d;
  // Shortens the line from pa to pb by a - b. For a = 5, b = 3 it is 5.831 long, so d lies 3.831
  // from pa and m half of that, 1.915.
  RelativePolarPoint(d, pa, pb, PointDistance(pa, pb) - (a - b), 0.0);
  CFPoint normal;
  UnitNormal(normal, pa, pb);
  const CFPoint m = MidPoint(pa, d);
  const CFPoint far = m + MultiplyPoint(normal, 100.0);
  CFPoint k1;
  CFPoint k2;
  // The perpendicular through m cuts the two axes at the arc centres. In the same example, with pa
  // at (-5,0), k1 is about (-2.77,0) and k2 about (0,-4.61), giving r1 = 2.23 and r2 = 7.61.
  if (!IntersectLines(k1, pa, c, m, far) || !IntersectLines(k2, pb, c, m, far))
    return false;
  const double r1 = PointDistance(k1, pa);
  const double r2 = PointDistance(k2, pb);
  CFPoint t1;
  // The joint lies on the line through both centres, where r2 equals r1 plus their distance (7.61
  // = 2.23 + 5.38), so the arcs meet without a kink.
  RelativePolarPoint(t1, k1, k2, r1, kPi);
  const CFPoint k1Mirror(2.0 * c.x - k1.x, 2.0 * c.y - k1.y);
  CFPoint t2;
  RelativePolarPoint(t2, k2, k1Mirror, r2, 0.0);
  // The mirror in the first axis.
  const double axisAngle = PointAngle(pa, c);
  // The order matters: move the centre to the origin, turn the axis onto x, flip y, then undo the
  // turn and the move.
  CFTransform h;
  h.TranslateXY(-c.x, -c.y);
  h.Rotate(-axisAngle);
  h.Scale(1.0, -1.0);
  h.Rotate(axisAngle);
  h.TranslateXY(c.x, c.y);
  const CFPoint ht1 = [&] {
    CFPoint p;
    TransformPoint(p, t1, h);
    return p;
  }();
  const CFPoint ht2 = [&] {
    CFPoint p;
    TransformPoint(p, t2, h);
    return p;
  }();
  const CFPoint hb = [&] {
    CFPoint p;
    TransformPoint(p, pb, h);
    return p;
  }();
  const int layer = GetLayer();
  const int lineType = GetDrawLineType();
  result.Add(std::make_unique<CArc>(t2, pb, t1, layer, m_color, m_width, lineType));
  result.Add(std::make_unique<CArc>(t1, pa, ht1, layer, m_color, m_width, lineType));
  result.Add(std::make_unique<CArc>(ht1, hb, ht2, layer, m_color, m_width, lineType));
  result.Add(std::make_unique<CArc>(ht2, pa2, t2, layer, m_color, m_width, lineType));
  return true;
}

std::unique_ptr<CDrawObject> CEllipse::Offset(double distance, double /*tolerance*/) const {
  std::vector<CFPoint> points;
  CFPoint p;
  // Counting steps instead of adding 0.01 a hundred times: the same samples
  // without a stray one just below 1.
  for (int k = 0; k * kOffsetStep < 1.0 - 1e-9; ++k) {
    // Samples that cannot be offset are left out, and fewer than three remaining points give null.
    if (OffsetPointAtParameter(p, k * kOffsetStep, distance))
      points.push_back(p);
  }
  if (OffsetPointAtParameter(p, 1.0, distance))
    points.push_back(p);
  if (points.size() < 3)
    return nullptr;
  auto curve = std::make_unique<CComplexCurve>(points, GetLayer(), m_color, m_width, GetDrawLineType());
  curve->SetCurveType(CComplexCurve::kTensioned);
  return curve;
}

bool CEllipse::GetPerpendicularFoot(CFPoint& foot, double& parameter, const CFPoint& p) const {
  return FootByOwnParameter(foot, parameter, p);
}
