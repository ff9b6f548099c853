// The segment builders of complex curves: fitted (Catmull-Rom), tensioned and bulge
// polylines, each appending new segment objects to the curve's segment array.
#pragma once

#include "geometry/CFPoint.h"
#include "geometry/Point3D.h"

#include <vector>

class CDrawObjectArray;

// Curve type 0: one cubic Bezier per pair of vertices through every vertex. A closed
// curve repeats its first vertex at the end. Nothing for fewer than three points.
void FitCatmullRom2D(const std::vector<CFPoint>& points, CDrawObjectArray& segments, bool closed);
// The same keeping each vertex's elevation on the control points.
void FitCatmullRom3D(const std::vector<Point3D>& points, CDrawObjectArray& segments, bool closed);
// The handle factor of a tension: 2.5 at 1, about 1.11 at 5, 0.05 at 10; 1.111111 outside 1..10.
double TensionHandleFactor(double tension);
// Curve type 1: Bezier segments whose handles follow the tension (1 to 10, 5 the default).
void FitTensionSpline2D(const std::vector<CFPoint>& points, CDrawObjectArray& segments, bool closed,
                        double tension);
// The same through points with elevations: the handles keep the slope.
void FitTensionSpline3D(const std::vector<Point3D>& points, CDrawObjectArray& segments, bool closed,
                        double tension);
// Curve type 2: a line, or an arc where |bulge| > 0.01, from each vertex to the next.
void BuildBulgePolyline(const std::vector<Point3D>& points, const std::vector<double>& bulges,
                        CDrawObjectArray& segments);
// The box of the points (emptied first).
void PointsBox3D(Box3D& box, const std::vector<Point3D>& points);
