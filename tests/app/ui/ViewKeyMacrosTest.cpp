// Key and button macros through the real key and mouse road of the view: each
// key with its modifiers runs the macro of its own table and types nothing,
// F1 stays help while it is kept for help, and the mouse, side and tablet
// buttons run theirs with the middle and right buttons swapped on request.
#include "support/ProgramHarness.h"

#include "app/ui/CVantroView.h"
#include "commands/CCommand.h"
#include "commands/CCommandProcessor.h"
#include "config/CConfiguration.h"
#include "config/TempSaver.h"
#include "commands/CMacroProcessor.h"
#include "macro/MacroText.h"
#include "platform/MessageBoxService.h"
#include "app/ui/DigitizerSession.h"
#include "settings/digitizer/DigitizerState.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

#include <QTest>

namespace {

class CMacroProbeCommand : public CCommand {
  DECLARE_SERIAL(CMacroProbeCommand)

public:
  bool Start() override { return true; }
};

int Starts(const ProgramHarness& harness, const char* code) {
  return int(harness.Log().count(QStringLiteral("!%1 Start").arg(QLatin1String(code))));
}

// The key tables and options of the program's configuration, put back after each test.
class ViewKeyMacros : public ::testing::Test {
protected:
  ViewKeyMacros() : m_config(*GetConfiguration()) {
    m_keys = m_config.FunctionKeyMacros;
    m_modifiers = m_config.ModifierKeyMacros;
    m_reserve = m_config.ReserveF1Help;
    m_swap = m_config.SwapB2B3;
    Clear();
  }
  ~ViewKeyMacros() override {
    m_config.FunctionKeyMacros = m_keys;
    m_config.ModifierKeyMacros = m_modifiers;
    m_config.ReserveF1Help = m_reserve;
    m_config.SwapB2B3 = m_swap;
  }
  void Clear() {
    m_config.FunctionKeyMacros.fill(QString());
    for (QStringList& table : m_config.ModifierKeyMacros)
      table.fill(QString());
  }
  static void Probe(ProgramHarness& harness) {
    harness.RegisterCommand(QStringLiteral("KPA"), 39901, RUNTIME_CLASS(CMacroProbeCommand));
    harness.RegisterCommand(QStringLiteral("KPB"), 39902, RUNTIME_CLASS(CMacroProbeCommand));
  }

  CConfiguration& m_config;

private:
  QStringList m_keys;
  std::array<QStringList, CConfiguration::kModifierTableCount> m_modifiers;
  bool m_reserve = true;
  bool m_swap = false;
};

}  // namespace

IMPLEMENT_SERIAL(CMacroProbeCommand, CCommand, 1, ClassCategory::plain);

TEST_F(ViewKeyMacros, EachKeyWithItsModifiersRunsTheMacroOfItsOwnTable) {
  struct Case {
    const char* assigned;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int runs;
  };
  const Qt::KeyboardModifiers none = Qt::NoModifier;
  const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
  const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
  const Qt::KeyboardModifiers alt = Qt::AltModifier;
  const Case cases[] = {
      {"f5", Qt::Key_F5, none, 1},
      {"shiftf5", Qt::Key_F5, shift, 1},
      {"shiftctrlf5", Qt::Key_F5, shift | ctrl, 1},
      {"shiftaltf5", Qt::Key_F5, shift | alt, 1},
      {"ctrlf5", Qt::Key_F5, ctrl, 1},
      {"altf12", Qt::Key_F12, alt, 1},
      {"ctrlq", Qt::Key_Q, ctrl, 1},
      {"altq", Qt::Key_Q, alt, 1},
      // Another table's key, another key, a combination without a table.
      {"ctrlf5", Qt::Key_F5, shift, 0},
      {"f6", Qt::Key_F5, none, 0},
      {"ctrlq", Qt::Key_Q, ctrl | alt, 0},
      {"shiftctrlf5", Qt::Key_F5, shift | ctrl | alt, 0},
  };
  for (const Case& item : cases) {
    SCOPED_TRACE(item.assigned);
    Clear();
    ASSERT_TRUE(m_config.AssignMacroKey(QString::fromLatin1(item.assigned), QStringLiteral("KPA")));
    ProgramHarness harness;
    Probe(harness);
    harness.PressKey(item.key, item.modifiers);
    harness.ProcessEvents();
    EXPECT_EQ(Starts(harness, "KPA"), item.runs);
    EXPECT_TRUE(harness.Processor().GetInputText().isEmpty()) << "the key typed something";
    if (item.runs == 1) {
      EXPECT_EQ(harness.View().MacroKeyCtrlHeld(), item.modifiers.testFlag(Qt::ControlModifier));
    }
  }
}

