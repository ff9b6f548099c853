// Boundary loops: closed chains from loose lists, nesting and islands, label points and
// the inside tests against loops and boundary segments.
#include "objectgeometry/BoundaryLoops.h"

#include "objectgeometry/ChainTestSupport.h"
#include "objectgeometry/LoopAreas.h"
#include "objectgeometry/ObjectArrays.h"

#include <algorithm>
#include <random>

namespace {

// Checks how loose lines, arcs and circles are joined into closed loops, and what is then worked
// out from the loops: net area, outer perimeter, nesting depth, islands, label points and inside
// tests. The splitter gives one flat list of objects plus a list of loop sizes; Loops and Rects
// turn that pair into separate loops with their extents. The objects belong to the ChainTest base,
// so the pointer lists here only borrow them and are valid until the test ends. The segment tests
// at the end work on plain point pairs instead.
class BoundaryLoopsTest : public ChainTest {
protected:
  // A square of side 10 whose corners miss each other by gap (each side stops short).
  CDrawObjectPtrArray LeakySquare(double gap, double lastGap) {
    // With a gap of 0.2 the first side ends at (9.8, 0) and the next starts at (10, 0). The last
    // side ends lastGap above the origin, so the closing gap can differ from the other three.
    CDrawObjectPtrArray ring;
    ring.Add(Line({0, 0}, {10 - gap, 0}));
    ring.Add(Line({10, 0}, {10, 10 - gap}));
    ring.Add(Line({10, 10}, {gap, 10}));
    ring.Add(Line({0, 10}, {0, lastGap}));
    return ring;
  }
  // Lines and half circles round the rectangle [x0, x1] x [y0, y1] with round ends.
  CDrawObjectPtrArray Stadium(double x0, double x1, double y0, double y1) {
    // Half the height is the radius, so the arcs are true half circles. They bulge past x0 and x1:
    // for x 20 to 40 and y 60 to 70 the radius is 5 and the shape reaches from x = 15 to x = 45.
    const double r = (y1 - y0) / 2;
    const double ym = (y0 + y1) / 2;
    CDrawObjectPtrArray loop;
    loop.Add(Line({x0, y0}, {x1, y0}));
    loop.Add(Arc({x1, y0}, {x1 + r, ym}, {x1, y1}));
    loop.Add(Line({x1, y1}, {x0, y1}));
    loop.Add(Arc({x0, y1}, {x0 - r, ym}, {x0, y0}));
    return loop;
  }
  // Cuts the flat list by position: sizes {4, 1} give one loop of the first four objects and one
  // of the fifth. The sizes must not add up to more than the list holds, since next is not
  // checked.
  static std::vector<CDrawObjectPtrArray> Loops(const CDrawObjectPtrArray& list, const IntArray& sizes) {
    std::vector<CDrawObjectPtrArray> loops;
    qsizetype next = 0;
    for (int size : sizes) {
      CDrawObjectPtrArray loop;
      for (int k = 0; k < size; ++k)
        loop.Add(list[next++]);
      loops.push_back(loop);
    }
    return loops;
  }
  static std::vector<CFRect> Rects(const std::vector<CDrawObjectPtrArray>& loops) {
    std::vector<CFRect> rects;
    for (const CDrawObjectPtrArray& loop : loops) {
      // The union relies on a fresh rectangle adding nothing. If it counted as the point (0, 0),
      // the loop at x = 200 would report a minimum x of 0 and the depth check below would misjudge
      // it.
      CFRect r;
      for (CDrawObject* object : loop) {
        CFRect e;
        object->GetExtents(e);
        r.UnionRect(e);
      }
      rects.push_back(r);
    }
    return rects;
  }
};

// Each corner is given once; the modulo joins the last to the first, so with four points the last
// segment runs from p[3] to p[0]. An empty ring gives no segments.
std::vector<BoundarySegment> Segments(std::initializer_list<CFPoint> ring) {
  const std::vector<CFPoint> p(ring);
  std::vector<BoundarySegment> segments;
  for (size_t i = 0; i < p.size(); ++i)
    segments.emplace_back(p[i], p[(i + 1) % p.size()]);
  return segments;
}

}  // namespace

