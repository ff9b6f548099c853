// Answers a component placement and an external reference give alike: both
// stand for other objects at an insertion point with a scale and an angle.
#pragma once

#include "geometry/CFPoint.h"
#include "geometry/CFRect.h"
#include "geometry/CFSize.h"

class CDrawObject;
class SnapTrackerServices;

// The box's corners, its edge midpoints and its centre as tracking snaps; 1.
int OfferPlacementBoxSnaps(const CFRect& box, SnapTrackerServices& tracker);
// True, and best lowered, when the object is not erased and its insertion
// point (vertex 0) lies within best of p.
bool IsInsertionNearerThan(const CDrawObject& object, const CFPoint& p, double& best);
// The object's layer becomes current, its angle and scale the component settings.
void MakePlacementCurrent(CDrawObject& object, double angle, const CFSize& scale);
