// Vertices and contours of the integer polygon engine: circular vertex rings on 32-bit
// grid points, with their cleaning, bounding box and orientation.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

struct PolyNodeLink;

struct PolyPoint {
  std::int32_t x = 0;
  std::int32_t y = 0;
  friend bool operator==(const PolyPoint&, const PolyPoint&) = default;
};

// Vertex flags word: bits 0-2 the label of the edge that starts at the vertex, bit 3
// visited (the edge is in a result), bit 4 first operand.
inline constexpr std::uint32_t kPolyEdgeLabelMask = 0x7;
inline constexpr std::uint32_t kPolyVisited = 1u << 3;
inline constexpr std::uint32_t kPolyFirstOperand = 1u << 4;

// Edge labels, relative to the other operand of the operation.
enum PolyEdgeLabel : std::uint32_t {
  kEdgeInside = 0,
  kEdgeOutside = 1,
  kEdgeSharedSameWay = 2,
  kEdgeSharedOppositeWay = 3,
  kEdgeCoincidingSameOperand = 4,  // never part of a result
  kEdgeUnlabelled = 5,
};

// Contour flags word: bits 0-1 the contour label, bit 8 counter-clockwise.
inline constexpr std::uint32_t kPolyContourLabelMask = 0x3;
inline constexpr std::uint32_t kPolyCounterClockwise = 1u << 8;

enum PolyContourLabel : std::uint32_t {
  kContourOutside = 0,
  kContourInside = 1,
  kContourUndecided = 2,
  kContourCrossed = 3,  // meets a node shared with other vertices: labelled edge by edge
};

struct PolyVertex {
  PolyVertex* next;
  PolyVertex* prev;
  std::uint32_t flags;
  std::int32_t x;
  std::int32_t y;
  // The edges arriving at and leaving this vertex, when it lies on a node shared with
  // other vertices.
  PolyNodeLink* arriving;
  PolyNodeLink* leaving;
  // For a shared edge: the start vertex of the coinciding edge of the other operand.
  PolyVertex* partner;
};

struct PolyContour {
  PolyContour* next;  // next contour of the region, or of a pending list of holes
  PolyVertex* first;
  std::int32_t count;
  std::uint32_t flags;
  std::int32_t minX;
  std::int32_t minY;
  std::int32_t maxX;
  std::int32_t maxY;
};

inline std::uint32_t EdgeLabel(const PolyVertex* v) {
  return v->flags & kPolyEdgeLabelMask;
}
inline void SetEdgeLabel(PolyVertex* v, std::uint32_t label) {
  v->flags = (v->flags & ~kPolyEdgeLabelMask) | label;
}
inline bool IsVisited(const PolyVertex* v) {
  return (v->flags & kPolyVisited) != 0;
}
inline bool IsFirstOperand(const PolyVertex* v) {
  return (v->flags & kPolyFirstOperand) != 0;
}
inline PolyPoint PointOf(const PolyVertex* v) {
  return {v->x, v->y};
}
inline std::uint32_t ContourLabel(const PolyContour* c) {
  return c->flags & kPolyContourLabelMask;
}
inline void SetContourLabel(PolyContour* c, std::uint32_t label) {
  c->flags = (c->flags & ~kPolyContourLabelMask) | label;
}
inline bool IsCounterClockwise(const PolyContour* c) {
  return (c->flags & kPolyCounterClockwise) != 0;
}

// A zeroed vertex holding the point, linked to itself. Error 1 when memory is exhausted.
PolyVertex* NewPolyVertex(PolyPoint p);
void FreePolyVertex(PolyVertex* v);

// A contour of one new vertex, its bounding box the point.
PolyContour* NewContour(PolyPoint p);
// Adds the point at the end of the ring (before the first vertex); a null contour is
// created first.
void AppendVertex(PolyContour*& contour, PolyPoint p);
// A copy of every vertex in ring order, with the same count, flags and box.
PolyContour* CopyContour(const PolyContour* contour);
// Removes repeated points and vertices on a straight or doubled-back line, then sets the
// bounding box and the orientation bit. False for a degenerate contour: when fewer than
// three vertices would remain, the cleaning stops there (the count still matches the ring
// and the box is the first point); a contour of no area keeps its cleaned ring.
bool PrepareContour(PolyContour* contour);
void ReverseContour(PolyContour* contour);
// Frees the vertices and the contour and clears the pointer; nothing for null.
void FreeContour(PolyContour*& contour);

// Owns one contour (not the contours linked after it) until released.
struct PolyContourDeleter {
  void operator()(PolyContour* c) const { FreeContour(c); }
};
using PolyContourPtr = std::unique_ptr<PolyContour, PolyContourDeleter>;

// A contour of the points in order; null for no points. Not prepared.
PolyContourPtr MakeContour(const PolyPoint* points, std::size_t count);

// Calls f(vertex) for every vertex in ring order from the first. f must not unlink.
template <class F>
void ForEachVertex(PolyContour* contour, F&& f) {
  PolyVertex* const first = contour->first;
  PolyVertex* v = first;
  do {
    PolyVertex* const next = v->next;
    f(v);
    v = next;
  } while (v != first);
}
