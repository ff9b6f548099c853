// Spot elevations: the elevation found under a point on a plane surface and along
// lines, arcs and complex curves, and the objects a click places.
#include "survey/terrain/volumes/SpotElevations.h"

#include "components/CComponentPlace.h"
#include "config/LengthUnits.h"
#include "entities/CArc.h"
#include "entities/CComplexCurve.h"
#include "entities/CLayerTable.h"
#include "entities/CLine.h"
#include "entities/CPointObject.h"
#include "entities/CTextLine.h"
#include "entities/DrawObjectArray.h"
#include "geometry/GeomConstants.h"
#include "survey/FieldToFinishSettings.h"
#include "survey/terrain/surface/SurfaceTin.h"
#include "support/QStringPrinter.h"
#include "util/EntityTypeCodes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// Checks the elevation lookups and the placed objects against values that can be worked out by
// hand. The surface tests fill a list with faces built from this plane, and the lookup must give
// its height back whichever way a grid cell is split, since interpolation on a plane is exact up
// to rounding. The curve and placement tests need no surface: one passes single objects to the
// lookup, the other varies the settings and inspects the list of objects made.
double Plane(double x, double y) {
  return 2.0 * x + 3.0 * y + 5.0;
}

// The plane sampled on a 5 by 5 grid over (0, 0)-(40, 40), triangulated.
void AddPlaneSurface(CDrawObjectArray& objects) {
  // The 25 samples form 16 cells of two triangles each, hence the 32 faces asserted below. A
  // failed ASSERT leaves only this helper, so the calling test would carry on without the faces.
  std::vector<Point3D> points;
  for (int i = 0; i <= 4; ++i) {
    for (int j = 0; j <= 4; ++j)
      points.push_back({10.0 * i, 10.0 * j, Plane(10.0 * i, 10.0 * j)});
  }
  CDrawObjectArray faces;
  BuildSurfaceTin(faces, points, {}, nullptr, {});
  ASSERT_EQ(faces.GetSize(), 32);
  while (!faces.IsEmpty())
    objects.Add(faces.Detach(0));
}

TEST(SpotElevationsTest, FaceUnderThePointGivesThePlanesElevation) {
  CDrawObjectArray objects;
  AddPlaneSurface(objects);
  CLayerTable layers;
  // Besides points inside a face, the hits cover two corners of the surface and a point on the
  // grid line x = 10, which faces on both sides share. The misses lie half a unit or one unit
  // outside.
  const struct {
    CFPoint at;
    bool found;
  } cases[] = {
      {{12.5, 17.25}, true}, {{0.0, 0.0}, true},    {{40.0, 40.0}, true},  {{10.0, 25.0}, true},
      {{39.99, 0.01}, true}, {{-0.5, 10.0}, false}, {{41.0, 20.0}, false}, {{20.0, 40.5}, false},
  };
  for (const auto& c : cases) {
    Point3D found;
    CDrawObject* face = FindSurfaceFaceAt(objects, layers, c.at, found);
    EXPECT_EQ(face != nullptr, c.found) << c.at.x << ", " << c.at.y;
    if (face != nullptr) {
      // For example, (12.5, 17.25) must give 25 + 51.75 + 5 = 81.75.
      EXPECT_NEAR(found.z, Plane(c.at.x, c.at.y), 1e-9) << c.at.x << ", " << c.at.y;
      EXPECT_NEAR(found.x, c.at.x, 1e-12);
      EXPECT_NEAR(found.y, c.at.y, 1e-12);
    }
  }
}

