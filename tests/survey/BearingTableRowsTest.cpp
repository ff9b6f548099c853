// The rows labels carry in table mode (the tables' row builders) and the next
// free tag number; the typed predetermined area squared in the unit it was
// typed in.
#include "survey/LineCurveTables.h"

#include "config/CConfiguration.h"
#include "entities/CDrawObject.h"
#include "entities/DrawObjectArray.h"
#include "survey/BearingLabelLayout.h"
#include "survey/PredeterminedArea.h"
#include "support/QStringPrinter.h"
#include "support/SettingsSnapshot.h"

#include <gtest/gtest.h>

namespace bearing_table_rows_test {

TEST(BearingTableRowsTest, RowsJoinTheirLinesAndTakeTheNextFreeTag) {
  SettingsSnapshot snapshot;
  CConfiguration& configuration = *GetConfiguration();
  configuration.Unit = 2;
  configuration.UnitScale = 1.0;
  configuration.DecimalMode = 1;
  configuration.DecimalValue = 2;
  configuration.ShowUnits = 0;
  EXPECT_EQ(MakeLineTableRow(3, QStringLiteral("N 45\u00B000'00\"E"), QStringLiteral("100.00")),
            QStringLiteral("LINE=L3,BEARING=N 45\u00B000'00\"E,DISTANCE=100.00"));

  // The delimiter becomes "=", the line ends commas, the last comma goes.
  for (int Settings::*show : {&Settings::ShowDeltaAngle, &Settings::ShowChord, &Settings::ShowChBearing,
                              &Settings::ShowTangent})
    configuration.*show = 0;
  configuration.ShowArcLabel = 1;
  configuration.ShowRadius = 1;
  configuration.ArcOrder = 1;
  configuration.RadiusOrder = 2;
  configuration.ArcLabel = QStringLiteral("Arc");
  configuration.RadiusLabel = QStringLiteral("Radius");
  configuration.ArcLabelDelimiter = QStringLiteral(": ");
  configuration.UseConversionFactorForBL = 0;
  CurveLabelValues arc;
  // Drawing units are inches; the drawing shows feet.
  arc.p1 = CFPoint(60, 0);
  arc.p2 = CFPoint(0, 60);
  arc.radius = 60.0;
  arc.length = 144.0;
  arc.delta = 2.4;
  EXPECT_EQ(BuildCurveTableRow(arc, 1), QStringLiteral("CURVE=C1,Arc=12.00,Radius=5.00"));

  // No table yet: lines count the rows still waiting for one, curves skip
  // the numbers this run handed out and record the new one.
  const CDrawObjectArray objects;
  const QStringList waiting = {QStringLiteral("LINE=L1,BEARING=N,DISTANCE=1"),
                               QStringLiteral("LINE=L2,BEARING=N,DISTANCE=1")};
  EXPECT_EQ(NextLineTableNumber(objects, waiting, true), 3);
  EXPECT_EQ(NextLineTableNumber(objects, waiting, false), 1);
  EXPECT_EQ(NextLineTableNumber(objects, {}, true), 1);
  std::vector<int> handedOut = {1, 2, 4};
  EXPECT_EQ(NextCurveTableNumber(objects, handedOut), 3);
  EXPECT_EQ(NextCurveTableNumber(objects, handedOut), 5);
  EXPECT_EQ(handedOut, (std::vector<int>{1, 2, 4, 3, 5}));
}

TEST(BearingTableRowsTest, TypedAreasAreSquaredInTheirOwnUnit) {
  SettingsSnapshot snapshot;
  CConfiguration& configuration = *GetConfiguration();
  configuration.UnitScale = 1.0;
  const struct {
    int unit;
    const char* text;
    double squareInches;
    bool acres;
  } cases[] = {
      {2, "5000", 5000.0 * 144.0, false},
      {1, "5000", 5000.0, false},
      {5, "5000", 5000.0 / (0.0254 * 0.0254), false},
      {3, "5000", 5000.0 / (25.4 * 25.4), false},
      {2, "1.75a", 1.75 * 43560.0 * 144.0, true},
      {5, "1.75A", 1.75 * 43560.0 * 144.0, true},
      {2, "100m", 100.0 / (0.0254 * 0.0254), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    configuration.Unit = c.unit;
    const QString text = QString::fromLatin1(c.text);
    bool acres = false;
    const double area = TypedAreaToSquareInches(text, configuration.ParseDistance(text), acres);
    EXPECT_NEAR(area / c.squareInches, 1.0, 1e-12);
    EXPECT_EQ(acres, c.acres);
  }
}

}  // namespace bearing_table_rows_test
