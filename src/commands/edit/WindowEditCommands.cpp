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

constexpr CommandRow kWindowEditCommandsRows[] = {
    {"WE", CommandIds::kWE, RUNTIME_CLASS(CWindowEraseCommand), "Window Erase", "Edit"},
    {"WM", CommandIds::kWM, RUNTIME_CLASS(CWindowMoveCommand), "Window Move", "Edit"},
    {"WC", CommandIds::kWC, RUNTIME_CLASS(CWindowCopyCommand), "Window Copy", "Edit"},
    {"WR", CommandIds::kWR, RUNTIME_CLASS(CWindowRotateCommand), "Window Rotate", "Edit"},
    {"WZ", CommandIds::kWZ, RUNTIME_CLASS(CWindowScaleCommand), "Window Scale", "Edit"},
    {"WI", CommandIds::kWI, RUNTIME_CLASS(CWindowMirrorCommand), "Window Mirror", "Edit"},
    {"WS", CommandIds::kWS, RUNTIME_CLASS(CWindowStretchCommand), "Window Stretch", "Edit"},
    {"ES", CommandIds::kES, RUNTIME_CLASS(CFenceStretchCommand), "Fence Stretch", "Edit", 3},
    // The action of "SS": the selection-driven row appears once this one exists.
    {".X22", CommandIds::kDotX22, RUNTIME_CLASS(CSelectionStretchCommand)},
};
COMMAND_FAMILY(WindowEditCommands, CommandSet::kMain, kWindowEditCommandsRows)
