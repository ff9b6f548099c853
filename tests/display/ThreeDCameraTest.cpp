// The three-dimensional view's camera: matrices against the published look-at
// and perspective formulas, project and unproject, the camera operations and the
// drag on a client too small for a whole step.
#include "display/ThreeDCamera.h"

#include <QMatrix4x4>
#include <QVector3D>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// The look-at of the GLU reference: rows side, up, -forward, then the eye moved to
// the origin, written out element by element (row-major here).
std::array<std::array<double, 4>, 4> ReferenceLookAt(Point3D e, Point3D c, Point3D up) {
  double f[3] = {c.x - e.x, c.y - e.y, c.z - e.z};
  const double fl = std::sqrt(f[0] * f[0] + f[1] * f[1] + f[2] * f[2]);
  for (double& v : f)
    v /= fl;
  double s[3] = {f[1] * up.z - f[2] * up.y, f[2] * up.x - f[0] * up.z, f[0] * up.y - f[1] * up.x};
  const double sl = std::sqrt(s[0] * s[0] + s[1] * s[1] + s[2] * s[2]);
  for (double& v : s)
    v /= sl;
  const double u[3] = {s[1] * f[2] - s[2] * f[1], s[2] * f[0] - s[0] * f[2], s[0] * f[1] - s[1] * f[0]};
  const double ex[3] = {e.x, e.y, e.z};
  auto dot = [&](const double* a) { return -(a[0] * ex[0] + a[1] * ex[1] + a[2] * ex[2]); };
  const double nf[3] = {-f[0], -f[1], -f[2]};
  return {{{s[0], s[1], s[2], dot(s)},
           {u[0], u[1], u[2], dot(u)},
           {nf[0], nf[1], nf[2], dot(nf)},
           {0, 0, 0, 1}}};
}

// gluPerspective, with its field of view in degrees.
std::array<std::array<double, 4>, 4> ReferencePerspective(double fovyDegrees, double aspect, double n,
                                                          double f) {
  const double radians = fovyDegrees / 2 * std::numbers::pi / 180;
  const double cot = std::cos(radians) / std::sin(radians);
  return {{{cot / aspect, 0, 0, 0},
           {0, cot, 0, 0},
           {0, 0, -(f + n) / (f - n), -2 * n * f / (f - n)},
           {0, 0, -1, 0}}};
}

void ExpectMatrixNear(const Matrix4d& ours, const std::array<std::array<double, 4>, 4>& ref, double tol,
                      const std::string& what) {
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c)
      EXPECT_NEAR(ours.At(r, c), ref[r][c], tol) << what << " element (" << r << ", " << c << ")";
  }
}

struct CameraCase {
  const char* name;
  Point3D eye;
  Point3D target;
  double fovDegrees;
  double aspect;
};

Box3D SurveyBox() {
  Box3D box;
  box.AddPoint({0, 0, 100});
  box.AddPoint({840, 520, 150});
  return box;
}

}  // namespace

