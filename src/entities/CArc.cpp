// The arc entity: arc data with its cache, parameters, lengths, splitting,
// extending and offsetting, hit distance, property list and batch commands.
// Drawing, polylines and extents are in ArcCircleDisplay.cpp.
#include "entities/CArc.h"
#include "entities/EntityKinds.h"
#include "entities/ObjectProjection.h"
#include "geometry/Point3D.h"
#include "entities/EntityUnitText.h"

#include "config/Settings.h"
#include "config/ValueText.h"
#include "entities/ArcObjectPrimitives.h"
#include "entities/BatchCommandWriter.h"
#include "entities/CEllipse.h"
#include "entities/CEllipticalArc.h"
#include "entities/CLine.h"
#include "entities/SnapCandidates.h"
#include "entities/DrawObjectContext.h"
#include "geometry/CircleConstructions.h"
#include "geometry/GeomConstants.h"
#include "geometry/LinesArcs.h"
#include "geometry/ScalarMath.h"
#include "util/CommandIds.h"
#include "util/DelimitedFields.h"
#include "util/NumberText.h"
#include "util/UtilServices.h"

#include <cmath>

IMPLEMENT_SERIAL(CArc, CDrawObject, 1, ClassCategory::entity);

std::unique_ptr<CDrawObject> EntityMakers::MakeArc() {
  return std::make_unique<CArc>();
}

