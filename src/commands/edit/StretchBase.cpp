#include "commands/edit/StretchBase.h"

#include "entities/CDrawObject.h"

void CStretchBaseCommand::BuildTranslation() {
  m_transform.SetIdentity();
  m_transform.TranslateXY(m_offsetPoint.x - m_startPoint.x, m_offsetPoint.y - m_startPoint.y);
}

void CStretchBaseCommand::ShowStretchPreview(
    const std::function<void(CDrawObject&, const CFTransform&)>& stretch) {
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
  if (!m_previewShown)
    return;
  CFPoint a;
  CFPoint b;
  if (GetRubberLine(a, b))
    DrawRubberLine(a, b);
  XorDrawObjects(m_previewObjects, GetIdentityMatrix());
  m_previewShown = false;
}
