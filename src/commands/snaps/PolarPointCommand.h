// CPolarPointCommand (".POLARPOINT"): a typed polar entry with an angle and
// no distance. The angle becomes a temporary ortho angle, the user clicks for
// the distance and the command below receives the point as a click. Ortho
// mode and angle go back to what they were when the command ends.
#pragma once

#include "commands/snaps/CSnapBaseCommand.h"
#include "util/CommandIds.h"

class CPolarPointCommand : public CSnapBaseCommand {
  DECLARE_SERIAL(CPolarPointCommand)

public:
  CPolarPointCommand();
  ~CPolarPointCommand() override;

  QString GetTitle() const override { return QStringLiteral("Polar Point"); }
  QString GetPrompt() const override;
  QString GetOptionLine() const override;
  CCommandResult OnPointInput(const CFPoint& point) override;
  bool Start() override;

private:
  int m_savedOrthoMode = 0;
  double m_savedOrthoAngle = 0.0;
};
