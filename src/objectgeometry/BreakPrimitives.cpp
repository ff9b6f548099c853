// Breaking lines, circles and circular arcs between two picks: the defining points of
// what remains (segments, counter-clockwise three-point arcs); the caller makes objects.
#include "objectgeometry/BreakPrimitives.h"

#include "entities/ArcObjectPrimitives.h"
#include "entities/CArc.h"
#include "entities/CCircle.h"
#include "geometry/LinesArcs.h"

#include <cmath>
#include <memory>
#include <utility>

namespace {

constexpr double kBreakTolerance = 0.0001;

// The angle from the arc start S to p about the centre, counter-clockwise in [0, 2 pi).
double AngleFromStart(CFPoint centre, CFPoint start, CFPoint p) {
  double a = AngleDifference(centre, start, p);
  if (a < 0.0)
    a += kTwoPi;
  return a;
}

}  // namespace

int BreakLine(CFPoint* s1, CFPoint* e1, CFPoint* s2, CFPoint* e2, CFPoint* a, CFPoint* b, CFPoint* pick1,
              CFPoint* pick2) {
  CFPoint c;
  CFPoint d;
  if (!ProjectPointOnSegment(c, *a, *b, *pick1))
    return 0;
  if (!ProjectPointOnSegment(d, *a, *b, *pick2)) {
    // The second pick beyond an end: everything from the first break to that end goes.
    if (IsInSegmentBox(c, d, *b, kBreakTolerance)) {
      *s1 = *s2 = *a;
      *e1 = *e2 = c;
      return 1;
    }
    if (IsInSegmentBox(c, d, *a, kBreakTolerance)) {
      *s1 = *s2 = *b;
      *e1 = *e2 = c;
      return 1;
    }
    return 0;
  }
  auto ordered = [&] {
    return IsInSegmentBox(*a, d, c, kBreakTolerance) && IsInSegmentBox(c, *b, d, kBreakTolerance);
  };
  if (!ordered()) {
    SwapPoints(c, d);
    if (!ordered())
      return 0;
  }
  *s1 = *a;
  *e1 = c;
  *s2 = d;
  *e2 = *b;
  const double f = PointDistance(*a, c);
  const double g = PointDistance(d, *b);
  if (f < kBreakTolerance && g < kBreakTolerance)
    return 0;
  if (f > kBreakTolerance && g < kBreakTolerance)
    return 1;
  if (f < kBreakTolerance && g > kBreakTolerance) {
    *s1 = d;
    *e1 = *b;
    return 1;
  }
  return 2;
}

bool BreakCircle(CFPoint* s, CFPoint* m, CFPoint* e, CFPoint centre, CFPoint onCircle, CFPoint* pick1,
                 CFPoint* pick2, CFPoint* side) {
  if (PointDistance(*pick1, *pick2) < kBreakTolerance) {
    // One break point: the circle opened there, from its parameter 0 round to the pick.
    CCircle circle(centre, onCircle, 0, 0, 0, 0);
    double t = 0.0;
    if (!circle.GetParameterAtPoint(t, *pick1))
      return false;
    std::unique_ptr<CDrawObject> first;
    std::unique_ptr<CDrawObject> second;
    if (!circle.SplitAtParameter(first, second, t) || !first)
      return false;
    *s = first->Vertex(0);
    *m = first->Vertex(1);
    *e = first->Vertex(2);
    return true;
  }
  PointOnCircleToward(*s, centre, onCircle, *pick1);
  PointOnCircleToward(*e, centre, onCircle, *pick2);
  const double r = PointDistance(centre, onCircle);
  const double h = AngleDifference(centre, *s, *e) / 2.0;
  CFPoint m1;
  RelativePolarPoint(m1, centre, *s, r, h);
  const CFPoint m2(2.0 * centre.x - m1.x, 2.0 * centre.y - m1.y);
  NearerPoint(*m, *side, m1, m2);
  return true;
}

int BreakArc(CFPoint* s1, CFPoint* m1, CFPoint* e1, CFPoint* s2, CFPoint* m2, CFPoint* e2, CFPoint centre,
             CFPoint start, CFPoint middle, CFPoint end, CFPoint* pick1, CFPoint* pick2) {
  const double r = PointDistance(centre, start);
  double a0 = 0.0;
  double sweep = 0.0;
  ArcStartAndSweep(a0, sweep, centre, start, middle, end);
  CFPoint S;
  CFPoint M;
  CFPoint E;
  PolarPoint(S, centre, r, a0);
  PolarPoint(M, centre, r, a0 + sweep / 2.0);
  PolarPoint(E, centre, r, a0 + sweep);
  auto at = [&](double angle) {
    CFPoint p;
    RelativePolarPoint(p, centre, S, r, angle);
    return p;
  };

  CFPoint d;
  if (!ProjectPointOnArc(d, centre, S, M, E, *pick1))
    return 0;
  CFPoint c;
  if (ProjectPointOnArc(c, centre, S, M, E, *pick2)) {
    double p = AngleFromStart(centre, S, d);
    double q = AngleFromStart(centre, S, c);
    if (q < p) {
      SwapPoints(c, d);
      std::swap(p, q);
    }
    const double h = sweep - q;
    if (p > 0.0 && h > 0.0) {
      *s1 = S;
      *m1 = at(p / 2.0);
      *e1 = at(p);
      *s2 = c;
      *m2 = at(q + h / 2.0);
      *e2 = at(q + h);
      return 2;
    }
    if (p > 0.0) {
      *s1 = S;
      *m1 = at(p / 2.0);
      *e1 = at(p);
      return 1;
    }
    if (h > 0.0) {
      *s1 = c;
      *m1 = at(q + h / 2.0);
      *e1 = at(q + h);
      return 1;
    }
    return 0;
  }

  // The second pick beyond an end: the part from the first break to that end goes.
  CArc arc(S, M, E, 0, 0, 0, 0);
  if (PointDistance(c, E) < PointDistance(c, S)) {
    *s1 = S;
    *e1 = d;
  } else {
    *s1 = d;
    *e1 = E;
  }
  if (!MidPointOnObjectBetween(&arc, *m1, *s1, *e1))
    RelativePolarPoint(*m1, centre, *s1, r, AngleFromStart(centre, *s1, *e1) / 2.0);
  return 1;
}
