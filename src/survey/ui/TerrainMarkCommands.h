// The selection actions of the breakline and border commands: ".S8" marks the
// selection as breaklines, ".S10" joins it into one closed border, ".S11" puts an
// automatic border around the selected points.
#pragma once

#include "commands/CCommand.h"

class CSelectionBreaklineCommand : public CCommand {
  DECLARE_SERIAL(CSelectionBreaklineCommand)

public:
  bool Start() override;
};

class CSelectionBorderCommand : public CCommand {
  DECLARE_SERIAL(CSelectionBorderCommand)

public:
  bool Start() override;

private:
  void JoinBorder(const CDrawObjectPtrArray& selected);
  void AutomaticBorder(const CDrawObjectPtrArray& selected);
};
