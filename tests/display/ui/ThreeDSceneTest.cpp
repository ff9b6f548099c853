// The three-dimensional scene: what a surface, lines and points compile to
// (counted through a recording recorder), the scene box and base elevation, and
// the snapshot that notices a changed layout without touching deleted objects.
#include "display/ui/ThreeDScene.h"

#include "entities/CCircle.h"
#include "entities/CLayerTable.h"
#include "entities/CLine.h"
#include "entities/CPointObject.h"
#include "entities/CSurfaceFace.h"
#include "entities/DrawObjectArray.h"
#include "entities/DrawObjectContext.h"

#include <gtest/gtest.h>

#include <memory>

namespace three_d_scene_test {

// Counts what the scene emits, and keeps every vertex.
class CountingRecorder : public ThreeDRecorder {
public:
  void Begin(ThreeDPrimitive kind) override {
    EXPECT_FALSE(m_open) << "primitives nest";
    m_open = true;
    m_kind = kind;
    m_count = 0;
  }
  void End() override {
    EXPECT_TRUE(m_open) << "End without Begin";
    m_open = false;
    switch (m_kind) {
      case ThreeDPrimitive::triangles:
        EXPECT_EQ(m_count % 3, 0);
        triangles += m_count / 3;
        break;
      case ThreeDPrimitive::triangleStrip:
      case ThreeDPrimitive::triangleFan:
        triangles += std::max(0, m_count - 2);
        break;
      case ThreeDPrimitive::lines:
        EXPECT_EQ(m_count % 2, 0);
        segments += m_count / 2;
        break;
      case ThreeDPrimitive::points:
        points += m_count;
        break;
    }
  }
  void Color(COLORREF color) override { m_color = color; }
  void Normal(const Point3D&) override { ++normals; }
  void Vertex(const Point3D& p) override {
    EXPECT_TRUE(m_open) << "vertex outside a primitive";
    ++m_count;
    vertices.push_back(p);
    colors.push_back(m_color);
  }
  void ObjectWidth(int) override {}

  int triangles = 0;
  int segments = 0;
  int points = 0;
  int normals = 0;
  std::vector<Point3D> vertices;
  std::vector<COLORREF> colors;

private:
  bool m_open = false;
  ThreeDPrimitive m_kind = ThreeDPrimitive::points;
  int m_count = 0;
  COLORREF m_color = 0;
};

// A survey-sized grid surface of columns x rows cells, two faces a cell, the
// elevation rising with x from base to base + rise.
void AddGridSurface(CDrawObjectArray& layout, int columns, int rows, double base, double rise) {
  auto mesh = std::make_shared<SurfaceMesh>();
  const double x0 = 512000.0;
  const double y0 = 6834000.0;
  for (int j = 0; j <= rows; ++j) {
    for (int i = 0; i <= columns; ++i) {
      mesh->points.push_back({x0 + i * 2.0, y0 + j * 3.0, base + rise * i / columns});
      mesh->normals.push_back({0, 0, 1});
    }
  }
  const auto index = [&](int i, int j) { return SurfaceMeshIndex(j * (columns + 1) + i); };
  std::vector<std::array<SurfaceMeshIndex, 3>> corners;
  for (int j = 0; j < rows; ++j) {
    for (int i = 0; i < columns; ++i) {
      corners.push_back({index(i, j), index(i + 1, j), index(i + 1, j + 1)});
      corners.push_back({index(i, j), index(i + 1, j + 1), index(i, j + 1)});
    }
  }
  std::size_t next = 0;
  while (next < corners.size()) {
    auto block = CSurfaceFace::MakeBlock(mesh, std::min(CSurfaceFace::MaxBlockFaces(), corners.size() - next));
    ASSERT_TRUE(block);
    while (next < corners.size()) {
      auto face = CSurfaceFace::Make(*block, corners[next], 0, 0x00A000, 0, 0);
      if (!face)
        break;
      layout.Add(std::move(face));
      ++next;
    }
  }
}

class ThreeDSceneTest : public testing::Test {
protected:
  void Renumber() {
    for (qsizetype i = 0; i < m_layout.GetSize(); ++i)
      m_layout.GetAt(i)->SetObjectId(int(i));
  }
  ThreeDSceneSource Source(bool adjust = false) { return {&m_layout, &m_layers, adjust}; }

