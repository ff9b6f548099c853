// Contour preparation, containment tests and the placing of contours into regions.
#include "geometry/polygon/PolyError.h"
#include "geometry/polygon/PolyRegion.h"

#include "PolyTestSupport.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// Tests turn point lists into vertex rings, run them through PrepareContour and compare the ring,
// its count, box and orientation with expected values. Prepared contours are then handed to
// InsertContour by raw pointer, which is why the tests release their owners, and a region list
// gets an owner of its own once its head exists. Orientation steers the placing: a
// counter-clockwise contour opens a region, a clockwise one is a hole that needs a region around
// it. Containment is tested on single contours and on whole lists, and a refused hole stays with
// its caller.
constexpr std::int32_t kLo = INT32_MIN;
constexpr std::int32_t kHi = INT32_MAX;

// The contour comes into being with the first AppendVertex, so an empty list yields a null
// pointer. The points keep their order, and nothing is cleaned or turned here.
PolyContourPtr MakeContour(const PolyPointArray& points) {
  PolyContour* c = nullptr;
  for (const PolyPoint& p : points)
    AppendVertex(c, p);
  return PolyContourPtr(c);
}

// A failed preparation is recorded but does not stop the test, and the contour is returned all the
// same. Orientation is left as given, which lets the tests make holes from reversed rectangles.
PolyContourPtr Prepared(const PolyPointArray& points) {
  PolyContourPtr c = MakeContour(points);
  EXPECT_TRUE(PrepareContour(c.get()));
  return c;
}

// Needs a contour with at least one vertex, as first is read before the loop tests anything. The
// list begins at first, so callers that don't care about the start wrap it in Canonical.
PolyPointArray RingPoints(const PolyContour* c) {
  PolyPointArray points;
  const PolyVertex* v = c->first;
  do {
    points.push_back(PointOf(v));
    v = v->next;
  } while (v != c->first);
  return points;
}

// Counted by walking the links, so that it can be held against the stored count.
int RingLength(const PolyContour* c) {
  return static_cast<int>(RingPoints(c).size());
}

