// Rows of the snap offset, ortho settings, polar point and tracking commands.
#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "commands/snaps/OrthoSettingsCommand.h"
#include "commands/snaps/PolarPointCommand.h"
#include "commands/snaps/SnapOffsetCommand.h"
#include "commands/snaps/TrackingCommand.h"
#include "platform/RuntimeClass.h"
#include "util/CommandIds.h"

// Ties each typed command name and its id to the runtime class that carries it out, followed by a
// title, a group and a number. Trailing members may be left out, as in the last two rows, and are
// then default initialised.
constexpr CommandRow kOrthoTrackingCommandsRows[] = {
    {"SF", CommandIds::kSF, RUNTIME_CLASS(CSnapOffsetCommand), "Snap Offset", "Snaps", 8},
    {"OS", CommandIds::kOS, RUNTIME_CLASS(COrthoSettingsCommand), "Ortho Settings", "Draw", 3},
    {"TK", CommandIds::kTK, RUNTIME_CLASS(CTrackingCommand), "Tracking", "Snaps"},
    {".POLARPOINT", CommandIds::kDotPOLARPOINT, RUNTIME_CLASS(CPolarPointCommand)},
};
// Puts the rows into the main command set under the family name OrthoTrackingCommands.
COMMAND_FAMILY(OrthoTrackingCommands, CommandSet::kMain, kOrthoTrackingCommandsRows)
