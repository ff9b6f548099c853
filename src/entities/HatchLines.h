// Hatch line generation: the dashed line families of a pattern laid over
// closed boundary objects and cut by the even-odd rule (islands stay empty),
// and the estimate of how many segments that gives.
#pragma once

#include "geometry/CFPoint.h"

#include <vector>

class CDrawObjectArray;
class CHatchPattern;

// A straight segment; hatches keep and store their lines as these.
struct CLineSegment2D {
  CFPoint start;
  CFPoint end;
};

// The most lines one family makes on either side of its line 0, and the most
// dash steps one line walks: generation always ends, whatever the pattern.
inline constexpr int kMaxHatchLinesPerFamily = 1000000;
inline constexpr int kMaxDashStepsPerLine = 1000000;
// The most segments one hatch may make (32 bytes each): a denser pattern is refused.
inline constexpr qint64 kMaxHatchMemorySegments = qint64(1) << 25;

// Replaces segments by the pattern's lines over the boundary (world
// coordinates): the pattern turned by angle (radians) and scaled by scaleX
// about the centre of the boundary's extents moved by (ox, oy). scaleY is not
// used. A zero or non-finite scale gives nothing, and so does a family with a
// non-finite value or period. With no boundary objects the segments stay as
// they are. abort is 1 (and segments empty) when the user pressed Escape
// meanwhile, 2 (and segments empty) when the pattern would make more than
// kMaxHatchMemorySegments by HatchSegmentBound. Answers 0.
int GenerateHatchLines(std::vector<CLineSegment2D>& segments, const CDrawObjectArray& boundary,
                       const CHatchPattern& pattern, double angle, double scaleX, double scaleY, double ox,
                       double oy, int& abort);

// At least as many segments as GenerateHatchLines would make (every family
// line over the whole reach, with every dash of its period), without making them.
qint64 HatchSegmentBound(const CDrawObjectArray& boundary, const CHatchPattern& pattern, double scaleX, double ox,
                         double oy);
// Roughly how many segments GenerateHatchLines would make, without making them.
int EstimateHatchSegments(const CDrawObjectArray& boundary, const CHatchPattern& pattern, double angle,
                          double scaleX, double scaleY, double ox, double oy);
