// Registers object break and the actions of join, multi-break and intersection break.
#include "commands/edit/BreakJoinCommands.h"

#include "commands/CommandTable.h"
#include "commands/edit/CObjectBreakCommand.h"
#include "commands/edit/CSelectionIntersectionBreakCommand.h"
#include "commands/edit/CSelectionJoinCommand.h"
#include "commands/edit/CSelectionMultiBreakCommand.h"

void RegisterBreakJoinCommands(CCommandAlias& table) {
  using namespace BreakJoinIds;
  table.AddCommand(QStringLiteral("OB"), kObjectBreak, QStringLiteral("Object Break"), QStringLiteral("Edit"),
                   RUNTIME_CLASS(CObjectBreakCommand), 0);
  table.AddName(QStringLiteral(".X37"), kMultiBreakAction, RUNTIME_CLASS(CSelectionMultiBreakCommand));
  table.AddName(QStringLiteral(".X38"), kIntersectionBreakAction,
                RUNTIME_CLASS(CSelectionIntersectionBreakCommand));
  table.AddName(QStringLiteral(".X39"), kJoinAction, RUNTIME_CLASS(CSelectionJoinCommand));
}
