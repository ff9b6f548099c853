// The configuration keys read in a way of their own: clamps and conversions,
// keys that depend on the reading context, keys that move other settings
// along, the folder setters, and the keys recognised by prefix or shape.
#include "config/SpecialKeys.h"

#include "config/CConfiguration.h"
#include "util/FileResult.h"
#include "config/ConfigKeyTable.h"
#include "config/ConfigServices.h"
#include "config/ValueText.h"
#include "geometry/GeomConstants.h"
#include "platform/Windows1252.h"
#include "util/DelimitedFields.h"
#include "util/NumberText.h"
#include "util/PathHelpers.h"
#include "util/RegistryValues.h"
#include "util/TextHelpers.h"

#include <cmath>

namespace {

constexpr double kQuarterTurn = 1.5707963267948966;
constexpr double kInchesPerMillimetre = 0.03937007874015748;

int* IntSetting(CConfiguration& configuration, const ConfigKey& key) {
  return key.Setting ? SettingAddress<int>(*key.Setting, configuration) : nullptr;
}

double* RealSetting(CConfiguration& configuration, const ConfigKey& key) {
  return key.Setting ? SettingAddress<double>(*key.Setting, configuration) : nullptr;
}

void StoreInt(CConfiguration& configuration, const ConfigKey& key, int value) {
  if (int* target = IntSetting(configuration, key))
    *target = value;
}

void StoreReal(CConfiguration& configuration, const ConfigKey& key, double value) {
  if (double* target = RealSetting(configuration, key))
    *target = value;
}

// The old "-88888" marker of an unset aspect reads as 1.
double AspectValue(double aspect) { return std::fabs(aspect + 88888.0) < 1.0 ? 1.0 : aspect; }

// A layer key with a follow switch: a negative number follows the current layer.
void FollowingLayerKey(CConfiguration& configuration, int& layer, int& follows, const QString& value) {
  int number = ReadCfgInteger(value);
  follows = number < 0 ? 1 : 0;
  if (number < 0)
    number = configuration.CurrentLayer;
  AssignUnlockedLayer(&layer, number);
}

// The layers that follow the current layer take it again.
void FollowCurrentLayer(CConfiguration& configuration) {
  CConfiguration& c = configuration;
  if (c.UseCurrentLayerForDims)
    AssignUnlockedLayer(&c.DimSettingsRecord.DimLayer, c.CurrentLayer);
  if (c.UseCurrentLayerForText)
    AssignUnlockedLayer(&c.TextSettingsRecord.Layer, c.CurrentLayer);
  if (c.UseCurrentLayerForComponents)
    AssignUnlockedLayer(&c.ComponentLayer, c.CurrentLayer);
  if (c.UseCurrentLayerForHatches)
    AssignUnlockedLayer(&c.HatchLayer, c.CurrentLayer);
  if (c.UseCurrentLayerForFills)
    AssignUnlockedLayer(&c.FillLayer, c.CurrentLayer);
  if (c.UseCurrentLayerForImages)
    AssignUnlockedLayer(&c.ImageLayer, c.CurrentLayer);
}

}  // namespace

// --- Drawing aids

void UnitScaleKey(CConfiguration& configuration, const ConfigKey& key, const QString& value) {
  // The program's own file and a drawing's settings always start at scale 1.
  StoreReal(configuration, key, configuration.TabRead ? ReadCfgReal(value) : 1.0);
}

void TrueFalseIntegerKey(CConfiguration& configuration, const ConfigKey& key, const QString& value) {
  if (value == QLatin1String("FALSE"))
    StoreInt(configuration, key, 0);
  else if (value == QLatin1String("TRUE"))
    StoreInt(configuration, key, 1);
  else
    StoreInt(configuration, key, ReadCfgInteger(value));
}

void DecimalValueKey(CConfiguration& configuration, const ConfigKey& key, const QString& value) {
  int places = ReadCfgInteger(value);
  if (places < 0)
    places = 2;
  else if (places > 16)
    places = 6;
  StoreInt(configuration, key, places);
}

