// The selection filter's test of one object's properties against the filter
// settings: each setting left at its "any" value lets every object through.
#include "config/CConfiguration.h"

#include <algorithm>
#include <cmath>
#include <array>

namespace {

constexpr double kFilterSizeUnset = -99999.0;
constexpr double kFilterSizeTolerance = 1e-6;

// The entity filter's own codes (those EntityFilterLabel names): a group
// code stands for several type codes, any other code for its own type.
// The settings sit below the entities, so the type codes are numbers here.
bool EntityFilterAccepts(int code, int type) {
  struct Group {
    int code;
    std::array<int, 8> types;  // ends at the first 0
  };
  static const Group kGroups[] = {
      {41, {8, 9, 10, 11}},               // dimensions
      {42, {17, 23, 24}},                 // text and leaders
      {45, {6}},                          // polylines
      {47, {6, 4, 16, 1}},                // polylines, curves, points
      {48, {2}},                          // lines
      {50, {2, 3, 4, 5, 6, 13, 16, 20}},  // lines and curves
      {55, {2, 6, 3}},                    // lines, polylines, arcs
      {57, {17, 24}},                     // text
  };
  if (code == 0 || code == -1)
    return true;
  for (const Group& group : kGroups) {
    if (group.code == code)
      return type != 0 && std::find(group.types.begin(), group.types.end(), type) != group.types.end();
  }
  return type == code;
}

}  // namespace

bool CConfiguration::MatchesSelectionFilter(const SelectionFilterProperties& object) {
  if (FilterMode == 0)
    return true;
  if (!EntityFilterAccepts(FilterEntity, object.type))
    return false;
  if (FilterColor >= 0 && object.colorIndex != FilterColor)
    return false;
  if (FilterLayer >= 0 && object.layer != FilterLayer)
    return false;
  if (FilterType >= 0 && object.lineType != FilterType)
    return false;
  if (FilterWidth >= 0 && object.width != FilterWidth)
    return false;
  if (FilterSize != kFilterSizeUnset &&
      (object.size == kFilterSizeUnset || !(std::abs(object.size - FilterSize) <= kFilterSizeTolerance)))
    return false;
  if (!FilterFont.isEmpty() && object.font.compare(FilterFont, Qt::CaseInsensitive) != 0)
    return false;
  if (!FilterName.isEmpty() && object.name.compare(FilterName, Qt::CaseInsensitive) != 0)
    return false;
  // The third text is a layer-name pattern ("WALL*").
  return FilterText3.isEmpty() || LayerNameMatches(FilterText3, object.layer);
}
