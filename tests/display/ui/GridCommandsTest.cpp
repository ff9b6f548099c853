// The grid, cursor and coordinate display commands through the program: each
// writes its settings, the view shows the new grid at once, grid snap is off
// only while the origin is picked, and "DC" switches the coordinate pane.
#include "app/ui/CVantroView.h"
#include "commands/CCommandProcessor.h"
#include "config/CConfiguration.h"
#include "config/Palette.h"
#include "display/ui/CoordinateDisplayCommand.h"
#include "display/ui/GridCommands.h"
#include "commands/CMacroProcessor.h"
#include "support/GeometryExpectations.h"
#include "support/ProgramHarness.h"
#include "util/RegistryValues.h"

#include <gtest/gtest.h>

namespace {

// Runs the GS, GO, CK, CU and DC commands with typed answers and clicks, then checks the global
// settings they write. The grid is also checked in the pixels of the view, and the coordinate
// modes in the text formatted for the pane. Tests with several rows share one program, so each row
// sets its starting values before it starts the command. The registry value named here decides
// whether the N key of DC has an effect, and the test that changes it puts it back.
const QString kShowSurveyKey = QStringLiteral("Tessaline\\Show Commands");

class GridCommandsTest : public ::testing::Test {
protected:
  // The unit and decimal settings fix how numbers are printed, so a grid size of 0.5 can be
  // expected as "0.50" in a prompt. The origin at zero and the 0.5 spacing put the starting grid
  // nodes on multiples of 0.5.
  GridCommandsTest() {
    m_h.Set(&Settings::Unit, 1);
    m_h.Set(&Settings::DecimalMode, 1);
    m_h.Set(&Settings::DecimalValue, 2);
    m_h.Set(&Settings::LeadingZeros, 1);
    m_h.Set(&Settings::GridOriginX, 0.0);
    m_h.Set(&Settings::GridOriginY, 0.0);
    m_h.Set(&Settings::GridSizeX, 0.5);
    m_h.Set(&Settings::GridSizeY, 0.5);
    m_h.Set(&Settings::CursorSize, 32);
    m_h.Set(&Settings::CursorColor, RGB(0, 255, 0));
    m_h.Set(&Settings::DisplayCoordMode, 1);
    m_h.Set(&Settings::DisplayCoordCartesian, 1);
    m_h.Set(&Settings::DisplayCoordNorthingEasting, 0);
    m_h.Set(&Settings::BasepointX, 0.0);
    m_h.Set(&Settings::BasepointY, 0.0);
    m_h.Set(&Settings::ManualEntryMode, 1);
  }
  bool Idle() { return m_h.Processor().IsIdle(); }
  // An empty text sends Enter alone, which accepts what the prompt offers. Pending events are
  // handled before returning, so a check may follow directly.
  void Enter(const QString& text) {
    m_h.Type(text + QLatin1Char('\r'));
    m_h.ProcessEvents();
  }
  static const Settings& S() { return *GetSettingValues(); }

