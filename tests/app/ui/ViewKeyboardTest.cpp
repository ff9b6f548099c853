// The drawing view's keyboard through the real key road: typed codes that are
// no command answer on the prompt line, the Escape-twice reset, Ctrl taps
// timed on a test clock, arrow steps of the cursor and Ctrl+Tab over the tabs.
#include "support/ProgramHarness.h"

#include "FrameTestSupport.h"
#include "app/ui/CVantroView.h"
#include "commands/CCommand.h"
#include "commands/CCommandProcessor.h"
#include "commands/CSnapPreviewTracker.h"
#include "support/QStringPrinter.h"
#include "util/CommandIds.h"

#include <gtest/gtest.h>

#include <QTest>

#include <cmath>
#include <numbers>

namespace {

// Done as soon as it starts; the run log shows that it ran.
class CKeyProbeCommand : public CCommand {
  // Together with IMPLEMENT_SERIAL below, this gives the class the runtime record that
  // RUNTIME_CLASS needs when the Ctrl tap test registers the probe.
  DECLARE_SERIAL(CKeyProbeCommand)

public:
  bool Start() override { return true; }
};

constexpr quint32 kAutoSnapToggleId = 34847;
constexpr quint32 kCopyId = 34279;

// Counts the starts logged for one code instead of asking whether there was one, so a key that
// starts its command twice gives 2 and fails an expected 1.
int Starts(const ProgramHarness& harness, const QString& code) {
  return int(harness.Log().count(QStringLiteral("!%1 Start").arg(code)));
}

}  // namespace

IMPLEMENT_SERIAL(CKeyProbeCommand, CCommand, 1, ClassCategory::plain);

TEST(ViewKeyboard, TypedWordThatIsNoCommandAnswersOnThePromptLine) {
  ProgramHarness harness;
  // Typed in lower case while the message is expected to quote XQZ, so the check also covers the
  // change to upper case.
  harness.TypeCommand(QStringLiteral("xqz"));
  ASSERT_FALSE(harness.Prompts().isEmpty()) << "an unknown code gave no message";
  EXPECT_EQ(harness.Prompts().last(), QStringLiteral("[Unknown command: XQZ]"));
  // The refused word must be gone from the input as well, or the LI typed next would be added to
  // it.
  EXPECT_TRUE(harness.Processor().IsIdle());
  EXPECT_TRUE(harness.Processor().GetInputText().isEmpty());

  // A known code starts its command and says nothing of the kind.
  const qsizetype before = harness.Prompts().size();
  harness.TypeCommand(QStringLiteral("LI"));
  EXPECT_EQ(harness.Processor().GetCurrentCommandId(), CommandIds::kLI);
  // The prompt list still holds the message for XQZ, so the search begins at the size taken before
  // LI was typed.
  for (qsizetype i = before; i < harness.Prompts().size(); ++i)
    EXPECT_FALSE(harness.Prompts()[i].startsWith(QStringLiteral("[Unknown")));
}

TEST(ViewKeyboard, TwoEscapesInARowResetTheViewAndAnyOtherKeyBetweenDoesNot) {
  struct Case {
    const char* keys;
    bool reset;
  };
  // The second string is split because a hex escape takes in every hex digit that follows: written
  // in one piece, the A would become part of the escape. In the last case LI is already running
  // when the first Escape arrives, and both Escapes still count.
  for (const Case& c : {Case{"\x1b\x1b", true},
                        Case{"\x1b"
                             "A\x1b",
                             false},
                        Case{"\x1b", false}, Case{"LI\r\x1b\x1b", true}}) {
    SCOPED_TRACE(c.keys);
    ProgramHarness harness;
    CSnapPreviewTracker& tracker = harness.View().GetSnapTracker();
    // The sticky point is the witness of the reset: two Escapes in a row remove it, a single one
    // leaves it in place.
    tracker.AddStickyPoint(CSnapPoint(CFPoint(1.0, 1.0), 1, QStringLiteral("End")));
    harness.Type(QString::fromLatin1(c.keys));
    EXPECT_EQ(tracker.HasStickyPoints(), !c.reset);
    // A reset puts the count back to 0. With A in between, the first Escape gives 1, the A clears
    // it and the second Escape gives 1 again, not 2.
    EXPECT_EQ(harness.View().GetEscapeCount(), c.reset ? 0 : 1);
    EXPECT_TRUE(harness.Processor().IsIdle());
  }
}

