// The object information report: one block per entity (kind and id, layer and
// pen, defining points, measurements) in the configured units, every value
// between two bold marks, and the listing of the drawing's definitions.
#include "commands/measure/ObjectListDialog.h"

#include "app/CVantroDoc.h"
#include "commands/measure/ValueTextHelpers.h"
#include "components/CComponentDefinition.h"
#include "components/CComponentPlace.h"
#include "config/CConfiguration.h"
#include "config/Palette.h"
#include "config/ValueText.h"
#include "drawing/AngleTexts.h"
#include "drawing/CLayerTable.h"
#include "drawing/CLinetypeMgr.h"
#include "drawing/LengthUnits.h"
#include "entities/CAngDim.h"
#include "entities/CArc.h"
#include "entities/CComplexCurve.h"
#include "entities/CDrawObject.h"
#include "entities/CHatch.h"
#include "entities/CLeader.h"
#include "entities/CLinDim.h"
#include "entities/CMText.h"
#include "entities/CRadDiaDim.h"
#include "entities/CTextLine.h"
#include "entities/DimSettings.h"
#include "entities/DimensionCapable.h"
#include "entities/FillBoundary.h"
#include "entities/DrawObjectContext.h"
#include "entities/EntityTypeCodes.h"
#include "entities/SurveyPointCapable.h"
#include "geometry/CFPoint.h"
#include "geometry/Point3D.h"
#include "geometry/PolygonTests.h"
#include "util/ObjectTypeNames.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Above this many vertices only the first 21 and the last are listed.
constexpr int kListedVertexLimit = 24;
constexpr int kListedBeforeSkip = 21;

// A value between two bold marks.
QString B(const QString& value) {
  return QChar(CObjectListDialog::kBold) + value + QChar(CObjectListDialog::kBold);
}

QString Length(double inches) {
  const CConfiguration& c = *GetConfiguration();
  return c.FormatDistance(inches, c.DecimalValue, false, false);
}

QString Angle(double radians) {
  return RadiansToAngleText(radians, true);
}

QString Area(double squareInches) {
  return AreaToDecimalText(squareInches, true);
}

QString Fixed(const char* format, double value) {
  return QString::asprintf(format, value);
}

CFPoint VertexOf(const CDrawObject& object, int index) {
  CFPoint p = object.Vertex(index);
  return p;
}

QString XY(const CFPoint& p) {
  return Length(p.x) + QStringLiteral(", ") + Length(p.y);
}

// "label:" and the vertex, with its elevation when `withZ`.
QString VertexPiece(const CDrawObject& object, const QString& label, int index, bool withZ) {
  if (!withZ)
    return label + u':' + B(XY(VertexOf(object, index))) + QStringLiteral("  ");
  Point3D p;
  object.Get3DVertex(p, index);
  return label + u':' + B(XY({p.x, p.y}) + QStringLiteral(",   ") + Length(p.z)) + QStringLiteral("  ");
}

QString LayerText(const CDrawObject& object, bool& protectedLayer, bool& lockedLayer) {
  const int layer = object.GetLayer();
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
    return QStringLiteral("%1  %2%3").arg(found).arg(symbolic, name);
  }
  int substitute = 0;
  QString substituteName = QStringLiteral("CONTINUOUS");
  const int drawn = object.GetDrawLineType();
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
  if (!used.isEmpty() && used.compare(font, Qt::CaseInsensitive) != 0)
    font += QStringLiteral(" (sub:") + used + u')';
  return font;
}

// Dimensions, leaders, fills and hatches: no linetype in their line.
bool HasNoLinetypeValue(int type) {
  return (type >= EntityType::kLinearDimension && type <= EntityType::kDiameterDimension) ||
         type == EntityType::kFill || type == EntityType::kHatch || type == EntityType::kLeader;
}

bool IsDimensionKind(int type) {
  return type >= EntityType::kLinearDimension && type <= EntityType::kDiameterDimension;
}

// Dimensions with their mask on and multi-line text with its own.
bool IsBlotOut(const CDrawObject& object) {
  if (const IDimensionObject* dimension = object.AsDimension();
      dimension != nullptr && object.GetTypeCode() != EntityType::kLeader)
    return dimension->GetDimSettings().DimBlotOut != 0;
  return object.GetTypeCode() == EntityType::kMultiLineText && static_cast<const CMText&>(object).IsMaskOn();
}

