// "MH" on the program harness: the picked object's properties become the
// current ones and the prompt line says what was taken, by kind (a linear
// dimension and a leader their dimension settings, a viewport what it shows
// there); a miss changes nothing; "F" on an empty line toggles the selection
// filter, which the pick then honours.
#include "support/ProgramHarness.h"
#include "support/SettingsSnapshot.h"

#include "commands/CCommandProcessor.h"
#include "commands/edit/CMatchParamCommand.h"
#include "config/CConfiguration.h"
#include "entities/CLayerTable.h"
#include "entities/CLinetypeMgr.h"
#include "entities/DrawObjectContext.h"
#include "entities/CLeader.h"
#include "entities/CLinDim.h"
#include "entities/CLine.h"
#include "layers/CViewport.h"
#include "entities/CTextLine.h"
#include "geometry/CFSize.h"

#include <gtest/gtest.h>

namespace match_param_command_test {

// Every test that expects no match first sets the current colour to RGB(1, 2, 3), so a current
// colour of green can only have come from the line.
constexpr COLORREF kGreen = RGB(0, 255, 0);

class MatchParamCommandTest : public testing::Test {
protected:
  // Puts the line at index 0 and the text at index 1. The first test reads its expected colour and
  // line type from Objects()[0], so the line has to be added first.
  MatchParamCommandTest() {
    m_harness.Set(&CConfiguration::SnapToGrid, 0);
    m_harness.Set(&CConfiguration::AllLayerEdit, 1);
    m_harness.Set(&CConfiguration::FilterMode, 0);
    m_harness.Document().GetLayerTable().SetLayerName(6, QStringLiteral("WALLS"));
    auto line = std::make_unique<CLine>(CFPoint(2.0, 2.0), CFPoint(8.0, 2.0), 6, kGreen, 3, 0);
    // The line has its own width 3 and still follows its layer's width. The match must therefore
    // report both "Width: 3" and "UseLayerWidth: ON", and set the current width as well as
    // ByLayerLineWidth.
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
    // The view reaches beyond both objects, so that (15, 13) is a point on the screen with nothing
    // near it.
    m_harness.ShowWorld(CFRect(0.0, 0.0, 20.0, 15.0));
  }

  // Compares with whole prompt lines, not parts of them: "Text Matched" must be a line of its own.
  // A test that knows only the start of a line joins the prompts and searches the result.
  bool Said(const QString& text) { return m_harness.Prompts().contains(text); }

