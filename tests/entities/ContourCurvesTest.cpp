// Contour curves: contour marks and label settings as extended data, the label
// list (add, remove, 128-label limit, automatic spacing), label boxes, the
// cached polyline drawing and the settings a contour makes current.
#include "entities/ContourCurves.h"

#include "config/CConfiguration.h"
#include "display/CWorldDC.h"
#include "display/DisplayContext.h"
#include "entities/CComplexCurve.h"
#include "entities/CLine.h"
#include "entities/DrawObjectArray.h"
#include "entities/DrawObjectTestSupport.h"
#include "entities/DrawObjectContext.h"
#include "platform/RecordingDeviceContext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// A straight contour along the x axis from 0 to length: its parameters,
// directions and lengths are exact.
std::unique_ptr<CLine> Contour(double length = 10.0) {
  // The vertices are built with the two-dimensional constructor, and the fit on the next line
  // supplies the level.
  auto curve = std::make_unique<CLine>(CFPoint(0, 0), CFPoint(length, 0), 0, RGB(255, 255, 255), 0, 0);
  // A null label pointer leaves a contour at level 100 that has no label settings at all.
  // LabelSettingsRoundTrip and AddAndRemoveLabels depend on that starting state.
  StoreContourFit(*curve, 1, 100.0, 0.0, nullptr);
  return curve;
}

// Gives every field that the tests read back a recognisable value. boxText is left alone, and
// LabelSettingsRoundTrip expects it back as 0.
ContourAttributes Labels(std::vector<double> distances) {
  ContourAttributes labels;
  labels.baseLineTypeName = QStringLiteral("CONTINUOUS");
  labels.fontName = QStringLiteral("Simplex");
  labels.textSize = 2.5;
  labels.betweenLength = 4.0;
  labels.decimals = 2;
  labels.showLabels = 1;
  labels.boldText = 1;
  // The parameter is the distance over 10, so it fits the default 10 unit contour alone: distance
  // 2.5 gives parameter 0.25.
  for (const double d : distances)
    labels.labelPositions.push_back({d, d / 10.0});
  return labels;
}

// The tests change the configuration that GetConfiguration hands out, which outlives a single
// test. The fixture therefore saves the contour font and line type scale settings, sets a scale of
// 1.0 and puts the saved values back afterwards. A test that changes other settings must restore
// them itself, as MakesItsSettingsCurrent does.
class ContourCurvesTest : public ::testing::Test {
protected:
  ContourCurvesTest() {
    CConfiguration& configuration = *GetConfiguration();
    m_font = configuration.ContourFont;
    m_useScale = configuration.UseContourLineTypeScale;
    m_scale = configuration.ContourLineTypeScale;
    configuration.UseContourLineTypeScale = 1;
    configuration.ContourLineTypeScale = 1.0;
  }
  // GoogleTest destroys the fixture even after a failed ASSERT has left the test body early, so
  // the settings are restored on that path too.
  ~ContourCurvesTest() override {
    CConfiguration& configuration = *GetConfiguration();
    configuration.ContourFont = m_font;
    configuration.UseContourLineTypeScale = m_useScale;
    configuration.ContourLineTypeScale = m_scale;
  }

  // Declaration order matters: each scope object refers to the context declared before it. Members
  // are built before the constructor body and destroyed after the destructor body, so both scopes
  // are in place whenever the configuration is saved or restored.
  TestDrawObjectContext m_context;
  ScopedDrawObjectContext m_scope{m_context};
  TestDisplayContext m_display;
  ScopedDisplayContext m_displayScope{m_display};
  QString m_font;
  int m_useScale = 0;
  double m_scale = 0.0;
};

TEST_F(ContourCurvesTest, FitMarksTheContourAndLiftsEveryVertex) {
  CLine curve(Point3D{0, 0, 3}, Point3D{5, 0, 4}, 0, 0, 0, 0);
  // Starts at a value no check expects, so the 0.0 below proves that a failed GetContourInfo still
  // writes its output.
  double level = -1.0;
  EXPECT_FALSE(GetContourInfo(curve, level));
  EXPECT_EQ(level, 0.0);
  const ContourAttributes labels = Labels({1.0});
  EXPECT_TRUE(StoreContourFit(curve, 1, 250.0, 3.5, &labels));
  ASSERT_TRUE(GetContourInfo(curve, level));
  EXPECT_EQ(level, 250.0);
  EXPECT_EQ(curve.GetXDataDouble(QStringLiteral("TENSION"), 0), 3.5);
  // The ends started at z 3 and 4. Both must now be at 250, so the fit replaces the heights and
  // does not add to them.
  for (int i = 0; i < 2; ++i) {
    Point3D p;
    curve.Get3DVertex(p, i);
    EXPECT_EQ(p.z, 250.0);
  }
  EXPECT_EQ(GetContourLabelCount(curve), 1);
}

