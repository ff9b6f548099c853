// The hidden rows the copy selection rows post; "CO", "PH" and "RC" appear
// with them.
#include "commands/edit/CopyCommands.h"

#include "commands/CommandTable.h"
#include "commands/edit/CSelectionCopyCommand.h"
#include "commands/edit/CSelectionPathCopyCommand.h"
#include "commands/edit/CSelectionRadialCopyCommand.h"
#include "entities/CDrawObject.h"
#include "util/CommandIds.h"

void RegisterCopyCommands(CCommandAlias& table) {
  // Both copies share ".X2": the path copy's row takes the code, the selection
  // copy stays reachable by its id.
  table.AddName(QStringLiteral(".X2"), CommandIds::kDotX2, RUNTIME_CLASS(CSelectionCopyCommand));
  table.AddName(QStringLiteral(".X2"), CommandIds::kDotX2Path, RUNTIME_CLASS(CSelectionPathCopyCommand));
  table.AddName(QStringLiteral(".X23"), CommandIds::kDotX23, RUNTIME_CLASS(CSelectionRadialCopyCommand));
}
