// The quadratic curve entity: power-basis evaluation, exact re-fitting for
// splitting and extending, sampled hit tests and extents, drawing and batch commands.
#include "entities/CParabola.h"
#include "entities/EntityKinds.h"
#include "entities/ObjectProjection.h"

#include "config/Settings.h"
#include "display/CWorldDC.h"
#include "entities/BatchCommandWriter.h"
#include "geometry/CurveLengths.h"
#include "platform/Exceptions.h"
#include "util/CommandIds.h"

// The curve is stored as three control vertices, and its power-basis coefficients are derived
// again for each operation, so there is no cached form to keep in step. Evaluation, drawing and
// polylines go from points to coefficients. Splitting goes the other way too: SubCurve samples the
// curve, fits coefficients to the samples and turns them back into control points, which
// CloneBetween puts into a copy. Access to the vertices runs through ControlPoints, which raises
// an exception when there are fewer than three.
IMPLEMENT_SERIAL(CParabola, CDrawObject, 1, ClassCategory::entity);

std::unique_ptr<CDrawObject> EntityMakers::MakeParabola() {
  return std::make_unique<CParabola>();
}

namespace {

constexpr int kDistanceSegments = 10;

CFPoint Scaled(const CFPoint& p, double s) {
  return {p.x * s, p.y * s};
}

}  // namespace

CParabola::CParabola() = default;

// The base takes color, width, layer and line type, an order unlike this constructor's. All four
// are integers, so a mix-up would still compile.
CParabola::CParabola(const CFPoint& p0, const CFPoint& p1, const CFPoint& p2, int layer, COLORREF color,
                     int width, int lineType)
    : CSampledCurve(color, width, layer, lineType) {
  AddVertex(p0);
  AddVertex(p1);
  AddVertex(p2);
}

CParabola::~CParabola() = default;

CParabola& CParabola::CopyFrom(const CParabola& other) {
  if (&other != this)
    Assign(&other);
  return *this;
}

std::unique_ptr<CDrawObject> CParabola::Clone() const {
  auto curve = std::make_unique<CParabola>();
  curve->CopyFrom(*this);
  return curve;
}

std::array<CFPoint, 3> CParabola::ControlPoints() const {
  // The check precedes the indexing below; vertices after the third are ignored.
  if (m_vertices.size() < 3)
    throw CInvalidArgException(QStringLiteral("a quadratic curve needs three vertices"));
  return {m_vertices[0], m_vertices[1], m_vertices[2]};
}

QuadraticCoefficients CParabola::GetCoefficients() const {
  return CoefficientsFromPoints(ControlPoints());
}

QuadraticCoefficients CParabola::CoefficientsFromPoints(const std::array<CFPoint, 3>& points) {
  return QuadraticCoefficientsOf(points[0], points[1], points[2]);
}

// The coefficients run from the quadratic term a[0] to the constant a[2].
std::array<CFPoint, 3> CParabola::PointsFromCoefficients(const QuadraticCoefficients& a) {
  const CFPoint p0 = a[2];
  const CFPoint p1 = a[2] + Scaled(a[1], 0.5);
  // Since twice p1 is 2 * a[2] + a[1], this equals a[0] + a[1] + a[2], the value at parameter 1.
  // For coefficients 2, 4, 1 in one coordinate the points are 1, 3 and 2 - 1 + 6 = 7.
  const CFPoint p2 = a[0] - a[2] + Scaled(p1, 2.0);
  return {p0, p1, p2};
}

CFPoint CParabola::EvaluatePoints(const std::array<CFPoint, 3>& points, double t) {
  return EvaluateQuadratic(CoefficientsFromPoints(points), t);
}

// Part of a parabola is again a parabola, so three samples fix it without approximation beyond
// rounding. For one coordinate with points 0, 0, 1, the range 0 to 0.5 samples 0, 0.0625 and 0.25,
// which gives b2 = 0.25, b1 = 0 and the new points 0, 0, 0.25. A larger a than b reverses the
// direction, and parameters outside 0..1 extend the curve.
void CParabola::SubCurve(std::array<CFPoint, 3>& points, double a, double b) {
  // The midpoint of the two parameters, whichever is the larger.
  const double m = 0.5 * (a + b);
  const CFPoint ra = EvaluatePoints(points, a);
  const CFPoint rm = EvaluatePoints(points, m);
  const CFPoint rb = EvaluatePoints(points, b);
  // The parabola through ra, rm and rb at the local parameters 0, 1/2 and 1.
  const CFPoint b2 = Scaled(ra, 2.0) - Scaled(rm, 4.0) + Scaled(rb, 2.0);
  const CFPoint b1 = rb - b2 - ra;
  points = PointsFromCoefficients({b2, b1, ra});
}