// Groups are placements of definitions named "__GROUP__...".
QString ComponentName(const CComponentPlace& placement) {
  const QString name = placement.GetName();
  return name.left(9) == QStringLiteral("__GROUP__") ? QStringLiteral("Group") : name;
}

QString DefaultOr(bool own, int value) {
  return own ? B(QString::number(value)) : QStringLiteral(" (Default)");
}

QString PlacementProperties(const CComponentPlace& placement, const QString& layer, const QString& lock) {
  const bool ownStyle = placement.GetUseOwnLineStyle() != 0;
  const int width = placement.GetEffectiveWidth();
  const int linetype = placement.GetDrawLineType();
  return QStringLiteral("Layer:") + B(layer) + lock + QStringLiteral("   Color;") +
         DefaultOr(placement.GetColor() != kColorByLayer, placement.GetColorIndex()) +
         QStringLiteral("   Width:") + DefaultOr(ownStyle && width >= 0, width) +
         QStringLiteral("   Ltype:") + DefaultOr(ownStyle && linetype >= 0, linetype) +
         QStringLiteral("\r\n");
}

QString PlacementMeasures(const CComponentPlace& constPlacement) {
  auto& placement = const_cast<CComponentPlace&>(constPlacement);
  CFRect box;
  placement.GetExtentsXf(box, CFTransform());
  const CFSize scale = placement.GetScale();
  QString text = QStringLiteral("Scale:") + B(QString::asprintf("X:%1.2lf, Y:%1.2lf", scale.cx, scale.cy)) +
                 QStringLiteral(" Angle:") + B(Angle(placement.GetAngle())) + QStringLiteral(" Width:") +
                 B(Length(box.Width())) + QStringLiteral("  Height:") + B(Length(box.Height())) +
                 QStringLiteral("\r\n");
  if (!placement.HasAttributes())
    return text;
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

// Line ends widened as the report writes them.
QString ReportLines(QString text) {
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
  text.replace(QStringLiteral("\r"), QStringLiteral("\r\n"));
  return text;
}

// Area, perimeter and centroid of a fill's or a hatch's boundary loops.
QString BoundedAreaMeasures(const CBoundedAreaObject& object) {
  CFPoint centroid;
  object.Boundary().GetCentroid(centroid);
  return QStringLiteral("Area:") + B(Area(object.GetArea())) + QStringLiteral("   Perimeter:") +
         B(Length(object.GetLength())) + QStringLiteral("   Centroid:") +
         B(Length(centroid.x) + u',' + Length(centroid.y)) + QStringLiteral("\r\n");
}

QString ArrowName(int type) {
  static const char* const kNames[] = {"normal", "normal filled", "normal open",  "notched",
                                       "slash",  "circle",        "circle filled"};
  return type >= 0 && type < 7 ? QString::fromLatin1(kNames[type]) : QString();
}

QString Pick(int index, std::initializer_list<const char*> names) {
  return index >= 0 && index < int(names.size()) ? QString::fromLatin1(names.begin()[index]) : QString();
}

// The kind text before upper-casing.
QString KindText(const CDrawObject& object) {
  QString kind = GetObjectTypeName(&object);
  if (const IContourObject* contour = object.AsContour(); contour != nullptr && contour->IsContour())
    kind = GetContourDescription(object);
  const int type = object.GetTypeCode();
  if (type == EntityType::kComponentPlacement) {
    kind = QStringLiteral("%1 : %2").arg(kind, ComponentName(static_cast<const CComponentPlace&>(object)));
  } else if (type == EntityType::kTextLine) {
    kind = QStringLiteral("%1 : %2").arg(kind, FontText(static_cast<const CTextLine&>(object)));
  } else if (type == EntityType::kMultiLineText) {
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
  if (!color && !linetype && !width)
    return;
  line.replace(QStringLiteral("Layer"), QStringLiteral("BYLAYER"));
  if (color)
    line.replace(QStringLiteral("Color"), QStringLiteral("(COLOR)"));
  if (linetype)
    line.replace(QStringLiteral("Ltype"), QStringLiteral("(LTYPE)"));
  if (width)
    line.replace(QStringLiteral("Width"), QStringLiteral("(WIDTH)"));
}

QString ArcMeasures(const CDrawObject& object) {
  QString text;
  CFPoint centre;
  double radius = 0.0;
  if (const auto* arc = dynamic_cast<const CArc*>(&object))
    arc->CircleFrom3Points(VertexOf(object, 0), VertexOf(object, 1), VertexOf(object, 2), centre, radius);
  text += QStringLiteral("Center:") + B(XY(centre)) + QStringLiteral("   Radius:") + B(Length(radius)) +
          QStringLiteral("   Length:") + B(Length(object.GetLength())) + QStringLiteral("   Area:") +
          B(Area(object.GetArea())) + QStringLiteral("\r\n");
  double start = 0.0;
  double sweep = 0.0;
  object.GetArcData(centre, radius, start, sweep);
  start = std::fmod(start, kTwoPi);
  if (start < 0.0)
    start += kTwoPi;
  if (sweep >= kTwoPi)
    sweep -= kTwoPi;
  double end = std::fmod(start + sweep, kTwoPi);
  if (end < 0.0)
    end += kTwoPi;
  text += QStringLiteral("Span:") + B(Angle(sweep)) + QStringLiteral("   Start:") + B(Angle(start)) +
          QStringLiteral("   End:") + B(Angle(end)) + QStringLiteral("\r\n");
  return text;
}

// The prism between a surface triangle and elevation 0: its plan area times
// the mean elevation of its corners.
double VolumeAboveZero(const CDrawObject& object) {
  if (object.GetVertexCount() < 3)
    return 0.0;
  std::vector<CFPoint> plan;
  double sum = 0.0;
  for (int i = 0; i < 3; ++i) {
    Point3D p;
    object.Get3DVertex(p, i);
    plan.push_back({p.x, p.y});
    sum += p.z;
  }
  return std::abs(PolygonArea(plan)) * sum / 3.0;
}

QString TextMeasures(const CTextLine& text) {
  const CTextSettings& s = text.GetSettings();
  const double height = s.CharSize.cy;
  const double aspect = height != 0.0 ? s.CharSize.cx / height : 0.0;
  QString body = text.GetText();
  body.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
  body.replace(QStringLiteral("\r"), QStringLiteral("\r\n"));
  return QStringLiteral("Height:") + B(Length(height)) + QStringLiteral("   Angle:") + B(Angle(s.Angle)) +
         QStringLiteral("   Aspect:") + B(Fixed("%1.2lf", aspect)) + QStringLiteral("   Slant:") +
         B(Angle(s.Slant)) + QStringLiteral("\r\n") + QStringLiteral("Char space:") +
         B(Fixed("%1.1lf", s.CharSpacing * 100.0) + u'%') + QStringLiteral(" Line space:") +
         B(Fixed("%1.1lf", s.LineSpacing * 100.0) + u'%') + QStringLiteral(" Justification:") +
         B(QString(QChar::fromLatin1(s.Justification))) + QStringLiteral(" Proportional") +
         B(OnOffBlankText(s.Proportional)) + QStringLiteral("\r\n") + body + QStringLiteral("\r\n");
}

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
  if (!HasNoLinetypeValue(kind))
    line += B(LinetypeText(object));
  if (ISurveyPointObject* point = const_cast<CDrawObject&>(object).AsSurveyPoint();
      kind == EntityType::kPoint && point != nullptr && point->HasPointNumber()) {
    QString number;
    point->GetPointNumber(number);
    line += QStringLiteral("   PtNum: ") + number;
  }
  if (kind == EntityType::kTextLine) {
    const QString number = object.GetXDataString(QStringLiteral("PTNUM"), 0);
    if (!number.isEmpty())
      line += QStringLiteral("  PtNum: ") + number;
  }
  return line + QStringLiteral("\r\n");
}

}  // namespace

