// "RR": the picked object's vertex order is reversed, replacing it in one change level.
#pragma once

#include "commands/CCommand.h"

class CReverseDirectionCommand : public CCommand {
  DECLARE_SERIAL(CReverseDirectionCommand)

public:
  QString GetTitle() const override;
  QString GetPrompt() const override;
  CCommandResult OnPointInput(const CFPoint& point) override;
  bool IsPointStep() const override { return true; }
};
