// The palette: colour numbers and RGB values both ways, the palette file and
// the colours chosen against the background.
#include "config/CConfiguration.h"
#include "config/Palette.h"
#include "platform/TextFile.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

class PaletteTest : public ::testing::Test {
protected:
  PaletteTest() { c.InitDefaultPalette(); }
  CConfiguration c;
};

TEST_F(PaletteTest, DefaultTableOnATrueColourDisplay) {
  EXPECT_EQ(c.DisplayColorCount, 256);
  EXPECT_EQ(c.GetColorRGB(1), RGB(0x43, 0x43, 0xBC));
  EXPECT_EQ(c.GetColorRGB(15), RGB(255, 255, 255));
  EXPECT_EQ(c.GetColorRGB(16), RGB(0, 0, 5));
  EXPECT_EQ(c.GetColorRGB(255), RGB(0xE9, 0xE9, 0xE9));
}

TEST_F(PaletteTest, OutOfRangeNumbersGiveEntryZero) {
  for (int number : {256, -1, 100000, -99999})
    EXPECT_EQ(c.GetColorRGB(number), c.ColorTable[0]) << number;
  EXPECT_EQ(ColorIndexToRGB(300), GetConfiguration()->ColorTable[0]);
}

TEST_F(PaletteTest, ExactAndNearestColourNumbers) {
  struct Case {
    COLORREF rgb;
    int exact;    // FindColorIndex
    int nearest;  // NearestColorIndex
  };
  const Case cases[] = {
      {RGB(0, 0, 0), 0, 0},                  // the first black, not a later one
      {RGB(1, 0, 0), 0, 0},                  // no exact match
      {RGB(200, 200, 200), 7, 7},            // entry 7 at distance 24; 8 is farther
      {RGB(255, 0, 0), 12, 12},
      {RGB(0x80, 0x80, 0x80), 8, 8},
      {RGB(0xE9, 0xE9, 0xE9), 255, 255},
      {RGB(0xFF, 0xFF, 0xFF), 15, 15},
  };
  for (const Case& item : cases) {
    EXPECT_EQ(c.FindColorIndex(item.rgb), item.exact) << std::hex << item.rgb;
    EXPECT_EQ(c.NearestColorIndex(item.rgb), item.nearest) << std::hex << item.rgb;
  }
}

TEST_F(PaletteTest, PaletteFileLines) {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("Test.Pal"));
  ASSERT_TRUE(WriteTextLines(path, {QStringLiteral("5 = 255,0,0 ; pure red"), QStringLiteral("6 = 1,2"),
                                    QStringLiteral("300 = 1,2,3"), QStringLiteral("-1 = 1,2,3"),
                                    QStringLiteral("7=0,,256,9"), QStringLiteral("8 = 260,1,2")}));
  const COLORREF six = c.ColorTable[6];
  ASSERT_TRUE(c.LoadPaletteFile(path));
  EXPECT_EQ(c.ColorTable[5], RGB(255, 0, 0));
  EXPECT_EQ(c.ColorTable[6], six);                // two values only
  EXPECT_EQ(c.ColorTable[7], RGB(0, 0, 9));       // empty pieces skipped; low byte of 256
  EXPECT_EQ(c.ColorTable[8], RGB(4, 1, 2));       // 260 keeps its low byte
  EXPECT_FALSE(c.LoadPaletteFile(folder.filePath(QStringLiteral("missing.Pal"))));
}

TEST_F(PaletteTest, SavedPaletteReadsBackIdentically) {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("Default.Pal"));
  c.ColorTable[42] = RGB(1, 2, 3);
  c.SavePaletteFile(path);
  QStringList lines;
  ASSERT_TRUE(ReadTextLines(path, lines));
  ASSERT_EQ(lines.size(), 256);
  EXPECT_EQ(lines[42], QStringLiteral("42 = 1,2,3"));
  CConfiguration other;
  other.InitDefaultPalette();
  ASSERT_TRUE(other.LoadPaletteFile(path));
  EXPECT_EQ(other.ColorTable, c.ColorTable);
}

TEST_F(PaletteTest, DefaultPaletteFileIsWrittenWhenMissingAndReadOtherwise) {
  QTemporaryDir folder;
  c.DataFolder = folder.path() + QLatin1Char('/');
  c.LoadDefaultPalette();
  const QString path = c.DataFolder + QStringLiteral("Default.Pal");
  QStringList written;
  ASSERT_TRUE(ReadTextLines(path, written));
  EXPECT_EQ(written.size(), 256);
  ASSERT_TRUE(WriteTextLines(path, {QStringLiteral("3 = 9,9,9")}));
  c.LoadDefaultPalette();
  EXPECT_EQ(c.ColorTable[3], RGB(9, 9, 9));
}

TEST_F(PaletteTest, ContrastColours) {
  const COLORREF black = RGB(0, 0, 0);
  const COLORREF white = RGB(255, 255, 255);
  const COLORREF red = RGB(255, 0, 0);
  const COLORREF cyan = RGB(0, 255, 255);
  const COLORREF grey = RGB(10, 20, 30);
  c.DisplayXOR = 1;
  c.BackgroundColor = black;
  EXPECT_EQ(c.ContrastColor(red, 1), cyan);
  EXPECT_EQ(c.ContrastColor(white, 1), black);
  EXPECT_EQ(c.ContrastColor(black, 1), black);
  EXPECT_EQ(c.ContrastColor(black, 0), white);
  EXPECT_EQ(c.ContrastColor(red, 0), red);
  c.DisplayXOR = 0;
  EXPECT_EQ(c.ContrastColor(black, 0), black);
  EXPECT_EQ(c.ContrastColorAlways(black), white);

  c.BackgroundColor = white;
  EXPECT_EQ(c.ContrastColor(white, 1), black);
  EXPECT_EQ(c.ContrastColor(red, 1), red);
  EXPECT_EQ(c.ContrastColorAlways(white), black);

  c.BackgroundColor = grey;
  c.DisplayXOR = 1;
  EXPECT_EQ(c.ContrastColor(grey, 0), RGB(245, 235, 225));
  EXPECT_EQ(c.ContrastColor(grey, 1), grey);

  c.BackgroundColor = black;
  EXPECT_EQ(c.TrapLinePenColor(white, 1), black);
  EXPECT_EQ(c.TrapLinePenColor(white, 0), white);
  EXPECT_EQ(c.TrapLinePenColor(red, 1), cyan);
  EXPECT_EQ(c.BackgroundStockBrush(), 4);
  EXPECT_EQ(c.BackgroundStockPen(), 7);
  c.BackgroundColor = white;
  EXPECT_EQ(c.TrapLinePenColor(black, 1), white);
  EXPECT_EQ(c.BackgroundStockBrush(), 0);
  EXPECT_EQ(c.BackgroundStockPen(), 6);

  c.MenuTextColor = red;
  c.MenuBackgroundColor = red;
  EXPECT_EQ(c.GetMenuTextColor(), black);
  c.MenuBackgroundColor = black;
  EXPECT_EQ(c.GetMenuTextColor(), red);
}

}  // namespace
