// ".D", ".A" and ".V": a distance or an angle picked from points and typed
// to the value step below.
#include "commands/ValuePickCommands.h"

#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "config/LengthUnits.h"
#include "drawing/EntryTexts.h"
#include "geometry/CFPoint.h"
#include "platform/RuntimeClass.h"
#include "util/CommandIds.h"

#include <cmath>
#include <numbers>

IMPLEMENT_SERIAL(CUserDistCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CUserAngle2PtCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CUserAngle3PtCommand, CCommand, 1, ClassCategory::plain);

namespace {

// Decimals of a typed answer: well below what a drawing can tell apart.
constexpr int kValuePickDecimals = 10;
constexpr int kValuePickSecondDecimals = 6;
constexpr QChar kValuePickDegreeSign = QChar(0xB0);

double PickDegrees(double radians) {
  return radians * 180.0 / std::numbers::pi;
}

}  // namespace

// ---- What the three share

QString CUserValuePickCommand::GetPrompt() const {
  return PointPrompt(m_points.size()) + GetInputText();
}

QString CUserValuePickCommand::DistanceAnswer(double inches) {
  return QString::number(InchesToUnits(inches), 'f', kValuePickDecimals);
}

QString CUserValuePickCommand::AngleAnswer(double degrees, bool dddmmss) {
  if (!dddmmss)
    return QString::number(degrees, 'f', kValuePickDecimals);
  // A ddd.mmss reader would take decimal degrees for minutes and seconds;
  // the marks say which part is which.
  // The reader puts a leading "-" on the whole angle, not on its degrees alone.
  const QString sign = degrees < 0.0 ? QStringLiteral("-") : QString();
  degrees = std::fabs(degrees);
  const double whole = std::floor(degrees);
  const double minutes = std::floor((degrees - whole) * 60.0);
  const double seconds = (degrees - whole) * 3600.0 - minutes * 60.0;
  return QStringLiteral("%1%2%3%4'%5\"")
      .arg(sign)
      .arg(static_cast<int>(whole))
      .arg(kValuePickDegreeSign)
      .arg(static_cast<int>(minutes))
      .arg(seconds, 0, 'f', kValuePickSecondDecimals);
}

QString CUserValuePickCommand::AngleAnswerForAskingStep(double degrees) const {
  const CCommand* asking = GetParentCommand();
  const bool dddmmss = GetDddMmssEntrySetting() || (asking != nullptr && asking->GetAngleMode() != 0);
  const QString answer = AngleAnswer(degrees, dddmmss);
  if (asking != nullptr && asking->GetCommandId() == CommandIds::kGD)
    return QStringLiteral("ANGLE") + answer;
  return answer;
}

CCommandResult CUserValuePickCommand::OnPointInput(const CFPoint& point) {
  EraseRubberBand();
  m_points.push_back(point);
  if (m_points.size() < PointCount()) {
    NextStep();  // from now on moves draw the band
    return {};
  }
  if (CCommand* asking = GetParentCommand())
    asking->OnTextInput(Answer(m_points));
  return CCommandResult(CCommandResult::kDone);
}

void CUserValuePickCommand::DrawBand(const CFPoint& cursor) {
  std::vector<CFPoint> band = m_points;
  band.push_back(cursor);
  DrawRubberPolyline(band);
}

void CUserValuePickCommand::OnMouseMove(unsigned /*flags*/, const CFPoint& point) {
  if (m_points.empty())
    return;
  EraseRubberBand();
  DrawBand(point);
  m_bandEnd = point;
  m_bandShown = true;
}

void CUserValuePickCommand::EraseRubberBand() {
  // Exclusive-or: the same band drawn again is gone.
  if (m_bandShown)
    DrawBand(m_bandEnd);
  m_bandShown = false;
}

void CUserValuePickCommand::OnCancel() {
  EraseRubberBand();
  // The step that asked waits for its value as before.
  if (CCommand* asking = GetParentCommand())
    asking->ClearValuePickPending();
  CCommand::OnCancel();
}

// ---- ".D"

QString CUserDistCommand::PointPrompt(size_t index) const {
  return index == 0 ? QStringLiteral("Enter first point of distance> ")
                    : QStringLiteral("Enter second point of distance> ");
}

QString CUserDistCommand::Answer(const std::vector<CFPoint>& points) const {
  return DistanceAnswer(PointDistance(points[0], points[1]));
}

// ---- ".A"

QString CUserAngle2PtCommand::PointPrompt(size_t index) const {
  return index == 0 ? QStringLiteral("Enter base of angle> ") : QStringLiteral("Enter end point of angle> ");
}

QString CUserAngle2PtCommand::Answer(const std::vector<CFPoint>& points) const {
  return AngleAnswerForAskingStep(PickDegrees(PointAngle(points[0], points[1])));
}

// ---- ".V"

QString CUserAngle3PtCommand::PointPrompt(size_t index) const {
  if (index == 0)
    return QStringLiteral("Enter base point on first ray> ");
  if (index == 1)
    return QStringLiteral("Enter vertex point of angle> ");
  return QStringLiteral("Enter end point - counter-clockwise from base> ");
}

QString CUserAngle3PtCommand::Answer(const std::vector<CFPoint>& points) const {
  double degrees = PickDegrees(PointAngle(points[1], points[2]) - PointAngle(points[1], points[0]));
  if (degrees < 0.0)
    degrees += 360.0;
  return AngleAnswerForAskingStep(degrees);
}

constexpr CommandRow kValuePickCommandsRows[] = {
    // Hidden codes: no description or category, started by the pick letters of a value step.
    ActsOnLockedLayers({".A", CommandIds::kDotA, RUNTIME_CLASS(CUserAngle2PtCommand)}),
    ActsOnLockedLayers({".V", CommandIds::kDotV, RUNTIME_CLASS(CUserAngle3PtCommand)}),
    ActsOnLockedLayers({".D", CommandIds::kDotD, RUNTIME_CLASS(CUserDistCommand)}),
};
COMMAND_FAMILY(ValuePickCommands, CommandSet::kMain, kValuePickCommandsRows)
