// The fence stretch.
#include "commands/edit/CFenceStretchCommand.h"

#include "commands/CommandView.h"
#include "entities/CDrawObject.h"
#include "entities/CLayerTable.h"

#include <algorithm>

IMPLEMENT_SERIAL(CFenceStretchCommand, CCommand, 1, ClassCategory::plain);

// Steps past 3 reuse the last prompt, which keeps the index inside the four-entry table.
QString CFenceStretchCommand::GetPrompt() const {
  static const QString kFencePrompts[] = {
      QStringLiteral("Place first side of crossing polygon > "), QStringLiteral("Place next side > "),
      QStringLiteral("Select starting point> "), QStringLiteral("Select offset point> ")};
  return kFencePrompts[std::min(GetStep(), 3)] + GetInputText();
}

QString CFenceStretchCommand::GetOptionLine() const {
  if (GetStep() == 1)
    return QStringLiteral("<RET> or <PU> to accept selection - <ESC> to cancel");
  return {};
}

// Draws the sides between neighbouring vertices, then the one that closes the polygon. With only
// two points that closing side would retrace the single edge and, the drawing being exclusive-or,
// wipe it out, so it waits for a third point.
void CFenceStretchCommand::DrawFence() {
  for (size_t i = 1; i < m_fence.size(); ++i)
    DrawRubberLine(m_fence[i - 1], m_fence[i]);
  if (m_fence.size() >= 3)
    DrawRubberLine(m_fence.back(), m_fence.front());
}

// Must run before m_fence changes: the fence is erased by drawing it again over the same points,
// and m_fenceShown keeps a call with nothing on screen from drawing it instead.
void CFenceStretchCommand::EraseRubberBand() {
  if (m_fenceShown) {
    DrawFence();
    m_fenceShown = false;
  }
  EraseStretchPreview();
}

void CFenceStretchCommand::OnCancel() {
  EraseRubberBand();
  if (m_ghosted) {
    if (CommandView* view = GetCommandView(); view && !m_selection.IsEmpty())
      view->RedrawObjects(m_selection);
    m_ghosted = false;
  }
  CCommand::OnCancel();
}

void CFenceStretchCommand::CloseFence() {
  EraseRubberBand();
  if (m_fence.empty())
    return;
  // Drops the vertex that follows the cursor: clicks at A, B and C are held as A, B, C, C and
  // close to A, B, C.
  m_fence.pop_back();
  CDrawObjectPtrArray found;
  if (CommandView* view = GetCommandView())
    view->SelectInPolygon(m_fence, true, found);
  const CLayerTable* layers = GetLayerTable();
  const unsigned id = GetCommandId();
  for (CDrawObject* object : found) {
    const int layer = object->GetLayer();
    // Objects on layers locked or protected for this command id are left out; without a layer
    // table everything found is taken.
    if (!layers || (!layers->IsLockedFor(layer, id) && !layers->IsProtectedFor(layer, id)))
      m_selection.Add(object);
  }
  // An empty selection goes on and changes nothing.
  SetStep(2);
}

bool CFenceStretchCommand::OnTextInput(const QString& text) {
  // Enter on an empty command line closes the fence.
  if (GetStep() == 1 && text.isEmpty()) {
    CloseFence();
    OnEndResumeMacro();
    return true;
  }
  return CCommand::OnTextInput(text);
}

void CFenceStretchCommand::ShowFencePreview() {
  ShowStretchPreview(
      [this](CDrawObject& copy, const CFTransform& move) { copy.StretchInPolygon(move, m_fence); });
}

CCommandResult CFenceStretchCommand::OnPointInput(const CFPoint& point) {
  switch (GetStep()) {
    case 0:
      // The second point is the rubber vertex that follows the cursor.
      m_fence = {point, point};
      DrawFence();
      m_fenceShown = true;
      NextStep();
      return {};
    case 1:
      EraseRubberBand();
      m_fence.back() = point;
      // The click fixes the old rubber vertex, and a new one starts on the same spot for the next
      // side.
      m_fence.push_back(point);
      DrawFence();
      m_fenceShown = true;
      return {};
    case 2:
      TakeStartingPoint(point);
      return {};
    default:
      break;
  }
  // Uses the same StretchInPolygon call as the preview, so both move vertices by the same fence.
  CommitStretch(
      point, [this](CDrawObject& copy, const CFTransform& move) { copy.StretchInPolygon(move, m_fence); },
      false);
  m_ghosted = false;
  return CCommandResult(CCommandResult::kDone);
}

void CFenceStretchCommand::OnMouseMove(unsigned /*flags*/, const CFPoint& point) {
  if (GetStep() == 1) {
    EraseRubberBand();
    m_fence.back() = point;
    DrawFence();
    m_fenceShown = true;
  } else if (GetStep() >= 3) {
    m_offsetPoint = point;
    ShowFencePreview();
  }
}
