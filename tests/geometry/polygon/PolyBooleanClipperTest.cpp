// Differential tests of the polygon engine against the Clipper library: random integer
// polygons with holes, shared lines and collinear vertices, the cases that once failed,
// and large rings. The two pieces of A, inside and outside B, must make up A, and each
// must cover what Clipper's result covers, both up to the error of snap rounding.
// TV_POLY_DIFF_CASES sets the number of random cases, TV_POLY_DIFF_SEED their seed.
#include "geometry/polygon/PolyBoolean.h"

#include "ClipperReference.h"
#include "PolyOperandValidity.h"
#include "PolyTestSupport.h"

#include <gtest/gtest.h>
#include <polyclipping/clipper.hpp>

#include <cmath>
#include <cstdlib>
#include <numeric>
#include <random>

namespace {

using ClipperLib::cInt;
using ClipperLib::IntPoint;
using ClipperLib::Path;
using ClipperLib::Paths;

class RandomOperands {
public:
  explicit RandomOperands(std::uint64_t seed) : m_rng(seed) {}

  // Picks a grid for one case: a few cells, each scale units wide, centred on the origin.
  void NewCase() {
    static constexpr cInt kScales[] = {1, 2, 3, 7, 1000, 40000, 350000000};
    m_scale = kScales[Uniform(0, std::size(kScales) - 1)];
    // The widest grid still fits 32-bit coordinates at the largest scale.
    m_cells = Uniform(4, m_scale == 350000000 ? 12 : 24);
  }

