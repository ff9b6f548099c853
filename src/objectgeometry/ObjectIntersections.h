// Where two drawing objects cross, as parameter pairs: closed forms for lines, arcs and
// circles, the numerical path for every other pair; the points at parameters, the
// crossing nearest a point and the cutting of an object by a closed polygon.
#pragma once

#include "geometry/CFPoint.h"

#include <memory>
#include <span>
#include <vector>

class CDrawObject;

// Appends each crossing's parameter on the first object to params1 and on the second to
// params2 (entry i of both is the same crossing); neither list is cleared. Returns
// params1's size. Concentric arcs and circles give nothing; a circle parameter never sits
// exactly on the seam (0 and 1 move in by 1e-6).
int IntersectObjects(CDrawObject& first, CDrawObject& second, std::vector<double>& params1,
                     std::vector<double>& params2);

// Crossings of a CLine with a CArc within the line's ends and before the arc's end
// (arc parameter 1 excluded). Nothing for other classes.
void IntersectLineArc(CDrawObject& line, CDrawObject& arc, std::vector<double>& lineParams,
                      std::vector<double>& arcParams);

// Appends the object's point at each parameter, skipping those it cannot give.
void PointsAtParameters(std::vector<CFPoint>& points, CDrawObject& object, std::span<const double> parameters);

// The crossing point nearest ref, when the extents meet and a crossing exists (ref itself
// when no crossing point can be computed).
bool NearestIntersectionToPoint(CFPoint& result, CDrawObject& first, CDrawObject& second, CFPoint ref);

// Cuts out the part of the object between its first and last crossing with the closed
// polygon; first and second get the two outer pieces with the object's properties.
// 1 on success, 0 (both null) when the crossings are not strictly inside the object.
int CutObjectWithPolygon(std::unique_ptr<CDrawObject>& first, std::unique_ptr<CDrawObject>& second,
                         std::span<const CFPoint> polygon, CDrawObject& object);
