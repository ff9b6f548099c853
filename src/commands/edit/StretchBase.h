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
  using StretchFunction = std::function<void(CDrawObject&, const CFTransform&)>;

  // The translation from the starting point to the offset point.
  void BuildTranslation();
  // Erases the shown preview, then draws copies of the selection stretched by
  // the function under the translation, with the rubber line.
  void ShowStretchPreview(const StretchFunction& stretch);
  void EraseStretchPreview();
  // The starting point: the selection is taken off the view (ghosted) while
  // its stretched copies follow the cursor; the step after it comes next.
  void TakeStartingPoint(const CFPoint& point);
  // The offset point: each live object of the selection is replaced by its
  // stretched copy in one change level (the originals unhighlighted too when
  // asked), and the selection is emptied.
  void CommitStretch(const CFPoint& point, const StretchFunction& stretch, bool unhighlightOriginals);

  CFTransform m_transform;
  CDrawObjectPtrArray m_selection;
  CFPoint m_offsetPoint;
  CFPoint m_startPoint;
  bool m_ghosted = false;

private:
  std::vector<std::unique_ptr<CDrawObject>> m_previewCopies;
  CDrawObjectPtrArray m_previewObjects;
  bool m_previewShown = false;
};
