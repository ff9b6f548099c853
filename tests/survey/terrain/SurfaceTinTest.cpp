// Surfaces built from points, breaklines and borders: the faces' stored form, the
// vertices the segments share with points, forced edges and the border's clipping.
#include "survey/terrain/surface/SurfaceTin.h"

#include "entities/CComplexCurve.h"
#include "entities/CLine.h"
#include "entities/CPointObject.h"
#include "entities/TerrainFaces.h"
#include "survey/terrain/surface/DistinctPoints.h"
#include "survey/terrain/surface/SurfaceFaces.h"
#include "support/GeometryExpectations.h"

#include <cmath>
#include <random>

#include <gtest/gtest.h>

namespace {

// Builds surfaces from small selections and checks the faces against geometry known in advance: a
// sloping plane, an L-shaped border, breaklines through scattered points. Selection keeps the
// input objects alive and supplies the pointer list that a build reads, and the helpers below it
// measure and search the resulting faces. Later tests turn to the build's report, whose closest
// vertex distance is handed on to the check for repeated faces. The last one runs the selection's
// build beside a build from points filtered beforehand and requires identical results.
const SurfaceFaceStyle kStyle{0x00FF00, 10, 2, 3};

// Objects the test owns, with the plain list a build takes.
struct Selection {
  // Owns the objects that list merely points to, so a Selection has to outlive the builds that
  // read its list.
  CDrawObjectArray owned;
  CDrawObjectPtrArray list;

