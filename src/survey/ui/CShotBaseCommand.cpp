/*
 * Turns typed texts, clicks and keys into new survey points. The parse methods fill the station,
 * backsight, direction and distance members and move the step on; the final step takes number,
 * description and elevation until an empty text sets m_createReady and calls OnFinish. That picks
 * the kind of shot from the values that are set, and CreateShotPoint writes the point to the
 * drawing, then sets up the station and backsight for the next shot. Undo and redo inside the
 * command pair the document's undo level with these members, so both have to change together.
 * Directions are radians, counter-clockwise from the positive x axis.
 */
#include "survey/ui/CShotBaseCommand.h"

#include "app/DrawingDocument.h"
#include "app/DrawingTransaction.h"
#include "commands/BearingText.h"
#include "commands/CommandRoutines.h"
#include "commands/CommandView.h"
#include "config/Settings.h"
#include "config/LengthUnits.h"
#include "config/Palette.h"
#include "drawing/EntryTexts.h"
#include "entities/CLine.h"
#include "entities/CPointObject.h"
#include "entities/CTextLine.h"
#include "geometry/CFRect.h"
#include "geometry/CFTransform.h"
#include "geometry/CircleConstructions.h"
#include "geometry/GeomConstants.h"
#include "geometry/LinesArcs.h"
#include "survey/BearingSegmentLabel.h"
#include "survey/CogoTexts.h"
#include "survey/DuplicatePoints.h"
#include "survey/FieldToFinishFile.h"
#include "survey/FieldToFinishSettings.h"
#include "survey/PointLabels.h"
#include "survey/PointNumbers.h"
#include "survey/ui/DuplicatePointDialogs.h"
#include "util/ui/UserMessages.h"
#include "util/UtilServices.h"
#include "util/CommandIds.h"

#include <QStringList>

#include <cmath>

IMPLEMENT_SERIAL(CShotBaseCommand, CCommand, 1, ClassCategory::plain);

namespace {

constexpr char16_t kShotBackspace = 8;
constexpr char16_t kShotEscape = 27;
// A second solution counts when it lies at least this far from the first.
constexpr double kShotSolutionTolerance = 0.00001;
constexpr double kShotSamePoint = 0.00001;

// The description of the last shot, kept for the run of the program.
QString& LastCogoDescription() {
  static QString text;
  return text;
}

// The direction lies in [0, 2 pi). atan2 gives negative values below the x axis: from (0,0) to
// (0,-5) it returns -pi/2, which becomes 3 pi/2. Two equal points give 0.
double ShotDirection(const CFPoint& from, const CFPoint& to) {
  double a = std::atan2(to.y - from.y, to.x - from.x);
  if (a < 0.0)
    a += kTwoPi;
  return a;
}

// Corrects by one turn at most, so callers reduce the angle with fmod first. fmod keeps the sign:
// -450 degrees becomes -90 there and 270 here.
double NormalizedShotAngle(double a) {
  if (a < 0.0)
    a += kTwoPi;
  else if (a >= kTwoPi)
    a -= kTwoPi;
  return a;
}

CFPoint ShotPolar(const CFPoint& from, double distance, double direction) {
  return CFPoint(from.x + distance * std::cos(direction), from.y + distance * std::sin(direction));
}

// Every fraction of a ddd.mmss angle is minutes and seconds while it lives.
class StrictDmsScope {
public:
  // The earlier setting is put back by the destructor, so every early return of a parser restores
  // it and nested scopes unwind correctly.
  StrictDmsScope() : m_saved(GetDddMmssEntrySetting()) { SetDddMmssEntrySetting(true); }
  ~StrictDmsScope() { SetDddMmssEntrySetting(m_saved); }
  StrictDmsScope(const StrictDmsScope&) = delete;
  StrictDmsScope& operator=(const StrictDmsScope&) = delete;

private:
  bool m_saved;
};

}  // namespace