TEST_F(BoundaryLoopsTest, ChainsCloseUpToTheChainGap) {
  CDrawObjectPtrArray output;
  // The stale 99 shows that the call replaces the sizes and does not add to them.
  IntArray sizes{99};
  // The ends are 0.2 apart, far more than the 0.0001 passed in, and the chain still closes: the
  // allowed gap is separate from that argument. The area is the full 100 because the short ends
  // lie on the sides of the true square.
  SplitIntoClosedChains(LeakySquare(0.2, 0.2), output, sizes, 0.0001);
  EXPECT_EQ(sizes, IntArray{4});
  EXPECT_EQ(output.GetSize(), 4);
  EXPECT_NEAR(ObjectsArea(LeakySquare(0.2, 0.2)), 100.0, 1e-9);

  output.RemoveAll();
  // Only the closing gap grows, to 0.3. That is enough to reject the whole chain, so nothing is
  // output and the area is 0 rather than that of an open shape.
  SplitIntoClosedChains(LeakySquare(0.2, 0.3), output, sizes, 0.0001);
  EXPECT_TRUE(sizes.empty());
  EXPECT_TRUE(output.IsEmpty());
  EXPECT_EQ(ObjectsArea(LeakySquare(0.2, 0.3)), 0.0);

  // A lone circle closes by itself; a lone arc only when its ends nearly meet.
  CDrawObjectPtrArray singles;
  singles.Add(Circle({50, 50}, 1));
  singles.Add(Arc({20, 0}, {20, 10}, {20.2, 0}));
  singles.Add(Arc({30, 0}, {30, 10}, {30.3, 0}));
  // The arc with ends 0.2 apart passes and the one with 0.3 does not, the same limit as for the
  // square. The output holds the very pointers that went in, in input order.
  SplitIntoClosedChains(singles, output, sizes, 0.0001);
  EXPECT_EQ(sizes, (IntArray{1, 1}));
  EXPECT_EQ(output[0], singles[0]);
  EXPECT_EQ(output[1], singles[1]);
}

TEST_F(BoundaryLoopsTest, IsClosedLoopKeepsTheChainItRejects) {
  CDrawObjectPtrArray list = LeakySquare(0.1, 0.1);
  list.Add(Line({50, 50}, {60, 60}));
  // The call edits its list even when it answers false: the stray line goes and the four chained
  // sides stay, so the second call can accept them with 0.15, which exceeds the 0.1 gaps. A single
  // open line leaves the list empty.
  EXPECT_FALSE(IsClosedLoop(list, 0.01));
  EXPECT_EQ(list.GetSize(), 4);
  EXPECT_TRUE(IsClosedLoop(list, 0.15));
  CDrawObjectPtrArray circle(Circle({0, 0}, 1));
  EXPECT_TRUE(IsClosedLoop(circle, 0.0));
  CDrawObjectPtrArray open(Line({0, 0}, {1, 0}));
  EXPECT_FALSE(IsClosedLoop(open, 0.01));
  EXPECT_TRUE(open.IsEmpty());

  // The square is rebuilt before each call, so no check depends on what an earlier one left in the
  // list. With a tolerance of 0.01 the 0.1 gaps stay open, there is no loop, and even the centre
  // is not inside.
  CDrawObjectPtrArray square = LeakySquare(0.1, 0.1);
  EXPECT_TRUE(PointInsideObjects(square, {5, 5}, 0.2));
  square = LeakySquare(0.1, 0.1);
  EXPECT_FALSE(PointInsideObjects(square, {15, 5}, 0.2));
  square = LeakySquare(0.1, 0.1);
  EXPECT_FALSE(PointInsideObjects(square, {5, 5}, 0.01));
}

