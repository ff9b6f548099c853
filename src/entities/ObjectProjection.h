// The point of a drawing object nearest to a given point, with the object's own 0..1
// parameter there, and distances measured along an object to a point.
#pragma once

#include "geometry/CFPoint.h"

class CDrawObject;

// The foot of the perpendicular from p on the object and the object's parameter there.
// Both outputs are always written (starting as (0, 0) and 0); true when found. A line
// projects on its infinite extension (parameters outside 0..1 allowed).
bool ProjectPointOnObject(CFPoint& result, double& parameter, CFPoint p, const CDrawObject& object);

// The parameter at which the curve passes within 0.0001 of p, found by bisection.
bool ParameterOfPointOnCurve(double& parameter, CFPoint p, const CDrawObject& curve);

// Numeric foot-of-perpendicular search on the curve's parametric form.
bool ProjectPointOnCurveNumeric(CFPoint& result, double& parameter, CFPoint p, const CDrawObject& curve);

// The length along the object from its start to the point (sampled at parameter steps of
// 0.01; exact for arcs); kNoDistance when the object cannot be sampled.
double DistanceAlongToPoint(const CDrawObject& object, CFPoint p);

// An arc's parameter of a point: DistanceAlongToPoint over the arc's length.
double ArcParameterOfPoint(const CDrawObject& arc, CFPoint p);

// For an arc, the length from its start to the radial projection of p on its circle;
// 0 for any other object.
double DistanceAlongArcToProjection(const CDrawObject& object, CFPoint p);

// The distance from p to its projection on the object (written to result); -1 when the
// object is null or no projection is found.
double PointToObjectDistance(CFPoint p, CFPoint& result, const CDrawObject* object);

// Every parameter in 0..1 where a line from `from` meets the curve at right
// angles (or, with tangent, touches it), each root found by bisection to the
// last bit; the point of the one nearest `near`. A sign change across a kink
// is no root.
bool SolveLineConditionOnCurve(const CDrawObject& curve, const CFPoint& from, bool tangent, const CFPoint& near,
                               CFPoint& out);

// The perpendicular snap's foot from `from` on a curve: the curve's own
// projection chooses it, the exact root beside it is taken when there is one.
bool CurvePerpendicularFoot(const CDrawObject& curve, const CFPoint& from, CFPoint& foot);

// The point of the circle in the direction of `to`; not finite when `to` is the centre.
CFPoint CirclePointTowards(const CFPoint& centre, double radius, const CFPoint& to);
