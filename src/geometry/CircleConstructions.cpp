// Circle constructions. The tolerances and the order of the arithmetic are the ones the
// intersection snap, trimming and fillet code rely on; keep them.
#include "geometry/CircleConstructions.h"

#include "geometry/GeomConstants.h"
#include "geometry/LinesArcs.h"
#include "geometry/ScalarMath.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// base + f v, componentwise.
CFPoint Along(const CFPoint& base, double f, const CFPoint& v) {
  return {base.x + f * v.x, base.y + f * v.y};
}

}  // namespace

// Drops the perpendicular from the centre onto the line and steps half a chord to each side of its
// foot. For radius 5 about the origin and the line y = 3, h is 3, k is 16 and the crossings are
// (4, 3) and (-4, 3).
int IntersectLineCircle(CFPoint& out1, CFPoint& out2, CFPoint a, CFPoint b, CFPoint c, CFPoint q) {
  out1 = out2 = c;
  const double r = PointDistance(c, q);
  CFPoint f;
  PerpendicularFootOnLine(f, a, b, c);
  // With the foot on the centre, the direction from c to f does not exist, so the line's own
  // direction has to serve.
  if (PointsEqual(f, c, kDirectionTolerance)) {
    // Through the centre: the two points at the radius along the line.
    CFPoint d;
    // One of a and b may coincide with the centre; the farther one gives a usable direction.
    FartherPoint(d, c, a, b);
    RelativePolarPoint(out1, c, d, r, 0.0);
    RelativePolarPoint(out2, c, d, r, kPi);
    return 2;
  }
  CFPoint u;
  CFPoint n;
  UnitDirection(u, c, f);
  UnitNormal(n, c, f);
  const double h = PointDistance(c, f);
  const double k = Square(r) - Square(h);
  // k is a squared length, so the tolerance applies to the squared half chord, not to a distance.
  if (k < 0.0 || std::fabs(k) < kLineCircleTangencyTolerance) {
    // A tangent contact is not a crossing.
    out1 = out2 = Along(c, r, u);
    return 0;
  }
  const double halfChord = std::sqrt(k);
  out1 = Along(Along(c, h, u), halfChord, n);
  out2 = Along(Along(c, h, u), -halfChord, n);
  return 2;
}

int IntersectSegmentCircle(CFPoint& out1, CFPoint& out2, CFPoint a, CFPoint b, CFPoint c, CFPoint q) {
  if (IntersectLineCircle(out1, out2, a, b, c, q) == 0)
    return 0;
  const double r = PointDistance(c, q);
  // The candidates already lie on the infinite line, so a box test against a and b is enough to
  // place them on the segment.
  const auto accepted = [&](const CFPoint& p) {
    return IsInSegmentBox(a, b, p, kDirectionTolerance) &&
           std::fabs(PointDistance(c, p) - r) < kDirectionTolerance;
  };
  const bool first = accepted(out1);
  const bool second = accepted(out2);
  // The outputs still hold the crossings of the infinite line here, so callers must go by the
  // count.
  if (!first && !second)
    return 0;
  // A single accepted point is copied into both outputs, so either one can be read.
  if (!second) {
    out2 = out1;
    return 1;
  }
  if (!first) {
    out1 = out2;
    return 1;
  }
  return PointDistance(out1, out2) < kDirectionTolerance ? 1 : 2;
}

int LineArcIntersections(std::span<CFPoint, 2> out, CFPoint a, CFPoint b, CFPoint c, CFPoint s, CFPoint m,
                         CFPoint e) {
  CFPoint crossings[2];
  // s serves as the point on the circle, so the radius is the distance from c to s. Each crossing
  // of the full circle is then kept only if it lies on the arc.
  if (IntersectLineCircle(crossings[0], crossings[1], a, b, c, s) == 0)
    return 0;
  int count = 0;
  for (const CFPoint& p : crossings) {
    if (IsPointOnArcOrEnd(c, s, m, e, p))
      out[count++] = p;
  }
  return count;
}

int IntersectSegmentArc(std::span<CFPoint, 2> out, CFPoint a, CFPoint b, CFPoint c, CFPoint s, CFPoint m,
                        CFPoint e) {
  CFPoint crossings[2];
  if (IntersectLineCircle(crossings[0], crossings[1], a, b, c, s) == 0)
    return 0;
  int count = 0;
  for (const CFPoint& p : crossings) {
    // A crossing has to pass both tests, one for the arc and one for the segment. Entries of out
    // from the returned count on are left unwritten.
    if (IsPointOnArc(c, s, m, e, p) && IsInSegmentBox(a, b, p, kOnCurveTolerance))
      out[count++] = p;
  }
  return count;
}

