// The tablet menu areas: the box numbering across areas, the menu file's
// lines, the setting lines and the areas a damaged line would break.
#include "settings/digitizer/DigitizerMenus.h"

#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

// Leaves the enabled flag at the default of CDigMenu, which the tests below expect to be on.
CDigMenu Area(int number, int columns, int rows, CFRect r) {
  CDigMenu a;
  a.number = number;
  a.columns = columns;
  a.rows = rows;
  a.rectangle = r;
  return a;
}

// Line i carries the macro Mi, counted from 0, so the macro found for a box reveals the number
// that box was given.
QStringList Numbered(int count) {
  QStringList lines;
  for (int i = 0; i < count; ++i)
    lines << QStringLiteral("label %1,M%1").arg(i);
  return lines;
}

}  // namespace

// The numbering runs on from one area to the next in the order they were added. Area 3 has 3 x 2 =
// 6 boxes and takes 0 to 5; area 7 has 2 x 2 and takes 6 to 9.
TEST(DigitizerMenus, BoxesAreNumberedAcrossAreasRowByRowFromTheTop) {
  DigitizerMenus menus;
  ASSERT_TRUE(menus.SetArea(3, Area(3, 3, 2, CFRect(0, 0, 3, 2))));
  ASSERT_TRUE(menus.SetArea(7, Area(7, 2, 2, CFRect(10, 10, 12, 12))));
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("m.mnu"));
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(Numbered(9).join(QLatin1Char('\n')).toLatin1());  // one line short of the ten boxes
  }
  ASSERT_TRUE(menus.LoadMenuFile(path));
  struct Case {
    CFPoint p;
    int area, row, column;
    const char* macro;
  };
  // Point (2.9, 0.1) is in column 2 of the lower row, so its box is 1 * 3 + 2 = 5. Point (11.5,
  // 10.5) is box 6 + 1 * 2 + 1 = 9, for which the file has no line: the cell is found with an
  // empty macro. The area given is the position in the list, not the menu number.
  const Case cases[] = {
      {{0.5, 1.5}, 0, 0, 0, "M0;"}, {{2.5, 1.5}, 0, 0, 2, "M2;"},   {{0.5, 0.5}, 0, 1, 0, "M3;"},
      {{2.9, 0.1}, 0, 1, 2, "M5;"}, {{10.5, 11.5}, 1, 0, 0, "M6;"}, {{11.5, 10.5}, 1, 1, 1, ""},
  };
  for (const Case& c : cases) {
    DigMenuCell cell;
    ASSERT_TRUE(menus.FindMenuCell(c.p, cell)) << c.p.x << "," << c.p.y;
    EXPECT_EQ(cell.area, c.area);
    EXPECT_EQ(cell.row, c.row);
    EXPECT_EQ(cell.column, c.column);
    EXPECT_EQ(cell.macro, QString::fromLatin1(c.macro));
    EXPECT_TRUE(cell.enabled);
  }
  DigMenuCell cell;
  EXPECT_FALSE(menus.FindMenuCell({5, 5}, cell));
  EXPECT_FALSE(menus.FindMenuCell({3, 1}, cell)) << "the border lies outside";
  ASSERT_TRUE(menus.ToggleArea(7));
  // A disabled area still yields its cell, so a caller has to look at the enabled flag before
  // using the macro.
  ASSERT_TRUE(menus.FindMenuCell({10.5, 11.5}, cell));
  EXPECT_FALSE(cell.enabled);
  EXPECT_EQ(menus.CountEnabled(), 1);
  EXPECT_FALSE(menus.ToggleArea(8));
}

// Only the first comma separates the label, so "Move,MV,S" keeps "MV,S". A line without a comma is
// all macro, with its trailing comment and blanks removed. Comment and blank lines give no entry
// and so use up no box number.
TEST(DigitizerMenus, MenuLinesKeepTheMacroAfterTheLabel) {
  const QStringList lines = {QStringLiteral("Line,LI"), QStringLiteral(";a comment"), QStringLiteral("  "),
                             QStringLiteral("  ZA  ; zoom all"), QStringLiteral("Move,MV,S")};
  EXPECT_EQ(DigitizerMenus::ParseMenuLines(lines),
            (QStringList{QStringLiteral("LI;"), QStringLiteral("ZA;"), QStringLiteral("MV,S;")}));
}

