// The layout print options panel: the print keys of several tabs shown
// mixed where they differ and left alone by an apply, "Apply to All" and
// "Apply Tab Settings", the scale presets of "PrintScales.txt", the PDF
// boxes, bad numbers typed into its fields, and the print command's side
// ("B" opens and closes it, Escape closes it, its results arrive later).
#include "support/LetterPrinterSystem.h"
#include "support/ProgramHarness.h"

#include "app/CDrawingTabs.h"
#include "app/CTabSettings.h"
#include "commands/CCommandProcessor.h"
#include "config/TempSaver.h"
#include "config/CConfiguration.h"
#include "platform/MessageBoxService.h"
#include "print/BatchLayoutOptions.h"
#include "print/BatchPrintDialogs.h"
#include "print/Print3Command.h"
#include "print/PrintCommandDialogs.h"
#include "print/PrinterDeviceSettings.h"
#include "print/ui/BatchPrintLayoutDlg.h"
#include "util/ShellPrograms.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrl>

namespace batch_layout_panel_test {

// Answers the print command's dialogs at once and shows nothing, so a print started by a test
// never waits for a user.
class QuietPrintDialogs final : public PrintCommandDialogs {
public:
  FileExists AskFileExists(QString&, bool&) override { return FileExists::kOverwrite; }
  void ShowPdfFinished(const QString&, const QString&) override {}
  std::function<bool(qint64)> BeginProgress(const PrintProgressJob&) override {
    return [](qint64) { return false; };
  }
  void EndProgress() override {}
  bool PageSetup(PrintPageChoice&) override { return false; }
  bool EditColorMap(const std::vector<int>&) override { return false; }
};

// Takes the place of the desktop launcher and keeps files opened and programs started in separate
// lists, so a test can tell that a file was handed over and nothing was run.
class RecordingLauncher final : public CShellLauncher {
public:
  bool OpenUrl(const QUrl& url) override {
    opened.append(url.toLocalFile());
    return true;
  }
  bool StartProgram(const QString& program, const QStringList&) override {
    started.append(program);
    return true;
  }
  QStringList opened;
  QStringList started;
};

// The print keys one tab stores.
struct TabKeys {
  // The tests fill these fields by position: {1, 0, 30.0, 0} is rotated, not fitted, at scale 30
  // and not centred. A change in the field order would silently change the tests' data.
  int rotate90 = 0;
  int fit = 0;
  double scale = 1.0;
  int alwaysCenter = 0;
};

// Each test starts with three tabs and addresses them by index: 0 is the drawing and the current
// tab, 1 is "Sheet 1" and 2 is "Sheet 2". Settings travel between the tabs and the one live
// configuration, so the helpers here leave the current tab's values loaded when they are done.
class BatchLayoutPanelTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The program is given plain pointers to members of this fixture. TearDown takes them back
    // before those members are destroyed.
    SetPrinterSystem(&m_printers);
    SetPrintCommandDialogs(&m_dialogs);
    // QTemporaryDir gives its path without a closing slash, so one is added for the setting here
    // and for the data folder below.
    m_harness.Set(&CConfiguration::PlotPath, m_plotDir.path() + QLatin1Char('/'));
    m_harness.Set(&CConfiguration::PrintMessage, 0);
    m_harness.Set(&CConfiguration::UsePrinterSettings, 0);
    m_harness.Set(&CConfiguration::StampEnable, 0);
    m_harness.Set(&CConfiguration::ViewPDFMessage, 0);
    GetConfiguration()->DataFolder = m_dataDir.path() + QLatin1Char('/');
    // A drawing with two layouts; the drawing tab is current.
    m_harness.Document().SetDrawingName(QStringLiteral("/work/north/Plan.zqd"));
    // The drawing tab's settings are stored before the layouts are added, so the load at the end
    // of this method has a record to read.
    Tabs().GetCurrentTab().SaveSettings();
    Tabs().AddStoredTab(QStringLiteral("/work/north/Plan.zqd"), QStringLiteral("Sheet 1"), QString(), kPlainTab);
    Tabs().AddStoredTab(QStringLiteral("/work/north/Plan.zqd"), QStringLiteral("Sheet 2"), QString(), kPlainTab);
    Tabs().SelectIndex(0);
    Tabs().GetTabRecord(0, true).LoadSettings();
  }
  void TearDown() override {
    SetPrintCommandDialogs(nullptr);
    SetPrinterSystem(nullptr);
  }
  CDrawingTabs& Tabs() { return m_harness.Document().GetDrawingTabs(); }
  // Writes the keys into each tab's stored settings; the live configuration
  // ends with the current tab's.
  void StoreKeys(const std::vector<TabKeys>& keys) {
    CConfiguration& c = *GetConfiguration();
    for (size_t i = 0; i < keys.size(); ++i) {
      // The live configuration is the go-between: a tab's settings are loaded into it, four keys
      // are changed and the whole is saved back. Entry i goes to tab i, and tabs beyond the end of
      // the list are left as they are.
      CTabSettings& tab = Tabs().GetTabRecord(int(i), true);
      // Without this load, the tab would be saved with the other settings of whichever tab was
      // loaded before it.
      tab.LoadSettings();
      c.Rotate90 = keys[i].rotate90;
      c.Fit = keys[i].fit;
      c.PrintScale = keys[i].scale;
      c.AlwaysCenter = keys[i].alwaysCenter;
      ASSERT_TRUE(tab.SaveSettings()) << i;
    }
    Tabs().GetCurrentTab().LoadSettings();
  }
  TabKeys ReadKeys(int tab) {
    CConfiguration& c = *GetConfiguration();
    // The live values of the current tab are stored first, because loading another tab overwrites
    // them. It also means that reading the current tab gives its live state and not an older
    // record.
    Tabs().GetCurrentTab().SaveSettings();
    Tabs().GetTabRecord(tab, true).LoadSettings();
    // The keys are copied out before the current tab is loaded back over them.
    const TabKeys keys{c.Rotate90, c.Fit, c.PrintScale, c.AlwaysCenter};
    Tabs().GetCurrentTab().LoadSettings();
    return keys;
  }
  CPrint3Command& StartPrint() {
    m_harness.TypeCommand(QStringLiteral("DP"));
    auto* command = dynamic_cast<CPrint3Command*>(m_harness.Processor().GetCurrentCommand());
    // ASSERT can stand only in a function that returns void, so the helpers that return a
    // reference use EXPECT.
    EXPECT_NE(command, nullptr);
    return *command;
  }
  CBatchPrintLayoutDlg& OpenPanel(CPrint3Command& print) {
    // "B" is a toggle, so this helper may be called only while the panel is closed. With an open
    // panel the same key would close it and there would be no panel to return.
    m_harness.Type(QStringLiteral("B"));
    auto* panel = dynamic_cast<CBatchPrintLayoutDlg*>(print.LayoutPanel());
    EXPECT_NE(panel, nullptr);
    return *panel;
  }
  static void SelectRows(CBatchPrintLayoutDlg& panel, std::initializer_list<int> rows) {
    QListWidget* list = panel.TabList();
    {
      // With its signals blocked, the list does not report the cleared state or each row on its
      // own. The panel hears of the finished selection once, through the call after this block, so
      // a question about modified settings can come up only once.
      const QSignalBlocker block(list);
      list->clearSelection();
      for (const int row : rows)
        list->item(row)->setSelected(true);
    }
    panel.OnListSelection(true);
  }

  // Members are destroyed in reverse order. This one comes first, so it is built before SetUp
  // assigns the data folder and goes last, after the harness.
  CTemp::Saver<QString> m_keptDataFolder{&GetConfiguration()->DataFolder};
  LetterPrinterSystem m_printers;
  QuietPrintDialogs m_dialogs;
  QTemporaryDir m_plotDir;
  QTemporaryDir m_dataDir;
  // Declared last so that it is destroyed first, while the printers, the dialogs and the temporary
  // folders still exist.
  ProgramHarness m_harness;
};

