// The user's menu files: each fragment against the menu it gives (titles,
// ids and the texts a pick runs), the custom command and key sections, the
// plug-ins folder's menu, and picks through the frame's real menus.
#include "app/ui/PopupMenuFiles.h"

#include "app/ui/CMainFrame.h"
#include "app/ui/FrameUserMenus.h"
#include "app/ui/PlugInsMenu.h"
#include "app/ui/CVantroView.h"
#include "commands/CCommandProcessor.h"
#include "commands/CQuickSelectCommand.h"
#include "commands/CSelectionSet.h"
#include "entities/CLine.h"
#include "platform/MessageBoxService.h"
#include "support/DocumentTestAccess.h"
#include "config/CConfiguration.h"
#include "platform/FrameTimers.h"
#include "support/QStringPrinter.h"
#include "util/CommandIds.h"
#include "util/FileHelpers.h"
#include "util/UtilServices.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace popup_menu_files_test {

// Rows are in DescribeMenu's form: "item", the id, the caption, a bar, then the text a pick runs,
// with two spaces of indent per popup level. Nothing follows the bar here because these closing
// items store no text. The fragment cases compare this tail and cut it off, so their rows list
// just what the lines gave.
const QStringList kCustomTail = {QStringLiteral("sep"), QStringLiteral("item 34839 Reload Custom Menu\t/RCM|"),
                                 QStringLiteral("item 34715 Edit Custom Commands...|"),
                                 QStringLiteral("item 34837 Edit Custom Menu (Custom.pop)...|")};

// Three positions with the middle one empty. An empty position gives no item but still uses up an
// id, so the first command becomes 35600 and the third 35602. The caption drops the angle-bracket
// tag's text and the braces, while the stored text loses only the tag: "ZA;Zoom all {{Views}}"
// keeps its braces, and those braces also name the popup the item lands in.
CustomCommandSource TwoCustomCommands() {
  CustomCommandSource source;
  source.entries = {QStringLiteral("<za>ZA;Zoom all {{Views}}"), QStringLiteral(""),
                    QStringLiteral("<zo>ZO;Zoom out  ;;")};
  return source;
}

// One row of the table below: some menu lines, the grammar that reads them and the described menu
// they must give. The name appears in the trace of a failing row.
struct Fragment {
  const char* name;
  bool customGrammar;  // "Custom.pop", else "Default.pop"/"QuickSelect.pop"
  QStringList lines;
  QStringList expected;  // without the Custom menu's closing items
};

