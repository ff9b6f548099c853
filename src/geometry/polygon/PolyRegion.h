// Regions of the integer polygon engine (an outer contour with its holes), the region
// lists they form, containment tests, and the placing of contours into regions.
#pragma once

#include "geometry/polygon/PolyContour.h"

#include <memory>

struct PolyRegion {
  PolyRegion* next;  // circular list; a single region links to itself
  PolyRegion* prev;
  PolyContour* first;  // the counter-clockwise outer contour; its holes follow through next
};

// A zeroed region linked to itself. Error 1 when memory is exhausted.
PolyRegion* NewRegion();
// Appends at the end of the circular list (before the first region); null is ignored.
void AppendRegion(PolyRegion*& list, PolyRegion* region);
// Frees every region with its contours and clears the pointer.
void FreeRegionList(PolyRegion*& list);
PolyRegion* CopyRegion(const PolyRegion* region);
PolyRegion* CopyRegionList(const PolyRegion* list);

// Strictly inside the box, then an odd number of crossings; a point on the boundary is
// decided by the other edges. False for a null contour.
bool PointInContour(PolyPoint p, const PolyContour* c);
// inner's box lies within outer's and inner's first vertex is inside outer.
bool ContourInContour(const PolyContour* inner, const PolyContour* outer);
// Inside some region's outer contour and none of that region's holes.
bool PointInRegions(PolyPoint p, const PolyRegion* list);
bool ContourInRegions(const PolyContour* c, const PolyRegion* list);

// A counter-clockwise contour becomes the outer contour of a new region at the end of
// the list; a clockwise one becomes a hole of the innermost region that holds it (error 3
// when none does, the contour then still belongs to the caller).
void InsertContour(PolyRegion*& list, PolyContour* c);
// Counter-clockwise contours are inserted at once; clockwise ones wait at the front of
// the pending list of holes until the outer contours are known.
void PlaceResultContour(PolyContour* c, PolyRegion*& list, PolyContour*& pendingHoles);
// Inserts every pending hole; error 3 when one finds no region (it stays pending).
void InsertPendingHoles(PolyRegion*& list, PolyContour*& pendingHoles);

// Owns a region list until released.
struct PolyRegionListDeleter {
  void operator()(PolyRegion* list) const { FreeRegionList(list); }
};
using PolyRegionListPtr = std::unique_ptr<PolyRegion, PolyRegionListDeleter>;

// Frees the region list held in a pointer that is being built, unless it was released.
class PolyRegionListGuard {
public:
  explicit PolyRegionListGuard(PolyRegion*& list) : m_list(list) {}
  PolyRegionListGuard(const PolyRegionListGuard&) = delete;
  PolyRegionListGuard& operator=(const PolyRegionListGuard&) = delete;
  ~PolyRegionListGuard() { FreeRegionList(m_list); }

  PolyRegion* Release() {
    PolyRegion* list = m_list;
    m_list = nullptr;
    return list;
  }

private:
  PolyRegion*& m_list;
};

// Owns a singly linked list of contours (pending holes) until released.
void FreeContourList(PolyContour*& list);

// Calls f(region) for every region in list order.
template <class Region, class F>
void ForEachRegion(Region* list, F&& f) {
  if (list == nullptr)
    return;
  Region* r = list;
  do {
    Region* const next = r->next;
    f(r);
    r = next;
  } while (r != list);
}

// Calls f(contour) for every contour of a region, the outer contour first.
template <class Region, class F>
void ForEachContour(Region* region, F&& f) {
  for (auto* c = region->first; c != nullptr;) {
    auto* const next = c->next;
    f(c);
    c = next;
  }
}
