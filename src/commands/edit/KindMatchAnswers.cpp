// The match reports and like sizes of the entity kinds, one row per kind. A
// kind without a row, or an object that is not of its row's class, answers
// an empty report and a size of 0.
#include "commands/edit/KindMatchAnswers.h"

#include "config/Settings.h"
#include "entities/CAngDim.h"
#include "entities/CArc.h"
#include "entities/CBezier.h"
#include "entities/CCircle.h"
#include "entities/CComplexCurve.h"
#include "entities/CEllipse.h"
#include "entities/CFill.h"
#include "entities/CHatch.h"
#include "entities/CLeader.h"
#include "entities/CLinDim.h"
#include "entities/CLine.h"
#include "entities/CParabola.h"
#include "entities/CPointObject.h"
#include "entities/CRadDiaDim.h"
#include "entities/CTextLine.h"
#include "util/EntityTypeCodes.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

using MatchReport = QString (*)(const CDrawObject&, const QString&, bool&);
using LikeSize = double (*)(const CDrawObject&);

// "<kind> Matched: <properties>" for a kind of class Kind.
template <class Kind, const char* kLabel>
QString MatchedWith(const CDrawObject& object, const QString& properties, bool& /*warn*/) {
  // The row was chosen by type code alone, so the cast confirms the class before the label is
  // used.
  if (dynamic_cast<const Kind*>(&object) == nullptr)
    return {};
  // With the label "Line" and properties "Layer 3" the result is "Line Matched: Layer 3".
  return QString::fromLatin1(kLabel) + QStringLiteral(" Matched: ") + properties;
}

// "<kind> Matched" alone for a kind of class Kind.
template <class Kind, const char* kLabel>
QString Matched(const CDrawObject& object, const QString& /*properties*/, bool& /*warn*/) {
  // The properties are left out of this report, but the parameter stays so that the function fits
  // MatchReport and can stand in the same table column as MatchedWith.
  if (dynamic_cast<const Kind*>(&object) == nullptr)
    return {};
  return QString::fromLatin1(kLabel) + QStringLiteral(" Matched");
}

// A contour or a surface triangle gets a fixed text and drops the properties. The contour test
// comes first, so a curve that answers both tests is reported as a contour.
QString CurveMatched(const CDrawObject& object, const QString& properties, bool& /*warn*/) {
  const auto* curve = dynamic_cast<const CComplexCurve*>(&object);
  if (curve == nullptr)
    return {};
  if (curve->IsContour())
    return QStringLiteral("Contour Properties Matched");
  if (curve->IsSurfaceTriangle())
    return QStringLiteral("TIN Surface Properties Matched");
  return QStringLiteral("Curve Matched: ") + properties;
}

// This is the one report that touches warn. It raises the flag and never clears it, so the caller
// has to start it at false.
QString HatchMatched(const CDrawObject& object, const QString& /*properties*/, bool& warn) {
  const auto* hatch = dynamic_cast<const CHatch*>(&object);
  if (hatch == nullptr)
    return {};
  QString report = QStringLiteral("Hatch Matched");
  // The name is compared exactly, including the asterisk and capitals. The report then names the
  // hatch pattern held in the settings, because that one stays in force.
  if (hatch->GetPatternName() == QLatin1String("*UNKNOWN")) {
    report += QStringLiteral(
                  " - Hatch pattern is an [UNKNOWN] converted KSD hatch, current pattern will remain [%1].")
                  .arg(GetSettingValues()->HatchName);
    warn = true;
  }
  return report;
}

// Rows without a size point here instead of holding null, which lets KindLikeSize call the size
// function without a test.
double NoSize(const CDrawObject& /*object*/) {
  return 0.0;
}

// The straight distance in x and y between the first and last vertex: from (0, 0) to (3, 4) it is
// 5.
double LineSize(const CDrawObject& object) {
  if (dynamic_cast<const CLine*>(&object) == nullptr)
    return 0.0;
  const CFPoint a = object.Vertex(0);
  const CFPoint b = object.Vertex(object.GetVertexCount() - 1);
  return std::hypot(b.x - a.x, b.y - a.y);
}

double ArcSize(const CDrawObject& object) {
  const auto* arc = dynamic_cast<const CArc*>(&object);
  return arc != nullptr ? arc->GetRadius() : 0.0;
}

