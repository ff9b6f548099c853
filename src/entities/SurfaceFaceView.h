// What readers of terrain surfaces ask of a face: its corners with their
// elevations and the object that holds its settings, answered by any object
// through CDrawObject::AsSurfaceFace so that a face need not be a curve.
#pragma once

#include "geometry/Point3D.h"

#include <array>

class CDrawObject;

struct SurfaceFaceView {
  // The face whose layer, colour and marks are its settings; null when the
  // object is not a surface face.
  const CDrawObject* object = nullptr;
  // The first three vertices with their elevations (as many as there are).
  std::array<Point3D, 3> corners{};
  // A built face has four, the last repeating the first.
  int vertexCount = 0;

  explicit operator bool() const { return object != nullptr; }
  [[nodiscard]] bool HasTriangle() const { return vertexCount >= 3; }
  // Distinct corners: three for a closed face, else every vertex.
  [[nodiscard]] int CornerCount() const { return vertexCount == 4 ? 3 : vertexCount; }
  // Corner i with its elevation, for i below CornerCount(); corners past the
  // third (a face damaged into more vertices) are read from the object.
  [[nodiscard]] Point3D Corner(int index) const;
};
