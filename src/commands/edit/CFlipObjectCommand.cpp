/*
 * Replaces an object with a flipped copy in one undoable change. Start takes the processor's
 * current object and passes it straight to OnObjectPicked, which does the work for either entry.
 */
#include "commands/edit/CFlipObjectCommand.h"

#include "app/DrawingTransaction.h"
#include "commands/CCommandProcessor.h"
#include "util/CommandIds.h"
#include "config/Warnings.h"
#include "entities/CTextLine.h"

IMPLEMENT_SERIAL(CFlipObjectCommand, CCommand, 1, ClassCategory::plain);

bool CFlipObjectCommand::Start() {
  if (GetCommandId() != CommandIds::kDotCONXFP)
    return false;
  CDrawObject* object = GetProcessor() ? GetProcessor()->GetCurrentObject() : nullptr;
  if (!object) {
    // There is no picking form to fall back to.
    ShowNotFoundWarning(QStringLiteral("No object to flip - Command aborted"));
    return true;
  }
  return OnObjectPicked(object, CFPoint()).IsDone();
}

CCommandResult CFlipObjectCommand::OnObjectPicked(CDrawObject* object, const CFPoint& /*point*/) {
  if (!object)
    return CCommandResult(CCommandResult::kDone);
  std::unique_ptr<CDrawObject> copy = object->Clone();
  // The copy must go in live and unhighlighted, whatever state the source object was in.
  copy->MarkErased(kEraseLive);
  copy->SetHighlighted(false);
  if (auto* text = dynamic_cast<CTextLine*>(copy.get()))
    text->FlipAxes(true, false);
  // Objects other than texts also get here, so they too are replaced, by an unflipped copy.
  DrawingTransaction change = BeginChange(kUndoChange);
  change.Modify(object, std::move(copy));
  change.Commit();
  return CCommandResult(CCommandResult::kDone);
}
