// The selection stretch.
#include "commands/edit/CSelectionStretchCommand.h"

#include "commands/CommandView.h"
#include "entities/CDrawObject.h"

#include <algorithm>

IMPLEMENT_SERIAL(CSelectionStretchCommand, CCommand, 1, ClassCategory::plain);

bool CSelectionStretchCommand::Start() {
  // Nothing selected: the command ends at once with its message.
  return !GetSelectedObjects(m_selection, true);
}

void CSelectionStretchCommand::ReleaseSelection() {
  EraseRubberBand();
  UnhighlightObjects(m_selection);
  if (CommandView* view = GetCommandView(); view && !m_selection.IsEmpty())
    view->RedrawObjects(m_selection);
  m_ghosted = false;
}

void CSelectionStretchCommand::OnCancel() {
  ReleaseSelection();
  CCommand::OnCancel();
}

void CSelectionStretchCommand::OnFinish() {
  ReleaseSelection();
  CCommand::OnFinish();
}

QString CSelectionStretchCommand::GetPrompt() const {
  static const QString kPrompts[] = {
      QStringLiteral("Select first corner of window> "), QStringLiteral("Select opposite corner of window> "),
      QStringLiteral("Select starting point> "), QStringLiteral("Select offset point> ")};
  return kPrompts[std::min(GetStep(), 3)] + GetInputText();
}

void CSelectionStretchCommand::KeepTouching() {
  CDrawObjectPtrArray kept;
  CDrawObjectPtrArray dropped;
  for (CDrawObject* object : m_selection)
    (object->AnyVertexInRect(m_windowRect) ? kept : dropped).Add(object);
  if (!dropped.IsEmpty()) {
    UnhighlightObjects(dropped);
    if (CommandView* view = GetCommandView())
      view->RedrawObjects(dropped);
  }
  m_selection = kept;
}

void CSelectionStretchCommand::ShowWindowPreview() {
  ShowStretchPreview(
      [this](CDrawObject& copy, const CFTransform& move) { copy.StretchInRect(move, m_windowRect); });
}

void CSelectionStretchCommand::EraseRubberBand() {
  if (m_rectShown) {
    DrawRubberRect(m_firstCorner, m_oppositeCorner);
    m_rectShown = false;
  }
  EraseStretchPreview();
}

CCommandResult CSelectionStretchCommand::OnPointInput(const CFPoint& point) {
  switch (GetStep()) {
    case 0:
      m_firstCorner = m_oppositeCorner = point;
      DrawRubberRect(m_firstCorner, m_oppositeCorner);
      m_rectShown = true;
      NextStep();
      return {};
    case 1:
      EraseRubberBand();
      m_oppositeCorner = point;
      m_windowRect = CFRect(m_firstCorner, m_oppositeCorner);
      // A window that keeps nothing goes on and changes nothing.
      KeepTouching();
      NextStep();
      return {};
    case 2:
      TakeStartingPoint(point);
      return {};
    default:
      break;
  }
  CommitStretch(
      point, [this](CDrawObject& copy, const CFTransform& move) { copy.StretchInRect(move, m_windowRect); },
      true);
  return CCommandResult(CCommandResult::kDone);
}

void CSelectionStretchCommand::OnMouseMove(unsigned /*flags*/, const CFPoint& point) {
  if (GetStep() == 1) {
    EraseRubberBand();
    m_oppositeCorner = point;
    DrawRubberRect(m_firstCorner, m_oppositeCorner);
    m_rectShown = true;
  } else if (GetStep() >= 3) {
    m_offsetPoint = point;
    ShowWindowPreview();
  }
}
