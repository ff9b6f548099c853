// Date and time texts, the update-check schedule and the stopwatch.
#include "util/DateTime.h"

#include "util/NumberText.h"
#include "util/RegistryValues.h"

#include <QElapsedTimer>

#include <utility>

namespace {

NowFn& NowFunction() {
  static NowFn now;
  return now;
}

const QString kUpdatesKey = QStringLiteral("Updates");

// The program-wide stopwatch; a stop without a start reads -1 microseconds.
struct Stopwatch {
  QElapsedTimer timer;
  bool started = false;
};

Stopwatch& ProgramStopwatch() {
  static Stopwatch stopwatch;
  return stopwatch;
}

}  // namespace

NowFn SetNowFunction(NowFn now) {
  return std::exchange(NowFunction(), std::move(now));
}

QDateTime CurrentDateTime() {
  return NowFunction() ? NowFunction()() : QDateTime::currentDateTime();
}

QString WeekdayName(int day) {
  static const char* const kNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                       "Thursday", "Friday", "Saturday"};
  return day >= 1 && day <= 7 ? QString::fromLatin1(kNames[day - 1]) : QString();
}

bool SplitHourAmPm(int hour, QString& hourText, QString& marker) {
  marker = hour >= 12 ? QStringLiteral("P") : QStringLiteral("A");
  hourText = QString::number(hour > 12 ? hour - 12 : hour);
  return true;
}

int To12Hour(int hour) {
  return hour >= 13 ? hour - 12 : hour;
}

QString AmPmText(int hour) {
  return hour < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
}

QString TodayStamp() {
  const QDate date = CurrentDateTime().date();
  if (!date.isValid())
    return QStringLiteral("0") + TwoDigitText(0) + TwoDigitText(0);
  return QString::number(date.year()) + TwoDigitText(date.month()) + TwoDigitText(date.day());
}

QString NowStamp() {
  const QTime time = CurrentDateTime().time();
  if (!time.isValid())
    return TodayStamp() + TwoDigitText(-1) + TwoDigitText(-1) + TwoDigitText(-1);
  return TodayStamp() + TwoDigitText(time.hour()) + TwoDigitText(time.minute()) + TwoDigitText(time.second());
}

int DayNumber(const QString& dateStamp) {
  // The year counts as 12 months of 30 days: the last day of a year and the
  // first of the next get the same number, never a smaller one.
  const int year = LeadingInteger(dateStamp.left(4));
  const int month = LeadingInteger(dateStamp.mid(4, 2));
  const int day = LeadingInteger(dateStamp.mid(6, 2));
  return year * 360 + (month - 1) * 30 + day;
}

bool DaysHavePassed(const QString& storedStamp, QString& todayStamp, int days) {
  if (todayStamp.isEmpty())
    todayStamp = TodayStamp();
  if (storedStamp.isEmpty() || storedStamp == QLatin1String("0"))
    return true;
  return DayNumber(todayStamp) >= DayNumber(storedStamp) + days;
}

bool IsUpdateCheckDue(bool record) {
  int frequency = ReadRegInt(kUpdatesKey, QStringLiteral("Frequency"));
  const QString lastChecked = ReadRegIntText(kUpdatesKey, QStringLiteral("FrequencyLastChecked"), 0);
  if (frequency < 1)
    frequency = 1;
  else if (frequency > 364)
    frequency = 365;
  WriteRegInt(kUpdatesKey, QStringLiteral("Frequency"), frequency);

  QString today = TodayStamp();
  if (!DaysHavePassed(lastChecked, today, frequency))
    return false;
  if (record)
    WriteRegString(kUpdatesKey, QStringLiteral("FrequencyLastChecked"), today, true);
  return true;
}

QString StopwatchText(const QString& text, int mode) {
  Stopwatch& stopwatch = ProgramStopwatch();
  if (mode == 0) {
    stopwatch.started = true;
    stopwatch.timer.start();
    return text + QString::asprintf("  -  %ds", 0);
  }
  if (mode == 1) {
    const double microseconds =
        stopwatch.started && stopwatch.timer.isValid() ? stopwatch.timer.nsecsElapsed() / 1000.0 : -1.0;
    return text + QString::asprintf("  -  %1.4lfs", microseconds / 1000000.0);
  }
  return text;
}
