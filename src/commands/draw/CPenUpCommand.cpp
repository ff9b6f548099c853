// The pen-up command and its row.
#include "commands/draw/CPenUpCommand.h"

#include "commands/CCommandProcessor.h"
#include "commands/CommandRows.h"
#include "platform/RuntimeClass.h"
#include "util/CommandIds.h"

IMPLEMENT_SERIAL(CPenUpCommand, CCommand, 1, ClassCategory::plain);

bool CPenUpCommand::Start() {
  // Not on the stack yet: the processor's current command is the one below.
  // A command with pen-up steps of its own takes the id as from the menu;
  // any other ends normally.
  if (CCommandProcessor* processor = GetProcessor())
    if (CCommand* below = processor->GetCurrentCommand(); below && below != this)
      if (!below->OnCmdMsg(CommandIds::kPU))
        below->OnPenUp();
  return true;
}

namespace {

constexpr CommandRow kPenUpCommandRows[] = {
    {"PU", CommandIds::kPU, RUNTIME_CLASS(CPenUpCommand), "Pen Up", "Draw"},
};

}  // namespace

COMMAND_FAMILY(PenUpCommands, CommandSet::kMain, kPenUpCommandRows)
