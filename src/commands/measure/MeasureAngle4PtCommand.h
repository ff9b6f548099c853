// "/ME4": the angle swept from a base ray to an end ray about a vertex, in the
// sense a third point chooses; the four-point arc command's points and rubber
// band, with the sweep reported instead of an arc added.
#pragma once

#include "commands/draw/CArc4Command.h"

class CMeasureAngle4PtCommand : public CArc4Command {
  DECLARE_SERIAL(CMeasureAngle4PtCommand)

public:
  QString GetTitle() const override { return QStringLiteral("Measure 4-pt angle (Center/Start/Mid/End)"); }
  QString GetPrompt() const override;
  bool Start() override;

protected:
  void ReportSweep(double sweep) override;
};
