#include "survey/terrain/surface/SurfaceTin.h"

#include "entities/CComplexCurve.h"
#include "entities/CDrawObject.h"
#include "entities/CSurfaceFace.h"
#include "entities/TerrainFaces.h"
#include "geometry/DelaunayTriangulation.h"
#include "geometry/PolygonTests.h"
#include "objectgeometry/PolylineJoin.h"
#include "survey/terrain/surface/DistinctPoints.h"
#include "geometry/PlanPointIndex.h"
#include "util/EntityTypeCodes.h"
#include "util/LargeBlocks.h"
#include "util/ParallelParts.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <limits>
#include <new>
#include <span>

namespace {
namespace surface_tin_detail {

constexpr double kSelectionPointApart = 0.00001;

// UnitVector3D's own sums, inline: the build makes a few for every triangle.
inline Point3D SurfaceUnitVector(double x, double y, double z) {
  const double length = std::sqrt(x * x + y * y + z * z);
  return length == 0.0 ? Point3D{x, y, z} : Point3D{x / length, y / length, z / length};
}

// Accumulated as the surface normal at a shared corner: the mean with the
// normal so far, made unit. A length is above zero exactly when its square
// is, which saves a square root a corner.
inline void AccumulateVertexNormal(Point3D& normal, const Point3D& t) {
  if (normal.x * normal.x + normal.y * normal.y + normal.z * normal.z > 0.0)
    normal = SurfaceUnitVector((normal.x + t.x) * 0.5, (normal.y + t.y) * 0.5, (normal.z + t.z) * 0.5);
  else
    normal = t;
}

inline Point3D TriangleNormal(const Point3D& p1, const Point3D& p2, const Point3D& p3) {
  const Point3D u = SurfaceUnitVector(p2.x - p1.x, p2.y - p1.y, p2.z - p1.z);
  const Point3D v = SurfaceUnitVector(p3.x - p1.x, p3.y - p1.y, p3.z - p1.z);
  return SurfaceUnitVector(v.y * u.z - v.z * u.y, v.z * u.x - v.x * u.z, v.x * u.y - v.y * u.x);
}

// The shortest edge of some triangles by its squared length: the first of the smallest.
struct ShortEdge {
  double squared = std::numeric_limits<double>::infinity();
  CFPoint edge;
  size_t triangle = 0;