  TestDrawObjectContext m_context;
  ScopedDrawObjectContext m_scope{m_context};
  CLayerTable m_layers;
  CDrawObjectArray m_layout;
};

TEST_F(ThreeDSceneTest, AHundredThousandTriangleSurfaceCompilesToExactlyThatManyTriangles) {
  AddGridSurface(m_layout, 250, 200, 100.0, 50.0);
  ASSERT_EQ(m_layout.GetSize(), 100000);
  Renumber();
  ThreeDScene scene;
  CountingRecorder faces;
  scene.BuildFaceList(Source(), faces);
  EXPECT_EQ(faces.triangles, 100000);
  EXPECT_EQ(faces.normals, 300000);
  CountingRecorder edges;
  scene.BuildEdgeList(Source(), edges, ThreeDEdgeMode::black);
  EXPECT_EQ(edges.segments, 300000);
  EXPECT_TRUE(std::all_of(edges.colors.begin(), edges.colors.end(), [](COLORREF c) { return c == 0; }));
  // Faces draw in neither the object list nor as anything but faces.
  CountingRecorder objects;
  scene.BuildObjectList(Source(), objects);
  EXPECT_EQ(objects.vertices.size(), 0U);

  // The box is the surface's extents in the local frame.
  const Box3D box = scene.Get3DExtents(Source());
  ASSERT_TRUE(box.IsValid());
  EXPECT_EQ(box.GetMin(), (Point3D{0, 0, 100}));
  EXPECT_NEAR(box.GetMax().x, 500, 1e-9);
  EXPECT_NEAR(box.GetMax().y, 600, 1e-9);
  EXPECT_EQ(box.GetMax().z, 150);
  EXPECT_EQ(scene.GetBaseElevation(), 100);
  // Every emitted vertex lies in the box: the local frame keeps survey coordinates small.
  for (const Point3D& p : faces.vertices) {
    ASSERT_GE(p.x, -1e-9);
    ASSERT_LE(p.x, 500 + 1e-9);
    ASSERT_GE(p.y, -1e-9);
    ASSERT_LE(p.y, 600 + 1e-9);
  }
}

TEST_F(ThreeDSceneTest, ElevationsOfLinesPointsAndTheBaseElevation) {
  AddGridSurface(m_layout, 2, 2, 100.0, 50.0);
  // A flat line, a line down at 20 and a point at 50.
  m_layout.Add(std::make_unique<CLine>(Point3D{512000, 6834000, 0}, Point3D{512004, 6834006, 0}, 0, 0xFF, 0, 0));
  m_layout.Add(std::make_unique<CLine>(Point3D{512000, 6834000, 20}, Point3D{512001, 6834001, 120}, 0, 0xFF, 0, 0));
  m_layout.Add(std::make_unique<CPointObject>(512002.0, 6834003.0, 50.0, 0, 0, 0));
  Renumber();

  struct Row {
    bool adjust;
    double flatZ;      // the line at elevation 0
    double lowZ;       // the vertex at 20
    double highZ;      // the vertex at 120
    double pointZ;     // the point at 50
    double boxLowZ;
  };
  const Row rows[] = {
      {false, 0, 20, 120, 50, 0},     // unassigned vertices pull the box to 0
      {true, 100, 120, 120, 150, 100},  // raised to the terrain's lowest point
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.adjust ? "adjusted" : "as stored");
    ThreeDScene scene;
    CountingRecorder objects;
    scene.BuildObjectList(Source(row.adjust), objects);
    EXPECT_EQ(scene.GetBaseElevation(), 100) << "the terrain's minimum, not the line's 20";
    ASSERT_EQ(objects.segments, 2);
    ASSERT_EQ(objects.points, 1);
    ASSERT_EQ(objects.vertices.size(), 5U);
    EXPECT_EQ(objects.vertices[0], (Point3D{0, 0, row.flatZ}));
    EXPECT_EQ(objects.vertices[1], (Point3D{4, 6, row.flatZ}));
    EXPECT_EQ(objects.vertices[2].z, row.lowZ);
    EXPECT_EQ(objects.vertices[3].z, row.highZ);
    EXPECT_EQ(objects.vertices[4], (Point3D{2, 3, row.pointZ}));
    EXPECT_EQ(objects.colors[0], COLORREF{0xFF});
    EXPECT_EQ(scene.Get3DExtents(Source(row.adjust)).GetMin().z, row.boxLowZ);
  }

