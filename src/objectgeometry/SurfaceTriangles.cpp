#include "objectgeometry/SurfaceTriangles.h"

#include "entities/CDrawObject.h"
#include "entities/CLine.h"
#include "entities/ContourCapable.h"
#include "entities/TerrainFaces.h"
#include "geometry/AnglesOrientation.h"
#include "geometry/ExactPredicates.h"
#include "geometry/LinesArcs.h"
#include "geometry/PlanPointIndex.h"
#include "geometry/PolygonTests.h"
#include "objectgeometry/ObjectIntersections.h"

#include <algorithm>
#include <cmath>

namespace {
namespace surface_triangles_detail {

constexpr double kApartXY = 0.0001;
constexpr double kOnOutline = 0.01;
constexpr double kNoElevation = 3.4028234663852886e38;

std::vector<CFPoint> Outline(const CDrawObject& object) {
  std::vector<CFPoint> points;
  for (int i = 0; i < object.GetVertexCount(); ++i)
    points.push_back(object.Vertex(i));
  return points;
}

bool OnSegment(const CFPoint& a, const CFPoint& b, const CFPoint& p) {
  return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
         p.y <= std::max(a.y, b.y);
}

// Closed segments meet (touching ends count), decided by exact signs.
bool SegmentsMeet(const CFPoint& a, const CFPoint& b, const CFPoint& c, const CFPoint& d) {
  const int o1 = ExactOrientation(a, b, c), o2 = ExactOrientation(a, b, d);
  const int o3 = ExactOrientation(c, d, a), o4 = ExactOrientation(c, d, b);
  if (o1 != o2 && o3 != o4)
    return true;
  return (o1 == 0 && OnSegment(a, b, c)) || (o2 == 0 && OnSegment(a, b, d)) || (o3 == 0 && OnSegment(c, d, a)) ||
         (o4 == 0 && OnSegment(c, d, b));
}

bool ExtentsMeet(const CDrawObject& a, const CDrawObject& b) {
  CFRect ra, rb;
  a.GetExtents(ra);
  b.GetExtents(rb);
  return ra.left <= rb.right && rb.left <= ra.right && ra.bottom <= rb.top && rb.bottom <= ra.top;
}

bool AnySegmentTouches(const CDrawObject& object, const CDrawObject& triangle) {
  for (int i = 0; i + 1 < object.GetVertexCount(); ++i) {
    if (SegmentTouchesTriangle(triangle, object.Vertex(i), object.Vertex(i + 1)))
      return true;
  }
  return false;
}

}  // namespace surface_triangles_detail
}  // namespace

void AddUniquePointXY(std::vector<Point3D>& points, const Point3D& p) {
  using surface_triangles_detail::kApartXY;
  for (const Point3D& q : points) {
    if (std::fabs(q.x - p.x) < kApartXY && std::fabs(q.y - p.y) < kApartXY)
      return;
  }
  points.push_back(p);
}

CFRect CollectSurfacePoints(CFRect& rect, std::vector<Point3D>& points, const CDrawObjectPtrArray& objects) {
  using surface_triangles_detail::kApartXY;
  points.clear();
  rect = CFRect();
  // The same rule as AddUniquePointXY, found through plan cells.
  PlanPointIndex index(kApartXY);
  std::vector<int> near;
  for (CDrawObject* object : objects.Objects()) {
    if (object == nullptr || !IsSurfaceFace(*object))
      continue;
    const int count = object->GetVertexCount() == 4 ? 3 : object->GetVertexCount();
    for (int i = 0; i < count; ++i) {
      Point3D p;
      object->Get3DVertex(p, i);
      index.FindAll(points, p, 2.0 * kApartXY, near);
      const bool taken = std::any_of(near.begin(), near.end(), [&](int k) {
        return std::fabs(points[size_t(k)].x - p.x) < kApartXY && std::fabs(points[size_t(k)].y - p.y) < kApartXY;
      });
      if (!taken) {
        index.Add(p, int(points.size()));
        points.push_back(p);
      }
      rect.AddPoint({p.x, p.y});
    }
  }
  return rect;
}

