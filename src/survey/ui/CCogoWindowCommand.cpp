/*
 * Runs the COGO window's computations from the texts of its entry boxes. Each "FromTexts" method
 * looks up or parses its inputs, returns false when they give no result, and otherwise places
 * points or computes values. Traverse and sideshot use this command's own shot state, while
 * intersections and curves are handed to separate shot commands that are started here and kept off
 * the command stack. Distance-distance and bearing-distance take two calls: the first leaves a
 * shot waiting for a choice letter, and FinishIntersection completes it. Most results end as
 * records in the drawing's COGO report.
 */
#include "survey/ui/CCogoWindowCommand.h"

#include "app/DrawingDocument.h"
#include "commands/CCommandProcessor.h"
#include "commands/CommandRoutines.h"
#include "config/AngleTexts.h"
#include "config/Settings.h"
#include "config/LengthUnits.h"
#include "config/TempSaver.h"
#include "entities/CArc.h"
#include "geometry/GeomConstants.h"
#include "geometry/LinesArcs.h"
#include "survey/CogoTexts.h"
#include "survey/ui/CSurveyPointCommand.h"
#include "survey/ui/CogoReportRecords.h"
#include "survey/ui/CurveTraverses.h"
#include "survey/ui/IntersectionShots.h"
#include "util/EntityTypeCodes.h"
#include "util/UserFeedback.h"
#include "util/ui/UserMessages.h"

#include <cmath>

IMPLEMENT_SERIAL(CCogoWindowCommand, CShotCommand, 1, ClassCategory::plain);

namespace {

// The drawing direction from one point to another, in [0, 2 pi).
double CogoDirection(const CFPoint& from, const CFPoint& to) {
  // atan2 gives values down to -pi, so a negative one gets a full turn added: straight down, with
  // dx 0 and dy -1, gives -pi/2 and becomes 3*pi/2. Two equal points give 0.
  double a = std::atan2(to.y - from.y, to.x - from.x);
  if (a < 0.0)
    a += kTwoPi;
  return a;
}

// In drawing units. The station-offset report writes lengths below this as 0: 4e-10 becomes 0,
// 2e-9 stays.
constexpr double kCogoZeroLength = 1e-9;

QString NotFoundText(const QString& number) {
  return QStringLiteral("Pt Number <%1> was not found. Please correct and try again.").arg(number);
}

// A bearing line's station as the intersection steps take it: its backsight
// step is passed by an empty backsight after the comma.
QString StationWithoutBacksight(const QString& station) {
  // "12" becomes "12,", while "12,7" already names a backsight and passes unchanged apart from
  // trimming.
  const QString text = station.trimmed();
  return text.contains(u',') ? text : text + u',';
}

// A command of the window: attached for its document and view, never stacked.
template <class T>
std::unique_ptr<T> MakeDrivenShot(CCommandProcessor* processor) {
  // The command is attached and taken off the stack before Start runs, so Start already sees its
  // document and view. The caller owns the result, and a null processor still yields a started but
  // unattached command.
  auto command = std::make_unique<T>();
  if (processor)
    command->AttachToProcessor(*processor);
  command->KeepOffCommandStack();
  (void)command->Start();
  return command;
}

}  // namespace

CCogoWindowCommand::CCogoWindowCommand() = default;

CCogoWindowCommand::~CCogoWindowCommand() = default;

// Follows the same order as MakeDrivenShot: attach, keep off the stack, then start. The qualified
// call runs CShotCommand's Start itself, whatever this class may override.
void CCogoWindowCommand::StartForWindow(CCommandProcessor& processor) {
  AttachToProcessor(processor);
  KeepOffCommandStack();
  (void)CShotCommand::Start();
}

// A blank number is never looked up and counts as not found; point then keeps its old value.
bool CCogoWindowCommand::FindPoint(const QString& number, CFPoint& point) const {
  return !number.trimmed().isEmpty() && PointByNumberText(number, point);
}

// ---- Traverse and sideshot

