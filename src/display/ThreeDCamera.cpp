// The three-dimensional view's camera and its matrices.
#include "display/ThreeDCamera.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace {

Point3D Sub(const Point3D& a, const Point3D& b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}
Point3D Add(const Point3D& a, const Point3D& b) {
  return {a.x + b.x, a.y + b.y, a.z + b.z};
}
Point3D Scale(const Point3D& a, double s) {
  return {a.x * s, a.y * s, a.z * s};
}
Point3D Cross(const Point3D& a, const Point3D& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
// A unit vector is expected to have length 1; ZoomExtents tests the length of the result to find a
// sight line without direction.
Point3D Unit(const Point3D& a) {
  return UnitVector3D(a.x, a.y, a.z);
}
double Length(const Point3D& a) {
  return VectorLength3D(a.x, a.y, a.z);
}

// A distance below this is a degenerate view (eye on target, empty scene).
constexpr double kDegenerateDistance = 1e-9;
// Where the eye is placed from the target before the extents are fitted.
constexpr double kPlacementDistance = 100.0;

// One standard view: the direction runs from the target to the eye and need not have unit length,
// since StandardViewDirection normalises it.
struct StandardViewRow {
  int code;
  Point3D direction;
  const char* statusName;
};

// NextStandardView steps by adding or subtracting 1, so the codes must stay consecutive and agree
// with kFirstStandardView and kLastStandardView.
constexpr StandardViewRow kStandardViews[] = {
    {1001, {0, 0, -1}, "3D View: [BOTTOM]"},     {1002, {0, 0, 1}, "3D View: [TOP_VIEW]"},
    {1003, {0, -1, 0}, "3D View: [FRONT_VIEW]"}, {1004, {-1, 0, 0}, "3D View: [LEFT_VIEW]"},
    {1005, {1, 0, 0}, "3D View: [RIGHT_VIEW]"},  {1006, {0, 1, 0}, "3D View: [BACK_VIEW]"},
    {1007, {-1, 1, 1}, "3D View: [NW_VIEW]"},    {1008, {-1, -1, 1}, "3D View: [SW_VIEW]"},
    {1009, {1, -1, 1}, "3D View: [SE_VIEW]"},    {1010, {1, 1, 1}, "3D View: [NE_VIEW]"},
};

const StandardViewRow* FindStandardView(int code) {
  for (const StandardViewRow& row : kStandardViews) {
    if (row.code == code)
      return &row;
  }
  return nullptr;
}

// Multiplies the matrix by a column vector. A fourth component of 1 makes it a point that
// translations move, 0 a direction that they leave alone.
std::array<double, 4> Apply(const Matrix4d& a, const std::array<double, 4>& v) {
  std::array<double, 4> out{};
  for (int r = 0; r < 4; ++r)
    out[r] = a.At(r, 0) * v[0] + a.At(r, 1) * v[1] + a.At(r, 2) * v[2] + a.At(r, 3) * v[3];
  return out;
}

// An invalid box stands for an empty scene, which is viewed about the origin.
Point3D SceneCentre(const Box3D& scene) {
  return scene.IsValid() ? scene.Center() : Point3D{0, 0, 0};
}

}  // namespace

// With column vectors the right factor acts first: in projection * modelView a point passes
// through the model view before the projection.
Matrix4d operator*(const Matrix4d& a, const Matrix4d& b) {
  Matrix4d p;
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      double sum = 0.0;
      for (int k = 0; k < 4; ++k)
        sum += a.At(r, k) * b.At(k, c);
      p.At(r, c) = sum;
    }
  }
  return p;
}

// Row operations that turn a copy of the matrix into the identity are applied to an identity
// matrix as well, which thereby becomes the inverse. A singular matrix gives nullopt.
std::optional<Matrix4d> Matrix4d::Inverse() const {
  // Gauss-Jordan elimination with partial pivoting.
  Matrix4d a = *this;
  Matrix4d inv = Identity();
  for (int c = 0; c < 4; ++c) {
    // The largest entry left in the column becomes the divisor, which limits rounding errors and
    // avoids dividing by a zero on the diagonal when a lower row can serve.
    int pivot = c;
    for (int r = c + 1; r < 4; ++r) {
      if (std::abs(a.At(r, c)) > std::abs(a.At(pivot, c)))
        pivot = r;
    }
    if (a.At(pivot, c) == 0.0)
      return std::nullopt;
    if (pivot != c) {
      for (int k = 0; k < 4; ++k) {
        std::swap(a.At(pivot, k), a.At(c, k));
        std::swap(inv.At(pivot, k), inv.At(c, k));
      }
    }
    const double d = a.At(c, c);
    for (int k = 0; k < 4; ++k) {
      a.At(c, k) /= d;
      inv.At(c, k) /= d;
    }
    for (int r = 0; r < 4; ++r) {
      if (r == c)
        continue;
      // Taken before the inner loop, because that loop overwrites this entry with zero at k == c.
      const double f = a.At(r, c);
      if (f == 0.0)
        continue;
      for (int k = 0; k < 4; ++k) {
        a.At(r, k) -= f * a.At(c, k);
        inv.At(r, k) -= f * inv.At(c, k);
      }
    }
  }
  return inv;
}

