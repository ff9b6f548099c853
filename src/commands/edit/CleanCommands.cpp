// The drawing and window clean.
#include "commands/edit/CleanCommands.h"

#include "app/DrawingDocument.h"
#include "app/DrawingTransaction.h"
#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "commands/CommandView.h"
#include "commands/edit/DuplicateSearch.h"
#include "components/xref/XRefMgr.h"
#include "config/ValueText.h"
#include "config/Warnings.h"
#include "config/ui/MessageBoxRoutine.h"
#include "drawing/CUndoManager.h"
#include "entities/CDrawObject.h"
#include "entities/DrawObjectArrayUtilities.h"
#include "commands/CMacroProcessor.h"
#include "platform/InputPending.h"
#include "platform/MessageBoxService.h"
#include "platform/RuntimeClass.h"
#include "platform/WaitCursor.h"
#include "util/CommandIds.h"
#include "util/ObjectTypeNames.h"

// Finds objects that duplicate a later object or have collapsed, then erases them or hands them on
// as the macro entity list. The base class holds the shared search, question and erase, and
// m_found carries the hits from one to the next. The drawing clean does everything from Start,
// with an extra question about orphaned xrefs before the duplicates are dealt with. The window
// clean first gathers its objects from two picked corners, drawing a rubber rectangle in between.
// Both draw the highlighted hits before asking, so the user sees what the question is about.
IMPLEMENT_SERIAL(CCleanBaseCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CDrawingCleanCommand, CCleanBaseCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CWindowCleanCommand, CCleanBaseCommand, 1, ClassCategory::plain);

namespace {

const QString kClNothingFound = QStringLiteral("Clean drawing: No duplicate objects found");
const QString kClStopHint = QStringLiteral("[ESC] to Stop and process duplicates so far");

}  // namespace

// ---- the search

bool CCleanBaseCommand::CheckEscapeKey() {
  return InputPending::Instance().IsEscapePending();
}

void CCleanBaseCommand::FindDuplicates(const CDrawObjectPtrArray& objects, CDrawObjectPtrArray& found) {
  // Declared ahead of the search so that it spans the index build and each progress call, where
  // CheckEscapeKey polls for Escape.
  const InputPendingWatch watch;
  const DuplicateSearch search(objects);
  const qsizetype count = objects.GetSize();
  qsizetype reported = -1;
  // FindAll stops when this returns true and still returns the hits so far, which is how Escape
  // leads on to processing a partial result.
  const CDrawObjectPtrArray hits = search.FindAll([&](qsizetype index, qsizetype sofar) {
    const bool stop = CheckEscapeKey();
    UpdatePromptBar(kPromptBar,
                    QString::asprintf("Analyzing drawing, please wait... %lld of %lld, [%lld] duplicates found (%s)",
                                      qlonglong(index), qlonglong(count), qlonglong(sofar),
                                      qPrintable(GetObjectTypeName(objects.GetAt(index)))));
    // Beeps when the count has grown since the last report: counts of 0, 2, 2, 5 beep at the first
    // 2 and at the 5.
    if (sofar != reported && sofar > 0)
      BeepUnlessExpert(0);
    reported = sofar;
    return stop;
  });
  // Highlighting waits until the search is over. The hits are appended, so the total shown below
  // includes whatever found held before the call.
  for (CDrawObject* object : hits.Objects()) {
    object->SetHighlighted(true);
    found.Add(object);
  }
  UpdatePromptBar(kPromptBar,
                  QString::asprintf("Complete - %lld duplicate objects found.", qlonglong(found.GetSize())));
  UpdatePromptBar(kOptionBar, GetOptionLine());
}

bool CCleanBaseCommand::AskRemove(qsizetype count) {
  const QString text = QString::asprintf(
      "Duplicate or zero length objects found: %lld\n\nYes : Remove from Drawing\nNo : Store in Last selected list.",
      qlonglong(count));
  return ShowMessageBox(text, MB_YESNO) == IDYES;
}

void CCleanBaseCommand::EraseFound(const CDrawObjectPtrArray& found) {
  // One transaction around the loop makes a single undo step of all the erasures. The array itself
  // is left intact, so callers can still count and redraw its objects afterwards.
  DrawingTransaction change = BeginChange(kUndoErase);
  for (CDrawObject* object : found.Objects()) {
    object->SetHighlighted(false);
    change.Erase(object);
  }
  change.Commit();
}

// ---- DK

bool CDrawingCleanCommand::Start() {
  // There is nothing to pick or type, so the whole clean runs here.
  Run();
  return true;
}