// Number reading is switched on in the shared settings for as long as the object lives, so a bare
// number names a point. The destructor restores the saved mode and hands the description to the
// next shot command. Even a short-lived instance, as in ParseAngleTextToRadians, goes through
// both.
CShotBaseCommand::CShotBaseCommand() {
  Settings& settings = *GetSettingValues();
  m_savedPtNumMode = settings.PtNumMode;
  settings.PtNumMode = 1;
  m_description = LastCogoDescription();
}

CShotBaseCommand::~CShotBaseCommand() {
  GetSettingValues()->PtNumMode = m_savedPtNumMode;
  LastCogoDescription() = m_description;
}

bool CShotBaseCommand::Start() {
  if (IsRepeatOfParent())
    return true;
  // A value another dialog stored reaches the shots.
  ReadFieldToFinishSettings(GetFieldToFinishSettings(), FieldToFinishFilePath());
  m_newNumber = DefaultShotNumber();
  // A non-empty second number makes OnFinish create a second point, so a leftover one must not
  // survive a new start.
  m_newNumber2.clear();
  m_createReady = false;
  // Each mode flag is combined with its old value, so a mode set before Start stays on whatever
  // the command id is. An intersection has no single station to travel from, hence traverse is
  // turned off.
  const quint32 id = GetCommandId();
  // Ids that select an intersection mode (also posted by "B", "I" and "D").
  m_bearingBearing = m_bearingBearing || id == CommandIds::kBearingBearing;
  m_distanceDistance = m_distanceDistance || id == CommandIds::kDistanceDistance;
  m_bearingDistanceMode = m_bearingDistanceMode || id == CommandIds::kBearingDistance;
  if (m_bearingBearing || m_distanceDistance || m_bearingDistanceMode)
    m_traverse = false;
  LoadCurrentProperties();
  SetStep(0);
  return false;
}

QString CShotBaseCommand::DefaultShotNumber() const {
  DrawingDocument* document = GetDocument();
  return document ? GetNextFreePointNumber(document->GetObjectArray()) : QStringLiteral("1");
}

void CShotBaseCommand::ZoomToPoints(const std::vector<CFPoint>& points) {
  CommandView* view = GetCommandView();
  CFRect visible;
  CFRect zoom;
  if (view && view->GetVisibleWorldRect(visible) && ZoomRectForPoints(visible, points, zoom))
    view->ZoomToWorldRect(zoom);
}

void CShotBaseCommand::ZoomToPointNumber(const QString& number) {
  CFPoint point;
  if (PointByNumberText(number, point))
    ZoomToPoint(point);
}

// ---- Modes

bool CShotBaseCommand::IsDistanceDistance() const {
  // Without the flag the mode follows from what was entered: two distances and no direction make a
  // distance-distance case. As soon as one direction is set, this inference fails and only the
  // flag counts.
  return m_distanceDistance || (IsValueSet(m_distance1) && IsValueSet(m_distance2) &&
                                !IsValueSet(m_direction1) && !IsValueSet(m_direction2));
}

bool CShotBaseCommand::IsBearingBearing() const {
  return m_bearingBearing || (!IsValueSet(m_distance1) && !IsValueSet(m_distance2) &&
                              IsValueSet(m_direction1) && IsValueSet(m_direction2));
}

bool CShotBaseCommand::IsBearingDistance() const {
  // The bearing belongs to station 1 and the distance to station 2. Unlike its two neighbours this
  // test ignores the mode flag, so OnFinish checks m_bearingDistanceMode beside it.
  return IsValueSet(m_direction1) && !IsValueSet(m_distance1) && !IsValueSet(m_direction2) &&
         IsValueSet(m_distance2);
}

bool CShotBaseCommand::IsShotComplete() const {
  return m_bearingDistanceMode || (IsValueSet(m_direction1) && IsValueSet(m_distance1));
}

// ---- Points by number

bool CShotBaseCommand::PointByNumberText(const QString& text, CFPoint& point) const {
  DrawingDocument* document = GetDocument();
  Point3D found{};
  if (document == nullptr || !FindSurveyPointByNumber(*document, text.trimmed(), found, false))
    return false;
  point = CFPoint(found.x, found.y);
  return true;
}

