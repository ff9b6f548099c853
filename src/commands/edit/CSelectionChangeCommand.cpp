// The selection form of the property change.
#include "commands/edit/CSelectionChangeCommand.h"

#include "commands/ObjectPick.h"
#include "entities/CDrawObject.h"

// Gathers the current values of the selection, lets the base class's option input replace them,
// and applies the result when the command finishes. A click on another object takes a shorter way:
// the selection is matched to it at once and m_matched keeps OnFinish from applying values on top.
IMPLEMENT_SERIAL(CSelectionChangeCommand, CChangeBaseCommand, 1, ClassCategory::plain);

void CSelectionChangeCommand::OnCancel() {
  // The selection is given back unhighlighted, as after a change.
  for (CDrawObject* object : m_selection) {
    if (object->IsHighlighted())
      UnhighlightObject(object);
  }
  CChangeBaseCommand::OnCancel();
}

bool CSelectionChangeCommand::Start() {
  ResetValues();
  if (!GetSelectedObjects(m_selection))
    return true;
  GatherValues(m_selection);
  return false;
}

void CSelectionChangeCommand::OnFinish() {
  // After a match the objects already have their new look, which the gathered values would
  // overwrite.
  if (!m_matched) {
    // What the user did not give is left as each object has it.
    if (!m_colorGiven)
      m_colorValue = kLeftAlone;
    if (!m_widthGiven)
      m_widthValue = kLeftAlone;
    ApplyValues(m_selection);
  }
  CChangeBaseCommand::OnFinish();
}

QString CSelectionChangeCommand::GetTitle() const {
  return QStringLiteral("Change selected entities to:");
}

QString CSelectionChangeCommand::GetPrompt() const {
  const QString pending = GetPendingPrompt();
  // A question still open from a chosen option takes the place of the option list.
  return pending.isEmpty() ? GetOptionPrompt(false) : pending;
}

QString CSelectionChangeCommand::GetOptionLine() const {
  return GetAcceptOptionLine();
}

bool CSelectionChangeCommand::OnTextInput(const QString& text) {
  return OnOptionText(text, false, false);
}

bool CSelectionChangeCommand::OnChar(unsigned character) {
  return OnOptionChar(character);
}

CCommandResult CSelectionChangeCommand::OnPointInput(const CFPoint& point) {
  if (m_matched)
    return {};
  CDrawObject* source = PickEditObjectAt(*this, point);
  // A miss or a failed match leaves m_matched false, so the user can click again.
  if (!source || !MatchObjectsTo(source, m_selection))
    return {};
  m_matched = true;
  return CCommandResult(CCommandResult::kDone);
}
