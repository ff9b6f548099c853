// Numerical crossings of two drawing objects: both are sampled into polylines over
// parameter brackets and each polyline crossing is refined by re-sampling ever narrower
// brackets. Also the crossing nearest a point over the objects' extension ranges, the
// apparent crossing of two objects and the fillet radius through a point.
#pragma once

#include "geometry/CFPoint.h"

#include <vector>

class CDrawObject;

// A refinement that has not settled after this many narrowing passes gives up (two
// crossings inside one bracket could otherwise trade places forever).
inline constexpr int kMaxRefinePasses = 64;

// Parameter intervals on the first and the second object holding one crossing.
struct IntersectionBracket {
  double low1 = 0.0;
  double high1 = 0.0;
  double low2 = 0.0;
  double high2 = 0.0;
};

// Candidate crossings of the two sampled objects over 0..1 (wholeRange) or over their
// extension ranges. Appends for each candidate the middle of both objects' points and its
// brackets; returns the number of points in the array.
int SampledCurveIntersections(std::vector<CFPoint>& points, std::vector<IntersectionBracket>& brackets,
                              CDrawObject& first, CDrawObject& second, bool wholeRange);

// Refines a candidate bracket until the crossing stops moving (0.001) or kMaxRefinePasses
// is reached. The parameters are the middles of the final brackets; false when a pass
// finds no crossing or the passes run out (t1 = t2 = 0 then).
bool RefineCurveIntersection(IntersectionBracket bracket, CDrawObject& first, CDrawObject& second,
                             CFPoint& result, double& t1, double& t2);

// One narrowing pass: samples both brackets with the steps, takes the first crossing in
// scan order and re-centres the brackets on it at +-step. False (result at the origin,
// brackets untouched) when nothing crosses.
bool NarrowIntersectionBrackets(CFPoint& result, CDrawObject& first, CDrawObject& second,
                                IntersectionBracket& bracket, double step1, double step2);

// As NarrowIntersectionBrackets, but the crossing nearest ref wins (the first of equal
// ones). False with a zero bracket and the origin when nothing crosses.
bool NearestSampledCrossing(CFPoint& result, CFPoint ref, CDrawObject& first, CDrawObject& second,
                            IntersectionBracket& bracket, double step1, double step2);

// The crossing nearest ref over the extension ranges (or 0..1 for an object whose
// whole-range flag is set), refined as RefineCurveIntersection.
bool IntersectionNearPoint(CFPoint ref, CDrawObject& first, CDrawObject& second, CFPoint& result, double& t1,
                           double& t2, bool wholeRange1, bool wholeRange2);

// Two lines: the crossing of their infinite lines (false when parallel); other pairs:
// IntersectionNearPoint over the extension ranges.
bool ApparentIntersection(CFPoint& result, CDrawObject& first, CDrawObject& second, CFPoint ref, double& t1,
                          double& t2);

// Radius of the larger circle tangent to two lines through a point, the picks choosing
// the quadrant; 0 for non-lines, parallel lines or a degenerate configuration.
double FilletRadiusThroughPoint(CDrawObject& line1, CDrawObject& line2, CFPoint through, CFPoint pick1,
                                CFPoint pick2);
