// Evaluation of the node rings left by the sweep: each ring is sorted counter-clockwise
// around its node, coinciding edges of one operand are taken out, and the contours that
// meet other vertices are marked crossed.
#pragma once

#include "geometry/polygon/PolyNodeLink.h"
#include "geometry/polygon/PolyRegion.h"

// Quadrant of the direction first (from the positive x axis, counter-clockwise), then the
// turn between the two; equal directions put the second operand's link first.
int CompareLinkAngles(const PolyNodeLink* a, const PolyNodeLink* b);

// For every vertex of every contour of the operand, in ring order.
void BuildNodes(PolyRegion* operand);
