/*
 * Carries the field-to-finish settings into a dialog's value set and back again.
 * SetUpFieldToFinishValues may refresh the settings from the file and then runs CopyIn;
 * StoreFieldToFinishValues runs CopyOut and may then write the file. CopyIn fills the four-entry
 * arrays and mirrors one entry of them in the single fields quadrant, offsetX, textSize and so on.
 * CopyOut takes the arrays alone, so an edit in those single fields must be put into its array
 * entry before storing.
 */
#include "survey/FieldToFinishExchange.h"

#include "survey/FieldToFinishFile.h"
#include "survey/FieldToFinishSettings.h"

namespace {

constexpr int kUnitMile = 2;
constexpr int kUnitFeet = 1;

}  // namespace

void FieldToFinishDialogValues::CopyIn(const FieldToFinishSettings& s) {
  const F2FVars& v = s.Vars;
  labelQuadrant = v.LabelQuadrant;
  labelColor = v.LabelColor;
  labelOffset = v.LabelOffset;
  labelLayer = v.LabelLayer;
  labelDisplay = v.LabelDisplay;
  labelSize = v.LabelSize;
  labelSlant = v.LabelSlant;

  // The single fields must show the same entry that currentKind names, so this value and the index
  // 1 below change together.
  currentKind = 1;
  quadrant = labelQuadrant[1];
  offsetX = labelOffset[1].x;
  offsetY = labelOffset[1].y;
  textSize = labelSize[1];
  slant = labelSlant[1];
  layer = labelLayer[1];
  color = labelColor[1];

  pointColor = s.PointColor;
  lineworkColor = s.LineworkColor;
  codeRowColor = 0;
  // The dialog offers no miles for point files.
  unit = s.Unit == kUnitMile ? kUnitFeet : s.Unit;
  asciiExts = s.AsciiExts;
  textScaleFactor = v.TextScaleFactor;
  compScaleFactor = v.CompScaleFactor;
  compScale = v.CompScale;
  font = s.Font;
  useScreenSizeText = v.UseScreenSizeText;
  useDynamicLabels = s.UseDynamicLabels;
  rotateElev = v.RotateElev;
  useElevMarker = v.UseElevMarker;
  elevMarkerName = s.ElevMarkerName;
  useFieldCodes = s.UseFieldCodes;
  decimalValue = v.DecimalValue;
  pointLayer = s.PointLayer;
  codeRowLayer = s.PointLayer;
  componentLayer = v.ComponentLayer;
  lineworkLayer = s.LineworkLayer;

  // A zero or negative scale would give a text size of nothing or less, so it counts as 1; CopyOut
  // then stores that 1. With scale 240 and text size 0.25 the actual size is 60.
  if (textScaleFactor <= 0.0)
    textScaleFactor = 1.0;
  actualSize = textScaleFactor * textSize;
}

void FieldToFinishDialogValues::CopyOut(FieldToFinishSettings& s) const {
  // "F2F_Layer", "F2F_LabelLayer" and "F2F_PosAngCW" are not the dialog's.
  F2FVars& v = s.Vars;
  v.LabelQuadrant = labelQuadrant;
  v.LabelColor = labelColor;
  v.LabelOffset = labelOffset;
  v.LabelLayer = labelLayer;
  v.LabelDisplay = labelDisplay;
  v.LabelSize = labelSize;
  v.LabelSlant = labelSlant;
  v.TextScaleFactor = textScaleFactor;
  v.CompScaleFactor = compScaleFactor;
  v.CompScale = compScale;
  s.Font = font;
  s.UseDynamicLabels = useDynamicLabels;
  v.UseScreenSizeText = useScreenSizeText;
  v.RotateElev = rotateElev;
  v.UseElevMarker = useElevMarker;
  s.ElevMarkerName = elevMarkerName;
  s.Unit = unit;
  s.AsciiExts = asciiExts;
  v.DecimalValue = decimalValue;
  s.PointLayer = pointLayer;
  s.PointColor = pointColor;
  v.ComponentLayer = componentLayer;
  s.LineworkLayer = lineworkLayer;
  s.LineworkColor = lineworkColor;
  s.UseFieldCodes = useFieldCodes;
}

void SetUpFieldToFinishValues(FieldToFinishDialogValues& values, FieldToFinishSettings& settings,
                              FieldToFinishDialogMode mode, const QString& path) {
  if (mode == FieldToFinishDialogMode::kNormal)
    ReadFieldToFinishSettings(settings, path);
  values.CopyIn(settings);
}

bool StoreFieldToFinishValues(const FieldToFinishDialogValues& values, FieldToFinishSettings& settings,
                              FieldToFinishDialogMode mode, const QString& path) {
  // The settings in memory take the new values before the file is tried, so they keep them even
  // when the write fails.
  values.CopyOut(settings);
  if (mode == FieldToFinishDialogMode::kChangePointLabels)
    return true;
  return WriteFieldToFinishSettings(settings, path);
}
