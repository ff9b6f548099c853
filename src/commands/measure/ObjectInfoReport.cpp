// The object information report: one block per entity (kind and id, layer and
// pen, defining points, measurements) in the configured units, every value
// between two bold marks, and the listing of the drawing's definitions.
#include "commands/measure/ObjectListDialog.h"

#include "app/DrawingDocument.h"
#include "commands/measure/KindReportLines.h"
#include "commands/measure/ValueTextHelpers.h"
#include "components/CComponentDefinition.h"
#include "components/CComponentPlace.h"
#include "config/AngleTexts.h"
#include "config/Settings.h"
#include "config/DimSettings.h"
#include "config/LengthUnits.h"
#include "config/Palette.h"
#include "config/ValueText.h"
#include "entities/CLayerTable.h"
#include "entities/CLinetypeMgr.h"
#include "entities/CDrawObject.h"
#include "entities/CAngDim.h"
#include "entities/CArc.h"
#include "entities/CComplexCurve.h"
#include "entities/CHatch.h"
#include "entities/CLeader.h"
#include "entities/CLinDim.h"
#include "entities/CMText.h"
#include "entities/ContourCapable.h"
#include "entities/CTextLine.h"
#include "entities/DimensionCapable.h"
#include "entities/DrawObjectContext.h"
#include "commands/measure/EntityValueTexts.h"
#include "util/EntityTypeCodes.h"
#include "entities/SurveyPointCapable.h"
#include "geometry/CFPoint.h"
#include "geometry/Point3D.h"
#include "geometry/PolygonTests.h"
#include "util/ObjectTypeNames.h"

#include <algorithm>
#include <cmath>

