// Registers object break and the actions of join, multi-break and intersection break.
#include "commands/edit/BreakJoinCommands.h"

#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "commands/edit/CObjectBreakCommand.h"
#include "commands/edit/CSelectionIntersectionBreakCommand.h"
#include "commands/edit/CSelectionJoinCommand.h"
#include "commands/edit/CSelectionMultiBreakCommand.h"
#include "platform/RuntimeClass.h"
#include "util/CommandIds.h"

constexpr CommandRow kBreakJoinCommandsRows[] = {
    WithMenu({"OB", CommandIds::kOB, RUNTIME_CLASS(CObjectBreakCommand), "Object Break", "Edit"},
             {FrameMenu::kModify, 8, 20, "Object &Break"}),
    {".X37", CommandIds::kDotX37, RUNTIME_CLASS(CSelectionMultiBreakCommand)},
    {".X38", CommandIds::kDotX38, RUNTIME_CLASS(CSelectionIntersectionBreakCommand)},
    {".X39", CommandIds::kDotX39, RUNTIME_CLASS(CSelectionJoinCommand)},
};
COMMAND_FAMILY(BreakJoinCommands, CommandSet::kMain, kBreakJoinCommandsRows)