// The two grammars read the same line differently, so several rows come in pairs. Ids tell the
// source of an item: popup files count from 35600, Custom.pop from 36600, and custom commands
// listed inside Custom.pop keep their 35600 ids.
TEST(PopupMenuFiles, EachFragmentGivesItsMenu) {
  // The caption ends at the first comma and later commas belong to the macro. "Draw Save, DS,!;x"
  // gives "DS,!" in a popup file, where the semicolon ends the text, but Custom.pop keeps
  // semicolons and what follows them. In the nesting row the first two END lines close Pan and
  // Views; the third has nothing to close, so "QS Select" is still a top-level item with the next
  // id, 35602.
  const std::vector<Fragment> cases = {
      {"item with a trailing semicolon, popup file", false, {"Zoom All,ZA;"}, {"item 35600 Zoom All|ZA"}},
      {"the same line in Custom.pop keeps the semicolon", true, {"Zoom All,ZA;"}, {"item 36600 Zoom All|ZA;"}},
      {"commas in the macro, popup file", false, {"Draw Save, DS,!;x"}, {"item 35600 Draw Save|DS,!"}},
      {"commas and a comment in the macro, Custom.pop", true, {"Draw Save, DS,!; // save"},
       {"item 36600 Draw Save|DS,!; // save"}},
      {"comment and empty lines in a popup file are separators", false, {"; a comment", ""}, {"sep", "sep"}},
      {"comment skipped, empty line a separator in Custom.pop", true, {"; a comment", ""}, {"sep"}},
      {"both spellings of separator", false, {"SEPERATOR", "separator", "Sepia,SP"},
       {"sep", "sep", "item 35600 Sepia|SP"}},
      {"any SEP word in Custom.pop", true, {"SEPERATOR", "Septic,ST"}, {"sep", "sep"}},
      {"quoted popup caption, nesting and a surplus END", false,
       {"POPUP 'Views'", "BEGIN", "Zoom In, ZI", "FLYOUT Pan", "Left,PL", "END", "END", "END", "QS Select,QS"},
       {"popup Views", "  item 35600 Zoom In|ZI", "  popup Pan", "    item 35601 Left|PL", "item 35602 QS Select|QS"}},
      {"indented popup in Custom.pop keeps its caption", true,
       {"  POPUP 'Views'", "  BEGIN", "\tZoom In,\tZI;", "  END", "END", "Out,ZO;"},
       {"popup Views", "  item 36600 Zoom In|ZI;", "item 36601 Out|ZO;"}},
      {"lines without both parts are ignored", false, {"Nothing,", ",ZA", "JUNK", "BEGIN"}, {}},
      {"keyword lines Custom.pop ignores", true, {",ZA", "JUNK", "BEGIN", "END"}, {}},
      {"custom command list in place", true, {"/CUSTOMCMDLIST; note", "Pan,PA"},
       {"popup Views", "  item 35600 [za] : Zoom all|ZA;Zoom all {{Views}}", "item 35602 [ZO] : Zoom out|ZO;Zoom out  ;;",
        "item 36600 Pan|PA"}},
      {"custom commands in a popup", true, {"/customcmdpopup"},
       {"popup Custom Commands", "  popup Views", "    item 35600 [za] : Zoom all|ZA;Zoom all {{Views}}",
        "  item 35602 [ZO] : Zoom out|ZO;Zoom out  ;;"}},
      {"a commented custom command popup stays out", true, {";/CUSTOMCMDPOPUP"}, {}},
  };
  for (const Fragment& fragment : cases) {
    SCOPED_TRACE(fragment.name);
    QStringList got;
    if (fragment.customGrammar) {
      // Custom commands are handed to all Custom.pop rows, yet they appear just where a
      // /CUSTOMCMDLIST or /CUSTOMCMDPOPUP line asks for them, in either letter case.
      got = DescribeMenu(BuildCustomMenuModel(fragment.lines, TwoCustomCommands()));
      // Without this check a menu shorter than the tail would make the sizes below negative. A
      // failure here leaves the whole test, so the rows after it do not run.
      ASSERT_GE(got.size(), kCustomTail.size());
      EXPECT_EQ(got.mid(got.size() - kCustomTail.size()), kCustomTail);
      got = got.first(got.size() - kCustomTail.size());
    } else {
      // A fresh model and a fresh counter per row, so that the expected ids start at 35600 again
      // each time.
      PopupMenuModel model;
      quint32 next = PopupMenuIds::kFirstPopupItem;
      AppendPopupFileItems(fragment.lines, model.nodes, model.popupTexts, next);
      got = DescribeMenu(model);
    }
    EXPECT_EQ(got, fragment.expected);
  }
}

