// Tests of the affine transform: builders, composition order, inverse and decomposition.
#include "geometry/CFTransform.h"
#include "geometry/CFSize.h"
#include "geometry/GeomConstants.h"
#include "geometry/Point3D.h"
#include "support/GeometryExpectations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

CFPoint Apply(const CFTransform& t, CFPoint p) {
  CFPoint out;
  TransformPoint(out, p, t);
  return out;
}

// A transform with rotation, non-uniform scale, slant and offset, and so no special case.
CFTransform GeneralTransform() {
  CFTransform t;
  t.Scale(2.0, -0.5);
  t.Slant(0.2);
  t.Rotate(0.3);
  t.TranslateXY(3.0, -4.0);
  return t;
}

std::vector<std::string> g_messages;
void RecordMessage(const char* text) {
  g_messages.emplace_back(text);
}

}  // namespace

TEST(CFTransformTest, IdentityPassesPointsThroughUntouched) {
  const CFTransform t;
  EXPECT_TRUE(t.IsIdentity());
  // Arithmetic would turn -0 into +0; the flagged identity copies the point.
  const CFPoint out = Apply(t, CFPoint(-0.0, 5.0));
  EXPECT_TRUE(std::signbit(out.x));
  EXPECT_EQ(out.y, 5.0);

  EXPECT_EQ(&GetIdentityMatrix(), &GetIdentityMatrix());
  EXPECT_TRUE(GetIdentityMatrix().IsIdentity());

  CFTransform moved;
  moved.TranslateXY(0.0, 0.0);
  EXPECT_FALSE(moved.IsIdentity());
  moved.SetIdentity();
  EXPECT_TRUE(moved.IsIdentity());
}

TEST(CFTransformTest, BuildersPostMultiply) {
  CFTransform slant;
  slant.Slant(1.0);  // clamped to pi / 4
  const CFPoint slanted = Apply(slant, CFPoint(0, 1));
  EXPECT_DOUBLE_EQ(slanted.x, 1.0);
  EXPECT_EQ(slanted.y, 1.0);
  CFTransform back;
  back.Slant(-3.0);
  ExpectNearPoint(Apply(back, CFPoint(0, 1)), CFPoint(-1, 1), 1e-12);

  // Translate, then rotate: the offset turns with the rotation.
  CFTransform moveTurn;
  moveTurn.TranslateXY(1.0, 0.0);
  moveTurn.Rotate(kHalfPi);
  ExpectNearPoint(Apply(moveTurn, CFPoint(0, 0)), CFPoint(0, 1), 1e-12);

  CFTransform move, turn;
  move.Translate(CFPoint(1.0, 0.0));
  turn.Rotate(kHalfPi);
  ExpectNearPoint(Apply(MultiplyTransforms(move, turn), CFPoint(0, 0)), CFPoint(0, 1), 1e-12);
  ExpectNearPoint(Apply(MultiplyTransforms(turn, move), CFPoint(0, 0)), CFPoint(1, 0), 1e-12);

  // The product equals applying the two in turn.
  const CFTransform g = GeneralTransform();
  for (const CFPoint p : {CFPoint(0, 0), CFPoint(2, -7), CFPoint(-3.5, 1e3)})
    ExpectNearPoint(Apply(MultiplyTransforms(g, moveTurn), p), Apply(moveTurn, Apply(g, p)), 1e-9);
}

TEST(CFTransformTest, SetPlacement) {
  CFTransform t;
  t.SetPlacement(CFPoint(10, 20), CFSize(2, 3), kHalfPi, CFPoint(1, 1));
  // p - base = (1, 1), scaled (2, 3), turned (-3, 2), moved.
  ExpectNearPoint(Apply(t, CFPoint(2, 2)), CFPoint(7, 22), 1e-12);

  // Premultiplying puts the placement in front of an existing transform.
  const CFTransform g = GeneralTransform();
  CFTransform pre = g;
  pre.PreMultiplyPlacement(CFPoint(10, 20), CFSize(2, 3), kHalfPi, CFPoint(1, 1));
  for (const CFPoint p : {CFPoint(0, 0), CFPoint(2, 2), CFPoint(-5, 0.25)})
    ExpectNearPoint(Apply(pre, p), Apply(MultiplyTransforms(t, g), p), 1e-9);
}

TEST(CFTransformTest, ZeroPlacementScaleWarnsAndFlattens) {
  g_messages.clear();
  SetGeometryMessageHandler(&RecordMessage);
  CFTransform t;
  t.SetPlacement(CFPoint(5, 5), CFSize(0, 1), 0.0, CFPoint());
  SetGeometryMessageHandler(nullptr);

  ASSERT_EQ(g_messages.size(), 1u);
  EXPECT_EQ(g_messages[0], "Warning : scale is zero");
  ExpectNearPoint(Apply(t, CFPoint(3, 4)), CFPoint(5, 9), 1e-12);

  t.SetPlacement(CFPoint(), CFSize(0, 1), 0.0, CFPoint());  // no handler: silent
  EXPECT_EQ(g_messages.size(), 1u);
}