  // Hidden layers and erased objects are left out.
  m_layers.SetDisplayed(0, false);
  ThreeDScene hidden;
  CountingRecorder none;
  hidden.BuildObjectList(Source(), none);
  hidden.BuildFaceList(Source(), none);
  EXPECT_TRUE(none.vertices.empty());
  EXPECT_FALSE(hidden.Get3DExtents(Source()).IsValid());
}

TEST_F(ThreeDSceneTest, ACurveIsDrawnAsConnectedSegmentsOnItsOwnPoints) {
  m_layout.Add(std::make_unique<CCircle>(CFPoint(1000, 2000), CFPoint(1005, 2000), 0, 0x123456, 0, 0));
  Renumber();
  ThreeDScene scene;
  CountingRecorder objects;
  scene.BuildObjectList(Source(), objects);
  ASSERT_GE(objects.segments, 32) << "a circle approximated by many segments";
  ASSERT_EQ(objects.vertices.size(), size_t(objects.segments) * 2);
  // The local frame starts at the circle's lower left: its centre lies at (5, 5).
  for (const Point3D& p : objects.vertices)
    EXPECT_NEAR(std::hypot(p.x - 5, p.y - 5), 5, 1e-9);
  for (size_t i = 2; i < objects.vertices.size(); i += 2)
    EXPECT_EQ(objects.vertices[i], objects.vertices[i - 1]) << "segments join end to start";
  EXPECT_EQ(objects.colors.front(), COLORREF{0x123456});
}

TEST_F(ThreeDSceneTest, AChangedLayoutReleasesTheSceneWithoutReadingDeletedObjects) {
  AddGridSurface(m_layout, 2, 1, 10.0, 5.0);
  m_layout.Add(std::make_unique<CLine>(Point3D{512000, 6834000, 0}, Point3D{512004, 6834003, 0}, 0, 0xFF, 0, 0));
  Renumber();
  ThreeDScene scene;
  CountingRecorder first;
  scene.BuildObjectList(Source(), first);
  ASSERT_TRUE(scene.HasSnapshot());
  EXPECT_FALSE(scene.CheckSceneChanged(Source())) << "nothing changed";

  // The line is deleted for good and a new one takes its id: the creation
  // level tells them apart, and the old line is never read again.
  m_layout.DeleteAt(m_layout.GetSize() - 1);
  auto replacement =
      std::make_unique<CLine>(Point3D{512000, 6834000, 0}, Point3D{512009, 6834003, 0}, 0, 0xFF, 0, 0);
  replacement->SetUndoLevel(7);
  m_layout.Add(std::move(replacement));
  Renumber();
  EXPECT_TRUE(scene.CheckSceneChanged(Source()));
  EXPECT_FALSE(scene.HasSnapshot());
  EXPECT_NEAR(scene.Get3DExtents(Source()).GetMax().x, 9, 1e-9) << "the released box is computed again";

  CountingRecorder again;
  scene.BuildObjectList(Source(), again);
  EXPECT_FALSE(scene.CheckSceneChanged(Source()));
  // An erase, then a hidden layer, each change what is displayed.
  m_layout.GetAt(0)->SetEraseLevel(1);
  EXPECT_TRUE(scene.CheckSceneChanged(Source()));
  m_layout.GetAt(0)->SetEraseLevel(0);
  scene.BuildObjectList(Source(), again);
  m_layers.SetDisplayed(0, false);
  EXPECT_TRUE(scene.CheckSceneChanged(Source()));
}

}  // namespace three_d_scene_test
