// Setters and getters of settings that need more than a plain store: clamps,
// the view's cursor around a change, values handed to the macro processor,
// units that bring a factor, the layer limits, the selection filter, contour
// labels, the pen table, layer property maps and the layer-status text.
#include "config/CConfiguration.h"
#include "config/CHatchPattern.h"
#include "config/ConfigServices.h"
#include "config/LayerTableAccess.h"
#include "config/LinetypeTableAccess.h"
#include "config/ValueText.h"
#include "geometry/ScalarMath.h"
#include "util/InputState.h"
#include "util/PathHelpers.h"
#include "util/RegistryValues.h"
#include "util/VirtualKeys.h"

#include <algorithm>

namespace {

// The view hides its cursor while a setting that changes it is stored.
class CursorHidden {
public:
  CursorHidden() { GetConfigServices().CursorOff(); }
  ~CursorHidden() { GetConfigServices().CursorOn(); }
  // A copy would run the destructor twice and so call CursorOn twice for one CursorOff.
  CursorHidden(const CursorHidden&) = delete;
  CursorHidden& operator=(const CursorHidden&) = delete;
};

// Lowest tolerance that can be stored through SetTolerance or returned by GetTolerance.
constexpr double kMinimumTolerance = 0.05;
// Layer limits are whole blocks of 1024, from one block (1024) to five (5120).
constexpr int kLayerBlock = 1024;
constexpr int kMaxLayerLimit = 5 * kLayerBlock;

// Belongs to the process, not to one configuration: once TakeLayerRangeQuestion has set it,
// nothing here clears it again.
bool g_layerRangeAsked = false;

// Asks for the key's state at the moment of the call, so two calls in one operation can differ if
// the key moves between them.
bool CtrlHeld() { return IsKeyDown(VK_CONTROL); }

}  // namespace

// --- Plain setters that mark

void SetCursorFree(Settings& settings, int on) {
  settings.CursorFree = on;
  // The argument is itself a setting, so MarkModifiedOnChange, not the setter, decides what is
  // passed on. The old value is not compared, so storing an equal value takes the same path.
  settings.SetModifiedFlag(settings.MarkModifiedOnChange);
}
void SetReferencePoints(Settings& settings, int on) {
  settings.ReferencePoints = on;
  settings.SetModifiedFlag(settings.MarkModifiedOnChange);
}
void SetConstructionPoints(Settings& settings, int on) {
  settings.ConstructionPoints = on;
  settings.SetModifiedFlag(settings.MarkModifiedOnChange);
}
void SetSnapToGrid(Settings& settings, int on) {
  settings.SnapToGrid = on;
  settings.SetModifiedFlag(settings.MarkModifiedOnChange);
}
void SetComponentImage(Settings& settings, int on) {
  settings.ComponentImage = on;
  settings.SetModifiedFlag(settings.MarkModifiedOnChange);
}
void SetBezierArcs(Settings& settings, int count) {
  settings.BezierArcs = count;
  settings.SetModifiedFlag(settings.MarkModifiedOnChange);
}
void SetSeedFillGapTol(Settings& settings, double tolerance) {
  settings.SeedFillGapTol = tolerance;
  settings.SetModifiedFlag(settings.MarkModifiedOnChange);
}
void SetHatchBoundary(Settings& settings, int on) {
  settings.HatchBoundary = on;
  settings.SetModifiedFlag(settings.MarkModifiedOnChange);
}
void SetShowDragImage(Settings& settings, int on) {
  settings.ShowDragImage = on;
  settings.SetModifiedFlag(settings.MarkModifiedOnChange);
}
void SetDecimalMode(Settings& settings, int on) {
  settings.DecimalMode = on;
  settings.SetModifiedFlag(settings.MarkModifiedOnChange);
}
void SetVideoMenu(Settings& settings, int on) {
  settings.VideoMenu = on;
  settings.SetModifiedFlag(settings.MarkModifiedOnChange);
}
void SetImageWidth(Settings& settings, int width) {
  settings.ImageWidth = width;
  settings.SetModifiedFlag(settings.MarkModifiedOnChange);
}
void SetImageHeight(Settings& settings, int height) {
  settings.ImageHeight = height;
  settings.SetModifiedFlag(settings.MarkModifiedOnChange);
}
void SetImageInColor(Settings& settings, int on) {
  settings.ImageInColor = on;
  settings.SetModifiedFlag(settings.MarkModifiedOnChange);
}
void SetShowFileSecurityOptions(Settings& settings, int on) {
  settings.ShowFileSecurityOptions = on;
  settings.SetModifiedFlag(settings.MarkModifiedOnChange);
}

