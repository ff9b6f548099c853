// Cut and fill between two surfaces against the closed forms, and the grid's rules:
// the same surface twice, a cell left out on the extents' edge, a refused grid size.
#include "survey/terrain/volumes/CutFillVolumes.h"

#include "config/CConfiguration.h"
#include "entities/CDrawObject.h"
#include "survey/terrain/surface/SurfaceTin.h"

#include <cmath>
#include <functional>

#include <gtest/gtest.h>

namespace {

constexpr double kCubicInchesPerYard = 46656.0;

// A surface over the square [start, start + side]² from a grid of points spacing apart.
struct Surface {
  CDrawObjectArray owned;
  std::vector<CDrawObject*> faces;

  Surface(double side, double spacing, const std::function<double(double, double)>& height, double start = 0.0) {
    std::vector<Point3D> points;
    const int n = int(std::lround(side / spacing));
    for (int i = 0; i <= n; ++i)
      for (int j = 0; j <= n; ++j)
        points.push_back({start + i * spacing, start + j * spacing, height(i * spacing, j * spacing)});
    BuildSurfaceTin(owned, points, {}, nullptr, {});
    for (const auto& slot : owned)
      faces.push_back(slot.get());
  }
};

struct VolumeCase {
  const char* name;
  std::function<double(double, double)> base;
  std::function<double(double, double)> proposed;
  double cutCubicInches;
  double fillCubicInches;
};

TEST(CutFillVolumesTest, VolumesBetweenAnalyticSurfacesMatchTheClosedForms) {
  constexpr double kSide = 1200.0;  // 100 ft
  const std::vector<VolumeCase> cases{
      // Mean of a·r² over the square about its centre: a·side²/6.
      {"paraboloid over a flat base",
       [](double, double) { return 100.0; },
       [](double x, double y) { return 112.0 + 1e-4 * ((x - 600) * (x - 600) + (y - 600) * (y - 600)); },
       0.0,
       kSide * kSide * (12.0 + 1e-4 * kSide * kSide / 6.0)},
      // Crossing along x = 600: each side a wedge of 6 · 600 / 2 in cross-section.
      {"flat proposed over a tilted base",
       [](double x, double) { return 100.0 + 0.01 * x; },
       [](double, double) { return 106.0; },
       0.5 * 6.0 * 600.0 * kSide,
       0.5 * 6.0 * 600.0 * kSide},
      {"a cone cut out of a plane",
       [](double, double) { return 50.0; },
       [](double x, double y) { return 50.0 - std::max(0.0, 300.0 - std::hypot(x - 600, y - 600)) * 0.1; },
       M_PI * 300.0 * 300.0 * 30.0 / 3.0,
       0.0},
  };
  for (const VolumeCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Surface base(kSide, 20.0, c.base);
    const Surface proposed(kSide, 20.0, c.proposed);
    VolumeCalculator calculator;
    double area, cut, fill;
    ASSERT_TRUE(calculator.ComputeCutFillVolumes(area, cut, fill, base.faces, proposed.faces, 10.0));
    EXPECT_NEAR(area, kSide * kSide / 144.0, 1e-9 * area);
    const double cutYards = c.cutCubicInches / kCubicInchesPerYard;
    const double fillYards = c.fillCubicInches / kCubicInchesPerYard;
    EXPECT_NEAR(cut, cutYards, 0.001 * std::max(cutYards, fillYards));
    EXPECT_NEAR(fill, fillYards, 0.001 * std::max(cutYards, fillYards));
  }
}

TEST(CutFillVolumesTest, GridRules) {
  const Surface flat(120.0, 60.0, [](double, double) { return 0.0; });
  const Surface yardAbove(120.0, 60.0, [](double, double) { return 36.0; });
  const Surface nearlySame(120.0, 60.0, [](double, double) { return 0.00005; });
  VolumeCalculator calculator;
  double area, cut, fill;
  // A yard above: fill in cubic yards is the area in square feet over 9.
  ASSERT_TRUE(calculator.ComputeCutFillVolumes(area, cut, fill, flat.faces, yardAbove.faces, 10.0));
  EXPECT_NEAR(area, 100.0, 1e-12);
  EXPECT_NEAR(fill, area / 9.0, 1e-9);
  EXPECT_EQ(cut, 0.0);
  // The same surface, or one within 0.0001: area, but no volume.
  for (const Surface* other : {&flat, &nearlySame}) {
    ASSERT_TRUE(calculator.ComputeCutFillVolumes(area, cut, fill, flat.faces, other->faces, 10.0))
        << (other == &flat ? "the same" : "nearly the same");
    EXPECT_NEAR(area, 100.0, 1e-12);
    EXPECT_EQ(cut + fill, 0.0);
  }
  // Cell centres lie at odd multiples of half the grid size, wherever the surfaces are.
  struct GridCase {
    const char* name;
    double start;
    double grid;
    double area;
  };
  const GridCase grids[] = {
      // Centres 40 and 120: the one on the outline counts.
      {"centres on the far outline", 0.0, 80.0, 4 * 80.0 * 80.0 / 144.0},
      {"one centre, on the far corner", 0.0, 240.0, 240.0 * 240.0 / 144.0},
      {"no centre inside", 0.0, 480.0, 0.0},
      // Centres 30, 90, 150: those on the extents' minimum lines are dropped.
      {"centres on the minimum lines", 30.0, 60.0, 4 * 60.0 * 60.0 / 144.0},
  };
  for (const GridCase& g : grids) {
    const Surface low(120.0, 60.0, [](double, double) { return 0.0; }, g.start);
    const Surface high(120.0, 60.0, [](double, double) { return 36.0; }, g.start);
    EXPECT_EQ(calculator.ComputeCutFillVolumes(area, cut, fill, low.faces, high.faces, g.grid), g.area > 0.0)
        << g.name;
    EXPECT_NEAR(area, g.area, 1e-12) << g.name;
  }
}

TEST(CutFillVolumesTest, RefusedGridSizesMakeNoGrid) {
  const Surface a(120.0, 60.0, [](double, double) { return 0.0; });
  const Surface b(120.0, 60.0, [](double, double) { return 10.0; });
  for (const double size : {0.0, -5.0, std::nan(""), 1e-6}) {
    VolumeCalculator calculator;
    double area = 1, cut = 1, fill = 1;
    EXPECT_FALSE(calculator.ComputeCutFillVolumes(area, cut, fill, a.faces, b.faces, size)) << size;
    EXPECT_EQ(area + cut + fill, 0.0);
    EXPECT_EQ(calculator.grid, nullptr);
  }
}

TEST(CutFillVolumesTest, CancelStopsWithoutResult) {
  const Surface a(120.0, 60.0, [](double, double) { return 0.0; });
  const Surface b(120.0, 60.0, [](double, double) { return 10.0; });
  VolumeCalculator calculator;
  double area, cut, fill;
  int calls = 0;
  EXPECT_FALSE(calculator.ComputeCutFillVolumes(area, cut, fill, a.faces, b.faces, 10.0,
                                                [&](int done, int total) {
                                                  EXPECT_EQ(total, 16);
                                                  return ++calls < 3 && done == calls;
                                                }));
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(area + cut + fill, 0.0);
}

TEST(CutFillVolumesTest, VolumeTextsFollowUnitsAndDecimals) {
  CConfiguration* config = GetConfiguration();
  const int unit = config->Unit, decimals = config->DecimalValue;
  config->DecimalValue = 1;
  config->Unit = 2;  // feet
  EXPECT_EQ(FormatVolume(12.5), QStringLiteral("12.50 Cubic Yds"));
  config->Unit = 5;  // metres
  EXPECT_EQ(FormatVolume(1.0), QStringLiteral("0.76 Cubic M"));
  config->Unit = unit;
  config->DecimalValue = decimals;
}

}  // namespace