  ProgramHarness m_h;
};

TEST_F(GridCommandsTest, GridSizeTakesXThenYAndRefusesValuesNotAboveZero) {
  struct Case {
    const char* name;
    QStringList answers;
    double x;
    double y;
  };
  // After a typed X, Enter at Y takes that X, so "2" and Enter give 2 by 2. In the last row -1 is
  // refused at X and 3 taken, then 0 and -2 are refused at Y and 4 taken.
  const Case cases[] = {
      {"one value makes a square grid", {"2", ""}, 2.0, 2.0},
      {"Enter twice keeps both", {"", ""}, 0.5, 0.5},
      {"both typed", {"1.5", "0.25"}, 1.5, 0.25},
      {"zero and negatives are asked again", {"-1", "3", "0", "-2", "4"}, 3.0, 4.0},
  };
  for (const Case& c : cases) {
    GetConfiguration()->SetGridSize(0.5, 0.5);
    m_h.TypeCommand(QStringLiteral("GS"));
    for (const QString& answer : c.answers) {
      // Checked before each answer: a command that took a refused value would end early and fail
      // here, before the leftover answers could start something else.
      ASSERT_FALSE(Idle()) << c.name;
      Enter(answer);
    }
    EXPECT_TRUE(Idle()) << c.name;
    EXPECT_DOUBLE_EQ(c.x, S().GridSizeX) << c.name;
    EXPECT_DOUBLE_EQ(c.y, S().GridSizeY) << c.name;
  }
  GetConfiguration()->SetGridSize(0.5, 0.5);
  // Built directly, not started through the processor: its prompt already shows the size set in
  // the line above.
  CGridSizeCommand prompt;
  EXPECT_TRUE(prompt.GetPrompt().startsWith(QStringLiteral("Enter X Grid size (0.50")))
      << qPrintable(prompt.GetPrompt());
}

TEST_F(GridCommandsTest, GridOriginIsPickedOffTheGridAndGridSnapComesBack) {
  // Snap is switched on first, so the 0 seen while GO runs is the command's doing and the 1
  // afterwards shows that it was given back.
  m_h.Set(&Settings::SnapToGrid, 1);
  m_h.TypeCommand(QStringLiteral("GO"));
  EXPECT_EQ(0, S().SnapToGrid);
  // The nearest node of the 0.5 grid is (3, 2.5), off by 0.14 and 0.22. The tolerance of 0.011
  // below is far smaller, so a snapped point would fail.
  m_h.Click(CFPoint(3.14, 2.72));  // between grid nodes: not pulled onto one
  m_h.ProcessEvents();
  EXPECT_TRUE(Idle());
  EXPECT_NEAR(3.14, S().GridOriginX, 0.011);
  EXPECT_NEAR(2.72, S().GridOriginY, 0.011);
  EXPECT_EQ(1, S().SnapToGrid);

  // Cancelled, the setting is back too; a typed origin is exact.
  m_h.TypeCommand(QStringLiteral("GO"));
  m_h.PressEscape();
  EXPECT_TRUE(Idle());
  EXPECT_EQ(1, S().SnapToGrid);
  m_h.TypeCommand(QStringLiteral("GO"));
  Enter(QStringLiteral("0.3,0.2"));
  EXPECT_DOUBLE_EQ(0.3, S().GridOriginX);
  EXPECT_DOUBLE_EQ(0.2, S().GridOriginY);
  EXPECT_EQ(1, S().SnapToGrid);
}

TEST_F(GridCommandsTest, TheViewDrawsTheNewGridAtOnce) {
  m_h.Set(&Settings::GridDisplay, 1);
  m_h.Set(&Settings::BackgroundColor, RGB(255, 255, 255));
  m_h.Set(&Settings::GridColor, RGB(255, 0, 0));
  m_h.ShowWorld(CFRect(0, 0, 20, 15));
  const QRgb grid = qRgb(255, 0, 0);
  // Reads the view's backing image at the client pixel of a world point, so the test sees what was
  // drawn and not just the settings.
  const auto pixel = [this](const CFPoint& p) {
    const POINT d = m_h.View().WorldToClient(p);
    return m_h.View().GetBackingImage().pixel(d.x, d.y);
  };
  m_h.TypeCommand(QStringLiteral("GO"));
  Enter(QStringLiteral("0.3,0.2"));
  m_h.TypeCommand(QStringLiteral("GS"));
  Enter(QStringLiteral("2"));
  Enter(QString());
  m_h.ProcessEvents();
  // New nodes lie at 0.3 + 2m, 0.2 + 2n. For i = 1 the first point is (2.3, 2.2), a new node, and
  // the second is (2.5, 1.5), a node of the old 0.5 grid only. The i % 5 keeps y at 8.2 or less,
  // inside the 15 units shown.
  for (int i = 1; i < 9; ++i) {
    EXPECT_EQ(grid, pixel(CFPoint(0.3 + 2 * i, 0.2 + 2 * (i % 5)))) << i;  // a node of the new grid
    EXPECT_NE(grid, pixel(CFPoint(0.5 + 2 * i, 0.5 + i))) << i;            // an old node only
  }
}

TEST_F(GridCommandsTest, CursorColourAndSizeAreSetByTypedValues) {
  m_h.TypeCommand(QStringLiteral("CK"));
  EXPECT_TRUE(m_h.Processor().GetCurrentCommand()->GetPrompt().startsWith(
      QStringLiteral("Enter Cursor Color ( %1 ) > ")
          .arg(GetConfiguration()->FindColorIndex(RGB(0, 255, 0)))));
  // Cleared here so that the modified flag found after the entry can only come from the colour
  // just set.
  GetConfiguration()->SetModifiedFlag(0);
  Enter(QStringLiteral("12"));
  EXPECT_TRUE(Idle());
  EXPECT_EQ(ColorIndexToRGB(12), S().CursorColor);
  // $VAL is the colour number, and the configuration is to be saved.
  EXPECT_EQ(12.0, GetMacroProcessor().LastValue());
  EXPECT_TRUE(GetConfiguration()->IsModified());
  m_h.TypeCommand(QStringLiteral("CK"));
  Enter(QString());  // Enter keeps it
  EXPECT_EQ(ColorIndexToRGB(12), S().CursorColor);

  m_h.TypeCommand(QStringLiteral("CU"));
  EXPECT_EQ(QStringLiteral("Enter Cursor Size ( 32 ) > "), m_h.Processor().GetCurrentCommand()->GetPrompt());
  Enter(QStringLiteral("20"));
  EXPECT_TRUE(Idle());
  EXPECT_EQ(20, S().CursorSize);
  EXPECT_EQ(20.0, GetMacroProcessor().LastValue());
  m_h.TypeCommand(QStringLiteral("CU"));
  m_h.PressEscape();
  EXPECT_TRUE(Idle());
  EXPECT_EQ(20, S().CursorSize);
}

TEST_F(GridCommandsTest, CoordinateDisplayKeysSetTheModesAndThePaneFollows) {
  struct Case {
    const char* keys;
    bool survey;  // the survey commands are shown
    int startMode;
    int startCartesian;
    int startNorthing;
    int mode;
    int cartesian;
    int northing;
    int manual;
    const char* paneStart;
  };
  // Modes are 0 relative, 1 absolute and 2 basepoint. After M the next letter sets the manual
  // entry mode instead, so "MB" leaves the display mode at 1 and makes manual 2. In "RC" the R
  // sets mode 0 and the C turns polar back to cartesian.
  const Case cases[] = {
      {"R", false, 1, 1, 0, 0, 1, 0, 1, "dX "},
      {"B", false, 1, 1, 0, 2, 1, 0, 1, "bX "},
      {"A", false, 0, 1, 0, 1, 1, 0, 1, "X "},
      {"C", false, 1, 1, 0, 1, 0, 0, 1, "  "},  // polar, absolute: no marker letter
      {"RC", false, 1, 0, 0, 0, 1, 0, 1, "dX "},
      {"MB", false, 1, 1, 0, 1, 1, 0, 2, "X "},
      {"MR", false, 1, 1, 0, 1, 1, 0, 0, "X "},
      {"N", false, 0, 0, 0, 0, 0, 0, 1, "r "},  // needs the survey commands
      {"N", true, 0, 0, 0, 1, 1, 1, 1, "N "},   // on: absolute cartesian too
      {"N", true, 0, 0, 1, 0, 0, 0, 1, "r "},   // off: mode and style stay
  };
  // Kept and written back after the loop, because the rows overwrite this registry value.
  const int surveyShown = ReadRegKeyInt(kShowSurveyKey);
  for (const Case& c : cases) {
    WriteRegKeyInt(kShowSurveyKey, c.survey ? 1 : 0);
    GetConfiguration()->DisplayCoordMode = c.startMode;
    GetConfiguration()->DisplayCoordCartesian = c.startCartesian;
    GetConfiguration()->DisplayCoordNorthingEasting = c.startNorthing;
    GetConfiguration()->ManualEntryMode = 1;
    m_h.TypeCommand(QStringLiteral("DC"));
    m_h.Type(QString::fromLatin1(c.keys));
    EXPECT_FALSE(Idle()) << c.keys;
    m_h.Type(QStringLiteral("\r"));
    m_h.ProcessEvents();
    EXPECT_TRUE(Idle()) << c.keys;
    EXPECT_EQ(c.mode, S().DisplayCoordMode) << c.keys << c.survey;
    EXPECT_EQ(c.cartesian, S().DisplayCoordCartesian) << c.keys << c.survey;
    EXPECT_EQ(c.northing, S().DisplayCoordNorthingEasting) << c.keys << c.survey;
    EXPECT_EQ(c.manual, S().ManualEntryMode) << c.keys;
    const QString pane = GetConfiguration()->FormatCoordinateDisplay(CFPoint(3, 4));
    EXPECT_TRUE(pane.startsWith(QLatin1String(c.paneStart))) << c.keys << c.survey << " " << qPrintable(pane);
  }
  WriteRegKeyInt(kShowSurveyKey, surveyShown);
}

TEST_F(GridCommandsTest, CoordinateDisplayPromptsAndManualModeReport) {
  m_h.Set(&Settings::ManualEntryMode, 2);
  m_h.TypeCommand(QStringLiteral("DC"));
  // The concrete type is needed for IsInManualEntryStep. The pointer is used only while DC runs,
  // up to the Escape at the end.
  auto* dc = dynamic_cast<CDisplayCoordsCommand*>(m_h.Processor().GetCurrentCommand());
  ASSERT_NE(nullptr, dc);
  EXPECT_EQ(QStringLiteral("_[C]oordinates(x,y)  [A]bsolute(ON)  [R]elative(off)  [B]asepoint(off)  "
                           "[M]anual.entry.mode(BAS) > "),
            dc->GetPrompt());
  m_h.Type(QStringLiteral("M"));
  EXPECT_EQ(QStringLiteral("_[A]bsolute   [R]elative   {_[B]asepoint_}    >"), dc->GetPrompt());
  // Zeroed so that the 3.0 below must come from the Enter. Basepoint is stored as 2 but reported
  // as 3, while absolute is 1 in both.
  GetMacroProcessor().SetValueInt(0);
  m_h.Type(QStringLiteral("\r"));  // Enter keeps the mode and reports it
  EXPECT_EQ(3.0, GetMacroProcessor().LastValue());
  EXPECT_FALSE(dc->IsInManualEntryStep());
  m_h.Type(QStringLiteral("MA"));
  EXPECT_EQ(1, S().ManualEntryMode);
  EXPECT_EQ(1.0, GetMacroProcessor().LastValue());
  // MA has returned to the top level, so this C switches the coordinate style and is not read as a
  // manual entry letter.
  m_h.Type(QStringLiteral("C"));
  EXPECT_TRUE(dc->GetPrompt().startsWith(QStringLiteral("_[C]oordinates(polar)")));
  m_h.PressEscape();
  m_h.ProcessEvents();
  EXPECT_TRUE(Idle());
}

}  // namespace
