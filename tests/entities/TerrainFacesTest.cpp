// Terrain faces: true area and normals of sloped triangles, elevations above
// plan points, picking inside, edges shared with breaklines, current settings.
#include "entities/TerrainFaces.h"

#include "config/Palette.h"
#include "config/Settings.h"
#include "display/CViewWorld.h"
#include "display/CWorldDC.h"
#include "entities/CComplexCurve.h"
#include "entities/CLine.h"
#include "entities/DrawObjectArray.h"
#include "entities/DrawObjectContext.h"
#include "entities/DrawObjectTestSupport.h"
#include "platform/DeviceContext.h"
#include "support/SettingsSnapshot.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using TestCurve = CodedObject<6>;

// A closed face through (0,0,0), (10,0,0), (0,10,10).
std::unique_ptr<TestCurve> Face(bool marked = true) {
  auto face = std::make_unique<TestCurve>();
  face->Set3DVertex(0, 0, 0, 0);
  face->Set3DVertex(1, 10, 0, 0);
  face->Set3DVertex(2, 0, 10, 10);
  face->Set3DVertex(3, 0, 0, 0);
  // The flag decides whether the curve counts as a face. With 0 the same four vertices stay an
  // ordinary curve, which the tests use to show that the face functions turn it down.
  SetSurfaceTriangle(*face, marked ? 1 : 0);
  return face;
}

class TerrainFacesTest : public ::testing::Test {
protected:
  // The context is declared before the scope that takes it: members are built in this order and
  // destroyed in reverse, so the context outlives the scope.
  TestDrawObjectContext m_context;
  ScopedDrawObjectContext m_scope{m_context};
};

TEST_F(TerrainFacesTest, TrueAreaOfSlopedAndDegenerateFaces) {
  struct Case {
    const char* name;
    std::vector<Point3D> corners;
    double area;
  };
  // True area is half the length of the cross product of two sides. For the sloped face (10,0,0) x
  // (0,10,10) = (0,-100,100), of length 141.42, which gives 70.71 = 50 x sqrt(2). These faces have
  // no closing vertex, so three corners are enough.
  const Case cases[] = {
      {"sloped", {{0, 0, 0}, {10, 0, 0}, {0, 10, 10}}, 50.0 * std::sqrt(2.0)},
      {"flat", {{0, 0, 0}, {10, 0, 0}, {0, 10, 0}}, 50.0},
      {"collinear", {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}}, 0.0},
      {"two vertices", {{0, 0, 0}, {1, 0, 0}}, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestCurve face;
    for (size_t i = 0; i < c.corners.size(); ++i)
      face.Set3DVertex(int(i), c.corners[i].x, c.corners[i].y, c.corners[i].z);
    SetSurfaceTriangle(face, 1);
    EXPECT_NEAR(FaceArea(face), c.area, 1e-9);
    const Point3D n = FacePlaneNormal(face);
    // Collinear corners give a cross product of length zero, and dividing by that length would
    // give NaN. The normal has to stay a number even where the face has no plane.
    EXPECT_FALSE(std::isnan(n.x) || std::isnan(n.y) || std::isnan(n.z));
  }
}

TEST_F(TerrainFacesTest, SurfaceElevationIsTheVolumeAboveTheLevel) {
  // Plan area 50, corners at 0, 0 and 10: the prism above 0 holds 50 x 10 / 3.
  EXPECT_NEAR(GetSurfaceElevation(*Face(), 0.0), 500.0 / 3.0, 1e-9);
  // Lowering the level by 1 adds a slab of 50 x 1 under the prism: the corner heights become 1, 1
  // and 11, with a mean of 13/3, so the volume is 216.67.
  EXPECT_NEAR(GetSurfaceElevation(*Face(), -1.0), 50.0 * (1.0 + 10.0 / 3.0), 1e-9);
  // Above 5 lies the top quarter of the plan with a height of 5 at its tip.
  EXPECT_NEAR(GetSurfaceElevation(*Face(), 5.0), 12.5 * 5.0 / 3.0, 1e-9);
  // The level touches the highest corner, so nothing lies above it. An unmarked curve also gives
  // 0, whatever its shape.
  EXPECT_EQ(GetSurfaceElevation(*Face(), 10.0), 0.0);
  EXPECT_EQ(GetSurfaceElevation(*Face(false), 0.0), 0.0);
}

