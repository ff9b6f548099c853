// The macro debugger ("GG"): toggled open and shut; while open a macro types
// one parameter per step (the window's button or F8 in the drawing), the
// window and the prompt bars show the next parameter, the rest and the one
// typed last; closed, the macro runs on by itself; Escape stops it.
#include "macro/CDebugger.h"

#include "commands/CCommandProcessor.h"
#include "commands/PromptBarSink.h"
#include "config/CConfiguration.h"
#include "entities/CLine.h"
#include "commands/CMacroProcessor.h"
#include "macro/MacroText.h"
#include "platform/Registry.h"
#include "support/ProgramHarness.h"
#include "util/RegistryValues.h"
#include "util/UtilServices.h"

#include <QScopeGuard>

#include <gtest/gtest.h>

namespace macro_debugger_test {

class RecordingPromptBars : public PromptBarSink {
public:
  void SetPromptBarText(int kind, const QString& text) override { texts[kind - 1] = text; }
  QString texts[3];
};

class MacroDebuggerTest : public ::testing::Test {
protected:
  MacroDebuggerTest() {
    m_harness.Set(&CConfiguration::ManualEntryMode, 1);
    m_harness.Processor().SetPromptBarSink(&m_bars);
  }
  ~MacroDebuggerTest() override {
    CloseMacroDebugger();
    AbortMacroText();
    m_harness.ProcessEvents();
    m_harness.Processor().SetPromptBarSink(nullptr);
  }

  size_t LineCount() {
    size_t count = 0;
    for (const auto& object : m_harness.Objects())
      if (auto* line = dynamic_cast<CLine*>(object.get()); line && !line->IsErased())
        ++count;
    return count;
  }

  // The debugger's three rows as one line, for short comparisons.
  static QString Rows(const CDebugger& debugger) {
    return debugger.NextText() + u'|' + debugger.RestText() + u'|' + debugger.TypedText();
  }

  tv::Registry m_registry;
  tv::RegistryScope m_registryScope{m_registry};
  ProgramHarness m_harness;
  RecordingPromptBars m_bars;
};

TEST_F(MacroDebuggerTest, GGOpensAndClosesTheWindowAndTheDebuggingWithIt) {
  EXPECT_EQ(GetMacroDebugger(), nullptr);
  m_harness.TypeCommand(QStringLiteral("GG"));
  CDebugger* debugger = GetMacroDebugger();
  ASSERT_NE(debugger, nullptr);
  EXPECT_TRUE(debugger->isVisible());
  EXPECT_EQ(debugger->TemplateId(), 306);
  EXPECT_TRUE(GetMacroProcessor().IsDebugging());
  EXPECT_EQ(Rows(*debugger), QStringLiteral("No macro running||"));
  EXPECT_EQ(m_harness.Processor().GetCurrentCommand(), nullptr) << "GG is done at once";

  m_harness.TypeCommand(QStringLiteral("GG"));
  EXPECT_EQ(GetMacroDebugger(), nullptr);
  EXPECT_FALSE(GetMacroProcessor().IsDebugging());
  EXPECT_EQ(ReadRegString(CDebugger::kPlacementKey, QString(), QString()).count(u','), 3) << "the placement is kept";

  // Open again, then its close box: the same as GG.
  m_harness.TypeCommand(QStringLiteral("GG"));
  ASSERT_NE(GetMacroDebugger(), nullptr);
  GetMacroDebugger()->close();
  EXPECT_EQ(GetMacroDebugger(), nullptr);
  EXPECT_FALSE(GetMacroProcessor().IsDebugging());
  EXPECT_FALSE(StepMacroDebuggerIfOpen());
}

TEST_F(MacroDebuggerTest, EachStepTypesOneParameterAndTheWindowAndBarsTellWhatComesNext) {
  ASSERT_TRUE(ToggleMacroDebugger(nullptr));
  CDebugger& debugger = *GetMacroDebugger();
  RunMacroText(QStringLiteral("LI,0,0,10,10;ZA"));
  m_harness.ProcessEvents();
  ASSERT_TRUE(GetMacroProcessor().IsActive());
  EXPECT_EQ(m_harness.Processor().GetCurrentCommand(), nullptr) << "nothing typed before the first step";
  EXPECT_EQ(Rows(debugger), QStringLiteral("LI|0,0,10,10; ZA|"));
  EXPECT_EQ(m_bars.texts[0], QStringLiteral("Macro step [F8]: LI"));
  EXPECT_EQ(m_bars.texts[1], QStringLiteral("Then: 0,0,10,10; ZA"));
  EXPECT_EQ(m_bars.texts[2], QString());

  // Waiting is waiting: more turns of the event loop type nothing.
  m_harness.ProcessEvents(20);
  EXPECT_EQ(m_harness.Processor().GetCurrentCommand(), nullptr);

  debugger.Step();
  m_harness.ProcessEvents();
  ASSERT_NE(m_harness.Processor().GetCurrentCommand(), nullptr) << "LI runs";
  EXPECT_EQ(Rows(debugger), QStringLiteral("0|0,10,10; ZA|LI"));
  EXPECT_EQ(m_bars.texts[2], QStringLiteral("Typed: LI"));

  // F8 in the drawing steps too; four steps give the line's two points.
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(LineCount(), 0u) << i;
    m_harness.PressKey(Qt::Key_F8);
    m_harness.ProcessEvents();
  }
  EXPECT_EQ(LineCount(), 1u);
  EXPECT_EQ(Rows(debugger), QStringLiteral("ZA||10"));
  EXPECT_EQ(m_bars.texts[0], QStringLiteral("Macro step [F8]: ZA"));
  debugger.Step();
  m_harness.ProcessEvents();
  EXPECT_FALSE(GetMacroProcessor().IsActive());
  EXPECT_EQ(Rows(debugger), QStringLiteral("No macro running||ZA"));
  // A step with no macro does nothing, and the bars are the commands' again.
  debugger.Step();
  m_harness.ProcessEvents();
  EXPECT_FALSE(GetMacroProcessor().IsActive());
  EXPECT_NE(m_bars.texts[0], QStringLiteral("No macro running"));
}

TEST_F(MacroDebuggerTest, ClosingTheDebuggerLetsTheMacroRunOnAndEscapeStopsIt) {
  ASSERT_TRUE(ToggleMacroDebugger(nullptr));
  RunMacroText(QStringLiteral("LI,0,0,10,10,;LI,20,20,30,30,;"));
  m_harness.ProcessEvents();
  GetMacroDebugger()->Step();
  m_harness.ProcessEvents();
  ASSERT_TRUE(GetMacroProcessor().IsActive());
  GetMacroDebugger()->close();
  EXPECT_EQ(GetMacroDebugger(), nullptr);
  EXPECT_TRUE(m_harness.RunMacroToEnd());
  EXPECT_EQ(LineCount(), 2u) << "the rest ran by itself";
  m_harness.PressEscape();

  // Stepping again, Escape ends the macro and nothing more is typed.
  ASSERT_TRUE(ToggleMacroDebugger(nullptr));
  RunMacroText(QStringLiteral("LI,40,40,50,50,;"));
  m_harness.ProcessEvents();
  GetMacroDebugger()->Step();
  m_harness.ProcessEvents();
  m_harness.PressEscape();
  EXPECT_FALSE(GetMacroProcessor().IsActive());
  EXPECT_EQ(GetMacroDebugger()->NextText(), QStringLiteral("No macro running"));
  CloseMacroDebugger();
  m_harness.ProcessEvents(20);
  EXPECT_EQ(LineCount(), 2u);
}

}  // namespace macro_debugger_test
