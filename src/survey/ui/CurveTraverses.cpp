/*
 * Computes a circular arc from a start point, a centre and a length, and puts the arc and its
 * survey points into the drawing as one change. Both Run methods look up two points by number and
 * parse the typed texts, then pass them to their compute method, which settles the centre and the
 * number for the radius point. BuildCurve does the shared rest and takes the radius as the
 * distance from m_pc to m_centre, so both must be set before it is called. Results stay in the
 * members until the next build, which clears them first.
 */
#include "survey/ui/CurveTraverses.h"

#include "app/DrawingDocument.h"
#include "app/DrawingTransaction.h"
#include "config/Palette.h"
#include "config/Settings.h"
#include "drawing/EntryTexts.h"
#include "entities/CArc.h"
#include "entities/CPointObject.h"
#include "geometry/GeomConstants.h"
#include "survey/FieldToFinishSettings.h"
#include "survey/PointNumbers.h"
#include "survey/PointLabels.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_SERIAL(CCurveTraverseBase, CShotBaseCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CCurveTraverseCommand, CCurveTraverseBase, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CRadiusCurveTraverseCommand, CCurveTraverseBase, 1, ClassCategory::plain);

namespace {

// Directions are in radians, counter-clockwise from the positive x axis, the same convention as
// CurveDirection below, so the two can be combined freely.
CFPoint CurvePolar(const CFPoint& from, double distance, double direction) {
  return CFPoint(from.x + distance * std::cos(direction), from.y + distance * std::sin(direction));
}

double CurveDirection(const CFPoint& from, const CFPoint& to) {
  return std::atan2(to.y - from.y, to.x - from.x);
}

std::unique_ptr<CPointObject> MakeCurvePoint(const CFPoint& at, const QString& number) {
  FieldToFinishSettings& f2f = GetFieldToFinishSettings();
  auto point = std::make_unique<CPointObject>(at, f2f.PointLayer, ColorIndexToRGB(f2f.PointColor), 0);
  if (f2f.UseDynamicLabels)
    point->StoreLabelSettings(true, f2f.Vars.ToRecord(), f2f.Font, f2f.ElevMarkerName);
  point->SetPointNumber(number);
  return point;
}

}  // namespace

// For a radius of 100, a delta of 0.5 gives 50, a chord of 100 gives 200 × asin(0.5) = 104.72, and
// a tangent of 100 gives 200 × atan(1) = 157.08. With nothing given the result is the -1 of
// parameters.arc, which BuildCurve turns down.
double CurveArcLength(double radius, const CurveParameters& parameters) {
  double length = parameters.arc;
  if (parameters.delta > 0.0)
    length = radius * parameters.delta;
  // Two crossings of the chord's circle about the PC with the curve's: the shorter arc.
  if (parameters.chord > 0.0 && parameters.chord < 2.0 * radius)
    length = 2.0 * radius * std::asin(parameters.chord / (2.0 * radius));
  if (parameters.tangent > 0.0)
    length = radius * 2.0 * std::atan(parameters.tangent / radius);
  return length;
}

double CCurveTraverseBase::ReadCurveLength(const QString& text) {
  if (text.trimmed().isEmpty())
    return -1.0;
  double value = -1.0;
  ParseShotDistance(text, value, false);
  return IsValueSet(value) ? value : -1.0;
}

// The entry setting is shared by the program, so it is switched just for this one parse and
// restored before the result is looked at, whether or not the text could be read. For example,
// 45.3000 is 45°30', or 45.5 degrees, and comes back as 0.7941 radians.
double CCurveTraverseBase::ReadCurveDelta(const QString& text) {
  if (text.trimmed().isEmpty())
    return -1.0;
  // Packed ddd.mmss, every fraction minutes and seconds.
  const bool saved = GetDddMmssEntrySetting();
  SetDddMmssEntrySetting(true);
  double degrees = -1.0;
  const bool read = GetAngleInput(text.trimmed(), degrees) != 0;
  SetDddMmssEntrySetting(saved);
  return read ? degrees / kDegPerRad : -1.0;
}

