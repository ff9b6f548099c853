// Orientation and in-circle signs of plan points, exact on the double coordinates:
// a floating-point filter answers most calls, expansion arithmetic the rest.
#pragma once

#include "geometry/CFPoint.h"

#include <cmath>

namespace exact_predicates_detail {

inline constexpr double kEpsilon = 1.1102230246251565e-16;  // 2^-53
inline constexpr double kOrientBound = (3.0 + 16.0 * kEpsilon) * kEpsilon;
inline constexpr double kInCircleBound = (10.0 + 96.0 * kEpsilon) * kEpsilon;

// The signs in expansion arithmetic, for the calls the filter cannot decide.
[[nodiscard]] int OrientationExact(const CFPoint& a, const CFPoint& b, const CFPoint& c);
[[nodiscard]] int InCircleExact(const CFPoint& a, const CFPoint& b, const CFPoint& c, const CFPoint& d);

}  // namespace exact_predicates_detail

// The filters are inline: a triangulation calls them a few dozen times a point.

// +1 when a, b, c turn counter-clockwise, -1 clockwise, 0 when collinear.
[[nodiscard]] inline int ExactOrientation(const CFPoint& a, const CFPoint& b, const CFPoint& c) {
  const double left = (a.x - c.x) * (b.y - c.y);
  const double right = (a.y - c.y) * (b.x - c.x);
  const double det = left - right;
  const double bound = exact_predicates_detail::kOrientBound * (std::fabs(left) + std::fabs(right));
  if (det > bound)
    return 1;
  if (-det > bound)
    return -1;
  if (left == 0.0 && right == 0.0)
    return 0;
  return exact_predicates_detail::OrientationExact(a, b, c);
}

// For a counter-clockwise triangle a, b, c: +1 when d lies strictly inside its
// circumcircle, -1 outside, 0 on it (the sign flips for a clockwise triangle).
[[nodiscard]] inline int InCircleSign(const CFPoint& a, const CFPoint& b, const CFPoint& c, const CFPoint& d) {
  const double adx = a.x - d.x, ady = a.y - d.y;
  const double bdx = b.x - d.x, bdy = b.y - d.y;
  const double cdx = c.x - d.x, cdy = c.y - d.y;
  const double bdxcdy = bdx * cdy, cdxbdy = cdx * bdy;
  const double cdxady = cdx * ady, adxcdy = adx * cdy;
  const double adxbdy = adx * bdy, bdxady = bdx * ady;
  const double alift = adx * adx + ady * ady;
  const double blift = bdx * bdx + bdy * bdy;
  const double clift = cdx * cdx + cdy * cdy;
  const double det = alift * (bdxcdy - cdxbdy) + blift * (cdxady - adxcdy) + clift * (adxbdy - bdxady);
  const double permanent = (std::fabs(bdxcdy) + std::fabs(cdxbdy)) * alift +
                           (std::fabs(cdxady) + std::fabs(adxcdy)) * blift +
                           (std::fabs(adxbdy) + std::fabs(bdxady)) * clift;
  const double bound = exact_predicates_detail::kInCircleBound * permanent;
  if (det > bound)
    return 1;
  if (-det > bound)
    return -1;
  return exact_predicates_detail::InCircleExact(a, b, c, d);
}
