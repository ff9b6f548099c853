// Tests of three-dimensional points, vectors, the arbitrary-axis frame and extents boxes.
#include "geometry/CFTransform.h"
#include "geometry/GeomConstants.h"
#include "geometry/Point3D.h"

#include <gtest/gtest.h>

TEST(Box3DTest, EmptyBoxGrowsByPointsAndValidBoxes) {
  Box3D box;
  EXPECT_FALSE(box.IsValid());

  const Point3D p{-1, 2, -3};
  // The first point sets both corners, so the box has no extent yet is already valid.
  box.AddPoint(p);
  EXPECT_TRUE(box.IsValid());
  EXPECT_EQ(box.GetMin(), p);
  EXPECT_EQ(box.GetMax(), p);

  // The arguments are the minimum corner, then the maximum. Each axis grows on its own: x keeps
  // its -1 and rises to 5, z keeps its -3 and rises to 1.
  box.AddBox(0, 0, 0, 5, 1, 1);
  EXPECT_EQ(box.GetMin(), (Point3D{-1, 0, -3}));
  EXPECT_EQ(box.GetMax(), (Point3D{5, 2, 1}));
  EXPECT_EQ(box.Center(), (Point3D{2, 1, -1}));

  // An empty box and a box inverted on one axis add nothing.
  const Box3D empty;
  const Point3D emptyMin = empty.GetMin();
  const Point3D emptyMax = empty.GetMax();
  // The returned box is compared with the box after the call, so these checks only show that the
  // two agree; the fixed values below prove that nothing grew.
  const Box3D grown = box.AddBox(emptyMin.x, emptyMin.y, emptyMin.z, emptyMax.x, emptyMax.y, emptyMax.z);
  EXPECT_EQ(grown.GetMin(), box.GetMin());
  EXPECT_EQ(grown.GetMax(), box.GetMax());
  // Only z is inverted, yet the valid x and y ranges of -100 to 100 are dropped too: a box is
  // added whole or not at all.
  box.AddBox(-100, -100, 100, 100, 100, -100);
  EXPECT_EQ(box.GetMin(), (Point3D{-1, 0, -3}));
  EXPECT_EQ(box.GetMax(), (Point3D{5, 2, 1}));

  Box3D fromBox;
  fromBox.AddBox(1, 2, 3, 1, 2, 3);  // a single point is a valid box
  EXPECT_TRUE(fromBox.IsValid());
  EXPECT_EQ(fromBox.GetMin(), (Point3D{1, 2, 3}));
}

TEST(Point3DTest, UnitVectorsAndStrictEquality) {
  // A zero vector has no direction and stays zero instead of dividing by its length.
  EXPECT_EQ(UnitVector3D(0, 0, 0), Point3D{});
  EXPECT_EQ(UnitVector3D(0, -3, 4), (Point3D{0, -0.6, 0.8}));

  Point3D out;
  UnitDirection3D(out, Point3D{1, 1, 1}, Point3D{1, 1, 1.000001});
  EXPECT_NEAR(out.z, 0.000001, 1e-15);  // too short: the raw difference
  UnitDirection3D(out, Point3D{1, 1, 1}, Point3D{1, 4, 5});
  EXPECT_TRUE(Point3DEqual(out, Point3D{0, 0.6, 0.8}, 1e-15));

  const Point3D p{1, 2, 3};
  // The comparison is strictly less than the tolerance, so with tolerance 0 a point does not even
  // equal itself.
  EXPECT_FALSE(Point3DEqual(p, p, 0.0));
  EXPECT_TRUE(Point3DEqual(p, Point3D{1, 2, 3.0009}, kOnCurveTolerance));
  EXPECT_FALSE(Point3DEqual(p, Point3D{1, 2, 3.0011}, kOnCurveTolerance));

  EXPECT_EQ(PointDistance3D(1, 1, 1, 3, 4, 7), 7.0);
  EXPECT_EQ(DotProduct3D(1, 2, 3, 4, -5, 6), 12.0);
  EXPECT_EQ(MidPoint3D(p, NegatePoint3D(p)), Point3D{});
  EXPECT_EQ(Point3DFromFPoint(CFPoint(4, 5)), (Point3D{4, 5, 0}));
}

TEST(Point3DTest, ArbitraryAxisY) {
  struct Case {
    Point3D direction;
    Point3D expected;
  };
  // The result is the y axis of the frame whose z axis is the given direction. Near the world z
  // axis the x axis is built from world y, otherwise from world z.
  const Case cases[] = {
      {{0, 0, 1}, {0, 1, 0}},  {{0, 0, 5}, {0, 1, 0}},  // not a unit vector
      {{0, 0, -1}, {0, 1, 0}},                          // x axis flips, y stays
      {{1, 0, 0}, {0, 0, 1}},  {{0, -2, 0}, {0, 0, 1}},
  };
  for (const Case& c : cases) {
    Point3D axisY;
    ArbitraryAxisY(axisY, c.direction);
    EXPECT_TRUE(Point3DEqual(axisY, c.expected, 1e-15)) << axisY.x << " " << axisY.y << " " << axisY.z;
  }

  // Any direction: a unit vector square to it, on both sides of the 1/64 switch.
  for (const Point3D v : {Point3D{0.01, 0.01, 1}, Point3D{0.02, 0, 1}, Point3D{1, 2, 3}}) {
    // The switch is at 0.015625, so 0.01 falls below it and 0.02 above.
    Point3D axisY;
    ArbitraryAxisY(axisY, v);
    EXPECT_NEAR(VectorLength3D(axisY.x, axisY.y, axisY.z), 1.0, 1e-15);
    EXPECT_NEAR(DotWithArbitraryAxisY(v, v), 0.0, 1e-15);
  }
  // The length 3 does not scale the result, which is 1 because the vector is reduced to unit
  // length.
  EXPECT_NEAR(DotWithArbitraryAxisY(Point3D{0, 3, 0}, Point3D{0, 0, 1}), 1.0, 1e-15);
}

TEST(Point3DTest, TransformPoint3D) {
  EXPECT_EQ(TransformPoint3D(1, 2, 3, GetIdentityMatrix()), (Point3D{1, 2, 3}));

  CFTransform t;
  t.Rotate(kHalfPi);
  t.Translate3D(10, 20, 30);
  const Point3D moved = TransformPoint3D(1, 2, 3, t);
  // Rotation acts first: (1, 2) turns to (-2, 1), then the shift gives (8, 21), and z becomes 3 +
  // 30. The reverse order would give x = -22.
  EXPECT_TRUE(Point3DEqual(moved, Point3D{8, 21, 33}, 1e-12));

  // Scaling keeps the elevation.
  CFTransform s;
  s.Scale(2, 3);
  EXPECT_EQ(TransformPoint3D(1, 1, 5, s), (Point3D{2, 3, 5}));
}
