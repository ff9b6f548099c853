// Each drawing tab of the main window keeps the view it was left with: a
// switch away and back, a print of every tab (which ends on the list's first
// tab) and a Save All, which visit every tab, show each tab at its own scale
// and origin, and the status row's zoom figure is the current tab's.
#include "app/CDrawingTabs.h"
#include "app/CommandLine.h"
#include "app/CVantroDoc.h"
#include "app/DrawingTransaction.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CVantroApp.h"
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
#include "platform/Registry.h"
#include "print/BatchPrintDialogs.h"
#include "print/Print3Command.h"
#include "print/PrintCommandDialogs.h"
#include "support/LetterPrinterSystem.h"
#include "support/SettingsSnapshot.h"
#include "util/InputState.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

namespace tab_views_test {

// The print command's windows: every tab chosen at the start, a PDF each,
// and any question to overwrite a file recorded and answered Cancel.
class QuietPrintDialogs final : public PrintCommandDialogs, public BatchPrintDialogs {
public:
  FileExists AskFileExists(QString& path, bool&) override {
    overwrites << path;
    return FileExists::kCancel;
  }
  void ShowPdfFinished(const QString&, const QString&) override {}
  std::function<bool(qint64)> BeginProgress(const PrintProgressJob&) override { return {}; }
  void EndProgress() override {}
  bool PageSetup(PrintPageChoice&) override { return false; }
  bool EditColorMap(const std::vector<int>&) override { return false; }
  bool AskBatchStart(BatchStartRequest& request) override {
    ++starts;
    request.chosen.clear();
    for (int i = 0; i < request.names.size(); ++i)
      request.chosen.push_back(i);
    return true;
  }
  BatchOptionsAnswer RunBatchOptions(CDrawingTabs&, const BatchOptionsSetup&) override { return {}; }
  QStringList overwrites;
  int starts = 0;
};

// The commands' timers, moved on by the test.
class CommandClock final : public ManualTimerClock {
public:
  explicit CommandClock(std::set<CommandClock*>& clocks) : m_clocks(clocks) { m_clocks.insert(this); }
  ~CommandClock() override { m_clocks.erase(this); }

private:
  std::set<CommandClock*>& m_clocks;
};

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
    if (m_printing) {
      GetCommandProcessor().SetTimerClockFactory({});
      SetBatchPrintDialogs(nullptr);
      SetPrintCommandDialogs(nullptr);
      SetPrinterSystem(nullptr);
      SetProgramDataFolder(m_previousProgramData);
    }
  }
  // Prints go to PDF files in the test's folder, the print settings files too.
  void SetUpPrinting() {
    m_printing = true;
    m_previousProgramData = ProgramDataFolder();
    SetProgramDataFolder(m_folder.path() + u'/');
    SetPrinterSystem(&m_printers);
    SetPrintCommandDialogs(&m_printDialogs);
    SetBatchPrintDialogs(&m_printDialogs);
    GetCommandProcessor().SetTimerClockFactory([this] { return std::make_unique<CommandClock>(m_commandClocks); });
    CConfiguration& c = *GetConfiguration();
    c.DataFolder = m_folder.path() + u'/';
    c.PlotPath = m_folder.filePath(QStringLiteral("plots")) + u'/';
    c.PrintMessage = 0;
    c.PrintToFile = 0;
    c.UsePrinterSettings = 0;
    c.PrintScale = 0.0;
    c.Fit = 1;
    c.AlwaysCenter = 0;
    c.StampEnable = 0;
    c.ViewPDFMessage = 0;
    c.PDFMultiPage = 0;
    c.Collate = 0;
    c.ReversePrintOrder = 0;
  }
  void AdvanceCommandTimers(int milliseconds) {
    const std::set<CommandClock*> clocks = m_commandClocks;
    for (CommandClock* clock : clocks) {
      if (m_commandClocks.count(clock) != 0)
        clock->Advance(milliseconds);
    }
    QCoreApplication::sendPostedEvents();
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
  tv::Registry m_registry;
  tv::RegistryScope m_registryScope{m_registry};
  bool m_printing = false;
  QString m_previousProgramData;
  LetterPrinterSystem m_printers;
  QuietPrintDialogs m_printDialogs;
  std::set<CommandClock*> m_commandClocks;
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

// Lines from each point to the next, saved as a drawing of their own at path.
void SaveLines(const QString& path, const std::vector<CFPoint>& points) {
  CVantroDoc drawing;
  DrawingTransaction add = drawing.BeginTransaction(kUndoAdd);
  for (std::size_t i = 1; i < points.size(); ++i)
    add.Add(std::make_unique<CLine>(points[i - 1], points[i], 0, RGB(255, 255, 255), 0, 0));
  add.Commit();
  ASSERT_TRUE(drawing.SaveDrawingFile(path, false, CVantroDoc::kOwnVersion)) << path.toStdString();
}

// The start on several drawings ("trelvar native.zqd other.zqd"): each is
// read into a tab of its own before any is shown. Each tab entered then
// shows its own drawing whole, the first one too, and "ZA" fits its lines,
// not the empty drawing that tab held before its file came.
TEST_F(TabViewsTest, AStartOnSeveralDrawingsShowsEveryTabsOwnDrawingWhole) {
  struct Drawing {
    const char* name;
    CFPoint corner;  // the lines run from (0, 0) along x to it
  };
  const Drawing native{"native.zqd", {260, 115}};
  const Drawing other{"other.zqd", {40, 30}};
  const Drawing dxf{"other.dxf", {70, 20}};
  const Drawing third{"third.zqd", {5, 90}};
  // Written by documents of their own while no frame is up.
  m_frame.reset();
  for (const Drawing& d : {native, other, dxf, third})
    SaveLines(m_folder.filePath(QString::fromLatin1(d.name)), {{0, 0}, {d.corner.x, 0}, d.corner});
  struct Case {
    const char* name;
    std::vector<Drawing> files;
  };
  const Case cases[] = {
      {"a native drawing second", {native, other}},
      {"a DXF second", {native, dxf}},
      {"three files", {native, other, third}},
  };
  // The view shows the box from (0, 0) to the corner whole, and not much more.
  const auto expectWhole = [this](const CFPoint& corner, const char* what) {
    const CFRect shown = Shown().window;
    EXPECT_NEAR(shown.CenterPoint().x, corner.x / 2, corner.x / 100) << what;
    EXPECT_NEAR(shown.CenterPoint().y, corner.y / 2, corner.y / 100) << what;
    const double fit = std::min(shown.Width() / corner.x, shown.Height() / corner.y);
    EXPECT_GE(fit, 1.0) << what;
    EXPECT_LE(fit, 1.2) << what;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_frame.reset();
    m_frame = std::make_unique<CMainFrame>(nullptr, &m_clock);
    m_frame->resize(1000, 700);
    m_frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_frame.get()));
    m_clock.Advance(300);
    QStringList files;
    for (const Drawing& d : c.files)
      files << m_folder.filePath(QString::fromLatin1(d.name));
    CVantroApp app;
    app.SetStartupFileText(files.join(kStartupNameSeparator));
    m_frame->SendCommand(kLoadStartupFilesCommand);
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(Tabs().CountDrawingTabs(), int(files.size()));
    for (int i = 0; i < int(files.size()); ++i) {
      Pick(i);
      ASSERT_EQ(Tabs().GetCurrentIndex(), i);
      expectWhole(c.files[size_t(i)].corner, "entered");
      Type(QStringLiteral("ZA\r"));
      expectWhole(c.files[size_t(i)].corner, "after ZA");
    }
  }
}

