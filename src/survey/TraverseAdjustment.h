// The compass-rule adjustment of a traverse: its misclosure against a closing
// point, the ratio of precision, each leg's share of the correction, and the
// texts of the question and the report records.
#pragma once

#include "geometry/CFPoint.h"

#include <QString>

#include <vector>

// One leg: its first vertex, its end and its length (an arc counts its arc length).
struct TraverseLeg {
  CFPoint start;
  CFPoint end;
  double length = 0.0;
};

struct TraverseMisclosure {
  double errE = 0.0;  // closing point minus the traverse's end
  double errN = 0.0;
  double length = 0.0;
  double sumE = 0.0;  // sums of the legs' absolute differences
  double sumN = 0.0;
  double pctE = 0.0;
  double pctN = 0.0;
  double closure = 0.0;
  qint64 ratio = 0;  // length / closure, clamped; 0 with no closure
};

// The largest ratio shown; a closure this small reads as 1 : 999,999,999.
inline constexpr qint64 kMaxPrecisionRatio = 999999999;

[[nodiscard]] TraverseMisclosure MeasureMisclosure(const std::vector<TraverseLeg>& legs, const CFPoint& closing);
// length / closure truncated, within 0 and kMaxPrecisionRatio; 0 for no closure.
[[nodiscard]] qint64 PrecisionRatio(double length, double closure);
// "1 : 1000", or "perfect" for a closure of 0.
[[nodiscard]] QString PrecisionRatioText(double length, double closure);
// Each leg's (easting, northing) correction: its absolute difference's share
// of sumE and sumN; 0 in a coordinate whose sum is 0 or where the leg runs
// square to it.
[[nodiscard]] std::vector<CFPoint> CompassCorrections(const std::vector<TraverseLeg>& legs,
                                                      const TraverseMisclosure& misclosure);
// The traverse's vertices after the corrections: the start stays, each end
// moves by the corrections up to and including its leg.
[[nodiscard]] std::vector<CFPoint> AdjustedVertices(const std::vector<TraverseLeg>& legs,
                                                    const std::vector<CFPoint>& corrections);
// The "Make Adjustment?" question.
[[nodiscard]] QString MisclosureQuestion(const TraverseMisclosure& misclosure);
// The heading and the TRAVADJ record texts.
[[nodiscard]] QString TraverseAdjustHeading();
[[nodiscard]] QString TraverseAdjustRecordText(const TraverseMisclosure& misclosure);