// Moves the eye to the origin and turns the sight line onto the negative z axis. From eye (0, 0,
// 100) to the origin with up (0, 1, 0), forward is (0, 0, -1), side (1, 0, 0) and trueUp (0, 1,
// 0). An up vector parallel to the sight line leaves no side vector, which is why UpVector
// switches axes.
Matrix4d LookAtMatrix(const Point3D& eye, const Point3D& target, const Point3D& up) {
  const Point3D forward = Unit(Sub(target, eye));
  const Point3D side = Unit(Cross(forward, up));
  const Point3D trueUp = Cross(side, forward);
  Matrix4d m = Matrix4d::Identity();
  const Point3D rows[3] = {side, trueUp, Scale(forward, -1.0)};
  for (int r = 0; r < 3; ++r) {
    m.At(r, 0) = rows[r].x;
    m.At(r, 1) = rows[r].y;
    m.At(r, 2) = rows[r].z;
  }
  Matrix4d translate = Matrix4d::Identity();
  translate.At(0, 3) = -eye.x;
  translate.At(1, 3) = -eye.y;
  translate.At(2, 3) = -eye.z;
  // The translation acts first, so the rotation turns the scene about the eye.
  return m * translate;
}

Matrix4d PerspectiveMatrix(double fovYRadians, double aspect, double zNear, double zFar) {
  const double half = fovYRadians / 2.0;
  const double cotangent = std::cos(half) / std::sin(half);
  const double depth = zFar - zNear;
  Matrix4d m;
  m.At(0, 0) = cotangent / aspect;
  m.At(1, 1) = cotangent;
  m.At(2, 2) = -(zFar + zNear) / depth;
  // Makes the fourth clip component -z, the distance in front of the eye; dividing by it in
  // ProjectPoint makes far things smaller. The entries not set here have to be zero already.
  m.At(3, 2) = -1.0;
  m.At(2, 3) = -2.0 * zNear * zFar / depth;
  return m;
}

// Maps the box to -1 to 1 on each axis. The z scale is negative because the view looks along
// negative z. Opposite sides must differ, or the divisions fail; ProjectionMatrix checks its width
// and height for that.
Matrix4d OrthoMatrix(double left, double right, double bottom, double top, double zNear, double zFar) {
  Matrix4d m = Matrix4d::Identity();
  m.At(0, 0) = 2.0 / (right - left);
  m.At(1, 1) = 2.0 / (top - bottom);
  m.At(2, 2) = -2.0 / (zFar - zNear);
  m.At(0, 3) = -(right + left) / (right - left);
  m.At(1, 3) = -(top + bottom) / (top - bottom);
  m.At(2, 3) = -(zFar + zNear) / (zFar - zNear);
  return m;
}

std::optional<Point3D> ProjectPoint(const Point3D& p, const Matrix4d& modelView,
                                    const Matrix4d& projection, const GLViewport& viewport) {
  const std::array<double, 4> clip = Apply(projection, Apply(modelView, {p.x, p.y, p.z, 1.0}));
  if (clip[3] == 0.0)
    return std::nullopt;
  const double nx = clip[0] / clip[3];
  const double ny = clip[1] / clip[3];
  const double nz = clip[2] / clip[3];
  // From -1 to 1 on each axis to window pixels, with y counted from the bottom, and depth from 0
  // to 1. In an 800 x 600 viewport at the origin, (0, 0, 0) becomes (400, 300, 0.5).
  return Point3D{viewport.x + (1.0 + nx) * viewport.width / 2.0,
                 viewport.y + (1.0 + ny) * viewport.height / 2.0, (1.0 + nz) / 2.0};
}