TEST_F(ViewKeyMacros, TypingAndTheHelpKeyAreNotTakenByMacros) {
  m_config.AssignMacroKey(QStringLiteral("ctrlq"), QStringLiteral("KPA"));
  m_config.AssignMacroKey(QStringLiteral("altq"), QStringLiteral("KPA"));
  m_config.AssignMacroKey(QStringLiteral("f1"), QStringLiteral("KPB"));
  ProgramHarness harness;
  Probe(harness);
  // A plain letter is typed, and Enter starts what was typed.
  harness.Type(QStringLiteral("q"));
  EXPECT_EQ(harness.Processor().GetInputText(), QStringLiteral("q"));
  harness.Type(QStringLiteral("\x1b\x1b"));
  harness.TypeCommand(QStringLiteral("KPB"));
  EXPECT_EQ(Starts(harness, "KPB"), 1);
  EXPECT_EQ(Starts(harness, "KPA"), 0);

  // F1 kept for help asks for help, not for its macro; else it is a key like any other.
  m_config.ReserveF1Help = true;
  harness.PressKey(Qt::Key_F1);
  EXPECT_EQ(Starts(harness, "KPB"), 1);
  m_config.ReserveF1Help = false;
  harness.PressKey(Qt::Key_F1);
  harness.ProcessEvents();
  EXPECT_EQ(Starts(harness, "KPB"), 2);
}

TEST_F(ViewKeyMacros, MouseAndSideButtonsRunTheirMacrosWithMiddleAndRightSwappedOnRequest) {
  struct Case {
    const char* name;
    Qt::MouseButton button;
    Qt::KeyboardModifiers modifiers;
    bool swap;
    const char* runs;  // the probe that runs, or none
  };
  const Case cases[] = {
      {"right", Qt::RightButton, Qt::NoModifier, false, "KPA"},
      {"right swapped", Qt::RightButton, Qt::NoModifier, true, "KPB"},
      {"middle", Qt::MiddleButton, Qt::NoModifier, false, "KPB"},
      {"middle swapped", Qt::MiddleButton, Qt::NoModifier, true, "KPA"},
      {"Ctrl with left", Qt::LeftButton, Qt::ControlModifier, false, "KPA"},
      {"plain left has none", Qt::LeftButton, Qt::NoModifier, false, nullptr},
      {"back side button", Qt::BackButton, Qt::NoModifier, false, "KPB"},
      {"forward side button", Qt::ForwardButton, Qt::NoModifier, false, nullptr},
  };
  for (const Case& item : cases) {
    SCOPED_TRACE(item.name);
    Clear();
    m_config.SwapB2B3 = item.swap;
    m_config.AssignMacroKey(QStringLiteral("b3"), QStringLiteral("KPA"));
    m_config.AssignMacroKey(QStringLiteral("b2"), QStringLiteral("KPB"));
    m_config.AssignMacroKey(QStringLiteral("ctrlb1"), QStringLiteral("KPA"));
    m_config.AssignMacroKey(QStringLiteral("b4"), QStringLiteral("KPB"));
    ProgramHarness harness;
    Probe(harness);
    harness.Click(CFPoint(10.0, 7.0), item.button, item.modifiers);
    harness.ProcessEvents();
    EXPECT_EQ(Starts(harness, "KPA"), item.runs && QLatin1String(item.runs) == QLatin1String("KPA") ? 1 : 0);
    EXPECT_EQ(Starts(harness, "KPB"), item.runs && QLatin1String(item.runs) == QLatin1String("KPB") ? 1 : 0);
  }
}

TEST_F(ViewKeyMacros, TabletButtonsThreeToFifteenAskForTheMacroOfTheirNumberPlusOne) {
  for (int button = 4; button <= 16; ++button)
    m_config.AssignMacroKey(QStringLiteral("b%1").arg(button), QStringLiteral("LI,%1").arg(button));
  // The modifiers are read as the last input left them: a plain key first.
  ProgramHarness harness;
  harness.PressEscape();
  DigitizerSession session;
  TabletPointSink* sink = GetDigitizerState().sink;
  ASSERT_NE(sink, nullptr);
  for (int button = 4; button <= 16; ++button)
    EXPECT_EQ(sink->ButtonMacro(button), QStringLiteral("LI,%1").arg(button));
  EXPECT_TRUE(sink->ButtonMacro(17).isEmpty());
}

