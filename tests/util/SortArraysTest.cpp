// Tests of the self-sorting arrays, the ordered-set helpers and the bit sets.
#include "util/SortArrays.h"

#include "platform/Exceptions.h"
#include "util/FileHelpers.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <array>
#include <cmath>
#include <random>

namespace {

// Creates an empty file and stamps it with the given time, so a test decides the date order of its
// files. The file is closed before the stamp, because closing a written file afterwards could move
// its time again. ASSERT_TRUE leaves only this helper; the calling test runs on.
void WriteFile(const QString& path, qint64 time) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << qPrintable(path);
  file.close();
  ASSERT_TRUE(SetFileTimes(path, time));
}

// The old point ordering: passes of adjacent swaps until a pass swaps nothing.
std::vector<CFPoint> SortBySwaps(CSortPointArray points) {
  // The array comes by value with its reference point, so the caller's points stay as they are for
  // the sort they are compared with.
  bool swapped = true;
  while (swapped) {
    swapped = false;
    // SwapIfNearer stands left of the ||, so it runs for each pair; the other way round the first
    // swap would short-circuit the rest of the pass.
    for (qsizetype i = 0; i + 1 < qsizetype(points.size()); ++i)
      swapped = points.SwapIfNearer(i) || swapped;
  }
  return points;
}

}  // namespace

TEST(SortArraysTest, TextSortsAreStableAndIgnoreCaseWhereSaid) {
  QStringList strings{"b", "A", "a", "B"};
  // Case is ignored, so the ties keep their input order: "A" came before "a", and "b" before "B".
  SortStrings(strings);
  EXPECT_EQ(strings, QStringList({"A", "a", "b", "B"}));

  // The text without a number goes first, 9 comes before 10 although "1" sorts before "9" as text,
  // and the two nines keep their order whatever the leading blank.
  QStringList numbered{"10,x", "9,y", "z", " 9,w"};
  SortByFirstNumber(numbered);
  EXPECT_EQ(numbered, QStringList({"z", "9,y", " 9,w", "10,x"}));

  // Base names compare with case: upper case sorts before lower case, folders play no part.
  QStringList paths{"/d/a/a.ZQD", "/d/b/Z.ZQD", "/d/c/b.long"};
  SortByFileName(paths);
  EXPECT_EQ(paths, QStringList({"/d/b/Z.ZQD", "/d/a/a.ZQD", "/d/c/b.long"}));
}

TEST(SortArraysTest, ValueSorts) {
  // 4000000000 is above 2147483647, the signed 32-bit limit; compared as signed it would turn
  // negative and sort first.
  CSortIntArray values{4000000000u, 3, 1, 3};
  values.Sort();
  EXPECT_EQ(values, (CSortIntArray{1, 3, 3, 4000000000u}));
  values = {1, 2, 3, 4};
  values.Reverse();
  EXPECT_EQ(values, (CSortIntArray{4, 3, 2, 1}));

  // NaN compares false with any number, which breaks the ordering a sort relies on; the array puts
  // it last. NaN does not equal itself either, hence std::isnan.
  CSortDoubleArray numbers{2.5, std::nan(""), -1.0, 2.5, 0.0};
  numbers.Sort();
  EXPECT_EQ(numbers[0], -1.0);
  EXPECT_EQ(numbers[1], 0.0);
  EXPECT_EQ(numbers[3], 2.5);
  EXPECT_TRUE(std::isnan(numbers[4]));

  // Distances from (0, 1) are 1, 4.24, 5.10 and 10.05 in the expected order. From the origin (3,
  // 4) and (-5, 0) would tie at 5, so the order shows that the reference point is used.
  CSortPointArray points{{10, 0}, {3, 4}, {0, 0}, {-5, 0}};
  points.SetReferencePoint({0, 1});
  points.Sort();
  EXPECT_EQ(points, (CSortPointArray{{0, 0}, {3, 4}, {-5, 0}, {10, 0}}));
  EXPECT_DOUBLE_EQ(points.PointDistanceAt(1), std::hypot(3.0, 3.0));
  EXPECT_THROW(points.PointDistanceAt(4), CInvalidArgException);
}

