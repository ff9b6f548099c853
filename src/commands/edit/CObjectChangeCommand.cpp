// The picking form of the property change.
#include "commands/edit/CObjectChangeCommand.h"

#include "commands/ObjectPick.h"
#include "config/Warnings.h"
#include "entities/CDrawObject.h"

// The first click picks an object and loads its values, which typed options can then change and
// OnFinish applies. Clicking another object instead switches to matching: that object becomes the
// lasting source in m_matchSource, and its properties are applied at each click rather than at the
// end.
IMPLEMENT_SERIAL(CObjectChangeCommand, CChangeBaseCommand, 1, ClassCategory::plain);

void CObjectChangeCommand::OnFinish() {
  // With a match source set, the changes were already made click by click, and applying the
  // gathered values would override them.
  if (m_picked && !m_matchSource)
    ApplyValuesToObject(m_picked);
  CChangeBaseCommand::OnFinish();
}

void CObjectChangeCommand::OnCancel() {
  // After a match the picked object has given way to its changed copy, so there is no highlight
  // left to take off.
  if (m_picked && !m_matchApplied)
    UnhighlightObject(m_picked);
  CChangeBaseCommand::OnCancel();
}

QString CObjectChangeCommand::GetTitle() const {
  return QStringLiteral("Change entity to:");
}

QString CObjectChangeCommand::GetPrompt() const {
  if (m_step == 0)
    return QStringLiteral("Pick Object to Change> ") + GetInputText();
  if (m_matchApplied)
    return QStringLiteral("Pick Object to Change - ESC to complete> ");
  const QString pending = GetPendingPrompt();
  return pending.isEmpty() ? GetOptionPrompt(true) : pending;
}

QString CObjectChangeCommand::GetOptionLine() const {
  if (m_step == 0)
    return CChangeBaseCommand::GetOptionLine();
  const QString pending = GetPendingOptionLine();
  if (!pending.isEmpty())
    return pending;
  if (m_matchSource)
    return QStringLiteral("[ESC]=complete");
  return QStringLiteral("[RET]=accept -  [Hint]: Click any object to match its properties");
}

bool CObjectChangeCommand::OnTextInput(const QString& text) {
  if (m_step == 0)
    return CChangeBaseCommand::OnTextInput(text);
  return OnOptionText(text, true, false);
}

bool CObjectChangeCommand::OnChar(unsigned character) {
  if (m_step == 0)
    return false;
  return OnOptionChar(character);
}

CCommandResult CObjectChangeCommand::OnPointInput(const CFPoint& point) {
  CDrawObject* object = PickEditObjectAt(*this, point);
  if (m_step == 0) {
    if (!object) {
      ShowObjectNotFoundWarning();
      return {};
    }
    m_picked = object;
    HighlightObject(object);
    GatherValuesFromObject(object);
    SetStep(1);
    return {};
  }
  if (!object || object == m_picked) {
    ShowObjectNotFoundWarning();
    return {};
  }
  // Clicking A, B and C in turn gives A the properties of B, then C those of B; the source stays
  // the same from then on.
  if (!m_matchSource)
    m_matchSource = object;
  else
    m_picked = object;
  // The picked object is replaced by its changed copy; further clicks change the objects clicked.
  MatchObjectTo(m_matchSource, m_picked);
  m_matchApplied = true;
  return {};
}