  CDrawObject* Add(std::unique_ptr<CDrawObject> object) {
    // The plain pointer is taken before the move, which leaves object empty.
    CDrawObject* raw = object.get();
    owned.Add(std::move(object));
    list.Add(raw);
    return raw;
  }
  // Gives the point an elevation, even when z is 0; a point constructed from a CFPoint has none
  // and is left out of a surface.
  void AddPoint(double x, double y, double z) { Add(std::make_unique<CPointObject>(x, y, z, 0, 0, 0)); }
  CDrawObject* AddPolyline(const std::vector<Point3D>& points, bool breakline, bool border) {
    auto curve = std::make_unique<CComplexCurve>(points, 0, 0, 0, 0);
    curve->SetCurveType(CComplexCurve::kBulgePolyline);
    curve->SetBreakline(breakline);
    curve->SetTinBorder(border);
    return Add(std::move(curve));
  }
};

// Adds side * side points spanning (side - 1) * step each way: 6 and 10.0 give 36 points over a 50
// by 50 square, which is 25 cells or 50 faces.
void AddGrid(Selection& s, int side, double step, double (*height)(double, double)) {
  for (int i = 0; i < side; ++i)
    for (int j = 0; j < side; ++j)
      s.AddPoint(i * step, j * step, height(i * step, j * step));
}

// A plane has the same normal everywhere, here along (-0.5, 0.25, 1), the negated slopes in x and
// y with 1 for z. That makes both elevations and averaged normals predictable at any vertex.
double Slope(double x, double y) {
  return 100.0 + 0.5 * x - 0.25 * y;
}

// Half the cross product of two sides in plan. The absolute value makes the result independent of
// the corners' turning direction, and elevations play no part.
double PlanArea(const CDrawObject& face) {
  const CFPoint a = face.Vertex(0), b = face.Vertex(1), c = face.Vertex(2);
  return std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2.0;
}

bool Near(CFPoint a, CFPoint b) {
  return std::fabs(a.x - b.x) < 1e-9 && std::fabs(a.y - b.y) < 1e-9;
}

// Looks for one face edge running from a to b in either direction. A segment split by a vertex in
// between is not found, so a true answer means the whole segment is a single edge.
bool HasEdge(const CDrawObjectArray& faces, CFPoint a, CFPoint b) {
  for (const auto& slot : faces) {
    CDrawObject* face = slot.get();
    for (int i = 0; i < 3; ++i) {
      // Index i + 1 reaches 3 at the last edge, which works because a face's fourth vertex repeats
      // its first.
      const CFPoint p = face->Vertex(i), q = face->Vertex(i + 1);
      if ((Near(p, a) && Near(q, b)) || (Near(p, b) && Near(q, a)))
        return true;
    }
  }
  return false;
}

TEST(SurfaceTinTest, FacesAreClosedMarkedTrianglesWithElevationsAndUpwardNormals) {
  Selection s;
  AddGrid(s, 6, 10.0, Slope);
  CDrawObjectArray faces;
  const SurfaceTinReport report = BuildSurfaceTinFromSelection(faces, s.list, kStyle);
  ASSERT_FALSE(report.cancelled);
  ASSERT_EQ(faces.GetSize(), 50);
  double area = 0.0;
  for (const auto& slot : faces) {
    CDrawObject* face = slot.get();
    ASSERT_EQ(face->GetVertexCount(), 4);
    EXPECT_TRUE(IsSurfaceFace(*face));
    EXPECT_EQ(static_cast<CComplexCurve*>(face)->GetCurveType(), CComplexCurve::kBulgePolyline);
    EXPECT_EQ(face->GetLayer(), kStyle.layer);
    EXPECT_TRUE(face->HasAll3DPoints());
    Point3D first, last;
    face->Get3DVertex(first, 0);
    face->Get3DVertex(last, 3);
    EXPECT_EQ(first, last);
    for (int i = 0; i < 4; ++i) {
      Point3D p;
      face->Get3DVertex(p, i);
      EXPECT_NEAR(p.z, Slope(p.x, p.y), 1e-12);
      // On a plane every vertex normal is the plane's, pointing up.
      const Point3D n = GetFaceVertexNormal(*face, i);
      ExpectNearPoint(n, UnitVector3D(-0.5, 0.25, 1.0), 1e-12);
    }
    area += PlanArea(*face);
  }
  // The faces' areas add up to the full 50 by 50 square.
  EXPECT_NEAR(area, 2500.0, 1e-9);
  // The plane is lowest at (0, 50) with 100 - 12.5 = 87.5 and highest at (50, 0) with 100 + 25 =
  // 125.
  EXPECT_DOUBLE_EQ(report.extents.GetMin().z, Slope(0, 50));
  EXPECT_DOUBLE_EQ(report.extents.GetMax().z, Slope(50, 0));
}

TEST(SurfaceTinTest, PointsAreTakenOncePerPlaceAndOnlyWithElevations) {
  struct Case {
    const char* name;
    std::vector<Point3D> points;
    bool withoutElevation;
    int faces;
  };
  const std::vector<Case> cases{
      {"three points", {{0, 0, 1}, {10, 0, 2}, {0, 10, 3}}, false, 1},
      {"a point repeated within 0.00001", {{0, 0, 1}, {10, 0, 2}, {0, 10, 3}, {10, 0.000005, 2}}, false, 1},
      {"two points", {{0, 0, 1}, {10, 0, 2}}, false, 0},
      {"the third without elevation", {{0, 0, 1}, {10, 0, 2}}, true, 0},
  };
  for (const Case& c : cases) {
    Selection s;
    for (const Point3D& p : c.points)
      s.AddPoint(p.x, p.y, p.z);
    // This point stands where the first case has its third corner, so the missing elevation is the
    // only reason for getting no face.
    if (c.withoutElevation)
      s.Add(std::make_unique<CPointObject>(CFPoint(0, 10), 0, 0, 0));
    s.Add(std::make_unique<CLine>(CFPoint(-5, -5), CFPoint(5, 20), 0, 0, 0, 0));  // unmarked: ignored
    CDrawObjectArray faces;
    const SurfaceTinReport report = BuildSurfaceTinFromSelection(faces, s.list, kStyle);
    EXPECT_EQ(faces.GetSize(), c.faces) << c.name;
    // Too few points give an empty surface, which is not reported as a cancelled build.
    EXPECT_FALSE(report.cancelled) << c.name;
  }
}

TEST(SurfaceTinTest, BreaklinesBecomeEdgesAndShareNearbyPoints) {
  Selection s;
  std::mt19937 rng(11);
  std::uniform_real_distribution<double> u(0.0, 100.0);
  for (int i = 0; i < 200; ++i)
    s.AddPoint(u(rng), u(rng), 50.0);
  // The elevation differs from the 50 of the scattered points and the 10 of the breakline's
  // vertex, so it shows which of them the shared vertex took.
  s.AddPoint(30.0, 30.0, 77.0);
  // Its first vertex lies 0.005 from the point above: it becomes that point.
  s.AddPolyline({{30.005, 30.0, 10.0}, {60.0, 70.0, 12.0}, {95.0, 5.0, 14.0}}, true, false);
  CDrawObjectArray faces;
  const SurfaceTinReport report = BuildSurfaceTinFromSelection(faces, s.list, kStyle);
  EXPECT_EQ(report.unenforcedSegments, 0);
  // The edge is sought from 30.0, not 30.005: HasEdge allows 1e-9, so the breakline's own vertex
  // would not match.
  EXPECT_TRUE(HasEdge(faces, {30.0, 30.0}, {60.0, 70.0}));
  EXPECT_TRUE(HasEdge(faces, {60.0, 70.0}, {95.0, 5.0}));
  // Without this flag the elevation check in the loop would pass unnoticed if no face touched the
  // shared point at all.
  bool sawShared = false;
  for (const auto& slot : faces) {
    CDrawObject* face = slot.get();
    for (int i = 0; i < 3; ++i) {
      Point3D p;
      face->Get3DVertex(p, i);
      EXPECT_FALSE(Near(CFPoint(p.x, p.y), CFPoint(30.005, 30.0))) << "the breakline's own vertex was kept";
      if (p.x == 30.0 && p.y == 30.0) {
        EXPECT_EQ(p.z, 77.0);
        sawShared = true;
      }
    }
  }
  EXPECT_TRUE(sawShared);
}

TEST(SurfaceTinTest, BorderDropsOutsidePointsAndFaces) {
  Selection s;
  AddGrid(s, 11, 10.0, Slope);
  // An L-shaped border over part of the grid, lying between grid points.
  const std::vector<Point3D> outline{{15, 15, 0}, {85, 15, 0}, {85, 45, 0}, {45, 45, 0}, {45, 85, 0}, {15, 85, 0}};
  // Each side is a separate line, and the modulo joins the last corner back to the first so that
  // the six lines close the outline.
  for (size_t i = 0; i < outline.size(); ++i) {
    const Point3D a = outline[i], b = outline[(i + 1) % outline.size()];
    CDrawObject* line = s.Add(std::make_unique<CLine>(a, b, 0, 0, 0, 0));
    line->SetTinBorder(true);
  }
  CDrawObjectArray faces;
  const SurfaceTinReport report = BuildSurfaceTinFromSelection(faces, s.list, kStyle);
  ASSERT_FALSE(report.cancelled);
  double area = 0.0;
  std::vector<CFPoint> polygon;
  for (const Point3D& p : outline)
    polygon.push_back({p.x, p.y});
  for (const auto& slot : faces) {
    CDrawObject* face = slot.get();
    for (int i = 0; i < 3; ++i) {
      // Edge midpoints are tested because corners alone can mislead: an edge from (85, 45) to (45,
      // 85) has both ends on the border, yet its midpoint (65, 65) lies in the notch.
      const CFPoint mid = (face->Vertex(i) + face->Vertex(i + 1)) / 2.0;
      EXPECT_GE(mid.x, 15.0 - 1e-9);
      EXPECT_GE(mid.y, 15.0 - 1e-9);
      EXPECT_FALSE(mid.x > 45.0 + 1e-9 && mid.y > 45.0 + 1e-9) << "a face in the L's notch";
    }
    area += PlanArea(*face);
  }
  // The border's own corners are vertices, so the faces fill the L exactly.
  EXPECT_NEAR(area, 70.0 * 30.0 + 30.0 * 40.0, 1e-6);
  EXPECT_TRUE(HasEdge(faces, {85, 45}, {45, 45}));
  // The grid reaches x = 100, so the reported extents must leave out the points that the border
  // dropped.
  EXPECT_LT(report.extents.GetMax().x, 85.0 + 1e-9);
}

TEST(SurfaceTinTest, CancelAddsNothing) {
  Selection s;
  AddGrid(s, 80, 1.0, Slope);
  CDrawObjectArray faces;
  // The callback's true means stop, so the build is cancelled the first time it asks.
  const SurfaceTinReport report = BuildSurfaceTinFromSelection(faces, s.list, kStyle, [] { return true; });
  EXPECT_TRUE(report.cancelled);
  EXPECT_EQ(faces.GetSize(), 0);
  EXPECT_FALSE(report.extents.IsValid());
}

// The build tells how far apart its vertices are at least: the closest pair,
// which the check for repeated faces trusts to skip its comparisons.
TEST(SurfaceTinTest, ClosestVerticesIsTheClosestPairOrUnknownWithForcedEdges) {
  std::mt19937 rng(5);
  std::uniform_real_distribution<double> u(0.0, 50.0);
  std::vector<Point3D> points;
  for (int i = 0; i < 300; ++i)
    points.push_back({u(rng), u(rng), u(rng)});
  double closest = 1e300;
  // Compares every pair directly as the reference, in plan only: the random heights must not enter
  // the distance.
  for (size_t i = 0; i < points.size(); ++i)
    for (size_t j = i + 1; j < points.size(); ++j)
      closest = std::min(closest, std::hypot(points[i].x - points[j].x, points[i].y - points[j].y));
  CDrawObjectArray faces;
  EXPECT_DOUBLE_EQ(BuildSurfaceTin(faces, points, {}, nullptr, kStyle).closestVertices, closest);
  Selection s;
  s.AddPolyline({{1, 1, 0}, {49, 48, 0}}, true, false);
  CDrawObjectArray forcedFaces;
  // With a forced segment in the list the report gives 0, which stands for an unknown distance and
  // not for vertices that coincide.
  EXPECT_EQ(BuildSurfaceTin(forcedFaces, points, s.list, nullptr, kStyle).closestVertices, 0.0);
}

// Points closer than the corner tolerance (but apart) make faces that the
// tolerance takes for one: the check compares them, with or without faces near.
// Three such points, one inside the triangle of the others and a far point, give
// three faces, two of them alike by the tolerance.
TEST(SurfaceTinTest, FacesOfPointsWithinTheCornerToleranceAreComparedEvenAlone) {
  const std::vector<Point3D> points{{0, 0, 1}, {0.00008, 0, 1}, {0.00004, 0.00001, 1}, {5, 8, 3}};
  CDrawObjectArray faces;
  const SurfaceTinReport report = BuildSurfaceTin(faces, points, {}, nullptr, kStyle);
  // Makes sure the case applies: the inner point is about 0.000041 from its two near neighbours,
  // and only a distance below the tolerance calls for comparing the faces.
  ASSERT_LT(report.closestVertices, kSurfaceCornerApart);
  const qsizetype built = faces.GetSize();
  ASSERT_EQ(built, 3);
  // Removal changes the array it is given, so the copy is made first and the plain duplicate check
  // can then run on the same three faces.
  CDrawObjectArray copy;
  for (const auto& face : faces)
    copy.Add(face->Clone());
  const CDrawObjectArray emptyDrawing;
  // The report must come from the build of these very faces, since its closest distance decides
  // whether comparisons can be skipped.
  const int removed = RemoveFacesRepeatingDrawing(faces, emptyDrawing, report);
  EXPECT_EQ(removed, RemoveDuplicateFaces(copy, {}));
  // The two long faces to the far point have matching corners about 0.00004 apart, so one of them
  // goes and two faces remain.
  EXPECT_EQ(removed, 1);
  EXPECT_EQ(faces.GetSize(), 2);
}

// The selection's build answers as its points checked for repeats one by one
// and the rest triangulated: the same faces in the same order, with the same
// corners, normals and report. The large cases run every pass in parts.
TEST(SurfaceTinTest, ASelectionBuildsAsItsCheckedPointsDo) {
  struct Case {
    const char* name;
    int count;
    Point3D offset;  // of the companion of every 97th point
    int companions;
  };
  const std::vector<Case> cases{
      {"points apart", 70000, {0, 0, 0}, 0},
      {"near in plan, apart", 70000, {1.5e-5, 0, 0}, 600},
      {"a repeat in plan, apart in height", 12000, {0, 0, 0.5}, 100},
      {"a repeat", 12000, {0, 0, 0}, 100},
      {"within the tolerance", 12000, {3e-6, -2e-6, 1e-6}, 100},
      {"one repeat", 12000, {0, 0, 0}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> u(0.0, 2000.0);
    std::vector<Point3D> points;
    for (int i = 0; i < c.count; ++i) {
      const double x = 3.0e5 + u(rng);
      const double y = 6.0e6 + u(rng);
      points.push_back({x, y, 80.0 + 0.004 * (x - 3.0e5) + 6.0 * std::sin(y * 0.003)});
    }
    for (int i = 0; i < c.companions; ++i) {
      // The reference is taken afresh on each turn because push_back may move the vector's
      // storage. The index stays in range: 599 * 97 = 58103 of 70000, and 99 * 97 = 9603 of 12000.
      const Point3D& p = points[size_t(i) * 97];
      points.push_back({p.x + c.offset.x, p.y + c.offset.y, p.z + c.offset.z});
    }
    Selection s;
    for (const Point3D& p : points)
      s.AddPoint(p.x, p.y, p.z);
    CDrawObjectArray faces;
    const SurfaceTinReport report = BuildSurfaceTinFromSelection(faces, s.list, kStyle);

    const std::vector<unsigned char> keep = KeepDistinctPoints(points, 0.00001, 1);
    std::vector<Point3D> kept;
    // The kept points stay in their original order, which the face by face comparison below
    // depends on.
    for (size_t i = 0; i < points.size(); ++i) {
      if (keep[i])
        kept.push_back(points[i]);
    }
    CDrawObjectArray expected;
    const SurfaceTinReport expectedReport = BuildSurfaceTin(expected, kept, {}, nullptr, kStyle);
    // A triangulation of n points with h of them on the hull has 2n - 2 - h faces, so the bound
    // leaves room for the hull while ruling out a match between two nearly empty results.
    ASSERT_GT(expected.GetSize(), 2 * c.count - 200);
    ASSERT_EQ(faces.GetSize(), expected.GetSize());
    // Differing faces are counted and checked once at the end, so a mismatch does not print a
    // message for each of up to some 140000 faces.
    qsizetype wrong = 0;
    for (qsizetype f = 0; f < faces.GetSize(); ++f) {
      for (int i = 0; i < 3; ++i) {
        Point3D a;
        Point3D b;
        faces.GetAt(f)->Get3DVertex(a, i);
        expected.GetAt(f)->Get3DVertex(b, i);
        // Corners and normals are compared exactly, and the break counts a face once however many
        // of its corners differ.
        if (a != b || GetFaceVertexNormal(*faces.GetAt(f), i) != GetFaceVertexNormal(*expected.GetAt(f), i)) {
          ++wrong;
          break;
        }
      }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(report.closestVertices, expectedReport.closestVertices);
    EXPECT_EQ(report.extents.GetMin(), expectedReport.extents.GetMin());
    EXPECT_EQ(report.extents.GetMax(), expectedReport.extents.GetMax());
    EXPECT_FALSE(report.cancelled);
  }
}

}  // namespace
