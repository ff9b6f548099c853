// The surface readers ask a face through its view: a curve face answers its
// marked corners, and a kind that keeps its corners elsewhere is read the same.
#include "entities/SurfaceFaceView.h"

#include "entities/DrawObjectArray.h"
#include "entities/DrawObjectContext.h"
#include "entities/DrawObjectTestSupport.h"
#include "entities/TerrainFaces.h"
#include "survey/terrain/contours/ContourGeneration.h"
#include "survey/terrain/surface/SurfaceFaces.h"
#include "support/TerrainSurfaces.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

namespace surface_face_readers_test {

// A face whose elevations are not vertex elevations: its plan vertices carry
// none, so a reader that bypasses the view reads them as 0.
class HeldFace : public CodedObject<6> {
public:
  HeldFace(const Point3D& a, const Point3D& b, const Point3D& c) : m_corners{a, b, c} {
    for (int i = 0; i < 4; ++i)
      SetVertex(i, {m_corners[size_t(i % 3)].x, m_corners[size_t(i % 3)].y});
  }
  bool HoldsSurfaceFace() const override { return true; }
  SurfaceFaceView AsSurfaceFace() const override {
    SurfaceFaceView view;
    view.object = this;
    view.corners = m_corners;
    view.vertexCount = 4;
    return view;
  }

private:
  std::array<Point3D, 3> m_corners;
};

class SurfaceFaceReadersTest : public ::testing::Test {
protected:
  TestDrawObjectContext m_context;
  ScopedDrawObjectContext m_scope{m_context};
};

TEST_F(SurfaceFaceReadersTest, CurveFacesAnswerTheirMarkedCorners) {
  struct Case {
    const char* name;
    std::vector<Point3D> vertices;
    bool marked;
    bool face;
    int vertexCount;
  };
  const Case cases[] = {
      {"closed face", {{0, 0, 1}, {10, 0, 2}, {0, 10, 3}, {0, 0, 1}}, true, true, 4},
      {"unmarked curve", {{0, 0, 1}, {10, 0, 2}, {0, 10, 3}, {0, 0, 1}}, false, false, 0},
      {"marked two-vertex curve", {{0, 0, 1}, {10, 0, 2}}, true, true, 2},
  };
  for (const Case& c : cases) {
    CodedObject<6> curve;
    for (int i = 0; i < int(c.vertices.size()); ++i)
      curve.Set3DVertex(i, c.vertices[size_t(i)].x, c.vertices[size_t(i)].y, c.vertices[size_t(i)].z);
    SetSurfaceTriangle(curve, c.marked ? 1 : 0);
    const SurfaceFaceView view = curve.AsSurfaceFace();
    EXPECT_EQ(bool(view), c.face) << c.name;
    EXPECT_EQ(IsSurfaceFace(curve), c.face) << c.name;
    EXPECT_EQ(view.vertexCount, c.vertexCount) << c.name;
    EXPECT_EQ(view.HasTriangle(), c.vertexCount >= 3) << c.name;
    for (int i = 0; i < view.CornerCount() && i < 3; ++i) {
      EXPECT_EQ(view.corners[size_t(i)].z, c.vertices[size_t(i)].z) << c.name << " corner " << i;
      EXPECT_EQ(view.Corner(i).x, c.vertices[size_t(i)].x) << c.name << " corner " << i;
    }
    Point3D on;
    EXPECT_EQ(ElevationOnFace(curve, {1, 1}, on), c.face && c.vertexCount >= 3) << c.name;
  }
}

TEST_F(SurfaceFaceReadersTest, FacesHeldElsewhereAreReadThroughTheirView) {
  // Both faces of the unit square, rising 10 along x.
  HeldFace first({0, 0, 0}, {10, 0, 10}, {10, 10, 10});
  HeldFace second({0, 0, 0}, {10, 10, 10}, {0, 10, 0});
  EXPECT_TRUE(IsSurfaceFace(first));

  const ContourTriangles triangles = CollectContourTriangles({&first, &second});
  ASSERT_EQ(triangles.size(), 2u);
  EXPECT_EQ(triangles[0][1].z, 10.0);
  EXPECT_EQ(triangles[1][2].z, 0.0);

  Point3D on;
  ASSERT_TRUE(ElevationOnFace(first, {8, 2}, on));
  EXPECT_NEAR(on.z, 8.0, 1e-12);
  EXPECT_NEAR(GetSurfaceElevation(first, 0.0), 10.0 * 10.0 / 2.0 * 20.0 / 3.0, 1e-9);

  CFRect plan;
  const std::vector<Point3D> corners = CollectFaceVertices({&first, &second}, plan);
  ASSERT_EQ(corners.size(), 4u);
  double highest = 0.0;
  for (const Point3D& p : corners)
    highest = std::max(highest, p.z);
  EXPECT_EQ(highest, 10.0);

  // A curve face with the same corners repeats the held one.
  CDrawObjectArray newFaces;
  newFaces.Add(MakeSurfaceFace({10, 10, 10}, {0, 0, 0}, {10, 0, 10}));
  EXPECT_EQ(RemoveDuplicateFaces(newFaces, {&first}), 1);
  EXPECT_EQ(newFaces.GetSize(), 0);
}

}  // namespace surface_face_readers_test