void ToleranceKey(CConfiguration& configuration, const ConfigKey& key, const QString& value) {
  StoreReal(configuration, key, std::max(ReadCfgReal(value), 0.05));
}

void BearingLabelFormatKey(CConfiguration& configuration, const ConfigKey&, const QString& value) {
  static const int kFormats[5][2] = {{1, 0}, {2, 3}, {3, 2}, {2, 0}, {3, 0}};
  const int format = ReadCfgInteger(value);
  if (format < 0 || format > 4)
    return;
  configuration.BearingTopLabelFormat = kFormats[format][0];
  configuration.BearingBottomLabelFormat = kFormats[format][1];
}

void CurveStepFactorKey(CConfiguration& configuration, const ConfigKey& key, const QString& value) {
  StoreReal(configuration, key, std::clamp(ReadCfgReal(value), 0.1, 10.0));
}

void DragDensityKey(CConfiguration& configuration, const ConfigKey& key, const QString& value) {
  StoreInt(configuration, key, std::clamp(ReadCfgInteger(value), 1, 20));
}

void HDDragDensityKey(CConfiguration& configuration, const ConfigKey& key, const QString& value) {
  StoreInt(configuration, key, std::clamp(ReadCfgInteger(value), 1, 10));
}

void AbsoluteRealKey(CConfiguration& configuration, const ConfigKey& key, const QString& value) {
  StoreReal(configuration, key, std::fabs(ReadCfgReal(value)));
}

void AutoSnapShortObjSizeKey(CConfiguration& configuration, const ConfigKey& key, const QString& value) {
  StoreReal(configuration, key, std::clamp(ReadCfgReal(value), 0.0, 2.0));
}

// --- Folders and files (the value is the expanded, native folder)

void SetTextTablePathKey(CConfiguration& configuration, const ConfigKey&, const QString& value) {
  SetTextTablePath(configuration, value);
}
void SetDrawingPathKey(CConfiguration& configuration, const ConfigKey&, const QString& value) {
  SetDrawingPath(configuration, value);
}
void SetComponentPathKey(CConfiguration& configuration, const ConfigKey&, const QString& value) {
  SetComponentPath(configuration, value);
}
void SetJobPathKey(CConfiguration& configuration, const ConfigKey&, const QString& value) {
  SetJobPath(configuration, value);
}
void SetImportPathKey(CConfiguration& configuration, const ConfigKey&, const QString& value) {
  SetImportPath(configuration, value);
}
void SetCMPPathKey(CConfiguration& configuration, const ConfigKey&, const QString& value) {
  SetCMPPath(configuration, value);
}
void SetATBPathKey(CConfiguration& configuration, const ConfigKey&, const QString& value) {
  SetATBPath(configuration, value);
}
void SetPlotPathKey(CConfiguration& configuration, const ConfigKey&, const QString& value) {
  configuration.SetPlotPath(value);
}
void SetEPSPathKey(CConfiguration& configuration, const ConfigKey&, const QString& value) {
  SetEPSPath(configuration, value);
}
void SetFontPathKey(CConfiguration& configuration, const ConfigKey&, const QString& value) {
  SetFontPath(configuration, value);
}

void HatchPathKey(CConfiguration& configuration, const ConfigKey&, const QString& value) {
  // A tab's file only records the folder; the patterns are not reloaded for it.
  if (configuration.TabRead) {
    configuration.HatchPath = value;
    NormalizeFolder(configuration.HatchPath);
  } else {
    configuration.SetHatchPath(value);
  }
}

void CfgPathKey(CConfiguration& configuration, const ConfigKey&, const QString& value) {
  QString folder = value;
  if (folder.right(4).compare(QLatin1String(".cfg"), Qt::CaseInsensitive) == 0)
    folder = GetFileFolder(folder);
  configuration.SetCfgPath(folder);
}

