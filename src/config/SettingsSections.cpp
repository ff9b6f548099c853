// The dimension, text and hatch sections of the configuration text (also
// written alone as section files), the one-line reader of text settings, and
// the lines that carry layer states and the macro globals.
#include "config/CConfiguration.h"

#include "config/ConfigServices.h"
#include "config/SettingLineTable.h"
#include "config/ValueText.h"
#include "platform/TextFile.h"
#include "util/DelimitedFields.h"
#include "util/NumberText.h"

#include <QScopeGuard>

#include <cmath>

#define TV_DIM(kind, name, description)                          \
  SettingLine {                                                  \
    kind, #name, TV_SETTING(DimSettingsRecord.name), description \
  }
// A part's switch carries the dialog's tag; its override carries nothing.
#define TV_DIM_PART(kind, key, field, part)                                              \
  SettingLine {                                                                          \
    kind, key, TV_SETTING(DimSettingsRecord.field[part]), kind == 'b' ? "<Cmd:~DQ>" : "" \
  }
#define TV_TEXT(kind, key, field, description)                   \
  SettingLine {                                                  \
    kind, key, TV_SETTING(TextSettingsRecord.field), description \
  }

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;

#define DQ "<Cmd:~DQ>"
#define ARROW_TYPES                                                                                  \
  "<ListStart>0=NormalClosed,1=NormalFilled,2=NormalOpen,3=Notched,4=Slash,5=Circle,6=CircleFilled<" \
  "ListEnd>" DQ
#define UNITS "<ListStart>1=Inch, 2=Feet, 3=MM, 4=CM, 5=Meter, 6=Feet/Inch<ListEnd>" DQ
#define DENOMINATORS "Fractional denominator value: <ListStart>2, 4, 8, 16, 32, 64<ListEnd>" DQ
#define CURRENT_LAYER "<ListLayer>-1=Use Current Layer"

const SettingLine kDimensionStart[] = {
    DescribedTitle("\n;Dimension Settings\n"),
    TV_ROW('i', DimMode, "<ListStart> 0=Single, 1=Partitioned, 2=Cumulative <ListEnd><Cmd:DQ dialog>"),
    TV_ROW(
        'A', DimAngleRule,
        "The text direction of Aligned Linear dimensions will stay the same when dimension is Vertical plus "
        "the Angle Rule angle<Cmd:LX>"),
    TV_DIM('t', DimFont, "Dimension font <ListFont>" DQ),
    TV_DIM('i', DimColor, "<ListColor>" DQ),
    TV_ROW('b', UseCurrentLayerForDims, DQ),
};