TEST_F(BatchLayoutPanelTest, ADifferingKeyShowsMixedAndAnApplyLeavesItAsEachTabHadIt) {
  // Across the three tabs Rotate90 is 1, 0, 1, Fit is 1 everywhere and AlwaysCenter is 0
  // everywhere. That gives one mixed, one ticked and one empty box.
  StoreKeys({{1, 1, 1.0, 0}, {0, 1, 1.0, 0}, {1, 1, 1.0, 0}});
  CPrint3Command& print = StartPrint();
  CBatchPrintLayoutDlg& panel = OpenPanel(print);
  EXPECT_EQ(panel.TabList()->count(), 3);
  EXPECT_EQ(panel.TabList()->item(0)->text(), QStringLiteral("Plan"));
  EXPECT_EQ(panel.TabList()->item(1)->text(), QStringLiteral("Sheet 1"));
  panel.SelectAll();
  ASSERT_EQ(panel.Options().Selection(), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(panel.Box(LayoutKey::kRotate90)->checkState(), Qt::PartiallyChecked);
  EXPECT_EQ(panel.Box(LayoutKey::kAlwaysCenter)->checkState(), Qt::Unchecked);
  EXPECT_EQ(panel.Box(LayoutKey::kFit)->checkState(), Qt::Checked);
  // A click on "Always Center" applies at once; "Rotate 90" stays each tab's own.
  panel.Box(LayoutKey::kAlwaysCenter)->click();
  // The click has already been written to the tabs, so nothing is left waiting for an apply.
  EXPECT_FALSE(panel.IsModified());
  // The apply saved all three tabs, yet the mixed key must still be 1, 0, 1. Writing the box's
  // single state would have made them all alike.
  const int rotations[] = {1, 0, 1};
  for (int tab = 0; tab < 3; ++tab) {
    SCOPED_TRACE(tab);
    const TabKeys keys = ReadKeys(tab);
    EXPECT_EQ(keys.rotate90, rotations[tab]);
    EXPECT_EQ(keys.alwaysCenter, 1);
  }
  // A click on the mixed box makes it plain and writes it to every tab.
  panel.Box(LayoutKey::kRotate90)->click();
  // Qt moves a partly checked box on to checked, so the first click on a mixed box turns the key
  // on for every selected tab.
  EXPECT_EQ(panel.Box(LayoutKey::kRotate90)->checkState(), Qt::Checked);
  for (int tab = 0; tab < 3; ++tab)
    EXPECT_EQ(ReadKeys(tab).rotate90, 1) << tab;
  m_harness.PressEscape();
}

TEST_F(BatchLayoutPanelTest, FitThenApplyToAllWritesFitToEveryTabWhileEachKeepsItsScale) {
  StoreKeys({{0, 0, 24.0, 0}, {0, 0, 48.0, 0}, {0, 0, 96.0, 0}});
  Tabs().SetLayoutDisabled(2, 1);  // "Apply to All" takes a disabled layout too
  CPrint3Command& print = StartPrint();
  CBatchPrintLayoutDlg& panel = OpenPanel(print);
  // The panel opens with just the current tab selected, so tabs 1 and 2 can be changed only by
  // "Apply to All".
  ASSERT_EQ(panel.Options().Selection(), (std::vector<int>{0}));
  EXPECT_EQ(panel.Box(LayoutKey::kScale)->checkState(), Qt::Checked);
  tv::ScriptedMessageBoxService boxes;
  tv::MessageBoxServiceScope boxScope(boxes);
  // The answer has to be queued before the question comes up. The click on Fit asks nothing, which
  // the count of one box after the apply confirms.
  boxes.QueueAnswer(IDYES);
  panel.Box(LayoutKey::kFit)->click();
  EXPECT_EQ(panel.Box(LayoutKey::kScale)->checkState(), Qt::Unchecked);
  panel.ApplyToAll();
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].text, QStringLiteral("Apply setting changes to the all tabs?"));
  // Only Fit was changed in the panel, so the apply turns it on in all three tabs while the scales
  // stay 24, 48 and 96.
  const double scales[] = {24.0, 48.0, 96.0};
  for (int tab = 0; tab < 3; ++tab) {
    SCOPED_TRACE(tab);
    const TabKeys keys = ReadKeys(tab);
    EXPECT_EQ(keys.fit, 1);
    EXPECT_EQ(keys.scale, scales[tab]);
  }
  // The selection the panel had is back.
  EXPECT_EQ(panel.Options().Selection(), (std::vector<int>{0}));
  // No on the question changes nothing.
  boxes.QueueAnswer(IDNO);
  // This click writes Scale to the selected tab at once, so the keys are stored again with Fit on.
  // The panel still has Scale ticked; an apply that went ahead in spite of the No would leave tab
  // 2 with Fit at 0.
  panel.Box(LayoutKey::kScale)->click();
  StoreKeys({{0, 1, 24.0, 0}, {0, 1, 48.0, 0}, {0, 1, 96.0, 0}});
  panel.ApplyToAll();
  EXPECT_EQ(ReadKeys(2).fit, 1);
  m_harness.PressEscape();
}

