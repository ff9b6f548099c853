// The points of one built terrain surface with their elevations and vertex
// normals, shared by its compact faces (entities/CSurfaceFace.h) so that a
// face holds three indices instead of its corners' extended data.
#pragma once

#include "geometry/Point3D.h"

#include <cstdint>
#include <vector>

struct SurfaceMesh {
  // Indexed by the faces' corner indices.
  std::vector<Point3D> points;
  // The accumulated normal at each point, as the build stores it on a face corner.
  std::vector<Point3D> normals;
};

using SurfaceMeshIndex = std::uint32_t;