// The key lists are chosen so that each rule for a key row shows in the expected menu: a skipped
// entry, a missing description, a label that is too long and a list that gives no popup.
TEST(PopupMenuFiles, EmptySpacePopupComposesCustomCommandsKeysAndTheFile) {
  CustomCommandSource source = TwoCustomCommands();
  // List 0 holds the function keys. "x" is too short to count, so F2 is missing while F3 and F4
  // keep their own numbers and ids. "ZO;" has no description and shows its code instead. The last
  // label is cut so that the caption has 36 characters in all: six for "[F4]  " and thirty of the
  // text.
  source.keyLists[0] = {QStringLiteral("ZA;Zoom all"), QStringLiteral("x"), QStringLiteral("ZO;"),
                        QStringLiteral("LL;A label far longer than thirty-six characters")};
  source.keyLists[5] = {QStringLiteral("a"), QStringLiteral("")};  // no entry longer than one character
  // List 7 becomes the Alt+Letter popup. Its ids start at 36000 again, like those of the function
  // keys, so an id from the key popups does not tell the section; the rows carry no text to run.
  source.keyLists[7] = {QStringLiteral("LI")};
  const PopupMenuModel model = BuildEmptySpaceMenuModel({QStringLiteral("Pan,PA")}, source, true);
  const QStringList expected = {
      "popup Custom Cmds",
      "  popup Views",
      "    item 35600 [za] : Zoom all|ZA;Zoom all {{Views}}",
      "  item 35602 [ZO] : Zoom out|ZO;Zoom out  ;;",
      "  sep",
      "  popup * FKeys",
      "    item 36000 [F1]  Zoom all|",
      "    item 36002 [F3]  ZO|",
      "    item 36003 [F4]  A label far longer than thirty|",
      "  popup * Alt+Letter",
      "    item 36000 [Alt+1]  LI|",
      "  sep",
      "  item 34715 Edit Custom Commands...|",
      "item 34820 Auto Snap Mode|",
      "item 34843 Auto Snap Options...|",
      "sep",
      // The custom commands took positions 0 to 2, so the file starts at 35603.
      "item 35603 Pan|PA",
      "item 35800 Double Click empty space popup|",
      "sep",
      "item 35801 ** Edit Default.pop... **|",
  };
  EXPECT_EQ(DescribeMenu(model), expected);
  // The description does not show check marks, so the flag passed as true above is checked on the
  // node itself. Third from the end of the top level is item 35800, the double-click toggle,
  // before the separator and the edit item.
  EXPECT_TRUE(model.nodes[model.nodes.size() - 3].checked);
}

// The quick-select popup after its object menu: the custom commands with
// their key sections, the file's items (a comment line a separator, "ZA;"
// run as "ZA"), then "Last Selection" (usable only while quick select runs),
// the selection commands and the edit item; no "Options..." without its command.
TEST(PopupMenuFiles, QuickSelectPopupComposesCustomCommandsTheFileAndItsOwnItems) {
  // What the caller knows and the file does not: the extra commands, whether "Last Selection" can
  // be used and whether there is an "Options..." item. withOptions stays unset until the last part
  // of the test.
  QuickSelectMenuParts parts;
  PopupMenuNode move;
  move.caption = QStringLiteral("Move\tMV");
  move.id = CommandIds::kMV;
  parts.moreCommands = {move};
  const QStringList lines = {"Zoom All,ZA;", "; a comment", "POPUP 'Edit'", "Erase, ER", "END", "END"};
  // The menu has the same rows in both states. When quick select is idle, "Last Selection" is
  // still listed and just disabled, which the description marks with " (off)".
  for (const bool quickSelectRuns : {false, true}) {
    SCOPED_TRACE(quickSelectRuns ? "quick select runs" : "idle");
    parts.lastSelectionEnabled = quickSelectRuns;
    // The source has no key lists here, so nothing stands between the two separators of the
    // "Custom Commands" popup and they appear side by side. The file's items start at 35603, after
    // the three custom command positions.
    const PopupMenuModel model = BuildQuickSelectMenuModel(lines, TwoCustomCommands(), parts);
    const QStringList expected = {
        "popup Custom Commands",
        "  popup Views",
        "    item 35600 [za] : Zoom all|ZA;Zoom all {{Views}}",
        "  item 35602 [ZO] : Zoom out|ZO;Zoom out  ;;",
        "  sep",
        "  sep",
        "  item 34715 Edit Custom Commands...|",
        "sep",
        "item 35603 Zoom All|ZA",
        "sep",
        "popup Edit",
        "  item 35604 Erase|ER",
        "sep",
        QStringLiteral("item 34704 Last Selection|") + (quickSelectRuns ? "" : " (off)"),
        "popup More Commands",
        "  item 34122 Move\tMV|",
        "sep",
        "item 35799 ** Edit QuickSelect.pop... **|",
    };
    EXPECT_EQ(DescribeMenu(model), expected);
  }
  parts.withOptions = true;
  const QStringList withOptions = DescribeMenu(BuildQuickSelectMenuModel({}, {}, parts));
  // The next line counts back from the end: "Options..." must be the last item but one, directly
  // above the edit item.
  ASSERT_GE(withOptions.size(), 2);
  EXPECT_EQ(withOptions[withOptions.size() - 2], QStringLiteral("item 34706 Options...|"));
}

