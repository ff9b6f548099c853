// The affine transform: builders, algebra and decomposition.
#include "geometry/CFTransform.h"

#include "geometry/CFSize.h"
#include "geometry/GeomConstants.h"
#include "geometry/ScalarMath.h"

#include <algorithm>
#include <cmath>

namespace {

// Shared by every transform in the program: SetGeometryMessageHandler writes it and SetPlacement
// reads it, testing for null before the call.
GeometryMessageHandler g_messageHandler = nullptr;

// Cofactor expansion along the first row. Determinant passes the axis rows, Adjugate also passes
// combinations that include the translation row.
double Det3(const double (&r0)[3], const double (&r1)[3], const double (&r2)[3]) {
  return r0[0] * (r1[1] * r2[2] - r1[2] * r2[1]) - r0[1] * (r1[0] * r2[2] - r1[2] * r2[0]) +
         r0[2] * (r1[0] * r2[1] - r1[1] * r2[0]);
}

struct AxisImages {
  CFPoint x;
  CFPoint y;
  double mirror = 1.0;
};

// Images of the unit axes without the translation, and -1 when the transform mirrors.
AxisImages GetAxisImages(const CFTransform& t) {
  // Subtracting the transformed origin removes the translation, so the two differences are pure
  // axis images. The mirror test then asks on which side of the x image the y image lies.
  CFPoint origin;
  CFPoint xEnd;
  CFPoint yEnd;
  TransformPoint(origin, CFPoint(0.0, 0.0), t);
  TransformPoint(xEnd, CFPoint(1.0, 0.0), t);
  TransformPoint(yEnd, CFPoint(0.0, 1.0), t);
  AxisImages images;
  images.x = xEnd - origin;
  images.y = yEnd - origin;
  CFPoint normal;
  CFPoint direction;
  UnitNormal(normal, CFPoint(), images.x);
  UnitDirection(direction, CFPoint(), images.y);
  images.mirror = DotProduct(normal, direction) < 0.0 ? -1.0 : 1.0;
  return images;
}

}  // namespace

// Assigning a default object resets the elements and the flag together, so the two cannot
// disagree.
void CFTransform::SetIdentity() {
  *this = CFTransform();
}

void CFTransform::SetRow(int row, double a, double b, double c) {
  if (row < 0 || row > 3)
    return;
  m_rows[row][0] = a;
  m_rows[row][1] = b;
  m_rows[row][2] = c;
  // The flag drops even when the stored numbers happen to form the unit matrix. That costs
  // arithmetic in TransformPoint but never changes the result.
  m_identity = 0;
}

// Row 3 is scaled as well, because the scale acts after what is already there: an offset of (5, 0)
// followed by Scale(2, 2) becomes (10, 0).
void CFTransform::Scale(double sx, double sy) {
  for (auto& row : m_rows) {
    row[0] *= sx;
    row[1] *= sy;
  }
  m_identity = 0;
}

void CFTransform::Translate(const CFPoint& offset) {
  m_rows[3][0] += offset.x;
  m_rows[3][1] += offset.y;
  m_identity = 0;
}

void CFTransform::TranslateXY(double dx, double dy) {
  Translate(CFPoint(dx, dy));
}

void CFTransform::Translate3D(double dx, double dy, double dz) {
  m_rows[3][0] += dx;
  m_rows[3][1] += dy;
  m_rows[3][2] += dz;
  m_identity = 0;
}

void CFTransform::Rotate(double angle) {
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  for (auto& row : m_rows) {
    // Both old values go into both new ones, so they are saved before row[0] is overwritten.
    const double a = row[0];
    const double b = row[1];
    row[0] = a * c - b * s;
    row[1] = a * s + b * c;
  }
  m_identity = 0;
}

void CFTransform::Slant(double angle) {
  // The clamp keeps the tangent within -1..1, away from its poles at pi/2. At pi/4 the point (0,
  // 2) goes to (2, 2).
  const double t = std::tan(std::clamp(angle, -kQuarterPi, kQuarterPi));
  for (auto& row : m_rows)
    row[0] += t * row[1];
  m_identity = 0;
}