  // Matching changes the current settings; the tests after these see them as they were.
  SettingsSnapshot m_settings;
  // Declared after m_settings, so it is built after the snapshot and destroyed before it. Swapping
  // the two would let the harness outlive the snapshot.
  ProgramHarness m_harness;
};

TEST_F(MatchParamCommandTest, ThePickedObjectsPropertiesBecomeCurrentAndAreReported) {
  m_harness.TypeCommand(QStringLiteral("MH"));
  ASSERT_NE(m_harness.Processor().GetCurrentCommand(), nullptr);
  m_harness.Click({5.0, 2.0});
  EXPECT_EQ(m_harness.Processor().GetCurrentCommand(), nullptr) << "one pick ends it";
  // An object without a line type name of its own is reported under the name of entry 0 in the
  // linetype table, so the expected text takes the same way.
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
  // The line carries its own green, so colour by layer goes off, while width by layer goes on in
  // the same match.
  EXPECT_EQ(GetConfiguration()->ByLayerColor, 0);

  // A text line gives its text settings.
  m_harness.TypeCommand(QStringLiteral("MH"));
  // The text starts at (2, 8) with characters of 2.5, so this point, half a unit right and one
  // unit up, falls on its first letter.
  m_harness.Click({2.5, 9.0});
  EXPECT_TRUE(Said(QStringLiteral("Text Matched"))) << m_harness.Prompts().join(u'|').toStdString();
  EXPECT_DOUBLE_EQ(GetConfiguration()->TextSettingsRecord.CharSize.cy, 2.5);

  // A miss ends the command and changes nothing.
  m_harness.Document().SetCurrentColor(RGB(1, 2, 3));
  m_harness.TypeCommand(QStringLiteral("MH"));
  // The line ends at x 8 and the short text starts at x 2, so both lie well to the left of this
  // point.
  m_harness.Click({15.0, 13.0});
  EXPECT_EQ(m_harness.Processor().GetCurrentCommand(), nullptr);
  EXPECT_EQ(m_harness.Document().GetCurrentColor(), RGB(1, 2, 3));
}

TEST_F(MatchParamCommandTest, FOnAnEmptyLineTogglesTheSelectionFilter) {
  m_harness.TypeCommand(QStringLiteral("MH"));
  CCommand* command = m_harness.Processor().GetCurrentCommand();
  ASSERT_NE(command, nullptr);
  EXPECT_EQ(command->GetOptionLine(), QStringLiteral(" use.[F]ilter.when.picking.object(off)"));
  // OnChar is called directly to check its return value too: true means that the command took the
  // letter. Upper and lower case must do the same, so the second call brings the mode back to 0.
  EXPECT_TRUE(command->OnChar('F'));
  EXPECT_EQ(GetConfiguration()->FilterMode, 1);
  EXPECT_TRUE(command->OnChar('f'));
  EXPECT_EQ(GetConfiguration()->FilterMode, 0);
  m_harness.Processor().CancelCommand();
  m_harness.ProcessEvents();
}

TEST_F(MatchParamCommandTest, ALinearDimensionAndALeaderMakeTheirSettingsCurrent) {
  m_harness.Set(&CConfiguration::UseCurrentLayerForDims, 0);
  CTemp::Saver<DimSettings> dims(&GetConfiguration()->DimSettingsRecord);
  auto dimension = std::make_unique<CLinDim>();
  // Only one field is changed in a copy of the dimension's own settings. The rest stay as a new
  // dimension has them.
  DimSettings dimSettings = dimension->GetDimSettings();
  dimSettings.DimDecimalValue = 5;
  dimension->SetDimSettings(dimSettings);
  dimension->SetVertex(0, CFPoint(10.0, 2.0));
  dimension->SetVertex(1, CFPoint(16.0, 2.0));
  dimension->SetVertex(2, CFPoint(13.0, 4.0));
  dimension->SetWidth(4);
  m_harness.Objects().Add(std::move(dimension));
  auto leader = std::make_unique<CLeader>();
  DimSettings leaderSettings = leader->GetDimSettings();
  leaderSettings.LeaderEntityOption = 1;
  leader->SetDimSettings(leaderSettings);
  // The last two points make a level segment from (12, 12) to (16, 12). The pick at (14, 12) is
  // its middle.
  for (const CFPoint& p : {CFPoint(10.0, 11.0), CFPoint(12.0, 12.0), CFPoint(16.0, 12.0)})
    leader->AddVertex(p);
  leader->SetWidth(2);
  m_harness.Objects().Add(std::move(leader));
  m_harness.Document().InvalidateExtents();

  // The rows depend on their order, because the current settings carry over. The dimension brings
  // 5 decimals and leaves the leader option at 0; after the leader the option is 1 and the
  // decimals are still 5.
  const struct {
    CFPoint pick;
    const char* report;
    int width;
    int decimals;
    int leaderOption;
  } cases[] = {
      {{13.0, 4.0}, "Linear Dimen Matched", 4, 5, 0},
      {{14.0, 12.0}, "Leader Matched", 2, 5, 1},
  };
  // Both start values differ from what the matches should bring (2 against 5, 0 against 1), so a
  // match that copied nothing would fail.
  GetConfiguration()->DimSettingsRecord.DimDecimalValue = 2;
  GetConfiguration()->DimSettingsRecord.LeaderEntityOption = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.report);
    m_harness.TypeCommand(QStringLiteral("MH"));
    m_harness.Click(c.pick);
    EXPECT_TRUE(Said(QLatin1String(c.report))) << m_harness.Prompts().join(u'|').toStdString();
    EXPECT_EQ(m_harness.Document().GetCurrentWidth(), c.width);
    EXPECT_EQ(GetConfiguration()->DimSettingsRecord.DimDecimalValue, c.decimals);
    EXPECT_EQ(GetConfiguration()->DimSettingsRecord.LeaderEntityOption, c.leaderOption);
  }
}

