// The colour order of a print run from the pen table's print orders, and the
// objects regrouped by it.
#include "print/PrintColorOrder.h"

#include "config/Palette.h"
#include "entities/CLine.h"
#include "entities/DrawObjectArray.h"
#include "entities/DrawObjectContext.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Builds sixteen entries whose index is the colour, with Pen set to the same number. Each pair
// gives a colour and its print order. The colour is used as an index without a check, so it must
// lie from 0 to 15.
std::vector<PenTableItem> TableWithOrders(const std::vector<std::pair<int, int>>& colorOrders) {
  std::vector<PenTableItem> table(16);
  for (size_t i = 0; i < table.size(); ++i)
    table[i].Pen = int(i);
  for (const auto& [color, order] : colorOrders)
    table[size_t(color)].PrintOrder = order;
  return table;
}

TEST(PrintColorOrder, OrdersFollowTheSwitchesAndTheTabsColours) {
  struct {
    const char* name;
    std::vector<std::pair<int, int>> orders;
    int usePrintOrder;
    int bottomUp;
    int unorderedFirst;
    std::vector<int> tabColors;
    // An empty list means that there is no colour order. In the case with an unused colour, 9 has
    // order 1 but is not among the tab's 3 and 4, so it drops out; 3 comes first by its order and
    // 4 follows unordered.
    std::vector<int> expected;
  } const cases[] = {
      {"switched off", {{3, 1}, {5, 2}}, 0, 1, 0, {1, 3, 5}, {}},
      {"no entry ordered", {}, 1, 1, 0, {1, 3, 5}, {}},
      // Bottom up: order 1 prints first, then 2, then the unordered colours.
      {"bottom up", {{5, 2}, {3, 1}}, 1, 1, 0, {1, 3, 5, 7}, {3, 5, 1, 7}},
      {"bottom up, unordered on the bottom", {{5, 2}, {3, 1}}, 1, 1, 1, {1, 3, 5, 7}, {1, 7, 3, 5}},
      // Top down: order 1 prints last, so it lies on top.
      {"top down", {{5, 2}, {3, 1}}, 1, 0, 0, {1, 3, 5}, {5, 3, 1}},
      {"an ordered colour the tab does not use is left out", {{9, 1}, {3, 2}}, 1, 1, 0, {3, 4}, {3, 4}},
      {"an empty colour list takes every ordered colour", {{9, 1}, {3, 2}}, 1, 1, 0, {}, {9, 3}},
      {"one colour per order number", {{3, 1}, {4, 1}}, 1, 1, 0, {3, 4}, {3, 4}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PenTableSwitches switches;
    switches.usePrintOrder = c.usePrintOrder;
    switches.printOrderBottomToTop = c.bottomUp;
    switches.printUnorderedFirst = c.unorderedFirst;
    EXPECT_EQ(GetColorPrintOrder(TableWithOrders(c.orders), switches, c.tabColors), c.expected);
  }
}

TEST(PrintColorOrder, ObjectsPrintByColourWithTheLastDrawnAndUnlistedAfter) {
  TestDrawObjectContext context;
  // The context is set before any line is created and is declared before the array, so it is still
  // in place when the lines are destroyed.
  ScopedDrawObjectContext scope(context);
  CDrawObjectArray owned;
  // The array takes ownership, and the raw pointer handed back identifies the object in the
  // comparisons. It stays valid as long as owned lives.
  const auto add = [&](int colorIndex, bool onTop) {
    auto line = std::make_unique<CLine>(CFPoint(0, 0), CFPoint(1, 1), 0, ColorIndexToRGB(colorIndex), 0, 0);
    if (onTop)
      line->SetDrawOrder(5);
    CDrawObject* raw = line.get();
    owned.Add(std::move(line));
    return raw;
  };
  CDrawObject* red1 = add(1, false);
  CDrawObject* green = add(3, false);
  CDrawObject* last = add(3, true);
  CDrawObject* red2 = add(1, false);
  CDrawObject* other = add(7, false);
  CDrawObjectPtrArray source;
  for (CDrawObject* object : {red1, green, last, red2, other})
    source.Add(object);
  // Each colour is listed once, although 1 and 3 are both used twice.
  EXPECT_EQ(CollectPrintColors(source), (std::vector<int>{1, 3, 7}));

  CDrawObjectPtrArray ordered;
  OrderObjectsForPrint({3, 1}, source, ordered);
  const std::vector<CDrawObject*> byColour(ordered.begin(), ordered.end());
  // Colour 3 leads with green, then both reds follow in their drawing order. The object named last
  // also has colour 3 but is held back by its draw order, and colour 7 is not in the list, so it
  // comes at the very end.
  EXPECT_EQ(byColour, (std::vector<CDrawObject*>{green, red1, red2, last, other}));

  // Without an order the drawing order holds, the last drawn at the end.
  OrderObjectsForPrint({}, source, ordered);
  const std::vector<CDrawObject*> plain(ordered.begin(), ordered.end());
  // The same output array is used again and holds just these five objects, so the call replaces
  // the earlier content and does not add to it.
  EXPECT_EQ(plain, (std::vector<CDrawObject*>{red1, green, red2, other, last}));
}

}  // namespace
