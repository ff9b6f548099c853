// The object report's points and measure lines of each entity kind, one row
// per kind. A kind without a row, or an object that is not of its row's
// class, has neither line.
#include "commands/measure/KindReportLines.h"

#include "commands/measure/EntityValueTexts.h"
#include "entities/CAngDim.h"
#include "entities/CArc.h"
#include "entities/CBezier.h"
#include "entities/CCircle.h"
#include "entities/CComplexCurve.h"
#include "entities/CDimensionBase.h"
#include "entities/CEllipse.h"
#include "entities/CEllipticalArc.h"
#include "entities/CFill.h"
#include "entities/CHatch.h"
#include "entities/CLeader.h"
#include "entities/CLinDim.h"
#include "entities/CLine.h"
#include "entities/CMText.h"
#include "entities/CParabola.h"
#include "entities/CPointObject.h"
#include "entities/CRadDiaDim.h"
#include "entities/CTextLine.h"
#include "entities/FillBoundary.h"
#include "config/ValueText.h"
#include "geometry/GeomConstants.h"
#include "util/EntityTypeCodes.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

using ReportLine = QString (*)(const CDrawObject&, const ReportValueTexts&);

// The line of a kind of class Kind: empty for an object of another class.
template <class Kind, auto Line>
QString LineOf(const CDrawObject& object, const ReportValueTexts& texts) {
  const auto* kind = dynamic_cast<const Kind*>(&object);
  return kind != nullptr ? Line(*kind, texts) : QString();
}

QString NoLine(const CDrawObject& /*object*/, const ReportValueTexts& /*texts*/) {
  return {};
}

QString VertexListLine(const CDrawObject& object, const ReportValueTexts& texts) {
  return ReportVertexList(object, texts) + QStringLiteral("\r\n");
}

QString CurveMeasures(const CDrawObject& object, const ReportValueTexts& texts) {
  return ReportCurveMeasures(object, texts);
}

QString RefPointLine(const CDrawObject& object, const ReportValueTexts& texts) {
  if (object.GetVertexCount() < 1)
    return {};
  return QStringLiteral("Ref Pt:") + texts.Bold(texts.XY(object.Vertex(0))) + QStringLiteral("\r\n");
}

QString ReportFixed(const char* format, double value) {
  return QString::asprintf(format, value);
}

// A text body with every line break as "\r\n".
QString ReportBody(QString body) {
  body.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
  body.replace(QStringLiteral("\r"), QStringLiteral("\r\n"));
  return body;
}

// ---- Points lines

QString PointPoints(const CPointObject& point, const ReportValueTexts& texts) {
  if (point.GetVertexCount() < 1)
    return {};
  return ReportVertexPiece(point, texts, QStringLiteral("P1"), 0, point.HasAll3DPoints()) + QStringLiteral("\r\n");
}

QString BezierPoints(const CBezier& bezier, const ReportValueTexts& texts) {
  if (bezier.GetVertexCount() < 4)
    return {};
  return QStringLiteral("Start:") + texts.Bold(texts.XY(bezier.Vertex(0))) + QStringLiteral("  Ctrl Pt1:") +
         texts.Bold(texts.XY(bezier.Vertex(1))) + QStringLiteral(" Ctrl Pt2:") +
         texts.Bold(texts.XY(bezier.Vertex(2))) + QStringLiteral(" End:") + texts.Bold(texts.XY(bezier.Vertex(3))) +
         QStringLiteral("\r\n");
}

QString ParabolaPoints(const CParabola& parabola, const ReportValueTexts& texts) {
  if (parabola.GetVertexCount() < 3)
    return {};
  return QStringLiteral("Start:") + texts.Bold(texts.XY(parabola.Vertex(0))) + QStringLiteral(" Ctrl Pt:") +
         texts.Bold(texts.XY(parabola.Vertex(1))) + QStringLiteral(" End:") +
         texts.Bold(texts.XY(parabola.Vertex(2))) + QStringLiteral("\r\n");
}

QString CirclePoints(const CCircle& circle, const ReportValueTexts& texts) {
  if (circle.GetVertexCount() < 2)
    return {};
  return QStringLiteral("Center:") + texts.Bold(texts.XY(circle.Vertex(0))) + QStringLiteral("P1:") +
         texts.Bold(texts.XY(circle.Vertex(1))) + QStringLiteral("\r\n");
}

