// The camera of the three-dimensional view: eye, target and projection, the
// matrices the fixed-function pipeline loads for them, project and unproject,
// and the camera operations of the view (standard views, zoom, orbit, walk, drag).
#pragma once

#include "geometry/Point3D.h"

#include <array>
#include <optional>

// A 4 x 4 matrix in OpenGL's order: column-major, element (row r, column c) at
// [c * 4 + r], so data() can be handed to glLoadMatrixd as it stands. A product
// a * b applies b first.
struct Matrix4d {
  std::array<double, 16> m{};

  static constexpr Matrix4d Identity() {
    Matrix4d i;
    i.m[0] = i.m[5] = i.m[10] = i.m[15] = 1.0;
    return i;
  }
  [[nodiscard]] constexpr double At(int row, int column) const { return m[column * 4 + row]; }
  constexpr double& At(int row, int column) { return m[column * 4 + row]; }
  [[nodiscard]] const double* data() const { return m.data(); }
  // None when the matrix is singular.
  [[nodiscard]] std::optional<Matrix4d> Inverse() const;
  friend Matrix4d operator*(const Matrix4d& a, const Matrix4d& b);
};

// The published look-at, perspective and orthographic matrices (angles in radians).
Matrix4d LookAtMatrix(const Point3D& eye, const Point3D& target, const Point3D& up);
Matrix4d PerspectiveMatrix(double fovYRadians, double aspect, double zNear, double zFar);
Matrix4d OrthoMatrix(double left, double right, double bottom, double top, double zNear, double zFar);

// Window coordinates: x, y in pixels from the viewport's lower left, z the depth 0..1.
struct GLViewport {
  int x = 0;
  int y = 0;
  int width = 1;
  int height = 1;
};
// None when the point lies in the eye plane (w = 0).
std::optional<Point3D> ProjectPoint(const Point3D& p, const Matrix4d& modelView,
                                    const Matrix4d& projection, const GLViewport& viewport);
// None when the matrices are singular or the point maps to infinity.
std::optional<Point3D> UnprojectPoint(const Point3D& window, const Matrix4d& modelView,
                                      const Matrix4d& projection, const GLViewport& viewport);

// The standard views: codes 1001 to 1010, the direction from the target to the
// eye and the name the prompt line shows.
inline constexpr int kFirstStandardView = 1001;
inline constexpr int kLastStandardView = 1010;
inline constexpr int kTopView = 1002;
[[nodiscard]] std::optional<Point3D> StandardViewDirection(int code);
[[nodiscard]] const char* StandardViewStatusName(int code);
// The next (forward) or previous standard view, cycling at both ends.
[[nodiscard]] int NextStandardView(int code, bool forward);

enum class ProjectionMode { orthographic = 0, perspective = 2 };

// Positions are in the scene's local frame (drawing units).
class ThreeDCamera {
public:
  // Single precision as the pipeline had it.
  static constexpr double kNearPlane = static_cast<double>(0.2f);
  static constexpr double kFarPlane = 500000.0;
  static constexpr double kOrthoDepth = 1000000.0;

  void SetEye(double x, double y, double z) { m_eye = {x, y, z}; }
  void SetTarget(double x, double y, double z) { m_target = {x, y, z}; }
  [[nodiscard]] Point3D GetEye() const { return m_eye; }
  [[nodiscard]] Point3D GetTarget() const { return m_target; }
  [[nodiscard]] ProjectionMode GetProjectionMode() const { return m_mode; }
  void SetProjectionMode(ProjectionMode mode) { m_mode = mode; }
  [[nodiscard]] int GetStandardView() const { return m_standardView; }
  [[nodiscard]] double GetFieldOfView() const { return m_fieldOfView; }
  [[nodiscard]] bool GetFitByWidth() const { return m_fitByWidth; }
  [[nodiscard]] double GetAspect() const { return m_aspect; }
  [[nodiscard]] double EyeTargetDistance() const;

  // The client area's size sets the aspect ratio (1 for a zero height).
  void SetClientSize(int width, int height);
  [[nodiscard]] GLViewport Viewport() const { return {0, 0, m_clientWidth, m_clientHeight}; }

  // Up is z, or y when looking straight along z so that north stays up.
  [[nodiscard]] Point3D UpVector() const;
  [[nodiscard]] Matrix4d ViewMatrix() const;
  [[nodiscard]] Matrix4d ProjectionMatrix() const;

  // Standard views, zoom extents and zoom window switch to orthographic.
  void SetStandardView(int code, const Box3D& scene);
  void ZoomExtents(const Box3D& scene);
  void ZoomWindow(int x1, int y1, int x2, int y2);
  // Below 1 zooms in, above 1 out; the projection mode is kept.
  void Zoom(double factor);
  // Turns the eye about the target in plan, counter-clockwise in radians.
  void Orbit(double angle);
  // Walks eye and target along the line of sight; switches to perspective.
  void MoveForward(int count, const Box3D& scene);
  void MoveBackward(int count, const Box3D& scene);
  // Raises (or lowers, for a negative amount) the eye; switches to perspective.
  void RaiseEye(double amount);
  [[nodiscard]] static double StepSize(const Box3D& scene);

private:
  void MoveCamera(const Point3D& direction, int count, const Box3D& scene);

  Point3D m_eye{0, 0, 100};
  Point3D m_target{0, 0, 0};
  ProjectionMode m_mode = ProjectionMode::orthographic;
  double m_fieldOfView = 1.0471975511965976;  // 60 degrees
  double m_aspect = 1.0;
  bool m_fitByWidth = false;
  int m_clientWidth = 1;
  int m_clientHeight = 1;
  int m_standardView = 1009;
};

// The left-button drag of the view: mostly horizontal movement orbits one degree
// per step of client width / 180 pixels, mostly vertical movement lowers the eye
// 200 units per step of client height / 100 pixels. Smaller moves accumulate.
class ThreeDDrag {
public:
  void Press(int x, int y);
  void Release() { m_armed = false; }
  [[nodiscard]] bool IsArmed() const { return m_armed; }
  // True when a step was taken (the view then renders again).
  bool MoveTo(int x, int y, bool leftButtonDown, ThreeDCamera& camera);

private:
  bool m_armed = false;
  int m_pressX = 0;
  int m_pressY = 0;
};