  // One operand: an outer boundary and its holes, first vertex of each hole inside.
  PolyRegionPoints Operand() {
    for (;;) {
      Paths shape = Union(Uniform(1, 6));
      const Paths cuts = Union(Uniform(0, 5), /*small=*/true);
      ClipperLib::Clipper clipper;
      clipper.StrictlySimple(Uniform(0, 1) == 1);
      clipper.AddPaths(shape, ClipperLib::ptSubject, true);
      clipper.AddPaths(cuts, ClipperLib::ptClip, true);
      ClipperLib::PolyTree tree;
      clipper.Execute(ClipperLib::ctDifference, tree, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
      const ClipperLib::PolyNode* best = nullptr;
      for (const ClipperLib::PolyNode* outer : tree.Childs)
        if (best == nullptr ||
            std::abs(ClipperLib::Area(outer->Contour)) > std::abs(ClipperLib::Area(best->Contour)))
          best = outer;
      if (best == nullptr)
        continue;
      PolyRegionPoints operand = {Convert(WithCollinearVertices(best->Contour))};
      for (const ClipperLib::PolyNode* hole : best->Childs) {
        Path h = WithCollinearVertices(hole->Contour);
        if (StartInside(h, best->Contour))
          operand.push_back(Convert(h));
      }
      // Clipper rounds its own crossings to the grid, which can make its output cross
      // itself or leave a hole partly outside; such an operand is drawn again.
      if (!IsValidOperand(operand))
        continue;
      // Orientation is the engine's business; the first vertex stays first.
      for (PolyPointArray& c : operand)
        if (Uniform(0, 3) == 0)
          std::reverse(c.begin() + 1, c.end());
      return operand;
    }
  }

private:
  cInt Uniform(cInt lo, cInt hi) { return std::uniform_int_distribution<cInt>(lo, hi)(m_rng); }
  IntPoint GridPoint(cInt lo, cInt hi) { return {Coordinate(Uniform(lo, hi)), Coordinate(Uniform(lo, hi))}; }
  [[nodiscard]] cInt Coordinate(cInt cell) const { return (cell - m_cells / 2) * m_scale; }

  // A rectangle, triangle or quadrilateral (which may cross itself) on the grid.
  Path Primitive(bool small) {
    const cInt lo = small ? Uniform(1, m_cells - 2) : 0;
    const cInt hi = small ? std::min(m_cells, lo + 4) : m_cells;
    switch (Uniform(0, 2)) {
      case 0: {
        const IntPoint a = GridPoint(lo, hi);
        const IntPoint b = GridPoint(lo, hi);
        return {{a.X, a.Y}, {b.X, a.Y}, {b.X, b.Y}, {a.X, b.Y}};
      }
      case 1:
        return {GridPoint(lo, hi), GridPoint(lo, hi), GridPoint(lo, hi)};
      default:
        return {GridPoint(lo, hi), GridPoint(lo, hi), GridPoint(lo, hi), GridPoint(lo, hi)};
    }
  }

  Paths Union(cInt count, bool small = false) {
    Paths parts;
    for (cInt i = 0; i < count; ++i)
      parts.push_back(Primitive(small));
    Paths out;
    ClipperLib::Clipper clipper;
    clipper.AddPaths(parts, ClipperLib::ptSubject, true);
    clipper.Execute(ClipperLib::ctUnion, out, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    return out;
  }

  // Splits some edges at grid points along them.
  Path WithCollinearVertices(const Path& path) {
    Path out;
    for (std::size_t i = 0; i < path.size(); ++i) {
      const IntPoint& a = path[i];
      const IntPoint& b = path[(i + 1) % path.size()];
      out.push_back(a);
      const cInt g = std::gcd(std::abs(b.X - a.X), std::abs(b.Y - a.Y));
      if (g > 1 && Uniform(0, 1) == 1) {
        const cInt k = Uniform(1, g - 1);
        out.push_back({a.X + (b.X - a.X) / g * k, a.Y + (b.Y - a.Y) / g * k});
      }
    }
    return out;
  }

  // Rotates the hole so that it starts at a corner strictly inside the outer contour:
  // the engine places a hole by its first vertex once the contour is cleaned.
  static bool StartInside(Path& hole, const Path& outer) {
    const std::size_t n = hole.size();
    for (std::size_t i = 0; i < n; ++i) {
      const IntPoint& p = hole[(i + n - 1) % n];
      const IntPoint& q = hole[i];
      const IntPoint& r = hole[(i + 1) % n];
      const bool corner = (q.X - p.X) * (r.Y - q.Y) != (q.Y - p.Y) * (r.X - q.X);
      if (corner && ClipperLib::PointInPolygon(q, outer) == 1) {
        std::rotate(hole.begin(), hole.begin() + static_cast<std::ptrdiff_t>(i), hole.end());
        return true;
      }
    }
    return false;
  }

  static PolyPointArray Convert(const Path& path) {
    PolyPointArray out;
    for (const IntPoint& p : path)
      out.push_back({static_cast<std::int32_t>(p.X), static_cast<std::int32_t>(p.Y)});
    return out;
  }

  std::mt19937_64 m_rng;
  cInt m_cells = 8;
  cInt m_scale = 1;
};

int EnvironmentNumber(const char* name, int fallback) {
  const char* text = std::getenv(name);
  const int value = text != nullptr ? std::atoi(text) : 0;
  return value > 0 ? value : fallback;
}

TEST(PolyBooleanClipperTest, RandomPolygonsAgreeWithClipper) {
  const int cases = EnvironmentNumber("TV_POLY_DIFF_CASES", 400);
  RandomOperands random(static_cast<std::uint64_t>(EnvironmentNumber("TV_POLY_DIFF_SEED", 20261217)));
  CPolyEngine engine;
  ClipperDeviation worst;
  int clipperInconsistent = 0;
  for (int i = 0; i < cases; ++i) {
    random.NewCase();
    const PolyRegionPoints a = random.Operand();
    const PolyRegionPoints b = random.Operand();
    SCOPED_TRACE("case " + std::to_string(i) + ": A " + DescribeOperand(a) + " B " + DescribeOperand(b));
    const ClipperDeviation deviation = CompareWithClipper(engine, a, b);
    worst.sum = std::max(worst.sum, deviation.sum);
    worst.exclusive = std::max(worst.exclusive, deviation.exclusive);
    clipperInconsistent += deviation.clipperInconsistent ? 1 : 0;
    if (HasFailure())
      break;
  }
  std::printf(
      "%d random cases: worst |inside + outside - A| %.4f per unit of A's boundary, "
      "worst area apart from Clipper %.4f per unit of both boundaries; %d cases where Clipper "
      "contradicts itself\n",
      cases, worst.sum, worst.exclusive, clipperInconsistent);
}

// Operands on which the engine once went wrong, found by the random test. Snapping can lay
// three or more edges of one operand on one segment: they must be cancelled the same way
// at both ends of it, and each pair cancelled must run opposite ways. And a vertex may lie
// on edges of the other operand that cancel each other, which then bound nothing.
TEST(PolyBooleanClipperTest, CasesThatOnceFailedAgreeWithClipper) {
  struct Case {
    const char* name;
    PolyRegionPoints a;
    PolyRegionPoints b;
  };
  const std::vector<Case> cases = {
      {"edges of one operand on a segment, paired differently at its two ends",
       {{{0, 0}, {-9, 9}, {-5, -4}}},
       {{{-4, 0}, {-5, 0}, {2, 2}, {1, 2}, {1, 3}, {4, 3}, {4, 2}, {10, 4}, {-11, 2}, {-5, 0}, {-11, -1}}}},
      {"edges of one operand on a segment, two of them running the same way",
       {{{4, -6}, {3, -9}, {-9, 0}, {1, 4}, {6, 6}, {5, 3}, {6, 3}, {9, 3}, {9, 2}, {9, -6}}},
       {{{3, -5}, {6, -6}, {5, -6}, {9, -9}, {8, -5}, {3, 0}, {1, -2}, {0, -3}}}},
      {"a vertex on the other operand's cancelled edges",
       {{{2, 2}, {-3, 4}, {-1, -1}, {0, 0}, {1, 1}}},
       {{{3, 1},
         {1, 2},
         {3, 3},
         {2, 3},
         {-1, 3},
         {-1, 1},
         {-1, 0},
         {-3, -3},
         {-1, -3},
         {-1, -4},
         {2, -4},
         {3, -4}},
        {{0, 2}, {0, -3}, {-1, -3}, {-1, -1}, {-1, 0}, {-1, 1}},
        {{2, 1}, {2, 0}, {0, -1}, {1, 0}}}},
  };
  CPolyEngine engine;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(IsValidOperand(c.a));
    ASSERT_TRUE(IsValidOperand(c.b));
    EXPECT_FALSE(CompareWithClipper(engine, c.a, c.b).clipperInconsistent);
  }
}

// Large polygons as big fills bring them: wavy rings of thousands of vertices within
// +-500,000 whose boundaries cross hundreds of times, one of them with a wavy hole.
TEST(PolyBooleanClipperTest, LargeWavyRingsAgreeWithClipper) {
  const auto ring = [](int n, double centreX, double radius, double phase) {
    PolyPointArray points;
    for (int i = 0; i < n; ++i) {
      const double t = 2 * 3.141592653589793 * i / n;
      const double r = radius * (1 + 0.15 * std::sin((5 + n / 100) * t + phase));
      points.push_back({static_cast<std::int32_t>(std::lround(centreX + r * std::cos(t))),
                        static_cast<std::int32_t>(std::lround(r * std::sin(t)))});
    }
    return points;
  };
  const PolyRegionPoints a = {ring(3000, -100000, 300000, 0.0)};
  const PolyRegionPoints b = {ring(2500, 100000, 300000, 1.3), ring(700, 150000, 120000, 0.4)};
  ASSERT_TRUE(IsValidOperand(a));
  ASSERT_TRUE(IsValidOperand(b));
  CPolyEngine engine;
  const ClipperDeviation deviation = CompareWithClipper(engine, a, b);
  EXPECT_FALSE(deviation.clipperInconsistent);
  // Far below a grid unit per unit of boundary at this scale.
  EXPECT_LT(deviation.sum, 0.01);
  EXPECT_LT(deviation.exclusive, 0.01);
}

}  // namespace
