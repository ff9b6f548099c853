/*
 * Turns pen table orders into a list of colours and regroups a drawing's objects to follow it. The
 * tab's colours are collected first, GetColorPrintOrder ranks them, and OrderObjectsForPrint sorts
 * the objects into groups by that ranking. An empty ranking means no colour order, and the objects
 * then go through SortForPrintOrder. Grouping appends pointers in the order they are met, so
 * drawing order survives inside a group.
 */
#include "print/PrintColorOrder.h"

#include "entities/CDrawObject.h"
#include "entities/DrawObjectArray.h"
#include "util/EntityTypeCodes.h"

#include <algorithm>
#include <unordered_map>

namespace {

bool IsFrontObject(const CDrawObject& object) {
  return object.GetDrawOrder() == 1 || object.GetTypeCode() == EntityType::kViewport;
}

// A viewport is left out even with draw order 1, so it lands in the viewport group and not among
// the bottom objects.
bool IsFrontBottom(const CDrawObject& object) {
  return object.GetDrawOrder() == 1 && object.GetTypeCode() != EntityType::kViewport;
}

// These are grouped by type, so their colour index does not affect their place.
bool IsPlacedPicture(const CDrawObject& object) {
  const int type = object.GetTypeCode();
  return type == EntityType::kRasterImage || type == EntityType::kOleObject ||
         type == EntityType::kExternalReference;
}

}  // namespace

std::vector<int> CollectPrintColors(const CDrawObjectPtrArray& objects) {
  std::vector<int> colors;
  std::vector<bool> seen;
  for (CDrawObject* object : objects) {
    const int index = object->GetEffectiveColorIndex();
    // A negative index can't address the seen list and is skipped. Colours 7, 3, 7, -1 give 7, 3.
    if (index < 0)
      continue;
    if (size_t(index) >= seen.size())
      seen.resize(size_t(index) + 1, false);
    if (!seen[size_t(index)]) {
      seen[size_t(index)] = true;
      colors.push_back(index);
    }
  }
  return colors;
}

// Take rows for colour 1 with order 2, colour 3 with order 5 and colour 7 with order 0, and a tab
// using 7, 3, 1. Highest first gives 3, 1; the unordered 7 follows them, or leads when
// printUnorderedFirst is set.
std::vector<int> GetColorPrintOrder(const std::vector<PenTableItem>& table, const PenTableSwitches& switches,
                                    const std::vector<int>& tabColors) {
  std::vector<int> orders;
  for (const PenTableItem& item : table) {
    if (item.PrintOrder > 0)
      orders.push_back(item.PrintOrder);
  }
  if (switches.usePrintOrder == 0 || orders.empty())
    return {};
  std::sort(orders.begin(), orders.end());
  orders.erase(std::unique(orders.begin(), orders.end()), orders.end());
  // The sort is ascending, so it is turned round unless the table asks for bottom to top.
  if (switches.printOrderBottomToTop == 0)
    std::reverse(orders.begin(), orders.end());
  const auto contains = [](const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
  };
  std::vector<int> ordered;
  for (const int order : orders) {
    for (size_t pen = 0; pen < table.size(); ++pen) {
      const PenTableItem& item = table[pen];
      // A row's place in the table is its colour when it names none.
      const int color = item.Pen >= 0 ? item.Pen : int(pen);
      if (item.PrintOrder != order || contains(ordered, color))
        continue;
      if (tabColors.empty() || contains(tabColors, color))
        ordered.push_back(color);
      break;
    }
  }
  std::vector<int> unordered;
  for (const int color : tabColors) {
    if (!contains(ordered, color))
      unordered.push_back(color);
  }
  // An empty tab list leaves nothing unordered, so the result is then the ordered colours alone.
  std::vector<int> result = switches.printUnorderedFirst != 0 ? unordered : ordered;
  const std::vector<int>& second = switches.printUnorderedFirst != 0 ? ordered : unordered;
  result.insert(result.end(), second.begin(), second.end());
  return result;
}

void SortForPrintOrder(CDrawObjectPtrArray& objects) {
  CDrawObjectPtrArray bottom;
  CDrawObjectPtrArray viewports;
  CDrawObjectPtrArray middle;
  CDrawObjectPtrArray last;
  for (CDrawObject* object : objects) {
    if (object->IsDrawnOnTop())
      last.Add(object);
    else if (IsFrontBottom(*object))
      bottom.Add(object);
    else if (object->GetTypeCode() == EntityType::kViewport)
      viewports.Add(object);
    else
      middle.Add(object);
  }
  // The groups hold the pointers by now, so the list can be emptied and refilled in place.
  objects.RemoveAll();
  for (const CDrawObjectPtrArray* group : {&bottom, &viewports, &middle, &last})
    for (CDrawObject* object : *group)
      objects.Add(object);
}

void OrderObjectsForPrint(const std::vector<int>& colorOrder, const CDrawObjectPtrArray& source,
                          CDrawObjectPtrArray& target) {
  // source and target must be different lists, since the target is emptied before the source is
  // read.
  target.RemoveAll();
  if (colorOrder.empty()) {
    for (CDrawObject* object : source)
      target.Add(object);
    SortForPrintOrder(target);
    return;
  }
  // Maps a colour to its place in the order, which is also its index in byColor; a repeated colour
  // keeps its first place.
  std::unordered_map<int, size_t> rank;
  for (size_t i = 0; i < colorOrder.size(); ++i)
    rank.emplace(colorOrder[i], i);
  CDrawObjectPtrArray bottom;
  CDrawObjectPtrArray viewports;
  CDrawObjectPtrArray pictures;
  std::vector<CDrawObjectPtrArray> byColor(colorOrder.size());
  CDrawObjectPtrArray last;
  CDrawObjectPtrArray rest;
  // The first matching test decides, so an object enters one group and the target ends up with as
  // many entries as the source.
  for (CDrawObject* object : source) {
    if (object->IsErased()) {
      // Erased objects are kept, but go to the end whatever their type or colour.
      rest.Add(object);
    } else if (IsFrontObject(*object) && !object->IsDrawnOnTop()) {
      (IsFrontBottom(*object) ? bottom : viewports).Add(object);
    } else if (IsPlacedPicture(*object)) {
      pictures.Add(object);
    } else if (const auto found = rank.find(object->GetEffectiveColorIndex());
               found != rank.end() && !object->IsDrawnOnTop()) {
      byColor[found->second].Add(object);
    } else if (object->IsDrawnOnTop()) {
      last.Add(object);
    } else {
      // Takes what is left: objects whose colour is not in the order.
      rest.Add(object);
    }
  }
  for (const CDrawObjectPtrArray* group : {&bottom, &viewports, &pictures})
    for (CDrawObject* object : *group)
      target.Add(object);
  for (const CDrawObjectPtrArray& group : byColor)
    for (CDrawObject* object : group)
      target.Add(object);
  for (const CDrawObjectPtrArray* group : {&last, &rest})
    for (CDrawObject* object : *group)
      target.Add(object);
}