// A view tab kept in the drawing file shows its view when the drawing is
// opened again and the tab is entered.
TEST_F(TabViewsTest, AViewTabFromTheFileShowsTheViewItWasSavedWith) {
  const QString site = m_folder.filePath(QStringLiteral("Site.zqd"));
  Doc().SetPathName(site);
  AddLine({0, 0}, {260, 115});
  Type(QStringLiteral("/VIEWTAB\rCorner\r"));
  ASSERT_EQ(Tabs().GetCount(), 2);
  ASSERT_EQ(Tabs().GetCurrentIndex(), 1);
  View().SetWorldWindow(CFRect(20, 10, 60, 30));
  const CFRect saved = Shown().window;
  ASSERT_TRUE(Doc().SaveDrawingFile(site, false, CVantroDoc::kOwnVersion));

  m_frame.reset();
  m_frame = std::make_unique<CMainFrame>(nullptr, &m_clock);
  m_frame->resize(1000, 700);
  m_frame->show();
  m_frame->Tabs().OpenDroppedFile(site);
  ASSERT_EQ(Tabs().GetCount(), 2);
  ASSERT_EQ(Tabs().GetCurrentIndex(), 0);
  Pick(1);
  ASSERT_EQ(Tabs().GetCurrentIndex(), 1);
  const CFRect shown = Shown().window;
  // Stored a hundredth of its larger side wider all round.
  const double slack = saved.Width() / 20.0;
  EXPECT_NEAR(shown.CenterPoint().x, saved.CenterPoint().x, 1e-9);
  EXPECT_NEAR(shown.CenterPoint().y, saved.CenterPoint().y, 1e-9);
  EXPECT_NEAR(shown.Width(), saved.Width(), slack);
  EXPECT_NEAR(shown.Height(), saved.Height(), slack);
}

