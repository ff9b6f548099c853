// The hidden rows the copy selection rows post; "CO", "PH" and "RC" appear
// with them.
#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "commands/edit/CSelectionCopyCommand.h"
#include "commands/edit/CSelectionPathCopyCommand.h"
#include "commands/edit/CSelectionRadialCopyCommand.h"
#include "platform/RuntimeClass.h"
#include "entities/CDrawObject.h"
#include "util/CommandIds.h"

constexpr CommandRow kCopyCommandsRows[] = {
    // Both copies share ".X2": the path copy's row takes the code, the selection
    // copy stays reachable by its id.
    {".X2", CommandIds::kDotX2, RUNTIME_CLASS(CSelectionCopyCommand)},
    {".X2", CommandIds::kDotX2Path, RUNTIME_CLASS(CSelectionPathCopyCommand), nullptr, nullptr, 0,
     RowClaim::kTakesOver},
    {".X23", CommandIds::kDotX23, RUNTIME_CLASS(CSelectionRadialCopyCommand)},
};
COMMAND_FAMILY(CopyCommands, CommandSet::kMain, kCopyCommandsRows)
