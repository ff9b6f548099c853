// The arc cut to a point of its circle, kept on the side of the pick.
#include "commands/edit/ArcTrimToPoint.h"

#include "geometry/GeomConstants.h"
#include "geometry/LinesArcs.h"

#include <cmath>

namespace {

CFPoint ArcTrimCirclePoint(const CFPoint& centre, double radius, double angle) {
  CFPoint p;
  PolarPoint(p, centre, radius, angle);
  return p;
}

}  // namespace

void TrimArcToPoint(CFPoint centre, CFPoint& start, CFPoint& middle, CFPoint& end, CFPoint pick, CFPoint a,
                    CFPoint b, CFPoint reference) {
  const double radius = centre.Distance(start);
  double alpha = 0.0;
  double sweep = 0.0;
  ArcStartAndSweep(alpha, sweep, centre, start, middle, end);
  start = ArcTrimCirclePoint(centre, radius, alpha);
  middle = ArcTrimCirclePoint(centre, radius, alpha + sweep / 2.0);
  end = ArcTrimCirclePoint(centre, radius, alpha + sweep);

  CFPoint target;
  NearerPoint(target, reference, a, b);
  const double targetAngle = PointAngle(centre, target);
  const CFPoint onCircle = ArcTrimCirclePoint(centre, radius, PointAngle(centre, pick));

  double beta = targetAngle - alpha;
  if (beta < 0.0)
    beta += kTwoPi;
  const CFPoint forwardStart = start;
  const CFPoint forwardMiddle = ArcTrimCirclePoint(centre, radius, alpha + beta / 2.0);
  const CFPoint forwardEnd = ArcTrimCirclePoint(centre, radius, alpha + beta);

  double endAngle = alpha + sweep;
  if (endAngle > kTwoPi)
    endAngle -= kTwoPi;
  double gamma = targetAngle - endAngle;
  if (gamma > 0.0)
    gamma -= kTwoPi;
  const CFPoint backwardStart = end;
  const CFPoint backwardMiddle = ArcTrimCirclePoint(centre, radius, endAngle + gamma / 2.0);
  const CFPoint backwardEnd = ArcTrimCirclePoint(centre, radius, endAngle + gamma);

  const CFPoint radialTarget = ArcTrimCirclePoint(centre, radius, targetAngle);
  bool forward = false;
  if (IsPointOnArc(centre, start, middle, end, radialTarget)) {
    if (IsPointOnArc(centre, forwardStart, forwardMiddle, forwardEnd, onCircle))
      forward = true;
    else if (!IsPointOnArc(centre, backwardStart, backwardMiddle, backwardEnd, onCircle))
      return;  // the pick lies on neither piece: the arc stays as it is
  } else {
    forward = onCircle.Distance(end) < onCircle.Distance(start);
  }
  if (forward) {
    start = forwardStart;
    middle = forwardMiddle;
    end = forwardEnd;
  } else {
    start = backwardStart;
    middle = backwardMiddle;
    end = backwardEnd;
  }
}
