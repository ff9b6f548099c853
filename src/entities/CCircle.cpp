// The circle entity: radius and arc data from its two vertices, parameters,
// splitting into arcs, offset, hit distance, property list and batch commands.
// Drawing, polylines and extents are in ArcCircleDisplay.cpp.
#include "entities/CCircle.h"
#include "entities/EntityKinds.h"
#include "entities/ObjectProjection.h"
#include "geometry/Point3D.h"
#include "entities/EntityUnitText.h"

#include "entities/SnapCandidates.h"
#include "entities/BatchCommandWriter.h"
#include "config/Settings.h"
#include "entities/CArc.h"
#include "entities/CEllipse.h"
#include "geometry/ArcPrimitives.h"
#include "geometry/CircleConstructions.h"
#include "geometry/GeomConstants.h"
#include "util/CommandIds.h"
#include "util/DelimitedFields.h"
#include "util/NumberText.h"
#include "util/UtilServices.h"

#include <algorithm>
#include <cmath>

// Derives radius, lengths, area and points from two vertices, the centre (0) and a point on the
// circle (1); the radius is never stored, so moving either vertex alone can change it. Parameters
// count turns from angle 0, not from vertex 1: PointAtParameter turns them into points, and the
// splitting methods build arcs from three such points. Changes of size go the other way, by moving
// vertex 1 along its ray from the centre. Copies start from Clone to keep the properties, except
// under a non-uniform scale, where an ellipse can take the circle's place.
IMPLEMENT_SERIAL(CCircle, CDrawObject, 1, ClassCategory::entity);

std::unique_ptr<CDrawObject> EntityMakers::MakeCircle() {
  // The circle starts without vertices; the centre must be added first and the point on the circle
  // second, since the methods go by index.
  return std::make_unique<CCircle>();
}

namespace {

// Split parameters this close to 0 would give an empty first piece.
constexpr double kCircleSplitTolerance = 1e-5;
// Parameters beyond this many turns are refused.
constexpr double kMaxDistanceParameter = 2.0;

}  // namespace

CCircle::CCircle() = default;

CCircle::CCircle(const CFPoint& center, const CFPoint& onCircle, int layer, COLORREF color, int width,
                 int lineType)
    : CDrawObject(color, width, layer, lineType) {
  AddVertex(center);
  AddVertex(onCircle);
}

CCircle::~CCircle() = default;

CCircle& CCircle::CopyFrom(const CCircle& other) {
  if (&other != this)
    Assign(&other);
  return *this;
}

std::unique_ptr<CDrawObject> CCircle::Clone() const {
  auto circle = std::make_unique<CCircle>();
  circle->CopyFrom(*this);
  return circle;
}

std::unique_ptr<CDrawObject> CCircle::CloneTransformed(const CFTransform& t) const {
  // Two vertices cannot describe a stretched circle, so an ellipse is built first and then
  // transformed. If the setting forbids it, MakeEllipse returns null and the base transforms a
  // plain copy.
  if (t.IsNonUniformScale()) {
    if (std::unique_ptr<CDrawObject> copy = MakeEllipse()) {
      copy->Transform(t);
      return copy;
    }
  }
  return CDrawObject::CloneTransformed(t);
}

std::unique_ptr<CDrawObject> CCircle::MakeEllipse() const {
  if (GetSettingValues()->ScaleCircleToEllipse == 0)
    return nullptr;
  CFPoint c = Vertex(0);
  const double r = GetRadius();
  // The four points are the ends of the horizontal axis, left then right, and of the vertical one,
  // low y then high y. Vertex 1 gives only the radius; its direction is lost.
  return std::make_unique<CEllipse>(CFPoint(c.x - r, c.y), CFPoint(c.x + r, c.y), CFPoint(c.x, c.y - r),
                                    CFPoint(c.x, c.y + r), GetLayer(), m_color, m_width, m_lineType);
}

double CCircle::GetRadius() const {
  CFPoint c = Vertex(0);
  CFPoint q = Vertex(1);
  return PointDistance(c, q);
}

// ---------------------------------------------------------------------------
// Hit tests
// ---------------------------------------------------------------------------

double CCircle::DistanceToPoint(const CFPoint& p, CFPoint& nearest) const {
  CFPoint c = Vertex(0);
  // The nearest point lies on the ray from the centre through p. With radius 5 and p at 3 from the
  // centre the distance is 2; a p at 7 also gives 2, as the sign is dropped.
  const double r = GetRadius();
  // A point on the centre has the direction 0.
  RelativePolarPoint(nearest, c, p, r, 0.0);
  return std::fabs(PointDistance(p, c) - r);
}

