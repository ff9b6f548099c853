// Rows of the offset, set length and reverse direction commands.
#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "commands/edit/CReverseDirectionCommand.h"
#include "commands/edit/CSelectionOffsetCommand.h"
#include "commands/edit/CSetLengthCommand.h"
#include "platform/RuntimeClass.h"
#include "entities/CDrawObject.h"
#include "util/CommandIds.h"

constexpr CommandRow kOffsetCommandsRows[] = {
    {".X29", CommandIds::kDotX29, RUNTIME_CLASS(CSelectionOffsetCommand)},
    {"LN", CommandIds::kLN, RUNTIME_CLASS(CSetLengthCommand), "Set Length", "Edit", 4},
    {"RR", CommandIds::kRR, RUNTIME_CLASS(CReverseDirectionCommand), "Reverse Direction", "Edit", 7},
};
COMMAND_FAMILY(OffsetCommands, CommandSet::kMain, kOffsetCommandsRows)
