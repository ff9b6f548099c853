#include "commands/edit/PropertyCommands.h"

#include "commands/CommandTable.h"
#include "commands/edit/CDrawingChangeCommand.h"
#include "commands/edit/CEraseLastCommand.h"
#include "commands/edit/CFlipObjectCommand.h"
#include "commands/edit/CObjectChangeCommand.h"
#include "commands/edit/CObjectCopyCommand.h"
#include "commands/edit/CObjectEraseCommand.h"
#include "commands/edit/CObjectExplodeCommand.h"
#include "commands/edit/CObjectMoveCommand.h"
#include "commands/edit/CSelectionChangeCommand.h"
#include "commands/edit/CSelectionExplodeCommand.h"
#include "commands/edit/CWindowChangeCommand.h"
#include "entities/CDrawObject.h"

void RegisterPropertyCommands(CCommandAlias& table) {
  using namespace PropertyCommandIds;
  const QString edit = QStringLiteral("Edit");
  table.AddCommand(QStringLiteral("DG"), kDG, QStringLiteral("Drawing Change"), edit,
                   RUNTIME_CLASS(CDrawingChangeCommand), 0);
  table.AddCommand(QStringLiteral("OG"), kOG, QStringLiteral("Object Change"), edit,
                   RUNTIME_CLASS(CObjectChangeCommand), 0);
  table.AddName(QStringLiteral(".X5"), kDotX5, RUNTIME_CLASS(CSelectionChangeCommand));
  table.AddCommand(QStringLiteral("WG"), kWG, QStringLiteral("Window Change"), edit,
                   RUNTIME_CLASS(CWindowChangeCommand), 0);
  table.AddCommand(QStringLiteral("OM"), kOM, QStringLiteral("Object Move"), edit,
                   RUNTIME_CLASS(CObjectMoveCommand), 0);
  table.AddCommand(QStringLiteral("OC"), kOC, QStringLiteral("Object Copy"), edit,
                   RUNTIME_CLASS(CObjectCopyCommand), 0);
  // The description ends in a blank in the table.
  table.AddCommand(QStringLiteral("OE"), kOE, QStringLiteral("Object Erase "), edit,
                   RUNTIME_CLASS(CObjectEraseCommand), 0);
  // The hidden forms act on the object the processor holds, without a pick.
  table.AddName(QStringLiteral(".CONXMV"), kDotCONXMV, RUNTIME_CLASS(CObjectMoveCommand));
  table.AddName(QStringLiteral(".CONXER"), kDotCONXER, RUNTIME_CLASS(CObjectEraseCommand));
  table.AddName(QStringLiteral(".CONXFP"), kDotCONXFP, RUNTIME_CLASS(CFlipObjectCommand));
  table.AddCommand(QStringLiteral("EL"), kEL, QStringLiteral("Erase Last"), edit,
                   RUNTIME_CLASS(CEraseLastCommand), 0);
  table.AddCommand(QStringLiteral("OX"), kOX, QStringLiteral("Object Explode"), edit,
                   RUNTIME_CLASS(CObjectExplodeCommand), 0);
  table.AddCommand(QStringLiteral("CE"), kCE, QStringLiteral("Component Explode"),
                   QStringLiteral("Component"), RUNTIME_CLASS(CObjectExplodeCommand), 0);
  table.AddName(QStringLiteral(".X12"), kDotX12, RUNTIME_CLASS(CSelectionExplodeCommand));
}
