// Curve evaluation of the foreign drawing database: points of splines and
// ellipses at a parameter, and the frame of an entity's extrusion direction.
#pragma once

#include "formats/database/DxfDatabase.h"

namespace dxf {

// True when the spline's degree, knots, weights and control points fit together.
bool IsValidSpline(const Entity& spline);
// The parameter range of a valid spline: knots[degree] to knots[count].
void SplineRange(const Entity& spline, double& t0, double& t1);
// The point at parameter t (de Boor, rational when weighted); false when the
// spline is not valid.
bool SplinePoint(const Entity& spline, double t, Point3D& point);
// The point of an ellipse entity at parameter t: centre + cos t major + sin t minor,
// the minor axis being ratio times the extrusion crossed with the major axis.
Point3D EllipsePoint(const Entity& ellipse, double t);
// The same ellipse with its axes swapped where the ratio is above 1 (the
// minor axis the longer one): the major axis becomes the old minor one, the
// ratio its inverse and the parameters a quarter turn less. True when swapped.
bool SwapLongerMinorAxis(Entity& ellipse);

// The arbitrary-axis frame of an extrusion direction: object coordinates to world.
struct ObjectFrame {
  Point3D ax, ay, az;
  explicit ObjectFrame(const Point3D& extrusion);
  [[nodiscard]] Point3D ToWorld(const Point3D& p) const;
};

// Within 0.00001 of (0, 0, 1) and of (0, 0, -1).
bool IsUpward(const Point3D& extrusion);
bool IsDownward(const Point3D& extrusion);

}  // namespace dxf
