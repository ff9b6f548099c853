/*
 * Takes three shot commands step by step through typed texts and clicked points to an
 * intersection: of two bearing lines, of a bearing line and a distance, or of two distances. Each
 * Start sets a mode flag, runs the base Start and then sets the final step. Typed text first
 * passes TakeIntersectionText, which deals with escape, blank and final-step input; the rest goes
 * by step number to a parser. Clicks are sorted by the same step numbers, and both kinds of input
 * fill the same station, backsight and direction members.
 */
#include "survey/ui/IntersectionShots.h"

#include "util/ui/UserMessages.h"
#include "entities/CDrawObject.h"
#include "util/UserFeedback.h"

IMPLEMENT_SERIAL(CBearingBearingCommand, CShotBaseCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CBearingDistanceCommand, CShotBaseCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CDistanceDistanceCommand, CShotBaseCommand, 1, ClassCategory::plain);

namespace {

constexpr char16_t kIntersectionEscape = 27;

// True only when the escape character is the whole text; one inside a longer text does not count.
bool IsEscapeText(const QString& text) {
  return text == QString(QChar(kIntersectionEscape));
}

}  // namespace

void CBearingBearingCommand::SetInputs(const QStringList& texts, const QString& number,
                                       const QString& description, double elevation) {
  FeedShotInputs(texts, number, description, elevation);
}

void CBearingDistanceCommand::SetInputs(const QStringList& texts, const QString& number,
                                        const QString& description, double elevation) {
  FeedShotInputs(texts, number, description, elevation);
}

void CDistanceDistanceCommand::SetInputs(const QStringList& texts, const QString& number,
                                         const QString& description, double elevation) {
  FeedShotInputs(texts, number, description, elevation);
}

// ---- Shared by the three

CShotBaseCommand::IntersectionText CShotBaseCommand::TakeIntersectionText(const QString& input, QString& text) {
  // Checked on the raw input, before trimming. The callers turn kRefused into a false result and
  // leave the step's values untouched.
  if (IsEscapeText(input))
    return IntersectionText::kRefused;
  text = input.trimmed();
  // Comes before the blank check, so an empty text still reaches OnFinalStepText, where the
  // earlier steps would ignore it.
  if (m_descriptionArmed || m_elevationArmed || GetStep() >= m_finalStep) {
    OnFinalStepText(text);
    return IntersectionText::kTaken;
  }
  // A blank entry counts as handled, without reaching a parser: the caller returns true and no
  // value changes.
  return text.isEmpty() ? IntersectionText::kTaken : IntersectionText::kForStep;
}

void CShotBaseCommand::TypeBearingLine(int line, int part, const QString& text) {
  QString& stationText = line == 1 ? m_stationText1 : m_stationText2;
  QString& backsightText = line == 1 ? m_backsightText1 : m_backsightText2;
  CFPoint& station = line == 1 ? m_station1 : m_station2;
  CFPoint& backsight = line == 1 ? m_backsight1 : m_backsight2;
  double& direction = line == 1 ? m_direction1 : m_direction2;
  if (part == 0) {
    ParseStationPair(text, stationText, station, backsightText, backsight, direction);
  } else if (part == 1) {
    ParseBacksight(text, backsightText, station, backsight, direction);
  } else {
    // The angle is parsed into a copy, so a text that is not accepted leaves the direction as it
    // was.
    double typed = direction;
    if (ParseShotAngle(text, typed, direction))
      direction = typed;
  }
}

// Expects part 0 or 1, as a direction is not taken from a click; the callers leave out steps 2 and
// 5 for that reason.
void CShotBaseCommand::PickBearingLine(int line, int part, const CFPoint& point) {
  QString& stationText = line == 1 ? m_stationText1 : m_stationText2;
  QString& backsightText = line == 1 ? m_backsightText1 : m_backsightText2;
  CFPoint& station = line == 1 ? m_station1 : m_station2;
  CFPoint& backsight = line == 1 ? m_backsight1 : m_backsight2;
  double& direction = line == 1 ? m_direction1 : m_direction2;
  if (part == 0) {
    // A result of 0 means no object supplied the station, so the bare click becomes the station.
    if (PickStationObject(point, station, stationText, backsight, backsightText, direction) == 0)
      SetStationByClick(point, stationText, station);
  } else {
    SetStationByClick(point, backsightText, backsight);
    // Radians counterclockwise from the x axis, from station to backsight: station (0, 0) and
    // backsight (10, 10) give 0.785. The station must be set first.
    direction = std::atan2(backsight.y - station.y, backsight.x - station.x);
  }
}

// ---- Bearing-bearing

bool CBearingBearingCommand::Start() {
  // Set before the base Start so that it already runs in this mode. The final step is set only
  // when the base returns false; true is passed on at once.
  m_bearingBearing = true;
  if (CShotBaseCommand::Start())
    return true;
  m_finalStep = 6;
  return false;
}

