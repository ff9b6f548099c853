// Tests of the rectangle and size types: extents accumulation, predicates, inflation,
// stored forms and the bounding rectangle of a transformed rectangle.
#include "geometry/CFRect.h"
#include "geometry/CFTransform.h"
#include "geometry/GeomConstants.h"
#include "geometry/RecordingArchive.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace {

// left, bottom, right, top, as the four-value constructor takes them.
void ExpectRect(const CFRect& r, double minX, double minY, double maxX, double maxY) {
  EXPECT_EQ(r.left, minX);
  EXPECT_EQ(r.bottom, minY);
  EXPECT_EQ(r.right, maxX);
  EXPECT_EQ(r.top, maxY);
}

CFRect SinglePoint(double x, double y) {
  CFRect r;
  r.AddPoint(CFPoint(x, y));
  return r;
}

}  // namespace

TEST(CFRectTest, FieldsAndConstructorsTakeMinimumThenMaximum) {
  static_assert(CFRect(1, 2, 3, 4).left == 1 && CFRect(1, 2, 3, 4).bottom == 2);
  static_assert(CFRect(1, 2, 3, 4).right == 3 && CFRect(1, 2, 3, 4).top == 4);
  ExpectRect(CFRect(5, 6, 1, 2), 5, 6, 1, 2);  // not normalised
  ExpectRect(CFRect(CFPoint(3, 1), CFPoint(1, 4)), 1, 1, 3, 4);
  EXPECT_EQ(CFRect(1, 2, 3, 4).Width(), 2);
  EXPECT_EQ(CFRect(1, 2, 3, 4).Height(), 2);
}

TEST(CFRectTest, AddPointTakesTheOriginAsAFirstPoint) {
  CFRect r;
  r.AddPoint(CFPoint(0, 0));
  ExpectRect(r, 0, 0, 0, 0);
  EXPECT_TRUE(r.hasPoints);
  r.AddPoint(CFPoint(2, 3));
  ExpectRect(r, 0, 0, 2, 3);

  // Without the flag an all-zero rectangle is "no points yet".
  CFRect fresh;
  fresh.AddPoint(CFPoint(2, 3));
  ExpectRect(fresh, 2, 3, 2, 3);
}

TEST(CFRectTest, CopiesDropTheFlagAndAssignmentKeepsTheTargets) {
  const CFRect origin = SinglePoint(0, 0);
  CFRect copy(origin);
  EXPECT_FALSE(copy.hasPoints);
  copy.AddPoint(CFPoint(5, 6));
  ExpectRect(copy, 5, 6, 5, 6);  // starts over

  CFRect flagged = SinglePoint(7, 7);
  flagged = CFRect();
  EXPECT_TRUE(flagged.hasPoints);
  flagged.AddPoint(CFPoint(2, 3));
  ExpectRect(flagged, 0, 0, 2, 3);

  // AddPoint hands back a copy, so its flag is clear.
  CFRect r;
  EXPECT_FALSE(r.AddPoint(CFPoint(0, 0)).hasPoints);
}

TEST(CFRectTest, AddPointExtendsANonZeroRectangle) {
  CFRect r(1, 1, 3, 4);
  r.AddPoint(CFPoint(5, -1));
  ExpectRect(r, 1, -1, 5, 4);
  EXPECT_FALSE(r.hasPoints);
}

TEST(CFRectTest, UnionRect) {
  {
    CFRect r;
    r.UnionRect(CFRect());
    ExpectRect(r, 0, 0, 0, 0);
    EXPECT_FALSE(r.hasPoints);
  }
  {
    CFRect r;
    r.AddPoint(CFPoint(5, 5));
    r.UnionRect(CFRect());  // with the flag raised the origin counts
    ExpectRect(r, 0, 0, 5, 5);
  }
  {
    CFRect r;
    r.UnionRect(CFRect(1, 1, 3, 4));
    ExpectRect(r, 1, 1, 3, 4);
    EXPECT_TRUE(r.hasPoints);
  }
  {
    CFRect r;
    r.AddPoint(CFPoint(5, 5));
    r.UnionRect(CFRect(1, 1, 3, 4));
    ExpectRect(r, 1, 1, 5, 5);
  }
  {
    CFRect r(0, 0, 2, 2);
    r.UnionRect(CFRect(-1, 1, 1, 3));
    ExpectRect(r, -1, 0, 2, 3);
  }
}