TEST(ThreeDCamera, MatricesEqualTheReferenceFormulasAndUnprojectInvertsProject) {
  // The nine directions of the ".V" commands and the bottom view set by code,
  // then walks and turns away from the axes, as a user reaches them.
  std::vector<CameraCase> cases;
  for (int code = kFirstStandardView; code <= kLastStandardView; ++code) {
    ThreeDCamera camera;
    camera.SetClientSize(400, 300);
    camera.SetStandardView(code, SurveyBox());
    cases.push_back({StandardViewStatusName(code), camera.GetEye(), camera.GetTarget(), 60, 4.0 / 3.0});
  }
  // The renderer's local frame keeps eye and target near the origin.
  cases.push_back({"local-frame eye", {340.5, 120.25, 450.0}, {0, 0, 120}, 45, 1.6});
  cases.push_back({"nearly straight down", {10, 10.000001, 500}, {10, 10, 0}, 30, 0.5});
  ASSERT_EQ(cases.size(), 12U);

  for (const CameraCase& c : cases) {
    ThreeDCamera camera;
    camera.SetEye(c.eye.x, c.eye.y, c.eye.z);
    camera.SetTarget(c.target.x, c.target.y, c.target.z);
    const Point3D up = camera.UpVector();
    const Matrix4d view = camera.ViewMatrix();
    ExpectMatrixNear(view, ReferenceLookAt(c.eye, c.target, up), 1e-12, c.name);
    const Matrix4d projection = PerspectiveMatrix(c.fovDegrees * std::numbers::pi / 180, c.aspect,
                                                  ThreeDCamera::kNearPlane, ThreeDCamera::kFarPlane);
    ExpectMatrixNear(projection,
                     ReferencePerspective(c.fovDegrees, c.aspect, ThreeDCamera::kNearPlane,
                                          ThreeDCamera::kFarPlane),
                     1e-12, c.name);

    // Qt's single-precision look-at agrees to float accuracy (a second, independent
    // implementation); translation terms are large, so compare relative to the eye.
    QMatrix4x4 qt;
    qt.lookAt(QVector3D(0, 0, 0),
              QVector3D(float(c.target.x - c.eye.x), float(c.target.y - c.eye.y), float(c.target.z - c.eye.z)),
              QVector3D(float(up.x), float(up.y), float(up.z)));
    for (int r = 0; r < 3; ++r) {
      for (int col = 0; col < 3; ++col)
        EXPECT_NEAR(view.At(r, col), qt(r, col), 1e-5) << c.name;
    }

    // A point in front of the eye, between the eye and the target.
    const Point3D p{c.eye.x + 0.25 * (c.target.x - c.eye.x) + 1.5, c.eye.y + 0.25 * (c.target.y - c.eye.y) - 2.0,
                    c.eye.z + 0.25 * (c.target.z - c.eye.z) + 0.75};
    const GLViewport viewport{0, 0, 400, 300};
    for (const Matrix4d& proj : {projection, camera.ProjectionMatrix()}) {
      const std::optional<Point3D> window = ProjectPoint(p, view, proj, viewport);
      ASSERT_TRUE(window) << c.name;
      const std::optional<Point3D> back = UnprojectPoint(*window, view, proj, viewport);
      ASSERT_TRUE(back) << c.name;
      EXPECT_NEAR(back->x, p.x, 1e-9) << c.name;
      EXPECT_NEAR(back->y, p.y, 1e-9) << c.name;
      EXPECT_NEAR(back->z, p.z, 1e-9) << c.name;
    }
  }
}

TEST(ThreeDCamera, SurveySizedLookAtStillEqualsTheReference) {
  // Without the local frame the matrices still agree; only the round trip
  // through the projection loses digits (about 1e-14 of the coordinates).
  const Point3D eye{512340.5, 6834120.25, 450.0};
  const Point3D target{512000, 6834000, 120};
  ExpectMatrixNear(LookAtMatrix(eye, target, {0, 0, 1}), ReferenceLookAt(eye, target, {0, 0, 1}), 1e-12,
                   "survey-sized eye");
}

TEST(ThreeDCamera, StandardViewsLookAlongTheirDirectionAndFitTheScene) {
  const Box3D box = SurveyBox();
  struct Row {
    int code;
    Point3D direction;
    Point3D up;
  };
  const Row rows[] = {
      {1001, {0, 0, -1}, {0, 1, 0}}, {1002, {0, 0, 1}, {0, 1, 0}},  {1003, {0, -1, 0}, {0, 0, 1}},
      {1004, {-1, 0, 0}, {0, 0, 1}}, {1005, {1, 0, 0}, {0, 0, 1}},  {1006, {0, 1, 0}, {0, 0, 1}},
      {1010, {1, 1, 1}, {0, 0, 1}},  {1009, {1, -1, 1}, {0, 0, 1}},
  };
  for (const Row& row : rows) {
    ThreeDCamera camera;
    camera.SetClientSize(400, 300);
    camera.SetProjectionMode(ProjectionMode::perspective);
    camera.SetStandardView(row.code, box);
    SCOPED_TRACE(StandardViewStatusName(row.code));
    EXPECT_EQ(camera.GetProjectionMode(), ProjectionMode::orthographic);
    EXPECT_EQ(camera.GetStandardView(), row.code);
    EXPECT_EQ(camera.GetTarget(), (Point3D{420, 260, 125}));
    const Point3D unit = UnitVector3D(row.direction.x, row.direction.y, row.direction.z);
    const Point3D eye = camera.GetEye();
    const double d = camera.EyeTargetDistance();
    EXPECT_NEAR(eye.x, 420 + unit.x * d, 1e-9);
    EXPECT_NEAR(eye.y, 260 + unit.y * d, 1e-9);
    EXPECT_NEAR(eye.z, 125 + unit.z * d, 1e-9);
    EXPECT_EQ(camera.UpVector(), row.up);
    // Every corner of the scene lies inside the view.
    const Matrix4d view = camera.ViewMatrix();
    const Matrix4d projection = camera.ProjectionMatrix();
    for (int i = 0; i < 8; ++i) {
      const Point3D corner{(i & 1) ? 840.0 : 0.0, (i & 2) ? 520.0 : 0.0, (i & 4) ? 150.0 : 100.0};
      const auto w = ProjectPoint(corner, view, projection, camera.Viewport());
      ASSERT_TRUE(w);
      EXPECT_GE(w->x, -1e-6);
      EXPECT_LE(w->x, 400 + 1e-6);
      EXPECT_GE(w->y, -1e-6);
      EXPECT_LE(w->y, 300 + 1e-6);
    }
  }
  // The top view fits by width: the box is wider than high in plan.
  ThreeDCamera top;
  top.SetClientSize(400, 300);
  top.SetStandardView(kTopView, box);
  EXPECT_TRUE(top.GetFitByWidth());
  EXPECT_NEAR(top.EyeTargetDistance(), 840, 1e-9);
  // Ctrl-wheel cycling.
  EXPECT_EQ(NextStandardView(1010, true), 1001);
  EXPECT_EQ(NextStandardView(1001, false), 1010);
  EXPECT_EQ(NextStandardView(1004, true), 1005);
}

