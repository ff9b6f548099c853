// Rows of the offset, set length and reverse direction commands.
#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "commands/edit/CReverseDirectionCommand.h"
#include "commands/edit/CSelectionOffsetCommand.h"
#include "commands/edit/CSetLengthCommand.h"
#include "platform/RuntimeClass.h"
#include "entities/CDrawObject.h"
#include "util/CommandIds.h"

// The offset row has neither title nor menu entry, unlike the other two. The ampersand in a menu
// text marks the access key: L for Set Length, v for Reverse Direction.
constexpr CommandRow kOffsetCommandsRows[] = {
    {".X29", CommandIds::kDotX29, RUNTIME_CLASS(CSelectionOffsetCommand)},
    WithMenu({"LN", CommandIds::kLN, RUNTIME_CLASS(CSetLengthCommand), "Set Length", "Edit", 4},
             {FrameMenu::kModify, 4, 20, "Set &Length"}),
    WithMenu({"RR", CommandIds::kRR, RUNTIME_CLASS(CReverseDirectionCommand), "Reverse Direction", "Edit", 7},
             {FrameMenu::kModify, 4, 30, "Re&verse Direction"}),
};
// The family name has to match RegisterOffsetCommands in the header.
COMMAND_FAMILY(OffsetCommands, CommandSet::kMain, kOffsetCommandsRows)