const SettingLine kDimensionRest[] = {
    DescribedTitle("\n;;** Arrow **\n"),
    TV_DIM('v', ArrowType, ARROW_TYPES),
    TV_DIM('A', ArrowAngle, DQ),
    TV_DIM('L', ArrowLength, DQ),
    TV_DIM('v', ArrowLocationType, "Arrow flip <ListStart> 0=Inside, 1=Outside <ListEnd>" DQ),
    TV_DIM('b', ArrowDisplay1, DQ),
    TV_DIM('b', ArrowDisplay2, DQ),
    TV_DIM('L', ShoulderLength, DQ),

    DescribedTitle("\n;;** Dim Extensions **\n"),
    TV_DIM('L', ExtOffset, DQ),
    TV_DIM('L', ExtBelow, DQ),
    TV_DIM('L', ExtAbove, DQ),
    TV_DIM('b', ExtStretch, DQ),
    TV_DIM('b', ExtDisplay1, DQ),
    TV_DIM('b', ExtDisplay2, DQ),

    DescribedTitle("\n;;** Dim Line Direction **\n"),
    TV_DIM('v', DimDirection, "<ListStart> 0=Horizontal, 1=Vertical, 2=Aligned, 3=AtAnAngle <ListEnd>" DQ),
    TV_DIM('A', DimLineAngle, DQ),
    TV_DIM('b', DimLineDisplay, DQ),
    TV_DIM('b', ProximityFixed, DQ),
    TV_DIM('b', RadDiaSuppressLineToCenter, DQ),

    DescribedTitle("\n;;** Dim Text **\n"),
    TV_DIM('L', DimTextSize, DQ),
    TV_DIM('v', TextPlacement, "<ListStart> 0=InLine, 1=AboveLine, 2=Outside <ListEnd>" DQ),
    TV_DIM('v', TextDirection, "<ListStart> 0=TextHorizontal, 1=TextAligned <ListEnd>" DQ),
    TV_DIM('b', TextCentered, DQ),
    TV_DIM('L', TextInlineOffset, DQ),
    TV_DIM('L', TextAboveOffset, DQ),
    TV_DIM('v', TextTol, "<ListStart> 0=None, 1=MaxMin, 2=Stacked, 3=Fixed <ListEnd>" DQ),
    TV_DIM('L', TextTolLower, DQ),
    TV_DIM('L', TextTolUpper, DQ),
    TV_DIM('L', TextTolFixed, DQ),
    TV_DIM('r', TextTolMult, DQ),
    TV_DIM('i', TextTolDecimalValue, DQ),
    TV_DIM('i', TextTolFractionalValue, DENOMINATORS),
    TV_DIM('b', DimTextProportional, DQ),
    TV_DIM('r', DimTextBtwnSpace, DQ),
    TV_DIM('r', DimTextLineSpacing, DQ),
    TV_DIM('r', DimTextAspect, DQ),
    TV_DIM('A', DimTextSlant, DQ),
    TV_DIM('b', DimTextBold, DQ),
    TV_DIM('b', DimTextFilled, DQ),
    TV_DIM('b', TextDisplay, DQ),
    TV_DIM('b', RadDiaStringIncludeSymbology, DQ),
    TV_DIM('h', LeaderTextJust, "Leader Text justification: <ListStart> L=Left, C=Center, R=Right<ListEnd>"),
    TV_DIM('i', LeaderEntityOption, "0=Line, 1=Polyline, 2=Curve " DQ),
    TV_DIM('i', LeaderTextVerticalPosition, DQ),
    TV_DIM('b', UseLeaderArrows, DQ),
    TV_DIM('v', LeaderArrowType, ARROW_TYPES),
    TV_DIM('A', LeaderArrowAngle, DQ),
    TV_DIM('L', LeaderArrowLength, DQ),
    TV_DIM('b', ShowSecondaryDimension, DQ),
    TV_DIM('i', SecondaryUnit, UNITS),
    TV_DIM('b', DimBlotOut, "Blotout Dimension. Also see BlotOutDimenTextOnly and BlotOutTextRoundedCorners"),
    TV_DIM('i', AngularArcLengthSymbolPosition, DQ),

    DescribedTitle("\n;;** Dim Units / Format **\n"),
    TV_DIM('i', DimUnit, UNITS),
    TV_DIM('b', DimShowUnits, DQ),
    TV_DIM('b', DimShowDash, DQ),
    TV_DIM('b', DimDecimalMode, DQ),
    TV_DIM('i', DimDecimalValue, "Decimal value: <ListStart>0, 1, 2, 3, 4, 5, 6<ListEnd>" DQ),
    TV_DIM('i', DimFractionalValue, DENOMINATORS),
    TV_DIM('i', DimAngularDegree, "<ListStart>0=Deg:Min:Sec, 1=Degree°, 2=Deg°Min'Sec\"<ListEnd>" DQ),
    TV_DIM('b', DimLeadingZeros, DQ),
    TV_DIM('i', DimShowInchesLessThanFoot, DQ),

    // Parts: 0 text, 1 line, 2 arrows, 3 extensions, 4 leader arrows.
    DescribedTitle("\n;;** Dim Parts **\n"),
    TV_DIM_PART('b', "UseDimTextColor", PartColorSet, 0),
    TV_DIM_PART('i', "DimTextColor", PartColor, 0),
    TV_DIM_PART('b', "UseDimTextWidth", PartWidthSet, 0),
    TV_DIM_PART('i', "DimTextWidth", PartWidth, 0),
    TV_DIM_PART('b', "UseDimLineColor", PartColorSet, 1),
    TV_DIM_PART('i', "DimLineColor", PartColor, 1),
    TV_DIM_PART('b', "UseDimLineWidth", PartWidthSet, 1),
    TV_DIM_PART('i', "DimLineWidth", PartWidth, 1),
    TV_DIM_PART('b', "UseDimArrowColor", PartColorSet, 2),
    TV_DIM_PART('i', "DimArrowColor", PartColor, 2),
    TV_DIM_PART('b', "UseDimArrowWidth", PartWidthSet, 2),
    TV_DIM_PART('i', "DimArrowWidth", PartWidth, 2),
    TV_DIM_PART('b', "UseLeaderArrowColor", PartColorSet, 4),
    TV_DIM_PART('i', "LeaderArrowColor", PartColor, 4),
    TV_DIM_PART('b', "UseLeaderArrowWidth", PartWidthSet, 4),
    TV_DIM_PART('i', "LeaderArrowWidth", PartWidth, 4),
    TV_DIM_PART('b', "UseDimExtensionColor", PartColorSet, 3),
    TV_DIM_PART('i', "DimExtensionColor", PartColor, 3),
    TV_DIM_PART('b', "UseDimExtensionWidth", PartWidthSet, 3),
    TV_DIM_PART('i', "DimExtensionWidth", PartWidth, 3),
};