namespace {

// A value between two bold marks.
QString B(const QString& value) {
  // The opening and the closing mark are the same character, so a reader can only pair them by
  // counting: the first opens, the second closes, the third opens again. ShowReport bolds on that
  // count, so a value passed in here must not hold a mark itself.
  return QChar(CObjectListDialog::kBold) + value + QChar(CObjectListDialog::kBold);
}

QString Length(double inches) {
  // The settings are read on each call, so a changed DecimalValue shows in the next text that is
  // formatted.
  const Settings& c = *GetSettingValues();
  return FormatDistance(inches, c.DecimalValue, false, false);
}

QString Angle(double radians) {
  return RadiansToAngleText(radians, true);
}

QString Area(double squareInches) {
  return AreaToDecimalText(squareInches, true);
}

QString XY(const CFPoint& p) {
  // The pair is returned without marks, so that PlacementPoints can add an elevation before one
  // pair of marks closes around the whole point.
  return Length(p.x) + QStringLiteral(", ") + Length(p.y);
}

QString LayerText(const CDrawObject& object, bool& protectedLayer, bool& lockedLayer) {
  const int layer = object.GetLayer();
  // Both flags are cleared before the first return, so a caller reads false for an object without
  // a document, whose text is then the bare layer number.
  protectedLayer = lockedLayer = false;
  DrawObjectDocument* document = object.GetDocument();
  if (document == nullptr)
    return QString::number(layer);
  CLayerTable& table = document->GetLayerTable();
  protectedLayer = table.IsProtected(layer);
  lockedLayer = table.IsLocked(layer);
  QString name;
  if (!table.GetLayerName(layer, name))
    return name;
  QString text = QStringLiteral("%1  %2").arg(layer).arg(name);
  // Takes trailing blanks off the name. Layer 3 named "WALLS  " gives "3  WALLS"; an empty name
  // leaves just "3", as the loop stops at the digit.
  while (text.endsWith(u' '))
    text.chop(1);
  return text;
}

QString LinetypeText(const CDrawObject& object) {
  QString name;
  object.GetEffectiveLineTypeName(name);
  const CLinetypeMgr& linetypes = GetDrawObjectContext().GetLinetypeMgr();
  int found = 0;
  if (linetypes.FindLinetype(name, object.GetEffectiveLineType(), found)) {
    const QString symbolic =
        linetypes.GetLinetypeFlags(found) != 0 ? QStringLiteral("[Symbolic] ") : QString();
    // Both texts go in with one arg call, so a percent sign within a linetype name is not taken
    // for a place marker.
    return QStringLiteral("%1  %2%3").arg(found).arg(symbolic, name);
  }
  int substitute = 0;
  QString substituteName = QStringLiteral("CONTINUOUS");
  const int drawn = object.GetDrawLineType();
  // The index is checked before the flags are read with it, and a linetype whose flags are not 0
  // is passed over, which leaves 0 and CONTINUOUS. If "DASHX" is missing and drawn index 4, with
  // flags 0, is "HIDDEN", the result is "4  DASHX Not Found, Substituting: HIDDEN": the number
  // belongs to the substitute.
  if (linetypes.IsValidIndex(drawn) && linetypes.GetLinetypeFlags(drawn) == 0) {
    substitute = drawn;
    substituteName = linetypes.GetLinetypeName(drawn);
  }
  return QStringLiteral("%1  %2 Not Found, Substituting: %3").arg(substitute).arg(name, substituteName);
}

// The stored font, with the one drawn in its place when it is missing.
QString FontText(const CTextLine& text) {
  QString font = text.GetFontName();
  const QString used = text.GetEffectiveFontName();
  // Names that differ only in case count as the same font. Stored "ROMAND" drawn with "TXT" gives
  // "ROMAND (sub:TXT)".
  if (!used.isEmpty() && used.compare(font, Qt::CaseInsensitive) != 0)
    font += QStringLiteral(" (sub:") + used + u')';
  return font;
}

// Dimensions, leaders, fills and hatches: no linetype in their line.
bool HasNoLinetypeValue(int type) {
  // The range test relies on the dimension codes from linear to diameter lying next to each other;
  // a dimension code outside that range would need its own test here.
  return (type >= EntityType::kLinearDimension && type <= EntityType::kDiameterDimension) ||
         type == EntityType::kFill || type == EntityType::kHatch || type == EntityType::kLeader;
}

// Dimensions with their mask on and multi-line text with its own.
bool IsBlotOut(const CDrawObject& object) {
  // A leader is kept out of this branch even if it answers AsDimension, so it ends at the last
  // line with false whatever its DimBlotOut holds.
  if (const IDimensionObject* dimension = object.AsDimension();
      dimension != nullptr && object.GetTypeCode() != EntityType::kLeader)
    return dimension->GetDimSettings().DimBlotOut != 0;
  return object.GetTypeCode() == EntityType::kMultiLineText && static_cast<const CMText&>(object).IsMaskOn();
}

// Groups are placements of definitions named "__GROUP__...".
QString ComponentName(const CComponentPlace& placement) {
  const QString name = placement.GetName();
  // The prefix is nine characters long and compared with its case: "__GROUP__12" shows as "Group",
  // while other names show unchanged.
  return name.left(9) == QStringLiteral("__GROUP__") ? QStringLiteral("Group") : name;
}

QString DefaultOr(bool own, int value) {
  // Only an own value gets marks, so the word for the default stays plain in the report.
  return own ? B(QString::number(value)) : QStringLiteral(" (Default)");
}

QString PlacementProperties(const CComponentPlace& placement, const QString& layer, const QString& lock) {
  // Width and linetype count as own only when the placement uses its own line style and the number
  // is not negative; the colour depends on the by-layer value alone. With own style, width 2 and
  // linetype -1 the line shows a marked 2 and " (Default)".
  const bool ownStyle = placement.GetUseOwnLineStyle() != 0;
  const int width = placement.GetEffectiveWidth();
  const int linetype = placement.GetDrawLineType();
  return QStringLiteral("Layer:") + B(layer) + lock + QStringLiteral("   Color;") +
         DefaultOr(placement.GetColor() != kColorByLayer, placement.GetColorIndex()) +
         QStringLiteral("   Width:") + DefaultOr(ownStyle && width >= 0, width) +
         QStringLiteral("   Ltype:") + DefaultOr(ownStyle && linetype >= 0, linetype) +
         QStringLiteral("\r\n");
}

// A placement's reference point with its elevation.
QString PlacementPoints(const CComponentPlace& placement) {
  // Vertex 0 is read below, so a placement without vertices yields no line at all.
  if (placement.GetVertexCount() < 1)
    return {};
  QString elevation;
  // The elevation is added only when the points are all 3D; otherwise the line ends after x and y.
  if (placement.HasAll3DPoints()) {
    Point3D p;
    placement.Get3DVertex(p, 0);
    elevation = QStringLiteral(",  ") + Length(p.z);
  }
  return QStringLiteral("Ref Pt:") + B(XY(placement.Vertex(0)) + elevation) + QStringLiteral("\r\n");
}

QString PlacementMeasures(const CComponentPlace& constPlacement) {
  auto& placement = const_cast<CComponentPlace&>(constPlacement);
  CFRect box;
  // Width and height in the report come from this box, the extents of the placed component, and
  // not from the scale factors.
  placement.GetExtentsXf(box, CFTransform());
  const CFSize scale = placement.GetScale();
  // Scale factors always carry two decimals, whatever the settings: 1 and 0.5 give "X:1.00,
  // Y:0.50".
  QString text = QStringLiteral("Scale:") + B(QString::asprintf("X:%1.2lf, Y:%1.2lf", scale.cx, scale.cy)) +
                 QStringLiteral(" Angle:") + B(Angle(placement.GetAngle())) + QStringLiteral(" Width:") +
                 B(Length(box.Width())) + QStringLiteral("  Height:") + B(Length(box.Height())) +
                 QStringLiteral("\r\n");
  if (!placement.HasAttributes())
    return text;
  // No line break follows the count, so the first attribute's name stands on the same line. Later
  // names start their own line, and each field is indented by two blanks as "label:value" within
  // one pair of marks.
  text += QStringLiteral("Attributes (%1) : ").arg(placement.GetAttributeCount());
  for (int i = 0; i < placement.GetAttributeCount(); ++i) {
    const CAttribute& attribute = *placement.GetAttributeAt(i);
    text += B(attribute.GetName()) + QStringLiteral("\r\n");
    for (int j = 0; j < attribute.GetFieldCount(); ++j)
      text += QStringLiteral("  ") + B(attribute.GetLabel(j) + u':' + attribute.GetValue(j)) +
              QStringLiteral("\r\n");
  }
  return text;
}

QString ArrowName(int type) {
  static const char* const kNames[] = {"normal", "normal filled", "normal open",  "notched",
                                       "slash",  "circle",        "circle filled"};
  // The bound 7 is the length of the table above and must change with it. A type outside the table
  // gives an empty text.
  return type >= 0 && type < 7 ? QString::fromLatin1(kNames[type]) : QString();
}

QString Pick(int index, std::initializer_list<const char*> names) {
  // The bound comes from the list itself, so callers can pass lists of different length; an index
  // outside gives an empty text, which shows as two marks with nothing between.
  return index >= 0 && index < int(names.size()) ? QString::fromLatin1(names.begin()[index]) : QString();
}

// The kind text before upper-casing.
QString KindText(const CDrawObject& object) {
  QString kind = GetObjectTypeName(&object);
  // A contour's description replaces the plain type name before a suffix is added, so the suffix
  // chosen below follows whichever of the two is in force.
  if (const IContourObject* contour = object.AsContour(); contour != nullptr && contour->IsContour())
    kind = GetContourDescription(object);
  const int type = object.GetTypeCode();
  // The type code is tested before each static_cast and is the only guard for it: a code must
  // belong to exactly the class it is cast to. The dimension test comes last, for kinds without a
  // branch of their own.
  if (type == EntityType::kComponentPlacement) {
    kind = QStringLiteral("%1 : %2").arg(kind, ComponentName(static_cast<const CComponentPlace&>(object)));
  } else if (type == EntityType::kTextLine) {
    kind = QStringLiteral("%1 : %2").arg(kind, FontText(static_cast<const CTextLine&>(object)));
  } else if (type == EntityType::kMultiLineText) {
    // The first piece may be null or something other than a text line. The dynamic_cast then gives
    // null, and the kind stays without a font.
    if (const auto* first =
            dynamic_cast<const CTextLine*>(static_cast<const CMText&>(object).GetFirstPiece()))
      kind = QStringLiteral("%1 : %2").arg(kind, FontText(*first));
  } else if (const IDimensionObject* dimension = object.AsDimension()) {
    kind = QStringLiteral("%1 : %2").arg(kind, QString::fromLatin1(dimension->GetDimSettings().DimFont));
  }
  return kind;
}

// The by-layer labels: "Layer" everywhere, then each property the layer gives.
void RelabelByLayer(const CDrawObject& object, QString& line) {
  const bool color = object.IsColorByLayer();
  const bool linetype = object.IsLineTypeByLayer();
  const bool width = object.IsWidthByLayer();
  // With no property taken from the layer the labels stay as they are, "Layer" included.
  if (!color && !linetype && !width)
    return;
  // The labels are found by their exact spelling, so they must match those written by
  // PlacementProperties and PenPropertiesLine. With only the colour by layer, "Layer:", "Color;"
  // and "Width:" become "BYLAYER:", "(COLOR);" and "Width:".
  line.replace(QStringLiteral("Layer"), QStringLiteral("BYLAYER"));
  if (color)
    line.replace(QStringLiteral("Color"), QStringLiteral("(COLOR)"));
  if (linetype)
    line.replace(QStringLiteral("Ltype"), QStringLiteral("(LTYPE)"));
  if (width)
    line.replace(QStringLiteral("Width"), QStringLiteral("(WIDTH)"));
}

// The report's value texts for the entities' own lines.
class ObjectReportTexts final : public ReportValueTexts {
public:
  // The leading :: is needed: the member hides the function of the same name, and without it the
  // method would call itself without end.
  QString Length(double inches) const override { return ::Length(inches); }
  QString LengthWithUnits(double inches) const override { return DistanceToText(inches, true); }
  QString Angle(double radians) const override { return ::Angle(radians); }
  QString Area(double squareInches) const override { return ::Area(squareInches); }
  QString Volume(double cubicInches) const override { return VolumeToDecimalText(cubicInches, true); }
  QString Bold(const QString& value) const override { return B(value); }
  QString DimensionSettings(const DimSettings& settings, bool leader) const override {
    // FormatDimSettingsText only tells leaders from the rest, so 0 serves for every other
    // dimension.
    return CObjectListDialog::FormatDimSettingsText(settings, leader ? EntityType::kLeader : 0);
  }
};

// Layer, colour, width and linetype of every kind with a pen of its own.
QString PenPropertiesLine(const CDrawObject& object, const QString& layer, const QString& lock) {
  const int kind = object.GetTypeCode();
  // A text's pen is as wide as its bold number asks, when that is wider.
  const int width =
      kind == EntityType::kTextLine
          ? std::max(static_cast<const CTextLine&>(object).GetSettings().Bold, object.GetWidth())
          : object.GetEffectiveWidth();
  QString line = QStringLiteral("Layer:") + B(layer) + lock + QStringLiteral("   Color;") +
                 B(QString::number(RGBToColorIndex(object.GetEffectiveColor()))) +
                 QStringLiteral("   Width:") + B(QString::number(width)) + QStringLiteral("   Ltype:");
  // For the kinds without a linetype the label "Ltype:" still stands in the line, with no value
  // after it.
  if (!HasNoLinetypeValue(kind))
    line += B(LinetypeText(object));
  // The point number is added only for an object of the point kind that also offers the survey
  // interface and has a number. It is written without marks and so is never bolded.
  if (ISurveyPointObject* point = const_cast<CDrawObject&>(object).AsSurveyPoint();
      kind == EntityType::kPoint && point != nullptr && point->HasPointNumber()) {
    QString number;
    point->GetPointNumber(number);
    line += QStringLiteral("   PtNum: ") + number;
  }
  if (kind == EntityType::kTextLine) {
    // A text line carries its point number as extended data under "PTNUM"; an empty string there
    // means no entry.
    const QString number = object.GetXDataString(QStringLiteral("PTNUM"), 0);
    if (!number.isEmpty())
      line += QStringLiteral("  PtNum: ") + number;
  }
  return line + QStringLiteral("\r\n");
}

}  // namespace

