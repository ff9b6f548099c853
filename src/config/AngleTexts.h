// Angle texts in the configured angle style, bearing-style degrees, minutes and
// seconds, and acreage. All read the run's configuration.
#pragma once

#include <QString>

// The degree sign of the prompt line: character 176, or 248 in the "Terminal" font.
QChar DegreeSign();

// Degrees in the AngularDegree style: 1 decimal degrees (sign appended when
// `mark`), 0 "dd:mm:ss", 2 degrees, minutes and seconds with their marks.
QString AngleToText(double degrees, bool mark);
QString RadiansToAngleText(double radians, bool mark);
QString RadiansToAngleTextAlt(double radians, bool mark);
// Four decimals followed by "g", whatever the angle style.
QString AngleToDecimalDegreesText(double degrees);

// Square inches as acres with at least four decimals, followed by " Acres".
QString AcresText(double squareInches);

// Degrees, minutes and seconds of a bearing. Mark form: 12° 05' 09" and a
// trailing blank, every blank removed for blank modes 0 and 1; point form:
// "12.05.09 " (with tenths "12.05.09.4 ").
QString BearingAngleText(double degrees, int blankMode, bool pointForm);
QString BearingAngleTextPoints(double degrees, int blankMode);
