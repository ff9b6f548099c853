// The rows of the multi-line command and its settings command.
#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "commands/draw/CMultiLineCommand.h"
#include "commands/draw/CMultiLineSettingsCommand.h"
#include "platform/RuntimeClass.h"
#include "util/CommandIds.h"

// Ties the names "MU" and "MS" to the classes that carry them out and puts both in the Draw menu;
// the table is constant data, handed to the main command set by the line after it.
constexpr CommandRow kMultiLineCommandsRows[] = {
    WithMenu({"MU", CommandIds::kMU, RUNTIME_CLASS(CMultiLineCommand), "Multi-Line", "Draw"},
             {FrameMenu::kDraw, 1, 50, "M&ulti-Draw"}),
    WithMenu({"MS", CommandIds::kMS, RUNTIME_CLASS(CMultiLineSettingsCommand), "Multi-Line Settings", "Draw"},
             {FrameMenu::kDraw, 1, 60, "Multi-Draw Settings"}),
};
COMMAND_FAMILY(MultiLineCommands, CommandSet::kMain, kMultiLineCommandsRows)
