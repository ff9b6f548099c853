// The main frame's numbered timers on a clock the tests move by hand: the
// timer table, delayed commands, automatic save, the watched list file, the
// migration question and the update notice.
#include "app/ui/CMainFrame.h"

#include "TrelvarVersion.h"
#include "app/CVantroDoc.h"
#include "app/ui/FrameTestSupport.h"
#include "platform/FrameTimers.h"
#include "app/ui/CVantroView.h"
#include "app/ui/FrameCommandHost.h"
#include "settings/updates/UpdateNotice.h"
#include "commands/CommandHost.h"
#include "commands/CSnapPreviewTracker.h"
#include "config/CConfiguration.h"
#include "controls/CStatusBarMsgWnd.h"
#include "controls/CListBoxEx.h"
#include "entities/CLayerTable.h"
#include "layers/ui/CLayerListDialog.h"
#include "layers/ui/LayerManagerWindow.h"
#include "util/CommandIds.h"
#include "config/Settings.h"
#include "config/TempSaver.h"
#include "platform/MessageBoxService.h"
#include "support/SettingsSnapshot.h"
#include "util/OperatingSystem.h"
#include "util/RegistryValues.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QSystemTrayIcon>
#include <QTemporaryDir>

namespace {

// Handles the events the frame posted (posted commands).
void ProcessPosted() {
  // Advancing the manual clock only fires timers. What a timer posts waits in Qt's event queue
  // until this runs, so tests of posted commands need both steps, in that order.
  QCoreApplication::processEvents();
}

// Frames are locals of the test bodies, so they are gone before the services and the clock whose
// addresses they were given. The scope refers to boxes and therefore has to be declared after it.
struct FrameFixture : ::testing::Test {
  RecordingFrameServices services;
  ManualTimerClock clock;
  tv::ScriptedMessageBoxService boxes;
  tv::MessageBoxServiceScope scope{boxes};
};

}  // namespace

TEST(FrameTimers, TimersFireInOrderRestartAndStop) {
  ManualTimerClock clock;
  std::vector<std::pair<std::int64_t, int>> fired;
  // Each tick is recorded with the clock's time at that moment, so the ticks inside one long
  // Advance can still be told apart.
  FrameTimers timers(clock, [&](int id) { fired.push_back({clock.Now(), id}); });
  timers.StartTimer(1, 30);
  timers.StartTimer(2, 20);
  clock.Advance(10);
  timers.StartTimer(1, 30);  // restarts from now: due at 40
  // This goes from 10 to 60. Timer 2 ticks at 20, 40 and 60. Timer 1, moved by its restart from 30
  // to 40, ticks once, as its next turn is 70. Where both are due at 40, timer 1 comes first.
  clock.Advance(50);
  EXPECT_EQ(fired, (std::vector<std::pair<std::int64_t, int>>{{20, 2}, {40, 1}, {40, 2}, {60, 2}}));
  EXPECT_EQ(timers.RunningIds(), (std::vector<int>{2, 1}));
  timers.StopTimer(2);
  EXPECT_FALSE(timers.IsRunning(2));
  EXPECT_FALSE(clock.IsArmed(2));
  fired.clear();

  // While blocked the timer keeps running and its ticks are dropped.
  timers.SetBlocked(1, true);
  // From 60 to 90 timer 1 falls due once, at 70, and that tick is dropped. The next 30
  // milliseconds bring the tick at 100 and no replacement for the lost one, hence exactly one
  // entry.
  clock.Advance(30);
  EXPECT_TRUE(fired.empty());
  EXPECT_TRUE(timers.IsRunning(1));
  timers.SetBlocked(1, false);
  clock.Advance(30);
  EXPECT_EQ(fired.size(), 1u);
}

