// Loop areas at any drawing size, holes subtracted by nesting, and outer perimeters.
#include "objectgeometry/LoopAreas.h"

#include "objectgeometry/ChainTestSupport.h"

namespace {

class LoopAreasTest : public ChainTest {};

}  // namespace

TEST_F(LoopAreasTest, SingleLoopsAtAnySize) {
  struct Case {
    const char* name;
    CDrawObjectPtrArray loop;
    double area;
    double relTol;
  };
  // A 10 x 10 square whose top side is a half circle bulging in.
  CDrawObjectPtrArray bitten;
  bitten.Add(Line({0, 0}, {10, 0}));
  bitten.Add(Line({10, 0}, {10, 10}));
  bitten.Add(Arc({10, 10}, {5, 5}, {0, 10}));
  bitten.Add(Line({0, 10}, {0, 0}));
  // A quarter disc of radius 2 drawn clockwise.
  CDrawObjectPtrArray quarter;
  quarter.Add(Line({0, 0}, {0, 2}));
  quarter.Add(Arc({0, 2}, {std::sqrt(2.0), std::sqrt(2.0)}, {2, 0}));
  quarter.Add(Line({2, 0}, {0, 0}));
  const Case cases[] = {
      {"circle of radius 1000", CDrawObjectPtrArray(Circle({5e5, -3e5}, 1000)), kPi * 1e6, 1e-12},
      {"10 x 20", Rect(0, 0, 10, 20), 200, 1e-12},
      {"square of 500", Rect(-250, -250, 250, 250), 250000, 1e-12},
      {"500 x 501", Rect(1e4, 0, 1e4 + 500, 501), 250500, 1e-12},
      {"tiny", Rect(0, 0, 0.001, 0.002), 2e-6, 1e-9},
      {"huge, clockwise", Ring({{0, 0}, {0, 3e6}, {2e6, 3e6}, {2e6, 0}}), 6e12, 1e-12},
      {"square with a bite", bitten, 100 - kPi * 12.5, 1e-4},
      {"clockwise quarter disc", quarter, kPi, 1e-4},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(LoopArea(c.loop), c.area, c.area * c.relTol) << c.name;
  EXPECT_EQ(LoopArea(CDrawObjectPtrArray()), 0.0);
}

TEST_F(LoopAreasTest, HolesSubtractAndIslandsInHolesAdd) {
  CDrawObjectPtrArray list = Rect(0, 0, 10, 10);
  Append(list, Rect(2, 2, 8, 8));
  EXPECT_NEAR(NetLoopArea(list, {4, 4}), 100 - 36, 1e-9);
  Append(list, Rect(4, 4, 6, 6));
  EXPECT_NEAR(NetLoopArea(list, {4, 4, 4}), 100 - 36 + 4, 1e-9);
  EXPECT_NEAR(ObjectsArea(list), 100 - 36 + 4, 1e-9);
  // Only the loop that nothing contains counts towards the perimeter.
  EXPECT_NEAR(OuterLoopsPerimeter(list, {4, 4, 4}), 40, 1e-12);
  // Sizes that run past the list do not read past it.
  EXPECT_NEAR(NetLoopArea(Rect(0, 0, 1, 1), {4, 4}), 1, 1e-12);
  EXPECT_EQ(NetLoopArea(CDrawObjectPtrArray(), {}), 0.0);
}
