// The display ("DI") and fast display ("FA") settings commands through the
// program: letters toggle at once, value steps take their value or refuse it
// with a message and change nothing, Enter and Escape back out one level,
// and the screen calibration sets the resolution from a ruler's length.
#include "commands/CCommandProcessor.h"
#include "commands/NameListDialogs.h"
#include "commands/PickListDialogs.h"
#include "commands/PromptBarSink.h"
#include "config/CConfiguration.h"
#include "config/Palette.h"
#include "display/ui/DisplaySettingsCommands.h"
#include "platform/MessageBoxService.h"
#include "support/ProgramHarness.h"

#include <QScopeGuard>

#include <gtest/gtest.h>

namespace {

// Types letters and values into a real program and compares what the DI and FA commands leave in
// the global configuration, in their prompts and in the message boxes. A typed string goes through
// the harness to the command processor, the running command writes its settings, and the helpers
// read both back. The constructor sets every compared setting to a known start first, so a test
// may state exact texts and values. Letters typed so far mark the depth inside a command: a value
// or Escape takes one off, and with none left Escape ends the command.
class DisplaySettingsTest : public ::testing::Test {
protected:
  // The texts expected by the tests spell these values out: RGB(255, 255, 0) appears as colour 14,
  // RGB(0, 255, 0) as 10 and a ScreenDPI of 96.0 as "96". A value changed here has to be changed
  // in those strings too, and in the places where a test puts a setting back by hand.
  DisplaySettingsTest() {
    m_h.Set(&Settings::BackgroundColor, RGB(0, 0, 0));
    m_h.Set(&Settings::RubberbandColor, RGB(255, 255, 0));
    m_h.Set(&Settings::GridColor, RGB(255, 255, 0));
    m_h.Set(&Settings::CursorColor, RGB(0, 255, 0));
    m_h.Set(&Settings::CursorSize, 32);
    m_h.Set(&Settings::CursorRotate, 0);
    m_h.Set(&Settings::TandemCursor, 1);
    m_h.Set(&Settings::PromptCursor, 0);
    m_h.Set(&Settings::ScreenDPI, 96.0);
    m_h.Set(&Settings::Highlight, 1);
    m_h.Set(&Settings::HighlightColor, RGB(255, 255, 0));
    m_h.Set(&Settings::Dither, 0);
    m_h.Set(&Settings::DitherLtypeIndex, 9);
    m_h.Set(&Settings::PointSize, 8);
    m_h.Set(&Settings::MenuTips, 1);
    m_h.Set(&Settings::MenuFont, QStringLiteral("Terminal"));
    m_h.Set(&Settings::MenuFontSize, 5);
    m_h.Set(&Settings::MenuBackgroundColor, RGB(0, 0, 0));
    m_h.Set(&Settings::MenuTextColor, RGB(0, 255, 0));
    m_h.Set(&Settings::PromptFont, QStringLiteral("System Default"));
    m_h.Set(&Settings::PromptFontSize, 5);
    m_h.Set(&Settings::PromptHighlightColor, RGB(255, 0, 0));
    m_h.Set(&Settings::DarkerPromptBackground, 0);
    m_h.Set(&Settings::FastText, 0);
    m_h.Set(&Settings::FastTextThreshold, 4.0);
    m_h.Set(&Settings::FastCurve, 0);
    m_h.Set(&Settings::DisableLT, 0);
    m_h.Set(&Settings::DisableLW, 0);
    m_h.Set(&Settings::DisableImage, 0);
    m_h.Set(&Settings::FillDisplay, 1);
    m_h.Set(&Settings::HatchDisplay, 1);
    m_h.Set(&Settings::FilledFontDisplay, 1);
    m_h.Set(&Settings::UpdateLayer, 1);
  }
  static const CConfiguration& C() { return *GetConfiguration(); }
  CCommand* Running() { return m_h.Processor().GetCurrentCommand(); }
  QString Letters() { return Running() ? Running()->GetPendingOptionLetters() : QStringLiteral("<none>"); }
  bool Idle() { return m_h.Processor().IsIdle(); }