TEST(SpotElevationsTest, TopmostLiveShownFaceWins) {
  CDrawObjectArray objects;
  AddPlaneSurface(objects);
  // A second, flat surface at 1000 over the same ground, drawn later.
  CDrawObjectArray upper;
  BuildSurfaceTin(upper, {{0, 0, 1000}, {40, 0, 1000}, {40, 40, 1000}, {0, 40, 1000}}, {}, nullptr, {});
  ASSERT_EQ(upper.GetSize(), 2);
  // The faces change owner in the loop, but their erase level and layer are altered later, so
  // their pointers are noted. They stay valid while objects holds the faces.
  std::vector<CDrawObject*> upperFaces;
  while (!upper.IsEmpty()) {
    upperFaces.push_back(upper[0]);
    objects.Add(upper.Detach(0));
  }
  CLayerTable layers;
  const CFPoint at(20.5, 19.5);
  Point3D found;
  ASSERT_NE(FindSurfaceFaceAt(objects, layers, at, found), nullptr);
  EXPECT_EQ(found.z, 1000.0);
  // Erased or on a hidden layer, the upper surface is passed over.
  for (CDrawObject* face : upperFaces)
    face->SetEraseLevel(1);
  // With the upper faces erased the lookup must fall through to the plane, which at (20.5, 19.5)
  // is 41 + 58.5 + 5 = 104.5.
  ASSERT_NE(FindSurfaceFaceAt(objects, layers, at, found), nullptr);
  EXPECT_NEAR(found.z, Plane(at.x, at.y), 1e-9);
  for (CDrawObject* face : upperFaces) {
    // The erase level goes back to 0 first, so the hidden layer alone can be the reason for
    // passing these faces over.
    face->SetEraseLevel(0);
    face->SetLayer(3);
  }
  layers.SetDisplayed(3, false);
  ASSERT_NE(FindSurfaceFaceAt(objects, layers, at, found), nullptr);
  EXPECT_NEAR(found.z, Plane(at.x, at.y), 1e-9);
}

TEST(SpotElevationsTest, CurvesGiveTheElevationAtTheFoot) {
  CLine line(Point3D{0, 0, 10}, Point3D{10, 0, 20}, 0, 0, 0, 0);
  // A half circle of radius 10 about the origin, its middle on the y axis.
  CArc arc(CFPoint(10, 0), CFPoint(0, 10), CFPoint(-10, 0), 0, 0, 0, 0);
  // The two halves climb by different amounts, 10 and then 20, so the middle vertex has to count:
  // running evenly from 100 to 130 would give 115 at the top and 107.5 at 45 degrees instead of
  // 110 and 105.
  arc.Set3DVertex(0, 10, 0, 100);
  arc.Set3DVertex(1, 0, 10, 110);
  arc.Set3DVertex(2, -10, 0, 130);
  CComplexCurve curve(std::vector<Point3D>{{0, 0, 1}, {10, 0, 3}, {10, 10, 7}}, 0, 0, 0, 0);
  curve.SetCurveType(2);  // straight spans
  // At 45 degrees both coordinates are 10 / sqrt(2), about 7.07. The case scaled by 1.002 lies
  // 0.02 outside the circle, and its foot is halfway along the first quarter, hence 105.
  const double r = 10.0 / std::numbers::sqrt2;
  const struct {
    const CDrawObject* object;
    CFPoint at;
    Point3D expected;
  } cases[] = {
      {&line, {2.5, 0.04}, {2.5, 0, 12.5}},
      // Past an end the end's elevation, never one extrapolated beyond it.
      {&line, {10.03, 0.0}, {10, 0, 20}},
      {&line, {-0.03, 0.01}, {0, 0, 10}},
      {&arc, {10.0, 0.0}, {10, 0, 100}},
      {&arc, {-10.0, 0.0}, {-10, 0, 130}},
      {&arc, {0.0, 10.02}, {0, 10, 110}},
      {&arc, {r * 1.002, r * 1.002}, {r, r, 105}},
      {&curve, {5.0, -0.02}, {5, 0, 2}},
      {&curve, {10.01, 5.0}, {10, 5, 5}},
  };
  for (const auto& c : cases) {
    Point3D found;
    ASSERT_TRUE(ElevationOnCurveAt(*c.object, c.at, found)) << c.at.x << ", " << c.at.y;
    EXPECT_NEAR(found.x, c.expected.x, 1e-6) << c.at.x << ", " << c.at.y;
    EXPECT_NEAR(found.y, c.expected.y, 1e-6) << c.at.x << ", " << c.at.y;
    EXPECT_NEAR(found.z, c.expected.z, 1e-6) << c.at.x << ", " << c.at.y;
  }
  // The arc's ends are its own elevations exactly.
  Point3D end;
  ASSERT_TRUE(ElevationOnCurveAt(arc, {-10.0, 0.0}, end));
  // Compared without a tolerance, unlike the cases above, so an end value carrying an
  // interpolation's rounding error fails.
  EXPECT_EQ(end.z, 130.0);
  CPointObject point(1, 1, 1, 0, 0, 0);
  Point3D none;
  EXPECT_FALSE(ElevationOnCurveAt(point, {1, 1}, none));
}