bool CCircle::ContainsPoint(const CFPoint& p) const {
  CFPoint c = Vertex(0);
  // A point exactly on the circle counts as contained.
  return PointDistance(p, c) <= GetRadius();
}

// ---------------------------------------------------------------------------
// Measures and parameters
// ---------------------------------------------------------------------------

double CCircle::GetLengthXf(const CFTransform& t) const {
  CFPoint c = Vertex(0);
  CFPoint q = Vertex(1);
  // The distance between the transformed vertices serves as the radius, which presumes that t
  // scales both axes alike. A scale of 2 doubles the length.
  TransformPoint(c, c, t);
  TransformPoint(q, q, t);
  return kTwoPi * PointDistance(c, q);
}

double CCircle::GetLength() const {
  return kTwoPi * GetRadius();
}

double CCircle::GetArea() const {
  const double r = GetRadius();
  return kPi * r * r;
}

bool CCircle::GetArcData(CFPoint& center, double& radius, double& start, double& sweep) const {
  center = Vertex(0);
  radius = GetRadius();
  // The circle answers as an arc of one full turn from angle 0, so code working on arc data can
  // take it like an arc; half the sweep is then the point at angle pi.
  start = 0.0;
  sweep = kTwoPi;
  return 1;
}

bool CCircle::GetParameterAtPoint(double& parameter, const CFPoint& p) const {
  CFPoint c = Vertex(0);
  parameter = CircleParameterOfPoint(c, p);
  return true;
}

bool CCircle::ParameterAtDistance(double& parameter, double distance, double /*tolerance*/) const {
  const double length = GetLength();
  if (length <= 0.0) {
    // A circle of radius 0 is one point: parameter 0, reached only at distance 0.
    parameter = 0.0;
    return distance == 0.0;
  }
  // The parameter is set even when the result is false. With length 10, a distance of -15 gives
  // -1.5 and is accepted, while 25 gives 2.5 and is refused.
  parameter = distance / length;
  return std::fabs(parameter) <= kMaxDistanceParameter;
}

bool CCircle::PointAtParameter(CFPoint& p, double parameter) const {
  CFPoint c = Vertex(0);
  // One unit is a full turn, so 0.25 is the point at angle pi / 2. Values outside 0..1 go round
  // again and are not refused.
  PolarPoint(p, c, GetRadius(), kTwoPi * parameter);
  return true;
}

void CCircle::GetStartPoint(CFPoint& p) const {
  // The circle is closed, so start and end are the same point, vertex 1. It need not be the point
  // at parameter 0, which lies at angle 0.
  p = Vertex(1);
}

void CCircle::GetEndPoint(CFPoint& p) const {
  p = Vertex(1);
}

void CCircle::SetStartPoint(const CFPoint& p) {
  // Moves the point on the circle and keeps the centre, so the radius follows p. SetEndPoint
  // writes the same vertex; if both are called, the later one wins.
  SetVertex(1, p);
}

void CCircle::SetEndPoint(const CFPoint& p) {
  SetVertex(1, p);
}

// ---------------------------------------------------------------------------
// Split and offset
// ---------------------------------------------------------------------------

namespace {

// Builds the arc through three parameters, with the circle's layer, colour, width and line type.
// An arc runs from its first vertex through its second to its third, so the middle parameter
// decides which side of the circle is taken.
std::unique_ptr<CDrawObject> ArcOfCircle(const CCircle& circle, double from, double middle, double to) {
  CFPoint a;
  CFPoint m;
  CFPoint b;
  circle.PointAtParameter(a, from);
  circle.PointAtParameter(m, middle);
  circle.PointAtParameter(b, to);
  return std::make_unique<CArc>(a, m, b, circle.GetLayer(), circle.GetColor(), circle.GetWidth(),
                                circle.GetDrawLineType());
}

}  // namespace

bool CCircle::SplitAtParameter(std::unique_ptr<CDrawObject>& first, std::unique_ptr<CDrawObject>& second,
                               double parameter) const {
  // Cleared first, so that a refused split leaves both pieces null.
  first.reset();
  second.reset();
  const double t = parameter;
  if (std::fabs(t) <= kCircleSplitTolerance)
    return false;
  // The cuts are at angle 0 and at t. For t = 0.25 the first arc runs 0, 0.125, 0.25 and the
  // second 0.25, 0.625, 1.
  first = ArcOfCircle(*this, 0.0, t / 2.0, t);
  second = ArcOfCircle(*this, t, t + (1.0 - t) / 2.0, 1.0);
  return true;
}