// Runs ProjectPoint backwards through the inverse of the combined matrix. Window y counts from the
// bottom here too, and a depth of 0 means the near plane.
std::optional<Point3D> UnprojectPoint(const Point3D& window, const Matrix4d& modelView,
                                      const Matrix4d& projection, const GLViewport& viewport) {
  if (viewport.width <= 0 || viewport.height <= 0)
    return std::nullopt;
  const std::optional<Matrix4d> inverse = (projection * modelView).Inverse();
  if (!inverse)
    return std::nullopt;
  const std::array<double, 4> ndc = {2.0 * (window.x - viewport.x) / viewport.width - 1.0,
                                     2.0 * (window.y - viewport.y) / viewport.height - 1.0,
                                     2.0 * window.z - 1.0, 1.0};
  const std::array<double, 4> obj = Apply(*inverse, ndc);
  if (obj[3] == 0.0)
    return std::nullopt;
  return Point3D{obj[0] / obj[3], obj[1] / obj[3], obj[2] / obj[3]};
}

std::optional<Point3D> StandardViewDirection(int code) {
  const StandardViewRow* row = FindStandardView(code);
  if (row == nullptr)
    return std::nullopt;
  return Unit(row->direction);
}

const char* StandardViewStatusName(int code) {
  const StandardViewRow* row = FindStandardView(code);
  return row != nullptr ? row->statusName : "";
}

// Wraps at both ends. A code outside the range starts at the first view going forward and at the
// last going backward.
int NextStandardView(int code, bool forward) {
  if (forward)
    return code >= kLastStandardView || code < kFirstStandardView ? kFirstStandardView : code + 1;
  return code <= kFirstStandardView || code > kLastStandardView ? kLastStandardView : code - 1;
}

double ThreeDCamera::EyeTargetDistance() const {
  return Length(Sub(m_target, m_eye));
}

void ThreeDCamera::SetClientSize(int width, int height) {
  m_clientWidth = std::max(width, 0);
  m_clientHeight = std::max(height, 0);
  // The cast keeps the fraction: 800 x 600 gives 1.333, not 1. A client without height gets 1.0
  // instead of a division by zero.
  m_aspect = m_clientHeight > 0 ? static_cast<double>(m_clientWidth) / m_clientHeight : 1.0;
}

// Looking straight up or down, the z axis is parallel to the sight line, so y serves as up.
Point3D ThreeDCamera::UpVector() const {
  const Point3D sight = Unit(Sub(m_target, m_eye));
  const double dot = DotProduct3D(sight.x, sight.y, sight.z, 0, 0, 1);
  return dot == 1.0 || dot == -1.0 ? Point3D{0, 1, 0} : Point3D{0, 0, 1};
}

Matrix4d ThreeDCamera::ViewMatrix() const {
  return LookAtMatrix(m_eye, m_target, UpVector());
}

Matrix4d ThreeDCamera::ProjectionMatrix() const {
  if (m_mode == ProjectionMode::perspective)
    return PerspectiveMatrix(m_fieldOfView, m_aspect, kNearPlane, kFarPlane);
  // In a parallel view the eye's distance has no effect on size by itself, so it is used to hold
  // the view's width or height. With distance 200 and aspect 2 the view is 200 x 100 when fitted
  // by width and 400 x 200 otherwise.
  const double d = EyeTargetDistance();
  const double width = m_fitByWidth ? d : d * m_aspect;
  const double height = m_fitByWidth ? d / m_aspect : d;
  if (width <= 0.0 || height <= 0.0)
    return Matrix4d::Identity();
  // The depth range reaches equally far before and behind the eye, so the parts of the scene
  // behind it show too.
  return OrthoMatrix(-width / 2, width / 2, -height / 2, height / 2, -kOrthoDepth, kOrthoDepth);
}

void ThreeDCamera::SetStandardView(int code, const Box3D& scene) {
  const std::optional<Point3D> direction = StandardViewDirection(code);
  if (!direction)
    return;
  m_mode = ProjectionMode::orthographic;
  m_standardView = code;
  m_target = SceneCentre(scene);
  // ZoomExtents takes the sight line from the eye, so the eye must be placed before the call.
  m_eye = Add(m_target, Scale(*direction, kPlacementDistance));
  ZoomExtents(scene);
}

