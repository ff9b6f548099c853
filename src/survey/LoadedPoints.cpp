#include "survey/LoadedPoints.h"

#include "config/Palette.h"
#include "entities/CPointObject.h"
#include "entities/CTextLine.h"
#include "entities/XDataMgr.h"
#include "survey/FieldToFinishSettings.h"
#include "survey/PointFiles.h"
#include "survey/PointLabels.h"
#include "survey/PointNumbers.h"

#include <QSet>

namespace {

// Number, coordinate and elevation labels may be this small before scaling;
// descriptions keep the placers' floor.
constexpr double kSmallestLabelSize = 0.000001;
constexpr double kSmallestDescriptionSize = 0.01;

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
  const COLORREF pointColor = ColorIndexToRGB(settings.PointColor);
  out.Reserve(out.GetSize() + qsizetype(records.size()));
  // Every point carries the same settings, and shares their bytes.
  const QByteArray varsRecord = CPointObject::LabelSettingsBytes(vars.ToRecord());
  for (const PointFileRecord& record : records) {
    const QString folded = labelTexts ? record.number.toLower() : QString();
    const bool noLabels = labelTexts && (record.number == u"-1" || taken.contains(folded));
    auto point =
        record.hasElevation
            ? std::make_unique<CPointObject>(record.x, record.y, record.z, settings.PointLayer, pointColor, 0)
            : std::make_unique<CPointObject>(CFPoint(record.x, record.y), settings.PointLayer, pointColor, 0);
    if (!record.number.isEmpty()) {
      point->SetPointNumber(record.number);
      if (labelTexts)
        taken.insert(folded);
    }
    if (!record.description.isEmpty())
      point->SetDescription(record.description);
    const Point3D at{record.x, record.y, record.hasElevation ? record.z : 0.0};
    if (settings.UseDynamicLabels) {
      point->StoreLabelSettings(true, varsRecord, settings.Font, settings.ElevMarkerName);
      out.Add(std::move(point));
      continue;
    }
    out.Add(std::move(point));
    if (noLabels)
      continue;
    const auto add = [&](int kind, const QString& text, bool rotate, double minSize) {
      if (vars.LabelDisplay[kind] != 0 && !text.isEmpty())
        out.Add(PlaceCogoLabel(kind, at, record.number, text, rotate, vars, settings.Font,
                               LabelTag::kLoadedPointNumber, minSize));
    };
    add(kLabelDescription, record.description, false, kSmallestDescriptionSize);
    add(kLabelNumber, record.number, false, kSmallestLabelSize);
    add(kLabelCoordinates, u'(' + record.coordinateText + u')', false, kSmallestLabelSize);
    if (record.hasElevation && !record.elevationText.startsWith(QStringLiteral("0.0")))
      add(kLabelElevation, record.elevationText, true, kSmallestLabelSize);
  }
}