namespace {

// IntersectCircles with the squared half chord h2 it decided on (0 where none was computed).
int IntersectCirclesWithChord(CFPoint& out1, CFPoint& out2, CFPoint c1, CFPoint q1, CFPoint c2, CFPoint q2,
                              double& h2) {
  // Stays 0 on the early returns, which lets IntersectCirclesProper recognise that no chord was
  // found.
  h2 = 0.0;
  const double r1 = PointDistance(c1, q1);
  const double r2 = PointDistance(c2, q2);
  const double d = PointDistance(c1, c2);
  CFPoint u;
  CFPoint n;
  UnitDirection(u, c1, c2);
  UnitNormal(n, c1, c2);
  // Must come before the division by d below. The radii are not compared, so concentric circles of
  // different size also give 3.
  if (d < kDirectionTolerance) {
    out1 = out2 = q1;
    return 3;
  }
  // The second circle lies wholly inside the first. With centres (0, 0) and (3, 0) and radii 10
  // and 2, the points are (10, 0) and (5, 0).
  if (r1 > d + r2) {
    out1 = Along(c1, r1, u);
    out2 = Along(c2, r2, u);
    return 2;
  }
  // The mirrored case, with the first circle inside the second, so both points lie on the side
  // away from c2.
  if (r2 > d + r1) {
    out1 = Along(c1, -r1, u);
    out2 = Along(c2, -r2, u);
    return 2;
  }
  // a is measured from c2 towards c1.
  const double a = (Square(r2) - Square(r1) + Square(d)) / (2.0 * d);
  // Pythagoras in the triangle of c2, the chord's middle and a crossing. For two radii of 5 and d
  // = 6, a is 3 and h2 is 16, so the crossings lie 4 to either side of the middle.
  h2 = Square(r2) - Square(a);
  if (h2 > 0.0) {
    const CFPoint mid = Along(c2, -a, u);
    const double h = std::sqrt(h2);
    out1 = Along(mid, h, n);
    out2 = Along(mid, -h, n);
    return 1;
  }
  out1 = Along(c1, r1, u);
  out2 = Along(c2, -r2, u);
  // A slightly negative h2 is taken as rounding at a touch and gives 3. Circles clearly apart
  // share code 1 with real crossings, so the code alone does not prove a crossing.
  return h2 > -kOnCurveTolerance ? 3 : 1;
}

}  // namespace

int IntersectCircles(CFPoint& out1, CFPoint& out2, CFPoint c1, CFPoint q1, CFPoint c2, CFPoint q2) {
  double h2 = 0.0;
  return IntersectCirclesWithChord(out1, out2, c1, q1, c2, q2, h2);
}

int IntersectCirclesProper(CFPoint& out1, CFPoint& out2, CFPoint c1, CFPoint q1, CFPoint c2, CFPoint q2) {
  double h2 = 0.0;
  const int code = IntersectCirclesWithChord(out1, out2, c1, q1, c2, q2, h2);
  // Code 1 alone would also let circles through that lie apart; a positive h2 is what marks a real
  // chord.
  return code == 1 && h2 > 0.0 ? 2 : 0;
}

int IntersectArcs(CFPoint& out1, CFPoint& out2, CFPoint c1, CFPoint s1, CFPoint m1, CFPoint e1, CFPoint c2,
                  CFPoint s2, CFPoint m2, CFPoint e2) {
  const int code = IntersectCircles(out1, out2, c1, s1, c2, s2);
  // Code 3 ends the search, so concentric or touching circles give no arc crossings. Codes 1 and 2
  // can carry facing points, which onBoth has to sift out.
  if (code != 1 && code != 2)
    return 0;
  const auto onBoth = [&](const CFPoint& p) {
    return IsPointOnArc(c1, s1, m1, e1, p) && IsPointOnArc(c2, s2, m2, e2, p);
  };
  if (PointDistance(out1, out2) < kDirectionTolerance)
    return onBoth(out1) ? 1 : 0;
  // The loop writes into out1 and out2, so it reads from copies. If only the second candidate
  // passes, it moves to out1.
  const CFPoint candidates[2] = {out1, out2};
  int count = 0;
  for (const CFPoint& p : candidates) {
    if (onBoth(p))
      (count++ == 0 ? out1 : out2) = p;
  }
  return count;
}