// --- Setters that also tell the macro processor

void SetSnapParallelOffset(Settings& settings, double offset) {
  settings.SnapParallelOffset = offset;
  settings.SetModifiedFlag(settings.MarkModifiedOnChange);
  // The macro processor gets the number exactly as stored, without a change of unit.
  SetMacroLastValue(offset);
}
void SetFilletRadius(Settings& settings, double radius) {
  settings.FilletRadius = radius;
  settings.SetModifiedFlag(settings.MarkModifiedOnChange);
  SetMacroLastValue(radius);
}
void SetDecimalValue(Settings& settings, int places) {
  settings.DecimalValue = places;
  settings.SetModifiedFlag(settings.MarkModifiedOnChange);
  // Whole-number settings go through the Int variant, while lengths and angles use
  // SetMacroLastValue.
  SetMacroLastValueInt(places);
}
void SetFractionalValue(Settings& settings, int denominator) {
  settings.FractionalValue = denominator;
  settings.SetModifiedFlag(settings.MarkModifiedOnChange);
  SetMacroLastValueInt(denominator);
}
void SetManualEntryMode(Settings& settings, int mode) {
  settings.ManualEntryMode = mode;
  settings.SetModifiedFlag(settings.MarkModifiedOnChange);
  SetMacroLastValueInt(mode);
}
void SetPolygonSides(Settings& settings, int sides) {
  settings.PolygonSides = sides;
  settings.SetModifiedFlag(settings.MarkModifiedOnChange);
  SetMacroLastValueInt(sides);
}

// --- Image save mode

void SetImageSaveMode1(Settings& settings, int on) {
  // The three mode setters act only on a nonzero flag. Zero neither stores nor marks, so switching
  // one mode off does not choose another; ImageSave changes when the setter of the new mode is
  // called with a nonzero flag.
  if (on) {
    settings.ImageSave = 1;
    settings.SetModifiedFlag(settings.MarkModifiedOnChange);
  }
}
void SetImageSaveMode0(Settings& settings, int on) {
  if (on) {
    settings.ImageSave = 0;
    settings.SetModifiedFlag(settings.MarkModifiedOnChange);
  }
}
void SetImageSaveMode2(Settings& settings, int on) {
  if (on) {
    settings.ImageSave = 2;
    settings.SetModifiedFlag(settings.MarkModifiedOnChange);
  }
}

// --- Accessors with rules

double GetTolerance(Settings& settings) {
  // The floor is written back, not just returned, which is why the settings are taken by non-const
  // reference: a stored 0.01 becomes 0.05 on the first call and stays so.
  if (settings.Tolerance < kMinimumTolerance)
    settings.Tolerance = kMinimumTolerance;
  return settings.Tolerance;
}

// The leading :: picks the free function; without it the name would resolve to this member and
// call itself. The other member forwarders below rely on the same thing.
double CConfiguration::GetTolerance() { return ::GetTolerance(*this); }

void SetTolerance(Settings& settings, double tolerance) {
  {
    // The inner braces end the guard's life right after the store, so the cursor is back on before
    // the modified flag and the macro value are handled.
    CursorHidden cursor;
    // Values under the floor are raised to it: 0.01 is stored as 0.05, 0.2 as it is.
    settings.Tolerance = std::max(tolerance, kMinimumTolerance);
  }
  settings.SetModifiedFlag(settings.MarkModifiedOnChange);
  SetMacroLastValue(tolerance);
}

void SetCursorSize(Settings& settings, int size) {
  {
    CursorHidden cursor;
    settings.CursorSize = size;
  }
  settings.SetModifiedFlag(settings.MarkModifiedOnChange);
  SetMacroLastValueInt(size);
}

