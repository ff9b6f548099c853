// The value vector: no storage takes nothing, growth goes by the step, a bad
// index is told once and gives the last element, and removal takes the whole index.
#include "commands/edit/AAV.h"

#include "platform/MessageBoxService.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace aav_test {

// Reads the raw storage, not ElementAt, so that checking the contents cannot itself raise an index
// message that the test counts.
std::vector<int> Contents(AAV<int>& v) {
  std::vector<int> out;
  for (int i = 0; i < v.GetCount(); ++i)
    out.push_back(v.GetData()[i]);
  return out;
}

void AddAll(AAV<int>& v, std::initializer_list<int> values) {
  for (const int value : values)
    v.Add(value);
}

TEST(AAVTest, EdgeCases) {
  // The answer often packs two results into one number, as first * 10 + second. The allocation is
  // given in ints and compared in bytes.
  struct Case {
    const char* what;
    std::function<int(AAV<int>&)> act;  // its answer
    int answer;
    std::vector<int> contents;
    std::size_t allocatedInts;
    std::size_t boxes;
  };
  const Case cases[] = {
      {"add without storage", [](AAV<int>& v) { return v.Add(5); }, -1, {}, 0, 0},
      {"add after free",
       [](AAV<int>& v) {
         v.Init(4, 2);
         v.Add(1);
         v.Free();
         // Add is refused with -1 and the step is 0 after Free, which makes -1.
         return v.Add(2) + v.GetGrowBy();
       },
       -1, {}, 0, 0},
      {"a capacity and step below 1 count as 1",
       [](AAV<int>& v) {
         v.Init(0, -3);
         AddAll(v, {1, 2});
         // The third element gets index 2 and the step counts as 1: 2 * 10 + 1 = 21. Capacity 1
         // grown twice by 1 gives the 3 ints.
         return v.Add(3) * 10 + v.GetGrowBy();
       },
       21, {1, 2, 3}, 3, 0},
      {"a full vector grows by the step",
       [](AAV<int>& v) {
         v.Init(2, 5);
         // The third element does not fit in 2 ints, so the storage grows once by 5 to 7.
         AddAll(v, {1, 2, 3});
         return v.GetGrowBy();
       },
       5, {1, 2, 3}, 7, 0},
      {"init empties and keeps no old element",
       [](AAV<int>& v) {
         v.Init(2, 1);
         AddAll(v, {1, 2, 3});
         // The storage had grown to 3 ints; a second Init brings it back to 2, and the next Add
         // starts at index 0.
         v.Init(2, 1);
         return v.Add(9);
       },
       0, {9}, 2, 0},
      {"a bad index is told once and gives the last",
       [](AAV<int>& v) {
         v.Init(4, 4);
         AddAll(v, {7, 8, 9});
         // Index 3 lies within the capacity of 4 but not within the count of 3, so it gives the
         // last element, 9, with one message: 9 * 10 + 8 = 98.
         return v.ElementAt(3) * 10 + v.ElementAt(1);
       },
       98, {7, 8, 9}, 4, 1},
      {"an empty vector gives a spare value, never the storage",
       [](AAV<int>& v) {
         v.Reset();
         v.ElementAt(0) = 5;  // written into the spare only
         // The spare reads 0 again although 5 was just written into it, so one bad access does not
         // leak into the next.
         return v.ElementAt(-1);
       },
       0, {}, 1, 2},
      {"set count on an empty vector keeps it empty",
       [](AAV<int>& v) {
         v.Init(8, 1);
         return int(v.SetCount(3));
       },
       0, {}, 8, 0},
      {"set count shrinks, never past the capacity",
       [](AAV<int>& v) {
         v.Init(4, 1);
         AddAll(v, {1, 2, 3});
         // 5 exceeds the capacity of 4 and gives 0, 2 is taken and gives 1: 0 * 10 + 1. The result
         // is the same whichever call runs first.
         return int(v.SetCount(5)) * 10 + int(v.SetCount(2));
       },
       1, {1, 2}, 4, 0},
      {"remove moves the later elements down",
       [](AAV<int>& v) {
         v.Init(4, 1);
         AddAll(v, {1, 2, 3, 4});
         v.RemoveAt(1);
         return v.GetCount();
       },
       3, {1, 3, 4}, 4, 0},
      {"a bad index to remove is told each time and removes nothing",
       [](AAV<int>& v) {
         v.Init(4, 1);
         AddAll(v, {1, 2, 3});
         v.RemoveAt(65535);  // -1 as 16 bits
         v.RemoveAt(3);      // past the end
         v.RemoveAt(-1);
         v.RemoveAt(65536 + 2);  // 2 as 16 bits
         return v.GetCount();
       },
       3, {1, 2, 3}, 4, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tv::ScriptedMessageBoxService boxes;
    tv::MessageBoxServiceScope scope(boxes);
    // Made after the message box scope and so destroyed before it: the scripted boxes are in place
    // for the vector's whole life.
    AAV<int> v;
    EXPECT_EQ(c.act(v), c.answer);
    EXPECT_EQ(Contents(v), c.contents);
    EXPECT_EQ(v.GetAllocatedBytes(), c.allocatedInts * sizeof(int));
    ASSERT_EQ(boxes.Shown().size(), c.boxes);
    for (const auto& box : boxes.Shown())
      EXPECT_EQ(box.text, QStringLiteral("Index Exception Error"));
  }
}

// Past 32,767 elements the index still names the element removed.
TEST(AAVTest, RemoveAtPastSixteenBits) {
  constexpr int kCount = 40000;
  struct Case {
    int index;
    int countAfter;
    int lastAfter;
    int at32768After;
    std::size_t boxes;
  };
  // Each value equals its first index. Removing 32768 pulls 32769 into that place, removing the
  // last leaves it alone, and a refused index changes neither.
  const Case cases[] = {
      {39999, kCount - 1, 39998, 32768, 0},
      {32768, kCount - 1, 39999, 32769, 0},
      {kCount, kCount, 39999, 32768, 1},
      {65536 + 5, kCount, 39999, 32768, 1},  // 5 as 16 bits
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    tv::ScriptedMessageBoxService boxes;
    tv::MessageBoxServiceScope scope(boxes);
    AAV<int> v;
    // The full capacity is reserved at once, because a step of 1 would otherwise mean a growth for
    // nearly each Add.
    v.Init(kCount, 1);
    for (int i = 0; i < kCount; ++i)
      v.Add(i);
    v.RemoveAt(c.index);
    EXPECT_EQ(v.GetCount(), c.countAfter);
    EXPECT_EQ(v.GetData()[v.GetCount() - 1], c.lastAfter);
    EXPECT_EQ(v.GetData()[32768], c.at32768After);
    ASSERT_EQ(boxes.Shown().size(), c.boxes);
    for (const auto& box : boxes.Shown())
      EXPECT_EQ(box.text, QStringLiteral("Index Exception Error"));
  }
}

}  // namespace aav_test
