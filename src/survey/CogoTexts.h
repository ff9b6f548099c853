// The surveying texts of the coordinate-geometry commands: distances in
// decimal feet or metres, coordinates without unit marks, quadrant bearings
// between two points, the one-line reports of a line, a curve and a
// coordinate, and the filling of a report line record.
#pragma once

#include "survey/CogoReport.h"

#include <QString>

#include <vector>

class CFPoint;
class CFRect;

// "100.00 Ft" in a drawing of inches or feet, "37.63 M" in a metric one.
[[nodiscard]] QString FormatCogoDistance(double inches);
// An elevation as a decimal length in feet, or in metres with metric units, with
// that many decimals; the unit mark after it with the suffix.
[[nodiscard]] QString FormatElevationText(double inches, bool showSuffix, int decimals);
// "15000.00 Sq. Ft  " (or " Sq. M  "), with acres "0.3444 Acres" after it.
[[nodiscard]] QString FormatCogoArea(double squareInches, bool acres);
// The value in the current unit with "DecimalValue" decimals, no unit marks.
[[nodiscard]] QString FormatCogoCoordinate(double inches);
// The degrees-minutes-seconds text of a bearing angle ("45°30'15\""), by
// "BearingLabelSpaces", "ShowBearingTenths" and "BearingLeadingZero".
[[nodiscard]] QString FormatBearingDmsAngle(double degrees, int spacing);
// The quadrant bearing from one point to another ("N 45°30'15\"E").
[[nodiscard]] QString QuadrantBearingText(const CFPoint& from, const CFPoint& to);
// The bearing and the distance (with the configured units) between two points.
bool BearingDistanceParts(const CFPoint& from, const CFPoint& to, QString& bearing, QString& distance);

// A line record: the numbers, bearing, distance and both points' northing and easting.
void FillCogoLineRecord(CCogoData& record, qint32 kind, const QString& fromNumber, const CFPoint& from,
                        const QString& toNumber, const CFPoint& to);
// An INV record; the numbers only when both are given.
void FillInverseRecord(CCogoData& record, const QString& fromNumber, const CFPoint& from,
                       const QString& toNumber, const CFPoint& to);
// "FromPt: 1  ToPt: 2  Bearing: N 45°00'00\"E  Distance: 100.00"
[[nodiscard]] QString LineReportText(const QString& fromNumber, const CFPoint& from, const QString& toNumber,
                                     const CFPoint& to);
// "#5 Northing:200.00 Easting:100.00", without "#5" for an empty number.
[[nodiscard]] QString CoordinateReportText(const QString& number, const CFPoint& point);
// The arc through start, a point on it and end: "1 to 2   Arc=... Delta Angle=... Chord=... Ch Bearing=...
// Radius=...", without the numbers when either is "0".
[[nodiscard]] QString CurveReportText(const QString& fromNumber, const CFPoint& start, const CFPoint& onArc,
                                      const QString& toNumber, const CFPoint& end);

// The rectangle the view zooms to so that every point is seen: false (no
// zoom) when all lie strictly inside the visible rectangle. Points on one line
// widen to include the view; the result is grown by 1.25 about its centre.
bool ZoomRectForPoints(const CFRect& visible, const std::vector<CFPoint>& points, CFRect& zoom);
