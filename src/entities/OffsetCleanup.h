// Clean-up of sampled offset curves: cutting out self-intersection loops and inserting
// exact offset points where the polyline strays from the true offset.
#pragma once

#include "geometry/CFPoint.h"

#include <vector>

class CDrawObject;

// A crossing of segments m_first < m_second of a polyline, at m_point.
struct CrossStruct {
  int m_first = 0;
  int m_second = 0;
  CFPoint m_point{0.0, 0.0};
};

// A vertex to insert into an offset curve: the point and the segment it falls on.
struct NodeInsert {
  CFPoint m_point{0.0, 0.0};
  int m_segment = 0;
};

// Appends the cleaned points to result: an open polyline with every self-crossing loop
// replaced by its crossing point, or the main closed loop of a closed one (closed by
// repeating its first point). A closed input is closed first when its ends differ.
void RemoveOffsetLoops(std::vector<CFPoint>& points, std::vector<CFPoint>& result, bool closed);

// Appends the crossing unless one with the same two segment indices is there.
void AddCrossing(std::vector<CrossStruct>& crossings, const CrossStruct& crossing);

// Samples the source at parameter steps of `step` and inserts the exact offset point
// into the offset complex curve wherever the curve misses the offset by more than the
// tolerance. False when a sample or segment lookup fails; inserted becomes 1 when
// vertices were added.
bool RefineOffsetCurve(const CDrawObject& source, CDrawObject& offsetCurve, double distance, double tolerance,
                       double step, int& inserted);
