// Angle, bearing and acreage texts: decimal degrees or degrees, minutes and
// seconds with the carries that keep every part below its limit.
#include "config/AngleTexts.h"

#include "config/Settings.h"
#include "config/TempSaver.h"
#include "geometry/GeomConstants.h"
#include "util/NumberText.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// "07" below 10, else the number.
QString PaddedPart(int value) { return (value < 10 ? QStringLiteral("0") : QString()) + QString::number(value); }

// Degrees, minutes, whole seconds and tenths of a non-negative angle below 360.
struct DmsParts {
  int degrees = 0;
  int minutes = 0;
  int seconds = 0;
  // After Carry this is 0 to 9; it stays 0 when the caller shows no tenths.
  int tenths = 0;
};

// Carries seconds into minutes, minutes into degrees and a full turn to 0. The
// tenths round up to 10 at .95 and above: that is one more second, not ".10".
DmsParts Carry(double degrees, double minutes, double seconds, int tenths) {
  // The order matters: each carry can fill the next part up, so the checks run from tenths to
  // degrees. 359° 59' 59.96" arrives with tenths 10, becomes 60 seconds, then 60 minutes, then 360
  // degrees, and ends as 0° 00' 00.0".
  if (tenths >= 10) {
    tenths = 0;
    seconds = std::floor(seconds) + 1.0;
  }
  if (seconds >= 60.0) {
    minutes = std::floor(minutes) + 1.0;
    seconds = 0.0;
    tenths = 0;
  }
  if (minutes >= 60.0) {
    degrees += 1.0;
    minutes = 0.0;
  }
  if (degrees >= 360.0)
    degrees -= 360.0;
  DmsParts parts;
  parts.degrees = static_cast<int>(degrees + 0.001);
  parts.minutes = static_cast<int>(minutes);
  parts.seconds = static_cast<int>(seconds);
  parts.tenths = tenths;
  return parts;
}

}  // namespace

QChar DegreeSign() {
  // The texts below take their mark from here, so changing the prompt font also changes the
  // character in angle and bearing texts.
  return GetSettingValues()->PromptFont.compare(QStringLiteral("Terminal"), Qt::CaseInsensitive) == 0
             ? QChar(248)
             : QChar(176);
}

QString AngleToText(double degrees, bool mark) {
  const Settings& configuration = *GetSettingValues();
  if (configuration.AngularDegree == 1) {
    // One turn at most is taken off: 725 becomes 365. A negative angle passes through with its
    // sign.
    if (degrees >= 360.0)
      degrees -= 360.0;
    QString text = FormatFixed(degrees, std::abs(configuration.DecimalValue));
    // With LeadingZeros off, 0.5 at four places reads ".5000".
    if (!configuration.LeadingZeros) {
      // An angle of 0 at no places keeps its one digit.
      while (text.size() > 1 && text.front() == QLatin1Char('0'))
        text.remove(0, 1);
    }
    if (mark)
      text += DegreeSign();
    return text;
  }

  const bool tenthsShown = configuration.ShowBearingTenths != 0;
  // The parts are cut, not rounded, so the bias keeps a value just under a whole from losing a
  // unit: 12.1 degrees gives 5.99999... minutes and would read 12:05:59 instead of 12:06:00. Added
  // to the minutes and again to the seconds, it amounts to 0.61 seconds. Shown tenths are rounded
  // instead and need no bias.
  const double bias = tenthsShown ? 0.0 : 0.01;
  if (degrees >= 360.0)
    degrees -= 360.0;
  // The sign is set aside because floor would take -12.5 to -13; the parts come from 12.5 and the
  // minus goes back in front.
  const bool negative = degrees < 0.0;
  const double value = std::fabs(degrees);
  const double wholeDegrees = std::floor(value);
  const double minutes = bias + (value - wholeDegrees) * 60.0;
  const double seconds = bias + (minutes - std::floor(minutes)) * 60.0;
  // Without tenths the seconds are cut, so only shown tenths may carry.
  const int tenths = tenthsShown ? static_cast<int>((seconds - std::floor(seconds)) * 10.0 + 0.49) : 0;
  const DmsParts parts = Carry(wholeDegrees, minutes, seconds, tenths);

  QString secondsText = PaddedPart(parts.seconds);
  if (tenthsShown)
    secondsText += QStringLiteral(".%1").arg(parts.tenths);
  QString text;
  // The mark argument plays no part in these styles; a style other than 1 and 2 gets the colon
  // form.
  if (configuration.AngularDegree == 2)
    text = PaddedPart(parts.degrees) + DegreeSign() + PaddedPart(parts.minutes) + QLatin1Char('\'') + secondsText +
           QLatin1Char('"');
  else
    text = PaddedPart(parts.degrees) + QLatin1Char(':') + PaddedPart(parts.minutes) + QLatin1Char(':') + secondsText;
  if (negative)
    text.prepend(QLatin1Char('-'));
  return text;
}