TEST_F(TerrainFacesTest, ComplexCurveRoundTrip) {
  CComplexCurve source(std::vector<Point3D>{{0, 0, 0}, {10, 0, 0}, {0, 10, 10}, {0, 0, 0}}, 2, 0, 0, 0);
  source.SetCurveType(CComplexCurve::kBulgePolyline);
  SetSurfaceTriangle(source, 1);
  // This normal is not of unit length, and the read-back below expects exactly these numbers, so
  // neither storing nor reading may normalise it.
  SetFaceVertexNormal(source, 2, 0.5, 0.25, 1);
  for (const int version : {4, 11}) {
    SCOPED_TRACE(version);
    // Code 6 is the one TestCurve carries too. The new object is told the version before it reads,
    // because the record was written in that version's form.
    std::unique_ptr<CDrawObject> read = CreateDrawObject(6);
    ASSERT_NE(read, nullptr);
    read->SetFileVersion(version);
    LoadBytes(RecordOf(source, version), [&](CArchive& ar) { read->Serialize(ar); });
    EXPECT_TRUE(IsSurfaceFace(*read));
    EXPECT_EQ(GetFaceVertexNormal(*read, 2), (Point3D{0.5, 0.25, 1}));
    EXPECT_NEAR(FaceArea(*read), 50.0 * std::sqrt(2.0), 1e-9);
  }
}

