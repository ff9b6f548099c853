// The three-dimensional scene: what a surface, lines, points, fills, dashed
// linetypes, dimensions and raster images compile to (counted through a
// recording recorder), the scene box and base elevation, and the snapshot that
// notices a changed layout without touching deleted objects.
#include "display/ui/ThreeDScene.h"

#include "config/Palette.h"
#include "config/Settings.h"
#include "config/TempSaver.h"
#include "entities/BuiltInLinetypes.h"
#include "entities/CCircle.h"
#include "entities/CComplexCurve.h"
#include "entities/CFill.h"
#include "entities/CHatch.h"
#include "entities/CLayerTable.h"
#include "entities/CLinDim.h"
#include "entities/CLine.h"
#include "entities/CLinetypeMgr.h"
#include "entities/CNativeFont.h"
#include "entities/CParabola.h"
#include "entities/CFontChar.h"
#include "entities/CPointObject.h"
#include "entities/CSurfaceFace.h"
#include "entities/CTextLine.h"
#include "entities/DrawObjectArray.h"
#include "entities/DrawObjectContext.h"
#include "entities/CFontsList.h"
#include "entities/FontServices.h"
#include "entities/LinetypeFileLine.h"
#include "images/CBitmapObject.h"
#include "components/CComponentDefinition.h"
#include "components/CComponentPlace.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <span>

namespace three_d_scene_test {

// Counts what the scene emits, and keeps every vertex.
class CountingRecorder : public ThreeDRecorder {
public:
  // Starts a new vertex count for each primitive. A nested start is reported by EXPECT, not
  // ASSERT, so the recording goes on and the later checks still run.
  void Begin(ThreeDPrimitive kind) override {
    EXPECT_FALSE(m_open) << "primitives nest";
    m_open = true;
    m_kind = kind;
    m_count = 0;
    kinds.push_back(kind);
  }
  // Turns the vertex count into totals by the kind given to Begin: six vertices are two
  // independent triangles, but four are already two in a strip or fan, and four line vertices are
  // two segments.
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
        // A strip or fan of one vertex would count as -1 triangles without the lower bound of 0.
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
  // The colour is a state, as in OpenGL: it may be set before Begin, and it holds for every vertex
  // until the next call.
  void Color(COLORREF color) override { m_color = color; }
  void Normal(const Point3D&) override { ++normals; }
  void Vertex(const Point3D& p) override {
    EXPECT_TRUE(m_open) << "vertex outside a primitive";
    ++m_count;
    // Both lists grow together here, so colors[i] is the colour in force when vertices[i] was
    // emitted. The tests index the two side by side.
    vertices.push_back(p);
    colors.push_back(m_color);
  }
  void ObjectWidth(int) override {}
  void Texture(int id) override { textures.push_back(id); }
  void TexCoord(double s, double t) override {
    EXPECT_TRUE(m_open) << "a texture coordinate outside a primitive";
    texCoords.push_back({s, t});
  }

