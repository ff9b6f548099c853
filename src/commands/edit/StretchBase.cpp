// The stretch commands' shared steps: the translation, the preview of stretched
// copies, the ghosted starting point and the stretch in one change level.
#include "commands/edit/StretchBase.h"

#include "app/DrawingTransaction.h"
#include "commands/CommandView.h"
#include "drawing/CUndoManager.h"
#include "entities/CDrawObject.h"

// Moves the selection by the vector from the starting point to the offset point, first as a
// preview, then as one change. TakeStartingPoint sets both points and clears the originals from
// the view. ShowStretchPreview and CommitStretch each rebuild m_transform and pass it with a clone
// to the caller's stretch function, so the originals are never stretched themselves. The preview
// is erased by drawing it again, so its copies must stay as drawn until then.
void CStretchBaseCommand::BuildTranslation() {
  m_transform.SetIdentity();
  m_transform.TranslateXY(m_offsetPoint.x - m_startPoint.x, m_offsetPoint.y - m_startPoint.y);
}

void CStretchBaseCommand::ShowStretchPreview(const StretchFunction& stretch) {
  // Must run before the copies are dropped: it draws the old preview again, and m_previewObjects
  // holds plain pointers to objects that m_previewCopies owns.
  EraseStretchPreview();
  BuildTranslation();
  m_previewCopies.clear();
  m_previewObjects.RemoveAll();
  for (CDrawObject* object : m_selection) {
    std::unique_ptr<CDrawObject> copy = object->Clone();
    stretch(*copy, m_transform);
    m_previewObjects.Add(copy.get());
    m_previewCopies.push_back(std::move(copy));
  }
  DrawRubberLine(m_startPoint, m_offsetPoint);
  XorDrawObjects(m_previewObjects, GetIdentityMatrix());
  m_previewShown = true;
}

void CStretchBaseCommand::EraseStretchPreview() {
  // A second erase without this check would draw the preview back onto the view.
  if (!m_previewShown)
    return;
  CFPoint a;
  CFPoint b;
  if (GetRubberLine(a, b))
    DrawRubberLine(a, b);
  XorDrawObjects(m_previewObjects, GetIdentityMatrix());
  m_previewShown = false;
}

void CStretchBaseCommand::TakeStartingPoint(const CFPoint& point) {
  // Equal points make the first translation zero.
  m_startPoint = m_offsetPoint = point;
  if (CommandView* view = GetCommandView(); view && !m_selection.IsEmpty())
    view->EraseObjects(m_selection);
  m_ghosted = true;
  NextStep();
}

void CStretchBaseCommand::CommitStretch(const CFPoint& point, const StretchFunction& stretch,
                                        bool unhighlightOriginals) {
  EraseRubberBand();
  m_offsetPoint = point;
  BuildTranslation();
  if (m_selection.IsEmpty())
    return;
  DrawingTransaction change = BeginChange(kUndoChange);
  for (CDrawObject* object : m_selection) {
    // Objects that are no longer live are skipped and get no stretched copy.
    if (!IsLiveObject(object))
      continue;
    std::unique_ptr<CDrawObject> copy = object->Clone();
    stretch(*copy, m_transform);
    copy->MarkErased(kEraseLive);
    copy->SetHighlighted(false);
    if (unhighlightOriginals)
      object->SetHighlighted(false);
    change.Modify(object, std::move(copy));
  }
  change.Commit();
  SetMacroEntityList(change.GetAdded());
  // The stretched objects replaced the selection.
  m_selection.RemoveAll();
}