TEST(CFTransformTest, InverseUndoesTheTransform) {
  const CFTransform g = GeneralTransform();
  const CFTransform inverse = InverseTransform(g);
  for (const CFPoint p : {CFPoint(0, 0), CFPoint(2, -7), CFPoint(-3.5, 100)}) {
    ExpectNearPoint(Apply(inverse, Apply(g, p)), p, 1e-12);
    ExpectNearPoint(Apply(MultiplyTransforms(inverse, g), p), p, 1e-12);
  }

  // T times its adjugate is det times the unit matrix, with no translation.
  const CFTransform product = MultiplyTransforms(g, g.Adjugate());
  const double det = g.Determinant();
  EXPECT_NEAR(det, 2.0 * -0.5, 1e-15);
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 3; ++column)
      EXPECT_NEAR(product.Element(row, column), row == column ? det : 0.0, 1e-12) << row << "," << column;

  // Inverse of the flagged identity: the identity matrix, but no longer flagged.
  const CFTransform fromIdentity = InverseTransform(CFTransform());
  EXPECT_FALSE(fromIdentity.IsIdentity());
  ExpectNearPoint(Apply(fromIdentity, CFPoint(3, 4)), CFPoint(3, 4), 0.0);
}

TEST(CFTransformTest, SingularInverseIsTheIdentity) {
  CFTransform flat;
  flat.Scale(0.0, 1.0);
  flat.TranslateXY(4, 5);
  const CFTransform inverse = InverseTransform(flat);
  EXPECT_TRUE(inverse.IsIdentity());
  EXPECT_EQ(Apply(inverse, CFPoint(3, 4)), CFPoint(3, 4));

  CFTransform tiny;
  tiny.Scale(1e-8, 1e-8);  // determinant 1e-16
  EXPECT_TRUE(InverseTransform(tiny).IsIdentity());
}

TEST(CFTransformTest, RotationAndScaleDecomposition) {
  struct Case {
    const char* name;
    double sx, sy, angle;
    double expectedRotation;
    CFPoint expectedScale;
  };
  const Case cases[] = {
      {"identity", 1, 1, 0, 0, {1, 1}},
      {"mirror in x", -1, 1, 0, 0, {-1, 1}},
      {"mirror in y", 1, -1, 0, kPi, {-1, 1}},
      {"scaled and turned", 2, 3, 0.5, 0.5, {2, 3}},
      {"mirrored, scaled and turned", -2, 3, 0.5, 0.5, {-2, 3}},
      {"turned past pi", 1.5, 1.5, 4.0, 4.0, {1.5, 1.5}},
  };
  for (const Case& c : cases) {
    CFTransform t;
    if (c.sx != 1 || c.sy != 1)
      t.Scale(c.sx, c.sy);
    if (c.angle != 0)
      t.Rotate(c.angle);
    t.TranslateXY(5, -7);  // the offset takes no part
    EXPECT_NEAR(t.GetRotation(), c.expectedRotation, 1e-12) << c.name;
    ExpectNearPoint(t.GetScale(), c.expectedScale, 1e-12);
  }
  EXPECT_EQ(CFTransform().GetRotation(), 0.0);
}

TEST(CFTransformTest, TranslationOnlyAndUniformScale) {
  CFTransform t;
  t.TranslateXY(3, 4);
  CFPoint offset;
  EXPECT_TRUE(t.GetTranslationOnly(offset));
  EXPECT_EQ(offset, CFPoint(3, 4));
  t.Rotate(kTwoPi);  // sin(2 pi) is not exactly 0
  EXPECT_FALSE(t.GetTranslationOnly(offset));

  struct Case {
    double sx, sy;
    bool nonUniform;
  };
  for (const Case& c : {Case{2, 2, false}, Case{2, -2, false}, Case{2, 2.01, true}, Case{2, 2.0009, false}}) {
    CFTransform s;
    s.Scale(c.sx, c.sy);
    EXPECT_EQ(s.IsNonUniformScale(), c.nonUniform) << c.sx << " " << c.sy;
  }
  EXPECT_FALSE(CFTransform().IsNonUniformScale());
}

TEST(CFTransformTest, PlaneFrame) {
  const Point3D origin{1, -2, 3};
  const Point3D normal{1, 2, 2};  // length 3
  CFTransform t;
  t.SetPlaneFrame(normal.x, normal.y, normal.z, origin.x, origin.y, origin.z);
  EXPECT_NEAR(t.Determinant(), 1.0, 1e-12);

  const Point3D atOrigin = TransformPoint3D(origin.x, origin.y, origin.z, t);
  EXPECT_TRUE(Point3DEqual(atOrigin, Point3D{}, 1e-12));
  // Along the normal: z' is the signed distance.
  const Point3D above = TransformPoint3D(origin.x + 2, origin.y + 4, origin.z + 4, t);
  EXPECT_NEAR(above.x, 0.0, 1e-12);
  EXPECT_NEAR(above.y, 0.0, 1e-12);
  EXPECT_NEAR(above.z, 6.0, 1e-12);
  // In the plane: z' is 0 and distances are kept.
  const Point3D inPlane = TransformPoint3D(origin.x + 2, origin.y - 1, origin.z, t);
  EXPECT_NEAR(inPlane.z, 0.0, 1e-12);
  EXPECT_NEAR(VectorLength3D(inPlane.x, inPlane.y, inPlane.z), std::sqrt(5.0), 1e-12);

  // The inverse goes back from the frame to the world.
  const Point3D world = TransformPoint3D(above.x, above.y, above.z, InverseTransform(t));
  EXPECT_TRUE(Point3DEqual(world, Point3D{origin.x + 2, origin.y + 4, origin.z + 4}, 1e-12));

  CFTransform alongX;
  alongX.SetPlaneFrame(1, 0, 0, 0, 0, 0);
  EXPECT_EQ(alongX.Element(0, 0), kEndPointTolerance);
}
