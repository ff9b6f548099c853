// The selection copy: starting point, offset or span point, number of copies.
#include "commands/edit/CSelectionCopyCommand.h"

#include "app/DrawingDocument.h"
#include "entities/CDrawObject.h"

// Routes points, mouse moves and text by m_step: 0 takes the origin, 1 the offset or span point, 2
// the number of copies. The base class helpers do the work of each step. FinishCopies is called
// from OnFinish and not from OnCancel, so a cancelled command skips it.
IMPLEMENT_SERIAL(CSelectionCopyCommand, CCopyBaseCommand, 1, ClassCategory::plain);

namespace {

constexpr char16_t kCopyEscapeChar = 27;

}  // namespace

CSelectionCopyCommand::~CSelectionCopyCommand() = default;

bool CSelectionCopyCommand::Start() {
  CCopyBaseCommand::Start();
  // With nothing selected the command stops here, before any extents are measured.
  if (!GetSelectedObjects(m_selection))
    return true;
  m_extents = DrawingDocument::GetObjectsExtents(m_selection);
  return false;
}

QString CSelectionCopyCommand::GetTitle() const {
  return QStringLiteral("Copy");
}

QString CSelectionCopyCommand::GetPrompt() const {
  QString prompt;
  if (m_step == 0)
    prompt = QStringLiteral("Select starting point> ");
  else if (m_step == 1)
    prompt =
        m_spanMode ? QStringLiteral("Select point of span limit> ") : QStringLiteral("Select offset point> ");
  else
    prompt = QStringLiteral("Enter number of copies (1-99) > ");
  return prompt + GetInputText();
}

CCommandResult CSelectionCopyCommand::OnPointInput(const CFPoint& point) {
  // A click at the count step is not used as a position; it ends the command.
  if (m_step == 0)
    TakeOriginPoint(point);
  else if (m_step == 1)
    TakeOffsetPoint(point);
  else
    EndCommand();
  return {};
}

void CSelectionCopyCommand::OnMouseMove(unsigned /*flags*/, const CFPoint& point) {
  if (m_step == 1)
    TrackOffsetPoint(point);
  else if (m_step == 2)
    TrackCopyCount();
}

void CSelectionCopyCommand::EraseRubberBand() {
  EraseDragPreview();
}

bool CSelectionCopyCommand::OnTextInput(const QString& text) {
  // Tested before the step: at step 2 the escape would otherwise be read as a count and reported
  // as handled.
  if (!text.isEmpty() && text.at(0) == QChar(kCopyEscapeChar))
    return false;  // the processor cancels
  if (m_step < 2)
    return CCopyBaseCommand::OnTextInput(text);
  TakeCopyCountText(text);
  return true;
}

void CSelectionCopyCommand::OnCancel() {
  EraseRubberBand();
  UnhighlightObjects(m_selection);
  CCopyBaseCommand::OnCancel();
}

void CSelectionCopyCommand::OnFinish() {
  FinishCopies();
  UnhighlightObjects(m_selection);
  CCopyBaseCommand::OnFinish();
}
