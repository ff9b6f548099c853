// "QC": start, control point where the end tangents meet, end.
#include "commands/draw/CParabolaCommand.h"

#include "entities/CParabola.h"

IMPLEMENT_SERIAL(CParabolaCommand, CCommand, 1, ClassCategory::plain);

CParabolaCommand::CParabolaCommand() : CControlCurveCommand(3) {}

QString CParabolaCommand::GetTitle() const {
  return QStringLiteral("Quadratic Curve");
}

QString CParabolaCommand::GetPrompt() const {
  QString prompt;
  switch (m_step) {
    case 0:
      prompt = QStringLiteral("Enter start point> ");
      break;
    case 1:
      prompt = QStringLiteral("Enter control point> ");
      break;
    default:
      prompt = QStringLiteral("Enter end point> ");
      break;
  }
  return prompt + GetInputText();
}

std::unique_ptr<CDrawObject> CParabolaCommand::MakeCurve() const {
  const std::vector<CFPoint>& p = GetControlPoints();
  return std::make_unique<CParabola>(p[0], p[1], p[2], GetLayer(), GetColor(), GetWidth(), GetLinetype());
}