void SetOrthoMode(Settings& settings, int on) {
  {
    CursorHidden cursor;
    settings.OrthoMode = on;
  }
  settings.SetModifiedFlag(settings.MarkModifiedOnChange);
}

// The inequality works as an exclusive or: flag 1 with Ctrl gives false, flag 0 with Ctrl gives
// true. Comparing the flag with 0 first makes any nonzero value count as on.
bool IsOrthoActive(const Settings& settings) {
  // Ctrl held turns the stored flag over.
  return (settings.OrthoMode != 0) != CtrlHeld();
}

// Here Ctrl can only switch the stop off; it never turns on a stop that is not set, unlike the
// ortho flag above.
bool IsOrthoStopActive(const Settings& settings) { return settings.OrthoStop != 0 && !CtrlHeld(); }

bool CConfiguration::IsOrthoActive() const { return ::IsOrthoActive(*this); }

bool CConfiguration::IsOrthoStopActive() const { return ::IsOrthoStopActive(*this); }

void SetOrthoAngle(Settings& settings, double angle) {
  {
    CursorHidden cursor;
    settings.OrthoAngle = angle;
    // Both fields take the new angle, so after this call they agree.
    settings.LastOrthoAngle = angle;
  }
  settings.SetModifiedFlag(settings.MarkModifiedOnChange);
  // The stored angle is in radians but macros see degrees: pi/4 is handed over as 45.
  SetMacroLastValue(RadToDeg(angle));
}

// The two factors reach the macro processor as one point, x first, not as two separate last
// values.
void SetComponentScale(Settings& settings, const CFSize& scale) {
  settings.ComponentScaleX = scale.cx;
  settings.ComponentScaleY = scale.cy;
  GetConfigServices().SetMacroLastPoint(scale.cx, scale.cy);
}

void SetComponentRotation(Settings& settings, double angle) {
  // Only the stored angle goes through WrapAngle; the macro value below is made from the angle as
  // passed, turned into degrees.
  settings.ComponentRotate = WrapAngle(angle);
  SetMacroLastValue(RadToDeg(angle));
}

void CConfiguration::SetGridSize(double x, double y) {
  GridSizeX = x;
  GridSizeY = y;
  SetModifiedFlag(MarkModifiedOnChange);
  // The fields keep inches, while macros get the size in the user's units, so the conversion is
  // applied to the macro point alone.
  GetConfigServices().SetMacroLastPoint(InchesToUnits(x), InchesToUnits(y));
}

// Codes 1 to 6 are known. Code 3, for example, stores Unit 3 and hands macros the text "3" and the
// value 25.4.
void SetUnit(Settings& settings, int code) {
  settings.SetModifiedFlag(settings.MarkModifiedOnChange);
  struct UnitInfo {
    int code;
    double unitsPerInch;
  };
  static const UnitInfo kUnits[] = {{1, 1.0}, {2, 1.0 / 12.0}, {3, 25.4}, {4, 2.54}, {5, 0.0254}, {6, 1.0}};
  // Starting at the first row makes an unknown code act as code 1, both in what is stored and in
  // what macros see.
  const UnitInfo* info = &kUnits[0];
  for (const UnitInfo& candidate : kUnits) {
    if (candidate.code == code)
      info = &candidate;
  }
  SetMacroLastString(QString::number(info->code));
  SetMacroLastValue(info->unitsPerInch);
  settings.Unit = info->code;
  // With ApplyToNF set, the unit in the dimension settings record follows; otherwise it keeps its
  // own.
  if (settings.ApplyToNF)
    settings.DimSettingsRecord.DimUnit = info->code;
}

// The factors run the other way round from SetUnit's: inches per unit, not units per inch. Code 2
// gives 12.0 here and 1/12 there.
double SetACADUnit(Settings& settings, int code) {
  settings.ACADUnit = code;
  settings.SetModifiedFlag(settings.MarkModifiedOnChange);
  static const double kInchesPerUnit[] = {
      1.0, 12.0, 0.03937007874015748, 0.3937007874015748, 39.37007874015748, 1.0};
  // This check guards the table index below. A code outside 1..6 gives factor 1.0 and leaves the
  // macro values alone.
  if (code < 1 || code > 6)
    return 1.0;
  const double factor = kInchesPerUnit[code - 1];
  SetMacroLastString(QString::number(code));
  SetMacroLastValue(factor);
  return factor;
}

