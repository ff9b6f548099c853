// ".CONXFP": the object the command is started for is flipped horizontally
// (texts mirror their characters; other objects stay as they are).
#pragma once

#include "commands/CCommand.h"

class CFlipObjectCommand : public CCommand {
  DECLARE_SERIAL(CFlipObjectCommand)

public:
  bool Start() override;
  CCommandResult OnObjectPicked(CDrawObject* object, const CFPoint& point) override;
};