QString CObjectListDialog::FormatHeaderLine(const CDrawObject& object) {
  return QStringLiteral("Id# %1 :").arg(object.GetObjectId()) + B(KindText(object).toUpper()) +
         QStringLiteral("    ");
}

QString CObjectListDialog::FormatPropertiesLine(const CDrawObject& object) {
  const int kind = object.GetTypeCode();
  bool protectedLayer = false;
  bool lockedLayer = false;
  const QString layer = LayerText(object, protectedLayer, lockedLayer);
  const QString lock = protectedLayer ? QStringLiteral(" (Protected)")
                       : lockedLayer  ? QStringLiteral(" (Locked)")
                                      : QString();
  QString line;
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
    if (line.endsWith(QStringLiteral("\r\n")))
      line.chop(2);
    line += QStringLiteral("     Blotout: ") + B(QStringLiteral("ON")) + QStringLiteral("\r\n");
  }
  return line;
}

QString CObjectListDialog::FormatPointsLine(const CDrawObject& object) {
  const int n = object.GetVertexCount();
  switch (object.GetTypeCode()) {
    case EntityType::kPoint:
      return n > 0 ? VertexPiece(object, QStringLiteral("P1"), 0, object.HasAll3DPoints()) +
                         QStringLiteral("\r\n")
                   : QString();
    case EntityType::kLine:
    case EntityType::kArc:
    case EntityType::kComplexCurve:
    case EntityType::kEllipticalArc:
    case EntityType::kLinearDimension:
    case EntityType::kAngularDimension:
    case EntityType::kRadialDimension:
    case EntityType::kDiameterDimension:
    case EntityType::kLeader: {
      QString text;
      for (int i = 0; i < n; ++i) {
        if (i == kListedBeforeSkip && n > kListedVertexLimit) {
          text += QStringLiteral("\r\nPoints skipped - Pt Count = %1").arg(n);
          i = n - 1;
        }
        text += VertexPiece(object, QStringLiteral("P%1").arg(i + 1), i, object.Has3DVertex(i));
      }
      if (object.GetTypeCode() == EntityType::kLinearDimension) {
        const DimSettings& s = object.AsDimension()->GetDimSettings();
        text += QStringLiteral("Offset:") + B(XY({s.TextOffsetX, s.TextOffsetY})) + QStringLiteral("  ");
      }
      return text + QStringLiteral("\r\n");
    }
    case EntityType::kComponentPlacement: {
      if (n < 1)
        return {};
      QString elevation;
      if (object.HasAll3DPoints()) {
        Point3D p;
        object.Get3DVertex(p, 0);
        elevation = QStringLiteral(",  ") + Length(p.z);
      }
      return QStringLiteral("Ref Pt:") + B(XY(VertexOf(object, 0)) + elevation) + QStringLiteral("\r\n");
    }
    case EntityType::kFill:
      return n > 0 ? QStringLiteral("Ref Pt:") + B(XY(VertexOf(object, 0))) + QStringLiteral("\r\n")
                   : QString();
    case EntityType::kHatch:
      return QStringLiteral("Ref Pt:") + B(XY(n > 0 ? VertexOf(object, 0) : CFPoint())) +
             QStringLiteral("  Hch Org Pt:") +
             B(XY(static_cast<const CHatch&>(object).GetEffectiveOrigin())) + QStringLiteral("\r\n");
    case EntityType::kMultiLineText: {
      const CFRect box = static_cast<const CMText&>(object).GetBox();
      return QStringLiteral("\r\nWindow: LL:") + B(XY(box.BottomLeft())) + QStringLiteral("   UR:") +
             B(XY(box.TopRight())) + QStringLiteral("\r\n");
    }
    case EntityType::kBezier:
      if (n < 4)
        return {};
      return QStringLiteral("Start:") + B(XY(VertexOf(object, 0))) + QStringLiteral("  Ctrl Pt1:") +
             B(XY(VertexOf(object, 1))) + QStringLiteral(" Ctrl Pt2:") + B(XY(VertexOf(object, 2))) +
             QStringLiteral(" End:") + B(XY(VertexOf(object, 3))) + QStringLiteral("\r\n");
    case EntityType::kCircle:
      if (n < 2)
        return {};
      return QStringLiteral("Center:") + B(XY(VertexOf(object, 0))) + QStringLiteral("P1:") +
             B(XY(VertexOf(object, 1))) + QStringLiteral("\r\n");
    case EntityType::kTextLine:
      return n > 0 ? QStringLiteral("Ref Pt:") + B(XY(VertexOf(object, 0))) + QStringLiteral("\r\n")
                   : QString();
    case EntityType::kEllipse: {
      if (n < 4)
        return {};
      CFPoint major[2] = {VertexOf(object, 0), VertexOf(object, 1)};
      CFPoint minor[2] = {VertexOf(object, 2), VertexOf(object, 3)};
      if (PointDistance(minor[0], minor[1]) > PointDistance(major[0], major[1]))
        std::swap(major, minor);
      return QStringLiteral("Major Start:") + B(XY(major[0])) + QStringLiteral(" Major End:") +
             B(XY(major[1])) + QStringLiteral(" Radius:") +
             B(Length(PointDistance(major[0], major[1]) / 2.0)) + QStringLiteral(" Angle:") +
             B(Angle(PointAngle(major[0], major[1]))) + QStringLiteral("\r\n") +
             QStringLiteral("Minor Start:") + B(XY(minor[0])) + QStringLiteral(" Minor End:") +
             B(XY(minor[1])) + QStringLiteral(" Radius:") +
             B(Length(PointDistance(minor[0], minor[1]) / 2.0)) + QStringLiteral("\r\n");
    }
    case EntityType::kParabola:
      if (n < 3)
        return {};
      return QStringLiteral("Start:") + B(XY(VertexOf(object, 0))) + QStringLiteral(" Ctrl Pt:") +
             B(XY(VertexOf(object, 1))) + QStringLiteral(" End:") + B(XY(VertexOf(object, 2))) +
             QStringLiteral("\r\n");
    default:
      return {};
  }
}