bool SegmentTouchesTriangle(const CDrawObject& triangle, const CFPoint& a, const CFPoint& b) {
  if (!IsSurfaceFace(triangle))
    return false;
  const std::vector<CFPoint> polygon = surface_triangles_detail::Outline(triangle);
  if (PointInPolygon(polygon, a) || PointInPolygon(polygon, b))
    return true;
  for (size_t i = 0; i + 1 < polygon.size(); ++i) {
    if (surface_triangles_detail::SegmentsMeet(a, b, polygon[i], polygon[i + 1]))
      return true;
  }
  return false;
}

bool BreaklineCrossesTriangle(const CDrawObject& object, const CDrawObject& triangle) {
  return surface_triangles_detail::ExtentsMeet(object, triangle) && object.IsBreakline() &&
         surface_triangles_detail::AnySegmentTouches(object, triangle);
}

bool ContourCrossesTriangle(CDrawObject& object, const CDrawObject& triangle) {
  const IContourObject* contour = object.AsContour();
  if (contour == nullptr || !contour->IsContour())
    return false;
  return surface_triangles_detail::ExtentsMeet(object, triangle) &&
         surface_triangles_detail::AnySegmentTouches(object, triangle);
}

bool ContourCrossesAnyTriangle(CDrawObject& object, const CDrawObjectPtrArray& triangles) {
  for (CDrawObject* triangle : triangles.Objects()) {
    if (triangle != nullptr && ContourCrossesTriangle(object, *triangle))
      return true;
  }
  return false;
}

bool AllVerticesInsideCurve(const CDrawObject* object, const CDrawObject* curve) {
  if (object == nullptr || curve == nullptr)
    return false;
  const std::vector<CFPoint> polygon = surface_triangles_detail::Outline(*curve);
  for (int i = 0; i < object->GetVertexCount(); ++i) {
    if (!PointInOrOnPolygon(polygon, object->Vertex(i), surface_triangles_detail::kOnOutline))
      return false;
  }
  return true;
}

void ConvexHullOfPoints(const std::vector<Point3D>& points, std::vector<Point3D>& result) {
  if (points.size() < 3)
    return;
  std::vector<Point3D> sorted = points;
  std::sort(sorted.begin(), sorted.end(),
            [](const Point3D& a, const Point3D& b) { return ComparePointsXThenY(&a, &b) < 0; });
  std::vector<Point3D> hull(sorted.size() + 1);
  const int count = ConvexHull(sorted, hull);
  result.insert(result.end(), hull.begin(), hull.begin() + count);
}

void MarkConnectedObjects(CDrawObjectPtrArray& result, CDrawObject* start, const CDrawObjectPtrArray& objects) {
  using surface_triangles_detail::kApartXY;
  result = objects;
  if (start == nullptr)
    return;
  // Vertices as points of an index, each remembering its object.
  std::vector<Point3D> vertices;
  std::vector<CDrawObject*> owner;
  PlanPointIndex index(kApartXY);
  for (CDrawObject* object : objects.Objects()) {
    if (object == nullptr)
      continue;
    for (int i = 0; i < object->GetVertexCount(); ++i) {
      const CFPoint v = object->Vertex(i);
      index.Add({v.x, v.y, 0.0}, int(vertices.size()));
      vertices.push_back({v.x, v.y, 0.0});
      owner.push_back(object);
    }
  }
  start->SetHighlighted(true);
  std::vector<CDrawObject*> stack{start};
  std::vector<int> near;
  while (!stack.empty()) {
    CDrawObject* object = stack.back();
    stack.pop_back();
    for (int i = 0; i < object->GetVertexCount(); ++i) {
      const CFPoint v = object->Vertex(i);
      index.FindAll(vertices, {v.x, v.y, 0.0}, kApartXY, near);
      for (int k : near) {
        CDrawObject* other = owner[size_t(k)];
        if (!other->IsHighlighted()) {
          other->SetHighlighted(true);
          stack.push_back(other);
        }
      }
    }
  }
}

