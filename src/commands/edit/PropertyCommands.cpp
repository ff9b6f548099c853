
/*
 * Ties the codes for changing, moving, copying, erasing, flipping and exploding objects to the
 * classes that carry them out. Each row joins a typed code, a numeric id and a runtime class; rows
 * for the user add a title and a group, and many also a place in the Modify menu. Codes that begin
 * with a dot have no title and are posted rather than picked from a menu. The table is constant
 * and is handed over as one family of the main command set.
 */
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

// Some classes serve two codes: OM and .CONXMV share the move, OE and .CONXER the erase, OX and CE
// the explode. A change to such a class therefore reaches both of its commands.
constexpr CommandRow kPropertyCommandsRows[] = {
    WithMenu({"DG", CommandIds::kDG, RUNTIME_CLASS(CDrawingChangeCommand), "Drawing Change", "Edit"},
             {FrameMenu::kModify, 6, 30, "Drawing Change"}),
    WithMenu({"OG", CommandIds::kOG, RUNTIME_CLASS(CObjectChangeCommand), "Object Change", "Edit"},
             {FrameMenu::kModify, 6, 20, "Object C&hange"}),
    {".X5", CommandIds::kDotX5, RUNTIME_CLASS(CSelectionChangeCommand)},
    WithMenu({"WG", CommandIds::kWG, RUNTIME_CLASS(CWindowChangeCommand), "Window Change", "Edit"},
             {FrameMenu::kModify, 6, 40, "Window Change"}),
    WithMenu({"OM", CommandIds::kOM, RUNTIME_CLASS(CObjectMoveCommand), "Object Move", "Edit"},
             {FrameMenu::kModify, 6, 50, "Object Mo&ve"}),
    WithMenu({"OC", CommandIds::kOC, RUNTIME_CLASS(CObjectCopyCommand), "Object Copy", "Edit"},
             {FrameMenu::kModify, 6, 60, "Object Cop&y"}),
    // The description ends in a blank in the table.
    WithMenu({"OE", CommandIds::kOE, RUNTIME_CLASS(CObjectEraseCommand), "Object Erase ", "Edit"},
             {FrameMenu::kModify, 6, 70, "Object &Erase"}),
    // The hidden forms act on the object the processor holds, without a pick.
    {".CONXMV", CommandIds::kDotCONXMV, RUNTIME_CLASS(CObjectMoveCommand)},
    {".CONXER", CommandIds::kDotCONXER, RUNTIME_CLASS(CObjectEraseCommand)},
    {".CONXFP", CommandIds::kDotCONXFP, RUNTIME_CLASS(CFlipObjectCommand)},
    WithMenu({"EL", CommandIds::kEL, RUNTIME_CLASS(CEraseLastCommand), "Erase Last", "Edit"},
             {FrameMenu::kModify, 6, 80, "Erase &Last"}),
    WithMenu({"OX", CommandIds::kOX, RUNTIME_CLASS(CObjectExplodeCommand), "Object Explode", "Edit"},
             {FrameMenu::kModify, 6, 100, "&Object Explode"}),
    {"CE", CommandIds::kCE, RUNTIME_CLASS(CObjectExplodeCommand), "Component Explode", "Component"},
    {".X12", CommandIds::kDotX12, RUNTIME_CLASS(CSelectionExplodeCommand)},
};
COMMAND_FAMILY(PropertyCommands, CommandSet::kMain, kPropertyCommandsRows)
