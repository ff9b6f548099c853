// Joining a run of drawing objects into one polyline (a complex curve with bulges).
#pragma once

#include "entities/DrawObjectArray.h"

#include <memory>

class CComplexCurve;

// Objects already head to tail, in order: lines give their vertices (with elevations),
// lines and arcs vertices with bulges, other curves 12 samples each. Null for an empty
// list or one holding an object that takes no linetype.
std::unique_ptr<CComplexCurve> JoinToPolyline(const CDrawObjectPtrArray& list);
// JoinToPolyline of the list's only closed chain; null unless there is exactly one.
std::unique_ptr<CComplexCurve> JoinClosedChain(const CDrawObjectPtrArray& list);
// The stored vertices of the list's first closed chain as a polyline; null when there
// is no closed chain or the joined curve does not close.
std::unique_ptr<CComplexCurve> ClosedChainToPolyline(const CDrawObjectPtrArray& list);
