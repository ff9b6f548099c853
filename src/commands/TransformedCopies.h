// The change every selection-driven transform ends with: copies of the
// selection under one transform, handed to the drawing in one undo level.
#pragma once

#include "entities/DrawObjectArray.h"
#include "geometry/CFTransform.h"

#include <functional>
#include <memory>

class CCommand;
class CDrawObject;

// Makes the transformed copy of one object; null leaves the object out.
using MakeTransformedCopy = std::function<std::unique_ptr<CDrawObject>(const CDrawObject&)>;

// A copy of the object under the transform (Clone, then Transform).
std::unique_ptr<CDrawObject> CopyTransformed(const CDrawObject& object, const CFTransform& transform);

// Replace: one change level in which every object is replaced by its copy
// (the objects leave the selection, so undo brings them back unselected).
// Otherwise one add level: the objects stay and the copies join them. The
// copies become the macro entity list; answers them as the drawing took them.
CDrawObjectPtrArray CommitTransformedCopies(CCommand& command, const CDrawObjectPtrArray& selection,
                                            bool replace, const MakeTransformedCopy& makeCopy);

// The selection as the highlighted objects the command may take (the same
// filter as CCommand::GetSelectedObjects); none: "No Objects are Selected".
bool TakeHighlightedSelection(CCommand& command, CDrawObjectPtrArray& objects);

// Hides the objects from the view while their preview stands in for them.
void GhostObjects(CCommand& command, const CDrawObjectPtrArray& objects);

// The exclusive-or image of a selection under a transform: erased with the
// transform it was drawn with, so a later transform never leaves a trace.
class TransformPreview {
public:
  void Show(CCommand& command, const CDrawObjectPtrArray& objects, const CFTransform& transform);
  void Erase(CCommand& command, const CDrawObjectPtrArray& objects);
  [[nodiscard]] bool IsShown() const { return m_shown; }

private:
  bool m_shown = false;
  CFTransform m_transform;
};
