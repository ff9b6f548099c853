// Tangent points on drawing objects seen from a point: each object answers in its own
// way (closed form for circles and arcs, a numerical search for other curves).
#include "objectgeometry/ObjectTangents.h"

#include "entities/CDrawObject.h"

bool TangentPointOnObject(CFPoint* point, double* param, CFPoint p, CDrawObject* object, CFPoint ref) {
  *param = 0.0;
  *point = CFPoint(0.0, 0.0);
  if (object == nullptr)
    return false;
  return object->GetTangentPoint(*point, *param, p, ref);
}