// 0 stands for a unit not set yet. It is replaced by 1 in the settings too, so a plain read can
// change them.
int GetACADUnit(Settings& settings) {
  if (settings.ACADUnit == 0)
    settings.ACADUnit = 1;
  return settings.ACADUnit;
}

// The result is in inches in either case. The metric setting is a separate field in millimetres: 5
// gives 5 / 25.4, about 0.197.
double GetWheelIncSize(const Settings& settings) {
  return IsMetricUnitCode(settings.Unit) ? settings.WheelIncSizeMetric / 25.4 : settings.WheelIncSize;
}

double GetWheelIncTextSize(const Settings& settings) {
  return IsMetricUnitCode(settings.Unit) ? settings.WheelIncTextSizeMetric / 25.4 : settings.WheelIncTextSize;
}

double CConfiguration::GetWheelIncSize() const { return ::GetWheelIncSize(*this); }

double CConfiguration::GetWheelIncTextSize() const { return ::GetWheelIncTextSize(*this); }

int AdjustWheelIncrement(Settings& settings, unsigned wheelFlags) {
  // Bit 0x8000 set means one step down, clear means one step up; the other bits, and so the size
  // of the turn, play no part.
  const int direction = (wheelFlags & 0x8000u) ? -1 : 1;
  const int metric = IsMetricUnitCode(settings.Unit);
  // Only the increment of the unit system in use moves, by 1 for metric and by 0.25 otherwise, and
  // the other keeps its value. The result tells the caller which one it was.
  if (metric)
    settings.WheelIncSizeMetric += direction;
  else
    settings.WheelIncSize += 0.25 * direction;
  return metric;
}

int CConfiguration::SetDitherLtypeIndex(int index) {
  // The stored index stays within 1..9: 0 becomes 1 and 12 becomes 9.
  DitherLtypeIndex = std::clamp(index, 1, 9);
  return index;
}

// Each of these six getters follows the same rule: its own UseCurrentLayer flag picks the current
// layer, otherwise the layer kept for that kind of object. Dimensions and text keep theirs inside
// their settings records, the rest in plain fields.
int GetLayerForNewDims(const Settings& s) {
  return s.UseCurrentLayerForDims ? s.CurrentLayer : s.DimSettingsRecord.DimLayer;
}
int GetTextLayer(const Settings& s) { return s.UseCurrentLayerForText ? s.CurrentLayer : s.TextSettingsRecord.Layer; }
int GetLayerForNewComponents(const Settings& s) {
  return s.UseCurrentLayerForComponents ? s.CurrentLayer : s.ComponentLayer;
}
int GetLayerForNewHatches(const Settings& s) { return s.UseCurrentLayerForHatches ? s.CurrentLayer : s.HatchLayer; }
int GetLayerForNewFills(const Settings& s) { return s.UseCurrentLayerForFills ? s.CurrentLayer : s.FillLayer; }
int GetLayerForNewImages(const Settings& s) { return s.UseCurrentLayerForImages ? s.CurrentLayer : s.ImageLayer; }

int CConfiguration::GetLayerForNewDims() const { return ::GetLayerForNewDims(*this); }
int CConfiguration::GetTextLayer() const { return ::GetTextLayer(*this); }
int CConfiguration::GetLayerForNewComponents() const { return ::GetLayerForNewComponents(*this); }
int CConfiguration::GetLayerForNewHatches() const { return ::GetLayerForNewHatches(*this); }
int CConfiguration::GetLayerForNewFills() const { return ::GetLayerForNewFills(*this); }
int CConfiguration::GetLayerForNewImages() const { return ::GetLayerForNewImages(*this); }

void CConfiguration::SetPrinterSettingsName(const QString& name) {
  // A name holding this marker anywhere is a failed lookup, not a printer setting, so the previous
  // name is kept.
  if (!name.contains(QStringLiteral("<Not Found>")))
    PrinterSettingsName = name;
}

