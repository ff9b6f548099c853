// The object information selection action and the inquiry commands' rows.
#include "commands/measure/ObjectInfoCommands.h"

#include "app/DrawingDocument.h"
#include "commands/CSelectionSet.h"
#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "commands/CommandView.h"
#include "commands/measure/EntityExamineCommand.h"
#include "commands/measure/HexDumpDialog.h"
#include "commands/measure/ObjectListDialog.h"
#include "controls/SnapDialogSupport.h"
#include "display/ViewWindow.h"
#include "platform/RuntimeClass.h"
#include "util/CommandIds.h"

// Shows the object list dialog for the current document, then clears the selection highlight and
// hands the picked objects to the macro processor as the last selection. All the work happens in
// Start, which returns true on both of its paths.
IMPLEMENT_SERIAL(CSelectionObjectInfoCommand, CCommand, 1, ClassCategory::plain);

bool CSelectionObjectInfoCommand::Start() {
  DrawingDocument* document = GetDocument();
  if (document == nullptr)
    return true;
  CommandView* view = GetCommandView();
  if (view != nullptr)
    view->HideCursorMarks();
  UpdatePromptBar(kTitleBar, QStringLiteral("Object Info"));
  CDrawObjectPtrArray picked;
  {
    CObjectListDialog dialog(document, SnapDialogs::DialogParent());
    // With no view, or one of another kind, the cast gives null and the dialog opens without a
    // view window.
    if (const auto* window = dynamic_cast<const ViewWindow*>(view))
      dialog.SetViewWindow(window->GetWorldWindow());
    dialog.exec();
    // Copied out before the block ends, since the dialog is destroyed there.
    picked = dialog.GetPickedObjects();
  }
  // The selection is over whatever was picked.
  CDrawObjectPtrArray highlighted;
  CSelectionSet::Collect(document->GetCurrentObjectArray(), highlighted);
  UnhighlightObjects(highlighted);
  // Picking nothing leaves the previous macro list as it was.
  if (picked.GetSize() > 0) {
    SetMacroEntityList(picked);  // $VAL is the count
    // The cast matters: %d reads an int, whatever type GetSize returns.
    ShowPromptMessage(QString::asprintf("%d objects are now the [Last] selected", int(picked.GetSize())));
  }
  return true;
}

constexpr CommandRow kObjectInfoCommandsRows[] = {
    {".X15", CommandIds::kDotX15, RUNTIME_CLASS(CSelectionObjectInfoCommand)},
    {"/HEXDUMP", CommandIds::kSlashHEXDUMP, RUNTIME_CLASS(CHexDumpCommand)},
    {"/EEX", CommandIds::kSlashEEX, RUNTIME_CLASS(CEntityExamineCommand), "Entity Examine ", "Macro Command"},
};
COMMAND_FAMILY(ObjectInfoCommands, CommandSet::kMain, kObjectInfoCommandsRows)