// The store keeps 200 positions, most of them empty: the file's items still
// get ids of their own, never the toggle's or the edit item's.
TEST(PopupMenuFiles, EmptyCustomCommandPositionsLeaveIdsForTheFile) {
  // Counting all 200 positions would put the file's first item at 35600 + 200 = 35800, which is
  // the id of the double-click toggle. The ids must therefore go on after the last filled
  // position: the command at position 3 gets 35603 and the file's item 35604.
  CustomCommandSource source;
  source.entries = QStringList(200, QString());
  source.entries[3] = QStringLiteral("<zo>ZO;Zoom out");
  const PopupMenuModel model = BuildEmptySpaceMenuModel({QStringLiteral("Pan,PA")}, source, false);
  const QStringList described = DescribeMenu(model);
  EXPECT_TRUE(described.contains(QStringLiteral("  item 35603 [ZO] : Zoom out|ZO;Zoom out")));
  EXPECT_TRUE(described.contains(QStringLiteral("item 35604 Pan|PA")));
  // With no custom commands at all the file starts at 35600. Row 7 is the first one from the file:
  // the popup with its two separators and edit item, the two Auto Snap items and a separator come
  // before it.
  EXPECT_EQ(DescribeMenu(BuildEmptySpaceMenuModel({QStringLiteral("Pan,PA")}, {}, false)).at(7),
            QStringLiteral("item 35600 Pan|PA"));
}

// More lines than either range has ids for. Items past the end must be dropped, because the next
// ids already belong to other menu items.
TEST(PopupMenuFiles, PopupIdsStopAtTheirRange) {
  QStringList lines;
  for (int i = 0; i < 205; ++i)
    lines.append(QStringLiteral("Item %1,T%1").arg(i));
  PopupMenuModel model;
  quint32 next = PopupMenuIds::kFirstPopupItem;
  AppendPopupFileItems(lines, model.nodes, model.popupTexts, next);
  ASSERT_EQ(model.nodes.size(), size_t(PopupMenuIds::kLastPopupItem - PopupMenuIds::kFirstPopupItem + 1));
  EXPECT_EQ(model.nodes.back().id, PopupMenuIds::kLastPopupItem);
  EXPECT_EQ(model.TextOf(PopupMenuIds::kLastPopupItem), QStringLiteral("T198"));
  // The edit item's id, 35799, follows the range directly. A text stored under it would be run in
  // place of opening the file.
  EXPECT_EQ(model.TextOf(PopupMenuIds::kEditQuickSelectPop), QString());

  const PopupMenuModel custom = BuildCustomMenuModel(lines, {});
  // Custom.pop has a range and a limit of its own. Id 36600 + 199 = 36799 still has its text, and
  // it stays below the plug-in ids, which start at 36801.
  EXPECT_EQ(custom.customTexts.size(), PopupMenuIds::kCustomMenuCapacity);
  EXPECT_EQ(custom.TextOf(PopupMenuIds::kFirstCustomMenuItem + 199), QStringLiteral("T199"));
}

TEST(PopupMenuFiles, DefaultCustomMenu) {
  // No lines, or a single empty one, count as an empty file that gets the defaults. Two empty
  // lines are already content, namely two separators, and must not be replaced.
  EXPECT_TRUE(CustomMenuNeedsDefaults({}));
  EXPECT_TRUE(CustomMenuNeedsDefaults({QString()}));
  EXPECT_FALSE(CustomMenuNeedsDefaults({QString(), QString()}));
  const QStringList described = DescribeMenu(BuildCustomMenuModel(CustomMenuDefaultLines(), {}));
  const QStringList head = {"item 36600 Zoom All|ZA;", "item 36601 Zoom Out|ZO;", "popup Example Popup",
                            "  item 36602 Drawing Load|DL;", "  item 36603 Drawing Save|DS,!;"};
  // Only the start is compared, since the default lines and the closing items go on after it.
  EXPECT_EQ(described.first(head.size()), head);
}