bool CBearingBearingCommand::OnTextInput(const QString& input) {
  QString text;
  const IntersectionText taken = TakeIntersectionText(input, text);
  if (taken != IntersectionText::kForStep)
    return taken == IntersectionText::kTaken;
  switch (GetStep()) {
    case 0:
    case 1:
    case 2:
      TypeBearingLine(1, GetStep(), text);
      break;
    case 3:
    case 4:
    case 5:
      TypeBearingLine(2, GetStep() - 3, text);
      break;
    default:
      break;
  }
  return true;
}

CCommandResult CBearingBearingCommand::OnPointInput(const CFPoint& point) {
  switch (GetStep()) {
    case 0:
    case 1:
      PickBearingLine(1, GetStep(), point);
      break;
    case 3:
    case 4:
      PickBearingLine(2, GetStep() - 3, point);
      break;
    default:
      break;
  }
  return {};
}

// ---- Bearing-distance

bool CBearingDistanceCommand::Start() {
  m_bearingDistanceMode = true;
  if (CShotBaseCommand::Start())
    return true;
  m_finalStep = 5;
  return false;
}

bool CBearingDistanceCommand::OnTextInput(const QString& input) {
  QString text;
  const IntersectionText taken = TakeIntersectionText(input, text);
  if (taken != IntersectionText::kForStep)
    return taken == IntersectionText::kTaken;
  switch (GetStep()) {
    case 0:
    case 1:
    case 2:
      TypeBearingLine(1, GetStep(), text);
      break;
    case 3:
      ParseStation(text, m_stationText2, m_station2);
      break;
    case 4:
      m_bearingDistanceMode = false;  // the distance step alone decides where it goes
      ParseShotDistance(text, m_distance2, false);
      m_bearingDistanceMode = true;
      // Asked only after the flag is back on. If no bearing-distance pair is complete, the command
      // stays on step 4 and asks for the distance again.
      if (IsBearingDistance()) {
        ComputeIntersection();
        // With a choice pending, the command waits at the final step, where OnPointInput takes the
        // next click as the choice.
        if (m_choicePending)
          SetStep(m_finalStep);
      } else {
        SetStep(4);
        ShowMessage(QStringLiteral("A Distance must be entered"));
      }
      break;
    default:
      break;
  }
  return true;
}

CCommandResult CBearingDistanceCommand::OnPointInput(const CFPoint& point) {
  switch (GetStep()) {
    case 0:
    case 1:
      PickBearingLine(1, GetStep(), point);
      break;
    case 3:
      SetStationByClick(point, m_stationText2, m_station2);
      break;
    case 5:
      // The click picks the solution nearest to it while a choice is open; otherwise it just moves
      // the command on.
      if (m_choicePending)
        ChooseNearestSolution(point);
      else
        NextStep();
      break;
    default:
      break;
  }
  return {};
}

// ---- Distance-distance

bool CDistanceDistanceCommand::Start() {
  m_distanceDistance = true;
  if (CShotBaseCommand::Start())
    return true;
  // Four entries come before the final step: station 1, distance 1, station 2 and distance 2, as
  // steps 0 to 3.
  m_finalStep = 4;
  return false;
}

bool CDistanceDistanceCommand::OnTextInput(const QString& input) {
  QString text;
  const IntersectionText taken = TakeIntersectionText(input, text);
  if (taken != IntersectionText::kForStep)
    return taken == IntersectionText::kTaken;
  switch (GetStep()) {
    case 0:
      ParseStation(text, m_stationText1, m_station1);
      break;
    case 1:
      ParseShotDistance(text, m_distance1, false);
      break;
    case 2:
      ParseStation(text, m_stationText2, m_station2);
      break;
    case 3:
      ParseShotDistance(text, m_distance2, false);
      // The step was 3 on entry, so 4 shows that the distance was taken and the command moved on;
      // otherwise nothing is computed.
      if (GetStep() == 4) {
        ComputeIntersection();
        if (m_choicePending)
          SetStep(m_finalStep);
      }
      break;
    default:
      break;
  }
  return true;
}

CCommandResult CDistanceDistanceCommand::OnPointInput(const CFPoint& point) {
  switch (GetStep()) {
    case 0:
      SetStationByClick(point, m_stationText1, m_station1);
      break;
    case 2:
      SetStationByClick(point, m_stationText2, m_station2);
      break;
    // Clicks at the final step count only while a choice is open. Steps 1 and 3 take distances,
    // which must be typed, so clicks there do nothing.
    case 4:
      if (m_choicePending)
        ChooseNearestSolution(point);
      break;
    default:
      break;
  }
  return {};
}