TEST(SpotElevationsTest, ClickPlacesPointLabelAndMarker) {
  FieldToFinishSettings f2f;
  f2f.ElevMarkerName = QStringLiteral("ELEVMARK");
  // Point, label and marker get different layers, 4, 9 and 5, so an object that takes another's
  // setting is caught.
  f2f.PointLayer = 4;
  f2f.PointColor = 10;
  f2f.Vars.LabelSize[kLabelElevation] = 0.25;
  f2f.Vars.LabelLayer[kLabelElevation] = 9;
  f2f.Vars.LabelColor[kLabelElevation] = 3;
  f2f.Vars.CompScale = 2.0;
  f2f.Vars.CompScaleFactor = 12.0;
  f2f.Vars.ComponentLayer = 5;
  const Point3D x{100.0, 200.0, 512.75};
  const struct {
    double plotScale;
    int rotate;
    double height;
    double angle;
    double direction;
  } cases[] = {
      {240.0, 0, 60.0, 0.0, kQuarterPi},
      {240.0, 1, 60.0, 2.0 * std::numbers::pi - kQuarterPi, -kQuarterPi},
      // A plot scale below 0.01 counts as 0.01.
      {0.001, 0, 0.0025, 0.0, kQuarterPi},
      {0.0, 0, 0.0025, 0.0, kQuarterPi},
  };
  for (const auto& c : cases) {
    // The text height is the label size times the plot scale: 0.25 * 240 = 60, and with the scale
    // held at 0.01 it is 0.0025.
    f2f.Vars.TextScaleFactor = c.plotScale;
    f2f.Vars.RotateElev = c.rotate;
    CDrawObjectArray made;
    MakeSpotElevationObjects(x, {}, f2f, false, made);
    ASSERT_EQ(made.GetSize(), 3);
    ASSERT_EQ(made[0]->GetTypeCode(), EntityType::kPoint);
    Point3D p;
    made[0]->Get3DVertex(p, 0);
    EXPECT_EQ(p, x);
    EXPECT_EQ(made[0]->GetLayer(), 4);

    auto* label = dynamic_cast<CTextLine*>(made[1]);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetText(), DistanceToText(x.z, false));
    EXPECT_EQ(label->GetLayer(), 9);
    EXPECT_NEAR(label->GetSettings().CharSize.cy, c.height, 1e-12);
    EXPECT_NEAR(label->GetSettings().CharSize.cx, c.height, 1e-12);
    EXPECT_NEAR(label->GetSettings().Angle, c.angle, 1e-12) << c.rotate;
    label->Get3DVertex(p, 0);
    // The label sits one text height from the point, up to the right, or down to the right when
    // rotated. At height 60 both offsets are about 42.43 in size.
    EXPECT_NEAR(p.x, x.x + c.height * std::cos(c.direction), 1e-9);
    EXPECT_NEAR(p.y, x.y + c.height * std::sin(c.direction), 1e-9);
    EXPECT_EQ(p.z, x.z);

    auto* marker = dynamic_cast<CComponentPlace*>(made[2]);
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->GetName(), QStringLiteral("ELEVMARK"));
    EXPECT_EQ(marker->GetLayer(), 5);
    marker->Get3DVertex(p, 0);
    EXPECT_EQ(p, x);
  }
  // Only what is chosen; no marker without a marker name.
  CDrawObjectArray made;
  MakeSpotElevationObjects(x, {false, true, true}, f2f, true, made);
  ASSERT_EQ(made.GetSize(), 2);
  EXPECT_EQ(made[0]->GetTypeCode(), EntityType::kTextLine);
  EXPECT_EQ(static_cast<CTextLine*>(made[0])->GetText(), DistanceToText(x.z, true));
  EXPECT_EQ(made[1]->GetTypeCode(), EntityType::kComponentPlacement);
  // The marker is still chosen in the next call, so the empty name alone must hold it back.
  f2f.ElevMarkerName.clear();
  made.DeleteAll();
  MakeSpotElevationObjects(x, {true, false, true}, f2f, false, made);
  ASSERT_EQ(made.GetSize(), 1);
  EXPECT_EQ(made[0]->GetTypeCode(), EntityType::kPoint);
}

}  // namespace