  // The totals add up over all primitives and all lists built into the same recorder, so a test
  // that wants the count of one list gives it a recorder of its own.
  int triangles = 0;
  int segments = 0;
  int points = 0;
  int normals = 0;
  std::vector<Point3D> vertices;
  std::vector<COLORREF> colors;
  std::vector<ThreeDPrimitive> kinds;
  std::vector<int> textures;
  std::vector<std::pair<double, double>> texCoords;

private:
  bool m_open = false;
  ThreeDPrimitive m_kind = ThreeDPrimitive::points;
  int m_count = 0;
  COLORREF m_color = 0;
};

// A survey-sized grid surface of columns x rows cells, two faces a cell, the
// elevation rising with x from base to base + rise.
void AddGridSurface(CDrawObjectArray& layout, int columns, int rows, double base, double rise) {
  // One mesh is shared by all the blocks made below, so a corner index means the same point in
  // every face.
  auto mesh = std::make_shared<SurfaceMesh>();
  const double x0 = 512000.0;
  const double y0 = 6834000.0;
  for (int j = 0; j <= rows; ++j) {
    for (int i = 0; i <= columns; ++i) {
      // Points are stored row by row, columns + 1 to a row. The elevation depends on the column
      // alone: base 100 and rise 50 over 2 columns give 100, 125 and 150. There must be at least
      // one column.
      mesh->points.push_back({x0 + i * 2.0, y0 + j * 3.0, base + rise * i / columns});
      mesh->normals.push_back({0, 0, 1});
    }
  }
  // The position of a grid point in that row order: with 250 columns, point (1, 1) is 1 x 251 + 1
  // = 252.
  const auto index = [&](int i, int j) { return SurfaceMeshIndex(j * (columns + 1) + i); };
  std::vector<std::array<SurfaceMeshIndex, 3>> corners;
  for (int j = 0; j < rows; ++j) {
    for (int i = 0; i < columns; ++i) {
      // Both faces of a cell share the diagonal from (i, j) to (i + 1, j + 1), and both turn
      // counter-clockwise seen from above.
      corners.push_back({index(i, j), index(i + 1, j), index(i + 1, j + 1)});
      corners.push_back({index(i, j), index(i + 1, j + 1), index(i, j + 1)});
    }
  }
  std::size_t next = 0;
  // A block takes a limited number of faces. When Make returns no face, the inner loop ends
  // without moving next on, and the same corners are tried again in a new block.
  while (next < corners.size()) {
    auto block = CSurfaceFace::MakeBlock(mesh, std::min(CSurfaceFace::MaxBlockFaces(), corners.size() - next));
    // A failed ASSERT leaves only this helper, not the calling test, which would go on with a
    // shorter layout. The large surface test therefore checks the layout's size itself.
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
  // Makes each object's id its position in the layout. An object added where the last one was
  // deleted thus gets the deleted one's id, which the changed-layout test depends on.
  void Renumber() {
    for (qsizetype i = 0; i < m_layout.GetSize(); ++i)
      m_layout.GetAt(i)->SetObjectId(int(i));
  }
  // Carries pointers to the fixture's own layout and layers, so every call describes their present
  // state, changes made since the last build included.
  ThreeDSceneSource Source(bool adjust = false) { return {&m_layout, &m_layers, adjust}; }

  // The order of the members matters: the scope is built after the context it refers to, and the
  // layout, declared last, is destroyed first, while the context is still in place.
  TestDrawObjectContext m_context;
  ScopedDrawObjectContext m_scope{m_context};
  CLayerTable m_layers;
  CDrawObjectArray m_layout;
};

TEST_F(ThreeDSceneTest, AHundredThousandTriangleSurfaceCompilesToExactlyThatManyTriangles) {
  // 250 x 200 cells of two faces make the 100000. With three normals and three edges to a face,
  // both expected totals are 300000, as an edge shared by two faces is counted for each of them.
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
  // Only x and y are moved to the local frame: the corner at (512000, 6834000) becomes (0, 0),
  // while the elevation 100 stays. The far corner is 250 x 2 = 500 by 200 x 3 = 600.
  EXPECT_EQ(box.GetMin(), (Point3D{0, 0, 100}));
  EXPECT_NEAR(box.GetMax().x, 500, 1e-9);
  EXPECT_NEAR(box.GetMax().y, 600, 1e-9);
  EXPECT_EQ(box.GetMax().z, 150);
  EXPECT_EQ(scene.GetBaseElevation(), 100);
  // Every emitted vertex lies in the box: the local frame keeps survey coordinates small.
  for (const Point3D& p : faces.vertices) {
    // ASSERT stops at the first vertex outside; EXPECT could print a failure for each of the
    // 300000.
    ASSERT_GE(p.x, -1e-9);
    ASSERT_LE(p.x, 500 + 1e-9);
    ASSERT_GE(p.y, -1e-9);
    ASSERT_LE(p.y, 600 + 1e-9);
  }
}

TEST_F(ThreeDSceneTest, ElevationsOfLinesPointsAndTheBaseElevation) {
  // The surface spans 4 by 6 in plan, 100 to 150 in elevation. The objects added below stay within
  // that plan, so the local origin is still (512000, 6834000).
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
  // In the adjusted row, stored elevations below the base of 100 are expected to be raised by it:
  // 0 to 100, 20 to 120 and 50 to 150. The 120 already lies above the base and is kept.
  const Row rows[] = {
      {false, 0, 20, 120, 50, 0},     // unassigned vertices pull the box to 0
      {true, 100, 120, 120, 150, 100},  // raised to the terrain's lowest point
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.adjust ? "adjusted" : "as stored");
    // A scene for each row, so that no box or snapshot kept from one elevation mode can reach the
    // other.
    ThreeDScene scene;
    CountingRecorder objects;
    scene.BuildObjectList(Source(row.adjust), objects);
    EXPECT_EQ(scene.GetBaseElevation(), 100) << "the terrain's minimum, not the line's 20";
    ASSERT_EQ(objects.segments, 2);
    ASSERT_EQ(objects.points, 1);
    // Two lines of two vertices and one point make five, in the order the objects were added. The
    // fixed indexes below rely on both facts.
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
  // Everything in the layout is on layer 0, so hiding it must leave both lists empty and the box
  // invalid. One recorder can serve both lists, as nothing may arrive from either.
  ThreeDScene hidden;
  CountingRecorder none;
  hidden.BuildObjectList(Source(), none);
  hidden.BuildFaceList(Source(), none);
  EXPECT_TRUE(none.vertices.empty());
  EXPECT_FALSE(hidden.Get3DExtents(Source()).IsValid());
}

TEST_F(ThreeDSceneTest, ACurveIsDrawnAsConnectedSegmentsOnItsOwnPoints) {
  // The circle is given by its centre and a point on it, so its radius is 5.
  m_layout.Add(std::make_unique<CCircle>(CFPoint(1000, 2000), CFPoint(1005, 2000), 0, 0x123456, 0, 0));
  Renumber();
  ThreeDScene scene;
  CountingRecorder objects;
  scene.BuildObjectList(Source(), objects);
  ASSERT_GE(objects.segments, 32) << "a circle approximated by many segments";
  // The curve arrives as separate line pairs, so each inner joint is stored twice, as the end of
  // one segment and the start of the next.
  ASSERT_EQ(objects.vertices.size(), size_t(objects.segments) * 2);
  // The local frame starts at the circle's lower left: its centre lies at (5, 5).
  for (const Point3D& p : objects.vertices)
    EXPECT_NEAR(std::hypot(p.x - 5, p.y - 5), 5, 1e-9);
  // Even indexes are segment starts. The first segment has nothing before it, so the comparison
  // begins at 2, with vertex 2 against vertex 1.
  for (size_t i = 2; i < objects.vertices.size(); i += 2)
    EXPECT_EQ(objects.vertices[i], objects.vertices[i - 1]) << "segments join end to start";
  EXPECT_EQ(objects.colors.front(), COLORREF{0x123456});
}

TEST_F(ThreeDSceneTest, AChangedLayoutReleasesTheSceneWithoutReadingDeletedObjects) {
  // 2 x 1 cells make four faces with ids 0 to 3, so the line added next gets id 4, and so does its
  // replacement.
  AddGridSurface(m_layout, 2, 1, 10.0, 5.0);
  m_layout.Add(std::make_unique<CLine>(Point3D{512000, 6834000, 0}, Point3D{512004, 6834003, 0}, 0, 0xFF, 0, 0));
  Renumber();
  ThreeDScene scene;
  CountingRecorder first;
  scene.BuildObjectList(Source(), first);
  // Building a list is what takes the snapshot that CheckSceneChanged compares the layout with.
  ASSERT_TRUE(scene.HasSnapshot());
  EXPECT_FALSE(scene.CheckSceneChanged(Source())) << "nothing changed";

  // The line is deleted for good and a new one takes its id: the creation
  // level tells them apart, and the old line is never read again.
  m_layout.DeleteAt(m_layout.GetSize() - 1);
  auto replacement =
      std::make_unique<CLine>(Point3D{512000, 6834000, 0}, Point3D{512009, 6834003, 0}, 0, 0xFF, 0, 0);
  // With the same id and layer as the deleted line, the replacement is told apart by this level.
  replacement->SetUndoLevel(7);
  m_layout.Add(std::move(replacement));
  Renumber();
  // The check does more than answer: on a change it also drops the snapshot, as the next line
  // shows.
  EXPECT_TRUE(scene.CheckSceneChanged(Source()));
  EXPECT_FALSE(scene.HasSnapshot());
  // The new line ends at x = 512009, 9 in the local frame. A box kept from before would still end
  // at 4, with the surface and the old line.
  EXPECT_NEAR(scene.Get3DExtents(Source()).GetMax().x, 9, 1e-9) << "the released box is computed again";

  CountingRecorder again;
  // Built again only to take a new snapshot. The recorder goes on adding to its totals, but
  // nothing reads them.
  scene.BuildObjectList(Source(), again);
  EXPECT_FALSE(scene.CheckSceneChanged(Source()));
  // An erase, then a hidden layer, each change what is displayed.
  m_layout.GetAt(0)->SetEraseLevel(1);
  EXPECT_TRUE(scene.CheckSceneChanged(Source()));
  // The erase is undone and the list rebuilt first, so the hidden layer is the only difference
  // left for the last check to find.
  m_layout.GetAt(0)->SetEraseLevel(0);
  scene.BuildObjectList(Source(), again);
  m_layers.SetDisplayed(0, false);
  EXPECT_TRUE(scene.CheckSceneChanged(Source()));
}

// Twice the signed area of a closed polygon.
double Shoelace(const std::vector<CFPoint>& points) {
  double sum = 0.0;
  for (size_t i = 0; i < points.size(); ++i) {
    const CFPoint& a = points[i];
    // The modulo joins the last point to the first. A loop whose first point is already repeated
    // at its end gains only a zero term from this.
    const CFPoint& b = points[(i + 1) % points.size()];
    sum += a.x * b.y - b.x * a.y;
  }
  // The halved sum is the signed area: (0,0), (10,0), (10,10), (0,10) gives 200 / 2 = 100, and the
  // same points the other way round give -100.
  return sum / 2.0;
}

// Inside the region of the loops by the even-odd rule.
bool InsideEvenOdd(const std::vector<std::vector<CFPoint>>& loops, const CFPoint& p) {
  bool inside = false;
  for (const auto& loop : loops) {
    // j trails i by one point and starts at the last, so the first edge tested is the one that
    // closes the loop. For an empty loop the body never runs, and j is not used.
    for (size_t i = 0, j = loop.size() - 1; i < loop.size(); j = i++) {
      // Counts the edges that a ray to the right of p crosses. Because one comparison decides both
      // ends, a corner level with p is not counted twice, and a horizontal edge fails the test
      // before its zero height could be a divisor.
      if ((loop[i].y > p.y) != (loop[j].y > p.y) &&
          p.x < (loop[j].x - loop[i].x) * (p.y - loop[i].y) / (loop[j].y - loop[i].y) + loop[i].x)
        inside = !inside;
    }
  }
  // Inside means an odd number of crossings. With the square hole, (4, 4) has the hole's edge at x
  // = 6 and the outer edge at x = 10 to its right: two crossings, so outside.
  return inside;
}

TEST_F(ThreeDSceneTest, AFillTessellatesIntoTrianglesCoveringItsAreaWithTheHolesLeftOpen) {
  // The loops are written near (0, 0) and shifted by this origin to survey size. Each outer loop
  // has its lower left corner at (0, 0), so the scene's local frame gives the written coordinates
  // back.
  const CFPoint origin(512000.0, 6834000.0);
  struct Case {
    const char* name;
    std::vector<std::vector<CFPoint>> lineLoops;  // outer loop first, local coordinates
    bool roundHole;                               // a circle of radius 2 about (5, 5)
  };
  const Case cases[] = {
      {"square with a square hole", {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {{3, 3}, {6, 3}, {6, 6}, {3, 6}}}, false},
      {"concave L", {{{0, 0}, {8, 0}, {8, 3}, {3, 3}, {3, 8}, {0, 8}}}, false},
      {"square with a round hole", {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share the fixture's layout; a fill left from the one before would add its
    // triangles to this case's counts.
    m_layout.DeleteAll();
    CDrawObjectArray boundary;
    // One entry for each loop: the number of boundary objects in it. The square hole gives {4, 4},
    // and the round hole {4, 1}, since a circle closes a loop alone.
    IntArray sizes;
    std::vector<std::vector<CFPoint>> contours = c.lineLoops;
    for (const auto& loop : c.lineLoops) {
      for (size_t i = 0; i < loop.size(); ++i)
        boundary.Add(std::make_unique<CLine>(origin + loop[i], origin + loop[(i + 1) % loop.size()]));
      sizes.push_back(int(loop.size()));
    }
    if (c.roundHole) {
      auto circle = std::make_unique<CCircle>(origin + CFPoint(5, 5), origin + CFPoint(7, 5), 0, 0, 0, 0);
      // The contour the fill is tessellated with: 12 segments of the circle.
      std::vector<CFPoint> points;
      // The expected area has to come from the same chords as the fill: a regular 12-sided polygon
      // of radius 2 covers 12, a true circle about 12.57, far beyond the tolerance of 1e-9.
      circle->GetPolylineXf(points, GetIdentityMatrix(), 12);
      ASSERT_GE(points.size(), 12U);
      for (CFPoint& p : points)
        p = p - origin;
      contours.push_back(points);
      boundary.Add(std::move(circle));
      sizes.push_back(1);
    }
    // Absolute areas are used, so it does not matter which way a loop turns. The first loop counts
    // in full and the others are taken off: 100 - 9 = 91 for the square hole.
    double expected = std::fabs(Shoelace(contours[0]));
    for (size_t i = 1; i < contours.size(); ++i)
      expected -= std::fabs(Shoelace(contours[i]));
    auto fill = std::make_unique<CFill>(0, COLORREF{0x00C08040});
    fill->SetBoundary(std::move(boundary), sizes);
    m_layout.Add(std::move(fill));
    Renumber();

    ThreeDScene scene;
    CountingRecorder objects;
    scene.BuildObjectList(Source(), objects);
    ASSERT_GT(objects.triangles, 0);
    // Strips or fans would share vertices and break this equation, and a stray line would add to
    // it. The loop below needs it to step three vertices at a time.
    ASSERT_EQ(objects.vertices.size(), size_t(objects.triangles) * 3) << "independent triangles";
    EXPECT_GE(objects.normals, 1) << "lit with the plane's normal";
    double area = 0.0;
    for (size_t i = 0; i < objects.vertices.size(); i += 3) {
      const Point3D& a = objects.vertices[i];
      const Point3D& b = objects.vertices[i + 1];
      const Point3D& d = objects.vertices[i + 2];
      // Twice the triangle's signed area in plan, positive when it turns counter-clockwise.
      const double cross = (b.x - a.x) * (d.y - a.y) - (d.x - a.x) * (b.y - a.y);
      EXPECT_GT(cross, 0.0) << "every triangle faces up";
      area += cross / 2.0;
      // A triangle's centroid is always inside it, so one laid over a hole is found here even if
      // the total area happened to be right.
      const CFPoint centroid((a.x + b.x + d.x) / 3.0, (a.y + b.y + d.y) / 3.0);
      EXPECT_TRUE(InsideEvenOdd(contours, centroid)) << "a triangle in a hole at " << centroid.x << "," << centroid.y;
      EXPECT_EQ(a.z, 0.0);
      EXPECT_EQ(b.z, 0.0);
      EXPECT_EQ(d.z, 0.0);
    }
    EXPECT_NEAR(area, expected, 1e-9);
    EXPECT_TRUE(std::all_of(objects.colors.begin(), objects.colors.end(),
                            [](COLORREF color) { return color == 0x00C08040; }));
  }
}

TEST_F(ThreeDSceneTest, ADashedLineIsDrawnAsItsPatternsDashesAtTheElevationsAlongIt) {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("Linetypes.lst"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(BuiltInLinetypeList());
  file.close();
  CLinetypeMgr& linetypes = m_context.Linetypes();
  ASSERT_TRUE(linetypes.LoadPlainList(path));
  LinetypeFileLine record;
  record.Name = QStringLiteral("TEST_DASH");
  // A positive length is drawn and a negative one is a gap, so the pattern repeats every 1.5.
  record.Dashes = {DashStruct(1.0), DashStruct(-0.5)};
  linetypes.AppendDrawingLinetype(record);
  int number = 0;
  // The line refers to its linetype by number, which is only known after the drawing's linetype
  // has been appended.
  ASSERT_TRUE(linetypes.FindLinetype(QStringLiteral("TEST_DASH"), 0, number));
  ASSERT_NE(number, 0);
  CTemp::Saver<double> scale(&GetSettingValues()->LineTypeScale);
  // At a scale of 1 the pattern's lengths are drawing units, as the expected stretches assume.
  GetSettingValues()->LineTypeScale = 1.0;

  // A path of 10 with the pattern 1, -0.5 centred: a lead of 0.5 drawn solid
  // and half a dash at each end, whole dashes between.
  const std::vector<std::pair<double, double>> expected = {{0, 1},     {1.5, 2.5}, {3, 4}, {4.5, 5.5},
                                                           {6, 7},     {7.5, 8.5}, {9, 10}};
  struct Case {
    const char* name;
    Point3D a;
    Point3D b;
  };
  // The diagonal covers 6 by 8 in plan, again a length of 10, so one list of stretches serves both
  // cases. It rises by 10 as well: a dash starting at 1.5 must start at elevation 101.5.
  const Case cases[] = {
      {"flat along x", {512000, 6834000, 0}, {512010, 6834000, 0}},
      {"rising along a diagonal", {512000, 6834000, 100}, {512006, 6834008, 110}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_layout.DeleteAll();
    auto line = std::make_unique<CLine>(c.a, c.b, 0, 0xFF, 0, number);
    line->SetLineType(number);
    m_layout.Add(std::move(line));
    Renumber();
    ThreeDScene scene;
    CountingRecorder objects;
    scene.BuildObjectList(Source(), objects);
    ASSERT_GT(objects.segments, 1) << "dashes, not one solid segment";
    // The unit direction in plan, (1, 0) or (0.6, 0.8). Dividing by 10 is right only because both
    // paths are 10 long.
    const double dx = (c.b.x - c.a.x) / 10.0;
    const double dy = (c.b.y - c.a.y) / 10.0;
    std::vector<std::pair<double, double>> stretches;
    for (size_t i = 0; i + 1 < objects.vertices.size(); i += 2) {
      double along[2];
      for (int k = 0; k < 2; ++k) {
        const Point3D& v = objects.vertices[i + size_t(k)];
        // The projection on the direction is the distance from the line's start, which lies at the
        // local origin. The cross product checked next is the distance from the line, and so must
        // be 0.
        along[k] = v.x * dx + v.y * dy;
        EXPECT_NEAR(v.x * dy - v.y * dx, 0.0, 1e-9) << "on the line";
        EXPECT_NEAR(v.z, c.a.z + (c.b.z - c.a.z) * along[k] / 10.0, 1e-9) << "at the line's elevation there";
      }
      // Ordered by distance, so a dash drawn from its far end compares the same.
      stretches.push_back({std::min(along[0], along[1]), std::max(along[0], along[1])});
    }
    // The merge below looks only at the last stretch kept, so the stretches must be in order of
    // their starts.
    std::sort(stretches.begin(), stretches.end());
    std::vector<std::pair<double, double>> merged;
    for (const auto& stretch : stretches) {
      // Joins stretches that touch or overlap. The solid lead 0 to 0.5 and the half dash 0.5 to 1
      // may come as two segments but make one visible dash.
      if (!merged.empty() && stretch.first <= merged.back().second + 1e-9)
        merged.back().second = std::max(merged.back().second, stretch.second);
      else
        merged.push_back(stretch);
    }
    ASSERT_EQ(merged.size(), expected.size());
    // The stroker steps a hair past each element's end.
    for (size_t i = 0; i < expected.size(); ++i) {
      EXPECT_NEAR(merged[i].first, expected[i].first, 5e-4) << "dash " << i;
      EXPECT_NEAR(merged[i].second, expected[i].second, 5e-4) << "dash " << i;
    }
  }
}

TEST_F(ThreeDSceneTest, ADimensionIsDrawnThroughItsPieces) {
  auto dimension = std::make_unique<CLinDim>();
  dimension->SetVertex(0, CFPoint(1000, 2000));
  dimension->SetVertex(1, CFPoint(1004, 2000));
  dimension->SetVertex(2, CFPoint(1002, 2002));
  // The expected lines are read from the dimension itself, before it is moved into the layout and
  // the pointer given up.
  std::vector<std::pair<CFPoint, CFPoint>> lines;
  for (const auto& piece : dimension->GetPieceList()) {
    // Only plain line pieces are compared. Other pieces may add segments of their own, which is
    // why the count further down is a lower bound.
    if (piece->GetTypeCode() == EntityType::kLine)
      lines.push_back({piece->Vertex(0), piece->Vertex(1)});
  }
  ASSERT_GE(lines.size(), 3U) << "extension lines and the dimension line";
  m_layout.Add(std::move(dimension));
  Renumber();
  ThreeDScene scene;
  // The plan's lower left corner is the local origin; the pieces' coordinates are moved by it
  // before they are compared.
  const ThreeDPlanExtents plan = scene.GetPlanExtents(Source());
  ASSERT_TRUE(plan.valid);
  CountingRecorder objects;
  scene.BuildObjectList(Source(), objects);
  ASSERT_GE(size_t(objects.segments), lines.size());
  const auto near = [](const Point3D& v, const CFPoint& p) {
    return std::abs(v.x - p.x) < 1e-9 && std::abs(v.y - p.y) < 1e-9 && v.z == 0.0;
  };
  for (const auto& [a, b] : lines) {
    const CFPoint la(a.x - plan.minX, a.y - plan.minY);
    const CFPoint lb(b.x - plan.minX, b.y - plan.minY);
    bool found = false;
    // Looks at every segment, since the order in which the pieces are drawn is not fixed here. The
    // direction is: a segment must run from the piece's first vertex to its second.
    for (size_t i = 0; i + 1 < objects.vertices.size() && !found; i += 2)
      found = near(objects.vertices[i], la) && near(objects.vertices[i + 1], lb);
    EXPECT_TRUE(found) << "the piece from " << a.x << "," << a.y << " to " << b.x << "," << b.y;
  }
}

TEST_F(ThreeDSceneTest, ARasterImageIsOfferedForATextureOnceAndDrawnAsATexturedQuad) {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("picture.png"));
  QImage picture(4, 2, QImage::Format_RGB32);
  picture.fill(qRgb(0, 0, 255));
  // A single red pixel in the first corner makes a picture turned upside down or mirrored show up
  // in the pixel check below.
  picture.setPixel(0, 0, qRgb(255, 0, 0));
  ASSERT_TRUE(picture.save(path));
  auto owned = std::make_unique<CBitmapObject>(CFPoint(512000, 6834000), CFPoint(8, 4), 0, path);
  // The layout takes the ownership. This pointer stays good as long as the object is not deleted
  // from it, and the test needs it to set the texture id.
  CBitmapObject* image = owned.get();
  m_layout.Add(std::move(owned));
  Renumber();

  // The image still has texture id 0, and that is what makes it one of the images offered.
  const std::vector<ThreeDImageTexture> offered = ThreeDScene::CollectImageTextures(Source());
  ASSERT_EQ(offered.size(), 1U);
  EXPECT_EQ(offered[0].image, image);
  EXPECT_EQ(offered[0].pixels.format(), QImage::Format_RGB888);
  EXPECT_EQ(offered[0].pixels.size(), QSize(4, 2));
  EXPECT_EQ(offered[0].pixels.pixel(0, 0), qRgb(255, 0, 0)) << "row 0 first";

  ThreeDScene scene;
  CountingRecorder untextured;
  scene.BuildObjectList(Source(), untextured);
  EXPECT_TRUE(untextured.vertices.empty()) << "no texture, nothing drawn";

  // The test gives the id a renderer would set after making the texture. The scene built before
  // can be used again, as the id is read when the list is built.
  image->SetTextureId(7);
  EXPECT_TRUE(ThreeDScene::CollectImageTextures(Source()).empty()) << "a texture is made once";
  CountingRecorder objects;
  scene.BuildObjectList(Source(), objects);
  EXPECT_EQ(objects.textures, (std::vector<int>{7, 0})) << "bound for the quad, then unbound";
  EXPECT_EQ(objects.kinds, (std::vector<ThreeDPrimitive>{ThreeDPrimitive::triangleFan}));
  // The four corners of the 8 x 4 image counter-clockwise from the lower left, so the fan's two
  // triangles face up.
  EXPECT_EQ(objects.vertices,
            (std::vector<Point3D>{{0, 0, 0}, {8, 0, 0}, {8, 4, 0}, {0, 4, 0}}));
  // Row 0 is the picture's top and has t = 0, so the lower corners carry t = 1 and the upper ones
  // 0. With t the other way round the image would stand on its head.
  EXPECT_EQ(objects.texCoords, (std::vector<std::pair<double, double>>{{0, 1}, {1, 1}, {1, 0}, {0, 0}}));
  // White leaves a texture's own colours unchanged where OpenGL multiplies the two.
  EXPECT_TRUE(std::all_of(objects.colors.begin(), objects.colors.end(),
                          [](COLORREF color) { return color == 0xFFFFFF; }));

  // A picture placed as a snapshot of the view is never part of it.
  image->SetXDataInt(QStringLiteral("SNAPSHOT"), 0, 1);
  // The image still has texture 7 here, so only the mark can be what keeps it out of the list.
  CountingRecorder snapshot;
  scene.BuildObjectList(Source(), snapshot);
  EXPECT_TRUE(snapshot.vertices.empty());
  // With the id back at 0 the image would be offered again, as at the start of the test, were it
  // not for the mark.
  image->SetTextureId(0);
  EXPECT_TRUE(ThreeDScene::CollectImageTextures(Source()).empty());
}

// Labels of plain lines: the number's on layer 0, the description's on layer 1.
class LineLabels : public PointLabelServices {
public:
  std::unique_ptr<CDrawObject> PlacePointNumberLabel(const Point3D& p, const QString& /*number*/,
                                                     const F2FVarsRecord& /*record*/,
                                                     const QString& /*font*/) override {
    // Runs to the upper right from the point. It is built from plan points alone, so it is
    // expected at elevation 0 even though the point is at 35.
    return std::make_unique<CLine>(CFPoint(p.x, p.y), CFPoint(p.x + 2, p.y + 1), 0, 0x0000FF, 0, 0);
  }
  std::unique_ptr<CDrawObject> PlaceDescriptionLabel(const Point3D& p, const QString& /*number*/,
                                                     const QString& /*description*/,
                                                     const F2FVarsRecord& /*record*/,
                                                     const QString& /*font*/) override {
    // Differs from the number's label in layer, direction and colour, so it cannot be mistaken for
    // it if it is drawn despite its hidden layer.
    return std::make_unique<CLine>(CFPoint(p.x, p.y), CFPoint(p.x - 2, p.y - 1), 1, 0x00FF00, 0, 0);
  }
};

TEST_F(ThreeDSceneTest, APointWithASymbolFontIsDrawnWithItsLabelsOnShownLayers) {
  // Declared before the scope that refers to it, so that it is still there when the scope ends.
  LineLabels labels;
  ScopedPointLabelServices labelScope(labels);
  // Starts with all bytes zero; of the label switches, only the two written below are on.
  F2FVarsRecord record{};
  const qint32 on = 1;
  // The record is plain bytes with a four-byte switch for each label, found at four times the
  // label's number. Copying the bytes avoids writing through a pointer that may not be aligned for
  // an integer.
  std::memcpy(record.data() + F2FVarsField::kLabelDisplay + 4 * kLabelNumber, &on, sizeof on);
  std::memcpy(record.data() + F2FVarsField::kLabelDisplay + 4 * kLabelDescription, &on, sizeof on);
  auto point = std::make_unique<CPointObject>(1000.0, 2000.0, 35.0, 0, 0xFF0000, 0);
  point->SetPointNumber(QStringLiteral("7"));
  point->SetDescription(QStringLiteral("IP"));
  point->StoreLabelSettings(true, record, QStringLiteral("Symbols"), QString());
  ASSERT_TRUE(point->HasLabelSettings());
  m_layout.Add(std::move(point));
  // The drawn extents start at the point, so the label leaving to the lower
  // left moves the origin; the layer 1 label stays hidden.
  m_layers.SetDisplayed(1, false);
  Renumber();
  ThreeDScene scene;
  // The expected vertices are worked out from this corner, so the test need not know whether the
  // hidden label counts in the extents.
  const ThreeDPlanExtents plan = scene.GetPlanExtents(Source());
  CountingRecorder objects;
  scene.BuildObjectList(Source(), objects);
  ASSERT_EQ(objects.points, 1);
  ASSERT_EQ(objects.segments, 1) << "the number's label only";
  ASSERT_EQ(objects.vertices.size(), 3U);
  EXPECT_EQ(objects.vertices[0], (Point3D{1000 - plan.minX, 2000 - plan.minY, 35})) << "the point at its elevation";
  EXPECT_EQ(objects.colors[0], COLORREF{0xFF0000});
  // The label starts at the same place in plan as the point, but at its own elevation of 0.
  EXPECT_EQ(objects.vertices[1], (Point3D{1000 - plan.minX, 2000 - plan.minY, 0}));
  EXPECT_EQ(objects.vertices[2], (Point3D{1002 - plan.minX, 2001 - plan.minY, 0}));
  EXPECT_EQ(objects.colors[1], COLORREF{0x0000FF});
}

TEST_F(ThreeDSceneTest, AHatchIsDrawnAsItsBackgroundFillItsLinesAndItsBoundary) {
  struct Case {
    const char* name;
    int background;  // palette number, -1 for the drawing's background
    int triangles;
    int boundaryShown;
  };
  const Case cases[] = {{"palette background, boundary shown", 3, 2, 1},
                        {"drawing's background, boundary hidden", -1, 0, 0}};
  CTemp::Saver<int> boundarySetting(&GetSettingValues()->HatchBoundary);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // This setting belongs to the whole program and not to the hatch, so each case sets it before
    // its list is built.
    GetSettingValues()->HatchBoundary = c.boundaryShown;
    m_layout.DeleteAll();
    // A rectangle of 4 by 3, so the background's two triangles must cover 12.
    const CFPoint corners[] = {{100, 100}, {104, 100}, {104, 103}, {100, 103}};
    CDrawObjectArray boundary;
    for (int i = 0; i < 4; ++i)
      boundary.Add(std::make_unique<CLine>(corners[i], corners[(i + 1) % 4], 0, 0x0000FF, 0, 0));
    auto hatch = std::make_unique<CHatch>();
    // One loop made of four boundary objects.
    hatch->SetBoundary(std::move(boundary), IntArray{4});
    hatch->SetColor(0x00FF00);
    hatch->SetBackgroundFill(1);
    hatch->SetBackgroundColor(c.background);
    hatch->SetSegments({{{100, 101}, {104, 101}}, {{100, 102}, {104, 102}}});
    m_layout.Add(std::move(hatch));
    Renumber();
    ThreeDScene scene;
    CountingRecorder objects;
    scene.BuildObjectList(Source(), objects);
    EXPECT_EQ(objects.triangles, c.triangles);
    // Six segments with the boundary shown, 2 + 4 x 1, and two without it.
    EXPECT_EQ(objects.segments, 2 + 4 * c.boundaryShown) << "its two lines and its four boundary lines";
    size_t next = 0;
    double area = 0.0;
    // Walks over the background's triangles, which come first, and leaves next at the first line
    // vertex: 6 with a background and 0 without.
    for (; next < size_t(c.triangles) * 3; next += 3) {
      EXPECT_EQ(objects.colors[next], ColorIndexToRGB(c.background));
      const Point3D& a = objects.vertices[next];
      const Point3D& b = objects.vertices[next + 1];
      const Point3D& d = objects.vertices[next + 2];
      area += ((b.x - a.x) * (d.y - a.y) - (d.x - a.x) * (b.y - a.y)) / 2.0;
    }
    EXPECT_NEAR(area, c.triangles > 0 ? 12.0 : 0.0, 1e-12);
    // The hatch's two lines take 4 vertices and a shown boundary 8 more: 6 + 4 + 8 = 18 in the
    // first case, 4 in the second.
    ASSERT_EQ(objects.vertices.size(), next + 4 + 8 * size_t(c.boundaryShown));
    // The hatch line starts at (100, 101) and the boundary's lower left corner is (100, 100),
    // which leaves (0, 1).
    EXPECT_EQ(objects.vertices[next], (Point3D{0, 1, 0})) << "the first hatch line, in the local frame";
    EXPECT_EQ(objects.vertices[next + 3], (Point3D{4, 2, 0}));
    EXPECT_EQ(objects.colors[next], COLORREF{0x00FF00});
    if (c.boundaryShown) {
      EXPECT_EQ(objects.colors[next + 4], COLORREF{0x0000FF}) << "the boundary in its own colour";
    }
  }
}

TEST_F(ThreeDSceneTest, AContourIsDrawnAtItsLevel) {
  auto contour = std::make_unique<CComplexCurve>(
      std::vector<Point3D>{{2000, 3000, 0}, {2005, 3000, 0}, {2010, 3002, 0}}, 0, 0x00FFFF, 0, 0);
  // The curve's points are stored at elevation 0, so the 12.5 expected below can only come from
  // this call.
  contour->SetCurveFit(1, 12.5, false, 5.0, nullptr);
  m_layout.Add(std::move(contour));
  Renumber();
  ThreeDScene scene;
  CountingRecorder objects;
  scene.BuildObjectList(Source(), objects);
  ASSERT_GE(objects.segments, 2);
  double length = 0.0;
  for (size_t i = 0; i + 1 < objects.vertices.size(); i += 2) {
    EXPECT_EQ(objects.vertices[i].z, 12.5);
    EXPECT_EQ(objects.vertices[i + 1].z, 12.5);
    length += std::hypot(objects.vertices[i + 1].x - objects.vertices[i].x,
                         objects.vertices[i + 1].y - objects.vertices[i].y);
  }
  // The plan lengths of all segments add up to the path, 5 + 5.385, only if none is missing or
  // drawn twice. How many segments there are is left open.
  EXPECT_NEAR(length, 5.0 + std::hypot(5.0, 2.0), 1e-9) << "the whole curve, solid";
  EXPECT_EQ(objects.colors.front(), COLORREF{0x00FFFF});
}

// A headless document that keeps component definitions.
class DefinitionDocument : public HeadlessDocument {
public:
  // A component placement knows its definition by name only, and finds it through the current
  // document, which is this one during the text test.
  CComponentDefinition* FindComponentDefinition(const QString& name) override { return definitions.Find(name); }
  ComponentDefList definitions;
};

// The vertices that lie in a rectangle (local frame, a little slack).
int VerticesIn(std::span<const Point3D> vertices, const CFRect& box) {
  // Takes y upwards, with bottom below top. A box with its edges the other way round would count
  // nothing, so the caller puts it through Normalized first.
  return int(std::count_if(vertices.begin(), vertices.end(), [&](const Point3D& v) {
    return v.x >= box.left - 1e-9 && v.x <= box.right + 1e-9 && v.y >= box.bottom - 1e-9 && v.y <= box.top + 1e-9;
  }));
}

// Puts the edges in ascending order, left to right and bottom to top.
CFRect Normalized(const CFRect& r) {
  return CFRect(std::min(r.left, r.right), std::min(r.bottom, r.top), std::max(r.left, r.right),
                std::max(r.bottom, r.top));
}

TEST_F(ThreeDSceneTest, ATextIsDrawnAsItsCharactersStrokesInsideItsBoxAtItsElevation) {
  // The shipped MAIN, copied into an empty font folder as on a first run.
  QTemporaryDir fontFolder;
  ScopedFontServices fonts;
  fonts.GetFontsList().Load(fontFolder.path());
  ASSERT_TRUE(fonts.GetFontsList().Contains(QStringLiteral("MAIN")));
  DefinitionDocument document;
  // The context only points to this local document, so the pointer is taken back at the end of the
  // test.
  m_context.SetCurrentDocument(&document);

  struct Case {
    const char* name;
    double elevation;
    double angle;
    bool placed;  // inside a component placement at the elevation
  };
  const Case cases[] = {{"flat", 0.0, 0.0, false},
                        {"raised and turned", 25.0, 0.5, false},
                        {"in a placement at 35", 35.0, 0.0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_layout.DeleteAll();
    // A square of lines round the scene keeps the local frame's origin at (990, 1990).
    m_layout.Add(std::make_unique<CLine>(CFPoint(990, 1990), CFPoint(1030, 2010), 0, 0, 0, 0));
    auto text = std::make_unique<CTextLine>(QStringLiteral("HE"), QStringLiteral("MAIN"), 0, 7, CFSize(2.0, 2.0),
                                            c.angle, CFPoint(1000, 2000));
    text->SetColor(0x0000FF);
    CFRect box;
    if (c.placed) {
      // The definition's text is at (0, 0) with an elevation of its own, which the placement's replaces.
      text->Set3DVertex(0, 0.0, 0.0, 80.0);
      // Measured before the text is moved into the definition, and at the definition's own origin.
      // The placement has a scale of 1 and no turn, so shifting the box by its point is enough.
      text->GetExtents(box);
      box.OffsetRect(1000, 2000);
      document.definitions.Add(std::make_unique<CComponentDefinition>(QStringLiteral("LABEL")));
      document.definitions.Find(QStringLiteral("LABEL"))->AddObject(std::move(text), true);
      auto place = std::make_unique<CComponentPlace>(QStringLiteral("LABEL"), 0, CFSize(1, 1), 0.0,
                                                     CFPoint(1000, 2000));
      // The text's own elevation is 80, so vertices at 35 show that the placement's elevation is
      // the one used.
      place->Set3DVertex(0, 1000.0, 2000.0, c.elevation);
      m_layout.Add(std::move(place));
    } else {
      text->Set3DVertex(0, 1000.0, 2000.0, c.elevation);
      text->GetExtents(box);
      m_layout.Add(std::move(text));
    }
    Renumber();
    ThreeDScene scene;
    const ThreeDPlanExtents plan = scene.GetPlanExtents(Source());
    ASSERT_TRUE(plan.valid);
    // Checked exactly, because the frame line alone must set the origin. A text reaching beyond it
    // would move every coordinate below.
    ASSERT_EQ(plan.minX, 990.0);
    ASSERT_EQ(plan.minY, 1990.0);
    box = Normalized(box);
    box.OffsetRect(-plan.minX, -plan.minY);
    CountingRecorder objects;
    scene.BuildObjectList(Source(), objects);
    // The frame line is the first segment; the text's strokes follow.
    ASSERT_GT(objects.segments, 1 + 4) << "H and E are several strokes each";
    EXPECT_EQ(objects.points, 0);
    EXPECT_EQ(objects.triangles, 0);
    // Skips the two vertices of the frame line, which has another colour and another elevation
    // than the text.
    const size_t first = 2;
    for (size_t i = first; i < objects.vertices.size(); ++i) {
      const Point3D& v = objects.vertices[i];
      EXPECT_EQ(v.z, c.elevation) << "vertex " << i;
      EXPECT_EQ(objects.colors[i], COLORREF{0x0000FF}) << "vertex " << i;
    }
    const std::span<const Point3D> strokes(objects.vertices.begin() + first, objects.vertices.end());
    // For the turned text this is the upright box around the slanted strokes, so the same check
    // holds for every angle.
    EXPECT_EQ(VerticesIn(strokes, box), int(strokes.size())) << "every stroke lies in the text's box";
    // Both letters are drawn: strokes reach the box's left and right ends.
    const auto [minIt, maxIt] = std::minmax_element(strokes.begin(), strokes.end(),
                                                    [](const Point3D& a, const Point3D& b) { return a.x < b.x; });
    // The strokes have to enter the outer fifth at both ends: in a box 10 wide, start before 2 and
    // reach beyond 8. One letter alone would leave an end empty.
    EXPECT_LT(minIt->x, box.left + box.Width() * 0.2);
    EXPECT_GT(maxIt->x, box.right - box.Width() * 0.2);
  }
  // The context belongs to the fixture and outlives the document, which ends with this function.
  m_context.SetCurrentDocument(nullptr);
}

TEST_F(ThreeDSceneTest, AFilledFontsCharacterIsDrawnAsItsCurvedOutline) {
  // A filled font whose A is an arch: a parabola over (0, 0)-(1, 0) closed by its base.
  QTemporaryDir fontFolder;
  {
    // The font lives only in this block. It is written to the folder and dropped, so the text
    // below is drawn with what the font list reads back from the file.
    auto font = std::make_unique<CNativeFont>(QStringLiteral("ARCH"));
    auto a = std::make_unique<CFontChar>();
    // The middle point (0.5, 2) is a control point and not on the curve: the arch is y = 4x(1 - x)
    // and reaches half that height, 1, at x = 0.5.
    a->AddObject(std::make_unique<CParabola>(CFPoint(0, 0), CFPoint(0.5, 2), CFPoint(1, 0), 0, 0, 0, 0), true);
    a->AddObject(std::make_unique<CLine>(CFPoint(1, 0), CFPoint(0, 0), 0, 0, 0, 0), true);
    a->SetFilled(1);
    font->SetChar('A', std::move(a));
    ASSERT_TRUE(font->IsFilled());
    font->WriteFile(fontFolder.filePath(QStringLiteral("ARCH.zqf")));
  }
  ScopedFontServices fonts;
  fonts.GetFontsList().Load(fontFolder.path() + u'/');
  ASSERT_TRUE(fonts.GetFontsList().Contains(QStringLiteral("ARCH")));
  // A size of 4 makes one unit of the character 4 units in the drawing, so the arch stands over
  // 500 to 504 and its top is at 704.
  auto text = std::make_unique<CTextLine>(QStringLiteral("A"), QStringLiteral("ARCH"), 0, 7, CFSize(4.0, 4.0), 0.0,
                                          CFPoint(500, 700));
  text->Set3DVertex(0, 500.0, 700.0, 12.0);
  m_layout.Add(std::move(text));
  Renumber();
  ThreeDScene scene;
  CountingRecorder objects;
  scene.BuildObjectList(Source(), objects);
  const ThreeDPlanExtents plan = scene.GetPlanExtents(Source());
  ASSERT_TRUE(plan.valid);
  EXPECT_EQ(objects.triangles, 0) << "an outline, not a fill";
  ASSERT_GT(objects.segments, 8) << "the arch in many chords and its base";
  // The arch's chords rise to its top, 4 x 2 / 2 = 4 above the baseline, and stay on the parabola.
  double top = 0.0;
  for (const Point3D& v : objects.vertices) {
    EXPECT_EQ(v.z, 12.0);
    // Goes back from the local frame to the drawing, then to the character's own units: a vertex
    // at (502, 704) in the drawing becomes (0.5, 1).
    const double x = (v.x + plan.minX - 500.0) / 4.0;
    const double y = (v.y + plan.minY - 700.0) / 4.0;
    ASSERT_GE(x, -1e-9);
    ASSERT_LE(x, 1 + 1e-9);
    // Vertices on the baseline are left out, since the closing line may be cut anywhere along it
    // and its inner points are not on the arch.
    if (y > 1e-9) {
      EXPECT_NEAR(y, 4.0 * x * (1.0 - x), 1e-6) << "on the arch at " << x;
    }
    top = std::max(top, y);
  }
  // The tolerance allows for chords: the highest vertex need not fall exactly on the arch's top.
  EXPECT_NEAR(top, 1.0, 0.01);
}

}  // namespace three_d_scene_test
