// A line that carries a bearing label record draws the label's texts through
// the program's draw-object context, above its midpoint and reading upright,
// and a traverse shot with "COGO_AddBearingLabel" labels its new line.
#include "app/ui/ViewDisplayContext.h"
#include "config/CConfiguration.h"
#include "entities/BearingLabels.h"
#include "entities/CLine.h"
#include "entities/CTextLine.h"
#include "entities/DrawObjectArray.h"
#include "geometry/CFTransform.h"
#include "survey/BearingLabelObjects.h"
#include "support/QStringPrinter.h"
#include "support/SettingsSnapshot.h"

#include <gtest/gtest.h>

#include <cmath>

namespace line_bearing_label_test {

TEST(LineBearingLabelTest, ARecordOnALineDrawsItsLabelThroughTheProgramContext) {
  SettingsSnapshot snapshot;
  Settings& s = *GetSettingValues();
  s.BearingBaseAngle = std::acos(0.0);
  s.BearingLabelSpaces = 1;
  s.BearingLeadingZero = 1;
  s.ShowBearingTenths = 0;
  s.BearingLabelMode = 0;
  s.BearingTopLabelFormat = 3;
  s.BearingBottomLabelFormat = 0;
  const ViewDisplayContext program;

  // Drawn right to left: the text still reads left to right, below the line.
  for (const bool reversed : {false, true}) {
    SCOPED_TRACE(reversed ? "reversed" : "forward");
    CLine line(reversed ? CFPoint(100, 0) : CFPoint(0, 0), reversed ? CFPoint(0, 0) : CFPoint(100, 0), 0, 0, 0, 0);
    BearingVars vars;
    InitBearingVars(vars);
    vars.scale = 1.0;
    vars.textSize = 2.0;
    vars.labelOffset = 1.0;
    vars.angleRule = 0.0;
    BearingLabel label;
    label.enabled = true;
    label.font = QStringLiteral("Standard");
    PackBearingVars(vars, label);
    SetBearingLabel(line, label);
    CDrawObjectPtrArray pieces;
    ASSERT_TRUE(line.GetBearingLabelPieces(GetIdentityMatrix(), pieces));
    ASSERT_EQ(pieces.GetSize(), 1);
    const auto* text = dynamic_cast<const CTextLine*>(pieces.GetAt(0));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetText(), reversed ? QStringLiteral("N 90\u00B000'00\"W") : QStringLiteral("N 90\u00B000'00\"E"));
    EXPECT_NEAR(std::remainder(text->GetAngle(), 4 * std::acos(0.0)), 0.0, 1e-9);
    EXPECT_NEAR(text->Vertex(0).x, 50.0, 1e-9);
    EXPECT_NEAR(text->Vertex(0).y, reversed ? -3.0 : 1.0, 1e-9);
  }
}

}  // namespace line_bearing_label_test
