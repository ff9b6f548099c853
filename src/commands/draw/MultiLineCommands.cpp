#include "commands/draw/MultiLineCommands.h"

#include "commands/CommandTable.h"
#include "commands/draw/CMultiLineCommand.h"
#include "commands/draw/CMultiLineSettingsCommand.h"
#include "util/CommandIds.h"

void RegisterMultiLineCommands(CCommandAlias& table) {
  using namespace CommandIds;
  const QString draw = QStringLiteral("Draw");
  table.AddCommand(QStringLiteral("MU"), kMU, QStringLiteral("Multi-Line"), draw,
                   RUNTIME_CLASS(CMultiLineCommand), 0);
  table.AddCommand(QStringLiteral("MS"), kMS, QStringLiteral("Multi-Line Settings"), draw,
                   RUNTIME_CLASS(CMultiLineSettingsCommand), 0);
}
