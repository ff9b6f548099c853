// Date and time texts on a set clock: names, 12-hour parts, stamps, day counts
// across years, the update schedule in the registry, and the stopwatch.
#include "util/DateTime.h"

#include "platform/Registry.h"
#include "util/RegistryValues.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

namespace {

// Sets the clock while it lives.
class ClockScope {
public:
  // SetNowFunction hands back the function it replaces, which the destructor reinstates. Nested
  // scopes therefore unwind in order, and an inner clock gives way to the outer one.
  explicit ClockScope(const QDateTime& now) : m_previous(SetNowFunction([now] { return now; })) {}
  ~ClockScope() { SetNowFunction(m_previous); }
  // A copy would reinstate the previous clock a second time, possibly after another scope had set
  // its own.
  ClockScope(const ClockScope&) = delete;
  ClockScope& operator=(const ClockScope&) = delete;

private:
  NowFn m_previous;
};

// Noon by default, for tests where only the date matters.
QDateTime At(int year, int month, int day, int hour = 12, int minute = 0, int second = 0) {
  return QDateTime(QDate(year, month, day), QTime(hour, minute, second));
}

// Weekdays count from 1 for Sunday to 7 for Saturday, and numbers outside that give an empty text.
// In the hour table midnight stays 0 rather than becoming 12, while noon is 12 PM and 13 becomes
// 1.
TEST(DateTimeTest, NamesAndTwelveHourParts) {
  EXPECT_EQ(WeekdayName(1), QStringLiteral("Sunday"));
  EXPECT_EQ(WeekdayName(7), QStringLiteral("Saturday"));
  EXPECT_EQ(WeekdayName(0), QString());
  EXPECT_EQ(WeekdayName(8), QString());

  struct Case {
    int hour;
    const char* text;
    const char* marker;
    int twelve;
    const char* amPm;
  };
  const Case cases[] = {
      {0, "0", "A", 0, "AM"},  {11, "11", "A", 11, "AM"}, {12, "12", "P", 12, "PM"},
      {13, "1", "P", 1, "PM"}, {23, "11", "P", 11, "PM"},
  };
  for (const Case& c : cases) {
    QString text;
    QString marker;
    EXPECT_TRUE(SplitHourAmPm(c.hour, text, marker));
    EXPECT_EQ(text, QLatin1String(c.text)) << c.hour;
    EXPECT_EQ(marker, QLatin1String(c.marker)) << c.hour;
    EXPECT_EQ(To12Hour(c.hour), c.twelve) << c.hour;
    EXPECT_EQ(AmPmText(c.hour), QLatin1String(c.amPm)) << c.hour;
  }
}

TEST(DateTimeTest, StampsComeFromTheSetClock) {
  {
    ClockScope clock(At(2024, 3, 1, 9, 5, 7));
    EXPECT_EQ(TodayStamp(), QStringLiteral("20240301"));
    EXPECT_EQ(NowStamp(), QStringLiteral("20240301090507"));
  }
  {
    // A clock that cannot tell the time: 0 for the date parts, -1 for the time parts.
    ClockScope clock{QDateTime()};
    EXPECT_EQ(TodayStamp(), QStringLiteral("00000"));
    // A 0 is put before each part below 10, negative ones included: the date gives "0", "00",
    // "00", and each time part of -1 becomes "0-1".
    EXPECT_EQ(NowStamp(), QStringLiteral("000000-10-10-1"));
  }
  // Back on the real clock.
  EXPECT_EQ(TodayStamp().size(), 8);
}

// The rows fit a year of twelve 30-day months, so 360 days. From 20231215 to 20240115 is 30 days,
// and from 20230301 to 20240301 is 360, short of 365. An empty or "0" stored date counts as long
// ago, and a stored date after today as not passed.
TEST(DateTimeTest, DaysHavePassedCountsThirtyDayMonthsAndTheYear) {
  struct Case {
    const char* stored;
    const char* today;
    int days;
    bool passed;
  };
  const Case cases[] = {
      {"20240301", "20240331", 30, true},
      {"20240301", "20240331", 31, false},
      // Across the turn of a year the count goes on instead of starting again.
      {"20231215", "20240115", 30, true},
      {"20231215", "20240110", 30, false},
      {"20230301", "20240301", 365, false},
      {"20230301", "20240310", 365, true},
      {"20240601", "20230601", 1, false},
      {"", "20240101", 365, true},
      {"0", "20240101", 365, true},
  };
  for (const Case& c : cases) {
    QString today = QLatin1String(c.today);
    EXPECT_EQ(DaysHavePassed(QLatin1String(c.stored), today, c.days), c.passed) << c.stored << " " << c.today;
  }
  // Not strictly less: with 30-day months, 31 December and 1 January can share a number (330 + 31
  // = 360 + 1).
  EXPECT_LE(DayNumber(QStringLiteral("20231231")), DayNumber(QStringLiteral("20240101")));

  ClockScope clock(At(2024, 5, 20));
  // An empty today is filled in from the clock and handed back to the caller.
  QString today;
  EXPECT_TRUE(DaysHavePassed(QStringLiteral("20240420"), today, 30));
  EXPECT_EQ(today, QStringLiteral("20240520"));
}

TEST(DateTimeTest, UpdateCheckClampsTheFrequencyAndRecordsTheCheck) {
  // The test works on its own store. It is declared before the scope that uses it, so it outlives
  // that scope.
  tv::Registry store;
  tv::RegistryScope useStore(store);
  ClockScope clock(At(2024, 5, 20));

  // Frequency 0 and no last check: due, 1 written back, nothing recorded.
  WriteRegInt(QStringLiteral("Updates"), QStringLiteral("Frequency"), 0);
  EXPECT_TRUE(IsUpdateCheckDue(false));
  EXPECT_EQ(ReadRegInt(QStringLiteral("Updates"), QStringLiteral("Frequency")), 1);
  EXPECT_EQ(
      ReadRegString(QStringLiteral("Updates"), QStringLiteral("FrequencyLastChecked"), QStringLiteral("-")),
      QStringLiteral("-"));

  // With true the check is recorded under today's date, so the same call below finds 0 days passed
  // and is not due.
  EXPECT_TRUE(IsUpdateCheckDue(true));
  EXPECT_EQ(ReadRegString(QStringLiteral("Updates"), QStringLiteral("FrequencyLastChecked"), QString()),
            QStringLiteral("20240520"));
  EXPECT_FALSE(IsUpdateCheckDue(true));

  // 400 is cut to 365. From 20230520 to 20240520 counts as 360 days, so no check is due; six days
  // later it is 366.
  WriteRegInt(QStringLiteral("Updates"), QStringLiteral("Frequency"), 400);
  WriteRegString(QStringLiteral("Updates"), QStringLiteral("FrequencyLastChecked"),
                 QStringLiteral("20230520"), true);
  EXPECT_FALSE(IsUpdateCheckDue(true));
  EXPECT_EQ(ReadRegInt(QStringLiteral("Updates"), QStringLiteral("Frequency")), 365);
  {
    ClockScope later(At(2024, 5, 26));
    EXPECT_TRUE(IsUpdateCheckDue(true));
  }
}

// Mode 0 appends a fixed "0s", mode 1 the measured seconds with four decimals, and mode 2 returns
// the text alone. The measured value varies between runs, so only its form is checked.
TEST(DateTimeTest, StopwatchAppendsSeconds) {
  EXPECT_EQ(StopwatchText(QStringLiteral("Regen"), 0), QStringLiteral("Regen  -  0s"));
  const QString stopped = StopwatchText(QStringLiteral("Regen"), 1);
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^Regen  -  \\d+\\.\\d{4}s$")).match(stopped).hasMatch())
      << stopped.toStdString();
  EXPECT_EQ(StopwatchText(QStringLiteral("Regen"), 2), QStringLiteral("Regen"));
}

}  // namespace
