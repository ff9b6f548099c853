// The quick select command and its row.
#include "commands/CQuickSelectCommand.h"

#include "app/DrawingDocument.h"
#include "commands/CSelectionSet.h"
#include "commands/CommandRows.h"
#include "commands/CommandView.h"
#include "entities/DrawObjectArray.h"
#include "platform/RuntimeClass.h"
#include "util/CommandIds.h"

IMPLEMENT_SERIAL(CQuickSelectCommand, CCommand, 1, ClassCategory::plain);

QString CQuickSelectCommand::GetTitle() const {
  return QStringLiteral("Quick Select");
}

QString CQuickSelectCommand::GetPrompt() const {
  return QStringLiteral("Pick objects, then a command> ");
}

// A click with no command view is dropped, and the default result is returned either way, so the
// command stays ready for the next pick.
CCommandResult CQuickSelectCommand::OnPointInput(const CFPoint& point) {
  if (CommandView* view = GetCommandView())
    view->PickToggle(point, GetCommandId());
  return {};
}

void CQuickSelectCommand::OnCancel() {
  // SetEndedByMenu has to be called before the cancel arrives, because the highlight marks are the
  // selection itself and unhighlighting here would lose it.
  if (!m_endedByMenu)
    UnhighlightAllObjects();
  CCommand::OnCancel();
}

int CQuickSelectCommand::ReselectPrevious() {
  DrawingDocument* document = GetDocument();
  if (!document)
    return 0;
  CDrawObjectPtrArray selected;
  // The selection set puts the marks back; the loop below only draws them. An object that cannot
  // be drawn highlighted still stays selected and counted.
  const int count = GetSelectionSet().SelectPrevious(document->GetCurrentObjectArray(), selected);
  for (CDrawObject* object : selected.Objects()) {
    if (IsHighlightDrawable(object))
      DrawObjectHighlighted(object);
  }
  return count;
}

namespace {

constexpr CommandRow kQuickSelectCommandRows[] = {
    {"QS", CommandIds::kQS, RUNTIME_CLASS(CQuickSelectCommand), "Quick Select", "Selection", 6},
};

}  // namespace

COMMAND_FAMILY(QuickSelectCommand, CommandSet::kMain, kQuickSelectCommandRows)
