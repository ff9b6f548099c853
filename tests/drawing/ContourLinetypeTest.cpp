// The label linetype of a contour: labels centred on their positions with a
// gap on each side, the base pattern between them, and the spacing rule.
#include "drawing/ContourLinetype.h"

#include "entities/CComplexCurve.h"
#include "entities/ContourAttributes.h"
#include "entities/ContourCurves.h"
#include "entities/DrawObjectContext.h"
#include "entities/LinetypeFileLine.h"

#include <gtest/gtest.h>

#include <cmath>

namespace contour_linetype_test {

// Checks the dash records built for a labelled contour, reading them as a pen path along the
// curve. Each test makes a straight three-point curve and a label description, lets
// BuildContourLinetype fill a record, and then adds up dash lengths or counts the $CTR entries.
// The build also writes the label positions it chose into the description passed to it and into
// the curve, so those are read only after the call.
class ContourLinetypeTest : public ::testing::Test {
protected:
  ContourLinetypeTest() : m_scope(m_context) {}

  // A polyline contour at 12.5 along the x axis.
  std::unique_ptr<CComplexCurve> Contour(double length) {
    auto curve = std::make_unique<CComplexCurve>(
        std::vector<Point3D>{{0, 0, 0}, {length / 2, 0, 0}, {length, 0, 0}}, 0, 0, 0, 0);
    // This call makes the curve a contour. A curve constructed in the same way without it is
    // refused by BuildContourLinetype, as the last case of the second test shows.
    curve->SetCurveFit(1, 12.5, false, 5.0, nullptr);
    return curve;
  }

  static ContourAttributes Labels(double spacing, bool on) {
    ContourAttributes labels;
    labels.baseLineTypeName = QStringLiteral("CONTINUOUS");
    labels.fontName = QStringLiteral("MAIN");
    labels.textSize = 0.5;
    labels.textGapPercentage = 0.2;
    labels.decimals = 1;
    labels.betweenLength = spacing;
    labels.showLabels = on ? 1 : 0;
    return labels;
  }

  // Declared before m_scope, which is constructed from it and so has to be destroyed first.
  TestDrawObjectContext m_context;
  ScopedDrawObjectContext m_scope;
};

TEST_F(ContourLinetypeTest, LabelsSitCentredOnTheirPositionsWithGaps) {
  auto curve = Contour(10.0);
  ContourAttributes labels = Labels(4.0, true);
  SetContourLabel(*curve, labels, true);
  LinetypeFileLine record;
  ASSERT_TRUE(BuildContourLinetype(record, labels, *curve, 1.0, 1.0));
  EXPECT_EQ(record.Symbolic, 1);
  const double w = MeasureContourLabel(*curve, labels, 0.5);
  ASSERT_GT(w, 0.0);
  // The gap is a fraction of the text height, not of the label's width: 0.5 * 0.2 = 0.1 on each
  // side.
  const double gap = 0.5 * 0.2;

  // The positions were laid out and stored with the curve.
  ContourAttributes stored;
  ASSERT_TRUE(GetContourLabel(*curve, stored));
  EXPECT_EQ(stored.labelsPlaced, 1);
  ASSERT_EQ(stored.labelPositions.size(), 3u);

  std::vector<double> centres;
  double at = 0.0;
  for (size_t i = 0; i < record.Dashes.size(); ++i) {
    const DashStruct& dash = record.Dashes[i];
    if (dash.Name == QStringLiteral("$CTR")) {
      // A negative length is a gap with the pen up. A label needs a neighbour on both sides, so it
      // can be neither the first nor the last entry.
      EXPECT_NEAR(record.Dashes[i - 1].Length, -gap, 1e-12);
      EXPECT_NEAR(record.Dashes[i + 1].Length, -gap, 1e-12);
      EXPECT_EQ(dash.Height, 0.5);
      EXPECT_EQ(dash.Decimals, 1);
      // Here the running distance is the label's left edge, so half the width leads to its centre.
      // For the first centre to fall at 4.0, the entries before it must add up to 4.0 - w / 2, gap
      // included.
      centres.push_back(at + w / 2);
      at += w;
    } else {
      // Gaps are negative but still move along the curve, hence the absolute value.
      at += std::fabs(dash.Length);
    }
  }
  ASSERT_EQ(centres.size(), 3u);
  for (size_t i = 0; i < centres.size(); ++i)
    EXPECT_NEAR(centres[i], 4.0 * double(i + 1), 1e-9) << "label " << i;
}

TEST_F(ContourLinetypeTest, UnlabelledAndLongContoursAndNonContours) {
  auto curve = Contour(10.0);
  ContourAttributes off = Labels(4.0, false);
  LinetypeFileLine plain;
  ASSERT_TRUE(BuildContourLinetype(plain, off, *curve, 1.0, 1.0));
  // No base pattern: one stroke over the whole curve.
  ASSERT_EQ(plain.Dashes.size(), 1u);
  EXPECT_NEAR(plain.Dashes[0].Length, 10.0, 1e-9);

  auto longCurve = Contour(1000.0);
  ContourAttributes dense = Labels(1.0, true);
  LinetypeFileLine record;
  ASSERT_TRUE(BuildContourLinetype(record, dense, *longCurve, 1.0, 1.0));
  const auto labels = std::count_if(record.Dashes.begin(), record.Dashes.end(),
                                    [](const DashStruct& d) { return d.Name == QStringLiteral("$CTR"); });
  // A spacing of 1.0 on a length of 1000 would ask for about a thousand labels. The count stops at
  // 128 and the spacing widens to 7.8125, which is where the first label then sits.
  EXPECT_EQ(labels, 128);  // steps of 1000 / 128, the last at the end
  EXPECT_NEAR(dense.labelPositions.front().distance, 1000.0 / 128, 1e-9);

  CComplexCurve notContour(std::vector<Point3D>{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, 0, 0, 0, 0);
  LinetypeFileLine untouched;
  EXPECT_FALSE(BuildContourLinetype(untouched, dense, notContour, 1.0, 1.0));
  EXPECT_TRUE(untouched.Dashes.empty());
}

}  // namespace contour_linetype_test