bool CCogoWindowCommand::ShotFromTexts(CCogoData& record, QString& station, QString& newNumber,
                                       const QString& pairText, const QString& bearing,
                                       const QString& distance, const QString& description,
                                       const QString& elevation, bool sideshot) {
  // Taken from the typed pair now, "5,3" giving 5, because the station members may name another
  // point once the shot is finished and the report record still needs this one.
  const QString fromNumber = pairText.section(u',', 0, 0).trimmed();
  const QString toNumber = newNumber.trimmed();
  // station and newNumber are read here and overwritten after a point is placed, so the caller
  // gets back the texts for the next shot. A failure before that leaves them as they were passed.
  m_stationText1 = station;
  m_newNumber = toNumber;
  m_traverse = !sideshot;
  if (!ParseStationPair(pairText, m_stationText1, m_station1, m_backsightText1, m_backsight1, m_direction1))
    return false;
  CFPoint stationPoint;
  if (!FindPoint(m_stationText1, stationPoint))
    return false;
  m_station1 = stationPoint;
  // Keeps the direction that came with the station pair, since m_direction1 is replaced below by
  // the direction of the shot.
  m_savedDirection1 = m_direction1;
  double direction = m_direction1;
  if (!ParseShotAngle(bearing, direction, m_direction1))
    return false;
  m_direction1 = direction;
  // Starts as "no value", so a text that yields no distance is caught by IsValueSet and the shot
  // is refused instead of running with length 0.
  double length = kNoCogoValue;
  ParseShotDistance(distance, length, true);
  if (!IsValueSet(length))
    return false;
  m_distance1 = length;
  m_description = description.trimmed();
  // A blank or unreadable elevation does not stop the shot; it is placed with elevation 0.
  double z = 0.0;
  if (!elevation.trimmed().isEmpty() && GetDistanceInput(elevation.trimmed(), z) > 0)
    m_elevation = z;
  else
    m_elevation = 0.0;
  m_newNumber = toNumber;
  m_kindCode = sideshot ? QStringLiteral("SS") : QStringLiteral("TRV");
  m_createReady = true;
  // Success is read from the list of created numbers. If it held four before OnFinish and still
  // holds four, nothing was placed; with five, the last one is the new point.
  const qsizetype before = m_created.size();
  OnFinish();
  if (m_created.size() == before)
    return false;
  const QString placed = m_created.last();
  newNumber = m_stationText1;  // the next station (the new point after a traverse)
  station = m_backsightText1;
  DrawingDocument* document = GetDocument();
  if (document == nullptr)
    return false;
  // Uses the number really placed, not the typed one, as the far end of the record.
  FillCogoLineRecordByNumbers(*document, record, sideshot ? kCogoSideshot : kCogoTraverse, fromNumber,
                              placed);
  AddCogoReportRecord(*document, record, true);
  return true;
}

// ---- Inverse

bool CCogoWindowCommand::InverseFromTexts(CCogoData& record, const QString& from, const QString& to) {
  CFPoint a;
  CFPoint b;
  DrawingDocument* document = GetDocument();
  // Unlike stake-out and station-offset, a missing point shows no message here; the caller only
  // gets false, before any setting has changed.
  if (document == nullptr || !FindPoint(from, a) || !FindPoint(to, b))
    return false;
  // A lasting side effect: the inverse's direction stays in the settings as the reference angle.
  // From (0,0) to (0,10) it is pi/2.
  GetSettingValues()->BearingReferenceAngle = CogoDirection(a, b);
  FillInverseRecord(record, from.trimmed(), a, to.trimmed(), b);
  AddCogoReportRecord(*document, record, true);
  return true;
}

// ---- Survey point

bool CCogoWindowCommand::SurveyPointFromTexts(CCogoData& /*record*/, const QString& number,
                                              const QString& xText, const QString& yText,
                                              const QString& elevation, const QString& description) {
  CCommandProcessor* processor = GetProcessor();
  if (processor == nullptr || number.trimmed().isEmpty())
    return false;
  Point3D at{ParseDistance(xText.trimmed()), ParseDistance(yText.trimmed()), 0.0};
  const QString z = elevation.trimmed();
  // Exactly "0" means no elevation; "0.0" is an elevation of zero.
  const bool noElevation = z.isEmpty() || z == u"0";
  if (!noElevation)
    at.z = ParseDistance(z);
  // A local command that lives only for this call. The placed count tells whether the point was
  // accepted, and this method itself adds no report record. noElevation is passed along because z
  // is 0 both for "no elevation" and for a typed "0.0".
  CSurveyPointCommand place;
  place.AttachToProcessor(*processor);
  (void)place.Start();
  place.PlaceTypedPoint(number.trimmed(), at, description.trimmed(), noElevation);
  if (place.GetPlacedCount() == 0)
    return false;
  ZoomToPoint(CFPoint(at.x, at.y));
  return true;
}

// ---- Intersections

