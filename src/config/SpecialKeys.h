// The configuration keys read in a way of their own: clamps and conversions,
// keys that depend on the reading context, keys with follow-up on other
// settings, the folder setters, and the keys matched by prefix.
#pragma once

#include <QString>

class CConfiguration;
struct ConfigKey;

// --- Handlers of the key table (see ConfigKeyHandler)
#define TV_CONFIG_KEY_HANDLER(name) \
  void name(CConfiguration& configuration, const ConfigKey& key, const QString& value)

// Drawing aids
TV_CONFIG_KEY_HANDLER(UnitScaleKey);
TV_CONFIG_KEY_HANDLER(TrueFalseIntegerKey);
TV_CONFIG_KEY_HANDLER(DecimalValueKey);
TV_CONFIG_KEY_HANDLER(ToleranceKey);
TV_CONFIG_KEY_HANDLER(BearingLabelFormatKey);
TV_CONFIG_KEY_HANDLER(CurveStepFactorKey);
TV_CONFIG_KEY_HANDLER(DragDensityKey);
TV_CONFIG_KEY_HANDLER(HDDragDensityKey);
TV_CONFIG_KEY_HANDLER(AbsoluteRealKey);
TV_CONFIG_KEY_HANDLER(AutoSnapShortObjSizeKey);

// Folders and files
TV_CONFIG_KEY_HANDLER(SetTextTablePathKey);
TV_CONFIG_KEY_HANDLER(SetDrawingPathKey);
TV_CONFIG_KEY_HANDLER(SetComponentPathKey);
TV_CONFIG_KEY_HANDLER(SetJobPathKey);
TV_CONFIG_KEY_HANDLER(SetImportPathKey);
TV_CONFIG_KEY_HANDLER(SetCMPPathKey);
TV_CONFIG_KEY_HANDLER(SetATBPathKey);
TV_CONFIG_KEY_HANDLER(SetPlotPathKey);
TV_CONFIG_KEY_HANDLER(SetEPSPathKey);
TV_CONFIG_KEY_HANDLER(SetFontPathKey);
TV_CONFIG_KEY_HANDLER(HatchPathKey);
TV_CONFIG_KEY_HANDLER(CfgPathKey);
TV_CONFIG_KEY_HANDLER(VersionControlPathKey);
TV_CONFIG_KEY_HANDLER(ShowFileSecurityOptionsKey);
TV_CONFIG_KEY_HANDLER(PrintScaleKey);
TV_CONFIG_KEY_HANDLER(RotateAngKey);
TV_CONFIG_KEY_HANDLER(LineWidthMultiplierKey);

// Properties, layers and linetypes
TV_CONFIG_KEY_HANDLER(CurrentLayerKey);
TV_CONFIG_KEY_HANDLER(MaxLayersKey);
TV_CONFIG_KEY_HANDLER(ComponentLayerKey);
TV_CONFIG_KEY_HANDLER(ImageLayerKey);
TV_CONFIG_KEY_HANDLER(HatchLayerKey);
TV_CONFIG_KEY_HANDLER(FillLayerKey);
TV_CONFIG_KEY_HANDLER(LinetypeFileKey);
TV_CONFIG_KEY_HANDLER(GlobalIntsKey);
TV_CONFIG_KEY_HANDLER(GlobalDoublesKey);
TV_CONFIG_KEY_HANDLER(GlobalPointsKey);
TV_CONFIG_KEY_HANDLER(GlobalStringsKey);

// Text, menus and prompt
TV_CONFIG_KEY_HANDLER(FontKey);
TV_CONFIG_KEY_HANDLER(TextSizeKey);
TV_CONFIG_KEY_HANDLER(TextAspectKey);
TV_CONFIG_KEY_HANDLER(TextLayerKey);
TV_CONFIG_KEY_HANDLER(MenuNameKey);
TV_CONFIG_KEY_HANDLER(PromptCursorOffsetKey);

// Dimensions
TV_CONFIG_KEY_HANDLER(DimLayerKey);
TV_CONFIG_KEY_HANDLER(TextTolMultKey);
TV_CONFIG_KEY_HANDLER(InchesLessThanFootKey);
TV_CONFIG_KEY_HANDLER(DimTextLineSpacingKey);
TV_CONFIG_KEY_HANDLER(AspectKey);
TV_CONFIG_KEY_HANDLER(DimModeKey);

// Commands
TV_CONFIG_KEY_HANDLER(PolygonCenterKey);
TV_CONFIG_KEY_HANDLER(ZoomLimitKey);
TV_CONFIG_KEY_HANDLER(ExplodeEllipseToArcsKey);
TV_CONFIG_KEY_HANDLER(SwitchOffKey);

// Display, tablet and warnings
TV_CONFIG_KEY_HANDLER(FastTextThresholdKey);
TV_CONFIG_KEY_HANDLER(FastCurveThresholdKey);
TV_CONFIG_KEY_HANDLER(DitherLtypeIndexKey);
TV_CONFIG_KEY_HANDLER(PromptHighlightColorKey);
TV_CONFIG_KEY_HANDLER(RubberbandColorKey);
TV_CONFIG_KEY_HANDLER(WheelIncAngleKey);
TV_CONFIG_KEY_HANDLER(WintabModeKey);
TV_CONFIG_KEY_HANDLER(ActiveAreaLowerLeftKey);
TV_CONFIG_KEY_HANDLER(ActiveAreaUpperRightKey);
TV_CONFIG_KEY_HANDLER(DigMenuNameKey);

// Surveying
TV_CONFIG_KEY_HANDLER(ArcLabelDelimiterKey);
TV_CONFIG_KEY_HANDLER(PtNumModeKey);

#undef TV_CONFIG_KEY_HANDLER

// --- Keys matched by prefix or shape rather than by name

// The highest pen-table row a file may name (one row per palette colour); a
// damaged file cannot grow the table without bound.
inline constexpr int kMaxPenTableRow = 255;

// "layerstatus...", "up<digit>", "pentable<n>" and "...digitizermenu...":
// handles the line when its key is one of them; a key may be one of these
// and a table key at once ("pentablename"). A drawing's own settings never
// define digitizer menus.
void ApplyPrefixKeys(CConfiguration& configuration, const QString& key, const QString& value,
                     bool drawingSettings);
// Whether a drawing's own settings may carry the key as a prefix key (layer
// status, universal points, pen-table rows).
bool IsDrawingPrefixKey(const QString& key);
