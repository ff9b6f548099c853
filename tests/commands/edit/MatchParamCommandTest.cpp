// "MH" on the program harness: the picked object's properties become the
// current ones and the prompt line says what was taken, by kind; a miss
// changes nothing; "F" on an empty line toggles the selection filter.
#include "support/ProgramHarness.h"
#include "support/SettingsSnapshot.h"

#include "commands/CCommandProcessor.h"
#include "commands/edit/CMatchParamCommand.h"
#include "config/CConfiguration.h"
#include "entities/CLayerTable.h"
#include "entities/CLinetypeMgr.h"
#include "entities/DrawObjectContext.h"
#include "entities/CLine.h"
#include "entities/CTextLine.h"
#include "geometry/CFSize.h"

#include <gtest/gtest.h>

namespace match_param_command_test {

constexpr COLORREF kGreen = RGB(0, 255, 0);

class MatchParamCommandTest : public testing::Test {
protected:
  MatchParamCommandTest() {
    m_harness.Set(&CConfiguration::SnapToGrid, 0);
    m_harness.Set(&CConfiguration::AllLayerEdit, 1);
    m_harness.Set(&CConfiguration::FilterMode, 0);
    m_harness.Document().GetLayerTable().SetLayerName(6, QStringLiteral("WALLS"));
    auto line = std::make_unique<CLine>(CFPoint(2.0, 2.0), CFPoint(8.0, 2.0), 6, kGreen, 3, 0);
    line->SetWidthByLayer(true);
    m_harness.Objects().Add(std::move(line));
    CTextSettings settings;
    settings.SetFontName(QStringLiteral("MAIN"));
    settings.CharSize = CFSize(2.5, 2.5);
    auto text = std::make_unique<CTextLine>();
    text->SetSettings(settings);
    text->SetVertex(0, CFPoint(2.0, 8.0));
    text->SetText(QStringLiteral("Abc"));
    m_harness.Objects().Add(std::move(text));
    m_harness.Document().InvalidateExtents();
    m_harness.ShowWorld(CFRect(0.0, 0.0, 20.0, 15.0));
  }

  bool Said(const QString& text) { return m_harness.Prompts().contains(text); }

  // Matching changes the current settings; the tests after these see them as they were.
  SettingsSnapshot m_settings;
  ProgramHarness m_harness;
};

TEST_F(MatchParamCommandTest, ThePickedObjectsPropertiesBecomeCurrentAndAreReported) {
  m_harness.TypeCommand(QStringLiteral("MH"));
  ASSERT_NE(m_harness.Processor().GetCurrentCommand(), nullptr);
  m_harness.Click({5.0, 2.0});
  EXPECT_EQ(m_harness.Processor().GetCurrentCommand(), nullptr) << "one pick ends it";
  const QString lineType = m_harness.Objects()[0]->GetLineTypeName().isEmpty()
                               ? GetDrawObjectContext().GetLinetypeMgr().GetName(0)
                               : m_harness.Objects()[0]->GetLineTypeName();
  const QString expected =
      QStringLiteral("Line Matched: Color: %1, Layer: WALLS, Type: %2, Width: 3, UseLayerWidth: ON")
          .arg(m_harness.Objects()[0]->GetColorIndex())
          .arg(lineType);
  EXPECT_TRUE(Said(expected)) << m_harness.Prompts().join(u'|').toStdString();
  EXPECT_EQ(m_harness.Document().GetCurrentColor(), kGreen);
  EXPECT_EQ(m_harness.Document().GetLayerTable().GetCurrentLayer(), 6);
  EXPECT_EQ(m_harness.Document().GetCurrentWidth(), 3);
  EXPECT_EQ(GetConfiguration()->ByLayerLineWidth, 1);
  EXPECT_EQ(GetConfiguration()->ByLayerColor, 0);

  // A text line gives its text settings.
  m_harness.TypeCommand(QStringLiteral("MH"));
  m_harness.Click({2.5, 9.0});
  EXPECT_TRUE(Said(QStringLiteral("Text Matched"))) << m_harness.Prompts().join(u'|').toStdString();
  EXPECT_DOUBLE_EQ(GetConfiguration()->TextSettingsRecord.CharSize.cy, 2.5);

  // A miss ends the command and changes nothing.
  m_harness.Document().SetCurrentColor(RGB(1, 2, 3));
  m_harness.TypeCommand(QStringLiteral("MH"));
  m_harness.Click({15.0, 13.0});
  EXPECT_EQ(m_harness.Processor().GetCurrentCommand(), nullptr);
  EXPECT_EQ(m_harness.Document().GetCurrentColor(), RGB(1, 2, 3));
}

TEST_F(MatchParamCommandTest, FOnAnEmptyLineTogglesTheSelectionFilter) {
  m_harness.TypeCommand(QStringLiteral("MH"));
  CCommand* command = m_harness.Processor().GetCurrentCommand();
  ASSERT_NE(command, nullptr);
  EXPECT_EQ(command->GetOptionLine(), QStringLiteral(" use.[F]ilter.when.picking.object(off)"));
  EXPECT_TRUE(command->OnChar('F'));
  EXPECT_EQ(GetConfiguration()->FilterMode, 1);
  EXPECT_TRUE(command->OnChar('f'));
  EXPECT_EQ(GetConfiguration()->FilterMode, 0);
  m_harness.Processor().CancelCommand();
  m_harness.ProcessEvents();
}

}  // namespace match_param_command_test
