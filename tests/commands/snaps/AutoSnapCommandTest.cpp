// "AS", "/AST" and "/ASO" through the program: the toggle and its message,
// the options dialog, and the pick that makes an object's snaps sticky.
#include "app/ui/CVantroView.h"
#include "commands/CCommandProcessor.h"
#include "commands/ActiveSnapView.h"
#include "commands/snaps/AutoSnapCommand.h"
#include "commands/CSnapPreviewTracker.h"
#include "commands/snaps/SnapOptionsDialog.h"
#include "config/Settings.h"
#include "entities/CLine.h"
#include "platform/MessageBoxService.h"
#include "support/ProgramHarness.h"
#include "util/CommandIds.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <memory>

namespace {

// Types the automatic snap commands into a program harness and checks the setting, the prompts and
// whether a command is still waiting. The constructor registers the codes, makes the view the
// active snap view and sets a common starting state, which the tests then adjust. A test that
// expects the options dialog must call CancelOptionsDialog before typing the command, since the
// dialog is modal and is closed from a timer.
class AutoSnapCommandTest : public ::testing::Test {
protected:
  AutoSnapCommandTest() {
    m_h.RegisterCommand(QStringLiteral("AS"), CommandIds::kAS, RUNTIME_CLASS(CAutoSnapCommand));
    m_h.RegisterCommand(QStringLiteral("/AST"), CommandIds::kSlashAST, RUNTIME_CLASS(CAutoSnapCommand));
    m_h.RegisterCommand(QStringLiteral("/ASO"), CommandIds::kSlashASO,
                        RUNTIME_CLASS(CAutoSnapOptionsCommand));
    m_h.View().MakeActiveSnapView();
    m_h.Set(&Settings::AutoSnapMode, 1);
    m_h.Set(&Settings::AutoSnapShowSnaps, 2);
    m_h.Set(&Settings::AutoSnapOptions, 0);
    m_h.Set(&Settings::AutoSnapTabForStickySnaps, 1);
    m_h.Set(&Settings::AutoSnapEndPoint, 1);
  }
  // This body runs before the members are destroyed, so the shared pointers are cleared while the
  // harness and its view still exist.
  ~AutoSnapCommandTest() override { SetActiveSnapView(nullptr, nullptr); }
  int Mode() const { return GetSettingValues()->AutoSnapMode; }
  // Cancels the options dialog once it shows; counts the dialogs seen.
  void CancelOptionsDialog() {
    // Allocated on the heap because it must outlive this method, which returns before any dialog
    // is open.
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [this, timer] {
      if (auto* dialog = qobject_cast<CSnapOptionsDlg*>(QApplication::activeModalWidget())) {
        // Stopped before the click so that no further tick can count the same dialog again. It is
        // released with deleteLater because this code runs inside the timer's own signal.
        timer->stop();
        timer->deleteLater();
        ++m_dialogsSeen;
        dialog->findChild<QPushButton*>(QStringLiteral("2"))->click();
      }
    });
    timer->start();
  }

  ProgramHarness m_h;
  int m_dialogsSeen = 0;
};

TEST_F(AutoSnapCommandTest, ToggleCodesFlipAutoSnapAndSayItsState) {
  struct Case {
    const char* code;
    int options;
    int before;
    int after;
    const char* message;  // null: none
  };
  const Case cases[] = {
      {"AS", 0, 1, 0, "[/ASO]=Auto.Snap.Options -- AutoSnap([off])"},
      {"AS", 0, 0, 1, "[/ASO]=Auto.Snap.Options -- AutoSnap([ON])"},
      {"/AST", 1, 1, 0, nullptr},  // toggles even where "AS" opens the options
      {"/AST", 0, 0, 1, nullptr},
  };
  for (const Case& c : cases) {
    m_h.Set(&Settings::AutoSnapOptions, c.options);
    m_h.Set(&Settings::AutoSnapMode, c.before);
    // The prompt count is taken before typing, so the search below sees just the new prompts and a
    // message from an earlier row cannot satisfy it.
    const qsizetype prompts = m_h.Prompts().size();
    m_h.TypeCommand(QString::fromLatin1(c.code));
    EXPECT_EQ(c.after, Mode()) << c.code;
    EXPECT_EQ(0u, m_h.Processor().GetCurrentCommandId()) << c.code;
    if (c.message != nullptr) {
      EXPECT_TRUE(m_h.Prompts().mid(prompts).contains(QString::fromLatin1(c.message))) << c.code;
    }
  }
  EXPECT_EQ(0, m_dialogsSeen);
}

TEST_F(AutoSnapCommandTest, WithOptionsOnAsAndAsoOpenTheDialogAndLeaveTheMode) {
  m_h.Set(&Settings::AutoSnapOptions, 1);
  for (const char* code : {"AS", "/ASO"}) {
    // Each watcher stops after one dialog, so every pass needs its own, giving two dialogs in
    // total.
    CancelOptionsDialog();
    m_h.TypeCommand(QString::fromLatin1(code));
    EXPECT_EQ(1, Mode()) << code;
    EXPECT_EQ(0u, m_h.Processor().GetCurrentCommandId()) << code;
  }
  EXPECT_EQ(2, m_dialogsSeen);
}

TEST_F(AutoSnapCommandTest, WithNoPreviewAsWaitsForAnObjectWhoseSnapsBecomeSticky) {
  // Replaces the constructor's 2. With 4, the command stays current and waits for a pick, and the
  // mode remains 1 instead of flipping.
  m_h.Set(&Settings::AutoSnapShowSnaps, 4);
  m_h.Objects().Add(std::make_unique<CLine>(CFPoint(2, 2), CFPoint(12, 2)));
  tv::ScriptedMessageBoxService boxes;
  // Installed before the command is typed, so the message for a miss is recorded in the script and
  // can be read back.
  tv::MessageBoxServiceScope scope(boxes);
  m_h.TypeCommand(QStringLiteral("AS"));
  EXPECT_EQ(1, Mode());
  EXPECT_EQ(CommandIds::kAS, m_h.Processor().GetCurrentCommandId());
  // A miss says so and waits for the next pick.
  m_h.Click(CFPoint(7, 9));
  // ASSERT, because the next line reads the first entry and must not run on an empty list.
  ASSERT_EQ(1u, boxes.Shown().size());
  EXPECT_EQ(QStringLiteral("Object not found - please try again."), boxes.Shown()[0].text);
  EXPECT_EQ(CommandIds::kAS, m_h.Processor().GetCurrentCommandId());
  CSnapPreviewTracker& tracker = m_h.View().GetSnapTracker();
  EXPECT_FALSE(tracker.HasStickyPoints());
  // The line lies at y = 2, so this pick is 0.05 away and finds it, while the earlier one at y = 9
  // was 7 away.
  m_h.Click(CFPoint(7, 2.05));
  EXPECT_EQ(0u, m_h.Processor().GetCurrentCommandId());
  int ends = 0;
  // Counts end point snaps lying exactly on either end of the line. One for each end gives 2; a
  // missing end would give 1 and a doubled one 3.
  for (const CSnapPoint& s : tracker.GetStickyPoints())
    ends += s.kind == kSnapEndPoint && ((s.x == 2.0 && s.y == 2.0) || (s.x == 12.0 && s.y == 2.0)) ? 1 : 0;
  EXPECT_EQ(2, ends);
  // Still one box: the successful pick adds no message.
  EXPECT_EQ(1u, boxes.Shown().size());
  tracker.ClearAll();
}

}  // namespace