  // The corners' plan points are their x and y; triangles come in their order.
  void Take(const Point3D& a, const Point3D& b, const Point3D& c, size_t index) {
    const CFPoint edges[3] = {{a.x - b.x, a.y - b.y}, {b.x - c.x, b.y - c.y}, {c.x - a.x, c.y - a.y}};
    for (const CFPoint& e : edges) {
      const double length = e.x * e.x + e.y * e.y;
      if (length < squared) {
        squared = length;
        edge = e;
        triangle = index;
      }
    }
  }
};

// Both corners of each edge of the triangle shorter than reach in plan.
inline void AddNearEdges(std::vector<std::int32_t>& near, const ITRIANGLE& t, const Point3D* corners, double reach) {
  const std::int32_t v[3] = {t.p1, t.p2, t.p3};
  for (int k = 0; k < 3; ++k) {
    const Point3D& a = corners[v[k]];
    const Point3D& b = corners[v[(k + 1) % 3]];
    const double dx = a.x - b.x;
    const double dy = a.y - b.y;
    if (dx * dx + dy * dy < reach * reach) {
      near.push_back(v[k]);
      near.push_back(v[(k + 1) % 3]);
    }
  }
}

void AppendSegments(std::vector<std::pair<Point3D, Point3D>>& segments, const CDrawObject& object, bool close) {
  std::vector<Point3D> vertices;
  object.Get3DPoints(vertices);
  for (size_t i = 0; i + 1 < vertices.size(); ++i)
    segments.emplace_back(vertices[i], vertices[i + 1]);
  if (close && vertices.size() > 2 && (vertices.front().x != vertices.back().x || vertices.front().y != vertices.back().y))
    segments.emplace_back(vertices.back(), vertices.front());
}

// The triangulation's passes over all points on the threads of a pass.
DelaunayParts TriangulationParts(size_t points) {
  return {size_t(PartsForCount(points)), [](size_t parts, const std::function<void(size_t part)>& work) {
            ForEachPart(parts, qsizetype(parts), [&](qsizetype part, size_t, size_t) { work(size_t(part)); });
          }};
}

// The vertices in the numbering of a triangulation by insertion: the corners
// of neighbouring triangles are then near in memory too.
std::vector<Point3D> InInsertionOrder(std::span<const Point3D> vertices, const DelaunayResult& tin) {
  std::vector<Point3D> ordered(tin.inserted.size());
  ForEachPart(ordered.size(), PartsForCount(ordered.size()), [&](qsizetype /*part*/, size_t from, size_t to) {
    const std::int32_t* inserted = tin.inserted.data();
    const Point3D* read = vertices.data();
    Point3D* out = ordered.data();
    for (size_t k = from; k < to; ++k)
      out[k] = read[size_t(inserted[k])];
  });
  return ordered;
}

// The vertices of a triangulation numbered by insertion, their normals, and
// the corners of its edges shorter than a reach in plan.
struct TriangulationMesh {
  std::vector<Point3D> points;
  std::vector<Point3D> normals;
  std::vector<std::int32_t> nearCorners;
};

// The mesh of a triangulation numbered by insertion, from its vertices in that
// numbering; no edge is measured when edges were forced. Sets the report's
// shortest edge.
TriangulationMesh MeshOfTriangulation(std::vector<Point3D> meshPoints, const DelaunayResult& tin, bool edgesForced,
                                      double reach, SurfaceTinReport& report) {
  // A corner averages its triangles' normals in triangle order, as the stored
  // normals always did. Each thread reads all triangles in order and takes
  // those with a corner in its share of the vertices: in the insertion order
  // a share is one patch of the plan, so few triangles are taken twice.
  // Faces run clockwise in plan, so the normals, unit(v x u), point up. The
  // thread of a triangle's first corner measures its edges: the shortest (by
  // its squared length, the first of the smallest) and those shorter than reach.
  const size_t triangleCount = tin.triangles.size();
  const bool measureEdges = !tin.triangles.empty() && !edgesForced;
  const qsizetype parts = PartsForCount(meshPoints.size());
  std::vector<surface_tin_detail::ShortEdge> partShortest(static_cast<size_t>(parts));
  std::vector<std::vector<std::int32_t>> partNear(static_cast<size_t>(parts));
  std::vector<Point3D> normals(meshPoints.size());
  ForEachPart(meshPoints.size(), parts, [&](qsizetype part, size_t from, size_t to) {
    const ITRIANGLE* triangles = tin.triangles.data();
    const Point3D* corners = meshPoints.data();
    Point3D* out = normals.data();
    // One comparison tells whether a corner is of this share.
    const auto own = [from, span = to - from](std::int32_t v) { return size_t(v) - from < span; };
    surface_tin_detail::ShortEdge shortest;
    std::vector<std::int32_t> near;
    for (size_t f = 0; f < triangleCount; ++f) {
      const ITRIANGLE& t = triangles[f];
      const bool first = own(t.p1);
      const bool second = own(t.p2);
      const bool third = own(t.p3);
      if (!(first || second || third))
        continue;
      const Point3D normal = surface_tin_detail::TriangleNormal(corners[t.p1], corners[t.p3], corners[t.p2]);
      if (first)
        surface_tin_detail::AccumulateVertexNormal(out[t.p1], normal);
      if (second)
        surface_tin_detail::AccumulateVertexNormal(out[t.p2], normal);
      if (third)
        surface_tin_detail::AccumulateVertexNormal(out[t.p3], normal);
      if (first && measureEdges) {
        if (shortest.squared > 0.0)
          shortest.Take(corners[t.p1], corners[t.p2], corners[t.p3], f);
        surface_tin_detail::AddNearEdges(near, t, corners, reach);
      }
    }
    partShortest[size_t(part)] = shortest;
    partNear[size_t(part)] = std::move(near);
  });
  // The first of the smallest over the parts, as one pass in triangle order would find it.
  double shortest = measureEdges ? std::numeric_limits<double>::infinity() : 0.0;
  size_t shortestTriangle = 0;
  CFPoint shortestEdge;
  for (const surface_tin_detail::ShortEdge& part : partShortest) {
    if (shortest > 0.0 &&
        (part.squared < shortest || (part.squared == shortest && part.triangle < shortestTriangle))) {
      shortest = part.squared;
      shortestTriangle = part.triangle;
      shortestEdge = part.edge;
    }
  }
  report.closestVertices =
      shortest > 0.0 && std::isfinite(shortest) ? std::hypot(shortestEdge.x, shortestEdge.y) : shortest;
  TriangulationMesh built{std::move(meshPoints), std::move(normals), {}};
  for (const std::vector<std::int32_t>& part : partNear)
    built.nearCorners.insert(built.nearCorners.end(), part.begin(), part.end());
  return built;
}

// The faces of a triangulation numbered by insertion on its mesh; with a
// polygon of three corners or more only the triangles inside it. Adds the
// faces' extents to the report.
void FacesOfTriangulation(CDrawObjectArray& faces, TriangulationMesh built, const DelaunayResult& tin,
                          const std::vector<CFPoint>& polygon, const SurfaceFaceStyle& style,
                          SurfaceTinReport& report) {
  const bool bordered = polygon.size() >= 3;
  const std::vector<Point3D>& meshPoints = built.points;
  // The triangles that become faces, in their order.
  std::vector<size_t> kept;
  if (bordered) {
    const auto planOf = [&](std::int32_t v) { return CFPoint(meshPoints[size_t(v)].x, meshPoints[size_t(v)].y); };
    for (size_t f = 0; f < tin.triangles.size(); ++f) {
      const ITRIANGLE& t = tin.triangles[f];
      if (TriangleInsidePolygon(planOf(t.p1), planOf(t.p2), planOf(t.p3), polygon, kSurfaceVertexApart))
        kept.push_back(f);
    }
  }
  const size_t count = bordered ? kept.size() : tin.triangles.size();
  if (count == 0)
    return;
  // The faces hold indices into one mesh of the vertices with their normals.
  auto mesh = std::make_shared<SurfaceMesh>();
  mesh->points = std::move(built.points);
  mesh->normals = std::move(built.normals);
  const std::shared_ptr<const SurfaceMesh> shared = mesh;
  // Faces run clockwise in plan: the triangle's first, third and second vertex.
  const auto cornersOf = [&](size_t k) {
    const ITRIANGLE& t = tin.triangles[bordered ? kept[k] : k];
    return std::array<SurfaceMeshIndex, 3>{SurfaceMeshIndex(t.p1), SurfaceMeshIndex(t.p3),
                                           SurfaceMeshIndex(t.p2)};
  };
  // Faces of a part are made into blocks of their own: one allocation for
  // many faces, and memory given back as a block's faces all go.
  // A face made like the first one takes its style without the layer and
  // linetype look-ups.
  const CSurfaceFace* like = nullptr;
  const auto makeFaces = [&](size_t from, size_t to, std::vector<std::unique_ptr<CDrawObject>>& out,
                             Box3D& box) {
    const size_t facesPerBlock = CSurfaceFace::MaxBlockFaces();
    const Point3D* points = shared->points.data();
    double minX = std::numeric_limits<double>::infinity(), minY = minX, minZ = minX;
    double maxX = -minX, maxY = -minX, maxZ = -minX;
    CSurfaceFace::BlockHandle block;
    for (size_t k = from; k < to; ++k) {
      if ((k - from) % facesPerBlock == 0)
        block = CSurfaceFace::MakeBlock(shared, std::min(facesPerBlock, to - k));
      const std::array<SurfaceMeshIndex, 3> corners = cornersOf(k);
      for (SurfaceMeshIndex c : corners) {
        const Point3D& p = points[c];
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        minZ = std::min(minZ, p.z);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
        maxZ = std::max(maxZ, p.z);
      }
      if (like != nullptr)
        out.push_back(CSurfaceFace::MakeLike(*block, corners, *like));
      else
        out.push_back(CSurfaceFace::Make(*block, corners, style.layer, style.color, style.width, style.lineType));
    }
    box.AddBox(minX, minY, minZ, maxX, maxY, maxZ);
  };
  // The first face is made here with the style's look-ups; the threads make
  // the others like it, each part in its order.
  std::vector<std::unique_ptr<CDrawObject>> first;
  makeFaces(0, 1, first, report.extents);
  like = static_cast<const CSurfaceFace*>(first.front().get());
  const qsizetype parts = PartsForCount(count - 1);
  std::vector<std::vector<std::unique_ptr<CDrawObject>>> made(static_cast<size_t>(parts));
  std::vector<Box3D> boxes(static_cast<size_t>(parts));
  std::atomic<bool> failed{false};
  ForEachPart(count - 1, parts, [&](qsizetype part, size_t from, size_t to) {
    std::vector<std::unique_ptr<CDrawObject>> own;
    Box3D box;
    try {
      own.reserve(to - from);
      makeFaces(from + 1, to + 1, own, box);
    } catch (const std::bad_alloc&) {
      failed = true;
      return;
    }
    made[size_t(part)] = std::move(own);
    boxes[size_t(part)] = box;
  });
  if (failed)
    throw std::bad_alloc();
  faces.Reserve(faces.GetSize() + qsizetype(count));
  faces.Add(std::move(first.front()));
  for (qsizetype part = 0; part < parts; ++part) {
    faces.TakeAll(made[size_t(part)]);
    const Box3D& box = boxes[size_t(part)];
    if (box.IsValid()) {
      report.extents.AddPoint(box.GetMin());
      report.extents.AddPoint(box.GetMax());
    }
  }
}

// The selection's points without breaklines or a border, triangulated before
// their duplicate check: the check then looks only at the points that the
// triangulation finds near another (a point's nearest other point always
// shares an edge with it) or in another's place. True when the build is done;
// false when the check leaves out a point, with keep its answer for every
// point: the caller builds again without those.
bool BuildOfSelectedPoints(CDrawObjectArray& faces, std::span<const Point3D> points, const SurfaceFaceStyle& style,
                           const SurfaceCancel& cancel, SurfaceTinReport& report, std::vector<unsigned char>& keep) {
  if (points.size() < 3)
    return true;
  std::vector<CFPoint> plan(points.size());
  for (size_t i = 0; i < points.size(); ++i)
    plan[i] = {points[i].x, points[i].y};
  const DelaunayResult tin =
      TriangulateDelaunay(plan, {}, cancel, DelaunayNumbering::kInsertion, TriangulationParts(plan.size()));
  if (tin.cancelled) {
    report.cancelled = true;
    return true;
  }
  plan = {};
  // Points of the check's concern: those with an edge shorter than twice its
  // tolerance (a margin for rounding), and both points of a shared place.
  TriangulationMesh mesh =
      MeshOfTriangulation(InInsertionOrder(points, tin), tin, false, 2.0 * kSelectionPointApart, report);
  std::vector<std::int32_t> crowded;
  for (std::int32_t v : mesh.nearCorners)
    crowded.push_back(tin.inserted[size_t(v)]);
  for (const DelaunayResult::Repeat& repeat : tin.repeats) {
    crowded.push_back(repeat.point);
    crowded.push_back(repeat.keptAs);
  }
  if (!crowded.empty()) {
    // The check in the points' order over these alone answers as over all:
    // every point near one of them is one of them.
    std::sort(crowded.begin(), crowded.end());
    crowded.erase(std::unique(crowded.begin(), crowded.end()), crowded.end());
    std::vector<Point3D> crowdedPoints;
    crowdedPoints.reserve(crowded.size());
    for (std::int32_t i : crowded)
      crowdedPoints.push_back(points[size_t(i)]);
    const std::vector<unsigned char> crowdedKeep =
        KeepDistinctPoints(crowdedPoints, kSelectionPointApart, PartsForCount(crowdedPoints.size()));
    if (std::find(crowdedKeep.begin(), crowdedKeep.end(), 0) != crowdedKeep.end()) {
      keep.assign(points.size(), 1);
      for (size_t j = 0; j < crowded.size(); ++j)
        keep[size_t(crowded[j])] = crowdedKeep[j];
      return false;
    }
  }
  FacesOfTriangulation(faces, std::move(mesh), tin, {}, style, report);
  return true;
}

}  // namespace surface_tin_detail
}  // namespace

