/*
 * Samples a section through the selected complex curves and draws the result as a small graph.
 * BuildProfileObjects is the main path: it clears the old graph, has CollectProfileData refill the
 * samples and ranges, fits the text height to the sample spacing, and then adds axes, texts,
 * points, the curve and the elevation scale to m_objects. The section ends must be set beforehand,
 * because length and sampling are taken from them. Number formatting depends on the global
 * settings, which are overridden while the graph is built.
 */
#include "survey/terrain/volumes/TerrainProfile.h"

#include "config/Settings.h"
#include "config/LengthUnits.h"
#include "config/TempSaver.h"
#include "entities/CComplexCurve.h"
#include "entities/CLayerTable.h"
#include "entities/CLine.h"
#include "entities/CPointObject.h"
#include "entities/CTextLine.h"
#include "objectgeometry/SurfaceTriangles.h"
#include "util/EntityTypeCodes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
namespace terrain_profile_detail {

constexpr double kShortestSection = 0.001;
constexpr int kDecimalFeet = 2;
constexpr int kMetres = 5;
// Used when the vertical interval is not above 0.
constexpr double kDefaultLabelStep = 12.0;

// Half a step is added before truncating, so with a step of 5 the value 17 gives 15 and 18 gives
// 20.
double RoundToGridMultiple(double a, double g) { return g * std::trunc((a + g / 2.0) / g); }

std::unique_ptr<CTextLine> MakeLabel(const ProfileStyle& style, const QString& text, double height, double angle,
                                     char justification, const CFPoint& at) {
  // The aspect scales the character width only; the height is used as given.
  auto label = std::make_unique<CTextLine>(text, style.fontName, style.layer, style.textColorIndex,
                                           CFSize(height * style.textAspect, height), angle, at);
  label->SetJustification(justification);
  return label;
}

}  // namespace terrain_profile_detail
}  // namespace

void TerrainProfile::CollectCandidates(CDrawObjectPtrArray& candidates, const CDrawObjectArray& objects,
                                       const CLayerTable* layers, unsigned commandId) {
  for (const auto& slot : objects) {
    // The candidate list merely borrows this pointer, since the array slot keeps ownership; it
    // must not outlive the objects.
    CDrawObject* object = slot.get();
    if (object->IsErased() || object->GetTypeCode() != EntityType::kComplexCurve)
      continue;
    const int layer = object->GetLayer();
    // Without a layer table the layer checks are skipped and any live complex curve qualifies.
    if (layers != nullptr && (layers->IsLockedFor(layer, commandId) || layers->IsProtectedFor(layer, commandId) ||
                              !layers->IsObjectEditable(layer, commandId, false, false)))
      continue;
    candidates.Add(object);
  }
}

double TerrainProfile::SectionLength() const { return std::hypot(m_end.x - m_start.x, m_end.y - m_start.y); }

void TerrainProfile::CollectProfileData(const CDrawObjectPtrArray& candidates) {
  using namespace terrain_profile_detail;
  // The reset comes before the early return, so a section that cannot be sampled does not keep the
  // previous results. Low starts at the largest value and high at its negative, which leaves
  // HasSampleRange false until a sample is seen.
  m_samples.clear();
  m_sampleLow = m_surfaceLow = kNoElevation;
  m_sampleHigh = m_surfaceHigh = -kNoElevation;
  if (candidates.IsEmpty() || SectionLength() < kShortestSection)
    return;
  const double step = std::max(GetSettingValues()->ProfileHorzDist, 1.0);
  std::vector<ProfileRecord> records;
  SampleProfile(records, m_surfaceLow, m_surfaceHigh, m_sampleLow, m_sampleHigh, candidates, m_start, m_end, step);
  m_samples.reserve(records.size());
  for (const ProfileRecord& r : records)
    m_samples.push_back({r.distance, r.elevation});
}

double TerrainProfile::ProfileTextHeight(double proposed, const ProfileStyle& style) const {
  if (m_samples.size() < 2)
    return proposed;
  // Only the last two samples are compared. With a gap of 10 and a label 8 wide at height 6, 8
  // exceeds 5 and the height becomes 10 / 8 * 0.75 * 6 = 5.625.
  const double gap = m_samples.back().distance - m_samples[m_samples.size() - 2].distance;
  const auto label = terrain_profile_detail::MakeLabel(style, DistanceToText(m_samples.back().distance, true),
                                                       proposed, 0.0, 'L', CFPoint());
  const double width = label->GetLength();
  if (width > gap / 2.0)
    return gap / width * 0.75 * proposed;
  return proposed;
}

