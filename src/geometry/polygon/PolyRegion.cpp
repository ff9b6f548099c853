// Region lists, containment tests and the placing of contours into regions.
#include "geometry/polygon/PolyRegion.h"

#include "geometry/polygon/PolyArithmetic.h"
#include "geometry/polygon/PolyError.h"
#include "geometry/polygon/PolyRecordPool.h"

namespace {

// Stores polygons as circular lists of regions, each an outer contour with its holes chained
// behind it, and answers containment questions on them. Region records come from one shared pool,
// so they must go back through FreeRegion. Result contours enter through PlaceResultContour, which
// inserts outer contours and holds holes back; InsertPendingHoles must run after the last outer
// contour is placed. Functions that can throw leave each contour with exactly one owner.
CPolyRecordPool<PolyRegion>& RegionPool() {
  // Never destroyed: a result still held at exit is released after other statics.
  static auto& pool = *new CPolyRecordPool<PolyRegion>;
  return pool;
}

// Leaves the neighbours' links alone, so the region must be outside any list that stays in use.
void FreeRegion(PolyRegion* region) {
  for (PolyContour* c = region->first; c != nullptr;) {
    PolyContour* next = c->next;
    FreeContour(c);
    c = next;
  }
  RegionPool().Give(region);
}

bool BoxWithin(const PolyContour* inner, const PolyContour* outer) {
  return inner->minX >= outer->minX && inner->minY >= outer->minY && inner->maxX <= outer->maxX &&
         inner->maxY <= outer->maxY;
}

// The region test shared by points and contours: inside an outer contour and none of its
// holes, or else inside a later region.
template <class InsideTest>
bool InRegions(const PolyRegion* list, InsideTest inside) {
  if (list == nullptr)
    return false;
  const PolyRegion* r = list;
  do {
    // Both tests passed in answer false for a null contour, so the holes are read only when an
    // outer contour exists.
    if (inside(r->first)) {
      bool inHole = false;
      for (const PolyContour* hole = r->first->next; hole != nullptr && !inHole; hole = hole->next)
        inHole = inside(hole);
      // A hit in a hole rules out this region only; an island inside that hole is a region of its
      // own, so the search goes on.
      if (!inHole)
        return true;
    }
    r = r->next;
  } while (r != list);
  return false;
}

}  // namespace

PolyRegion* NewRegion() {
  PolyRegion* r = RegionPool().Take();
  r->next = r->prev = r;
  return r;
}

// Overwrites the region's own links, so it must not be part of another list.
void AppendRegion(PolyRegion*& list, PolyRegion* region) {
  if (region == nullptr)
    return;
  if (list == nullptr) {
    list = region;
    return;
  }
  region->next = list;
  region->prev = list->prev;
  // Must come before list->prev changes, while that still names the old last region.
  list->prev->next = region;
  list->prev = region;
}

void FreeRegionList(PolyRegion*& list) {
  if (list == nullptr)
    return;
  // Opens the ring so the loop ends at null instead of comparing against a region already freed.
  list->prev->next = nullptr;
  for (PolyRegion* r = list; r != nullptr;) {
    PolyRegion* next = r->next;
    FreeRegion(r);
    r = next;
  }
  list = nullptr;
}

void FreeContourList(PolyContour*& list) {
  while (list != nullptr) {
    PolyContour* c = list;
    list = c->next;
    FreeContour(c);
  }
}

PolyRegion* CopyRegion(const PolyRegion* region) {
  PolyRegion* copy = NewRegion();
  try {
    // tail is the slot for the next copy, so each finished contour is already linked and
    // FreeRegion finds it if a later copy fails.
    PolyContour** tail = &copy->first;
    for (const PolyContour* c = region->first; c != nullptr; c = c->next) {
      *tail = CopyContour(c);
      tail = &(*tail)->next;
    }
  } catch (...) {
    FreeRegion(copy);
    throw;
  }
  return copy;
}

