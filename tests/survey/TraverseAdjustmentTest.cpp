// The compass rule against hand-computed figures: a four-leg traverse with a
// known misclosure, a north-south traverse (no easting sum), the ratio of
// precision where the closure is tiny or zero, and the report texts.
#include "survey/TraverseAdjustment.h"

#include "config/Settings.h"
#include "support/QStringPrinter.h"
#include "support/SettingsSnapshot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace traverse_adjustment_test {

// Checks the traverse adjustment from legs to report texts with figures worked out by hand. Points
// given in feet become legs in inches, the legs are measured against the point they should close
// on, and the misclosure is turned into corrections, adjusted vertices and texts. The fixture
// fixes the unit and decimal settings because the texts depend on them. The later tests take the
// cases where a plain division would fail or overflow.
constexpr double kFoot = 12.0;

// Joins consecutive points, so n points give n - 1 legs, and one point or none gives no legs. A
// leg's end is computed exactly as the next leg's start, so the chain has no gaps.
std::vector<TraverseLeg> LegsThrough(const std::vector<CFPoint>& feet) {
  std::vector<TraverseLeg> legs;
  for (size_t i = 1; i < feet.size(); ++i) {
    const CFPoint a(feet[i - 1].x * kFoot, feet[i - 1].y * kFoot);
    const CFPoint b(feet[i].x * kFoot, feet[i].y * kFoot);
    legs.push_back({a, b, std::hypot(b.x - a.x, b.y - a.y)});
  }
  return legs;
}

class TraverseAdjustmentTest : public testing::Test {
protected:
  // Members are constructed before this body runs, so m_snapshot exists before the first setting
  // is changed.
  TraverseAdjustmentTest() {
    Settings& s = *GetSettingValues();
    s.Unit = 2;
    s.UnitScale = 1.0;
    s.DecimalMode = 1;
    s.DecimalValue = 2;
    s.ShowUnits = 0;
  }
  SettingsSnapshot m_snapshot;
};

TEST_F(TraverseAdjustmentTest, AFourLegTraverseTakesItsMisclosureByTheCompassRule) {
  // Run from the origin, meant to close on it, ending at (0.3, 0.2) ft.
  const std::vector<TraverseLeg> legs =
      LegsThrough({{0, 0}, {100, 10}, {110, 110}, {10, 100.4}, {0.3, 0.2}});
  const TraverseMisclosure m = MeasureMisclosure(legs, CFPoint(0.0, 0.0));
  EXPECT_NEAR(m.errE, -0.3 * kFoot, 1e-9);
  EXPECT_NEAR(m.errN, -0.2 * kFoot, 1e-9);
  EXPECT_NEAR(m.sumE, 219.7 * kFoot, 1e-9);  // 100 + 10 + 100 + 9.7
  EXPECT_NEAR(m.sumN, 219.8 * kFoot, 1e-9);  // 10 + 100 + 9.6 + 100.2
  EXPECT_NEAR(m.closure, std::sqrt(0.13) * kFoot, 1e-9);
  EXPECT_EQ(m.ratio, 1115);  // 402.1257 / 0.3606

  // A leg's share is its absolute displacement over the sum: the first leg's easting takes -0.3 *
  // 100 / 219.7, about -0.137 ft. Legs running west or south take the same sign as the others, so
  // the shares add up to the whole error.
  const std::vector<CFPoint> corrections = CompassCorrections(legs, m);
  ASSERT_EQ(corrections.size(), 4u);
  const double dx[] = {100, 10, 100, 9.7};
  const double dy[] = {10, 100, 9.6, 100.2};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(corrections[i].x, -0.3 * kFoot * dx[i] / 219.7, 1e-12) << i;
    EXPECT_NEAR(corrections[i].y, -0.2 * kFoot * dy[i] / 219.8, 1e-12) << i;
  }
  const std::vector<CFPoint> adjusted = AdjustedVertices(legs, corrections);
  // Four legs have five vertices. The first is held fixed and compared exactly; the last carries
  // the sum of all corrections and so lands on the closing point.
  ASSERT_EQ(adjusted.size(), 5u);
  EXPECT_EQ(adjusted.front(), legs.front().start);
  EXPECT_NEAR(adjusted.back().x, 0.0, 1e-9);
  EXPECT_NEAR(adjusted.back().y, 0.0, 1e-9);

  EXPECT_EQ(TraverseAdjustHeading(), QStringLiteral("Length, Displacement N, Error Northing/%, Displacement E, "
                                                    "Error Easting/%, Ratio Of Precision"));
  EXPECT_EQ(TraverseAdjustRecordText(m),
            QStringLiteral("402.13, 219.80, -0.20/ 0.0910%, 219.70, -0.30/ 0.1365%, 1 : 1115"));
  EXPECT_EQ(MisclosureQuestion(m),
            QStringLiteral("Traverse Length: 402.13 \n\nDisplacement Northing: 219.80 - Error in Northing: -0.20 \n"
                           "Displacement Easting: 219.70 - Error in Easting: -0.30\n\n"
                           " Error in Northing:  0.0910%\n Error in Easting:  0.1365%\n\n"
                           "Ratio of Precision = 1 : 1115\n\nMake Adjustment?"));
}

