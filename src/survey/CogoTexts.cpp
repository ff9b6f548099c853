/*
 * Writes lengths, areas, angles and point pairs as report texts, and works out the rectangle that
 * brings points into view. Lengths and coordinates come in as inches. Number formats are steered
 * through the shared settings, which some functions override for one DistanceToText call and hand
 * back by scoped savers. Bearings run from QuadrantBearingText to FormatBearingDmsAngle;
 * BearingDistanceParts adds the distance, and the record fillers and the line and curve reports
 * build on it.
 */
#include "survey/CogoTexts.h"

#include "config/LengthUnits.h"
#include "config/Settings.h"
#include "config/TempSaver.h"
#include "entities/CArc.h"
#include "geometry/CFPoint.h"
#include "geometry/CFRect.h"
#include "geometry/GeomConstants.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kCogoFeetUnit = 2;
constexpr int kCogoMetreUnit = 5;
const QChar kDegreeSign(0x00B0);

// A report's numbers keep their leading zero ("-0.20", never "-.20"),
// whatever the drawing's own number format drops.
class ReportLeadingZeros {
public:
  // The member is initialised before the body runs, so the saver sees the old value. Keep the
  // object as a named local: a temporary would end before the text is formatted.
  explicit ReportLeadingZeros(Settings& configuration) : m_saver(&configuration.LeadingZeros) {
    configuration.LeadingZeros = 1;
  }

private:
  CTemp::Saver<int> m_saver;
};

QString PadDms(int value) {
  return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

}  // namespace

QString FormatCogoDistance(double inches) {
  Settings& configuration = *GetSettingValues();
  // Asked before Unit is overridden, and kept because the suffix is added after the savers' block
  // has ended. DecimalValue is left alone, so the drawing's own number of decimals applies.
  const bool metric = IsMetricUnit() != 0;
  QString text;
  {
    const ReportLeadingZeros zeros(configuration);
    CTemp::Saver<int> unit(&configuration.Unit);
    CTemp::Saver<int> decimal(&configuration.DecimalMode);
    CTemp::Saver<int> units(&configuration.ShowUnits);
    configuration.Unit = metric ? kCogoMetreUnit : kCogoFeetUnit;
    configuration.DecimalMode = 1;
    configuration.ShowUnits = 0;
    text = DistanceToText(inches, false);
  }
  return text + (metric ? QStringLiteral(" M") : QStringLiteral(" Ft"));
}

QString FormatElevationText(double inches, bool showSuffix, int decimals) {
  Settings& configuration = *GetSettingValues();
  const ReportLeadingZeros zeros(configuration);
  CTemp::Saver<int> unit(&configuration.Unit);
  CTemp::Saver<int> decimal(&configuration.DecimalMode);
  CTemp::Saver<int> places(&configuration.DecimalValue);
  CTemp::Saver<int> units(&configuration.ShowUnits);
  configuration.Unit = IsMetricUnit() != 0 ? kCogoMetreUnit : kCogoFeetUnit;
  configuration.DecimalMode = 1;
  configuration.DecimalValue = decimals;
  configuration.ShowUnits = showSuffix ? 1 : 0;
  // The text is complete before the savers go out of scope, so the overrides still hold while it
  // is built.
  return DistanceToText(inches, showSuffix);
}

QString FormatCogoArea(double squareInches, bool acres) {
  const Settings& configuration = *GetSettingValues();
  const bool metric = IsMetricUnit() != 0;
  const double inchesPerMetre = 1.0 / 0.0254;
  // 144 square inches make a square foot: 2160000 gives 15000 square feet, and over 43560 that is
  // 0.3444 acres. Acres get at least four decimals, as two would cut this to 0.34.
  const double area = metric ? squareInches / (inchesPerMetre * inchesPerMetre) : squareInches / 144.0;
  QString text = QString::number(area, 'f', std::max(configuration.DecimalValue, 0)) +
                 (metric ? QStringLiteral(" Sq. M  ") : QStringLiteral(" Sq. Ft  "));
  if (acres)
    text += QString::number(squareInches / 144.0 / 43560.0, 'f', std::max(configuration.DecimalValue, 4)) +
            QStringLiteral(" Acres");
  return text;
}

QString FormatCogoCoordinate(double inches) {
  const ReportLeadingZeros zeros(*GetSettingValues());
  return DistanceToText(inches, false);
}

