// The rows of the multi-line command and its settings command.
#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "commands/draw/CMultiLineCommand.h"
#include "commands/draw/CMultiLineSettingsCommand.h"
#include "platform/RuntimeClass.h"
#include "util/CommandIds.h"

constexpr CommandRow kMultiLineCommandsRows[] = {
    {"MU", CommandIds::kMU, RUNTIME_CLASS(CMultiLineCommand), "Multi-Line", "Draw"},
    {"MS", CommandIds::kMS, RUNTIME_CLASS(CMultiLineSettingsCommand), "Multi-Line Settings", "Draw"},
};
COMMAND_FAMILY(MultiLineCommands, CommandSet::kMain, kMultiLineCommandsRows)