void SampleProfile(std::vector<ProfileRecord>& profile, double& lowSurface, double& highSurface, double& lowProfile,
                   double& highProfile, const CDrawObjectPtrArray& objects, const CFPoint& start, const CFPoint& end,
                   double step) {
  using surface_triangles_detail::kNoElevation;
  profile.clear();
  lowProfile = kNoElevation;
  highProfile = -kNoElevation;
  const double length = std::hypot(end.x - start.x, end.y - start.y);
  if (objects.IsEmpty() || !(step > 0.0) || !(length > 0.0))
    return;
  const CFPoint u((end.x - start.x) / length, (end.y - start.y) / length);
  const auto record = [&](double d, double z) {
    profile.push_back({d, z});
    lowProfile = std::min(lowProfile, z);
    highProfile = std::max(highProfile, z);
  };
  std::vector<CDrawObject*> triangles, others;
  for (CDrawObject* object : objects.Objects()) {
    if (object != nullptr)
      (IsSurfaceFace(*object) ? triangles : others).push_back(object);
  }
  std::vector<CFRect> grown(triangles.size());
  for (size_t t = 0; t < triangles.size(); ++t) {
    triangles[t]->GetExtents(grown[t]);
    grown[t].InflateByFraction(0.05);
  }
  CDrawObject* first = nullptr;
  // Samples by index, so no drift accumulates along a long line.
  for (long k = 0;; ++k) {
    const double d = double(k) * step;
    if (d > length + 0.0001)
      break;
    const CFPoint q(start.x + u.x * d, start.y + u.y * d);
    for (size_t t = 0; t < triangles.size(); ++t) {
      const CFRect& r = grown[t];
      if (!(q.x > r.left && q.x < r.right && q.y > r.bottom && q.y < r.top))
        continue;
      Point3D on;
      if (ElevationOnFace(*triangles[t], q, on)) {
        record(d, on.z);
        if (first == nullptr)
          first = triangles[t];
        break;
      }
    }
  }
  Box3D box;
  CLine line(start, end, 0, 0, 0, 0);
  CFRect lineBox;
  line.GetExtents(lineBox);
  bool crossed = false;
  for (CDrawObject* object : others) {
    CFRect r;
    object->GetExtents(r);
    if (r.left > lineBox.right || lineBox.left > r.right || r.bottom > lineBox.top || lineBox.bottom > r.top)
      continue;
    std::vector<double> onLine, onObject;
    IntersectObjects(line, *object, onLine, onObject);
    for (double parameter : onObject) {
      Point3D p;
      if (!object->Point3DAtParameter(p, parameter))
        continue;
      record(std::hypot(p.x - start.x, p.y - start.y), p.z);
      crossed = true;
    }
    Box3D own;
    object->Get3DVertices(own);
    if (own.IsValid())
      box.AddBox(own.GetMin().x, own.GetMin().y, own.GetMin().z, own.GetMax().x, own.GetMax().y, own.GetMax().z);
  }
  if (crossed)
    std::stable_sort(profile.begin(), profile.end(),
                     [](const ProfileRecord& a, const ProfileRecord& b) { return a.distance < b.distance; });
  if (first != nullptr) {
    for (CDrawObject* object : objects.Objects())
      object->SetHighlighted(false);
    CDrawObjectPtrArray marked;
    MarkConnectedObjects(marked, first, objects);
    for (CDrawObject* object : objects.Objects()) {
      if (!object->IsHighlighted())
        continue;
      Box3D own;
      object->Get3DVertices(own);
      if (own.IsValid())
        box.AddBox(own.GetMin().x, own.GetMin().y, own.GetMin().z, own.GetMax().x, own.GetMax().y, own.GetMax().z);
    }
  }
  if (box.IsValid()) {
    lowSurface = box.GetMin().z;
    highSurface = box.GetMax().z;
  }
  // Resampled at whole steps, by linear interpolation inside the records' span.
  std::vector<ProfileRecord> resampled;
  if (!profile.empty()) {
    size_t j = 0;
    for (long k = 0;; ++k) {
      const double d = double(k) * step;
      if (!(d < length))
        break;
      if (d < profile.front().distance || d > profile.back().distance)
        continue;
      while (j + 1 < profile.size() && profile[j + 1].distance < d)
        ++j;
      const ProfileRecord& a = profile[j];
      const ProfileRecord& b = j + 1 < profile.size() ? profile[j + 1] : a;
      const double span = b.distance - a.distance;
      const double t = span > 0.0 ? (d - a.distance) / span : 0.0;
      resampled.push_back({d, a.elevation + (b.elevation - a.elevation) * std::clamp(t, 0.0, 1.0)});
    }
  }
  profile = std::move(resampled);
}
