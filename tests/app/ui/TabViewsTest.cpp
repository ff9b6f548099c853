// Each drawing tab of the main window keeps the view it was left with: a
// switch away and back, and a Save All that visits every tab, show each tab
// at its own scale and origin, and the status row's zoom figure is the
// current tab's.
#include "app/CDrawingTabs.h"
#include "app/CVantroDoc.h"
#include "app/DrawingTransaction.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CVantroView.h"
#include "app/ui/FrameTabs.h"
#include "app/ui/PromptBars.h"
#include "commands/CCommandProcessor.h"
#include "config/CConfiguration.h"
#include "controls/CTabCtrlEx.h"
#include "controls/CZephYesNoToAllDialog.h"
#include "controls/XStatusBar.h"
#include "entities/CLine.h"
#include "platform/FrameTimers.h"
#include "platform/MessageBoxService.h"
#include "support/SettingsSnapshot.h"
#include "util/InputState.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace tab_views_test {

struct ShownView {
  CFRect window;  // the fitted window: its scale and origin
  double zoom = 0.0;
};

class TabViewsTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(m_folder.isValid());
    GetConfiguration()->IncSave = 0;
    GetConfiguration()->FileLocking = 0;
    GetSettingValues()->ShowStatusPrompt = 1;
    m_frame = std::make_unique<CMainFrame>(nullptr, &m_clock);
    m_frame->resize(1000, 700);
    m_frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_frame.get()));
    // Typed codes reach the command processor once the frame is ready.
    m_clock.Advance(300);
  }
  void TearDown() override {
    GetCommandProcessor().EndCommands();
    GetCommandProcessor().SetInputText(QString());
    m_frame.reset();
  }

  CVantroDoc& Doc() { return CVantroDoc::Whole(m_frame->Document()); }
  CDrawingTabs& Tabs() { return Doc().GetDrawingTabs(); }
  CVantroView& View() { return m_frame->View(); }

  void AddLine(const CFPoint& a, const CFPoint& b) {
    DrawingTransaction add = Doc().BeginTransaction(kUndoAdd);
    add.Add(std::make_unique<CLine>(a, b, 0, RGB(255, 255, 255), 0, 0));
    add.Commit();
  }
  // Two drawings of their own extents (260 by 115, and ten times that),
  // each shown whole once; the second is current.
  void TwoDrawings() {
    Doc().SetPathName(m_folder.filePath(QStringLiteral("First.zqd")));
    AddLine({0, 0}, {260, 115});
    Doc().AddTab(m_folder.filePath(QStringLiteral("Second.zqd")), true);
    m_frame->OnDocumentTabSwitched();
    AddLine({-500, 100}, {2100, 1250});
    Type(QStringLiteral("ZA\r"));
  }
  void Type(const QString& text) {
    for (const QChar c : text) {
      if (c == u'\r')
        QTest::keyClick(&View(), Qt::Key_Return);
      else
        QTest::keyClicks(&View(), QString(c));
      QCoreApplication::processEvents();
    }
    QCoreApplication::sendPostedEvents();
  }
  void Wheel(int steps) {
    for (int i = 0; i < steps; ++i)
      ASSERT_TRUE(View().OnMouseWheel(0, 120, {300, 200}));
    QCoreApplication::sendPostedEvents();
  }
  // A tab picked on the bar, as a click does.
  void Pick(int index) {
    m_frame->DrawingTabBar().setCurrentIndex(index);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
  }
  ShownView Shown() {
    CViewWorld& world = View().GetViewWorld();
    return {world.GetWorldRect(), 1.0 / world.GetZoomScale()};
  }
  // The figure of the status row's "Zoom:" item (the bar shows it without its brackets).
  QString StatusZoom() {
    QCoreApplication::sendPostedEvents();
    const QString row = m_frame->PromptBars().Bar(2)->GetPaneText(0);
    return QRegularExpression(QStringLiteral(R"(Zoom:\[?([-0-9.]+))")).match(row).captured(1);
  }
  static QString Figure(const ShownView& view) { return QString::asprintf("%.2f", view.zoom); }
  static void ExpectSameView(const ShownView& shown, const ShownView& left, const char* what) {
    EXPECT_EQ(shown.window, left.window) << what;
    EXPECT_EQ(shown.zoom, left.zoom) << what;
  }

  SettingsSnapshot m_settings;
  QTemporaryDir m_folder;
  ManualTimerClock m_clock;
  tv::ScriptedMessageBoxService m_boxes;
  tv::MessageBoxServiceScope m_boxScope{m_boxes};
  std::unique_ptr<CMainFrame> m_frame;
};

// Tab 2 zoomed in from its extents, tab 1 panned: each switch shows the tab
// entered as it was left, and the status row the entered tab's figure.
TEST_F(TabViewsTest, SwitchingAwayAndBackShowsEachTabAsItWasLeftWithItsOwnZoomFigure) {
  TwoDrawings();
  const ShownView secondWhole = Shown();
  Wheel(2);
  const ShownView secondLeft = Shown();
  ASSERT_NE(secondLeft.window, secondWhole.window);
  ASSERT_EQ(StatusZoom(), Figure(secondLeft));

  Pick(0);
  ASSERT_EQ(Tabs().GetCurrentIndex(), 0);
  EXPECT_EQ(StatusZoom(), Figure(Shown())) << "the first tab's status shows the second tab's figure";
  // The first tab is left at a view of its own too.
  View().SetWorldWindow(CFRect(10, 10, 110, 60));
  QCoreApplication::sendPostedEvents();
  const ShownView firstLeft = Shown();
  ASSERT_NE(Figure(firstLeft), Figure(secondLeft));

  Pick(1);
  ASSERT_EQ(Tabs().GetCurrentIndex(), 1);
  ExpectSameView(Shown(), secondLeft, "the second tab shows the view it was left with");
  EXPECT_EQ(StatusZoom(), Figure(secondLeft));

  Pick(0);
  ExpectSameView(Shown(), firstLeft, "the first tab shows the view it was left with");
  EXPECT_EQ(StatusZoom(), Figure(firstLeft));
  // "ZP" goes back within the tab: to the window the first tab showed before its own.
  Type(QStringLiteral("ZP\r"));
  EXPECT_NE(Shown().window, firstLeft.window);
}

// Save All to the drawings' own paths visits every tab and comes back: the
// tab current before it is current again, at the very scale and origin it
// showed, however many times it runs.
TEST_F(TabViewsTest, SaveAllToTheOriginalPathsLeavesTheViewAsItWas) {
  TwoDrawings();
  Wheel(2);
  View().OnMouseWheel(MK_SHIFT, 120, {590, 10});
  QCoreApplication::sendPostedEvents();
  const ShownView before = Shown();
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    Tabs().GetTabRecord(0, true).modified = true;
    Tabs().GetTabRecord(1, true).modified = true;
    m_boxes.QueueAnswer(CZephYesNoToAllDialog::kYesToAll);
    ASSERT_TRUE(m_frame->SaveModifiedTabs(true, QString()));
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(QFileInfo::exists(m_folder.filePath(QStringLiteral("First.zqd"))));
    EXPECT_TRUE(QFileInfo::exists(m_folder.filePath(QStringLiteral("Second.zqd"))));
    EXPECT_EQ(Tabs().GetCurrentIndex(), 1);
    ExpectSameView(Shown(), before, "Save All moved the view");
    EXPECT_EQ(StatusZoom(), Figure(before));
  }
}

}  // namespace tab_views_test