TEST_F(FrameFixture, CommandsReachTheCommandProcessorFirstOnceTheFrameIsReady) {
  CMainFrame frame(&services, &clock);
  // Before the ready timer fires at 200 milliseconds, a command sent to the frame goes straight to
  // RouteCommand and the command processor is not asked.
  frame.SendCommand(34000);
  EXPECT_TRUE(services.offered.empty());
  EXPECT_EQ(services.routed, std::vector<int>{34000});
  clock.Advance(199);
  EXPECT_FALSE(frame.IsReady());
  clock.Advance(1);
  ASSERT_TRUE(frame.IsReady());

  frame.SendCommand(34001);
  EXPECT_EQ(services.offered, std::vector<int>{34001});
  services.takeCommands = false;
  frame.SendCommand(34002);
  // 34001 was taken by the processor and so is not routed. 34002 was refused and falls through to
  // RouteCommand, which makes it the second entry after 34000.
  EXPECT_EQ(services.routed, (std::vector<int>{34000, 34002}));
}

// A command the running command sends or posts in the frame's first moments
// (keys typed at once after start-up) reaches the command processor all the
// same: no road drops it before the frame's ready timer has fired.
TEST_F(FrameFixture, WhatARunningCommandAsksForReachesTheCommandProcessorBeforeTheFrameIsReady) {
  CMainFrame frame(&services, &clock);
  FrameCommandHost host(frame);
  ASSERT_FALSE(frame.IsReady());
  host.SendCommand(34712);
  EXPECT_EQ(services.offered, std::vector<int>{34712});
  host.PostCommand(34713);
  EXPECT_EQ(services.offered.size(), 1u) << "posted, not sent";
  ProcessPosted();
  EXPECT_EQ(services.offered, (std::vector<int>{34712, 34713}));
  // The delay must stay well under the 200 milliseconds after which the frame becomes ready, or
  // the test would no longer cover the early phase. The clock stands at 50 here and at 60 by the
  // end.
  host.PostCommandLater(34714, 50);
  clock.Advance(50);
  ProcessPosted();
  ASSERT_FALSE(frame.IsReady());
  EXPECT_EQ(services.offered, (std::vector<int>{34712, 34713, 34714}));
  EXPECT_TRUE(services.routed.empty());
  // What the processor does not take still goes the frame's way.
  services.takeCommands = false;
  host.PostCommand(34715);
  ProcessPosted();
  EXPECT_EQ(services.routed, std::vector<int>{34715});
  // The frame's own requests keep waiting for the frame to be ready.
  frame.PostCommandLater(34716, 10);
  clock.Advance(10);
  ProcessPosted();
  // 34715 is in both lists because it was offered, refused and then routed. 34716 was posted
  // through the frame itself, not the host, so before readiness it is routed without being
  // offered.
  EXPECT_EQ(services.offered, (std::vector<int>{34712, 34713, 34714, 34715}));
  EXPECT_EQ(services.routed, (std::vector<int>{34715, 34716}));
}

TEST_F(FrameFixture, PostedCommandArrivesAfterItsDelay) {
  CMainFrame frame(&services, &clock);
  frame.PostCommandLater(32990, 100);
  clock.Advance(99);
  ProcessPosted();
  EXPECT_TRUE(services.routed.empty());
  clock.Advance(1);
  // The timer firing at 100 only puts the command in the event queue. It arrives when the queue is
  // processed, so code that runs in the same tick does not see its effect yet.
  EXPECT_TRUE(services.routed.empty()) << "posted, not sent";
  ProcessPosted();
  EXPECT_EQ(services.routed, std::vector<int>{32990});
  clock.Advance(1000);
  ProcessPosted();
  EXPECT_EQ(services.routed.size(), 1u) << "one-shot";
}