QString CObjectListDialog::FormatHeaderLine(const CDrawObject& object) {
  // SelectObjectsFromText reads the id back out of this text: it splits at "Id#" and takes what
  // lies between the next blank and the colon. Object 42 starts with "Id# 42 :", and a change to
  // this form must be made in both places.
  return QStringLiteral("Id# %1 :").arg(object.GetObjectId()) + B(KindText(object).toUpper()) +
         QStringLiteral("    ");
}

QString CObjectListDialog::FormatPropertiesLine(const CDrawObject& object) {
  const int kind = object.GetTypeCode();
  bool protectedLayer = false;
  bool lockedLayer = false;
  const QString layer = LayerText(object, protectedLayer, lockedLayer);
  // Protected wins when a layer is both protected and locked, so one note appears at most.
  const QString lock = protectedLayer ? QStringLiteral(" (Protected)")
                       : lockedLayer  ? QStringLiteral(" (Locked)")
                                      : QString();
  QString line;
  // Multi-line text shows its layer only: no lock note, no pen values and no by-layer labels.
  if (kind == EntityType::kMultiLineText) {
    line = QStringLiteral("Layer:") + B(layer);
  } else if (kind == EntityType::kComponentPlacement) {
    line = PlacementProperties(static_cast<const CComponentPlace&>(object), layer, lock);
    RelabelByLayer(object, line);
  } else {
    line = PenPropertiesLine(object, layer, lock);
    RelabelByLayer(object, line);
  }
  if (IsBlotOut(object)) {
    // The line of multi-line text comes without a line break and the others with one, so the break
    // is cut only where present. "Blotout" then stays on the same line, and one break ends it.
    if (line.endsWith(QStringLiteral("\r\n")))
      line.chop(2);
    line += QStringLiteral("     Blotout: ") + B(QStringLiteral("ON")) + QStringLiteral("\r\n");
  }
  return line;
}