namespace {

// With suppression on, the first call gives 0 and records that the decision was made; later calls
// give 1. Without suppression the result is 1 from the start.
void EnableThumbnail(CConfiguration& configuration, int& setting) {
  setting = (configuration.ThumbnailSuppression && !configuration.ThumbnailDecision) ? 0 : 1;
  // This flag is shared by the drawing, component and hatch variants: a first call for drawings
  // means the next one for hatches already turns its thumbnail on.
  configuration.ThumbnailDecision = 1;
}

}  // namespace

void CConfiguration::EnableDrawingThumbnail() { EnableThumbnail(*this, ShowDrawingThumbnail); }
void CConfiguration::EnableComponentThumbnail() { EnableThumbnail(*this, ShowComponentThumbnail); }
void CConfiguration::EnableHatchThumbnail() { EnableThumbnail(*this, ShowHatchThumbnail); }

// The argument is either a small code counting blocks or a layer count. 0 and 1 give 1024, 3 gives
// 3072, and a count is rounded down to whole blocks, so 3000 gives 2048. Other values keep the
// current limit.
void CConfiguration::SetMaxLayers(int codeOrCount) {
  int limit = MaxLayers;
  if (codeOrCount == 0 || codeOrCount == 1)
    limit = kLayerBlock;
  else if (codeOrCount >= 2 && codeOrCount <= 5)
    limit = kLayerBlock * codeOrCount;
  else if (codeOrCount >= kLayerBlock && codeOrCount <= kMaxLayerLimit)
    limit = codeOrCount / kLayerBlock * kLayerBlock;
  // The clamp matters when the argument was not accepted: a current limit outside 1024..5120 is
  // then still pulled into range.
  MaxLayers = std::clamp(limit, kLayerBlock, kMaxLayerLimit);
  // The count in tv has to follow MaxLayers, because the layer-status text and
  // TakeLayerRangeQuestion work from tv::MaxLayerCount().
  tv::SetMaxLayerCount(MaxLayers);
}

// An empty string means there is nothing to ask. The question is handed out at most once per run,
// whichever configuration asks.
QString CConfiguration::TakeLayerRangeQuestion(int highestLayer) {
  if (g_layerRangeAsked || highestLayer <= tv::MaxLayerCount())
    return {};
  // Set only when a question is really returned, so earlier calls with layers in range do not use
  // up the one chance.
  g_layerRangeAsked = true;
  return QStringLiteral(
      "You have objects with layers outside the layer range.\n\nThese objects will remain hidden and "
      "non-printable unless you increase the maximum number of layers.\n\n<Yes> to increase layers and "
      "display these objects.\n<No> to keep objects hidden.\n\nNote: YC can be used later to increase "
      "the max number of layers.");
}

// Passes a block count, not a layer count, and so relies on SetMaxLayers reading small numbers as
// codes: layer 1500 gives 1500 / 1024 + 1 = 2, which means 2048 layers.
void CConfiguration::RaiseLayersFor(int highestLayer) { SetMaxLayers(highestLayer / kLayerBlock + 1); }

namespace {

// The smallest whole-block limit above the layer, capped at 5120. Layer 1023 gives 1024 and layer
// 1024 gives 2048, since a limit of 1024 covers layers 0..1023.
int LayerLimitHolding(int layer) { return std::min((layer / kLayerBlock + 1) * kLayerBlock, kMaxLayerLimit); }

}  // namespace

// Only builds the text and changes nothing; empty means the layer already fits. The limit it
// offers comes from the same helper as in EnsureLayerInRange, so the two agree.
QString CConfiguration::LayerRangeQuestion(int layer) const {
  if (layer < MaxLayers)
    return {};
  return QStringLiteral("Layer %1 is out of range.\n\nWould you like to increase the maximum layers to: %2 ?")
      .arg(layer)
      .arg(LayerLimitHolding(layer));
}

// Returns false when the layer already fits and nothing was done, true when the limit was set
// anew.
bool CConfiguration::EnsureLayerInRange(int layer) {
  if (layer < MaxLayers)
    return false;
  SetMaxLayers(LayerLimitHolding(layer));
  return true;
}

// --- Selection filter

