// Prompt bars: pane layouts, visibility, and the mouse rules driven through a
// recording host (clicks on options and words, the settings panes).
#include "app/ui/PromptBars.h"

#include "app/ui/PromptOptions.h"
#include "config/Settings.h"
#include "controls/XStatusBar.h"
#include "util/CommandIds.h"
#include "util/RegistryValues.h"

#include <QMainWindow>
#include <QStatusBar>
#include <QTest>

#include <gtest/gtest.h>

using namespace PromptPane;

namespace {

// Records what the bars do; the running command is whatever was sent last.
class RecordingHost : public CPromptBarHost {
public:
  QString lines[3];
  // Code of the running command, empty when there is none. Tests set it directly, or let
  // SendCommand and CancelCommand change it.
  QString current;
  bool waitsForValue = false;
  bool canAutoSave = false;
  bool printSettingsFlag = false;
  // Calls in the order they came. Most tests compare the whole list, so an extra or misplaced call
  // fails as well as a missing one.
  QStringList log;

  QString ProcessorPromptText(int line) const override { return lines[line - 1]; }
  void RememberClickedOption(int number, int line) override {
    log << QStringLiteral("option %1 line %2").arg(number).arg(line);
  }
  QString CurrentCommandCode() const override { return current; }
  // A code that is not in the table gives 0, the default of QHash::value. That is how "Other"
  // counts as a word without a command.
  quint32 CommandIdFor(const QString& code) const override { return Ids().value(code); }
  bool CommandWaitsForValue() const override { return waitsForValue; }
  void CancelCommand() override {
    // Logged before the clear, or the entry would lose the code of the cancelled command.
    log << QStringLiteral("cancel ") + current;
    current.clear();
  }
  void OfferWordToCommand(const QString& word) override { log << QStringLiteral("offer ") + word; }
  void CommandMouseMove(int line, const QString& text) override {
    // The quotes keep an empty text visible in the log, as in "move 2 ''".
    log << QStringLiteral("move %1 '%2'").arg(line).arg(text);
  }
  // Looks the code up backwards from the id, so ids in the table must be unique. Sending 33100
  // makes "YC" the running command, which the next click then sees.
  void SendCommand(quint32 id) override {
    log << QStringLiteral("send %1").arg(id);
    current = Ids().key(id);
  }
  // Unlike SendCommand this leaves current alone: a posted command is only recorded, not treated
  // as running.
  void PostCommand(quint32 id) override { log << QStringLiteral("post %1").arg(id); }
  void SendCharToView(int code) override { log << QStringLiteral("char %1").arg(code); }
  void SetViewPrompt(const QString& text) override { log << QStringLiteral("prompt ") + text; }
  void OpenTabContextMenu(const QPoint&) override { log << QStringLiteral("tab menu"); }
  bool CanAutoSaveNow() const override { return canAutoSave; }
  void SaveDrawingNow() override { log << QStringLiteral("save"); }
  // Reads the style through the pointer, so it must not be null, and leaves the value as the bars
  // passed it.
  void ShowWarning(const QString&, int* style) override { log << QStringLiteral("warning %1").arg(*style); }
  void PlayConfirmSound() override {}
  // Fixed at true, so the print preview test needs no setup for a running print command.
  bool PrintCommandRunning() const override { return true; }
  bool PrintSettingsFlag() const override { return printSettingsFlag; }
  void DoPrintPaneAction(PrintPaneAction action) override {
    log << QStringLiteral("print %1").arg(int(action));
  }

private:
  static const QHash<QString, quint32>& Ids() {
    static const QHash<QString, quint32> kIds{{QStringLiteral("YC"), 33100},
                                              {QStringLiteral("UY"), 33101},
                                              {QStringLiteral("LC"), CommandIds::kLC},
                                              {QStringLiteral("RN"), 33102},
                                              {QStringLiteral("PP"), 33103},
                                              {QStringLiteral("AU"), CommandIds::kAU},
                                              {QStringLiteral("/MAXLAYERS"), CommandIds::kSlashMAXLAYERS}};
    return kIds;
  }
};

TEST(PromptBarLayouts, PanesPerBarAndMode) {
  // A mode may change a pane's id, width or style but not the number of panes, so the indicator
  // list gives the right count in every mode.
  for (bool tablet : {false, true}) {
    for (int bar = 0; bar < 3; ++bar) {
      const size_t count = PromptBarIndicators(bar, tablet).size();
      for (FrameMode mode : {FrameMode::normal, FrameMode::printPreview, FrameMode::blank})
        EXPECT_EQ(PromptBarLayout(bar, mode, tablet, 0).size(), count) << bar << " " << int(mode);
    }
  }
  // With a tablet, places 5 and 6 of the last bar hold trace mode and digitizer; without one,
  // place 6 is auto snap.
  EXPECT_EQ(PromptBarIndicators(2, true)[5], kTraceMode);
  EXPECT_EQ(PromptBarIndicators(2, true)[6], kDigitizer);
  EXPECT_EQ(PromptBarIndicators(2, false)[6], kAutoSnap);

  // The last argument is the cell width factor, a percentage added to the width: 18 + 50% = 27. A
  // factor of 0 leaves 18 as it is.
  const auto normal = PromptBarLayout(0, FrameMode::normal, false, 50);
  EXPECT_EQ(normal[0].style, kPaneStretch | kPaneNoBorders);
  EXPECT_EQ(normal[1].style, kPaneDisabled | kPaneNoBorders);  // hidden panes stay 1 wide
  EXPECT_EQ(normal[1].width, 1);
  EXPECT_EQ(normal[2].width, 300);
  EXPECT_EQ(normal[4].width, 27);  // 18 with PromptCellWidthFactor 50
  EXPECT_EQ(ScaledPaneWidth(18, 0), 18);

  const auto print = PromptBarLayout(1, FrameMode::printPreview, false, 0);
  EXPECT_EQ(print[3].id, kUnits);
  EXPECT_EQ(print[3].width, 292);
  EXPECT_EQ(print[1].width, 1);
  EXPECT_TRUE(PromptBarLayout(1, FrameMode::normal, false, 0)[4].buttonFace);
  EXPECT_EQ(PromptIndicatorText(kCommandLine), QStringLiteral("Command> "));
}

struct PromptBarsTest : ::testing::Test {
  QMainWindow frame;
  RecordingHost host;
  std::unique_ptr<CPromptBars> bars;
  // Must stay above the saved values: members are initialised in declaration order, and those
  // below read through this pointer.
  Settings* settings = GetSettingValues();
  int savedEntryMode = settings->ManualEntryMode;
  int savedXor = settings->DisplayXOR;
  int savedXorWarning = settings->WarningDisplayXORoff;

