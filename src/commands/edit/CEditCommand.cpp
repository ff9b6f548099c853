// "ED": the editor of the picked or selected object's kind is posted.
#include "commands/edit/CEditCommand.h"

#include "app/DrawingDocument.h"
#include "commands/CCommandProcessor.h"
#include "commands/CommandHost.h"
#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "commands/ObjectPick.h"
#include "config/ValueText.h"
#include "entities/CDrawObject.h"
#include "entities/DrawObjectArray.h"
#include "entities/EntityKinds.h"
#include "layers/ViewportEditBatch.h"
#include "layers/ui/LayoutViewportCommands.h"
#include "platform/RuntimeClass.h"
#include "util/CommandIds.h"
#include "util/EntityTypeCodes.h"

IMPLEMENT_SERIAL(CEditCommand, CCommand, 1, ClassCategory::plain);

namespace {

constexpr unsigned kEditBeep = 0xFFFFFFFF;

// The editors that work on a selection: they find the object highlighted.
bool IsSelectionEditor(quint32 id) {
  return id == CommandIds::kMG || id == CommandIds::kUG || id == CommandIds::kFG || id == CommandIds::kHG ||
         id == CommandIds::kCG;
}

}  // namespace

QString CEditCommand::GetPrompt() const {
  return QStringLiteral("Select object to edit> ") + GetInputText();
}

quint32 CEditCommand::EditorFor(int typeCode) {
  return EntityKindOf(typeCode).editor;
}

bool CEditCommand::Start() {
  CCommandProcessor* processor = GetProcessor();
  if (processor)
    processor->SetCurrentObject(nullptr);
  // In the model-tab edit of a viewport "ED" leads back out of it (in the
  // drawing it began in; another drawing's "ED" edits as usual).
  const ViewportModelEdit& edit = GetViewportModelEdit();
  if (DrawingDocument* document = GetDocument(); edit.active && edit.document == document) {
    LeaveViewportModelEdit(*document, processor);
    return true;
  }
  if (!AnyObjectHighlighted())
    return false;
  CDrawObjectPtrArray selection;
  if (!GetSelectedObjects(selection))
    return true;
  int common = selection[0]->GetTypeCode();
  for (CDrawObject* object : selection) {
    if (object->GetTypeCode() != common) {
      common = 0;
      break;
    }
  }
  StartEditor(common, selection[0]);
  return true;
}

CCommandResult CEditCommand::OnPointInput(const CFPoint& point) {
  CDrawObject* object = PickObjectAt(*this, point, {});
  if (object == nullptr) {
    BeepUnlessExpert(kEditBeep);
    return CCommandResult(CCommandResult::kDone);
  }
  return OnObjectPicked(object, point);
}

CCommandResult CEditCommand::OnObjectPicked(CDrawObject* object, const CFPoint& /*point*/) {
  StartEditor(object->GetTypeCode(), object);
  return CCommandResult(CCommandResult::kDone);
}

void CEditCommand::StartEditor(int typeCode, CDrawObject* object) {
  CCommandProcessor* processor = GetProcessor();
  quint32 editor = EditorFor(typeCode);
  // An editor the program does not have yet: the general change edits it.
  if (processor && !processor->IsKnownCommandId(editor))
    editor = CommandIds::kCG;
  if (IsSelectionEditor(editor)) {
    // The selection form finds the object selected and starts on it at once.
    if (!object->IsHighlighted())
      HighlightObject(object);
    if (processor)
      processor->SetCurrentObject(nullptr);
  } else if (processor) {
    processor->SetCurrentObject(object);
  }
  Host().PostCommandLater(int(editor), kEditorDelay);
}

constexpr CommandRow kEditCommandRows[] = {
    {"ED", CommandIds::kED, RUNTIME_CLASS(CEditCommand), "Edit Object", "Edit", 7},
};
COMMAND_FAMILY(EditCommand, CommandSet::kMain, kEditCommandRows)
