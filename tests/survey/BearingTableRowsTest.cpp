// The rows labels carry in table mode and the next free tag number; the typed
// predetermined area squared in the unit it was typed in.
#include "survey/BearingTableRows.h"

#include "config/CConfiguration.h"
#include "entities/CTextLine.h"
#include "entities/DrawObjectArray.h"
#include "survey/PredeterminedArea.h"
#include "support/QStringPrinter.h"
#include "support/SettingsSnapshot.h"

#include <gtest/gtest.h>

namespace bearing_table_rows_test {

TEST(BearingTableRowsTest, RowsJoinTheirLinesAndTakeTheNextFreeTag) {
  EXPECT_EQ(LineTableRow(QStringLiteral("L3"), QStringLiteral("N 45\u00B000'00\"E"), QStringLiteral("100.00'")),
            QStringLiteral("LINE=L3,BEARING=N 45\u00B000'00\"E,DISTANCE=100.00'"));
  // The delimiter becomes "=", the line ends commas, the last comma goes.
  EXPECT_EQ(CurveTableRow(QStringLiteral("C1"), QStringLiteral("Arc: 12.00'\r\nRadius: 5.00'\r\n"), QStringLiteral(": ")),
            QStringLiteral("CURVE=C1,Arc=12.00',Radius=5.00'"));

  CDrawObjectArray objects;
  EXPECT_EQ(NextLabelTableNumber(objects, false), 1);
  const auto add = [&objects](const char* row, bool erased) {
    auto text = std::make_unique<CTextLine>();
    text->SetXDataString(QStringLiteral("BEARING_LABEL"), 0, QString::fromUtf8(row));
    if (erased)
      text->MarkErased(1);
    objects.Add(std::move(text));
  };
  add("LINE=L7,BEARING=N,DISTANCE=1", false);
  add("LINE=L9,BEARING=N,DISTANCE=1", true);  // erased: its tag is free again
  add("CURVE=C2,Arc=1", false);
  add("LINE=Lx,BEARING=N", false);  // no number
  EXPECT_EQ(NextLabelTableNumber(objects, false), 8);
  EXPECT_EQ(NextLabelTableNumber(objects, true), 3);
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
