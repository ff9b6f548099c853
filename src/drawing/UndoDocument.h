// What the undo manager asks of the drawing around it: the current layout's
// objects and layer table, the view that shows and erases objects, the main
// frame, the macro processor's entity lists and the component definitions.
// The document implements it; tests use a double.
#pragma once

class CDrawObject;
class CDrawObjectArray;
class CDrawObjectPtrArray;
class CLayerTable;

class UndoDocument {
public:
  virtual ~UndoDocument() = default;

  // The objects of the current layout, which own them.
  virtual CDrawObjectArray& GetCurrentObjectArray() = 0;
  // The layer table of the current drawing tab.
  virtual CLayerTable& GetLayerTable() = 0;

  // ---- View
  // Takes the new objects over into the current layout (objects is left
  // empty) and draws them when draw is set; redraw asks for a full redraw.
  virtual void AddNewObjects(CDrawObjectArray& objects, int stepKind, bool draw, bool redraw, int level) = 0;
  // Erases the objects from the screen / draws them.
  virtual void EraseObjects(const CDrawObjectPtrArray& /*objects*/) {}
  virtual void DrawObjects(const CDrawObjectPtrArray& /*objects*/) {}
  // Works off the view's pending transforms and refreshes the view.
  virtual void ApplyPendingTransforms() {}

  // ---- Main frame
  virtual void SetLastAddLevel(int /*level*/) {}
  // Resynchronises the quick list and refreshes the frame after a change.
  virtual void SyncQuickList() {}
  virtual void ClearSnapPreview() {}

  // ---- Macro processor
  virtual void ClearMacroEntityLists() {}
  virtual void AddMacroEntity(CDrawObject* /*object*/) {}

  // ---- Component definitions
  virtual int GetDefinitionCount() const = 0;
  // Moves the last definition to the end of the undone-definitions list.
  virtual void UndoLastDefinition() = 0;
  // Moves the last undone definition back to the end of the definitions list.
  virtual void RedoLastDefinition() = 0;
  // Empties the name the component placing command offers.
  virtual void ClearCurrentComponentName() {}

  // ---- Survey points: renumbers or removes new duplicate points among objects.
  virtual void RenumberDuplicatePoints(CDrawObjectArray& /*objects*/) {}
};
