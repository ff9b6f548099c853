// Survey point numbers: stepping and comparing texts by their leading
// integer, the highest and next free numbers of a layout, and the index that
// finds a point by number as the newest-first walk would.
#include "survey/PointNumbers.h"

#include "entities/CPointObject.h"
#include "entities/DrawObjectArray.h"
#include "entities/DrawObjectContext.h"
#include "geometry/CFPoint.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// The array takes ownership through the move, so the returned pointer is only borrowed and stays
// usable as long as the array keeps the object. A null text skips SetPointNumber altogether, which
// an empty text does not.
CPointObject* AddPoint(CDrawObjectArray& objects, const QString& number, double x = 0.0, double y = 0.0) {
  auto point = std::make_unique<CPointObject>(CFPoint(x, y), 0, 0, 0);
  if (!number.isNull())
    point->SetPointNumber(number);
  // Taken before the move, since the unique_ptr is null afterwards.
  CPointObject* raw = point.get();
  objects.Add(std::move(point));
  return raw;
}

TEST(PointNumbersTest, NextAndPreviousFollowTheIntegerValue) {
  // Stepping forward drops letters and joins the digits around them, so "7B3" becomes 73 and gives
  // "74", while stepping back returns a text with letters unchanged. A comma or a point ends the
  // number: "1,500" counts as 1 and "12.7" as 12. An empty text steps forward to "1" and stays
  // empty going back.
  const struct {
    const char* text;
    const char* next;
    const char* previous;
  } cases[] = {
      {"", "1", ""},        {"ABC", "1", "ABC"},  {"12", "13", "11"},   {"12A", "13", "12A"},
      {"A12", "13", "A12"}, {"7B3", "74", "7B3"}, {"12.7", "13", "11"}, {"-5", "-4", "-6"},
      {"1,500", "2", "0"},  {"1", "2", "0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(NextPointNumber(QString::fromLatin1(c.text)), QString::fromLatin1(c.next));
    EXPECT_EQ(PreviousPointNumber(QString::fromLatin1(c.text)), QString::fromLatin1(c.previous));
  }
}

TEST(PointNumbersTest, ComparisonUsesTheLeadingInteger) {
  // Zero means equal values, not equal texts. "A5" has no integer at its front and counts as 0,
  // hence its match with "0". "9" against "10" shows numeric order, as a plain text comparison
  // would put "9" last.
  EXPECT_EQ(ComparePointNumbers(QStringLiteral("12A"), QStringLiteral("12")), 0);
  EXPECT_EQ(ComparePointNumbers(QStringLiteral("A5"), QStringLiteral("0")), 0);
  EXPECT_EQ(ComparePointNumbers(QStringLiteral("9"), QStringLiteral("10")), -1);
  EXPECT_EQ(ComparePointNumbers(QStringLiteral(" 10x"), QStringLiteral("9")), 1);
}

// Leading blanks before the integer are skipped, a tab as a space: a number
// read from a tab-separated field keeps its value.
TEST(PointNumbersTest, ANumberWithALeadingTabHasItsIntegerValue) {
  // A sign is still read after the blanks. The last entry starts with a letter once the tab is
  // skipped, so its value is 0, the same as for a real "0".
  const std::pair<const char*, int> values[] = {
      {"\t12", 12}, {" \t-7x", -7}, {"\t\t+30", 30}, {"\tA5", 0},
  };
  for (const auto& [text, value] : values)
    EXPECT_EQ(PointNumberValue(QString::fromLatin1(text)), value) << text;
  EXPECT_EQ(ComparePointNumbers(QStringLiteral("\t10"), QStringLiteral("9")), 1);
  EXPECT_EQ(ComparePointNumbers(QStringLiteral("\t10"), QStringLiteral("10")), 0);
  EXPECT_EQ(NextPointNumber(QStringLiteral("\t12")), QStringLiteral("13"));

  TestDrawObjectContext context;
  // Declared before the array, so the array and its points are destroyed while the context is
  // still in place.
  ScopedDrawObjectContext scope(context);
  CDrawObjectArray objects;
  AddPoint(objects, QStringLiteral("25"));
  // The highest value sits in the middle, so neither the first nor the last point can win by
  // position. Were the tab to spoil the reading, 29 would be highest and the next free number 30.
  CPointObject* tabbed = AddPoint(objects, QStringLiteral("\t30"));
  AddPoint(objects, QStringLiteral("29"));
  QString number;
  CPointObject* point = nullptr;
  ASSERT_TRUE(FindHighestPointNumber(objects, number, &point));
  EXPECT_EQ(point, tabbed);
  // The number comes back as the stored text, tab included, whereas the next free number is formed
  // from the value 30 alone.
  EXPECT_EQ(number, QStringLiteral("\t30"));
  EXPECT_EQ(GetNextFreePointNumber(objects), QStringLiteral("31"));
}

TEST(PointNumbersTest, HighestSearchesPickNewestAndOldestOfEqualValues) {
  TestDrawObjectContext context;
  ScopedDrawObjectContext scope(context);
  CDrawObjectArray objects;
  AddPoint(objects, QStringLiteral("3"));
  CPointObject* ten = AddPoint(objects, QStringLiteral("10"));
  CPointObject* tenA = AddPoint(objects, QStringLiteral("10A"));
  // The erased 50 must not count: with it, both searches would report 50 and the next free number
  // would be 51.
  AddPoint(objects, QStringLiteral("50"))->SetEraseLevel(1);
  QString number;
  CPointObject* point = nullptr;
  // "10" and "10A" both have the value 10. This search settles the tie for the point added last,
  // FindHighestPoint below for the one added first.
  ASSERT_TRUE(FindHighestPointNumber(objects, number, &point));
  EXPECT_EQ(number, QStringLiteral("10A"));
  EXPECT_EQ(point, tenA);
  ASSERT_TRUE(FindHighestPoint(objects, number, &point));
  EXPECT_EQ(number, QStringLiteral("10"));
  EXPECT_EQ(point, ten);
  EXPECT_EQ(GetNextFreePointNumber(objects), QStringLiteral("11"));
}

TEST(PointNumbersTest, NextFreeNumberWithoutNumericNumbersIsOne) {
  TestDrawObjectContext context;
  ScopedDrawObjectContext scope(context);
  CDrawObjectArray objects;
  EXPECT_EQ(GetNextFreePointNumber(objects), QStringLiteral("1"));
  AddPoint(objects, QStringLiteral("A"));
  AddPoint(objects, QStringLiteral("B"));
  QString number;
  // Texts without digits do not count as numbers, so the search fails just as it would on an empty
  // array. The point argument may be left out.
  EXPECT_FALSE(FindHighestPointNumber(objects, number));
  EXPECT_EQ(GetNextFreePointNumber(objects), QStringLiteral("1"));
  AddPoint(objects, QStringLiteral("25A"));
  AddPoint(objects, QStringLiteral("2"));
  // "25A" takes part with its value 25 despite the suffix. If only pure numbers counted, 2 would
  // be highest and the answer 3.
  EXPECT_EQ(GetNextFreePointNumber(objects), QStringLiteral("26"));
}

TEST(PointNumbersTest, ExistsByNumberOrLocation) {
  TestDrawObjectContext context;
  ScopedDrawObjectContext scope(context);
  CDrawObjectArray objects;
  AddPoint(objects, QStringLiteral("7"), 10.0, 20.0);
  // Either match is enough. Here the number agrees and the location is far off; next, the number
  // is new but the location differs by only 0.000001.
  EXPECT_TRUE(PointExistsByNumberOrLocation(objects, QStringLiteral("7"), CFPoint(0, 0)));
  EXPECT_TRUE(PointExistsByNumberOrLocation(objects, QStringLiteral("8"), CFPoint(10.000001, 20.0)));
  // Numbers are matched as exact text, so "07" is not "7" although the values agree, and 0.1 is
  // too far for a location match.
  EXPECT_FALSE(PointExistsByNumberOrLocation(objects, QStringLiteral("07"), CFPoint(10.1, 20.0)));
}

TEST(PointNumbersTest, IndexFindsTheNewestExactNumberAndFollowsChanges) {
  TestDrawObjectContext context;
  ScopedDrawObjectContext scope(context);
  CDrawObjectArray objects;
  CPointObject* older = AddPoint(objects, QStringLiteral("12"));
  AddPoint(objects, QStringLiteral("012"));
  CPointObject* newer = AddPoint(objects, QStringLiteral("12"));
  SurveyPointIndex index;
  // "012" has the same value but is another text, and of the two points that read "12" the later
  // one wins.
  EXPECT_EQ(index.Find(objects, QStringLiteral("12")), newer);
  EXPECT_EQ(index.Find(objects, QStringLiteral("12A")), nullptr);
  EXPECT_EQ(index.Find(objects, QString()), nullptr);

  // An erase that the owner was not told of is caught on the hit.
  newer->SetEraseLevel(1);
  // The older point with the same number is still known to the index, so the lookup falls back to
  // it instead of failing.
  EXPECT_EQ(index.Find(objects, QStringLiteral("12")), older);
  // A new point changes the array's size, so the index is built again.
  CPointObject* added = AddPoint(objects, QStringLiteral("99"));
  EXPECT_EQ(index.Find(objects, QStringLiteral("99")), added);
  // Renumbered in place and the index told.
  older->SetPointNumber(QStringLiteral("5"));
  // Renumbering leaves the array's size unchanged, so the size check that noticed the added point
  // cannot notice this; the caller has to report it.
  index.Invalidate();
  EXPECT_EQ(index.Find(objects, QStringLiteral("12")), nullptr);
  EXPECT_EQ(index.Find(objects, QStringLiteral("5")), older);

  // The list is filtered in place and keeps its order. "6" was never used, and "12" goes too
  // because its one remaining holder is erased.
  QStringList numbers{QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("99"), QStringLiteral("12")};
  index.RemoveMissingPointNumbers(objects, numbers);
  EXPECT_EQ(numbers, (QStringList{QStringLiteral("5"), QStringLiteral("99")}));
}

TEST(PointNumbersTest, IndexTakesAppendsInPlaceAndRebuildsForAnythingElse) {
  TestDrawObjectContext context;
  ScopedDrawObjectContext scope(context);
  CDrawObjectArray objects;
  CPointObject* first = AddPoint(objects, QStringLiteral("7"));
  SurveyPointIndex index;
  // This first lookup builds the index with one point, so the two points added next reach it as
  // appends.
  ASSERT_EQ(index.FindFirst(objects, QStringLiteral("7")), first);

  // Appended and told: both lookups answer from the entries taken in place.
  CPointObject* second = AddPoint(objects, QStringLiteral("7"));
  CPointObject* other = AddPoint(objects, QStringLiteral("8"));
  CDrawObjectPtrArray shown;
  shown.Add(second);
  shown.Add(other);
  // Called once after both points are in the array, with the list in the order they were added.
  index.Follow(objects, shown);
  EXPECT_EQ(index.Find(objects, QStringLiteral("7")), second);
  EXPECT_EQ(index.FindFirst(objects, QStringLiteral("7")), first);
  EXPECT_EQ(index.Find(objects, QStringLiteral("8")), other);


  // Objects shown that are not a plain append (an unerase, a reorder): rebuilt.
  first->SetEraseLevel(1);
  // The oldest point is erased now, so the first match moves on to the next point with that
  // number.
  EXPECT_EQ(index.FindFirst(objects, QStringLiteral("7")), second);
  first->SetEraseLevel(0);
  CDrawObjectPtrArray unerased;
  unerased.Add(first);
  // The size is the same as before, and the object shown stands at the front of the array rather
  // than its end, so it cannot be taken as an append.
  index.Follow(objects, unerased);
  EXPECT_EQ(index.FindFirst(objects, QStringLiteral("7")), first);
}

// Texts that read as the same integer stay distinct numbers, and the table
// keeps every point through its growth while points are appended one by one.
TEST(PointNumbersTest, IndexKeepsEveryExactTextThroughGrowth) {
  TestDrawObjectContext context;
  ScopedDrawObjectContext scope(context);
  // Several texts share the value 12 or 0, so an index keyed by value alone would mix them up. The
  // longest ones test large values: 18446744073709551617 is 2^64 + 1 and would wrap to 1 in 64
  // unsigned bits.
  const char* const texts[] = {"12", "012", "0012", "12A", "A12", " 12", "0", "00",
                               "999999999999999999", "1000000000000000000", "18446744073709551617", "1.5"};
  CDrawObjectArray objects;
  SurveyPointIndex index;
  // Looking up in the empty array first means the index starts with no entries and each later
  // point arrives through Follow.
  ASSERT_EQ(index.Find(objects, QStringLiteral("12")), nullptr);
  std::vector<std::pair<QString, CPointObject*>> expected;
  for (const char* text : texts)
    expected.emplace_back(QString::fromLatin1(text), nullptr);
  // Multiples of 7 from 7 to 21000 repeat none of the texts above, so every number belongs to
  // exactly one point, and the newest and oldest match must be the same.
  for (int i = 1; i <= 3000; ++i)
    expected.emplace_back(QString::number(i * 7), nullptr);
  // Bound by reference so that the new point is written back into the table for the checks below.
  for (auto& [number, point] : expected) {
    point = AddPoint(objects, number);
    CDrawObjectPtrArray shown;
    shown.Add(point);
    index.Follow(objects, shown);
  }
  for (const auto& [number, point] : expected) {
    SCOPED_TRACE(number.toStdString());
    EXPECT_EQ(index.Find(objects, number), point);
    EXPECT_EQ(index.FindFirst(objects, number), point);
  }
  EXPECT_EQ(index.Find(objects, QStringLiteral("13")), nullptr);
  // "0012" and "12A" are both present, but their combination is not, so a partial match must not
  // be accepted.
  EXPECT_EQ(index.Find(objects, QStringLiteral("0012A")), nullptr);
  // A rebuild from scratch answers the same.
  index.Invalidate();
  EXPECT_EQ(index.Find(objects, QStringLiteral("012")), expected[1].second);
  EXPECT_EQ(index.Find(objects, QStringLiteral("21000")), expected.back().second);
}

}  // namespace
