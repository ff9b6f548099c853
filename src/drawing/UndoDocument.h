// What the undo manager asks of the drawing around it: the current layout's
// objects and layer table, the frame's last add level and snap preview, the
// macro processor's entity lists and the component definitions. It draws
// nothing: the document turns what a step changed into its change
// notification. The document implements it; tests use a double.
#pragma once

class CDrawObject;
class CDrawObjectArray;
class CLayerTable;
class CUndoManager;

class UndoDocument {
public:
  virtual ~UndoDocument() = default;

  // The objects of the current layout, which own them; read-only.
  virtual const CDrawObjectArray& GetCurrentObjectArray() = 0;
  // The layer table of the current drawing tab.
  virtual CLayerTable& GetLayerTable() = 0;

  // ---- Main frame
  virtual void SetLastAddLevel(int /*level*/) {}
  virtual void ClearSnapPreview() {}

  // ---- Macro processor
  virtual void ClearMacroEntityLists() {}
  virtual void AddMacroEntity(CDrawObject* /*object*/) {}

  // ---- Component definitions
  [[nodiscard]] virtual int GetDefinitionCount() const = 0;
  // Moves the definitions that the level's step added, newest first, to the
  // end of the undone-definitions list; one added without a step is never taken.
  virtual void UndoLastDefinition(int level) = 0;
  // Moves the level's undone definitions back to the end of the definitions list, in their order.
  virtual void RedoLastDefinition(int level) = 0;
  // Forgets the undone definitions of the levels above the given one: a new
  // step has cut those levels off, and their numbers come again.
  virtual void DiscardUndoneDefinitions(int /*level*/) {}
  // The manager dropped every level: what the document keeps per level of it goes.
  virtual void ForgetUndoLevels(const CUndoManager& /*undo*/) {}
  // Empties the name the component placing command offers.
  virtual void ClearCurrentComponentName() {}

protected:
  friend class CUndoManager;
  // The same array to change: only the undo manager's discards and purges.
  virtual CDrawObjectArray& GetUndoObjectArray() = 0;
};
