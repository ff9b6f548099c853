// Circle and arc primitives on drawing objects: parameters on circles, tangent lengths,
// arc-to-circle, lengthening lines, points along arcs and midpoints along objects.
#pragma once

#include "geometry/CFPoint.h"

#include <memory>

class CDrawObject;

// The angle from the circle's vertex 0 (its centre) to p divided by 2 pi, in [0, 1).
double CircleParameterOfPoint(const CDrawObject& circle, CFPoint p);

// Distance from the arc's end to the crossing of the tangents at its ends; -1 for a null
// pointer, a non-arc or parallel tangents.
double ArcTangentLength(CDrawObject* arc);

// An arc in the slot is replaced by its full circle with default drawing properties;
// anything else is left alone.
void ArcToCircle(std::unique_ptr<CDrawObject>& slot);

// A line's start moves d backwards and its end d forwards along its direction (a negative
// d shortens); other objects and zero-length lines are left alone.
void ExtendLineBothEnds(CDrawObject* object, double d);

// The point at distance d along an arc from its start (clamped to the ends); (0, 0) for
// anything but an arc.
CFPoint ArcPointAtDistance(CDrawObject* object, double d);

// The object's point halfway (by parameter) between the projections of p1 and p2.
bool MidPointOnObjectBetween(CDrawObject* object, CFPoint& mid, CFPoint p1, CFPoint p2);
