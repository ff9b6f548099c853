// What binding an external reference changes beside objects and
// definitions: the host layers it names, shows or hides and colours, and the
// reference manager's record it removes. Kept per undo step of a drawing
// tab, so that undo gives them back and redo takes them again.
#pragma once

#include <QString>

#include <memory>
#include <vector>

class CLayerTable;
class CUndoManager;
class XRefMgr;
struct XRefData;

// A host layer's name (empty when unnamed), display state and by-layer values.
struct BoundLayerValues {
  QString name;
  bool displayed = true;
  int color = -1;
  int lineType = -1;
  int width = -1;

  [[nodiscard]] static BoundLayerValues Of(const CLayerTable& layers, int layer);
  void ApplyTo(CLayerTable& layers, int layer) const;
  friend bool operator==(const BoundLayerValues&, const BoundLayerValues&) = default;
};

struct BoundLayerChange {
  int layer = 0;
  BoundLayerValues before;
  BoundLayerValues after;
};

class BoundXRefUndo {
public:
  BoundXRefUndo();
  ~BoundXRefUndo();
  BoundXRefUndo(const BoundXRefUndo&) = delete;
  BoundXRefUndo& operator=(const BoundXRefUndo&) = delete;

  // A bind recorded at the tab's level: its layer changes, and the record
  // the manager gave up, held here while the bind stands.
  void Add(const CUndoManager& undo, int level, std::vector<BoundLayerChange> layers,
           std::unique_ptr<XRefData> record, int recordIndex);
  // The layers as they were before the bind, the record back in the manager at its place.
  void Undo(const CUndoManager& undo, int level, CLayerTable& layers, XRefMgr& manager);
  // The layers as the bind left them, the record taken out of the manager again.
  void Redo(const CUndoManager& undo, int level, CLayerTable& layers, XRefMgr& manager);
  // Forgets the binds above the level (a new step cut them off), or all of the tab's.
  void DiscardAbove(const CUndoManager& undo, int level);
  void Forget(const CUndoManager& undo) { DiscardAbove(undo, 0); }

private:
  struct Step;
  Step* Find(const CUndoManager& undo, int level);

  std::vector<std::unique_ptr<Step>> m_steps;
};
