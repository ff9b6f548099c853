// The snap-rounding sweep: a left-to-right sweep over all edges of both operands that
// makes every edge end and every rounded crossing a node, gives every edge passing
// through a node's unit cell a vertex there, and ties the vertices of each node into a
// ring of node links.
#pragma once

#include "geometry/polygon/PolyNodeLink.h"
#include "geometry/polygon/SweepGeometry.h"

#include <span>

// Inserts the new vertices into the contours and builds the node rings. Error 1 when
// memory is exhausted.
void SnapRoundSweep(std::span<SweepEdge> edges, PolyLinkPool& pool);