bool CCogoWindowCommand::BearingBearingFromTexts(CCogoData& /*record*/, const QString& station1,
                                                 const QString& bearing1, const QString& station2,
                                                 const QString& bearing2, const QString& newNumber,
                                                 const QString& description, double elevation) {
  std::unique_ptr<CBearingBearingCommand> bb = MakeDrivenShot<CBearingBearingCommand>(GetProcessor());
  // Both lines start at a station with a bearing, so both need their backsight step skipped. The
  // inputs must be set before OnFinish, which completes this shot without a choice letter.
  bb->SetInputs({StationWithoutBacksight(station1), bearing1, StationWithoutBacksight(station2), bearing2},
                newNumber.trimmed(), description.trimmed(), elevation);
  bb->OnFinish();
  if (bb->GetCreatedNumbers().isEmpty())
    return false;
  ZoomToPointNumber(bb->GetCreatedNumbers().constFirst());
  AppendIntersectionRecord(*bb, kCogoBearingBearing, bb->GetCreatedNumbers());
  return true;
}

bool CCogoWindowCommand::DistDistFromTexts(const QString& station1, const QString& distance1,
                                           const QString& station2, const QString& distance2,
                                           const QString& newNumber, const QString& description,
                                           double elevation) {
  // Dropping the other kind keeps at most one intersection waiting, which FinishIntersection
  // relies on when it picks the shot.
  m_bearingDist.reset();
  m_distDist = MakeDrivenShot<CDistanceDistanceCommand>(GetProcessor());
  m_distDist->SetInputs({station1, distance1, station2, distance2}, newNumber.trimmed(),
                        description.trimmed(), elevation);
  // The shot is not finished here. If no choice is waiting there is nothing to finish, and
  // HasPendingIntersection stays false although the object is kept.
  if (!m_distDist->IsChoicePending())
    return false;
  // Brings both candidate points into view before the user picks one.
  ZoomToPoints({m_distDist->SolutionA(), m_distDist->SolutionB()});
  return true;
}

bool CCogoWindowCommand::BearingDistFromTexts(const QString& station1, const QString& bearing1,
                                              const QString& station2, const QString& distance2,
                                              const QString& newNumber, const QString& description,
                                              double elevation) {
  m_distDist.reset();
  m_bearingDist = MakeDrivenShot<CBearingDistanceCommand>(GetProcessor());
  // Only the first station belongs to a bearing and gets the empty backsight; the second is the
  // centre of a distance and goes in as typed.
  m_bearingDist->SetInputs({StationWithoutBacksight(station1), bearing1, station2, distance2},
                           newNumber.trimmed(), description.trimmed(), elevation);
  return m_bearingDist->IsChoicePending();
}

bool CCogoWindowCommand::HasPendingIntersection() const {
  return (m_distDist && m_distDist->IsChoicePending()) || (m_bearingDist && m_bearingDist->IsChoicePending());
}

void CCogoWindowCommand::CancelPendingIntersection() {
  // The rubber bands are erased while the shots still exist; after the resets nothing here could
  // reach them.
  if (m_distDist)
    m_distDist->EraseRubberBand();
  if (m_bearingDist)
    m_bearingDist->EraseRubberBand();
  m_distDist.reset();
  m_bearingDist.reset();
}

bool CCogoWindowCommand::FinishIntersection(CCogoData& /*record*/, QChar letter) {
  // At most one of the two is set, and with neither the result is null. The cast gives both
  // branches the common base type.
  CShotBaseCommand* shot =
      m_distDist ? static_cast<CShotBaseCommand*>(m_distDist.get()) : m_bearingDist.get();
  if (shot == nullptr || !shot->IsChoicePending())
    return false;
  shot->ChooseSolution(letter);
  // A letter that does not settle the choice leaves the shot waiting, so the user can try another
  // one.
  if (shot->IsChoicePending())
    return false;
  shot->OnFinish();
  // Written before the resets, because the record reads from the shot and its kind depends on
  // which pointer is set.
  AppendIntersectionRecord(*shot, m_distDist ? kCogoDistanceDistance : kCogoBearingDistance,
                           shot->GetCreatedNumbers());
  m_distDist.reset();
  m_bearingDist.reset();
  return true;
}

void CCogoWindowCommand::AppendIntersectionRecord(const CShotBaseCommand& shot, qint32 kind,
                                                  const QStringList& created) {
  DrawingDocument* document = GetDocument();
  if (document == nullptr)
    return;
  // One record per created point, each from the shot's station: 21 and 22 give two records, an
  // empty list none.
  for (const QString& number : created) {
    CCogoData record;
    FillCogoLineRecordByNumbers(*document, record, kind, shot.GetStationNumber(), number);
    AddCogoReportRecord(*document, record, true);
  }
}

// ---- Stake-out and station-offset

