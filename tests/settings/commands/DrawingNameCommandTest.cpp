// "DN" in the main window: the present name stands on the command line and
// the first key replaces it; a drawing tab renames its drawing, a layout tab
// itself, refusing the drawing's name and another layout's; brackets show
// plainly; the tab menu's rename runs it.
#include "app/CDrawingTabs.h"
#include "app/CVantroDoc.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CVantroView.h"
#include "app/ui/FrameTabs.h"
#include "app/ui/PromptBars.h"
#include "commands/CCommandProcessor.h"
#include "config/CConfiguration.h"
#include "controls/CTabCtrlEx.h"
#include "controls/XStatusBar.h"
#include "commands/CMacroProcessor.h"
#include "platform/FrameTimers.h"
#include "platform/MessageBoxService.h"
#include "settings/commands/DrawingNameCommand.h"
#include "support/QStringPrinter.h"
#include "support/SettingsSnapshot.h"
#include "util/CommandIds.h"
#include "util/PathHelpers.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Drives the "DN" command through a real main window: key events go to the view, and the results
// are read back from the command processor, the document and the tab bar. The command starts and
// ends through posted events, so the tests run the event loop until the processor reports the
// expected state before they check a result. The fixture begins with a drawing named Plan.zqd in a
// temporary folder. The processor and the configuration are reached through global functions and
// not through the frame, so state left in them would carry over into the next test.
class DrawingNameCommandTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(m_folder.isValid());
    GetConfiguration()->IncSave = 0;
    GetConfiguration()->FileLocking = 0;
    m_frame = std::make_unique<CMainFrame>(nullptr, &m_clock);
    m_frame->resize(1000, 700);
    m_frame->show();
    m_clock.Advance(300);
    // Only the name is set here; the fixture writes no Plan.zqd to disk. With the modified flag
    // cleared, a later IsModified() shows whether the rename itself changed the drawing.
    Doc().SetPathName(m_folder.filePath(QStringLiteral("Plan.zqd")));
    Doc().SetModifiedFlag(false);
    m_frame->RefreshDrawingTabBar();
  }
  // Commands are ended and the input line emptied while the frame still exists; a rename left open
  // by a test is closed here.
  void TearDown() override {
    Processor().EndCommands();
    Processor().SetInputText(QString());
    m_frame.reset();
  }

  CVantroDoc& Doc() { return CVantroDoc::Whole(m_frame->Document()); }
  CDrawingTabs& Tabs() { return Doc().GetDrawingTabs(); }
  static CCommandProcessor& Processor() { return GetCommandProcessor(); }
  // The cast gives null both when no command runs and when a different one is current, so both
  // count as not renaming.
  [[nodiscard]] bool IsRenaming() const {
    return dynamic_cast<CDrawingNameCommand*>(Processor().GetCurrentCommand()) != nullptr;
  }
  // Keys to the view as typed; "\r" is Enter.
  void Type(const QString& text) {
    // Keys go one at a time, so the first can replace the proposal and the next ones append. A
    // "\b" takes the keyClicks path like a letter.
    for (const QChar c : text) {
      if (c == u'\r')
        QTest::keyClick(&m_frame->View(), Qt::Key_Return);
      else
        QTest::keyClicks(&m_frame->View(), QString(c));
    }
  }
  // Posted starts and ends have run.
  static bool WaitUntil(const std::function<bool()>& done) {
    // The limit is 60000 ms, so a command that never starts or ends fails the test instead of
    // hanging it.
    const QDeadlineTimer bound(60000);
    QCoreApplication::processEvents();
    while (!done()) {
      if (bound.hasExpired())
        return false;
      QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    }
    return true;
  }
  void StartRename() {
    Type(QStringLiteral("DN\r"));
    // A failed ASSERT leaves only this helper; the calling test goes on with its next line.
    ASSERT_TRUE(WaitUntil([this] { return IsRenaming(); }));
  }
  // The keys must finish the command, normally with a closing "\r"; otherwise the wait runs to its
  // limit and fails.
  void EndRename(const QString& keys) {
    Type(keys);
    ASSERT_TRUE(WaitUntil([] { return Processor().IsIdle(); }));
  }
  // Stores a layout without objects and returns its tab index. The bar is refreshed so that the
  // new tab can be found by its text.
  int AddLayout(const QString& name) {
    CDrawObjectArray none;
    const int index = Doc().AddStoredLayout(name, QString(), none, false);
    m_frame->RefreshDrawingTabBar();
    return index;
  }

  SettingsSnapshot m_settings;
  QTemporaryDir m_folder;
  // Members are destroyed in reverse order: the frame goes before the clock it points to, and the
  // message box scope before the service it refers to.
  ManualTimerClock m_clock;
  tv::ScriptedMessageBoxService m_boxes;
  tv::MessageBoxServiceScope m_boxScope{m_boxes};
  std::unique_ptr<CMainFrame> m_frame;
};