TEST_F(BatchLayoutPanelTest, ScalePresetsComeFromPrintScalesTxtWrittenFirstWhenMissing) {
  const QString folder = m_dataDir.path();
  const QString path = CBatchLayoutOptions::PrintScalesPath(folder);
  ASSERT_FALSE(QFile::exists(path));
  // Reading is what creates the missing file: the call returns the eight standard presets and
  // leaves the same eight on disk.
  const std::vector<PrintScalePreset> standard = CBatchLayoutOptions::ReadPrintScaleList(folder);
  ASSERT_EQ(standard.size(), 8u);
  EXPECT_EQ(standard[1].text, QStringLiteral("1 : 48"));
  EXPECT_EQ(standard[1].scale, 48.0);
  EXPECT_EQ(standard[7].text, QStringLiteral("1 : 480"));
  QFile written(path);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  // Each line holds the number, a comma and the menu text, and ends with CR LF.
  EXPECT_EQ(written.readAll(), QByteArray("24, 1 : 24\r\n48, 1 : 48\r\n96, 1 : 96\r\n120, 1 : 120\r\n192, 1 : 192\r\n"
                                          "240, 1 : 240\r\n360, 1 : 360\r\n480, 1 : 480\r\n"));
  written.close();
  // Lines of the user's own: the menu text and the number each gives.
  struct Case {
    const char* line;
    const char* text;
    double scale;
  };
  // A number after a colon in the menu text counts even when the first field is none: "Half, 1 :
  // 0.5" gives 0.5. "Thirty" has no number, so that preset takes the 30 before its comma.
  const Case cases[] = {
      {"1:50", "1:50", 50.0},            // no comma: the whole line; the number after the colon
      {"200", "200", 200.0},             // no colon: the number at its start
      {"30, Thirty", "Thirty", 30.0},    // after the comma; before it the number
      {"12,", "12", 12.0},               // nothing after the comma: its first field
      {"Half, 1 : 0.5", "1 : 0.5", 0.5},
      {"Bad, none", "none", 0.0},        // no number: chosen, nothing happens
  };
  QFile own(path);
  ASSERT_TRUE(own.open(QIODevice::WriteOnly | QIODevice::Truncate));
  for (const Case& c : cases)
    own.write(QByteArray(c.line) + "\r\n\r\n");
  // Closing flushes what QFile still holds in its buffer; the reader opens the file by its path
  // and would otherwise miss it.
  own.close();
  const std::vector<PrintScalePreset> presets = CBatchLayoutOptions::ReadPrintScaleList(folder);
  // The loop below uses one index for both lists, so their sizes must agree before it starts.
  ASSERT_EQ(presets.size(), std::size(cases));
  for (size_t i = 0; i < presets.size(); ++i) {
    SCOPED_TRACE(cases[i].line);
    EXPECT_EQ(presets[i].text, QString::fromLatin1(cases[i].text));
    EXPECT_EQ(presets[i].scale, cases[i].scale);
  }
  // An empty file is written again with the standard scales.
  ASSERT_TRUE(own.open(QIODevice::WriteOnly | QIODevice::Truncate));
  own.close();
  EXPECT_EQ(CBatchLayoutOptions::ReadPrintScaleList(folder).size(), 8u);
}