TEST_F(BoundaryLoopsTest, NestedBoundariesWithIslands) {
  // Outer 100 x 100 holding: A (30 x 30) with A2 inside it, B (30 x 30), a stadium and a
  // circle; one loop lies outside and one line leads nowhere.
  CDrawObjectPtrArray outer = Rect(0, 0, 100, 100);
  CDrawObjectPtrArray a = Rect(10, 10, 40, 40);
  CDrawObjectPtrArray a2 = Rect(20, 20, 30, 30);
  CDrawObjectPtrArray b = Rect(60, 10, 90, 40);
  CDrawObjectPtrArray stadium = Stadium(20, 40, 60, 70);
  CDrawObjectPtrArray circle(Circle({70, 70}, 5));
  CDrawObjectPtrArray away = Rect(200, 0, 210, 10);
  CDrawObjectPtrArray all;
  for (const CDrawObjectPtrArray* loop : {&outer, &a, &a2, &b, &stadium, &circle, &away})
    Append(all, *loop);
  all.Add(Line({500, 500}, {510, 500}));
  std::vector<CDrawObject*> shuffled(all.begin(), all.end());
  // A fixed seed repeats the same order on each run with a given standard library. Reversing every
  // third object as well means the splitter can rely on neither order nor direction.
  std::mt19937 random(7);
  std::shuffle(shuffled.begin(), shuffled.end(), random);
  CDrawObjectPtrArray loose;
  for (size_t i = 0; i < shuffled.size(); ++i) {
    if (i % 3 == 0)
      shuffled[i]->Reverse();
    loose.Add(shuffled[i]);
  }

  CDrawObjectPtrArray list;
  IntArray sizes;
  SplitIntoClosedChains(loose, list, sizes, 0.0001);
  ASSERT_EQ(sizes.size(), 7u);
  // Only the line that leads nowhere is missing from the output.
  ASSERT_EQ(list.GetSize(), all.GetSize() - 1);
  const std::vector<CDrawObjectPtrArray> loops = Loops(list, sizes);
  const std::vector<CFRect> rects = Rects(loops);

  // The stadium's arcs are measured as chords: a few thousandths short of the true area.
  const double chordTol = 0.005;
  const double stadiumArea = 20 * 10 + kPi * 25;
  const double circleArea = kPi * 25;
  // Signs alternate with depth: A, B, the stadium and the circle are taken off, A2 inside A is
  // added back, and the far loop adds its own 100. The sum is about 8042.92. The perimeter counts
  // just the two loops at depth 0, 400 and 40.
  EXPECT_NEAR(NetLoopArea(list, sizes), 10000 - 900 + 100 - 900 - stadiumArea - circleArea + 100, chordTol);
  EXPECT_NEAR(ObjectsArea(loose), 10000 - 900 + 100 - 900 - stadiumArea - circleArea + 100, chordTol);
  EXPECT_NEAR(OuterLoopsPerimeter(list, sizes), 400 + 40, 1e-9);

  // Nesting depth of each loop, told apart by its extents.
  const int count = int(loops.size());
  int outerIndex = -1;
  for (int i = 0; i < count; ++i) {
    const CFRect& r = rects[size_t(i)];
    // A, B, the stadium and the circle lie in the outer loop alone, hence the default of 1. A2 is
    // known by its corner (20, 20), which no other loop shares; the stadium's round end puts its
    // corner at (15, 60).
    int expected = 1;
    if (r.Width() == 100 || r.GetMin().x == 200)
      expected = 0;
    else if (r.GetMin() == CFPoint(20, 20))
      expected = 2;
    if (r.Width() == 100)
      outerIndex = i;
    EXPECT_EQ(CountContainingLoops(loops, rects, count, i), expected)
        << "loop at " << r.GetMin().x << ", " << r.GetMin().y;
  }
  ASSERT_GE(outerIndex, 0);

  // The candidates are every loop but the outer one.
  std::vector<CDrawObjectPtrArray> candidates = loops;
  std::vector<CFRect> candidateRects = rects;
  // Both lists lose the same index, because a loop and its rectangle are matched by position.
  candidates.erase(candidates.begin() + outerIndex);
  candidateRects.erase(candidateRects.begin() + outerIndex);
  CDrawObjectArray islands;
  IntArray islandSizes;
  EXPECT_EQ(SelectIslands(islands, islandSizes, rects[size_t(outerIndex)], loops[size_t(outerIndex)],
                          count - 1, candidateRects, candidates),
            1);
  // The outer boundary, then A, B, the stadium and the circle; A2 inside A and the loop
  // outside are left out.
  ASSERT_EQ(islandSizes.size(), 5u);
  EXPECT_EQ(islandSizes[0], 4);
  EXPECT_EQ(islands.GetSize(), 4 + 4 + 4 + 4 + 1);
  EXPECT_NE(islands[0], loops[size_t(outerIndex)][0]);  // clones
  // This is 200 less than the net area above, about 7842.92, as neither A2 nor the far loop is
  // present to add its 100.
  EXPECT_NEAR(NetLoopArea(BorrowObjects(islands), islandSizes), 10000 - 900 - 900 - stadiumArea - circleArea,
              chordTol);
}

