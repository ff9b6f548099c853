// The user's menu files: each fragment against the menu it gives (titles,
// ids and the texts a pick runs), the custom command and key sections, the
// plug-ins folder's menu, and picks through the frame's real menus.
#include "app/ui/PopupMenuFiles.h"

#include "app/ui/CMainFrame.h"
#include "app/ui/FrameUserMenus.h"
#include "app/ui/PlugInsMenu.h"
#include "commands/CCommandProcessor.h"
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

const QStringList kCustomTail = {QStringLiteral("sep"), QStringLiteral("item 34839 Reload Custom Menu\t/RCM|"),
                                 QStringLiteral("item 34715 Edit Custom Commands...|"),
                                 QStringLiteral("item 34837 Edit Custom Menu (Custom.pop)...|")};

CustomCommandSource TwoCustomCommands() {
  CustomCommandSource source;
  source.entries = {QStringLiteral("<za>ZA;Zoom all {{Views}}"), QStringLiteral(""),
                    QStringLiteral("<zo>ZO;Zoom out  ;;")};
  return source;
}

struct Fragment {
  const char* name;
  bool customGrammar;  // "Custom.pop", else "Default.pop"/"QuickSelect.pop"
  QStringList lines;
  QStringList expected;  // without the Custom menu's closing items
};

TEST(PopupMenuFiles, EachFragmentGivesItsMenu) {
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
      got = DescribeMenu(BuildCustomMenuModel(fragment.lines, TwoCustomCommands()));
      ASSERT_GE(got.size(), kCustomTail.size());
      EXPECT_EQ(got.mid(got.size() - kCustomTail.size()), kCustomTail);
      got = got.first(got.size() - kCustomTail.size());
    } else {
      PopupMenuModel model;
      quint32 next = PopupMenuIds::kFirstPopupItem;
      AppendPopupFileItems(fragment.lines, model.nodes, model.popupTexts, next);
      got = DescribeMenu(model);
    }
    EXPECT_EQ(got, fragment.expected);
  }
}

TEST(PopupMenuFiles, EmptySpacePopupComposesCustomCommandsKeysAndTheFile) {
  CustomCommandSource source = TwoCustomCommands();
  source.keyLists[0] = {QStringLiteral("ZA;Zoom all"), QStringLiteral("x"), QStringLiteral("ZO;"),
                        QStringLiteral("LL;A label far longer than thirty-six characters")};
  source.keyLists[5] = {QStringLiteral("a"), QStringLiteral("")};  // no entry longer than one character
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
  EXPECT_TRUE(model.nodes[model.nodes.size() - 3].checked);
}

// The store keeps 200 positions, most of them empty: the file's items still
// get ids of their own, never the toggle's or the edit item's.
TEST(PopupMenuFiles, EmptyCustomCommandPositionsLeaveIdsForTheFile) {
  CustomCommandSource source;
  source.entries = QStringList(200, QString());
  source.entries[3] = QStringLiteral("<zo>ZO;Zoom out");
  const PopupMenuModel model = BuildEmptySpaceMenuModel({QStringLiteral("Pan,PA")}, source, false);
  const QStringList described = DescribeMenu(model);
  EXPECT_TRUE(described.contains(QStringLiteral("  item 35603 [ZO] : Zoom out|ZO;Zoom out")));
  EXPECT_TRUE(described.contains(QStringLiteral("item 35604 Pan|PA")));
  EXPECT_EQ(DescribeMenu(BuildEmptySpaceMenuModel({QStringLiteral("Pan,PA")}, {}, false)).at(7),
            QStringLiteral("item 35600 Pan|PA"));
}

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
  EXPECT_EQ(model.TextOf(PopupMenuIds::kEditQuickSelectPop), QString());

  const PopupMenuModel custom = BuildCustomMenuModel(lines, {});
  EXPECT_EQ(custom.customTexts.size(), PopupMenuIds::kCustomMenuCapacity);
  EXPECT_EQ(custom.TextOf(PopupMenuIds::kFirstCustomMenuItem + 199), QStringLiteral("T199"));
}