TEST_F(BatchLayoutPanelTest, ChoosingAPresetTicksScaleAndWritesItAndTheEditEntryOpensTheFile) {
  // Fit is on in every tab, so it shows that choosing a preset turns it off in the selected tab
  // and nowhere else.
  StoreKeys({{0, 1, 1.0, 0}, {0, 1, 1.0, 0}, {0, 1, 1.0, 0}});
  CPrint3Command& print = StartPrint();
  CBatchPrintLayoutDlg& panel = OpenPanel(print);
  // The test owns this menu and deletes it at the end, after the last use of its actions.
  QMenu* menu = panel.BuildPresetMenu();
  const QList<QAction*> actions = menu->actions();
  ASSERT_EQ(actions.size(), 10);  // eight presets, a separator, the edit entry
  EXPECT_TRUE(actions[8]->isSeparator());
  EXPECT_EQ(actions[9]->text(), QStringLiteral("Edit <PrintScales.txt>"));
  ASSERT_EQ(actions[1]->text(), QStringLiteral("1 : 48"));
  actions[1]->trigger();
  EXPECT_EQ(panel.Options().Scale(), 48.0);
  EXPECT_EQ(panel.Box(LayoutKey::kScale)->checkState(), Qt::Checked);
  EXPECT_EQ(panel.Box(LayoutKey::kFit)->checkState(), Qt::Unchecked);
  EXPECT_EQ(panel.ScaleEdit()->text(), QStringLiteral("48"));
  const TabKeys keys = ReadKeys(0);
  EXPECT_EQ(keys.fit, 0);
  EXPECT_EQ(keys.scale, 48.0);
  EXPECT_EQ(ReadKeys(1).fit, 1);  // not selected
  // The edit entry hands the file to the desktop and runs nothing.
  RecordingLauncher launcher;
  // The recording launcher must be in place before the edit entry is triggered, or the request
  // would go past it.
  const ShellLauncherScope scope(launcher);
  actions[9]->trigger();
  EXPECT_EQ(launcher.opened, QStringList{CBatchLayoutOptions::PrintScalesPath(m_dataDir.path())});
  EXPECT_TRUE(launcher.started.isEmpty());
  delete menu;
  m_harness.PressEscape();
}