// Three drawings, tab 2 current, "DP", Enter, every tab printed (a PDF each),
// Escape: the list's first tab, tab 1, is current, and every tab shows the
// view it had before the print, tab 2 too; each drawing's PDF is named after it.
TEST_F(TabViewsTest, PrintingEveryTabLeavesTheListsFirstTabCurrentAndEachTabItsOwnView) {
  SetUpPrinting();
  TwoDrawings();
  // A third drawing after them, so that the list ends on a tab of its own.
  Doc().AddTab(m_folder.filePath(QStringLiteral("Third.zqd")), true);
  m_frame->OnDocumentTabSwitched();
  AddLine({0, 0}, {40, 30});
  View().SetWorldWindow(CFRect(5, 5, 25, 15));
  const ShownView thirdLeft = Shown();
  Pick(0);
  View().SetWorldWindow(CFRect(10, 10, 110, 60));
  const ShownView firstLeft = Shown();
  Pick(1);
  Wheel(2);
  const ShownView secondLeft = Shown();
  ASSERT_EQ(Tabs().GetCurrentIndex(), 1);

  Type(QStringLiteral("DP\r"));
  CPrint3Command* print = RunningPrintCommand();
  ASSERT_NE(print, nullptr);
  Type(QStringLiteral("\r"));
  ASSERT_EQ(m_printDialogs.starts, 1);
  ASSERT_TRUE(print->IsPrintingTabList());
  for (int step = 0; step < 10 && print->IsPrintingTabList(); ++step)
    AdvanceCommandTimers(1000);
  ASSERT_FALSE(print->IsPrintingTabList());
  EXPECT_EQ(Tabs().GetCurrentIndex(), 0) << "the list's first tab is current again";
  const QString message = m_frame->PromptBars().Bar(1)->GetPaneText(0);
  EXPECT_FALSE(message.contains(QLatin1String("Third"))) << "the last tab printed is not named as printing";
  EXPECT_TRUE(message.contains(QLatin1String("Printing Complete"))) << qPrintable(message);
  QTest::keyClick(&View(), Qt::Key_Escape);
  QCoreApplication::sendPostedEvents();
  ASSERT_EQ(RunningPrintCommand(), nullptr);

  EXPECT_EQ(Tabs().GetCurrentIndex(), 0);
  ExpectSameView(Shown(), firstLeft, "the first tab after the print");
  EXPECT_EQ(StatusZoom(), Figure(firstLeft));
  Pick(1);
  ExpectSameView(Shown(), secondLeft, "the tab current before the print");
  EXPECT_EQ(StatusZoom(), Figure(secondLeft));
  Pick(2);
  ExpectSameView(Shown(), thirdLeft, "the third tab after the print");
  Pick(1);
  ExpectSameView(Shown(), secondLeft, "the tab current before the print, entered again");
  EXPECT_EQ(QDir(m_folder.filePath(QStringLiteral("plots"))).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name),
            (QStringList{QStringLiteral("First.pdf"), QStringLiteral("Second.pdf"), QStringLiteral("Third.pdf")}));
  EXPECT_TRUE(m_printDialogs.overwrites.isEmpty()) << qPrintable(m_printDialogs.overwrites.join(u'|'));
}

