// The palette: colour numbers and RGB values both ways, the palette file and
// the colours chosen against the background.
#include "config/CConfiguration.h"
#include "config/Palette.h"
#include "platform/TextFile.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

// Checks the 256-entry colour table of a configuration that starts from the default palette.
// Numbers are turned into RGB values and back, the table goes through palette files that are
// complete, partial or missing, and pen, brush and menu colours are derived from the background.
// The contrast results depend on DisplayXOR and BackgroundColor, which one test changes step by
// step, so the order of its lines matters.
class PaletteTest : public ::testing::Test {
protected:
  PaletteTest() { m_c.InitDefaultPalette(); }
  CConfiguration m_c;
};

TEST_F(PaletteTest, DefaultTableOnATrueColourDisplay) {
  EXPECT_EQ(m_c.DisplayColorCount, 256);
  EXPECT_EQ(m_c.GetColorRGB(1), RGB(0x43, 0x43, 0xBC));
  EXPECT_EQ(m_c.GetColorRGB(15), RGB(255, 255, 255));
  EXPECT_EQ(m_c.GetColorRGB(16), RGB(0, 0, 5));
  EXPECT_EQ(m_c.GetColorRGB(255), RGB(0xE9, 0xE9, 0xE9));
}

TEST_F(PaletteTest, OutOfRangeNumbersGiveEntryZero) {
  for (int number : {256, -1, 100000, -99999})
    EXPECT_EQ(m_c.GetColorRGB(number), m_c.ColorTable[0]) << number;
  // The free function reads the run's shared configuration, not m_c, so the expected value has to
  // come from there too.
  EXPECT_EQ(ColorIndexToRGB(300), GetConfiguration()->ColorTable[0]);
}

TEST_F(PaletteTest, ExactAndNearestColourNumbers) {
  struct Case {
    COLORREF rgb;
    int exact;    // FindColorIndex
    int nearest;  // NearestColorIndex
  };
  // FindColorIndex reports no failure: the grey 200,200,200 gets 7 although that entry is 24 away,
  // and RGB(1, 0, 0) gets 0, the same answer as true black. A caller that needs to know of an
  // exact match must compare the colours itself.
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
    EXPECT_EQ(m_c.FindColorIndex(item.rgb), item.exact) << std::hex << item.rgb;
    EXPECT_EQ(m_c.NearestColorIndex(item.rgb), item.nearest) << std::hex << item.rgb;
  }
}

TEST_F(PaletteTest, PaletteFileLines) {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("Test.Pal"));
  ASSERT_TRUE(WriteTextLines(path, {QStringLiteral("5 = 255,0,0 ; pure red"), QStringLiteral("6 = 1,2"),
                                    QStringLiteral("300 = 1,2,3"), QStringLiteral("-1 = 1,2,3"),
                                    QStringLiteral("7=0,,256,9"), QStringLiteral("8 = 260,1,2")}));
  const COLORREF six = m_c.ColorTable[6];
  // Lines that cannot be used do not fail the load: 300 and -1 name no entry and are passed over,
  // and the text after the semicolon is dropped. For entry 7 the pieces left are 0, 256 and 9, and
  // 256 keeps a low byte of 0.
  ASSERT_TRUE(m_c.LoadPaletteFile(path));
  EXPECT_EQ(m_c.ColorTable[5], RGB(255, 0, 0));
  EXPECT_EQ(m_c.ColorTable[6], six);           // two values only
  EXPECT_EQ(m_c.ColorTable[7], RGB(0, 0, 9));  // empty pieces skipped; low byte of 256
  EXPECT_EQ(m_c.ColorTable[8], RGB(4, 1, 2));  // 260 keeps its low byte
  EXPECT_FALSE(m_c.LoadPaletteFile(folder.filePath(QStringLiteral("missing.Pal"))));
}

TEST_F(PaletteTest, SavedPaletteReadsBackIdentically) {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("Default.Pal"));
  m_c.ColorTable[42] = RGB(1, 2, 3);
  m_c.SavePaletteFile(path);
  QStringList lines;
  ASSERT_TRUE(ReadTextLines(path, lines));
  ASSERT_EQ(lines.size(), 256);
  EXPECT_EQ(lines[42], QStringLiteral("42 = 1,2,3"));
  // It starts from the default table, so the changed entry 42 can only have come from the file.
  CConfiguration other;
  other.InitDefaultPalette();
  ASSERT_TRUE(other.LoadPaletteFile(path));
  EXPECT_EQ(other.ColorTable, m_c.ColorTable);
}

