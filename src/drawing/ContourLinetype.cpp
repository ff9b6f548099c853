// Building a contour's label linetype.
#include "drawing/ContourLinetype.h"

#include "drawing/SymbolicStroker.h"
#include "entities/CDrawObject.h"
#include "entities/CLinetypeMgr.h"
#include "entities/ContourCapable.h"
#include "entities/ContourCurves.h"
#include "entities/DrawObjectContext.h"
#include "entities/LinetypeFileLine.h"

#include <algorithm>
#include <cmath>

namespace {

// A pattern shorter than this counts as 1 long.
constexpr double kShortestContourPattern = 0.0001;
// Remainders up to this are dropped.
constexpr double kContourRemainder = 0.00001;
// A kept label linetype is built again when a scale moved by more.
constexpr double kContourScaleChange = 0.00001;

// Builds the dash list of a contour from its start to its end, measured in length along the curve.
// CurrentContourLinetype decides whether the record kept by the curve still fits the scales and
// otherwise has BuildContourLinetype make one. That lays out label positions if needed, then
// appends each label in order of distance and fills the rest with the repeated pattern. Each label
// call returns the length it used, and the running sum turns the next absolute distance into a
// relative one. The pattern length must never be zero, since it divides these lengths.
double PatternLength(const std::vector<double>& base) {
  double length = 0.0;
  for (double d : base)
    length += std::fabs(d);
  return length < kShortestContourPattern ? 1.0 : length;
}

void AppendPattern(std::vector<DashStruct>& elements, const std::vector<double>& base, double count) {
  for (double i = 0; i < count; i += 1.0) {
    for (double d : base)
      elements.emplace_back(d);
  }
}

}  // namespace

void AppendRepeatedPattern(std::vector<DashStruct>& elements, const std::vector<double>& base, double length) {
  const double p = PatternLength(base);
  const double n = base.empty() ? 0.0 : std::max(0.0, std::trunc(length / p));
  // For length 10 and base 2, -1 the pattern is 3 long, so n is 3 and r is 1, giving 1 followed by
  // three times 2, -1. An empty base leaves the whole length as a single dash.
  const double r = length - n * p;
  elements.emplace_back(std::max(r, 0.0));
  AppendPattern(elements, base, n);
}

double MeasureContourLabel(const CDrawObject& curve, const ContourAttributes& labels, double height) {
  return ContourLabelLength(curve, labels, height);
}

double AppendContourLabel(std::vector<DashStruct>& elements, const std::vector<double>& base, double distance,
                          double height, const ContourAttributes& labels, const CDrawObject& curve) {
  const double w = MeasureContourLabel(curve, labels, height);
  const double g = std::fabs(height * labels.textGapPercentage);
  // The distance is to the middle of the label. With distance 50, width 8 and gap 1, before is 45
  // and the result is 55, the far end of the second gap. Where a label lies too close to the last
  // one, before turns negative: no pattern is added, but the result still marks that far end.
  const double before = distance - w / 2.0 - g;
  const double p = PatternLength(base);
  const double n = base.empty() ? 0.0 : std::max(0.0, std::trunc(before / p));
  const double r = before - n * p;
  AppendPattern(elements, base, n);
  if (r > kContourRemainder)
    elements.emplace_back(r);
  elements.emplace_back(-g);
  DashStruct label;
  label.Name = QStringLiteral("$CTR");
  label.IsText = 1;
  label.HasHeight = 1;
  label.Height = height;
  label.Font = labels.fontName;
  label.Decimals = labels.decimals;
  label.TextGap = labels.textGapPercentage;
  elements.push_back(std::move(label));
  elements.emplace_back(-g);
  return 2.0 * g + before + w;
}

bool BuildContourLinetype(LinetypeFileLine& record, ContourAttributes& labels, CDrawObject& curve, double scale,
                          double symbolScale) {
  const IContourObject* contour = curve.AsContour();
  if (contour == nullptr || !contour->IsContour())
    return false;
  record.Symbolic = 1;
  record.DeviceUnits = 0;
  record.Centred = 0;
  record.Scale1 = scale;
  record.Scale2 = symbolScale;
  record.Dashes.clear();
  const double length = curve.GetLength();
  const double height = labels.textSize * symbolScale;
  std::vector<double> base;
  // The base dashes grow with the label text: textSize 2 and symbolScale 5 give height 10, and a
  // scale of 0.5 then scales the dashes by 5.
  GetDrawObjectContext().GetLinetypeMgr().AppendScaledDashes(base, labels.baseLineTypeName, height * scale);
  if (labels.showLabels == 0) {
    AppendRepeatedPattern(record.Dashes, base, length);
    return true;
  }
  if (labels.labelsPlaced == 0) {
    labels.labelPositions.clear();
    if (length > 0.0) {
      for (double d : AutomaticLabelDistances(length, labels.betweenLength, scale))
        labels.labelPositions.push_back({d, -1.0});
    }
    // Set even when a curve without length got no positions, so that the stored settings count as
    // laid out and the next build keeps them.
    labels.labelsPlaced = 1;
    SetContourLabel(curve, labels, false);
  }
  // The running sum below needs ascending distances. Sorting comes after the settings are stored,
  // so it affects only the caller's copy.
  std::stable_sort(labels.labelPositions.begin(), labels.labelPositions.end(),
                   [](const ContourLabelInt& a, const ContourLabelInt& b) { return a.distance < b.distance; });
  double covered = 0.0;
  for (const ContourLabelInt& label : labels.labelPositions)
    covered += AppendContourLabel(record.Dashes, base, label.distance - covered, height, labels, curve);
  // Without labels this always adds at least one element, even at zero length. After a label, a
  // tail of 0.00001 or less is dropped.
  if (labels.labelPositions.empty() || length - covered > kContourRemainder)
    AppendRepeatedPattern(record.Dashes, base, std::max(0.0, length - covered));
  return true;
}

LinetypeFileLine* CurrentContourLinetype(CDrawObject& curve) {
  IContourObject* contour = curve.AsContour();
  ContourAttributes labels;
  if (contour == nullptr || !contour->IsContour() || !contour->GetContourLabel(labels))
    return nullptr;
  double scale = 1.0;
  double symbolScale = 1.0;
  GetLinetypeScales(true, scale, symbolScale);
  std::unique_ptr<LinetypeFileLine>& record = contour->ContourLinetype();
  if (!record || std::fabs(record->Scale1 - scale) > kContourScaleChange ||
      std::fabs(record->Scale2 - symbolScale) > kContourScaleChange) {
    // Filled apart from the kept record, so a failed build does not replace it. The pointer
    // returned below belongs to the curve and must not be held across a rebuild.
    auto built = std::make_unique<LinetypeFileLine>();
    if (!BuildContourLinetype(*built, labels, curve, scale, symbolScale))
      return nullptr;
    record = std::move(built);
  }
  return record.get();
}