TEST_F(ViewKeyMacros, TheGraveKeyRunsItsMacroOnAnEmptyLineAndTheWinKeyItsSlot) {
  struct Case {
    const char* typed;
    const char* input;  // the command line afterwards
    int runs;
  };
  for (const Case& item : {Case{"`", "", 1}, Case{"A`", "A`", 0}}) {
    SCOPED_TRACE(item.typed);
    ProgramHarness harness;
    Probe(harness);
    const CTemp::Saver<QString> keep(&m_config.GraveKeyMacro);
    m_config.GraveKeyMacro = QStringLiteral("Probe,KPA");
    harness.Type(QString::fromLatin1(item.typed));
    harness.ProcessEvents();
    EXPECT_EQ(Starts(harness, "KPA"), item.runs);
    EXPECT_EQ(harness.Processor().GetInputText(), QString::fromLatin1(item.input));
  }

  const QStringList winKeys = m_config.WinKeyMacros;
  m_config.SetWinKeyMacroByChar(QLatin1Char('B'), QStringLiteral("KPA"));
  m_config.SetWinKeyMacroByChar(QLatin1Char('7'), QStringLiteral("KPB"));
  ProgramHarness harness;
  Probe(harness);
  harness.PressKey(Qt::Key_B, Qt::MetaModifier);
  harness.PressKey(Qt::Key_7, Qt::MetaModifier);
  // A slot the desktop keeps holds a comment: nothing runs, nothing is said.
  harness.PressKey(Qt::Key_E, Qt::MetaModifier);
  harness.ProcessEvents();
  m_config.WinKeyMacros = winKeys;
  EXPECT_EQ(Starts(harness, "KPA"), 1);
  EXPECT_EQ(Starts(harness, "KPB"), 1);
  EXPECT_TRUE(harness.Processor().GetInputText().isEmpty());
  for (const QString& prompt : harness.Prompts())
    EXPECT_FALSE(prompt.startsWith(QStringLiteral("[Unknown"))) << prompt.toStdString();
}

// Escape from the user while a macro runs asks it to stop; until the runner
// has stopped it, keys typed are dropped (they would land in what follows),
// except Ctrl+C with its cancel question. With the debugger open they are
// typed as usual.
TEST_F(ViewKeyMacros, KeysWhileAMacroIsBeingStoppedAreDroppedButCtrlCPasses) {
  m_config.AssignMacroKey(QStringLiteral("f5"), QStringLiteral("KPB"));
  CMacroProcessor& macro = GetMacroProcessor();
  {
    ProgramHarness harness;
    Probe(harness);
    tv::ScriptedMessageBoxService boxes;
    const tv::MessageBoxServiceScope boxScope(boxes);
    CVantroView& view = harness.View();
    // Keys go straight to the view, no event processed in between: the
    // macro is still running when they arrive.
    TypeMacroText(harness.Processor(), QStringLiteral("KPA;KPA;KPA"));
    ASSERT_TRUE(macro.IsActive());
    EXPECT_FALSE(macro.IsStopRequested());
    const QString pending = macro.PendingMacroText();
    QTest::keyClick(&view, Qt::Key_Escape);
    EXPECT_TRUE(macro.IsStopRequested());
    QTest::keyClicks(&view, QStringLiteral("LI"));
    EXPECT_EQ(harness.Processor().GetInputText(), QString());
    // F5's key macro would have gone in before the rest of the running one.
    QTest::keyClick(&view, Qt::Key_F5);
    EXPECT_EQ(macro.PendingMacroText(), pending);
    EXPECT_TRUE(boxes.Shown().empty());

    boxes.QueueAnswer(IDNO);
    QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
    ASSERT_EQ(boxes.Shown().size(), 1U);
    EXPECT_EQ(boxes.Shown()[0].text, QStringLiteral("Are you sure you want to cancel the Macro?"));

    harness.ProcessEvents();
    EXPECT_FALSE(macro.IsActive()) << "the runner stops at its next parameter";
    EXPECT_FALSE(macro.IsStopRequested());
    EXPECT_EQ(Starts(harness, "KPA"), 0);
    EXPECT_EQ(Starts(harness, "KPB"), 0) << "the dropped F5 ran its macro";
    // Stopped: typing is typing again.
    QTest::keyClicks(&view, QStringLiteral("q"));
    EXPECT_EQ(harness.Processor().GetInputText(), QStringLiteral("q"));
  }
  {
    ProgramHarness harness;
    Probe(harness);
    CVantroView& view = harness.View();
    SetMacroDebugging(true);
    TypeMacroText(harness.Processor(), QStringLiteral("KPA"));
    QTest::keyClick(&view, Qt::Key_Escape);
    ASSERT_TRUE(macro.IsStopRequested());
    QTest::keyClicks(&view, QStringLiteral("q"));
    EXPECT_EQ(harness.Processor().GetInputText(), QStringLiteral("q")) << "the debugger open: keys are typed";
    SetMacroDebugging(false);
    harness.ProcessEvents();
    EXPECT_FALSE(macro.IsActive());
    EXPECT_EQ(Starts(harness, "KPA"), 0);
  }
  // An Escape with no macro running asks nothing of the next one.
  macro.RequestStop();
  EXPECT_FALSE(macro.IsStopRequested());
}
