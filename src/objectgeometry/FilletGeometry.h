// The geometry behind fillets: trimmed or extended copies of two lines or arcs
// and the tangent arc between them, the corner preparation they need, and the
// four-corner fillet of a closed four-sided figure. Nothing here touches a
// drawing: inputs are cloned and the results belong to the caller.
#pragma once

#include "geometry/CFPoint.h"

#include <memory>
#include <vector>

class CArc;
class CDrawObject;
class CLine;

using FilletPieces = std::vector<std::unique_ptr<CDrawObject>>;

// The fillet of two objects picked at two points. The result is emptied, then
// holds the changed copy of the first object, that of the second and, when an
// arc was made, the arc. The count is 3 (arc made), 2 (sharp corner, radius 0)
// or 0 (failure, the result empty). Only lines and arcs take part; the line
// comes first in the result whichever order they were given in.
int FilletObjects(FilletPieces& result, const CDrawObject& first, const CDrawObject& second,
                  CFPoint firstPick, CFPoint secondPick, double radius);
int FilletLineLine(FilletPieces& result, const CLine& first, const CLine& second, CFPoint firstPick,
                   CFPoint secondPick, double radius);
int FilletLineArc(FilletPieces& result, const CLine& line, const CArc& arc, CFPoint linePick, CFPoint arcPick,
                  double radius);
int FilletArcArc(FilletPieces& result, const CArc& first, const CArc& second, CFPoint firstPick,
                 CFPoint secondPick, double radius);

// Fillets the four corners of a closed figure whose sides, in order around it,
// each meet the next. The radius is clamped to half of side 0 and of side 1.
// On success the sides become: arc 0|1, side 1, arc 1|2, side 2, arc 2|3,
// side 3, side 0, arc 3|0, less the sides two fillets used up; answers true.
// False leaves the sides as they were.
bool FilletQuadCorners(FilletPieces& sides, double radius);

// Start, middle and end of one arc about centre are set to the piece that ends
// at the angle of whichever of a and b is nearer reference: the piece holding
// the pick when that point lies on the arc, else the arc extended at the end
// nearer the pick. The result always runs counter-clockwise or from the old end.
void TrimArcToPoint(CFPoint centre, CFPoint& start, CFPoint& middle, CFPoint& end, CFPoint pick, CFPoint a,
                    CFPoint b, CFPoint reference);
// Trims or extends a line or an arc to end on the boundary (line, arc or
// circle), keeping the side of its pick; a line then starts on the boundary.
bool ExtendToBoundary(CDrawObject& object, const CDrawObject& boundary, CFPoint objectPick,
                      CFPoint boundaryPick);
// Orients the first object to end, and the second to start, at the ends
// nearer their picks; when those ends touch they are joined at their midpoint,
// which becomes the corner.
bool JoinTouchingEnds(CDrawObject& first, CFPoint firstPick, CDrawObject& second, CFPoint secondPick,
                      CFPoint& corner);
// Brings the line's end and the arc's start (the first arc's end and the
// second's start) to one corner, extending or trimming where they do not touch.
bool PrepareLineArcCorner(CLine& line, CFPoint linePick, CArc& arc, CFPoint arcPick, CFPoint& corner);
bool PrepareArcArcCorner(CArc& first, CFPoint firstPick, CArc& second, CFPoint secondPick, CFPoint& corner);

// A line moved by distance along its left-hand normal; a circle or arc with
// the radius grown by distance. None for other objects or no radius left.
std::unique_ptr<CDrawObject> OffsetObject(const CDrawObject& object, double distance);
// A crossing of two lines or arcs lying on both, the one nearer reference.
bool IntersectObjectsNearest(CFPoint& out, const CDrawObject& first, const CDrawObject& second,
                             CFPoint reference);
bool IntersectSegmentArcNearest(CFPoint& out, const CLine& line, const CArc& arc, CFPoint reference);
// Moves vertex 0 or 1 of the line to the point when that makes it shorter.
bool ShortenLineEnd(CLine& line, int index, CFPoint point);