std::vector<CFPoint> CParabola::CheckedControlPoints() const {
  const std::array<CFPoint, 3> p = ControlPoints();
  return {p.begin(), p.end()};
}

int CParabola::DistanceSamples() const {
  return kDistanceSegments;
}

std::unique_ptr<CDrawObject> CParabola::CloneBetween(double a, double b) const {
  std::array<CFPoint, 3> points = ControlPoints();
  SubCurve(points, a, b);
  // Cloning first carries over the other properties through Assign; only the three vertices are
  // then replaced.
  auto curve = Clone();
  for (int i = 0; i < 3; ++i)
    curve->SetVertex(i, points[size_t(i)]);
  return curve;
}

// ---------------------------------------------------------------------------
// Drawing
// ---------------------------------------------------------------------------

void CParabola::DrawIt(CWorldDC* dc, const CFTransform& t, int drawOption, int markOption) {
  if (!IsVisibleInDC(dc))
    return;
  std::array<CFPoint, 3> p = ControlPoints();
  // The segment count follows the length under the transform, so it suits the size at which the
  // curve is drawn.
  const double length = GetLengthXf(t);
  const int count = dc->CurveSegmentCount(length, GetChordFactor(), GetTypeCode());
  for (CFPoint& q : p)
    TransformPoint(q, q, t);
  // The plain branch uses the points already transformed, while DrawLineTyped is given the
  // transform itself.
  if (!UsesLineTypePattern(dc) || GetSettingValues()->DisableLT != 0)
    dc->DrawQuadratic(CoefficientsFromPoints(p), count);
  else
    DrawLineTyped(dc, t);
  if (IsDrawHighlightA())
    DrawSimple(dc, drawOption);
  // Under the identity transform the points in p still coincide with the stored vertices, so the
  // marks sit on them.
  if (markOption != 0 && t.IsIdentity()) {
    for (const CFPoint& q : p)
      dc->DrawVertexMark(q, GetDrawErase());
  }
}

// ---------------------------------------------------------------------------
// Hit tests, polylines and extents
// ---------------------------------------------------------------------------

bool CParabola::IsInsideWindow(const CFRect& r) const {
  const std::array<CFPoint, 3> p = ControlPoints();
  // Ends (0,0) and (10,0) with control vertex (5,20) bulge up to y = 10, yet a rectangle reaching
  // only to y = 5 accepts the curve if it holds both ends.
  return r.PtInRect(p[0]) && r.PtInRect(p[2]);
}

int CParabola::GetPolylineXf(std::vector<CFPoint>& points, const CFTransform& t, int segments) const {
  std::array<CFPoint, 3> p = ControlPoints();
  for (CFPoint& q : p)
    TransformPoint(q, q, t);
  CWorldDC::QuadraticPoints(CoefficientsFromPoints(p), segments, points);
  return 1;
}

// ---------------------------------------------------------------------------
// Texts and measures
// ---------------------------------------------------------------------------

int CParabola::WriteBatchCommands(BatchCommandWriter& writer) const {
  // Fetching the points first means that a curve with too few vertices raises its exception before
  // anything is written.
  const std::array<CFPoint, 3> p = ControlPoints();
  WriteBatchProperties(writer);
  writer.WriteCommand(CommandIds::kQC);
  for (const CFPoint& q : p)
    writer.WritePoint(q);
  return 1;
}

double CParabola::GetLength() const {
  const std::array<CFPoint, 3> p = ControlPoints();
  return ParabolaLength(p[0], p[1], p[2]);
}

// ---------------------------------------------------------------------------
// Parameters
// ---------------------------------------------------------------------------

bool CParabola::SplitAtParameter(std::unique_ptr<CDrawObject>& first, std::unique_ptr<CDrawObject>& second,
                                 double parameter) const {
  // Written so that NaN fails too.
  if (!(parameter > 0.0 && parameter < 1.0))
    return false;
  // Both halves are cut from this unchanged curve at the same parameter, so they meet there.
  // Points 0, 0, 1 split at 0.5 give 0, 0, 0.25 and 0.25, 0.5, 1. At 0 or 1 one half would shrink
  // to a point, hence the open range above.
  first = CloneBetween(0.0, parameter);
  second = CloneBetween(parameter, 1.0);
  return true;
}

bool CParabola::PointAtParameter(CFPoint& p, double parameter) const {
  // The parameter is not limited to 0..1: points 0, 0, 1 at parameter 2 give 4.
  p = EvaluateQuadratic(GetCoefficients(), parameter);
  return true;
}

bool CParabola::DirectionAtParameter(CFPoint& direction, double parameter) const {
  // The result can be a zero vector, for example at parameter 0 when vertices 0 and 1 coincide,
  // and true is still returned. Callers that normalise it must allow for that.
  direction = QuadraticDerivative(GetCoefficients(), parameter);
  return true;
}
