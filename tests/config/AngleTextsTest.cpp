// Angle texts in each style, bearing texts in mark and point form, with the
// carries of seconds, minutes and degrees, and acreage.
#include "config/AngleTexts.h"

#include "drawing/UnitSettingsScope.h"

#include <gtest/gtest.h>

namespace {

// Character 176 is the degree sign in Latin-1. The expected texts write it as '@', so the tables
// need no bytes outside ASCII.
const QString kDeg = QString(QChar(176));

// Latin-1 text with '@' standing for the degree sign.
QString WithDegree(const char* text) { return QString::fromLatin1(text).replace(QLatin1Char('@'), kDeg); }

TEST(AngleTextsTest, AngleInEachStyle) {
  struct Case {
    int style;  // AngularDegree
    // Only the decimal style shows these places, and the sign of the count is dropped: -3 with
    // 370.0 gives "10.000". In styles 0 and 2 the seconds stay whole although the count is 2.
    int places;
    // In decimal style 0 drops the zero before the point, so 0.5 gives ".50". With no places there
    // is nothing after the point, and the zero must stay.
    int leadingZeros;
    int tenths;  // ShowBearingTenths
    // Full turns are taken off, so 370 becomes 10, but a negative angle keeps its sign: -12.25
    // does not turn into 347.75.
    double degrees;
    // The mark matters in decimal style. Style 2 writes its own signs even where this is false.
    bool mark;
    const char* text;
  };
  const Case cases[] = {
      {1, 2, 1, 0, 45.5, true, "45.50@"},
      {1, 2, 1, 0, 45.5, false, "45.50"},
      {1, 2, 0, 0, 0.5, false, ".50"},
      {1, 0, 0, 0, 0.0, true, "0@"},  // a zero keeps its digit
      {1, -3, 1, 0, 370.0, false, "10.000"},
      {1, 2, 1, 0, 360.0, false, "0.00"},  // a full turn is no angle
      {1, 2, 0, 0, 360.0, true, ".00@"},
      {1, 2, 1, 0, -12.25, false, "-12.25"},
      {0, 2, 1, 0, -30.25, false, "-30:15:00"},
      {0, 2, 1, 0, 359.999999, false, "00:00:00"},  // seconds carry into minutes, degrees wrap
      {0, 2, 1, 0, 5.0 + 7.0 / 60.0 + 9.0 / 3600.0, false, "05:07:09"},
      {2, 2, 1, 0, 12.5, true, "12@30'00\""},
      {0, 2, 1, 1, 10.0 + 5.25 / 3600.0, false, "10:00:05.2"},
      {2, 2, 1, 1, 10.0 + 59.97 / 3600.0, false, "10@01'00.0\""},  // tenths round up into the seconds
      {0, 2, 1, 1, 12.0 + 5.0 / 60.0 + 9.0 / 3600.0, false, "12:05:09.0"},
  };
  for (const Case& item : cases) {
    SCOPED_TRACE(testing::Message() << "style " << item.style << ", " << item.degrees);
    // AngleToText takes only the angle and the mark, so the rest of each row has to reach it
    // through the settings.
    UnitSettingsScope settings;
    settings.c.AngularDegree = item.style;
    settings.c.DecimalValue = item.places;
    settings.c.LeadingZeros = item.leadingZeros;
    settings.c.ShowBearingTenths = item.tenths;
    EXPECT_EQ(AngleToText(item.degrees, item.mark), WithDegree(item.text));
  }
}

TEST(AngleTextsTest, DegreeSignRadiansAndDecimalDegrees) {
  UnitSettingsScope settings;
  // With this font the sign is character 248 instead of 176, so the font has to change again
  // before the next check can expect kDeg.
  settings.c.PromptFont = QStringLiteral("terminal");
  EXPECT_EQ(AngleToText(45.5, true), QStringLiteral("45.50") + QChar(248));
  settings.c.PromptFont = QStringLiteral("Courier");
  EXPECT_EQ(RadiansToAngleText(1.5707963267948966, true), QStringLiteral("90.00") + kDeg);
  EXPECT_EQ(RadiansToAngleTextAlt(-0.7853981633974483, false), QStringLiteral("-45.00"));
  EXPECT_EQ(RadiansToAngleText(2.0 * 3.141592653589793, false), QStringLiteral("0.00"));

  // Both values differ from the format expected below. The text still has four decimals and a "g",
  // and the settings must come out of the call unchanged.
  settings.c.AngularDegree = 0;
  settings.c.DecimalValue = 1;
  EXPECT_EQ(AngleToDecimalDegreesText(12.5), QStringLiteral("12.5000g"));
  EXPECT_EQ(settings.c.AngularDegree, 0);
  EXPECT_EQ(settings.c.DecimalValue, 1);
}

TEST(AngleTextsTest, Acres) {
  UnitSettingsScope settings;
  // An acre is 43560 square feet of 144 square inches each, so the area passed in is in square
  // inches.
  EXPECT_EQ(AcresText(43560.0 * 144.0), QStringLiteral("1.0000 Acres"));
  settings.c.DecimalValue = 6;
  EXPECT_EQ(AcresText(43560.0 * 144.0 / 4.0), QStringLiteral("0.250000 Acres"));
}

TEST(AngleTextsTest, Bearings) {
  struct Case {
    int tenths;       // ShowBearingTenths
    int leadingZero;  // BearingLeadingZero
    double degrees;
    // In mark form 2 puts a blank after every part, the last included, while 0 and 1 add none. In
    // point form both 1 and 2 give just the closing blank.
    int blankMode;
    bool pointForm;
    const char* text;
  };
  const double d12 = 12.0 + 5.0 / 60.0 + 9.0 / 3600.0;  // 12° 05' 09"
  const Case cases[] = {
      {0, 0, d12, 2, false, "12@ 05' 09\" "},
      {0, 0, d12, 0, false, "12@05'09\""},
      {0, 0, d12, 1, true, "12.05.09 "},
      {0, 1, 5.5, 1, false, "05@30'00\""},
      {0, 0, 5.5, 1, false, "5@30'00\""},
      {0, 0, -5.5, 1, false, "5@30'00\""},  // the magnitude
      {0, 0, 10.0 + 59.6 / 3600.0, 0, false, "10@01'00\""},  // over half a second rounds up
      {0, 0, 10.0 + 59.4 / 3600.0, 0, false, "10@00'59\""},
      {0, 0, 359.0 + 59.0 / 60.0 + 59.7 / 3600.0, 0, false, "0@00'00\""},
      {1, 0, 12.0 + 5.0 / 60.0 + 9.4 / 3600.0, 2, false, "12@ 05' 09.4\" "},
      {1, 0, 12.0 + 5.0 / 60.0 + 9.4 / 3600.0, 2, true, "12.05.09.4 "},
      {1, 0, d12, 0, false, "12@05'09.0\""},
      {1, 0, 12.0 + 5.0 / 60.0 + 9.97 / 3600.0, 0, false, "12@05'10.0\""},  // tenths round up into the seconds
  };
  for (const Case& item : cases) {
    SCOPED_TRACE(testing::Message() << item.degrees << " -> " << item.text);
    UnitSettingsScope settings;
    settings.c.ShowBearingTenths = item.tenths;
    settings.c.BearingLeadingZero = item.leadingZero;
    EXPECT_EQ(BearingAngleText(item.degrees, item.blankMode, item.pointForm), WithDegree(item.text));
    // Point form has a second entry point, which must agree with the flag on the general one.
    if (item.pointForm) {
      EXPECT_EQ(BearingAngleTextPoints(item.degrees, item.blankMode), WithDegree(item.text));
    }
  }
}

}  // namespace