TEST_F(ContourCurvesTest, LabelSettingsRoundTrip) {
  auto curve = Contour();
  ContourAttributes labels;
  EXPECT_FALSE(GetContourLabel(*curve, labels));
  SetContourLabel(*curve, Labels({1.0, 2.5, 7.0}), true);
  ASSERT_TRUE(GetContourLabel(*curve, labels));
  EXPECT_EQ(labels.fontName, QStringLiteral("Simplex"));
  EXPECT_EQ(labels.textSize, 2.5);
  EXPECT_EQ(labels.decimals, 2);
  EXPECT_EQ(labels.boldText, 1);
  EXPECT_EQ(labels.boxText, 0);
  ASSERT_EQ(labels.labelPositions.size(), 3u);
  EXPECT_EQ(labels.labelPositions[1].distance, 2.5);
  EXPECT_EQ(labels.labelPositions[1].parameter, 0.25);

  // A shorter list replaces the longer one; surplus parameters are not read.
  SetContourLabel(*curve, Labels({4.0}), true);
  // labels still holds the three entries of the first read. A size of 1 shows that reading
  // replaces the list and does not append to it.
  ASSERT_TRUE(GetContourLabel(*curve, labels));
  ASSERT_EQ(labels.labelPositions.size(), 1u);
  EXPECT_EQ(labels.labelPositions[0].distance, 4.0);
}

// The marks and labels travel with the curve's extended data from version 4 on.
TEST_F(ContourCurvesTest, ComplexCurveRoundTrip) {
  CComplexCurve source(std::vector<CFPoint>{{0, 0}, {5, 2}, {10, 0}}, 4, RGB(0, 255, 0), 0, 0);
  StoreContourFit(source, 1, 125.5, 0.0, nullptr);
  SetContourLabel(source, Labels({2.0, 6.0}), true);
  // Version 3 is the last without the marks, 4 the first with them, and 11 stands for a later one.
  for (const int version : {3, 4, 11}) {
    SCOPED_TRACE(version);
    const QByteArray bytes = RecordOf(source, version);
    std::unique_ptr<CDrawObject> read = CreateDrawObject(6);
    ASSERT_NE(read, nullptr);
    // The version is set before loading so that the reader expects the same layout that RecordOf
    // wrote.
    read->SetFileVersion(version);
    LoadBytes(bytes, [&](CArchive& ar) { read->Serialize(ar); });
    double level = 0.0;
    ContourAttributes labels;
    if (version < 4) {
      EXPECT_FALSE(GetContourInfo(*read, level));
      EXPECT_FALSE(GetContourLabel(*read, labels));
      // Without marks there is no level or label list to compare, so the remaining checks apply
      // from version 4 on.
      continue;
    }
    ASSERT_TRUE(GetContourInfo(*read, level));
    EXPECT_EQ(level, 125.5);
    ASSERT_TRUE(GetContourLabel(*read, labels));
    ASSERT_EQ(labels.labelPositions.size(), 2u);
    EXPECT_EQ(labels.labelPositions[1].distance, 6.0);
    Point3D p;
    read->Get3DVertex(p, 2);
    EXPECT_EQ(p.z, 125.5);
  }
}

TEST_F(ContourCurvesTest, MoreThan128LabelsAreNotRead) {
  auto curve = Contour();
  // One more than the limit of 128, the smallest list that is refused.
  std::vector<double> distances(129);
  for (size_t i = 0; i < distances.size(); ++i)
    distances[i] = double(i);
  SetContourLabel(*curve, Labels(distances), true);
  ContourAttributes labels;
  // The call still succeeds, because only the positions are dropped. A caller must look at the
  // list itself, not at the return value, to know whether there are labels.
  ASSERT_TRUE(GetContourLabel(*curve, labels));
  EXPECT_TRUE(labels.labelPositions.empty());
  EXPECT_EQ(labels.labelsPlaced, 1);
  EXPECT_EQ(GetContourLabelCount(*curve), 0);
}