const SettingLine kTextStart[] = {
    DescribedTitle("\n;Text Settings\n"),
    TV_TEXT('t', "Font", FontName, "Text font <ListFont><Cmd:TQ dialog>"),
    TV_TEXT('L', "TextSize", CharSize.cy, ""),
    TV_TEXT('i', "TextColor", ColorIndex, "Text Color <ListColor>"),
    TV_ROW('b', UseCurrentLayerForText, ""),
};

const SettingLine kTextAngle[] = {
    TV_TEXT('A', "TextAngle", Angle, ""),
};

const SettingLine kTextRest[] = {
    TV_TEXT('A', "TextSlant", Slant, ""),
    TV_TEXT('h', "TextJust", Justification,
            "Text justification: <ListStart> L=Left, C=Center, R=Right<ListEnd>"),
    TV_TEXT('b', "TextProportional", Proportional, ""),
    TV_TEXT('r', "TextBtwnSpace", CharSpacing, ""),
    TV_TEXT('r', "TextLineSpace", LineSpacing, ""),
    TV_TEXT('b', "TextFilled", Filled, ""),
    TV_TEXT('b', "TextBold", Bold, ""),
    TV_TEXT('b', "TextUnderline", Underline, ""),
    TV_ROW('i', TextExplode2,
           "Text Explode to: <ListStart> 0=No Explode, 1=Single Line, 2=Line Breaks<ListEnd>"),
    TV_TEXT('b', "TextBlotOut", BlotOut, ""),
    TV_TEXT('i', "TextBlotOutColor", BlotOutColor, ""),
    TV_TEXT('b', "TextWordWrap", WordWrap, ""),
    TV_ROW('b', TextMirrorTrueMirror, ""),
    TV_ROW('b', TextMirrorRetainJustification, ""),
    TV_ROW('b', TabColumns, "Align text to tabbed columns"),
    TV_ROW('i', TabWidth, "Number of characters per Tab"),
    TV_ROW('r', MinCharWidth, ""),
    TV_ROW('b', TextIndexerMultiCopy,
           "Text Indexer command use the Multi-Copy method (false=Linear Copy method)<Cmd:TX>"),
};

const SettingLine kHatchStart[] = {
    DescribedTitle("\n;Hatch/Fill Settings \n"),
    TV_ROW('s', HatchName, "Hatch names (ZQH) <ListBrowsePath><Cmd:HN>"),
    TV_ROW('A', HatchAngle, "<Cmd:HR>"),
    TV_ROW('r', HatchScaleX, "<Cmd:HZ>"),
    TV_ROW('r', HatchScaleY, "<Cmd:HZ>"),
    TV_ROW('i', HatchColor, "Hatch Color <ListColor><Cmd:HC>"),
};