TEST_F(DrawingNameCommandTest, ADrawingTabProposesTheDrawingsNameAndTheFirstKeyReplacesIt) {
  // A value other than zero, so that the 0 expected after the rename proves a reset.
  GetConfiguration()->AutoSaveIncrementalCount = 5;
  StartRename();
  EXPECT_EQ(Processor().GetInputText(), QStringLiteral("Plan"));
  EXPECT_EQ(Processor().GetTitleText().trimmed(), QStringLiteral("Drawing Rename"));
  EXPECT_EQ(Processor().GetPromptText(), QStringLiteral("Enter new Drawing name > Plan"));
  Type(QStringLiteral("S"));
  EXPECT_EQ(Processor().GetInputText(), QStringLiteral("S")) << "the first key clears the proposal";
  Type(QStringLiteral("ite"));
  EXPECT_EQ(Processor().GetInputText(), QStringLiteral("Site")) << "later keys are kept";
  EndRename(QStringLiteral("\r"));
  // Only "Site" was typed: the folder and the .zqd ending come from the rename.
  EXPECT_EQ(Doc().GetPathName(), m_folder.filePath(QStringLiteral("Site.zqd")));
  EXPECT_EQ(m_frame->DrawingTabBar().GetItemLabel(0), QStringLiteral("Site.zqd"));
  EXPECT_TRUE(Doc().IsModified());
  EXPECT_EQ(GetMacroProcessor().LastString(), QStringLiteral("Site"));
  EXPECT_EQ(GetConfiguration()->AutoSaveIncrementalCount, 0);
  EXPECT_TRUE(Processor().GetInputText().isEmpty());
  EXPECT_TRUE(m_boxes.Shown().empty());
}

TEST_F(DrawingNameCommandTest, EnterOnTheProposalKeepsTheNameAndBackspaceEditsIt) {
  StartRename();
  EndRename(QStringLiteral("\r"));
  EXPECT_EQ(Doc().GetPathName(), m_folder.filePath(QStringLiteral("Plan.zqd")));
  EXPECT_FALSE(Doc().IsModified()) << "the same name changes nothing";

  StartRename();
  // Backspace edits the proposal where a letter would replace it: "Plan" becomes "Pla", and "za"
  // is then appended to give "Plaza".
  Type(QStringLiteral("\b"));
  EXPECT_EQ(Processor().GetInputText(), QStringLiteral("Pla"));
  EndRename(QStringLiteral("za\r"));
  EXPECT_EQ(Doc().GetPathName(), m_folder.filePath(QStringLiteral("Plaza.zqd")));
}

TEST_F(DrawingNameCommandTest, ANewDrawingProposesUntitled) {
  Doc().SetPathName(QStringLiteral("Untitled"));
  m_frame->RefreshDrawingTabBar();
  StartRename();
  EXPECT_EQ(Processor().GetInputText(), QStringLiteral("Untitled"));
  EndRename(QStringLiteral("Site\r"));
  // Compares the file name alone, since the path "Untitled" had no folder to keep.
  EXPECT_EQ(GetFileName(Doc().GetPathName()), QStringLiteral("Site.zqd"));
}

