// Point lines of field to finish: cells as the grid shows them, codes
// compared with and without quotes, lines put into a typed order and counted.
#include "survey/FieldToFinishPointLines.h"

#include "config/CConfiguration.h"
#include "support/QStringPrinter.h"
#include "support/SettingsSnapshot.h"

#include <gtest/gtest.h>

namespace {

TEST(FieldToFinishPointLines, CellsCodesOrderAndCounts) {
  SettingsSnapshot snapshot;
  GetConfiguration()->UseUnAssignedZValue = 1;
  GetConfiguration()->UnAssignedZValue = QStringLiteral("-999");
  GetConfiguration()->ZeroZisUnAssigned = 1;
  const QString line = QStringLiteral("7, 100.0,200.0 ,0.0,EP,AB,,late");
  EXPECT_EQ(PointLineCellText(line, 1, false), u"100.0");
  EXPECT_EQ(PointLineCellText(line, 4, true), u"EP AB");
  EXPECT_EQ(PointLineCellText(line, 3, false, 3), u"!!! 0.0");
  EXPECT_EQ(PointLineCellText(QStringLiteral("7,1,2,!!! 0.0,EP"), 3, false, 3), u"!!! 0.0");
  EXPECT_EQ(PointLineCellText(QStringLiteral("7,1,2,12.5,EP"), 3, false, 3), u"12.5");
  EXPECT_EQ(PointLineCellText(line, 9, false), QString());

  EXPECT_TRUE(SameCodeText(QStringLiteral("ep"), QStringLiteral("EP")));
  EXPECT_TRUE(SameCodeText(QStringLiteral("\"ep\""), QStringLiteral("EP")));
  EXPECT_FALSE(SameCodeText(QStringLiteral("EP1"), QStringLiteral("EP")));

  const QStringList lines = {QStringLiteral("1,0,0"), QStringLiteral("2,0,1"), QStringLiteral("3,0,2"),
                             QStringLiteral("4,0,3")};
  // The search goes on from the last match: 2 after 3 is not found again (no wrapping).
  EXPECT_EQ(ReorderPointLines({QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("4"),
                               QStringLiteral("9")},
                              lines),
            (QStringList{QStringLiteral("1,0,0"), QStringLiteral("3,0,2"), QStringLiteral("4,0,3")}));
  QStringList counted = {QStringLiteral("A1,0,0"), QStringLiteral("2,0,1"), QStringLiteral("a1,5,5")};
  EXPECT_EQ(CountPointLinesByNumber({QStringLiteral("a1")}, counted, false), 2);
  EXPECT_EQ(counted.size(), 3);
  EXPECT_EQ(CountPointLinesByNumber({QStringLiteral("A1"), QStringLiteral("2")}, counted, true), 3);
  EXPECT_TRUE(counted.isEmpty());
}

}  // namespace
