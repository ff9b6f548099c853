// The pan commands over the view's world window.
#include "display/ui/PanCommands.h"

#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "commands/CommandView.h"
#include "display/ViewWindow.h"
#include "display/ui/ZoomCommands.h"
#include "platform/RuntimeClass.h"
#include "util/CommandIds.h"

IMPLEMENT_SERIAL(CPanCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CPanLineCommand, CCommand, 1, ClassCategory::plain);

namespace {

// The window of the same size moved by the offset.
void MoveWindow(ViewWindow& view, double dx, double dy) {
  CFRect window = view.GetWorldWindow();
  window.left += dx;
  window.right += dx;
  window.bottom += dy;
  window.top += dy;
  view.SetWorldWindow(window, ViewWindow::kRepaint);
}

}  // namespace

QString CPanCommand::GetTitle() const {
  return QStringLiteral("Pan");
}

QString CPanCommand::GetPrompt() const {
  return QStringLiteral("Set center of view> ") + GetInputText();
}

CCommandResult CPanCommand::OnPointInput(const CFPoint& point) {
  if (ViewWindow* view = GetViewWindow(*this)) {
    const CFPoint centre = view->GetWorldWindow().CenterPoint();
    MoveWindow(*view, point.x - centre.x, point.y - centre.y);
  }
  return CCommandResult(CCommandResult::kDone);
}

QString CPanLineCommand::GetTitle() const {
  return QStringLiteral("Pan Line");
}

QString CPanLineCommand::GetPrompt() const {
  if (m_step == 0)
    return QStringLiteral("Enter start point> ") + GetInputText();
  if (m_step == 1)
    return QStringLiteral("Enter offset point> ") + GetInputText();
  return {};
}

void CPanLineCommand::OnCancel() {
  EraseRubberBand();
  CCommand::OnCancel();
}

void CPanLineCommand::EraseRubberBand() {
  if (m_lineDrawn)
    DrawRubberLine(m_start, m_moving);
  m_lineDrawn = false;
}

void CPanLineCommand::OnMouseMove(unsigned /*flags*/, const CFPoint& point) {
  if (m_step != 1)
    return;
  EraseRubberBand();
  m_moving = point;
  DrawRubberLine(m_start, m_moving);
  m_lineDrawn = true;
}

CCommandResult CPanLineCommand::OnPointInput(const CFPoint& point) {
  if (m_step == 0) {
    m_start = m_moving = point;
    // Relative entry at the offset step measures from the start point; a
    // nested pan leaves the command below its last point.
    if (!GetParentCommand()) {
      if (CommandView* view = GetCommandView())
        view->SetCursorPoint(point, true);
    }
    DrawRubberLine(m_start, m_moving);
    m_lineDrawn = true;
    SetStep(1);
    return {};
  }
  EraseRubberBand();
  // The drawing point that was at the start point is now at the offset point.
  if (ViewWindow* view = GetViewWindow(*this))
    MoveWindow(*view, m_start.x - point.x, m_start.y - point.y);
  return CCommandResult(CCommandResult::kDone);
}

constexpr CommandRow kPanCommandsRows[] = {
    {"PA", CommandIds::kPA, RUNTIME_CLASS(CPanCommand), "Pan", "Zooms"},
    {"PN", CommandIds::kPN, RUNTIME_CLASS(CPanLineCommand), "Pan Line", "Zooms", 6},
};
COMMAND_FAMILY(PanCommands, CommandSet::kMain, kPanCommandsRows)
