// Tests of the vector with inline storage: the move from the inline buffer to
// the heap and back, copies and moves in each state, and the std-like edits.
#include "geometry/SmallVector.h"

#include "geometry/CFPoint.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace {

using Points = SmallVector<CFPoint, 2>;

Points Count(int n) {
  Points points;
  for (int i = 0; i < n; ++i)
    points.push_back(CFPoint(i, -i));
  return points;
}

std::vector<CFPoint> Expected(int n) {
  std::vector<CFPoint> points;
  for (int i = 0; i < n; ++i)
    points.emplace_back(i, -i);
  return points;
}

}  // namespace

TEST(SmallVectorTest, GrowsFromInlineToHeapAndShrinksBack) {
  Points points;
  EXPECT_TRUE(points.empty());
  EXPECT_TRUE(points.IsInline());
  EXPECT_EQ(points.capacity(), 2u);
  points.push_back(CFPoint(0, 0));
  points.push_back(CFPoint(1, -1));
  EXPECT_TRUE(points.IsInline());
  points.push_back(CFPoint(2, -2));
  EXPECT_FALSE(points.IsInline());
  EXPECT_GE(points.capacity(), 3u);
  for (int i = 3; i < 100; ++i)
    points.push_back(CFPoint(i, -i));
  EXPECT_EQ(points, Expected(100));

  points.resize(2);
  points.shrink_to_fit();
  EXPECT_TRUE(points.IsInline());
  EXPECT_EQ(points, Expected(2));
  // Too many to fit inline: stays on the heap.
  Points many = Count(5);
  many.shrink_to_fit();
  EXPECT_FALSE(many.IsInline());
  EXPECT_EQ(many, Expected(5));
}

TEST(SmallVectorTest, PushingAnOwnElementWhileGrowingCopiesIt) {
  Points points = Count(2);
  points.push_back(points[0]);
  points.push_back(points.back());
  EXPECT_EQ(points, (std::vector<CFPoint>{{0, 0}, {1, -1}, {0, 0}, {0, 0}}));
}

TEST(SmallVectorTest, CopiesAndMovesKeepTheElementsInEveryState) {
  for (const int n : {0, 1, 2, 3, 17}) {
    SCOPED_TRACE(n);
    const Points source = Count(n);

    Points copy(source);
    EXPECT_EQ(copy, Expected(n));
    EXPECT_EQ(source, Expected(n));
    EXPECT_NE(copy.data(), source.data());

    Points assigned = Count(40);
    assigned = source;
    EXPECT_EQ(assigned, Expected(n));

    Points moved(std::move(copy));
    EXPECT_EQ(moved, Expected(n));
    EXPECT_TRUE(copy.empty());  // NOLINT(bugprone-use-after-move): a move leaves it empty
    EXPECT_TRUE(copy.IsInline());
    copy.push_back(CFPoint(7, 7));
    EXPECT_EQ(copy, (std::vector<CFPoint>{{7, 7}}));

    Points target = Count(5);
    target = std::move(moved);
    EXPECT_EQ(target, Expected(n));
    EXPECT_TRUE(moved.empty());  // NOLINT(bugprone-use-after-move)
    Points& self = target;  // through a reference: a self-assignment the compiler cannot see
    target = self;
    EXPECT_EQ(target, Expected(n));
  }
}

