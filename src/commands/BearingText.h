// Survey bearings and turned angles typed as text: "N45.3000E 100",
// "45.3000-1 100" (quadrant codes), "30-7" (a clockwise turn), "C100" (a
// converted distance), and the point-number chains "12**15+5".
#pragma once

#include "geometry/CFPoint.h"

#include <QString>

// Longer than two characters and starting with "N" or "S" (either case).
bool IsBearingStart(const QString& text);
// After trailing blanks, lower-cased, the text ends in a metric unit.
bool IsMetricUnitText(const QString& text);
// A leading "C" (after blanks, either case) is removed: the distance is to be
// converted with "BearingConversionFactor".
bool StripChainPrefix(QString& text);
// A text of two or more characters ending in "-1" to "-7" loses that code,
// which goes to suffix; false leaves both unchanged.
bool SplitQuadrantSuffix(QString& suffix, QString& text);
// Times "BearingConversionFactor" when that is not 1.
double ApplyBearingConversion(double value);

// Two survey point numbers joined by "**", while the surveying commands are shown.
bool IsPointPairText(const QString& text);
// "12**15**18+5" into the chain "12**15**18" and the arithmetic "+5"; the
// last number is cut at its first operator after its first character.
void SplitPointNumberText(const QString& text, QString& chain, QString& arithmetic);

// Whether a text is to be read as a bearing rather than as a plain angle.
bool LooksLikeBearing(const QString& text);
// A bearing whose distance (after the last "E", "W" or blank) is a non-zero number.
bool HasTrailingNumber(const QString& text);

// Quadrant codes after the first character become letters ("45-1 100" is
// "N45E 100"); turning codes "-6" and "-7" become a blank and set their flag;
// letters written together in front ("NE45 100") go round the angle.
void ExtractQuadrantCodes(QString& text, bool& counterClockwise, bool& clockwise);
// reference + degrees in radians, brought into [0, 2 pi]: degrees are turned
// counter-clockwise with that flag, clockwise with the other, and by
// "AngleDirectionCCW" without either.
double ApplyAngleDirection(double reference, bool clockwise, bool counterClockwise, double degrees);
// An angle field of a bearing: degrees-minutes-seconds forms (ddd.mmss
// included), else the evaluated number.
bool ParseAngleText(const QString& text, double& degrees);
// A ddd.mmss value with 60 seconds and 60 minutes carried and 360 degrees
// wrapped to 0.
double RoundDmsValue(double value);

// A bearing and distance: point moves by the distance along the bearing and
// radians takes the bearing's direction. False (outputs unchanged) for a text
// that cannot be split. fieldsRead, when given, says whether both the angle
// and the distance field held a value (an unreadable angle reads as 0, an
// empty or unreadable distance moves the point by 0).
bool ParseBearingDistance(const QString& text, CFPoint& point, double& radians, bool* fieldsRead = nullptr);