// A view tab the print of every tab passes through keeps the view it names
// (the one its drawing file stores), not the preview's zoom of it: printed
// from the drawing tab, and printed from the view tab itself, which the list
// leaves for its first tab.
TEST_F(TabViewsTest, PrintingEveryTabLeavesAViewTabTheViewItNames) {
  SetUpPrinting();
  Doc().SetPathName(m_folder.filePath(QStringLiteral("Site.zqd")));
  AddLine({0, 0}, {260, 115});
  Type(QStringLiteral("/VIEWTAB\rCorner\r"));
  ASSERT_EQ(Tabs().GetCount(), 2);
  View().SetWorldWindow(CFRect(20, 10, 60, 30));
  const ShownView cornerLeft = Shown();
  // A second drawing: Enter then asks for the tabs, and Print All takes every one.
  Doc().AddTab(m_folder.filePath(QStringLiteral("Other.zqd")), true);
  m_frame->OnDocumentTabSwitched();
  AddLine({0, 0}, {40, 30});
  ASSERT_EQ(Tabs().GetCount(), 3);
  Pick(0);
  const CFRect named = Tabs().GetTabRecord(1, true).GetSavedView();
  ASSERT_FALSE(named.IsEmpty());

  for (const int start : {0, 1}) {
    SCOPED_TRACE(start);
    // Each run prints the whole list afresh.
    QDir(m_folder.filePath(QStringLiteral("plots"))).removeRecursively();
    Pick(start);
    Type(QStringLiteral("DP\r"));
    CPrint3Command* print = RunningPrintCommand();
    ASSERT_NE(print, nullptr);
    Type(QStringLiteral("\r"));
    for (int step = 0; step < 10 && print->IsPrintingTabList(); ++step)
      AdvanceCommandTimers(1000);
    ASSERT_FALSE(print->IsPrintingTabList());
    QTest::keyClick(&View(), Qt::Key_Escape);
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(RunningPrintCommand(), nullptr);
    EXPECT_EQ(QDir(m_folder.filePath(QStringLiteral("plots")))
                  .entryList({QStringLiteral("*.pdf")}, QDir::Files)
                  .size(),
              3);

    ASSERT_EQ(Tabs().GetCurrentIndex(), 0);
    const CFRect after = Tabs().GetTabRecord(1, true).GetSavedView();
    EXPECT_EQ(after.left, named.left);
    EXPECT_EQ(after.top, named.top);
    EXPECT_EQ(after.right, named.right);
    EXPECT_EQ(after.bottom, named.bottom);
    Pick(1);
    ExpectSameView(Shown(), cornerLeft, "the view tab after the print");
  }
  EXPECT_EQ(m_printDialogs.starts, 2);
  EXPECT_TRUE(m_printDialogs.overwrites.isEmpty()) << qPrintable(m_printDialogs.overwrites.join(u'|'));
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
