// "BW": start, first control, second control, end.
#include "commands/draw/CBezierCommand.h"

#include "entities/CBezier.h"

// Supplies the title, the prompts and the final entity for a curve of four points, while the base
// class, told the count in the constructor, collects them.
IMPLEMENT_SERIAL(CBezierCommand, CCommand, 1, ClassCategory::plain);

CBezierCommand::CBezierCommand() : CControlCurveCommand(4) {}

QString CBezierCommand::GetTitle() const {
  return QStringLiteral("Bezier");
}

QString CBezierCommand::GetPrompt() const {
  QString prompt;
  switch (m_step) {
    case 0:
      prompt = QStringLiteral("Enter start point> ");
      break;
    case 1:
      prompt = QStringLiteral("Enter first control point> ");
      break;
    case 2:
      prompt = QStringLiteral("Enter second control point> ");
      break;
    default:
      prompt = QStringLiteral("Enter end point> ");
      break;
  }
  return prompt + GetInputText();
}

std::unique_ptr<CDrawObject> CBezierCommand::MakeCurve() const {
  // Needs all four points, since the indices are not checked. They follow the prompts: start,
  // first control, second control, end.
  const std::vector<CFPoint>& p = GetControlPoints();
  return std::make_unique<CBezier>(p[0], p[1], p[2], p[3], GetLayer(), GetColor(), GetWidth(), GetLinetype());
}