TEST(SortArraysTest, PointsAddUniqueAndSortByDistanceStably) {
  CSortPointArray points;
  // Points count as equal within a tolerance: 0.000001 apart is a duplicate, 0.000019 apart is a
  // new point.
  EXPECT_TRUE(points.AddUnique({1, 0.000001}));
  EXPECT_FALSE(points.AddUnique({1, 0}));
  EXPECT_TRUE(points.AddUnique({1, 0.00002}));
  // The distances from the origin are 3, 2, 1, 2, 2; the three points at distance 2 keep their
  // input order.
  points = {{3, 0}, {0, 2}, {1, 0}, {2, 0}, {0, -2}};
  points.SortByDistance();
  EXPECT_EQ(points, (CSortPointArray{{1, 0}, {0, 2}, {2, 0}, {0, -2}, {3, 0}}));
  EXPECT_THROW(points.DistanceAt(5), CInvalidArgException);

  // The same order as the adjacent-swap passes, ties included.
  std::mt19937 rng(3);
  // Whole coordinates from -4 to 4 give few distinct distances, so 40 points tie often and a sort
  // that is not stable would show.
  std::uniform_int_distribution<int> coordinate(-4, 4);
  for (int round = 0; round < 20; ++round) {
    CSortPointArray random;
    random.SetReferencePoint(CFPoint(coordinate(rng), coordinate(rng)));
    for (int i = 0; i < 40; ++i)
      random.push_back(CFPoint(coordinate(rng), coordinate(rng)));
    // Taken before SortByDistance changes the array, so both sorts start from the same order.
    const std::vector<CFPoint> expected = SortBySwaps(random);
    random.SortByDistance();
    EXPECT_EQ(static_cast<const std::vector<CFPoint>&>(random), expected);
  }
}

TEST(SortArraysTest, SwapIfGreaterExchangesOnlyOutOfOrderNeighbours) {
  CSortStringArray strings{"b", "A", "a"};
  EXPECT_TRUE(strings.SwapIfGreater(0));
  EXPECT_EQ(strings, QStringList({"A", "b", "a"}));
  // Texts equal but for case are not swapped; otherwise adjacent-swap passes would never end and
  // ties would lose their order.
  EXPECT_FALSE(CSortStringArray({"a", "A"}).SwapIfGreater(0));
  // Index 2 is the last of three elements and has no right neighbour to compare with.
  EXPECT_THROW(strings.SwapIfGreater(2), CInvalidArgException);
  EXPECT_THROW(strings.SwapIfGreater(-1), CInvalidArgException);
  EXPECT_THROW(CSortIntArray().SwapIfGreater(0), CInvalidArgException);

  CSortIntArray values{2, 1};
  EXPECT_TRUE(values.SwapIfGreater(0));
  EXPECT_FALSE(values.SwapIfGreater(0));
}

TEST(SortArraysTest, FileDatesSortNewestFirstWithMissingFilesAhead) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString old = dir.filePath("old.zqd");
  const QString recent = dir.filePath("recent.zqd");
  WriteFile(old, 1000000000);
  WriteFile(recent, 1600000000);
  const QString missing = dir.filePath("missing.zqd");

  // The missing file stands last in the input, so the sort has to bring it to the front.
  CSortFileDateArray files{old, recent, missing};
  files.Sort();
  EXPECT_EQ(files, QStringList({missing, recent, old}));
}

TEST(SortArraysTest, TextArraysAsSets) {
  QStringList strings{"abc", "", "Def"};
  EXPECT_FALSE(AddUniqueString(strings, "ABC"));
  EXPECT_TRUE(AddUniqueString(strings, "ghi"));
  EXPECT_EQ(FindStringNoCase(strings, "DEF"), 2);
  EXPECT_EQ(FindStringNoCase(strings, "x"), -1);
  EXPECT_FALSE(HasDuplicateStrings(strings));
  EXPECT_TRUE(HasDuplicateStrings({"x", "y", "X"}));

  // Fills the empty text at index 1 and leaves the list at four entries.
  PutInFirstEmpty(strings, "new");
  EXPECT_EQ(strings, QStringList({"abc", "new", "Def", "ghi"}));
  EXPECT_TRUE(RemoveStringNoCase(strings, "DEF"));
  EXPECT_FALSE(RemoveStringNoCase(strings, "DEF"));
  EXPECT_EQ(StringAtOrEmpty(strings, 3), "");
  EXPECT_EQ(StringAtOrEmpty(strings, -1), "");

  QStringList letters{"a", "b", "c"};
  // The target index comes first and the source second: (0, 2) takes "c" from index 2 to the
  // front. Indexes outside the list, as in the calls with 3 and 5 below, change nothing.
  MoveString(letters, 0, 2);
  EXPECT_EQ(letters, QStringList({"c", "a", "b"}));
  MoveString(letters, 2, 0);
  EXPECT_EQ(letters, QStringList({"a", "b", "c"}));
  MoveString(letters, 3, 0);
  SwapStrings(letters, 0, 5);
  EXPECT_EQ(letters, QStringList({"a", "b", "c"}));
  SwapStrings(letters, 0, 2);
  ReverseStrings(letters);
  EXPECT_EQ(letters, QStringList({"a", "b", "c"}));
  RemoveLastElement(letters);
  EXPECT_EQ(letters, QStringList({"a", "b"}));
  QStringList empty;
  RemoveLastElement(empty);
  EXPECT_FALSE(HasElements(empty));
}