TEST_F(DrawingNameCommandTest, ALayoutTabRefusesTheDrawingsNameAndAnotherLayoutsName) {
  AddLayout(QStringLiteral("Sheet 2"));
  const int sheet = AddLayout(QStringLiteral("Sheet 1"));
  // The layout must be the current tab, because that decides whether the command renames a layout
  // or the drawing.
  ASSERT_TRUE(m_frame->Tabs().SelectTabByText(QStringLiteral("Sheet 1")));
  ASSERT_EQ(Tabs().GetCurrentIndex(), sheet);
  StartRename();
  EXPECT_EQ(Processor().GetTitleText().trimmed(), QStringLiteral("Layout Tab Rename"));
  EXPECT_EQ(Processor().GetPromptText(), QStringLiteral("Enter new Layout name > Sheet 1"));

  struct Refusal {
    const char* typed;
    const char* box;
  };
  // Both entries differ in case from the names they clash with, "Plan" and "Sheet 2", so the
  // comparison must ignore case; the drawing's name also counts without its .zqd.
  const Refusal refusals[] = {
      {"pLAN\r", "The Tab name cannot be the same as the Drawing name. Please try again."},
      {"sheet 2\r", "The Layout Tab name already exists. Please try again."},
  };
  for (const Refusal& refusal : refusals) {
    SCOPED_TRACE(refusal.typed);
    m_boxes.ClearShown();
    // Uses Type and not EndRename: after a refusal the command stays open and the processor would
    // not become idle.
    Type(QString::fromLatin1(refusal.typed));
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_EQ(m_boxes.Shown()[0].text, QString::fromLatin1(refusal.box));
    EXPECT_TRUE(IsRenaming()) << "the command waits for another name";
    EXPECT_EQ(Processor().GetInputText(), QStringLiteral("Sheet 1")) << "the proposal comes back";
    EXPECT_EQ(m_frame->PromptBars().Bar(1)->GetPaneText(0), QStringLiteral("Enter new Layout name > Sheet 1"))
        << "and shows at once";
    EXPECT_EQ(m_frame->DrawingTabBar().GetItemLabel(sheet), QStringLiteral("Sheet 1"));
  }
  // The tab's own name is no other layout's.
  m_boxes.ClearShown();
  EndRename(QStringLiteral("\r"));
  EXPECT_TRUE(m_boxes.Shown().empty());

  StartRename();
  EndRename(QStringLiteral("Cover\r"));
  EXPECT_EQ(m_frame->DrawingTabBar().GetItemLabel(sheet), QStringLiteral("Cover"));
  EXPECT_EQ(Tabs().GetTabNames().value(sheet), QStringLiteral("Cover"));
  EXPECT_EQ(Doc().GetPathName(), m_folder.filePath(QStringLiteral("Plan.zqd")))
      << "the drawing keeps its name";
}

TEST_F(DrawingNameCommandTest, BracketsInTheNameShowPlainlyWhileItIsTyped) {
  CPromptBars& bars = m_frame->PromptBars();
  StartRename();
  Type(QStringLiteral("A[1"));
  // The returned text is not needed; the prompt is built for the current input before the flag is
  // read. "A[1" has no closing bracket yet and leaves the flag off, while "A[1]" turns it on.
  Processor().GetPromptText();
  EXPECT_FALSE(bars.IsPlainPromptLine());
  Type(QStringLiteral("]"));
  Processor().GetPromptText();
  EXPECT_TRUE(bars.IsPlainPromptLine());
  EndRename(QStringLiteral("\r"));
  EXPECT_FALSE(bars.IsPlainPromptLine()) << "the flag goes with the command";
  EXPECT_EQ(Doc().GetPathName(), m_folder.filePath(QStringLiteral("A[1].zqd")));
}

TEST_F(DrawingNameCommandTest, TheTabMenusRenameRunsIt) {
  EXPECT_EQ(FrameTabs::CommandForMenuItem(FrameTabs::kRename), int(CommandIds::kDN));
  QMenu menu;
  m_frame->Tabs().BuildTabMenu(menu);
  const QAction* rename = nullptr;
  // The entry is found by its data value, so the test does not depend on the menu's wording.
  for (const QAction* action : menu.actions())
    if (action->data().toInt() == FrameTabs::kRename)
      rename = action;
  ASSERT_NE(rename, nullptr);
  EXPECT_TRUE(rename->isEnabled());
  // The command is only posted here, so the test must wait before it reads the proposal.
  m_frame->PostCommand(FrameTabs::CommandForMenuItem(FrameTabs::kRename));
  ASSERT_TRUE(WaitUntil([this] { return IsRenaming(); }));
  EXPECT_EQ(Processor().GetInputText(), QStringLiteral("Plan"));
}

}  // namespace
