// "BP": the drawing's basepoint, the reference of typed coordinates and of
// the coordinate display in their basepoint modes.
#pragma once

#include "commands/CCommand.h"
#include "util/CommandIds.h"

class CBasepointCommand : public CCommand {
  DECLARE_SERIAL(CBasepointCommand)

public:
  QString GetTitle() const override { return QStringLiteral("Set Basepoint"); }
  QString GetPrompt() const override;
  QString GetOptionLine() const override;
  bool IsPointStep() const override { return true; }
  CCommandResult OnPointInput(const CFPoint& point) override;
};
