// Rational spline data of Bezier curves and parabolas for foreign-format writers, and
// small object helpers: distance-table lookup, connected selection, array comparisons.
#pragma once

#include <memory>
#include <vector>

class CDrawObject;
class CDrawObjectPtrArray;
struct DistParamDownStruct;

struct RationalPoint4D {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
  double w = 1.0;
};

struct NurbsCurveData {
  // The writer's degree is order - 1.
  int m_order = 0;
  int m_controlCount = 0;
  std::vector<RationalPoint4D> m_controlPoints;
  std::vector<double> m_knots;
};

// A Bezier (cubic) or a parabola (quadratic) as a rational spline; null for any other object.
std::unique_ptr<NurbsCurveData> BezierToNurbs(CDrawObject* object);
// The parameter at a distance from a complex curve's distance table (linear within a
// pair of entries); false when the distance lies outside the table.
bool DistanceToParameter(double& parameter, double distance, const std::vector<DistParamDownStruct>& table);
// Highlights every object connected to the start object through shared vertices (within
// 0.0001). Iterative, so long chains cannot exhaust the stack.
void SelectConnectedObjects(const CDrawObjectPtrArray& objects, CDrawObject* start);
// Same length and every pair within 0.0001.
bool DoubleArraysEqual(const std::vector<double>& first, const std::vector<double>& second);
bool IntArrayContains(const std::vector<int>& array, int value);
