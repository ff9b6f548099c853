// The cubic bezier entity: power-basis evaluation, exact re-parametrisation for
// splitting and extending, sampled hit tests and extents, drawing and texts.
#include "entities/CBezier.h"
#include "entities/EntityKinds.h"
#include "entities/ObjectProjection.h"

#include "config/LengthUnits.h"
#include "config/Settings.h"
#include "display/CWorldDC.h"
#include "display/CurveTessellation.h"
#include "entities/BatchCommandWriter.h"
#include "entities/CComplexCurve.h"
#include "entities/SnapCandidates.h"
#include "geometry/CurveLengths.h"
#include "geometry/ScalarMath.h"
#include "entities/OffsetCleanup.h"
#include "platform/Exceptions.h"
#include "util/CommandIds.h"
#include "util/UtilServices.h"

#include <cmath>

// Turns the four stored vertices into cubic coefficients on demand and computes points, directions
// and samples from those; no coefficients are cached, so a moved vertex takes effect at once.
// ControlPoints is the gate: it checks the vertex count before the maths starts. Splitting goes
// through CloneBetween, which clones the entity for its properties and lets SubCurve compute the
// new vertices. The drawing and polyline methods transform the control points first and build the
// coefficients afterwards, so they work on the transformed curve.
IMPLEMENT_SERIAL(CBezier, CDrawObject, 1, ClassCategory::entity);

// The new bezier has no vertices yet; four must be added before the curve methods can be used,
// because ControlPoints throws until then.
std::unique_ptr<CDrawObject> EntityMakers::MakeBezier() {
  return std::make_unique<CBezier>();
}

namespace {

constexpr int kDrawSegments = 32;
constexpr int kDistanceSegments = 20;
// A curve shorter on the screen than this (inches) draws as its chord.
constexpr double kTinyScreenInches = 0.1;
// Largest gap between neighbouring control points that SubCurve still counts as coincident.
constexpr double kCoincident = 1e-5;
constexpr double kZeroLength = 1e-5;
// Parameter step of the offset refinement.
constexpr double kOffsetRefineStep = 0.1;

CFPoint Scaled(const CFPoint& p, double s) {
  return {p.x * s, p.y * s};
}

// The power-basis coefficients of four control points with elevations.
std::array<Point3D, 4> Coefficients3D(const std::array<Point3D, 4>& p) {
  // Entry 0 belongs to the cube of the parameter and entry 3 is the constant term. Control values
  // 0, 1, 2, 3 on one axis give 0, 0, 3, 0, which is the straight run 3s.
  std::array<Point3D, 4> c;
  const auto column = [&](double Point3D::*axis) {
    const double c0 = p[0].*axis;
    const double c1 = p[1].*axis;
    const double c2 = p[2].*axis;
    const double c3 = p[3].*axis;
    c[0].*axis = -c0 + 3 * c1 - 3 * c2 + c3;
    c[1].*axis = 3 * c0 - 6 * c1 + 3 * c2;
    c[2].*axis = 3 * (c1 - c0);
    c[3].*axis = c0;
  };
  column(&Point3D::x);
  column(&Point3D::y);
  column(&Point3D::z);
  return c;
}

// Horner's scheme, highest power first, which is why the order of the coefficients matters. At s =
// 0 only entry 3 is left, the first control point; at s = 1 the four entries add up to the last
// one.
Point3D EvaluateCubic3D(const std::array<Point3D, 4>& c, double s) {
  return {((c[0].x * s + c[1].x) * s + c[2].x) * s + c[3].x,
          ((c[0].y * s + c[1].y) * s + c[2].y) * s + c[3].y,
          ((c[0].z * s + c[1].z) * s + c[2].z) * s + c[3].z};
}

}  // namespace

CBezier::CBezier() = default;

CBezier::CBezier(const CFPoint& p0, const CFPoint& p1, const CFPoint& p2, const CFPoint& p3, int layer,
                 COLORREF color, int width, int lineType)
    : CSampledCurve(color, width, layer, lineType) {
  // The base takes colour, width, layer and line type, while this constructor takes the layer
  // first. These are integer types, so a swapped pair would compile without an error.
  AddVertex(p0);
  AddVertex(p1);
  AddVertex(p2);
  AddVertex(p3);
}

CBezier::~CBezier() = default;

CBezier& CBezier::CopyFrom(const CBezier& other) {
  if (&other != this)
    Assign(&other);
  return *this;
}

std::unique_ptr<CDrawObject> CBezier::Clone() const {
  auto curve = std::make_unique<CBezier>();
  curve->CopyFrom(*this);
  return curve;
}

std::array<CFPoint, 4> CBezier::ControlPoints() const {
  // Vertices beyond the fourth are ignored; fewer than four raise the exception instead of reading
  // past the end.
  if (m_vertices.size() < 4)
    throw CInvalidArgException(QStringLiteral("a bezier needs four vertices"));
  return {m_vertices[0], m_vertices[1], m_vertices[2], m_vertices[3]};
}

