// Boolean operations on closed area shapes given as point loops in drawing units: the
// loops are centred and scaled onto the integer polygon engine's grid, cut there, and the
// result regions come back as point loops in drawing units.
#pragma once

#include "geometry/CFPoint.h"
#include "geometry/polygon/PolyBoolean.h"

#include <vector>

// One shape: its outer loop first, then its holes. Loops need not repeat their first point.
using ShapeLoops = std::vector<std::vector<CFPoint>>;

// Operation codes of ShapeBooleanLoops: the part of the first shape inside the second,
// or the part outside it.
inline constexpr int kShapeInside = kPolyIntersection;
inline constexpr int kShapeOutside = kPolyDifference;

// The grid scale for shapes whose common box is extent units wide or high: 10000, divided
// by 10 while extent x scale exceeds 1,000,000, so that centred coordinates stay within
// +-500,000. 0 for an extent that is not finite or not positive.
double ShapeBooleanScale(double extent);

// For each loop, its points (x x scale, y x scale) each truncated toward zero, appended to
// out. The caller makes sure the products fit 32 bits.
void ShapeToIntContours(std::vector<PolyPointArray>& out, const ShapeLoops& loops, double scale);

// The loops of an area (in any order, none crossing another) as shapes the engine takes:
// each loop inside an even number of others is an outer loop, with the loops directly
// inside it as its holes; an island in a hole is an outer loop again. Loops of fewer than
// three points are left out.
std::vector<ShapeLoops> ShapesByNesting(const std::vector<std::vector<CFPoint>>& loops);

// Cuts first by second with the engine (operation kShapeInside or kShapeOutside) and
// appends every result region (counter-clockwise outer loop, then its clockwise holes) to
// regions. False, and nothing appended, when a shape has no loop, a coordinate is not
// finite, the shapes have no area-spanning box, or the engine fails (a hole outside its
// outer loop, memory). True otherwise, also when the result is empty.
bool ShapeBooleanLoops(const ShapeLoops& first, const ShapeLoops& second, int operation,
                       std::vector<ShapeLoops>& regions);
