// Undo and redo from the keyboard, the menu and macros.
#include "commands/edit/UndoCommands.h"

#include "app/DrawingDocument.h"
#include "commands/CCommandProcessor.h"
#include "commands/CommandHost.h"
#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "platform/RuntimeClass.h"
#include "util/CommandIds.h"

IMPLEMENT_SERIAL(CUndoCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CRedoCommand, CUndoCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CUneraseCommand, CCommand, 1, ClassCategory::plain);

bool CUndoCommand::Start() {
  // The running command may take the step back within itself; otherwise the
  // drawing does, and its change notification repaints the view.
  CCommandProcessor* processor = GetProcessor();
  if (!(processor && processor->OfferUndo(IsRedo()))) {
    if (DrawingDocument* document = Host().GetDocument())
      document->UndoLastLevel(IsRedo());
  }
  // Nothing stays on the stack: the command below goes on.
  return true;
}

bool CUneraseCommand::Start() {
  // The change notification draws what came back.
  if (DrawingDocument* document = Host().GetDocument())
    document->UneraseLastErase();
  return true;
}

constexpr CommandRow kUndoCommandsRows[] = {
    WithMenu({"OO", CommandIds::kOO, RUNTIME_CLASS(CUndoCommand), "Undo", "Edit"},
             {FrameMenu::kEdit, 1, 10, "&Undo", MenuCheck{}, MenuKey::kUndo}),
    WithMenu({"UU", CommandIds::kUU, RUNTIME_CLASS(CRedoCommand), "Redo", "Edit"},
             {FrameMenu::kEdit, 1, 20, "&Redo", MenuCheck{}, MenuKey::kRedo}),
    // Curve Edit registered the code first; it keeps its id.
    {"UE", CommandIds::kUE, RUNTIME_CLASS(CUneraseCommand), "Un-Erase", "Edit", 0, RowClaim::kTakesOver},
};
COMMAND_FAMILY(UndoCommands, CommandSet::kMain, kUndoCommandsRows)
