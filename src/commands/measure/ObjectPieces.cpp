// Pieces of an object at a curve parameter: extensions outside [0, 1], splits inside.
#include "commands/measure/ObjectPieces.h"

#include "entities/CDrawObject.h"

std::unique_ptr<CDrawObject> CopyUpToParameter(const CDrawObject* object, double t) {
  if (object == nullptr)
    return nullptr;
  std::unique_ptr<CDrawObject> result;
  if (t < 0.0) {
    result = object->ExtendStart(t);
  } else if (t > 1.0) {
    result = object->ExtendEnd(t);
  } else {
    std::unique_ptr<CDrawObject> first;
    std::unique_ptr<CDrawObject> second;
    if (object->SplitAtParameter(first, second, t))
      result = std::move(first);  // the second piece goes with `second`
  }
  // The caller always gets an object.
  return result ? std::move(result) : object->Clone();
}

std::unique_ptr<CDrawObject> CopyFromParameter(const CDrawObject* object, double t) {
  if (object == nullptr)
    return nullptr;
  if (t < 0.0)
    return object->ExtendStart(t);
  if (t > 1.0)
    return object->ExtendEnd(t);
  std::unique_ptr<CDrawObject> first;
  std::unique_ptr<CDrawObject> second;
  if (!object->SplitAtParameter(first, second, t))
    return object->Clone();
  return second;
}
