// Queries on surface objects: distinct points, segments against faces, curves inside
// curves, the joined faces of a surface and the profile along a line over a plane.
#include "objectgeometry/SurfaceTriangles.h"

#include "entities/CComplexCurve.h"
#include "entities/CLine.h"
#include "entities/TerrainFaces.h"
#include "survey/terrain/surface/SurfaceTin.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {

std::unique_ptr<CComplexCurve> Face(CFPoint a, CFPoint b, CFPoint c) {
  auto face = std::make_unique<CComplexCurve>(std::vector<Point3D>{{a.x, a.y, 1}, {b.x, b.y, 2}, {c.x, c.y, 3}, {a.x, a.y, 1}},
                                              0, 0, 0, 0);
  face->SetCurveType(CComplexCurve::kBulgePolyline);
  SetSurfaceTriangle(*face, 1);
  return face;
}

TEST(SurfaceTrianglesTest, UniquePointsIgnoreElevation) {
  std::vector<Point3D> points{{1, 1, 0}};
  AddUniquePointXY(points, {1.00005, 1, 50});
  EXPECT_EQ(points.size(), 1u);
  AddUniquePointXY(points, {1.00005, 1.0002, 50});
  EXPECT_EQ(points.size(), 2u);
}

TEST(SurfaceTrianglesTest, SegmentsAgainstAFace) {
  const auto face = Face({0, 0}, {10, 0}, {0, 10});
  struct Case {
    const char* name;
    CFPoint a, b;
    bool touches;
  };
  const Case cases[] = {
      {"wholly inside", {1, 1}, {2, 2}, true},
      {"from inside across the second edge", {5, 4}, {8, 8}, true},
      {"through two edges, both ends outside", {-1, 5}, {6, 6}, true},
      {"beside the second edge", {4, 8}, {8, 4}, false},
      {"across the third edge only", {-1, 5}, {-1, 6}, false},
      {"across the third edge", {-1, 5}, {1, 5}, true},
      {"touching a corner", {10, 0}, {12, -2}, true},
      {"outside", {8, 8}, {9, 9}, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SegmentTouchesTriangle(*face, c.a, c.b), c.touches) << c.name;
  CLine plain(CFPoint(0, 0), CFPoint(1, 1), 0, 0, 0, 0);
  EXPECT_FALSE(SegmentTouchesTriangle(plain, {0, 0}, {1, 1}));

  CLine breakline(CFPoint(-5, 5), CFPoint(5, 5), 0, 0, 0, 0);
  EXPECT_FALSE(BreaklineCrossesTriangle(breakline, *face));
  breakline.SetBreakline(true);
  EXPECT_TRUE(BreaklineCrossesTriangle(breakline, *face));
}

TEST(SurfaceTrianglesTest, VerticesInsideACurve) {
  CComplexCurve square(std::vector<CFPoint>{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 0, 0, 0, 0);
  CLine inside(CFPoint(1, 1), CFPoint(9, 9), 0, 0, 0, 0);
  CLine onOutline(CFPoint(10.005, 5), CFPoint(5, 5), 0, 0, 0, 0);
  CLine crossing(CFPoint(5, 5), CFPoint(10.5, 5), 0, 0, 0, 0);
  EXPECT_TRUE(AllVerticesInsideCurve(&inside, &square));
  EXPECT_TRUE(AllVerticesInsideCurve(&onOutline, &square));
  EXPECT_FALSE(AllVerticesInsideCurve(&crossing, &square));
  EXPECT_FALSE(AllVerticesInsideCurve(nullptr, &square));
}

TEST(SurfaceTrianglesTest, ConnectedFacesAreMarked) {
  auto a = Face({0, 0}, {10, 0}, {0, 10});
  auto b = Face({10, 0}, {10.00005, 10}, {0, 10});
  auto apart = Face({20, 0}, {30, 0}, {20, 10});
  CDrawObjectPtrArray list;
  for (CDrawObject* face : {static_cast<CDrawObject*>(apart.get()), static_cast<CDrawObject*>(b.get()),
                            static_cast<CDrawObject*>(a.get())})
    list.Add(face);
  CDrawObjectPtrArray result;
  MarkConnectedObjects(result, a.get(), list);
  EXPECT_EQ(result.GetSize(), 3);
  EXPECT_TRUE(a->IsHighlighted());
  EXPECT_TRUE(b->IsHighlighted());
  EXPECT_FALSE(apart->IsHighlighted());
}

TEST(SurfaceTrianglesTest, ProfileOverAPlane) {
  // z = 10 + 0.1 x over [0, 100] x [0, 50].
  std::vector<Point3D> points;
  for (int i = 0; i <= 10; ++i)
    for (int j = 0; j <= 5; ++j)
      points.push_back({i * 10.0, j * 10.0, 10.0 + i});
  CDrawObjectArray faces;
  BuildSurfaceTin(faces, points, {}, nullptr, {});
  CDrawObjectPtrArray list;
  for (const auto& slot : faces)
    list.Add(slot.get());
  struct Case {
    const char* name;
    CFPoint start, end;
    double step;
    double firstDistance;
    size_t records;
  };
  const Case cases[] = {
      {"inside the surface", {5, 25}, {95, 25}, 10.0, 0.0, 9},
      // From x = -30: the walk finds the surface from distance 30 to 130.
      {"longer than the surface", {-30, 25}, {150, 25}, 10.0, 30.0, 11},
      {"a step of 0", {5, 25}, {95, 25}, 0.0, 0.0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<ProfileRecord> profile;
    double lowSurface = -1, highSurface = -1, lowProfile, highProfile;
    SampleProfile(profile, lowSurface, highSurface, lowProfile, highProfile, list, c.start, c.end, c.step);
    ASSERT_EQ(profile.size(), c.records);
    if (profile.empty())
      continue;
    EXPECT_DOUBLE_EQ(profile.front().distance, c.firstDistance);
    for (const ProfileRecord& r : profile) {
      const double x = c.start.x + r.distance;
      EXPECT_NEAR(r.elevation, 10.0 + 0.1 * x, 1e-9) << r.distance;
    }
    EXPECT_DOUBLE_EQ(lowSurface, 10.0);
    EXPECT_DOUBLE_EQ(highSurface, 20.0);
    EXPECT_NEAR(lowProfile, profile.front().elevation, 1e-9);
  }
}

}  // namespace