int CCircle::SplitAtParameters(CDrawObjectArray& result, const std::vector<double>& parameters) const {
  std::vector<double> t = parameters;
  // Sorting a copy makes neighbours in the list neighbours on the circle, which the gaps and the
  // remaining share below depend on.
  std::sort(t.begin(), t.end());
  const size_t n = t.size();
  if (n == 1) {
    std::unique_ptr<CDrawObject> first;
    std::unique_ptr<CDrawObject> second;
    if (SplitAtParameter(first, second, t[0]))
      result.Add(std::move(first));
  } else if (n >= 2) {
    // The part of the turn not yet covered by an arc. With cuts at 0.1, 0.4 and 0.8 the loop adds
    // two arcs and leaves 1 - 0.3 - 0.4 = 0.3.
    double share = 1.0;
    for (size_t j = 0; j + 1 < n; ++j) {
      result.Add(ArcOfCircle(*this, t[j], t[j] + std::fabs(t[j + 1] - t[j]) / 2.0, t[j + 1]));
      share -= t[j + 1] - t[j];
    }
    const double last = t[n - 1];
    // The last arc crosses angle 0 back to the first cut. In the example its middle is 0.8 + 0.15
    // = 0.95, and its end 1.1 is brought back to 0.1. Taking off a full turn does not move the
    // point.
    double middle = last + share / 2.0;
    double end = last + share;
    if (middle > 1.0)
      middle -= 1.0;
    if (end > 1.0)
      end -= 1.0;
    result.Add(ArcOfCircle(*this, last, middle, end));
  }
  // The size of the whole array, including anything it held before the call.
  return int(result.GetSize());
}

std::unique_ptr<CDrawObject> CCircle::Offset(double distance, double /*tolerance*/) const {
  CFPoint c = Vertex(0);
  CFPoint q = Vertex(1);
  CFPoint moved;
  // A positive distance enlarges the circle and a negative one shrinks it: radius 5 with -2 gives
  // 3. Vertex 1 keeps its direction from the centre.
  RelativePolarPoint(moved, c, q, GetRadius() + distance, 0.0);
  auto circle = Clone();
  circle->SetVertex(1, moved);
  return circle;
}

// Computes the two ends of a gap and leaves the circle itself unchanged. When it returns false,
// both points are as the caller passed them.
bool CCircle::PlaceBreakGap(CFPoint& first, CFPoint& second, double gap, bool centred, const CFPoint& reference) {
  const double r = GetRadius();
  // A gap on a circle of radius 0 has no angle.
  if (gap == 0.0 || r <= 0.0)
    return false;
  CFPoint c = Vertex(0);
  CFPoint far;
  // The point of the circle opposite the reference, half a turn away; it is used only to choose a
  // side when the gap is not centred.
  RelativePolarPoint(far, c, reference, r, kPi);
  // Arc length divided by radius is the angle in radians: a gap of 2 on radius 4 takes 0.5, or
  // 0.25 to either side when centred.
  const double d = gap / r;
  // Copied because first is overwritten below while its old direction is still needed for second.
  const CFPoint given = first;
  if (centred) {
    RelativePolarPoint(first, c, given, r, d / 2.0);
    RelativePolarPoint(second, c, given, r, -d / 2.0);
  } else {
    CFPoint e1;
    CFPoint e2;
    RelativePolarPoint(e1, c, given, r, d);
    RelativePolarPoint(e2, c, given, r, -d);
    // The first point stays where it is. Of the two candidates the one nearer to the far point
    // becomes the second; at equal distances it is e2.
    second = PointDistance(e2, far) > PointDistance(e1, far) ? e1 : e2;
  }
  return true;
}

// ---------------------------------------------------------------------------
// Texts and property lists
// ---------------------------------------------------------------------------

int CCircle::WriteBatchCommands(BatchCommandWriter& writer) const {
  WriteBatchProperties(writer);
  writer.WriteCommand(CommandIds::kC2);
  // The vertices go out in stored order, the centre and then the point on the circle.
  for (const CFPoint& v : m_vertices)
    writer.WritePoint(v);
  return 1;
}

void CCircle::GetInfoText(QString& text) const {
  QString properties;
  GetPropertyText(properties);
  text = QStringLiteral(" Circle ** Rad: %1  Area: %2  ** ").arg(DistanceToText(GetRadius()),
                                                                  DistanceToText(GetArea())) +
         properties;
}

