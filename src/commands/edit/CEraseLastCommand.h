// "EL": erases the last live object on a displayed layer, asking nothing.
#pragma once

#include "commands/CCommand.h"

class CEraseLastCommand : public CCommand {
  DECLARE_SERIAL(CEraseLastCommand)

public:
  bool Start() override;
};
