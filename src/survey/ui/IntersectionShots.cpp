#include "survey/ui/IntersectionShots.h"

#include "util/UserFeedback.h"

IMPLEMENT_SERIAL(CBearingBearingCommand, CShotBaseCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CBearingDistanceCommand, CShotBaseCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CDistanceDistanceCommand, CShotBaseCommand, 1, ClassCategory::plain);

namespace {

constexpr char16_t kIntersectionEscape = 27;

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

// ---- Bearing-bearing

bool CBearingBearingCommand::Start() {
  m_bearingBearing = true;
  if (CShotBaseCommand::Start())
    return true;
  m_finalStep = 6;
  return false;
}

bool CBearingBearingCommand::OnTextInput(const QString& input) {
  if (IsEscapeText(input))
    return false;
  const QString text = input.trimmed();
  if (m_descriptionArmed || m_elevationArmed || GetStep() >= m_finalStep) {
    OnFinalStepText(text);
    return true;
  }
  if (text.isEmpty())
    return true;
  switch (GetStep()) {
    case 0:
      ParseStationPair(text, m_stationText1, m_station1, m_backsightText1, m_backsight1, m_direction1);
      break;
    case 1:
      ParseBacksight(text, m_backsightText1, m_station1, m_backsight1, m_direction1);
      break;
    case 2: {
      double direction = m_direction1;
      if (ParseShotAngle(text, direction, m_direction1))
        m_direction1 = direction;
      break;
    }
    case 3:
      ParseStationPair(text, m_stationText2, m_station2, m_backsightText2, m_backsight2, m_direction2);
      break;
    case 4:
      ParseBacksight(text, m_backsightText2, m_station2, m_backsight2, m_direction2);
      break;
    case 5: {
      double direction = m_direction2;
      if (ParseShotAngle(text, direction, m_direction2))
        m_direction2 = direction;
      break;
    }
    default:
      break;
  }
  return true;
}

CCommandResult CBearingBearingCommand::OnPointInput(const CFPoint& point) {
  switch (GetStep()) {
    case 0:
      if (PickStationObject(point, m_station1, m_stationText1, m_backsight1, m_backsightText1,
                            m_direction1) == 0)
        SetStationByClick(point, m_stationText1, m_station1);
      break;
    case 1:
      SetStationByClick(point, m_backsightText1, m_backsight1);
      m_direction1 = std::atan2(m_backsight1.y - m_station1.y, m_backsight1.x - m_station1.x);
      break;
    case 3:
      if (PickStationObject(point, m_station2, m_stationText2, m_backsight2, m_backsightText2,
                            m_direction2) == 0)
        SetStationByClick(point, m_stationText2, m_station2);
      break;
    case 4:
      SetStationByClick(point, m_backsightText2, m_backsight2);
      m_direction2 = std::atan2(m_backsight2.y - m_station2.y, m_backsight2.x - m_station2.x);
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
  if (IsEscapeText(input))
    return false;
  const QString text = input.trimmed();
  if (m_descriptionArmed || m_elevationArmed || GetStep() >= m_finalStep) {
    OnFinalStepText(text);
    return true;
  }
  if (text.isEmpty())
    return true;
  switch (GetStep()) {
    case 0:
      ParseStationPair(text, m_stationText1, m_station1, m_backsightText1, m_backsight1, m_direction1);
      break;
    case 1:
      ParseBacksight(text, m_backsightText1, m_station1, m_backsight1, m_direction1);
      break;
    case 2: {
      double direction = m_direction1;
      if (ParseShotAngle(text, direction, m_direction1))
        m_direction1 = direction;
      break;
    }
    case 3:
      ParseStation(text, m_stationText2, m_station2);
      break;
    case 4:
      m_bearingDistanceMode = false;  // the distance step alone decides where it goes
      ParseShotDistance(text, m_distance2, false);
      m_bearingDistanceMode = true;
      if (IsBearingDistance()) {
        ComputeIntersection();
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
      if (PickStationObject(point, m_station1, m_stationText1, m_backsight1, m_backsightText1,
                            m_direction1) == 0)
        SetStationByClick(point, m_stationText1, m_station1);
      break;
    case 1:
      SetStationByClick(point, m_backsightText1, m_backsight1);
      m_direction1 = std::atan2(m_backsight1.y - m_station1.y, m_backsight1.x - m_station1.x);
      break;
    case 3:
      SetStationByClick(point, m_stationText2, m_station2);
      break;
    case 5:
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
  m_finalStep = 4;
  return false;
}

bool CDistanceDistanceCommand::OnTextInput(const QString& input) {
  if (IsEscapeText(input))
    return false;
  const QString text = input.trimmed();
  if (m_descriptionArmed || m_elevationArmed || GetStep() >= m_finalStep) {
    OnFinalStepText(text);
    return true;
  }
  if (text.isEmpty())
    return true;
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
    case 4:
      if (m_choicePending)
        ChooseNearestSolution(point);
      break;
    default:
      break;
  }
  return {};
}
