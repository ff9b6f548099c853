
#include "commands/CommandRows.h"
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
#include "platform/RuntimeClass.h"
#include "util/CommandIds.h"
#include "entities/CDrawObject.h"

constexpr CommandRow kPropertyCommandsRows[] = {
    {"DG", CommandIds::kDG, RUNTIME_CLASS(CDrawingChangeCommand), "Drawing Change", "Edit"},
    {"OG", CommandIds::kOG, RUNTIME_CLASS(CObjectChangeCommand), "Object Change", "Edit"},
    {".X5", CommandIds::kDotX5, RUNTIME_CLASS(CSelectionChangeCommand)},
    {"WG", CommandIds::kWG, RUNTIME_CLASS(CWindowChangeCommand), "Window Change", "Edit"},
    {"OM", CommandIds::kOM, RUNTIME_CLASS(CObjectMoveCommand), "Object Move", "Edit"},
    {"OC", CommandIds::kOC, RUNTIME_CLASS(CObjectCopyCommand), "Object Copy", "Edit"},
    // The description ends in a blank in the table.
    {"OE", CommandIds::kOE, RUNTIME_CLASS(CObjectEraseCommand), "Object Erase ", "Edit"},
    // The hidden forms act on the object the processor holds, without a pick.
    {".CONXMV", CommandIds::kDotCONXMV, RUNTIME_CLASS(CObjectMoveCommand)},
    {".CONXER", CommandIds::kDotCONXER, RUNTIME_CLASS(CObjectEraseCommand)},
    {".CONXFP", CommandIds::kDotCONXFP, RUNTIME_CLASS(CFlipObjectCommand)},
    {"EL", CommandIds::kEL, RUNTIME_CLASS(CEraseLastCommand), "Erase Last", "Edit"},
    {"OX", CommandIds::kOX, RUNTIME_CLASS(CObjectExplodeCommand), "Object Explode", "Edit"},
    {"CE", CommandIds::kCE, RUNTIME_CLASS(CObjectExplodeCommand), "Component Explode", "Component"},
    {".X12", CommandIds::kDotX12, RUNTIME_CLASS(CSelectionExplodeCommand)},
};
COMMAND_FAMILY(PropertyCommands, CommandSet::kMain, kPropertyCommandsRows)