QString EllipsePoints(const CEllipse& ellipse, const ReportValueTexts& texts) {
  if (ellipse.GetVertexCount() < 4)
    return {};
  CFPoint major[2] = {ellipse.Vertex(0), ellipse.Vertex(1)};
  CFPoint minor[2] = {ellipse.Vertex(2), ellipse.Vertex(3)};
  if (PointDistance(minor[0], minor[1]) > PointDistance(major[0], major[1]))
    std::swap(major, minor);
  return QStringLiteral("Major Start:") + texts.Bold(texts.XY(major[0])) + QStringLiteral(" Major End:") +
         texts.Bold(texts.XY(major[1])) + QStringLiteral(" Radius:") +
         texts.Bold(texts.Length(PointDistance(major[0], major[1]) / 2.0)) + QStringLiteral(" Angle:") +
         texts.Bold(texts.Angle(PointAngle(major[0], major[1]))) + QStringLiteral("\r\n") +
         QStringLiteral("Minor Start:") + texts.Bold(texts.XY(minor[0])) + QStringLiteral(" Minor End:") +
         texts.Bold(texts.XY(minor[1])) + QStringLiteral(" Radius:") +
         texts.Bold(texts.Length(PointDistance(minor[0], minor[1]) / 2.0)) + QStringLiteral("\r\n");
}

QString HatchPoints(const CHatch& hatch, const ReportValueTexts& texts) {
  return QStringLiteral("Ref Pt:") + texts.Bold(texts.XY(hatch.GetVertexCount() > 0 ? hatch.Vertex(0) : CFPoint())) +
         QStringLiteral("  Hch Org Pt:") + texts.Bold(texts.XY(hatch.GetEffectiveOrigin())) + QStringLiteral("\r\n");
}

QString LinearDimensionPoints(const CLinDim& dimension, const ReportValueTexts& texts) {
  const DimSettings& s = dimension.GetDimSettings();
  return ReportVertexList(dimension, texts) + QStringLiteral("Offset:") +
         texts.Bold(texts.XY({s.TextOffsetX, s.TextOffsetY})) + QStringLiteral("  ") + QStringLiteral("\r\n");
}

QString TextPoints(const CTextLine& text, const ReportValueTexts& texts) {
  return RefPointLine(text, texts);
}

QString MultiLineTextPoints(const CMText& text, const ReportValueTexts& texts) {
  const CFRect box = text.GetBox();
  return QStringLiteral("\r\nWindow: LL:") + texts.Bold(texts.XY(box.BottomLeft())) + QStringLiteral("   UR:") +
         texts.Bold(texts.XY(box.TopRight())) + QStringLiteral("\r\n");
}

// ---- Measure lines

QString LineMeasures(const CLine& line, const ReportValueTexts& texts) {
  const CFPoint start = line.StartPoint();
  const CFPoint end = line.EndPoint();
  return QStringLiteral("Length:") + texts.Bold(texts.Length(line.GetLength())) + QStringLiteral("   Angle:") +
         texts.Bold(texts.Angle(line.GetAngle())) + QStringLiteral("   dX:") +
         texts.Bold(texts.Length(end.x - start.x)) + QStringLiteral("   dY:") +
         texts.Bold(texts.Length(end.y - start.y)) + QStringLiteral("\r\n");
}

QString ArcMeasures(const CArc& arc, const ReportValueTexts& texts) {
  CFPoint centre;
  double radius = 0.0;
  arc.CircleFrom3Points(arc.Vertex(0), arc.Vertex(1), arc.Vertex(2), centre, radius);
  QString text = QStringLiteral("Center:") + texts.Bold(texts.XY(centre)) + QStringLiteral("   Radius:") +
                 texts.Bold(texts.Length(radius)) + QStringLiteral("   Length:") +
                 texts.Bold(texts.Length(arc.GetLength())) + QStringLiteral("   Area:") +
                 texts.Bold(texts.Area(arc.GetArea())) + QStringLiteral("\r\n");
  double start = 0.0;
  double sweep = 0.0;
  arc.GetArcData(centre, radius, start, sweep);
  start = std::fmod(start, kTwoPi);
  if (start < 0.0)
    start += kTwoPi;
  if (sweep >= kTwoPi)
    sweep -= kTwoPi;
  double end = std::fmod(start + sweep, kTwoPi);
  if (end < 0.0)
    end += kTwoPi;
  return text + QStringLiteral("Span:") + texts.Bold(texts.Angle(sweep)) + QStringLiteral("   Start:") +
         texts.Bold(texts.Angle(start)) + QStringLiteral("   End:") + texts.Bold(texts.Angle(end)) +
         QStringLiteral("\r\n");
}