QString CShotBaseCommand::PointNumberAt(const CFPoint& point) const {
  DrawingDocument* document = GetDocument();
  if (document == nullptr)
    return {};
  const CDrawObjectArray& objects = document->GetObjectArray();
  // The search runs from the end of the array, so where several numbered points share a location,
  // the last one in the array gives the number.
  for (qsizetype i = objects.GetSize() - 1; i >= 0; --i) {
    CPointObject* survey = AsNumberedSurveyPoint(objects.GetAt(i));
    if (survey && PointDistance(survey->Vertex(0), point) < kShotSamePoint)
      return survey->PointNumberText();
  }
  return {};
}

// ---- Typed angles and distances

bool CShotBaseCommand::ParseShotAngle(const QString& input, double& direction, double backsight) {
  // The forms are tried from the most specific to the plainest: point pair, angle with turn
  // suffix, bearing, plain angle. A plain angle is subtracted because angles right run clockwise
  // while directions run counter-clockwise: with the backsight at 0 degrees, a typed 90 gives -90,
  // stored as 270. The strict scope has to be alive before the first number is read.
  const StrictDmsScope strict;
  const QString text = input.trimmed();
  if (text.isEmpty())
    return false;
  const double base = GetSettingValues()->BearingBaseAngle;
  double result = 0.0;
  double degrees = 0.0;
  bool counterClockwise = false;
  if (IsPointPairText(text)) {
    QString chain;
    QString arithmetic;
    SplitPointNumberText(text, chain, arithmetic);
    const QStringList numbers = chain.split(QStringLiteral("**"));
    CFPoint first;
    CFPoint second;
    if (!PointByNumberText(numbers.value(0), first) || !PointByNumberText(numbers.value(1), second))
      return false;
    result = ShotDirection(first, second);
    if (!arithmetic.isEmpty()) {
      double turn = 0.0;
      if (GetAngleInput(arithmetic.mid(1), turn) == 0)
        return false;
      // The arithmetic's first character is its sign and the rest is an angle. If the direction
      // from the first point to the second is 90 degrees, "-30" gives 60; a sign other than minus
      // adds.
      result += (arithmetic.front() == u'-' ? -turn : turn) / kDegPerRad;
    }
  } else if (GetAngleWithTurnSuffix(text, degrees, counterClockwise) != 0) {
    // "-6" turns clockwise (angle right), "-7" counter-clockwise.
    const double theta = (counterClockwise ? -degrees : degrees) / kDegPerRad;
    // A counter-clockwise turn has a negative theta, so the subtraction adds it: 45 degrees with
    // "-7" from a backsight at 0 gives 45, with "-6" it gives 315.
    result = (IsValueSet(backsight) ? backsight : base) - theta;
  } else if (LooksLikeBearing(text)) {
    if (GetBearingOrAngleInput(text, degrees) == 0)
      return false;
    result = degrees / kDegPerRad;
  } else {
    if (GetAngleInput(text, degrees) == 0)
      return false;
    // An angle right: clockwise from the backsight, or an azimuth from north.
    result = (IsValueSet(backsight) ? backsight : base) - degrees / kDegPerRad;
  }
  // Direction and step change only here, after each failing path has returned, so an unreadable
  // text leaves the command where it was.
  direction = NormalizedShotAngle(std::fmod(result, kTwoPi));
  NextStep();
  return true;
}

// Unlike ParseShotAngle, this neither applies a backsight or base angle nor moves the step, so it
// can serve callers outside a running shot. On failure the caller's angle keeps its value.
bool CShotBaseCommand::ParseAngleToRadians(const QString& input, double& angle) {
  const QString text = input.trimmed();
  if (text.isEmpty())
    return false;
  double degrees = 0.0;
  bool counterClockwise = false;
  if (IsPointPairText(text)) {
    CFPoint first;
    CFPoint second;
    QString chain;
    QString arithmetic;
    SplitPointNumberText(text, chain, arithmetic);
    const QStringList numbers = chain.split(QStringLiteral("**"));
    if (!PointByNumberText(numbers.value(0), first) || !PointByNumberText(numbers.value(1), second))
      return false;
    angle = ShotDirection(first, second);
    return true;
  }
  if (GetAngleWithTurnSuffix(text, degrees, counterClockwise) != 0) {
    // With the counter-clockwise setting on, a clockwise turn counts as negative: 30 degrees with
    // "-6" becomes -30 and is returned as 330.
    if (GetSettingValues()->AngleDirectionCCW != 0 && !counterClockwise)
      degrees = -degrees;
  } else if (LooksLikeBearing(text)) {
    if (GetBearingOrAngleInput(text, degrees) == 0)
      return false;
  } else if (GetAngleInput(text, degrees) == 0) {
    return false;
  }
  angle = NormalizedShotAngle(std::fmod(degrees / kDegPerRad, kTwoPi));
  return true;
}