TEST_F(BatchLayoutPanelTest, ThePdfBoxesFollowThePrinterName) {
  struct Case {
    const char* printer;
    bool multiPage;
    bool saveAs;
  };
  // "PDF" in the name, in either letter case, brings the multi-page box. The save-as box needs
  // more than that: "Office Pdf Printer" gets the first box but not the second.
  const Case cases[] = {{"ZNW PDF Writer", true, true},
                        {"Office Pdf Printer", true, false},
                        {"CutePDF Writer", true, true},
                        {"Office Laser", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.printer);
    EXPECT_EQ(CBatchLayoutOptions::ShowsPdfMultiPage(QString::fromLatin1(c.printer)), c.multiPage);
    EXPECT_EQ(CBatchLayoutOptions::ShowsPdfSaveAsDialog(QString::fromLatin1(c.printer)), c.saveAs);
  }
}

TEST_F(BatchLayoutPanelTest, BoxesThatExcludeEachOtherClearTheOtherAndOnlySomeApplyAtOnce) {
  struct Case {
    const char* name;
    LayoutKey clicked;
    bool on;
    LayoutKey other;
    bool otherBefore;
    bool otherAfter;
    bool appliesAtOnce;
  };
  const Case cases[] = {
      {"Fit on: Scale off", LayoutKey::kFit, true, LayoutKey::kScale, true, false, true},
      {"Scale on: Fit off", LayoutKey::kScale, true, LayoutKey::kFit, true, false, true},
      {"All to Black on: no colour map", LayoutKey::kAllToBlack, true, LayoutKey::kUseColorMap, true, false, true},
      {"colour map on: not all black", LayoutKey::kUseColorMap, true, LayoutKey::kAllToBlack, true, false, true},
      {"All to Black off leaves the map", LayoutKey::kAllToBlack, false, LayoutKey::kUseColorMap, true, true, true},
      {"override: no printer setting file", LayoutKey::kOverridePrinter, true, LayoutKey::kUsePrinterSettings, true,
       false, false},
      {"printer setting file: no override", LayoutKey::kUsePrinterSettings, true, LayoutKey::kOverridePrinter, true,
       false, true},
      {"Stamp waits for an apply", LayoutKey::kStamp, true, LayoutKey::kRotate90, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case works on options of its own, so the values set for one row are not carried over in
    // the object used for the next.
    CBatchLayoutOptions options(Tabs(), *GetConfiguration());
    // The other key is set first. In the opposite order it would clear the clicked one: Fit on and
    // then Scale on leaves Fit off, while the first row needs Scale on and then Fit on.
    options.SetValue(c.other, c.otherBefore);
    // The return value tells the caller whether the change is to be written at once. Stamp and the
    // printer override return false and wait for an apply.
    EXPECT_EQ(options.SetValue(c.clicked, c.on), c.appliesAtOnce);
    EXPECT_EQ(options.Value(c.clicked).on, c.on);
    EXPECT_EQ(options.Value(c.other).on, c.otherAfter);
    // Setting a key gives it one plain value, so it no longer counts as differing between tabs.
    EXPECT_FALSE(options.Value(c.clicked).mixed);
  }
}

TEST_F(BatchLayoutPanelTest, ApplyTabSettingsCopiesOnlyTheTickedSettings) {
  // The dialog: its boxes start from the touched settings, "All" sets them all.
  std::array<bool, size_t(ApplyItem::kCount)> touched{};
  touched[size_t(ApplyItem::kScale)] = true;
  {
    CBatchPrintApplyDlg dialog(touched);
    EXPECT_TRUE(dialog.Box(ApplyItem::kScale)->isChecked());
    EXPECT_FALSE(dialog.Box(ApplyItem::kStamp)->isChecked());
    // With one box still empty this ticks them all. The second call finds them all ticked and
    // clears them, so Rotate 90 is the only item chosen afterwards.
    dialog.ToggleAll();
    for (size_t i = 0; i < touched.size(); ++i)
      EXPECT_TRUE(dialog.Box(ApplyItem(i))->isChecked()) << i;
    dialog.ToggleAll();
    dialog.Box(ApplyItem::kRotate90)->setChecked(true);
    // This button closes the dialog as accepted and leaves toAll off, so the choice covers just
    // the selected tabs.
    dialog.ApplyToSelected();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.Choice().toAll);
    EXPECT_TRUE(dialog.Choice().items[size_t(ApplyItem::kRotate90)]);
    EXPECT_FALSE(dialog.Choice().items[size_t(ApplyItem::kScale)]);
  }
  // The scales differ in every tab, only tab 1 is centred and only tab 2 is rotated. An apply that
  // copied more than the scale would show in one of these keys.
  StoreKeys({{0, 0, 10.0, 0}, {0, 0, 20.0, 1}, {1, 0, 30.0, 0}});
  CPrint3Command& print = StartPrint();
  CBatchPrintLayoutDlg& panel = OpenPanel(print);
  // Tab 2 is left out on purpose: it can get the new scale only through toAll.
  SelectRows(panel, {0, 1});
  ASSERT_EQ(panel.Options().Selection(), (std::vector<int>{0, 1}));
  ASSERT_TRUE(panel.TypeScale(QStringLiteral("75")));
  std::optional<ApplyTabChoice> offered;
  // The hook stands in for the dialog. It keeps a copy of what the panel offered, then rewrites
  // the choice to the scale alone for all tabs; returning true acts as OK.
  panel.askApplyTabSettings = [&offered](ApplyTabChoice& choice) {
    offered = choice;
    choice.items = {};
    choice.items[size_t(ApplyItem::kScale)] = true;
    choice.toAll = true;
    return true;
  };
  panel.ApplyLocal();
  ASSERT_TRUE(offered.has_value());
  EXPECT_TRUE(offered->items[size_t(ApplyItem::kScale)]);  // the scale was typed
  EXPECT_FALSE(offered->items[size_t(ApplyItem::kStamp)]);
  for (int tab = 0; tab < 3; ++tab) {
    SCOPED_TRACE(tab);
    const TabKeys keys = ReadKeys(tab);
    // The typed 75 replaces 10, 20 and 30, in the unselected tab as well.
    EXPECT_EQ(keys.scale, 75.0);
    EXPECT_EQ(keys.fit, 0);
  }
  EXPECT_EQ(ReadKeys(1).alwaysCenter, 1);  // not ticked: each tab's own
  EXPECT_EQ(ReadKeys(2).rotate90, 1);
  // Cancel changes nothing.
  panel.askApplyTabSettings = [](ApplyTabChoice&) { return false; };
  // The 5 reaches the panel only. With the hook returning false the stored scale stays at the 75
  // applied before.
  ASSERT_TRUE(panel.TypeScale(QStringLiteral("5")));
  panel.ApplyLocal();
  EXPECT_EQ(ReadKeys(0).scale, 75.0);
  m_harness.PressEscape();
}

