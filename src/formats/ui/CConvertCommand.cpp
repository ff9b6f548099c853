/*
 * Runs CT as a chain of timer tick, modal dialog and self-cancellation, and registers the command
 * in the main command set.
 */
#include "formats/ui/CConvertCommand.h"

#include "app/DrawingDocument.h"
#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "commands/CommandView.h"
#include "formats/ui/CConvertDialog.h"
#include "platform/RuntimeClass.h"
#include "util/CommandIds.h"

#include <QApplication>

IMPLEMENT_SERIAL(CConvertCommand, CCommand, 1, ClassCategory::plain);

bool CConvertCommand::Start() {
  SetCommandTimer(kStartDelayMs);
  return false;
}

void CConvertCommand::OnCommandTimer(unsigned /*id*/) { RunDialog(); }

void CConvertCommand::RunDialog() {
  // The title is set before the document is looked up, so it appears even when no dialog can open.
  UpdatePromptBar(kTitleBar, QStringLiteral("[CT] Convert Fonts/Drawings/Hatches"));
  if (DrawingDocument* document = GetDocument()) {
    if (CommandView* view = GetCommandView())
      view->HideCursorMarks();
    CConvertDialog dialog(*document, QApplication::activeWindow());
    dialog.exec();
  }
  // Posted also when there was no document, so the command ends whether or not the dialog was
  // shown.
  PostCancelCommand();
}

constexpr CommandRow kConvertCommandRows[] = {
    {"CT", CommandIds::kCT, RUNTIME_CLASS(CConvertCommand), "Convert Dialog", "Utility"},
};
COMMAND_FAMILY(ConvertCommands, CommandSet::kMain, kConvertCommandRows)