TEST_F(ContourCurvesTest, AddAndRemoveLabels) {
  // A font name different from the one in Labels, so the check below can tell that the defaults
  // came from the configuration. The fixture restores it.
  GetConfiguration()->ContourFont = QStringLiteral("Roman");
  auto curve = Contour();
  // No settings yet: the defaults come with the first label.
  ASSERT_TRUE(AddContourLabel(*curve, 3.0));
  ContourAttributes labels;
  ASSERT_TRUE(GetContourLabel(*curve, labels));
  EXPECT_EQ(labels.fontName, QStringLiteral("Roman"));
  ASSERT_EQ(labels.labelPositions.size(), 1u);
  // A label added by distance alone carries the parameter -1.0. LabelBox passes the same value
  // with distance 5.0 and still gets its box.
  EXPECT_EQ(labels.labelPositions[0].parameter, -1.0);

  AddContourLabel(*curve, 6.0);
  // Removal matches within a small tolerance that lies between the two probes: 0.00002 away from
  // 3.0 misses and leaves both labels, while 0.000005 away hits.
  EXPECT_FALSE(RemoveContourLabelAt(*curve, 3.00002));
  EXPECT_EQ(GetContourLabelCount(*curve), 2);
  EXPECT_TRUE(RemoveContourLabelAt(*curve, 3.000005));
  ASSERT_TRUE(GetContourLabel(*curve, labels));
  ASSERT_EQ(labels.labelPositions.size(), 1u);
  EXPECT_EQ(labels.labelPositions[0].distance, 6.0);
}

TEST_F(ContourCurvesTest, AutomaticLabelSpacing) {
  struct Case {
    const char* name;
    double length;
    double between;
    size_t count;
    double step;
  };
  // Spacing 1 on length 1000 would need 1000 labels, so the step widens to 1000 / 128 = 7.8125.
  // Length 10 with spacing 4 gives 4, 8 and 12, the last beyond the end, while length 12 gives the
  // same three and ends exactly.
  const Case cases[] = {
      {"capped at 128", 1000.0, 1.0, 128, 7.8125},
      {"last reaches past the end", 10.0, 4.0, 3, 4.0},
      {"exact end", 12.0, 4.0, 3, 4.0},
      {"zero spacing takes the least step, then the cap", 1.0, 0.0, 128, 1.0 / 128},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<double> d = AutomaticLabelDistances(c.length, c.between, 1.0);
    ASSERT_EQ(d.size(), c.count);
    // The first label sits one step in, not at the start of the curve.
    EXPECT_DOUBLE_EQ(d[0], c.step);
    EXPECT_GE(d.back(), c.length);
  }
  // A broken length must not loop for ever.
  EXPECT_LE(AutomaticLabelDistances(std::numeric_limits<double>::quiet_NaN(), 1.0, 1.0).size(), 129u);

  auto curve = Contour(10.0);
  ContourAttributes labels = Labels({});
  for (const double d : AutomaticLabelDistances(10.0, 4.0, 1.0))
    labels.labelPositions.push_back({d, -1.0});
  labels.labelsPlaced = 1;
  SetContourLabel(*curve, labels, true);
  EXPECT_TRUE(HasAutomaticLabels(*curve));
  // Dropping the label at 12 leaves 4 and 8. labelsPlaced is still 1, so the flag alone does not
  // make labels automatic: the stored list must also match the computed spacing.
  labels.labelPositions.pop_back();
  SetContourLabel(*curve, labels, true);
  EXPECT_FALSE(HasAutomaticLabels(*curve));
}

