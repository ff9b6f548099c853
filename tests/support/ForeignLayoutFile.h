// A DWG or DXF file (as its extension says) whose layout becomes a tab: one
// model line and a layout "Sheet 1" holding one line, both on `layer`.
#pragma once

#include "app/CVantroDoc.h"
#include "app/DrawingReadTarget.h"
#include "entities/CLine.h"
#include "formats/DWGExport.h"
#include "util/FileResult.h"

#include <QString>

#include <vector>

inline bool WriteForeignFileWithLayout(const QString& path, CVantroDoc& document, int layer = 0,
                                       bool withLayout = true) {
  CLine model(CFPoint(0, 0), CFPoint(48, 36), layer, 0, 0, 0);
  CLine onSheet(CFPoint(1, 1), CFPoint(9, 1), layer, 0, 0, 0);
  const std::vector<DWGExportLayout> layouts{{QStringLiteral("Sheet 1"), {&onSheet}}};
  DWGExportOptions options;
  options.version = QStringLiteral("R2000");
  QString report;
  DrawingReadTarget& target = document;
  return static_cast<bool>(WriteDWGFile(path, document.GetLayerTable(), target.LinetypesToFill(), {&model},
                                        options, report, nullptr, withLayout ? &layouts : nullptr));
}
