// Kind and ordering tests on drawing objects.
#include "objectgeometry/ObjectOrder.h"

#include "entities/CDrawObject.h"
#include "entities/EntityTypeCodes.h"

#include <cstring>

namespace {

CFPoint FirstVertexOf(const void* element) {
  const CDrawObject* object = nullptr;
  std::memcpy(&object, element, sizeof object);
  CFPoint p;
  if (object != nullptr)
    p = object->Vertex(0);
  return p;
}

}  // namespace

bool IsCurveObject(const CDrawObject* object) {
  if (object == nullptr)
    return false;
  switch (object->GetTypeCode()) {
  case EntityType::kLine:
  case EntityType::kArc:
  case EntityType::kBezier:
  case EntityType::kCircle:
  case EntityType::kComplexCurve:
  case EntityType::kEllipse:
  case EntityType::kParabola:
  case EntityType::kViewport:
  case EntityType::kEllipticalArc:
    return true;
  default:
    return false;
  }
}

int CompareFirstVertexYDescending(const void* a, const void* b) {
  const double ya = FirstVertexOf(a).y;
  const double yb = FirstVertexOf(b).y;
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