// Records what a plug-in pick starts.
class RecordingRunner final : public PlugInRunner {
public:
  // Each call is noted with its kind in front of the path, so one list shows which way a file was
  // started as well as the order.
  void RunMacroFile(const QString& path) override { calls.append(QStringLiteral("macro ") + path); }
  void StartProgram(const QString& path) override { calls.append(QStringLiteral("program ") + path); }
  void OpenDocument(const QString& path) override { calls.append(QStringLiteral("open ") + path); }
  QStringList calls;
};

// Creates a small file holding one macro line. The ASSERT leaves just this helper: the calling
// test goes on after a failure here, though it is marked as failed.
void Touch(const QString& path, bool executable = false) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
  file.write("ZA;\n");
  file.close();
  if (executable)
    file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
}

// The files are created in another order than the menu shows them. Plain files and programs come
// first with their extensions, then the macros without theirs, then the subfolder as a popup; ids
// run from 36801 in that order.
TEST(PlugInsMenu, FolderGivesFamiliesAndEachPickRunsExactlyItsFile) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString root = dir.path() + u'/';
  Touch(root + QStringLiteral("a,b;.zqm"));
  Touch(root + QStringLiteral("Tool.sh"), true);
  Touch(root + QStringLiteral("Notes.html"));
  ASSERT_TRUE(QDir(root).mkdir(QStringLiteral("Survey")));
  Touch(root + QStringLiteral("Survey/x.zqm"));

  const std::vector<PlugInFamily> families = ScanPlugInsFolder(root);
  const QStringList expected = {
      "item 36801 Notes.html|",
      "item 36802 Tool.sh|",
      "sep",
      "item 36803 a,b;|",
      "sep",
      "popup Survey",
      "  item 36804 x|",
      "popup Custom Commands",
      "  sep",
      "  sep",
      "  item 34715 Edit Custom Commands...|",
      "sep",
      "item 34713 Reload PlugIns Menu\t/RPM|",
      "item 34714 Explore PlugIns Folder|",
      "item 34629 Macro Report...|",
  };
  EXPECT_EQ(DescribeMenu(BuildPlugInsMenuModel(families, {})), expected);

  RecordingRunner runner;
  // Entries are found by id alone, so the separator characters in "a,b;" cannot split the name.
  // The id after the fourth entry must give null, and callers have to check for that as done here.
  for (quint32 id = PlugInIds::kFirst; id <= PlugInIds::kFirst + 3; ++id) {
    const PlugInEntry* entry = FindPlugIn(families, id);
    ASSERT_NE(entry, nullptr) << id;
    RunPlugIn(*entry, runner);
  }
  EXPECT_EQ(FindPlugIn(families, PlugInIds::kFirst + 4), nullptr);
  const QStringList calls = {"open " + root + "Notes.html", "program " + root + "Tool.sh",
                             "macro " + root + "a,b;.zqm", "macro " + root + "Survey/x.zqm"};
  EXPECT_EQ(runner.calls, calls);
  // A folder that does not exist is no error: it just gives no families.
  EXPECT_TRUE(ScanPlugInsFolder(root + QStringLiteral("missing")).empty());
}

// Looks at the menu's own actions and not inside its popups, and returns the first exact match or
// null. A caption with a shortcut has to be given whole, as in "Move\tMV". The action belongs to
// the menu, so look it up again after a reload and do not keep the pointer.
QAction* FindAction(QMenu& menu, const QString& text) {
  for (QAction* action : menu.actions()) {
    if (action->text() == text)
      return action;
  }
  return nullptr;
}