QString CircleMeasures(const CCircle& circle, const ReportValueTexts& texts) {
  if (circle.GetVertexCount() < 2)
    return {};
  const double radius = PointDistance(circle.Vertex(0), circle.Vertex(1));
  return QStringLiteral("Radius:") + texts.Bold(texts.Length(radius)) + QStringLiteral("   Diam:") +
         texts.Bold(texts.Length(2.0 * radius)) + QStringLiteral("   Circum:") +
         texts.Bold(texts.Length(circle.GetLength())) + QStringLiteral("   Area:") +
         texts.Bold(texts.Area(circle.GetArea())) + QStringLiteral("\r\n");
}

QString EllipseMeasures(const CEllipse& ellipse, const ReportValueTexts& texts) {
  if (ellipse.GetVertexCount() < 2)
    return {};
  const CFPoint a = ellipse.Vertex(0);
  const CFPoint b = ellipse.Vertex(1);
  const CFPoint centre{(a.x + b.x) / 2.0, (a.y + b.y) / 2.0};
  return QStringLiteral("Center:") + texts.Bold(texts.XY(centre)) + QStringLiteral(" Area:") +
         texts.Bold(texts.Area(ellipse.GetArea())) + QStringLiteral("   Circum:") +
         texts.Bold(texts.Length(ellipse.GetLength())) + QStringLiteral("\r\n");
}

QString EllipticalArcMeasures(const CEllArc& arc, const ReportValueTexts& texts) {
  return QStringLiteral("Length:") + texts.Bold(texts.Length(arc.GetLength())) + QStringLiteral("\r\n");
}

QString BoundedAreaMeasures(const CBoundedAreaObject& area, const ReportValueTexts& texts) {
  CFPoint centroid;
  area.Boundary().GetCentroid(centroid);
  return QStringLiteral("Area:") + texts.Bold(texts.Area(area.GetArea())) + QStringLiteral("   Perimeter:") +
         texts.Bold(texts.Length(area.GetLength())) + QStringLiteral("   Centroid:") +
         texts.Bold(texts.Length(centroid.x) + u',' + texts.Length(centroid.y)) + QStringLiteral("\r\n");
}

QString HatchMeasures(const CHatch& hatch, const ReportValueTexts& texts) {
  return QStringLiteral("Name:") + texts.Bold(hatch.GetPatternName()) + QStringLiteral("   Scale:") +
         texts.Bold(texts.LengthWithUnits(hatch.GetScaleX())) + QStringLiteral(" Angle:") +
         texts.Bold(texts.Angle(hatch.GetAngle())) + QStringLiteral("\r\n") + BoundedAreaMeasures(hatch, texts);
}

// A dimension's settings, then its texts, or the measured text (asked only
// then) when it has none.
template <class Dimension>
QString DimensionMeasures(const Dimension& dimension, const ReportValueTexts& texts, QString (*measured)(const Dimension&)) {
  QString first;
  QString second;
  QString third;
  dimension.GetDimTexts(first, second, third);
  QString shown = QStringLiteral("%1 %2 %3").arg(first, second, third);
  if (first.isEmpty() && second.isEmpty() && third.isEmpty())
    shown = measured(dimension);
  return texts.DimensionSettings(dimension.GetDimSettings(), false) + QStringLiteral("Dim Text: ") + shown +
         QStringLiteral("\r\n");
}

QString LinearDimensionMeasures(const CLinDim& dimension, const ReportValueTexts& texts) {
  return DimensionMeasures<CLinDim>(dimension, texts,
                                    [](const CLinDim& d) { return d.GetMeasurementText(0.0); });
}

QString AngularDimensionMeasures(const CAngDim& dimension, const ReportValueTexts& texts) {
  return DimensionMeasures<CAngDim>(dimension, texts, [](const CAngDim& d) { return d.GetMeasurementText(); });
}

QString RadialDimensionMeasures(const CRadDiaDim& dimension, const ReportValueTexts& texts) {
  return DimensionMeasures<CRadDiaDim>(dimension, texts,
                                       [](const CRadDiaDim& d) { return d.GetMeasurementText(); });
}

QString LeaderMeasures(const CLeader& leader, const ReportValueTexts& texts) {
  return texts.DimensionSettings(leader.GetDimSettings(), true) + QStringLiteral("Text: ") + leader.GetText() +
         QStringLiteral("\r\n");
}