// Builds a temporary command only to use its parser. Its description is copied in and written back
// unchanged, and the point number mode returns to its former value when it is destroyed.
double ParseAngleTextToRadians(const QString& text) {
  CShotBaseCommand reader;
  double angle = kNoCogoValue;
  return reader.ParseAngleToRadians(text, angle) ? angle : kNoCogoValue;
}

// The return value says nothing about success; the outcome shows in distance and in the step. A
// text that cannot be read leaves distance unchanged.
bool CShotBaseCommand::ParseShotDistance(const QString& input, double& distance, bool jump) {
  const QString text = input.trimmed();
  if (IsPointPairText(text)) {
    QString chain;
    QString arithmetic;
    SplitPointNumberText(text, chain, arithmetic);
    const QStringList numbers = chain.split(QStringLiteral("**"));
    double sum = 0.0;
    bool found = true;
    CFPoint previous;
    // Adds up the legs between successive points, so a chain of points 1, 2 and 3 gives the length
    // 1-2 plus the length 2-3. The first point only sets the start, and an unknown number ends the
    // loop and discards the sum.
    for (qsizetype i = 0; i < numbers.size() && found; ++i) {
      CFPoint p;
      found = PointByNumberText(numbers[i], p);
      if (found && i > 0)
        sum += PointDistance(previous, p);
      previous = p;
    }
    if (found && !arithmetic.isEmpty()) {
      // The length in the display unit, then the arithmetic, read as a typed distance.
      double total = sum;
      // The sum goes back through text so the typed arithmetic gets the normal distance rules.
      // With feet as the display unit, 1200 inches and "+10" are read as "100+10", which is 110
      // feet. Seventeen significant digits keep the double exact on the way.
      found = GetDistanceInput(QString::number(InchesToUnits(sum), 'g', 17) + arithmetic, total) > 0;
      sum = total;
    }
    if (found) {
      distance = sum;
      if (jump)
        SetStep(m_finalStep);
      else
        NextStep();
    }
  } else {
    QString typed = text;
    // The prefix is removed from typed itself, so this must run before the distance is read. The
    // result decides whether the value is converted below.
    const bool convert = StripChainPrefix(typed);
    double value = distance;
    if (GetDistanceInput(typed.trimmed(), value) > 0) {
      distance = convert ? ApplyBearingConversion(value) : value;
      NextStep();
    } else if (jump) {
      NextStep();
    } else {
      // With neither a readable distance nor a known direction the shot has nothing to build on,
      // so entry starts again at the station.
      SetStep(0);
    }
  }
  // Runs after the branches and overrides the step they chose: bearing-distance mode goes to the
  // final step in any case, a shot with known direction once its distance is set.
  if (m_bearingDistanceMode || (jump && IsValueSet(distance)))
    SetStep(m_finalStep);
  return true;
}

// ---- Stations

bool CShotBaseCommand::ParseStation(const QString& input, QString& stationText, CFPoint& station) {
  QString value;
  const QString text = input.trimmed();
  if (text.isEmpty() || GetStringInput(text, value) == 0 || value.trimmed().isEmpty()) {
    ShowMessage(QStringLiteral("You must enter a point."));
    return false;
  }
  stationText = value.trimmed();
  PointByNumberText(stationText, station);
  NextStep();
  MarkUsed(station);
  return true;
}