// Splits the size of the angle, sign dropped, into whole degrees, minutes and seconds, rounds the
// last place and carries upward. 29.99999 splits into 29, 59 and 59.964; the seconds round to 60,
// which becomes a minute, then a degree, and reads 30°00'00".
QString FormatBearingDmsAngle(double degrees, int spacing) {
  const Settings& settings = *GetSettingValues();
  const double whole = std::fabs(degrees);
  int d = int(std::floor(whole));
  const double minutes = (whole - d) * 60.0;
  int m = int(std::floor(minutes));
  const double seconds = (minutes - m) * 60.0;
  int s = int(std::floor(seconds));
  const double tenths = (seconds - s) * 10.0;
  int tenth = 0;
  if (settings.ShowBearingTenths == 0) {
    if (tenths > 5.0)
      ++s;
  } else {
    tenth = int(std::floor(tenths + 0.49));
    if (tenth == 10) {
      ++s;
      tenth = 0;
    }
  }
  if (s >= 60) {
    ++m;
    s = 0;
  }
  if (m >= 60) {
    ++d;
    m = 0;
  }
  if (d >= 360)
    d -= 360;
  const QString degreeText = d < 10 && settings.BearingLeadingZero != 0 ? PadDms(d) : QString::number(d);
  const QString tenthText = settings.ShowBearingTenths != 0 ? QStringLiteral(".%1").arg(tenth) : QString();
  QString text =
      QStringLiteral("%1%2 %3' %4%5\" ").arg(degreeText, kDegreeSign, PadDms(m), PadDms(s), tenthText);
  // The pattern's blanks, the closing one included, stay for spacing 2 only; QuadrantBearingText
  // relies on the closing one to set off its last letter.
  if (spacing != 2)
    text.remove(u' ');
  return text;
}

QString QuadrantBearingText(const CFPoint& from, const CFPoint& to) {
  const Settings& settings = *GetSettingValues();
  // With a base angle of pi/2 this is the direction counted counter-clockwise from the x axis.
  // From (0,0) to (10,10) a is 45, so N 45 E; to (10,-10) it is -45, turned to 315, so S 45 E.
  double a = (std::atan2(to.y - from.y, to.x - from.x) + kPi / 2.0 - settings.BearingBaseAngle) * kDegPerRad;
  // Twice each way covers a base angle anywhere in one turn.
  for (int i = 0; i < 2; ++i) {
    if (a >= 360.0)
      a -= 360.0;
    if (a < 0.0)
      a += 360.0;
  }
  QChar first = u'N';
  QChar second = u'E';
  double theta = 0.0;
  // The bounds belong to the lower branch: 180 is N 90 W, and 270 is S 0 W.
  if (a <= 90.0) {
    theta = 90.0 - a;
  } else if (a <= 180.0) {
    second = u'W';
    theta = a - 90.0;
  } else if (a <= 270.0) {
    first = u'S';
    second = u'W';
    theta = std::fabs(270.0 - a);
  } else {
    first = u'S';
    theta = std::fabs(a - 270.0);
  }
  const int spacing = settings.BearingLabelSpaces;
  const QString angle = FormatBearingDmsAngle(theta, spacing);
  if (spacing == 0)
    return first + angle + second;
  return first + QLatin1Char(' ') + angle + second;
}

bool BearingDistanceParts(const CFPoint& from, const CFPoint& to, QString& bearing, QString& distance) {
  bearing = QuadrantBearingText(from, to);
  distance = DistanceToText(PointDistance(from, to), GetSettingValues()->ShowUnits != 0);
  return true;
}

void FillCogoLineRecord(CCogoData& record, qint32 kind, const QString& fromNumber, const CFPoint& from,
                        const QString& toNumber, const CFPoint& to) {
  // Only the type and these texts are written. Start from a fresh record: a free text left in it
  // would replace the columns in ReportCellText.
  record.type = kind;
  record.texts[kCogoFromNumber] = fromNumber;
  record.texts[kCogoToNumber] = toNumber;
  QString bearing;
  QString distance;
  BearingDistanceParts(from, to, bearing, distance);
  record.texts[kCogoDirection] = bearing.trimmed();
  record.texts[kCogoDistance] = distance.trimmed();
  record.texts[kCogoToNorthing] = FormatCogoCoordinate(to.y);
  record.texts[kCogoToEasting] = FormatCogoCoordinate(to.x);
  record.texts[kCogoFromNorthing] = FormatCogoCoordinate(from.y);
  record.texts[kCogoFromEasting] = FormatCogoCoordinate(from.x);
}