int IntersectArcs3P(CFPoint& out1, CFPoint& out2, CFPoint s1, CFPoint m1, CFPoint e1, CFPoint s2, CFPoint m2,
                    CFPoint e2) {
  CFPoint c1;
  CFPoint c2;
  // Both centres are needed before anything is written, so a failure leaves out1 and out2 as they
  // were.
  if (!CircleCenter3Points(c1, s1, m1, e1) || !CircleCenter3Points(c2, s2, m2, e2))
    return 0;
  return IntersectArcs(out1, out2, c1, s1, m1, e1, c2, s2, m2, e2);
}

void TangentPointFromPoint(CFPoint& out, CFPoint c, CFPoint q, CFPoint p, CFPoint ref) {
  const double r = PointDistance(c, q);
  const double d = PointDistance(c, p);
  // The tangent meets the radius at a right angle, so the cosine of the angle at the centre is r /
  // d. For r = 3 and d = 5 it is 0.6. The argument must not exceed 1, hence p may not be inside
  // the circle.
  const double g = std::acos(r / d);
  CFPoint first;
  CFPoint second;
  RelativePolarPoint(first, c, p, r, g);
  RelativePolarPoint(second, c, p, r, -g);
  NearerPoint(out, ref, first, second);
}

bool TangentPointFromPointChecked(CFPoint c, CFPoint q, CFPoint p, CFPoint ref, CFPoint& out) {
  const double d = PointDistance(c, p);
  // Tested before the division, as d is the divisor of the ratio.
  if (DoublesEqual(d, 0.0, kZeroDistanceTolerance))
    return false;
  const double ratio = PointDistance(c, q) / d;
  // A ratio of exactly 1 passes: p is then on the circle, the angle is 0 and both candidates fall
  // on p.
  if (ratio < -1.0 || ratio > 1.0)
    return false;
  TangentPointFromPoint(out, c, q, p, ref);
  return true;
}

namespace {

// Tangent points c1 + k u +- g n on the larger circle (radius r1) of one pair of tangents,
// t being (r1 - r2) / sqrt(e) for the outer pair and (r1 + r2) / sqrt(i) for the inner one.
void TangentPairOnFirst(CFPoint& plus, CFPoint& minus, CFPoint c1, double r1, CFPoint u, CFPoint n,
                        double t) {
  // t is the tangent of the angle between n and the radius to the contact point, so g and k are
  // that radius resolved along n and u. For radii 4 and 1 at distance 5, t is 3/4, g is 3.2 and k
  // is 2.4. k is the non-negative root, which is right only for t >= 0; the swap in CommonTangents
  // ensures that.
  const double g = std::sqrt(Square(r1) / (Square(t) + 1.0));
  const double k = std::sqrt(Square(r1) - Square(g));
  plus = Along(Along(c1, k, u), g, n);
  minus = Along(Along(c1, k, u), -g, n);
}

}  // namespace