QString TextMeasures(const CTextLine& text, const ReportValueTexts& texts) {
  const CTextSettings& s = text.GetSettings();
  const double height = s.CharSize.cy;
  const double aspect = height != 0.0 ? s.CharSize.cx / height : 0.0;
  return QStringLiteral("Height:") + texts.Bold(texts.Length(height)) + QStringLiteral("   Angle:") +
         texts.Bold(texts.Angle(s.Angle)) + QStringLiteral("   Aspect:") + texts.Bold(ReportFixed("%1.2lf", aspect)) +
         QStringLiteral("   Slant:") + texts.Bold(texts.Angle(s.Slant)) + QStringLiteral("\r\n") +
         QStringLiteral("Char space:") + texts.Bold(ReportFixed("%1.1lf", s.CharSpacing * 100.0) + u'%') +
         QStringLiteral(" Line space:") + texts.Bold(ReportFixed("%1.1lf", s.LineSpacing * 100.0) + u'%') +
         QStringLiteral(" Justification:") + texts.Bold(QString(QChar::fromLatin1(s.Justification))) +
         QStringLiteral(" Proportional") + texts.Bold(OnOffBlankText(s.Proportional)) + QStringLiteral("\r\n") +
         ReportBody(text.GetText()) + QStringLiteral("\r\n");
}

QString MultiLineTextMeasures(const CMText& text, const ReportValueTexts& /*texts*/) {
  return ReportBody(text.GetText()) + QStringLiteral("\r\n");
}

struct KindReport {
  int code;
  ReportLine points;
  ReportLine measure;
};

// A dimension's points are its vertices, whatever its kind.
constexpr ReportLine kDimensionPoints = &LineOf<CDimensionBase, VertexListLine>;

constexpr KindReport kKindReports[] = {
    {EntityType::kPoint, &LineOf<CPointObject, PointPoints>, &NoLine},
    {EntityType::kLine, &LineOf<CLine, VertexListLine>, &LineOf<CLine, LineMeasures>},
    {EntityType::kArc, &LineOf<CArc, VertexListLine>, &LineOf<CArc, ArcMeasures>},
    {EntityType::kBezier, &LineOf<CBezier, BezierPoints>, &LineOf<CBezier, CurveMeasures>},
    {EntityType::kCircle, &LineOf<CCircle, CirclePoints>, &LineOf<CCircle, CircleMeasures>},
    {EntityType::kComplexCurve, &LineOf<CComplexCurve, VertexListLine>, &LineOf<CComplexCurve, CurveMeasures>},
    {EntityType::kLinearDimension, &LineOf<CLinDim, LinearDimensionPoints>,
     &LineOf<CLinDim, LinearDimensionMeasures>},
    {EntityType::kAngularDimension, kDimensionPoints, &LineOf<CAngDim, AngularDimensionMeasures>},
    {EntityType::kRadialDimension, kDimensionPoints, &LineOf<CRadDiaDim, RadialDimensionMeasures>},
    {EntityType::kDiameterDimension, kDimensionPoints, &LineOf<CRadDiaDim, RadialDimensionMeasures>},
    {EntityType::kEllipse, &LineOf<CEllipse, EllipsePoints>, &LineOf<CEllipse, EllipseMeasures>},
    {EntityType::kFill, &LineOf<CFill, RefPointLine>, &LineOf<CFill, BoundedAreaMeasures>},
    {EntityType::kHatch, &LineOf<CHatch, HatchPoints>, &LineOf<CHatch, HatchMeasures>},
    {EntityType::kParabola, &LineOf<CParabola, ParabolaPoints>, &LineOf<CParabola, CurveMeasures>},
    {EntityType::kTextLine, &LineOf<CTextLine, TextPoints>, &LineOf<CTextLine, TextMeasures>},
    {EntityType::kEllipticalArc, &LineOf<CEllArc, VertexListLine>, &LineOf<CEllArc, EllipticalArcMeasures>},
    {EntityType::kLeader, kDimensionPoints, &LineOf<CLeader, LeaderMeasures>},
    {EntityType::kMultiLineText, &LineOf<CMText, MultiLineTextPoints>, &LineOf<CMText, MultiLineTextMeasures>},
};

const KindReport* ReportOf(int typeCode) {
  const auto* row = std::find_if(std::begin(kKindReports), std::end(kKindReports),
                                 [typeCode](const KindReport& report) { return report.code == typeCode; });
  return row != std::end(kKindReports) ? row : nullptr;
}

}  // namespace

QString ReportPointsLine(const CDrawObject& object, const ReportValueTexts& texts) {
  const KindReport* row = ReportOf(object.GetTypeCode());
  return row != nullptr ? row->points(object, texts) : QString();
}

QString ReportMeasureLine(const CDrawObject& object, const ReportValueTexts& texts) {
  const KindReport* row = ReportOf(object.GetTypeCode());
  return row != nullptr ? row->measure(object, texts) : QString();
}
