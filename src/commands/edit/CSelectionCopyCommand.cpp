// The selection copy: starting point, offset or span point, number of copies.
#include "commands/edit/CSelectionCopyCommand.h"

#include "app/CVantroDoc.h"
#include "entities/CDrawObject.h"
#include "macro/CMacroProcessor.h"

IMPLEMENT_SERIAL(CSelectionCopyCommand, CCopyBaseCommand, 1, ClassCategory::plain);

namespace {

constexpr char16_t kCopyEscapeChar = 27;

}  // namespace

CSelectionCopyCommand::~CSelectionCopyCommand() = default;

bool CSelectionCopyCommand::Start() {
  CCopyBaseCommand::Start();
  if (!GetSelectedObjects(m_selection))
    return true;
  m_extents = CVantroDoc::GetObjectsExtents(m_selection);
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
  if (m_step == 0) {
    m_origin = m_offsetPoint = point;
    m_mode = kModeOrigin;
    m_wheelHint = m_spanHint = true;
    m_dragImageShown = false;
    m_dragImageStale = true;
    NextStep();
    return {};
  }
  if (m_step == 1) {
    EraseRubberBand();
    m_offsetPoint = m_spanPoint = point;
    m_mode = kModeOffset;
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
  }
  EndCommand();
  return {};
}

void CSelectionCopyCommand::OnMouseMove(unsigned /*flags*/, const CFPoint& point) {
  if (m_step == 1) {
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
  if (m_step == 2 && m_copies > 1) {
    // The count may change by wheel while it is asked for.
    EraseCopyBoxes();
    if (m_spanMode)
      ComputeSpan();
    DrawCopyBoxes(m_origin, m_offsetPoint, m_spanMode);
  }
}

void CSelectionCopyCommand::EraseRubberBand() {
  EraseDragPreview();
}

bool CSelectionCopyCommand::OnTextInput(const QString& text) {
  if (!text.isEmpty() && text.at(0) == QChar(kCopyEscapeChar))
    return false;  // the processor cancels
  if (m_step < 2)
    return CCopyBaseCommand::OnTextInput(text);
  QString typed = text;
  if (BeginTextInput(typed) != 0 && GetIntInput(typed, m_copies) == 0)
    return true;  // not a number: the step stays
  GetMacroProcessor().SetValueInt(m_copies);
  EndCommand();
  return true;
}

void CSelectionCopyCommand::OnCancel() {
  EraseRubberBand();
  UnhighlightObjects(m_selection);
  CCopyBaseCommand::OnCancel();
}

void CSelectionCopyCommand::OnFinish() {
  // Ended before the offset was given (another command took over): nothing to copy.
  if (m_mode == kModeOffset && !m_made)
    MakeCopies();
  UnhighlightObjects(m_selection);
  CCopyBaseCommand::OnFinish();
}

void CSelectionCopyCommand::MakeCopies() {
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
