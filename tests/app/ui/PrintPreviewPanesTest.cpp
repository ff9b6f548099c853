// The prompt bars in the print preview of the real frame: "DP" makes the
// panes the preview's switches, a click on one acts on the running print
// command and the pane shows the new state; outside the command they do
// nothing, and the close box ends the print command only when it consents.
#include "app/CDrawingTabs.h"
#include "app/CVantroDoc.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CStatusBar.h"
#include "app/ui/CVantroView.h"
#include "app/ui/PromptBarLayouts.h"
#include "app/ui/PromptBars.h"
#include "app/ui/PromptOptions.h"
#include "commands/CCommandProcessor.h"
#include "config/CConfiguration.h"
#include "config/Palette.h"
#include "controls/CTabCtrlEx.h"
#include "controls/XStatusBar.h"
#include "entities/CLine.h"
#include "platform/FrameTimers.h"
#include "platform/MessageBoxService.h"
#include "platform/Registry.h"
#include "print/PenTableFile.h"
#include "print/Print3Command.h"
#include "print/PrintCommandDialogs.h"
#include "print/PrintSettingsFiles.h"
#include "print/PrinterDeviceSettings.h"
#include "support/DocumentTestAccess.h"
#include "support/SettingsSnapshot.h"
#include "util/RegistryValues.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace print_preview_panes_test {

using namespace PromptPane;

// One printer, letter paper with quarter-inch margins.
class OnePrinter final : public PrinterSystem {
public:
  [[nodiscard]] QStringList PrinterNames() const override { return {QStringLiteral("Office")}; }
  [[nodiscard]] QString DefaultPrinterName() const override { return QStringLiteral("Office"); }
  // Sizes in inches: the paper, the printable area and the margins. They must agree, 8.5 - 2 *
  // 0.25 = 8.0 and 11 - 2 * 0.25 = 10.5, because the scale test works out the width of the printed
  // area from the 8.0.
  bool PageMetrics(const CPrinterDeviceSettings&, PrinterPageMetrics& out) const override {
    out = {{8.5, 11}, {8.0, 10.5}, {0.25, 0.25}};
    return true;
  }
};

// Answers the print command's questions without opening a window. All of them decline or do
// nothing, except the colour map dialog, which is counted and can be scripted by a test.
class RecordingPrintDialogs final : public PrintCommandDialogs {
public:
  FileExists AskFileExists(QString&, bool&) override { return FileExists::kCancel; }
  void ShowPdfFinished(const QString&, const QString&) override {}
  std::function<bool(qint64)> BeginProgress(const PrintProgressJob&) override { return {}; }
  void EndProgress() override {}
  bool PageSetup(PrintPageChoice&) override { return false; }
  bool EditColorMap(const std::vector<int>&) override {
    ++colorMaps;
    // Counted before the callback runs, and an unset callback means OK. A test can edit the
    // configuration inside the callback, as the real dialog does while it is open.
    return onColorMap ? onColorMap() : true;
  }
  int colorMaps = 0;
  // What the user does in the dialog; true is OK.
  std::function<bool()> onColorMap;
};

// Records the options handed over by right clicks and any typed text.
class OptionProbeCommand final : public CCommand {
public:
  [[nodiscard]] QString GetTitle() const override { return QStringLiteral("Probe"); }
  [[nodiscard]] QString GetPrompt() const override { return QStringLiteral("Pick> "); }
  // The letters in brackets are what a right click must report: 'E' and 'U' for this line.
  [[nodiscard]] QString GetOptionLine() const override { return QStringLiteral("[E]xit   [U]ndo"); }
  // Typed text is noted so that a test can prove none arrived; an option handed over by a right
  // click must not come through here.
  bool OnTextInput(const QString& text) override {
    typed << text;
    return false;
  }
  void OnOptionRightClick(int keyCode) override { rightClicked.push_back(keyCode); }
  std::vector<int> rightClicked;
  QStringList typed;
};

// A missing file gives an empty string, the same as an empty one. Tests that look for a line in
// the result then fail without a separate check.
QString ReadText(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
}

// Panes move between layouts, so tests look them up by id. The result is -1 when the bar has no
// such pane, and 0 is a valid index.
int PaneOf(const XStatusBar& bar, quint32 id) {
  for (int pane = 0; pane < bar.GetCount(); ++pane) {
    if (bar.GetItemID(pane) == id)
      return pane;
  }
  return -1;
}

