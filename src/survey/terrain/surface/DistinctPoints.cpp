#include "survey/terrain/surface/DistinctPoints.h"

#include "geometry/PlanPointIndex.h"
#include "util/LargeBlocks.h"
#include "util/ParallelParts.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// The points whose near cells reach into one stripe of the plan, in their order.
struct DistinctStripe {
  explicit DistinctStripe(double tol) : cells(tol) {}
  // On large pages: a table of megabytes read at random misses the address
  // cache at every point on small ones.
  BasicPlanPointIndex<LargeBlockAllocator> cells;
  std::vector<Point3D> held;
  std::vector<std::uint32_t> pointOf;
};

}  // namespace

std::vector<unsigned char> KeepDistinctPoints(std::span<const Point3D> points, double tol, qsizetype parts) {
  const size_t count = points.size();
  std::vector<unsigned char> keep(count, 1);
  if (count < 2)
    return keep;
  parts = std::clamp<qsizetype>(parts, 1, 255);
  double minX = std::numeric_limits<double>::infinity();
  double maxX = -minX;
  for (const Point3D& p : points) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
  }
  // A point belongs to the stripe of its x and is also held by the stripe its
  // x +- reach falls in, so that every point near one of a stripe's own is
  // held there. Stripes are much wider than that reach and alternate between
  // the parts, so that every part gets a share of a spread plan.
  const double reach = 2.0 * tol;
  const double width = std::max((maxX - minX) / double(16 * parts), 4.0 * reach);
  const auto stripeOf = [&](double x) {
    const double step = std::floor((x - minX) / width) + 1.0;
    // (A coordinate that is no number falls in the first stripe.)
    if (!(step >= 0.0 && step < 1.0e15))
      return qsizetype(0);
    return qsizetype(std::int64_t(step) % std::int64_t(parts));
  };

  // Each point's own stripe and the other one its reach falls in (the same
  // when none), found once for all the parts.
  std::vector<std::uint8_t, UnsetAllocator<std::uint8_t>> ownStripe(count);
  std::vector<std::uint8_t, UnsetAllocator<std::uint8_t>> otherStripe(count);
  ForEachPart(count, PartsForCount(count), [&](qsizetype /*part*/, size_t from, size_t to) {
    for (size_t i = from; i < to; ++i) {
      const double x = points[i].x;
      const qsizetype own = stripeOf(x);
      const qsizetype low = stripeOf(x - reach);
      ownStripe[i] = std::uint8_t(own);
      otherStripe[i] = std::uint8_t(low != own ? low : stripeOf(x + reach));
    }
  });

  std::vector<DistinctStripe> stripes;
  stripes.reserve(size_t(parts));
  for (qsizetype s = 0; s < parts; ++s)
    stripes.emplace_back(tol);
  // Whether a point has any point before it nearer than tol, kept or not:
  // a point without one is kept for certain.
  std::vector<unsigned char> crowded(count, 0);
  ForEachPart(size_t(parts), parts, [&](qsizetype /*part*/, size_t from, size_t to) {
    for (size_t s = from; s < to; ++s) {
      DistinctStripe& stripe = stripes[s];
      std::vector<std::uint32_t>& members = stripe.pointOf;
      members.reserve(count / size_t(parts) + count / 64);
      for (size_t i = 0; i < count; ++i) {
        if (ownStripe[i] == s || otherStripe[i] == s)
          members.push_back(std::uint32_t(i));
      }
      stripe.cells.Reserve(members.size());
      stripe.held.reserve(members.size());
      // The cells of a point a few ahead are asked for while this one is checked.
      constexpr size_t kAhead = 8;
      for (size_t m = 0; m < members.size(); ++m) {
        if (m + kAhead < members.size())
          stripe.cells.Prefetch(points[members[m + kAhead]], tol);
        const size_t i = members[m];
        const Point3D& p = points[i];
        if (ownStripe[i] == s && stripe.cells.Find(stripe.held, p, tol, true) >= 0)
          crowded[i] = 1;
        stripe.cells.Add(p, int(stripe.held.size()));
        stripe.held.push_back(p);
      }
    }
  });
  // The few crowded points in their order: left out when one of the kept
  // points before them is that near.
  for (size_t i = 0; i < count; ++i) {
    if (!crowded[i])
      continue;
    const Point3D& p = points[i];
    const DistinctStripe& stripe = stripes[ownStripe[i]];
    bool near = false;
    stripe.cells.ForEachInNearCells(p, tol, [&](int held) {
      const size_t j = stripe.pointOf[size_t(held)];
      const Point3D& q = points[j];
      if (!near && j < i && keep[j] && PointDistance3D(p.x, p.y, p.z, q.x, q.y, q.z) < tol)
        near = true;
    });
    if (near)
      keep[i] = 0;
  }
  return keep;
}
