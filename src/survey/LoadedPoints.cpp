#include "survey/LoadedPoints.h"

#include "config/Palette.h"
#include "entities/CPointObject.h"
#include "entities/CTextLine.h"
#include "entities/XDataMgr.h"
#include "survey/FieldToFinishSettings.h"
#include "survey/PointFiles.h"
#include "survey/PointLabels.h"
#include "survey/PointNumbers.h"
#include "util/ParallelParts.h"

#include <QSet>

#include <memory>
#include <vector>

namespace {

// Number, coordinate and elevation labels may be this small before scaling;
// descriptions keep the placers' floor.
constexpr double kSmallestLabelSize = 0.000001;
constexpr double kSmallestDescriptionSize = 0.01;

// The point of a record with its number and description; with label settings
// (dynamic labels) it draws its own labels.
std::unique_ptr<CPointObject> MakeLoadedPoint(const PointFileRecord& record, const CPointObject& style,
                                              const FieldToFinishSettings& settings, const QByteArray& labelSettings) {
  QVarLengthArray<char16_t, 32> number;
  return std::make_unique<CPointObject>(style, record.x, record.y,
                                        record.hasElevation ? std::optional(record.z) : std::nullopt,
                                        record.NumberView(number), record.description, labelSettings, settings.Font,
                                        settings.ElevMarkerName);
}

}  // namespace

void CreateLoadedPoints(const std::vector<PointFileRecord>& records, const CDrawObjectArray& drawing,
                        const FieldToFinishSettings& settings, const F2FVars& labelVars,
                        CDrawObjectArray& out) {
  // Label texts go only to the first point of a number; points that draw
  // their own labels need no record of the numbers.
  const bool labelTexts = !settings.UseDynamicLabels;
  QSet<QString> taken;
  if (labelTexts) {
    QStringList existing;
    CollectPointNumbers(existing, drawing, false);
    taken.reserve(existing.size() + qsizetype(records.size()));
    for (const QString& number : existing)
      taken.insert(number.toLower());
  }

  F2FVars vars = labelVars;
  vars.TextScaleFactor = settings.Vars.TextScaleFactor;
  vars.RotateElev = settings.Vars.RotateElev;
  vars.DecimalValue = settings.Vars.DecimalValue;
  // The points' layer, colour and linetype, looked up once for all of them.
  const CPointObject style(CFPoint(), settings.PointLayer, ColorIndexToRGB(settings.PointColor), 0);
  out.Reserve(out.GetSize() + qsizetype(records.size()));
  // Every point carries the same settings, and shares their bytes.
  const QByteArray varsRecord = CPointObject::LabelSettingsBytes(vars.ToRecord());
  if (settings.UseDynamicLabels) {
    // Each point on its own, nothing shared written: made on several threads
    // (a few hundred nanoseconds a point), handed over in the file's order.
    std::vector<std::unique_ptr<CDrawObject>> made(records.size());
    ForEachPart(records.size(), PartsForHeavyWork(records.size()), [&](qsizetype, size_t from, size_t to) {
      for (size_t i = from; i < to; ++i)
        made[i] = MakeLoadedPoint(records[i], style, settings, varsRecord);
    });
    out.TakeAll(made);
    return;
  }
  for (const PointFileRecord& record : records) {
    const QString number = record.Number();
    const QString folded = labelTexts ? number.toLower() : QString();
    const bool noLabels = labelTexts && (number == u"-1" || taken.contains(folded));
    out.Add(MakeLoadedPoint(record, style, settings, QByteArray()));
    if (!number.isEmpty())
      taken.insert(folded);
    const Point3D at{record.x, record.y, record.hasElevation ? record.z : 0.0};
    if (noLabels)
      continue;
    const QString elevation = record.ElevationText();
    const auto add = [&](int kind, const QString& text, bool rotate, double minSize) {
      if (vars.LabelDisplay[kind] != 0 && !text.isEmpty())
        out.Add(PlaceCogoLabel(kind, at, number, text, rotate, vars, settings.Font,
                               LabelTag::kLoadedPointNumber, minSize));
    };
    add(kLabelDescription, record.description, false, kSmallestDescriptionSize);
    add(kLabelNumber, number, false, kSmallestLabelSize);
    add(kLabelCoordinates, u'(' + record.CoordinateText() + u')', false, kSmallestLabelSize);
    if (record.hasElevation && !elevation.startsWith(QStringLiteral("0.0")))
      add(kLabelElevation, elevation, true, kSmallestLabelSize);
  }
}