TEST_F(BatchLayoutPanelTest, BadNumbersAreToldAndChangeNothing) {
  StoreKeys({{0, 0, 24.0, 0}, {0, 0, 24.0, 0}, {0, 0, 24.0, 0}});
  CPrint3Command& print = StartPrint();
  CBatchPrintLayoutDlg& panel = OpenPanel(print);
  tv::ScriptedMessageBoxService boxes;
  tv::MessageBoxServiceScope boxScope(boxes);
  struct Case {
    const char* field;
    const char* text;
    const char* message;
  };
  // The limits differ by field: a scale of 0 is refused, while the line width multiplier may be 0
  // but not below it. For copies, 0 and 1000 lie just outside the range of 1 to 999.
  const Case cases[] = {
      {"scale", "abc", "The scale must be a number above 0: abc"},
      {"scale", "-2", "The scale must be a number above 0: -2"},
      {"scale", "0", "The scale must be a number above 0: 0"},
      {"lwm", "x1", "The line width multiplier must be a number of 0 or more: x1"},
      {"lwm", "-0.5", "The line width multiplier must be a number of 0 or more: -0.5"},
      {"copies", "0", "The number of copies must be from 1 to 999: 0"},
      {"copies", "1000", "The number of copies must be from 1 to 999: 1000"},
      {"copies", "two", "The number of copies must be from 1 to 999: two"},
  };
  // Kept to show at the end that none of the refused counts reached the print command.
  const int copies = print.RunCopies();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " " + c.text);
    // Earlier messages are dropped so that the count of one belongs to this case alone.
    boxes.ClearShown();
    const QString text = QString::fromLatin1(c.text);
    const std::string field = c.field;
    const bool taken = field == "scale" ? panel.TypeScale(text)
                       : field == "lwm" ? panel.TypeLineWidth(text)
                                        : panel.TypeCopies(text);
    EXPECT_FALSE(taken);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, QString::fromLatin1(c.message));
    // A refused number is not a pending change, so a later change of tab has nothing to ask about.
    EXPECT_FALSE(panel.IsModified());
  }
  EXPECT_EQ(panel.Options().Scale(), 24.0);
  // The field goes back to the number in force and does not keep the refused text.
  EXPECT_EQ(panel.ScaleEdit()->text(), QStringLiteral("24"));
  EXPECT_EQ(panel.Options().LineWidthMultiplier(), GetConfiguration()->LineWidthMultiplier);
  // A typed count reaches the command after 1250 ms. If a refused one had started that timer, it
  // would arrive now and show in the next check.
  m_harness.AdvanceTimers(1250);  // no copy count is waiting
  EXPECT_EQ(print.RunCopies(), copies);
  EXPECT_EQ(ReadKeys(0).scale, 24.0);
  m_harness.PressEscape();
}

