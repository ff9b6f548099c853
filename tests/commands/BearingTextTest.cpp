// Bearings, quadrant and turning codes, converted distances and the small
// text tests of survey entries.
#include "commands/BearingText.h"

#include "commands/CCommand.h"

#include "config/CConfiguration.h"
#include "config/LengthUnits.h"
#include "geometry/GeomConstants.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

double Deg(double degrees) {
  return degrees * kPi / 180.0;
}

// Holds the bearing settings a case changes and puts them back.
struct BearingTextTest : ::testing::Test {
  // Members initialise in declaration order, before the constructor body runs, so the constants
  // below capture the settings as they were before the case. This reference must stay the first
  // member because the others read through it.
  CConfiguration& c = *GetConfiguration();
  const int ccw = c.AngleDirectionCCW;
  const double base = c.BearingBaseAngle;
  const double reference = c.BearingReferenceAngle;
  const int useReference = c.UseRefAngle;
  const double factor = c.BearingConversionFactor;
  const int entry = c.BearingAngleEntry;

  // Each test gets a fresh fixture and so starts from the same state: counter-clockwise, both base
  // and reference angle at north (90 degrees), the reference switched off and a factor of 1 that
  // leaves converted distances as typed.
  BearingTextTest() {
    c.AngleDirectionCCW = 1;
    c.BearingBaseAngle = Deg(90.0);
    c.BearingReferenceAngle = Deg(90.0);
    c.UseRefAngle = 0;
    c.BearingConversionFactor = 1.0;
    c.BearingAngleEntry = 0;
  }
  // Runs after every case, also when a fatal assertion has left the test body early, so changed
  // settings do not leak into later tests through the configuration object, which outlives the
  // fixture.
  ~BearingTextTest() override {
    c.AngleDirectionCCW = ccw;
    c.BearingBaseAngle = base;
    c.BearingReferenceAngle = reference;
    c.UseRefAngle = useReference;
    c.BearingConversionFactor = factor;
    c.BearingAngleEntry = entry;
  }
};

TEST_F(BearingTextTest, ReadsBearingsAndTurnedAngles) {
  // How long "100" is depends on the length parser, so expected points are stated as multiples of
  // this value. The check above zero matters: with a length of 0 every row would expect an unmoved
  // point and prove nothing.
  const double d100 = ParseDistance(QStringLiteral("100"));
  ASSERT_GT(d100, 0.0);
  struct Case {
    const char* text;
    double referenceDegrees;  // turned angles measure from here
    int directionCcw;
    double factor;
    double cadDegrees;  // expected direction
    double distance;    // expected length, in units of "100"
  };
  // Quadrant bearings are measured from north (90) or south (270). N45.3000E is 45.5 degrees
  // towards east, so 90 - 45.5 = 44.5; S30W gives 270 - 30 = 240 and N10W gives 90 + 10 = 100.
  // Turned angles start from the reference: 225 clockwise from 90 is -135, which is stored as 225.
  const Case cases[] = {
      {"N45.3000E 100", 90, 1, 1, 44.5, 1},  // 45 degrees 30 minutes east of north
      {"45.3000-1 100", 90, 1, 1, 44.5, 1},  // the quadrant as a code
      {"ne45.3000 100", 90, 1, 1, 44.5, 1},  // letters together in front
      {"S30W 100", 90, 1, 1, 240, 1},
      {"30-2 100", 90, 1, 1, 300, 1},       // south 30 east
      {"N10W C100", 90, 1, 0.5, 100, 0.5},  // a converted distance
      {"30-7", 0, 0, 1, 30, 0},             // counter-clockwise whatever the setting
      {"30-6 100", 0, 1, 1, 330, 1},        // clockwise whatever the setting
      {"225 100", 90, 0, 1, 225, 1},        // azimuth 225 turned clockwise from north
      {"225-7 100", 90, 0, 1, 315, 1},
      {"225-6 100", 90, 1, 1, 225, 1},
      {"30 100", 90, 0, 1, 60, 1},  // clockwise by the setting
      {"30 100", 90, 1, 1, 120, 1},
      {"100g 100", 0, 1, 1, 90, 1},  // grads
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.text);
    // The fixture leaves the reference angle off; it is switched on here so that the angle each
    // row gives is in force during the parse.
    c.UseRefAngle = 1;
    c.BearingReferenceAngle = Deg(k.referenceDegrees);
    c.AngleDirectionCCW = k.directionCcw;
    c.BearingConversionFactor = k.factor;
    // Starts away from the origin, so the parse has to add the offset to the point it receives.
    // The row "30-7" has no distance: it still succeeds, and its point stays at (10, 20).
    CFPoint point(10.0, 20.0);
    // No expected direction is negative, so a parse that succeeds without writing the angle fails
    // the comparison below.
    double radians = -1.0;
    // A refused text ends the whole test here, so the rows after it are not tried; the trace names
    // the row that stopped it.
    ASSERT_TRUE(ParseBearingDistance(QString::fromLatin1(k.text), point, radians));
    EXPECT_NEAR(radians, Deg(k.cadDegrees), 1e-9);
    EXPECT_NEAR(point.x, 10.0 + k.distance * d100 * std::cos(Deg(k.cadDegrees)), 1e-9);
    EXPECT_NEAR(point.y, 20.0 + k.distance * d100 * std::sin(Deg(k.cadDegrees)), 1e-9);
  }
}

