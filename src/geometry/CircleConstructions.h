// Circle constructions: crossings of lines, circles and arcs, tangent points, common
// tangents, tangent-arc centres and the fillet of two lines.
#pragma once

#include "geometry/CFPoint.h"

#include <span>

// A circle is its centre c and a point q on it; an arc is its centre c and its start s,
// middle m and end e, as in LinesArcs.h. Input points are taken by value, so an output
// may alias any input.

// Crossings of the infinite line a-b with the circle: 2, or 0 when the line misses or
// only touches it (then out1 = out2 = the circle point nearest the line).
int IntersectLineCircle(CFPoint& out1, CFPoint& out2, CFPoint a, CFPoint b, CFPoint c, CFPoint q);
// Crossings of the segment a-b with the circle: 0, 1 (out1 = out2) or 2.
int IntersectSegmentCircle(CFPoint& out1, CFPoint& out2, CFPoint a, CFPoint b, CFPoint c, CFPoint q);
// Crossings of the infinite line a-b with the arc, ends included: 0 to 2, from out[0] on.
int LineArcIntersections(std::span<CFPoint, 2> out, CFPoint a, CFPoint b, CFPoint c, CFPoint s, CFPoint m,
                         CFPoint e);
// Crossings of the segment a-b with the arc: 0 to 2, from out[0] on.
int IntersectSegmentArc(std::span<CFPoint, 2> out, CFPoint a, CFPoint b, CFPoint c, CFPoint s, CFPoint m,
                        CFPoint e);

// Two circles: code 1 with the two crossings, or with the facing points when the circles lie
// clearly apart; code 2 with the facing points when one lies inside the other; code 3 when
// concentric (out1 = out2 = q1) or touching (the facing points). Callers that need real
// crossings check the points or use IntersectCirclesProper.
int IntersectCircles(CFPoint& out1, CFPoint& out2, CFPoint c1, CFPoint q1, CFPoint c2, CFPoint q2);
// Same outputs; 2 only when the circles cross in two points, else 0.
int IntersectCirclesProper(CFPoint& out1, CFPoint& out2, CFPoint c1, CFPoint q1, CFPoint c2, CFPoint q2);
// Crossings of two arcs: 0 to 2.
int IntersectArcs(CFPoint& out1, CFPoint& out2, CFPoint c1, CFPoint s1, CFPoint m1, CFPoint e1, CFPoint c2,
                  CFPoint s2, CFPoint m2, CFPoint e2);
// As IntersectArcs for arcs given by three points each; 0 when either has no centre.
int IntersectArcs3P(CFPoint& out1, CFPoint& out2, CFPoint s1, CFPoint m1, CFPoint e1, CFPoint s2, CFPoint m2,
                    CFPoint e2);

// The tangent point of a line from p to the circle, the one nearer ref. p must lie
// outside the circle; TangentPointFromPointChecked is the form with checks.
void TangentPointFromPoint(CFPoint& out, CFPoint c, CFPoint q, CFPoint p, CFPoint ref);
// False (out untouched) when p is at the centre or inside the circle.
bool TangentPointFromPointChecked(CFPoint c, CFPoint q, CFPoint p, CFPoint ref, CFPoint& out);

// Common tangents of two circles: slot j of first and of second are the two ends of
// tangent j; slots 0-1 the outer tangents, 2-3 the inner ones (repeating 0-1 when the
// circles overlap). False when one circle lies inside the other; then every slot holds one
// facing point of its circle.
bool CommonTangents(std::span<CFPoint, 4> first, std::span<CFPoint, 4> second, CFPoint c1, CFPoint q1,
                    CFPoint c2, CFPoint q2);

// Centre on the line p1-p2 as far from p2 as from p3: the arc through p2 and p3 tangent
// at p2 to a circle centred at p1. failed is 0 on success, 1 otherwise.
void TangentArcCenter(CFPoint& out, CFPoint p1, CFPoint p2, CFPoint p3, int& failed);

// Fillet of two lines with an arc of the given radius. Each line keeps the end on its pick's
// side of the corner and its other end moves to the tangent point. On success the arc runs
// tangentA, middle, tangentB. When a line is too short for the radius the moving ends both
// go to the corner and the result is false; for parallel lines nothing is changed.
bool FilletLines(CFPoint a1, CFPoint a2, CFPoint pickA, CFPoint b1, CFPoint b2, CFPoint pickB, double radius,
                 CFPoint& lineA1, CFPoint& lineA2, CFPoint& tangentA, CFPoint& middle, CFPoint& tangentB,
                 CFPoint& lineB1, CFPoint& lineB2);
// The fillet on given keep flags: keepA true keeps p2 and moves p1, false keeps p1 and moves
// p2; keepB likewise for p3 and p4. The line ends are changed in place.
bool FilletLinesCore(CFPoint& p1, CFPoint& p2, CFPoint& p3, CFPoint& p4, CFPoint& tangentA, CFPoint& middle,
                     CFPoint& tangentB, bool keepA, bool keepB, double radius);
