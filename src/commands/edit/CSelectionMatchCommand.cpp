// ".X47": the selection takes the picked object's properties.
#include "commands/edit/CSelectionMatchCommand.h"

#include "app/DrawingTransaction.h"
#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "commands/CommandView.h"
#include "commands/edit/HeldObjects.h"
#include "commands/ObjectPick.h"
#include "config/Warnings.h"
#include "entities/CDrawObject.h"
#include "platform/RuntimeClass.h"
#include "platform/WaitCursor.h"
#include "util/CommandIds.h"

#include <memory>

IMPLEMENT_SERIAL(CSelectionMatchCommand, CCommand, 1, ClassCategory::plain);

CSelectionMatchCommand::~CSelectionMatchCommand() {
  ReleaseSelection();
}

QString CSelectionMatchCommand::GetPrompt() const {
  return GetStep() == 0 ? QStringLiteral("Pick object to match> ") + GetInputText() : QString();
}

bool CSelectionMatchCommand::Start() {
  // An empty selection ends the command with the framework's message.
  return !GetSelectedObjects(m_selection);
}

CCommandResult CSelectionMatchCommand::OnPointInput(const CFPoint& point) {
  if (GetStep() != 0 || m_applied)
    return {};
  CDrawObject* source = PickObjectAt(*this, point, {});
  if (source == nullptr) {
    SetStep(0);
    ShowObjectNotFoundWarning();
    return {};
  }
  // The command ends at once: its finish gives the selection the properties.
  m_source = source;
  return CCommandResult(CCommandResult::kDone);
}

void CSelectionMatchCommand::OnFinish() {
  if (!m_applied && m_source != nullptr && IsHeldObjectLive(*this, m_source))
    ApplyMatch();
  CCommand::OnFinish();
}

void CSelectionMatchCommand::ApplyMatch() {
  m_applied = true;
  const WaitCursor wait;
  DrawingTransaction change = BeginChange(kUndoChange);
  CDrawObjectPtrArray changed;
  const auto live = LiveObjectsOf(*this);
  for (CDrawObject* object : m_selection) {
    if (!live.contains(object))
      continue;
    object->SetHighlighted(false);
    std::unique_ptr<CDrawObject> copy = object->Clone();
    copy->MarkErased(kEraseLive);
    // The source may itself be selected: it keeps its own properties.
    if (object != m_source)
      copy->MatchProperties(m_source);
    changed.Add(copy.get());
    change.Modify(object, std::move(copy));
  }
  change.Commit();
  m_selection.RemoveAll();
  SetMacroEntityList(changed);
}

void CSelectionMatchCommand::ReleaseSelection() {
  if (m_selection.IsEmpty())
    return;
  const auto live = LiveObjectsOf(*this);
  for (CDrawObject* object : m_selection) {
    if (live.contains(object) && object->IsHighlighted())
      UnhighlightObject(object);
  }
  m_selection.RemoveAll();
}

constexpr CommandRow kSelectionMatchCommandRows[] = {
    {".X47", CommandIds::kDotX47, RUNTIME_CLASS(CSelectionMatchCommand)},
};
COMMAND_FAMILY(SelectionMatchCommand, CommandSet::kMain, kSelectionMatchCommandRows)