QString CObjectListDialog::FormatMeasureLine(const CDrawObject& object) {
  switch (object.GetTypeCode()) {
    case EntityType::kLine: {
      CFPoint start;
      CFPoint end;
      object.GetStartPoint(start);
      object.GetEndPoint(end);
      return QStringLiteral("Length:") + B(Length(object.GetLength())) + QStringLiteral("   Angle:") +
             B(Angle(object.GetAngle())) + QStringLiteral("   dX:") + B(Length(end.x - start.x)) +
             QStringLiteral("   dY:") + B(Length(end.y - start.y)) + QStringLiteral("\r\n");
    }
    case EntityType::kArc:
      return ArcMeasures(object);
    case EntityType::kBezier:
    case EntityType::kComplexCurve:
    case EntityType::kParabola: {
      const QString length = QStringLiteral("Length:") + B(Length(object.GetLength()));
      if (object.IsSurfaceTriangle())
        return length + QStringLiteral("  Area:") + B(Area(object.GetArea())) + QStringLiteral("  Volume:") +
               B(VolumeToDecimalText(VolumeAboveZero(object), true)) + QStringLiteral("\r\n");
      if (object.IsClosed())
        return length + QStringLiteral("  Area:") + B(Area(object.GetArea())) + QStringLiteral("\r\n");
      return length + QStringLiteral("\r\n");
    }
    case EntityType::kCircle: {
      if (object.GetVertexCount() < 2)
        return {};
      const double radius = PointDistance(VertexOf(object, 0), VertexOf(object, 1));
      return QStringLiteral("Radius:") + B(Length(radius)) + QStringLiteral("   Diam:") +
             B(Length(2.0 * radius)) + QStringLiteral("   Circum:") + B(Length(object.GetLength())) +
             QStringLiteral("   Area:") + B(Area(object.GetArea())) + QStringLiteral("\r\n");
    }
    case EntityType::kEllipse: {
      if (object.GetVertexCount() < 2)
        return {};
      const CFPoint a = VertexOf(object, 0);
      const CFPoint b = VertexOf(object, 1);
      const CFPoint centre{(a.x + b.x) / 2.0, (a.y + b.y) / 2.0};
      return QStringLiteral("Center:") + B(XY(centre)) + QStringLiteral(" Area:") +
             B(Area(object.GetArea())) + QStringLiteral("   Circum:") + B(Length(object.GetLength())) +
             QStringLiteral("\r\n");
    }
    case EntityType::kTextLine:
      return TextMeasures(static_cast<const CTextLine&>(object));
    case EntityType::kEllipticalArc:
      return QStringLiteral("Length:") + B(Length(object.GetLength())) + QStringLiteral("\r\n");
    case EntityType::kComponentPlacement:
      return PlacementMeasures(static_cast<const CComponentPlace&>(object));
    case EntityType::kFill:
      return BoundedAreaMeasures(static_cast<const CBoundedAreaObject&>(object));
    case EntityType::kHatch: {
      const auto& hatch = static_cast<const CHatch&>(object);
      return QStringLiteral("Name:") + B(hatch.GetPatternName()) + QStringLiteral("   Scale:") +
             B(DistanceToText(hatch.GetScaleX(), true)) + QStringLiteral(" Angle:") +
             B(Angle(hatch.GetAngle())) + QStringLiteral("\r\n") + BoundedAreaMeasures(hatch);
    }
    case EntityType::kMultiLineText:
      return ReportLines(static_cast<const CMText&>(object).GetText()) + QStringLiteral("\r\n");
    case EntityType::kLeader: {
      const auto& leader = static_cast<const CLeader&>(object);
      return FormatDimSettingsText(leader.GetDimSettings(), EntityType::kLeader) + QStringLiteral("Text: ") +
             leader.GetText() + QStringLiteral("\r\n");
    }
    default:
      break;
  }
  const IDimensionObject* dimension = object.AsDimension();
  if (!IsDimensionKind(object.GetTypeCode()) || dimension == nullptr)
    return {};
  QString first;
  QString second;
  QString third;
  dimension->GetDimTexts(first, second, third);
  QString shown = QStringLiteral("%1 %2 %3").arg(first, second, third);
  if (first.isEmpty() && second.isEmpty() && third.isEmpty()) {
    if (const auto* linear = dynamic_cast<const CLinDim*>(&object))
      shown = linear->GetMeasurementText(0.0);
    else if (const auto* angular = dynamic_cast<const CAngDim*>(&object))
      shown = angular->GetMeasurementText();
    else if (const auto* radial = dynamic_cast<const CRadDiaDim*>(&object))
      shown = radial->GetMeasurementText();
  }
  return FormatDimSettingsText(dimension->GetDimSettings(), object.GetTypeCode()) +
         QStringLiteral("Dim Text: ") + shown + QStringLiteral("\r\n");
}