// A box a little wider than high in the view but higher than the client's
// shape allows once fitted by width: every corner still shows.
TEST(ThreeDCamera, ZoomExtentsShowsTheWholeBoxWhateverTheClientShape) {
  struct Row {
    const char* name;
    Point3D high;
    int width;
    int height;
  };
  const Row rows[] = {
      {"pyramid 100 x 100 x 40, 4:3", {100, 100, 40}, 400, 300},
      {"square plan, 4:3", {100, 100, 0}, 400, 300},
      {"wide plan, 3:4", {300, 200, 10}, 300, 400},
      {"narrow plan, very wide client", {50, 400, 5}, 1000, 150},
  };
  for (const Row& row : rows) {
    Box3D box;
    box.AddPoint({0, 0, 0});
    box.AddPoint(row.high);
    for (int code = kFirstStandardView; code <= kLastStandardView; ++code) {
      SCOPED_TRACE(std::string(row.name) + " " + StandardViewStatusName(code));
      ThreeDCamera camera;
      camera.SetClientSize(row.width, row.height);
      camera.SetStandardView(code, box);
      for (int i = 0; i < 8; ++i) {
        const Point3D corner{(i & 1) ? row.high.x : 0.0, (i & 2) ? row.high.y : 0.0, (i & 4) ? row.high.z : 0.0};
        const auto w = ProjectPoint(corner, camera.ViewMatrix(), camera.ProjectionMatrix(), camera.Viewport());
        ASSERT_TRUE(w);
        EXPECT_GE(w->x, -1e-6);
        EXPECT_LE(w->x, row.width + 1e-6);
        EXPECT_GE(w->y, -1e-6);
        EXPECT_LE(w->y, row.height + 1e-6);
      }
    }
  }
}

