// Reverse direction: one pick, one change level.
#include "commands/edit/CReverseDirectionCommand.h"

#include "app/DrawingTransaction.h"
#include "commands/ObjectPick.h"
#include "config/Warnings.h"
#include "entities/CDrawObject.h"

// Swaps the picked object for a reversed clone inside one transaction, so the object in the
// drawing is not edited in place. A miss keeps the command at step 0, and a hit finishes it.
IMPLEMENT_SERIAL(CReverseDirectionCommand, CCommand, 1, ClassCategory::plain);

QString CReverseDirectionCommand::GetTitle() const {
  return QStringLiteral("Reverse Direction");
}

QString CReverseDirectionCommand::GetPrompt() const {
  return QStringLiteral("Enter object> ") + GetInputText();
}

CCommandResult CReverseDirectionCommand::OnPointInput(const CFPoint& point) {
  if (m_step != 0)
    return {};
  CDrawObject* object = PickObjectAt(*this, point, {});
  // An object that does not use a linetype is treated exactly like a click on empty space.
  if (!object || !object->UsesLineType()) {
    // The command stays for another pick.
    ShowNotFoundWarning(QStringLiteral("Object not found, please try again."));
    SetStep(0);
    return {};
  }
  std::unique_ptr<CDrawObject> reversed = object->Clone();
  reversed->Reverse();
  DrawingTransaction change = BeginChange(kUndoChange);
  change.Modify(object, std::move(reversed));
  change.Commit();
  // The clone was moved into the transaction, so the result is read back from it.
  SetMacroEntityList(change.GetAdded());
  return CCommandResult(CCommandResult::kDone);
}