TEST(SmallVectorTest, ActsAsAStandardVectorForItsCallers) {
  Points points{{1, 1}, {2, 2}, {3, 3}};
  const std::vector<CFPoint> copy(points);
  EXPECT_EQ(copy, (std::vector<CFPoint>{{1, 1}, {2, 2}, {3, 3}}));
  points = std::vector<CFPoint>{{4, 4}};
  EXPECT_EQ(points.size(), 1u);
  EXPECT_EQ(points.front(), CFPoint(4, 4));

  points.resize(3);
  EXPECT_EQ(points, (std::vector<CFPoint>{{4, 4}, {0, 0}, {0, 0}}));
  points.resize(4, CFPoint(9, 9));
  EXPECT_EQ(points.back(), CFPoint(9, 9));
  points.erase(points.begin() + 1, points.begin() + 3);
  EXPECT_EQ(points, (std::vector<CFPoint>{{4, 4}, {9, 9}}));
  points.insert(points.begin() + 1, CFPoint(5, 5));
  EXPECT_EQ(points, (std::vector<CFPoint>{{4, 4}, {5, 5}, {9, 9}}));
  points.erase(points.begin());
  EXPECT_EQ(points, (std::vector<CFPoint>{{5, 5}, {9, 9}}));
  points.pop_back();
  EXPECT_EQ(points.size(), 1u);
  EXPECT_THROW(points.at(1), std::out_of_range);
  points.clear();
  EXPECT_TRUE(points.empty());

  Points reserved;
  reserved.reserve(50);
  EXPECT_GE(reserved.capacity(), 50u);
  const CFPoint* storage = reserved.data();
  for (int i = 0; i < 50; ++i)
    reserved.push_back(CFPoint(i, i));
  EXPECT_EQ(reserved.data(), storage);

  const SmallVector<int, 3> numbers{1, 2, 3, 4};
  EXPECT_EQ(std::accumulate(numbers.begin(), numbers.end(), 0), 10);
}

TEST(SmallVectorTest, AGivenBufferHoldsTheElementsUntilItIsOutgrownAndIsNeverFreed) {
  // Each vector of a row gets its own room; moves out copy, since the room
  // stays with its owner. ASan reports a free of the room or a read past it.
  for (const int n : {0, 1, 2, 4}) {
    SCOPED_TRACE(n);
    CFPoint room[4];
    Points points;
    points.UseBuffer(room, 4);
    for (int i = 0; i < n; ++i)
      points.push_back(CFPoint(i, -i));
    EXPECT_TRUE(points.IsBorrowed());
    EXPECT_FALSE(points.IsInline());
    EXPECT_EQ(points.capacity(), 4u);
    EXPECT_EQ(points.data(), room);
    EXPECT_EQ(points, Expected(n));

    Points moved(std::move(points));
    EXPECT_EQ(moved, Expected(n));
    EXPECT_FALSE(moved.IsBorrowed());
    EXPECT_NE(moved.data(), room);
    EXPECT_TRUE(points.empty());  // NOLINT(bugprone-use-after-move): a move leaves it empty
    EXPECT_EQ(points.data(), room);

    Points assigned = Count(9);
    for (int i = 0; i < n; ++i)
      points.push_back(CFPoint(i, -i));
    assigned = std::move(points);
    EXPECT_EQ(assigned, Expected(n));
    EXPECT_FALSE(assigned.IsBorrowed());

    // A vector taking another's elements leaves the room it was given; a copy
    // into it stays in the room while it fits.
    Points target;
    target.UseBuffer(room, 4);
    target = Count(3);
    EXPECT_FALSE(target.IsBorrowed());
    EXPECT_EQ(target, Expected(3));
    const Points three = Count(3);
    const Points six = Count(6);
    Points copied;
    copied.UseBuffer(room, 4);
    copied = three;
    EXPECT_EQ(copied.data(), room);
    EXPECT_EQ(copied, Expected(3));
    copied = six;
    EXPECT_FALSE(copied.IsBorrowed());
    EXPECT_EQ(copied, Expected(6));
  }
  // Outgrown: the elements move to the heap, the room is left as it was.
  CFPoint room[4];
  Points points;
  points.UseBuffer(room, 4);
  for (int i = 0; i < 5; ++i)
    points.push_back(CFPoint(i, -i));
  EXPECT_FALSE(points.IsBorrowed());
  EXPECT_NE(points.data(), room);
  EXPECT_EQ(points, Expected(5));
  EXPECT_EQ(room[3], CFPoint(3, -3));
  points.resize(2);
  points.shrink_to_fit();
  EXPECT_TRUE(points.IsInline());
  EXPECT_EQ(points, Expected(2));
}
