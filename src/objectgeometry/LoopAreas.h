// Areas and perimeters of boundary loops: each loop measured at a working size, holes
// (loops nested an odd number of times) subtracted.
#pragma once

#include "entities/DrawObjectArray.h"
#include "objectgeometry/BoundaryLoops.h"

// Enclosed area of one closed loop; never negative.
double LoopArea(const CDrawObjectPtrArray& loop);
// Sum of the loops' areas, holes subtracted.
double NetLoopArea(const CDrawObjectPtrArray& list, const IntArray& sizes);
// NetLoopArea of the closed chains of a loose list; 0 when there is none.
double ObjectsArea(const CDrawObjectPtrArray& list);
// Summed lengths of the objects of every loop that no other loop contains.
double OuterLoopsPerimeter(const CDrawObjectPtrArray& list, const IntArray& sizes);