TEST_F(TerrainFacesTest, FacesBuiltInOneGoStoreWhatCornerByCornerSettingStores) {
  const Point3D corners[4] = {{1, 2, 3.5}, {4, 2, 7.25}, {1, 6, -2}, {1, 2, 3.5}};
  const Point3D normals[4] = {{0.1, 0.2, 0.97}, {0, 0, 1}, {-0.3, 0.1, 0.9}, {0.1, 0.2, 0.97}};
  // What the face held before: nothing, an unrelated item, an earlier face.
  struct Case {
    const char* name;
    // Applied to both curves, so that they start equal and any difference in the records comes
    // from how the face was set.
    std::function<void(CComplexCurve&)> before;
  };
  const Case cases[] = {
      {"new", [](CComplexCurve&) {}},
      {"unrelated item", [](CComplexCurve& c) { c.SetXDataString(QStringLiteral("NAME"), 0, QStringLiteral("a")); }},
      {"earlier face",
       [](CComplexCurve& c) {
         for (int i = 0; i < 4; ++i) {
           c.Set3DVertex(i, i, 9, 9);
           SetFaceVertexNormal(c, i, 0, 1, 0);
         }
         SetSurfaceTriangle(c, 0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CComplexCurve expected(3, 0x00FF00, 2, 1);
    CComplexCurve built(3, 0x00FF00, 2, 1);
    for (CComplexCurve* face : {&expected, &built}) {
      face->SetCurveType(CComplexCurve::kBulgePolyline);
      c.before(*face);
    }
    // Vertex and normal are set in turn for each corner and the mark comes last. The records are
    // compared byte for byte, so BuildSurfaceFace has to leave its items as this sequence does,
    // also over the leftovers of an earlier face.
    for (int i = 0; i < 4; ++i) {
      expected.Set3DVertex(i, corners[i].x, corners[i].y, corners[i].z);
      SetFaceVertexNormal(expected, i, normals[i].x, normals[i].y, normals[i].z);
    }
    SetSurfaceTriangle(expected, 1);
    BuildSurfaceFace(built, corners, normals);
    for (const int version : {4, 11})
      EXPECT_EQ(RecordOf(built, version), RecordOf(expected, version)) << version;
    ASSERT_EQ(built.GetVertexCount(), 4);
    EXPECT_TRUE(IsSurfaceFace(built));
    // Equal records only show that the two ways agree; reading the corners and normals back shows
    // that the values are the ones passed in.
    for (int i = 0; i < 4; ++i) {
      Point3D p;
      built.Get3DVertex(p, i);
      EXPECT_EQ(p, corners[i]) << i;
      EXPECT_EQ(GetFaceVertexNormal(built, i), normals[i]) << i;
    }
  }
}

TEST_F(TerrainFacesTest, Normals) {
  auto face = Face();
  // unit(v x u): the counter-clockwise plan triangle looks down.
  const double s = 1.0 / std::sqrt(2.0);
  // With u = (10,0,0) and v = (0,10,10), v x u = (0,100,-100); divided by 141.42 this is (0,
  // 0.707, -0.707).
  const Point3D plane = FacePlaneNormal(*face);
  EXPECT_NEAR(plane.x, 0.0, 1e-12);
  EXPECT_NEAR(plane.y, s, 1e-12);
  EXPECT_NEAR(plane.z, -s, 1e-12);
  EXPECT_EQ(GetFaceNormal(*face), plane);
  EXPECT_EQ(GetFaceVertexNormal(*face, 1), plane);
  // A normal set on one vertex is returned as given, with its length of 2, and affects that vertex
  // only: vertex 0 still falls back to the plane's normal.
  SetFaceVertexNormal(*face, 1, 0, 0, 2);
  EXPECT_EQ(GetFaceVertexNormal(*face, 1), (Point3D{0, 0, 2}));
  EXPECT_EQ(GetFaceVertexNormal(*face, 0), plane);

  auto curve = Face(false);
  EXPECT_FALSE(IsSurfaceFace(*curve));
  // The defaults for a curve that is no face differ: straight up for the face normal, but a zero
  // vector for a vertex normal.
  EXPECT_EQ(GetFaceNormal(*curve), (Point3D{0, 0, 1}));
  EXPECT_EQ(GetFaceVertexNormal(*curve, 1), (Point3D{0, 0, 0}));
}

TEST_F(TerrainFacesTest, ElevationAbovePlanPoints) {
  struct Case {
    CFPoint p;
    bool found;
    double z;
  };
  // The plane of this face is z = y, so each expected elevation is the point's own y. The two
  // points below the edge y = 0 place the tolerance between 0.00005 and 0.001.
  const Case cases[] = {
      {{2, 2}, true, 2.0},
      {{20, 20}, false, 0.0},
      {{5, 0}, true, 0.0},              // on an edge
      {{5, -0.00005}, true, -0.00005},  // just outside, within the edge tolerance: the plane there
      {{5, -0.001}, false, 0.0},        // outside
      {{0, 10}, true, 10.0},            // a corner
  };
  auto face = Face();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.p.x << "," << c.p.y);
    Point3D out;
    ASSERT_EQ(ElevationOnFace(*face, c.p, out), c.found);
    if (c.found) {
      EXPECT_NEAR(out.z, c.z, 1e-9);
      EXPECT_EQ(out.x, c.p.x);
    }
  }
  Point3D out;
  EXPECT_FALSE(ElevationOnFace(*Face(false), CFPoint(2, 2), out));
  // A vertical face has no single elevation above a plan point.
  TestCurve wall;
  // All corners have y = 0, so in plan the triangle shrinks to a segment. The point (5,0) lies on
  // it, under heights from 0 to 10.
  wall.Set3DVertex(0, 0, 0, 0);
  wall.Set3DVertex(1, 10, 0, 0);
  wall.Set3DVertex(2, 5, 0, 10);
  SetSurfaceTriangle(wall, 1);
  EXPECT_FALSE(ElevationOnFace(wall, CFPoint(5, 0), out));
}

TEST_F(TerrainFacesTest, SharedEdgesAndPicking) {
  auto face = Face();
  // The face runs this edge from (10,0) to (0,10), so the match does not depend on direction. The
  // line is given in plan only, although one corner of the face is at elevation 10.
  CLine reversedEdge(CFPoint(0, 10), CFPoint(10, 0));
  // Both ends lie on the outline, but (5,5) is the middle of the slanted edge: a shared edge needs
  // a corner at each end.
  CLine toMidpoint(CFPoint(0, 0), CFPoint(5, 5));
  CLine nearlyEdge(CFPoint(0.00005, 0), CFPoint(10, 0.00005));
  // It has the same end points as reversedEdge, so only the kind of object can make the answer
  // false.
  TestCurve notALine;
  notALine.AddVertex(CFPoint(0, 10));
  notALine.AddVertex(CFPoint(10, 0));
  EXPECT_TRUE(FaceSharesEdgeWithLine(*face, &reversedEdge));
  EXPECT_FALSE(FaceSharesEdgeWithLine(*face, &toMidpoint));
  EXPECT_TRUE(FaceSharesEdgeWithLine(*face, &nearlyEdge));
  EXPECT_FALSE(FaceSharesEdgeWithLine(*face, &notALine));
  EXPECT_FALSE(FaceSharesEdgeWithLine(*Face(false), &reversedEdge));

  // The result for a point inside is not its distance to the outline, which is 2 here. Just 0.001
  // outside, the answer is kNoDistance although 0.4 was passed, so that argument does not widen
  // the face.
  EXPECT_EQ(FacePickDistance(*face, CFPoint(2, 2), 0.4), 0.1);
  EXPECT_EQ(FacePickDistance(*face, CFPoint(5, -0.001), 0.4), kNoDistance);
}

TEST_F(TerrainFacesTest, MakesItsPropertiesCurrent) {
  // These settings are shared with other tests, so the three values are kept and put back at the
  // end. The checks between are EXPECT because a failing ASSERT would return at once and skip the
  // restoring.
  Settings& configuration = *GetSettingValues();
  const COLORREF color = configuration._3DSurfaceColor;
  const int layer = configuration._3DSurfaceLayer;
  const int width = configuration._3DSurfaceLineWidth;
  auto face = Face();
  face->SetColor(RGB(1, 2, 3));
  face->SetLayer(7);
  face->SetWidth(3);
  MakeFaceCurrent(*face);
  EXPECT_EQ(configuration._3DSurfaceColor, RGB(1, 2, 3));
  EXPECT_EQ(configuration._3DSurfaceLayer, 7);
  EXPECT_EQ(configuration._3DSurfaceLineWidth, 3);
  configuration._3DSurfaceColor = color;
  configuration._3DSurfaceLayer = layer;
  configuration._3DSurfaceLineWidth = width;
}

// With "ShowTINSurfaceAsFill" on, a face is a filled triangle in "FillColor"
// without its outline; off, and for a curve that is no face, the outline in
// the curve's colour and nothing inside.
TEST_F(TerrainFacesTest, FacesDrawAsFilledTrianglesWhenTheSettingAsks) {
  constexpr COLORREF kFaceColor = RGB(255, 0, 0);
  constexpr int kFillIndex = 3;
  struct Case {
    const char* what;
    int showAsFill;
    bool face;
    bool filled;
  };
  const Case cases[] = {
      {"face, setting on", 1, true, true},
      {"face, setting off", 0, true, false},
      {"curve, setting on", 1, false, false},
  };
  const SettingsSnapshot snapshot;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GetSettingValues()->ShowTINSurfaceAsFill = c.showAsFill;
    GetSettingValues()->FillColor = kFillIndex;
    // The outline colour is pure red on a black image, so every red pixel counted below belongs to
    // the outline.
    CComplexCurve curve(std::vector<Point3D>{{4, 4, 0}, {36, 4, 5}, {4, 36, 9}, {4, 4, 0}}, 0, kFaceColor, 0,
                        0);
    curve.SetCurveType(CComplexCurve::kBulgePolyline);
    SetSurfaceTriangle(curve, c.face ? 1 : 0);
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::black);
    PainterDeviceContext output(image);
    CViewWorld view;
    view.SetMargin(0);
    view.SetDeviceRect(RECT{0, 0, 40, 40});
    view.SetWorldRect(CFRect(0, 40, 40, 0));
    CWorldDC dc(output, view);
    dc.SetShowFills(1);
    curve.DrawUnclipped(&dc, GetIdentityMatrix(), 0, 0);

    const COLORREF fill = ColorIndexToRGB(kFillIndex);
    // The point (12,12) is 8 units from the two straight sides and about 11 from the slanted one,
    // so the outline cannot reach it. WorldToDevice finds the pixel, which keeps the test free of
    // the direction of the y axis.
    const POINT inside = view.WorldToDevice(CFPoint(12, 12));
    // The comparison itself is checked against c.filled, so an unwanted fill fails the test just
    // as a missing one does.
    EXPECT_EQ(image.pixel(inside.x, inside.y) == qRgb(GetRValue(fill), GetGValue(fill), GetBValue(fill)),
              c.filled);
    int outline = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        outline += image.pixel(x, y) == qRgb(255, 0, 0) ? 1 : 0;
    // One red pixel is enough to show an outline, while a filled face may leave none in the whole
    // image.
    EXPECT_EQ(outline > 0, !c.filled);
  }
}

}  // namespace