TEST_F(BatchLayoutPanelTest, TypedCopiesWaitForTheirTimerAndAChangedTabAsksFirst) {
  m_printers.names = {QStringLiteral("Office Laser")};
  CPrint3Command& print = StartPrint();
  CBatchPrintLayoutDlg& panel = OpenPanel(print);
  ASSERT_TRUE(panel.TypeCopies(QStringLiteral("3")));
  EXPECT_NE(print.RunCopies(), 3);
  // One millisecond short of the delay the count must still be the old one; the single step after
  // it brings the 3.
  m_harness.AdvanceTimers(1249);
  EXPECT_NE(print.RunCopies(), 3);
  m_harness.AdvanceTimers(1);
  EXPECT_EQ(print.RunCopies(), 3);
  // A typed scale marks the panel modified; another tab asks first.
  tv::ScriptedMessageBoxService boxes;
  tv::MessageBoxServiceScope boxScope(boxes);
  ASSERT_TRUE(panel.TypeScale(QStringLiteral("60")));
  boxes.QueueAnswer(IDCANCEL);
  // The row changes in the list first and the panel asks afterwards, so Cancel has to put the
  // selection back to tab 0 and leave the current tab alone.
  SelectRows(panel, {1});
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_TRUE(boxes.Shown()[0].text.startsWith(QStringLiteral("Some parameters have been modifed.")));
  EXPECT_EQ(panel.Options().Selection(), (std::vector<int>{0}));  // Cancel: it stays
  EXPECT_EQ(Tabs().GetCurrentIndex(), 0);
  // Asked once: the flag is cleared with any answer.
  boxes.ClearShown();
  // No answer is queued this time, since no question is expected: the Cancel before has already
  // cleared the modified flag.
  SelectRows(panel, {1});
  EXPECT_TRUE(boxes.Shown().empty());
  EXPECT_EQ(Tabs().GetCurrentIndex(), 1);  // one tab chosen: it becomes current
  EXPECT_EQ(panel.Options().Selection(), (std::vector<int>{1}));
  m_harness.PressEscape();
}

