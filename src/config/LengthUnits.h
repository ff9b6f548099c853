// Lengths between inches and the display unit, and the length, area and volume
// texts built on CConfiguration::FormatDistance. All read the run's configuration.
#pragma once

#include "geometry/CFPoint.h"

#include <QString>

#include <span>

// Inches to the display unit (scale included) and back; areas go through it twice.
double InchesToUnits(double inches);
double UnitsToInches(double units);
// The unit scale, 1.0 unless above 0.
double GetUnitScale();
bool IsMetricUnit();
// The display unit's mark ("\"", "'", "mm", ...); empty while ShowUnits is off
// unless force is set.
QString UnitSuffix(int force);
// The length text of CConfiguration::FormatDistance, FormatDistanceAs and
// FormatDistanceChars.
QString FormatDistance(double inches, int places, bool trim, bool blank);
QString FormatDistanceAs(double inches, int places, bool trim, bool blank, bool showUnits, bool decimalMode);
int FormatDistanceChars(double inches, int places, bool decimalMode, std::span<char16_t> out);
double AreaInchesToUnits(double squareInches);
CFPoint PointInchesToUnits(const CFPoint& point);

// FormatDistance with DecimalValue places, untrimmed, no blank, ShowUnits held
// at the argument for the call.
QString DistanceToText(double inches, bool showUnits);
QString DistanceToTextPrec(double inches, int places, bool showUnits);
// DistanceToTextPrec without unit marks written into out, and the decimal
// length text of coordinates (DecimalValue places, decimal even in feet and
// inches), without a text made; 0 where the text is not a plain decimal
// number (CConfiguration::FormatDistanceChars), which the QString forms give.
int DistanceToCharsPrec(double inches, int places, std::span<char16_t> out);
int DecimalLengthChars(double length, std::span<char16_t> out);
// The larger of DecimalValue and MacroDecimalValue places.
QString DistanceToTextMacroPrec(double inches, bool showUnits);
// A typed length (CConfiguration::ParseDistance, CConfiguration::ParseDistanceText)
// in inches.
double ParseDistance(const QString& text);
// The unit scale held at 1 and, in Feet/Inch, lengths below `feetInchThreshold`
// inches written as inches (dimension texts).
QString FormatDistanceNoScale(double inches, bool showUnits, int feetInchThreshold);
// Paper sizes: 2 decimals with marks, millimetres in a metric unit, else inches.
QString PaperLengthToText(double inches);
// A number already in the display unit, written as inches without marks; with
// `showUnits` the current unit's suffix follows (empty while ShowUnits is off).
QString DisplayValueToText(double value, bool showUnits);
// Square and cubic display units, the number written like a length.
QString AreaToText(double squareInches, bool showUnits);
QString VolumeToText(double cubicInches, bool showUnits);

// Whether the surveying add-on's commands are shown.
bool IsSurveyAddonVisible();
