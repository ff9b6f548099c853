// Drawing a path with a linetype: resolving the linetype, and cutting a path
// into the dashes, spaces and dots of a plain pattern, which continue round
// the path's vertices.
#pragma once

#include "geometry/CFPoint.h"

#include <QString>

#include <span>

class CDrawObject;
class CWorldDC;

// Walks along a path in steps that never pass a vertex.
class PolylineWalker {
public:
  explicit PolylineWalker(std::span<const CFPoint> path) : m_path(path) {}

  // Vertex 0; false on an empty path.
  bool First(CFPoint& point);
  // From `from`, `step` towards the next vertex, or the next vertex itself
  // when it lies closer than that; false once the last vertex is current.
  bool Next(const CFPoint& from, double step, CFPoint& point);
  // -1 before First.
  [[nodiscard]] int GetCurrentVertex() const { return m_current; }

private:
  std::span<const CFPoint> m_path;
  int m_current = -1;
};

// Draws the path (world points in drawing order) with the linetype of that
// name and number for the owner (null for none). A call made while another
// path is being drawn (a symbol's primitives) draws solid.
void DrawLinetypedPath(CWorldDC& dc, std::span<const CFPoint> points, const QString& name, int number,
                       CDrawObject* owner);
// One segment; a linetype inherited by the device context replaces the given one.
void DrawLinetypedLine(CWorldDC& dc, const QString& name, int number, const CFPoint& p1, const CFPoint& p2,
                       CDrawObject* owner);
// Draws the path with a plain pattern of count signed lengths (dash > 0,
// space < 0, dot 0). Device-unit lengths keep their size on the output at
// any zoom; others are scaled by the linetype multiplier. With centre set
// both ends of the path carry the same part-dash.
void StrokePlainPattern(CWorldDC& dc, std::span<const CFPoint> points, bool centre, int count,
                        const double* lengths, bool deviceUnits, int number);
// One solid piece, clipped by the device context.
void DrawPlainSegment(CWorldDC& dc, const CFPoint& p1, const CFPoint& p2);
