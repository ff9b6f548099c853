// What the document's count of the screen-label extents was made of.
#include "app/ScreenLabelCount.h"

bool ScreenLabelCount::SameLayers(const CLayerTable& layers) const {
  LayerBits displayed;
  layers.GetDisplayedBits(displayed);
  return m_layers == &layers && m_showAll == layers.GetShowAll() && m_layerLimit == GetLayerLimit() &&
         m_displayed == displayed;
}

bool ScreenLabelCount::Holds(const CDrawObjectArray& objects, const CLayerTable& layers) const {
  return m_kept && m_stamp.Holds(objects) && SameLayers(layers);
}

bool ScreenLabelCount::HeldBefore(const CDrawObjectArray& objects, const CDrawObjectPtrArray& appended,
                                  const CLayerTable& layers, std::uint64_t labelRevision) const {
  return m_kept && m_stamp.HeldBefore(objects, appended, labelRevision) && SameLayers(layers);
}

void ScreenLabelCount::Keep(const CDrawObjectArray& objects, const CLayerTable& layers,
                            const ScreenLabelSums& sums) {
  m_kept = true;
  m_stamp.Take(objects);
  m_layers = &layers;
  layers.GetDisplayedBits(m_displayed);
  m_showAll = layers.GetShowAll();
  m_layerLimit = GetLayerLimit();
  m_sums = sums;
}