// The backsight is optional: the step advances even for an empty or unknown text, and direction
// stays as it was. If it is still unset, ParseShotAngle measures from the base angle instead.
bool CShotBaseCommand::ReadBacksight(const QString& input, QString& backsightText, const CFPoint& station,
                                     CFPoint& backsight, double& direction) {
  const QString text = input.trimmed();
  const bool found = !text.isEmpty() && PointByNumberText(text, backsight);
  if (found) {
    backsightText = text;
    direction = ShotDirection(station, backsight);
    MarkUsed(backsight);
  }
  NextStep();
  return found;
}

void CShotBaseCommand::ParseBacksight(const QString& input, QString& backsightText, const CFPoint& station,
                                      CFPoint& backsight, double& direction) {
  if (ReadBacksight(input, backsightText, station, backsight, direction))
    FlashShotPoints({backsight});
}

bool CShotBaseCommand::ParseStationPair(const QString& text, QString& stationText, CFPoint& station,
                                        QString& backsightText, CFPoint& backsight, double& direction) {
  // "12,15" advances two steps, one for each number, while "12" advances one and leaves the
  // backsight step to come. "12," also advances two, since the empty backsight is passed over.
  const qsizetype comma = text.indexOf(u',');
  if (!ParseStation(comma < 0 ? text : text.left(comma), stationText, station))
    return false;
  // A backsight that names no point keeps an old location: only the station is marked.
  if (comma >= 0 && ReadBacksight(text.mid(comma + 1), backsightText, station, backsight, direction))
    FlashShotPoints({station, backsight});
  else
    FlashShotPoints({station});
  return true;
}

// A click is accepted anywhere; where no numbered point lies, the station has a location but an
// empty number text.
void CShotBaseCommand::SetStationByClick(const CFPoint& click, QString& text, CFPoint& point) {
  point = click;
  text = PointNumberAt(click);
  NextStep();
  MarkUsed(point);
  FlashShotPoints({point});
}

void CShotBaseCommand::FlashShotPoints(const std::vector<CFPoint>& points) {
  if (CommandView* view = GetCommandView())
    view->FlashPoints(points);
}

// The result is the number of steps advanced: 0 when nothing was hit and no argument changed, 1
// for a survey point, which sets the station alone, 2 for an object whose ends give station and
// backsight.
int CShotBaseCommand::PickStationObject(const CFPoint& click, CFPoint& station, QString& stationText,
                                        CFPoint& backsight, QString& backsightText, double& direction) {
  CommandView* view = GetCommandView();
  CDrawObject* object = view ? view->FindObject(click, {1, 2}) : nullptr;
  if (object == nullptr)
    return 0;
  if (CPointObject* point = AsNumberedSurveyPoint(object)) {
    station = point->Vertex(0);
    stationText = point->PointNumberText();
    NextStep();
    MarkUsed(station);
    return 1;
  }
  CFPoint start;
  CFPoint end;
  object->GetStartPoint(start);
  object->GetEndPoint(end);
  // The end nearer the click becomes the backsight and the far end the station. On a line from
  // (0,0) to (10,0), a click at (8,0) puts the backsight at (10,0) and the station at (0,0), with
  // direction 0. At equal distances the start is the backsight.
  const bool nearEnd = PointDistance(click, end) < PointDistance(click, start);
  backsight = nearEnd ? end : start;
  station = nearEnd ? start : end;
  stationText = PointNumberAt(station);
  backsightText = PointNumberAt(backsight);
  direction = ShotDirection(station, backsight);
  NextStep();
  NextStep();
  MarkUsed(station);
  MarkUsed(backsight);
  return 2;
}

// ---- The new point

bool CShotBaseCommand::OnFinalStepText(const QString& input) {
  const QString text = input.trimmed();
  // An armed description or elevation takes the text before it can count as a point number, and is
  // disarmed whether or not the text could be read. An unreadable elevation keeps the old value.
  if (m_descriptionArmed) {
    QString value;
    if (GetStringInput(text, value) != 0 || text.isEmpty())
      m_description = value.trimmed();
    m_descriptionArmed = false;
    return false;
  }
  if (m_elevationArmed) {
    double value = m_elevation;
    if (GetDistanceInput(text, value) > 0)
      m_elevation = value;
    m_elevationArmed = false;
    return false;
  }
  if (!text.isEmpty()) {
    // The number is stored unchecked; a clash with an existing point is settled later in
    // CreateShotPoint.
    m_newNumber = text;
    return false;
  }
  m_createReady = true;
  OnFinish();
  return true;
}