void VersionControlPathKey(CConfiguration& configuration, const ConfigKey&, const QString& value) {
  if (!configuration.IncSavePath.isEmpty())
    return;
  configuration.IncSavePath = value;
  NormalizeFolder(configuration.IncSavePath);
}

void ShowFileSecurityOptionsKey(CConfiguration& configuration, const ConfigKey&, const QString& value) {
  SetShowFileSecurityOptions(configuration, ParseCfgBool(value));
}

void PrintScaleKey(CConfiguration& configuration, const ConfigKey& key, const QString& value) {
  const double scale = ReadCfgReal(value);
  StoreReal(configuration, key, scale);
  if (scale <= 0.0)
    configuration.Fit = 1;
}

void RotateAngKey(CConfiguration& configuration, const ConfigKey& key, const QString& value) {
  const double angle = configuration.ParseCfgAngle(value);
  StoreReal(configuration, key, std::fabs(angle) < 0.001 ? kQuarterTurn : angle);
}

void LineWidthMultiplierKey(CConfiguration& configuration, const ConfigKey& key, const QString& value) {
  const double multiplier = ReadCfgReal(value);
  StoreReal(configuration, key, multiplier > 0.0 ? multiplier : 1.0);
}

// --- Properties, layers and linetypes

void CurrentLayerKey(CConfiguration& configuration, const ConfigKey&, const QString& value) {
  if (AssignUnlockedLayer(&configuration.CurrentLayer, ReadCfgInteger(value)))
    FollowCurrentLayer(configuration);
}

void MaxLayersKey(CConfiguration& configuration, const ConfigKey&, const QString& value) {
  configuration.SetMaxLayers(ReadCfgInteger(value));
}

void ComponentLayerKey(CConfiguration& configuration, const ConfigKey&, const QString& value) {
  FollowingLayerKey(configuration, configuration.ComponentLayer,
                    configuration.UseCurrentLayerForComponents, value);
}

void ImageLayerKey(CConfiguration& configuration, const ConfigKey&, const QString& value) {
  FollowingLayerKey(configuration, configuration.ImageLayer, configuration.UseCurrentLayerForImages,
                    value);
}

void HatchLayerKey(CConfiguration& configuration, const ConfigKey&, const QString& value) {
  FollowingLayerKey(configuration, configuration.HatchLayer, configuration.UseCurrentLayerForHatches,
                    value);
}

void FillLayerKey(CConfiguration& configuration, const ConfigKey&, const QString& value) {
  FollowingLayerKey(configuration, configuration.FillLayer, configuration.UseCurrentLayerForFills,
                    value);
}

void LinetypeFileKey(CConfiguration& configuration, const ConfigKey&, const QString& value) {
  // A tab's file never switches the program's linetypes.
  if (configuration.TabRead)
    return;
  QString name = value;
  if (name.isEmpty() || name == QLatin1String("0") ||
      name.contains(QLatin1String("SymbolicLinetypes.lst"), Qt::CaseInsensitive))
    name = QStringLiteral("Linetypes.lst");
  name = NativePathFromStored(name);
  configuration.LinetypeFile = name;
  WriteRegString(QStringLiteral("Startup"), QStringLiteral("LinetypeFile"), name, true);
  const QString path =
      name.contains(QLatin1Char('/')) ? name : configuration.GetLinetypesFolder() + name;
  ShowSettingsMessages(configuration.SetLinetypeFile(FindFileNoCase(path)));
}

void GlobalIntsKey(CConfiguration&, const ConfigKey&, const QString& value) {
  QStringList pieces;
  SplitText(value, QStringLiteral(","), pieces);
  std::vector<int> values;
  values.reserve(size_t(pieces.size()));
  for (const QString& piece : pieces)
    values.push_back(ReadCfgInteger(piece));
  GetConfigServices().SetMacroGlobalInts(values);
}