bool CCogoWindowCommand::StakeOutFromTexts(CCogoData& record, const QString& station,
                                           const QString& backsight, const QString& stake) {
  CFPoint s;
  CFPoint b;
  CFPoint p;
  // Each failed lookup overwrites this, so with several points missing the message names the last
  // one checked: station 5 and stake 9 both absent reports 9.
  QString missing;
  if (!FindPoint(station, s))
    missing = station;
  if (!FindPoint(backsight, b))
    missing = backsight;
  if (!FindPoint(stake, p))
    missing = stake;
  DrawingDocument* document = GetDocument();
  if (!missing.isNull() || document == nullptr) {
    ShowMessage(NotFoundText(missing.trimmed()));
    return false;
  }
  const double distance = PointDistance(s, p);
  // The angle turned clockwise at the station from the backsight to the stake point. Backsight
  // north (pi/2) and stake east (0) give pi/2; backsight east and stake north give -pi/2, raised
  // to 3*pi/2.
  double angle = CogoDirection(s, b) - CogoDirection(s, p);
  if (angle < 0.0)
    angle += kTwoPi;
  // A stake point on the station itself has no direction, so the angle is reported as 0 instead of
  // the backsight's own direction.
  if (distance == 0.0)
    angle = 0.0;
  Settings& configuration = *GetSettingValues();
  // Holds the user's angle setting and puts it back when the method returns; the value set below
  // applies only to the texts of this record.
  const CTemp::Saver<int> degrees(&configuration.AngularDegree);
  configuration.AngularDegree = 2;
  // Starts from an empty record so that no text of an earlier use of the caller's record is left
  // in it.
  record = CCogoData{};
  record.type = kCogoStakeOut;
  record.texts[kCogoFromNumber] = QStringLiteral("%1 + %2").arg(station.trimmed(), backsight.trimmed());
  record.texts[kCogoToNumber] = stake.trimmed();
  record.texts[kCogoDirection] = RadiansToAngleText(angle, false);
  record.texts[kCogoDistance] = FormatCogoCoordinate(distance);
  record.texts[kCogoToNorthing] = FormatCogoCoordinate(p.y);
  record.texts[kCogoToEasting] = FormatCogoCoordinate(p.x);
  AddCogoReportRecord(*document, record, true);
  return true;
}

bool CCogoWindowCommand::StationOffsetFromTexts(CCogoData& record, const QString& from, const QString& to,
                                                const QString& station) {
  CFPoint a;
  CFPoint b;
  CFPoint p;
  QString missing;
  if (!FindPoint(from, a))
    missing = from;
  if (!FindPoint(to, b))
    missing = to;
  if (!FindPoint(station, p))
    missing = station;
  DrawingDocument* document = GetDocument();
  if (!missing.isNull() || document == nullptr) {
    ShowMessage(NotFoundText(missing.trimmed()));
    return false;
  }
  CFPoint foot;
  // Equal points define no line, so they are ruled out before the foot is computed.
  if (a == b || !PerpendicularFoot(foot, a, b, p)) {
    ShowMessage(QStringLiteral("Error computing Station point"));
    return false;
  }
  // The dot product with the line gives ahead or behind, the cross product gives the side. With a
  // (0,0), b (10,0) and p (3,4) they are 30 and 40: ahead and left, so station 3 and offset -4.
  // With p (-2,-1) they are -20 and -10: station -2 and offset 1.
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  // Ahead: the foot lies past the from point towards the to point (read from
  // the point itself, not from the rounded foot).
  const bool ahead = (p.x - a.x) * dx + (p.y - a.y) * dy > 0.0;
  // Left of the line from-to; on the line counts as right.
  const bool left = dx * (p.y - a.y) - dy * (p.x - a.x) > 0.0;
  // Rounding noise of the foot is no length: a point on the line has offset 0.
  const auto length = [](const CFPoint& u, const CFPoint& v) {
    const double d = PointDistance(u, v);
    return d < kCogoZeroLength ? 0.0 : d;
  };
  record = CCogoData{};
  record.type = kCogoStationOffset;
  record.texts[kCogoFromNumber] = QStringLiteral("%1 + %2").arg(from.trimmed(), to.trimmed());
  record.texts[kCogoToNumber] = station.trimmed();
  // This record type reuses the direction field for the station along the line and the distance
  // field for the offset, where a minus means left.
  record.texts[kCogoDirection] = QStringLiteral("%1%2").arg(ahead ? QString() : QStringLiteral("-"),
                                                            FormatCogoCoordinate(length(a, foot)));
  record.texts[kCogoDistance] = QStringLiteral("%1%2").arg(left ? QStringLiteral("-") : QString(),
                                                           FormatCogoCoordinate(length(foot, p)));
  record.texts[kCogoToNorthing] = FormatCogoCoordinate(p.y);
  record.texts[kCogoToEasting] = FormatCogoCoordinate(p.x);
  AddCogoReportRecord(*document, record, true);
  return true;
}

