// The selection print and plot commands.
#include "entities/CDrawObject.h"
#include "print/SelectionPrintCommands.h"

#include "app/DrawingDocument.h"
#include "commands/CommandHost.h"
#include "commands/CommandRoutines.h"
#include "commands/CommandRows.h"
#include "commands/PrintSelectionFlag.h"
#include "platform/RuntimeClass.h"
#include "util/CommandIds.h"

// Registers three commands that mark the next print as a print of the selection. Two of them also
// post the print command and end at once, while the plot command stays active and clears the
// highlight when it is destroyed. The rows at the end tie each typed name to its id and class.
IMPLEMENT_SERIAL(CSelectionPrintCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CSelectionPlotCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CSelectionPrint2Command, CCommand, 1, ClassCategory::plain);

bool CSelectionPrintCommand::Start() {
  SetPrintSelectionFlag(true);
  // Posted, and this command ends: a running command would refuse the
  // print command's start.
  PostCommand(CommandIds::kDP);
  return true;
}

bool CSelectionPlotCommand::Start() {
  SetPrintSelectionFlag(true);
  // Unlike the other two, which return true to end, this one stays alive, so the highlight lasts
  // until its destructor runs.
  return false;
}

CSelectionPlotCommand::~CSelectionPlotCommand() {
  if (DrawingDocument* document = GetDocument()) {
    bool any = false;
    for (const auto& object : document->GetObjects()) {
      if (object->IsHighlighted()) {
        object->SetHighlighted(false);
        any = true;
      }
    }
    // A redraw is posted only when an object really lost its highlight.
    if (any)
      PostRedraw(Host());
  }
}

bool CSelectionPrint2Command::Start() {
  SetPrintSelectionFlag(true);
  // Queued: the print command starts once this one has ended.
  PostCommand(CommandIds::kDP);
  return true;
}

constexpr CommandRow kSelectionPrintCommandsRows[] = {
    {".X10", CommandIds::kDotX10, RUNTIME_CLASS(CSelectionPrintCommand)},
    {".X11", CommandIds::kDotX11, RUNTIME_CLASS(CSelectionPlotCommand)},
    {"/SELPRINT", CommandIds::kSlashSELPRINT, RUNTIME_CLASS(CSelectionPrint2Command)},
};
COMMAND_FAMILY(SelectionPrintCommands, CommandSet::kMain, kSelectionPrintCommandsRows)
