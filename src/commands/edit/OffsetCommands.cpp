// Rows of the offset, set length and reverse direction commands.
#include "commands/edit/OffsetCommands.h"

#include "commands/CommandTable.h"
#include "commands/edit/CReverseDirectionCommand.h"
#include "commands/edit/CSelectionOffsetCommand.h"
#include "commands/edit/CSetLengthCommand.h"
#include "entities/CDrawObject.h"
#include "util/CommandIds.h"

void RegisterOffsetCommands(CCommandAlias& table) {
  using namespace CommandIds;
  table.AddName(QStringLiteral(".X29"), kDotX29, RUNTIME_CLASS(CSelectionOffsetCommand));
  table.AddCommand(QStringLiteral("LN"), kLN, QStringLiteral("Set Length"), QStringLiteral("Edit"),
                   RUNTIME_CLASS(CSetLengthCommand), 4);
  table.AddCommand(QStringLiteral("RR"), kRR, QStringLiteral("Reverse Direction"), QStringLiteral("Edit"),
                   RUNTIME_CLASS(CReverseDirectionCommand), 7);
}
