// The drawing the DWG benchmarks share: a million lines on eight layers, the
// same every run, as the program's objects and built into the database.
#pragma once

#include "entities/CLayerTable.h"
#include "entities/CLine.h"
#include "entities/DrawObjectArray.h"
#include "entities/DrawObjectContext.h"
#include "formats/DWGExport.h"

#include <random>

// Eight named layers and that many lines on them, the same every run.
inline void AddBenchLines(CLayerTable& layers, CDrawObjectArray& objects, int count) {
  for (int layer = 1; layer <= 8; ++layer)
    layers.SetLayerName(layer, QStringLiteral("Layer %1").arg(layer));
  std::mt19937_64 random(20261228);
  std::uniform_real_distribution<double> coordinate(-50000.0, 50000.0);
  for (int i = 0; i < count; ++i) {
    auto line = std::make_unique<CLine>(CFPoint(coordinate(random), coordinate(random)),
                                        CFPoint(coordinate(random), coordinate(random)));
    line->SetLayer(1 + i % 8);
    objects.Add(std::move(line));
  }
}

struct MillionLinesDrawing {
  static constexpr int kLines = 1000000;

  MillionLinesDrawing() : scope(context) {
    AddBenchLines(layers, objects, kLines);
    DWGExportContext exportContext(database, layers, context.Linetypes(), DWGExportOptions(), QString());
    BuildDWGDatabase(exportContext, objects);
  }
  TestDrawObjectContext context;
  ScopedDrawObjectContext scope;
  CLayerTable layers;
  CDrawObjectArray objects;
  dxf::Database database;
};
