// What a typed entry means to the layer commands: nothing (Enter), every
// layer, a list of layer numbers, or one layer (a number, a name, "C" or a
// pick-list row), read the same way by every layer command.
#pragma once

#include <QString>

#include <cstdint>
#include <vector>

enum class LayerEntryKind { Empty, All, List, Single };

// "*", "-1", and the limit itself while the limit is exactly 1024.
[[nodiscard]] bool IsAllLayersText(const QString& text, int layerLimit);

// The entry's kind; for a list, the numbers in the order typed (neither
// checked against the limit nor made unique: each is handled as if typed
// alone). A list needs a comma or a dash and more than one number, so "5,"
// is the single layer 5 (its one number is given) and "-1" means every layer.
LayerEntryKind ClassifyLayerEntry(const QString& text, int layerLimit, std::vector<uint32_t>& layers);
