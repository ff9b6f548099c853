// What the fence stretch and the selection stretch share: the objects they
// stretch, the move from the starting point to the offset point, and the
// exclusive-or preview of stretched copies with the rubber line.
#pragma once

#include "commands/CCommand.h"
#include "entities/DrawObjectArray.h"
#include "geometry/CFTransform.h"

#include <functional>
#include <memory>
#include <vector>

class CStretchBaseCommand : public CCommand {
protected:
  // The translation from the starting point to the offset point.
  void BuildTranslation();
  // Erases the shown preview, then draws copies of the selection stretched by
  // the function under the translation, with the rubber line.
  void ShowStretchPreview(const std::function<void(CDrawObject&, const CFTransform&)>& stretch);
  void EraseStretchPreview();

  CFTransform m_transform;
  CDrawObjectPtrArray m_selection;
  CFPoint m_offsetPoint;
  CFPoint m_startPoint;

private:
  std::vector<std::unique_ptr<CDrawObject>> m_previewCopies;
  CDrawObjectPtrArray m_previewObjects;
  bool m_previewShown = false;
};
