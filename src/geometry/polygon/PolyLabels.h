// Labelling of the operands' edges and contours as inside, outside or shared with
// respect to the other operand.
#pragma once

#include "geometry/polygon/PolyNodeLink.h"
#include "geometry/polygon/PolyRegion.h"

// Every edge unlabelled and unvisited, the operand bit set or cleared, node links and
// partners forgotten, every contour undecided.
void ResetLabels(PolyRegion* operand, bool firstOperand);

// Whether the point lies inside the operand (an outer contour and its holes): an odd
// number of crossings with all its edges but the coinciding pairs, which bound nothing.
// Only used for points on no other edge of the operand.
bool PointInOperand(PolyPoint p, const PolyRegion* operand);

// Crossed contours of the operand are labelled edge by edge; every other contour as a
// whole, inside or outside the other operand.
void LabelContours(const PolyRegion* other, PolyRegion* operand);
void LabelContourEdges(const PolyRegion* other, PolyContour* contour);
// Labels p's edge from the other operand's edges around the node of link (p's leaving
// link or p.next's arriving link). False when no edge of the other operand is there.
bool LabelEdgeAtNode(PolyNodeLink* link, PolyVertex* p);
// When the two links run along the same segment, labels both edges shared (2 the same
// way, 3 opposite ways) and makes their start vertices partners.
bool MarkSharedEdge(PolyNodeLink* a, PolyNodeLink* b);