TEST_F(BoundaryLoopsTest, FirstChainsAndLoopRectangles) {
  CDrawObjectPtrArray input = Rect(2, 3, 4, 6);
  input.InsertAt(0, Line({50, 50}, {60, 50}));
  CFRect rect;
  // The line already in result must be gone afterwards: the size is 4, not 5. The stray line at
  // the front of the input must be passed over too.
  CDrawObjectPtrArray result(Line({0, 0}, {1, 1}));
  FirstClosedChain(rect, result, input, 0.0001);
  EXPECT_EQ(result.GetSize(), 4);
  EXPECT_EQ(rect.GetMin(), CFPoint(2, 3));
  EXPECT_EQ(rect.GetMax(), CFPoint(4, 6));

  std::vector<CFRect> rects;
  std::vector<CDrawObjectPtrArray> loops;
  int index = 0;
  AppendFirstClosedChain(index, rects, loops, input, 0.0001);
  EXPECT_EQ(index, 1);
  ASSERT_EQ(loops.size(), 1u);
  EXPECT_EQ(loops[0].GetSize(), 4);
  EXPECT_EQ(rects[0], rect);
  // At kMaxLoops - 1 the call adds nothing and leaves the index alone, even though the input still
  // holds a closed chain.
  index = kMaxLoops - 1;
  AppendFirstClosedChain(index, rects, loops, input, 0.0001);
  EXPECT_EQ(index, kMaxLoops - 1);
  EXPECT_EQ(loops.size(), 1u);
}

TEST_F(BoundaryLoopsTest, LabelPoints) {
  EXPECT_EQ(LoopLabelPoint(CDrawObjectPtrArray(Circle({3, 4}, 2))), CFPoint(3, 4));
  EXPECT_EQ(LoopLabelPoint(CDrawObjectPtrArray()), CFPoint(0, 0));
  // An L's centroid lies in its notch, outside the loop.
  const CFPoint l = LoopLabelPoint(Ring({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}));
  // Split the L into a 2 by 1 and a 1 by 1 rectangle: the expected value on each axis is (2 x 1 +
  // 1 x 0.5) / 3, about 0.833.
  EXPECT_NEAR(l.x, 2.5 / 3, 1e-12);
  EXPECT_NEAR(l.y, 2.5 / 3, 1e-12);
  // A half disc: the centroid lies 4 r / (3 pi) above the diameter.
  CDrawObjectPtrArray half;
  half.Add(Line({-1, 0}, {1, 0}));
  half.Add(Arc({1, 0}, {0, 1}, {-1, 0}));
  const CFPoint h = LoopLabelPoint(half);
  EXPECT_NEAR(h.x, 0.0, 1e-6);
  EXPECT_NEAR(h.y, 4 / (3 * kPi), 1e-3);
  // With no sizes there is no first loop and the answer falls back to the origin. A size of 2
  // covers the line and the arc, so the result equals that for the whole list.
  EXPECT_EQ(FirstLoopLabelPoint(half, {}), CFPoint(0, 0));
  EXPECT_EQ(FirstLoopLabelPoint(half, {2}), h);
}