QString CObjectListDialog::FormatDimSettingsText(const DimSettings& s, int kind) {
  QString text;
  if (kind == EntityType::kLeader) {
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
  text.replace(u'~', QChar(kBold));
  return text + QStringLiteral("\r\n");
}

QString CObjectListDialog::FormatObjectBlock(const CDrawObject& object) {
  QString block = FormatHeaderLine(object) + FormatPropertiesLine(object);
  if (GetConfiguration()->OIPartialData == 0)
    block += FormatPointsLine(object) + FormatMeasureLine(object) + QStringLiteral("\r\n");
  return block;
}

QString CObjectListDialog::FormatDefinitions(CVantroDoc& document) {
  QString text = QStringLiteral("===========  COMPONENT DEFINITIONS  ===========\r\n");
  const ComponentDefList& definitions = document.GetDefinitions();
  for (qsizetype i = 0; i < definitions.GetSize(); ++i) {
    const CComponentDefinition* definition = definitions.GetAt(i);
    const QString name = definition ? definition->GetName() : QString();
    if (!name.contains(QStringLiteral("__GROUP__CURVETABLE")))
      text += name;
    text += QStringLiteral("\r\n");
  }
  bool missingHeading = false;
  const CDrawObjectArray& objects = document.GetObjectArray();
  for (qsizetype i = 0; i < objects.GetSize(); ++i) {
    const CDrawObject* object = objects.GetAt(i);
    if (object == nullptr || object->IsErased() || object->GetTypeCode() != EntityType::kComponentPlacement)
      continue;
    const QString name = static_cast<const CComponentPlace*>(object)->GetName();
    if (definitions.Find(name) != nullptr)
      continue;
    if (!missingHeading)
      text += QStringLiteral(
          "\r\n===========  MISSING COMPONENT DEFINITIONS (Referenced by a CP but not found in DBase) "
          "===========\r\n");
    missingHeading = true;
    text += QStringLiteral("%1 (%2)\r\n").arg(name).arg(object->GetObjectId());
  }
  text += QStringLiteral("\r\n===========  FONT DEFINITIONS  ===========\r\n");
  // The drawing's fonts: those its entities use whose definitions it holds.
  QStringList fonts;
  document.CollectFontsUsed(fonts);
  for (const QString& font : fonts) {
    if (font.isEmpty() || document.IsFontLoaded(font))
      text += (font.isEmpty() ? QStringLiteral("<No Def>") : font) + QStringLiteral("\r\n");
  }
  return text;
}
