// Conversion between circular arcs and bezier curves: an arc as cubic or
// quadratic pieces, and a cubic or quadratic curve as a chain of arcs within a
// tolerance.
#pragma once

#include "geometry/CFPoint.h"

#include <span>
#include <vector>

// An arc by three points: its start, a point on it and its end.
struct ArcThreePoints {
  CFPoint start;
  CFPoint middle;
  CFPoint end;
};

// The curve kinds: a quadratic curve has three control points, a cubic four.
enum class BezierKind { kQuadratic = 1, kCubic = 2 };

// Control points per curve of the kind.
[[nodiscard]] constexpr int ControlPointCount(BezierKind kind) { return kind == BezierKind::kCubic ? 4 : 3; }

// Number of curves that stand for the arc: a cubic per quarter turn or less,
// a quadratic per sixteenth. 0 when the three points are collinear, coincide
// or are not finite.
[[nodiscard]] int ArcCurveCount(BezierKind kind, const ArcThreePoints& arc);
[[nodiscard]] int ArcCurveCount(BezierKind kind, double sweep);

// The control points of the curves, one curve after another from the arc's
// start to its end; empty when the count is 0. A cubic piece of sweep t has
// its inner control points on the end tangents at 4/3 * tan(t/4) * radius; a
// quadratic piece its middle one where the end tangents meet.
[[nodiscard]] std::vector<CFPoint> ArcToCurves(BezierKind kind, const ArcThreePoints& arc);
// The same for an arc by its centre, radius, start angle and signed sweep (radians).
[[nodiscard]] std::vector<CFPoint> ArcToCurves(BezierKind kind, CFPoint centre, double radius, double start,
                                               double sweep);

// Arcs that follow the curve (three or four control points) within the
// tolerance, from its start to its end, each ending where the next starts.
// Each arc runs through the ends of its stretch with the mean of the end
// tangents' angles to the chord, so an arc made into curves comes back whole.
// A straight stretch gives an arc of three collinear points. Empty for a
// curve of another point count, of points that are not finite, or one whose
// ends and controls all coincide.
[[nodiscard]] std::vector<ArcThreePoints> CurveToArcs(double tolerance, std::span<const CFPoint> controls);

// The tolerance of an accuracy percentage of the bezier-to-arc conversion:
// 50 to 100 gives (101 - p) * 0.0005 + 0.001, 20 to 49 gives
// (50 - p) * 0.0025 + 0.025, any other value 0.001.
[[nodiscard]] double BezierArcTolerance(int percent);