bool CCircle::GetPropertyList(QStringList& lines) const {
  lines.clear();
  // The list is emptied first and the base's lines come before the circle's own. SetPropertyList
  // looks for these labels in lower case, so a label changed here must be changed there too.
  CDrawObject::GetPropertyList(lines);
  CFPoint c = Vertex(0);
  CFPoint q = Vertex(1);
  const double r = GetRadius();
  lines.append(QStringLiteral(";Points"));
  lines.append(QStringLiteral("Center X = %1;").arg(DistanceToText(c.x)));
  lines.append(QStringLiteral("Center Y = %1;").arg(DistanceToText(c.y)));
  lines.append(QStringLiteral("x1= %1;").arg(DistanceToText(q.x)));
  lines.append(QStringLiteral("y1 = %1;").arg(DistanceToText(q.y)));
  lines.append(QStringLiteral(";Geometry"));
  lines.append(QStringLiteral("Radius = %1;").arg(DistanceToText(r)));
  lines.append(QStringLiteral("Diameter = %1;").arg(DistanceToText(2.0 * r)));
  lines.append(QStringLiteral("Perimeter = %1;").arg(DistanceToText(GetLength())));
  lines.append(QStringLiteral("Area = %1;").arg(DistanceToText(GetArea())));
  return true;
}

bool CCircle::SetPropertyList(const QStringList& lines) {
  CDrawObject::SetPropertyList(lines);
  // Moves vertex 1 along its present direction from the centre. Both vertices are read again at
  // each call, so coordinates set by earlier lines count.
  const auto setRadius = [this](double radius) {
    CFPoint c = Vertex(0);
    CFPoint q = Vertex(1);
    CFPoint moved;
    RelativePolarPoint(moved, c, q, radius, 0.0);
    SetVertex(1, moved);
  };
  // Lines take effect in list order, and the last one that sets the size wins: a radius of 5
  // followed by a diameter of 8 leaves a radius of 4. A centre line moves only vertex 0, so it
  // changes the radius until a later line sets it. A negative area is taken as 0, which keeps the
  // square root from giving NaN.
  for (const QString& line : lines) {
    QString key;
    QString value;
    if (!ParseKeyValueLine(line, key, value, true))
      continue;
    const double v = ParseDistance(value);
    if (key == QLatin1String("center x"))
      SetVertexX(0, v);
    else if (key == QLatin1String("center y"))
      SetVertexY(0, v);
    else if (key == QLatin1String("x1"))
      SetVertexX(1, v);
    else if (key == QLatin1String("y1"))
      SetVertexY(1, v);
    else if (key == QLatin1String("radius"))
      setRadius(v);
    else if (key == QLatin1String("diameter"))
      setRadius(v / 2.0);
    else if (key == QLatin1String("perimeter"))
      setRadius(v / kTwoPi);
    else if (key == QLatin1String("area"))
      setRadius(std::sqrt(std::max(v, 0.0) / kPi));
  }
  return true;
}

int CCircle::AddSnapCandidates(SnapTrackerServices& tracker) const {
  // Returns 0 when quadrant snapping is off and 1 once the four points have been offered.
  if (GetSettingValues()->AutoSnapQuadrant == 0)
    return 0;
  CFPoint center = Vertex(0);
  const double r = GetRadius();
  // The points at angles 0, 90, 180 and 270 degrees, wherever vertex 1 lies.
  const CFPoint quadrants[] = {{center.x + r, center.y}, {center.x, center.y + r},
                               {center.x - r, center.y}, {center.x, center.y - r}};
  for (const CFPoint& q : quadrants)
    tracker.OfferSnapPoint(q, kSnapQuadrant);
  return 1;
}

// ---------------------------------------------------------------------------
// Projection and tangents
// ---------------------------------------------------------------------------

bool CCircle::GetPerpendicularFoot(CFPoint& foot, double& parameter, const CFPoint& p) const {
  const CFPoint centre = Vertex(0);
  const CFPoint onCircle = Vertex(1);
  // The foot is on the ray from the centre towards p. Its parameter is then taken from the foot
  // itself, so that point and parameter belong together.
  PolarPoint(foot, centre, PointDistance(centre, onCircle), PointAngle(centre, p));
  GetParameterAtPoint(parameter, foot);
  return true;
}

bool CCircle::GetTangentPoint(CFPoint& point, double& parameter, const CFPoint& p,
                              const CFPoint& /*ref*/) const {
  const CFPoint centre = Vertex(0);
  const CFPoint onCircle = Vertex(1);
  // The reference point from the caller is not used; vertex 1 is passed in its place, so a
  // different reference does not change the answer.
  TangentPointFromPoint(point, centre, onCircle, p, onCircle);
  GetParameterAtPoint(parameter, point);
  return true;
}

// ---- Multi-trim side

bool CCircle::IsOnCutSideA(const CFPoint& point) const {
  const CFPoint centre = Vertex(0);
  // Side A is the inside. The comparison is strict, so a point exactly on the circle is not on
  // side A, although ContainsPoint accepts it.
  return point.Distance(centre) < centre.Distance(Vertex(1));
}