bool CCurveTraverseBase::BuildCurve(double sign, const CurveParameters& parameters, QString& ptNumber,
                                    QString& piNumber, QString& radiusNumber) {
  DrawingDocument* document = GetDocument();
  // m_arc points into the preview array, so it is reset together with the clearing of that array
  // and cannot be left pointing at a deleted arc.
  m_arc = nullptr;
  m_hasPI = false;
  ClearPreview();
  const double radius = PointDistance(m_pc, m_centre);
  // Written as a negated comparison so that a NaN radius is refused along with zero; the arc
  // length test below works the same way.
  if (document == nullptr || !(radius > 0.0))
    return false;
  m_arcLength = CurveArcLength(radius, parameters);
  if (!(m_arcLength > 0.0))
    return false;
  // The points a quarter and a half turn from the PC fix the circle and the turning direction.
  // With the PC due east of the centre and sign 1, they lie south and west, so the arc runs
  // clockwise, a right turn.
  const double toPc = CurveDirection(m_centre, m_pc);
  const CFPoint m90 = CurvePolar(m_centre, radius, toPc - sign * kPi / 2.0);
  const CFPoint m180 = CurvePolar(m_centre, radius, toPc - sign * kPi);
  LoadCurrentProperties();
  auto arc = std::make_unique<CArc>(m_pc, m90, m180, GetLayer(), GetColor(), GetWidth(), GetLinetype());
  // Cuts the half circle to the wanted length. The PI and the end point depend on that length, so
  // they are read afterwards.
  arc->SetArcLength(m_arcLength);
  m_hasPI = arc->GetTangentIntersection(m_pi);
  arc->GetEndPoint(m_pt);

  // Every point is checked like any other shot's; giving one up gives up the curve.
  CPointObject* replacedPt = nullptr;
  CPointObject* replacedPi = nullptr;
  CPointObject* replacedCentre = nullptr;
  // A number another point of this curve took moves on past the highest.
  QStringList taken;
  const auto resolve = [&](const CFPoint& at, QString& number, CPointObject*& replaced) {
    if (!ResolveShotDuplicate(at, number, replaced))
      return false;
    while (taken.contains(number))
      number = NextPointNumber(number);
    taken << number;
    return true;
  };
  // All numbers are settled before any object is made, so giving up on one leaves the drawing as
  // it was. The order PT, PI, centre also decides which point keeps a number that two of them
  // want.
  if (!resolve(m_pt, ptNumber, replacedPt) || (m_hasPI && !resolve(m_pi, piNumber, replacedPi)) ||
      (!radiusNumber.isEmpty() && !resolve(m_centre, radiusNumber, replacedCentre)))
    return false;

  CDrawObjectArray made;
  // The document gets the original arc and the preview its clone, so each has its own owner. With
  // the setting at 0 just the points are made and m_arc stays null.
  if (GetSettingValues()->COGO_AddArc != 0) {
    m_preview.Add(arc->Clone());
    m_arc = m_preview.GetAt(m_preview.GetSize() - 1);
    made.Add(std::move(arc));
  }
  made.Add(MakeCurvePoint(m_pt, ptNumber));
  if (m_hasPI)
    made.Add(MakeCurvePoint(m_pi, piNumber));
  if (!radiusNumber.isEmpty())
    made.Add(MakeCurvePoint(m_centre, radiusNumber));

  CDrawObjectPtrArray old;
  // Two new points may replace the same old one; the search keeps it from being listed for erasing
  // twice. Its labels go with it.
  for (CPointObject* replaced : {replacedPt, replacedPi, replacedCentre}) {
    if (replaced && std::find(old.begin(), old.end(), replaced) == old.end()) {
      old.Add(replaced);
      CollectPointLabels(document->GetObjectArray(), *replaced, old);
    }
  }
  DrawingTransaction change = BeginChange(old.IsEmpty() ? kUndoAdd : kUndoChange);
  if (!old.IsEmpty())
    change.Erase(old);
  change.Add(made);
  change.Commit();
  CloseEditScope();
  // Records the numbers as resolved, and just for the points that were really made.
  m_created << ptNumber;
  if (m_hasPI)
    m_created << piNumber;
  if (!radiusNumber.isEmpty())
    m_created << radiusNumber;
  return true;
}

// ---- Tangent curve