void CConfiguration::GetSelectionFilter(SelectionFilterValues& out) const {
  // This list and the one in SetSelectionFilter mirror each other; a field added to one has to be
  // added to the other, or it is lost when a filter is read out and put back.
  out.Layer = FilterLayer;
  out.Color = FilterColor;
  out.Type = FilterType;
  out.Width = FilterWidth;
  out.Size = FilterSize;
  out.Font = FilterFont;
  out.Name = FilterName;
  out.Text3 = FilterText3;
  out.Mode = FilterMode;
  out.Entity = FilterEntity;
}

void CConfiguration::SetSelectionFilter(const SelectionFilterValues& values) {
  FilterLayer = values.Layer;
  FilterColor = values.Color;
  FilterType = values.Type;
  FilterWidth = values.Width;
  FilterSize = values.Size;
  FilterFont = values.Font;
  FilterName = values.Name;
  FilterText3 = values.Text3;
  FilterMode = values.Mode;
  FilterEntity = values.Entity;
  // Marked once, after all fields are in place, not once per field.
  SetModifiedFlag(MarkModifiedOnChange);
}

void CConfiguration::SetFilterMode(int on) {
  FilterMode = on;
  // FilterLayers holds the layers LayerNameMatches has already turned down. Emptying it makes each
  // layer be tested afresh; otherwise earlier refusals would carry over.
  FilterLayers.clear();
}

// The switch is looked at before the code, so a disabled filter reads "OFF" whatever entity it
// holds.
QString EntityFilterLabel(int code, int enabled) {
  if (!enabled)
    return QStringLiteral("OFF");
  if (code == -1)
    return QStringLiteral("ALL");
  struct Label {
    int code;
    const char* text;
  };
  static const Label kLabels[] = {{1, "Point"},
                                  {2, "Line"},
                                  {3, "Arc"},
                                  {4, "Bezier"},
                                  {5, "Circle"},
                                  {6, "Curve"},
                                  {7, "Comp"},
                                  {8, "Linear Dim"},
                                  {9, "Angular Dim"},
                                  {10, "Radial Dim"},
                                  {11, "Diam Dim"},
                                  {13, "Ellipse"},
                                  {14, "Fill"},
                                  {15, "Hatch"},
                                  {16, "Quadratic"},
                                  {17, "Text"},
                                  {57, "Text"},
                                  {18, "Bitmap"},
                                  {19, "Viewport"},
                                  {20, "Elliptical Arc"},
                                  {21, "OLE Object"},
                                  {22, "XRef"},
                                  {23, "Leader"},
                                  {41, "Dimen"},
                                  {42, "Text/Leader"},
                                  {43, "BlotOut"},
                                  {45, "Polyline"},
                                  {46, "Surface"},
                                  {47, "PLines/Curves/Points"},
                                  {48, "Lines"},
                                  {49, "Contours"},
                                  {50, "Lines/Curves"},
                                  {51, "TIN"},
                                  {52, "3D Lines/PLines"},
                                  {53, "3D Lines/PLines"},
                                  {54, "3D Points"},
                                  {55, "Lines/PLines/Arcs"},
                                  {56, "Point Labels"}};
  // Codes are matched by value, not by position, so gaps such as 12 and the separate group codes
  // from 41 up are fine.
  for (const Label& label : kLabels) {
    if (label.code == code)
      return QString::fromLatin1(label.text);
  }
  // A code with no row in the table also reads "OFF", even though the filter is enabled.
  return QStringLiteral("OFF");
}

QString CConfiguration::FilterEntityLabel() const { return EntityFilterLabel(FilterEntity, FilterMode); }

