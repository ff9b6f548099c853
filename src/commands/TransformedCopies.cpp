// Transformed copies of a selection in one undo level.
#include "commands/TransformedCopies.h"

#include "app/DrawingDocument.h"
#include "app/DrawingTransaction.h"
#include "commands/CCommand.h"
#include "commands/CSelectionSet.h"
#include "commands/CommandView.h"
#include "config/Warnings.h"
#include "drawing/CUndoManager.h"
#include "entities/CDrawObject.h"
#include "entities/CLayerTable.h"
#include "geometry/CFTransform.h"
#include "platform/WaitCursor.h"

// The original is only read; the caller owns the copy, which is in no drawing yet.
std::unique_ptr<CDrawObject> CopyTransformed(const CDrawObject& object, const CFTransform& transform) {
  std::unique_ptr<CDrawObject> copy = object.Clone();
  copy->Transform(transform);
  return copy;
}

CDrawObjectPtrArray CommitTransformedCopies(CCommand& command, const CDrawObjectPtrArray& selection,
                                            bool replace, const MakeTransformedCopy& makeCopy) {
  const WaitCursor wait;
  DrawingTransaction change = command.BeginChange(replace ? kUndoChange : kUndoAdd);
  for (CDrawObject* object : selection.Objects()) {
    // An undo run over the command may have taken the object away meanwhile.
    if (!CCommand::IsLiveObject(object))
      continue;
    std::unique_ptr<CDrawObject> copy = makeCopy(*object);
    if (!copy)
      continue;
    // The copy must enter the drawing live and unselected, whatever erase mark or highlight it
    // took over from its source.
    copy->MarkErased(kEraseLive);
    copy->SetHighlighted(false);
    if (replace) {
      object->SetHighlighted(false);
      change.Modify(object, std::move(copy));
    } else {
      change.Add(std::move(copy));
    }
  }
  change.Commit();
  // The copies were moved into the change, so the list is read back from it and not from the loop.
  const CDrawObjectPtrArray& added = change.GetAdded();
  command.SetMacroEntityList(added);
  return added;
}

bool TakeHighlightedSelection(CCommand& command, CDrawObjectPtrArray& objects) {
  if (DrawingDocument* document = command.GetDocument()) {
    const CLayerTable& layers = document->GetLayerTable();
    const unsigned id = command.GetCommandId();
    // An object is taken only if it is displayed, its layer is neither locked nor protected for
    // this command's id, and the command itself accepts it.
    CSelectionSet::Collect(document->GetCurrentObjectArray(), objects, [&](CDrawObject& object) {
      const int layer = object.GetLayer();
      return layers.IsObjectDisplayed(object) && !layers.IsLockedFor(layer, id) &&
             !layers.IsProtectedFor(layer, id) && command.AcceptsObject(&object);
    });
  }
  if (!objects.IsEmpty())
    return true;
  ShowNotFoundWarning(QStringLiteral("No Objects are Selected"));
  return false;
}

void GhostObjects(CCommand& command, const CDrawObjectPtrArray& objects) {
  if (CommandView* view = command.GetCommandView())
    view->EraseObjects(objects);
}

// The old image has to go before m_transform is overwritten, since Erase needs the transform that
// image was drawn with.
void TransformPreview::Show(CCommand& command, const CDrawObjectPtrArray& objects,
                            const CFTransform& transform) {
  Erase(command, objects);
  command.XorDrawObjects(objects, transform);
  m_transform = transform;
  m_shown = true;
}

// Drawing the same image a second time in exclusive-or mode removes it. This works only if the
// caller passes the same objects, unchanged, as it gave to Show. Without the m_shown test, a call
// with no image on screen would draw one.
void TransformPreview::Erase(CCommand& command, const CDrawObjectPtrArray& objects) {
  if (!m_shown)
    return;
  command.XorDrawObjects(objects, m_transform);
  m_shown = false;
}
