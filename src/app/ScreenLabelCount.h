// The document's last count of the extents with screen-sized point labels
// (CVantroDoc::GetScreenLabelExtents) and the state of the drawing it was
// made of: the count walks every object, and every "ZA" and every pan asks
// for it. It holds while the objects' stamp does and the layers shown are
// unchanged.
#pragma once

#include "app/ObjectsStamp.h"
#include "app/ShownLayers.h"
#include "geometry/CFRect.h"

#include <cstdint>

class CDrawObjectArray;
class CDrawObjectPtrArray;

// The unions as the walk leaves them, before a union without area is grown
// to a small box.
struct ScreenLabelSums {
  bool screen = false;
  bool anyFixed = false;
  bool anyReach = false;
  CFRect fixed;
  CFRect reach;
};

class ScreenLabelCount {
public:
  // The count was made of this array and these layers as they stand.
  [[nodiscard]] bool Holds(const CDrawObjectArray& objects, const CLayerTable& layers) const;
  // It was made of this array before `appended` joined its end, the label
  // looks at labelRevision, and the same layers: the count may be extended.
  [[nodiscard]] bool HeldBefore(const CDrawObjectArray& objects, const CDrawObjectPtrArray& appended,
                                const CLayerTable& layers, std::uint64_t labelRevision) const;
  void Keep(const CDrawObjectArray& objects, const CLayerTable& layers, const ScreenLabelSums& sums);
  void Forget() { m_kept = false; }
  [[nodiscard]] const ScreenLabelSums& Kept() const { return m_sums; }

private:
  bool m_kept = false;
  ObjectsStamp m_stamp;
  ShownLayers m_layers;
  ScreenLabelSums m_sums;
};

// A count made a piece at a time (CVantroDoc::CountScreenLabelsOn): what it
// is of, its unions so far and where it goes on.
struct ScreenLabelWalk {
  ObjectsStamp stamp;
  ShownLayers layers;
  ScreenLabelSums sums;
  qsizetype next = 0;
  bool tried = false;  // the rest was offered to the walk on several threads
};
