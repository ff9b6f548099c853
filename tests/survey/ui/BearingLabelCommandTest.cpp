// "BL": a picked line gets its bearing label on the cursor's side, read
// toward the end nearer the pick; a picked arc gets its curve label as one
// level text line per item; a pick on nothing adds nothing.
#include "support/ProgramHarness.h"

#include "commands/CCommandProcessor.h"
#include "config/CConfiguration.h"
#include "entities/CArc.h"
#include "entities/CLine.h"
#include "entities/CTextLine.h"
#include "survey/ui/CBearingLabelCommand.h"
#include "support/QStringPrinter.h"
#include "util/RegistryValues.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace bearing_label_command_test {

const QString kShowKey = QStringLiteral("Tessaline\\Show Commands");

class BearingLabelCommandTest : public testing::Test {
protected:
  BearingLabelCommandTest() : m_surveyShown(ReadRegKeyInt(kShowKey)) {
    WriteRegKeyInt(kShowKey, 1);
    m_harness.Set(&CConfiguration::Unit, 2);
    m_harness.Set(&CConfiguration::UnitScale, 1.0);
    m_harness.Set(&CConfiguration::DecimalMode, 1);
    m_harness.Set(&CConfiguration::DecimalValue, 2);
    m_harness.Set(&CConfiguration::ShowUnits, 0);
    m_harness.Set(&CConfiguration::BearingBaseAngle, std::acos(0.0));
    m_harness.Set(&CConfiguration::BearingLabelSpaces, 1);
    m_harness.Set(&CConfiguration::BearingLeadingZero, 1);
    m_harness.Set(&CConfiguration::BearingLabelMode, 0);
    m_harness.Set(&CConfiguration::BearingTopLabelFormat, 3);
    m_harness.Set(&CConfiguration::BearingBottomLabelFormat, 0);
    m_harness.Set(&CConfiguration::BearingLabelOffset, 0.1);
    m_harness.Set(&CConfiguration::LabelAngleRule, 0.0);
    m_harness.Set(&CConfiguration::UseConversionFactorForBL, 0);
    for (int Settings::*show : {&CConfiguration::ShowArcLabel, &CConfiguration::ShowDeltaAngle, &CConfiguration::ShowChord,
                                &CConfiguration::ShowChBearing, &CConfiguration::ShowRadius, &CConfiguration::ShowTangent})
      m_harness.Set(show, 1);
    int order = 0;
    for (int Settings::*key : {&CConfiguration::ArcOrder, &CConfiguration::DeltaAngleOrder, &CConfiguration::ChordOrder,
                               &CConfiguration::ChBearingOrder, &CConfiguration::RadiusOrder, &CConfiguration::TangentOrder})
      m_harness.Set(key, ++order);
    m_harness.Set(&CConfiguration::ArcLabel, QStringLiteral("Arc"));
    m_harness.Set(&CConfiguration::DeltaAngleLabel, QStringLiteral("Delta Angle"));
    m_harness.Set(&CConfiguration::ChordLabel, QStringLiteral("Chord"));
    m_harness.Set(&CConfiguration::ChBearingLabel, QStringLiteral("Ch Bearing"));
    m_harness.Set(&CConfiguration::RadiusLabel, QStringLiteral("Radius"));
    m_harness.Set(&CConfiguration::TangentLabel, QStringLiteral("Tangent"));
    m_harness.Set(&CConfiguration::ArcLabelDelimiter, QStringLiteral("="));
    CTextSettings text = GetSettingValues()->TextSettingsRecord;
    text.CharSize.cy = 0.2;
    m_harness.Set(&CConfiguration::TextSettingsRecord, text);
  }
  ~BearingLabelCommandTest() override { WriteRegKeyInt(kShowKey, m_surveyShown); }

  CBearingLabelCommand* Running() {
    return dynamic_cast<CBearingLabelCommand*>(m_harness.Processor().GetCurrentCommand());
  }
  std::vector<CTextLine*> Texts() {
    std::vector<CTextLine*> found;
    for (const auto& object : m_harness.Objects())
      if (!object->IsErased())
        if (auto* text = dynamic_cast<CTextLine*>(object.get()))
          found.push_back(text);
    return found;
  }

  ProgramHarness m_harness;
  int m_surveyShown = 0;
};

