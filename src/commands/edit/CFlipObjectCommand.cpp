#include "commands/edit/CFlipObjectCommand.h"

#include "app/DrawingTransaction.h"
#include "entities/CTextLine.h"

IMPLEMENT_SERIAL(CFlipObjectCommand, CCommand, 1, ClassCategory::plain);

CCommandResult CFlipObjectCommand::OnObjectPicked(CDrawObject* object, const CFPoint& /*point*/) {
  if (!object)
    return CCommandResult(CCommandResult::kDone);
  std::unique_ptr<CDrawObject> copy = object->Clone();
  copy->MarkErased(kEraseLive);
  copy->SetHighlighted(false);
  if (auto* text = dynamic_cast<CTextLine*>(copy.get()))
    text->FlipAxes(true, false);
  DrawingTransaction change = BeginChange(kUndoChange);
  change.Modify(object, std::move(copy));
  change.Commit();
  return CCommandResult(CCommandResult::kDone);
}
