// The picking form of erase.
#include "commands/edit/CObjectEraseCommand.h"

#include "commands/CCommandProcessor.h"
#include "commands/TabledLabelErase.h"
#include "commands/ObjectPick.h"
#include "config/ValueText.h"
#include "config/Warnings.h"
#include "entities/CDrawObject.h"
#include "util/CommandIds.h"

IMPLEMENT_SERIAL(CObjectEraseCommand, CCommand, 1, ClassCategory::plain);

QString CObjectEraseCommand::GetTitle() const {
  return QStringLiteral("Object Erase");
}

QString CObjectEraseCommand::GetPrompt() const {
  return QStringLiteral("Select object to erase> ") + GetInputText();
}

bool CObjectEraseCommand::Start() {
  if (GetCommandId() != CommandIds::kDotCONXER)
    return false;
  CDrawObject* object = GetProcessor() ? GetProcessor()->GetCurrentObject() : nullptr;
  if (!object) {
    // Nothing held: the object is picked as "OE" does.
    ShowObjectNotFoundWarning();
    return false;
  }
  return OnObjectPicked(object, CFPoint()).IsDone();
}

bool CObjectEraseCommand::EraseObject(CCommand& command, CDrawObject* object) {
  if (!ConfirmEraseXRef(*object) || !ConfirmEraseViewport(*object))
    return false;
  EraseReportingTabledLabels(command, std::span<CDrawObject* const>(&object, 1));
  return true;
}

CCommandResult CObjectEraseCommand::OnObjectPicked(CDrawObject* object, const CFPoint& /*point*/) {
  if (object)
    EraseObject(*this, object);
  return CCommandResult(CCommandResult::kDone);
}

CCommandResult CObjectEraseCommand::OnPointInput(const CFPoint& point) {
  CDrawObject* object = PickEditObjectAt(*this, point);
  if (!object) {
    BeepUnlessExpert(0);
    return CCommandResult(CCommandResult::kDone);
  }
  return OnObjectPicked(object, point);
}
