// The bearing label layout: reading angle, side, floating and sliding label
// points, and the curve label text.
#include "survey/BearingLabelLayout.h"

#include "config/Settings.h"
#include "config/LengthUnits.h"
#include "geometry/GeomConstants.h"
#include "survey/CogoTexts.h"

#include <QStringList>

#include <cmath>

namespace {

double LayoutNormalized(double angle) {
  angle = std::fmod(angle, kTwoPi);
  if (angle < 0.0)
    angle += kTwoPi;
  // fmod of a value just below 0 can round to 2 pi.
  return angle >= kTwoPi ? 0.0 : angle;
}

double LayoutDirection(const CFPoint& p1, const CFPoint& p2) {
  return LayoutNormalized(std::atan2(p2.y - p1.y, p2.x - p1.x));
}

CFPoint LayoutPolar(const CFPoint& p, double distance, double angle) {
  return CFPoint(p.x + distance * std::cos(angle), p.y + distance * std::sin(angle));
}

// Degrees to 1e-9: a plumb line read from its coordinates stays plumb.
double RoundedDegrees(double radians) {
  const double degrees = std::round(radians * kDegPerRad * 1e9) / 1e9;
  return degrees >= 360.0 ? degrees - 360.0 : degrees;
}

// The command's text angle: the direction turned by pi for leftward lines.
double CommandTextAngle(const CFPoint& p1, const CFPoint& p2) {
  const double d = LayoutDirection(p1, p2);
  return d > kPi / 2.0 && d < 3.0 * kPi / 2.0 ? LayoutNormalized(d + kPi) : d;
}

// Signed distance of the cursor to the left of the line p1 to p2.
double LeftOfLine(const CFPoint& p1, const CFPoint& p2, const CFPoint& point) {
  const double length = std::hypot(p2.x - p1.x, p2.y - p1.y);
  if (length == 0.0)
    return 0.0;
  return ((p2.x - p1.x) * (point.y - p1.y) - (p2.y - p1.y) * (point.x - p1.x)) / length;
}

}  // namespace

double LabelReadingAngle(const CFPoint& p1, const CFPoint& p2, double rule, bool* flipped) {
  const double a = RoundedDegrees(LayoutDirection(p1, p2));
  // Angles compared in degrees over a full turn from the rule's quarter.
  const double q = 90.0 + rule * kDegPerRad;
  // Whether a lies in the span from..to over a full turn, ends as asked.
  auto within = [&](double from, double to, bool closedStart) {
    for (const double shift : {-360.0, 0.0, 360.0}) {
      const double v = a + shift;
      if ((closedStart ? v >= from : v > from) && v < to)
        return true;
    }
    return false;
  };
  bool turned = false;
  double result = a;
  if (within(90.0 + q, 180.0 + q, true)) {
    result = a - 180.0;
    turned = true;
  } else if (within(q, 90.0 + q, false)) {
    result = a + 180.0;
    turned = true;
  }
  if (flipped != nullptr)
    *flipped = turned;
  return LayoutNormalized(result / kDegPerRad);
}

BearingLabelPlacement LayoutBearingLabel(const BearingLabelInput& in) {
  BearingLabelPlacement out;
  const double h = in.height;
  const CFPoint mid((in.p1.x + in.p2.x) / 2.0, (in.p1.y + in.p2.y) / 2.0);
  out.floating = in.ctrl || in.cursorDistance > 10.0 * h;
  const double rotation = out.floating ? in.rotation : 0.0;
  const double alongLine = LabelReadingAngle(in.p1, in.p2, in.rule, &out.flipped);
  out.readingAngle = LayoutNormalized((out.floating && in.flat ? 0.0 : alongLine) + rotation);
  // An arc's label is left-justified and level.
  if (in.arc)
    out.readingAngle = 0.0;

  const bool takesCursor = out.floating || in.curveLabel;
  if (!takesCursor && !in.arc && !in.embedded) {
    const double d = PointDistance(mid, in.foot);
    out.sliding = in.split || (d > 5.0 * h && in.approached);
  }

  if (!(out.floating && !out.sliding)) {
    const double d = RoundedDegrees(LayoutNormalized(LayoutDirection(in.p1, in.p2) - in.rule));
    out.side = d > 90.0 && d < 270.0 ? kPi : 0.0;
    if (LeftOfLine(in.p1, in.p2, in.cursor) < -h)
      out.side = kPi - out.side;
    if (in.twoTextFormat && !in.arc)
      out.side = 0.0;
  }
  const bool above = out.side == 0.0 || in.placementStep;
  const double s = out.readingAngle;
  const double g = in.arc ? 5.0 * h : h;

  if (takesCursor) {
    out.labelPoint = in.cursor;
  } else if (out.sliding) {
    out.labelPoint = LayoutPolar(in.foot, in.offset + (out.side == 0.0 ? 0.0 : h),
                           CommandTextAngle(in.p1, in.p2) + kPi / 2.0 + out.side);
  } else {
    out.labelPoint = above ? LayoutPolar(mid, in.offset, s + kPi / 2.0) : LayoutPolar(mid, in.offset + g, s + kPi / 2.0 + kPi);
  }

  // The bottom text keeps with a label that left the midpoint.
  const CFPoint base = takesCursor ? in.cursor : out.sliding ? in.foot : mid;
  out.bottomPoint = above ? LayoutPolar(base, -(in.offset + g), s + kPi / 2.0) : LayoutPolar(base, in.offset, s + kPi / 2.0 + kPi);
  return out;
}

bool LabelFactorApplies(bool embedded) {
  const Settings& settings = *GetSettingValues();
  return settings.UseConversionFactorForBL != 0 && settings.BearingConversionFactor != 1.0 && !embedded;
}

QString BuildCurveLabelText(const CurveLabelValues& arc, bool embedded) {
  const Settings& settings = *GetSettingValues();
  const double f = LabelFactorApplies(embedded) ? settings.BearingConversionFactor : 1.0;
  const bool units = settings.ShowUnits != 0;
  const QString chordBearing = QuadrantBearingText(arc.p1, arc.p2);
  const QString chord = DistanceToText(PointDistance(arc.p1, arc.p2) * f, units);
  // A half circle read from its points may fall a hair short of pi.
  const QString tangent = arc.delta < kPi - 1e-9 ? DistanceToText(arc.tangent * f, units) : QStringLiteral("N/A");
  const struct {
    int show;
    int order;
    const QString& caption;
    QString value;
  } items[] = {
      {settings.ShowArcLabel, settings.ArcOrder, settings.ArcLabel, DistanceToText(arc.length * f, units)},
      {settings.ShowDeltaAngle, settings.DeltaAngleOrder, settings.DeltaAngleLabel,
       FormatBearingDmsAngle(arc.delta * kDegPerRad, 1)},
      {settings.ShowChord, settings.ChordOrder, settings.ChordLabel, chord},
      {settings.ShowChBearing, settings.ChBearingOrder, settings.ChBearingLabel, chordBearing},
      {settings.ShowRadius, settings.RadiusOrder, settings.RadiusLabel, DistanceToText(arc.radius * f, units)},
      {settings.ShowTangent, settings.TangentOrder, settings.TangentLabel, tangent},
  };
  QStringList lines;
  for (const auto& item : items)
    if (item.show != 0)
      lines << QString::number(item.order) + item.caption + settings.ArcLabelDelimiter + item.value;
  lines.sort();
  QString label;
  for (const QString& line : lines)
    label += line.mid(1) + QStringLiteral("\r\n");
  return label;
}
