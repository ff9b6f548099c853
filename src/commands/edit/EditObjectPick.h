// The object under a click for the picking edit commands.
#pragma once

#include "geometry/CFPoint.h"

class CCommand;
class CDrawObject;

// The live object of the current layout nearest the point within the view's
// pick tolerance (one unit without a view); null when none lies there.
CDrawObject* PickEditObjectAt(const CCommand& command, const CFPoint& point);
