// The order in which the automatic bearing label command labels connected
// line work: from the picked object on, each next object joined end to start.
#pragma once

#include "entities/DrawObjectArray.h"
#include "geometry/CFPoint.h"

// Turns the picked object so it reads away from the pick, then appends from
// the list every object whose start (or, turned round, whose end) meets the
// chain's end within tolerance; objects that never connect are dropped. The
// list (which does not hold the picked object) becomes the chain after it.
void ChainFromPick(CDrawObjectArray& list, CDrawObject& picked, const CFPoint& pick, double tolerance);
