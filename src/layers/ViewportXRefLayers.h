// The layer states a viewport gives the external references it shows.
#pragma once

#include "components/xref/CXRef.h"

#include <vector>

class CViewport;
class CDrawObject;

// While it lives, a reference drawn through the viewport takes the
// viewport's layer states for it (when the viewport holds some) and its
// layer colours, linetypes and widths; its own come back afterwards. Any
// other object is left alone.
class ViewportXRefLayers {
public:
  ViewportXRefLayers(const CViewport& viewport, CDrawObject& object);
  ~ViewportXRefLayers();
  ViewportXRefLayers(const ViewportXRefLayers&) = delete;
  ViewportXRefLayers& operator=(const ViewportXRefLayers&) = delete;

private:
  CXRef* m_xref = nullptr;
  std::vector<XRefLayerState> m_saved;
  bool m_statesSet = false;
};