SurfaceTinReport BuildSurfaceTin(CDrawObjectArray& faces, const std::vector<Point3D>& points,
                                 const CDrawObjectPtrArray& breaklines, const CComplexCurve* border,
                                 const SurfaceFaceStyle& style, const SurfaceCancel& cancel) {
  SurfaceTinReport report;
  std::vector<std::pair<Point3D, Point3D>> segments;
  for (CDrawObject* line : breaklines.Objects()) {
    if (line != nullptr)
      surface_tin_detail::AppendSegments(segments, *line, false);
  }
  std::vector<CFPoint> polygon;
  if (border != nullptr) {
    surface_tin_detail::AppendSegments(segments, *border, true);
    for (int i = 0; i < border->GetVertexCount(); ++i)
      polygon.push_back(border->Vertex(i));
    if (polygon.size() > 1 && polygon.front() == polygon.back())
      polygon.pop_back();
  }
  const bool bordered = polygon.size() >= 3;

  std::vector<Point3D> vertices;
  vertices.reserve(points.size() + 2 * segments.size());
  for (const Point3D& p : points) {
    if (!bordered || PointInOrOnPolygon(polygon, {p.x, p.y}, kSurfaceVertexApart))
      vertices.push_back(p);
  }
  std::vector<IEDGE> forced;
  if (!segments.empty()) {
    PlanPointIndex cells(kSurfaceVertexApart);
    cells.Reserve(vertices.size() + 2 * segments.size());
    for (size_t i = 0; i < vertices.size(); ++i)
      cells.Add(vertices[i], int(i));
    // A segment end near a vertex already taken is that vertex, with its elevation.
    const auto vertexFor = [&](const Point3D& p) {
      int found = cells.Find(vertices, p, kSurfaceVertexApart, false);
      if (found < 0) {
        found = int(vertices.size());
        vertices.push_back(p);
        cells.Add(p, found);
      }
      return found;
    };
    for (const auto& [a, b] : segments) {
      const int ia = vertexFor(a);
      const int ib = vertexFor(b);
      forced.push_back({ia, ib});
    }
  }
  if (vertices.size() < 3)
    return report;

  std::vector<CFPoint> plan(vertices.size());
  for (size_t i = 0; i < vertices.size(); ++i)
    plan[i] = {vertices[i].x, vertices[i].y};
  const DelaunayResult tin = TriangulateDelaunay(plan, forced, cancel, DelaunayNumbering::kInsertion,
                                                 surface_tin_detail::TriangulationParts(plan.size()));
  if (tin.cancelled) {
    report.cancelled = true;
    return report;
  }
  report.unenforcedSegments = int(tin.unenforced.size());
  plan = {};
  surface_tin_detail::FacesOfTriangulation(
      faces,
      surface_tin_detail::MeshOfTriangulation(surface_tin_detail::InInsertionOrder(vertices, tin), tin,
                                              !forced.empty(), 0.0, report),
      tin, polygon, style, report);
  return report;
}

