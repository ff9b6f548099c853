// The window stretch.
#include "commands/edit/CWindowStretchCommand.h"

#include "entities/CDrawObject.h"

// Stretches the windowed objects by moving the vertices inside the window from m_diagonalCorner to
// m_target. Each mouse move and the final point work on fresh clones of the selection, so the
// stretch never builds up from one move to the next.
IMPLEMENT_SERIAL(CWindowStretchCommand, CWindowBaseCommand, 1, ClassCategory::plain);

QString CWindowStretchCommand::GetPrompt() const {
  if (GetStep() < 2)
    return GetWindowPrompt();
  return (GetStep() == 2 ? QStringLiteral("Select starting point> ")
                         : QStringLiteral("Select offset point> ")) +
         GetInputText();
}

void CWindowStretchCommand::BuildTranslation() {
  m_transform.SetIdentity();
  m_transform.TranslateXY(m_target.x - m_diagonalCorner.x, m_target.y - m_diagonalCorner.y);
}

// An empty m_polygon means the plain rectangle is the window; otherwise the polygon decides which
// vertices move.
void CWindowStretchCommand::StretchObject(CDrawObject& object, const CFTransform& transform) const {
  if (m_polygon.empty())
    object.StretchInRect(transform, m_windowRect);
  else
    object.StretchInPolygon(transform, m_polygon);
}

void CWindowStretchCommand::BuildPreview() {
  BuildTranslation();
  m_previewCopies.clear();
  CDrawObjectPtrArray copies;
  for (CDrawObject* object : m_selection) {
    std::unique_ptr<CDrawObject> copy = object->Clone();
    StretchObject(*copy, m_transform);
    // The array holds bare pointers for drawing; m_previewCopies owns the clones and keeps them
    // alive after this method returns.
    copies.Add(copy.get());
    m_previewCopies.push_back(std::move(copy));
  }
  // The clones are already stretched, so the preview adds no transform of its own.
  ShowPreview(copies, GetIdentityMatrix(), m_diagonalCorner, m_target);
}

CCommandResult CWindowStretchCommand::OnPointInput(const CFPoint& point) {
  if (WindowPointInput(point, true))
    return {};
  if (GetStep() == 2) {
    m_diagonalCorner = m_target = point;
    HideSelection();
    NextStep();
    return {};
  }
  ErasePreview();
  m_previewCopies.clear();
  m_target = point;
  BuildTranslation();
  const CFTransform transform = m_transform;
  ReplaceSelection([&](const CDrawObject& object) {
    std::unique_ptr<CDrawObject> copy = object.Clone();
    StretchObject(*copy, transform);
    return copy;
  });
  return CCommandResult(CCommandResult::kDone);
}

void CWindowStretchCommand::OnMouseMove(unsigned /*flags*/, const CFPoint& point) {
  if (GetStep() == 1) {
    TrackWindow(point);
    return;
  }
  if (GetStep() < 3)
    return;
  // The old image goes before its copies do.
  ErasePreview();
  m_target = point;
  BuildPreview();
}