void CFTransform::SetPlacement(const CFPoint& insertion, const CFSize& scale, double angle,
                               const CFPoint& base) {
  if ((scale.cx == 0.0 || scale.cy == 0.0) && g_messageHandler)
    g_messageHandler("Warning : scale is zero");
  // The order of the four steps is the definition of the placement. With base (1, 0), scale 2,
  // angle pi/2 and insertion (10, 0), the point (3, 0) goes to (2, 0), (4, 0), (0, 4) and finally
  // (10, 4).
  Translate(CFPoint(-base.x, -base.y));
  Scale(scale.cx, scale.cy);
  Rotate(angle);
  Translate(insertion);
  m_identity = 0;
}

void CFTransform::PreMultiplyPlacement(const CFPoint& insertion, const CFSize& scale, double angle,
                                       const CFPoint& base) {
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  const double sx = scale.cx;
  const double sy = scale.cy;
  // The p values are the placement multiplied out as one matrix; p31 and p32 are the insertion
  // minus the scaled and rotated base. For the example in SetPlacement they are 10 and -2, and (3,
  // 0) again lands on (10, 4).
  const double p11 = sx * c;
  const double p12 = sx * s;
  const double p21 = -sy * s;
  const double p22 = sy * c;
  const double p31 = insertion.x - sx * c * base.x + sy * s * base.y;
  const double p32 = insertion.y - sx * s * base.x - sy * c * base.y;

  const double(&r1)[3] = m_rows[0];
  const double(&r2)[3] = m_rows[1];
  // r1 and r2 refer to the live rows and every new row mixes both, so the results wait in
  // temporaries until the loop is done.
  double newR1[3];
  double newR2[3];
  double newR4[3];
  for (int j = 0; j < 3; ++j) {
    newR1[j] = p11 * r1[j] + p12 * r2[j];
    newR2[j] = p21 * r1[j] + p22 * r2[j];
    newR4[j] = p31 * r1[j] + p32 * r2[j] + m_rows[3][j];
  }
  std::copy(newR1, newR1 + 3, m_rows[0]);
  std::copy(newR2, newR2 + 3, m_rows[1]);
  std::copy(newR4, newR4 + 3, m_rows[3]);
  m_rows[2][0] = 0.0;
  m_identity = 0;
}

void CFTransform::SetPlaneFrame(double nx, double ny, double nz, double px, double py, double pz) {
  // The normal may have any length except zero, since the length divides. For n = (0, 0, 5) and p
  // = (4, 3, 2) the axis rows are the unit matrix and the translation is (-4, -3, -2).
  const double length = std::sqrt(nx * nx + ny * ny + nz * nz);
  const double ux = nx / length;
  const double uy = ny / length;
  const double uz = nz / length;
  // w is the length of the unit normal's part across the x axis. It divides below, so a normal
  // along x, where it vanishes, gets the tolerance instead.
  double w = std::sqrt(uy * uy + uz * uz);
  if (std::fabs(w) < kEndPointTolerance)
    w = kEndPointTolerance;

  SetRow(0, w, 0.0, ux);
  SetRow(1, -ux * uy / w, uz / w, uy);
  SetRow(2, -ux * uz / w, -uy / w, uz);
  SetRow(3, -(px * (w * w) - py * ux * uy - pz * ux * uz) / w, -(py * uz - pz * uy) / w,
         -(ux * px + uy * py + uz * pz));
}

double CFTransform::Determinant() const {
  return Det3(m_rows[0], m_rows[1], m_rows[2]);
}

// Transposed cofactors, so dividing by the determinant gives the inverse. The 3 by 3 determinant
// suffices as divisor because the homogeneous column is (0, 0, 0, 1).
CFTransform CFTransform::Adjugate() const {
  const auto& a = m_rows;
  CFTransform r;
  r.SetRow(0, a[1][1] * a[2][2] - a[1][2] * a[2][1], -(a[0][1] * a[2][2] - a[0][2] * a[2][1]),
           a[0][1] * a[1][2] - a[0][2] * a[1][1]);
  r.SetRow(1, -(a[1][0] * a[2][2] - a[1][2] * a[2][0]), a[0][0] * a[2][2] - a[0][2] * a[2][0],
           -(a[0][0] * a[1][2] - a[0][2] * a[1][0]));
  r.SetRow(2, a[1][0] * a[2][1] - a[1][1] * a[2][0], -(a[0][0] * a[2][1] - a[0][1] * a[2][0]),
           a[0][0] * a[1][1] - a[0][1] * a[1][0]);
  // Cofactors of the homogeneous column: minors without that column and one of rows 0..2.
  r.SetRow(3, -Det3(a[1], a[2], a[3]), Det3(a[0], a[2], a[3]), -Det3(a[0], a[1], a[3]));
  return r;
}