// The layer manager is brought up to date by the frame's timer after a
// command asked the dialogs to refresh, and only then.
TEST_F(FrameFixture, LayerManagerRefreshesAfterARequest) {
  CMainFrame frame(&services, &clock);
  // Passes the layer manager's timer calls on to the frame, so its refresh timer runs on the
  // manual clock. The same host serves the opening and the closing toggle and must live until the
  // second one.
  struct TimerHost : CommandHost {
    explicit TimerHost(CMainFrame& owner) : frame(owner) {}
    void StartFrameTimer(int id, int milliseconds) override { frame.StartTimer(id, milliseconds); }
    void StopFrameTimer(int id) override { frame.StopTimer(id); }
    CMainFrame& frame;
  } host(frame);
  ToggleLayerManager(int(CommandIds::kLM), frame.Document(), &host);
  CLayerListDialog* manager = GetLayerManager();
  ASSERT_NE(manager, nullptr);
  EXPECT_TRUE(frame.IsTimerRunning(CMainFrame::kTimerDialogRefresh));
  const auto listed = [&] {
    for (int row = 0; row < manager->List()->count(); ++row) {
      // Only the end of the row's text is compared, so whatever stands before the layer's number
      // and name does not matter.
      if (manager->List()->item(row)->data(Qt::UserRole).toString().endsWith(QStringLiteral("5 WALLS")))
        return true;
    }
    return false;
  };
  frame.Document().GetLayerTable().SetLayerName(5, QStringLiteral("WALLS"));
  clock.Advance(500);
  EXPECT_FALSE(listed()) << "no request, no refresh";
  frame.Document().RequestDialogRefresh(true);
  // The refresh timer ticks every 250 milliseconds from the opening. Two ticks passed without a
  // request by 500, and this stops at 749, one short of the third tick, which is the first to find
  // the request.
  clock.Advance(249);
  EXPECT_FALSE(listed()) << "the next quarter second has not come";
  clock.Advance(1);
  EXPECT_TRUE(listed());
  ToggleLayerManager(int(CommandIds::kLM), frame.Document(), &host);
  EXPECT_EQ(GetLayerManager(), nullptr);
  EXPECT_FALSE(frame.IsTimerRunning(CMainFrame::kTimerDialogRefresh));
}

TEST_F(FrameFixture, TimedMessageIsClearedAfterItsTime) {
  CMainFrame frame(&services, &clock);
  frame.ShowTimedMessage(QStringLiteral("[Saved]"), 2000);
  EXPECT_EQ(services.prompt, QStringLiteral("[Saved]"));
  clock.Advance(1999);
  EXPECT_EQ(services.prompt, QStringLiteral("[Saved]"));
  clock.Advance(1);
  EXPECT_TRUE(services.prompt.isEmpty());
}

TEST_F(FrameFixture, AutoSaveStartsAfterTheSetMinutesOfChangeAndWaitsForIdle) {
  Settings* configuration = GetSettingValues();
  configuration->AutoSave = 1;
  configuration->AutoSaveMinutes = 5;
  CMainFrame frame(&services, &clock);
  services.changedSinceAutoSave = true;

  // The count goes up every 10 seconds while there are unsaved changes, so 5 minutes are 30 ticks.
  // At 290 seconds it stands at 29 and the save timer has not been started.
  clock.Advance(29 * 10000);
  EXPECT_EQ(frame.AutoSaveTicks(), 29);
  EXPECT_FALSE(frame.IsTimerRunning(CMainFrame::kTimerAutoSave));
  clock.Advance(10000);  // the 30th tick: five whole minutes
  EXPECT_TRUE(frame.IsTimerRunning(CMainFrame::kTimerAutoSave));
  EXPECT_FALSE(frame.IsTimerRunning(CMainFrame::kTimerAutoSaveTick));

  services.idle = false;  // a command runs: the save waits
  // The save timer keeps running while a command is active, and its ticks in this minute save
  // nothing. The save is put off, not given up.
  clock.Advance(60000);
  EXPECT_EQ(services.autoSaves, 0);
  services.idle = true;
  // Five seconds are enough for the save timer's next try. The save ends the waiting phase: the
  // count timer takes over again from 0, so one of the two timers gives way to the other.
  clock.Advance(5000);
  EXPECT_EQ(services.autoSaves, 1);
  EXPECT_TRUE(frame.IsTimerRunning(CMainFrame::kTimerAutoSaveTick));
  EXPECT_EQ(frame.AutoSaveTicks(), 0);

  // A save in between sets the count back at the next tick.
  services.changedSinceAutoSave = true;
  clock.Advance(20 * 10000);
  EXPECT_EQ(frame.AutoSaveTicks(), 20);
  services.changedSinceAutoSave = false;
  // With the changed flag cleared, the next tick sets the count from 20 to 0 instead of raising it
  // to 21. The minutes therefore count from the last save, not from the first change.
  clock.Advance(10000);
  EXPECT_EQ(frame.AutoSaveTicks(), 0);
  configuration->AutoSave = 0;
}