TEST(ViewKeyboard, ShortCtrlTapTogglesAutoSnapOnlyAloneAndWithTheSettingOn) {
  struct Case {
    const char* name;
    int setting;
    int holdMs;
    Qt::Key between;  // a key pressed while Ctrl is down
    int toggles;
    int copies;
  };
  // Each case after the first changes one condition of the working tap: the hold time, the
  // setting, or a key pressed in between. The limit for a short tap lies somewhere between 100 and
  // 300 ms; the test does not fix it more closely.
  for (const Case& c :
       {Case{"short tap", 1, 100, Qt::Key_unknown, 1, 0}, Case{"held 300 ms", 1, 300, Qt::Key_unknown, 0, 0},
        Case{"setting off", 0, 100, Qt::Key_unknown, 0, 0}, Case{"Ctrl+C copies", 1, 100, Qt::Key_C, 0, 1},
        Case{"Ctrl+Right", 1, 100, Qt::Key_Right, 0, 0}}) {
    SCOPED_TRACE(c.name);
    ProgramHarness harness;
    harness.Set(&Settings::AutoSnapCtrlKeyToggle, c.setting);
    harness.RegisterCommand(QStringLiteral("/AST"), kAutoSnapToggleId, RUNTIME_CLASS(CKeyProbeCommand));
    harness.RegisterCommand(QStringLiteral("/COPY"), kCopyId, RUNTIME_CLASS(CKeyProbeCommand));
    qint64 now = 1000;
    // The clock holds a reference to now, so adding holdMs between press and release lengthens the
    // hold without any real waiting.
    harness.View().SetKeyClock([&now] { return now; });
    QWidget* view = &harness.View();
    QTest::keyPress(view, Qt::Key_Control, Qt::ControlModifier);
    if (c.between != Qt::Key_unknown)
      QTest::keyClick(view, c.between, Qt::ControlModifier);
    now += c.holdMs;
    QTest::keyRelease(view, Qt::Key_Control, Qt::NoModifier);
    // Pending events run before the counting, so a start that was queued is in the log too; the
    // expected zeros need this as much as the ones.
    harness.ProcessEvents();
    EXPECT_EQ(Starts(harness, QStringLiteral("/AST")), c.toggles);
    EXPECT_EQ(Starts(harness, QStringLiteral("/COPY")), c.copies);
    EXPECT_TRUE(harness.Processor().GetInputText().isEmpty()) << "a Ctrl key typed something";
  }
}

TEST(ViewKeyboard, ClipboardKeysStartTheClipboardCommands) {
  ProgramHarness harness;
  // Ctrl+X: the cut, which takes its selection first; nothing is typed.
  harness.PressKey(Qt::Key_X, Qt::ControlModifier);
  // The cut is still waiting for its selection here, which is why it can be asked for its code;
  // the Escape below has to end it.
  const CCommand* running = harness.Processor().GetCurrentCommand();
  ASSERT_NE(running, nullptr);
  EXPECT_EQ(running->GetStartCode(), QStringLiteral("/CUT"));
  EXPECT_TRUE(harness.Processor().GetInputText().isEmpty());
  harness.PressEscape();
  EXPECT_EQ(harness.Processor().GetCurrentCommand(), nullptr);
}

