// The print stamp's text from its parts and the clock, and its place and
// size on the page.
#include "config/CConfiguration.h"
#include "print/PrintStamp.h"
#include "support/SettingsSnapshot.h"

#include <gtest/gtest.h>

#include <QDateTime>

namespace {

// Checks the print stamp in two halves: the text joined from its parts and a given time, and its
// height and position in device units. The text is tested once from bare parts and once through
// the shared settings, which decide whether a stamp is made at all. The fixed date of 5 March
// keeps day and month different, so a swapped order shows up in the expected text.
QDateTime At(int hour, int minute) {
  return QDateTime(QDate(2026, 3, 5), QTime(hour, minute));
}

TEST(PrintStamp, PartsJoinInTheirOrderWithTheTwelveHourClock) {
  struct Case {
    const char* name;
    PrintStampParts parts;
    QDateTime now;
    const char* expected;
  };
  // The separators belong to the parts, not to the joining: a date brings its leading space and
  // trailing dashes even when alone, and time followed by scale leaves two spaces. The hour drops
  // 12 only after noon, so 14:07 reads 02:07 PM while 00:30 stays 00:30 AM.
  const Case cases[] = {
      {"all parts, month first", {true, true, false, true, true}, At(14, 7),
       "C:/plans/lot.zqd -- 03/05/2026 -- 02:07 PM --  Scale 1 : 48"},
      {"day first", {false, false, true, false, false}, At(9, 0), " 05/03/2026 -- "},
      {"half past midnight", {false, false, false, true, false}, At(0, 30), "00:30 AM -- "},
      {"a quarter past noon", {false, false, false, true, false}, At(12, 15), "12:15 PM -- "},
      {"scale alone", {false, false, false, false, true}, At(8, 0), " Scale 1 : 48"},
      {"nothing", {}, At(8, 0), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ComposePrintStamp(c.parts, QStringLiteral("C:/plans/lot.zqd"), QStringLiteral("48"), c.now),
              QString::fromLatin1(c.expected));
  }
}

TEST(PrintStamp, SettingsDecideWhetherAndWhatIsStamped) {
  SettingsSnapshot keep;
  Settings& s = *GetSettingValues();
  s.StampFilename = 0;
  s.StampDateMDY = 0;
  s.StampDateDMY = 0;
  s.StampTime = 0;
  s.StampScale = 0;
  s.StampEnable = 1;
  // Enabled with every part off: nothing is printed.
  EXPECT_FALSE(IsPrintStampOn(s));
  EXPECT_EQ(BuildPrintStampText(s, QStringLiteral("a.zqd"), 48.0, At(1, 0)), QString());
  s.StampScale = 1;
  EXPECT_TRUE(IsPrintStampOn(s));
  EXPECT_EQ(BuildPrintStampText(s, QStringLiteral("a.zqd"), 12.5, At(1, 0)), QStringLiteral(" Scale 1 : 12.5"));
  s.StampEnable = 0;
  // The scale part is still on here, so the empty text comes from the main switch alone.
  EXPECT_EQ(BuildPrintStampText(s, QStringLiteral("a.zqd"), 48.0, At(1, 0)), QString());
  // The month-first switch wins over the day-first one.
  s.StampEnable = 1;
  s.StampScale = 0;
  s.StampDateMDY = 1;
  s.StampDateDMY = 1;
  EXPECT_EQ(BuildPrintStampText(s, QStringLiteral("a.zqd"), 1.0, At(1, 0)), QStringLiteral(" 03/05/2026 -- "));
}

TEST(PrintStamp, SizeLocationAndAdjustmentPlaceTheText) {
  struct Case {
    const char* name;
    int size;
    int location;
    double adjustX;
    double adjustY;
    // At 600 dpi the small text is 50 units high and its y is 6600 - 25 - 50 = 6525: the page
    // height less one and a half text heights. Adjustments are in inches, so 0.25 raises the text
    // by 150 units, while 0.0005 is under one unit and leaves x at 2550.
    PrintStampLayout expected;
  };
  // A 600 dpi letter page: 5100 by 6600 device units.
  const Case cases[] = {
      {"small at the bottom", 1, 0, 0.0, 0.0, {50, 2550, 6600 - 25 - 50, false}},
      {"extra large at the bottom", 4, 0, 0.0, 0.0, {100, 2550, 6600 - 50 - 100, false}},
      {"an unknown size is small", 9, 0, 0.0, 0.0, {50, 2550, 6525, false}},
      {"left side moved half an inch right", 1, 1, 0.5, 0.0, {50, 12 + 300, 6600, true}},
      {"medium, raised a quarter inch", 2, 0, 0.0005, 0.25, {66, 2550, 6600 - 33 - 66 - 150, false}},
  };
  SettingsSnapshot keep;
  Settings& s = *GetSettingValues();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    s.StampSize = c.size;
    s.StampLocation = c.location;
    s.StampAdjustX = c.adjustX;
    s.StampAdjustY = c.adjustY;
    const PrintStampLayout layout = PlacePrintStamp(s, 600, 5100, 6600);
    EXPECT_EQ(layout.height, c.expected.height);
    EXPECT_EQ(layout.x, c.expected.x);
    EXPECT_EQ(layout.y, c.expected.y);
    EXPECT_EQ(layout.leftSide, c.expected.leftSide);
  }
}

}  // namespace