void GlobalDoublesKey(CConfiguration&, const ConfigKey&, const QString& value) {
  QStringList pieces;
  SplitText(value, QStringLiteral(","), pieces);
  std::vector<double> values;
  values.reserve(size_t(pieces.size()));
  for (const QString& piece : pieces)
    values.push_back(ReadCfgReal(piece));
  GetConfigServices().SetMacroGlobalDoubles(values);
}

void GlobalPointsKey(CConfiguration&, const ConfigKey&, const QString& value) {
  QStringList pieces;
  SplitText(value, QStringLiteral(","), pieces);
  std::vector<std::pair<double, double>> points;
  points.reserve(size_t(pieces.size() / 2));
  for (qsizetype i = 0; i + 1 < pieces.size(); i += 2)
    points.emplace_back(ReadCfgReal(pieces[i]), ReadCfgReal(pieces[i + 1]));
  GetConfigServices().SetMacroGlobalPoints(points);
}

void GlobalStringsKey(CConfiguration&, const ConfigKey&, const QString& value) {
  QStringList pieces;
  SplitText(value, QStringLiteral(","), pieces);
  GetConfigServices().SetMacroGlobalStrings(pieces);
}

// --- Text, menus and prompt

void FontKey(CConfiguration& configuration, const ConfigKey&, const QString& value) {
  configuration.TextSettingsRecord.SetFontName(value.isEmpty() ? QStringLiteral("Arial") : value);
}

void TextSizeKey(CConfiguration& configuration, const ConfigKey&, const QString& value) {
  const double size = ReadCfgReal(value);
  configuration.TextSettingsRecord.CharSize.cx = size;
  configuration.TextSettingsRecord.CharSize.cy = size;
}

void TextAspectKey(CConfiguration& configuration, const ConfigKey&, const QString& value) {
  // The width carries the aspect, so the height read so far matters.
  CTextSettings& text = configuration.TextSettingsRecord;
  text.CharSize.cx = AspectValue(ReadCfgReal(value)) * text.CharSize.cy;
  text.Aspect = 1.0;
}

void TextLayerKey(CConfiguration& configuration, const ConfigKey&, const QString& value) {
  int& layer = configuration.TextSettingsRecord.Layer;
  AssignUnlockedLayer(&layer, ReadCfgInteger(value));
  if (configuration.UseCurrentLayerForText)
    AssignUnlockedLayer(&layer, configuration.CurrentLayer);
}

void MenuNameKey(CConfiguration& configuration, const ConfigKey&, const QString& value) {
  SetMenuName(configuration, value);
}

void PromptCursorOffsetKey(CConfiguration& configuration, const ConfigKey& key, const QString& value) {
  const int offset = ReadCfgInteger(value);
  StoreInt(configuration, key, offset < -5 || offset > 5 ? 0 : offset);
}

// --- Dimensions

void DimLayerKey(CConfiguration& configuration, const ConfigKey&, const QString& value) {
  int& layer = configuration.DimSettingsRecord.DimLayer;
  AssignUnlockedLayer(&layer, ReadCfgInteger(value));
  if (configuration.UseCurrentLayerForDims)
    AssignUnlockedLayer(&layer, configuration.CurrentLayer);
}

void TextTolMultKey(CConfiguration& configuration, const ConfigKey& key, const QString& value) {
  const bool keep = configuration.TabRead || configuration.ReloadInProgress;
  StoreReal(configuration, key, keep ? ReadCfgReal(value) : 1.0);
}

void InchesLessThanFootKey(CConfiguration& configuration, const ConfigKey& key, const QString& value) {
  const int inches = ReadCfgInteger(value);
  StoreInt(configuration, key, inches == 1 ? 12 : inches);
}

void DimTextLineSpacingKey(CConfiguration& configuration, const ConfigKey& key, const QString& value) {
  const double spacing = ReadCfgReal(value);
  StoreReal(configuration, key, spacing < 0.5 ? 1.5 : spacing);
}

void AspectKey(CConfiguration& configuration, const ConfigKey& key, const QString& value) {
  StoreReal(configuration, key, AspectValue(ReadCfgReal(value)));
}