bool CCurveTraverseCommand::Run(const QString& pcNumber, const QString& backsightNumber,
                                QStringList& outputNumbers, const QString& radiusText, const QString& arcText,
                                const QString& deltaText, const QString& chordText,
                                const QString& tangentText, const QString& directionText) {
  if (!PointByNumberText(pcNumber, m_pc) || !PointByNumberText(backsightNumber, m_second))
    return false;
  // The compute method indexes three entries, so a shorter list is padded with empty texts first.
  while (outputNumbers.size() < 3)
    outputNumbers << QString();
  CurveParameters parameters;
  parameters.radius = ReadCurveLength(radiusText);
  parameters.arc = ReadCurveLength(arcText);
  parameters.delta = ReadCurveDelta(deltaText);
  parameters.chord = ReadCurveLength(chordText);
  parameters.tangent = ReadCurveLength(tangentText);
  // L in either case turns left; any other text, an empty one included, turns right.
  const double sign =
      directionText.trimmed().compare(QStringLiteral("L"), Qt::CaseInsensitive) == 0 ? -1.0 : 1.0;
  m_backsightText1 = backsightNumber;
  ComputeTangentCurve(parameters, sign, outputNumbers);
  // True tells that both points were found. Whether a curve was made is not passed on from the
  // compute method.
  return true;
}

bool CCurveTraverseCommand::ComputeTangentCurve(const CurveParameters& parameters, double sign,
                                                QStringList& outputNumbers) {
  if (!(parameters.radius > 0.0))
    return false;
  // A right curve bends to the right of the line from the backsight through the PC.
  m_centre = CurvePolar(m_pc, parameters.radius, CurveDirection(m_pc, m_second) + sign * kPi / 2.0);
  QString radiusNumber = outputNumbers[0];
  DrawingDocument* document = GetDocument();
  // An existing point with this number or at the centre means no new radius point: the cleared
  // number tells BuildCurve to leave it out.
  if (document && PointExistsByNumberOrLocation(document->GetObjectArray(), radiusNumber, m_centre)) {
    radiusNumber.clear();
    outputNumbers[0] = m_backsightText1.isEmpty() ? PointNumberAt(m_second) : m_backsightText1;
  }
  // The PT and PI numbers are passed by reference into the list, so changes made by the duplicate
  // check show up there directly. The radius number is a local copy, written back only on success.
  const bool made = BuildCurve(sign, parameters, outputNumbers[1], outputNumbers[2], radiusNumber);
  if (made && !radiusNumber.isEmpty())
    outputNumbers[0] = radiusNumber;
  return made;
}

// ---- Radius curve

bool CRadiusCurveTraverseCommand::Run(const QString& pcNumber, const QString& radiusPointNumber,
                                      QStringList& outputNumbers, const QString& arcText,
                                      const QString& deltaText, const QString& chordText,
                                      const QString& tangentText, bool reverse, bool right) {
  if (!PointByNumberText(pcNumber, m_pc) || !PointByNumberText(radiusPointNumber, m_second))
    return false;
  while (outputNumbers.size() < 3)
    outputNumbers << QString();
  CurveParameters parameters;
  parameters.arc = ReadCurveLength(arcText);
  parameters.delta = ReadCurveDelta(deltaText);
  parameters.chord = ReadCurveLength(chordText);
  parameters.tangent = ReadCurveLength(tangentText);
  ComputeRadiusCurve(parameters, right ? 1.0 : -1.0, reverse, radiusPointNumber, outputNumbers);
  return true;
}

bool CRadiusCurveTraverseCommand::ComputeRadiusCurve(const CurveParameters& parameters, double sign,
                                                     bool reverse, const QString& radiusPointNumber,
                                                     QStringList& outputNumbers) {
  // The mirrored centre lies as far beyond the PC as the given one lies before it: from a radius
  // point at (0, 0) and a PC at (100, 0) it becomes (200, 0). The radius is the same either way.
  const double radius = PointDistance(m_pc, m_second);
  m_centre = m_second;
  QString radiusNumber;
  if (reverse) {
    // The centre mirrored through the PC.
    m_centre = CurvePolar(m_pc, radius, CurveDirection(m_second, m_pc));
    radiusNumber = outputNumbers[2];
  } else {
    DrawingDocument* document = GetDocument();
    // Without reversal the centre is the given radius point itself. If the drawing already has it,
    // its number is reported and no second point is made there.
    if (document && PointExistsByNumberOrLocation(document->GetObjectArray(), radiusPointNumber, m_centre))
      outputNumbers[2] = radiusPointNumber;
    else
      radiusNumber = radiusPointNumber;
  }
  // The list order here is PT, PI, radius point, unlike the tangent curve, where the radius point
  // comes first.
  const bool made = BuildCurve(sign, parameters, outputNumbers[0], outputNumbers[1], radiusNumber);
  if (made && !radiusNumber.isEmpty())
    outputNumbers[2] = radiusNumber;
  return made;
}
