// Layer data moved or copied to other layers, names along.
#include "layers/ui/LayerMove.h"

#include "app/DrawingDocument.h"
#include "app/DrawingTransaction.h"
#include "commands/CommitMessages.h"
#include "config/Warnings.h"
#include "config/ui/MessageBoxRoutine.h"
#include "entities/CDrawObject.h"
#include "entities/CLayerTable.h"
#include "entities/DrawObjectArray.h"
#include "platform/MessageBoxService.h"

#include <algorithm>
#include <unordered_map>

namespace {

// Moves or copies the live objects of given layers by cloning each one, setting the clone's layer
// and staging it in a DrawingTransaction, as an added object for a copy or a replacement for a
// move. MoveLayerData handles several layers and MoveLayerDataSimple one; both settle the names in
// the layer table first, then stage objects gathered by source layer. PlaceObjectsOnLayer does the
// same staging for a ready list. The work ends in CommitLayerMove, which recounts layer use and
// asks the dialogs to refresh.
QString OwnLayerName(const CLayerTable& table, int layer) {
  QString name;
  if (table.HasName(layer))
    table.GetLayerName(layer, name);
  return name;
}

// The live objects of each source layer, gathered before anything moves.
std::unordered_map<int, CDrawObjectPtrArray> ObjectsBySourceLayer(DrawingDocument& document,
                                                                  const std::vector<int>& sources) {
  std::unordered_map<int, CDrawObjectPtrArray> bySource;
  // Every source gets an entry, even with no objects on it, because the callers look layers up
  // with at(), which throws on a missing key.
  for (const int layer : sources)
    bySource[layer];
  for (const std::unique_ptr<CDrawObject>& owned : document.GetObjects()) {
    if (owned->IsErased())
      continue;
    if (const auto at = bySource.find(owned->GetLayer()); at != bySource.end())
      at->second.Add(owned.get());
  }
  return bySource;
}

// Stages every object of the source onto the destination; answers how many.
int StageLayerObjects(DrawingTransaction& change, const CDrawObjectPtrArray& objects, int destination,
                      bool copy) {
  int staged = 0;
  for (CDrawObject* object : objects) {
    // A move onto the object's own layer would change nothing, so it is skipped and not counted; a
    // copy there still adds a duplicate.
    if (object->GetLayer() == destination && !copy)
      continue;
    std::unique_ptr<CDrawObject> placed = object->Clone();
    placed->SetLayer(destination);
    if (copy)
      change.Add(std::move(placed));
    else
      change.Modify(object, std::move(placed));
    ++staged;
  }
  return staged;
}

void CommitLayerMove(DrawingDocument& document, DrawingTransaction& change) {
  // Names may have moved although no object was staged, so the recount and refresh run even when
  // there is nothing to commit.
  if (!change.IsEmpty())
    change.Commit();
  document.RecomputeLayerUse(0);
  document.RequestDialogRefresh(true);
}

}  // namespace

