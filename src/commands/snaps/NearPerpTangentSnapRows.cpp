// The command table rows of the object, near point, closest point, parallel,
// perpendicular and tangent snaps.
#include "commands/CommandRows.h"
#include "commands/snaps/CSnapNearLineCommand.h"
#include "commands/snaps/NearPointSnapCommands.h"
#include "commands/snaps/ParallelSnapCommand.h"
#include "commands/snaps/PerpendicularTangentSnaps.h"
#include "platform/RuntimeClass.h"
#include "util/CommandIds.h"

// Ties the typed names of these snaps to their command ids and run-time classes. Two commands have
// a second name: NL and SO share one id and class, as do SX and ST, so either name starts the same
// command. The second names carry a RowClaim of their own, and .SF gives neither title nor group.
constexpr CommandRow kNearPerpTangentSnapCommandsRows[] = {
    {"NL", CommandIds::kNL, RUNTIME_CLASS(CSnapNearLineCommand), "Snap Object", "Snaps"},
    {"SO", CommandIds::kNL, RUNTIME_CLASS(CSnapNearLineCommand), "Snap Object", "Snaps", 0,
     RowClaim::kTakesOver},
    {"NP", CommandIds::kNP, RUNTIME_CLASS(CSnapNearPointCommand), "Near Point", "Snap"},
    {"SC", CommandIds::kSC, RUNTIME_CLASS(CSnapClosestPointCommand), "Snap Closest Point", "Snaps"},
    {"SL", CommandIds::kSL, RUNTIME_CLASS(CSnapParallelCommand), "Snap Parallel", "Snaps"},
    {"SP", CommandIds::kSP, RUNTIME_CLASS(CSnapPerpendicularCommand), "Snap Perpendicular", "Snaps"},
    {"SX", CommandIds::kSX, RUNTIME_CLASS(CSnapTangentCommand), "Snap Tangent", "Snaps"},
    {"ST", CommandIds::kSX, RUNTIME_CLASS(CSnapTangentCommand), "Snap Tangent", "Snaps", 0,
     RowClaim::kTakesOver},
    {".SF", CommandIds::kDotSF, RUNTIME_CLASS(CSnapOffsetNPCommand)},
};
// The array is local to this source, so this line is what hands its rows to the command table.
COMMAND_FAMILY(NearPerpTangentSnapCommands, CommandSet::kMain, kNearPerpTangentSnapCommandsRows)
