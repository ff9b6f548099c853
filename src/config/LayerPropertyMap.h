// The layer property maps of viewports and external references: rows of five
// integers (colour, linetype, width and two more), stored as 20 raw bytes each.
#pragma once

#include <vector>

class CArchive;

// One row of a layer property map (viewport and external-reference layer
// colours): five integers, stored as 20 raw bytes.
struct CLayerPropertyMap {
  int Values[5] = {-1, -1, -1, -1, -1};
  friend bool operator==(const CLayerPropertyMap&, const CLayerPropertyMap&) = default;
};

// A layer property map in an archive: the count, then 20 raw bytes per row.
void StoreLayerPropertyMap(CArchive& ar, const std::vector<CLayerPropertyMap>& map);
void LoadLayerPropertyMap(CArchive& ar, std::vector<CLayerPropertyMap>& map);