bool MoveLayerData(DrawingDocument& document, const std::vector<int>& layers, LayerMoveMode mode, int value,
                   const QString& combinedName, bool copy) {
  const int limit = GetLayerLimit();
  if (layers.empty() || value < 1 || value > limit - 1)
    return false;
  std::vector<int> destinations;
  destinations.reserve(layers.size());
  // Destinations run parallel to layers. For layers 1, 5, 12 and value 100, offset gives 101, 105,
  // 112, start gives 100, 101, 102, and combine gives 100 three times.
  for (size_t i = 0; i < layers.size(); ++i) {
    switch (mode) {
      case LayerMoveMode::kOffset:
        destinations.push_back(layers[i] + value);
        break;
      case LayerMoveMode::kStart:
        destinations.push_back(value + int(i));
        break;
      case LayerMoveMode::kCombine:
        destinations.push_back(value);
        break;
    }
  }
  // Refused before a single name or object has moved.
  if (std::any_of(destinations.begin(), destinations.end(), [limit](int layer) { return layer >= limit; })) {
    ShowMessageBox(mode == LayerMoveMode::kOffset ? QStringLiteral("Object's Layer + Offset is out of range.")
                                                  : QStringLiteral("Object Layer is out of range."),
                   MB_OK);
    return false;
  }
  CLayerTable& table = document.GetLayerTable();
  std::vector<QString> names;
  names.reserve(layers.size());
  for (const int layer : layers)
    names.push_back(OwnLayerName(table, layer));
  const auto bySource = ObjectsBySourceLayer(document, layers);

  // Names: every source is unnamed before any destination is named, so a
  // destination that is also a source never loses the name it just took.
  if (mode == LayerMoveMode::kCombine) {
    // Looked up before the sources lose their names, so a combinedName still held by one of them
    // counts as taken, and value keeps the name it had.
    const bool nameFree = table.FindLayer(combinedName) == -1;
    for (const int layer : layers) {
      if (layer != value)
        table.SetLayerName(layer, QString());
    }
    if (nameFree && !combinedName.isEmpty())
      table.SetLayerName(value, combinedName);
  } else {
    for (const int layer : layers)
      table.SetLayerName(layer, QString());
    // For layers 1, 2, 3 moved by 1, names already holds all three originals, so layers 2, 3, 4
    // take them in order and layer 1 ends unnamed.
    for (size_t i = 0; i < layers.size(); ++i)
      table.SetLayerName(destinations[i], names[i]);
  }

  DrawingTransaction change = document.BeginTransaction(copy ? kUndoAdd : kUndoChange);
  change.SetReport(&ShowCommitMessages);
  for (size_t i = 0; i < layers.size(); ++i)
    StageLayerObjects(change, bySource.at(layers[i]), destinations[i], copy);
  CommitLayerMove(document, change);
  return true;
}

bool MoveLayerDataSimple(DrawingDocument& document, int source, int destination, bool copy, bool moveName) {
  if (destination < 0)
    return false;
  if (destination >= GetLayerLimit()) {
    ShowMessageBox(QStringLiteral("Layer index out of range"), MB_OK);
    return false;
  }
  CLayerTable& table = document.GetLayerTable();
  if (moveName && !copy && source != destination) {
    const QString sourceName = OwnLayerName(table, source);
    bool rename = true;
    if (table.HasName(destination)) {
      const QString question =
          QStringLiteral("The destination layer is named <%1>, would you like to rename overwrite it <%2>?")
              .arg(OwnLayerName(table, destination), sourceName);
      // Answering no keeps both names as they are, but the objects still move below.
      rename = ShowMessageBox(question, MB_YESNO) == IDYES;
    }
    if (rename) {
      table.SetLayerName(source, QString());
      table.SetLayerName(destination, sourceName);
    }
  }
  // The temporary map lives until this full statement ends, so the reference from at() stays valid
  // throughout the call.
  PlaceObjectsOnLayer(document, ObjectsBySourceLayer(document, {source}).at(source), destination, copy);
  return true;
}

void PlaceObjectsOnLayer(DrawingDocument& document, const CDrawObjectPtrArray& objects, int destination,
                         bool copy) {
  DrawingTransaction change = document.BeginTransaction(copy ? kUndoAdd : kUndoChange);
  change.SetReport(&ShowCommitMessages);
  StageLayerObjects(change, objects, destination, copy);
  CommitLayerMove(document, change);
}

int DefaultLayerMoveTarget(DrawingDocument& document) {
  int highest = 0;
  for (int layer = GetLayerLimit() - 1; layer > 0; --layer) {
    if (document.IsLayerInUse(layer)) {
      highest = layer;
      break;
    }
  }
  // Integer division rounds down: highest 0 gives 100, 99 gives 199 / 100 * 100 = 100, and 100
  // gives 200, so the result lies above the highest layer found.
  return (highest + 100) / 100 * 100;
}