// Runs the real frame against a fake printer, scripted dialogs and a temporary data folder.
// Printer system, dialogs, pen table switches and configuration are global, so SetUp puts in known
// values and TearDown takes them out again.
class PrintPreviewPanes : public ::testing::Test {
protected:
  void SetUp() override {
    // A failed ASSERT in SetUp keeps the test body from running, so no test works with half a
    // fixture.
    ASSERT_TRUE(m_data.isValid());
    m_previousProgramData = ProgramDataFolder();
    SetProgramDataFolder(m_data.path() + u'/');
    SetPrinterSystem(&m_printers);
    SetPrintCommandDialogs(&m_dialogs);
    CConfiguration& c = *GetConfiguration();
    // The folder needs its closing slash, since file names are appended to it directly.
    c.DataFolder = m_data.path() + u'/';
    c.PlotPath = m_data.path() + QStringLiteral("/plots/");
    // Known starting values for the switches the panes flip. They are off, apart from the preview
    // itself, so a test can tell a click's effect from a value left by another test.
    c.PrintMessage = 0;
    c.PrintToFile = 0;
    c.UsePrinterSettings = 0;
    c.PrintScale = 0.0;
    c.AlwaysCenter = 0;
    c.AllToBlack = 0;
    c.UsePenTable = 0;
    c.StampEnable = 0;
    c.PrintPreview = 1;
    c.LineWidthMultiplier = 1.0;
    m_switchesAsFound = CurrentPenTableSwitches();
    // The colour map starts as one that maps colours. In that state it and "Black" exclude each
    // other, which several tests rely on.
    CurrentPenTableSwitches().mapColors = 1;
    CurrentPenTableSwitches().usePrintOrder = 0;

    // Made after the services and settings are in place, so that the frame never sees the real
    // printer or the user's folders.
    m_frame = std::make_unique<CMainFrame>(nullptr, &m_clock);
    m_frame->resize(1400, 800);
    m_frame->show();
    // The panes need a laid-out, visible window: ClickPane refuses a pane that is one pixel wide
    // or less.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_frame.get()));
    // A drawing 1000 wide and 500 high.
    DocumentTestAccess::Objects(CVantroDoc::Whole(m_frame->Document()))
        .Add(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(1000, 500), 0, RGB(255, 255, 255), 0, 0));
    // The line went straight into the object array, so the document has to be told that its
    // extents changed. The tests count on a drawing centred at (500, 250).
    m_frame->Document().InvalidateExtents();
  }
  void TearDown() override {
    // The order matters. The command ends while its frame, printer and dialogs still exist, queued
    // work runs, the frame goes, and the global pointers are cleared last, before the members they
    // point to are destroyed.
    GetCommandProcessor().EndCommands();
    QCoreApplication::processEvents();
    m_frame.reset();
    CurrentPenTableSwitches() = m_switchesAsFound;
    SetPrintCommandDialogs(nullptr);
    SetPrinterSystem(nullptr);
    SetProgramDataFolder(m_previousProgramData);
    GetConfiguration()->DataFolder = m_dataFolderAsFound;
  }

  void Type(const QString& text) {
    QTest::keyClicks(&m_frame->View(), text);
    QTest::keyClick(&m_frame->View(), Qt::Key_Return);
    QCoreApplication::processEvents();
    // Two turns of the event loop, because work queued by the key press can queue more work of its
    // own.
    QCoreApplication::processEvents();
  }
  // Types the command as a user would. The result is null when the command did not start, so tests
  // check it before use.
  CPrint3Command* StartPrint() {
    Type(QStringLiteral("DP"));
    return RunningPrintCommand();
  }
  // A left click in the middle of the pane with the id; false when the bar
  // does not show it.
  bool ClickPane(int bar, quint32 id, bool twice = false) {
    // Bars are numbered from 0 here. Pane 0 is refused together with the -1 of a missing pane, as
    // it is the prompt and not a switch. A double click is sent on its own, without the press that
    // comes before it in a real one.
    XStatusBar& statusBar = *m_frame->PromptBars().Bar(bar);
    const int pane = PaneOf(statusBar, id);
    if (pane <= 0 || statusBar.GetItemRect(pane).width() <= 1)
      return false;
    const QPoint middle = statusBar.GetItemRect(pane).center();
    if (twice)
      m_frame->PromptBars().OnLButtonDblClk(bar, middle);
    else
      m_frame->PromptBars().OnLButtonDown(bar, middle);
    QCoreApplication::processEvents();
    return true;
  }
  QString PaneText(int bar, quint32 id) {
    // Pane texts are brought up to date on request, so reading them without this call could give
    // the state before the click. The pane must be on the bar; PaneOf's -1 is not caught here.
    m_frame->StatusPanes().UpdatePanes();
    const XStatusBar& statusBar = *m_frame->PromptBars().Bar(bar);
    return statusBar.GetPaneText(PaneOf(statusBar, id));
  }
  bool PaneHighlighted(int bar, quint32 id) {
    m_frame->StatusPanes().UpdatePanes();
    const XStatusBar& statusBar = *m_frame->PromptBars().Bar(bar);
    return statusBar.IsPaneHighlighted(PaneOf(statusBar, id));
  }

  // Members are destroyed from the bottom up. The frame comes last so that it goes before the
  // clock and the services it uses, and each scope object follows the service it installs.
  SettingsSnapshot m_settingsAsFound;
  QTemporaryDir m_data;
  QString m_previousProgramData;
  // Taken when the fixture is built, before SetUp points the configuration at the temporary
  // folder.
  QString m_dataFolderAsFound = GetConfiguration()->DataFolder;
  tv::Registry m_registry;
  tv::RegistryScope m_registryScope{m_registry};
  tv::ScriptedMessageBoxService m_boxes;
  tv::MessageBoxServiceScope m_boxScope{m_boxes};
  ManualTimerClock m_clock;
  OnePrinter m_printers;
  RecordingPrintDialogs m_dialogs;
  PenTableSwitches m_switchesAsFound;
  std::unique_ptr<CMainFrame> m_frame;
};

