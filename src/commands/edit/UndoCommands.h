// "OO" and "UU": undo and redo of the drawing's last step. Both run over any
// command and end at once; the running command may take the step itself.
// "UE" brings back what the last erase step took, keeping the undo level.
#pragma once

#include "commands/CCommand.h"

class CUndoCommand : public CCommand {
  DECLARE_SERIAL(CUndoCommand)

public:
  bool IsTransparent() const override { return true; }
  bool Start() override;

protected:
  virtual bool IsRedo() const { return false; }
};

class CRedoCommand : public CUndoCommand {
  DECLARE_SERIAL(CRedoCommand)

protected:
  bool IsRedo() const override { return true; }
};

class CUneraseCommand : public CCommand {
  DECLARE_SERIAL(CUneraseCommand)

public:
  [[nodiscard]] bool IsTransparent() const override { return true; }
  bool Start() override;
};
