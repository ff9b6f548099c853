// The field-to-finish dialog's own copies of the settings: taken from the
// run's settings when the dialog is set up and given back when it stores
// them, with the settings file read before and written after as its mode says.
#pragma once

#include "geometry/CFPoint.h"

#include <QString>

#include <array>

struct FieldToFinishSettings;

// The plain dialog ("F2"), its label settings alone ("/PLS"), and the label
// change command's form, which neither reads nor writes the file.
enum class FieldToFinishDialogMode { kNormal, kPointLabelSettings, kChangePointLabels };

struct FieldToFinishDialogValues {
  // Per label kind: 0 description, 1 number, 2 coordinates, 3 elevation.
  std::array<int, 4> labelQuadrant{};
  std::array<int, 4> labelColor{};
  std::array<CFPoint, 4> labelOffset{};
  std::array<int, 4> labelLayer{};
  std::array<int, 4> labelDisplay{};
  std::array<double, 4> labelSize{};
  std::array<double, 4> labelSlant{};

  // The fields that edit the current label kind.
  int currentKind = 1;
  int quadrant = 0;
  int color = 0;
  double offsetX = 0.0;
  double offsetY = 0.0;
  double textSize = 0.25;
  double actualSize = 0.25;  // text size times text scale
  double slant = 0.0;
  int layer = 0;

  double textScaleFactor = 240.0;
  double compScaleFactor = 240.0;
  double compScale = 1.0;
  QString font = QStringLiteral("Arial");
  int useScreenSizeText = 0;
  int useDynamicLabels = 1;
  int rotateElev = 1;
  int useElevMarker = 0;
  QString elevMarkerName;
  int decimalValue = 2;
  int unit = 1;
  QString asciiExts = QStringLiteral("ASC,TXT");
  int useFieldCodes = 1;
  int pointLayer = 0;
  int componentLayer = 0;
  int lineworkLayer = 0;
  int pointColor = 0;
  int lineworkColor = 0;
  int codeRowColor = 0;
  int codeRowLayer = 0;

  void CopyIn(const FieldToFinishSettings& settings);
  void CopyOut(FieldToFinishSettings& settings) const;
};

// Set-up: the file is read first in the plain mode, then the values are copied in.
void SetUpFieldToFinishValues(FieldToFinishDialogValues& values, FieldToFinishSettings& settings,
                              FieldToFinishDialogMode mode, const QString& path);
// Storing: the values are copied out and, but in the label change form, the
// file written; false when that write failed (the old file then stays whole).
bool StoreFieldToFinishValues(const FieldToFinishDialogValues& values, FieldToFinishSettings& settings,
                              FieldToFinishDialogMode mode, const QString& path);
