// The tolerant point set and chain sorting shared by the offset and join commands.
#include "commands/edit/ChainSorting.h"
#include "commands/edit/TrackingSetAsVector.h"

#include "entities/CLine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <vector>

// Named: the unity build puts the files of this folder together.
namespace chain_sorting_test {

// One row of the set test. The size of counts is also the expected number of distinct points, and
// points must hold at least one entry because the test reads its front and its back.
struct TrackingCase {
  const char* what;
  std::vector<CFPoint> points;
  std::vector<int> counts;  // per distinct point, in first-added order
};

// Fills a fresh set from each row and reads it back by index and by search, so that stored order,
// counters and both forms of Find are held to the same data.
TEST(TrackingSetAsVectorTest, KeepsEachPointOnceWithinTheTolerance) {
  const std::vector<TrackingCase> cases = {
      {"the same point twice", {{1.0, 2.0}, {1.0, 2.0}}, {2}},
      {"0.00005 apart in x and y is one point", {{0.0, 0.0}, {0.00005, 0.00005}}, {2}},
      {"0.0001 apart in x is two points", {{0.0, 0.0}, {0.0001, 0.0}}, {1, 1}},
      {"a later near point counts on the first",
       {{5.0, 5.0}, {7.0, 7.0}, {5.00009, 4.99991}, {7.0, 7.0}},
       {2, 2}},
      {"across a cell border", {{-0.00004, 0.0}, {0.00004, 0.0}}, {2}},
  };
  for (const TrackingCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The tolerance is exclusive and applies to x and y separately. A step of exactly 0.0001 makes
    // a new point, while (5.00009, 4.99991) counts on (5, 5): it is about 0.000127 away in a
    // straight line, but only 0.00009 in each coordinate.
    TrackingSetAsVector set(0.0001);
    for (const CFPoint& p : c.points)
      set.Add(p);
    // Asserted rather than expected, because the loop below reads one counter per expected entry
    // and CountAt throws on an index past the end.
    ASSERT_EQ(set.GetCount(), qsizetype(c.counts.size()));
    for (size_t i = 0; i < c.counts.size(); ++i)
      EXPECT_EQ(set.CountAt(qsizetype(i)), c.counts[i]);
    EXPECT_EQ(set.PointAt(0), c.points.front()) << "the first point added stays";
    qsizetype index = -1;
    EXPECT_TRUE(set.Find(c.points.back(), index));
    EXPECT_EQ(index, set.Find(c.points.back()));
    // The stored point is compared within the tolerance, not for equality, since a search may land
    // on an earlier neighbour: looking for (0.00005, 0.00005) finds the stored (0, 0).
    EXPECT_LT(std::fabs(set.PointAt(index).x - c.points.back().x), 0.0001);
    EXPECT_LT(std::fabs(set.PointAt(index).y - c.points.back().y), 0.0001);
    // index still holds the position of the last hit, so the check for -1 shows that a miss
    // overwrites it instead of leaving the old value.
    EXPECT_FALSE(set.Find(CFPoint(100.0, 100.0), index));
    EXPECT_EQ(index, -1);
  }
}

TEST(TrackingSetAsVectorTest, IndexesAreFullWidthAndABadIndexIsAnError) {
  TrackingSetAsVector set(0.0001);
  EXPECT_THROW((void)set.PointAt(0), std::out_of_range) << "an empty set gives no element";
  constexpr int kPoints = 40000;  // past a 16-bit index
  // Neighbours differ by 1 in x and 0.5 in y, far beyond the tolerance, so none merge and the
  // point made from i sits at index i.
  for (int i = 0; i < kPoints; ++i)
    set.Add(CFPoint(double(i), 0.5 * double(i)));
  // Repeating the last point must raise its counter to 2 and leave the number of points at 40000.
  set.Add(CFPoint(double(kPoints - 1), 0.5 * double(kPoints - 1)));
  ASSERT_EQ(set.GetCount(), kPoints);
  // The positions looked up, 39999 here and 33000 below, both exceed 32767, so an index narrowed
  // to a signed 16-bit value would fail.
  EXPECT_EQ(set.Find(CFPoint(39999.0, 19999.5)), 39999);
  EXPECT_EQ(set.CountAt(kPoints - 1), 2);
  EXPECT_EQ(set.PointAt(33000), CFPoint(33000.0, 16500.0));
  EXPECT_THROW((void)set.CountAt(kPoints), std::out_of_range) << "never the last element";
  EXPECT_THROW((void)set.PointAt(-1), std::out_of_range);
}

// counts holds the number of objects per chain in the order the chains come out, so its entries
// add up to the number of lines.
struct ChainCase {
  const char* what;
  std::vector<std::pair<CFPoint, CFPoint>> lines;
  std::vector<int> counts;
};

// Checks chain lengths and that neighbours meet, but not at which end a chain begins; the
// ChainStartCase rows settle that.
TEST(SortIntoChainsTest, OrdersAndOrientsEveryChain) {
  const std::vector<ChainCase> cases = {
      {"three lines head to head in mixed directions",
       {{{5.0, 0.0}, {5.0, 5.0}}, {{5.0, 0.0}, {0.0, 0.0}}, {{10.0, 5.0}, {5.0, 5.0}}},
       {3}},
      {"two separate open chains",
       {{{0.0, 0.0}, {1.0, 0.0}},
        {{20.0, 0.0}, {21.0, 0.0}},
        {{1.0, 0.0}, {1.0, 1.0}},
        {{21.0, 1.0}, {21.0, 0.0}}},
       {2, 2}},
      {"a closed loop of four",
       {{{0.0, 0.0}, {4.0, 0.0}},
        {{4.0, 4.0}, {0.0, 4.0}},
        {{4.0, 0.0}, {4.0, 4.0}},
        {{0.0, 0.0}, {0.0, 4.0}}},
       {4}},
      {"ends within the tolerance meet", {{{0.0, 0.0}, {1.0, 0.0}}, {{1.0005, 0.0}, {2.0, 0.0}}}, {2}},
      {"ends beyond the tolerance do not", {{{0.0, 0.0}, {1.0, 0.0}}, {{1.002, 0.0}, {2.0, 0.0}}}, {1, 1}},
  };
  for (const ChainCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The lines are owned here while objects holds bare pointers to them, so the sort can reorder
    // objects without touching ownership.
    std::vector<std::unique_ptr<CLine>> owners;
    CDrawObjectPtrArray objects;
    for (const auto& [a, b] : c.lines) {
      owners.push_back(std::make_unique<CLine>(a, b, 0, 0, 0, 0));
      objects.Add(owners.back().get());
    }
    std::vector<int> counts;
    // The gap between two ends is measured against 0.001: from 1.0 to 1.0005 the lines join, from
    // 1.0 to 1.002 they stay two chains.
    ASSERT_TRUE(SortIntoChains(objects, counts, 0.001));
    EXPECT_EQ(counts, c.counts);
    ASSERT_EQ(objects.GetSize(), qsizetype(c.lines.size()));
    // Index of the current chain's first object. With counts {2, 2} it is 0 and then 2, so the
    // pair (1, 2), which spans two chains, is never compared.
    qsizetype at = 0;
    for (const int count : counts) {
      for (int k = 1; k < count; ++k) {
        CFPoint end;
        CFPoint start;
        // Both ends are read in the object's own direction, so correct order alone does not pass.
        // In the first row at least one line has to be turned round, whichever way the chain runs.
        objects[at + k - 1]->GetEndPoint(end);
        objects[at + k]->GetStartPoint(start);
        EXPECT_LE(PointDistance(end, start), 0.001) << "object " << at + k << " runs on from the one before";
      }
      at += count;
    }
  }
}

// Here a row states the complete result, so order, direction and chain lengths are all fixed,
// where ChainCase leaves the direction open.
struct ChainStartCase {
  const char* what;
  std::vector<std::pair<CFPoint, CFPoint>> lines;
  std::vector<std::pair<CFPoint, CFPoint>> sorted;  // every object's start and end, in the new order
  std::vector<int> counts;
};

// A chain begins at the last free end among as many stored end points (each
// object's start, then its end, distinct within the tolerance) as there are
// objects; without a free end, at the first stored point.
TEST(SortIntoChainsTest, AChainBeginsAtTheLastFreeEndAmongAsManyPointsAsObjects) {
  // In the second row the first three stored points are (0, 0), (1, 0) and (5, 5). (1, 0) is
  // shared by two lines, so (5, 5) is the last free end and its line comes first. In the third row
  // they are (5, 0), (5, 5) and (0, 0); the free end (10, 5) is fourth, so the chain begins at (0,
  // 0).
  const std::vector<ChainStartCase> cases = {
      {"two lines apart: both ends of the first are looked at",
       {{{0.0, 0.0}, {1.0, 0.0}}, {{5.0, 0.0}, {6.0, 0.0}}},
       {{{1.0, 0.0}, {0.0, 0.0}}, {{6.0, 0.0}, {5.0, 0.0}}},
       {1, 1}},
      {"the last free end of the first three points, not the first",
       {{{0.0, 0.0}, {1.0, 0.0}}, {{5.0, 5.0}, {6.0, 6.0}}, {{1.0, 0.0}, {2.0, 0.0}}},
       {{{5.0, 5.0}, {6.0, 6.0}}, {{2.0, 0.0}, {1.0, 0.0}}, {{1.0, 0.0}, {0.0, 0.0}}},
       {1, 2}},
      {"a free end past as many points as objects is not looked at",
       {{{5.0, 0.0}, {5.0, 5.0}}, {{5.0, 0.0}, {0.0, 0.0}}, {{10.0, 5.0}, {5.0, 5.0}}},
       {{{0.0, 0.0}, {5.0, 0.0}}, {{5.0, 0.0}, {5.0, 5.0}}, {{5.0, 5.0}, {10.0, 5.0}}},
       {3}},
      {"a closed loop begins at the first object's start",
       {{{0.0, 0.0}, {4.0, 0.0}},
        {{4.0, 4.0}, {0.0, 4.0}},
        {{4.0, 0.0}, {4.0, 4.0}},
        {{0.0, 0.0}, {0.0, 4.0}}},
       {{{0.0, 0.0}, {4.0, 0.0}}, {{4.0, 0.0}, {4.0, 4.0}}, {{4.0, 4.0}, {0.0, 4.0}}, {{0.0, 4.0}, {0.0, 0.0}}},
       {4}},
  };
  for (const ChainStartCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::unique_ptr<CLine>> owners;
    CDrawObjectPtrArray objects;
    for (const auto& [a, b] : c.lines) {
      owners.push_back(std::make_unique<CLine>(a, b, 0, 0, 0, 0));
      objects.Add(owners.back().get());
    }
    std::vector<int> counts;
    ASSERT_TRUE(SortIntoChains(objects, counts, 0.001));
    EXPECT_EQ(counts, c.counts);
    // The loop below indexes objects by the rows of sorted, so a wrong size has to stop the test
    // here.
    ASSERT_EQ(objects.GetSize(), qsizetype(c.sorted.size()));
    for (size_t i = 0; i < c.sorted.size(); ++i) {
      CFPoint start;
      CFPoint end;
      objects[qsizetype(i)]->GetStartPoint(start);
      objects[qsizetype(i)]->GetEndPoint(end);
      EXPECT_EQ(start, c.sorted[i].first) << "object " << i << " starts at (" << start.x << ", " << start.y << ")";
      EXPECT_EQ(end, c.sorted[i].second) << "object " << i << " ends at (" << end.x << ", " << end.y << ")";
    }
  }
}

TEST(SortIntoChainsTest, AnOpenChainStartsAtAFreeEndAndAnEmptyArrayIsRefused) {
  CLine middle(CFPoint(5.0, 0.0), CFPoint(5.0, 5.0), 0, 0, 0, 0);
  CLine last(CFPoint(10.0, 5.0), CFPoint(5.0, 5.0), 0, 0, 0, 0);
  CLine first(CFPoint(5.0, 0.0), CFPoint(0.0, 0.0), 0, 0, 0, 0);
  CDrawObjectPtrArray objects;
  // The middle line goes in first, so the order of insertion is not already a chain.
  for (CLine* line : {&middle, &last, &first})
    objects.Add(line);
  std::vector<int> counts;
  ASSERT_TRUE(SortIntoChains(objects, counts, 0.001));
  CFPoint start;
  CFPoint end;
  objects[0]->GetStartPoint(start);
  objects[2]->GetEndPoint(end);
  // Either direction is accepted. By the rule of the test above the first three stored points are
  // (5, 0), (5, 5) and (10, 5), which makes the chain run backward.
  const bool forward = start == CFPoint(0.0, 0.0) && end == CFPoint(10.0, 5.0);
  const bool backward = start == CFPoint(10.0, 5.0) && end == CFPoint(0.0, 0.0);
  EXPECT_TRUE(forward || backward) << "the chain runs between its two free ends";

  CDrawObjectPtrArray empty;
  // The stale entry proves that a refused call clears counts and does not merely leave it alone.
  counts = {7};
  EXPECT_FALSE(SortIntoChains(empty, counts, 0.001));
  EXPECT_TRUE(counts.empty());
}

}  // namespace chain_sorting_test