bool TerrainProfile::BuildProfileObjects(const CDrawObjectPtrArray& candidates, const ProfileStyle& style) {
  using namespace terrain_profile_detail;
  m_sampleText.clear();
  m_objects.DeleteAll();
  const double vertical = GetSettingValues()->ProfileVertDist;
  const double half = vertical / 2.0;
  CollectProfileData(candidates);

  // Every number of the graph in decimal feet or metres with one decimal.
  Settings& settings = *GetSettingValues();
  // The savers hold the user's formatting for the rest of the function, including the early return
  // below, so they have to be created before the first assignment.
  const CTemp::Saver<int> unit(&settings.Unit);
  const CTemp::Saver<int> decimals(&settings.DecimalValue);
  const CTemp::Saver<int> decimalMode(&settings.DecimalMode);
  settings.Unit = IsMetricUnit() ? kMetres : kDecimalFeet;
  settings.DecimalValue = 1;
  settings.DecimalMode = 1;

  // Measured after the formatting is switched, so that the width tested belongs to the same text
  // that is drawn.
  const double t = ProfileTextHeight(half, style);
  if (m_samples.empty())
    return false;
  const double length = SectionLength();
  const double zmin = m_sampleLow;
  const double zmax = m_sampleHigh;
  const double range = std::max(zmax - zmin, 0.0);
  // The lowest sample sits three intervals above the horizontal axis: with a low of 100 and an
  // interval of 5, elevation 112 is drawn at 12 + 15 = 27.
  const auto graphY = [&](double z) { return z - zmin + 3.0 * vertical; };
  const auto line = [&](const CFPoint& a, const CFPoint& b) {
    m_objects.Add(std::make_unique<CLine>(a, b, style.layer, style.color, kLineWidth, 0));
  };

  line(CFPoint(0, 0), CFPoint(length, 0));
  // The height leaves three intervals below the curve and three above it, matching the offset in
  // graphY.
  line(CFPoint(0, 0), CFPoint(0, range + 6.0 * vertical));
  m_objects.Add(MakeLabel(style, QStringLiteral("Distance ->"), t / 2.0, 0.0, 'L', CFPoint(0, -0.75 * t)));
  m_objects.Add(
      MakeLabel(style, QStringLiteral("Elevation ->"), t / 2.0, std::numbers::pi / 2.0, 'L', CFPoint(-t / 4.0, 0)));
  // The summary reports the surface range, whereas the scale and the curve are placed by the
  // sample range.
  const QString summary = QStringLiteral("Elevation :  Min = %1   Max = %2   Range = %3")
                              .arg(DistanceToText(m_surfaceLow, true), DistanceToText(m_surfaceHigh, true),
                                   DistanceToText(m_surfaceHigh - m_surfaceLow, true));
  m_objects.Add(MakeLabel(style, summary, vertical, 0.0, 'C', CFPoint(length / 2.0, -3.0 * vertical)));

  std::vector<CFPoint> vertices;
  vertices.reserve(m_samples.size());
  for (const ProfileData& sample : m_samples) {
    const QString distance = DistanceToText(sample.distance, true);
    m_sampleText += distance + QLatin1Char(',') + DistanceToText(sample.elevation, true) + QStringLiteral("\r\n");
    m_objects.Add(MakeLabel(style, distance, t, 0.0, 'C', CFPoint(sample.distance, -1.5 * t)));
    const CFPoint at(sample.distance, graphY(sample.elevation));
    m_objects.Add(std::make_unique<CPointObject>(at, style.layer, style.color, 0));
    vertices.push_back(at);
  }
  m_objects.Add(std::make_unique<CComplexCurve>(vertices, style.layer, style.color, kLineWidth, 0));

  const double labelStep = vertical > 0.0 ? vertical : kDefaultLabelStep;
  // The scale starts on a multiple of the step and ends with the first level above the highest
  // sample: a low of 101, a high of 112 and a step of 5 give 100, 105, 110 and 115.
  const double first = RoundToGridMultiple(zmin, labelStep);
  // Levels by index, so no drift accumulates over a tall range.
  for (long k = 0;; ++k) {
    const double e = first + double(k) * labelStep;
    m_objects.Add(MakeLabel(style, DistanceToText(e, true), half, 0.0, 'R', CFPoint(-half / 2.0, graphY(e))));
    if (e > zmax)
      break;
  }
  return true;
}

void AdjustProfileIntervals(double& horizontal, double& vertical, double sectionLength, bool rangeValid,
                            double low, double high) {
  // The lower limits are applied first, so the comparisons below work with the corrected
  // intervals. A section of 70 with an interval of 100 gives trunc(3.5) = 3.
  horizontal = std::max(horizontal, 1.0);
  vertical = std::max(vertical, 1.0);
  // A reduction truncated to 0 would sample nothing and label nothing.
  if (sectionLength < horizontal)
    horizontal = std::max(std::trunc(sectionLength / 20.0), 1.0);
  // The flag keeps out a range still at its start values, whose high lies far below its low and
  // would otherwise pass this test. A range of 45 with an interval of 50 gives 4.
  if (rangeValid && high - low < vertical)
    vertical = std::max(std::trunc((high - low) / 10.0), 1.0);
}