void CDrawingCleanCommand::Run() {
  DrawingDocument* document = GetDocument();
  if (!document)
    return;
  UpdatePromptBar(kTitleBar, QStringLiteral("Drawing Clean"));
  UpdatePromptBar(kPromptBar, QStringLiteral("Analyzing drawing, please wait..."));
  UpdatePromptBar(kOptionBar, kClStopHint);
  CDrawObjectPtrArray objects;
  std::vector<XRefOrphan> orphans;
  {
    // The inner scope ends the wait cursor before any question is put to the user.
    const WaitCursor wait;
    document->GetEditableObjects(objects, true);
    if (XRefMgr* xrefs = document->GetXRefMgr())
      orphans = xrefs->GetOrphans();
    FindDuplicates(objects, m_found);
  }
  // "!" as the macro's next parameter answers the duplicate question Yes.
  bool ask = true;
  CMacroProcessor& macro = GetMacroProcessor();
  QString parameter;
  if (macro.IsActive() && macro.GetParam(parameter, 0) && parameter == QLatin1String("!")) {
    macro.GetParam(parameter, 1);
    ask = false;
  }
  // Handled before the test for an empty result, so a drawing without duplicates still gets this
  // question. No is the default button.
  if (!orphans.empty()) {
    // Asked inside macros too: a plain box, not the message-box routine.
    const int answer =
        tv::CurrentMessageBoxService().Show(XRefMgr::GetOrphansQuestion(orphans), QString(), MB_YESNO | MB_DEFBUTTON2);
    if (answer == IDYES && document->GetXRefMgr()) {
      document->GetXRefMgr()->RemoveOrphans(orphans);
      document->SetModifiedFlag(true);
    }
  }
  if (m_found.IsEmpty()) {
    ShowNotFoundWarning(kClNothingFound);
    return;
  }
  if (CommandView* view = GetCommandView())
    view->DrawObjects(m_found);
  // With "!" given, ask is false and the short circuit skips the box altogether.
  if (!ask || AskRemove(m_found.GetSize())) {
    EraseFound(m_found);
    macro.SetValueInt(int(m_found.GetSize()));
  } else {
    SetMacroEntityList(m_found);
  }
  // EraseFound has already cleared the highlight after a Yes; this covers the No branch, so that
  // the redraw below shows the kept objects plain.
  for (CDrawObject* object : m_found.Objects())
    object->SetHighlighted(false);
  if (CommandView* view = GetCommandView())
    view->RedrawObjects(m_found);
}

// ---- WK

QString CWindowCleanCommand::GetPrompt() const {
  return (GetStep() == 0 ? QStringLiteral("Select first corner of window> ")
                         : QStringLiteral("Select opposite corner of window> ")) +
         GetInputText();
}

// Drawing the same rectangle a second time removes it. This works while m_first and m_corner are
// those it was drawn with, so call this before changing either; m_shown keeps a second call from
// drawing it again.
void CWindowCleanCommand::EraseRubberBand() {
  if (GetStep() == 1 && m_shown) {
    DrawRubberRect(m_first, m_corner);
    m_shown = false;
  }
}

void CWindowCleanCommand::OnCancel() {
  EraseRubberBand();
  ClearMacroEntityLists();
  CCleanBaseCommand::OnCancel();
}

void CWindowCleanCommand::OnMouseMove(unsigned /*flags*/, const CFPoint& point) {
  if (GetStep() != 1)
    return;
  // The old rectangle has to go before m_corner is overwritten, or its position would be lost and
  // it would stay on the screen.
  EraseRubberBand();
  m_corner = point;
  DrawRubberRect(m_first, m_corner);
  m_shown = true;
}

// The first point anchors the rectangle and moves to the next step; the second runs the selection,
// search and question and ends the command.
CCommandResult CWindowCleanCommand::OnPointInput(const CFPoint& point) {
  if (GetStep() == 0) {
    m_first = m_corner = point;
    NextStep();
    DrawRubberRect(m_first, m_corner);
    m_shown = true;
    return {};
  }
  EraseRubberBand();
  {
    const WaitCursor wait;
    // Without a view nothing is selected, and the command ends with the warning for an empty
    // window.
    if (CommandView* view = GetCommandView())
      view->SelectInRect(CFRect(m_first, point), false, m_inside);
    ApplySelectionFilter(m_inside, false, false, GetCommandId());
  }
  if (m_inside.IsEmpty()) {
    ShowNotFoundWarning(QStringLiteral("No Objects are Selected"));
    return CCommandResult(CCommandResult::kDone);
  }
  UpdatePromptBar(kPromptBar, QStringLiteral("Analyzing drawing, please wait..."));
  UpdatePromptBar(kOptionBar, kClStopHint);
  {
    const WaitCursor wait;
    FindDuplicates(m_inside, m_found);
  }
  if (m_found.IsEmpty()) {
    ShowNotFoundWarning(kClNothingFound);
    return CCommandResult(CCommandResult::kDone);
  }
  if (CommandView* view = GetCommandView())
    view->DrawObjects(m_found);
  // Unlike the drawing clean, this one reads no macro parameter and puts the question each time.
  if (AskRemove(m_found.GetSize())) {
    EraseFound(m_found);
  } else {
    SetMacroEntityList(m_found);
    if (CommandView* view = GetCommandView())
      view->RedrawObjects(m_found);
  }
  return CCommandResult(CCommandResult::kDone);
}

namespace {

constexpr CommandRow kCleanCommandsRows[] = {
    {"DK", CommandIds::kDK, RUNTIME_CLASS(CDrawingCleanCommand), "Drawing Clean", "Utility", 0},
    {"WK", CommandIds::kWK, RUNTIME_CLASS(CWindowCleanCommand), "Window Clean", "Utility", 0},
};

}  // namespace

COMMAND_FAMILY(CleanCommands, CommandSet::kMain, kCleanCommandsRows)
