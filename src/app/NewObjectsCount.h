// The extents counts of objects made for a layout that holds nothing yet,
// made a piece at a time before they join it (DrawingDocument::
// CountNewObjects) and handed to their commit: the first zoom all after a
// placement of millions need not walk them all at once.
#pragma once

#include "app/ScreenLabelCount.h"
#include "app/ShownLayers.h"
#include "geometry/CFRect.h"

#include <QtGlobal>

#include <cstdint>

class CDrawObject;

struct NewObjectsCount {
  // What was counted, in order: how many, the first and the last.
  qsizetype objects = 0;
  const CDrawObject* first = nullptr;
  const CDrawObject* last = nullptr;
  // As the document's walk counts the extents: the place of the first
  // object with extents and the union.
  qsizetype firstCounted = -1;
  CFRect extents;
  ScreenLabelSums labels;
  // The layers and label looks the count was made with; broken once either
  // changed between pieces, or the layout took objects meanwhile.
  ShownLayers layers;
  std::uint64_t labelRevision = 0;
  bool broken = false;
};
