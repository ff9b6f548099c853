// Kind and ordering tests on drawing objects.
#include "objectgeometry/ObjectOrder.h"

#include "entities/CDrawObject.h"
#include "entities/EntityKinds.h"

#include <cstring>

namespace {

CFPoint FirstVertexOf(const void* element) {
  const CDrawObject* object = nullptr;
  // The element is the address of an array slot, not the object, so the pointer is copied out of
  // it first. A null entry compares by a default point.
  std::memcpy(&object, element, sizeof object);
  CFPoint p;
  if (object != nullptr)
    p = object->Vertex(0);
  return p;
}

}  // namespace

bool IsCurveObject(const CDrawObject* object) {
  return object != nullptr && EntityKindOf(*object).curve;
}

int CompareFirstVertexYDescending(const void* a, const void* b) {
  const double ya = FirstVertexOf(a).y;
  const double yb = FirstVertexOf(b).y;
  // The signs are turned round for descending order: y values 2 and 5 return 1, which puts 5
  // first. Equal values return 0, and qsort then promises no order.
  if (ya < yb)
    return 1;
  return ya > yb ? -1 : 0;
}

int CompareFirstVertexXAscending(const void* a, const void* b) {
  const double xa = FirstVertexOf(a).x;
  const double xb = FirstVertexOf(b).x;
  if (xa < xb)
    return -1;
  return xa > xb ? 1 : 0;
}
