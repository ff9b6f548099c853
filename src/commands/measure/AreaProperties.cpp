// The region's triangles come from the GLU tessellator; each triangle adds its
// closed-form area, first and second moments.
#include "commands/measure/AreaProperties.h"

#include "display/ui/PolygonTessellator.h"
#include "entities/CDrawObject.h"
#include "entities/EntityKinds.h"
#include "geometry/CFTransform.h"

#include <cmath>

namespace {

struct MomentSums {
  AreaProperties sums;
  double qx = 0.0;  // first moments
  double qy = 0.0;
};

void AddAreaTriangle(MomentSums& state, const PlanTriangle& t) {
  const double x1 = t[0].x, y1 = t[0].y;
  const double x2 = t[1].x, y2 = t[1].y;
  const double x3 = t[2].x, y3 = t[2].y;
  // Thin triangles are kept: the fans along a finely divided curve are thin
  // everywhere, and together they hold a measurable part of the area.
  const double area = std::fabs((x1 - x2) * (y1 - y3) - (x1 - x3) * (y1 - y2)) / 2.0;
  AreaProperties& s = state.sums;
  s.area += area;
  state.qx += area * (x1 + x2 + x3) / 3.0;
  state.qy += area * (y1 + y2 + y3) / 3.0;
  s.ix += area / 6.0 * (y1 * y1 + y2 * y2 + y3 * y3 + y1 * y2 + y2 * y3 + y3 * y1);
  s.iy += area / 6.0 * (x1 * x1 + x2 * x2 + x3 * x3 + x1 * x2 + x2 * x3 + x3 * x1);
  s.ixy += area / 12.0 * (x1 * y1 + x2 * y2 + x3 * y3 + (x1 + x2 + x3) * (y1 + y2 + y3));
}

}  // namespace

bool ComputeAreaProperties(const std::vector<CDrawObjectPtrArray>& loops, AreaProperties& properties,
                           QString& error) {
  properties = AreaProperties{};
  error.clear();
  std::vector<std::vector<CFPoint>> contours;
  contours.reserve(loops.size());
  for (const CDrawObjectPtrArray& loop : loops) {
    std::vector<CFPoint>& contour = contours.emplace_back();
    for (const CDrawObject* object : loop.Objects())
      object->GetPolylineXf(contour, GetIdentityMatrix(), EntityKindOf(*object).areaChords);
  }
  std::vector<PlanTriangle> triangles;
  if (!TessellateContours(contours, triangles, error))
    return false;
  MomentSums state;
  for (const PlanTriangle& triangle : triangles)
    AddAreaTriangle(state, triangle);
  properties = state.sums;
  if (properties.area > 0.0) {
    properties.cx = state.qx / properties.area;
    properties.cy = state.qy / properties.area;
  }
  TransferMomentsToCentroid(properties);
  return true;
}

void TransferMomentsToCentroid(AreaProperties& properties) {
  properties.ixc = properties.ix - properties.area * properties.cy * properties.cy;
  properties.iyc = properties.iy - properties.area * properties.cx * properties.cx;
}