TEST_F(BatchLayoutPanelTest, DisabledLayoutsAreLeftOutOfTheSelectionAndThePrint) {
  // Tab 2 is disabled before the panel opens, so its row carries the mark from the start.
  Tabs().SetLayoutDisabled(2, 1);
  CPrint3Command& print = StartPrint();
  CBatchPrintLayoutDlg& panel = OpenPanel(print);
  EXPECT_EQ(panel.TabList()->item(2)->text(), QStringLiteral("Sheet 2 (disabled)"));
  panel.SelectAll();
  EXPECT_EQ(panel.Options().Selection(), (std::vector<int>{0, 1}));
  panel.SelectLayouts();
  // The drawing tab is no layout and tab 2 is disabled, which leaves tab 1 alone.
  EXPECT_EQ(panel.Options().Selection(), (std::vector<int>{1}));
  // Again: exactly the layouts are selected, so they are deselected; nothing to edit or print.
  panel.SelectLayouts();
  EXPECT_TRUE(panel.Options().Selection().empty());
  EXPECT_FALSE(panel.LayoutGroup()->isEnabled());
  EXPECT_FALSE(panel.PrintSelectedButton()->isEnabled());
  // "Print Layouts": Yes prints the layouts that are not disabled.
  tv::ScriptedMessageBoxService boxes;
  tv::MessageBoxServiceScope boxScope(boxes);
  boxes.QueueAnswer(IDYES);
  // Nothing is selected at this point, so the command has to pick the layouts itself and ends up
  // with tab 1.
  panel.PrintLayouts();
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].text, QStringLiteral("Are you sure you want to print all the Layout tabs?"));
  EXPECT_EQ(panel.SelectedTabs(), (std::vector<int>{1}));
  EXPECT_FALSE(print.IsPrintingTabList());  // the result arrives a moment later
  // The panel only leaves its result behind. The print command takes it up when this delay has run
  // out, and only then starts on the list.
  m_harness.AdvanceTimers(CPrint3Command::kPanelResultMs);
  EXPECT_TRUE(print.IsPrintingTabList());
  // Enough timer time for the one-tab list to run to its end.
  m_harness.AdvanceTimers(5000);
  EXPECT_FALSE(print.IsPrintingTabList());
  EXPECT_EQ(print.LayoutPanel(), nullptr);  // the list's end closes the panel
  m_harness.PressEscape();
}

TEST_F(BatchLayoutPanelTest, BOpensAndClosesThePanelAndEscapeClosesItKeepingTheCommand) {
  CPrint3Command& print = StartPrint();
  ASSERT_NE(&OpenPanel(print), nullptr);
  m_harness.Type(QStringLiteral("B"));
  EXPECT_EQ(print.LayoutPanel(), nullptr);
  // The first panel is gone, so its reference must not be used again; "B" opens a new one.
  CBatchPrintLayoutDlg& panel = OpenPanel(print);
  // The panel shows itself after its timer.
  EXPECT_FALSE(panel.isVisible());
  m_harness.AdvanceTimers(100);
  EXPECT_TRUE(panel.isVisible());
  // "White Background" puts the preview on white paper and back.
  const COLORREF background = GetConfiguration()->BackgroundColor;
  // The test switches to the opposite of the present state and back, so it works whichever way the
  // configuration starts.
  const bool white = GetConfiguration()->PreviewWhiteBackground != 0;
  panel.ClickWhiteBackground(!white);
  EXPECT_EQ(GetConfiguration()->PreviewWhiteBackground != 0, !white);
  // White is certain only when the first click turned the option on. When it was on already, that
  // click turns it off and only the way back is compared.
  if (!white) {
    EXPECT_EQ(GetConfiguration()->BackgroundColor, RGB(255, 255, 255));
  }
  panel.ClickWhiteBackground(white);
  // The way back must restore the very colour in use before, not some default.
  EXPECT_EQ(GetConfiguration()->BackgroundColor, background);
  // With the panel open, Escape goes to the panel alone; the print command must still be the
  // current one afterwards.
  m_harness.PressEscape();
  EXPECT_EQ(print.LayoutPanel(), nullptr);
  EXPECT_EQ(m_harness.Processor().GetCurrentCommand(), &print);
  // Close posts its result; the command closes it a moment later.
  CBatchPrintLayoutDlg& again = OpenPanel(print);
  again.ClosePanel();
  // The panel has noted its result but still exists, so it can be read here. Once the delay below
  // has run it is closed and the reference must not be used.
  EXPECT_EQ(again.ClosingCommand(), CBatchPrintLayoutDlg::kResultClose);
  EXPECT_NE(print.LayoutPanel(), nullptr);
  m_harness.AdvanceTimers(CPrint3Command::kPanelResultMs);
  EXPECT_EQ(print.LayoutPanel(), nullptr);
  // "Save Print Options" asks for the save at the command's end.
  CBatchPrintLayoutDlg& third = OpenPanel(print);
  tv::ScriptedMessageBoxService boxes;
  tv::MessageBoxServiceScope boxScope(boxes);
  // This saves nothing yet: it tells the user, marks the command to ask at its end and disables
  // the button so that the request is made once.
  third.SaveOptions();
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].text, QStringLiteral("You will be asked to save the drawing when you exit Print"));
  EXPECT_FALSE(third.SaveOptionsButton()->isEnabled());
  EXPECT_TRUE(print.WillAskSaveAtEnd());
  m_harness.PressEscape();  // closes the panel
  m_harness.PressEscape();  // ends the command
  EXPECT_NE(m_harness.Processor().GetCurrentCommand(), &print);
}

}  // namespace batch_layout_panel_test