bool CFTransform::IsNonUniformScale() const {
  if (IsIdentity())
    return false;
  // Absolute values make a mirror such as (-2, 2) count as uniform.
  return !DoublesEqual(std::fabs(m_rows[0][0]), std::fabs(m_rows[1][1]), kOnCurveTolerance);
}

bool CFTransform::GetTranslationOnly(CFPoint& out) const {
  // The comparison is exact, without tolerance, and reads the elements rather than the flag, so a
  // computed unit matrix qualifies too.
  if (m_rows[0][0] == 1.0 && m_rows[1][1] == 1.0 && m_rows[0][1] == 0.0 && m_rows[1][0] == 0.0) {
    out = CFPoint(m_rows[3][0], m_rows[3][1]);
    return true;
  }
  return false;
}

double CFTransform::GetRotation() const {
  const AxisImages images = GetAxisImages(*this);
  return PointAngle(CFPoint(), MultiplyPoint(images.x, images.mirror));
}

CFPoint CFTransform::GetScale() const {
  const AxisImages images = GetAxisImages(*this);
  const CFPoint origin;
  const CFPoint xAxis = MultiplyPoint(images.x, images.mirror);
  const double a = PointAngle(origin, xAxis);
  CFPoint xBack;
  CFPoint yBack;
  // Both axis images are turned back by the rotation, after which the scales can be read as plain
  // coordinates. Scale(1, -1) comes out as rotation pi with scale (-1, 1), which is the same
  // mapping; use the result only together with GetRotation.
  RelativePolarPoint(xBack, origin, xAxis, VectorLength(xAxis), -a);
  RelativePolarPoint(yBack, origin, images.y, VectorLength(images.y), -a);
  return {images.mirror * xBack.x, yBack.y};
}

CFTransform DivideTransform(const CFTransform& t, double divisor) {
  CFTransform r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 3; ++j)
      r.m_rows[i][j] = t.m_rows[i][j] / divisor;
  r.m_identity = 0;
  return r;
}

CFTransform InverseTransform(const CFTransform& t) {
  const double determinant = t.Determinant();
  // The negated comparison also catches a NaN determinant. The identity returned here looks like a
  // genuine inverse, so a caller that must tell them apart has to test the determinant itself.
  if (!(std::fabs(determinant) > kSingularTolerance))
    return CFTransform();
  return DivideTransform(t.Adjugate(), determinant);
}

CFTransform MultiplyTransforms(const CFTransform& first, const CFTransform& second) {
  const auto& f = first.m_rows;
  const auto& s = second.m_rows;
  CFTransform r;
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 3; ++j) {
      double sum = f[i][0] * s[0][j] + f[i][1] * s[1][j] + f[i][2] * s[2][j];
      // Only the translation row has a 1 in the homogeneous column, so only it picks up the second
      // translation.
      if (i == 3)
        sum += s[3][j];
      r.m_rows[i][j] = sum;
    }
  }
  r.m_identity = 0;
  return r;
}

void TransformPoint(CFPoint& out, const CFPoint& point, const CFTransform& t) {
  if (t.IsIdentity()) {
    out = point;
    return;
  }
  const double x = point.x;
  const double y = point.y;
  // Both coordinates are computed before out is assigned, so out and point may be the same object.
  // The z column plays no part.
  out = CFPoint(t.Element(0, 0) * x + t.Element(1, 0) * y + t.Element(3, 0),
                t.Element(0, 1) * x + t.Element(1, 1) * y + t.Element(3, 1));
}

void TransformPointInPlace(CFPoint& out, CFPoint& point, const CFTransform& t) {
  TransformPoint(out, point, t);
  point = out;
}

const CFTransform& GetIdentityMatrix() {
  // Constructed once and kept for the life of the program, so callers may hold the reference.
  static const CFTransform kIdentity;
  return kIdentity;
}

void SetGeometryMessageHandler(GeometryMessageHandler handler) {
  // Replaces the previous handler; nullptr silences the warning.
  g_messageHandler = handler;
}
