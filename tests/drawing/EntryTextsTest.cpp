// Typed value and point texts without a command: the zero test, ddd.mmss and
// degree-minute-second angles, quadrant codes, polar splits and coordinate lists.
#include "drawing/EntryTexts.h"

#include "drawing/UnitSettingsScope.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// Feeds typed texts straight to the parsers and checks both the answer and what happens to the
// output argument. The parsers build on each other: a polar text is split at its angle mark before
// its parts are evaluated, and a coordinate list is cut at its commas. Angles depend on the
// direction and base angle in the settings, so those tests set both before parsing. Where a text
// is refused, several tests preload the output to prove that it stays untouched.
constexpr double kPi = std::numbers::pi;

TEST(EntryTextsTest, ZeroTestAcceptsOnlyRealZeros) {
  UnitSettingsScope units;
  struct Case {
    const char* text;
    double value;
    bool accepted;
  };
  // The value is handed in beside the text because 0 alone is ambiguous: unreadable text such as
  // "abc" evaluates to 0 as well. A finite value other than 0 passes, infinity and NaN do not, and
  // for 0 the text decides.
  const Case cases[] = {
      {"0", 0.0, true},      {"0.0", 0.0, true},   {"-0", 0.0, true},  {"abc", 0.0, false},
      {"", 0.0, false},      {"$VAL", 0.0, true},  {"2*0", 0.0, false}, {"5", 5.0, true},
      {"1/0", INFINITY, false}, {"x", NAN, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsAcceptedValueText(QString::fromLatin1(c.text), c.value), c.accepted) << c.text;
}

TEST(EntryTextsTest, DmsAngleTexts) {
  UnitSettingsScope units;
  CTemp::Saver<int> ccw(&units.c.AngleDirectionCCW);
  CTemp::Saver<double> base(&units.c.BearingBaseAngle);
  units.c.AngleDirectionCCW = 1;
  units.c.BearingBaseAngle = 0.0;
  const AngleEntryMode decimal{false, false};
  const AngleEntryMode commandDms{true, false};
  const AngleEntryMode settingDms{true, true};
  struct Case {
    const char* text;
    AngleEntryMode mode;
    DmsAnswer answer;
    double degrees;
  };
  // In ddd.mmss form 45.3015 is 45 + 30/60 + 15/3600 = 45.50417, and further digits are decimals
  // of the second, so 45.30152 has 15.2 seconds. Short forms such as 45.30 are read only when the
  // setting asks for them. "-0:30:00" keeps its sign although its degrees are zero. The literal
  // with \xB0 is split because the digits after it would otherwise join the hex escape.
  const Case cases[] = {
      {"45.3015", commandDms, DmsAnswer::read, 45.5041666667},
      {"45.30152", commandDms, DmsAnswer::read, 45.5041666667 + 0.2 / 3600.0},
      {"45.30", settingDms, DmsAnswer::read, 45.5},
      {"45.30", commandDms, DmsAnswer::warnNotDms, 0.0},
      {"45.3", settingDms, DmsAnswer::read, 45.5},
      {"45.3", commandDms, DmsAnswer::notRead, 0.0},
      {"45.5", decimal, DmsAnswer::notRead, 0.0},
      {"45:30:15", decimal, DmsAnswer::read, 45.5041666667},
      {"-45:30", decimal, DmsAnswer::read, -45.5},
      {"-0:30:00", decimal, DmsAnswer::read, -0.5},
      {"45.30.15", decimal, DmsAnswer::read, 45.5041666667},
      {"45.30.15.5", decimal, DmsAnswer::read, 45.5041666667 + 5.0 / 36000.0},
      {"45\xB0" "30'15\"", decimal, DmsAnswer::read, 45.5041666667},
      {"a:b", decimal, DmsAnswer::notRead, 0.0},
      {"45.x.15", decimal, DmsAnswer::notRead, 0.0},
  };
  for (const Case& c : cases) {
    // A value no case can produce, which shows that the output is left alone unless the answer is
    // read.
    double degrees = -999.0;
    const DmsAnswer answer = ParseDmsAngleText(QString::fromLatin1(c.text), degrees, c.mode);
    EXPECT_EQ(answer, c.answer) << c.text;
    if (c.answer == DmsAnswer::read) {
      EXPECT_NEAR(degrees, c.degrees, 1e-9) << c.text;
    } else {
      EXPECT_EQ(degrees, -999.0) << c.text;
    }
  }
}

TEST(EntryTextsTest, QuadrantCodesFollowTheBaseAngle) {
  UnitSettingsScope units;
  CTemp::Saver<int> ccw(&units.c.AngleDirectionCCW);
  CTemp::Saver<double> base(&units.c.BearingBaseAngle);
  units.c.AngleDirectionCCW = 1;
  units.c.BearingBaseAngle = kPi / 2.0;
  double degrees = 0.0;
  // The suffix -1 marks the north-east quadrant: 45.5 degrees clockwise from north is 90 - 45.5 =
  // 44.5.
  ASSERT_EQ(ParseDmsAngleText(QStringLiteral("45:30:00-1"), degrees, {}), DmsAnswer::read);
  EXPECT_NEAR(degrees, 44.5, 1e-9);

  units.c.BearingBaseAngle = 0.0;
  // The bearing turned into the drawing's angle, less the quarter turn the base angle adds back.
  EXPECT_NEAR(ConvertQuadrantAngle(QStringLiteral("NE"), 30.0), 330.0 * kPi / 180.0, 1e-12);
  // The code -4 is north-west: 90 + 30 = 120, less the quarter turn, leaves 30 degrees.
  EXPECT_NEAR(ConvertQuadrantAngle(QStringLiteral("-4"), 30.0), kPi / 6.0, 1e-12);
  // South-east is 270 + 30 = 300 and south-west, code -3, is 270 - 30 = 240, each less 90.
  EXPECT_NEAR(ConvertQuadrantAngle(QStringLiteral("SE"), 30.0), 300.0 * kPi / 180.0 - kPi / 2.0, 1e-12);
  EXPECT_NEAR(ConvertQuadrantAngle(QStringLiteral("-3"), 30.0), 240.0 * kPi / 180.0 - kPi / 2.0, 1e-12);
  // A plain angle turns clockwise when counter-clockwise is off, and wraps into [0, 2 pi).
  units.c.AngleDirectionCCW = 0;
  EXPECT_NEAR(ConvertQuadrantAngle(QString(), 90.0), 1.5 * kPi, 1e-12);
}

TEST(EntryTextsTest, PolarSplits) {
  struct Case {
    const char* text;
    int answer;
    const char* distance;
    const char* angle;
  };
  // Answer 1 means both parts were found, 2 that no distance number stands before the mark, and 0
  // that there is no angle mark at all. A leading "@" is kept as the distance text, and in
  // "<45,10" the angle comes first, with the comma ending it.
  const Case cases[] = {
      {"10<45", 1, "10", "45"},      {"10`45", 1, "10", "45"},   {"<45,10", 1, "10", "45"},
      {"10,<45", 1, "10", "45"},     {"<45", 2, "", "45"},       {"`45", 2, "", "45"},
      {"@<30", 2, "@", "30"},        {"10,20", 0, "", ""},       {"", 0, "", ""},
      {"<", 2, "", ""},
  };
  for (const Case& c : cases) {
    QString distance, angle;
    EXPECT_EQ(SplitPolarText(QString::fromLatin1(c.text), distance, angle), c.answer) << c.text;
    if (c.answer != 0) {
      EXPECT_EQ(distance, QString::fromLatin1(c.distance)) << c.text;
      EXPECT_EQ(angle, QString::fromLatin1(c.angle)) << c.text;
    }
  }
}

TEST(EntryTextsTest, PolarTextRefusesBadParts) {
  UnitSettingsScope units;
  CFPoint out(7.0, 7.0);
  EXPECT_EQ(ParseDistanceAngleText(QStringLiteral("10<45"), out, {}), 1);
  // The result is not a position: x holds the distance and y the angle in degrees.
  EXPECT_EQ(out, CFPoint(10.0, 45.0));
  out = CFPoint(7.0, 7.0);
  // One bad part refuses the whole text. 1e999 is well formed but overflows a double, so it is
  // refused as well.
  for (const char* bad : {"abc<45", "10<abc", "10<(", "1e999<5"}) {
    EXPECT_EQ(ParseDistanceAngleText(QString::fromLatin1(bad), out, {}), -1) << bad;
    EXPECT_EQ(out, CFPoint(7.0, 7.0)) << bad;
  }
  // A zero angle is a real angle.
  EXPECT_EQ(ParseDistanceAngleText(QStringLiteral("10<0"), out, {}), 1);
  // Distance 10 at angle 0 from (1, 1) ends at (11, 1).
  const CFPoint east = PolarPoint(CFPoint(1.0, 1.0), out.x, out.y);
  EXPECT_NEAR(east.x, 11.0, 1e-12);
  EXPECT_NEAR(east.y, 1.0, 1e-12);
}

TEST(EntryTextsTest, CoordinateLists) {
  UnitSettingsScope units;
  struct Case {
    const char* text;
    CoordinateList answer;
    double x;
    double y;
  };
  // Empty fields are skipped, so ",3,,4" is the pair 3 and 4, while a list of nothing but empty
  // fields is refused. Feet and inches become inches: 1'6" is 12 + 6 = 18. A typed 0 counts as a
  // value.
  const Case cases[] = {
      {"3,4", CoordinateList::pairs, 3.0, 4.0},
      {"3,4,5,6", CoordinateList::pairs, 3.0, 4.0},
      {",3,,4", CoordinateList::pairs, 3.0, 4.0},
      {"0,4", CoordinateList::pairs, 0.0, 4.0},
      {"1'6\",2", CoordinateList::pairs, 18.0, 2.0},
      {"5", CoordinateList::loneX, 5.0, 0.0},
      {"abc,4", CoordinateList::refused, 0, 0},
      {"3,abc", CoordinateList::refused, 0, 0},
      {",", CoordinateList::refused, 0, 0},
      {"1e999,4", CoordinateList::refused, 0, 0},
  };
  for (const Case& c : cases) {
    std::vector<CFPoint> points;
    EXPECT_EQ(ParseCoordinateListText(QString::fromLatin1(c.text), points), c.answer) << c.text;
    if (c.answer != CoordinateList::refused) {
      ASSERT_FALSE(points.empty()) << c.text;
      // Checks the first point only; for "3,4,5,6" the second pair is not compared.
      EXPECT_EQ(points.front(), CFPoint(c.x, c.y)) << c.text;
    }
  }
  // A value left over refuses the list but stays as a point with y 0.
  std::vector<CFPoint> leftOver;
  EXPECT_EQ(ParseCoordinateListText(QStringLiteral("1,2,3"), leftOver), CoordinateList::leftOver);
  EXPECT_EQ(leftOver, (std::vector<CFPoint>{CFPoint(1.0, 2.0), CFPoint(3.0, 0.0)}));

  CFPoint offset(9.0, 9.0);
  // The relative form takes exactly one pair and needs the leading "@", so a third value, a lone
  // value and a pair without the mark are all refused.
  EXPECT_FALSE(ParseRelativeCoordinatesText(QStringLiteral("@2,-3,4"), offset));
  EXPECT_TRUE(ParseRelativeCoordinatesText(QStringLiteral("@2,-3"), offset));
  EXPECT_EQ(offset, CFPoint(2.0, -3.0));
  EXPECT_FALSE(ParseRelativeCoordinatesText(QStringLiteral("@2"), offset));
  EXPECT_FALSE(ParseRelativeCoordinatesText(QStringLiteral("2,3"), offset));

  Point3D point{};
  EXPECT_TRUE(ParseXYZText(QStringLiteral("1,2,3"), point));
  EXPECT_EQ(point, MakePoint3D(1.0, 2.0, 3.0));
  EXPECT_FALSE(ParseXYZText(QStringLiteral("1,2"), point));
  EXPECT_FALSE(ParseXYZText(QStringLiteral("1,x,3"), point));
}

TEST(EntryTextsTest, DirectDistanceFollowsTheCursor) {
  // The cursor gives only the direction. It lies 7 away here, but the point lands at the typed
  // distance, 2 + 5 = 7.
  const CFPoint east = DirectDistancePoint(CFPoint(2.0, 3.0), CFPoint(9.0, 3.0), 5.0);
  EXPECT_NEAR(east.x, 7.0, 1e-12);
  EXPECT_NEAR(east.y, 3.0, 1e-12);
  // This cursor lies towards smaller y, so the result is 3 - 5 = -2, beyond the cursor itself.
  const CFPoint north = DirectDistancePoint(CFPoint(2.0, 3.0), CFPoint(2.0, -1.0), 5.0);
  EXPECT_NEAR(north.x, 2.0, 1e-12);
  EXPECT_NEAR(north.y, -2.0, 1e-12);
  // The cursor on the last point: east.
  EXPECT_EQ(DirectDistancePoint(CFPoint(1.0, 1.0), CFPoint(1.0, 1.0), 2.0), CFPoint(3.0, 1.0));
}

}  // namespace
