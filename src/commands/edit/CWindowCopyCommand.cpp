// The window copy: a window, a starting point, an offset (or span) point and
// the number of copies, with the copy base's count, span and preview boxes.
#include "commands/edit/CWindowCopyCommand.h"

#include "app/CVantroDoc.h"
#include "commands/CommandView.h"
#include "config/Warnings.h"
#include "entities/CDrawObject.h"
#include "entities/DrawObjectArrayUtilities.h"
#include "macro/CMacroProcessor.h"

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

void CWindowCopyCommand::DrawWindowRect() {
  DrawRubberRect(m_firstCorner, m_oppositeCorner);
  m_windowShown = !m_windowShown;
}

void CWindowCopyCommand::EraseWindowRect() {
  if (m_windowShown)
    DrawWindowRect();
}

bool CWindowCopyCommand::TakeWindow(const CFPoint& point) {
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
  m_extents = CVantroDoc::GetObjectsExtents(m_selection);
  return true;
}

CCommandResult CWindowCopyCommand::OnPointInput(const CFPoint& point) {
  switch (m_step) {
    case 0:
      m_firstCorner = m_oppositeCorner = point;
      DrawWindowRect();
      NextStep();
      return {};
    case 1:
      if (!TakeWindow(point))
        return CCommandResult(CCommandResult::kDone);
      NextStep();
      return {};
    case 2:
      m_origin = m_offsetPoint = point;
      m_mode = kModeOrigin;
      m_wheelHint = m_spanHint = true;
      m_dragImageShown = false;
      m_dragImageStale = true;
      NextStep();
      return {};
    case 3:
      EraseRubberBand();
      m_offsetPoint = m_spanPoint = point;
      m_mode = kModeOffset;
      m_spanHint = false;
      if (m_copiesSetByWheel) {
        // The count is known already: the copies are made at once.
        GetMacroProcessor().SetValueInt(m_copies);
        EndCommand();
        return {};
      }
      if (m_spanMode)
        ComputeSpan();
      NextStep();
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
  if (m_step == 3) {
    EraseRubberBand();
    m_offsetPoint = point;
    if (m_spanMode)
      m_spanPoint = point;
    ShowSelectionDragImage(point);
    DrawCopyBoxes(m_origin, m_offsetPoint, false);
    ShowCopyStatus();
    DrawRubberLine(m_origin, point);
    return;
  }
  if (m_step == 4 && m_copies > 1) {
    // The count may change by wheel while it is asked for.
    EraseCopyBoxes();
    if (m_spanMode)
      ComputeSpan();
    DrawCopyBoxes(m_origin, m_offsetPoint, m_spanMode);
  }
}

void CWindowCopyCommand::EraseRubberBand() {
  EraseWindowRect();
  EraseDragPreview();
}

bool CWindowCopyCommand::OnTextInput(const QString& text) {
  if (!text.isEmpty() && text.at(0) == QChar(kWindowCopyEscapeChar))
    return false;  // the processor cancels
  if (m_step < 4)
    return CCopyBaseCommand::OnTextInput(text);
  QString typed = text;
  if (BeginTextInput(typed) != 0 && GetIntInput(typed, m_copies) == 0)
    return true;  // not a number: the step stays
  GetMacroProcessor().SetValueInt(m_copies);
  EndCommand();
  return true;
}

void CWindowCopyCommand::OnCancel() {
  EraseRubberBand();
  CCopyBaseCommand::OnCancel();
}

void CWindowCopyCommand::OnFinish() {
  // Ended before the offset was given (another command took over): nothing to copy.
  if (m_mode == kModeOffset && !m_made)
    MakeCopies();
  CCopyBaseCommand::OnFinish();
}

void CWindowCopyCommand::MakeCopies() {
  EraseRubberBand();
  m_made = true;
  if (m_spanMode)
    ComputeSpan();
  const CFPoint step(m_offsetPoint.x - m_origin.x, m_offsetPoint.y - m_origin.y);
  std::vector<CFTransform> transforms;
  for (int i = 1; i <= m_copies; ++i) {
    m_offsetPoint = CFPoint(m_origin.x + i * step.x, m_origin.y + i * step.y);
    BuildTranslation();
    transforms.push_back(m_transform);
  }
  CommitCopies(transforms);
}
