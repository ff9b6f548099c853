// Contours from surface faces: the level schedule, the cut of each face at a
// level, the chaining of the cut segments and the contour curves made of them.
#pragma once

#include "geometry/Point3D.h"
#include "platform/ColorRef.h"

#include <array>
#include <functional>
#include <span>
#include <vector>

class CDrawObject;
class CFPoint;
class CDrawObjectArray;

// How the contours of one pass look.
struct ContourPassStyle {
  COLORREF color = 0;
  int layer = 0;
  int width = 0;
  int lineType = 0;
  bool curve = true;  // tensioned curve, else polyline
  double tension = 5.0;
  bool major = false;
};

// One cut segment of a face at a level.
struct ContourSegment {
  Point3D a;
  Point3D b;
};

// Intervals at or below this make no contours.
inline constexpr double kMinContourInterval = 0.001;
// A vertex this close to a level lies on it; also the major-level test.
inline constexpr double kContourLevelTolerance = 0.0001;

// (t - 1) x interval, t being zmin / interval truncated toward zero.
double FirstContourLevel(const Box3D& box, double interval);
// The levels a pass traces, each an index times the interval (no drift from
// adding), within zmin..zmax, leaving out multiples of the skip interval.
std::vector<double> ContourLevels(const Box3D& box, double interval, double skipInterval);
// The cut of the triangle p, q, r at the level: false when it gives no segment.
bool CutFaceAtLevel(const Point3D& p, const Point3D& q, const Point3D& r, double level, ContourSegment& out);
// Chains the segments end to end (ends within 0.0001 meet) after dropping
// short and repeated ones; each chain is its point list, a ring ending on
// its first point.
std::vector<std::vector<Point3D>> ChainContourSegments(const std::vector<ContourSegment>& segments);

// The first three vertices of every face of at least three, read once for
// all passes (reading a face's elevations is the costly part of a pass).
using ContourTriangles = std::vector<std::array<Point3D, 3>>;
ContourTriangles CollectContourTriangles(const std::vector<CDrawObject*>& faces);

// One pass: appends the contours of every level of the faces to the output.
// Escape (polled through the cancel check between levels) sets cancel, and
// then every curve of the output, earlier passes' too, is deleted.
void GenerateContours(int& cancel, CDrawObjectArray& output, double interval,
                      const std::vector<CDrawObject*>& faces, const Box3D& box, const ContourPassStyle& style,
                      double skipInterval, const std::function<void(int&)>& cancelCheck);
void GenerateContours(int& cancel, CDrawObjectArray& output, double interval, const ContourTriangles& triangles,
                      const Box3D& box, const ContourPassStyle& style, double skipInterval,
                      const std::function<void(int&)>& cancelCheck);

// One level over the triangles (a surface edited in place is traced again
// level by level): appends its contours, marked with the interval.
void TraceContourLevel(CDrawObjectArray& output, double level, double interval, const ContourTriangles& triangles,
                       const ContourPassStyle& style);
// The look of an existing contour, for contours that take its place: its
// properties, smoothed unless a plain polyline, its tension (5 outside 1 to 10).
ContourPassStyle ContourStyleOf(const CDrawObject& contour);

// The contour's plan extents overlap the face's, and one of its segments has
// an end inside the face's triangle or crosses one of its edges.
bool ContourTouchesFace(const CDrawObject& contour, const CDrawObject& face);
// The old contours a new generation replaces: those touching one of the faces.
std::vector<CDrawObject*> ContoursTouchingFaces(const std::vector<CDrawObject*>& contours,
                                                const std::vector<CDrawObject*>& faces);
// Every vertex of the contour in or within 0.01 of the closed outline.
bool ContourInsideBorder(const CDrawObject& contour, std::span<const CFPoint> border);
