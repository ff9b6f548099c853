// The command table rows of the component commands.
#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "commands/SelectionCommands.h"
#include "components/ui/AttributeCommands.h"
#include "components/ui/CAtbAttachCommand.h"
#include "components/ui/CAtbCreateCommand.h"
#include "components/ui/CAtbSettingsCommand.h"
#include "components/ui/CComponentChangeCommand.h"
#include "components/ui/CComponentCreateCommands.h"
#include "components/ui/CDefCommand.h"
#include "components/ui/CEditAttachedAttribCommand.h"
#include "components/ui/CInsertionPointCommand.h"
#include "components/ui/CComponentListDialog.h"
#include "components/ui/CComponentRemoveCommand.h"
#include "components/ui/CComponentReplaceCommand.h"
#include "components/ui/CComponentPlaceCommand.h"
#include "components/ui/ComponentFileCommands.h"
#include "components/ui/ComponentSettingCommands.h"
#include "components/ui/CSelectionAtbExportCommand.h"
#include "components/ui/CSelectionGroupCommand.h"
#include "components/ui/PlacementTransformCommands.h"
#include "platform/RuntimeClass.h"
#include "entities/CDrawObject.h"
#include "util/CommandIds.h"

// Lists the commands of the component family as constant rows and hands them to the command table
// together with a setup function. Each row ties a typed name to a command id and to the runtime
// class that carries the command out; some add a title and a category, and WithMenu wraps a row
// that also has an entry in the Components menu. Several names can lead to one class, as .ATCP,
// .ATCC, .AT and .ATCQ do to CAtbAttachCommand, so the id, not the class, tells such rows apart.
// Only .WINTEXT repeats an id, that of WT, and it claims it with kTakesOver.
constexpr CommandRow kComponentCommandsRows[] = {
    WithMenu({"CP", CommandIds::kCP, RUNTIME_CLASS(CComponentPlaceCommand), "Component Place", "Component"},
             {FrameMenu::kComponents, 1, 10, "Component &Place"}),
    {".CONCOM", CommandIds::kDotCONCOM, RUNTIME_CLASS(CComponentPlaceCommand)},
    {".CPFROMIP", CommandIds::kDotCPFROMIP, RUNTIME_CLASS(CComponentPlaceCommand)},
    {"/CPCQ", CommandIds::kSlashCPCQ, RUNTIME_CLASS(CComponentPlaceCommand)},
    // "CC" and "MG" are selection rows: they start these once the selection is made.
    {".X24", CommandIds::kDotX24, RUNTIME_CLASS(CSelectionComponentCreateCommand)},
    {".ATCP", CommandIds::kDotATCP, RUNTIME_CLASS(CAtbAttachCommand)},
    {".ATCC", CommandIds::kDotATCC, RUNTIME_CLASS(CAtbAttachCommand)},
    WithMenu({"CL", CommandIds::kCL, RUNTIME_CLASS(CComponentLoadCommand), "Component Load", "Component"},
             {FrameMenu::kComponents, 3, 10, "Component L&oad"}),
    WithMenu({"CD", CommandIds::kCD, RUNTIME_CLASS(CComponentSaveCommand), "Component Dump", "Component"},
             {FrameMenu::kComponents, 3, 20, "Component &Dump"}),
    WithMenu({"DU", CommandIds::kDU, RUNTIME_CLASS(CDefUnloadCommand), "Definition Unload", "Utility"},
             {FrameMenu::kComponents, 3, 30, "Remove &Unused Definitions"}),
    WithMenu({"CX", CommandIds::kCX, RUNTIME_CLASS(CComponentRemoveCommand), "Component Remove", "Component"},
             {FrameMenu::kComponents, 2, 50, "Component Re&move"}),
    WithMenu({"CN", CommandIds::kCN, RUNTIME_CLASS(CComponentReplaceCommand), "Comp Replace", "Component"},
             {FrameMenu::kComponents, 2, 40, "Component &Replace"}),
    {".CONXRC", CommandIds::kDotCONXRC, RUNTIME_CLASS(CComponentReplaceCommand)},
    {".X32", CommandIds::kDotX32, RUNTIME_CLASS(CSelectionComponentChangeCommand)},
    WithMenu({"CQ", CommandIds::kCQ, RUNTIME_CLASS(CComponentListCommand), "Component List", "Component"},
             {FrameMenu::kComponents, 1, 20, "Component &List"}),
    {"IP", CommandIds::kIP, RUNTIME_CLASS(CInsertionPointCommand), "Insertion Point", "Component"},
    {"/EDITATB", CommandIds::kSlashEDITATB, RUNTIME_CLASS(CEditAttachedAttribCommand)},
    {"AT", CommandIds::kAT, RUNTIME_CLASS(CAttributeCommand), "Attribute Cmds", "Attributes"},
    {".AE", CommandIds::kDotAE, RUNTIME_CLASS(CAtbEditCommand)},
    {".DE", CommandIds::kDotDE, RUNTIME_CLASS(CAtbDetachCommand)},
    {".AD", CommandIds::kDotAD, RUNTIME_CLASS(CAtbDisplayCommand)},
    {"/DEF", CommandIds::kSlashDEF, RUNTIME_CLASS(CDefCommand), "Definition Examine", "Macro Command"},
    {".AS", CommandIds::kDotAS, RUNTIME_CLASS(CAtbSettingsCommand)},
    WithMenu({"CW", CommandIds::kCW, RUNTIME_CLASS(CWindowComponentCreateCommand), "Window Component Create",
              "Component"},
             {FrameMenu::kComponents, 2, 20, "&Window Component Create"}),
    {"WT", CommandIds::kWT, RUNTIME_CLASS(CWindowTextCommand), "Window Text", "Component"},
    {".WINTEXT", CommandIds::kWT, RUNTIME_CLASS(CWindowTextCommand), nullptr, nullptr, 0,
     RowClaim::kTakesOver},
    {".AC", CommandIds::kDotAC, RUNTIME_CLASS(CAtbCreateCommand)},
    {".AT", CommandIds::kDotAT, RUNTIME_CLASS(CAtbAttachCommand)},
    {".ATCQ", CommandIds::kDotATCQ, RUNTIME_CLASS(CAtbAttachCommand)},
    // ".XA" and "GP" are selection rows: they start these once the selection is made.
    {".X25", CommandIds::kDotX25, RUNTIME_CLASS(CSelectionAtbExportCommand)},
    {".X40", CommandIds::kDotX40, RUNTIME_CLASS(CSelectionGroupCommand)},
    {"CR", CommandIds::kCR, RUNTIME_CLASS(CComponentRotateCommand), "Component Rotate", "Component"},
    {"CZ", CommandIds::kCZ, RUNTIME_CLASS(CComponentScaleCommand), "Component Scale", "Component"},
    {"XY", CommandIds::kXY, RUNTIME_CLASS(CCompExplodeDestLayerCommand), "Explode Destination Layer",
     "Component"},
    {".CONXRT", CommandIds::kDotCONXRT, RUNTIME_CLASS(CRotateComponentCommand)},
    {".CONXCZ", CommandIds::kDotCONXCZ, RUNTIME_CLASS(CScaleComponentCommand)},
};

// ".X28" is a selection row; the selection engine replaces through this.
static void GiveSelectionReplaceAction() {
  // Only the address is handed over here; nothing is replaced yet. The selection side thus reaches
  // the replace code through a stored action and needs no row of this table for it. The names to
  // swap are not passed along: they are the pair kept by LastComponentReplaceNames, which the last
  // "CN" left. If this call were dropped, the rows would still be complete, but the selection
  // engine would not get its replace action from this family.
  SetSelectionReplaceAction(&CComponentReplaceCommand::ReplaceSelectedComponents);
}

// Ties the three parts of the family together: the rows, the command set kMain they belong to, and
// the function that supplies the replace action. The rows are a namespace-scope constant and the
// function is static, so both stay valid for the whole run and can be passed on by address. A new
// command of this family needs only a row in the table above; work that must accompany the rows
// belongs in the prepare function. The family name given here matches RegisterComponentCommands in
// the header.
COMMAND_FAMILY_PREPARED(ComponentCommands, CommandSet::kMain, kComponentCommandsRows, &GiveSelectionReplaceAction)
