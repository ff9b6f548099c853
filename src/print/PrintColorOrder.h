// The order of a print run by the pen table's print orders: which colours
// print first, and the objects regrouped by it.
#pragma once

#include "config/PenTableItem.h"
#include "print/PenTableFile.h"

#include <vector>

class CDrawObject;
class CDrawObjectPtrArray;

// The colour indexes the objects use, each once, in order of first use.
std::vector<int> CollectPrintColors(const CDrawObjectPtrArray& objects);

// The tab's colours in print order; empty (drawing order) unless the print
// order is used and some entry has an order above 0. An ordered colour the
// tab does not use is left out, unless the tab's list is empty.
std::vector<int> GetColorPrintOrder(const std::vector<PenTableItem>& table, const PenTableSwitches& switches,
                                    const std::vector<int>& tabColors);

// Bottom-drawn objects first, then viewports, then the rest, then those
// drawn last; drawing order inside each group.
void SortForPrintOrder(CDrawObjectPtrArray& objects);

// With a colour order: the front groups, images and references, each
// colour's objects in turn, those drawn last, then everything left. Without
// one, as SortForPrintOrder.
void OrderObjectsForPrint(const std::vector<int>& colorOrder, const CDrawObjectPtrArray& source,
                          CDrawObjectPtrArray& target);