TEST(SortArraysTest, ValueArraysAsSets) {
  std::vector<uint32_t> values{3, 5};
  EXPECT_FALSE(AddUniqueUInt(values, 5));
  // The answer is true when nothing had to be added, the opposite sense of AddUniqueUInt. The
  // repeated 8 goes in once.
  EXPECT_TRUE(MergeUniqueUInts(values, {5, 3}));
  EXPECT_FALSE(MergeUniqueUInts(values, {5, 8, 8}));
  EXPECT_EQ(values, (std::vector<uint32_t>{3, 5, 8}));
  EXPECT_TRUE(RemoveUInt(values, 5));
  EXPECT_FALSE(RemoveUInt(values, 5));
  ReverseUInts(values);
  EXPECT_EQ(values, (std::vector<uint32_t>{8, 3}));

  // Copying stops at the first value that is not above zero, be it 0 or -1, and the terminator is
  // not copied. A null list adds nothing.
  const int stopAtZero[] = {3, 5, 0, 7};
  const int stopAtNegative[] = {3, -1, 4};
  std::vector<uint32_t> appended;
  AppendZeroTerminated(appended, stopAtZero);
  AppendZeroTerminated(appended, stopAtNegative);
  AppendZeroTerminated(appended, nullptr);
  EXPECT_EQ(appended, (std::vector<uint32_t>{3, 5, 3}));

  int a = 0, b = 0;
  // An empty filter lets any pointer through. Otherwise addresses are compared, not values: a and
  // b are both 0, yet &a is not in {&b}.
  EXPECT_TRUE(IsInFilter(std::vector<int*>{}, &a));
  EXPECT_TRUE(IsInFilter(std::vector<int*>{&b, &a}, &a));
  EXPECT_FALSE(IsInFilter(std::vector<int*>{&b}, &a));
}

TEST(SortArraysTest, BitSetsInByteBlocks) {
  // Two bytes hold bits 0 to 15, lowest bit first: bit 9 is in byte 9 / 8 = 1 under the mask 1 <<
  // 1 = 0x02.
  std::array<uint8_t, 2> block{};
  SetBit(0, true, block);
  SetBit(9, true, block);
  SetBit(16, true, block);  // outside the block: ignored
  SetBit(-1, true, block);
  EXPECT_EQ(block[0], 0x01);
  EXPECT_EQ(block[1], 0x02);
  EXPECT_TRUE(TestBit(9, block));
  EXPECT_FALSE(TestBit(8, block));
  EXPECT_FALSE(TestBit(16, block));
  SetBit(9, false, block);
  EXPECT_EQ(block[1], 0x00);

  // The count is in bytes, and the answer is the count asked for: 5 comes back although the block
  // holds two.
  EXPECT_EQ(FillBits(true, block, 1), 1);
  EXPECT_EQ(block[0], 0xFF);
  EXPECT_EQ(block[1], 0x00);
  EXPECT_EQ(FillBits(false, block, 5), 5);
  EXPECT_EQ(block[0], 0x00);

  const std::array<uint8_t, 3> source{1, 2, 3};
  std::array<uint8_t, 2> target{9, 9};
  // CopyBytes names the target first, CopyBytesTo the source first. A count of 0 leaves the target
  // alone.
  CopyBytes(target, source, 0);
  EXPECT_EQ(target, (std::array<uint8_t, 2>{9, 9}));
  CopyBytesTo(source, target, 3);  // no further than the target holds
  EXPECT_EQ(target, (std::array<uint8_t, 2>{1, 2}));
}
