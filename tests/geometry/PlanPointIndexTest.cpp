// The plan point index finds exactly what a search through every point finds,
// also for points on and beside cell sides and far from the origin.
#include "geometry/PlanPointIndex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace {

int PlainFind(const std::vector<Point3D>& points, const Point3D& p, double tol, bool withZ) {
  for (size_t i = 0; i < points.size(); ++i) {
    const Point3D& q = points[i];
    const double d = withZ ? PointDistance3D(p.x, p.y, p.z, q.x, q.y, q.z) : std::hypot(p.x - q.x, p.y - q.y);
    if (d < tol)
      return int(i);
  }
  return -1;
}

TEST(PlanPointIndex, FindsWhatASearchOfEveryPointFinds) {
  struct Case {
    const char* name;
    double cell;
    double tol;
    double origin;
  };
  const Case cases[] = {
      {"survey points", 0.00001, 0.00001, 5.0e5},
      {"surface corners", 0.0001, 0.0001, -4.0e6},
      {"tolerance below the cell", 0.01, 0.004, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::mt19937 rng(7);
    // Points on a lattice of the cell size, nudged by up to twice the tolerance:
    // many lie beside cell sides, many near one another.
    std::uniform_int_distribution<int> lattice(0, 40);
    std::uniform_real_distribution<double> nudge(-2.0 * c.tol, 2.0 * c.tol);
    const auto random = [&] {
      return Point3D{c.origin + lattice(rng) * c.cell + nudge(rng), c.origin - lattice(rng) * c.cell + nudge(rng),
                     nudge(rng)};
    };
    std::vector<Point3D> points;
    PlanPointIndex index(c.cell);
    for (int i = 0; i < 3000; ++i) {
      const Point3D p = random();
      index.Add(p, int(points.size()));
      points.push_back(p);
    }
    std::vector<int> found;
    int hits = 0;
    for (int i = 0; i < 3000; ++i) {
      const Point3D p = random();
      for (bool withZ : {false, true}) {
        const int expected = PlainFind(points, p, c.tol, withZ);
        ASSERT_EQ(index.Find(points, p, c.tol, withZ), expected) << i << " " << withZ;
        hits += expected >= 0;
      }
      index.FindAll(points, p, c.tol, found);
      std::sort(found.begin(), found.end());
      std::vector<int> all;
      for (size_t k = 0; k < points.size(); ++k) {
        if (std::hypot(p.x - points[k].x, p.y - points[k].y) < c.tol)
          all.push_back(int(k));
      }
      ASSERT_EQ(found, all) << i;
    }
    // The cases are built so that both answers occur often.
    EXPECT_GT(hits, 500);
    EXPECT_LT(hits, 5500);
  }
}

}  // namespace