double CircleSize(const CDrawObject& object) {
  const auto* circle = dynamic_cast<const CCircle*>(&object);
  return circle != nullptr ? circle->GetRadius() : 0.0;
}

// Only the cy part of the text size counts as the like size; the cx part is ignored.
double TextSize(const CDrawObject& object) {
  const auto* text = dynamic_cast<const CTextLine*>(&object);
  return text != nullptr ? text->GetTextSize().cy : 0.0;
}

// The labels are named arrays because a string literal cannot be a template argument, while an
// array with static storage can. Each row's function is thereby fixed at compile time.
constexpr char kPointLabel[] = "Point";
constexpr char kLineLabel[] = "Line";
constexpr char kArcLabel[] = "Arc";
constexpr char kBezierLabel[] = "Bezier";
constexpr char kCircleLabel[] = "Circle";
constexpr char kEllipseLabel[] = "Ellipse";
// The label is the wording shown to the user and need not follow the class name: this one belongs
// to the CParabola row.
constexpr char kQuadraticLabel[] = "Quadratic Curve";
constexpr char kLinearLabel[] = "Linear Dimen";
constexpr char kAngularLabel[] = "Angular Dimen";
constexpr char kRadialLabel[] = "Radial Dimen";
constexpr char kDiameterLabel[] = "Diameter Dimen";
constexpr char kLeaderLabel[] = "Leader";
constexpr char kFillLabel[] = "Fill";
constexpr char kTextLabel[] = "Text";

// Both function pointers must be filled in each row, since they are called without a null test.
struct KindMatch {
  int code;
  MatchReport report;
  LikeSize size;
};

// Radial and diameter dimensions share the class CRadDiaDim, so only the type code tells their
// labels apart. The first row with a code wins, which means a second row with the same code would
// never be reached. Order has no other effect.
constexpr KindMatch kKindMatches[] = {
    {EntityType::kPoint, &MatchedWith<CPointObject, kPointLabel>, &NoSize},
    {EntityType::kLine, &MatchedWith<CLine, kLineLabel>, &LineSize},
    {EntityType::kArc, &MatchedWith<CArc, kArcLabel>, &ArcSize},
    {EntityType::kBezier, &MatchedWith<CBezier, kBezierLabel>, &NoSize},
    {EntityType::kCircle, &MatchedWith<CCircle, kCircleLabel>, &CircleSize},
    {EntityType::kComplexCurve, &CurveMatched, &NoSize},
    {EntityType::kLinearDimension, &Matched<CLinDim, kLinearLabel>, &NoSize},
    {EntityType::kAngularDimension, &Matched<CAngDim, kAngularLabel>, &NoSize},
    {EntityType::kRadialDimension, &Matched<CRadDiaDim, kRadialLabel>, &NoSize},
    {EntityType::kDiameterDimension, &Matched<CRadDiaDim, kDiameterLabel>, &NoSize},
    {EntityType::kEllipse, &MatchedWith<CEllipse, kEllipseLabel>, &NoSize},
    {EntityType::kFill, &Matched<CFill, kFillLabel>, &NoSize},
    {EntityType::kHatch, &HatchMatched, &NoSize},
    {EntityType::kParabola, &MatchedWith<CParabola, kQuadraticLabel>, &NoSize},
    {EntityType::kTextLine, &Matched<CTextLine, kTextLabel>, &TextSize},
    {EntityType::kLeader, &Matched<CLeader, kLeaderLabel>, &NoSize},
};

// The result points into the constant table, so it stays valid and nobody frees it. Null means
// that the kind has no row.
const KindMatch* MatchOf(int typeCode) {
  const auto* row = std::find_if(std::begin(kKindMatches), std::end(kKindMatches),
                                 [typeCode](const KindMatch& match) { return match.code == typeCode; });
  return row != std::end(kKindMatches) ? row : nullptr;
}

}  // namespace

// An empty result has two sources, a missing row or a failed class test inside the row's function,
// and the caller cannot tell them apart. In both cases warn is left as it came.
QString KindMatchReport(const CDrawObject& object, const QString& properties, bool& warn) {
  const KindMatch* row = MatchOf(object.GetTypeCode());
  return row != nullptr ? row->report(object, properties, warn) : QString();
}

double KindLikeSize(const CDrawObject& object) {
  const KindMatch* row = MatchOf(object.GetTypeCode());
  return row != nullptr ? row->size(object) : 0.0;
}