// ---- Curves

bool CCogoWindowCommand::TangentCurveFromTexts(const QString& from, const QString& backsight,
                                               QStringList& numbers, const QString& radius,
                                               const QString& arc, const QString& delta, const QString& chord,
                                               const QString& tangent, const QString& direction) {
  // Only used to test that both points exist; the coordinates are not kept. If both are missing,
  // the message names the backsight.
  CFPoint p;
  if (!FindPoint(from, p) || !FindPoint(backsight, p)) {
    ShowMessage(NotFoundText(FindPoint(backsight, p) ? from.trimmed() : backsight.trimmed()));
    return false;
  }
  // Replaces the command of an earlier curve. When Run fails, no report is written.
  m_tangentCurve = MakeDrivenShot<CCurveTraverseCommand>(GetProcessor());
  if (!m_tangentCurve->Run(from.trimmed(), backsight.trimmed(), numbers, radius, arc, delta, chord, tangent,
                           direction))
    return false;
  WriteCurveReport(*m_tangentCurve);
  return true;
}

// Works like TangentCurveFromTexts, but the curve hangs on a radius point instead of a backsight.
// There is no radius text, because the distance between the two points already fixes it.
bool CCogoWindowCommand::RadiusCurveFromTexts(const QString& from, const QString& radiusPoint,
                                              QStringList& numbers, const QString& arc, const QString& delta,
                                              const QString& chord, const QString& tangent, bool reverse,
                                              bool right) {
  CFPoint p;
  if (!FindPoint(from, p) || !FindPoint(radiusPoint, p)) {
    ShowMessage(NotFoundText(FindPoint(radiusPoint, p) ? from.trimmed() : radiusPoint.trimmed()));
    return false;
  }
  m_radiusCurve = MakeDrivenShot<CRadiusCurveTraverseCommand>(GetProcessor());
  if (!m_radiusCurve->Run(from.trimmed(), radiusPoint.trimmed(), numbers, arc, delta, chord, tangent, reverse,
                          right))
    return false;
  WriteCurveReport(*m_radiusCurve);
  return true;
}

void CCogoWindowCommand::WriteCurveReport(const CCurveTraverseBase& curve) {
  DrawingDocument* document = GetDocument();
  // The report needs a real arc; with no object or one of another type, the curve stays without
  // report lines.
  const CDrawObject* made = curve.GetArc();
  if (document == nullptr || made == nullptr || made->GetTypeCode() != EntityType::kArc)
    return;
  // A local arc rebuilt from the three vertices supplies the curve data, leaving the object in the
  // drawing untouched.
  CArc arc(made->Vertex(0), made->Vertex(1), made->Vertex(2), 0, 0, 0, 0);
  ZoomToPoints({arc.Vertex(0), arc.Vertex(1), arc.Vertex(2)});
  double delta = 0.0;
  double radius = 0.0;
  double length = 0.0;
  double tangentLength = 0.0;
  double chord = 0.0;
  arc.GetCurveData(delta, radius, length, tangentLength, chord);
  // The sign is dropped because the arc length below is delta times radius: -pi/2 with radius 100
  // must give 157.08, not a negative length.
  delta = std::fabs(delta);
  QString chordBearing;
  QString chordText;
  BearingDistanceParts(arc.Vertex(0), arc.Vertex(2), chordBearing, chordText);
  CCogoData record;
  // The heading goes in first and the values follow as a second record, reusing the same object.
  // The six values below must keep the order of these captions.
  record.type = kCogoHeading;
  record.texts[kCogoFreeText] = QStringLiteral("ARC,DELTA ANG,CHORD,CH BEARING,RADIUS,TANGENT");
  AddCogoReportRecord(*document, record, true);
  const bool units = GetSettingValues()->ShowUnits != 0;
  record.type = kCogoCurve;
  // From a half circle on, the tangents at the two ends are parallel or meet on the other side, so
  // the tangent length is given as N/A.
  record.texts[kCogoFreeText] =
      QStringLiteral("%1, %2, %3, %4, %5, %6")
          .arg(DistanceToText(delta * radius, units), RadiansToAngleText(delta, false),
               DistanceToText(chord, units), chordBearing.trimmed(), DistanceToText(radius, units),
               delta >= kPi ? QStringLiteral("N/A") : DistanceToText(tangentLength, units));
  AddCogoReportRecord(*document, record, true);
}