// The frame's own Custom and PlugIns menus: a pick runs on the next turn of
// the event loop, a plug-in with "," and ";" in its name runs that file, and
// a reload gives the same menus.
TEST(FrameUserMenus, PicksRunTheStoredTextAndTheExactPlugInFile) {
  const QString folder = GetConfiguration()->GetPlugInsFolder();
  const QString plugIn = folder + QStringLiteral("a,b;.zqm");
  Touch(plugIn);
  // With the file gone, building the frame's menus has to write the default lines, and the "Zoom
  // All" item picked below comes from them.
  QFile::remove(GetConfiguration()->GetDataFolder() + QStringLiteral("Custom.pop"));
  QStringList typed;
  // The runner is global and the lambda refers to the local list. The previous one is kept here
  // and put back after the block, once the frame is gone.
  const MacroTextFn previous = SetMacroTextRunner([&typed](const QString& text) { typed.append(text); });
  {
    ManualTimerClock clock;
    CMainFrame frame(nullptr, &clock);
    FrameUserMenus* menus = FrameUserMenus::Of(frame);
    ASSERT_NE(menus, nullptr);
    RecordingRunner runner;
    menus->SetPlugInRunner(&runner);
    menus->ReloadPlugInsMenu();
    // Counted after one reload, so that the second shows whether the old PlugIns menu is replaced
    // or another one is added to the menu bar.
    const int topCount = int(frame.menuBar()->actions().size());
    menus->ReloadPlugInsMenu();
    EXPECT_EQ(frame.menuBar()->actions().size(), topCount);
    ASSERT_NE(menus->CustomMenu(), nullptr);
    ASSERT_NE(menus->PlugInsMenu(), nullptr);

    // A missing Custom.pop was given the default lines.
    QAction* zoom = FindAction(*menus->CustomMenu(), QStringLiteral("Zoom All"));
    ASSERT_NE(zoom, nullptr);
    zoom->trigger();
    EXPECT_TRUE(typed.isEmpty());  // queued, not run inside the menu
    QAction* item = FindAction(*menus->PlugInsMenu(), QStringLiteral("a,b;"));
    ASSERT_NE(item, nullptr);
    item->trigger();
    EXPECT_TRUE(runner.calls.isEmpty());
    QCoreApplication::processEvents();
    EXPECT_EQ(typed, QStringList{QStringLiteral("ZA;")});
    EXPECT_EQ(runner.calls, QStringList{QStringLiteral("macro ") + plugIn});
    // The runner was declared after the frame and is destroyed before it, so the menus must let go
    // of it while both still exist.
    menus->SetPlugInRunner(nullptr);
  }
  SetMacroTextRunner(previous);
  QFile::remove(plugIn);
  GetCommandProcessor().EndCommands();
}

// The reload commands read the files again: /RCM and /CUSTOMREFRESH the
// edited Custom.pop, /RPM and /PUREFRESH a plug-in added to the folder.
TEST(FrameUserMenus, ReloadCommandsReadTheEditedFiles) {
  const QString customPath = GetConfiguration()->GetDataFolder() + QStringLiteral("Custom.pop");
  const QString plugIn = GetConfiguration()->GetPlugInsFolder() + QStringLiteral("Added later.zqm");
  // A plug-in left by an earlier run would be in the menu from the start and spoil the first
  // cases, which expect it to be absent.
  QFile::remove(plugIn);
  ASSERT_TRUE(WriteLines(customPath, {QStringLiteral("First,LI;")}, false));
  {
    ManualTimerClock clock;
    CMainFrame frame(nullptr, &clock);
    FrameUserMenus* menus = FrameUserMenus::Of(frame);
    ASSERT_NE(menus, nullptr);
    menus->BuildMenuBarMenus();
    ASSERT_NE(FindAction(*menus->CustomMenu(), QStringLiteral("First")), nullptr);
    struct Case {
      const char* code;
      quint32 id;
      bool plugIns;
    };
    // All four commands must show the edited Custom.pop, the two plug-in ones included. A plug-in
    // is added to the folder just for those two.
    const Case cases[] = {{"/RCM", CommandIds::kSlashRCM, false},
                          {"/CUSTOMREFRESH", CommandIds::kSlashCUSTOMREFRESH, false},
                          {"/RPM", CommandIds::kSlashRPM, true},
                          {"/PUREFRESH", CommandIds::kSlashPUREFRESH, true}};
    for (const Case& c : cases) {
      // The caption differs per command, so an item left over from the case before cannot pass for
      // a reloaded one.
      const QString caption = QStringLiteral("Edited for %1").arg(QLatin1String(c.code));
      ASSERT_TRUE(WriteLines(customPath, {caption + QStringLiteral(",CI;")}, false));
      if (c.plugIns)
        Touch(plugIn);
      frame.SendCommand(int(c.id), CMainFrame::CommandOrigin::kProcessor);
      QCoreApplication::processEvents();
      EXPECT_NE(FindAction(*menus->CustomMenu(), caption), nullptr) << c.code;
      EXPECT_EQ(FindAction(*menus->PlugInsMenu(), QStringLiteral("Added later")) != nullptr, c.plugIns) << c.code;
      EXPECT_TRUE(GetCommandProcessor().IsIdle()) << c.code << " ends at once";
      // Deleting the file does not touch the menu. For the plug-in commands the same command is
      // sent once more, and that scan has to drop the item.
      QFile::remove(plugIn);
      if (c.plugIns) {
        // Gone from the folder, gone from the menu at the next scan.
        frame.SendCommand(int(c.id), CMainFrame::CommandOrigin::kProcessor);
        QCoreApplication::processEvents();
        EXPECT_EQ(FindAction(*menus->PlugInsMenu(), QStringLiteral("Added later")), nullptr) << c.code;
      }
    }
  }
  QFile::remove(customPath);
  GetCommandProcessor().EndCommands();
}