TEST(PopupMenuFiles, DefaultCustomMenu) {
  EXPECT_TRUE(CustomMenuNeedsDefaults({}));
  EXPECT_TRUE(CustomMenuNeedsDefaults({QString()}));
  EXPECT_FALSE(CustomMenuNeedsDefaults({QString(), QString()}));
  const QStringList described = DescribeMenu(BuildCustomMenuModel(CustomMenuDefaultLines(), {}));
  const QStringList head = {"item 36600 Zoom All|ZA;", "item 36601 Zoom Out|ZO;", "popup Example Popup",
                            "  item 36602 Drawing Load|DL;", "  item 36603 Drawing Save|DS,!;"};
  EXPECT_EQ(described.first(head.size()), head);
}

// Records what a plug-in pick starts.
class RecordingRunner final : public PlugInRunner {
public:
  void RunMacroFile(const QString& path) override { calls.append(QStringLiteral("macro ") + path); }
  void StartProgram(const QString& path) override { calls.append(QStringLiteral("program ") + path); }
  void OpenDocument(const QString& path) override { calls.append(QStringLiteral("open ") + path); }
  QStringList calls;
};

void Touch(const QString& path, bool executable = false) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
  file.write("ZA;\n");
  file.close();
  if (executable)
    file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
}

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
  for (quint32 id = PlugInIds::kFirst; id <= PlugInIds::kFirst + 3; ++id) {
    const PlugInEntry* entry = FindPlugIn(families, id);
    ASSERT_NE(entry, nullptr) << id;
    RunPlugIn(*entry, runner);
  }
  EXPECT_EQ(FindPlugIn(families, PlugInIds::kFirst + 4), nullptr);
  const QStringList calls = {"open " + root + "Notes.html", "program " + root + "Tool.sh",
                             "macro " + root + "a,b;.zqm", "macro " + root + "Survey/x.zqm"};
  EXPECT_EQ(runner.calls, calls);
  EXPECT_TRUE(ScanPlugInsFolder(root + QStringLiteral("missing")).empty());
}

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
  QFile::remove(GetConfiguration()->GetDataFolder() + QStringLiteral("Custom.pop"));
  QStringList typed;
  const MacroTextFn previous = SetMacroTextRunner([&typed](const QString& text) { typed.append(text); });
  {
    ManualTimerClock clock;
    CMainFrame frame(nullptr, &clock);
    FrameUserMenus* menus = FrameUserMenus::Of(frame);
    ASSERT_NE(menus, nullptr);
    RecordingRunner runner;
    menus->SetPlugInRunner(&runner);
    menus->ReloadPlugInsMenu();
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
    const Case cases[] = {{"/RCM", CommandIds::kSlashRCM, false},
                          {"/CUSTOMREFRESH", CommandIds::kSlashCUSTOMREFRESH, false},
                          {"/RPM", CommandIds::kSlashRPM, true},
                          {"/PUREFRESH", CommandIds::kSlashPUREFRESH, true}};
    for (const Case& c : cases) {
      const QString caption = QStringLiteral("Edited for %1").arg(QLatin1String(c.code));
      ASSERT_TRUE(WriteLines(customPath, {caption + QStringLiteral(",CI;")}, false));
      if (c.plugIns)
        Touch(plugIn);
      frame.SendCommand(int(c.id), CMainFrame::CommandOrigin::kProcessor);
      QCoreApplication::processEvents();
      EXPECT_NE(FindAction(*menus->CustomMenu(), caption), nullptr) << c.code;
      EXPECT_EQ(FindAction(*menus->PlugInsMenu(), QStringLiteral("Added later")) != nullptr, c.plugIns) << c.code;
      EXPECT_TRUE(GetCommandProcessor().IsIdle()) << c.code << " ends at once";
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

}  // namespace popup_menu_files_test