// A drawing saved while the auto-save waited for an idle moment leaves
// nothing to copy: the count starts again instead of waiting for ever.
TEST_F(FrameFixture, AutoSaveThatFindsNothingChangedStartsTheCountAgain) {
  Settings* configuration = GetSettingValues();
  const CTemp::Saver<int> autoSave(&configuration->AutoSave);
  const CTemp::Saver<int> minutes(&configuration->AutoSaveMinutes);
  configuration->AutoSave = 1;
  configuration->AutoSaveMinutes = 1;
  CMainFrame frame(&services, &clock);
  services.changedSinceAutoSave = true;
  services.idle = false;
  // One minute is six ticks of 10 seconds. The sixth hands over to the save timer, which then has
  // to wait because the processor is busy.
  clock.Advance(6 * 10000);
  ASSERT_TRUE(frame.IsTimerRunning(CMainFrame::kTimerAutoSave));
  ASSERT_FALSE(frame.IsTimerRunning(CMainFrame::kTimerAutoSaveTick));
  services.changedSinceAutoSave = false;  // saved meanwhile
  services.idle = true;
  clock.Advance(5000);
  // Nothing was copied, yet the timers must change places as they do after a real save. If the
  // save timer alone went on, later changes would not be counted.
  EXPECT_EQ(services.autoSaves, 0);
  EXPECT_FALSE(frame.IsTimerRunning(CMainFrame::kTimerAutoSave));
  EXPECT_TRUE(frame.IsTimerRunning(CMainFrame::kTimerAutoSaveTick));
  // Changed again, it is copied a minute later.
  services.changedSinceAutoSave = true;
  // Sixty seconds for the six counting ticks, then five for the save timer to make its try.
  clock.Advance(6 * 10000 + 5000);
  EXPECT_EQ(services.autoSaves, 1);
}

TEST_F(FrameFixture, ChangedListFileIsAskedAboutOnce) {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("custom.lst"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("a\n");
  file.close();
  // File times follow the real clock, not the manual one, so they are set outright. The ages 100,
  // 50 and 10 each move the time forward without waiting. ReadWrite keeps the content, and a
  // failed ASSERT in here leaves only the lambda, not the test.
  auto setTime = [&](int secondsAgo) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-secondsAgo), QFileDevice::FileModificationTime));
  };
  setTime(100);
  CMainFrame frame(&services, &clock);
  frame.WatchFile(path);
  clock.Advance(20000);
  EXPECT_TRUE(boxes.Shown().empty()) << "unchanged: still watched";
  EXPECT_TRUE(frame.IsTimerRunning(CMainFrame::kTimerWatchFile));

  setTime(50);
  // The box is opened from the timer's tick, inside Advance, so its answer must be queued before
  // the clock moves.
  boxes.QueueAnswer(IDNO);
  clock.Advance(5000);
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].text,
            path + QStringLiteral(" has been modified outside the program.\n\nWould you like to reload it now?"));
  // The watch ends with the question, even when the answer is No. To notice later changes,
  // WatchFile has to be called again.
  EXPECT_FALSE(frame.IsTimerRunning(CMainFrame::kTimerWatchFile));
  setTime(10);
  clock.Advance(60000);
  EXPECT_EQ(boxes.Shown().size(), 1u) << "further changes are not noticed";

  // A file of another kind stops the watch without a question.
  const QString other = folder.filePath(QStringLiteral("notes.txt"));
  // The temporary QFile creates an empty file and closes it at the end of the statement, so the
  // file exists when the watch starts.
  QFile(other).open(QIODevice::WriteOnly);
  frame.WatchFile(other);
  QFile o(other);
  ASSERT_TRUE(o.open(QIODevice::ReadWrite));
  // An hour ahead is sure to differ from the time the file got when it was created a moment ago.
  ASSERT_TRUE(o.setFileTime(QDateTime::currentDateTime().addSecs(3600), QFileDevice::FileModificationTime));
  o.close();
  clock.Advance(5000);
  EXPECT_EQ(boxes.Shown().size(), 1u);
  EXPECT_FALSE(frame.IsTimerRunning(CMainFrame::kTimerWatchFile));
}

