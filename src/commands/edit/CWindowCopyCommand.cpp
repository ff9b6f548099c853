// The window copy: a window, a starting point, an offset (or span) point and
// the number of copies, with the copy base's count, span and preview boxes.
#include "commands/edit/CWindowCopyCommand.h"

#include "app/DrawingDocument.h"
#include "commands/CommandView.h"
#include "config/Warnings.h"
#include "entities/CDrawObject.h"
#include "entities/DrawObjectArrayUtilities.h"

// Copies the objects inside a window in steps counted by m_step: two window corners, starting
// point, offset or span point, then number of copies. Points drive steps 0 to 3; at step 4 typed
// text is the copy count and a further point just ends the command. The copying itself is left to
// OnFinish, so OnCancel only has to take down what was drawn. The window rectangle is toggled on
// screen, with m_windowShown recording whether it is there.
IMPLEMENT_SERIAL(CWindowCopyCommand, CCopyBaseCommand, 1, ClassCategory::plain);

namespace {

constexpr char16_t kWindowCopyEscapeChar = 27;

}  // namespace

CWindowCopyCommand::~CWindowCopyCommand() = default;

QString CWindowCopyCommand::GetPrompt() const {
  QString prompt;
  switch (m_step) {
    case 0:
      prompt = QStringLiteral("Select first corner of window> ");
      break;
    case 1:
      prompt = QStringLiteral("Select opposite corner of window> ");
      break;
    case 2:
      prompt = QStringLiteral("Select starting point> ");
      break;
    case 3:
      prompt = m_spanMode ? QStringLiteral("Select point of span limit> ")
                          : QStringLiteral("Select offset point> ");
      break;
    default:
      prompt = QStringLiteral("Enter number of copies (1-99) > ");
      break;
  }
  return prompt + GetInputText();
}

// The flag flips with each draw, so the corners may change only while the rectangle is off the
// screen. Changing them in between would leave the old outline standing.
void CWindowCopyCommand::DrawWindowRect() {
  DrawRubberRect(m_firstCorner, m_oppositeCorner);
  m_windowShown = !m_windowShown;
}

void CWindowCopyCommand::EraseWindowRect() {
  if (m_windowShown)
    DrawWindowRect();
}

bool CWindowCopyCommand::TakeWindow(const CFPoint& point) {
  // Must come before the corner changes, because erasing redraws the rectangle with the corners it
  // was drawn with.
  EraseWindowRect();
  m_oppositeCorner = point;
  m_mode = kModeWindow;
  m_selection.RemoveAll();
  if (CommandView* view = GetCommandView())
    view->SelectInRect(CFRect(m_firstCorner, m_oppositeCorner), false, m_selection);
  ApplySelectionFilter(m_selection, false, false, GetCommandId());
  if (m_selection.IsEmpty()) {
    ShowNotFoundWarning(QStringLiteral("No Objects are Selected"));
    return false;
  }
  m_extents = DrawingDocument::GetObjectsExtents(m_selection);
  return true;
}

CCommandResult CWindowCopyCommand::OnPointInput(const CFPoint& point) {
  switch (m_step) {
    case 0:
      // Both corners start at the same point, so a rectangle of no size is on record and the first
      // mouse move has a matching one to erase.
      m_firstCorner = m_oppositeCorner = point;
      DrawWindowRect();
      NextStep();
      return {};
    case 1:
      // A window that yields no objects ends the command here, before a starting point is asked
      // for.
      if (!TakeWindow(point))
        return CCommandResult(CCommandResult::kDone);
      NextStep();
      return {};
    case 2:
      TakeOriginPoint(point);
      return {};
    case 3:
      m_spanHint = false;
      TakeOffsetPoint(point);
      return {};
    default:
      EndCommand();
      return {};
  }
}

void CWindowCopyCommand::OnMouseMove(unsigned /*flags*/, const CFPoint& point) {
  if (m_step == 1) {
    EraseWindowRect();
    m_oppositeCorner = point;
    DrawWindowRect();
    return;
  }
  if (m_step == 3)
    TrackOffsetPoint(point);
  else if (m_step == 4)
    TrackCopyCount();
}

void CWindowCopyCommand::EraseRubberBand() {
  EraseWindowRect();
  EraseDragPreview();
}

bool CWindowCopyCommand::OnTextInput(const QString& text) {
  if (!text.isEmpty() && text.at(0) == QChar(kWindowCopyEscapeChar))
    return false;  // the processor cancels
  // Up to the offset step, text goes to the copy base; from step 4 it is read as the number of
  // copies.
  if (m_step < 4)
    return CCopyBaseCommand::OnTextInput(text);
  TakeCopyCountText(text);
  return true;
}

void CWindowCopyCommand::OnCancel() {
  EraseRubberBand();
  CCopyBaseCommand::OnCancel();
}

void CWindowCopyCommand::OnFinish() {
  FinishCopies();
  CCopyBaseCommand::OnFinish();
}
