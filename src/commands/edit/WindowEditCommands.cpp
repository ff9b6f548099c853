// The rows of the window edits.
#include "commands/edit/WindowEditCommands.h"

#include "commands/CommandTable.h"
#include "commands/edit/CFenceStretchCommand.h"
#include "commands/edit/CSelectionStretchCommand.h"
#include "commands/edit/CWindowCopyCommand.h"
#include "commands/edit/CWindowEraseCommand.h"
#include "commands/edit/CWindowMirrorCommand.h"
#include "commands/edit/CWindowMoveCommand.h"
#include "commands/edit/CWindowRotateCommand.h"
#include "commands/edit/CWindowScaleCommand.h"
#include "commands/edit/CWindowStretchCommand.h"
#include "entities/CDrawObject.h"
#include "util/CommandIds.h"

void RegisterWindowEditCommands(CCommandAlias& table) {
  const QString edit = QStringLiteral("Edit");
  table.AddCommand(QStringLiteral("WE"), CommandIds::kWE, QStringLiteral("Window Erase"), edit,
                   RUNTIME_CLASS(CWindowEraseCommand), 0);
  table.AddCommand(QStringLiteral("WM"), CommandIds::kWM, QStringLiteral("Window Move"), edit,
                   RUNTIME_CLASS(CWindowMoveCommand), 0);
  table.AddCommand(QStringLiteral("WC"), CommandIds::kWC, QStringLiteral("Window Copy"), edit,
                   RUNTIME_CLASS(CWindowCopyCommand), 0);
  table.AddCommand(QStringLiteral("WR"), CommandIds::kWR, QStringLiteral("Window Rotate"), edit,
                   RUNTIME_CLASS(CWindowRotateCommand), 0);
  table.AddCommand(QStringLiteral("WZ"), CommandIds::kWZ, QStringLiteral("Window Scale"), edit,
                   RUNTIME_CLASS(CWindowScaleCommand), 0);
  table.AddCommand(QStringLiteral("WI"), CommandIds::kWI, QStringLiteral("Window Mirror"), edit,
                   RUNTIME_CLASS(CWindowMirrorCommand), 0);
  table.AddCommand(QStringLiteral("WS"), CommandIds::kWS, QStringLiteral("Window Stretch"), edit,
                   RUNTIME_CLASS(CWindowStretchCommand), 0);
  table.AddCommand(QStringLiteral("ES"), CommandIds::kES, QStringLiteral("Fence Stretch"), edit,
                   RUNTIME_CLASS(CFenceStretchCommand), 3);
  // The action of "SS": the selection-driven row appears once this one exists.
  table.AddName(QStringLiteral(".X22"), CommandIds::kDotX22, RUNTIME_CLASS(CSelectionStretchCommand));
}
