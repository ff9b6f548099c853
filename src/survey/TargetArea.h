// The target area search: a cut line swept across a closed region of
// drawing objects until the part around an inside point has the typed area.
// The line stays parallel to a base line, radial through a base arc's
// centre, or turns about a base point. Offsets move the line along x.
#pragma once

#include "entities/DrawObjectArray.h"

#include <QString>

#include <memory>

class CFPoint;
class CFRect;
class CLine;

// The trial line of length 2 halfLength with its middle at through, marked
// "PDANEWLINE"; null for a base that is neither line, arc nor survey point.
std::unique_ptr<CLine> MakeTrialLine(const CFPoint& through, const CDrawObject& base, double halfLength);
// The area of the boundary around inside with the trial line at offset; 0
// when there is none. With keep, start and end are the cut line's ends on
// the boundary's trial piece and pieces the boundary (the caller owns it).
double AreaAtOffset(const CDrawObjectPtrArray& objects, const CDrawObject& base, double halfLength,
                    const CFPoint& inside, double offset, bool keep, CFPoint& start, CFPoint& end,
                    CDrawObjectArray& pieces);
double TrialAreaAtOffset(const CDrawObjectPtrArray& objects, const CDrawObject& base, double halfLength,
                         const CFPoint& inside, double offset);
bool CollectBoundaryAtOffset(const CDrawObjectPtrArray& objects, const CDrawObject& base, double halfLength,
                             const CFPoint& inside, double offset, CFPoint& start, CFPoint& end,
                             CDrawObjectArray& pieces);
// Offsets below (negative side) or above 0 between which the area reaches
// the target; false when none was found.
bool BracketOffsetBelow(double& low, double& high, const CDrawObjectPtrArray& objects, const CFPoint& inside,
                        const CDrawObject& base, double target, double halfLength);
bool BracketOffsetAbove(double& low, double& high, const CDrawObjectPtrArray& objects, const CFPoint& inside,
                        const CDrawObject& base, double target, double halfLength);
// The cut of the region whose part around inside has the target area: true
// with the cut line's ends and the boundary's pieces; else false with the
// reason in message.
bool AreaByBoundaryPick(const CDrawObjectPtrArray& objects, const CFRect& extents, const CFPoint& inside,
                        const CDrawObject& base, double target, CFPoint& start, CFPoint& end,
                        CDrawObjectArray& pieces, QString& message);
