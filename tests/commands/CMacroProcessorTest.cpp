// The macro processor's state: histories, universal points, lists and hidden text.
#include "commands/CMacroProcessor.h"

#include "entities/CLine.h"
#include "entities/DrawObjectArray.h"

#include <gtest/gtest.h>

// Sixty points go in and fifty stay. Index 0 is the newest, so index 49 is point 59 - 49 = 10,
// that is (10, 20). Indexes outside 0 to 49 read as a default point and do not fail.
TEST(CMacroProcessor, PointHistoryKeepsTheLatestFiftyMostRecentFirst) {
  CMacroProcessor macro;
  // With false the point is set without entering the history, so the first entry still reads as a
  // default point.
  macro.SetLastPoint(CFPoint(-1, -1), false);
  EXPECT_EQ(macro.PointHistory(0), CFPoint());
  for (int i = 0; i < 60; ++i)
    macro.SetLastPoint(CFPoint(i, 2 * i), true);
  EXPECT_EQ(macro.LastPickedPoint(), CFPoint(59, 118));
  EXPECT_EQ(macro.PointHistory(0), CFPoint(59, 118));
  EXPECT_EQ(macro.PointHistory(49), CFPoint(10, 20));
  EXPECT_EQ(macro.PointHistory(50), CFPoint());
  EXPECT_EQ(macro.PointHistory(-1), CFPoint());
}

TEST(CMacroProcessor, UniversalPointsOutsideTheTenAreIgnored) {
  CMacroProcessor macro;
  const CFPoint unset(CMacroProcessor::kUnsetUniversal, CMacroProcessor::kUnsetUniversal);
  EXPECT_EQ(macro.GetUniversalPoint(9), unset);
  macro.SetUniversalPoint(9, CFPoint(1, 2));
  macro.SetUniversalPoint(10, CFPoint(3, 4));
  macro.SetUniversalPoint(-1, CFPoint(3, 4));
  // Slots 9 and 0 lie next to the two refused indexes, so these checks also show that a bad write
  // does not land in a neighbouring slot.
  EXPECT_EQ(macro.GetUniversalPoint(9), CFPoint(1, 2));
  EXPECT_EQ(macro.GetUniversalPoint(0), unset);
  macro.ResetUniversalPoints();
  EXPECT_EQ(macro.GetUniversalPoint(9), unset);
}

TEST(CMacroProcessor, EntityListsSetTheValueToTheirCount) {
  CMacroProcessor macro;
  CLine a;
  CLine b;
  CDrawObjectPtrArray objects;
  objects.Add(&a);
  objects.Add(&b);
  macro.SetEntityListFromArray(objects);
  EXPECT_EQ(macro.LastValue(), 2.0);
  // A null object gives an empty list with a count of 0, not a list holding one null entry.
  macro.SetEntityListToObject(nullptr);
  EXPECT_EQ(macro.LastValue(), 0.0);
  EXPECT_TRUE(macro.GetEntityList().empty());
}

TEST(CMacroProcessor, ListsAndVariablesReadEmptyOutsideTheirRange) {
  CMacroProcessor macro;
  // The list and the reals are returned by reference, so filling them here changes the macro's own
  // state.
  macro.UserList(3) << QStringLiteral("a") << QStringLiteral("b");
  macro.GlobalReals() = {1.5};
  EXPECT_EQ(macro.UserListCount(3), 2);
  EXPECT_EQ(macro.UserListCount(11), 0);
  EXPECT_EQ(macro.GlobalReal(0), 1.5);
  EXPECT_EQ(macro.GlobalReal(1), 0.0);
  macro.ClearUserLists();
  macro.ClearGlobalVars();
  EXPECT_EQ(macro.UserListCount(3), 0);
  EXPECT_EQ(macro.GlobalReal(0), 0.0);
  // 17 places are not accepted, and the setting goes on reading 0.
  macro.SetMacroDecimalPlaces(17);
  EXPECT_EQ(macro.MacroDecimalPlaces(), 0);
}

// Carets work in pairs from the left, and each pair disappears with what it encloses. In
// "^a^B^c^D" the pairs enclose a and c, which leaves BD. A caret without a partner stays in the
// text.
TEST(CMacroProcessor, RemoveHiddenTextDropsEnclosedParts) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"LI^hidden^", "LI"}, {"^a^B^c^D", "BD"}, {"^^x", "x"}, {"keep ^ this", "keep ^ this"}, {"", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CMacroProcessor::RemoveHiddenText(QString::fromLatin1(c.in)), QString::fromLatin1(c.out))
        << c.in;
}

// The name is matched in either case and at every place it occurs, and the text is changed in
// place. Names that are not handled here pass through unaltered.
TEST(CMacroProcessor, TheStringResultTakesThePlaceOfStr) {
  CMacroProcessor macro;
  macro.SetStringResult(QStringLiteral("50.00\""));
  const struct {
    const char* text;
    const char* substituted;
  } cases[] = {
      {"$STR", "50.00\""},
      {"AREA $str SQ", "AREA 50.00\" SQ"},
      {"$STR/$STR", "50.00\"/50.00\""},
      {"$VAL", "$VAL"},  // the value is the parser's
  };
  for (const auto& c : cases) {
    QString text = QString::fromLatin1(c.text);
    macro.SubstituteVariables(text);
    EXPECT_EQ(text, QString::fromLatin1(c.substituted)) << c.text;
  }
}
