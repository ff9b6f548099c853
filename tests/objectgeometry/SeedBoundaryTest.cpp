// The closed-boundary search: the piece graph (duplicates, crossings, a long flood) and
// the loops found around a seed point, compared with the loops drawn.
#include "objectgeometry/SeedBoundary.h"

#include "entities/CBezier.h"
#include "objectgeometry/BoundaryGraph.h"
#include "objectgeometry/ChainTestSupport.h"
#include "objectgeometry/LoopAreas.h"
#include "objectgeometry/ObjectArrays.h"

#include <numbers>

namespace {

// Draws boundaries, searches them from a seed point and compares the loops found with those drawn.
// Search wraps FindSeedBoundary, and ExpectLoop compares by geometry, since the loops hold pieces
// of their own and not the caller's objects. Later tests drive the stages directly: duplicate
// removal, the BoundaryGraph flood, and breaking at intersections. A graph takes over the list
// moved into it and must be flooded before its visited pieces are collected.
class SeedBoundaryTest : public ChainTest {
protected:
  CDrawObject* Bezier(CFPoint a, CFPoint b, CFPoint c, CFPoint d) {
    return Keep(std::make_unique<CBezier>(a, b, c, d, 0, 0, 0, 0));
  }

  // Every expected object matches one piece of the loop (either direction), and the
  // pieces follow each other end to start.
  static void ExpectLoop(const CDrawObjectArray& loop, const CDrawObjectPtrArray& expected) {
    // Equal sizes are needed because the matching below would not notice an extra piece. A failed
    // ASSERT leaves only this helper; the calling test runs on.
    ASSERT_EQ(loop.GetSize(), expected.GetSize());
    for (CDrawObject* object : expected) {
      bool found = false;
      for (const auto& piece : loop)
        found = found || ObjectsCoincide(piece.get(), object, 1e-6);
      EXPECT_TRUE(found) << "missing piece from (" << Start(object).x << ", " << Start(object).y << ")";
    }
    // Joints between neighbours are measured, not the one from last to first. A one-piece loop
    // such as a circle has none. The 0.02 limit leaves room for the 0.01 corner that the gap test
    // closes.
    for (qsizetype i = 0; i + 1 < loop.GetSize(); ++i)
      EXPECT_LT(PointDistance(End(loop[i]), Start(loop[i + 1])), 0.02);
  }

