// "GG": opens the macro debugger window, or closes it when it is open.
#pragma once

#include "commands/CCommand.h"

class CMacroDebuggerCommand : public CCommand {
  DECLARE_SERIAL(CMacroDebuggerCommand)

public:
  bool Start() override;
};