TEST(PolyRegionTest, PrepareContourCleansAndOrients) {
  struct Case {
    const char* name;
    PolyPointArray input;
    bool valid;
    PolyPointArray cleaned;  // canonical ring after cleaning, when valid
    // Read for valid cases alone, like cleaned.
    bool counterClockwise;
  };
  // In the slivers, with D = 2^32 - 1, twice the area is D * D - D * (D - 1) = D, the small
  // difference of two products near 2^64. The bow tie's cross products are 0, -16, 16 and 0, so
  // its two halves cancel.
  const std::vector<Case> cases = {
      {"square with a mid-side vertex and a repeated corner",
       {{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 10}},
       true,
       Rect(0, 0, 10, 10),
       true},
      {"clockwise square", Reversed(Rect(0, 0, 10, 10)), true, Canonical(Reversed(Rect(0, 0, 10, 10))),
       false},
      {"spike out of a side",
       {{0, 0}, {10, 0}, {15, 0}, {10, 0}, {10, 10}, {0, 10}},
       true,
       Rect(0, 0, 10, 10),
       true},
      {"redundant first vertex",
       {{5, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}},
       true,
       Rect(0, 0, 10, 10),
       true},
      {"full range square with a mid-side vertex",
       {{kLo, kLo}, {kHi, kLo}, {kHi, 0}, {kHi, kHi}, {kLo, kHi}},
       true,
       Rect(kLo, kLo, kHi, kHi),
       true},
      // Its area is tiny against the products that decide it (about 2^64).
      {"full range sliver",
       {{kLo, kLo}, {kHi, kHi - 1}, {kHi, kHi}},
       true,
       {{kLo, kLo}, {kHi, kHi - 1}, {kHi, kHi}},
       true},
      {"full range sliver, clockwise",
       {{kLo, kLo}, {kHi, kHi}, {kHi, kHi - 1}},
       true,
       {{kLo, kLo}, {kHi, kHi}, {kHi, kHi - 1}},
       false},
      {"all points on one line", {{0, 0}, {5, 5}, {10, 10}, {3, 3}}, false, {}, false},
      {"one point", {{4, 4}}, false, {}, false},
      {"zero-area bow tie", {{0, 0}, {4, 4}, {4, 0}, {0, 4}}, false, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PolyContourPtr contour = MakeContour(c.input);
    ASSERT_EQ(PrepareContour(contour.get()), c.valid);
    // The count always matches the ring, also when the contour collapsed.
    EXPECT_EQ(contour->count, RingLength(contour.get()));
    // A collapsed case has an empty expected ring, and the extremes taken below would dereference
    // its end iterator.
    if (!c.valid)
      continue;
    // Cleaning may drop the vertex the ring began with, as (5, 0) in the redundant first vertex
    // case, so both rings are compared from their smallest point.
    EXPECT_EQ(Canonical(RingPoints(contour.get())), c.cleaned);
    EXPECT_EQ(IsCounterClockwise(contour.get()), c.counterClockwise);
    // minX, maxX, minY and maxY are iterators into this copy, so it has to live until the last
    // check.
    PolyPointArray sorted = c.cleaned;
    const auto [minX, maxX] =
        std::minmax_element(sorted.begin(), sorted.end(), [](auto a, auto b) { return a.x < b.x; });
    const auto [minY, maxY] =
        std::minmax_element(sorted.begin(), sorted.end(), [](auto a, auto b) { return a.y < b.y; });
    EXPECT_EQ(contour->minX, minX->x);
    EXPECT_EQ(contour->maxX, maxX->x);
    EXPECT_EQ(contour->minY, minY->y);
    EXPECT_EQ(contour->maxY, maxY->y);
  }
}

TEST(PolyRegionTest, ReverseAndCopyKeepTheRing) {
  PolyContourPtr c = Prepared({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  // Copied before the reversal, so a copy that shared vertices with the original would turn with
  // it and fail below.
  PolyContourPtr copy(CopyContour(c.get()));
  ReverseContour(c.get());
  EXPECT_FALSE(IsCounterClockwise(c.get()));
  EXPECT_TRUE(IsCounterClockwise(copy.get()));
  // Compared without Canonical: reversing must keep (0, 0) as the first vertex and change just the
  // direction of the walk.
  EXPECT_EQ(RingPoints(c.get()), (PolyPointArray{{0, 0}, {0, 10}, {10, 10}, {10, 0}}));
  EXPECT_EQ(RingPoints(copy.get()), Rect(0, 0, 10, 10));
  EXPECT_EQ(copy->count, 4);
}

TEST(PolyRegionTest, PointInContour) {
  // An L shape, so that one test line crosses the boundary four times.
  PolyContourPtr l = Prepared({{0, 0}, {10, 0}, {10, 4}, {4, 4}, {4, 10}, {0, 10}});
  PolyContourPtr huge = Prepared({{kLo, kLo}, {kHi, kHi - 1}, {kHi, kHi}});
  struct Case {
    const char* name;
    // Borrowed from l and huge, which must outlive the table.
    const PolyContour* contour;
    PolyPoint point;
    bool inside;
  };
  // The notch point (8, 8) lies within the L's box of 0 to 10 both ways, so a box test alone
  // cannot answer it, while (11, 2) lies outside that box.
  const std::vector<Case> cases = {
      {"inside the foot", l.get(), {8, 2}, true},
      {"inside the upright", l.get(), {2, 8}, true},
      {"in the notch", l.get(), {8, 8}, false},
      {"on the left side", l.get(), {0, 5}, false},
      {"on the bottom side", l.get(), {5, 0}, false},
      {"beyond the box", l.get(), {11, 2}, false},
      {"just inside the full range sliver", huge.get(), {kHi - 1, kHi - 1}, true},
      {"just above the sliver's long side", huge.get(), {0, 1}, false},
      {"null contour", nullptr, {1, 1}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PointInContour(c.point, c.contour), c.inside);
  }
}

TEST(PolyRegionTest, HolesGoToTheInnermostRegionThatHoldsThem) {
  PolyRegion* raw = nullptr;
  InsertContour(raw, Prepared(Rect(0, 0, 100, 100)).release());
  InsertContour(raw, Prepared(Rect(10, 10, 90, 90)).release());
  // The list takes over the head while raw goes on naming it for the insertions that follow.
  PolyRegionListPtr list(raw);
  PolyContourPtr hole = Prepared(Reversed(Rect(40, 40, 60, 60)));
  PolyContourPtr secondHole = Prepared(Reversed(Rect(20, 20, 30, 30)));
  // The square from 40 to 60 lies in both regions, 0 to 100 and 10 to 90, and must go to the
  // smaller one.
  InsertContour(raw, hole.release());
  InsertContour(raw, secondHole.release());

  const PolyRegion* outer = list.get();
  const PolyRegion* inner = outer->next;
  ASSERT_NE(inner, outer);
  // A region's contours form a chain that starts with its outer contour and ends in null, so a
  // null next means no holes.
  EXPECT_EQ(outer->first->next, nullptr);
  // Holes of a region stand in reverse order of insertion.
  ASSERT_NE(inner->first->next, nullptr);
  EXPECT_EQ(Canonical(RingPoints(inner->first->next)), Canonical(Reversed(Rect(20, 20, 30, 30))));
  EXPECT_EQ(Canonical(RingPoints(inner->first->next->next)), Canonical(Reversed(Rect(40, 40, 60, 60))));

  // The outer region has no hole, so the inner region's holes are still inside the list.
  EXPECT_TRUE(PointInRegions({50, 50}, list.get()));
  EXPECT_FALSE(PointInRegions({150, 50}, list.get()));
  EXPECT_FALSE(PointInRegions({5, 5}, nullptr));

  PolyRegion* holedRaw = nullptr;
  InsertContour(holedRaw, Prepared(Rect(0, 0, 100, 100)).release());
  PolyRegionListPtr holed(holedRaw);
  InsertContour(holedRaw, Prepared(Reversed(Rect(40, 40, 60, 60))).release());
  InsertContour(holedRaw, Prepared(Rect(200, 0, 300, 100)).release());
  EXPECT_TRUE(PointInRegions({5, 5}, holed.get()));
  // Here the region around (50, 50) has the hole itself, and no other region covers the point.
  EXPECT_FALSE(PointInRegions({50, 50}, holed.get()));
  EXPECT_TRUE(PointInRegions({250, 50}, holed.get()));
  // 45 to 55 lies wholly within the hole of 40 to 60, while 30 to 70 encloses it.
  PolyContourPtr inHole = Prepared(Rect(45, 45, 55, 55));
  PolyContourPtr aroundHole = Prepared(Rect(30, 30, 70, 70));
  EXPECT_FALSE(ContourInRegions(inHole.get(), holed.get()));
  // A contour around the hole lies in no hole.
  EXPECT_TRUE(ContourInRegions(aroundHole.get(), holed.get()));
  EXPECT_FALSE(ContourInRegions(inHole.get(), nullptr));

  PolyRegionListPtr copy(CopyRegionList(list.get()));
  EXPECT_NE(copy.get(), list.get());
  // Compared without Canonical, so the copy must keep the start vertex and the order of the holes
  // too.
  EXPECT_EQ(RingPoints(copy->next->first->next), RingPoints(inner->first->next));
}

TEST(PolyRegionTest, AHoleWithoutRegionIsRefused) {
  PolyRegion* raw = nullptr;
  PolyContourPtr hole = Prepared(Reversed(Rect(2, 2, 4, 4)));
  PolyContour* pending = nullptr;
  // Without any region.
  PlaceResultContour(hole.release(), raw, pending);
  // A hole must not open a region; it waits in pending instead.
  EXPECT_EQ(raw, nullptr);
  try {
    InsertPendingHoles(raw, pending);
    ADD_FAILURE() << "no error";
  } catch (const CPolyEngineError& e) {
    EXPECT_EQ(e.Code(), kPolyHoleWithoutRegion);
  }
  // The failed attempt must leave the hole pending, because it is inserted again further down.
  ASSERT_NE(pending, nullptr);

  // A hole whose first vertex lies on the outer contour's side is not contained.
  InsertContour(raw, Prepared(Rect(0, 0, 10, 10)).release());
  PolyRegionListPtr list(raw);
  // Twice its area is -15 - 6 + 15 = -6, so it is clockwise and counts as a hole. (0, 5) lies on
  // the square's left side, the other two vertices inside.
  PolyContourPtr onBoundary = Prepared({{0, 5}, {3, 6}, {3, 4}});
  try {
    // Passed with get, not release: when the call throws, the contour still belongs to the test,
    // and its owner frees it.
    InsertContour(raw, onBoundary.get());
    ADD_FAILURE() << "no error";
  } catch (const CPolyEngineError& e) {
    EXPECT_EQ(e.Code(), kPolyHoleWithoutRegion);
  }
  // The pending hole finds its region now.
  InsertPendingHoles(raw, pending);
  EXPECT_EQ(pending, nullptr);
  ASSERT_NE(list->first->next, nullptr);
  // Just the pending hole has arrived; the refused one left no trace in the region.
  EXPECT_EQ(list->first->next->next, nullptr);
}

}  // namespace