TEST(PointInSegmentBoundaryTest, CrossingRuleWithHalfOpenEdges) {
  const auto square = Segments({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  const auto diamond = Segments({{5, 0}, {10, 5}, {5, 10}, {0, 5}});
  // A notch whose bottom edge lies level with points on both sides of it.
  const auto notched = Segments({{0, 0}, {10, 0}, {10, 10}, {6, 10}, {6, 4}, {4, 4}, {4, 10}, {0, 10}});
  struct Case {
    const char* name;
    // A reference, so the table copies no boundary; the three rings are declared before it and
    // outlive it.
    const std::vector<BoundarySegment>& boundary;
    CFPoint p;
    bool inside;
  };
  // A vertex on a horizontal ray must count for one of its two edges only. From (1, 5) in the
  // diamond a ray either way meets a single vertex: one crossing means inside, while counting both
  // edges would give two and mean outside.
  const Case cases[] = {
      {"square centre", square, {5, 5}, true},
      {"right of square", square, {15, 5}, false},
      {"level with the bottom edge, far left", square, {-50, 0}, false},
      {"level with the top edge, far right", square, {60, 10}, false},
      {"level with two vertices, left", diamond, {-3, 5}, false},
      {"level with two vertices, right", diamond, {13, 5}, false},
      {"level with two vertices, inside", diamond, {1, 5}, true},
      {"level with the top vertex, outside", diamond, {8, 10}, false},
      {"in the notch", notched, {5, 7}, false},
      {"beside the notch", notched, {2, 7}, true},
      {"level with the notch bottom, inside", notched, {2, 4}, true},
      {"level with the notch bottom, outside", notched, {-2, 4}, false},
      {"below the notch", notched, {5, 2}, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PointInSegmentBoundary(c.boundary, c.p), c.inside) << c.name;

  // Segment order and direction do not matter; a second ring makes a hole.
  std::vector<BoundarySegment> holed;
  for (const auto& [a, b] : Segments({{2, 2}, {8, 2}, {8, 8}, {2, 8}}))
    holed.emplace_back(b, a);
  // The outer ring goes into the middle of the reversed inner one, so neither ring is contiguous.
  // From (5, 5) a ray crosses both rings, an even count; from (1, 5) it crosses one side to the
  // left or three to the right, both odd.
  holed.insert(holed.begin() + 2, square.begin(), square.end());
  EXPECT_FALSE(PointInSegmentBoundary(holed, {5, 5}));
  EXPECT_TRUE(PointInSegmentBoundary(holed, {1, 5}));
  // The bottom and right sides alone enclose nothing, though the right side stands level with the
  // point.
  EXPECT_FALSE(PointInSegmentBoundary({square[0], square[1]}, {5, 5}));
}

TEST_F(BoundaryLoopsTest, ObjectInsideSegments) {
  const auto square = Segments({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  EXPECT_TRUE(IsObjectInsideSegments(square, Line({1, 1}, {9, 9})));
  // Having one end inside is not enough: this line starts at (8, 8), but its midpoint (11, 11) and
  // far end are outside.
  EXPECT_FALSE(IsObjectInsideSegments(square, Line({8, 8}, {14, 14})));
  EXPECT_TRUE(IsObjectInsideSegments(square, Circle({5, 5}, 2)));
}