TEST_F(PaletteTest, DefaultPaletteFileIsWrittenWhenMissingAndReadOtherwise) {
  QTemporaryDir folder;
  m_c.DataFolder = folder.path() + QLatin1Char('/');
  m_c.LoadDefaultPalette();
  const QString path = m_c.DataFolder + QStringLiteral("Default.Pal");
  QStringList written;
  ASSERT_TRUE(ReadTextLines(path, written));
  EXPECT_EQ(written.size(), 256);
  // The file now exists, so the second load reads it and does not write it anew. One line is
  // enough; a palette file need not name every entry.
  ASSERT_TRUE(WriteTextLines(path, {QStringLiteral("3 = 9,9,9")}));
  m_c.LoadDefaultPalette();
  EXPECT_EQ(m_c.ColorTable[3], RGB(9, 9, 9));
}

TEST_F(PaletteTest, ContrastColours) {
  const COLORREF black = RGB(0, 0, 0);
  const COLORREF white = RGB(255, 255, 255);
  const COLORREF red = RGB(255, 0, 0);
  const COLORREF cyan = RGB(0, 255, 255);
  const COLORREF grey = RGB(10, 20, 30);
  // With DisplayXOR 1 a colour equal to the background turns into its complement, and a second
  // argument of 1 complements the result. Black on black thus gives white with 0, and white turned
  // back to black with 1.
  m_c.DisplayXOR = 1;
  m_c.BackgroundColor = black;
  EXPECT_EQ(m_c.ContrastColor(red, 1), cyan);
  EXPECT_EQ(m_c.ContrastColor(white, 1), black);
  EXPECT_EQ(m_c.ContrastColor(black, 1), black);
  EXPECT_EQ(m_c.ContrastColor(black, 0), white);
  EXPECT_EQ(m_c.ContrastColor(red, 0), red);
  m_c.DisplayXOR = 0;
  EXPECT_EQ(m_c.ContrastColor(black, 0), black);
  EXPECT_EQ(m_c.ContrastColorAlways(black), white);

  // DisplayXOR is still 0 here: white on white becomes black, but red is not complemented although
  // the second argument is 1.
  m_c.BackgroundColor = white;
  EXPECT_EQ(m_c.ContrastColor(white, 1), black);
  EXPECT_EQ(m_c.ContrastColor(red, 1), red);
  EXPECT_EQ(m_c.ContrastColorAlways(white), black);

  m_c.BackgroundColor = grey;
  m_c.DisplayXOR = 1;
  // Each part is taken from 255: 255 - 10, 255 - 20 and 255 - 30. With 1 it is complemented twice
  // and comes out as grey again.
  EXPECT_EQ(m_c.ContrastColor(grey, 0), RGB(245, 235, 225));
  EXPECT_EQ(m_c.ContrastColor(grey, 1), grey);

  m_c.BackgroundColor = black;
  EXPECT_EQ(m_c.TrapLinePenColor(white, 1), black);
  EXPECT_EQ(m_c.TrapLinePenColor(white, 0), white);
  EXPECT_EQ(m_c.TrapLinePenColor(red, 1), cyan);
  // GDI stock object numbers: 4 and 7 are the black brush and pen, 0 and 6 below the white ones.
  EXPECT_EQ(m_c.BackgroundStockBrush(), 4);
  EXPECT_EQ(m_c.BackgroundStockPen(), 7);
  m_c.BackgroundColor = white;
  EXPECT_EQ(m_c.TrapLinePenColor(black, 1), white);
  EXPECT_EQ(m_c.BackgroundStockBrush(), 0);
  EXPECT_EQ(m_c.BackgroundStockPen(), 6);

  m_c.MenuTextColor = red;
  m_c.MenuBackgroundColor = red;
  // Red text on a red menu could not be read, so black takes its place.
  EXPECT_EQ(m_c.GetMenuTextColor(), black);
  m_c.MenuBackgroundColor = black;
  EXPECT_EQ(m_c.GetMenuTextColor(), red);
}

}  // namespace
