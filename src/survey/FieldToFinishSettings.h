// The point-label settings record ("F2FVars") decoded from and encoded to the
// 288-byte form that labelled points store, and the field-to-finish values
// that placing survey points reads (font, point layer and colour, dynamic
// labels), with their factory values.
#pragma once

#include "entities/CPointObject.h"
#include "geometry/CFPoint.h"

#include <QString>

#include <array>

struct F2FVars {
  double TextScaleFactor = 240.0;
  double CompScaleFactor = 240.0;
  double CompScale = 1.0;
  int RotateElev = 1;
  int UseElevMarker = 0;
  int DecimalValue = 2;
  int ComponentLayer = 5;
  int Reserved = -1;
  // Per label kind: 0 description, 1 number, 2 coordinates, 3 elevation.
  std::array<int, 4> LabelQuadrant{0, 3, 1, 2};
  std::array<int, 4> LabelColor{12, 12, 12, 12};
  std::array<CFPoint, 4> LabelOffset{CFPoint(1.25, 1.25), CFPoint(1.25, 1.25), CFPoint(1.25, 1.25),
                                     CFPoint(1.25, 1.25)};
  std::array<int, 4> LabelLayer{0, 1, 2, 3};
  std::array<int, 4> LabelDisplay{1, 1, 1, 1};
  std::array<double, 4> LabelSize{0.25, 0.25, 0.25, 0.25};
  std::array<double, 4> LabelSlant{0.0, 0.0, 0.0, 0.0};
  int UseScreenSizeText = 0;

  [[nodiscard]] static F2FVars FromRecord(const F2FVarsRecord& record);
  [[nodiscard]] F2FVarsRecord ToRecord() const;
};

struct FieldToFinishSettings {
  F2FVars Vars;
  QString Font = QStringLiteral("Main");
  QString AsciiExts = QStringLiteral("ASC,TXT,CSV");
  QString ElevMarkerName;
  int Layer = 0;  // kept with the others; nothing uses it
  int PointLayer = 4;
  int PointColor = 10;
  int LineworkLayer = 6;
  int LineworkColor = 0;
  int LabelLayer = 7;
  int Unit = 1;
  // Booleans keep 0, 1 or 2 as the settings file may give them.
  int UseDynamicLabels = 1;
  int PosAngCW = 0;
  int UseFieldCodes = 1;
};

// The settings of this run (factory values until something changes them).
FieldToFinishSettings& GetFieldToFinishSettings();
