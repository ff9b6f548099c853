// Chaining objects end to end: closedness, successor search with reversal, in-place
// chaining and the growing tolerance.
#include "objectgeometry/ObjectChains.h"

#include "objectgeometry/ChainTestSupport.h"
#include "objectgeometry/ObjectArrays.h"
#include "platform/Exceptions.h"

namespace {

// Chains short lists of lines and checks three things: the order the list ends up in, which lines
// were turned, and the index where the chain stops. Chaining works in place, so the tests keep raw
// pointers or read ends back from the list afterwards. The single-step tests (closedness, nearest
// successor, matching ends) sit beside those of ChainFrom and of ChainWithGrowingTolerance, which
// copes with wider gaps than the first tolerance allows.
class ObjectChainsTest : public ChainTest {};

}  // namespace

TEST_F(ObjectChainsTest, IsChainClosed) {
  EXPECT_TRUE(IsChainClosed(CDrawObjectPtrArray(Circle({0, 0}, 1)), 0.0));
  // A zero-length line is open although its ends coincide within the tolerance, while the lone
  // circle above is closed even at tolerance 0.
  EXPECT_FALSE(IsChainClosed(CDrawObjectPtrArray(Line({0, 0}, {0, 0})), 1.0));
  CDrawObjectPtrArray two;
  two.Add(Line({0, 0}, {1, 0}));
  two.Add(Line({1, 0}, {0, 0.00005}));
  double gap = -1;
  EXPECT_TRUE(IsChainClosed(two, 0.0001, &gap));
  EXPECT_NEAR(gap, 0.00005, 1e-15);
  EXPECT_FALSE(IsChainClosed(two, 0.00005));  // strict
  EXPECT_THROW(IsChainClosed(CDrawObjectPtrArray(), 1.0), CInvalidArgException);
  EXPECT_THROW(ChainEndMeetsAnyStart(CDrawObjectPtrArray(), 1.0), CInvalidArgException);
}

TEST_F(ObjectChainsTest, ChainEndMeetsAnyStart) {
  CDrawObjectPtrArray list;
  list.Add(Line({5, 5}, {6, 6}));
  list.Add(Line({0, 0}, {1, 0}));
  // This end misses the second line's start (0, 0) by 0.0005 and is far from the first line's, so
  // the match depends on looking past element 0.
  list.Add(Line({1, 0}, {0.0005, 0}));
  EXPECT_TRUE(ChainEndMeetsAnyStart(list, 0.001));
  EXPECT_FALSE(ChainEndMeetsAnyStart(list, 0.0005));
}

TEST_F(ObjectChainsTest, ChainFromReordersAndTurnsObjects) {
  for (bool l3Reversed : {false, true}) {
    CDrawObject* l1 = Line({0, 0}, {1, 0});
    CDrawObject* l3 = l3Reversed ? Line({0, 0}, {1, 1}) : Line({1, 1}, {0, 0});
    CDrawObject* l2 = Line({1, 0}, {1, 1});
    CDrawObjectPtrArray list;
    list.Add(l1);
    list.Add(l3);
    list.Add(l2);
    int done = -1;
    EXPECT_EQ(ChainFrom(0, list, 0.001, &done), 2);
    // done is 1 once the chain has taken in the whole list. It does not mean closed: the open pair
    // at the end of the tolerance test gets 1 too.
    EXPECT_EQ(done, 1);
    EXPECT_EQ(list[1], l2);
    EXPECT_EQ(list[2], l3);
    EXPECT_EQ(Start(l3), CFPoint(1, 1)) << "l3 turned to run on from l2";
  }
}

TEST_F(ObjectChainsTest, SuccessorReversalStaysEvenWhenALaterCandidateWins) {
  CDrawObjectPtrArray list;
  list.Add(Line({0, 0}, {1, 0}));
  // Seen from (1, 0), its end (2, 0) is 1 away and its start 4 away, so it is turned before the
  // next line wins at distance 0.
  CDrawObject* beaten = Line({5, 0}, {2, 0});  // its end beats "none" first
  CDrawObject* winner = Line({1, 0}, {1, 1});
  list.Add(beaten);
  list.Add(winner);
  double d = -1;
  EXPECT_EQ(FindNearestSuccessor(0, list, &d), 2);
  EXPECT_EQ(d, 0.0);
  EXPECT_EQ(Start(beaten), CFPoint(2, 0));
  // Nothing follows index 2, so the search hands back the index it was given.
  EXPECT_EQ(FindNearestSuccessor(2, list, &d), 2);
  EXPECT_EQ(d, kNoDistance);
}

TEST_F(ObjectChainsTest, GrowingToleranceClosesGapsUpToTheChainGap) {
  // A triangle with the same gap at every corner, its sides shuffled and one reversed.
  struct Case {
    double gap;
    bool closes;
  };
  for (const Case c : {Case{0.0005, true}, Case{0.01, true}, Case{0.2, true}, Case{0.3, false}}) {
    const double g = c.gap;
    CDrawObjectPtrArray list;
    list.Add(Line({0, 0}, {10 - g, 0}));
    list.Add(Line({0, g}, {0, 10 - g}));  // runs against the chain
    list.Add(Line({10, 0}, {0, 10}));
    list.Add(Line({20, 20}, {30, 30}));  // unrelated
    const int end = ChainWithGrowingTolerance(0, list);
    if (c.closes) {
      EXPECT_EQ(end, 2) << g;
      EXPECT_EQ(Start(list[2]), CFPoint(0, 10 - g)) << g;
      // The modulo pairs the third side with the first, so the closing corner is measured as well.
      for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(PointDistance(End(list[i]), Start(list[(i + 1) % 3])), g, 1e-12) << g;
    } else {
      // No side is within reach at 0.3, so the chain ends at its own start index.
      EXPECT_EQ(end, 0) << g;
    }
  }
  // The first tolerance stops at the first 0.01 gap.
  CDrawObjectPtrArray list;
  list.Add(Line({0, 0}, {9.99, 0}));
  list.Add(Line({10, 0}, {0.01, 10}));
  int done = -1;
  EXPECT_EQ(ChainFrom(0, list, kChainFirstTolerance, &done), 0);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(ChainFrom(0, list, kChainFirstTolerance + kChainToleranceStep, &done), 1);
  EXPECT_EQ(done, 1);
}

TEST_F(ObjectChainsTest, EndsMatchAndSharedVertices) {
  CDrawObject* line = Line({0, 0}, {3, 4});
  EXPECT_TRUE(EndsMatch({0, 0}, {3, 4}, line));
  EXPECT_TRUE(EndsMatch({3, 4.00005}, {0, 0}, line));
  EXPECT_FALSE(EndsMatch({0, 0}, {3, 4.0002}, line));
  // Both points lie on the same end; each must have an end of its own.
  EXPECT_FALSE(EndsMatch({0, 0}, {0, 0}, line));

  CDrawObject* touching = Line({3.00005, 4}, {9, 9});
  EXPECT_TRUE(ObjectsShareVertex(line, touching));
  // An object is not its own neighbour.
  EXPECT_FALSE(ObjectsShareVertex(line, line));
  EXPECT_FALSE(ObjectsShareVertex(line, Line({3.0002, 4}, {9, 9})));
  // Highlighting takes an object out of the test: the pair that matched above now fails.
  touching->SetHighlighted(true);
  EXPECT_FALSE(ObjectsShareVertex(line, touching));
}