  // Gathers the return value and the out arguments of one search, so that each search starts with
  // empty lists and a fresh report.
  struct Found {
    bool ok = false;
    CDrawObjectArray outer;
    std::vector<CDrawObjectArray> islands;
    SeedBoundaryReport report;
  };
  // By default nested islands are dropped and gaps are bridged at tolerance 0.01.
  static Found Search(const CDrawObjectPtrArray& objects, CFPoint seed, int keepNested = 0,
                      double tol = 0.01) {
    Found f;
    f.ok = FindSeedBoundary(f.outer, f.islands, objects, seed, f.report, keepNested, tol);
    return f;
  }
};

TEST_F(SeedBoundaryTest, LoopsAroundTheSeedEqualTheDrawnLoops) {
  const CDrawObjectPtrArray rect = Rect(0, 0, 30, 30);
  CDrawObject* c1 = Circle({15, 15}, 10);
  CDrawObject* c2 = Circle({15, 15}, 6);
  CDrawObject* c3 = Circle({15, 15}, 3);
  CDrawObjectPtrArray all = rect;
  for (CDrawObject* c : {c1, c2, c3})
    all.Add(c);
  CDrawObjectPtrArray withIsland = rect;
  withIsland.Add(c1);

  struct Case {
    const char* name;
    // Points at a list declared above, which has to outlive the cases.
    const CDrawObjectPtrArray* objects;
    CFPoint seed;
    int keepNested;
    CDrawObjectPtrArray outer;
    std::vector<CDrawObjectPtrArray> islands;
  };
  // The seed's distance from the common centre (15, 15) decides the loop. (2, 2) is about 18.4
  // away, outside all three circles; (15, 23) is 8 away, between radii 10 and 6; (15, 16) is 1
  // away, inside radius 3.
  const std::vector<Case> cases = {
      {"rectangle", &rect, {10, 20}, 0, rect, {}},
      {"rectangle with a circular island", &withIsland, {2, 2}, 0, rect, {CDrawObjectPtrArray(c1)}},
      {"three deep, nested dropped", &all, {2, 2}, 0, rect, {CDrawObjectPtrArray(c1)}},
      {"three deep, nested kept",
       &all,
       {2, 2},
       1,
       rect,
       {CDrawObjectPtrArray(c1), CDrawObjectPtrArray(c2), CDrawObjectPtrArray(c3)}},
      {"between the first and second island",
       &all,
       {15, 23},
       0,
       CDrawObjectPtrArray(c1),
       {CDrawObjectPtrArray(c2)}},
      {"inside the innermost island", &all, {15, 16}, 0, CDrawObjectPtrArray(c3), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Found f = Search(*c.objects, c.seed, c.keepNested);
    ASSERT_TRUE(f.ok);
    ExpectLoop(f.outer, c.outer);
    ASSERT_EQ(f.islands.size(), c.islands.size());
    // Islands are compared index by index, so their order counts: with nested ones kept, they run
    // from the outermost inwards.
    for (size_t i = 0; i < c.islands.size(); ++i)
      ExpectLoop(f.islands[i], c.islands[i]);
    EXPECT_TRUE(f.report.message.isEmpty());
    EXPECT_EQ(f.report.cancelled, 0);
  }
}

TEST_F(SeedBoundaryTest, MixedLinesArcsAndBeziersCloseOneLoop) {
  CDrawObjectPtrArray boundary;
  boundary.Add(Line({0, 0}, {10, 0}));
  boundary.Add(Arc({10, 0}, {12, 5}, {10, 10}));
  boundary.Add(Bezier({10, 10}, {7, 12}, {3, 8}, {0, 10}));
  boundary.Add(Line({0, 10}, {0, 0}));
  Found f = Search(boundary, {5, 5});
  ASSERT_TRUE(f.ok);
  ExpectLoop(f.outer, boundary);
  // BorrowObjects lists the pieces for LoopArea while f.outer goes on owning them, so f must stay
  // alive during the call.
  EXPECT_NEAR(LoopArea(BorrowObjects(f.outer)), LoopArea(boundary), 1e-6);
  EXPECT_TRUE(f.islands.empty());
}

TEST_F(SeedBoundaryTest, ADividedRectangleGivesTheHalfAroundTheSeed) {
  CDrawObjectPtrArray objects = Rect(0, 0, 20, 10);
  objects.Add(Line({10, -5}, {10, 15}));  // crosses both long sides
  for (const CFPoint seed : {CFPoint(5, 5), CFPoint(15, 5)}) {
    Found f = Search(objects, seed);
    ASSERT_TRUE(f.ok);
    // The divider at x = 10 leaves two halves of 10 by 10.
    EXPECT_NEAR(LoopArea(BorrowObjects(f.outer)), 100.0, 1e-9);
    EXPECT_TRUE(LoopContainsPoint(BorrowObjects(f.outer), seed));
    // One short side, two halves of the long sides and the divider's middle part. Its overhangs
    // below y = 0 and above y = 10 belong to no loop.
    EXPECT_EQ(f.outer.GetSize(), 4);
  }
  // The caller's objects are left whole.
  EXPECT_EQ(Start(objects[4]), CFPoint(10, -5));
  EXPECT_EQ(End(objects[4]), CFPoint(10, 15));
}

TEST_F(SeedBoundaryTest, AGapClosesOnlyWithinTheTolerance) {
  // The top-left corner is open by 0.01: the walk comes round to it last.
  CDrawObjectPtrArray objects;
  objects.Add(Line({0, 0}, {10, 0}));
  objects.Add(Line({10, 0}, {10, 10}));
  objects.Add(Line({10, 10}, {0, 10}));
  objects.Add(Line({0, 9.99}, {0, 0}));

  // The gap from (0, 10) to (0, 9.99) is ten times this tolerance, so the search fails and the
  // report describes where the walk got stuck.
  Found open = Search(objects, {5, 5}, 0, 0.001);
  EXPECT_FALSE(open.ok);
  EXPECT_TRUE(open.outer.IsEmpty());
  EXPECT_EQ(open.report.message,
            QStringLiteral("Smallest Incomplete Entity Connection Distance: 0.010000\n"));
  ASSERT_NE(open.report.lastEntity, nullptr);
  // The report holds an object of its own, so it is matched with the top side by geometry and not
  // by address.
  EXPECT_TRUE(ObjectsCoincide(open.report.lastEntity.get(), objects[2], 1e-9));
  EXPECT_LT(PointDistance(open.report.endPoint, {0, 10}), 1e-9);
  EXPECT_TRUE(open.report.zoomRect.PtInRect({0, 10}));

  // The same objects close once the tolerance exceeds the gap.
  Found closed = Search(objects, {5, 5}, 0, 0.02);
  ASSERT_TRUE(closed.ok);
  ExpectLoop(closed.outer, objects);
  EXPECT_TRUE(closed.report.message.isEmpty());
}

TEST_F(SeedBoundaryTest, ASeedOutsideEveryBoundaryFindsNothing) {
  CDrawObjectPtrArray objects = Rect(0, 0, 10, 10);
  objects.Add(Circle({5, 5}, 2));
  // Left of, right of and above the square. Both the square and the circle are closed loops, but
  // neither surrounds these seeds, so no loop may be returned.
  for (const CFPoint seed : {CFPoint(-5, 5), CFPoint(15, 5), CFPoint(5, 20)}) {
    Found f = Search(objects, seed);
    EXPECT_FALSE(f.ok);
    EXPECT_TRUE(f.outer.IsEmpty());
    EXPECT_TRUE(f.islands.empty());
  }
  // An empty drawing is an ordinary failure, not an exception.
  Found none = Search(CDrawObjectPtrArray(), {0, 0});
  EXPECT_FALSE(none.ok);
}

TEST_F(SeedBoundaryTest, DuplicatesSurviveOnceInInputOrder) {
  CDrawObject* a = Line({0, 0}, {5, 0});
  CDrawObject* reversed = Line({5, 0}, {0, 0});
  CDrawObject* same = Line({0, 0}, {5, 0});
  // Shares its start with the first line but ends 1 higher, so it must not count as a duplicate.
  CDrawObject* other = Line({0, 0}, {5, 1});
  CDrawObjectPtrArray objects;
  for (CDrawObject* o : {a, reversed, other, same})
    objects.Add(o);
  CDrawObjectPtrArray unique;
  CDrawObjectPtrArray duplicates;
  int cancel = 0;
  RemoveDuplicateObjects(objects, unique, duplicates, cancel);
  ASSERT_EQ(unique.GetSize(), 2);
  // The earliest of the coinciding lines survives, and direction makes no difference: both the
  // reversed and the identical line go to the duplicates. The lists hold the caller's own
  // pointers, so identity can be compared.
  EXPECT_EQ(unique[0], a);
  EXPECT_EQ(unique[1], other);
  ASSERT_EQ(duplicates.GetSize(), 2);
  EXPECT_EQ(cancel, 0);
}

TEST_F(SeedBoundaryTest, FloodSplitsCrossingsAndKeepsTouchingObjectsWhole) {
  CDrawObjectArray copy;
  copy.Add(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(10, 10)));
  copy.Add(std::make_unique<CLine>(CFPoint(0, 10), CFPoint(10, 0)));                // crosses the first
  copy.Add(std::make_unique<CLine>(CFPoint(10, 10), CFPoint(20, 10)));              // touches its end
  copy.Add(std::make_unique<CCircle>(CFPoint(20, 5), CFPoint(23, 5), 0, 0, 0, 0));  // crosses nothing
  copy.Add(std::make_unique<CLine>(CFPoint(50, 50), CFPoint(60, 50)));              // far away
  BoundaryGraph graph(std::move(copy), 0.001);
  // Starts at object 0, cuts it and the line crossing it at (5, 5), then goes on through whatever
  // touches what it has reached.
  graph.FloodAndSplit(0);
  CDrawObjectArray visited;
  graph.CollectPieces(visited, true);
  // Two halves of each crossing line and the touching line; the circle is closed, so
  // it touches nothing, and the far line is never reached.
  EXPECT_EQ(visited.GetSize(), 5);
  int endsAtCrossing = 0;
  // A piece adds 1 if either of its ends is at (5, 5). The four halves do, the touching line does
  // not.
  for (const auto& piece : visited)
    endsAtCrossing +=
        PointDistance(piece->StartPoint(), {5, 5}) < 1e-9 || PointDistance(piece->EndPoint(), {5, 5}) < 1e-9;
  EXPECT_EQ(endsAtCrossing, 4);
  CDrawObjectArray all;
  graph.CollectPieces(all, false);
  // Without the visited filter the circle and the far line come as well: 5 + 2 = 7. The visited
  // pieces are still there after the first collection.
  EXPECT_EQ(all.GetSize(), 7);
}

TEST_F(SeedBoundaryTest, AFloodThroughAHundredThousandObjectsNeedsNoDeepStack) {
  // A staircase of touching lines: every object is reached from the first.
  constexpr int kCount = 100000;
  CDrawObjectArray copy;
  CFPoint p(0, 0);
  for (int i = 0; i < kCount; ++i) {
    // Steps go up and right in turn: (0, 0), (0, 1), (1, 1), (1, 2). Neighbours meet only at their
    // ends, so nothing is split and the count stays kCount. A flood that recursed once per object
    // would nest 100000 calls here.
    const CFPoint q = (i % 2) ? CFPoint(p.x + 1, p.y) : CFPoint(p.x, p.y + 1);
    copy.Add(std::make_unique<CLine>(p, q));
    p = q;
  }
  BoundaryGraph graph(std::move(copy), 0.001);
  graph.FloodAndSplit(0);
  CDrawObjectArray visited;
  graph.CollectPieces(visited, true);
  EXPECT_EQ(visited.GetSize(), kCount);
}

TEST_F(SeedBoundaryTest, ALongBoundaryIsWalkedWhole) {
  // A polygon of many short sides round a circle.
  constexpr int kSides = 2000;
  // Neighbouring sides read the same stored corner, so their ends agree exactly. Each side is
  // about 0.314 long, well above the default tolerance of 0.01.
  std::vector<CFPoint> corners;
  for (int i = 0; i < kSides; ++i) {
    const double a = 2 * std::numbers::pi * i / kSides;
    corners.emplace_back(100 * std::cos(a), 100 * std::sin(a));
  }
  CDrawObjectPtrArray ring;
  // The modulo joins the last side back to corner 0 and closes the ring.
  for (int i = 0; i < kSides; ++i)
    ring.Add(Line(corners[size_t(i)], corners[size_t((i + 1) % kSides)]));
  Found f = Search(ring, {0, 0});
  ASSERT_TRUE(f.ok);
  EXPECT_EQ(f.outer.GetSize(), kSides);
}

TEST_F(SeedBoundaryTest, BreakAtIntersectionsSplitsEveryCrossing) {
  CDrawObjectPtrArray objects;
  objects.Add(Line({0, 0}, {10, 10}));
  objects.Add(Line({0, 10}, {10, 0}));
  objects.Add(Line({0, 0}, {10, 10}));  // a duplicate, dropped
  objects.Add(Line({20, 0}, {30, 0}));  // crossed 0.00005 before its end
  objects.Add(Line({29.99995, -1}, {29.99995, 1}));
  CDrawObject* erased = Line({0, 5}, {10, 5});
  // This line runs through the centre of the X. Being erased, it must neither cut anything nor
  // appear in the result.
  erased->MarkErased(1);
  objects.Add(erased);
  CDrawObjectArray result;
  int cancel = 0;
  BreakObjectsAtIntersections(0, objects, result, cancel);
  EXPECT_EQ(cancel, 0);
  // Four halves of the X; the long part of the crossed line (its sliver dropped) and the
  // two halves of the line across it.
  ASSERT_EQ(result.GetSize(), 7);
  double length = 0;
  for (const auto& piece : result)
    length += piece->GetLength();
  // The total also shows that the sliver is gone: its 0.00005 would exceed the 1e-6 allowed here.
  EXPECT_NEAR(length, 2 * std::hypot(10, 10) + 9.99995 + 2, 1e-6);

  CDrawObjectArray editableOnly;
  // The filter is called with the caller's own objects, which is why comparing addresses works.
  // The object it rejects, the X's second line, neither appears in the result nor cuts the first.
  BreakObjectsAtIntersections(0, objects, editableOnly, cancel,
                              [&objects](const CDrawObject& o) { return &o != objects[1]; });
  EXPECT_EQ(editableOnly.GetSize(), 4);  // the X's first line whole, and the crossing at the sliver
  // The caller's objects keep their geometry.
  EXPECT_EQ(End(objects[0]), CFPoint(10, 10));
}

TEST_F(SeedBoundaryTest, CookieBreakCutsOnlyAtTheCuttingBoundary) {
  CDrawObjectPtrArray objects = Rect(0, 0, 10, 10);
  // With 1 as the first argument below, the sides on this layer do the cutting and are themselves
  // left out of the result.
  for (CDrawObject* side : objects)
    side->ReconcileLayer(QString::fromLatin1(kCookieLayerName), false);
  CDrawObject* across = Line({-5, 5}, {15, 5});
  CDrawObject* inside = Line({2, 2}, {8, 2});
  CDrawObject* outside = Line({20, 20}, {30, 20});
  // It also crosses "across" at (3, 5), which still ends up in three pieces: crossings between
  // ordinary objects are ignored here.
  CDrawObject* crossingInside = Line({3, 1}, {3, 9});  // crosses "inside", not the boundary
  for (CDrawObject* o : {across, inside, outside, crossingInside})
    objects.Add(o);
  CDrawObjectArray result;
  // Starts at 1 so that the 0 expected afterwards shows the call resets it.
  int cancel = 1;
  BreakObjectsAtIntersections(1, objects, result, cancel);
  EXPECT_EQ(cancel, 0);
  // "outside" is missing from the count because it lies wholly beyond the boundary, while the ends
  // of "across" that stick out are kept.
  ASSERT_EQ(result.GetSize(), 5);  // three pieces of "across", the two inside lines whole
  EXPECT_EQ(Start(result[0]), CFPoint(-5, 5));
  EXPECT_NEAR(End(result[0]).x, 0, 1e-9);
  // Pieces follow the input order and run along each object, so the middle one spans x = 0 to 10.
  EXPECT_NEAR(result[1]->GetLength(), 10, 1e-9);
  EXPECT_TRUE(ObjectsCoincide(result[3], inside, 1e-9));
  EXPECT_TRUE(ObjectsCoincide(result[4], crossingInside, 1e-9));
}

}  // namespace
