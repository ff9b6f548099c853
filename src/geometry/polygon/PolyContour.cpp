// Vertex and contour storage, and contour preparation (cleaning and orientation).
#include "geometry/polygon/PolyContour.h"

#include "geometry/polygon/PolyArithmetic.h"
#include "geometry/polygon/PolyRecordPool.h"

#include <algorithm>

namespace {

CPolyRecordPool<PolyVertex>& VertexPool() {
  // Never destroyed: a result still held at exit is released after other statics.
  static auto& pool = *new CPolyRecordPool<PolyVertex>;
  return pool;
}

CPolyRecordPool<PolyContour>& ContourPool() {
  // Never destroyed: a result still held at exit is released after other statics.
  static auto& pool = *new CPolyRecordPool<PolyContour>;
  return pool;
}

void SetBoxToPoint(PolyContour* c, const PolyVertex* v) {
  c->minX = c->maxX = v->x;
  c->minY = c->maxY = v->y;
}

void WidenBox(PolyContour* c, const PolyVertex* v) {
  c->minX = std::min(c->minX, v->x);
  c->minY = std::min(c->minY, v->y);
  c->maxX = std::max(c->maxX, v->x);
  c->maxY = std::max(c->maxY, v->y);
}

// q adds nothing to the ring: p, q and r lie on one line (q may repeat a neighbour or
// turn the ring back on itself).
bool IsRedundant(const PolyVertex* p, const PolyVertex* q, const PolyVertex* r) {
  return Mul(std::int64_t(q->y) - p->y, std::int64_t(r->x) - q->x) ==
         Mul(std::int64_t(r->y) - q->y, std::int64_t(q->x) - p->x);
}

}  // namespace

PolyVertex* NewPolyVertex(PolyPoint p) {
  PolyVertex* v = VertexPool().Take();
  v->next = v->prev = v;
  v->x = p.x;
  v->y = p.y;
  return v;
}

void FreePolyVertex(PolyVertex* v) {
  VertexPool().Give(v);
}

PolyContour* NewContour(PolyPoint p) {
  PolyContour* c = ContourPool().Take();
  try {
    c->first = NewPolyVertex(p);
  } catch (...) {
    ContourPool().Give(c);
    throw;
  }
  c->count = 1;
  SetBoxToPoint(c, c->first);
  return c;
}

void AppendVertex(PolyContour*& contour, PolyPoint p) {
  if (contour == nullptr) {
    contour = NewContour(p);
    return;
  }
  PolyVertex* v = NewPolyVertex(p);
  PolyVertex* first = contour->first;
  v->next = first;
  v->prev = first->prev;
  first->prev->next = v;
  first->prev = v;
  ++contour->count;
  WidenBox(contour, v);
}

PolyContourPtr MakeContour(const PolyPoint* points, std::size_t count) {
  if (count == 0)
    return nullptr;
  PolyContourPtr contour(NewContour(points[0]));
  PolyContour* c = contour.get();
  for (std::size_t i = 1; i < count; ++i)
    AppendVertex(c, points[i]);
  return contour;
}

PolyContour* CopyContour(const PolyContour* contour) {
  PolyContour* copy = nullptr;
  try {
    const PolyVertex* v = contour->first;
    do {
      AppendVertex(copy, PointOf(v));
      copy->first->prev->flags = v->flags;
      v = v->next;
    } while (v != contour->first);
  } catch (...) {
    FreeContour(copy);
    throw;
  }
  copy->count = contour->count;
  copy->flags = contour->flags;
  copy->minX = contour->minX;
  copy->minY = contour->minY;
  copy->maxX = contour->maxX;
  copy->maxY = contour->maxY;
  return copy;
}

bool PrepareContour(PolyContour* c) {
  SetBoxToPoint(c, c->first);
  PolyVertex* p = c->first;
  PolyVertex* q = p->next;
  PolyVertex* r = q->next;
  for (std::int64_t step = 0, limit = c->count; step < limit; ++step) {
    if (!IsRedundant(p, q, r)) {
      p = q;
      q = r;
      r = r->next;
      continue;
    }
    // The ring is left whole when it collapses, so its count still matches it.
    if (c->count - 1 < 3)
      return false;
    limit += r == c->first ? 2 : 1;
    --c->count;
    if (q == c->first)
      c->first = p;
    p->next = r;
    r->prev = p;
    FreePolyVertex(q);
    // One step back, so that the new corner at p is tested again.
    q = p;
    p = p->prev;
  }

  PolyInt128 sum = 0;
  ForEachVertex(c, [&](PolyVertex* v) {
    const PolyVertex* d = v->prev;
    sum += Mul(std::int64_t(v->y) + d->y, std::int64_t(d->x) - v->x);
    WidenBox(c, v);
  });
  if (sum == 0)
    return false;
  if (sum > 0)
    c->flags |= kPolyCounterClockwise;
  else
    c->flags &= ~kPolyCounterClockwise;
  return true;
}

void ReverseContour(PolyContour* contour) {
  ForEachVertex(contour, [](PolyVertex* v) { std::swap(v->next, v->prev); });
  contour->flags ^= kPolyCounterClockwise;
}

void FreeContour(PolyContour*& contour) {
  if (contour == nullptr)
    return;
  ForEachVertex(contour, [](PolyVertex* v) { FreePolyVertex(v); });
  ContourPool().Give(contour);
  contour = nullptr;
}