void CShotBaseCommand::OnFinish() {
  // Only a confirmed final step or FeedShotInputs sets this flag, and it is cleared at the end, so
  // a finish from elsewhere creates nothing and one request is not carried out twice.
  if (!m_createReady)
    return;
  EraseRubberBand();
  if (IsValueSet(m_direction1) && IsValueSet(m_distance1)) {
    m_newPoint = ShotPolar(m_station1, m_distance1, m_direction1);
    CreateShotPoint();
  } else if (IsBearingBearing()) {
    CFPoint crossing;
    // Each bearing line is given by its station and a point one unit along its direction. Parallel
    // bearings have no single crossing, so no point is made and the message appears.
    if (IsValueSet(m_direction1) && IsValueSet(m_direction2) &&
        IntersectLines(crossing, m_station1, ShotPolar(m_station1, 1.0, m_direction1), m_station2,
                       ShotPolar(m_station2, 1.0, m_direction2))) {
      m_solutionA = m_newPoint = crossing;
      CreateShotPoint();
    } else {
      ShowMessage(QStringLiteral("Bearing - Bearing intersection does not exist, please try again."));
    }
  } else if ((IsDistanceDistance() || IsBearingDistance() || m_bearingDistanceMode) && m_solutionCount > 0) {
    CreateShotPoint();
    // When both solutions were chosen, the second takes the place of the first in the members
    // CreateShotPoint reads, and gets its own undo level.
    if (!m_newNumber2.isEmpty()) {
      m_newPoint = m_newPoint2;
      m_newNumber = m_newNumber2;
      CreateShotPoint();
      m_newNumber2.clear();
    }
  }
  // The first direction is left out of the reset on purpose: CreateShotPoint has just set it to
  // the backsight direction for the next shot.
  ResetShotValues();
  m_createReady = false;
}

// True means the point may be created, with number possibly changed and replaced set only when an
// existing point has to go. False means the choice was given up.
bool CShotBaseCommand::ResolveShotDuplicate(const CFPoint& at, QString& number, CPointObject*& replaced) {
  replaced = nullptr;
  DrawingDocument* document = GetDocument();
  QString highest;
  CPointObject* existing = nullptr;
  if (document == nullptr || !FindDuplicatePoint(document->GetObjectArray(), number, at, highest, existing))
    return true;
  switch (ResolveDuplicatePoint(at, number, highest, [document](const QString& text) {
    return SurveyPointNumberExists(*document, text);
  })) {
    case kDuplicateReplace:
      replaced = existing;
      return true;
    case kDuplicateRenumber:
      return true;
    case kDuplicateUseNext:
      number = NextPointNumber(highest);
      return true;
    default:
      return false;
  }
}