TEST_F(FrameFixture, MacroPumpStepsUntilTheMacroEndsTheProgram) {
  CMainFrame frame(&services, &clock);
  services.macroExitAfter = 3;
  frame.StartMacroPump();
  frame.StartMacroPump();  // armed once
  // The pump takes one step each millisecond, so two steps show that the second start added no
  // second timer, which would have made four. The third step, which asks for the program's end, is
  // not reached.
  clock.Advance(2);
  EXPECT_EQ(services.macroSteps, 2);
  frame.StopMacroPump();
  clock.Advance(5);
  EXPECT_EQ(services.macroSteps, 2);
}

TEST_F(FrameFixture, MigrationQuestionByState) {
  const QString application = QStringLiteral("Application");
  const QString olderEnvironment = QStringLiteral("Software\\Trelvar Application\\ZNW8");
  // First run of a fresh installation: no older version to migrate from, no question.
  DeleteRegKey(kEnvironmentRoot + application);
  DeleteRegKey(olderEnvironment);
  WriteRegKeyInt(QStringLiteral("Migrated"), 0);
  ASSERT_FALSE(HasOlderVersionKeys());
  {
    CMainFrame frame(&services, &clock);
    frame.StartServices();
    // StartServices records the current version. From then on the application key exists and the
    // next frame no longer counts as a first run.
    EXPECT_EQ(ReadRegString(application, QStringLiteral("CurVer"), QString()),
              QStringLiteral(TRELVAR_VERSION));
    clock.Advance(3000);
    EXPECT_TRUE(boxes.Shown().empty()) << "asked to migrate settings that do not exist";
    ProcessPosted();
    EXPECT_TRUE(services.offered.empty());
  }
  // First run of this version with an older version's settings present.
  DeleteRegKey(kEnvironmentRoot + application);
  WriteRegKeyInt(QStringLiteral("Migrated"), 0);
  WriteRegString(olderEnvironment + QStringLiteral("\\Environment"), QStringLiteral("x"), QStringLiteral("1"),
                 false);
  ASSERT_TRUE(HasOlderVersionKeys());
  {
    CMainFrame frame(&services, &clock);
    frame.StartServices();
    EXPECT_EQ(frame.MigrationState(), 1);
    boxes.QueueAnswer(IDYES);
    clock.Advance(3000);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_TRUE(boxes.Shown()[0].text.startsWith(QStringLiteral("You are running Trelvar for the first time.")));
    // Yes does not migrate on the spot but posts the command. By 3000 milliseconds the frame is
    // ready, so the command is offered to the processor.
    ProcessPosted();
    EXPECT_EQ(services.offered, std::vector<int>{kMigrateCommand});
  }
  // Not migrated, older settings present: Cancel stops the question for good.
  boxes.ClearShown();
  {
    CMainFrame frame(&services, &clock);
    frame.StartServices();
    // State 2 instead of 1, because the run before left the application key in place while
    // Migrated is still 0.
    EXPECT_EQ(frame.MigrationState(), 2);
    boxes.QueueAnswer(IDNO);
    clock.Advance(3000);
    EXPECT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(ReadRegKeyInt(QStringLiteral("Migrated")), 0) << "No asks again next time";
  }
  {
    CMainFrame frame(&services, &clock);
    frame.StartServices();
    boxes.QueueAnswer(IDCANCEL);
    clock.Advance(3000);
    // The list was not cleared since the No of the previous run, so two boxes mean that the
    // question came a second time.
    EXPECT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(ReadRegKeyInt(QStringLiteral("Migrated")), 1);
  }
  {
    CMainFrame frame(&services, &clock);
    frame.StartServices();
    // Migrated is 1 after the Cancel, so the older keys, though still present, no longer lead to a
    // question and the timer is not started.
    EXPECT_EQ(frame.MigrationState(), 0);
    EXPECT_FALSE(frame.IsTimerRunning(CMainFrame::kTimerMigration));
  }
  DeleteRegKey(QStringLiteral("Software\\Trelvar Application\\ZNW8"));
}