namespace {

// A point farther than this from vertex 0 at the counter-clockwise start angle
// means the counter-clockwise pair began at vertex 2.
constexpr double kStartMatchTolerance = 1e-5;
// Compared with the sum c in CircleFrom3Points, which equals four times the squared area of the
// triangle. It is therefore a length to the fourth power, not a distance.
constexpr double kCollinearProductTolerance = 1e-21;
// Measured in arc parameter, not in height: Point3DAtParameter uses it to decide that a parameter
// falls on one of the three vertices.
constexpr double kElevationTolerance = 1e-4;
constexpr double kBreakStartTolerance = 1e-6;

CFPoint PointOnCircle(const CFPoint& center, double radius, double angle) {
  return {center.x + radius * std::cos(angle), center.y + radius * std::sin(angle)};
}

// Counter-clockwise start and sweep of the three points; false without a centre.
bool CounterClockwiseArc(const CFPoint& p0, const CFPoint& p1, const CFPoint& p2, CFPoint& center, double& radius,
                         double& sweep) {
  // On false, radius and sweep keep the caller's values. The start angle is dropped because the
  // callers need only the size of the arc, not where it begins.
  if (!CircleCenter3Points(center, p0, p1, p2))
    return false;
  radius = PointDistance(center, p0);
  double start = 0.0;
  ArcStartAndSweep(start, sweep, center, p0, p1, p2);
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------
// Construction and copies
// ---------------------------------------------------------------------------

CArc::CArc() = default;

// The points are given in order along the arc, and that order fixes its direction. The cache is
// marked invalid, so the first GetArcData works from these vertices.
CArc::CArc(const CFPoint& start, const CFPoint& middle, const CFPoint& end, int layer, COLORREF color, int width,
           int lineType)
    : CDrawObject(color, width, layer, lineType) {
  AddVertex(start);
  AddVertex(middle);
  AddVertex(end);
  m_cacheValid = 0;
}

CArc::~CArc() = default;

CArc& CArc::CopyFrom(const CArc& other) {
  if (&other == this)
    return *this;
  // The cache members are copied after Assign, so they end up as the other arc has them whatever
  // Assign does to them. The valid flag must travel with the values it vouches for.
  Assign(&other);
  m_cacheValid = other.m_cacheValid;
  m_collinear = other.m_collinear;
  m_center = other.m_center;
  m_radius = other.m_radius;
  m_startAngle = other.m_startAngle;
  m_sweep = other.m_sweep;
  return *this;
}

std::unique_ptr<CDrawObject> CArc::Clone() const {
  auto arc = std::make_unique<CArc>();
  arc->CopyFrom(*this);
  return arc;
}

std::unique_ptr<CDrawObject> CArc::CloneTransformed(const CFTransform& t) const {
  // An uneven scale turns a circle into an ellipse, while three scaled points would still define a
  // circle. The elliptical copy is therefore made first and then transformed. Without one, when
  // the setting is off, the base class handles the copy.
  if (t.IsNonUniformScale()) {
    if (std::unique_ptr<CDrawObject> copy = MakeEllipticalArc()) {
      copy->Transform(t);
      return copy;
    }
  }
  return CDrawObject::CloneTransformed(t);
}

std::unique_ptr<CDrawObject> CArc::MakeEllipticalArc() const {
  if (GetSettingValues()->ScaleArcToEllipticalArc == 0)
    return nullptr;
  // Read on a copy so that this arc's cache stays as it is.
  CArc arc;
  arc.CopyFrom(*this);
  CFPoint c;
  double r = 0.0;
  double start = 0.0;
  double sweep = 0.0;
  arc.GetArcData(c, r, start, sweep);
  // The axis points of a circle are already its true axes, and its own
  // vertices lie on it: no reduction or projection is needed.
  const CFPoint a1 = c + CFPoint(r, 0.0);
  const CFPoint a2 = c - CFPoint(r, 0.0);
  const CFPoint b1 = c + CFPoint(0.0, r);
  const CFPoint b2 = c - CFPoint(0.0, r);
  // Within 0.01 radian of a full turn, about 0.57 degrees, the result is a closed ellipse and the
  // three vertices are dropped.
  if (std::fabs(sweep) >= kTwoPi - 0.01)
    return std::make_unique<CEllipse>(a1, a2, b1, b2, GetLayer(), m_color, m_width, m_lineType);
  CFPoint v[3];
  for (int i = 0; i < 3; ++i)
    v[i] = Vertex(i);
  return std::make_unique<CEllArc>(a1, a2, b1, b2, v[0], v[1], v[2], GetLayer(), m_color, m_width,
                                   m_lineType);
}

// The arc data derive from the vertices just as the extents do, so both are discarded together. A
// change of vertices that does not come through here would leave GetArcData returning the old
// circle.
void CArc::InvalidateExtents() {
  CDrawObject::InvalidateExtents();
  m_cacheValid = 0;
  m_collinear = 0;
}

// ---------------------------------------------------------------------------
// Arc data
// ---------------------------------------------------------------------------

bool CArc::GetArcData(CFPoint& center, double& radius, double& start, double& sweep) const {
  // The cached values are returned without looking at the vertices, so the flag may be set only
  // while they match.
  if (m_cacheValid != 0) {
    center = m_center;
    radius = m_radius;
    start = m_startAngle;
    sweep = m_sweep;
    return 1;
  }
  CFPoint p0 = Vertex(0);
  CFPoint p1 = Vertex(1);
  CFPoint p2 = Vertex(2);
  CFPoint c;
  // Without a centre only center is written, as the origin; radius, start and sweep keep the
  // caller's values. The cache stays invalid, so the next call tries again.
  if (!CircleCenter3Points(c, p0, p1, p2)) {
    center = CFPoint();
    return 0;
  }
  const double r = PointDistance(c, p0);
  double a = 0.0;
  double s = 0.0;
  ArcStartAndSweep(a, s, c, p0, p1, p2);
  // The pair is turned round so that start belongs to vertex 0 and start + sweep to vertex 2; a
  // clockwise arc gets a negative sweep. With vertices at 90, 45 and 0 degrees on a unit circle,
  // the counter-clockwise pair is 0 and 90. The point at 0 is 1.41 away from vertex 0, so the pair
  // becomes 90 and -90.
  if (PointDistance(PointOnCircle(c, r, a), p0) > kStartMatchTolerance) {
    a += s;
    s = -s;
  }
  m_center = c;
  m_radius = r;
  m_startAngle = a;
  m_sweep = s;
  m_cacheValid = 1;
  center = c;
  radius = r;
  start = a;
  sweep = s;
  return 1;
}

// Returns 0 on success and 1 for collinear points, the reverse of the bool methods here. It also
// records the outcome in m_collinear, even though it is const, and DistanceToPoint reads that mark
// straight after the call. For collinear points center and radius are left untouched.
int CArc::CircleFrom3Points(const CFPoint& p1, const CFPoint& p2, const CFPoint& p3, CFPoint& center,
                            double& radius) const {
  m_collinear = 0;
  const double d1 = DotProduct(p2 - p1, p3 - p1);
  const double d2 = DotProduct(p1 - p2, p3 - p2);
  const double d3 = DotProduct(p1 - p3, p2 - p3);
  const double c1 = d2 * d3;
  const double c2 = d3 * d1;
  const double c3 = d1 * d2;
  const double c = c1 + c2 + c3;
  if (std::fabs(c) < kCollinearProductTolerance) {
    m_collinear = 1;
    return 1;
  }
  // The centre is a weighted mean of the corners. For (0,0), (2,0) and (0,2), d1 is 0 and d2 and
  // d3 are 4, so c1 = c = 16 and c2 = c3 = 0. That gives 16 * 2 / 32 = 1 for both x and y, the
  // centre (1,1).
  center = CFPoint(((c2 + c3) * p1.x + (c3 + c1) * p2.x + (c1 + c2) * p3.x) / (2.0 * c),
                   ((c2 + c3) * p1.y + (c3 + c1) * p2.y + (c1 + c2) * p3.y) / (2.0 * c));
  radius = PointDistance(p1, center);
  return 0;
}

void CArc::GetCenter(CFPoint& p) const {
  CFPoint p0 = Vertex(0);
  CFPoint p1 = Vertex(1);
  CFPoint p2 = Vertex(2);
  CircleCenter3Points(p, p0, p1, p2);
}

double CArc::GetRadius() const {
  CFPoint c;
  GetCenter(c);
  CFPoint p0 = Vertex(0);
  return PointDistance(p0, c);
}

// Signed, in radians: positive counter-clockwise, negative clockwise, and 0 when the points have
// no centre.
double CArc::GetSweep() const {
  CFPoint c;
  double r = 0.0;
  double a = 0.0;
  double s = 0.0;
  return GetArcData(c, r, a, s) ? s : 0.0;
}

double CArc::GetAngle() const {
  return GetSweep();
}

bool CArc::IsClockwise() const {
  CFPoint p0 = Vertex(0);
  CFPoint p1 = Vertex(1);
  CFPoint p2 = Vertex(2);
  const CFPoint u = p0 - p1;
  const CFPoint v = p2 - p1;
  // The cross product is taken at the middle vertex. For (1,0), (0.7,0.7), (0,1) it is 0.3 * 0.3 -
  // 0.7 * 0.7 = -0.4, so the arc is counter-clockwise. Collinear points give 0 and count as
  // clockwise.
  return u.x * v.y - u.y * v.x >= 0.0;
}

// ---------------------------------------------------------------------------
// Points, parameters, lengths
// ---------------------------------------------------------------------------

bool CArc::PointAtParameter(CFPoint& p, double parameter) const {
  CFPoint c;
  double r = 0.0;
  double a = 0.0;
  double s = 0.0;
  if (!GetArcData(c, r, a, s))
    return false;
  // Parameter 0 is vertex 0 and 1 is vertex 2, and the signed sweep sets the way round. Values
  // outside 0 to 1 run on along the same circle, which ExtendStart and ExtendEnd rely on.
  p = PointOnCircle(c, r, a + s * parameter);
  return true;
}

bool CArc::DirectionAtParameter(CFPoint& direction, double parameter) const {
  CFPoint c;
  double r = 0.0;
  double a = 0.0;
  double s = 0.0;
  if (!GetArcData(c, r, a, s))
    return false;
  const double angle = a + s * parameter;
  // This is the derivative by the parameter, not a unit vector: its length is the arc length r *
  // |s|. The sign of s makes it point from vertex 0 towards vertex 2.
  direction = CFPoint(-std::sin(angle) * r * s, std::cos(angle) * r * s);
  return true;
}

void GetArcMidPoint(CDrawObject& object, CFPoint& p) {
  // Vertex 1 stands in when there are no arc data. Otherwise the point is computed, because vertex
  // 1 may lie anywhere between the ends.
  p = object.Vertex(1);
  CFPoint c;
  double r = 0.0;
  double a = 0.0;
  double s = 0.0;
  if (object.GetArcData(c, r, a, s))
    p = PointOnCircle(c, r, a + s * 0.5);
}

double CArc::GetLength() const {
  return GetLengthXf(GetIdentityMatrix());
}

// The vertices are transformed first and a circle is fitted through the results. Under an uneven
// scale this is the length of the circular arc through the moved points, not of the elliptical
// curve. Points without a centre give 0.
double CArc::GetLengthXf(const CFTransform& t) const {
  CFPoint p[3];
  for (int i = 0; i < 3; ++i) {
    p[i] = Vertex(i);
    TransformPoint(p[i], p[i], t);
  }
  CFPoint c;
  double r = 0.0;
  double s = 0.0;
  if (!CounterClockwiseArc(p[0], p[1], p[2], c, r, s))
    return 0.0;
  return r * s;
}

double CArc::GetArea() const {
  CFPoint p[3];
  for (int i = 0; i < 3; ++i)
    p[i] = Vertex(i);
  CFPoint c;
  double r = 0.0;
  double s = 0.0;
  if (!CounterClockwiseArc(p[0], p[1], p[2], c, r, s))
    return 0.0;
  // The area of the sector between the arc and its centre, not of the segment cut off by the
  // chord. A radius of 2 and a quarter turn give 4 * pi * 0.25 = pi.
  return r * r * kPi * (s / kTwoPi);
}

bool CArc::GetParameterAtPoint(double& parameter, const CFPoint& p) const {
  // The distance along the arc to the radial projection of the point, over
  // the length; an arc without arc data has its only parameter at 0.
  parameter = 0.0;
  CFPoint c;
  double r = 0.0;
  double a = 0.0;
  double s = 0.0;
  if (!GetArcData(c, r, a, s) || s == 0.0)
    return true;
  // The angle is measured in the direction of travel and brought into one positive turn, so the
  // range PointAngle uses does not matter. For start 0, sweep -90 and a point at 270 degrees, 270
  // becomes -270, then 90, and the parameter is 1.
  double turn = PointAngle(c, p) - a;
  if (s < 0.0)
    turn = -turn;
  turn = std::fmod(turn, kTwoPi);
  if (turn < 0.0)
    turn += kTwoPi;
  // A point off the sweep gives a value above 1 rather than a negative one. On a quarter arc, a
  // point one degree before the start gives 359 / 90, about 3.99.
  parameter = turn / std::fabs(s);
  return true;
}

bool CArc::ParameterAtDistance(double& parameter, double distance, double tolerance) const {
  const double length = GetLength();
  // A distance slightly past the end is accepted within the tolerance and is not clamped, so the
  // parameter can come out just above 1.
  if (distance < 0.0 || distance > length + tolerance)
    return false;
  // A zero-length arc has its only point at 0, not 0/0.
  parameter = length > 0.0 ? distance / length : 0.0;
  return true;
}

bool CArc::Point3DAtParameter(Point3D& p, double parameter) const {
  CFPoint xy;
  if (!PointAtParameter(xy, parameter))
    xy = CFPoint();
  Point3D v0;
  Point3D v1;
  Point3D v2;
  Get3DVertex(v0, 0);
  Get3DVertex(v1, 1);
  Get3DVertex(v2, 2);
  double tm = 0.0;
  // The height changes in two linear stretches that meet at the parameter of vertex 1, which need
  // not be 0.5. With tm = 0.25 and heights 0, 4 and 10, parameter 0.5 gives 4 + 6 * 0.25 / 0.75 =
  // 6. Beyond the ends, outside the tolerance, z stays 0.
  if (!GetParameterAtPoint(tm, CFPoint(v1.x, v1.y)))
    return false;
  const double t = parameter;
  double z = 0.0;
  if (std::fabs(t) < kElevationTolerance)
    z = v0.z;
  else if (std::fabs(t - tm) < kElevationTolerance)
    z = v1.z;
  else if (std::fabs(t - 1.0) < kElevationTolerance)
    z = v2.z;
  else if (t > 0.0 && t < tm)
    z = v0.z + (v1.z - v0.z) * t / tm;
  else if (t > tm && t < 1.0)
    z = v1.z + (v2.z - v1.z) * (t - tm) / (1.0 - tm);
  p = {xy.x, xy.y, z};
  return true;
}

int CArc::GetPolyline3DXf(std::vector<Point3D>& points, int option, const CFTransform& t) const {
  // The option is the number of equal parameter steps. Points are appended to what the vector
  // already holds, and an option below 1 adds nothing.
  if (option < 1)
    return 0;
  const double step = 1.0 / option;
  const bool elevated = HasAny3DPoint();
  for (double u = 0.0; u <= 1.0; u += step) {
    if (elevated) {
      Point3D p;
      Point3DAtParameter(p, u);
      points.push_back(TransformPoint3D(p.x, p.y, p.z, t));
    } else {
      CFPoint p;
      PointAtParameter(p, u);
      TransformPoint(p, p, t);
      points.push_back({p.x, p.y, 0.0});
    }
  }
  return 1;
}

// ---------------------------------------------------------------------------
// Split, extend, offset
// ---------------------------------------------------------------------------

bool CArc::SplitAtParameter(std::unique_ptr<CDrawObject>& first, std::unique_ptr<CDrawObject>& second,
                            double parameter) const {
  const double t = parameter;
  CFPoint q[5];
  // Each part needs a middle vertex of its own, so five points are taken and the third is shared.
  // A split at 0.4 uses 0, 0.2, 0.4, 0.7 and 1: the first part gets the first three, the second
  // part the last three.
  const double at[5] = {0.0, t / 2.0, t, t + (1.0 - t) / 2.0, 1.0};
  for (int i = 0; i < 5; ++i)
    PointAtParameter(q[i], at[i]);
  first = Clone();
  second = Clone();
  for (int i = 0; i < 3; ++i) {
    first->SetVertex(i, q[i]);
    second->SetVertex(i, q[i + 2]);
  }
  return true;
}

std::unique_ptr<CDrawObject> CArc::ExtendStart(double parameter) const {
  // A parameter past the far end is handed to ExtendEnd, which does the same in reverse; the two
  // conditions exclude each other, so the calls cannot loop. Between 0 and 1 the result is a plain
  // copy, so extending does not shorten an arc.
  if (parameter > 1.0)
    return ExtendEnd(parameter);
  auto arc = Clone();
  if (parameter < 0.0) {
    CFPoint p;
    PointAtParameter(p, parameter);
    arc->SetVertex(0, p);
  }
  return arc;
}

std::unique_ptr<CDrawObject> CArc::ExtendEnd(double parameter) const {
  if (parameter < 0.0)
    return ExtendStart(parameter);
  auto arc = Clone();
  if (parameter > 1.0) {
    CFPoint p;
    PointAtParameter(p, parameter);
    arc->SetVertex(2, p);
  }
  return arc;
}

std::unique_ptr<CDrawObject> CArc::Offset(double distance, double /*tolerance*/) const {
  CFPoint c;
  double r = 0.0;
  double a = 0.0;
  double s = 0.0;
  if (!GetArcData(c, r, a, s))
    return nullptr;
  // A positive distance moves the arc to the left of its direction of travel, which is towards the
  // centre when counter-clockwise. With radius 10 and distance 2 the new radius is 8
  // counter-clockwise and 12 clockwise.
  const double radius = s >= 0.0 ? r - distance : r + distance;
  auto arc = Clone();
  for (int i = 0; i < 3; ++i) {
    CFPoint v = Vertex(i);
    CFPoint moved;
    RelativePolarPoint(moved, c, v, radius, 0.0);
    arc->SetVertex(i, moved);
  }
  return arc;
}

double CArc::GetMinExtendParameter(const CFRect& /*bounds*/) const {
  CFPoint c;
  double r = 0.0;
  double a = 0.0;
  double s = 0.0;
  if (!GetArcData(c, r, a, s))
    return 0.0;
  // The bounds are ignored and the limit follows from the unused part of the circle. A quarter arc
  // gives -0.375, which is 33.75 degrees before its start; a full turn leaves 0.
  return -((kTwoPi - std::fabs(s)) * 0.5 / kTwoPi);
}

double CArc::GetMaxExtendParameter(const CFRect& /*bounds*/) const {
  CFPoint c;
  double r = 0.0;
  double a = 0.0;
  double s = 0.0;
  if (!GetArcData(c, r, a, s))
    return 1.0;
  // The mirror of GetMinExtendParameter: a quarter arc gives 1.375. Extended to both limits it
  // covers 157.5 degrees, and no sweep up to a full turn grows past one.
  return 1.0 + (kTwoPi - std::fabs(s)) * 0.5 / kTwoPi;
}

double CArc::GetCharacteristicSize() const {
  CFPoint c;
  double r = 0.0;
  double a = 0.0;
  double s = 0.0;
  return GetArcData(c, r, a, s) ? r : 1.0;
}

// ---------------------------------------------------------------------------
// Hit tests and vertices
// ---------------------------------------------------------------------------

double CArc::DistanceToPoint(const CFPoint& p, CFPoint& nearest) const {
  CFPoint p0 = Vertex(0);
  CFPoint p1 = Vertex(1);
  CFPoint p2 = Vertex(2);
  CFPoint c;
  double r = 0.0;
  // This call must come first, because it sets the m_collinear mark tested next as well as the
  // centre.
  CircleFrom3Points(p0, p1, p2, c, r);
  if (m_collinear == 0) {
    CFPoint projected;
    if (ProjectPointOnArc(projected, c, p0, p1, p2, p)) {
      nearest = projected;
      return PointDistance(p, projected);
    }
  }
  CFPoint foot;
  // Reached for collinear points, or when the point does not project onto the arc. The added
  // quarter of the pick tolerance makes a hit on the chord rank behind an equally near hit on an
  // arc.
  if (ProjectPointOnSegment(foot, p0, p2, p)) {
    nearest = foot;
    return PointDistance(p, foot) + GetDrawObjectContext().GetPickTolerance() / 4.0;
  }
  const double d0 = PointDistance(p, p0);
  const double d2 = PointDistance(p, p2);
  nearest = d2 < d0 ? p2 : p0;
  return std::min(d0, d2);
}

void CArc::NearestVertexPoint(CFPoint& out, const CFPoint& p, int& index) const {
  out = CFPoint();
  double best = kNoDistance;
  // Only the two ends compete; vertex 1 is skipped. At equal distance vertex 0 wins, and index is
  // written only when an end is accepted.
  for (const int i : {0, 2}) {
    CFPoint v = Vertex(i);
    const double d = PointDistance(p, v);
    if (d < best) {
      best = d;
      out = v;
      index = i;
    }
  }
}

// ---------------------------------------------------------------------------
// Texts and property lists
// ---------------------------------------------------------------------------

int CArc::WriteBatchCommands(BatchCommandWriter& writer) const {
  WriteBatchProperties(writer);
  writer.WriteCommand(CommandIds::kA3);
  // The vertices go out in stored order, which carries the direction of the arc.
  for (const CFPoint& v : m_vertices)
    writer.WritePoint(v);
  return 1;
}

void CArc::GetInfoText(QString& text) const {
  QString properties;
  GetPropertyText(properties);
  CFPoint p0 = Vertex(0);
  CFPoint p2 = Vertex(2);
  text = QStringLiteral(" Arc ** Rad: %1   Len: %2   Chord: %3  ** ")
             .arg(DistanceToText(GetRadius()), DistanceToText(GetLength()),
                  DistanceToText(PointDistance(p0, p2))) +
         properties;
}

bool CArc::GetPropertyList(QStringList& lines) const {
  lines.clear();
  CDrawObject::GetPropertyList(lines);
  lines.append(QStringLiteral(";Points"));
  for (int i = 0; i < 3; ++i) {
    CFPoint v = Vertex(i);
    lines.append(QStringLiteral("x%1 = %2;").arg(i + 1).arg(DistanceToText(v.x)));
    lines.append(QStringLiteral("y%1 = %2;").arg(i + 1).arg(DistanceToText(v.y)));
  }
  CFPoint c;
  GetCenter(c);
  lines.append(QStringLiteral("Center X = %1;").arg(DistanceToText(c.x)));
  lines.append(QStringLiteral("Center Y = %1;").arg(DistanceToText(c.y)));
  lines.append(QStringLiteral(";Geometry"));
  lines.append(QStringLiteral("Radius = %1;").arg(DistanceToText(GetRadius())));
  lines.append(QStringLiteral("Length = %1;").arg(DistanceToText(GetLength())));
  return true;
}

// The line's edits, applied to vertices 0 and 1; the other lines of the
// arc's list are shown only.
bool CArc::SetPropertyList(const QStringList& lines) {
  CDrawObject::SetPropertyList(lines);
  CLine::ApplyEndPointEdits(*this, lines);
  return true;
}

// ---------------------------------------------------------------------------
// Curve data and the commands' operations
// ---------------------------------------------------------------------------

bool CArc::GetTangentIntersection(CFPoint& p) {
  CFPoint q;
  GetCenter(q);
  const double r = GetRadius();
  CFPoint s = Vertex(0);
  CFPoint e = Vertex(2);
  CFPoint ts;
  CFPoint te;
  // A tangent stands at a right angle to the radius, so each line runs from an end to a point
  // found by turning the direction to the centre by 90 degrees. The tangents of a half circle are
  // parallel and do not cross.
  RelativePolarPoint(ts, s, q, r, kHalfPi);
  RelativePolarPoint(te, e, q, r, kHalfPi);
  return IntersectLines(p, s, ts, e, te);
}

void CArc::GetCurveData(double& delta, double& radius, double& length, double& tangent, double& chord) {
  delta = radius = length = tangent = chord = 0.0;
  CFPoint c;
  double r = 0.0;
  double a = 0.0;
  double s = 0.0;
  if (!GetArcData(c, r, a, s))
    return;
  delta = std::fabs(s);
  radius = r;
  length = delta * r;
  CFPoint start = Vertex(0);
  CFPoint end = Vertex(2);
  CFPoint crossing;
  // The tangent length stays 0 when the tangents have no crossing. A quarter arc of radius 10
  // gives length 15.708, tangent 10 and chord 14.142.
  if (GetTangentIntersection(crossing))
    tangent = PointDistance(start, crossing);
  chord = PointDistance(start, end);
}

void CArc::SetArcLength(double length) {
  CFPoint p0 = Vertex(0);
  CFPoint p1 = Vertex(1);
  CFPoint p2 = Vertex(2);
  CFPoint q;
  if (!CircleCenter3Points(q, p0, p1, p2) || length == 0.0)
    return;
  const double r = PointDistance(q, p0);
  // Vertex 0, the centre and the radius are kept, and the other two vertices move. With radius 10,
  // length 5 puts the end at 0.5 radian and the middle at 0.25. A full turn or more is refused,
  // since start and end would meet or overlap.
  double angle = length / r;
  if (angle >= kTwoPi) {
    BeepUnlessExpert(0);
    return;
  }
  // The angle takes the sign of the present direction, which must be read before the vertices are
  // replaced.
  if (IsClockwise())
    angle = -angle;
  CFPoint end;
  CFPoint middle;
  RelativePolarPoint(end, q, p0, r, angle);
  RelativePolarPoint(middle, q, p0, r, angle / 2.0);
  SetVertex(2, end);
  SetVertex(1, middle);
}

bool CArc::MoveVertexOnCircle(int index, const CFPoint& p) {
  CFPoint p0 = Vertex(0);
  CFPoint p1 = Vertex(1);
  CFPoint p2 = Vertex(2);
  const auto restore = [&] {
    SetVertex(0, p0);
    SetVertex(1, p1);
    SetVertex(2, p2);
  };
  CFPoint q;
  if (!CircleCenter3Points(q, p0, p1, p2)) {
    restore();
    return false;
  }
  const double r = PointDistance(q, p0);
  const auto sweepLength = [&](const CFPoint& s, const CFPoint& m, const CFPoint& e) {
    double start = 0.0;
    double sweep = 0.0;
    ArcStartAndSweep(start, sweep, q, s, m, e);
    return std::fabs(r * sweep);
  };
  const double l0 = sweepLength(p0, p1, p2);
  // The new point is stored first so that the ends can be read back with the moved one among them.
  // It is expected to lie on the circle; every failure after this must restore the old vertices.
  SetVertex(index, p);
  CFPoint n0 = Vertex(0);
  CFPoint n2 = Vertex(2);
  const double d = PointAngle(q, n2) - PointAngle(q, n0);
  CFPoint m1;
  CFPoint m2;
  // Two points on the circle lie halfway between the ends, one on each side. A jump of a full turn
  // in d merely swaps them, so d needs no normalising.
  RelativePolarPoint(m1, q, n0, r, d / 2.0);
  RelativePolarPoint(m2, q, n0, r, d / 2.0 + kPi);
  const bool on1 = IsPointOnArc(q, p0, p1, p2, m1);
  const bool on2 = IsPointOnArc(q, p0, p1, p2, m2);
  if (!on1 && !on2) {
    restore();
    return false;
  }
  CFPoint middle = on1 ? m1 : m2;
  // Both middles can lie on the old arc when it is long. If both new arcs are shorter than the old
  // one, the longer is kept: moving the end of a 0 to 350 degree arc to 300 offers 300 and 60
  // degrees, and 300 is taken. Otherwise the shorter is kept.
  if (on1 && on2) {
    const double l1 = sweepLength(n0, m1, n2);
    const double l2 = sweepLength(n0, m2, n2);
    if (l1 < l0 && l2 < l0)
      middle = l2 < l1 ? m1 : m2;
    else
      middle = l2 > l1 ? m1 : m2;
  }
  SetVertex(0, n0);
  SetVertex(1, middle);
  SetVertex(2, n2);
  return true;
}

bool CArc::PlaceBreakGap(CFPoint& first, CFPoint& second, double gap, bool centred) {
  CFPoint p[3];
  for (int i = 0; i < 3; ++i)
    p[i] = Vertex(i);
  CFPoint q;
  if (!CircleCenter3Points(q, p[0], p[1], p[2]))
    return false;
  const double length = GetLength();
  const auto along = [&](const CFPoint& point) {
    double t = 0.0;
    GetParameterAtPoint(t, point);
    return t * length;
  };
  // Both positions are distances along the arc from vertex 0, taken before either point is
  // overwritten.
  const double s1 = along(first);
  const double s2 = along(second);
  // Centred, the gap lies evenly about the first point and the second only receives the result:
  // position 5 with gap 2 gives 4 and 6. Otherwise the first stays and the second only picks the
  // side: 8 gives 7, 2 gives 3, and an equal position counts as towards the start.
  if (centred) {
    first = ArcPointAtDistance(this, s1 - gap / 2.0);
    second = ArcPointAtDistance(this, s1 + gap / 2.0);
  } else {
    second = ArcPointAtDistance(this, s2 > s1 ? s1 + gap : s1 - gap);
  }
  return true;
}

int CArc::AddSnapCandidates(SnapTrackerServices& tracker) const {
  if (GetSettingValues()->AutoSnapEndPoint != 0) {
    tracker.OfferSnapPoint(m_vertices[0], kSnapEndPoint);
    tracker.OfferSnapPoint(m_vertices[2], kSnapEndPoint);
  }
  return 1;
}

// ---------------------------------------------------------------------------
// Projection and tangents
// ---------------------------------------------------------------------------

namespace {

// A point this close to an arc's end takes the end's parameter exactly.
constexpr double kArcFootEndTolerance = 1e-6;

}  // namespace

bool CArc::ProjectInsideSweep(CFPoint& foot, double& parameter, const CFPoint& p) const {
  CFPoint centre;
  GetCenter(centre);
  // Fails when the point has no projection within the sweep. GetPerpendicularFoot passes that
  // failure on, while GetNearestPointOnSpan falls back to an end.
  if (!ProjectPointOnArc(foot, centre, Vertex(0), Vertex(1), Vertex(2), p))
    return false;
  return GetParameterAtPoint(parameter, foot);
}

bool CArc::GetPerpendicularFoot(CFPoint& foot, double& parameter, const CFPoint& p) const {
  const CFPoint start = Vertex(0);
  const CFPoint end = Vertex(2);
  // The ends are tested before projecting because rounding just before the start would wrap the
  // angle by a full turn, giving nearly 4 instead of 0 on a quarter arc.
  if (PointDistance(p, start) < kArcFootEndTolerance) {
    foot = start;
    parameter = 0.0;
    return true;
  }
  if (PointDistance(p, end) < kArcFootEndTolerance) {
    foot = end;
    parameter = 1.0;
    return true;
  }
  return ProjectInsideSweep(foot, parameter, p);
}

bool CArc::GetNearestPointOnSpan(CFPoint& point, double& parameter, const CFPoint& p) const {
  if (ProjectInsideSweep(point, parameter, p))
    return true;
  CFPoint start;
  CFPoint end;
  GetStartPoint(start);
  GetEndPoint(end);
  // At equal distance the start wins.
  const bool atStart = PointDistance(p, start) <= PointDistance(p, end);
  point = atStart ? start : end;
  parameter = atStart ? 0.0 : 1.0;
  return true;
}

bool CArc::GetTangentPoint(CFPoint& point, double& parameter, const CFPoint& p,
                           const CFPoint& /*ref*/) const {
  const CFPoint v0 = Vertex(0);
  const CFPoint v1 = Vertex(1);
  const CFPoint v2 = Vertex(2);
  CFPoint centre;
  double radius = 0.0;
  // A separate arc finds the circle, so this arc's collinear mark stays as it was.
  CArc work;
  if (work.CircleFrom3Points(v0, v1, v2, centre, radius) != 0)
    return false;
  TangentPointFromPoint(point, centre, v1, p, v0);
  // The tangent point is not checked against the sweep, so the parameter can exceed 1 when the
  // point lies on the rest of the circle.
  GetParameterAtPoint(parameter, point);
  return true;
}

// ---- Multi-trim side

bool CArc::IsOnCutSideA(const CFPoint& point) const {
  CFPoint centre;
  CircleCenter3Points(centre, Vertex(0), Vertex(1), Vertex(2));
  // The side is decided by the whole circle, not just the swept part. A point exactly on the
  // circle counts as outside.
  return point.Distance(centre) < centre.Distance(Vertex(0));
}