void FillInverseRecord(CCogoData& record, const QString& fromNumber, const CFPoint& from,
                       const QString& toNumber, const CFPoint& to) {
  FillCogoLineRecord(record, kCogoInverse, fromNumber, from, toNumber, to);
  QString bearing;
  QString distance;
  BearingDistanceParts(from, to, bearing, distance);
  record.texts[kCogoDirection] = bearing;
  record.texts[kCogoDistance] = distance;
  if (fromNumber.isEmpty() || toNumber.isEmpty()) {
    record.texts[kCogoFromNumber].clear();
    record.texts[kCogoToNumber].clear();
  }
}

QString LineReportText(const QString& fromNumber, const CFPoint& from, const QString& toNumber,
                       const CFPoint& to) {
  CCogoData record;
  FillInverseRecord(record, fromNumber, from, toNumber, to);
  return QStringLiteral("FromPt: %1  ToPt: %2  Bearing: %3  Distance: %4")
      .arg(record.texts[kCogoFromNumber], record.texts[kCogoToNumber], record.texts[kCogoDirection],
           record.texts[kCogoDistance]);
}

QString CoordinateReportText(const QString& number, const CFPoint& point) {
  const QString n = FormatCogoCoordinate(point.y);
  const QString e = FormatCogoCoordinate(point.x);
  if (number.isEmpty())
    return QStringLiteral("Northing:%1 Easting:%2").arg(n, e);
  return QStringLiteral("#%1 Northing:%2 Easting:%3").arg(number, n, e);
}

QString CurveReportText(const QString& fromNumber, const CFPoint& start, const CFPoint& onArc,
                        const QString& toNumber, const CFPoint& end) {
  QString chordBearing;
  QString chord;
  BearingDistanceParts(start, end, chordBearing, chord);
  // The arc is rebuilt from three points just to get its data; the chord text comes from the end
  // points instead, so chordLength only completes the call. delta is in radians, and its sign is
  // dropped.
  CArc arc(start, onArc, end, 0, 0, 0, 0);
  double delta = 0.0;
  double radius = 0.0;
  double length = 0.0;
  double tangent = 0.0;
  double chordLength = 0.0;
  arc.GetCurveData(delta, radius, length, tangent, chordLength);
  const QString values =
      QStringLiteral("Arc=%1 Delta Angle=%2 Chord=%3 Ch Bearing=%4 Radius=%5")
          .arg(DistanceToText(length, true), FormatBearingDmsAngle(std::fabs(delta) * kDegPerRad, 1), chord,
               chordBearing, DistanceToText(radius, true));
  // A number "0" on either side drops the whole "1 to 2" head, not just that half.
  if (fromNumber == u"0" || toNumber == u"0")
    return values;
  return QStringLiteral("%1 to %2   %3").arg(fromNumber, toNumber, values);
}

bool ZoomRectForPoints(const CFRect& visible, const std::vector<CFPoint>& points, CFRect& zoom) {
  if (points.empty())
    return false;
  bool outside = false;
  // Starts at the first point, not at zero, so the origin is not drawn into the span.
  CFRect spanned(points.front().x, points.front().y, points.front().x, points.front().y);
  for (const CFPoint& p : points) {
    outside = outside || !visible.PtInside(p);
    spanned.left = std::min(spanned.left, p.x);
    spanned.right = std::max(spanned.right, p.x);
    spanned.bottom = std::min(spanned.bottom, p.y);
    spanned.top = std::max(spanned.top, p.y);
  }
  if (!outside)
    return false;
  // A point, or points on one level or plumb line, has no area: the view joins it.
  if (!spanned.HasArea()) {
    spanned.left = std::min(spanned.left, visible.left);
    spanned.right = std::max(spanned.right, visible.right);
    spanned.bottom = std::min(spanned.bottom, visible.bottom);
    spanned.top = std::max(spanned.top, visible.top);
  }
  // Points (0,0) and (100,40) give 125 by 50 about (50,20), leaving a margin so the outer points
  // are not on the edge.
  spanned.ScaleAboutCenter(1.25);
  zoom = spanned;
  return true;
}
