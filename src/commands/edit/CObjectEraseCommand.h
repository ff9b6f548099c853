// "OE": erases the object clicked; ".CONXER" the one the processor holds;
// "EL" the last object drawn.
#pragma once

#include "commands/CCommand.h"

class CObjectEraseCommand : public CCommand {
  DECLARE_SERIAL(CObjectEraseCommand)

public:
  QString GetTitle() const override;
  QString GetPrompt() const override;
  bool Start() override;
  CCommandResult OnObjectPicked(CDrawObject* object, const CFPoint& point) override;
  CCommandResult OnPointInput(const CFPoint& point) override;
  bool AllowsSnap() const override { return false; }
  bool IsPointStep() const override { return true; }

  // The object leaves the drawing in an erase level of its own, unless it is
  // an external reference or a viewport and the user answers No.
  static bool EraseObject(CCommand& command, CDrawObject* object);
};
