// Rows of the snap offset, ortho settings, polar point and tracking commands.
#include "commands/snaps/OrthoTrackingCommands.h"

#include "commands/CommandTable.h"
#include "commands/snaps/OrthoSettingsCommand.h"
#include "commands/snaps/PolarPointCommand.h"
#include "commands/snaps/SnapOffsetCommand.h"
#include "commands/snaps/TrackingCommand.h"

void RegisterOrthoTrackingCommands(CCommandAlias& table) {
  table.AddCommand(QStringLiteral("SF"), CSnapOffsetCommand::kCommandId, QStringLiteral("Snap Offset"),
                   QStringLiteral("Snaps"), RUNTIME_CLASS(CSnapOffsetCommand), 8);
  table.AddCommand(QStringLiteral("OS"), COrthoSettingsCommand::kCommandId, QStringLiteral("Ortho Settings"),
                   QStringLiteral("Draw"), RUNTIME_CLASS(COrthoSettingsCommand), 3);
  table.AddCommand(QStringLiteral("TK"), CTrackingCommand::kCommandId, QStringLiteral("Tracking"),
                   QStringLiteral("Snaps"), RUNTIME_CLASS(CTrackingCommand), 0);
  table.AddName(QStringLiteral(".POLARPOINT"), CPolarPointCommand::kCommandId,
                RUNTIME_CLASS(CPolarPointCommand));
}
