// The event queue of the snap-rounding sweep: the edge ends come out in the order of
// their keys, whether they were merged from the runs that rings form or sorted.
#include "geometry/polygon/PolyBoolean.h"
#include "geometry/polygon/PolyRegion.h"
#include "geometry/polygon/SweepEventQueue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace sweep_event_queue_test {

// Checks that the event queue yields the ends of all edges in key order, for shapes that give
// long, short, many or few runs of rising and falling x. For each shape the contours go into one
// region list and its edges are collected. The expected sequence is built apart from the queue,
// with two events per edge sorted by CompareEvents. The queue is then popped event by event
// against it and must be empty at the end.
struct QueueCase {
  const char* name;
  std::vector<PolyPointArray> contours;
};

// A circle with lobes along it: long runs up and down in x.
PolyPointArray WavyRing(int n, int lobes, double centreX) {
  PolyPointArray points;
  for (int i = 0; i < n; ++i) {
    const double t = 2 * 3.141592653589793 * i / n;
    // The radius stays between 2550 and 3450, so a ring is at most 6900 wide, and centres 7000
    // apart keep the rings from touching.
    const double r = 3000 * (1 + 0.15 * std::sin(lobes * t));
    points.push_back({static_cast<std::int32_t>(std::lround(centreX + r * std::cos(t))),
                      static_cast<std::int32_t>(std::lround(r * std::sin(t)))});
  }
  return points;
}

// Edges back and forth across a strip, one unit up each: every run is a few ends long.
PolyPointArray Zigzag(int edges) {
  PolyPointArray points;
  for (int i = 0; i <= edges; ++i)
    points.push_back({i % 2 == 0 ? 0 : 10, i});
  // Two points left of the strip lead back to the start without crossing the zigzag, whose x stays
  // between 0 and 10. With 300 edges the last strip point is (0, 300).
  points.push_back({-5, edges});
  points.push_back({-5, 0});
  return points;
}

TEST(SweepEventQueueTest, EdgeEndsComeOutInTheOrderOfTheirKeys) {
  // Twelve rings of 400 points with 7 to 18 lobes, so that the runs differ from ring to ring.
  std::vector<PolyPointArray> manyRings;
  for (int i = 0; i < 12; ++i)
    manyRings.push_back(WavyRing(400, 7 + i, 7000.0 * i));
  const std::vector<QueueCase> cases = {
      {"a triangle", {{{0, 0}, {10, 0}, {5, 8}}}},
      {"a ring: a few long runs, merged", {WavyRing(2000, 25, 0.0)}},
      {"many rings: many long runs, merged", manyRings},
      {"a zigzag: short runs, sorted", {Zigzag(300)}},
      {"squares sharing corners and sides: ends at one point",
       {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {{10, 10}, {20, 10}, {20, 20}, {10, 20}}, {{10, 0}, {20, 0}, {20, 10}, {10, 10}}}},
      {"vertical and horizontal sides in both directions", {{{0, 0}, {0, -10}, {10, -10}, {10, 0}}}},
  };
  for (const QueueCase& c : cases) {
    SCOPED_TRACE(c.name);
    PolyRegion* list = nullptr;
    for (const PolyPointArray& points : c.contours) {
      PolyContourPtr contour = MakeContour(points.data(), points.size());
      ASSERT_TRUE(PrepareContour(contour.get()));
      // Turned counter-clockwise so that each contour opens a region; a clockwise one would be
      // taken for a hole.
      if (!IsCounterClockwise(contour.get()))
        ReverseContour(contour.get());
      InsertContour(list, contour.release());
    }
    PolyRegionListPtr owner(list);
    std::vector<SweepEdge> edges;
    FillSweepEdges(list, edges);
    std::vector<SweepEvent> expected;
    for (std::size_t k = 0; k < edges.size(); ++k) {
      const SweepEdge& e = edges[k];
      const auto index = static_cast<std::int32_t>(k);
      // Edge k takes the numbers 2k for its left end and 2k + 1 for its right end, so edge 3 gives
      // 6 and 7. The events must be numbered this way for the keys to match the queue's.
      expected.push_back(MakeSweepEvent(e.left->x, 0, e.left->y, 0, kEventInsert,
                                        static_cast<std::uint32_t>(2 * k), index, -1));
      expected.push_back(MakeSweepEvent(e.right->x, 0, e.right->y, 0, kEventRemove,
                                        static_cast<std::uint32_t>(2 * k + 1), index, -1));
    }
    std::sort(expected.begin(), expected.end(),
              [](const SweepEvent& a, const SweepEvent& b) { return CompareEvents(a, b) < 0; });
    CSweepEventQueue queue(edges);
    for (std::size_t i = 0; i < expected.size(); ++i) {
      ASSERT_FALSE(queue.IsEmpty()) << "after " << i << " of " << expected.size();
      const SweepEvent got = queue.Pop();
      // Stops at the first difference, since one event out of place would shift those after it and
      // bury the cause in further failures.
      ASSERT_EQ(got.keyHigh, expected[i].keyHigh) << "event " << i;
      ASSERT_EQ(got.keyLow, expected[i].keyLow) << "event " << i;
      ASSERT_EQ(got.first, expected[i].first) << "event " << i;
    }
    EXPECT_TRUE(queue.IsEmpty());
  }
}

}  // namespace sweep_event_queue_test
