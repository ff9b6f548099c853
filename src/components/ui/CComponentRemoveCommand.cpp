/*
 * Asks for a component name, highlights the placements found in the current tab and deletes
 * component and placements once the user agrees. Text input fills m_name and moves on to the
 * question step, where OnChar either sets m_confirmed and ends the command or posts a cancel. The
 * deletion waits for OnFinish, which acts only on a confirmed, non-empty name. RemoveComponent is
 * static and gets document, name and view as arguments, so it needs no running command.
 */
#include "components/ui/CComponentRemoveCommand.h"

#include "app/CDrawingTabs.h"
#include "app/DrawingDocument.h"
#include "app/DrawingTransaction.h"
#include "commands/CommandView.h"
#include "components/CComponentPlace.h"
#include "components/ui/ComponentNames.h"
#include "config/Settings.h"
#include "drawing/CUndoManager.h"
#include "commands/CMacroProcessor.h"

IMPLEMENT_SERIAL(CComponentRemoveCommand, CCommand, 1, ClassCategory::plain);

namespace {

constexpr unsigned kRemoveEscapeKey = 27;
constexpr unsigned kRemoveEnterKey = 13;

}  // namespace

QString CComponentRemoveCommand::GetPrompt() const {
  if (GetStep() == kNameStep)
    return QStringLiteral("Enter Component to Remove > ") + GetInputText();
  return QStringLiteral("Remove.%1.from.the.drawing.permanently?.( [Y]es__/ __[N]o )").arg(m_name);
}

bool CComponentRemoveCommand::OnChar(unsigned character) {
  // False leaves the key to the caller: every key of the name step, and Escape at either step. At
  // the question, any key other than Y or Enter cancels.
  if (GetStep() != kQuestionStep || character == kRemoveEscapeKey)
    return false;
  const QChar key = QChar(char16_t(character)).toUpper();
  if (character == kRemoveEnterKey || key == QLatin1Char('Y')) {
    m_confirmed = true;
    EndCommand();
  } else {
    PostCancelCommand();
  }
  return true;
}

bool CComponentRemoveCommand::OnTextInput(const QString& text) {
  if (IsSingleCharText(text, QChar(char16_t(kRemoveEscapeKey))))
    return false;
  if (GetStep() != kNameStep)
    return true;
  QString typed = text;
  if (BeginTextInput(typed) == 0 || typed.trimmed().isEmpty())
    return true;
  QString value;
  if (GetNameInput(typed.trimmed(), value) == 0)
    return true;
  m_name = value.trimmed().toUpper();
  HighlightPlacements(true);
  SetStep(kQuestionStep);
  // A macro removes without the question.
  if (GetMacroProcessor().IsActive()) {
    m_confirmed = true;
    EndCommand();
  }
  return true;
}

// Looks only at the current tab, so placements in other tabs are removed later without having been
// highlighted. Switching off redraws the same placements normally.
void CComponentRemoveCommand::HighlightPlacements(bool on) {
  DrawingDocument* document = GetDocument();
  CommandView* view = GetCommandView();
  if (m_name.isEmpty() || !document || !view)
    return;
  CDrawObjectPtrArray placements;
  for (const auto& object : document->GetCurrentObjectArray()) {
    if (!object->IsErased() && IsPlacementNamed(*object, m_name))
      placements.Add(object.get());
  }
  if (on)
    view->DrawObjectsHighlighted(placements, GetSettingValues()->HighlightColor);
  else
    view->RedrawObjects(placements);
}

void CComponentRemoveCommand::OnCancel() {
  // When the cancel comes before a name was accepted, m_name is empty and this does nothing.
  HighlightPlacements(false);
  CCommand::OnCancel();
}

void CComponentRemoveCommand::OnFinish() {
  if (m_confirmed && !m_name.isEmpty())
    if (DrawingDocument* document = GetDocument())
      RemoveComponent(*document, m_name, GetCommandView());
  CCommand::OnFinish();
}

bool CComponentRemoveCommand::RemoveComponent(DrawingDocument& document, const QString& name,
                                              CommandView* view) {
  // The current tab's placements go for good; those of other tabs stay as
  // discarded objects, neither drawn nor saved: one transaction per tab.
  CDrawObjectPtrArray current;
  CDrawingTabs& tabs = document.GetDrawingTabs();
  const CDrawObjectArray& currentArray = document.GetCurrentObjectArray();
  bool anyPlacement = false;
  for (int tab = 0; tab < tabs.GetCount(); ++tab) {
    if (!tabs.IsDrawingTab(tab) && !tabs.IsLayoutTab(tab))
      continue;
    const CDrawObjectArray& objects = tabs.GetObjectArray(tab);
    // The current tab is recognised by the address of its array and left for the loop below,
    // because its placements are removed instead of discarded.
    if (&objects == &currentArray)
      continue;
    CDrawObjectPtrArray placements;
    for (const auto& object : objects) {
      if (IsPlacementNamed(*object, name))
        placements.Add(object.get());
    }
    if (placements.IsEmpty())
      continue;
    DrawingTransaction discard(document, kUndoErase);
    discard.Discard(placements);
    discard.Commit();
    anyPlacement = true;
  }
  // Erased placements are collected too, unlike in HighlightPlacements; only the list handed to
  // the view leaves them out.
  for (const auto& object : currentArray) {
    if (IsPlacementNamed(*object, name))
      current.Add(object.get());
  }
  anyPlacement = anyPlacement || !current.IsEmpty();
  // No transaction has been committed if this returns false. A definition without placements still
  // goes on to be deleted.
  if (!anyPlacement && !document.HasComponentDefinition(name))
    return false;
  if (view) {
    CDrawObjectPtrArray shown;
    for (CDrawObject* object : current)
      if (!object->IsErased())
        shown.Add(object);
    view->EraseObjects(shown);
  }
  // The list holds raw pointers, so the view has to be done with them before Remove takes the
  // objects out of the document.
  DrawingTransaction change = DrawingTransaction(document, kUndoErase);
  change.Remove(current);
  change.Commit();
  if (LastComponentName() == name)
    LastComponentName().clear();
  // Comes after the commits, so that no undo step can bring back a placement whose definition is
  // deleted next.
  document.GetUndoManager().Reset(true);
  document.DeleteComponentDefinition(name);
  document.SetModifiedFlag(true);
  document.InvalidateExtents();
  GetMacroProcessor().ClearEntityLists();
  return true;
}