QString CObjectListDialog::FormatPointsLine(const CDrawObject& object) {
  // Placements are written here, because their text needs the component's own data; the other
  // kinds go to the shared report lines, which get their formatting through ObjectReportTexts.
  if (const auto* placement = dynamic_cast<const CComponentPlace*>(&object))
    return PlacementPoints(*placement);
  return ReportPointsLine(object, ObjectReportTexts());
}

QString CObjectListDialog::FormatMeasureLine(const CDrawObject& object) {
  if (const auto* placement = dynamic_cast<const CComponentPlace*>(&object))
    return PlacementMeasures(*placement);
  return ReportMeasureLine(object, ObjectReportTexts());
}

QString CObjectListDialog::FormatDimSettingsText(const DimSettings& s, int kind) {
  QString text;
  if (kind == EntityType::kLeader) {
    // UseLeaderArrows switches type, length and angle together: either all three come from the
    // leader's fields or all three from the general arrow fields.
    const bool own = s.UseLeaderArrows != 0;
    text = QStringLiteral(
               "Arrow type:~%1~   Length:~%2~  Angle:~%3~  Use Leader Arrows:~%4~   Shoulder:~%5~\r\n")
               .arg(ArrowName(own ? s.LeaderArrowType : s.ArrowType),
                    Length(own ? s.LeaderArrowLength : s.ArrowLength),
                    Angle(own ? s.LeaderArrowAngle : s.ArrowAngle), OnOffBlankText(s.UseLeaderArrows),
                    Length(s.ShoulderLength)) +
           QStringLiteral("Entity: ~%1~   Justification: ~%2~  Vert Pos: ~%3~  Text size:~%4~")
               .arg(Pick(s.LeaderEntityOption, {"Line", "Polyline", "Curve"}),
                    QString(QChar::fromLatin1(s.LeaderTextJust)),
                    Pick(s.LeaderTextVerticalPosition, {"Middle Top", "Lower Top", "Upper Top",
                                                        "Middle Text Box", "Middle Bottom", "Lower Bottom"}),
                    Length(s.DimTextSize));
  } else {
    // Three lines for a dimension: text, arrows, extension. The breaks after the first two are
    // written here, the last one is added at the end for both forms.
    text =
        QStringLiteral("Direction:~%1~   Text size:~%2~   Text:~%3~   Proximity:~%4~\r\n")
            .arg(Pick(s.DimDirection, {"horizontal", "vertical", "aligned", "angle"}), Length(s.DimTextSize),
                 s.TextPlacement != 0 ? QStringLiteral("above-line") : QStringLiteral("in-line"),
                 OnOffBlankText(s.ProximityFixed)) +
        QStringLiteral(
            "Arrow type:~%1~   Length:~%2~   Angle:~%3~  Location:~%4~   Display 1:~%5~   "
            "Display 2:~%6~\r\n")
            .arg(ArrowName(s.ArrowType), Length(s.ArrowLength), Angle(s.ArrowAngle),
                 s.ArrowLocationType != 0 ? QStringLiteral("outside") : QStringLiteral("inside"),
                 OnOffBlankText(s.ArrowDisplay1), OnOffBlankText(s.ArrowDisplay2)) +
        QStringLiteral("Extension offset:~%1~   Stretch:~%2~")
            .arg(Length(s.ExtOffset), OnOffBlankText(s.ExtStretch));
  }
  // Each tilde in the templates above becomes a bold mark. This runs after the values are filled
  // in, so a value with a tilde of its own would gain a mark and upset the pairing.
  text.replace(u'~', QChar(kBold));
  return text + QStringLiteral("\r\n");
}