const SettingLine kHatchMiddle[] = {
    TV_ROW('b', HatchBoundary, "<Cmd:DI,H>"),
    TV_ROW('i', FillColor, "Fill Color <ListColor><Cmd:FC>"),
};

// The line of a layer that may follow the current layer: -1 by value while it
// follows, else the layer setting itself.
void WriteLayerLine(CConfiguration& configuration, QString& out, const QString& key, int follows, int* layer,
                    const QString& description) {
  if (follows)
    configuration.WriteIntValue(out, key, -1, description);
  else
    configuration.WriteIntSetting(out, key, layer, description);
}

// Values joined by ',' with every trailing ',' cut.
QString CommaList(const QStringList& values) {
  QString text;
  for (const QString& value : values)
    text += value + QLatin1Char(',');
  while (text.endsWith(QLatin1Char(',')))
    text.chop(1);
  return text;
}

QString PreciseReal(double value) {
  return QString::asprintf("%1.16f", value);
}

// Writes one section of the configuration into a file of its own.
bool SaveSectionFile(const QString& path, CConfiguration& configuration,
                     void (CConfiguration::*section)(QString&, int)) {
  QString text;
  (configuration.*section)(text, 0);
  QStringList lines = text.split(QLatin1Char('\n'));
  if (!lines.isEmpty() && lines.back().isEmpty())
    lines.removeLast();
  return WriteTextLines(path, lines, &configuration.LastSaveError);
}

}  // namespace

void CConfiguration::WriteDimensionSettings(QString& out, int /*flag*/) {
  WriteSettingLines(*this, out, kDimensionStart);
  WriteLayerLine(*this, out, QStringLiteral("DimLayer"), UseCurrentLayerForDims, &DimSettingsRecord.DimLayer,
                 QStringLiteral(CURRENT_LAYER DQ));
  WriteSettingLines(*this, out, kDimensionRest);
}

void CConfiguration::WriteTextSettings(QString& out, int /*flag*/) {
  CTextSettings& text = TextSettingsRecord;
  WriteSettingLines(*this, out, kTextStart);
  WriteLayerLine(*this, out, QStringLiteral("TextLayer"), UseCurrentLayerForText, &text.Layer,
                 QStringLiteral(CURRENT_LAYER));
  WriteSettingLines(*this, out, kTextAngle);
  // A record without a height has no ratio to write; 1 keeps the text upright.
  const double aspect = text.CharSize.cy != 0.0 ? text.CharSize.cx / text.CharSize.cy : 1.0;
  WriteDoubleValue(out, QStringLiteral("TextAspect"), aspect, QString());
  WriteSettingLines(*this, out, kTextRest);
}

void CConfiguration::WriteHatchSettings(QString& out, int /*flag*/) {
  WriteSettingLines(*this, out, kHatchStart);
  WriteLayerLine(*this, out, QStringLiteral("HatchLayer"), UseCurrentLayerForHatches, &HatchLayer,
                 QStringLiteral(CURRENT_LAYER "<Cmd:HY>"));
  WriteSettingLines(*this, out, kHatchMiddle);
  WriteLayerLine(*this, out, QStringLiteral("FillLayer"), UseCurrentLayerForFills, &FillLayer,
                 QStringLiteral(CURRENT_LAYER "<Cmd:FY>"));
}

bool CConfiguration::SaveDimensionSettingsFile(const QString& path, CConfiguration& configuration) {
  return SaveSectionFile(path, configuration, &CConfiguration::WriteDimensionSettings);
}

bool CConfiguration::SaveTextSettingsFile(const QString& path, CConfiguration& configuration) {
  return SaveSectionFile(path, configuration, &CConfiguration::WriteTextSettings);
}

bool CConfiguration::SaveHatchSettingsFile(const QString& path) {
  return SaveSectionFile(path, *this, &CConfiguration::WriteHatchSettings);
}