PolyRegion* CopyRegionList(const PolyRegion* list) {
  PolyRegion* copy = nullptr;
  // The guard refers to copy itself, so it frees the regions appended so far when a later one
  // throws.
  PolyRegionListGuard guard(copy);
  ForEachRegion(list, [&](const PolyRegion* r) { AppendRegion(copy, CopyRegion(r)); });
  return guard.Release();
}

bool PointInContour(PolyPoint p, const PolyContour* c) {
  if (c == nullptr)
    return false;
  if (!(c->minX < p.x && p.x < c->maxX && c->minY < p.y && p.y < c->maxY))
    return false;
  bool inside = false;
  const PolyVertex* v = c->first;
  do {
    const PolyVertex* w = v->prev;
    // Half-open in y: where the boundary passes through a vertex at p.y, just one of its two edges
    // counts, and at a peak or dip none or both.
    const bool rising = v->y <= p.y && p.y < w->y;
    const bool falling = w->y <= p.y && p.y < v->y;
    if (rising || falling) {
      const PolyInt128 left = Mul(std::int64_t(p.y) - v->y, std::int64_t(w->x) - v->x);
      const PolyInt128 right = Mul(std::int64_t(w->y) - v->y, std::int64_t(p.x) - v->x);
      // Compares without dividing. With v (0,0), w (4,4) and p (1,2), right 4 < left 8: the edge
      // crosses at x = 2, right of p, and flips the parity.
      if (rising ? right < left : right > left)
        inside = !inside;
    }
    v = v->next;
  } while (v != c->first);
  return inside;
}

// One vertex stands for the whole contour, which holds only while the two contours do not cross.
bool ContourInContour(const PolyContour* inner, const PolyContour* outer) {
  return outer != nullptr && BoxWithin(inner, outer) && PointInContour(PointOf(inner->first), outer);
}

bool PointInRegions(PolyPoint p, const PolyRegion* list) {
  return InRegions(list, [p](const PolyContour* c) { return PointInContour(p, c); });
}

bool ContourInRegions(const PolyContour* c, const PolyRegion* list) {
  if (c == nullptr)
    return false;
  return InRegions(list, [c](const PolyContour* other) { return ContourInContour(c, other); });
}

void InsertContour(PolyRegion*& list, PolyContour* c) {
  if (IsCounterClockwise(c)) {
    PolyRegion* region = NewRegion();
    c->next = nullptr;
    region->first = c;
    AppendRegion(list, region);
    return;
  }
  PolyRegion* taken = nullptr;
  ForEachRegion(list, [&](PolyRegion* r) {
    // A later region replaces the choice only if its outer contour lies inside the current one.
    // With outer squares 0..100 and 40..60, a hole at 45..55 goes to the smaller in either list
    // order.
    if (ContourInContour(c, r->first) && (taken == nullptr || ContourInContour(r->first, taken->first)))
      taken = r;
  });
  // Thrown before c is changed, so its owner can still link or free it.
  if (taken == nullptr)
    throw CPolyEngineError(kPolyHoleWithoutRegion);
  c->next = taken->first->next;
  taken->first->next = c;
}

void PlaceResultContour(PolyContour* c, PolyRegion*& list, PolyContour*& pendingHoles) {
  if (IsCounterClockwise(c)) {
    InsertContour(list, c);
    return;
  }
  c->next = pendingHoles;
  pendingHoles = c;
}

void InsertPendingHoles(PolyRegion*& list, PolyContour*& pendingHoles) {
  if (pendingHoles == nullptr)
    return;
  if (list == nullptr)
    throw CPolyEngineError(kPolyHoleWithoutRegion);
  while (pendingHoles != nullptr) {
    PolyContour* hole = pendingHoles;
    pendingHoles = hole->next;
    hole->next = nullptr;
    try {
      InsertContour(list, hole);
    } catch (...) {
      // Back at the front of the list, so whoever frees the pending holes frees this one too.
      hole->next = pendingHoles;
      pendingHoles = hole;
      throw;
    }
  }
}