std::unique_ptr<CComplexCurve> BuildBorderCurve(const CDrawObjectPtrArray& borderObjects) {
  // The chain search reorders and may reverse what it is given: it works on copies.
  CDrawObjectArray copies;
  CDrawObjectPtrArray chain;
  for (CDrawObject* object : borderObjects.Objects()) {
    if (object != nullptr)
      chain.Add(std::to_address(copies.GetAt(copies.Add(object->Clone()))));
  }
  if (chain.IsEmpty())
    return nullptr;
  return ClosedChainToPolyline(chain);
}

SurfaceTinReport BuildSurfaceTinFromBorder(CDrawObjectArray& faces, const std::vector<Point3D>& points,
                                           const CDrawObjectPtrArray& breaklines,
                                           const CDrawObjectPtrArray& borderObjects, const SurfaceFaceStyle& style,
                                           const SurfaceCancel& cancel) {
  const std::unique_ptr<CComplexCurve> border = BuildBorderCurve(borderObjects);
  return BuildSurfaceTin(faces, points, breaklines, border.get(), style, cancel);
}

SurfaceTinReport BuildSurfaceTinFromSelection(CDrawObjectArray& faces, const CDrawObjectPtrArray& objects,
                                              const SurfaceFaceStyle& style, const SurfaceCancel& cancel) {
  CDrawObjectPtrArray breaklines;
  CDrawObjectPtrArray borderObjects;
  // The points of the point objects are read on several threads (a read
  // changes nothing of an object); the rest is sorted out in order after.
  const std::span<CDrawObject* const> list = objects.Objects();
  enum : unsigned char { kSkippedObject, kPointWithElevation, kOtherObject };
  std::vector<Point3D, UnsetAllocator<Point3D, std::allocator>> read(list.size());
  std::vector<unsigned char, UnsetAllocator<unsigned char, std::allocator>> kinds(list.size());
  ForEachPart(list.size(), PartsForCount(list.size()), [&](qsizetype /*part*/, size_t from, size_t to) {
    for (size_t i = from; i < to; ++i) {
      const CDrawObject* object = list[i];
      unsigned char kind = kSkippedObject;
      if (object == nullptr) {
        kind = kSkippedObject;
      } else if (object->GetTypeCode() != EntityType::kPoint) {
        kind = kOtherObject;
      } else if (object->GetVertexCount() > 0 && object->HasAll3DPoints()) {
        Point3D p;
        object->Get3DVertex(p, 0);
        read[i] = p;
        kind = kPointWithElevation;
      }
      kinds[i] = kind;
    }
  });
  // The points read, moved to the front in their order, are checked for
  // repeats; the breaklines and border objects in their order.
  size_t candidates = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    if (kinds[i] == kPointWithElevation) {
      read[candidates++] = read[i];
    } else if (kinds[i] == kOtherObject) {
      CDrawObject* object = list[i];
      if (object->IsBreakline())
        breaklines.Add(object);
      else if (object->IsTinBorder())
        borderObjects.Add(object);
    }
  }
  const std::span<const Point3D> found(read.data(), candidates);
  std::vector<unsigned char> keep;
  if (breaklines.IsEmpty() && borderObjects.IsEmpty()) {
    SurfaceTinReport report;
    if (surface_tin_detail::BuildOfSelectedPoints(faces, found, style, cancel, report, keep))
      return report;
  } else {
    keep = KeepDistinctPoints(found, surface_tin_detail::kSelectionPointApart, PartsForCount(candidates));
  }
  std::vector<Point3D> points;
  points.reserve(candidates);
  for (size_t i = 0; i < candidates; ++i) {
    if (keep[i])
      points.push_back(found[i]);
  }
  return BuildSurfaceTinFromBorder(faces, points, breaklines, borderObjects, style, cancel);
}