// Tests a layer's name against a pattern with optional stars at its ends, ignoring blanks around
// it. Refused layers are remembered in FilterLayers, so a test over many objects on one layer
// looks at the pattern once. No table, no name or an empty pattern gives false without being
// remembered.
bool CConfiguration::LayerNameMatches(const QString& pattern, int layer) {
  const LayerTableAccess* table = GetConfigServices().CurrentLayerTable();
  const QString name = table ? table->LayerName(layer) : QString();
  if (name.isEmpty() || pattern.isEmpty())
    return false;
  const unsigned number = static_cast<unsigned>(layer);
  // Being listed here means an earlier refusal, and the answer is given without looking at the
  // pattern again.
  if (std::find(FilterLayers.begin(), FilterLayers.end(), number) != FilterLayers.end())
    return false;
  QString rest = pattern.trimmed();
  const bool leadingStar = rest.startsWith(QLatin1Char('*'));
  const bool trailingStar = rest.endsWith(QLatin1Char('*'));
  // The stars are noted before they are removed, since the remaining text no longer shows where
  // they stood. For "WALL*" this leaves "WALL" with only trailingStar set.
  rest.remove(QLatin1Char('*'));
  bool matches = false;
  // The table cannot be null here, because a null one gave an empty name and returned above. An
  // entry that is not a named one never matches, not even for "*", which otherwise accepts any
  // name because every text contains the empty one.
  if (table->IsNamedEntry(layer)) {
    if (leadingStar && trailingStar)
      matches = name.contains(rest, Qt::CaseInsensitive);
    else if (leadingStar)
      matches = name.mid(1).contains(rest, Qt::CaseInsensitive);
    else if (trailingStar)
      matches = name.startsWith(rest, Qt::CaseSensitive);
    else
      matches = name.compare(rest, Qt::CaseInsensitive) == 0;
  }
  // Only refusals are kept; a layer that matches is compared again on the next call.
  if (!matches)
    FilterLayers.push_back(number);
  return matches;
}

// --- Contour labels, pen table, layer property maps

void GetContourLabelSettings(const Settings& settings, ContourLabelSettings& out) {
  const LinetypeTableAccess* manager = GetLinetypeTable();
  // Settings hold the line type as an index, but the dialog values carry its name. With no table,
  // or an empty name for the index, "CONTINUOUS" is given, so the name is never empty.
  out.LineTypeName = manager ? manager->GetName(settings.IndexContourLineType) : QString();
  if (out.LineTypeName.isEmpty())
    out.LineTypeName = QStringLiteral("CONTINUOUS");
  out.Font = settings.ContourFont;
  out.DecimalValue = settings.ContourTextDecimalValue;
  out.GapPercentage = settings.ContourTextGapPercentage;
  out.Spacing = settings.ContourTextSpacing;
  out.TextSize = settings.ContourTextSize;
  out.LabelContours = settings.LabelContours;
  out.TextControlLinetype = settings.ContourTextControlLinetype;
  out.TextControlBold = settings.ContourTextControlBold;
  out.TextControlBoxText = settings.ContourTextControlBoxText;
}

void SetContourLabelSettings(Settings& settings, const ContourLabelSettings& in) {
  const LinetypeTableAccess* manager = GetLinetypeTable();
  // The way back from name to index; index 0 is used when there is no line type table.
  settings.IndexContourLineType = manager ? manager->FindIndex(in.LineTypeName) : 0;
  settings.ContourFont = in.Font;
  settings.ContourTextDecimalValue = in.DecimalValue;
  settings.ContourTextGapPercentage = in.GapPercentage;
  settings.ContourTextSpacing = in.Spacing;
  settings.ContourTextSize = in.TextSize;
  settings.LabelContours = in.LabelContours;
  settings.ContourTextControlLinetype = in.TextControlLinetype;
  settings.ContourTextControlBold = in.TextControlBold;
  settings.ContourTextControlBoxText = in.TextControlBoxText;
}

// On false, width and pen keep what the caller had in them, so they must not be read without
// checking the result.
bool GetPenWidth(const Settings& settings, int index, double& width, int& pen) {
  if (index < 0 || index >= static_cast<int>(settings.PenTable.size()))
    return false;
  const PenTableItem& row = settings.PenTable[static_cast<size_t>(index)];
  // A negative width means the row has none of its own and takes the general printed line width,
  // turned from millimetres into inches: 0.25 mm gives about 0.0098.
  const double rowWidth = row.Width < 0.0 ? settings.PrintedLineWidth * 0.03937007874015748 : row.Width;
  // Catches a row width of exactly 0 as well as a general setting of 0 or less that was just
  // substituted.
  if (rowWidth <= 0.0)
    return false;
  width = rowWidth;
  pen = row.Pen;
  return true;
}