TEST(CFRectTest, Predicates) {
  const CFRect box(0, 0, 10, 10);
  EXPECT_TRUE(box.Intersects(CFRect(10, 0, 20, 10)));  // shared edge
  EXPECT_FALSE(box.Intersects(CFRect(10.001, 0, 20, 10)));
  EXPECT_TRUE(box.ContainsRect(box));
  EXPECT_FALSE(box.ContainsRect(CFRect(0, 0, 10, 10.5)));
  EXPECT_TRUE(box.PtInRect(CFPoint(10, 5)));
  EXPECT_FALSE(box.PtInside(CFPoint(10, 5)));
  EXPECT_TRUE(box.PtInside(CFPoint(9.99, 0.01)));

  struct Case {
    CFRect rect;
    bool empty, hasArea, valid, degenerate;
  };
  const Case cases[] = {
      {CFRect(0, 0, 10, 10), false, true, true, false},
      {CFRect(3, 3, 3, 3), true, false, false, true},
      {CFRect(0, 3, 10, 3), false, false, true, true},    // a horizontal line
      {CFRect(4, 0, 4, 10), false, false, true, true},    // a vertical line
      {CFRect(10, 0, 0, 10), false, false, false, true},  // reversed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rect.left << "," << c.rect.bottom << " " << c.rect.right << ","
                                    << c.rect.top);
    EXPECT_EQ(c.rect.IsEmpty(), c.empty);
    EXPECT_EQ(c.rect.HasArea(), c.hasArea);
    EXPECT_EQ(c.rect.IsValid(), c.valid);
    EXPECT_EQ(c.rect.IsDegenerate(), c.degenerate);
  }
}

TEST(CFRectTest, CornersAndEdgeMidpointsInTheirOrder) {
  const CFRect r(0, 0, 4, 2);
  CFPoint corners[4];
  r.GetCorners(corners);
  EXPECT_EQ(corners[0], CFPoint(0, 0));
  EXPECT_EQ(corners[1], CFPoint(4, 0));
  EXPECT_EQ(corners[2], CFPoint(4, 2));
  EXPECT_EQ(corners[3], CFPoint(0, 2));

  CFPoint mids[5];
  r.GetEdgeMidpoints(mids);
  EXPECT_EQ(mids[0], CFPoint(0, 1));  // left
  EXPECT_EQ(mids[1], CFPoint(2, 2));  // top
  EXPECT_EQ(mids[2], CFPoint(4, 1));  // right
  EXPECT_EQ(mids[3], CFPoint(2, 0));  // bottom
  EXPECT_EQ(mids[4], CFPoint(2, 1));  // centre
  EXPECT_EQ(r.TopLeft(), CFPoint(0, 2));
  EXPECT_EQ(r.BottomRight(), CFPoint(4, 0));
}