bool CommonTangents(std::span<CFPoint, 4> first, std::span<CFPoint, 4> second, CFPoint c1, CFPoint q1,
                    CFPoint c2, CFPoint q2) {
  const double d = PointDistance(c1, c2);
  double r1 = PointDistance(c1, q1);
  double r2 = PointDistance(c2, q2);
  // Work with the larger circle first and give the points back in the callers' order.
  const bool swapped = r1 < r2;
  if (swapped) {
    std::swap(c1, c2);
    std::swap(r1, r2);
  }
  CFPoint u;
  CFPoint n;
  UnitDirection(u, c1, c2);
  UnitNormal(n, c1, c2);
  // e and i are the squared lengths of the outer and inner tangent segments between their contact
  // points. Each must be positive before its root is taken as a divisor.
  const double e = Square(d) - Square(r1 - r2);
  const double i = Square(d) - Square(r1 + r2);

  CFPoint onFirst[4];
  CFPoint onSecond[4];
  bool result = true;
  if (e <= kEndPointTolerance) {
    // One circle inside the other: only the facing points.
    if (r1 > r2) {
      onFirst[0] = Along(c1, r1, u);
      onSecond[0] = Along(c2, r2, u);
    } else {
      // After the swap r1 is never the smaller, so this branch means equal radii and practically
      // coincident centres.
      onFirst[0] = Along(c1, -r1, u);
      onSecond[0] = Along(c2, -r2, u);
    }
    std::fill(onFirst + 1, onFirst + 4, onFirst[0]);
    std::fill(onSecond + 1, onSecond + 4, onSecond[0]);
    result = false;
  } else {
    TangentPairOnFirst(onFirst[0], onFirst[1], c1, r1, u, n, (r1 - r2) / std::sqrt(e));
    for (int j = 0; j < 2; ++j) {
      CFPoint radial;
      // The radii to both ends of an outer tangent are parallel, so the same direction finds the
      // contact point on the second circle.
      UnitDirection(radial, c1, onFirst[j]);
      onSecond[j] = Along(c2, r2, radial);
    }
    if (i > kEndPointTolerance) {
      TangentPairOnFirst(onFirst[2], onFirst[3], c1, r1, u, n, (r1 + r2) / std::sqrt(i));
      for (int j = 2; j < 4; ++j) {
        CFPoint radial;
        UnitDirection(radial, c1, onFirst[j]);
        // An inner tangent passes between the circles, so its two radii point in opposite
        // directions, hence -r2.
        onSecond[j] = Along(c2, -r2, radial);
      }
    } else {
      // Overlapping or touching circles have no usable inner pair; repeating the outer one keeps
      // all four slots filled.
      onFirst[2] = onFirst[0];
      onFirst[3] = onFirst[1];
      onSecond[2] = onSecond[0];
      onSecond[3] = onSecond[1];
    }
  }
  // Whole arrays change places, so slot j still pairs the two ends of one tangent.
  if (swapped)
    std::swap(onFirst, onSecond);
  std::copy(onFirst, onFirst + 4, first.begin());
  std::copy(onSecond, onSecond + 4, second.begin());
  return result;
}

void TangentArcCenter(CFPoint& out, CFPoint p1, CFPoint p2, CFPoint p3, int& failed) {
  // Failure is assumed until a centre is found, so every early return reports it.
  failed = 1;
  out = CFPoint();
  // d vanishes when p3 lies on the perpendicular to p1-p2 through p2, which puts the centre at
  // infinity, or when p2 coincides with p1 or p3. For p1 = (0, 0), p2 = (4, 0), p3 = (6, 2), d is
  // -16 and the centre is (6, 0), 2 away from both p2 and p3.
  const double d = 2.0 * DotProduct(p2 - p1, p2 - p3);
  if (std::fabs(d) <= kDirectionTolerance)
    return;
  const double x1 = p1.x;
  const double y1 = p1.y;
  const double x2 = p2.x;
  const double y2 = p2.y;
  const double x3 = p3.x;
  const double y3 = p3.y;
  // x2 + (x1 - x2) |p2 - p3|^2 / d, expanded.
  const double x = (Cube(x2) - x1 * Square(x2) + x2 * Square(y2) - 2.0 * x2 * y1 * y2 + 2.0 * x2 * y1 * y3 +
                    x1 * Square(x3) + x1 * Square(y2) - 2.0 * x1 * y2 * y3 + x1 * Square(y3) -
                    x2 * Square(x3) - x2 * Square(y3)) /
                   d;
  out.x = x;
  // The general case divides by x1 - x2 to find y, which a vertical line does not allow; here y
  // comes straight from the equal distances.
  if (std::fabs(x1 - x2) < kEndPointTolerance) {
    // Vertical centre line: the point of x = x2 as far from p2 as from p3.
    out.x = x2;
    const double e = 2.0 * (y2 - y3);
    if (std::fabs(e) > kEndPointTolerance) {
      out.y = -(Square(x2) - Square(y2) - 2.0 * x2 * x3 + Square(x3) + Square(y3)) / e;
      failed = 0;
    }
    return;
  }
  // Position along p2 to p1, recovered from x; a negative t puts the centre on the far side of p2
  // from p1.
  const double t = (x - x2) / (x1 - x2);
  out.y = y2 + t * (y1 - y2);
  failed = 0;
}