TEST_F(BearingLabelCommandTest, LabelsALineOnTheCursorSide) {
  m_harness.Objects().Add(std::make_unique<CLine>(CFPoint(2, 5), CFPoint(12, 5), 0, 0, 0, 0));
  m_harness.TypeCommand(QStringLiteral("BL"));
  ASSERT_NE(Running(), nullptr);
  EXPECT_EQ(Running()->GetPrompt(), QStringLiteral("Select Line or Arc object to label (pick will show direction) > "));
  // Picked near its west end: the line reads westward.
  m_harness.Click(CFPoint(3, 5));
  ASSERT_EQ(Running()->GetStep(), 1);
  EXPECT_NEAR(Running()->GetP2().x, 2.0, 1e-9);
  EXPECT_EQ(Running()->GetPrompt(), QStringLiteral("Select label placement point> "));
  m_harness.MoveTo(CFPoint(7, 4.5));
  ASSERT_EQ(Running()->GetPreviewTexts().size(), 1u);
  EXPECT_TRUE(Running()->GetTitle().startsWith(QStringLiteral("Bearing Label    /    N 90")));
  m_harness.Click(CFPoint(7, 4.5));
  const std::vector<CTextLine*> texts = Texts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->GetText(), QStringLiteral("N 90\u00B000'00\"W"));
  // Turned to read left to right, below the line where the cursor was.
  EXPECT_NEAR(std::fmod(texts[0]->GetAngle() + 1e-12, 2 * std::acos(-1.0)), 0.0, 1e-9);
  EXPECT_LT(texts[0]->Vertex(0).y, 5.0);
  EXPECT_NEAR(texts[0]->Vertex(0).x, 7.0, 1e-9);
  EXPECT_EQ(Running()->GetStep(), 0);
}

TEST_F(BearingLabelCommandTest, LabelsAnArcWithItsCurveDataAndMissesNothing) {
  m_harness.Objects().Add(std::make_unique<CArc>(CFPoint(4, 10), CFPoint(6, 12), CFPoint(6, 8), 0, 0, 0, 0));
  m_harness.TypeCommand(QStringLiteral("BL"));
  ASSERT_NE(Running(), nullptr);
  const int before = m_harness.ObjectCount();
  m_harness.Click(CFPoint(18, 1));
  EXPECT_EQ(Running()->GetStep(), 0);
  EXPECT_EQ(m_harness.ObjectCount(), before);

  // Three quarters of a circle: its tangent is not defined.
  m_harness.Click(CFPoint(6.1, 8.05));
  ASSERT_EQ(Running()->GetStep(), 1);
  EXPECT_TRUE(Running()->IsCurveLabel());
  m_harness.Click(CFPoint(14, 13));
  const std::vector<CTextLine*> texts = Texts();
  ASSERT_EQ(texts.size(), 6u);
  EXPECT_TRUE(texts.front()->GetText().startsWith(QStringLiteral("Arc="))) << texts.front()->GetText().toStdString();
  EXPECT_EQ(texts.back()->GetText(), QStringLiteral("Tangent=N/A"));
  for (const CTextLine* text : texts) {
    EXPECT_EQ(text->GetAngle(), 0.0);
    EXPECT_LT(text->Vertex(0).y, 13.0 + 1e-9);
  }
  EXPECT_EQ(texts.front()->Vertex(0), m_harness.PixelPoint(CFPoint(14, 13)));
}

TEST_F(BearingLabelCommandTest, FormatKeyThenTypedPick) {
  m_harness.Set(&CConfiguration::Unit, 1);  // typed coordinates in inches, the world's unit
  m_harness.Objects().Add(std::make_unique<CLine>(CFPoint(2, 5), CFPoint(12, 5), 0, 0, 0, 0));
  m_harness.TypeCommand(QStringLiteral("BL"));
  ASSERT_NE(Running(), nullptr);
  m_harness.Type(QStringLiteral("L"));
  EXPECT_TRUE(Running()->GetPrompt().startsWith(QStringLiteral("Label.Formats:")));
  m_harness.Type(QStringLiteral("2"));
  EXPECT_EQ(GetSettingValues()->BearingTopLabelFormat, 2);
  EXPECT_EQ(Running()->GetPrompt(), QStringLiteral("Select Line or Arc object to label (pick will show direction) > "));
  // Digits of a typed point are the point's, not format keys.
  m_harness.Type(QStringLiteral("3,5\r"));
  EXPECT_EQ(Running()->GetStep(), 1);
  EXPECT_EQ(GetSettingValues()->BearingTopLabelFormat, 2);
}

}  // namespace bearing_label_command_test
