// Which layers of a table were shown when a count over the objects was
// made: the count holds only while the same ones are.
#pragma once

#include "entities/CLayerTable.h"

class ShownLayers {
public:
  void Take(const CLayerTable& layers) {
    m_layers = &layers;
    layers.GetDisplayedBits(m_displayed);
    m_showAll = layers.GetShowAll();
    m_layerLimit = GetLayerLimit();
  }
  [[nodiscard]] bool Same(const CLayerTable& layers) const {
    LayerBits displayed;
    layers.GetDisplayedBits(displayed);
    return m_layers == &layers && m_showAll == layers.GetShowAll() && m_layerLimit == GetLayerLimit() &&
           m_displayed == displayed;
  }

private:
  const CLayerTable* m_layers = nullptr;
  LayerBits m_displayed{};
  int m_showAll = 0;
  int m_layerLimit = 0;
};