bool FilletLines(CFPoint a1, CFPoint a2, CFPoint pickA, CFPoint b1, CFPoint b2, CFPoint pickB, double radius,
                 CFPoint& lineA1, CFPoint& lineA2, CFPoint& tangentA, CFPoint& middle, CFPoint& tangentB,
                 CFPoint& lineB1, CFPoint& lineB2) {
  CFPoint footA;
  CFPoint footB;
  // The picks need not lie on their lines. The box tests below need points that do, so the
  // projections are used.
  ProjectPointOnSegment(footA, a1, a2, pickA);
  ProjectPointOnSegment(footB, b1, b2, pickB);

  lineA1 = a1;
  lineA2 = a2;
  // Gives the arc outputs defined values for the returns that come before any arc is computed.
  tangentA = middle = tangentB = a1;
  lineB1 = b1;
  lineB2 = b2;

  CFPoint corner;
  if (!IntersectLines(corner, a1, a2, b1, b2))
    return false;
  // A line keeps its first end when the pick lies between that end and the corner.
  const bool keepA = !(PointDistance(a1, corner) > kDirectionTolerance &&
                       IsInSegmentBox(a1, corner, footA, kDirectionTolerance));
  // With b1 = (0, 0), the corner at (10, 0) and the pick's foot at (3, 0), the flag is false and
  // b1 stays. A first end that is itself the corner is never the one kept.
  const bool keepB = !(PointDistance(b1, corner) > kDirectionTolerance &&
                       IsInSegmentBox(b1, corner, footB, kDirectionTolerance));
  return FilletLinesCore(lineA1, lineA2, lineB1, lineB2, tangentA, middle, tangentB, keepA, keepB, radius);
}

bool FilletLinesCore(CFPoint& p1, CFPoint& p2, CFPoint& p3, CFPoint& p4, CFPoint& tangentA, CFPoint& middle,
                     CFPoint& tangentB, bool keepA, bool keepB, double radius) {
  CFPoint corner;
  if (!IntersectLines(corner, p1, p2, p3, p4))
    return false;
  // Segments that would meet only when extended are refused, before any end has been moved.
  if (!IsInSegmentBox(p1, p2, corner, kDirectionTolerance) ||
      !IsInSegmentBox(p3, p4, corner, kDirectionTolerance))
    return false;

  // Copies of the kept ends, so the geometry below does not depend on the ends moved later.
  const CFPoint farA = keepA ? p2 : p1;
  const CFPoint farB = keepB ? p4 : p3;

  // Each line is offset by the radius towards the other line's far end; the offsets
  // cross at the arc's centre.
  CFPoint normalA;
  UnitNormal(normalA, farA, corner);
  // The sign makes the result independent of which way the normal points. With the corner at the
  // origin, far ends (10, 0) and (0, 10) and radius 2, the offsets cross at (2, 2) and the tangent
  // points are (2, 0) and (0, 2).
  const double shiftA = radius * SignOf(DotProduct(normalA, farB - corner));
  CFPoint normalB;
  UnitNormal(normalB, farB, corner);
  const double shiftB = radius * SignOf(DotProduct(normalB, farA - corner));

  CFPoint centre;
  if (!IntersectLines(centre, Along(farA, shiftA, normalA), Along(corner, shiftA, normalA),
                      Along(farB, shiftB, normalB), Along(corner, shiftB, normalB)))
    return false;

  double tA = 0.0;
  double tB = 0.0;
  PerpendicularFootParam(tangentA, farA, corner, centre, tA);
  PerpendicularFootParam(tangentB, farB, corner, centre, tB);
  CFPoint towardCorner;
  // The point of the arc nearest the corner lies on the way from the centre to the corner, so it
  // serves as the arc's middle.
  UnitDirection(towardCorner, centre, corner);
  middle = Along(centre, radius, towardCorner);

  // References to the caller's own points: assigning them moves the line ends.
  CFPoint& movingA = keepA ? p1 : p2;
  CFPoint& movingB = keepB ? p3 : p4;
  // A tangent point beyond the kept end means the line is too short for the radius:
  // the lines are only trimmed or extended to meet.
  const bool fitsA = !(tA < kFilletParameterSlack);
  if (fitsA)
    movingA = tangentA;
  // Undoes a movingA already set to the tangent point, so both lines end at the corner. The arc
  // outputs keep their computed values, so only the result tells whether an arc belongs there.
  if (!fitsA || tB < kFilletParameterSlack) {
    movingA = corner;
    movingB = corner;
    return false;
  }
  movingB = tangentB;
  return true;
}