// A failed load changes neither the macros nor the remembered path, so the two still belong
// together.
TEST(DigitizerMenus, AMissingMenuFileLeavesTheMenuAsItWas) {
  DigitizerMenus menus;
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("a.mnu"));
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("A,LI\nB,CI\n");
  }
  ASSERT_TRUE(menus.LoadMenuFile(path));
  EXPECT_FALSE(menus.LoadMenuFile(dir.filePath(QStringLiteral("missing.mnu"))));
  EXPECT_EQ(menus.Macros(), (QStringList{QStringLiteral("LI;"), QStringLiteral("CI;")}));
  EXPECT_EQ(menus.MenuPath(), path);
}

// The three whole numbers are enabled, columns and rows, in that order, followed by the corners
// with the smaller coordinates first.
TEST(DigitizerMenus, SettingLinesRoundTripAndDamagedOnesAreRefused) {
  DigitizerMenus menus;
  ASSERT_TRUE(menus.SetAreaFromSetting(12, {1, 4, 3}, {1.0, 2.0, 9.0, 5.0}));
  const CDigMenu* a = menus.GetArea(12);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->enabled, 1);
  EXPECT_EQ(a->columns, 4);
  EXPECT_EQ(a->rows, 3);
  EXPECT_EQ(a->rectangle, CFRect(1, 2, 9, 5));
  // The same number replaces, another appends.
  ASSERT_TRUE(menus.SetAreaFromSetting(12, {0, 2, 2}, {1.0, 2.0, 3.0, 4.0}));
  ASSERT_TRUE(menus.SetAreaFromSetting(2, {1, 1, 1}, {0.0, 0.0, 1.0, 1.0}));
  // Two areas after three calls: the second call for 12 replaced the first.
  ASSERT_EQ(menus.Areas().size(), 2u);
  QString out;
  menus.WriteSettings(out);
  // Areas are written in the order they were added, so 12 comes before 2. Corners get two
  // decimals, and anything finer than a hundredth is lost on the way through the settings.
  EXPECT_EQ(out, QStringLiteral("DigitizerMenu12 = 0,2,2,1.00,2.00,3.00,4.00\n"
                                "DigitizerMenu2 = 1,1,1,0.00,0.00,1.00,1.00\n"));
  struct Bad {
    const char* name;
    int number;
    int values[3];
    double corners[4];
  };
  // Apart from the two bad numbers, each row spoils one thing in an otherwise valid area 5. NaN
  // needs its own row because every ordering comparison with it is false, so a test for "right not
  // greater than left" written as right <= left would let it through.
  const Bad bad[] = {
      {"number 0", 0, {1, 1, 1}, {0, 0, 1, 1}},
      {"number 20", 20, {1, 1, 1}, {0, 0, 1, 1}},
      {"no columns", 5, {1, 0, 1}, {0, 0, 1, 1}},
      {"negative rows", 5, {1, 1, -2}, {0, 0, 1, 1}},
      {"no width", 5, {1, 1, 1}, {1, 0, 1, 1}},
      {"corners swapped", 5, {1, 1, 1}, {3, 3, 1, 1}},
      {"not a number", 5, {1, 1, 1}, {0, 0, std::nan(""), 1}},
  };
  for (const Bad& b : bad)
    EXPECT_FALSE(menus.SetAreaFromSetting(b.number, b.values, b.corners)) << b.name;
  // Refused lines leave the list as it was, with no half-filled area 5.
  EXPECT_EQ(menus.Areas().size(), 2u);
  menus.RemoveAll();
  EXPECT_TRUE(menus.Areas().empty());
  EXPECT_TRUE(menus.Macros().isEmpty());
}