QString CObjectListDialog::FormatObjectBlock(const CDrawObject& object) {
  // The header ends without a line break, so id, kind and properties share a line. With partial
  // data that line is the whole block.
  QString block = FormatHeaderLine(object) + FormatPropertiesLine(object);
  if (GetSettingValues()->OIPartialData == 0)
    block += FormatPointsLine(object) + FormatMeasureLine(object) + QStringLiteral("\r\n");
  return block;
}

QString CObjectListDialog::FormatDefinitions(DrawingDocument& document) {
  QString text = QStringLiteral("===========  COMPONENT DEFINITIONS  ===========\r\n");
  const ComponentDefList& definitions = document.GetDefinitions();
  for (qsizetype i = 0; i < definitions.GetSize(); ++i) {
    const CComponentDefinition* definition = definitions.GetAt(i);
    const QString name = definition ? definition->GetName() : QString();
    // The line break below is outside this test, so a curve table group, like a null definition,
    // adds an empty line.
    if (!name.contains(QStringLiteral("__GROUP__CURVETABLE")))
      text += name;
    text += QStringLiteral("\r\n");
  }
  bool missingHeading = false;
  const CDrawObjectArray& objects = document.GetObjectArray();
  for (qsizetype i = 0; i < objects.GetSize(); ++i) {
    const CDrawObject* object = objects.GetAt(i);
    // Null, erased and other objects are dropped before the cast; only live placements can report
    // a missing definition.
    if (object == nullptr || object->IsErased() || object->GetTypeCode() != EntityType::kComponentPlacement)
      continue;
    const QString name = static_cast<const CComponentPlace*>(object)->GetName();
    if (definitions.Find(name) != nullptr)
      continue;
    // The heading is written at the first missing name, so a drawing with all its definitions
    // shows no such section.
    if (!missingHeading)
      text += QStringLiteral(
          "\r\n===========  MISSING COMPONENT DEFINITIONS (Referenced by a CP but not found in DBase) "
          "===========\r\n");
    missingHeading = true;
    // One line per placement, not per name: three placements of one missing component give three
    // lines with the same name and different ids.
    text += QStringLiteral("%1 (%2)\r\n").arg(name).arg(object->GetObjectId());
  }
  text += QStringLiteral("\r\n===========  FONT DEFINITIONS  ===========\r\n");
  // The drawing's fonts: those its entities use whose definitions it holds.
  QStringList fonts;
  document.CollectFontsUsed(fonts);
  for (const QString& font : fonts) {
    // An empty font name is listed as "<No Def>", while a named font that is not loaded is left
    // out.
    if (font.isEmpty() || document.IsFontLoaded(font))
      text += (font.isEmpty() ? QStringLiteral("<No Def>") : font) + QStringLiteral("\r\n");
  }
  return text;
}