  tv::ScriptedMessageBoxService m_boxes;
  // Members are built in this order and destroyed in reverse: the scope refers to m_boxes, and the
  // harness comes last so that the program lives entirely within the lifetime of both.
  tv::MessageBoxServiceScope m_boxScope{m_boxes};
  ProgramHarness m_h;
};

TEST_F(DisplaySettingsTest, TopLevelTextsWithTheDefaults) {
  m_h.TypeCommand(QStringLiteral("DI"));
  ASSERT_NE(Running(), nullptr);
  EXPECT_EQ(Running()->GetTitle(),
            QStringLiteral("Display Settings  --  [B]ackground.clr(0)  rubberban[D].clr(14)  [G]rid.clr(14) "));
  EXPECT_EQ(Running()->GetPrompt(),
            QStringLiteral("_  Cursor_:[C]olor(10) :si[Z]e(32) :[R]otate(off) :[T]andem(ON) :[P]rompt(off)  [S]creen.DPI(96)"));
  EXPECT_EQ(Running()->GetOptionLine(),
            QStringLiteral("[RET]=accept  [H]ighlight(color)  p[O]int.size(8)  [M]enu.tips(ON)  [F]onts(Terminal/System.Default)"));
  EXPECT_FALSE(Running()->IsWaitingForValue());
  m_h.Type(QStringLiteral("H"));
  EXPECT_EQ(Running()->GetTitle(), QStringLiteral("Display Settings : Highlight selection options"));
  EXPECT_EQ(Running()->GetPrompt(),
            QStringLiteral("_[H]ighlight.selection(ON)  [C]olor(14)  [D]ither(off)  dither-[L]inetype(9)"));
  m_h.Type(QStringLiteral("C"));
  EXPECT_TRUE(Running()->IsWaitingForValue());
  EXPECT_EQ(Running()->GetPrompt(), QStringLiteral("Enter Highlight selection color ( 14 ) > "));
  // The first Escape leaves the colour entry (HC to H), the second leaves the highlight level, and
  // the third, below, ends the command.
  m_h.PressEscape();
  m_h.PressEscape();
  EXPECT_EQ(Letters(), QString());
  m_h.PressEscape();
  EXPECT_TRUE(Idle());
}

TEST_F(DisplaySettingsTest, TogglesFlipAtOnceAndThePromptCursorIsWrittenAtTheEnd) {
  m_h.TypeCommand(QStringLiteral("DI"));
  // Four letters fit in one string because a toggle adds nothing to the pending letters, so each
  // next letter is again read at the top level.
  m_h.Type(QStringLiteral("TMRP"));
  EXPECT_EQ(C().TandemCursor, 0);
  EXPECT_EQ(C().MenuTips, 0);
  EXPECT_EQ(C().CursorRotate, 1);
  EXPECT_EQ(C().PromptCursor, 0);  // kept by the command until it ends
  EXPECT_EQ(Letters(), QString());
  m_h.Type(QStringLiteral("Q"));  // names nothing
  EXPECT_EQ(Letters(), QString());
  // The first H opens the highlight level, the second is read inside it and turns Highlight from 1
  // to 0.
  m_h.Type(QStringLiteral("HH"));
  EXPECT_EQ(C().Highlight, 0);
  // Turning dither on also brings Highlight back to 1, which the HH before had switched off. The
  // level stays open, so the pending letter is still H.
  m_h.Type(QStringLiteral("D"));
  EXPECT_EQ(C().Dither, 1);
  EXPECT_EQ(C().Highlight, 1);
  EXPECT_EQ(Letters(), QStringLiteral("H"));
  m_h.Type(QStringLiteral("\r"));
  EXPECT_EQ(Letters(), QString());
  // Enter at the top level ends the command, and only now does the P typed at the start reach the
  // configuration.
  m_h.Type(QStringLiteral("\r"));
  EXPECT_TRUE(Idle());
  EXPECT_EQ(C().PromptCursor, 1);
}

// Value steps: (letters, typed value, what must hold afterwards).
TEST_F(DisplaySettingsTest, ValueStepsTakeOrRefuseTheirValues) {
  struct Case {
    const char* name;
    QString letters;
    QString value;
    // Called after the value has been entered; it reads the configuration at that moment, not when
    // the table is built.
    std::function<bool()> holds;
    // Set only where a message box must appear. The other rows, including those whose value is not
    // taken, must show none.
    bool box = false;
  };
  // Out-of-range values are not all treated alike. Rubber band colours 0 and 15 are refused with a
  // box, colour 300 and cursor size 0 leave the old value without one, and font sizes are brought
  // into range: 14 becomes 10 and 0 becomes 1. A dither linetype of 12 ends as 9, and entering a
  // linetype turns Dither on as well.
  const Case cases[] = {
      {"background", "B", "7", [] { return C().BackgroundColor == ColorIndexToRGB(7); }},
      {"cursor colour", "C", "12", [] { return C().CursorColor == ColorIndexToRGB(12); }},
      {"grid colour", "G", "3", [] { return C().GridColor == ColorIndexToRGB(3); }},
      {"rubber band", "D", "5", [] { return C().RubberbandColor == ColorIndexToRGB(5); }},
      {"rubber band 15 refused", "D", "15", [] { return C().RubberbandColor == RGB(255, 255, 0); }, true},
      {"rubber band 0 refused", "D", "0", [] { return C().RubberbandColor == RGB(255, 255, 0); }, true},
      {"colour beyond the palette", "B", "300", [] { return C().BackgroundColor == RGB(0, 0, 0); }},
      {"letters for a colour", "G", "abc", [] { return C().GridColor == RGB(255, 255, 0); }},
      {"cursor size", "Z", "50", [] { return C().CursorSize == 50; }},
      {"cursor size 0 refused", "Z", "0", [] { return C().CursorSize == 32; }},
      {"point size", "O", "12", [] { return C().PointSize == 12; }},
      {"Enter keeps", "O", "", [] { return C().PointSize == 8; }},
      {"highlight colour", "HC", "4",
       [] { return C().HighlightColor == ColorIndexToRGB(4) && C().Highlight == 1 && C().Dither == 0; }},
      {"dither linetype limited", "HL", "12", [] { return C().DitherLtypeIndex == 9 && C().Dither == 1; }},
      {"dither linetype", "HL", "3", [] { return C().DitherLtypeIndex == 3 && C().Dither == 1; }},
      {"menu font", "FF", "Courier", [] { return C().MenuFont == QLatin1String("Courier"); }},
      {"menu font size above 10", "FZ", "14", [] { return C().MenuFontSize == 10; }},
      {"prompt font size below 1", "FS", "0", [] { return C().PromptFontSize == 1; }},
      {"menu background", "FB", "2", [] { return C().MenuBackgroundColor == ColorIndexToRGB(2); }},
      {"menu text", "FT", "9", [] { return C().MenuTextColor == ColorIndexToRGB(9); }},
      {"prompt font", "FO", "Mono Sans", [] { return C().PromptFont == QLatin1String("Mono Sans"); }},
      {"prompt highlight", "FH", "11", [] { return C().PromptHighlightColor == ColorIndexToRGB(11); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramHarness& program = m_h;
    // The box service lives as long as the fixture, so without this a refusal in an earlier row
    // would be counted again here.
    m_boxes.ClearShown();
    program.TypeCommand(QStringLiteral("DI"));
    program.Type(c.letters);
    ASSERT_NE(Running(), nullptr);
    EXPECT_TRUE(Running()->IsWaitingForValue());
    // With an empty value this sends Enter alone, which is how the "Enter keeps" row works.
    program.Type(c.value + QLatin1Char('\r'));
    EXPECT_TRUE(c.holds());
    EXPECT_EQ(m_boxes.Shown().size(), c.box ? 1u : 0u);
    // One letter backed out, whatever the value was.
    EXPECT_EQ(Letters(), c.letters.left(c.letters.size() - 1));
    // Two-letter rows need both: after HC the command stands at H, so one Escape leaves the level
    // and the next ends it. One-letter rows are done after the first, and the second must leave
    // the idle program idle.
    program.PressEscape();
    program.PressEscape();
    EXPECT_TRUE(Idle());
    // Put back what the case changed, for the next one.
    CConfiguration& w = *GetConfiguration();
    // Rows share one program, so a setting that another row compares with its start goes back
    // here. "Rubber band 15 refused" expects RGB(255, 255, 0), which holds only because the 5 of
    // the row before is undone.
    w.BackgroundColor = RGB(0, 0, 0);
    SetCursorSize(w, 32);
    w.PointSize = 8;
    w.GridColor = w.RubberbandColor = RGB(255, 255, 0);
    w.Dither = 0;
    w.DitherLtypeIndex = 9;
  }
}

// The prompt and menu steps have the processor's prompt bars take their
// settings again; the other steps leave the bars alone.
TEST_F(DisplaySettingsTest, PromptAndMenuStepsRestyleThePromptBars) {
  // Counts the calls and does nothing else, so the test sees how often a step asks for new
  // settings without real bars.
  struct CountingBars : PromptBarSink {
    void ApplyPromptBarSettings() override { ++applied; }
    int applied = 0;
  } bars;
  m_h.Processor().SetPromptBarSink(&bars);
  // Declared after bars and therefore run before bars is destroyed, also when an assertion leaves
  // the test early. Otherwise the processor would keep a pointer to a dead local object.
  const auto restore = qScopeGuard([this] { m_h.Processor().SetPromptBarSink(nullptr); });
  m_h.TypeCommand(QStringLiteral("DI"));
  m_h.Type(QStringLiteral("T"));
  m_h.Type(QStringLiteral("B"));
  m_h.Type(QStringLiteral("7\r"));
  EXPECT_EQ(bars.applied, 0);
  // F opens the fonts level and D toggles inside it; the pair must cause exactly one call.
  m_h.Type(QStringLiteral("FD"));
  EXPECT_EQ(C().DarkerPromptBackground, 1);
  EXPECT_EQ(bars.applied, 1);
  // The fonts level is still open, so S alone reaches the prompt font size that takes "FS" from
  // the top level.
  m_h.Type(QStringLiteral("S"));
  m_h.Type(QStringLiteral("7\r"));
  EXPECT_EQ(C().PromptFontSize, 7);
  EXPECT_EQ(bars.applied, 2);
  m_h.PressEscape();
  m_h.PressEscape();
  EXPECT_TRUE(Idle());
  EXPECT_EQ(bars.applied, 2);
}

// The fonts letter has the processor's prompt bars show their font dialog;
// Escape has them close it.
TEST_F(DisplaySettingsTest, TheFontsLetterOpensThePromptBarsFontDialog) {
  struct DialogBars : PromptBarSink {
    void ShowFontDialog() override { ++shown; }
    void CloseFontDialog() override { ++closed; }
    int shown = 0;
    int closed = 0;
  } bars;
  m_h.Processor().SetPromptBarSink(&bars);
  const auto restore = qScopeGuard([this] { m_h.Processor().SetPromptBarSink(nullptr); });
  m_h.TypeCommand(QStringLiteral("DI"));
  m_h.Type(QStringLiteral("T"));
  EXPECT_EQ(bars.shown, 0);
  m_h.Type(QStringLiteral("F"));
  EXPECT_EQ(bars.shown, 1);
  EXPECT_EQ(bars.closed, 0);
  // This Escape leaves the fonts level and closes the dialog; the next one ends the command.
  m_h.PressEscape();
  EXPECT_EQ(bars.closed, 1);
  m_h.PressEscape();
  EXPECT_TRUE(Idle());
  EXPECT_EQ(bars.shown, 1);
}

TEST_F(DisplaySettingsTest, TabTurnsTheOpenPickListAndKeepsTheValueStep) {
  struct Case {
    const char* name;
    QString letters;
    int kind;
  };
  const Case cases[] = {
      {"background colour list", "B", CommandListDialogs::kColor},
      {"dither linetype list", "HL", CommandListDialogs::kLinetype},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_h.TypeCommand(QStringLiteral("DI"));
    m_h.Type(c.letters);
    ASSERT_NE(Running(), nullptr);
    // The pointer is kept across both TAB presses, so the checks below look at the same list
    // object, not at one opened anew.
    CNameListDialog* list = Running()->ListDialogs().GetListDialog(c.kind);
    ASSERT_NE(list, nullptr) << "the value step opens its pick list";
    // Only the change is tested: the mode is compared with its own start, so either starting mode
    // will do.
    const bool mode = list->GetMode();
    m_h.Type(QStringLiteral("\t"));
    ASSERT_NE(Running(), nullptr);
    EXPECT_EQ(list->GetMode(), !mode) << "TAB turns the list";
    EXPECT_EQ(Letters(), c.letters) << "the value step still waits";
    m_h.Type(QStringLiteral("\t"));
    EXPECT_EQ(list->GetMode(), mode);
    // The rows stand at different depths, B one letter deep and HL two, so Escape is repeated
    // until the command has ended.
    while (!Idle())
      m_h.PressEscape();
  }
  EXPECT_EQ(C().BackgroundColor, RGB(0, 0, 0));
  EXPECT_EQ(C().DitherLtypeIndex, 9);
}

TEST_F(DisplaySettingsTest, ScreenCalibrationFromTheRulersLength) {
  struct Case {
    const char* name;
    QString typed;
    double dpi;
  };
  // The expected values follow 96 * 6 / length: 3 gives 192 and 6 gives 96. A refused entry brings
  // back the 120 that was set before the command.
  const Case cases[] = {
      {"three inches: twice as dense", "3", 192.0},
      {"the right length", "6", 96.0},
      {"Enter takes six inches", "", 96.0},
      {"nought refused", "0", 120.0},
      {"letters refused", "abc", 120.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // 120 differs from the 96 used while measuring, so a restored resolution can be told from one
    // that was merely left at the measuring value.
    GetConfiguration()->ScreenDPI = 120.0;
    m_h.TypeCommand(QStringLiteral("DI"));
    m_h.Type(QStringLiteral("S"));
    // S changes both settings for the time of the measurement. The cursor size must return to 32
    // whatever is typed, while the resolution returns only if the entry is refused.
    EXPECT_EQ(C().CursorSize, 288);
    EXPECT_DOUBLE_EQ(C().ScreenDPI, 96.0);
    EXPECT_TRUE(Running()->GetPrompt().startsWith(QStringLiteral("Measure the [Horizontal] crosshair")));
    m_h.Type(c.typed + QLatin1Char('\r'));
    EXPECT_EQ(C().CursorSize, 32);
    EXPECT_DOUBLE_EQ(C().ScreenDPI, c.dpi);
    EXPECT_EQ(Letters(), QString());
    m_h.PressEscape();
    EXPECT_TRUE(Idle());
  }
  // Escape during the measurement puts both back.
  GetConfiguration()->ScreenDPI = 120.0;
  m_h.TypeCommand(QStringLiteral("DI"));
  m_h.Type(QStringLiteral("S"));
  m_h.PressEscape();
  EXPECT_EQ(C().CursorSize, 32);
  EXPECT_DOUBLE_EQ(C().ScreenDPI, 120.0);
  EXPECT_EQ(Letters(), QString());
  m_h.PressEscape();
  GetConfiguration()->ScreenDPI = 96.0;
}

TEST_F(DisplaySettingsTest, FastSettingsToggleEachFlagAndTakeTheThreshold) {
  m_h.TypeCommand(QStringLiteral("FA"));
  ASSERT_NE(Running(), nullptr);
  EXPECT_EQ(Running()->GetTitle(), QStringLiteral("Fast Properties"));
  EXPECT_EQ(Running()->GetPrompt(),
            QStringLiteral("_fast.[T]ext(off)  th[R]eshold(4.0px)  fast.[C]urve(off)  [D]isable.line.type(off)  "
                           "disable.line.[W]idth(off)  disable.[I]mages(off)"));
  EXPECT_EQ(Running()->GetOptionLine(),
            QStringLiteral("[RET]=accept  display.[F]ills(ON)  display.[H]atches(ON)  filled.f[O]nts(ON)  [L]ayer.update(ON)"));
  // All nine flags flip in one go: the five that start at 0 become 1 and the four that start at 1
  // become 0.
  m_h.Type(QStringLiteral("TCDWIFHOL"));
  EXPECT_EQ(C().FastText, 1);
  EXPECT_EQ(C().FastCurve, 1);
  EXPECT_EQ(C().DisableLT, 1);
  EXPECT_EQ(C().DisableLW, 1);
  EXPECT_EQ(C().DisableImage, 1);
  EXPECT_EQ(C().FillDisplay, 0);
  EXPECT_EQ(C().HatchDisplay, 0);
  EXPECT_EQ(C().FilledFontDisplay, 0);
  EXPECT_EQ(C().UpdateLayer, 0);
  m_h.Type(QStringLiteral("T"));
  EXPECT_EQ(C().FastText, 0);

  const struct {
    QString typed;
    double threshold;
  } thresholds[] = {{"2.5", 2.5}, {"-3", 0.0}, {"abc", 0.0}, {"", 0.0}, {"7", 7.0}};
  for (const auto& t : thresholds) {
    SCOPED_TRACE(t.typed.toStdString());
    m_h.Type(QStringLiteral("R"));
    ASSERT_TRUE(Running()->IsWaitingForValue());
    EXPECT_TRUE(Running()->GetPrompt().startsWith(QStringLiteral("Enter Pixel Threshold for Fast Text (")));
    m_h.Type(t.typed + QLatin1Char('\r'));
    EXPECT_DOUBLE_EQ(C().FastTextThreshold, t.threshold);
    EXPECT_FALSE(Running()->IsWaitingForValue());
  }
  m_h.Type(QStringLiteral("\r"));
  EXPECT_TRUE(Idle());
}

}  // namespace
