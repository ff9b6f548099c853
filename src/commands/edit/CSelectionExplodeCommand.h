// ".X12": every explodable object of the selection is replaced by its pieces,
// all in one change level.
#pragma once

#include "commands/CCommand.h"

class CSelectionExplodeCommand : public CCommand {
  DECLARE_SERIAL(CSelectionExplodeCommand)

public:
  bool Start() override;
};