CubicCoefficients CBezier::GetCoefficients() const {
  const std::array<CFPoint, 4> p = ControlPoints();
  return CubicCoefficientsOf(p[0], p[1], p[2], p[3]);
}

std::array<Point3D, 4> CBezier::Get3DCoefficients() const {
  // Called only for its check of the vertex count; the flat points it returns are not used, as the
  // loop reads the vertices with their elevations.
  ControlPoints();
  std::array<Point3D, 4> p;
  for (int i = 0; i < 4; ++i)
    Get3DVertex(p[size_t(i)], i);
  return Coefficients3D(p);
}

// Builds the new control points from the position and derivatives of the curve at a, scaled by the
// span d. A negative d gives the piece in the opposite direction, and d = 0 puts all four points
// on one spot. Example on one axis: 0, 1, 2, 3 between 0.5 and 1 becomes 1.5, 2, 2.5, 3.
void CBezier::SubCurve(std::array<CFPoint, 4>& points, double a, double b) const {
  if (PointDistance(points[0], points[1]) < kCoincident &&
      PointDistance(points[1], points[2]) < kCoincident && PointDistance(points[2], points[3]) < kCoincident)
    points = ControlPoints();
  const CubicCoefficients c = CubicCoefficientsOf(points[0], points[1], points[2], points[3]);
  const double d = b - a;
  // Each point uses the ones before it, so the order is fixed: q1 matches the first derivative at
  // a, q2 the second, and q3 the cubic term.
  const CFPoint q0 = EvaluateCubic(c, a);
  const CFPoint q1 = q0 + Scaled(CubicDerivative(c, a), d / 3.0);
  const CFPoint q2 = Scaled(q1, 2.0) - q0 + Scaled(c[1] + Scaled(c[0], 3.0 * a), d * d / 3.0);
  const CFPoint q3 = Scaled(c[0], d * d * d) + q0 - Scaled(q1, 3.0) + Scaled(q2, 3.0);
  points = {q0, q1, q2, q3};
}

// The same four points as a vector, with the same exception for a curve that has too few.
std::vector<CFPoint> CBezier::CheckedControlPoints() const {
  const std::array<CFPoint, 4> p = ControlPoints();
  return {p.begin(), p.end()};
}

int CBezier::DistanceSamples() const {
  return kDistanceSegments;
}

// The clone brings layer, colour and the other properties; only its four control vertices are
// replaced. The points passed in are already this curve's own, so the fallback for coincident
// points in SubCurve changes nothing here.
std::unique_ptr<CDrawObject> CBezier::CloneBetween(double a, double b) const {
  std::array<CFPoint, 4> points = ControlPoints();
  SubCurve(points, a, b);
  auto curve = Clone();
  for (int i = 0; i < 4; ++i)
    curve->SetVertex(i, points[size_t(i)]);
  return curve;
}

// ---------------------------------------------------------------------------
// Drawing
// ---------------------------------------------------------------------------

void CBezier::DrawIt(CWorldDC* dc, const CFTransform& t, int drawOption, int markOption) {
  if (!IsVisibleInDC(dc))
    return;
  // A copy is transformed, so the stored vertices stay as they are. Transforming control points
  // instead of curve points relies on t being affine.
  std::array<CFPoint, 4> p = ControlPoints();
  for (CFPoint& q : p)
    TransformPoint(q, q, t);
  const double length = GetLengthXf(t);
  // The shortcut is for screen output only; on other devices even a tiny curve is drawn in full.
  if (dc->IsScreenOutput() && ScreenToWorldLength(*dc, kTinyScreenInches) > length) {
    dc->DrawLine(p[0], p[3], 0);
  } else {
    const int count = dc->CurveSegmentCount(length, GetChordFactor(), GetTypeCode());
    if (!UsesLineTypePattern(dc) || GetSettingValues()->DisableLT != 0)
      dc->DrawCubic(CubicCoefficientsOf(p[0], p[1], p[2], p[3]), count);
    else
      DrawLineTyped(dc, t);
  }
  if (IsDrawHighlightA())
    DrawSimple(dc, drawOption);
  // Marks are drawn only under the identity transform, where p still equals the stored vertices.
  if (markOption != 0 && t.IsIdentity()) {
    for (const CFPoint& q : p)
      dc->DrawVertexMark(q, GetDrawErase());
  }
}

// ---------------------------------------------------------------------------
// Hit tests, polylines and extents
// ---------------------------------------------------------------------------