// Pane ids keep their names from the normal bars while the preview gives them another job:
// kSnapNonEdit is "Black" here and kFont is "Center". Go by the text shown, not by the id.
TEST_F(PrintPreviewPanes, EachSwitchPaneFlipsItsSettingThroughThePrintCommandAndShowsIt) {
  CConfiguration& c = *GetConfiguration();
  CPrint3Command* print = StartPrint();
  ASSERT_NE(print, nullptr);
  ASSERT_TRUE(m_frame->IsPrintPreview());

  // The setting is a function and not a value, as it is read before the click and again after each
  // of the two clicks. An empty text means the loop does not check the pane's caption.
  struct Case {
    const char* name;
    int bar;
    quint32 pane;
    const char* shown;
    std::function<int()> setting;
  };
  const Case cases[] = {
      {"Black", 2, kSnapNonEdit, "Black", [&c] { return c.AllToBlack; }},
      {"colour map", 1, kXor, "", [&c] { return c.UsePenTable; }},
      {"Center", 2, kFont, "Center", [&c] { return c.AlwaysCenter; }},
      {"Order", 2, kAutoSnap, "Order", [] { return CurrentPenTableSwitches().usePrintOrder; }},
      {"Stamp", 2, kRestrictCursor, "Stamp", [&c] { return c.StampEnable; }},
      {"File", 2, kEntryMode, "File", [&c] { return c.PrintToFile; }},
      {"Preview", 2, kOrtho, "Preview", [&c] { return c.PrintPreview; }},
      {"printer settings", 1, kUnits, "Office", [&c] { return c.UsePrinterSettings; }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Read and not assumed to be 0, because "Preview" starts switched on.
    const int before = k.setting();
    if (*k.shown != '\0') {
      EXPECT_EQ(PaneText(k.bar, k.pane), QLatin1String(k.shown));
    }
    ASSERT_TRUE(ClickPane(k.bar, k.pane)) << "the preview's bar has no such pane";
    EXPECT_NE(k.setting(), before);
    // Besides checking the way back, the second click leaves the settings as they were. Otherwise
    // "Black" would still be on when the colour map's row comes, and the two would switch each
    // other off.
    ASSERT_TRUE(ClickPane(k.bar, k.pane));
    EXPECT_EQ(k.setting(), before) << "a second click flips it back";
    // Flipping a switch, even the preview's own, must not end or restart the command.
    ASSERT_EQ(RunningPrintCommand(), print);
  }
  // The pane shows its setting: "Black" highlighted while all prints black.
  EXPECT_FALSE(PaneHighlighted(2, kSnapNonEdit));
  ASSERT_TRUE(ClickPane(2, kSnapNonEdit));
  EXPECT_TRUE(PaneHighlighted(2, kSnapNonEdit));
  // The colour map pane names the map.
  EXPECT_EQ(PaneText(1, kXor), c.PenTableName);
  // "Apply to All Tabs" asks the frame's request, which asks the user.
  EXPECT_EQ(PaneText(0, kLayer), QStringLiteral("Apply to All Tabs"));
  // The answer has to wait in the queue before the click, since the question comes up while the
  // click's work is done.
  m_boxes.QueueAnswer(IDNO);
  ASSERT_TRUE(ClickPane(0, kLayer));
  QCoreApplication::processEvents();
  ASSERT_EQ(m_boxes.Shown().size(), 1u);
  EXPECT_TRUE(m_boxes.Shown().front().text.startsWith(QLatin1String("Apply the Printer Settings for <")));
  EXPECT_EQ(PaneText(0, kLineWidth), QString::asprintf("Scale:%1.2lf", print->EffectivePrintScale()));
}

// The rule depends on mapColors. With 1 the map and "Black" both decide colours, so the one
// switched on turns the other off. With 0 the map sets widths alone, and both can be on: a click
// on either leaves 1 and 1.
TEST_F(PrintPreviewPanes, BlackAndTheColourMapTurnEachOtherOffWhenTheMapMapsColours) {
  CConfiguration& c = *GetConfiguration();
  ASSERT_NE(StartPrint(), nullptr);
  struct Case {
    const char* name;
    int mapColors;
    int blackAfter;
    int mapAfter;
  };
  // Black comes on over a colour map in use.
  for (const Case& k : {Case{"colour-mapping", 1, 1, 0}, Case{"width-mapping", 0, 1, 1}}) {
    SCOPED_TRACE(k.name);
    // The start state is written into the settings directly, so each row depends on its own values
    // and not on the clicks of the row before.
    CurrentPenTableSwitches().mapColors = k.mapColors;
    c.AllToBlack = 0;
    c.UsePenTable = 1;
    ASSERT_TRUE(ClickPane(2, kSnapNonEdit));
    EXPECT_EQ(c.AllToBlack, k.blackAfter);
    EXPECT_EQ(c.UsePenTable, k.mapAfter);
  }
  // The colour map comes on while all prints black.
  for (const Case& k : {Case{"colour-mapping", 1, 0, 1}, Case{"width-mapping", 0, 1, 1}}) {
    SCOPED_TRACE(k.name);
    CurrentPenTableSwitches().mapColors = k.mapColors;
    c.AllToBlack = 1;
    c.UsePenTable = 0;
    ASSERT_TRUE(ClickPane(1, kXor));
    EXPECT_EQ(c.AllToBlack, k.blackAfter);
    EXPECT_EQ(c.UsePenTable, k.mapAfter);
  }
  // A double click on the colour map pane opens the colour map dialog.
  ASSERT_TRUE(ClickPane(1, kXor, true));
  EXPECT_EQ(m_dialogs.colorMaps, 1);
}

TEST_F(PrintPreviewPanes, TypingPanesDriveThePrintCommandsEntries) {
  CConfiguration& c = *GetConfiguration();
  CPrint3Command* print = StartPrint();
  ASSERT_NE(print, nullptr);
  // "Scale" opens the scale entry; a typed value places the paper at it.
  ASSERT_TRUE(ClickPane(0, kLineWidth));
  // The sub-state spells the menu path: "S" is the scale entry, "T" the options menu, "TW" and
  // "TC" the multiplier and the copies inside it. An empty string is the top.
  EXPECT_EQ(print->GetSubState(), QStringLiteral("S"));
  Type(QStringLiteral("40"));
  EXPECT_DOUBLE_EQ(print->Placement().GetPrintScale(), 40.0);
  EXPECT_EQ(print->GetSubState(), QString());
  EXPECT_EQ(PaneText(0, kLineWidth), QStringLiteral("Scale:40.00"));

  // "Fast" switches the fast preview, both ways.
  ASSERT_TRUE(ClickPane(0, kBlank));
  EXPECT_TRUE(print->IsFastRedraw());
  EXPECT_TRUE(PaneHighlighted(0, kBlank));
  ASSERT_TRUE(ClickPane(0, kBlank));
  EXPECT_FALSE(print->IsFastRedraw());

  // "LWM" opens the multiplier's entry wherever the menus stood; taken, it
  // goes back to the top, not into the options menu.
  QTest::keyClicks(&m_frame->View(), QStringLiteral("T"));
  QCoreApplication::processEvents();
  ASSERT_EQ(print->GetSubState(), QStringLiteral("T"));
  ASSERT_TRUE(ClickPane(2, kCursorFree));
  EXPECT_EQ(print->GetSubState(), QStringLiteral("TW"));
  // This flag marks an entry opened from a pane. It explains why the accepted value leads back to
  // the top; an entry reached through the menu has "T" above it.
  EXPECT_TRUE(print->IsDrivenFromBar());
  Type(QStringLiteral("2.5"));
  EXPECT_DOUBLE_EQ(c.LineWidthMultiplier, 2.5);
  EXPECT_EQ(print->GetSubState(), QString());
  EXPECT_EQ(PaneText(2, kCursorFree), QStringLiteral("[LWM:2.50]"));

  // "Copies" the same way; a bad number keeps the entry open and changes nothing.
  ASSERT_TRUE(ClickPane(2, kAllLayers));
  EXPECT_EQ(print->GetSubState(), QStringLiteral("TC"));
  Type(QStringLiteral("three"));
  EXPECT_EQ(print->GetSubState(), QStringLiteral("TC"));
  // Still the old count: "three" is no number, so the entry stays open and the next text, "3", is
  // taken by the same entry.
  EXPECT_EQ(print->RunCopies(), 1);
  Type(QStringLiteral("3"));
  EXPECT_EQ(print->GetSubState(), QString());
  EXPECT_EQ(print->RunCopies(), 3);
  EXPECT_EQ(PaneText(2, kAllLayers), QStringLiteral("[Copies:3]"));
}

TEST_F(PrintPreviewPanes, WithoutThePrintCommandThePreviewPanesDoNothing) {
  CConfiguration& c = *GetConfiguration();
  // Puts the bars into their preview layout without starting a command, so the panes are there to
  // be clicked but have nobody to act on.
  m_frame->EnterPrintMode(1);
  ASSERT_TRUE(m_frame->IsPrintPreview());
  // Kept for comparison after the clicks. If the panes took themselves for the preview's, this one
  // would show a scale.
  const QString widthText = PaneText(0, kLineWidth);
  ASSERT_TRUE(ClickPane(2, kSnapNonEdit));
  ASSERT_TRUE(ClickPane(2, kFont));
  ASSERT_TRUE(ClickPane(1, kXor));
  EXPECT_EQ(c.AllToBlack, 0);
  EXPECT_EQ(c.AlwaysCenter, 0);
  EXPECT_EQ(c.UsePenTable, 0);
  EXPECT_EQ(PaneText(0, kLineWidth), widthText) << "no print command: the panes are not the preview's";
  EXPECT_TRUE(GetCommandProcessor().IsIdle()) << "no command was started from the preview's panes";
  m_frame->EnterPrintMode(0);
}

TEST_F(PrintPreviewPanes, TheCloseBoxEndsThePrintCommandWhenItConsentsAndNeverTheProgram) {
  // A close event starts out accepted, so false means the frame refused it. sendEvent delivers at
  // once; the turn of the event loop after it lets the command's end take effect.
  const auto closeBox = [this] {
    QCloseEvent event;
    QCoreApplication::sendEvent(m_frame.get(), &event);
    QCoreApplication::processEvents();
    return event.isAccepted();
  };
  // A list of tabs printing does not consent: nothing is cancelled.
  CPrint3Command* print = StartPrint();
  ASSERT_NE(print, nullptr);
  // Starts printing a list that holds just the first tab. While it runs, the command must refuse
  // to be ended by the close box.
  ASSERT_TRUE(print->PrintTabList({0}));
  EXPECT_FALSE(closeBox());
  EXPECT_EQ(RunningPrintCommand(), print) << "the close box pulled the print command from under its list";
  EXPECT_TRUE(m_frame->IsPrintPreview());
  EXPECT_FALSE(m_frame->IsClosing());
  GetCommandProcessor().EndCommands();
  QCoreApplication::processEvents();

  // The preview on its own consents: the command ends, the program stays.
  ASSERT_NE(StartPrint(), nullptr);
  // Refused here as well, though for another reason: the click is used up by ending the command
  // and leaving the preview, so the window stays open.
  EXPECT_FALSE(closeBox());
  EXPECT_EQ(RunningPrintCommand(), nullptr);
  EXPECT_FALSE(m_frame->IsPrintPreview()) << "the preview was not left with its command";
  EXPECT_FALSE(m_frame->IsClosing());
  EXPECT_TRUE(m_frame->isVisible());
}

TEST_F(PrintPreviewPanes, ATabPickedInThePreviewIsSwitchedToByThePrintCommand) {
  CVantroDoc& document = CVantroDoc::Whole(m_frame->Document());
  document.AddTab(m_data.filePath(QStringLiteral("second.zqd")), true);
  // Leaves the first tab current before the command starts, which the check below confirms.
  document.SwitchDrawingTab(1, 0);
  m_frame->RefreshDrawingTabBar();
  ASSERT_EQ(m_frame->DrawingTabBar().count(), 2);
  ASSERT_EQ(document.GetDrawingTabs().GetCurrentIndex(), 0);
  CPrint3Command* print = StartPrint();
  ASSERT_NE(print, nullptr);
  // The first tab at a scale of its own.
  ASSERT_TRUE(ClickPane(0, kLineWidth));
  Type(QStringLiteral("40"));
  ASSERT_DOUBLE_EQ(print->Placement().GetPrintScale(), 40.0);

  // Changing the index sends the same signal as a user's click on the tab, so the running command
  // gets to do the switch and is not ended by it.
  m_frame->DrawingTabBar().setCurrentIndex(1);
  QCoreApplication::processEvents();
  EXPECT_EQ(document.GetDrawingTabs().GetCurrentIndex(), 1);
  EXPECT_EQ(RunningPrintCommand(), print) << "the tab switch ended the print command";
  EXPECT_TRUE(m_frame->IsPrintPreview());
  EXPECT_NE(print->Placement().GetPrintScale(), 40.0) << "the second tab shows the first tab's placement";
  // Back on the first tab its own scale comes back.
  m_frame->DrawingTabBar().setCurrentIndex(0);
  QCoreApplication::processEvents();
  EXPECT_EQ(document.GetDrawingTabs().GetCurrentIndex(), 0);
  EXPECT_DOUBLE_EQ(print->Placement().GetPrintScale(), 40.0);
}

TEST_F(PrintPreviewPanes, AViewportsOwnObjectsReachThePrintCommandOnlyInPrintModeWithAPrintOrder) {
  CConfiguration& c = *GetConfiguration();
  // Colour 5 prints first, colour 1 after it.
  c.PenTable.assign(8, PenTableItem{});
  c.PenTable[5] = {5, -1.0, -1, 1};
  c.PenTable[1] = {1, -1.0, -1, 2};
  c.UsePenTable = 1;
  PenTableSwitches& switches = CurrentPenTableSwitches();
  switches.usePrintOrder = 1;
  switches.printOrderBottomToTop = 1;
  CLine red(CFPoint(0, 0), CFPoint(1, 0), 0, ColorIndexToRGB(1), 0, 0);
  CLine blue(CFPoint(0, 1), CFPoint(1, 1), 0, ColorIndexToRGB(5), 0, 0);
  CLine red2(CFPoint(0, 2), CFPoint(1, 2), 0, ColorIndexToRGB(1), 0, 0);
  // The three lines live on the stack and the array just points to them, so it must not be used
  // after this test.
  CDrawObjectPtrArray own;
  for (CDrawObject* object : {static_cast<CDrawObject*>(&red), static_cast<CDrawObject*>(&blue),
                              static_cast<CDrawObject*>(&red2)})
    own.Add(object);
  CDrawObjectPtrArray ordered;
  // False means that nothing was reordered and the caller should draw its own list. Print mode
  // alone is not enough; the print command has to be running too.
  EXPECT_FALSE(m_frame->Document().OrderObjectsForPrint(own, ordered)) << "outside print mode nothing happens";
  m_frame->EnterPrintMode(1);
  EXPECT_FALSE(m_frame->Document().OrderObjectsForPrint(own, ordered)) << "print preview without its command";
  m_frame->EnterPrintMode(0);

  ASSERT_NE(StartPrint(), nullptr);
  // Set again after the start, so the result does not depend on what starting the command does to
  // this switch.
  c.UsePenTable = 1;
  ASSERT_TRUE(m_frame->Document().OrderObjectsForPrint(own, ordered));
  ASSERT_EQ(ordered.GetSize(), 3);
  // Blue has order 1 and comes first. The two red lines share order 2 and keep the sequence they
  // had among themselves, red before red2.
  EXPECT_EQ(ordered[0], &blue);
  EXPECT_EQ(ordered[1], &red);
  EXPECT_EQ(ordered[2], &red2);
  // Without the print order (or the colour map) the objects keep their own order.
  switches.usePrintOrder = 0;
  CDrawObjectPtrArray untouched;
  EXPECT_FALSE(m_frame->Document().OrderObjectsForPrint(own, untouched));
  // When the answer is false the output list stays empty, so callers must not draw from it.
  EXPECT_EQ(untouched.GetSize(), 0);
  switches.usePrintOrder = 1;
  c.UsePenTable = 0;
  EXPECT_FALSE(m_frame->Document().OrderObjectsForPrint(own, untouched));
}

TEST_F(PrintPreviewPanes, ARightClickHandsTheOptionUnderThePointToTheRunningCommandWithoutTypingIt) {
  m_frame->EnterPrintMode(1);
  auto owned = std::make_unique<OptionProbeCommand>();
  // The processor takes over the command. This pointer is good until EndCommands and is last used
  // just before it.
  OptionProbeCommand* probe = owned.get();
  GetCommandProcessor().StartCommand(std::move(owned));
  ASSERT_EQ(GetCommandProcessor().GetCurrentCommand(), probe);
  // Across the prompt pane of bar 2, every point is handed over: the option
  // letter under it on the option line, "none" beside the options.
  XStatusBar& bar = *m_frame->PromptBars().Bar(1);
  const QRect pane = bar.GetItemRect(0);
  ASSERT_GT(pane.width(), 100);
  // Every second pixel across the prompt, so that both options and the gaps around them are hit
  // whatever the font's width.
  for (int x = pane.left(); x < pane.right(); x += 2)
    m_frame->PromptBars().OnRButtonDown(1, QPoint(x, pane.center().y()));
  QCoreApplication::processEvents();
  std::vector<int> letters;
  for (const int code : probe->rightClicked) {
    // Many neighbouring points hit the same letter, so repeats are folded into one and points
    // beside the options are left out. What remains is the order of the options from left to
    // right.
    if (code != kNoPromptOption && (letters.empty() || letters.back() != code))
      letters.push_back(code);
  }
  EXPECT_EQ(letters, (std::vector<int>{'E', 'U'}));
  EXPECT_GT(std::count(probe->rightClicked.begin(), probe->rightClicked.end(), kNoPromptOption), 0)
      << "beside the options";
  // One call per point, none lost. For a pane from 0 to 7 the loop visits 0, 2, 4 and 6, and (7 -
  // 0 + 1) / 2 = 4.
  EXPECT_EQ(probe->rightClicked.size(), std::size_t((pane.right() - pane.left() + 1) / 2));
  EXPECT_TRUE(probe->typed.isEmpty()) << "the option was typed, not handed over";
  GetCommandProcessor().EndCommands();
  m_frame->EnterPrintMode(0);

  // The print command takes a right-clicked option as it stands: nothing is typed.
  CPrint3Command* print = StartPrint();
  ASSERT_NE(print, nullptr);
  // Remembered because a typed option could change the placement or open an entry; both are
  // checked after the clicks.
  const double scale = print->Placement().GetPrintScale();
  for (int x = pane.left(); x < pane.right(); x += 4)
    m_frame->PromptBars().OnRButtonDown(1, QPoint(x, pane.center().y()));
  QCoreApplication::processEvents();
  EXPECT_EQ(RunningPrintCommand(), print);
  EXPECT_EQ(print->GetSubState(), QString());
  EXPECT_DOUBLE_EQ(print->Placement().GetPrintScale(), scale);
}

TEST_F(PrintPreviewPanes, TheColourMapDoubleClickSavesThePairBeforeItAndCancelPutsEverythingBack) {
  CConfiguration& c = *GetConfiguration();
  c.PrintPreviewSettings = 1;
  c.SetPrinterSettingsName(QStringLiteral("Plan"));
  c.UsePrinterSettings = 1;
  ASSERT_NE(StartPrint(), nullptr);
  // The switches are written again once the command runs, so that the test starts from exactly
  // these values: map off, black on.
  c.UsePrinterSettings = 1;
  c.UsePenTable = 0;
  c.AllToBlack = 1;
  c.LineWidthMultiplier = 1.0;
  CurrentPenTableSwitches().mapColors = 1;
  c.PenTable.assign(4, PenTableItem{});
  c.PenTable[2] = {2, -1.0, 7, -1};
  // A copy, since the dialog's callback edits the table in place.
  const std::vector<PenTableItem> tableBefore = c.PenTable;
  const QString pra = QDir(CPrintSettingsFiles().Folder()).filePath(QStringLiteral("Plan.pra"));
  // Whatever is read at the dialog must then have been written by this double click.
  QFile::remove(pra);

  // The dialog applies as it goes; the pair was saved before it opened.
  QString pairAtTheDialog;
  // Runs while the dialog is open. It reads the saved file first and then changes a switch, the
  // multiplier and one colour, so each kind of setting has something to be put back.
  const auto edits = [&] {
    pairAtTheDialog = ReadText(pra);
    c.UsePenTable = 1;
    c.LineWidthMultiplier = 3.0;
    c.PenTable[2].OutputColor = 9;
  };
  m_dialogs.onColorMap = [&] {
    edits();
    return false;
  };
  ASSERT_TRUE(ClickPane(1, kXor, true));
  ASSERT_EQ(m_dialogs.colorMaps, 1);
  // The file still has the values from before the edits, which proves that it was saved before the
  // dialog opened.
  EXPECT_TRUE(pairAtTheDialog.contains(QLatin1String("UseColorMap = FALSE"))) << pairAtTheDialog.toStdString();
  EXPECT_TRUE(pairAtTheDialog.contains(QLatin1String("LineWidthMultiplier = 1.0")));
  EXPECT_DOUBLE_EQ(c.LineWidthMultiplier, 1.0) << "Cancel kept what the dialog applied";
  ASSERT_EQ(c.PenTable.size(), tableBefore.size());
  EXPECT_EQ(c.PenTable[2].OutputColor, 7);
  // The double click then acts as a press: the map comes on, black goes off.
  EXPECT_EQ(c.UsePenTable, 1);
  EXPECT_EQ(c.AllToBlack, 0);

  // OK keeps the edits, and the pair is saved with them.
  c.UsePenTable = 0;
  c.AllToBlack = 1;
  m_dialogs.onColorMap = [&] {
    edits();
    return true;
  };
  ASSERT_TRUE(ClickPane(1, kXor, true));
  ASSERT_EQ(m_dialogs.colorMaps, 2);
  EXPECT_DOUBLE_EQ(c.LineWidthMultiplier, 3.0);
  EXPECT_EQ(c.PenTable[2].OutputColor, 9);
  EXPECT_EQ(c.AllToBlack, 0) << "the map maps colours: black went off";
  // Read again, because the pair is written a second time after OK. It now has to hold the
  // dialog's values, 3.0 and the map switched on.
  const QString saved = ReadText(pra);
  EXPECT_TRUE(saved.contains(QLatin1String("UseColorMap = TRUE"))) << saved.toStdString();
  EXPECT_TRUE(saved.contains(QLatin1String("LineWidthMultiplier = 3.0")));
}

TEST_F(PrintPreviewPanes, ANewScaleKeepsTheSheetCentredWhileCenterIsOnAndItsOriginOtherwise) {
  CConfiguration& c = *GetConfiguration();
  CPrint3Command* print = StartPrint();
  ASSERT_NE(print, nullptr);
  // Half of the 1000 by 500 drawing that SetUp adds.
  const CFPoint middle(500.0, 250.0);  // of the drawing
  struct Case {
    const char* name;
    bool center;
    const char* scale;
  };
  for (const Case& k : {Case{"Center on", true, "40"}, Case{"Center off", false, "60"}}) {
    SCOPED_TRACE(k.name);
    // A click flips the setting, so it is sent just when the wanted state differs. "Center" starts
    // off: the first row clicks it on and the second clicks it off again.
    if ((c.AlwaysCenter != 0) != k.center) {
      ASSERT_TRUE(ClickPane(2, kFont));
    }
    ASSERT_EQ(c.AlwaysCenter != 0, k.center);
    // Off the centre first: the sheet picked somewhere else.
    print->PlaceAt(CFPoint(-300.0, -200.0));
    // Taken after the sheet was moved, as this is the point that must survive the new scale when
    // "Center" is off.
    const CFPoint origin = print->Placement().GetOrigin();
    ASSERT_TRUE(ClickPane(0, kLineWidth));
    Type(QLatin1String(k.scale));
    ASSERT_DOUBLE_EQ(print->Placement().GetPrintScale(), QString::fromLatin1(k.scale).toDouble());
    const CFRect area = print->Placement().GetPrintedArea();
    // The printable width times the scale: 8.0 * 40 = 320 drawing units in the first row and 8.0 *
    // 60 = 480 in the second.
    EXPECT_NEAR(area.Width(), 8.0 * print->Placement().GetPrintScale(), 1e-9);
    if (k.center) {
      EXPECT_NEAR(area.CenterPoint().x, middle.x, 1e-9);
      EXPECT_NEAR(area.CenterPoint().y, middle.y, 1e-9);
    } else {
      EXPECT_NEAR(print->Placement().GetOrigin().x, origin.x, 1e-9);
      EXPECT_NEAR(print->Placement().GetOrigin().y, origin.y, 1e-9);
    }
  }
}

}  // namespace print_preview_panes_test
