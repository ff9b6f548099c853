// Packing the drawing: what undo keeps for later (erased and replaced
// objects) and what no layer can show go for good, with the undo history.
#include "app/CVantroDoc.h"
#include "app/DrawingChange.h"

#include "drawing/CUndoManager.h"
#include "entities/CDrawObject.h"
#include "entities/CLayerTable.h"

CVantroDoc::PackResult CVantroDoc::PackCurrentLayout() {
  PackResult result;
  CDrawObjectArray& objects = WritableObjects();
  const int limit = GetLayerLimit();
  const qsizetype before = objects.GetSize();
  objects.DeleteWhere([limit](const CDrawObject& object) {
    const int layer = object.GetLayer();
    return object.GetEraseState() != kEraseLive || layer < 0 || layer >= limit;
  });
  result.removedObjects = before - objects.GetSize();
  // Every remaining object loses its creation and removal levels.
  GetUndoManager().Reset(true);
  result.removedDefinitions = RemoveUnusedComponentDefinitions();
  if (result.removedObjects > 0) {
    // Layer use counts live objects on valid layers alone: none went.
    SetModifiedFlag(true);
    InvalidateExtents();
    DrawingChange change;
    change.fromUndo = true;  // painted again: nothing to draw object by object
    RaiseChange(change);
  }
  return result;
}
