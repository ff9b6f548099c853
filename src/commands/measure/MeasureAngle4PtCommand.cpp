// The four-point angle measure: the sweep goes to the prompt line, $VAL (in
// degrees, signed as the arc's sweep) and $STR.
#include "commands/measure/MeasureAngle4PtCommand.h"

#include "config/AngleTexts.h"
#include "geometry/GeomConstants.h"
#include "commands/CMacroProcessor.h"

// Runs the base arc command in measure-only mode and words its steps as an angle measurement. The
// base class counts the clicks in m_step, from which GetPrompt picks its text, and the finished
// sweep arrives in ReportSweep in radians.
IMPLEMENT_SERIAL(CMeasureAngle4PtCommand, CArc4Command, 1, ClassCategory::plain);

QString CMeasureAngle4PtCommand::GetPrompt() const {
  QString prompt;
  switch (m_step) {
    case 0:
      prompt = QStringLiteral("Enter vertex (center) point of angle> %1");
      break;
    case 1:
      prompt = QStringLiteral("Enter base point on ray> %1");
      break;
    case 2:
      prompt = QStringLiteral("Enter approximate mid point> %1");
      break;
    default:
      prompt = QStringLiteral("Enter end point > %1");
      break;
  }
  return prompt.arg(GetInputText());
}

bool CMeasureAngle4PtCommand::Start() {
  SetMeasureOnly(true);
  SetMacroContinue(1);
  return false;
}

void CMeasureAngle4PtCommand::ReportSweep(double sweep) {
  const QString text = RadiansToAngleText(sweep, true);
  ShowPromptMessage(QStringLiteral(" Angle: %1").arg(text));
  CMacroProcessor& macro = GetMacroProcessor();
  // The prompt text takes the radians, the macro value needs degrees: a sweep of -pi/2 is stored
  // as -90, sign kept.
  macro.SetValue(sweep * kDegPerRad);
  macro.SetStringResult(text);
}
