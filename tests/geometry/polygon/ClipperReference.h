// The Clipper library as the reference of the polygon engine's tests: both compute A and B
// and A - B, and the results must agree up to the error of snap rounding.
#pragma once

#include "geometry/polygon/PolyBoolean.h"

#include "PolyTestSupport.h"

#include <gtest/gtest.h>
#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

// Each point of a snap-rounded boundary stays within half a grid cell's diagonal of the
// exact boundary, so a result's area moves by at most that much per unit of boundary.
inline constexpr double kSnapReach = 0.7072;

inline ClipperLib::Paths ToPaths(const std::vector<PolyRegionPoints>& regions) {
  ClipperLib::Paths out;
  for (const PolyRegionPoints& r : regions)
    for (const PolyPointArray& c : r) {
      ClipperLib::Path& p = out.emplace_back();
      for (const PolyPoint& q : c)
        p.push_back({q.x, q.y});
    }
  return out;
}

inline double PathsArea(const ClipperLib::Paths& paths) {
  double sum = 0;
  for (const ClipperLib::Path& p : paths)
    sum += ClipperLib::Area(p);
  return sum;
}

inline double Perimeter(const PolyRegionPoints& operand) {
  double sum = 0;
  for (const PolyPointArray& c : operand)
    for (std::size_t i = 0; i < c.size(); ++i) {
      const PolyPoint& a = c[i];
      const PolyPoint& b = c[(i + 1) % c.size()];
      sum += std::hypot(double(b.x) - a.x, double(b.y) - a.y);
    }
  return sum;
}

// The area covered by exactly one of the two results.
inline double XorArea(const ClipperLib::Paths& ours, const ClipperLib::Paths& theirs) {
  ClipperLib::Clipper clipper;
  clipper.AddPaths(ours, ClipperLib::ptSubject, true);
  clipper.AddPaths(theirs, ClipperLib::ptClip, true);
  ClipperLib::Paths out;
  clipper.Execute(ClipperLib::ctXor, out, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
  return PathsArea(out);
}

inline ClipperLib::Paths ClipperResult(const PolyRegionPoints& a, const PolyRegionPoints& b,
                                       ClipperLib::ClipType type) {
  ClipperLib::Clipper clipper;
  clipper.AddPaths(ToPaths({a}), ClipperLib::ptSubject, true);
  clipper.AddPaths(ToPaths({b}), ClipperLib::ptClip, true);
  ClipperLib::Paths out;
  clipper.Execute(type, out, ClipperLib::pftEvenOdd, ClipperLib::pftEvenOdd);
  return out;
}

// Outer contours counter-clockwise, holes clockwise, at least three points each.
inline void ExpectWellFormed(const std::vector<PolyRegionPoints>& regions) {
  for (const PolyRegionPoints& r : regions)
    for (std::size_t i = 0; i < r.size(); ++i) {
      EXPECT_GE(r[i].size(), 3u);
      EXPECT_EQ(AreaSign(r[i]), i == 0 ? 1 : -1);
    }
}

// How far the engine's results lay from what they must be, per unit of boundary.
struct ClipperDeviation {
  double sum = 0;   // |area(A and B) + area(A - B) - area(A)| against A's perimeter
  double exclusive = 0;  // area covered by only one of ours and Clipper's, against both perimeters
  // Clipper's own two results do not make up A: it is no reference for this case.
  bool clipperInconsistent = false;
};

// The area of an operand whose holes lie inside its outer contour, apart.
inline double OperandArea(const PolyRegionPoints& operand) {
  double area = 0;
  for (std::size_t i = 0; i < operand.size(); ++i)
    area += (i == 0 ? 1 : -1) * std::abs(DoubleArea(operand[i]) / 2);
  return area;
}

// Runs both operations on A and B; the two results must make up A and agree with
// Clipper's. Clipper itself fails now and then on polygons that touch themselves; where
// its results do not make up A, the comparison with it is left out.
inline ClipperDeviation CompareWithClipper(CPolyEngine& engine, const PolyRegionPoints& a,
                                           const PolyRegionPoints& b) {
  ClipperDeviation deviation;
  EXPECT_EQ(engine.PolyBooleanOp({a}, {b}, kPolyIntersection), 1);
  const std::vector<PolyRegionPoints> inside = ReadResult(engine);
  EXPECT_EQ(engine.PolyBooleanOp({a}, {b}, kPolyDifference), 1);
  const std::vector<PolyRegionPoints> outside = ReadResult(engine);
  ExpectWellFormed(inside);
  ExpectWellFormed(outside);

  const double perimeterA = Perimeter(a);
  const double perimeters = perimeterA + Perimeter(b);
  const double areaA = OperandArea(a);
  const double sumError = std::abs(RegionsArea(inside) + RegionsArea(outside) - areaA);
  EXPECT_LE(sumError, kSnapReach * perimeterA) << "area of A " << areaA;
  deviation.sum = sumError / perimeterA;

  const ClipperLib::Paths clipperInside = ClipperResult(a, b, ClipperLib::ctIntersection);
  const ClipperLib::Paths clipperOutside = ClipperResult(a, b, ClipperLib::ctDifference);
  if (std::abs(PathsArea(clipperInside) + PathsArea(clipperOutside) - areaA) > kSnapReach * perimeterA) {
    deviation.clipperInconsistent = true;
    return deviation;
  }
  // Both sides round, so the two results may differ by twice the reach.
  for (const auto& [ours, theirs] :
       {std::pair{&inside, &clipperInside}, std::pair{&outside, &clipperOutside}}) {
    const double xorArea = XorArea(ToPaths(*ours), *theirs);
    EXPECT_LE(xorArea, 2 * kSnapReach * perimeters) << (ours == &inside ? "A and B" : "A - B");
    deviation.exclusive = std::max(deviation.exclusive, xorArea / perimeters);
  }
  return deviation;
}
