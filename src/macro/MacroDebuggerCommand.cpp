// The macro debugger's toggle command.
#include "macro/MacroDebuggerCommand.h"

#include "commands/CommandHost.h"
#include "commands/CommandRows.h"
#include "macro/CDebugger.h"
#include "util/CommandIds.h"

#include <QApplication>

IMPLEMENT_SERIAL(CMacroDebuggerCommand, CCommand, 1, ClassCategory::plain);

// The parent is the view's top-level window, or the active window when there is no view. The
// command answers true whether the debugger was opened or closed.
bool CMacroDebuggerCommand::Start() {
  QWidget* view = Host().GetViewWindow();
  ToggleMacroDebugger(view ? view->window() : QApplication::activeWindow());
  return true;
}

// Ties the typed "GG" and its command id to the class above.
constexpr CommandRow kMacroDebuggerCommandsRows[] = {
    {"GG", CommandIds::kGG, RUNTIME_CLASS(CMacroDebuggerCommand), "Macro Debugger", "Macro Command"},
};
COMMAND_FAMILY(MacroDebuggerCommands, CommandSet::kMain, kMacroDebuggerCommandsRows)
