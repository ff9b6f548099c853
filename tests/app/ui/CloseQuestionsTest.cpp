// Closing the main window with modified drawings: the questions, the answers
// Yes, No and Cancel, the all-answers of the dialog, and saves that fail.
#include "app/ui/CMainFrame.h"
#include "app/ui/FrameTestSupport.h"
#include "app/ui/ShutdownQuestions.h"
#include "config/CConfiguration.h"
#include "controls/CZephYesNoToAllDialog.h"
#include "platform/MessageBoxService.h"
#include "util/RegistryValues.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// Sends close requests to a CMainFrame over fake drawing tabs and checks which questions appear,
// which tabs get a save attempt and whether the frame closes. Message boxes are answered from a
// scripted queue, so the answers have to be queued before the close event is sent. One test calls
// QuerySaveBeforeClose directly instead, to watch its prompt callback and the tab it leaves
// current. The fixture supplies paths where a save can work and paths where it can't. The codes of
// the all-answers go into the same queue as IDYES, IDNO and IDCANCEL.
constexpr int kYesToAll = CZephYesNoToAllDialog::kYesToAll;
constexpr int kNoToAll = CZephYesNoToAllDialog::kNoToAll;

class CloseQuestionsTest : public ::testing::Test {
protected:
  // A failed ASSERT here makes gtest skip the test body, so no test runs without the folder and
  // the blocking file.
  void SetUp() override {
    ASSERT_TRUE(m_folder.isValid());
    // A file where a folder should be: no one, root included, can save below it.
    QFile blocker(m_folder.filePath(QStringLiteral("blocked")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  }

  // Only builds the path; no file is created there.
  QString Good(const char* name) const { return m_folder.filePath(QString::fromLatin1(name)); }
  QString Bad(const char* name) const {
    return m_folder.filePath(QStringLiteral("blocked/") + QString::fromLatin1(name));
  }

  // Sends the frame a close request as the window's close box does.
  bool Close(CMainFrame& frame) {
    // A QCloseEvent starts out accepted, so false means that the frame ignored it. sendEvent
    // returns only after the handler has run, questions included.
    QCloseEvent event;
    QApplication::sendEvent(&frame, &event);
    return event.isAccepted();
  }

  QTemporaryDir m_folder;
};

// Rows are filled by position, so the field order matters. "saves" may not be longer than
// "saveWorks", because its index also picks the tab. "answers" may hold more entries than
// "questions" when a close stops early.
struct MatrixCase {
  const char* name;
  std::vector<bool> saveWorks;  // one entry per modified drawing tab
  std::vector<int> answers;     // queued answers, in order
  bool closes;
  std::vector<int> saves;       // save attempts per tab
  std::size_t questions;        // boxes shown
};

}  // namespace

TEST_F(CloseQuestionsTest, CloseMatrixForOneAndTwoModifiedDrawings) {
  // Example, "two: the first save fails": d0.zqd lies below the blocking file, so the first Yes
  // leads to one failed attempt and the close stops. That gives saves {1, 0} and one box; the
  // second IDYES stays in the queue.
  const MatrixCase cases[] = {
      // One drawing: the frame asks "Do you want to save the current drawing?".
      {"one: Yes", {true}, {IDYES}, true, {1}, 1},
      {"one: No", {true}, {IDNO}, true, {0}, 1},
      {"one: Cancel", {true}, {IDCANCEL}, false, {0}, 1},
      {"one: Yes, the save fails", {false}, {IDYES}, false, {1}, 1},
      // Two drawings: one "Save Drawings" question per tab.
      {"two: Yes, Yes", {true, true}, {IDYES, IDYES}, true, {1, 1}, 2},
      {"two: Yes, No", {true, true}, {IDYES, IDNO}, true, {1, 0}, 2},
      {"two: No, No", {true, true}, {IDNO, IDNO}, true, {0, 0}, 2},
      {"two: No, Cancel", {true, true}, {IDNO, IDCANCEL}, false, {0, 0}, 2},
      {"two: Cancel stops at once", {true, true}, {IDCANCEL}, false, {0, 0}, 1},
      {"two: Yes to all", {true, true}, {kYesToAll}, true, {1, 1}, 1},
      {"two: No to all", {true, true}, {kNoToAll}, true, {0, 0}, 1},
      {"two: the first save fails", {false, true}, {IDYES, IDYES}, false, {1, 0}, 1},
      {"two: the second save fails", {true, false}, {IDYES, IDYES}, false, {1, 1}, 2},
      {"two: Yes to all, the second save fails", {true, false}, {kYesToAll}, false, {1, 1}, 1},
  };
  // Tabs, services, frame and boxes are made anew for each row, so an unused answer can't reach
  // the next one.
  for (const MatrixCase& c : cases) {
    SCOPED_TRACE(c.name);
    FakeDrawingTabs tabs;
    for (std::size_t i = 0; i < c.saveWorks.size(); ++i) {
      const std::string name = "d" + std::to_string(i) + ".zqd";
      tabs.tabs.push_back({c.saveWorks[i] ? Good(name.c_str()) : Bad(name.c_str()), true});
    }
    RecordingFrameServices services;
    // The services keep a plain pointer. The tabs are declared first and so are destroyed after
    // both the services and the frame.
    services.tabs = &tabs;
    ManualTimerClock clock;
    CMainFrame frame(&services, &clock);
    tv::ScriptedMessageBoxService boxes;
    tv::MessageBoxServiceScope scope(boxes);
    for (const int answer : c.answers)
      boxes.QueueAnswer(answer);

    EXPECT_EQ(Close(frame), c.closes);
    EXPECT_EQ(frame.IsClosing(), c.closes);
    EXPECT_EQ(tabs.closedAll, c.closes);
    // ASSERT, because Shown()[0] is read below. A wrong count ends the whole test, including the
    // rows still to come.
    ASSERT_EQ(boxes.Shown().size(), c.questions);
    for (std::size_t i = 0; i < c.saves.size(); ++i) {
      EXPECT_EQ(tabs.tabs[i].saves, c.saves[i]) << "tab " << i;
      // A drawing is left unsaved only where the user said No.
      if (c.closes && tabs.tabs[i].modified) {
        EXPECT_EQ(tabs.tabs[i].saves, 0) << "tab " << i;
      }
    }
    if (c.saveWorks.size() == 1) {
      EXPECT_EQ(boxes.Shown()[0].text, QStringLiteral("Do you want to save the current drawing?"));
      // The mask leaves only the button set, so icon and default-button flags don't matter here.
      EXPECT_EQ(boxes.Shown()[0].type & MB_TYPEMASK, MB_YESNOCANCEL);
    } else {
      EXPECT_EQ(boxes.Shown()[0].caption, QStringLiteral("Save Drawings"));
      EXPECT_EQ(boxes.Shown()[0].text, QStringLiteral("Save to: %1 (modified)").arg(tabs.tabs[0].path));
      EXPECT_EQ(tabs.current, 0) << "the tab current before the questions comes back";
    }
    // The prompt must be empty again after the questions, whether the close went through or not.
    EXPECT_TRUE(services.prompt.isEmpty());
  }
}

TEST_F(CloseQuestionsTest, OnlyModifiedDrawingTabsAreAskedAbout) {
  FakeDrawingTabs tabs;
  tabs.tabs.push_back({Good("a.zqd"), false});
  tabs.tabs.push_back({Good("b.zqd"), true});
  // Modified and with the same path as b, but not a drawing tab, so it must not add a third
  // question.
  tabs.tabs.push_back({Good("b.zqd"), true, /*drawing=*/false});  // a layout of b
  tabs.tabs.push_back({Good("c.zqd"), true});
  // Neither the first tab nor one that is asked about, so the check at the end shows that the
  // current tab was really put back.
  tabs.current = 2;
  // Set to 1 so that a change left behind by the questions would show.
  GetConfiguration()->SaveToOriginalFolder = 1;

  tv::ScriptedMessageBoxService boxes;
  tv::MessageBoxServiceScope scope(boxes);
  boxes.QueueAnswers({IDYES, IDNO});
  QStringList prompts;
  const bool go = QuerySaveBeforeClose(tabs, false, nullptr, [&](const QString& text) { prompts << text; });
  EXPECT_TRUE(go);
  ASSERT_EQ(boxes.Shown().size(), 2u);
  EXPECT_EQ(boxes.Shown()[0].text, QStringLiteral("Save to: %1 (modified)").arg(Good("b.zqd")));
  EXPECT_EQ(boxes.Shown()[1].text, QStringLiteral("Save to: %1 (modified)").arg(Good("c.zqd")));
  EXPECT_EQ(tabs.tabs[1].saves, 1);
  EXPECT_EQ(tabs.tabs[3].saves, 0);
  // Two boxes but only two prompt calls: the text of the first question, then an empty string that
  // clears it.
  EXPECT_EQ(prompts, QStringList({boxes.Shown()[0].text, QString()}));
  EXPECT_EQ(tabs.current, 2);
  EXPECT_EQ(GetConfiguration()->SaveToOriginalFolder, 1);
  GetConfiguration()->SaveToOriginalFolder = 0;
}

TEST_F(CloseQuestionsTest, UnmodifiedDrawingsCloseWithoutQuestions) {
  // 0 covers a frame with no tabs at all.
  for (int count : {0, 1, 2}) {
    FakeDrawingTabs tabs;
    for (int i = 0; i < count; ++i)
      tabs.tabs.push_back({Good("x.zqd"), false});
    RecordingFrameServices services;
    services.tabs = &tabs;
    ManualTimerClock clock;
    CMainFrame frame(&services, &clock);
    tv::ScriptedMessageBoxService boxes;
    tv::MessageBoxServiceScope scope(boxes);
    EXPECT_TRUE(Close(frame)) << count;
    EXPECT_TRUE(boxes.Shown().empty()) << count;
    EXPECT_TRUE(services.closingNotified);
  }
}

TEST_F(CloseQuestionsTest, AfterTheExitCommandAskedTheSingleDrawingIsNotAskedAgain) {
  FakeDrawingTabs tabs;
  tabs.tabs.push_back({Good("a.zqd"), true});
  RecordingFrameServices services;
  services.tabs = &tabs;
  ManualTimerClock clock;
  CMainFrame frame(&services, &clock);
  // Shown first, otherwise the check that it is no longer visible would prove nothing.
  frame.show();
  tv::ScriptedMessageBoxService boxes;
  tv::MessageBoxServiceScope scope(boxes);
  const bool quitOnLast = QApplication::quitOnLastWindowClosed();
  // Closing the last visible window would otherwise ask the test application to quit. The earlier
  // setting is put back right after the call.
  QApplication::setQuitOnLastWindowClosed(false);
  frame.CloseAfterExitQuestion();
  QApplication::setQuitOnLastWindowClosed(quitOnLast);
  EXPECT_TRUE(boxes.Shown().empty());
  EXPECT_TRUE(frame.IsClosing());
  EXPECT_FALSE(frame.isVisible());
}

TEST_F(CloseQuestionsTest, ClosingFromTheThreeDimensionalViewGoesBackToTheFirstTab) {
  FakeDrawingTabs tabs;
  tabs.tabs.push_back({Good("a.zqd"), true});
  tabs.tabs.push_back({Good("a.zqd"), false, false, /*threeD=*/true});
  // The three-dimensional tab is current, so the close request only switches to tab 0 and is
  // refused. The modified a.zqd isn't asked about yet.
  tabs.current = 1;
  RecordingFrameServices services;
  services.tabs = &tabs;
  ManualTimerClock clock;
  CMainFrame frame(&services, &clock);
  tv::ScriptedMessageBoxService boxes;
  tv::MessageBoxServiceScope scope(boxes);
  EXPECT_FALSE(Close(frame));
  EXPECT_EQ(tabs.current, 0);
  EXPECT_TRUE(boxes.Shown().empty());
  EXPECT_FALSE(frame.IsClosing());
}

// Each tab deletes its own settings file when the tabs close; files of other
// running copies stay.
TEST_F(CloseQuestionsTest, CloseStoresThePlacementAndLeavesOtherCopiesTabFiles) {
  // File names are appended directly, so this path has to end with a separator.
  const QString folder = GetConfiguration()->GetCfgPath();
  const QStringList files = {QStringLiteral("TabCfg_a_b_1.cfg"), QStringLiteral("TabCfgOld.cfg")};
  for (const QString& name : files) {
    QFile file(folder + name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  QFile keep(folder + QStringLiteral("Keep.cfg"));
  ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
  keep.close();
  // A known value that a stored placement replaces, which makes the write detectable.
  WriteRegString(QStringLiteral("Application"), QStringLiteral("ScreenPosition"), QStringLiteral("0"), true);

  FakeDrawingTabs tabs;
  tabs.tabs.push_back({Good("a.zqd"), true});
  tabs.tabs.push_back({Good("b.zqd"), true});
  RecordingFrameServices services;
  services.tabs = &tabs;
  ManualTimerClock clock;
  CMainFrame frame(&services, &clock);
  tv::ScriptedMessageBoxService boxes;
  tv::MessageBoxServiceScope scope(boxes);

  boxes.QueueAnswer(IDCANCEL);
  EXPECT_FALSE(Close(frame));
  // The placement is written before the questions, even when the close stops.
  EXPECT_NE(ReadRegString(QStringLiteral("Application"), QStringLiteral("ScreenPosition"), QString()),
            QStringLiteral("0"));
  for (const QString& name : files)
    EXPECT_TRUE(QFileInfo::exists(folder + name)) << qPrintable(name);

  EXPECT_FALSE(tabs.closedAll);

  // The same frame is closed again after the Cancel; one answer covers both modified tabs.
  boxes.QueueAnswer(kNoToAll);
  EXPECT_TRUE(Close(frame));
  EXPECT_TRUE(tabs.closedAll);
  for (const QString& name : files) {
    EXPECT_TRUE(QFileInfo::exists(folder + name)) << qPrintable(name);
    // These files lie in the configuration folder, which the fixture's temporary folder doesn't
    // clean up.
    QFile::remove(folder + name);
  }
  EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("Keep.cfg")));
  QFile::remove(folder + QStringLiteral("Keep.cfg"));
}