void CConfiguration::ReadTextSettingsLine(CTextSettings& record, const QString& line) {
  const QString key = GetDelimitedField(line, QStringLiteral("="), 0).trimmed().toLower();
  const QString value = GetDelimitedField(line, QStringLiteral("="), 1).trimmed();
  const auto angle = [&value] {
    const double degrees = ToDouble(value);
    return degrees < 0.0 || degrees > 361.0 ? 0.0 : degrees / kDegreesPerRadian;
  };
  if (key == QLatin1String("font")) {
    record.SetFontName(value);
  } else if (key == QLatin1String("textangle")) {
    record.Angle = angle();
  } else if (key == QLatin1String("textslant")) {
    record.Slant = angle();
  } else if (key == QLatin1String("textsize")) {
    record.CharSize.cx = record.CharSize.cy = ToDouble(value);
  } else if (key == QLatin1String("textaspect")) {
    const double aspect = ToDouble(value);
    record.Aspect = std::abs(aspect - -88888.0) < 1.0 ? 1.0 : aspect;
  } else if (key == QLatin1String("textjust")) {
    if (!value.isEmpty())
      record.Justification = static_cast<char>(value[0].toUpper().toLatin1());
  } else if (key == QLatin1String("textproportional")) {
    record.Proportional = ParseCfgBool(value);
  } else if (key == QLatin1String("textfilled")) {
    record.Filled = ParseCfgBool(value);
  } else if (key == QLatin1String("textbold")) {
    record.Bold = ParseCfgBool(value);
  } else if (key == QLatin1String("textunderline")) {
    record.Underline = ParseCfgBool(value);
  } else if (key == QLatin1String("textblotout")) {
    record.BlotOut = ParseCfgBool(value);
  } else if (key == QLatin1String("textwordwrap")) {
    record.WordWrap = ParseCfgBool(value);
  } else if (key == QLatin1String("textbtwnspace")) {
    record.CharSpacing = ToDouble(value);
  } else if (key == QLatin1String("textlinespace")) {
    record.LineSpacing = ToDouble(value);
  } else if (key == QLatin1String("textblotoutcolor")) {
    record.BlotOutColor = ToInteger(value);
  } else if (key == QLatin1String("textcolor")) {
    record.ColorIndex = LeadingInteger(value);
  } else if (key == QLatin1String("textlayer")) {
    AssignUnlockedLayer(&record.Layer, LeadingInteger(value));
    if (UseCurrentLayerForText)
      AssignUnlockedLayer(&record.Layer, CurrentLayer);
  }
}

void CConfiguration::WriteLayerStatus(QString& out) {
  LayerTableAccess* table = GetConfigServices().TabLayerTable(0);
  if (!table)
    return;
  // The layer table answers the protected test only while this is on.
  const int activate = ActivateProtectedLayers;
  ActivateProtectedLayers = 1;
  const auto restore = qScopeGuard([this, activate] { ActivateProtectedLayers = activate; });
  QString status;
  LayerFlagsText(status, *table);
  // Built for the line: not reachable by name.
  WriteStringValue(out, QStringLiteral("LayerStatus"), status, QString());
}

void CConfiguration::WriteGlobalDoubles(QString& out) {
  QStringList values;
  for (double value : GetConfigServices().MacroGlobalDoubles())
    values << PreciseReal(value);
  WriteStringValue(out, QStringLiteral("GlobalDoubles"), CommaList(values), QString());
}

void CConfiguration::WriteGlobalPoints(QString& out) {
  QStringList values;
  for (const auto& [x, y] : GetConfigServices().MacroGlobalPoints())
    values << PreciseReal(x) << PreciseReal(y);
  WriteStringValue(out, QStringLiteral("GlobalPoints"), CommaList(values), QString());
}

void CConfiguration::WriteGlobalStrings(QString& out) {
  WriteStringValue(out, QStringLiteral("GlobalStrings"), CommaList(GetConfigServices().MacroGlobalStrings()),
                   QString());
}