void DimModeKey(CConfiguration& configuration, const ConfigKey& key, const QString& value) {
  const int mode = ReadCfgInteger(value);
  StoreInt(configuration, key, mode == 1 || mode == 2 ? mode : 0);
}

// --- Commands

void PolygonCenterKey(CConfiguration& configuration, const ConfigKey&, const QString& value) {
  if (value.isEmpty())
    return;
  // The older true/false form: true meant the centre, false the side.
  const QChar letter = value.at(0).toUpper();
  if (letter == QLatin1Char('T'))
    configuration.PolygonCenter = 'C';
  else if (letter == QLatin1Char('F'))
    configuration.PolygonCenter = 'S';
  else
    configuration.PolygonCenter = Windows1252::Encode(QString(letter)).at(0);
}

void ZoomLimitKey(CConfiguration& configuration, const ConfigKey& key, const QString& value) {
  StoreReal(configuration, key, std::max(ReadCfgReal(value), 1.0));
}

void ExplodeEllipseToArcsKey(CConfiguration& configuration, const ConfigKey& key, const QString& value) {
  const int arcs = ReadCfgInteger(value);
  StoreInt(configuration, key, arcs >= 2 && arcs <= 32 ? arcs : 16);
}

void SwitchOffKey(CConfiguration& configuration, const ConfigKey& key, const QString&) {
  StoreInt(configuration, key, 0);
}

// --- Display, tablet and warnings

void FastTextThresholdKey(CConfiguration& configuration, const ConfigKey& key, const QString& value) {
  const double threshold = ReadCfgReal(value);
  StoreReal(configuration, key, threshold < 0.25 ? 4.0 : threshold);
}

void FastCurveThresholdKey(CConfiguration& configuration, const ConfigKey& key, const QString& value) {
  StoreInt(configuration, key, std::max(ReadCfgInteger(value), 3));
}

void DitherLtypeIndexKey(CConfiguration& configuration, const ConfigKey&, const QString& value) {
  configuration.SetDitherLtypeIndex(ReadCfgInteger(value));
}

void PromptHighlightColorKey(CConfiguration& configuration, const ConfigKey&, const QString& value) {
  configuration.PromptHighlightColor = configuration.ParseCfgColor(value);
  GetConfigServices().SetPromptHighlightColor(configuration.PromptHighlightColor);
}

void RubberbandColorKey(CConfiguration& configuration, const ConfigKey&, const QString& value) {
  configuration.SetRubberbandColorNumber(ReadCfgInteger(value));
}

void WheelIncAngleKey(CConfiguration& configuration, const ConfigKey& key, const QString& value) {
  const double angle = configuration.ParseCfgAngle(value);
  StoreReal(configuration, key, angle > 0.0 ? angle : 1.0 / kDegPerRad);
}

void WintabModeKey(CConfiguration& configuration, const ConfigKey&, const QString& value) {
  // 2 is how the writers store "on, switched off around dialogs".
  if (value == QLatin1String("2")) {
    configuration.DigitizerMode = 1;
    configuration.DigitizerAutoMode = 1;
  } else {
    configuration.DigitizerMode = ParseCfgBool(value);
    configuration.DigitizerAutoMode = 0;
  }
}

void ActiveAreaLowerLeftKey(CConfiguration& configuration, const ConfigKey&, const QString& value) {
  configuration.ActiveArea.SetMin(configuration.ParseCfgPoint(value));
}

void ActiveAreaUpperRightKey(CConfiguration& configuration, const ConfigKey&, const QString& value) {
  configuration.ActiveArea.SetMax(configuration.ParseCfgPoint(value));
}

void DigMenuNameKey(CConfiguration& configuration, const ConfigKey&, const QString& value) {
  configuration.DigMenuName = value;
  if (!value.isEmpty())
    GetConfigServices().LoadDigitizerMenuFile(value);
}

// --- Surveying

