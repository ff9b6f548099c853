// The bearing-distance command's segment labels: the texts by the label
// formats and their place beside the segment, without sliding or floating
// (the command gives the midpoint as the placement).
#include "survey/BearingSegmentLabel.h"

#include "config/AngleTexts.h"
#include "config/Settings.h"
#include "config/LengthUnits.h"
#include "entities/CTextLine.h"
#include "entities/DrawObjectArray.h"
#include "geometry/CFPoint.h"
#include "geometry/GeomConstants.h"
#include "survey/CogoTexts.h"

#include <cmath>

namespace {

QString SegmentDistanceText(const CFPoint& from, const CFPoint& to) {
  return DistanceToText(PointDistance(from, to), GetSettingValues()->ShowUnits != 0);
}

// Format 0 and unknown codes give an empty text, which MakeSegmentBearingLabel leaves out. Format
// 4 keeps a TAB as the mark where BuildBearingLabelObjects cuts the text in two.
QString FormatLabelPart(int format, const QString& bearing, const QString& distance, const QString& separator) {
  switch (format) {
    case 1:
      return bearing + separator + distance;
    case 2:
      return distance;
    case 3:
      return bearing;
    case 4:
      return bearing + QLatin1Char('\t') + distance;
    default:
      return {};
  }
}

std::unique_ptr<CTextLine> LabelText(const QString& text, const CFPoint& from, const CFPoint& to,
                                     double lift) {
  Settings& configuration = *GetSettingValues();
  CTextSettings record = configuration.TextSettingsRecord;
  record.Layer = GetTextLayer(configuration);
  std::unique_ptr<CTextLine> label = CTextLine::CreateFromSettings(text, record);
  // Placement comes first because it yields the reading angle that the lift is measured from. At
  // angle 0 a lift of 0.5 moves the text straight up by 0.5, and a negative lift moves it down.
  const double angle = label->PlaceAlongSegment(from, to, 'C', false);
  // Lifted square to the reading direction: positive above the line as it reads.
  label->MoveBy(CFPoint(lift * std::cos(angle + kPi / 2.0), lift * std::sin(angle + kPi / 2.0)));
  return label;
}

}  // namespace

void QuadrantLabelTexts(const CFPoint& from, const CFPoint& to, QString& top, QString& bottom) {
  const Settings& settings = *GetSettingValues();
  const QString bearing = QuadrantBearingText(from, to);
  const QString distance = SegmentDistanceText(from, to);
  const QString separator = settings.BearingLabelSpaces != 0 ? QStringLiteral("   ") : QStringLiteral("  ");
  top = FormatLabelPart(settings.BearingTopLabelFormat, bearing, distance, separator);
  bottom = FormatLabelPart(settings.BearingBottomLabelFormat, bearing, distance, separator);
}

void AzimuthLabelText(const CFPoint& from, const CFPoint& to, QString& top, QString& bottom) {
  const Settings& settings = *GetSettingValues();
  const double d = std::atan2(to.y - from.y, to.x - from.x);
  // d runs counterclockwise from the x axis. With a base of pi/2 and clockwise azimuths, a line
  // along x gives 90 degrees, and one at 135 degrees gives -45, which the loop below brings to
  // 315.
  double azimuth = settings.AngleDirectionCCW != 0 ? d - settings.BearingBaseAngle : settings.BearingBaseAngle - d;
  while (azimuth < 0.0)
    azimuth += kTwoPi;
  while (azimuth > kTwoPi)
    azimuth -= kTwoPi;
  const double degrees = azimuth * kDegPerRad;
  QString angle;
  // Entry mode 1 shows gons, 400 to the full turn: 90 degrees / 0.9 = 100.
  if (settings.BearingAngleEntry == 1)
    angle = AngleToDecimalDegreesText(degrees / 0.9);
  else if (settings.BearingLabelDegMinSec != 0)
    angle = FormatBearingDmsAngle(degrees, settings.BearingLabelSpaces);
  else
    angle = AngleToText(degrees, true);
  // Padding is chosen by the value in degrees: 5 gets "00" and 45 gets "0" in front, so both show
  // three digits before the decimals.
  if (settings.BearingLeadingZero != 0) {
    // Azimuths read with three digits.
    if (degrees < 10.0)
      angle.prepend(QStringLiteral("00"));
    else if (degrees < 100.0)
      angle.prepend(QLatin1Char('0'));
  }
  top = angle + QLatin1Char(' ') + SegmentDistanceText(from, to);
  // Cleared so that a string the caller reuses does not keep an earlier bottom text.
  bottom.clear();
}

// Follows the current setting, whereas BuildBearingLabelObjects chooses by the azimuthMode stored
// in its record.
void BuildBearingLabelTexts(const CFPoint& from, const CFPoint& to, QString& top, QString& bottom) {
  if (GetSettingValues()->BearingLabelMode != 0)
    AzimuthLabelText(from, to, top, bottom);
  else
    QuadrantLabelTexts(from, to, top, bottom);
}

int MakeSegmentBearingLabel(const CFPoint& from, const CFPoint& to, CDrawObjectArray& out) {
  // A segment without length has no direction to read or to lay text along.
  if (from == to)
    return 0;
  QString top;
  QString bottom;
  BuildBearingLabelTexts(from, to, top, bottom);
  // One text line holds no TAB: the split form reads as one text here.
  const QString separator = GetSettingValues()->BearingLabelSpaces != 0 ? QStringLiteral("   ") : QStringLiteral("  ");
  top.replace(QLatin1Char('\t'), separator);
  bottom.replace(QLatin1Char('\t'), separator);
  const double offset = GetSettingValues()->BearingLabelOffset;
  const double height = GetSettingValues()->TextSettingsRecord.CharSize.cy;
  int made = 0;
  if (!top.isEmpty()) {
    out.Add(LabelText(top, from, to, offset));
    ++made;
  }
  if (!bottom.isEmpty()) {
    // The bottom text goes down by its own height as well as the offset, so that it clears the
    // segment: with offset 0.5 and height 2 the top is lifted by 0.5 and the bottom lowered by
    // 2.5.
    out.Add(LabelText(bottom, from, to, -(offset + height)));
    ++made;
  }
  return made;
}
