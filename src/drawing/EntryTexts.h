// Readers of typed values and points that need no running command: the zero
// test of value texts, ddd.mmss and degree-minute-second angles, quadrant
// codes, polar texts and coordinate lists. The command base wraps them.
#pragma once

#include "geometry/CFPoint.h"
#include "geometry/Point3D.h"

#include <QString>

#include <vector>

// The zero test of a typed value: a non-zero value, or a text holding "$",
// passes; zero passes only when the text reads as a number. A value that is
// not finite never passes.
bool IsAcceptedValueText(const QString& text, double value);

// One distance field (feet, inches, fractions, unit suffixes) that must pass
// the zero test; false leaves value unchanged.
bool ReadDistanceField(const QString& field, double& value);

// How typed angles are read: ddd.mmss asked by the command or the
// configuration, and whether the configured ddd.mmss setting itself is on.
struct AngleEntryMode {
  bool dddmmss = false;
  bool dddmmssSetting = false;
};

// The configured ddd.mmss angle entry setting (off until switched on).
bool GetDddMmssEntrySetting();
void SetDddMmssEntrySetting(bool on);

// A quadrant suffix "-1" to "-7" is kept aside while arithmetic in the text
// is evaluated with four decimals.
void EvaluateAngleExpression(QString& text);

// Answers of ParseDmsAngleText.
enum class DmsAnswer {
  notRead,      // the caller reads a decimal number instead
  read,         // degrees holds the angle
  warnNotDms,   // 2 or 3 digits after the point where ddd.mmss was asked for
};

// Degrees from "45:30:15", "45.30.15", "45°30'15\"", quadrant codes
// ("45:30:00-1" north 45°30' east) and, in ddd.mmss mode, "45.3015".
DmsAnswer ParseDmsAngleText(QString text, double& degrees, const AngleEntryMode& mode);
// The warning of DmsAnswer::warnNotDms.
QString DmsWarningText(const QString& text);

// A quadrant angle ("NE" or "-1", "SE" or "-2", "SW" or "-3", "NW" or "-4";
// anything else a plain angle) as radians in [0, 2 pi) in the drawing's
// angle system (direction and base angle of the configuration).
double ConvertQuadrantAngle(const QString& quadrant, double degrees);

// Splits "d<a", "a<d", "d`a", "d,<a" into distance and angle texts: 0 no
// polar text, 1 both parts, 2 an angle without a distance (or "@").
int SplitPolarText(const QString& text, QString& distance, QString& angle);

// An angle text in degrees (ddd.mmss forms first, then a formula); false
// when it reads as neither or its value fails the zero test.
bool ReadAngleField(const QString& text, double& degrees, const AngleEntryMode& mode);

// Polar text into x = distance and y = degrees: 0 no polar text, 2 the base
// point itself (out stays), 1 read, -1 a polar text whose distance or angle
// was refused.
int ParseDistanceAngleText(const QString& text, CFPoint& out, const AngleEntryMode& mode);

// The point at distance along degrees from base.
CFPoint PolarPoint(const CFPoint& base, double distance, double degrees);
// The point at distance from last in the direction of toward (east when the
// two coincide).
CFPoint DirectDistancePoint(const CFPoint& last, const CFPoint& toward, double distance);

// Answers of ParseCoordinateListText.
enum class CoordinateList {
  pairs,     // at least one complete pair
  loneX,     // one number without y (a direct distance)
  leftOver,  // pairs and one value left over: refused, the value kept with y 0
  refused,   // a field failed the zero test, or nothing usable
};
// Comma-separated fields alternating x and y; empty fields are skipped.
CoordinateList ParseCoordinateListText(const QString& text, std::vector<CFPoint>& points);

// "@dx,dy": the first pair after the "@".
bool ParseRelativeCoordinatesText(const QString& text, CFPoint& offset);

// Exactly three comma-separated distances x,y,z.
bool ParseXYZText(const QString& text, Point3D& point);
