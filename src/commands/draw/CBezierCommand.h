// "BW": one cubic bezier from its start, two control points and its end.
#pragma once

#include "commands/draw/ControlCurveCommand.h"

class CBezierCommand : public CControlCurveCommand {
  DECLARE_SERIAL(CBezierCommand)

public:
  CBezierCommand();

  QString GetTitle() const override;
  QString GetPrompt() const override;

protected:
  std::unique_ptr<CDrawObject> MakeCurve() const override;
};
