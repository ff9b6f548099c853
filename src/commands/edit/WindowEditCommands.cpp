// The rows of the window edits.
#include "commands/CommandRows.h"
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
#include "platform/RuntimeClass.h"
#include "entities/CDrawObject.h"
#include "util/CommandIds.h"

// Binds typed command names to the command classes of the window edits, as constant data with no
// logic of its own. A row pairs a name with its id and runtime class, so the table refers to types
// and holds no command objects. WithMenu wraps the rows that also have a place in the Modify menu:
// they share the value 5 and differ in the next one, which runs from 10 to 80 in tens. That number
// does not follow the array order: WE is the first row but has 80, after ES with 70.
constexpr CommandRow kWindowEditCommandsRows[] = {
    WithMenu({"WE", CommandIds::kWE, RUNTIME_CLASS(CWindowEraseCommand), "Window Erase", "Edit"},
             {FrameMenu::kModify, 5, 80, "Window Erase"}),
    WithMenu({"WM", CommandIds::kWM, RUNTIME_CLASS(CWindowMoveCommand), "Window Move", "Edit"},
             {FrameMenu::kModify, 5, 10, "Window Move"}),
    WithMenu({"WC", CommandIds::kWC, RUNTIME_CLASS(CWindowCopyCommand), "Window Copy", "Edit"},
             {FrameMenu::kModify, 5, 20, "Window Copy"}),
    WithMenu({"WR", CommandIds::kWR, RUNTIME_CLASS(CWindowRotateCommand), "Window Rotate", "Edit"},
             {FrameMenu::kModify, 5, 30, "Window Rotate"}),
    WithMenu({"WZ", CommandIds::kWZ, RUNTIME_CLASS(CWindowScaleCommand), "Window Scale", "Edit"},
             {FrameMenu::kModify, 5, 40, "Window Scale"}),
    WithMenu({"WI", CommandIds::kWI, RUNTIME_CLASS(CWindowMirrorCommand), "Window Mirror", "Edit"},
             {FrameMenu::kModify, 5, 50, "Window Mirror"}),
    WithMenu({"WS", CommandIds::kWS, RUNTIME_CLASS(CWindowStretchCommand), "Window Stretch", "Edit"},
             {FrameMenu::kModify, 5, 60, "Window Stretch"}),
    WithMenu({"ES", CommandIds::kES, RUNTIME_CLASS(CFenceStretchCommand), "Fence Stretch", "Edit", 3},
             {FrameMenu::kModify, 5, 70, "Fence Stretch"}),
    // The action of "SS": the selection-driven row appears once this one exists.
    {".X22", CommandIds::kDotX22, RUNTIME_CLASS(CSelectionStretchCommand)},
};
// Takes the array by name, so a row added above needs no change here.
COMMAND_FAMILY(WindowEditCommands, CommandSet::kMain, kWindowEditCommandsRows)
