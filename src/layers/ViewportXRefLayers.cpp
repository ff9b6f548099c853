// A reference's layers as one viewport shows them, for the time of a draw.
#include "layers/ViewportXRefLayers.h"

#include "layers/CViewport.h"
#include "util/EntityTypeCodes.h"

ViewportXRefLayers::ViewportXRefLayers(const CViewport& viewport, CDrawObject& object) {
  if (object.GetTypeCode() != EntityType::kExternalReference)
    return;
  auto& xref = static_cast<CXRef&>(object);
  m_xref = &xref;
  // The viewport's layer colours, linetypes and widths reach the referenced layers of the same numbers.
  xref.ApplyViewportPropertyMap(viewport.GetLayerPropertyMap());
  std::vector<bool> bits;
  if (!viewport.GetXRefLayerBits(CViewport::XRefLayerName(xref.GetPath()), bits))
    return;
  xref.GetLayerStates(m_saved);
  std::vector<XRefLayerState> shown = m_saved;
  for (size_t layer = 0; layer < shown.size() && layer < bits.size(); ++layer) {
    shown[layer].displayed = bits[layer] ? 1 : 0;
    shown[layer].overridden = 1;
  }
  xref.SetLayerStates(shown);
  m_statesSet = true;
}

ViewportXRefLayers::~ViewportXRefLayers() {
  if (!m_xref)
    return;
  m_xref->ClearViewportPropertyMap();
  if (m_statesSet)
    m_xref->SetLayerStates(m_saved);
}
