/*
 * Computes a compass-rule adjustment on plain leg data, without touching drawing objects.
 * MeasureMisclosure sums up the legs and compares their end with the closing point;
 * CompassCorrections shares that error out by the same sums, so it needs the result measured from
 * the same legs. AdjustedVertices adds the shares up along the traverse, and the text functions
 * format the measured figures.
 */
#include "survey/TraverseAdjustment.h"

#include "survey/CogoTexts.h"

#include <cmath>

namespace {

// A leg this close to square with an axis takes no correction along it.
constexpr double kSquareTolerance = 1e-6;
constexpr double kNoCorrection = 1e-6;
constexpr double kPercentSumTolerance = 0.0001;

// Multiplied by the leg's difference in that coordinate, the sign gives its absolute value, or 0
// for a leg square to the axis.
double AxisSign(double component) {
  if (std::fabs(component) < kSquareTolerance)
    return 0.0;
  return component < 0.0 ? -1.0 : 1.0;
}

}  // namespace

qint64 PrecisionRatio(double length, double closure) {
  // Written as a negated comparison so that a closure that is not a number gives 0 as well.
  if (!(closure > 0.0) || !std::isfinite(length) || length <= 0.0)
    return 0;
  const double ratio = length / closure;
  // Clamped before the conversion: a tiny closure would not fit an integer.
  if (!(ratio < double(kMaxPrecisionRatio)))
    return kMaxPrecisionRatio;
  return qint64(ratio);
}

QString PrecisionRatioText(double length, double closure) {
  // PrecisionRatio returns 0 here, which would read as "1 : 0".
  if (closure == 0.0)
    return QStringLiteral("perfect");
  return QStringLiteral("1 : %1").arg(PrecisionRatio(length, closure));
}

// Without legs every figure stays 0. The error points from the last leg's end to the closing
// point, so adding it closes the traverse.
TraverseMisclosure MeasureMisclosure(const std::vector<TraverseLeg>& legs, const CFPoint& closing) {
  TraverseMisclosure m;
  if (legs.empty())
    return m;
  m.errE = closing.x - legs.back().end.x;
  m.errN = closing.y - legs.back().end.y;
  for (const TraverseLeg& leg : legs) {
    m.length += leg.length;
    m.sumE += std::fabs(leg.end.x - leg.start.x);
    m.sumN += std::fabs(leg.end.y - leg.start.y);
  }
  m.pctE = std::fabs(m.sumE) > kPercentSumTolerance ? 100.0 * std::fabs(m.errE / m.sumE) : 0.0;
  m.pctN = std::fabs(m.sumN) > kPercentSumTolerance ? 100.0 * std::fabs(m.errN / m.sumN) : 0.0;
  m.closure = std::hypot(m.errE, m.errN);
  m.ratio = PrecisionRatio(m.length, m.closure);
  return m;
}

// With sumE = 400 and errE = 0.08, a leg running 100 west has dx = -100 and sign -1, so it takes
// 100 / 400 * 0.08 = 0.02. The shares add up to the whole error, apart from those dropped as too
// small or square to an axis.
std::vector<CFPoint> CompassCorrections(const std::vector<TraverseLeg>& legs, const TraverseMisclosure& m) {
  std::vector<CFPoint> corrections;
  corrections.reserve(legs.size());
  for (const TraverseLeg& leg : legs) {
    const double dx = leg.end.x - leg.start.x;
    const double dy = leg.end.y - leg.start.y;
    const double theta = std::atan2(dy, dx);
    // Tested, not divided: a sum of 0 would make 0/0.
    double e = m.sumE > 0.0 ? AxisSign(std::cos(theta)) * dx / m.sumE * m.errE : 0.0;
    double n = m.sumN > 0.0 ? AxisSign(std::sin(theta)) * dy / m.sumN * m.errN : 0.0;
    if (std::fabs(e) < kNoCorrection)
      e = 0.0;
    if (std::fabs(n) < kNoCorrection)
      n = 0.0;
    corrections.emplace_back(e, n);
  }
  return corrections;
}

std::vector<CFPoint> AdjustedVertices(const std::vector<TraverseLeg>& legs, const std::vector<CFPoint>& corrections) {
  std::vector<CFPoint> vertices;
  if (legs.empty())
    return vertices;
  vertices.push_back(legs.front().start);
  double shiftE = 0.0;
  double shiftN = 0.0;
  for (size_t i = 0; i < legs.size(); ++i) {
    // With fewer corrections than legs, the remaining ends still move by the shift reached so far.
    if (i < corrections.size()) {
      shiftE += corrections[i].x;
      shiftN += corrections[i].y;
    }
    vertices.emplace_back(legs[i].end.x + shiftE, legs[i].end.y + shiftN);
  }
  return vertices;
}

QString MisclosureQuestion(const TraverseMisclosure& m) {
  // The percentages are appended after arg has run, so their percent signs cannot be mistaken for
  // placeholders.
  const QString figures =
      QStringLiteral("Traverse Length: %1 \n\nDisplacement Northing: %2 - Error in Northing: %3 \n"
                     "Displacement Easting: %4 - Error in Easting: %5\n\n")
          .arg(FormatCogoCoordinate(m.length), FormatCogoCoordinate(m.sumN), FormatCogoCoordinate(m.errN),
               FormatCogoCoordinate(m.sumE), FormatCogoCoordinate(m.errE)) +
      QString::asprintf(" Error in Northing: %7.4f%%\n Error in Easting: %7.4f%%\n\n", m.pctN, m.pctE) +
      QStringLiteral("Ratio of Precision = ") + PrecisionRatioText(m.length, m.closure);
  return figures + QStringLiteral("\n\nMake Adjustment?");
}

QString TraverseAdjustHeading() {
  return QStringLiteral("Length, Displacement N, Error Northing/%, Displacement E, Error Easting/%, "
                        "Ratio Of Precision");
}

QString TraverseAdjustRecordText(const TraverseMisclosure& m) {
  return QStringLiteral("%1, %2, %3/").arg(FormatCogoCoordinate(m.length), FormatCogoCoordinate(m.sumN),
                                           FormatCogoCoordinate(m.errN)) +
         QString::asprintf("%7.4f%%", m.pctN) +
         QStringLiteral(", %1, %2/").arg(FormatCogoCoordinate(m.sumE), FormatCogoCoordinate(m.errE)) +
         QString::asprintf("%7.4f%%", m.pctE) + QStringLiteral(", ") + PrecisionRatioText(m.length, m.closure);
}
