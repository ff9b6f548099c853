// The cookie cutter's division of objects by a closed cutter: line work is split where
// it crosses the cutter's outline and fills and hatches are cut in two, every piece
// sorted into the outside or the inside list.
#pragma once

#include "objectgeometry/BoundaryLoops.h"

#include <vector>

class CDrawObject;
class CDrawObjectArray;

// Divides the objects by the cutter (a fill or hatch whose first loop is the cutting
// outline; cutterSegments are that outline as segments). New pieces are appended to
// outside and inside. The objects that take part are removed from objects and deleted;
// surface triangles and objects lying on the outline stay in objects as they were.
// Escape, polled before each half of each fill and hatch, sets abort and ends their
// division; the outputs then hold what was made before. While it runs, the current
// document's layer table holds a layer named kCookieLayerName; that name is cleared at
// the end.
void CookieCutObjects(CDrawObjectArray& objects, const CDrawObject& cutter,
                      const std::vector<BoundarySegment>& cutterSegments, CDrawObjectArray& outside,
                      CDrawObjectArray& inside, int& abort);