TEST(UpdateNotice, VersionsCompareNumberByNumber) {
  struct Case {
    const char* candidate;
    const char* current;
    bool newer;
  };
  // Parts compare as numbers: 11.1.3 is older than 11.1.28 because 3 is less than 28, though as
  // text it would sort after it. Missing parts count as 0, so 11.1 equals 11.1.0. An empty
  // candidate is not newer, while a real version is newer than an empty current one.
  const Case cases[] = {
      {"11.1.29", "11.1.28", true}, {"11.10.0", "11.9.5", true}, {"11.1.28", "11.1.28", false},
      {"11.1.3", "11.1.28", false}, {"12", "11.9.99", true},      {"11.1", "11.1.0", false},
      {"11.1.1", "11.1", true},     {"", "11.1.28", false},       {"11.1.28", "", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsNewerVersion(QString::fromLatin1(c.candidate), QString::fromLatin1(c.current)), c.newer)
        << c.candidate << " vs " << c.current;
  // Year, month and day are joined without separators or leading zeros: 2014, 11 and 5 give
  // 2014115.
  EXPECT_EQ(GetTodayText(QDate(2014, 11, 5)), QStringLiteral("2014115"));
}

TEST_F(FrameFixture, UpdateNoticeShowsOncePerDayAndOnlyInTheFirstCopy) {
  const InternetReachableFn previous = SetInternetReachabilityHandler([] { return true; });
  WriteRegString(QStringLiteral("Application"), QStringLiteral("CurVer"), QStringLiteral("11.1.28"), true);
  WriteRegString(QStringLiteral("Updates"), QStringLiteral("LastPopupMessage"), QString(), true);
  services.updateVersion = QStringLiteral("11.1.100");  // newer by number, older as text
  {
    CMainFrame second(&services, &clock);
    // This copy must not record the day either: the stored date would silence the first copy in
    // the next block.
    second.SetFirstRunningCopy(false);
    second.StartTimer(CMainFrame::kTimerUpdateNotice, 1000);
    clock.Advance(1000);
    EXPECT_TRUE(services.popups.isEmpty());
  }
  {
    CMainFrame frame(&services, &clock);
    frame.StartTimer(CMainFrame::kTimerUpdateNotice, 1000);
    clock.Advance(1000);
    ASSERT_EQ(services.popups.size(), 1);
    EXPECT_EQ(services.popups[0], QStringLiteral("Trelvar v11.1.100\r\n\r\nNew version now available."));
    // The stored day is what keeps the next run quiet, as a new frame has no memory of its own of
    // the popup.
    EXPECT_EQ(ReadRegString(QStringLiteral("Updates"), QStringLiteral("LastPopupMessage"), QString()),
              GetTodayText());
  }
  {
    CMainFrame nextRun(&services, &clock);
    nextRun.StartTimer(CMainFrame::kTimerUpdateNotice, 1000);
    clock.Advance(1000);
    EXPECT_EQ(services.popups.size(), 1) << "once per day";
  }
  SetInternetReachabilityHandler(previous);
}

TEST_F(FrameFixture, WithoutInternetTheUpdateNoticeRetriesOnce) {
  int asked = 0;
  const InternetReachableFn previous = SetInternetReachabilityHandler([&] {
    ++asked;
    return false;
  });
  CMainFrame frame(&services, &clock);
  frame.StartTimer(CMainFrame::kTimerUpdateNotice, 1000);
  // The first check comes after one second, and the remaining six leave room for the retry. The
  // minute after that shows that no third check follows.
  clock.Advance(1000 + 5000 + 1000);
  EXPECT_EQ(asked, 2);
  clock.Advance(60000);
  EXPECT_EQ(asked, 2);
  SetInternetReachabilityHandler(previous);
}

TEST_F(FrameFixture, AutoSnapsRestTimerRunsWithAutoSnapAtItsDelayHeldToLimits) {
  SettingsSnapshot keep;
  struct Case {
    int mode;
    double delay;
    int period;  // -1: not running
    double delayAfter;
  };
  // The delay is in seconds and the period in milliseconds, so 0.2 gives 200. 0.0 is raised to
  // 0.05 and 5.0 lowered to 1.0, and the limited value is written back to the settings. With
  // auto-snap off there is no timer.
  const Case cases[] = {{1, 0.2, 200, 0.2}, {1, 0.0, 50, 0.05}, {1, 5.0, 1000, 1.0}, {0, 0.2, -1, 0.2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.delay);
    // The settings must be in place before the frame is built, since the timer is expected to run
    // as soon as the constructor returns.
    GetSettingValues()->AutoSnapMode = c.mode;
    GetSettingValues()->AutoSnapShowSnaps = 2;
    GetSettingValues()->AutoSnapPreviewDelay = c.delay;
    CMainFrame frame(&services, &clock);
    EXPECT_EQ(clock.Period(CMainFrame::kTimerSnapHover), c.period);
    EXPECT_EQ(GetSettingValues()->AutoSnapPreviewDelay, c.delayAfter);
    // Switching auto-snap off through the tracker stops the ticks.
    frame.View().GetSnapTracker().EnableHoverTimer(false);
    EXPECT_FALSE(clock.IsArmed(CMainFrame::kTimerSnapHover));
  }
}

// The frame's own services: the notice reads the kept update information of
// the data folder, offers it in the tray where the desktop has one, and pops
// up the notice window with the offered version.
TEST_F(FrameFixture, TheOwnUpdateNoticeReadsTheKeptInformationAndTellsOfIt) {
  const InternetReachableFn previous = SetInternetReachabilityHandler([] { return true; });
  WriteRegString(QStringLiteral("Application"), QStringLiteral("CurVer"), QStringLiteral("11.1.28"), true);
  WriteRegString(QStringLiteral("Updates"), QStringLiteral("LastPopupMessage"), QString(), true);
  const QString keptPath = GetConfiguration()->GetDataFolder() + QStringLiteral("ZNW11Update.txt");
  // The frame hands out no pointer to the notice window, so it is looked for among the
  // application's top-level widgets.
  const auto notices = [] {
    std::vector<CStatusBarMsgWnd*> found;
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (auto* notice = qobject_cast<CStatusBarMsgWnd*>(widget))
        found.push_back(notice);
    return found;
  };
  // In the first case only the number before the semicolon may reach the notice. The second
  // version is older, as 9 is less than 28, and the third text has no version at all.
  const struct {
    const char* kept;
    bool told;
  } cases[] = {
      {"version = 11.1.100 ; offered\nfile=trelvar.deb\n", true},
      {"version = 11.1.9\n", false},
      {"file=trelvar.deb\n", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kept);
    // Without this reset the day stored by the first case would silence the later ones, and they
    // would pass whatever their text said.
    WriteRegString(QStringLiteral("Updates"), QStringLiteral("LastPopupMessage"), QString(), true);
    QFile kept(keptPath);
    ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
    kept.write(c.kept);
    kept.close();
    {
      CMainFrame frame(nullptr, &clock);
      frame.StartTimer(CMainFrame::kTimerUpdateNotice, 1000);
      clock.Advance(1000);
      const std::vector<CStatusBarMsgWnd*> shown = notices();
      if (c.told) {
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0]->GetParams().text, QStringLiteral("Trelvar v11.1.100\r\n\r\nNew version now available."));
        EXPECT_EQ(shown[0]->GetParams().stayMs, 6000);
        // Whether there is a tray depends on the desktop, so the expected value is asked of Qt and
        // the test also holds where there is none.
        EXPECT_EQ(frame.HasUpdateTrayIcon(), QSystemTrayIcon::isSystemTrayAvailable());
        // Taken up by an update download: the icon goes.
        frame.RemoveUpdateTrayIcon();
        EXPECT_FALSE(frame.HasUpdateTrayIcon());
      } else {
        EXPECT_TRUE(shown.empty());
        EXPECT_FALSE(frame.HasUpdateTrayIcon());
      }
    }
    // A notice is a window of its own and can outlive the frame. One left over would be counted in
    // the next case, which expects none.
    for (CStatusBarMsgWnd* notice : notices())
      delete notice;
  }
  QFile::remove(keptPath);
  SetInternetReachabilityHandler(previous);
}
