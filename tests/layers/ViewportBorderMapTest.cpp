// The border map's label texts and colour cycle.
#include "layers/ViewportBorderMap.h"

#include <gtest/gtest.h>

namespace viewport_border_map_test {

TEST(ViewportBorderMapTest, LabelsFillTheHashAndEndBeforeASemicolon) {
  struct Case {
    const char* name;
    const char* description;
    double scale;
    const char* label;
  };
  const Case cases[] = {
      {"", "", 0.02, "Sheet 1 / 1 : 50.00"},
      {"#", "east wing", 0.5, "Sheet 1 / 1 : 2.00 / east wing"},
      {"Plan # (A)", "", 0.25, "Plan Sheet 1 / 1 : 4.00 (A)"},
      {"North;C=5", "", 1.0, "North"},
      {"#;C=7 more", "", 1.0, "Sheet 1 / 1 : 1.00"},
      {"", "", 0.0, "Sheet 1 / 1 : 0.00"},  // a scale never set divides nothing
  };
  for (const Case& c : cases)
    EXPECT_EQ(BorderMapViewportLabel(QString::fromUtf8(c.name), QStringLiteral("Sheet 1"), c.scale,
                                     QString::fromUtf8(c.description)),
              QString::fromUtf8(c.label))
        << c.name;
}

TEST(ViewportBorderMapTest, ColoursCycleFromFourteenDownUnlessTheNameGivesOne) {
  int cycle = -1;
  std::vector<int> got;
  for (int i = 0; i < 15; ++i)
    got.push_back(BorderMapColor(QString(), cycle));
  const std::vector<int> want = {14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 14};
  EXPECT_EQ(got, want);
  // A given colour in any letter case leaves the cycle where it was.
  EXPECT_EQ(BorderMapColor(QStringLiteral("x;c=5"), cycle), 5);
  EXPECT_EQ(BorderMapColor(QStringLiteral("x;C=200"), cycle), 200);
  EXPECT_EQ(BorderMapColor(QStringLiteral("x"), cycle), 13);
  // Out of the palette, or no digits: the cycle goes on.
  EXPECT_EQ(BorderMapColor(QStringLiteral("x;C=0"), cycle), 12);
  EXPECT_EQ(BorderMapColor(QStringLiteral("x;C=999"), cycle), 11);
  EXPECT_EQ(BorderMapColor(QStringLiteral("x;C=red"), cycle), 10);
}

}  // namespace viewport_border_map_test
