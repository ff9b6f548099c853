// Bearing and curve labels: the texts and placements (point, angle, flip)
// of lines every 22.5 degrees on both sides, the angle rule, floating and
// sliding, and the curve label of arcs of 10, 90 and 270 degrees.
#include "survey/BearingLabelLayout.h"
#include "survey/BearingSegmentLabel.h"

#include "config/CConfiguration.h"
#include "entities/CArc.h"
#include "geometry/CFPoint.h"
#include "support/QStringPrinter.h"
#include "support/SettingsSnapshot.h"

#include <gtest/gtest.h>

#include <cmath>

namespace bearing_label_layout_test {

constexpr double kDeg = 57.29577951308232;

class BearingLabelLayoutTest : public testing::Test {
protected:
  BearingLabelLayoutTest() {
    Settings& s = *GetSettingValues();
    s.Unit = 2;  // feet
    s.UnitScale = 1.0;
    s.DecimalMode = 1;
    s.DecimalValue = 2;
    s.ShowUnits = 1;
    s.BearingBaseAngle = 90.0 / kDeg;
    s.BearingLabelSpaces = 1;
    s.BearingLeadingZero = 1;
    s.ShowBearingTenths = 0;
    s.BearingLabelMode = 0;
    s.BearingTopLabelFormat = 3;
    s.BearingBottomLabelFormat = 0;
    s.UseConversionFactorForBL = 0;
    s.BearingConversionFactor = 1.0;
    s.ArcLabel = QStringLiteral("Arc");
    s.DeltaAngleLabel = QStringLiteral("Delta Angle");
    s.ChordLabel = QStringLiteral("Chord");
    s.ChBearingLabel = QStringLiteral("Ch Bearing");
    s.RadiusLabel = QStringLiteral("Radius");
    s.TangentLabel = QStringLiteral("Tangent");
    s.ArcLabelDelimiter = QStringLiteral("=");
    s.ArcOrder = 1;
    s.DeltaAngleOrder = 2;
    s.ChordOrder = 3;
    s.ChBearingOrder = 4;
    s.RadiusOrder = 5;
    s.TangentOrder = 6;
    s.ShowArcLabel = s.ShowDeltaAngle = s.ShowChord = s.ShowChBearing = s.ShowRadius = s.ShowTangent = 1;
  }
  SettingsSnapshot m_snapshot;
};

CFPoint Along(double degrees, double length) {
  // Rounded so that quarter directions are exact.
  return CFPoint(std::round(length * std::cos(degrees / kDeg) * 1e9) / 1e9,
                 std::round(length * std::sin(degrees / kDeg) * 1e9) / 1e9);
}

BearingLabelInput LineInput(double degrees, double cursorLeft) {
  BearingLabelInput in;
  in.p1 = CFPoint(0, 0);
  in.p2 = Along(degrees, 1200.0);
  const CFPoint mid(in.p2.x / 2.0, in.p2.y / 2.0);
  in.foot = mid;
  in.cursor = CFPoint(mid.x + cursorLeft * std::cos((degrees + 90.0) / kDeg),
                      mid.y + cursorLeft * std::sin((degrees + 90.0) / kDeg));
  in.cursorDistance = std::fabs(cursorLeft);
  in.height = 10.0;
  in.offset = 5.0;
  return in;
}

// Signed offset of a point to the left of the line, and its place along it.
void InLineFrame(const BearingLabelInput& in, const CFPoint& p, double& left, double& along) {
  const double length = PointDistance(in.p1, in.p2);
  const double ux = (in.p2.x - in.p1.x) / length;
  const double uy = (in.p2.y - in.p1.y) / length;
  left = -uy * (p.x - in.p1.x) + ux * (p.y - in.p1.y);
  along = ux * (p.x - in.p1.x) + uy * (p.y - in.p1.y);
}

TEST_F(BearingLabelLayoutTest, SixteenDirectionsOnBothSides) {
  const struct {
    double direction;
    const char* bearing;
    double reading;
    bool flipped;
  } golden[] = {
      {0.0, "N 90\u00B000'00\"E", 0.0, false},      {22.5, "N 67\u00B030'00\"E", 22.5, false},
      {45.0, "N 45\u00B000'00\"E", 45.0, false},    {67.5, "N 22\u00B030'00\"E", 67.5, false},
      {90.0, "N 00\u00B000'00\"E", 90.0, false},    {112.5, "N 22\u00B030'00\"W", 292.5, true},
      {135.0, "N 45\u00B000'00\"W", 315.0, true},   {157.5, "N 67\u00B030'00\"W", 337.5, true},
      {180.0, "N 90\u00B000'00\"W", 0.0, true},     {202.5, "S 67\u00B030'00\"W", 22.5, true},
      {225.0, "S 45\u00B000'00\"W", 45.0, true},    {247.5, "S 22\u00B030'00\"W", 67.5, true},
      {270.0, "S 00\u00B000'00\"W", 270.0, false},  {292.5, "S 22\u00B030'00\"E", 292.5, false},
      {315.0, "S 45\u00B000'00\"E", 315.0, false},  {337.5, "S 67\u00B030'00\"E", 337.5, false},
  };
  for (const auto& g : golden) {
    for (const double cursorLeft : {30.0, -30.0}) {
      SCOPED_TRACE(testing::Message() << g.direction << " cursor left " << cursorLeft);
      const BearingLabelInput in = LineInput(g.direction, cursorLeft);
      QString top;
      QString bottom;
      BuildBearingLabelTexts(in.p1, in.p2, top, bottom);
      EXPECT_EQ(top, QString::fromUtf8(g.bearing));
      EXPECT_TRUE(bottom.isEmpty());
      const BearingLabelPlacement placed = LayoutBearingLabel(in);
      EXPECT_FALSE(placed.floating);
      EXPECT_FALSE(placed.sliding);
      EXPECT_EQ(placed.flipped, g.flipped);
      EXPECT_NEAR(placed.readingAngle * kDeg, g.reading, 1e-9);
      // On the cursor's side, at the midpoint; a turned text hangs from its
      // baseline on the far side, so it stands off by the offset plus h.
      double left = 0.0;
      double along = 0.0;
      InLineFrame(in, placed.labelPoint, left, along);
      const bool reads = (cursorLeft > 0) != g.flipped;  // baseline nearest the line
      EXPECT_NEAR(std::fabs(left), reads ? 5.0 : 15.0, 1e-9);
      EXPECT_EQ(left > 0, cursorLeft > 0);
      EXPECT_NEAR(along, 600.0, 1e-9);
    }
  }
}

TEST_F(BearingLabelLayoutTest, AngleRuleTurnsOnlyPastItsQuarter) {
  const struct {
    double direction;
    double rule;
    bool flipped;
    double reading;
  } cases[] = {
      {95.0, 10.0, false, 95.0}, {105.0, 10.0, true, 285.0}, {100.0, 0.0, true, 280.0},
      {200.0, 0.0, true, 20.0},  {90.0, 0.0, false, 90.0},   {270.0, 0.0, false, 270.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.direction);
    bool flipped = !c.flipped;
    const double reading = LabelReadingAngle(CFPoint(0, 0), Along(c.direction, 100.0), c.rule / kDeg, &flipped);
    EXPECT_EQ(flipped, c.flipped);
    EXPECT_NEAR(reading * kDeg, c.reading, 1e-9);
  }
}

TEST_F(BearingLabelLayoutTest, FloatsWithCtrlOrFarAndSlidesAlongTheLine) {
  BearingLabelInput in = LineInput(0.0, 30.0);
  in.rotation = 3.14159265358979323846 / 2.0;
  // Near the line without Ctrl the wheel's rotation is dropped.
  EXPECT_NEAR(LayoutBearingLabel(in).readingAngle, 0.0, 1e-12);
  in.ctrl = true;
  BearingLabelPlacement placed = LayoutBearingLabel(in);
  EXPECT_TRUE(placed.floating);
  EXPECT_NEAR(placed.readingAngle * kDeg, 90.0, 1e-9);
  EXPECT_EQ(placed.labelPoint, in.cursor);
  // Four quarter turns read as none.
  in.rotation = 4 * in.rotation;
  EXPECT_NEAR(std::fmod(LayoutBearingLabel(in).readingAngle * kDeg + 1e-9, 360.0), 0.0, 1e-6);
  in.rotation = 0.0;
  in.ctrl = false;
  in.cursorDistance = 101.0;  // beyond 10 h
  EXPECT_TRUE(LayoutBearingLabel(in).floating);

  // Sliding: 100 units from the midpoint, the label follows the foot point.
  in = LineInput(0.0, 30.0);
  in.foot = CFPoint(700.0, 0.0);
  in.cursor = CFPoint(700.0, 30.0);
  placed = LayoutBearingLabel(in);
  EXPECT_TRUE(placed.sliding);
  EXPECT_NEAR(placed.labelPoint.x, 700.0, 1e-9);
  EXPECT_NEAR(placed.labelPoint.y, 5.0, 1e-9);
  EXPECT_NEAR(placed.bottomPoint.x, 700.0, 1e-9);
  // Not before the cursor came near the midpoint, and never when embedded.
  in.approached = false;
  EXPECT_FALSE(LayoutBearingLabel(in).sliding);
  in.approached = true;
  in.embedded = true;
  EXPECT_FALSE(LayoutBearingLabel(in).sliding);
  // A split label always slides; two-text formats stay above.
  in = LineInput(0.0, -30.0);
  in.split = true;
  EXPECT_TRUE(LayoutBearingLabel(in).sliding);
  in.split = false;
  in.twoTextFormat = true;
  EXPECT_EQ(LayoutBearingLabel(in).side, 0.0);
  EXPECT_GT(LayoutBearingLabel(in).labelPoint.y, 0.0);
  EXPECT_LT(LayoutBearingLabel(in).bottomPoint.y, 0.0);
}

CurveLabelValues ArcOf(double degrees) {
  // Radius 100 ft about the origin, counter-clockwise from the +x axis.
  const CFPoint start(1200.0, 0.0);
  const CFPoint end = Along(degrees, 1200.0);
  CArc arc(start, Along(degrees / 2.0, 1200.0), end, 0, 0, 0, 0);
  CurveLabelValues v;
  v.p1 = start;
  v.p2 = end;
  double chord = 0.0;
  arc.GetCurveData(v.delta, v.radius, v.length, v.tangent, chord);
  return v;
}

TEST_F(BearingLabelLayoutTest, CurveLabelsOfThreeArcs) {
  const struct {
    double degrees;
    const char* label;
  } golden[] = {
      {10.0,
       "Arc=17.45'\r\nDelta Angle=10\u00B000'00\"\r\nChord=17.43'\r\nCh Bearing=N 05\u00B000'00\"W\r\n"
       "Radius=100.00'\r\nTangent=8.75'\r\n"},
      {90.0,
       "Arc=157.08'\r\nDelta Angle=90\u00B000'00\"\r\nChord=141.42'\r\nCh Bearing=N 45\u00B000'00\"W\r\n"
       "Radius=100.00'\r\nTangent=100.00'\r\n"},
      {270.0,
       "Arc=471.24'\r\nDelta Angle=270\u00B000'00\"\r\nChord=141.42'\r\nCh Bearing=S 45\u00B000'00\"W\r\n"
       "Radius=100.00'\r\nTangent=N/A\r\n"},
  };
  for (const auto& g : golden) {
    SCOPED_TRACE(g.degrees);
    EXPECT_EQ(BuildCurveLabelText(ArcOf(g.degrees), false), QString::fromUtf8(g.label));
  }
}

TEST_F(BearingLabelLayoutTest, CurveLabelOrderShowFlagsAndFactor) {
  Settings& s = *GetSettingValues();
  const CurveLabelValues arc = ArcOf(90.0);
  // Equal orders fall back on the captions; hidden items are left out.
  s.ArcOrder = 3;
  s.ChordOrder = 3;
  s.ShowDeltaAngle = 0;
  s.ShowChBearing = 0;
  s.ShowTangent = 0;
  s.ArcLabelDelimiter = QString();
  EXPECT_EQ(BuildCurveLabelText(arc, false), QStringLiteral("Arc157.08'\r\nChord141.42'\r\nRadius100.00'\r\n"));
  // The factor multiplies lengths only, and not in an embedded command.
  s.UseConversionFactorForBL = 1;
  s.BearingConversionFactor = 0.5;
  EXPECT_EQ(BuildCurveLabelText(arc, false), QStringLiteral("Arc78.54'\r\nChord70.71'\r\nRadius50.00'\r\n"));
  EXPECT_EQ(BuildCurveLabelText(arc, true), QStringLiteral("Arc157.08'\r\nChord141.42'\r\nRadius100.00'\r\n"));
  s.ShowArcLabel = s.ShowChord = s.ShowRadius = 0;
  EXPECT_TRUE(BuildCurveLabelText(arc, false).isEmpty());
}

}  // namespace bearing_label_layout_test
