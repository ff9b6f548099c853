// The new drawing order of "RS": by the eight entries of the entity order, by
// layer, or by the print order of a colour map. Pure: it only orders pointers.
#pragma once

#include "entities/DrawObjectArray.h"

#include <QString>

#include <array>
#include <functional>
#include <utility>
#include <vector>

// The options of one resort, read once from the settings of the tab the
// command started in, so that every tab is sorted alike.
struct ResortOptions {
  std::array<int, 8> entities{18, 14, 15, 7, 17, 43, 0, 0};  // bottom first
  int layerMethod = 0;  // 0 not by layer, 1 ascending, 2 descending, 3 custom (as ascending)
  bool byPrintOrder = false;
  std::vector<std::pair<int, int>> printOrder;  // (print order, colour index), sorted by order
};

struct ResortResult {
  CDrawObjectPtrArray output;    // the objects in their new order
  CDrawObjectPtrArray blotOuts;  // in layer mode: held apart, not in the output
};

// The source's objects in the new order, each once. isBlotOut and
// isLockedLayer answer for one object and one layer.
ResortResult ResortObjects(const CDrawObjectPtrArray& source, const ResortOptions& options,
                           const std::function<bool(const CDrawObject&)>& isBlotOut,
                           const std::function<bool(int)>& isLockedLayer);
