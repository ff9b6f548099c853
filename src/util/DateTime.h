// Date and time texts: weekday names, 12-hour clock parts, compact date stamps,
// the update-check schedule and the program-wide stopwatch.
#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

// The computer's local time. Everything here reads the clock through this seam,
// so a test can set "now"; an empty function goes back to the real clock.
using NowFn = std::function<QDateTime()>;
NowFn SetNowFunction(NowFn now);
QDateTime CurrentDateTime();

// "Sunday" for 1 to "Saturday" for 7; empty otherwise.
QString WeekdayName(int day);
// Hour 0..23 as the hour text of a 12-hour clock ("0" stays "0") and "A" or "P".
bool SplitHourAmPm(int hour, QString& hourText, QString& marker);
int To12Hour(int hour);
QString AmPmText(int hour);

// A date stamp runs year, month and day together ("20240301"); a date-time
// stamp adds hour, minute and second ("20240301093005").
QString TodayStamp();
QString NowStamp();
// A day count of a date stamp with 30-day months and 360-day years, so it never
// decreases from one date to a later one, across the turn of a year too.
int DayNumber(const QString& dateStamp);
// An empty today stamp is filled with TodayStamp(). True when no stamp is
// stored (empty or "0") or at least the given days have passed since it.
bool DaysHavePassed(const QString& storedStamp, QString& todayStamp, int days);
// Whether the automatic update check is due, from the values "Frequency" and
// "FrequencyLastChecked" of the registry sub-key "Updates"; the record flag
// stores today as the last check when it is.
bool IsUpdateCheckDue(bool record);

// The stopwatch: mode 0 starts it and appends "  -  0s", mode 1 stops it and
// appends the seconds since the start ("  -  1.2345s"); other modes return the
// text unchanged.
QString StopwatchText(const QString& text, int mode);