TEST_F(BearingTextTest, TextsThatCannotBeSplitChangeNothing) {
  // Dashes between degrees, minutes and seconds hold no quadrant codes.
  for (const char* text : {"", "   ", "30", "N45-30-15E 100", "N45-30-15E", "S10-30W 5"}) {
    // Both outputs start with recognisable values and are compared exactly afterwards. 7.0 is more
    // than a full turn (about 6.28), so no angle within one turn could be mistaken for it.
    CFPoint point(1.0, 2.0);
    double radians = 7.0;
    EXPECT_FALSE(ParseBearingDistance(QString::fromLatin1(text), point, radians)) << text;
    EXPECT_EQ(point, CFPoint(1.0, 2.0)) << text;
    EXPECT_EQ(radians, 7.0) << text;
  }
}

// The optional last argument is judged apart from the return value, which is ignored here. A typed
// distance of 0 counts as a value that was read, while a missing field or one that is not a number
// does not.
TEST_F(BearingTextTest, SaysWhetherBothFieldsHeldValues) {
  struct Case {
    const char* text;
    bool read;
  };
  const Case cases[] = {
      {"N45.3000E 100", true}, {"45-1 100", true},  {"30 100", true},     {"N10W C100", true},
      {"N45E 0", true},        {"N45E", false},     {"N45E abc", false},  {"hello 100", false},
      {"30 world", false},     {"45-1 xyz", false}, {"30-6 100", true},   {"100g 100", true},
  };
  for (const Case& k : cases) {
    CFPoint point(0.0, 0.0);
    double radians = 0.0;
    // Starts as the opposite of the expected answer, so the function has to write the flag for
    // every text, including those it cannot read.
    bool read = !k.read;
    ParseBearingDistance(QString::fromLatin1(k.text), point, radians, &read);
    EXPECT_EQ(read, k.read) << k.text;
  }
}

// Compass letters, a quadrant or turning code after a dash, or a second field make a text a
// bearing. A leading minus is only a sign, and colons, repeated dots or backticks only separate
// the parts of one angle.
TEST_F(BearingTextTest, TellsBearingsFromAngles) {
  struct Case {
    const char* text;
    bool bearing;
  };
  const Case cases[] = {
      {"", false},    {"N45E 100", true},  {"45.5", false},     {"-45", false},   {"45-1 100", true},
      {"30-7", true}, {"45:30:00", false}, {"45.30.00", false}, {"45 100", true}, {"45`30`", false},
  };
  for (const Case& k : cases)
    EXPECT_EQ(LooksLikeBearing(QString::fromLatin1(k.text)), k.bearing) << k.text;

  EXPECT_TRUE(HasTrailingNumber(QStringLiteral("N45E 100")));
  // A trailing 0 counts as no number here, unlike in ParseBearingDistance, where the same text
  // reports both fields as read.
  EXPECT_FALSE(HasTrailingNumber(QStringLiteral("N45E 0")));
  EXPECT_FALSE(HasTrailingNumber(QStringLiteral("N45E")));
  // The text has to begin with N or S in either case and go on with digits: "NE" has no digits and
  // "E10N" begins with the wrong letter.
  EXPECT_TRUE(IsBearingStart(QStringLiteral("s10w")));
  EXPECT_FALSE(IsBearingStart(QStringLiteral("NE")));
  EXPECT_FALSE(IsBearingStart(QStringLiteral("E10N")));
}

// The first argument and the result are radians, the last argument is degrees. The first flag
// turns clockwise, the second counter-clockwise, and with neither the setting decides. Results
// wrap into one turn: 10 - 30 = -20 becomes 340, and 350 + 30 = 380 becomes 20.
TEST_F(BearingTextTest, AngleDirectionStaysWithinOneTurn) {
  EXPECT_NEAR(ApplyAngleDirection(Deg(90), false, false, 30), Deg(120), 1e-12);
  EXPECT_NEAR(ApplyAngleDirection(Deg(10), true, false, 30), Deg(340), 1e-12);
  EXPECT_NEAR(ApplyAngleDirection(Deg(350), false, true, 30), Deg(20), 1e-12);
  c.AngleDirectionCCW = 0;
  EXPECT_NEAR(ApplyAngleDirection(Deg(90), false, false, 30), Deg(60), 1e-12);
  EXPECT_NEAR(ApplyAngleDirection(Deg(90), true, true, 30), Deg(120), 1e-12);  // counter-clockwise wins
}

