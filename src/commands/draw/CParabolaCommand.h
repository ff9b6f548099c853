// "QC": one quadratic curve from its start, its control point and its end.
#pragma once

#include "commands/draw/ControlCurveCommand.h"

class CParabolaCommand : public CControlCurveCommand {
  DECLARE_SERIAL(CParabolaCommand)

public:
  CParabolaCommand();

  QString GetTitle() const override;
  QString GetPrompt() const override;

protected:
  std::unique_ptr<CDrawObject> MakeCurve() const override;
};
