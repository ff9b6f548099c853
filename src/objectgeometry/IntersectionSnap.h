// The intersection snap's geometry: the two curves nearest the cursor that cross (a
// tracker fed object by object), and the crossing of two objects nearest a pick, with
// lines lengthened, arcs completed and touching lines and circles accepted when the
// objects themselves do not cross.
#pragma once

#include "geometry/CFPoint.h"

#include <functional>
#include <memory>

class CDrawObject;
class CDrawObjectArray;
class CDrawObjectPtrArray;
class CLayerTable;
class SnapCandidatePair;

// Lines and circles count as touching when their gap is below this.
inline constexpr double kTouchTolerance = 0.0001;

// The crossing of the two objects nearest ref; false when their extents do not meet, they
// do not cross or the crossing is not a finite point.
bool IntersectNearest(CFPoint& result, CDrawObject& first, CDrawObject& second, CFPoint ref);

// The snap's search on two copies, which it may replace or change: a line goes first;
// their crossing nearest ref; else with lines lengthened by extendLength at both ends;
// else with arcs completed to circles; else a line touching a circle, or two circles
// touching from outside. False when none gives a finite point.
bool IntersectionSnapPoint(CFPoint& result, std::unique_ptr<CDrawObject>& first,
                           std::unique_ptr<CDrawObject>& second, CFPoint ref, double extendLength);

// The tracker's offers. A curve (or, with acceptAny, any object) is offered with its
// distance to the cursor and nearest point. Component members would be searched with
// searchComponents; the layer table is not used.
void OfferObject(CDrawObject* object, bool searchComponents, const CLayerTable* layers, CFPoint cursor,
                 SnapCandidatePair& pair, bool acceptAny);
void OfferObjects(const CDrawObjectPtrArray& objects, bool searchComponents, const CLayerTable* layers,
                  CFPoint cursor, SnapCandidatePair& pair, bool acceptAny);
// As OfferObject for a live object whose extents, grown by 1.25 pick tolerances, hold
// the cursor and whose layer may be snapped to. The erase state for an erased object,
// else 0.
int OfferObjectFiltered(bool searchComponents, double pickTolerance,
                        const std::function<bool(int layer)>& canSnapToLayer, CFPoint cursor,
                        CDrawObject* object, SnapCandidatePair& pair, bool acceptAny);

// Copies of the nearest curve to the cursor and of the nearest one after it that
// crosses it, in world coordinates; false (both null) when there are not two.
bool FindTwoObjectsNear(const CDrawObjectArray& objects, CFPoint cursor, double pickTolerance,
                        const std::function<bool(int layer)>& canSnapToLayer,
                        std::unique_ptr<CDrawObject>& first, std::unique_ptr<CDrawObject>& second);