TEST(CFRectTest, InflateVariants) {
  CFRect sides(0, 0, 10, 10);
  sides.InflateSides(1, 2, 3, 4);  // left, top, right, bottom
  ExpectRect(sides, -1, -4, 13, 12);

  CFRect fraction(0, 0, 10, 4);
  fraction.InflateByFraction(0.5);
  ExpectRect(fraction, -2.5, -1, 12.5, 5);
  fraction.DeflateByFraction(0.5);  // of the new 15 by 6
  ExpectRect(fraction, 1.25, 0.5, 8.75, 3.5);

  CFRect point = SinglePoint(1, 1);
  point.InflateByFractionMin(0.5);
  ExpectRect(point, 0.75, 0.75, 1.25, 1.25);
  CFRect square(0, 0, 10, 10);
  square.InflateByFractionMin(0.5);
  ExpectRect(square, -2.5, -2.5, 12.5, 12.5);
  CFRect shrinking(0, 0, 10, 10);
  shrinking.InflateByFractionMin(-0.5);  // negative moves count as too small
  ExpectRect(shrinking, -0.25, -0.25, 10.25, 10.25);

  CFRect scaled(0, 0, 4, 2);
  scaled.ScaleAboutCenter(3);
  ExpectRect(scaled, -4, -2, 8, 4);
  ExpectRect(scaled.OffsetRect(CFPoint(1, -1)), -3, -3, 9, 3);
}

TEST(CFRectTest, StoredFormIsMinimumThenMaximumWithoutTheFlag) {
  CFRect r(1, 2, 3, 4);
  RecordingArchive out(true);
  r.Serialize(out);
  EXPECT_EQ(out.bytes.size(), 32u);
  EXPECT_EQ(out.Doubles(), (std::vector<double>{1, 2, 3, 4}));

  RecordingArchive in(false);
  in.bytes = out.bytes;
  CFRect loaded(9, 9, 9, 9);
  loaded.Serialize(in);
  EXPECT_EQ(loaded, r);
}

TEST(CFRectTest, LoadingStoredFormKeepsTheFlagAndATruncatedLoadChangesNothing) {
  RecordingArchive writer(true);
  CFRect(1, 2, 3, 4).Serialize(writer);

  CFRect flagged;
  flagged.AddPoint(CFPoint(0, 0));
  RecordingArchive in(false);
  in.bytes = writer.bytes;
  flagged.Serialize(in);
  ExpectRect(flagged, 1, 2, 3, 4);
  EXPECT_TRUE(flagged.hasPoints);

  RecordingArchive truncated(false);
  truncated.bytes.assign(writer.bytes.begin(), writer.bytes.begin() + 20);
  CFRect kept(5, 6, 7, 8);
  EXPECT_THROW(kept.Serialize(truncated), std::out_of_range);
  ExpectRect(kept, 5, 6, 7, 8);
}

TEST(CFSizeTest, StoredLikeAPointAndBuiltFromOne) {
  CFSize s(2.5, -1);
  RecordingArchive out(true);
  s.Serialize(out);
  EXPECT_EQ(out.Doubles(), (std::vector<double>{2.5, -1}));
  RecordingArchive in(false);
  in.bytes = out.bytes;
  CFSize loaded;
  loaded.Serialize(in);
  EXPECT_EQ(loaded, s);

  static_assert(CFSize(CFPoint(3, 4)) == CFSize(3, 4));
  CFSize set;
  set.SetSize(CFPoint(-1, 7));
  EXPECT_EQ(set, CFSize(-1, 7));
}

TEST(CFRectTest, TransformRectBoundsTheTransformedCorners) {
  CFTransform rotate;
  rotate.Rotate(kHalfPi);
  const CFRect r = TransformRect(CFRect(0, 0, 2, 1), rotate);
  EXPECT_NEAR(r.left, -1, 1e-12);
  EXPECT_NEAR(r.bottom, 0, 1e-12);
  EXPECT_NEAR(r.right, 0, 1e-12);
  EXPECT_NEAR(r.top, 2, 1e-12);

  // The first corner is taken exactly even at the origin.
  CFTransform scale;
  scale.Scale(2, 3);
  const CFRect scaled = TransformRect(CFRect(0, 0, 1, 1), scale);
  ExpectRect(scaled, 0, 0, 2, 3);
  CFTransform shift;
  shift.TranslateXY(-1, -1);
  ExpectRect(TransformRect(CFRect(1, 1, 1, 1), shift), 0, 0, 0, 0);

  ExpectRect(TransformRect(CFRect(5, 6, 1, 2), GetIdentityMatrix()), 5, 6, 1, 2);
}