void ArcLabelDelimiterKey(CConfiguration& configuration, const ConfigKey&, const QString& value) {
  // "=" itself cannot be read back: the value is taken after the last "=".
  configuration.ArcLabelDelimiter = value.isEmpty() ? QStringLiteral("=") : value;
}

void PtNumModeKey(CConfiguration& configuration, const ConfigKey&, const QString& value) {
  configuration.PtNumMode = GetShowSurveyCommands() ? ParseCfgBool(value) : 0;
}

// --- Keys recognised by prefix or shape

namespace {

bool IsUniversalPointKey(const QString& key) {
  return key.size() == 3 && key.startsWith(QLatin1String("up"));
}

bool IsPenTableRowKey(const QString& key) {
  return key.size() > 8 && key.startsWith(QLatin1String("pentable"));
}

void UniversalPointKey(CConfiguration& configuration, const QString& key, const QString& value) {
  const QChar digit = key.at(2);
  const int slot = IsCDigit(digit) ? digit.digitValue() : 0;
  const CFPoint point = configuration.ParseCfgPoint(value);
  GetConfigServices().SetUniversalPoint(slot, point.x, point.y);
}

void PenTableRowKey(CConfiguration& configuration, const QString& key, const QString& value) {
  const int row = ToInteger(key.mid(8));
  std::vector<PenTableItem>& table = configuration.PenTable;
  if (row == 0)
    table.clear();
  const QStringList pieces = value.split(QLatin1Char(','), Qt::SkipEmptyParts);
  if (pieces.size() != 3 || row < 0 || row > kMaxPenTableRow)
    return;
  if (table.size() <= size_t(row))
    table.resize(size_t(row) + 1);
  PenTableItem& item = table[size_t(row)];
  item.Pen = row;
  item.Width = ReadCfgReal(pieces[1]) * kInchesPerMillimetre;
  item.OutputColor = ReadCfgInteger(pieces[2]);
  item.PrintOrder = -1;
}

void DigitizerMenuKey(const QString& key, const QString& value) {
  // The menu number is the key's last two characters, or its last one when
  // the one before is no digit.
  const qsizetype size = key.size();
  const QString number = size >= 2 && IsCDigit(key.at(size - 2)) ? key.right(2) : key.right(1);
  const QStringList pieces = value.split(QLatin1Char(','));
  if (pieces.size() < 7)
    return;
  int values[3];
  double area[4];
  for (int i = 0; i < 3; ++i)
    values[i] = ReadCfgInteger(pieces[i]);
  for (int i = 0; i < 4; ++i)
    area[i] = ReadCfgReal(pieces[3 + i]);
  GetConfigServices().SetDigitizerMenuArea(ReadCfgInteger(number), values, area);
}

void ApplyLayerStatusKey(CConfiguration& configuration, const QString& value) {
  // The current tab when it is a drawing tab, else the first drawing tab.
  ConfigServices& services = GetConfigServices();
  LayerTableAccess* table = services.CurrentLayerTable();
  if (!table)
    table = services.TabLayerTable(0);
  if (table)
    configuration.ApplyLayerFlagsText(value, *table);
}

}  // namespace

void ApplyPrefixKeys(CConfiguration& configuration, const QString& key, const QString& value,
                     bool drawingSettings) {
  if (key.startsWith(QLatin1String("layerstatus"))) {
    if (!configuration.TabRead)
      ApplyLayerStatusKey(configuration, value);
  } else if (IsUniversalPointKey(key)) {
    UniversalPointKey(configuration, key, value);
  } else if (IsPenTableRowKey(key)) {
    if (!configuration.m_noPenTable)
      PenTableRowKey(configuration, key, value);
  }
  if (!drawingSettings && key.contains(QLatin1String("digitizermenu")) &&
      GetConfigServices().DigitizerMenuListExists())
    DigitizerMenuKey(key, value);
}

bool IsDrawingPrefixKey(const QString& key) {
  return key.startsWith(QLatin1String("layerstatus")) || IsUniversalPointKey(key) ||
         IsPenTableRowKey(key);
}
