// Clipping of a closed point sequence against one directed edge and against an
// axis-aligned rectangle, edge by edge (Sutherland-Hodgman); the raster image drawing
// uses it to find which part of an image lies in the visible window.
#pragma once

#include "geometry/CFPoint.h"
#include "geometry/CFRect.h"

#include <vector>

// Keeps the part of a point sequence on the inner side of the infinite line through the
// edge: the side its left-hand normal points to. Points on the line pass.
class CEdgeClipper {
public:
  CEdgeClipper(CFPoint edgeStart, CFPoint edgeEnd);

  // Takes the next input point; the crossing with the edge line comes out before it.
  void Feed(CFPoint p);
  // Adds the closing crossing and closes the output; an empty output stays empty.
  void Finish();

  [[nodiscard]] int GetCount() const { return static_cast<int>(m_output.size()); }
  // (0, 0) for an index outside the output.
  [[nodiscard]] CFPoint GetPoint(int i) const;
  [[nodiscard]] const std::vector<CFPoint>& GetPoints() const { return m_output; }

private:
  [[nodiscard]] CFPoint OffsetDirection(CFPoint p) const;
  [[nodiscard]] bool OnDifferentSides(CFPoint p, CFPoint q) const;
  [[nodiscard]] bool Passes(CFPoint p) const;
  void AddCrossing(CFPoint from, CFPoint to);

  CFPoint m_edgeStart;
  CFPoint m_edgeEnd;
  CFPoint m_firstInput;
  CFPoint m_lastInput;
  CFPoint m_innerNormal;
  int m_isFirstPoint = 1;
  std::vector<CFPoint> m_output;
};

// Clips a polygon to a rectangle: add its points, then Clip replaces them by the part
// inside the rectangle (border included), as a closed sequence.
class CRectClipper {
public:
  // Any two opposite corners.
  CRectClipper(CFPoint corner1, CFPoint corner2);

  void Add(CFPoint p) { m_points.push_back(p); }
  [[nodiscard]] int GetCount() const { return static_cast<int>(m_points.size()); }
  // (0, 0) for an index outside the points.
  [[nodiscard]] CFPoint GetPoint(int i) const;
  [[nodiscard]] const std::vector<CFPoint>& GetPoints() const { return m_points; }
  [[nodiscard]] const CFRect& GetRect() const { return m_rect; }

  void Clip();

private:
  CFRect m_rect;
  std::vector<CFPoint> m_points;
};