void CShotBaseCommand::CreateShotPoint() {
  DrawingDocument* document = GetDocument();
  if (document == nullptr)
    return;
  CPointObject* existing = nullptr;
  // Settled before anything is built, so giving up leaves the drawing untouched.
  if (!ResolveShotDuplicate(m_newPoint, m_newNumber, existing)) {
    PostCancelOnce();
    return;
  }
  const bool replace = existing != nullptr;

  FieldToFinishSettings& f2f = GetFieldToFinishSettings();
  const F2FVars& vars = f2f.Vars;
  CDrawObjectArray made;
  auto point = std::make_unique<CPointObject>(m_newPoint, f2f.PointLayer, ColorIndexToRGB(f2f.PointColor), 0);
  point->SetPointNumber(m_newNumber);
  const Point3D p{m_newPoint.x, m_newPoint.y, m_elevation};
  // An elevation of exactly 0 means none.
  if (m_elevation != 0.0)
    point->Set3DVertex(0, p.x, p.y, p.z);
  // The array takes ownership in the next line; the raw pointer stays valid because the object
  // itself does not move.
  CPointObject* raw = point.get();
  made.Add(std::move(point));
  // Dynamic labels are stored as settings on the point, otherwise each label is a text object of
  // its own. The add helper skips labels that come back null.
  if (f2f.UseDynamicLabels) {
    raw->StoreLabelSettings(true, vars.ToRecord(), f2f.Font, f2f.ElevMarkerName);
  } else {
    const auto add = [&made](std::unique_ptr<CTextLine> label) {
      if (label)
        made.Add(std::move(label));
    };
    add(PlacePointNumberLabel(p, m_newNumber, vars, f2f.Font));
    if (!m_description.isEmpty()) {
      raw->SetDescription(m_description);
      add(PlaceDescriptionLabel(p, m_newNumber, m_description, vars, f2f.Font));
    }
    if (m_elevation != 0.0)
      add(PlaceElevationLabel(p, m_newNumber, vars, f2f.Font));
  }
  if (m_traverse && GetSettingValues()->COGO_AddLine != 0) {
    made.Add(
        std::make_unique<CLine>(m_station1, m_newPoint, GetLayer(), GetColor(), GetWidth(), GetLinetype()));
    // The traverse line's bearing label, as the bearing-distance command places it.
    if (GetSettingValues()->COGO_AddBearingLabel != 0)
      MakeSegmentBearingLabel(m_station1, m_newPoint, made);
  }

  // Erasing the old point with its labels and adding the new objects share one transaction, so a
  // single undo brings the old point back. The labels are collected while the old point is still
  // in the drawing.
  DrawingTransaction change = BeginChange(replace ? kUndoChange : kUndoAdd);
  if (replace) {
    CDrawObjectPtrArray old(existing);
    CollectPointLabels(document->GetObjectArray(), *existing, old);
    change.Erase(old);
  }
  change.Add(made);
  change.Commit();
  CloseEditScope();

  m_stationUndo = true;
  m_stationRedo = true;
  m_created << m_newNumber;
  m_lastFromText = m_stationText1;
  m_lastFrom = m_station1;
  m_lastToText = m_newNumber;
  m_lastTo = m_newPoint;
  m_lastTraverse = m_traverse;
  // Taken before the traverse step below overwrites station and backsight. The undo direction
  // comes from m_savedDirection1 because m_direction1 may hold the shot's own direction by now.
  m_undoStation = m_station1;
  m_undoBacksight = m_backsight1;
  m_undoStationText = m_stationText1;
  m_undoBacksightText = m_backsightText1;
  m_undoDirection = m_savedDirection1;
  // Moves one station forward: after a shot from 1 to 2, point 2 is the station, 1 the backsight,
  // and the direction runs from 2 back to 1, ready for the next angle right. The numbers are
  // looked up by location, which works only because the new point is already committed.
  if (m_traverse) {
    m_backsight1 = m_station1;
    m_station1 = m_newPoint;
    m_stationText1 = PointNumberAt(m_station1);
    m_backsightText1 = PointNumberAt(m_backsight1);
    m_direction1 = ShotDirection(m_station1, m_backsight1);
    m_angle1 = kNoCogoValue;
  } else {
    // The next sideshot turns from the same backsight.
    m_direction1 = m_savedDirection1;
  }
  m_savedDirection1 = kNoCogoValue;
  FlashShotPoints({m_newPoint});
  MarkUsed(m_newPoint);
  ZoomToPoints(m_usedPoints);
  // Intersection modes end after their result; traverse and sideshot go on to the next shot.
  if (m_bearingBearing || m_distanceDistance || m_bearingDistanceMode)
    PostCancelOnce();
}

// The texts pass through OnTextInput as if typed, and number, description and elevation are stored
// afterwards so that they win over anything the texts changed. The point itself is made only when
// OnFinish is called.
void CShotBaseCommand::FeedShotInputs(const QStringList& texts, const QString& number,
                                      const QString& description, double elevation) {
  for (const QString& text : texts)
    OnTextInput(text);
  m_newNumber = number;
  m_description = description;
  m_elevation = elevation;
  m_createReady = true;
}

