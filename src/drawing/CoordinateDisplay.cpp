// The cursor's coordinate read-out: cartesian against the last point, the origin
// or the base point (north before east for surveys), or polar with a direction.
#include "drawing/CoordinateDisplay.h"

#include "config/AngleTexts.h"
#include "config/CConfiguration.h"
#include "config/LengthUnits.h"
#include "config/TempSaver.h"
#include "geometry/GeomConstants.h"

#include <utility>

namespace {

// Turns a point into one line of read-out text. A replaceable callback, held in a single static
// shared by all callers, supplies the last point, and a default CFPoint is used while none is
// installed. The display mode picks the reference point, which is subtracted in the cartesian
// style and measured from in the polar one.
LastPointSource& InstalledSource() {
  static LastPointSource source;
  return source;
}

enum CoordinateReference { kRelative = 0, kAbsolute = 1, kBasepoint = 2 };

}  // namespace

// Hands back the source that was installed before, so a caller can put it back later.
LastPointSource SetLastPointSource(LastPointSource source) {
  return std::exchange(InstalledSource(), std::move(source));
}

CFPoint GetViewLastPoint() { return InstalledSource() ? InstalledSource()() : CFPoint(); }

QString CConfiguration::FormatCoordinateDisplay(const CFPoint& point) {
  const CFPoint base(BasepointX, BasepointY);
  if (DisplayCoordCartesian) {
    const auto number = [this](double value) { return FormatDistance(value, DecimalValue, false, false); };
    if (DisplayCoordMode == kRelative) {
      const CFPoint last = GetViewLastPoint();
      return QStringLiteral("dX %1 dY %2").arg(number(point.x - last.x), number(point.y - last.y));
    }
    if (DisplayCoordMode == kBasepoint)
      return QStringLiteral("bX %1 bY %2").arg(number(point.x - base.x), number(point.y - base.y));
    // Reached only when neither the relative nor the base point mode applied, so those two always
    // read X before Y.
    if (IsSurveyAddonVisible() && DisplayCoordNorthingEasting)
      return QStringLiteral("N %1 E %2").arg(number(point.y), number(point.x));
    return QStringLiteral("X %1 Y %2").arg(number(point.x), number(point.y));
  }

  CFPoint reference;
  QChar marker = QLatin1Char(' ');
  if (DisplayCoordMode == kRelative) {
    reference = GetViewLastPoint();
    marker = QLatin1Char('r');
  } else if (DisplayCoordMode == kBasepoint) {
    reference = base;
    marker = QLatin1Char('b');
  }
  QString distance;
  {
    // The inner block ends the saver right after the distance is formatted, which keeps the
    // changed ShowUnits away from the angle text.
    CTemp::Saver<int> units(&ShowUnits);
    ShowUnits = 1;
    distance = FormatDistance(PointDistance(reference, point), DecimalValue, false, false);
  }
  const double degrees = PointAngle(reference, point) * kDegPerRad;
  if (AngularDegree != 0)
    return QStringLiteral("%1 %2 < %3").arg(marker).arg(distance, AngleToText(degrees, true));
  // Each part is cut off, not rounded, so minutes and seconds stay below 60. For 12.265625 degrees
  // this gives 12, then 15.9375 minutes, then 56.25 seconds, shown as 12:15:56.
  const int whole = static_cast<int>(degrees);
  const double minutes = (degrees - whole) * 60.0;
  const int seconds = static_cast<int>((minutes - static_cast<int>(minutes)) * 60.0);
  return QStringLiteral("%1 %2 < %3:%4:%5")
      .arg(marker)
      .arg(distance)
      .arg(whole)
      .arg(static_cast<int>(minutes))
      .arg(seconds);
}

QString FormatCoordinateDisplay(const CFPoint& point) { return GetConfiguration()->FormatCoordinateDisplay(point); }