int CBezier::GetPolyline3DXf(std::vector<Point3D>& points, int option, const CFTransform& t) const {
  ControlPoints();
  std::array<Point3D, 4> p;
  for (int i = 0; i < 4; ++i) {
    Get3DVertex(p[size_t(i)], i);
    p[size_t(i)] = TransformPoint3D(p[size_t(i)].x, p[size_t(i)].y, p[size_t(i)].z, t);
  }
  const std::array<Point3D, 4> c = Coefficients3D(p);
  // Fewer than 2 segments are raised to 2, so an option of 0 samples at 0, 0.5 and 1. An option of
  // 4 gives five points.
  const double step = 1.0 / std::max(option, 2);
  for (double s = 0.0; s < 1.0; s += step)
    points.push_back(EvaluateCubic3D(c, s));
  // The end is added separately at exactly 1, so the polyline does not depend on the summed steps
  // reaching it. Points are appended; what the caller already has in the vector stays.
  points.push_back(EvaluateCubic3D(c, 1.0));
  return 1;
}

int CBezier::GetPolylineXf(std::vector<CFPoint>& points, const CFTransform& t, int segments) const {
  std::array<CFPoint, 4> p = ControlPoints();
  for (CFPoint& q : p)
    TransformPoint(q, q, t);
  SampleCubic(CubicCoefficientsOf(p[0], p[1], p[2], p[3]), segments, points);
  return 1;
}

// ---------------------------------------------------------------------------
// Texts and measures
// ---------------------------------------------------------------------------

int CBezier::WriteBatchCommands(BatchCommandWriter& writer) const {
  // Fetched before the first write, so a curve with too few vertices throws without leaving a
  // partial command in the output.
  const std::array<CFPoint, 4> p = ControlPoints();
  WriteBatchProperties(writer);
  writer.WriteCommand(CommandIds::kBW);
  for (const CFPoint& q : p)
    writer.WritePoint(q);
  return 1;
}

void CBezier::GetInfoText(QString& text) const {
  QString properties;
  GetPropertyText(properties);
  text = QStringLiteral(" Bezier Curve ** Len: %1  ** ").arg(DistanceToText(GetLength(), true)) +
         properties;
}

double CBezier::GetLength() const {
  const std::array<CFPoint, 4> p = ControlPoints();
  return BezierLength(p[0], p[1], p[2], p[3]);
}

bool CBezier::IsInvalid() const {
  // A single vertex is not judged; returning here also keeps GetLength from throwing on it.
  if (m_vertices.size() == 1)
    return false;
  // Tested before the length, because a length computed from NaN would not compare equal to 0.
  if (HasNaNVertex())
    return true;
  return DoublesEqual(GetLength(), 0.0, kZeroLength);
}

// ---------------------------------------------------------------------------
// Parameters
// ---------------------------------------------------------------------------

bool CBezier::SplitAtParameter(std::unique_ptr<CDrawObject>& first, std::unique_ptr<CDrawObject>& second,
                               double parameter) const {
  // Both pieces are clones that meet at the parameter. It is not clamped: at 1.5 the first piece
  // runs on past the end to 1.5 and the second runs back from there to 1.
  first = CloneBetween(0.0, parameter);
  second = CloneBetween(parameter, 1.0);
  return true;
}

bool CBezier::PointAtParameter(CFPoint& p, double parameter) const {
  p = EvaluateCubic(GetCoefficients(), parameter);
  return true;
}

bool CBezier::Point3DAtParameter(Point3D& p, double parameter) const {
  p = EvaluateCubic3D(Get3DCoefficients(), parameter);
  return true;
}

bool CBezier::DirectionAtParameter(CFPoint& direction, double parameter) const {
  // The length of the vector varies along the curve, and it is zero at parameter 0 when vertex 1
  // lies on vertex 0, so a caller that normalises it must allow for that.
  direction = CubicDerivative(GetCoefficients(), parameter);
  return true;
}

std::unique_ptr<CDrawObject> CBezier::Offset(double distance, double tolerance) const {
  std::unique_ptr<CDrawObject> offset = CDrawObject::Offset(distance, tolerance);
  // A null result from the base fails this cast too and is returned unchanged.
  if (auto* curve = dynamic_cast<CComplexCurve*>(offset.get())) {
    curve->SetCurveType(CComplexCurve::kTensioned);
    curve->InvalidateExtents();
    // A tolerance of 1 or more skips the refinement and keeps the curve through the first offset
    // points.
    if (tolerance < 1.0) {
      int inserted = 0;
      RefineOffsetCurve(*this, *curve, distance, tolerance, kOffsetRefineStep, inserted);
    }
  }
  return offset;
}

int CBezier::AddSnapCandidates(SnapTrackerServices& tracker) const {
  // With the setting off nothing is offered, yet the result is still 1.
  if (GetSettingValues()->AutoSnapEndPoint != 0) {
    CFPoint start = Vertex(0);
    CFPoint end = Vertex(3);
    tracker.OfferSnapPoint(start, kSnapEndPoint);
    tracker.OfferSnapPoint(end, kSnapEndPoint);
  }
  return 1;
}