TEST(ThreeDCamera, ZoomWalkAndOrbit) {
  const Box3D box = SurveyBox();
  ThreeDCamera camera;
  camera.SetClientSize(400, 300);
  camera.SetStandardView(1009, box);
  camera.SetProjectionMode(ProjectionMode::perspective);
  const double d = camera.EyeTargetDistance();
  camera.Zoom(0.5);
  EXPECT_NEAR(camera.EyeTargetDistance(), 0.5 * d, 1e-9);
  camera.Zoom(1.5);
  EXPECT_NEAR(camera.EyeTargetDistance(), 0.75 * d, 1e-9);

  // Orthographic zoom in roughly halves the visible size, rounded to whole pixels.
  ThreeDCamera ortho;
  ortho.SetClientSize(400, 300);
  ortho.SetStandardView(kTopView, box);
  const double before = ortho.EyeTargetDistance();
  ortho.Zoom(0.5);
  EXPECT_EQ(ortho.GetProjectionMode(), ProjectionMode::orthographic);
  EXPECT_NEAR(ortho.EyeTargetDistance(), before * 0.5, before * 0.01);
  EXPECT_NEAR(ortho.GetTarget().x, 420, 1e-6);
  EXPECT_NEAR(ortho.GetTarget().y, 260, 1e-6);

  // One wheel notch walks 0.12 of the largest side and switches to perspective.
  ThreeDCamera walk;
  walk.SetStandardView(1003, box);
  const Point3D eye = walk.GetEye();
  walk.MoveForward(120, box);
  EXPECT_EQ(walk.GetProjectionMode(), ProjectionMode::perspective);
  EXPECT_NEAR(walk.GetEye().y - eye.y, 0.12 * 840, 1e-9);
  EXPECT_NEAR(walk.GetTarget().y, 260 + 0.12 * 840, 1e-9);

  // A quarter turn counter-clockwise in plan keeps the elevation and the distance.
  ThreeDCamera turn;
  turn.SetEye(10, 0, 5);
  turn.SetTarget(0, 0, 0);
  turn.Orbit(std::numbers::pi / 2);
  EXPECT_NEAR(turn.GetEye().x, 0, 1e-12);
  EXPECT_NEAR(turn.GetEye().y, 10, 1e-12);
  EXPECT_EQ(turn.GetEye().z, 5);
}

TEST(ThreeDCamera, ZoomExtentsOfAPointOrAnEmptySceneKeepsTheEyeOffTheTarget) {
  Box3D point;
  point.AddPoint({5, 5, 5});
  for (const Box3D& box : {point, Box3D{}}) {
    ThreeDCamera camera;
    camera.SetClientSize(400, 300);
    camera.SetStandardView(kTopView, box);
    EXPECT_GT(camera.EyeTargetDistance(), 0);
    const Matrix4d m = camera.ProjectionMatrix() * camera.ViewMatrix();
    for (double v : m.m)
      EXPECT_TRUE(std::isfinite(v));
  }
}

TEST(ThreeDCamera, DragStepsOnSmallAndNormalClients) {
  struct Row {
    const char* name;
    int width, height;
    int dx, dy;
    bool step;
    double eyeDrop;    // units the eye is lowered by
    double turnDegrees;  // clockwise turn in plan
  };
  const Row rows[] = {
      {"three vertical steps", 720, 500, 0, 15, true, 600, 0},
      {"just over one vertical step", 720, 500, 1, 6, true, 240, 0},
      {"less than a step", 720, 500, 0, 5, false, 0, 0},
      {"horizontal two steps", 720, 500, 8, 1, true, 0, 2},
      {"client 150 x 80, divisor one", 150, 80, 3, 0, true, 0, 3},
      {"client 150 x 80, vertical", 150, 80, 0, -2, true, -400, 0},
      {"client 0 x 0", 0, 0, 0, 4, true, 800, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ThreeDCamera camera;
    camera.SetClientSize(row.width, row.height);
    camera.SetEye(100, 0, 50);
    camera.SetTarget(0, 0, 0);
    ThreeDDrag drag;
    drag.Press(40, 40);
    EXPECT_FALSE(drag.MoveTo(40 + row.dx, 40 + row.dy, false, camera)) << "no button, no step";
    EXPECT_EQ(drag.MoveTo(40 + row.dx, 40 + row.dy, true, camera), row.step);
    EXPECT_NEAR(camera.GetEye().z, 50 - row.eyeDrop, 1e-9);
    const double angle = std::atan2(camera.GetEye().y, camera.GetEye().x) * 180 / std::numbers::pi;
    EXPECT_NEAR(angle, -row.turnDegrees, 1e-9);
    EXPECT_EQ(camera.GetProjectionMode(),
              row.eyeDrop != 0 ? ProjectionMode::perspective : ProjectionMode::orthographic);
  }
  // Small moves accumulate until they pass a step.
  ThreeDCamera camera;
  camera.SetClientSize(720, 500);
  ThreeDDrag drag;
  drag.Press(0, 0);
  for (int y = 1; y <= 5; ++y)
    EXPECT_FALSE(drag.MoveTo(0, y, true, camera));
  EXPECT_TRUE(drag.MoveTo(0, 6, true, camera));
  drag.Release();
  EXPECT_FALSE(drag.MoveTo(0, 60, true, camera));
}
