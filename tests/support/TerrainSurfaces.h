// Surface faces for terrain tests: a grid over a height function cut into
// two triangles a cell, each a four-vertex face marked "SURFTRI".
#pragma once

#include "entities/CComplexCurve.h"
#include "entities/DrawObjectArray.h"
#include "entities/TerrainFaces.h"
#include "geometry/Point3D.h"

#include <functional>
#include <memory>
#include <vector>

inline std::unique_ptr<CComplexCurve> MakeSurfaceFace(const Point3D& a, const Point3D& b, const Point3D& c) {
  auto face = std::make_unique<CComplexCurve>(std::vector<Point3D>{a, b, c, a}, 0, 0, 0, 0);
  face->SetCurveType(CComplexCurve::kBulgePolyline);
  SetSurfaceTriangle(*face, 1);
  return face;
}

// cells x cells squares of the given size from the origin corner; heights from z(x, y).
inline void AddGridSurface(CDrawObjectArray& faces, CFPoint origin, int cells, double size,
                           const std::function<double(double, double)>& z) {
  auto at = [&](int i, int j) {
    const double x = origin.x + i * size;
    const double y = origin.y + j * size;
    return Point3D{x, y, z(x, y)};
  };
  for (int i = 0; i < cells; ++i) {
    for (int j = 0; j < cells; ++j) {
      faces.Add(MakeSurfaceFace(at(i, j), at(i + 1, j), at(i + 1, j + 1)));
      faces.Add(MakeSurfaceFace(at(i, j), at(i + 1, j + 1), at(i, j + 1)));
    }
  }
}

inline std::vector<CDrawObject*> FacePointers(const CDrawObjectArray& faces, Box3D* box = nullptr) {
  std::vector<CDrawObject*> out;
  for (const auto& face : faces) {
    out.push_back(face.get());
    if (box) {
      for (int i = 0; i < 3; ++i) {
        Point3D p;
        face->Get3DVertex(p, i);
        box->AddPoint(p);
      }
    }
  }
  return out;
}
