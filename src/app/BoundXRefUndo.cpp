// The undo and redo of a bind's layer changes and of the manager's record it removed.
#include "app/BoundXRefUndo.h"

#include "components/xref/XRefMgr.h"
#include "entities/CLayerTable.h"

#include <algorithm>

struct BoundXRefUndo::Step {
  // Tells the drawing tabs apart and is only compared here, never followed.
  const CUndoManager* undo = nullptr;
  int level = 0;
  std::vector<BoundLayerChange> layers;
  QString path;
  // Null while the bind is undone: the record is the manager's again.
  std::unique_ptr<XRefData> record;
  int recordIndex = 0;
};

// Starts from the default values, so a layer for which the table has no name keeps an empty one.
BoundLayerValues BoundLayerValues::Of(const CLayerTable& layers, int layer) {
  BoundLayerValues values;
  QString name;
  if (layers.GetLayerName(layer, name))
    values.name = name;
  values.displayed = layers.IsDisplayed(layer);
  values.color = layers.GetByLayerColor(layer);
  values.lineType = layers.GetByLayerLineType(layer);
  values.width = layers.GetByLayerWidth(layer);
  return values;
}

void BoundLayerValues::ApplyTo(CLayerTable& layers, int layer) const {
  layers.SetLayerName(layer, name);
  layers.SetDisplayed(layer, displayed);
  layers.SetByLayerColor(layer, color);
  layers.SetByLayerLineType(layer, lineType);
  layers.SetByLayerWidth(layer, width);
}

BoundXRefUndo::BoundXRefUndo() = default;

BoundXRefUndo::~BoundXRefUndo() = default;

void BoundXRefUndo::Add(const CUndoManager& undo, int level, std::vector<BoundLayerChange> layers,
                        std::unique_ptr<XRefData> record, int recordIndex) {
  auto step = std::make_unique<Step>();
  step->undo = &undo;
  step->level = level;
  step->layers = std::move(layers);
  // The path is copied before the record is moved on. Redo needs it to take the record out of the
  // manager again, when the step no longer holds one.
  if (record)
    step->path = record->path;
  step->record = std::move(record);
  step->recordIndex = recordIndex;
  m_steps.push_back(std::move(step));
}

// Both parts of the key are needed, as two tabs can each have a bind at the same level.
BoundXRefUndo::Step* BoundXRefUndo::Find(const CUndoManager& undo, int level) {
  const auto found = std::find_if(m_steps.begin(), m_steps.end(), [&](const std::unique_ptr<Step>& step) {
    return step->undo == &undo && step->level == level;
  });
  return found == m_steps.end() ? nullptr : found->get();
}

void BoundXRefUndo::Undo(const CUndoManager& undo, int level, CLayerTable& layers, XRefMgr& manager) {
  Step* step = Find(undo, level);
  if (!step)
    return;
  // Goes backwards so that a layer listed twice ends at its first state: with colour 1 to 5 and
  // then 5 to 7, it gets 5 and then 1.
  for (auto it = step->layers.rbegin(); it != step->layers.rend(); ++it)
    it->before.ApplyTo(layers, it->layer);
  // Moving the record out leaves the step's pointer null, which is how Redo sees that the manager
  // has it. A bind without a record changes only layers.
  if (step->record)
    manager.InsertXRefData(step->recordIndex, std::move(step->record));
}

void BoundXRefUndo::Redo(const CUndoManager& undo, int level, CLayerTable& layers, XRefMgr& manager) {
  Step* step = Find(undo, level);
  if (!step)
    return;
  for (const BoundLayerChange& change : step->layers)
    change.after.ApplyTo(layers, change.layer);
  // An empty path means the bind never had a record, so nothing is taken from the manager.
  if (!step->record && !step->path.isEmpty())
    step->record = manager.TakeXRefData(step->path, step->recordIndex);
}

// Steps at the level itself stay. A record still held by a dropped step is destroyed with it.
void BoundXRefUndo::DiscardAbove(const CUndoManager& undo, int level) {
  std::erase_if(m_steps,
                [&](const std::unique_ptr<Step>& step) { return step->undo == &undo && step->level > level; });
}
