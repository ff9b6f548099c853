// The two-point align: four points, or three and a typed bearing.
#include "commands/edit/CSelectionAlignCommand.h"

#include "app/DrawingDocument.h"
#include "commands/BearingText.h"

#include <cmath>

// Collects two points on the selection and two target points in steps 0 to 3, keeps them in
// members shared with the move command, and lets ApplyMove do the work. A bearing typed at step 2
// is turned into the two target points and fed through OnPointInput, so both ways of giving the
// target end in the same code.
IMPLEMENT_SERIAL(CSelectionAlignCommand, CSelectionMoveCommand, 1, ClassCategory::plain);

namespace {

// How far from the first target point a typed bearing puts the second one.
constexpr double kBearingTargetDistance = 50.0;

// "N 45.3030 E" or "45.3030-1": a quadrant bearing, not a typed point.
bool IsAlignBearingText(const QString& text) {
  // The suffix form, such as 45.3030-1, counts only without a comma, a '<' or a leading '@'; text
  // with those is left to the base class.
  if (IsBearingStart(text))
    return true;
  QString rest = text;
  QString suffix;
  return SplitQuadrantSuffix(suffix, rest) && !rest.contains(QLatin1Char(',')) &&
         !rest.contains(QLatin1Char('<')) && !rest.startsWith(QLatin1Char('@'));
}

}  // namespace

bool CSelectionAlignCommand::Start() {
  // Raised first, so the base Start already runs with the align flag set.
  m_align = true;
  return CSelectionMoveCommand::Start();
}

QString CSelectionAlignCommand::GetTitle() const {
  return QStringLiteral("Align");
}

QString CSelectionAlignCommand::GetPrompt() const {
  QString prompt;
  switch (m_step) {
    case 0:
      prompt = QStringLiteral("Enter 1st alignment point of selected objects> ");
      break;
    case 1:
      prompt = QStringLiteral("Enter next point to define selected angle> ");
      break;
    case 2:
      prompt = QStringLiteral("Enter 1st point of target alignment point > ");
      break;
    default:
      prompt = QStringLiteral("Enter next point to define target angle > ");
      break;
  }
  return prompt + GetInputText();
}

QString CSelectionAlignCommand::GetOptionLine() const {
  if (m_step != 2)
    return {};
  return QStringLiteral("[or enter a Bearing to align to (ex. N 45.3030 E or 45.3030-1)]");
}

CCommandResult CSelectionAlignCommand::OnPointInput(const CFPoint& point) {
  switch (m_step) {
    case 0:
      m_sourceFirst = m_rubberFrom = point;
      break;
    case 1:
      EraseRubberBand();
      m_sourceSecond = point;
      break;
    case 2:
      m_targetFirst = m_rubberFrom = point;
      break;
    default:
      EraseRubberBand();
      m_targetSecond = point;
      // Measured before ApplyMove, while the objects are still at their old place.
      m_extents = DrawingDocument::GetObjectsExtents(m_selection);
      if (!m_selection.IsEmpty())
        ApplyMove();
      return CCommandResult(CCommandResult::kDone);
  }
  NextStep();
  return {};
}

void CSelectionAlignCommand::OnMouseMove(unsigned /*flags*/, const CFPoint& point) {
  // Only these steps have a start for the line: steps 0 and 2 have just set m_rubberFrom.
  if (m_step != 1 && m_step != 3)
    return;
  EraseRubberBand();
  DrawRubberLine(m_rubberFrom, point);
}

void CSelectionAlignCommand::EraseRubberBand() {
  EraseRubberLine();
}

bool CSelectionAlignCommand::OnTextInput(const QString& text) {
  const QString typed = text.trimmed();
  if (m_step != 2 || typed.isEmpty() || !IsAlignBearingText(typed))
    return CSelectionMoveCommand::OnTextInput(text);
  // The objects turn in place about their first point.
  OnPointInput(m_sourceFirst);
  CFPoint unused(0.0, 0.0);
  double radians = 0.0;
  if (ParseBearingDistance(typed, unused, radians)) {
    // A bearing that comes out as a quarter turn from (10, 20) gives the second point (10, 70).
    const CFPoint second(m_targetFirst.x + kBearingTargetDistance * std::cos(radians),
                         m_targetFirst.y + kBearingTargetDistance * std::sin(radians));
    // OnPointInput only reports that it is done, so this direct caller has to end the command
    // itself.
    if (OnPointInput(second).IsDone())
      EndCommand();
  }
  SetInputText(QString(), true);
  return true;
}