// The real frame's quick-select popup for a line under the cursor: its
// object menu heads the popup under the line's type name, the line is
// highlighted for the menu's commands and a dismissal takes the highlight
// off; a missing "QuickSelect.pop" is created with a message. While quick
// select runs, a stored text ends it by the menu (its picks stay selected)
// before the text runs, and "Last Selection" reselects the previous selection.
TEST(FrameUserMenus, QuickSelectPopupHeadsWithTheObjectMenuAndRunsItsPicks) {
  const QString path = GetConfiguration()->GetDataFolder() + QStringLiteral("QuickSelect.pop");
  QFile::remove(path);
  QStringList typed;
  const MacroTextFn previous = SetMacroTextRunner([&typed](const QString& text) { typed.append(text); });
  {
    ManualTimerClock clock;
    CMainFrame frame(nullptr, &clock);
    frame.resize(800, 600);
    frame.show();
    QCoreApplication::processEvents();
    FrameUserMenus* menus = FrameUserMenus::Of(frame);
    ASSERT_NE(menus, nullptr);
    CVantroView& view = frame.View();
    // The document takes over the line; this pointer stays usable while the frame's document
    // lives. The line runs from (2, 5) to (8, 5), so the cursor at (5, 5.01) is 0.01 above its
    // middle.
    CDrawObject* line =
        frame.Document().GetObjects().GetAt(DocumentTestAccess::Objects(CVantroDoc::Whole(frame.Document()))
                                                .Add(std::make_unique<CLine>(CFPoint(2, 5), CFPoint(8, 5))));
    view.SetWorldWindow(CFRect(0, 0, 20, 15));
    view.TrackMouse(0, CFPoint(5, 5.01), true);

    // Messages go to the scripted boxes, so the notice about the created file is recorded and
    // nothing waits for a click.
    tv::ScriptedMessageBoxService boxes;
    tv::MessageBoxServiceScope scope(boxes);
    FrameUserMenus::QuickSelectPopup popup = menus->MakeQuickSelectPopup();
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, QStringLiteral("File not found: %1\n\nQuickSelect.pop created.").arg(path));
    EXPECT_TRUE(QFile::exists(path));
    ASSERT_NE(popup.menu, nullptr);
    const QList<QAction*> head = popup.menu->actions();
    ASSERT_GE(head.size(), 3);
    ASSERT_NE(head[0]->menu(), nullptr) << "the object menu first";
    EXPECT_EQ(head[0]->text(), QStringLiteral("Line"));
    EXPECT_TRUE(head[1]->isSeparator());
    EXPECT_EQ(head[2]->text(), QStringLiteral("Custom Commands"));
    QStringList objectItems;
    for (const QAction* action : head[0]->menu()->actions())
      objectItems << action->text();
    EXPECT_TRUE(objectItems.contains(QStringLiteral("Move\tMV"))) << objectItems.join(u'|').toStdString();
    EXPECT_TRUE(objectItems.contains(QStringLiteral("Erase\tER")));
    EXPECT_FALSE(objectItems.contains(QStringLiteral("Text Change\tTG"))) << "a text's command, not a line's";
    EXPECT_EQ(GetCommandProcessor().GetMenuObject(), line);
    EXPECT_TRUE(line->IsHighlighted());
    // Id 0 stands for a popup closed without a pick. This call is needed even then, as it clears
    // the menu object and its highlight.
    menus->RunQuickSelectPick(popup.model, 0);
    EXPECT_FALSE(line->IsHighlighted()) << "a dismissal takes the highlight off";
    EXPECT_EQ(GetCommandProcessor().GetMenuObject(), nullptr);
    EXPECT_EQ(boxes.Shown().size(), 1u) << "the file is there now";

    // Quick select: the line picked, then a text of the file picked.
    ASSERT_TRUE(WriteLines(path, {QStringLiteral("Zoom All,ZA;")}, false));
    ASSERT_EQ(GetCommandProcessor().RunCommandId(CommandIds::kQS), CCommandProcessor::kStarted);
    auto* quickSelect = dynamic_cast<CQuickSelectCommand*>(GetCommandProcessor().GetCurrentCommand());
    ASSERT_NE(quickSelect, nullptr);
    quickSelect->OnPointInput(CFPoint(5, 5.01));
    ASSERT_TRUE(line->IsHighlighted());
    popup = menus->MakeQuickSelectPopup();
    quint32 zoom = 0;
    // The search covers top-level nodes. If the item is missing, the id stays 0 and the check
    // below fails with the whole menu printed.
    for (const PopupMenuNode& node : popup.model.nodes) {
      if (node.caption == QLatin1String("Zoom All"))
        zoom = node.id;
    }
    ASSERT_EQ(popup.model.TextOf(zoom), QStringLiteral("ZA")) << DescribeMenu(popup.model).join(u'|').toStdString();
    menus->RunQuickSelectPick(popup.model, zoom);
    // Read before the event loop turns. After that the processor is idle and the command may no
    // longer exist, so the pointer is not used again.
    EXPECT_TRUE(quickSelect->IsEndedByMenu());
    EXPECT_TRUE(typed.isEmpty()) << "queued, not run inside the menu";
    QCoreApplication::processEvents();
    EXPECT_TRUE(GetCommandProcessor().IsIdle()) << "quick select was cancelled first";
    EXPECT_EQ(typed, QStringList{QStringLiteral("ZA")});
    EXPECT_TRUE(line->IsHighlighted()) << "its selection is left for the text's commands";

    // Escape drops a quick selection; "Last Selection" brings the previous one back.
    CDrawObjectPtrArray taken(line);
    // Stands in for an earlier selection: this is what "Last Selection" must bring back after the
    // cancelled run below has taken the highlight off the line.
    GetSelectionSet().RememberPrevious(frame.Document().GetCurrentObjectArray(), taken);
    ASSERT_EQ(GetCommandProcessor().RunCommandId(CommandIds::kQS), CCommandProcessor::kStarted);
    GetCommandProcessor().CancelCommand();
    EXPECT_FALSE(line->IsHighlighted());
    ASSERT_EQ(GetCommandProcessor().RunCommandId(CommandIds::kQS), CCommandProcessor::kStarted);
    popup = menus->MakeQuickSelectPopup();
    menus->RunQuickSelectPick(popup.model, PopupMenuIds::kLastSelection);
    EXPECT_TRUE(line->IsHighlighted());
    GetCommandProcessor().EndCommands();
    // The selection set outlives this frame, while the remembered line belongs to the frame's
    // document and goes with it.
    GetSelectionSet().ForgetPrevious();
  }
  SetMacroTextRunner(previous);
  QFile::remove(path);
  GetCommandProcessor().EndCommands();
}

}  // namespace popup_menu_files_test