  PromptBarsTest() {
    bars = CreatePromptBars(frame, host, false);
    // The tests aim at pane rectangles and character positions, so the frame gets a fixed size and
    // is shown before any point is computed.
    frame.resize(900, 300);
    frame.show();
    for (int bar = 0; bar < 3; ++bar)
      bars->ShowPromptBar(bar, true);
  }
  ~PromptBarsTest() override {
    // Each bar's visibility is stored; a test that hides one must not hide
    // it for the frames of the tests after it.
    for (int bar = 0; bar < 3; ++bar)
      bars->ShowPromptBar(bar, true);
    // The settings are shared by the whole run, so values changed by clicks are put back for later
    // tests.
    settings->ManualEntryMode = savedEntryMode;
    settings->DisplayXOR = savedXor;
    settings->WarningDisplayXORoff = savedXorWarning;
  }

  // A point over the character of the shown prompt text on the bar.
  QPoint PointAt(int bar, const QString& shown, int index) const {
    const QFont font = bars->Bar(bar)->font();
    // The middle between the left edges of this character and the next, so rounding cannot land on
    // a neighbour. The text passed in must be the displayed one, without brackets, because
    // positions are measured on it.
    const int x =
        XStatusBar::kTextMargin + (CharacterX(font, shown, index) + CharacterX(font, shown, index + 1)) / 2;
    return QPoint(x, bars->Bar(bar)->height() / 2);
  }
  // Finds the pane by id, so a test does not depend on its place in the bar. An absent id records
  // a failure and returns a null point; the test still runs on.
  QPoint PaneCentre(int bar, quint32 id) const {
    XStatusBar* statusBar = bars->Bar(bar);
    for (int i = 0; i < statusBar->GetCount(); ++i) {
      if (statusBar->GetItemID(i) == id)
        return statusBar->GetItemRect(i).center();
    }
    ADD_FAILURE() << "no pane " << id;
    return {};
  }
};

TEST_F(PromptBarsTest, ClickingAnOptionTypesItsLetter) {
  host.lines[2] = QStringLiteral("[Y]es../  [N]o../  [S]ave");
  const QString shown = QStringLiteral("Yes../  No../  Save");
  bars->OnLButtonDown(2, PointAt(2, shown, 9));
  EXPECT_EQ(host.log, (QStringList{QStringLiteral("option 2 line 3"), QStringLiteral("char 78")}));

  host.log.clear();
  bars->OnLButtonDown(2, PointAt(2, shown, 6));  // the blank between options
  EXPECT_TRUE(host.log.isEmpty());

  // A two-letter option that names a command is posted as that command instead of being typed as a
  // character.
  host.lines[1] = QStringLiteral("Pen [PU]");
  bars->OnLButtonDown(1, PointAt(1, QStringLiteral("Pen PU"), 4));
  EXPECT_EQ(host.log, QStringList{QStringLiteral("post %1").arg(CommandIds::kPU)});

  // Through the widget: a real click reaches the same rule.
  host.log.clear();
  // Entry 0 is the remembered option, entry 1 the typed character: 89 is "Y". value(1) gives an
  // empty string if nothing was logged, so a miss fails without a crash.
  QTest::mouseClick(bars->Bar(2), Qt::LeftButton, {}, PointAt(2, shown, 0));
  EXPECT_EQ(host.log.value(1), QStringLiteral("char 89"));
}

TEST_F(PromptBarsTest, StatusWordsStartTheirCommands) {
  // The leading "<*<*" is not displayed, so click positions are counted from "Env". Index 1 falls
  // on its "n", 17 on the "t" of "Other" and 28 on the "x" of "MaxLayers".
  host.lines[2] = QStringLiteral("<*<*Env: 1  AU: on  Other: 2  MaxLayers=9");
  const QString shown = QStringLiteral("Env: 1  AU: on  Other: 2  MaxLayers=9");
  bars->OnLButtonDown(2, PointAt(2, shown, 1));
  EXPECT_EQ(host.log, QStringList{QStringLiteral("post 33102")});

  host.log.clear();
  bars->OnLButtonDown(2, PointAt(2, shown, 17));  // no command: offered to the running command
  EXPECT_EQ(host.log, QStringList{QStringLiteral("offer Other")});

  // "AU" saves at once when an automatic save is possible, else runs its command.
  host.log.clear();
  bars->OnLButtonDown(2, PointAt(2, shown, 8));
  host.canAutoSave = true;
  bars->OnLButtonDown(2, PointAt(2, shown, 8));
  EXPECT_EQ(host.log, (QStringList{QStringLiteral("post %1").arg(CommandIds::kAU), QStringLiteral("save")}));

  // The layer limit cancels the running command first.
  host.log.clear();
  host.current = QStringLiteral("LI");
  bars->OnLButtonDown(2, PointAt(2, shown, 28));
  EXPECT_EQ(host.log, (QStringList{QStringLiteral("cancel LI"),
                                   QStringLiteral("post %1").arg(CommandIds::kSlashMAXLAYERS)}));
}

TEST_F(PromptBarsTest, LayerPaneStartsAndThenCancelsItsCommand) {
  // The first click sends YC, which the host then reports as running, so the second click on the
  // same pane cancels it instead of starting it again.
  const QPoint layer = PaneCentre(0, kLayer);
  bars->OnLButtonDown(0, layer);
  bars->OnLButtonDown(0, layer);
  EXPECT_EQ(host.log, (QStringList{QStringLiteral("send 33100"), QStringLiteral("cancel YC")}));

  // While a dimension command runs the layer pane starts the dimension layer.
  host.log.clear();
  host.current = QStringLiteral("LX");
  bars->OnLButtonDown(0, layer);
  EXPECT_EQ(host.log, QStringList{QStringLiteral("send 33101")});

  // A command waiting for a typed value keeps running.
  host.log.clear();
  host.current = QStringLiteral("LI");
  host.waitsForValue = true;
  // The log stays empty: the click neither cancels LI nor sends the colour command.
  bars->OnLButtonDown(0, PaneCentre(0, kColor));
  EXPECT_TRUE(host.log.isEmpty());
}

TEST_F(PromptBarsTest, EntryModePaneCyclesTheModes) {
  // Starting from 1, three clicks pass through relative and basepoint and return to absolute, so
  // the setting ends at 1 again.
  settings->ManualEntryMode = 1;
  const QPoint abs = PaneCentre(2, kEntryMode);
  for (int i = 0; i < 3; ++i)
    bars->OnLButtonDown(2, abs);
  EXPECT_EQ(host.log,
            (QStringList{QStringLiteral("prompt Relative Mode"), QStringLiteral("prompt Basepoint Mode"),
                         QStringLiteral("prompt Absolute Mode")}));
  EXPECT_EQ(settings->ManualEntryMode, 1);
}

TEST_F(PromptBarsTest, XorPaneTurnsXorOnButNeverOff) {
  // From 0, the first click sets 1 and posts a command. The second finds 1 already set, so it only
  // shows the warning and leaves the value.
  settings->DisplayXOR = 0;
  const QPoint xorPane = PaneCentre(1, kXor);
  bars->OnLButtonDown(1, xorPane);
  EXPECT_EQ(settings->DisplayXOR, 1);
  bars->OnLButtonDown(1, xorPane);
  EXPECT_EQ(settings->DisplayXOR, 1);
  EXPECT_EQ(host.log,
            (QStringList{QStringLiteral("post %1").arg(CommandIds::kDotRD2), QStringLiteral("warning 2")}));
}

TEST_F(PromptBarsTest, RightClickOnPromptGivesEnterOnlyWithOptions) {
  // With "[RET]" in the prompt a right click sends 13, the carriage return; without an option it
  // opens the tab menu. On the linetype pane it sends a command instead.
  host.lines[1] = QStringLiteral("Pick a point [RET]");
  bars->OnRButtonDown(1, QPoint(10, 5));
  host.lines[1] = QStringLiteral("Pick a point");
  bars->OnRButtonDown(1, QPoint(10, 5));
  bars->OnRButtonDown(0, PaneCentre(0, kLinetype));
  EXPECT_EQ(host.log, (QStringList{QStringLiteral("char 13"), QStringLiteral("tab menu"),
                                   QStringLiteral("send 33103")}));
}

TEST_F(PromptBarsTest, MouseMoveReportsTheOptionLetter) {
  host.lines[1] = QStringLiteral("[A]ll  [N]one");
  bars->OnMouseMove(1, PointAt(1, QStringLiteral("All  None"), 6));
  bars->OnMouseMove(1, PointAt(1, QStringLiteral("All  None"), 4));
  EXPECT_EQ(host.log, (QStringList{QStringLiteral("move 2 'N'"), QStringLiteral("move 2 ''")}));
}

TEST_F(PromptBarsTest, VisibilityIsStoredPerBar) {
  bars->ShowPromptBar(1, false);
  EXPECT_FALSE(bars->IsBarVisible(1));
  EXPECT_TRUE(bars->IsBarVisible(0));
  // Stored names count from 1, so Bar(1) is "Prompt2". The default passed here is 1, so reading 0
  // proves that the value was written.
  EXPECT_EQ(ReadRegKeyIntDefault(QStringLiteral("Prompt2"), 1), 0);
  bars->ShowPromptAndOptionBars(true);  // full screen: the stored state stays
  EXPECT_TRUE(bars->IsBarVisible(1));
  EXPECT_EQ(ReadRegKeyIntDefault(QStringLiteral("Prompt2"), 1), 0);
  // Goes back to the stored 0, which the full screen call above did not overwrite.
  bars->RestorePromptBarVisibility();
  EXPECT_FALSE(bars->IsBarVisible(1));
  // QMainWindow creates an unnamed status bar when none is set, so the name shows that the bars'
  // own one is in place.
  EXPECT_EQ(frame.statusBar()->objectName(), QStringLiteral("PromptBars"));
}

TEST_F(PromptBarsTest, LayoutFollowsTheFrameMode) {
  bars->LayoutPromptBars(FrameMode::printPreview);
  EXPECT_EQ(bars->Bar(1)->GetItemID(3), kUnits);
  // Compared through ScaledPaneWidth because the bars use the run's width factor, which need not
  // be 0.
  EXPECT_EQ(bars->Bar(1)->GetPaneWidth(3), ScaledPaneWidth(292, settings->PromptCellWidthFactor));
  bars->LayoutPromptBars(FrameMode::blank);
  EXPECT_EQ(bars->Bar(2)->GetItemID(1), kBlank);
  bars->OnLButtonDown(2, bars->Bar(2)->GetItemRect(8).center());
  EXPECT_TRUE(host.log.isEmpty());
}

TEST_F(PromptBarsTest, PrintPreviewPanesCallThePrintCommand) {
  bars->LayoutPromptBars(FrameMode::printPreview);
  // Builds the same text as the host's DoPrintPaneAction, so the expected list can name actions
  // instead of numbers.
  const auto entry = [](PrintPaneAction action) { return QStringLiteral("print %1").arg(int(action)); };
  bars->OnLButtonDown(2, PaneCentre(2, kOrtho));
  // Leaves no entry while the flag is off. The same click after the flag is set gives
  // flipStampEnable, the second entry of the list.
  bars->OnLButtonDown(2, PaneCentre(2, kRestrictCursor));  // needs the settings flag
  host.printSettingsFlag = true;
  bars->OnLButtonDown(2, PaneCentre(2, kRestrictCursor));
  bars->OnLButtonDown(2, PaneCentre(2, kAllLayers));
  bars->OnLButtonDblClk(1, PaneCentre(1, kUnits));  // "U", then the press flips the printer settings
  bars->OnLButtonDown(0, PaneCentre(0, kLayer));
  EXPECT_EQ(host.log,
            (QStringList{entry(PrintPaneAction::flipPrintPreview), entry(PrintPaneAction::flipStampEnable),
                         entry(PrintPaneAction::typeTC), entry(PrintPaneAction::typeU),
                         entry(PrintPaneAction::flipUsePrinterSettings),
                         entry(PrintPaneAction::postPrintMessage)}));
}

}  // namespace
