/*
 * Turns placed components and their attributes into comma-separated text lines.
 * AttributeExportLines filters the objects and calls the two line builders, which share one
 * quoting helper. An attribute line carries no reference to its placement, so the order of the
 * lines alone tells what belongs together. The number formats follow the program settings and fall
 * back to fixed places when there are none.
 */
#include "components/AttributeExport.h"

#include "components/CComponentPlace.h"
#include "config/LengthUnits.h"
#include "config/Settings.h"

namespace {

// 5" PIPE becomes "5"" PIPE". An empty text gives two quotes, so the field still counts.
QString QuotedExportField(const QString& text) {
  QString quoted = text;
  quoted.replace(u'"', QStringLiteral("\"\""));
  return u'"' + quoted + u'"';
}

QString PlainExportNumber(double value) {
  const Settings* settings = GetSettingValues();
  return QString::number(value, 'f', settings ? settings->DecimalValue : 4);
}

QString ExportDistance(double value) {
  const Settings* settings = GetSettingValues();
  return settings ? FormatDistance(value, 6, true, false) : QString::number(value, 'f', 6);
}

}  // namespace

// With no texts the line is the bare tag. Labels A and an empty one give /300,"A","".
QString AttributeExportListLine(const QString& tag, const QStringList& texts) {
  QString line = tag;
  for (const QString& text : texts)
    line += u',' + QuotedExportField(text);
  return line;
}

QString AttributeExportPlacementLine(const CComponentPlace& placement) {
  const CFPoint at = placement.GetInsertionPoint();
  const CFSize scale = placement.GetScale();
  const QString gap = QStringLiteral(",        ");
  return QStringLiteral("/100,") + QuotedExportField(placement.GetName()) + gap + ExportDistance(at.x) + gap +
         ExportDistance(at.y) + gap + PlainExportNumber(scale.cx) + gap + PlainExportNumber(scale.cy);
}

QStringList AttributeExportLines(std::span<CDrawObject* const> objects,
                                 const std::function<bool(CDrawObject&)>& displayed) {
  QStringList lines;
  for (CDrawObject* object : objects) {
    if (!object || object->IsErased() || object->GetTypeCode() != EntityType::kComponentPlacement)
      continue;
    if (displayed && !displayed(*object))
      continue;
    // The cast is unchecked and rests on the type code tested above.
    auto& placement = static_cast<CComponentPlace&>(*object);
    lines.append(AttributeExportPlacementLine(placement));
    for (int i = 0; i < placement.GetAttributeCount(); ++i) {
      const CAttribute* attribute = placement.GetAttributeAt(i);
      if (!attribute)
        continue;
      QStringList labels;
      QStringList values;
      // Labels and values are collected in one pass, so both lines have the same number of fields
      // and equal positions belong together.
      for (int k = 0; k < attribute->GetFieldCount(); ++k) {
        labels.append(attribute->GetLabel(k));
        values.append(attribute->GetValue(k));
      }
      lines.append(AttributeExportListLine(QStringLiteral("/200"), {attribute->GetName()}));
      lines.append(AttributeExportListLine(QStringLiteral("/300"), labels));
      lines.append(AttributeExportListLine(QStringLiteral("/400"), values));
    }
  }
  return lines;
}