TEST_F(MatchParamCommandTest, WithTheFilterOnThePickTakesOnlyWhatItAccepts) {
  m_harness.Set(&CConfiguration::FilterEntity, 0);
  m_harness.Set(&CConfiguration::FilterColor, -1);
  m_harness.Set(&CConfiguration::FilterLayer, 3);
  m_harness.TypeCommand(QStringLiteral("MH"));
  m_harness.Type(QStringLiteral("F"));
  EXPECT_EQ(GetConfiguration()->FilterMode, 1);
  EXPECT_EQ(m_harness.Processor().GetCurrentCommand()->GetOptionLine(),
            QStringLiteral(" use.[F]ilter.when.picking.object(ON)"));
  // No entity filter command to post: the user is told what applies.
  EXPECT_TRUE(
      Said(QStringLiteral("[The pick takes only objects the filter settings accept (All Settings, AQ)]")))
      << m_harness.Prompts().join(u'|').toStdString();
  m_harness.Document().SetCurrentColor(RGB(1, 2, 3));
  // The first test hits the line with this same point, so here the miss comes from the filter and
  // not from the position.
  m_harness.Click({5.0, 2.0});  // the line of layer 6 is filtered out
  EXPECT_EQ(m_harness.Processor().GetCurrentCommand(), nullptr);
  EXPECT_EQ(m_harness.Document().GetCurrentColor(), RGB(1, 2, 3));
  EXPECT_EQ(GetConfiguration()->FilterMode, 0) << "the filter served one pick";
}

TEST_F(MatchParamCommandTest, AViewportGivesTheObjectItShowsThere) {
  CDrawObjectArray none;
  const int layout = m_harness.Document().AddStoredLayout(QStringLiteral("Sheet"), QString(), none, false);
  // The switch comes before the viewport is added, so that the viewport goes onto the sheet while
  // the line stays in the model.
  m_harness.Document().SwitchDrawingTab(0, layout);
  // The model line y = 2 from x 2 to 8 shows at paper y 10 in this viewport.
  auto viewport = std::make_unique<CViewport>(RGB(0, 0, 0), 0, 0, 0);
  viewport->SetBorderRect(CFPoint(1.0, 1.0), CFPoint(19.0, 14.0));
  viewport->SetScale(1.0);
  // The border's centre is (10, 7.5) and shows model point (5, -0.5) at scale 1. Model (5, 2) is
  // 2.5 above that and appears at paper (10, 10), the point clicked below; the line spans paper x
  // 7 to 13.
  viewport->SetViewCenter(CFPoint(5.0, -0.5));
  m_harness.Objects().Add(std::move(viewport));
  m_harness.Document().InvalidateExtents();
  m_harness.ShowWorld(CFRect(0.0, 0.0, 20.0, 15.0));
  m_harness.Document().SetCurrentColor(RGB(1, 2, 3));
  m_harness.TypeCommand(QStringLiteral("MH"));
  m_harness.Click({10.0, 10.0});
  EXPECT_EQ(m_harness.Document().GetCurrentColor(), kGreen) << m_harness.Prompts().join(u'|').toStdString();
  EXPECT_TRUE(m_harness.Prompts().join(u'|').contains(QLatin1String("Line Matched: ")));
}

}  // namespace match_param_command_test
