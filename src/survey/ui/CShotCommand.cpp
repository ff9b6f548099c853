/*
 * Collects the values of a survey shot, or of an intersection from two stations, one step at a
 * time from typed text and clicks. The step number selects what an input means: the handlers fill
 * the inherited station, direction and distance fields for that step and then move on, jumping
 * over steps the chosen intersection mode does not need. Start has to succeed first, because it
 * sets m_finalStep, the step from which typed text goes to OnFinalStepText instead of the step
 * switch.
 */
#include "survey/ui/CShotCommand.h"

#include "entities/CDrawObject.h"
#include "geometry/GeomConstants.h"
#include "util/CommandIds.h"

IMPLEMENT_SERIAL(CShotCommand, CShotBaseCommand, 1, ClassCategory::plain);

namespace {

constexpr char16_t kShotCommandEscape = 27;

}  // namespace

QString CShotCommand::GetTitle() const {
  QString title = QStringLiteral("COGO");
  if (m_bearingBearing)
    title += QStringLiteral("  -  Bearing-Bearing Intersect Point");
  else if (m_distanceDistance)
    title += QStringLiteral("  -  Distance-Distance Intersect Point");
  else if (m_bearingDistanceMode)
    title += QStringLiteral("  -  Bearing-Distance Intersect Point");
  return title;
}

bool CShotCommand::Start() {
  if (CShotBaseCommand::Start())
    return true;
  m_finalStep = kNumberStep;
  return false;
}

// A letter picks an intersection command only while the station text is still empty and neither
// the description nor the elevation is armed; otherwise it is ordinary input for the base class.
// Case does not matter: 'b' is raised to 'B' and gives kBearingBearing.
bool CShotCommand::OnChar(unsigned character) {
  if (GetStep() == kStationStep && GetInputText().isEmpty() && !m_descriptionArmed && !m_elevationArmed) {
    quint32 id = 0;
    switch (QChar(char16_t(character)).toUpper().unicode()) {
      case u'B':
        id = CommandIds::kBearingBearing;
        break;
      case u'D':
        id = CommandIds::kDistanceDistance;
        break;
      case u'I':
        id = CommandIds::kBearingDistance;
        break;
      default:
        break;
    }
    if (id != 0) {
      // The cancel is posted ahead of the new command, so this shot ends before the intersection
      // command begins.
      PostCancelOnce();
      PostCommand(id);
      return true;
    }
  }
  return CShotBaseCommand::OnChar(character);
}

bool CShotCommand::OnTextInput(const QString& input) {
  if (input == QString(QChar(kShotCommandEscape)))
    return false;
  const QString text = input.trimmed();
  // An armed description or elevation takes the text at whatever step the shot is. When
  // OnFinalStepText returns true, the next shot starts at the angle, keeping the station and
  // backsight, with a fresh default number.
  if (m_descriptionArmed || m_elevationArmed || GetStep() >= m_finalStep) {
    if (OnFinalStepText(text)) {
      SetStep(kAngleStep);
      m_newNumber = DefaultShotNumber();
    }
    return true;
  }
  // Empty text is swallowed without changing anything, except at the second station, where it
  // leads back to the first.
  if (text.isEmpty() && GetStep() != kSecondStationStep)
    return true;
  switch (GetStep()) {
    case kStationStep:
      if (ParseStationPair(text, m_stationText1, m_station1, m_backsightText1, m_backsight1, m_direction1) &&
          m_distanceDistance)
        SetStep(kDistanceStep);
      break;
    case kBacksightStep:
      ParseBacksight(text, m_backsightText1, m_station1, m_backsight1, m_direction1);
      break;
    case kAngleStep: {
      // Keeps the direction from before this angle, since m_direction1 is about to be overwritten.
      m_savedDirection1 = m_direction1;
      double direction = m_direction1;
      if (ParseShotAngle(text, direction, m_direction1)) {
        m_direction1 = direction;
        // The intersections by bearing take no first distance.
        if (m_bearingBearing || m_bearingDistanceMode)
          SetStep(kSecondStationStep);
      }
      break;
    }
    case kDistanceStep:
      ParseShotDistance(text, m_distance1, IsValueSet(m_direction1));
      if (IsShotComplete())
        SetStep(m_finalStep);
      break;
    case kSecondStationStep:
      if (text.isEmpty()) {
        SetStep(kStationStep);
        break;
      }
      if (ParseStationPair(text, m_stationText2, m_station2, m_backsightText2, m_backsight2, m_direction2) &&
          (m_distanceDistance || m_bearingDistanceMode))
        SetStep(kSecondDistanceStep);
      break;
    case kSecondBacksightStep:
      ParseBacksight(text, m_backsightText2, m_station2, m_backsight2, m_direction2);
      break;
    case kSecondAngleStep: {
      double direction = m_direction2;
      if (ParseShotAngle(text, direction, m_direction2)) {
        m_direction2 = direction;
        if (IsBearingBearing())
          SetStep(m_finalStep);
      }
      break;
    }
    case kSecondDistanceStep:
      ParseShotDistance(text, m_distance2, IsValueSet(m_direction2));
      if (IsDistanceDistance() || IsBearingDistance())
        ComputeIntersection();
      break;
    default:
      break;
  }
  return true;
}

CCommandResult CShotCommand::OnPointInput(const CFPoint& point) {
  switch (GetStep()) {
    case kStationStep:
      if (PickStationObject(point, m_station1, m_stationText1, m_backsight1, m_backsightText1,
                            m_direction1) == 0)
        SetStationByClick(point, m_stationText1, m_station1);
      if (m_distanceDistance)
        SetStep(kDistanceStep);
      break;
    case kBacksightStep:
      m_backsight1 = point;
      m_backsightText1 = PointNumberAt(point);
      // atan2 gives an angle counterclockwise from the x axis, negative below it, so a full turn
      // is added to keep the direction from 0 up to a full turn. A backsight straight below the
      // station gives -pi/2, stored as 3pi/2.
      m_direction1 = std::atan2(point.y - m_station1.y, point.x - m_station1.x);
      if (m_direction1 < 0.0)
        m_direction1 += kTwoPi;
      MarkUsed(point);
      NextStep();
      break;
    case kSecondStationStep:
      SetStationByClick(point, m_stationText2, m_station2);
      if (m_distanceDistance)
        NextStep();
      break;
    case kSecondBacksightStep:
      NextStep();
      break;
    case kSecondDistanceStep:
    case kNumberStep:
      // A click here counts only while a choice between solutions is pending, and then selects the
      // one nearest to it.
      if (m_choicePending)
        ChooseNearestSolution(point);
      break;
    default:
      break;
  }
  return {};
}