TEST_F(ContourCurvesTest, LabelBox) {
  auto curve = Contour(10.0);
  std::vector<CFPoint> box;
  ASSERT_TRUE(GetContourLabelBox(*curve, 4.0, 1.0, ContourLabelInt{5.0, -1.0}, box));
  // A box 4 wide and 1 high centred at distance 5 spans x 3 to 7 and y -0.5 to 0.5. The first
  // corner is repeated to close the outline, hence five points.
  const std::vector<CFPoint> expected = {{3, -0.5}, {7, -0.5}, {7, 0.5}, {3, 0.5}, {3, -0.5}};
  ASSERT_EQ(box.size(), expected.size());
  for (size_t i = 0; i < box.size(); ++i) {
    EXPECT_NEAR(box[i].x, expected[i].x, 1e-12) << i;
    EXPECT_NEAR(box[i].y, expected[i].y, 1e-12) << i;
  }
  // A distance beyond the curve and a curve that is no contour give no box.
  EXPECT_FALSE(GetContourLabelBox(*curve, 4.0, 1.0, ContourLabelInt{50.0, -1.0}, box));
  // box held five corners from the successful call, so a failure must clear it.
  EXPECT_TRUE(box.empty());
  CLine plain(CFPoint(0, 0), CFPoint(10, 0));
  EXPECT_FALSE(GetContourLabelBox(plain, 4.0, 1.0, ContourLabelInt{5.0, 0.5}, box));
  // A zero-length contour has no direction: no box, no NaN.
  auto dot = Contour(0.0);
  EXPECT_FALSE(GetContourLabelBox(*dot, 4.0, 1.0, ContourLabelInt{0.0, 0.5}, box));
}

TEST_F(ContourCurvesTest, DrawingKeepsThePolylineOnlyUnderTheIdentity) {
  RecordingDeviceContext output(RECT{0, 0, 100, 100});
  CViewWorld view;
  view.SetMargin(0);
  view.SetDeviceRect(RECT{0, 0, 100, 100});
  view.SetWorldRect(CFRect(0, 0, 100, 100));
  CWorldDC dc(output, view);

  auto curve = Contour(10.0);
  SetContourLabel(*curve, Labels({5.0}), true);
  // A density of -1 with an empty cache means that nothing is kept. Drawing under the identity
  // fills both, and a straight line needs just its two end points.
  int density = -1;
  std::vector<CFPoint> cache;
  ASSERT_TRUE(DrawContour(*curve, &dc, GetIdentityMatrix(), density, cache));
  EXPECT_EQ(density, curve->GetPolylineSegments());
  EXPECT_EQ(cache.size(), 2u);
  EXPECT_EQ(m_display.linetypeStrokes, 1);

  CFTransform scaled;
  scaled.Scale(2, 2);
  scaled.Rotate(0.5);
  ASSERT_TRUE(DrawContour(*curve, &dc, scaled, density, cache));
  // Points made under another transformation would be wrong for the next plain drawing, so the
  // cache goes back to its empty state. The stroke counter adds up over both drawings, hence 2.
  EXPECT_EQ(density, -1);
  EXPECT_TRUE(cache.empty());
  EXPECT_EQ(m_display.linetypeStrokes, 2);
  // The curve's own label settings are untouched.
  ContourAttributes labels;
  ASSERT_TRUE(GetContourLabel(*curve, labels));
  EXPECT_EQ(labels.textSize, 2.5);
  EXPECT_EQ(labels.labelPositions[0].distance, 5.0);
}

TEST_F(ContourCurvesTest, MakesItsSettingsCurrent) {
  CConfiguration& configuration = *GetConfiguration();
  // The fixture does not save these settings, so the test keeps them itself.
  const int majors = configuration.MajorContours;
  const double majorLevel = configuration.MajorContourLevel;
  const int indexLayer = configuration.IndexContourLayer;
  ContourLabelSettings saved;
  GetContourLabelSettings(configuration, saved);

  auto major = Contour();
  SetMajorContour(*major, true);
  SetContourInterval(*major, 5.0);
  MakeContourCurrent(*major);
  EXPECT_EQ(configuration.MajorContours, 1);
  EXPECT_EQ(configuration.MajorContourLevel, 5.0);

  auto minor = Contour();
  minor->SetLayer(9);
  SetContourLabel(*minor, Labels({}), true);
  MakeContourCurrent(*minor);
  // The major contour left this at 1, so 0 shows that a minor contour resets it.
  EXPECT_EQ(configuration.MajorContours, 0);
  EXPECT_EQ(configuration.IndexContourLayer, 9);
  EXPECT_EQ(configuration.ContourFont, QStringLiteral("Simplex"));
  EXPECT_EQ(configuration.ContourTextSize, 2.5);

  // The checks above are EXPECT, which does not leave the test on failure, so these lines still
  // run.
  configuration.MajorContours = majors;
  configuration.MajorContourLevel = majorLevel;
  configuration.IndexContourLayer = indexLayer;
  SetContourLabelSettings(configuration, saved);
}

}  // namespace