bool CShotBaseCommand::GetLastShotRecord(CCogoData& record) const {
  if (m_lastToText.isEmpty())
    return false;
  record = CCogoData{};
  FillCogoLineRecord(record, m_lastTraverse ? kCogoTraverse : kCogoSideshot, m_lastFromText, m_lastFrom,
                     m_lastToText, m_lastTo);
  return true;
}

// Creating both solutions of an intersection gets here twice, and a second cancel could hit
// another command. KeepOffCommandStack sets the same flag in advance, so nothing is posted at all.
void CShotBaseCommand::PostCancelOnce() {
  if (m_cancelPosted)
    return;
  m_cancelPosted = true;
  PostCancelCommand();
}

void CShotBaseCommand::ResetShotValues() {
  m_direction2 = m_angle1 = m_angle2 = m_distance1 = m_distance2 = kNoCogoValue;
}

// ---- Keys and undo

bool CShotBaseCommand::OnChar(unsigned character) {
  if (character == kShotEscape)
    return false;
  if (m_descriptionArmed || m_elevationArmed)
    return false;
  if (m_choicePending) {
    ChooseSolution(QChar(char16_t(character)).toUpper());
    return true;
  }
  const bool empty = GetInputText().isEmpty();
  if (character == kShotBackspace && empty) {
    OnUndoInCommand();
    return true;
  }
  if (!empty)
    return false;
  switch (QChar(char16_t(character)).toUpper().unicode()) {
    case u'T':
      if (m_bearingBearing || m_distanceDistance || m_bearingDistanceMode)
        return false;
      m_traverse = !m_traverse;
      return true;
    case u'D':
      m_descriptionArmed = true;
      ResetPromptCaret(false);
      return true;
    case u'E':
      m_elevationArmed = true;
      ResetPromptCaret(false);
      return true;
    default:
      return false;
  }
}

bool CShotBaseCommand::OnUndoInCommand() {
  SetInputText(QString(), false);
  DrawingDocument* document = GetDocument();
  // The flag is tested first, so the document is not touched unless the last shot can be taken
  // back. Only one shot is remembered, hence the flag is cleared after success.
  if (!m_stationUndo || document == nullptr || !document->UndoLastLevel(false)) {
    ErrorBeep();
    return true;
  }
  m_stationUndo = false;
  m_stationRedo = true;
  m_redoStation = m_newPoint;
  m_station1 = m_undoStation;
  m_backsight1 = m_undoBacksight;
  // The number at the restored location is preferred; the saved text serves when no numbered point
  // lies there.
  m_stationText1 = PointNumberAt(m_station1);
  if (m_stationText1.isEmpty())
    m_stationText1 = m_undoStationText;
  m_backsightText1 = m_undoBacksightText;
  m_direction1 = m_undoDirection;
  if (!m_created.isEmpty()) {
    // The number of the removed point is offered again for the next shot.
    m_newNumber = m_created.takeLast();
  }
  if (!m_usedPoints.empty())
    m_usedPoints.pop_back();
  return true;
}

bool CShotBaseCommand::OnRedoInCommand() {
  SetInputText(QString(), false);
  DrawingDocument* document = GetDocument();
  if (!m_stationRedo || document == nullptr || !document->UndoLastLevel(true)) {
    ErrorBeep();
    return true;
  }
  m_stationUndo = true;
  m_stationRedo = false;
  // Repeats the forward move of CreateShotPoint, starting from the station the undo restored. The
  // document redo has to come first, since PointNumberAt finds the point only once it is back in
  // the drawing.
  if (m_traverse) {
    m_backsight1 = m_station1;
    m_station1 = m_redoStation;
    m_stationText1 = PointNumberAt(m_station1);
    m_backsightText1 = PointNumberAt(m_backsight1);
    m_direction1 = ShotDirection(m_station1, m_backsight1);
  }
  m_created << PointNumberAt(m_redoStation);
  MarkUsed(m_redoStation);
  return true;
}