// Turns the scene's box into the view's axes, takes its width or height as the new eye distance,
// and sets the eye back along the sight line by that much. ProjectionMatrix reads the same
// distance and m_fitByWidth, so both must be set together.
void ThreeDCamera::ZoomExtents(const Box3D& scene) {
  m_mode = ProjectionMode::orthographic;
  m_target = SceneCentre(scene);
  Point3D sight = Unit(Sub(m_target, m_eye));
  if (Length(sight) < 0.5)
    sight = Point3D{0, 0, -1};  // eye on the target: look down
  m_eye = Sub(m_target, Scale(sight, kPlacementDistance));
  double distance = 0.0;
  if (scene.IsValid()) {
    const Matrix4d view = ViewMatrix();
    const Point3D lo = scene.GetMin();
    const Point3D hi = scene.GetMax();
    Box3D rotated;
    for (int i = 0; i < 8; ++i) {
      // The three bits of i choose the low or high side on each axis, giving all eight corners.
      const Point3D corner{(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z};
      // The fourth component of 0 drops the translation; only the size of the turned box matters.
      const std::array<double, 4> v = Apply(view, {corner.x, corner.y, corner.z, 0.0});
      rotated.AddPoint({v[0], v[1], v[2]});
    }
    const double w = rotated.GetMax().x - rotated.GetMin().x;
    const double h = rotated.GetMax().y - rotated.GetMin().y;
    // By width when the box is wider than the view's shape, so that the whole
    // box shows whatever the client's aspect ratio.
    m_fitByWidth = w > h * m_aspect;
    // With aspect 2, a 300 x 100 box is fitted by width, as 300 > 200, and shown in 300 x 150; a
    // 100 x 100 box is fitted by height and shown in 200 x 100.
    distance = m_fitByWidth ? w : h;
  }
  // A point or an empty scene has no size: show it in a view of the placement distance.
  if (distance <= kDegenerateDistance)
    distance = kPlacementDistance;
  m_eye = Sub(m_target, Scale(sight, distance));
}

void ThreeDCamera::ZoomWindow(int x1, int y1, int x2, int y2) {
  m_mode = ProjectionMode::orthographic;
  const GLViewport viewport = Viewport();
  if (viewport.width <= 0 || viewport.height <= 0)
    return;
  // Both matrices are taken before the camera moves and after the mode is set, as ProjectionMatrix
  // depends on it.
  const Matrix4d view = ViewMatrix();
  const Matrix4d projection = ProjectionMatrix();
  const double bottom = m_clientHeight;
  const double wx1 = std::min(x1, x2);
  const double wx2 = std::max(x1, x2);
  // Client y counts from the top, UnprojectPoint's from the bottom. The corners may come in any
  // order.
  const double wy1 = std::min(bottom - y1, bottom - y2);
  const double wy2 = std::max(bottom - y1, bottom - y2);
  const auto a = UnprojectPoint({wx1, wy1, 0}, view, projection, viewport);
  const auto b = UnprojectPoint({wx2, wy2, 0}, view, projection, viewport);
  const auto c = UnprojectPoint({0, 0, 0}, view, projection, viewport);
  const auto d = UnprojectPoint({double(viewport.width), double(viewport.height), 0}, view, projection,
                                viewport);
  if (!a || !b || !c || !d)
    return;
  const double full = Length(Sub(*d, *c));
  // The window's diagonal against the whole view's. A window from (200, 150) to (600, 450) in 800
  // x 600 gives 0.5, so the distance and the visible size halve.
  const double ratio = full <= 0.00001 ? 1.0 : Length(Sub(*b, *a)) / full;
  const Point3D sight = Unit(Sub(m_target, m_eye));
  const double distance = EyeTargetDistance() * ratio;
  if (distance <= kDegenerateDistance)
    return;  // a window of no size keeps the view
  // Shifts the target by the way from the view's middle to the window's middle; the eye then
  // follows at the new distance, keeping the sight direction.
  m_target = Add(m_target, Sub(MidPoint3D(*a, *b), MidPoint3D(*c, *d)));
  m_eye = Sub(m_target, Scale(sight, distance));
}

void ThreeDCamera::Zoom(double factor) {
  if (m_mode == ProjectionMode::perspective) {
    const double d = EyeTargetDistance();
    const Point3D sight = Unit(Sub(m_target, m_eye));
    // Above 1 the eye backs off to factor times the distance: 1.5 gives 1.5 d. Up to 1 the factor
    // is the part of the distance to advance: 0.25 leaves 0.75 d.
    const double move = factor > 1.0 ? -d * (factor - 1.0) : d * factor;
    m_eye = Add(m_eye, Scale(sight, move));
    return;
  }
  int left = 0;
  int top = 0;
  int right = m_clientWidth;
  int bottom = m_clientHeight;
  const int width = right - left;
  const int height = bottom - top;
  const int sign = factor <= 1.0 ? 1 : -1;
  const double amount = factor <= 1.0 ? factor : factor - 1.0;
  // Half the amount goes on each side. In 800 x 600 a factor of 0.5 gives dx 200 and dy 150, a
  // window of half the size; 1.5 gives -200 and -150, a window reaching outside the client, 1200 x
  // 900.
  const int dx = static_cast<int>(std::floor(amount * width)) / 2 * sign;
  const int dy = static_cast<int>(std::floor(amount * height)) / 2 * sign;
  const ProjectionMode keep = m_mode;
  ZoomWindow(left + dx, top + dy, right - dx, bottom - dy);
  m_mode = keep;
}

// Turns the eye about the vertical axis through the target, so its height and distance stay. Both
// offsets are read before m_eye changes. A quarter turn takes an eye at offset (10, 0) to (0, 10).
void ThreeDCamera::Orbit(double angle) {
  const double dx = m_eye.x - m_target.x;
  const double dy = m_eye.y - m_target.y;
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  m_eye.x = m_target.x + dx * c - dy * s;
  m_eye.y = m_target.y + dx * s + dy * c;
}

double ThreeDCamera::StepSize(const Box3D& scene) {
  if (!scene.IsValid())
    return 1.0;
  const Point3D size = Sub(scene.GetMax(), scene.GetMin());
  return 0.005 * std::max({size.x, size.y, size.z});
}

void ThreeDCamera::MoveCamera(const Point3D& direction, int count, const Box3D& scene) {
  // Eye and target take the same step, which keeps sight direction and distance. In a scene whose
  // longest side is 200 the step size is 1, so a count of 5 moves by one unit.
  const Point3D step = Scale(direction, StepSize(scene) * count / 5.0);
  m_eye = Add(m_eye, step);
  m_target = Add(m_target, step);
  m_mode = ProjectionMode::perspective;
}

void ThreeDCamera::MoveForward(int count, const Box3D& scene) {
  // The method alone decides the direction; the sign of count is ignored.
  MoveCamera(Unit(Sub(m_target, m_eye)), std::abs(count), scene);
}

void ThreeDCamera::MoveBackward(int count, const Box3D& scene) {
  MoveCamera(Unit(Sub(m_eye, m_target)), std::abs(count), scene);
}

// The target stays, so raising the eye also tilts the sight line and changes the distance.
void ThreeDCamera::RaiseEye(double amount) {
  m_eye.z += amount;
  m_mode = ProjectionMode::perspective;
}

void ThreeDDrag::Press(int x, int y) {
  m_armed = true;
  m_pressX = x;
  m_pressY = y;
}

// Turns a drag into an orbit when it is mainly horizontal, else into a change of eye height.
// Returns true only when the camera has changed.
bool ThreeDDrag::MoveTo(int x, int y, bool leftButtonDown, ThreeDCamera& camera) {
  if (!m_armed || !leftButtonDown)
    return false;
  const GLViewport client = camera.Viewport();
  const int dx = x - m_pressX;
  const int dy = y - m_pressY;
  // A client narrower than 180 or lower than 100 pixels still has a step of one pixel.
  if (std::abs(dx) > std::abs(dy)) {
    // A client 1800 pixels wide needs 10 pixels per degree, so a dx of 30 orbits by -3 degrees.
    const double e = static_cast<double>(dx) / std::max(1, client.width / 180);
    // The press point stays put for a move this small, so slow movements add up until they count.
    if (std::abs(e) <= 1.0)
      return false;
    camera.Orbit(-e * std::numbers::pi / 180.0);
  } else {
    const double e = static_cast<double>(dy) / std::max(1, client.height / 100);
    if (std::abs(e) <= 1.0)
      return false;
    // Device y grows downwards, so dragging up raises the eye. In a client 600 pixels high, a dy
    // of -12 gives e = -2 and raises it by 400.
    camera.RaiseEye(-e * 200.0);
  }
  // The next move is measured from here, so no part of the drag is applied twice.
  m_pressX = x;
  m_pressY = y;
  return true;
}
