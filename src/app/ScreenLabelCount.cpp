// What the document's count of the screen-label extents was made of.
#include "app/ScreenLabelCount.h"

bool ScreenLabelCount::Holds(const CDrawObjectArray& objects, const CLayerTable& layers) const {
  return m_kept && m_stamp.Holds(objects) && m_layers.Same(layers);
}

bool ScreenLabelCount::HeldBefore(const CDrawObjectArray& objects, const CDrawObjectPtrArray& appended,
                                  const CLayerTable& layers, std::uint64_t labelRevision) const {
  return m_kept && m_stamp.HeldBefore(objects, appended, labelRevision) && m_layers.Same(layers);
}

void ScreenLabelCount::Keep(const CDrawObjectArray& objects, const CLayerTable& layers,
                            const ScreenLabelSums& sums) {
  m_kept = true;
  m_stamp.Take(objects);
  m_layers.Take(layers);
  m_sums = sums;
}
