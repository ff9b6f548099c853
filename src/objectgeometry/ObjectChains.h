// Chaining drawing objects end to end: closedness of a chain, the nearest successor,
// reordering an array into a chain in place, and the tolerance that widens until a
// chain closes. Objects are reordered and may be reversed, never created or deleted.
#pragma once

#include "entities/DrawObjectArray.h"
#include "geometry/CFPoint.h"
#include "geometry/GeomConstants.h"

class CDrawObject;

// Gap tolerances of the growing chain search: from the first, in fixed steps, up to
// kChainGapTolerance.
inline constexpr double kChainFirstTolerance = 0.001;
inline constexpr double kChainToleranceStep = 0.0166;

// One object: its own closedness (gap not written). More: the first start lies within
// tol of the last end, the distance written to gap. An empty array raises
// CInvalidArgException.
bool IsChainClosed(const CDrawObjectPtrArray& array, double tol, double* gap);
bool IsChainClosed(const CDrawObjectPtrArray& array, double tol);
// The last object's end lies within tol of the start of some object (the last included).
// An empty array raises CInvalidArgException.
bool ChainEndMeetsAnyStart(const CDrawObjectPtrArray& array, double tol);
// The later object whose start or end lies nearest the end of object index, with that
// distance; a candidate that beats the running best with its end is reversed. Index
// itself and kNoDistance when there is no later object.
int FindNearestSuccessor(int index, CDrawObjectPtrArray& array, double* dist);
// Reorders the objects after index into a chain that starts at object index; the index
// of the chain's last object. done is 1 when the chain closed or used up the array.
int ChainFrom(int index, CDrawObjectPtrArray& array, double tol, int* done);
// ChainFrom with tolerances growing from kChainFirstTolerance to kChainGapTolerance.
int ChainWithGrowingTolerance(int index, CDrawObjectPtrArray& array);
// p and q are the object's ends (within 0.0001), in either order.
bool EndsMatch(CFPoint p, CFPoint q, CDrawObject* object);
// b is another, unhighlighted object with a vertex within 0.0001 of a vertex of a.
bool ObjectsShareVertex(CDrawObject* a, CDrawObject* b);