QString RadiansToAngleText(double radians, bool mark) { return AngleToText(radians * kDegPerRad, mark); }

QString RadiansToAngleTextAlt(double radians, bool mark) { return RadiansToAngleText(radians, mark); }

QString AngleToDecimalDegreesText(double degrees) {
  Settings& configuration = *GetSettingValues();
  // AngleToText reads its style and places from the run's settings, so they are changed for this
  // call. The savers must stand before the assignments to hold the old values. LeadingZeros is
  // left as configured and still shapes the result.
  CTemp::Saver<int> places(&configuration.DecimalValue);
  CTemp::Saver<int> style(&configuration.AngularDegree);
  configuration.DecimalValue = 4;
  configuration.AngularDegree = 1;
  return AngleToText(degrees, false) + QLatin1Char('g');
}

QString AcresText(double squareInches) {
  // A configured count below four, negative ones included, gives four places.
  const int places = std::max(GetSettingValues()->DecimalValue, 4);
  // 144 square inches make a square foot and 43560 square feet an acre, so 6272640 gives "1.0000
  // Acres".
  return FormatFixed(squareInches / 144.0 / 43560.0, places) + QStringLiteral(" Acres");
}

QString BearingAngleText(double degrees, int blankMode, bool pointForm) {
  const Settings& configuration = *GetSettingValues();
  const bool tenthsShown = configuration.ShowBearingTenths != 0;
  if (degrees >= 360.0)
    degrees -= 360.0;
  // The sign is dropped: -12.5 and 12.5 give the same text.
  const double value = std::fabs(degrees);
  const double wholeDegrees = std::floor(value);
  const double minutes = (value - wholeDegrees) * 60.0;
  double seconds = (minutes - std::floor(minutes)) * 60.0;
  const double fraction = seconds - std::floor(seconds);
  // Adding 0.49 sends an exact half down: 9.25 seconds shows .2, while 9.26 shows .3.
  int tenths = static_cast<int>(fraction * 10.0 + 0.49);
  // Without tenths the seconds round to the nearest whole, 9.6 to 10, and an exact half stays
  // down. The tenths must be cleared here: at 9.96 they are 10, and Carry would add a second once
  // more.
  if (fraction * 10.0 > 5.0 && !tenthsShown) {
    seconds += 1.0;
    tenths = 0;
  }
  const DmsParts parts = Carry(wholeDegrees, minutes, seconds, tenths);

  const QString degreesText = configuration.BearingLeadingZero ? PaddedPart(parts.degrees)
                                                              : QString::number(parts.degrees);
  const QString tenthsText = tenthsShown ? QStringLiteral(".%1").arg(parts.tenths) : QString();
  if (pointForm) {
    // This form returns before blankMode is looked at, so its trailing blank stays.
    return degreesText + QLatin1Char('.') + PaddedPart(parts.minutes) + QLatin1Char('.') +
           PaddedPart(parts.seconds) + tenthsText + QLatin1Char(' ');
  }
  QString text = degreesText + DegreeSign() + QLatin1Char(' ') + PaddedPart(parts.minutes) + QStringLiteral("' ") +
                 PaddedPart(parts.seconds) + tenthsText + QStringLiteral("\" ");
  if (blankMode == 0 || blankMode == 1)
    text.remove(QLatin1Char(' '));
  return text;
}

QString BearingAngleTextPoints(double degrees, int blankMode) { return BearingAngleText(degrees, blankMode, true); }