TEST_F(TraverseAdjustmentTest, ANorthSouthTraverseGetsNoEastingCorrectionAndNoNaN) {
  // Every x is zero, so sumE is zero while errE is 0.05 ft. Sharing that error by displacement
  // would be 0 / 0, which must come out as no correction; the easting misclosure is left standing.
  const std::vector<TraverseLeg> legs = LegsThrough({{0, 0}, {0, 100}, {0, 200}, {0, 0.1}});
  const TraverseMisclosure m = MeasureMisclosure(legs, CFPoint(0.05 * kFoot, 0.0));
  EXPECT_EQ(m.sumE, 0.0);
  EXPECT_EQ(m.pctE, 0.0);
  for (const CFPoint& c : CompassCorrections(legs, m)) {
    EXPECT_TRUE(std::isfinite(c.x) && std::isfinite(c.y));
    EXPECT_EQ(c.x, 0.0);
  }
  const std::vector<CFPoint> adjusted = AdjustedVertices(legs, CompassCorrections(legs, m));
  EXPECT_NEAR(adjusted.back().y, 0.0, 1e-9);  // the northing still closes
}

TEST_F(TraverseAdjustmentTest, TheRatioOfPrecisionTruncatesAndIsClamped) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double length;
    double closure;
    qint64 ratio;
    const char* text;
  };
  // 1000.9 gives 1000, not 1001. 120,000 / 1.5e-6 is 8e10, and 1e300 / 1e-300 overflows to
  // infinity; both end at the limit. A zero closure and a NaN length share the ratio 0, and only
  // the texts tell them apart.
  const Case cases[] = {
      {1000.9, 1.0, 1000, "1 : 1000"},
      {10000.0 * kFoot, 1.5e-6, kMaxPrecisionRatio, "1 : 999999999"},  // past 32 bits
      {1e300, 1e-300, kMaxPrecisionRatio, "1 : 999999999"},
      {500.0, 0.0, 0, "perfect"},
      {nan, 1.0, 0, "1 : 0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PrecisionRatio(c.length, c.closure), c.ratio) << c.length << " " << c.closure;
    EXPECT_EQ(PrecisionRatioText(c.length, c.closure), QString::fromLatin1(c.text));
  }
  // A 10,000 ft traverse closing 1.5e-6 inches off.
  const std::vector<TraverseLeg> legs = LegsThrough({{0, 0}, {5000, 0}, {5000, 5000}});
  CFPoint closing = legs.back().end;
  closing.x += 1.5e-6;
  EXPECT_EQ(MeasureMisclosure(legs, closing).ratio, kMaxPrecisionRatio);
}

}  // namespace traverse_adjustment_test