TEST(ViewKeyboard, ArrowKeysStepTheCursorByTheGridAlongTheOrthoAngle) {
  struct Case {
    Qt::Key key;
    int ortho;
    double dx;
    double dy;
  };
  // The ortho angle is 30 degrees, so c30 is about 0.866 and s30 is 0.5. With ortho on, Right
  // moves 2.0 along the turned x axis, about (1.732, 1.0), and Up moves 1.0 along the turned y
  // axis, about (-0.5, 0.866).
  const double c30 = std::cos(std::numbers::pi / 6.0);
  const double s30 = std::sin(std::numbers::pi / 6.0);
  for (const Case& c : {Case{Qt::Key_Right, 0, 2.0, 0.0}, Case{Qt::Key_Up, 0, 0.0, 1.0},
                        Case{Qt::Key_Left, 0, -2.0, 0.0}, Case{Qt::Key_Down, 0, 0.0, -1.0},
                        Case{Qt::Key_Right, 1, 2.0 * c30, 2.0 * s30}, Case{Qt::Key_Up, 1, -s30, c30}}) {
    SCOPED_TRACE(testing::Message() << "key " << c.key << " ortho " << c.ortho);
    ProgramHarness harness;
    // The two grid sizes differ so that a step taken with the wrong one shows up.
    harness.Set(&Settings::GridSizeX, 2.0);
    harness.Set(&Settings::GridSizeY, 1.0);
    harness.Set(&Settings::OrthoMode, c.ortho);
    // Set in every case, so the cases with ortho 0 also show that the angle has no effect while
    // the mode is off.
    harness.Set(&Settings::OrthoAngle, std::numbers::pi / 6.0);
    harness.MoveTo(CFPoint(10.0, 7.0));
    // Read back instead of taken as (10, 7), so that any rounding in the placing of the cursor
    // stays out of the 1e-9 comparison.
    const CFPoint from = harness.View().GetMouseInfo().GetCursorPoint();
    harness.PressKey(c.key);
    const CFPoint to = harness.View().GetMouseInfo().GetCursorPoint();
    EXPECT_NEAR(to.x - from.x, c.dx, 1e-9);
    EXPECT_NEAR(to.y - from.y, c.dy, 1e-9);
    EXPECT_TRUE(harness.Processor().GetInputText().isEmpty());
  }
}

TEST(ViewKeyboard, CtrlTabCyclesTheDrawingTabsAndWraps) {
  ProgramHarness harness;
  FakeDrawingTabs tabs;
  tabs.tabs.resize(3);
  harness.View().SetDrawingTabs(&tabs);
  // From tab 0 of three, the presses lead to 1, 2 and, past the end, back to 0.
  for (int expected : {1, 2, 0}) {
    harness.PressKey(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(tabs.current, expected);
  }
  // Qt reports Shift+Tab as Key_Backtab, so stepping backwards arrives as a different key. From
  // tab 0 it wraps to 2.
  harness.PressKey(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(tabs.current, 2);
  // A single tab goes nowhere.
  tabs.tabs.resize(1);
  // The step back left tab 2 current, which no longer exists once a single tab remains.
  tabs.current = 0;
  tabs.selections.clear();
  harness.PressKey(Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_TRUE(tabs.selections.empty());
  EXPECT_TRUE(harness.Processor().GetInputText().isEmpty());
}

TEST(ViewKeyboard, GraveKeyStartsQuickSelectOrTypesASlashAsItsSettingSays) {
  struct Case {
    const char* setting;
    const char* typed;
    const char* input;    // the command line afterwards
    const char* message;  // the last prompt message, empty for none
    bool quickSelect;     // quick select runs afterwards
  };
  // In the last case the setting "/;" turns A and the grave key into A/: the slash lands where the
  // key was typed and the semicolon does not appear.
  for (const Case& c : {Case{"", "`", "", "", true}, Case{"", "A`", "A`", "", false},
                        Case{"/", "`", "/", "", false}, Case{"/;", "A`", "A/", "", false}}) {
    SCOPED_TRACE(testing::Message() << "setting '" << c.setting << "' typed " << c.typed);
    ProgramHarness harness;
    // Made before the assignment below, so the value it keeps is the one from before this case;
    // the configuration is shared by the whole program.
    const CTemp::Saver<QString> keep(&GetConfiguration()->GraveKeyMacro);
    GetConfiguration()->GraveKeyMacro = QString::fromLatin1(c.setting);
    harness.Type(QString::fromLatin1(c.typed));
    EXPECT_EQ(harness.Processor().GetInputText(), QString::fromLatin1(c.input));
    EXPECT_EQ(harness.Prompts().isEmpty() ? QString() : harness.Prompts().last(),
              QString::fromLatin1(c.message));
    // The input and the prompt are checked right after typing, but quick select only after pending
    // events have run. The comparison works both ways: a case that expects no quick select fails
    // if it is running.
    harness.ProcessEvents();
    EXPECT_EQ(harness.Processor().GetCurrentCommandId() == CommandIds::kQS, c.quickSelect);
  }
}
