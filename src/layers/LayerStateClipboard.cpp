/*
 * Keeps one private copy of a layer table for the whole run; a new copy destroys the last, ending
 * earlier pointers to it.
 */
#include "layers/LayerStateClipboard.h"

#include "entities/CLayerTable.h"

namespace {

std::unique_ptr<CLayerTable>& Copied() {
  static std::unique_ptr<CLayerTable> copy;
  return copy;
}

}  // namespace

const CLayerTable* GetCopiedLayerStates() {
  return Copied().get();
}

void CopyLayerStates(const CLayerTable& table) {
  auto copy = std::make_unique<CLayerTable>();
  copy->CopyFrom(table);
  Copied() = std::move(copy);
}