namespace {

// An index outside the map is not an error: the caller gets the values of a default-constructed
// entry, so all callers can use the result without a check.
void MapEntry(const std::vector<CLayerPropertyMap>& map, int index, int out[5]) {
  const CLayerPropertyMap entry = (index >= 0 && index < static_cast<int>(map.size()))
                                      ? map[static_cast<size_t>(index)]
                                      : CLayerPropertyMap();
  std::copy(std::begin(entry.Values), std::end(entry.Values), out);
}

}  // namespace

void CConfiguration::GetLayerPropertyMapEntry(int index, int out[5]) const { MapEntry(LayerPropertyMap, index, out); }

void CConfiguration::GetXRefLayerPropertyMapEntry(int index, int out[5]) const {
  MapEntry(XRefLayerPropertyMap, index, out);
}

// --- Layer-status text

void CConfiguration::LayerFlagsText(QString& out, const LayerTableAccess& table) const {
  // One character per layer, with the layer number as its position. The count comes from tv, so
  // the text is as long as the current layer limit.
  const int count = tv::MaxLayerCount();
  out.clear();
  out.reserve(count);
  for (int layer = 0; layer < count; ++layer) {
    int bits = 0;
    if (table.IsDisplayed(layer))
      bits |= 1;
    if (table.IsProtected(layer))
      bits |= 2;
    if (table.IsLocked(layer))
      bits |= 4;
    if (table.IsNoPrint(layer))
      bits |= 8;
    // The four bits make 0..15 and are added to '0', so values above 9 run on past the digits:
    // displayed and locked is '5', protected and not printed is 10 and gives ':', all four give
    // '?'.
    out += QChar('0' + bits);
  }
}

// Reverses LayerFlagsText, but each group of flags is applied only if its Restore setting is on.
// The Seen fields are cleared first, so they describe this text alone.
int CConfiguration::ApplyLayerFlagsText(const QString& text, LayerTableAccess& table) {
  HiddenLayersSeen = 0;
  ProtectedLayersSeen = 0;
  LockedLayersSeen = 0;
  // A text shorter than the limit leaves the layers beyond its end untouched, and characters
  // beyond the limit are ignored.
  const int count = std::min<int>(static_cast<int>(text.size()), tv::MaxLayerCount());
  for (int layer = 0; layer < count; ++layer) {
    // Undoes the addition of '0': '5' gives 5, which is bits 1 and 4, so the layer is displayed
    // and locked.
    const int bits = text[layer].unicode() - '0';
    if (RestoreHiddenLayerStatus) {
      table.SetDisplayed(layer, (bits & 1) != 0);
      // The bit means displayed, so it is its absence that marks a hidden layer.
      if (!(bits & 1))
        HiddenLayersSeen = 1;
    }
    if (RestoreNoPrintLayerStatus)
      table.SetNoPrint(layer, (bits & 8) != 0);
    if (RestoreProtectedLayerStatus) {
      table.SetProtected(layer, (bits & 2) != 0);
      if (bits & 2)
        ProtectedLayersSeen = 1;
      // Locks have no Restore setting of their own and go with the protected status.
      table.SetLocked(layer, (bits & 4) != 0);
      if (bits & 4)
        LockedLayersSeen = 1;
    }
  }
  // Nonzero only if the hidden status was restored and at least one layer came out hidden.
  return HiddenLayersSeen;
}

void CConfiguration::ApplyLayerFlagsTextToTab(int tab, const QString& text) {
  // A tab without a layer table is passed over, and the Seen fields then keep the values of the
  // previous text.
  if (LayerTableAccess* table = GetConfigServices().TabLayerTable(tab))
    ApplyLayerFlagsText(text, *table);
}

// --- Owned objects

const CHatchPattern* FindHatchPattern(const QString& name) {
  const CHatchPatternArray* library = GetHatchPatterns();
  // Null can mean either that no pattern library is there or that Find returned null; the caller
  // cannot tell the two apart.
  return library ? library->Find(name) : nullptr;
}

// Read from the registry on each call and not kept in the settings, so a changed value takes
// effect at the next call.
int GetShowSurveyCommands() { return ReadRegKeyInt(QStringLiteral("Tessaline\\Show Commands")); }
