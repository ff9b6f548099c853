// Rational spline data of Bezier curves and parabolas for foreign-format writers, and
// small object helpers: distance-table lookup, connected selection, array comparisons.
#include "objectgeometry/SplineExport.h"

#include "entities/CComplexCurve.h"
#include "entities/CDrawObject.h"
#include "entities/DrawObjectArray.h"
#include "entities/EntityKinds.h"
#include "geometry/ScalarMath.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kEqualTolerance = 0.0001;
constexpr double kSharedVertexTolerance = 0.0001;

// Compares all vertices of one object with all of the other, in plan only; elevations play no
// part.
bool ShareVertex(const CDrawObject& a, const CDrawObject& b) {
  for (const CFPoint& p : a.Vertices()) {
    for (const CFPoint& q : b.Vertices()) {
      if (PointDistance(p, q) < kSharedVertexTolerance)
        return true;
    }
  }
  return false;
}

}  // namespace

std::unique_ptr<NurbsCurveData> BezierToNurbs(CDrawObject* object) {
  if (object == nullptr)
    return nullptr;
  // The kinds that are one Bezier span of their own: the kind table's spline order.
  const int order = EntityKindOf(*object).splineOrder;
  // Order 0 marks a kind that is not a single span. The vertex count is checked because the loop
  // below reads the vertices 0 to order - 1.
  if (order == 0 || object->GetVertexCount() < order)
    return nullptr;
  auto data = std::make_unique<NurbsCurveData>();
  data->m_order = order;
  data->m_controlCount = order;
  for (int i = 0; i < order; ++i) {
    Point3D p;
    object->Get3DVertex(p, i);
    data->m_controlPoints.push_back({p.x, p.y, p.z, 1.0});
  }
  // A single Bezier span: the order's multiplicity at each end.
  data->m_knots.assign(size_t(order), 0.0);
  // A cubic has order 4 and 4 control points, so its knots are 0, 0, 0, 0, 1, 1, 1, 1: as many as
  // control points plus order.
  data->m_knots.insert(data->m_knots.end(), size_t(order), 1.0);
  return data;
}

// Takes the first pair of neighbouring entries that matches. A table with fewer than two entries
// gives false, and parameter is 0 whenever the result is false.
bool DistanceToParameter(double& parameter, double distance, const std::vector<DistParamDownStruct>& table) {
  parameter = 0.0;
  for (size_t i = 0; i + 1 < table.size(); ++i) {
    const DistParamDownStruct& a = table[i];
    const DistParamDownStruct& b = table[i + 1];
    if (DoublesEqual(a.distance, distance, kEqualTolerance)) {
      parameter = a.parameter;
      return true;
    }
    if (DoublesEqual(b.distance, distance, kEqualTolerance)) {
      parameter = b.parameter;
      return true;
    }
    // min and max let the distances fall as well as rise. The strict bounds rule out equal
    // distances, so the division is defined. Entries (10, 0.2) and (20, 0.6) give 0.2 + 0.5 * 0.4
    // = 0.4 for distance 15.
    if (distance > std::min(a.distance, b.distance) && distance < std::max(a.distance, b.distance)) {
      parameter = a.parameter + (distance - a.distance) / (b.distance - a.distance) * (b.parameter - a.parameter);
      return true;
    }
  }
  return false;
}

void SelectConnectedObjects(const CDrawObjectPtrArray& objects, CDrawObject* start) {
  if (start == nullptr)
    return;
  // An explicit work list instead of one call level per object.
  std::vector<CDrawObject*> pending{start};
  while (!pending.empty()) {
    CDrawObject* current = pending.back();
    pending.pop_back();
    for (CDrawObject* other : objects.Objects()) {
      // The highlight doubles as the visited mark, which ends the search. Objects highlighted
      // beforehand are therefore neither followed nor passed through. The start gets its highlight
      // only by way of a neighbour.
      if (other == nullptr || other == current || other->IsHighlighted() || !ShareVertex(*current, *other))
        continue;
      other->SetHighlighted(true);
      pending.push_back(other);
    }
  }
}

bool DoubleArraysEqual(const std::vector<double>& first, const std::vector<double>& second) {
  if (first.size() != second.size())
    return false;
  for (size_t i = 0; i < first.size(); ++i) {
    if (std::fabs(first[i] - second[i]) > kEqualTolerance)
      return false;
  }
  return true;
}

bool IntArrayContains(const std::vector<int>& array, int value) {
  return std::find(array.begin(), array.end(), value) != array.end();
}
