// The command table rows of the near point, closest point, parallel,
// perpendicular and tangent snaps.
#include "commands/CommandTable.h"
#include "commands/snaps/NearPointSnapCommands.h"
#include "commands/snaps/ParallelSnapCommand.h"
#include "commands/snaps/PerpendicularTangentSnaps.h"

void RegisterNearPerpTangentSnapCommands(CCommandAlias& table) {
  const QString snaps = QStringLiteral("Snaps");
  table.AddCommand(QStringLiteral("NP"), CSnapNearPointCommand::kCommandId, QStringLiteral("Near Point"),
                   QStringLiteral("Snap"), RUNTIME_CLASS(CSnapNearPointCommand), 0);
  table.AddCommand(QStringLiteral("SC"), CSnapClosestPointCommand::kCommandId,
                   QStringLiteral("Snap Closest Point"), snaps, RUNTIME_CLASS(CSnapClosestPointCommand), 0);
  table.AddCommand(QStringLiteral("SL"), CSnapParallelCommand::kCommandId, QStringLiteral("Snap Parallel"),
                   snaps, RUNTIME_CLASS(CSnapParallelCommand), 0);
  table.AddCommand(QStringLiteral("SP"), CSnapPerpendicularCommand::kCommandId,
                   QStringLiteral("Snap Perpendicular"), snaps, RUNTIME_CLASS(CSnapPerpendicularCommand), 0);
  table.AddCommand(QStringLiteral("SX"), CSnapTangentCommand::kCommandId, QStringLiteral("Snap Tangent"),
                   snaps, RUNTIME_CLASS(CSnapTangentCommand), 0);
  table.AddCommand(QStringLiteral("ST"), CSnapTangentCommand::kCommandId, QStringLiteral("Snap Tangent"),
                   snaps, RUNTIME_CLASS(CSnapTangentCommand), 0);
  table.AddName(QStringLiteral(".SF"), CSnapOffsetNPCommand::kCommandId, RUNTIME_CLASS(CSnapOffsetNPCommand));
}
