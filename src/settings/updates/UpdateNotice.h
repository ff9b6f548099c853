// The pieces of the start-up update notice that need no window: comparing
// version texts and the day stamp of the last pop-up.
#pragma once

#include <QDate>
#include <QString>

// True when `candidate` is a later version than `current`, comparing the
// dot-separated numbers one by one ("11.10" is later than "11.9"); missing
// parts count as 0, and a part that is no number counts as 0.
bool IsNewerVersion(const QString& candidate, const QString& current);

// Year, month and day without zero padding: "2014115" for 5 November 2014.
QString GetTodayText(const QDate& date = QDate::currentDate());