TEST_F(BearingTextTest, SmallTextHelpers) {
  QString text = QStringLiteral("45.3000-3");
  QString suffix = QStringLiteral("kept");
  EXPECT_TRUE(SplitQuadrantSuffix(suffix, text));
  EXPECT_EQ(text, QStringLiteral("45.3000"));
  EXPECT_EQ(suffix, QStringLiteral("-3"));
  text = QStringLiteral("45-8");
  // 8 is not a code, so the call must leave both strings alone. The suffix therefore still holds
  // "-3" from the successful call before it and is not cleared.
  EXPECT_FALSE(SplitQuadrantSuffix(suffix, text));
  EXPECT_EQ(text, QStringLiteral("45-8"));
  EXPECT_EQ(suffix, QStringLiteral("-3"));

  text = QStringLiteral("  c12.5");
  // Only the letter is removed, in place, and the leading blanks stay. The second call works on
  // the stripped text, finds no letter and returns false.
  EXPECT_TRUE(StripChainPrefix(text));
  EXPECT_EQ(text, QStringLiteral("  12.5"));
  EXPECT_FALSE(StripChainPrefix(text));

  EXPECT_TRUE(IsMetricUnitText(QStringLiteral("12 KM  ")));
  EXPECT_TRUE(IsMetricUnitText(QStringLiteral("3m")));
  EXPECT_FALSE(IsMetricUnitText(QStringLiteral("12'")));

  c.BearingConversionFactor = 0.25;
  EXPECT_DOUBLE_EQ(ApplyBearingConversion(8.0), 2.0);

  QString chain, arithmetic;
  SplitPointNumberText(QStringLiteral("12**15**18+5"), chain, arithmetic);
  EXPECT_EQ(chain, QStringLiteral("12**15**18"));
  EXPECT_EQ(arithmetic, QStringLiteral("+5"));
  // The second string still holds "+5" from the call before, so this also shows that it is emptied
  // when the text has no arithmetic. Double asterisks belong to the chain and do not start the
  // arithmetic.
  SplitPointNumberText(QStringLiteral("12**15"), chain, arithmetic);
  EXPECT_EQ(chain, QStringLiteral("12**15"));
  EXPECT_TRUE(arithmetic.isEmpty());
}

// Values are packed as degrees, then two digits of minutes and two of seconds, so carries happen
// at 60 and not at 100. In 359.5960 the 60 seconds make minute 60, which makes degree 360, which
// becomes 0.
TEST_F(BearingTextTest, DmsValuesCarryAndWrap) {
  struct Case {
    double value, rounded;
  };
  const Case cases[] = {
      {45.3015, 45.3015},     // 45 degrees 30 minutes 15 seconds stays
      {45.3060, 45.3100},     // 60 seconds carry into a minute
      {45.5960, 46.0000},     // ... and 60 minutes into a degree
      {359.5960, 0.0},        // 360 degrees wrap to 0
      {10.201550, 10.20155},  // hundredths of a second kept
  };
  // A hundredth of a second is the sixth decimal place (0.000001), so a tolerance of 1e-9 still
  // notices one that is lost.
  for (const Case& k : cases)
    EXPECT_NEAR(RoundDmsValue(k.value), k.rounded, 1e-9) << k.value;
}

}  // namespace

namespace {

// Overrides nothing, so the answers tested below are those of the base class.
class AngleReadingCommand : public CCommand {};

TEST_F(BearingTextTest, CommandReadsBearingsOrAngles) {
  AngleReadingCommand command;
  struct Case {
    const char* text;
    int answer;
    double degrees;
    int turn;  // GetAngleWithTurnSuffix: -1 refused, 0 counter-clockwise, 1 clockwise
  };
  const Case cases[] = {
      {"N45E 100", 1, 45, -1}, {"S45E", 1, 315, -1}, {"30", 1, 30, -1},
      {"12.5", 1, 12.5, -1},   {"30-7", 1, 30, 1},  // with the suffix: the rest is a plain angle
      {"40-6", 1, 40, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.text);
    const QString text = QString::fromLatin1(k.text);
    double degrees = -1.0;
    bool clockwise = false;
    if (k.turn < 0) {
      EXPECT_EQ(command.GetBearingOrAngleInput(text, degrees), k.answer);
      // Checked before the next call, because that call receives the same variable. South 45 east
      // is 270 + 45 = 315.
      EXPECT_NEAR(degrees, k.degrees, 1e-9);
      EXPECT_EQ(command.GetAngleWithTurnSuffix(text, degrees, clockwise), 0);
    } else {
      EXPECT_EQ(command.GetAngleWithTurnSuffix(text, degrees, clockwise), k.answer);
      EXPECT_NEAR(degrees, k.degrees, 1e-9);
      EXPECT_EQ(clockwise, k.turn == 1);
    }
  }
}

}  // namespace
