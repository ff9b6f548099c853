// Tangent points on drawing objects seen from a point: each object answers in its own
// way (closed form for circles and arcs, a numerical search for other curves).
#pragma once

#include "entities/TangentSearch.h"
#include "geometry/CFPoint.h"

class CDrawObject;

// The point of the object touched by a line from p and its parameter; ref chooses
// between two candidates. Lines have none.
bool TangentPointOnObject(CFPoint* point, double* param, CFPoint p, CDrawObject* object, CFPoint ref);
