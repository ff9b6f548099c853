// The video menu panel in the program's harness: the commands that show,
// reload, page, load and remove it, a pick that runs its row's command, and
// the protected ".zqve" files, which give the same rows as the plain file
// and are refused when damaged or not ours.
#include "settings/toolbars/VideoMenuPanel.h"

#include "app/CVantroDoc.h"
#include "commands/CCommandProcessor.h"
#include "commands/CommandRows.h"
#include "components/CComponentDefinition.h"
#include "config/CConfiguration.h"
#include "config/Settings.h"
#include "controls/CPreview.h"
#include "controls/FileDialogService.h"
#include "entities/CLine.h"
#include "platform/Folders.h"
#include "platform/MessageBoxService.h"
#include "platform/TextFile.h"
#include "settings/toolbars/CVideoMenuDialog.h"
#include "settings/toolbars/VideoMenuCommands.h"
#include "settings/toolbars/VideoMenuFile.h"
#include "support/ProgramHarness.h"
#include "support/QStringPrinter.h"
#include "support/SettingsSnapshot.h"
#include "util/CommandIds.h"
#include "util/FileHelpers.h"
#include "util/MacroScramble.h"
#include "util/UtilServices.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QKeyEvent>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace video_menu_panel_test {

const QStringList kMenuLines = {"* Main",   "Draw,**",  "Edit,**",      "*Draw", "Line,LI",
                                "Circle,CI", "^^^BNote only", "*Edit",  "Move /* by two points */,MV"};

// Every row as "depth label value", in tree order.
QStringList Rows(const QTreeWidget& tree) {
  QStringList rows;
  const std::function<void(const QTreeWidgetItem*, int)> walk = [&](const QTreeWidgetItem* item, int depth) {
    rows << QStringLiteral("%1 %2 %3").arg(depth).arg(item->text(0)).arg(item->data(0, Qt::UserRole).toInt());
    for (int i = 0; i < item->childCount(); ++i)
      walk(item->child(i), depth + 1);
  };
  for (int i = 0; i < tree.topLevelItemCount(); ++i)
    walk(tree.topLevelItem(i), 0);
  return rows;
}

QStringList Rows() {
  CVideoMenuDialog* panel = GetVideoMenu();
  return panel ? Rows(*panel->Tree()) : QStringList();
}

QTreeWidgetItem* FindRow(const QString& label) {
  const QList<QTreeWidgetItem*> found =
      GetVideoMenu()->Tree()->findItems(label, Qt::MatchExactly | Qt::MatchRecursive);
  return found.isEmpty() ? nullptr : found.front();
}

class VideoMenuPanelFixture : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(m_folder.isValid());
    VideoMenuHost host;
    host.window = &m_window;
    InstallVideoMenuHost(std::move(host));
    GetConfiguration()->MNUPath = m_folder.path() + QLatin1Char('/');
    m_h.Set(&Settings::VideoMenu, 0);
  }
  void TearDown() override { InstallVideoMenuHost({}); }

  QString Write(const QString& name, const QStringList& lines) {
    const QString path = m_folder.filePath(name);
    EXPECT_TRUE(WriteTextLines(path, lines));
    return path;
  }
  static QStringList Protected(const QString& key, const QStringList& lines) {
    QStringList scrambled{ScrambledFileHeader(key)};
    for (const QString& line : lines)
      scrambled << ScrambleMacroText(line, key);
    return scrambled;
  }
  void UseMenu(const QString& path) { SetMenuName(*GetConfiguration(), path); }

  SettingsSnapshot m_settings;
  // A dot in the folder's name is no extension of a typed menu name.
  QTemporaryDir m_folder{QDir::tempPath() + QStringLiteral("/menus.v2-XXXXXX")};
  QMainWindow m_window;
  ProgramHarness m_h;
};

TEST_F(VideoMenuPanelFixture, ProtectedFileGivesTheSamePagesAndRowsAsThePlainFile) {
  const QString plain = Write(QStringLiteral("Side.zqv"), kMenuLines);
  UseMenu(plain);
  ShowVideoMenu(1, false);
  ASSERT_NE(GetVideoMenu(), nullptr);
  const QStringList expected = Rows();
  ASSERT_EQ(expected.size(), 6) << expected.join(QLatin1Char('\n')).toStdString();
  const VideoMenuFileLines plainFile = ReadVideoMenuFile(plain);
  VideoMenuTree plainTree;
  LoadVideoMenuRows(plainFile.lines, plainTree);

  for (const QString& key : {QStringLiteral("site key"), QString()}) {
    const QString path = Write(QStringLiteral("Side.zqve"), Protected(key, kMenuLines));
    const VideoMenuFileLines file = ReadVideoMenuFile(path);
    ASSERT_EQ(file.status, VideoMenuFileLines::Status::kRead) << file.refusal.toStdString();
    EXPECT_EQ(file.lines, plainFile.lines) << "key " << key.toStdString();
    VideoMenuTree tree;
    LoadVideoMenuRows(file.lines, tree);
    EXPECT_EQ(tree.commands, plainTree.commands);
    EXPECT_EQ(tree.notes, plainTree.notes);

    UseMenu(path);
    CloseVideoMenu(true);
    ShowVideoMenu(1, false);
    EXPECT_TRUE(GetVideoMenu()->IsNativeMenu());
    EXPECT_EQ(Rows(), expected);
  }

  // A page file and its pages walk the same, whichever way it was written.
  const QStringList pageLines = {"*One", "Line,LI", "*Two", "Move,MV", "*Three", "Copy,CP"};
  UseMenu(Write(QStringLiteral("Pages.mnu"), pageLines));
  CloseVideoMenu(true);
  ShowVideoMenu(1, false);
  ASSERT_FALSE(GetVideoMenu()->IsNativeMenu());
  EXPECT_EQ(GetVideoMenu()->Pages().pages.size(), 3U);
  TurnMenuPage(true);
  EXPECT_EQ(GetVideoMenu()->Pages().current, 1);
  GoToMenuPage(QStringLiteral("thr"));
  EXPECT_EQ(GetVideoMenu()->Pages().current, 2);
  EXPECT_EQ(Rows(), (QStringList{"0 *Three 0", "0 Copy 1"}));
  // The page keys over the tree turn pages: past the last back to the first.
  QTest::keyClick(GetVideoMenu()->Tree(), Qt::Key_PageDown);
  EXPECT_EQ(GetVideoMenu()->Pages().current, 0);
  QTest::keyClick(GetVideoMenu()->Tree(), Qt::Key_PageUp);
  EXPECT_EQ(GetVideoMenu()->Pages().current, 2);
}

TEST_F(VideoMenuPanelFixture, DamagedOrForeignProtectedFilesChangeNothing) {
  UseMenu(Write(QStringLiteral("Good.zqv"), kMenuLines));
  ShowVideoMenu(1, false);
  const QStringList before = Rows();
  ASSERT_FALSE(before.isEmpty());

  QStringList damaged = Protected(QStringLiteral("k"), kMenuLines);
  damaged[3] = QStringLiteral("Edit,**");
  struct Case {
    const char* what;
    QStringList lines;
    const char* refusal;
  };
  const Case cases[] = {
      {"a line that is not scrambled", damaged, "is damaged at line 4"},
      {"no header of ours", kMenuLines, "is not a protected video menu file that this program wrote"},
      {"an empty file", {}, "is not a protected video menu file"},
  };
  for (const Case& c : cases) {
    const QString path = Write(QStringLiteral("Bad.zqve"), c.lines);
    const VideoMenuFileLines file = ReadVideoMenuFile(path);
    EXPECT_EQ(file.status, VideoMenuFileLines::Status::kDamaged) << c.what;
    EXPECT_TRUE(file.lines.isEmpty()) << c.what;
    EXPECT_TRUE(file.refusal.contains(QLatin1String(c.refusal))) << c.what << ": " << file.refusal.toStdString();
    UseMenu(path);
    EXPECT_EQ(LoadMenuFile(*GetVideoMenu()), file.refusal) << c.what;
    EXPECT_EQ(Rows(), before) << c.what;
  }
  // A missing file is no error: the panel stays as it is.
  UseMenu(m_folder.filePath(QStringLiteral("Gone.zqv")));
  EXPECT_TRUE(LoadMenuFile(*GetVideoMenu()).isEmpty());
  EXPECT_EQ(Rows(), before);
}

TEST_F(VideoMenuPanelFixture, VmShowsAndHidesThePanelAndAPickRunsItsRow) {
  UseMenu(Write(QStringLiteral("Side.zqv"), kMenuLines));
  m_h.TypeCommand(QStringLiteral("VM"));
  CVideoMenuDialog* panel = GetVideoMenu();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(IsVideoMenuVisible());
  EXPECT_EQ(m_window.dockWidgetArea(panel), Qt::RightDockWidgetArea);
  EXPECT_EQ(GetSettingValues()->VideoMenu, 1);

  // A folder opens; its row runs the command after the click.
  panel->ActivateRow(FindRow(QStringLiteral("Draw")));
  EXPECT_TRUE(FindRow(QStringLiteral("Draw"))->isExpanded());
  panel->ActivateRow(FindRow(QStringLiteral("Line")));
  EXPECT_TRUE(m_h.Processor().IsIdle()) << "not inside the click";
  m_h.ProcessEvents();
  EXPECT_EQ(m_h.Processor().GetCurrentCommandId(), quint32(CommandIds::kLI));
  m_h.PressEscape();
  m_h.PressEscape();

  m_h.TypeCommand(QStringLiteral("VM"));
  EXPECT_FALSE(IsVideoMenuVisible());
  EXPECT_EQ(GetVideoMenu(), panel) << "hidden, not deleted";
  EXPECT_EQ(GetSettingValues()->VideoMenu, 0);
  m_h.TypeCommand(QStringLiteral("VM"));
  EXPECT_TRUE(IsVideoMenuVisible());
  EXPECT_EQ(Rows().size(), 6) << "showing again without reload keeps the rows once";
}

TEST_F(VideoMenuPanelFixture, RvmReadsTheEditedFileAndVxRemovesThePanel) {
  const QString path = Write(QStringLiteral("Side.zqv"), kMenuLines);
  UseMenu(path);
  m_h.TypeCommand(QStringLiteral("VM"));
  ASSERT_EQ(Rows().size(), 6);

  QStringList edited = kMenuLines;
  edited << QStringLiteral("Copy,CP");
  Write(QStringLiteral("Side.zqv"), edited);
  m_h.TypeCommand(QStringLiteral("/RVM"));
  m_h.ProcessEvents();
  EXPECT_EQ(Rows().size(), 7) << "read once, into a new panel";
  EXPECT_NE(FindRow(QStringLiteral("Copy")), nullptr);
  EXPECT_EQ(m_h.Prompts().last(), QStringLiteral("[Video menu reloaded]"));

  // PG opens a folder by name or number.
  m_h.TypeCommand(QStringLiteral("PG"));
  m_h.Type(QStringLiteral("ed\r"));
  EXPECT_TRUE(FindRow(QStringLiteral("Edit"))->isExpanded());
  EXPECT_FALSE(FindRow(QStringLiteral("Draw"))->isExpanded());
  EXPECT_TRUE(m_h.Processor().IsIdle());

  m_h.TypeCommand(QStringLiteral("VX"));
  m_h.ProcessEvents();
  EXPECT_EQ(GetVideoMenu(), nullptr);
  EXPECT_EQ(GetSettingValues()->VideoMenu, 0);
  // Without a panel the page command does nothing.
  m_h.TypeCommand(QStringLiteral("PG"));
  m_h.Type(QStringLiteral("2\r"));
  EXPECT_TRUE(m_h.Processor().IsIdle());
}

TEST_F(VideoMenuPanelFixture, LvCompletesTheNameAddsRowsAndRefusesAMissingFile) {
  struct Case {
    const char* typed;
    bool nativeShown;
    const char* expected;  // relative to the menu folder, or absolute
  };
  const Case cases[] = {
      {"side", true, "side.zqv"},
      {"side", false, "side.mnu"},
      {"side.txt", true, "side.txt"},
      {"/elsewhere/x", true, "/elsewhere/x.zqv"},
  };
  for (const Case& c : cases) {
    UseMenu(Write(c.nativeShown ? QStringLiteral("a.zqv") : QStringLiteral("a.mnu"), kMenuLines));
    CloseVideoMenu(true);
    ShowVideoMenu(1, false);
    const QString expected = QString::fromLatin1(c.expected).startsWith(QLatin1Char('/'))
                                 ? QString::fromLatin1(c.expected)
                                 : m_folder.filePath(QString::fromLatin1(c.expected));
    EXPECT_EQ(CVideoMenuLoadCommand::CompleteMenuName(QString::fromLatin1(c.typed)), expected) << c.typed;
  }
  EXPECT_EQ(CVideoMenuLoadCommand::CompleteMenuName(QString()), QString());

  const QString first = Write(QStringLiteral("Side.zqv"), kMenuLines);
  Write(QStringLiteral("More.zqv"), {QStringLiteral("Zoom All,ZA")});
  UseMenu(first);
  CloseVideoMenu(true);
  ShowVideoMenu(1, false);
  // A name that is not there says so and keeps the menu.
  RunMacroText(QStringLiteral("LV,Missing;"));
  ASSERT_TRUE(m_h.RunMacroToEnd());
  EXPECT_EQ(m_h.Prompts().last(), QStringLiteral("[Menu file not found: %1]").arg(m_folder.filePath("Missing.zqv")));
  EXPECT_EQ(GetConfiguration()->GetMenuName(), first);
  EXPECT_EQ(Rows().size(), 6);
  // So does a protected file that cannot be read, with its reason.
  Write(QStringLiteral("Bad.zqve"), {QStringLiteral("Line,LI")});
  tv::ScriptedMessageBoxService boxes;
  const tv::MessageBoxServiceScope boxScope(boxes);
  RunMacroText(QStringLiteral("LV,Bad.zqve;"));
  ASSERT_TRUE(m_h.RunMacroToEnd());
  ASSERT_EQ(boxes.Shown().size(), 1U);
  EXPECT_TRUE(boxes.Shown()[0].text.contains(QLatin1String("is not a protected video menu file")));
  EXPECT_EQ(GetConfiguration()->GetMenuName(), first);
  EXPECT_EQ(Rows().size(), 6);

  // The shown panel takes the new file's rows after its own.
  RunMacroText(QStringLiteral("LV,More;"));
  ASSERT_TRUE(m_h.RunMacroToEnd());
  EXPECT_EQ(GetConfiguration()->GetMenuName(), m_folder.filePath(QStringLiteral("More.zqv")));
  EXPECT_EQ(Rows().size(), 7);
  EXPECT_EQ(Rows().last(), QStringLiteral("0 Zoom All 3"));

  // Typed at the keyboard LV browses at once; a cancelled dialog loads nothing.
  ScriptedFileDialogService dialogs;
  const FileDialogServiceScope scope(dialogs);
  dialogs.QueueCancel();
  m_h.TypeCommand(QStringLiteral("LV"));
  ASSERT_EQ(dialogs.Requests().size(), 1U);
  EXPECT_EQ(dialogs.Requests()[0].filter,
            QStringLiteral("Video Menu Files (*.zqv)|*.zqv;*.zqve|Kestrin Menu Files (*.mnu)|*.mnu||"));
  EXPECT_EQ(Rows().size(), 7);
  EXPECT_TRUE(m_h.Processor().IsIdle());
}

// The program's panel hands a row's note to the host only while tips may show,
// and a key typed over it to the view, with the focus back there first.
TEST_F(VideoMenuPanelFixture, TipsFollowTheirSettingsAndTypingReachesTheView) {
  QStringList tips;
  QStringList events;
  bool idle = true;
  VideoMenuHost host;
  host.window = &m_window;
  host.focusView = [&events] { events << QStringLiteral("focus"); };
  host.typeKey = [&events](const QKeyEvent& key) { events << key.text(); };
  host.isIdle = [&idle] { return idle; };
  host.showTip = [&tips](const QString& note) { tips << note; };
  InstallVideoMenuHost(std::move(host));
  m_h.Set(&Settings::MenuTips, 1);
  m_h.Set(&Settings::MenuFont, QStringLiteral("DejaVu Sans"));
  m_h.Set(&Settings::MenuFontSize, 10);
  UseMenu(Write(QStringLiteral("Side.zqv"), kMenuLines));
  ASSERT_FALSE(ShowVideoMenu(1, false));
  CVideoMenuDialog* panel = GetVideoMenu();
  ASSERT_NE(panel, nullptr);
  EXPECT_DOUBLE_EQ(panel->Tree()->font().pointSizeF(), 11.6) << "made from the settings at creation";
  m_h.Set(&Settings::MenuFontSize, 1);
  ApplyVideoMenuFont();
  EXPECT_DOUBLE_EQ(panel->Tree()->font().pointSizeF(), 8.0);

  QTreeWidgetItem* edit = FindRow(QStringLiteral("Edit"));
  ASSERT_NE(edit, nullptr);
  edit->setExpanded(true);
  QTreeWidgetItem* move = FindRow(QStringLiteral("Move"));
  QTreeWidget& tree = *panel->Tree();
  const QPoint overMove = tree.visualItemRect(move).center();
  const QPoint overEdit = tree.visualItemRect(edit).center();
  struct Case {
    const char* what;
    int tipsSetting;
    bool held;
    bool idle;
    bool shown;
  };
  for (const Case& c : {Case{"tips on", 1, false, true, true}, Case{"MenuTips off", 0, false, true, false},
                        Case{"held by a prompt message", 1, true, true, false},
                        Case{"a command running", 1, false, false, false}}) {
    SCOPED_TRACE(c.what);
    tips.clear();
    m_h.Set(&Settings::MenuTips, c.tipsSetting);
    SetMenuTipsHold(c.held);
    idle = c.idle;
    panel->HoverAt(overMove);
    panel->HoverAt(overEdit);  // a folder clears the tip
    EXPECT_EQ(tips, c.shown ? (QStringList{"by two points", QString()}) : QStringList());
    EXPECT_EQ(panel->HoveredRow(), edit) << "highlighted whatever the tips";
  }
  SetMenuTipsHold(false);

  events.clear();
  QTest::keyClick(&tree, Qt::Key_L);
  EXPECT_EQ(events, (QStringList{"focus", "l"}));
}


TEST(VideoMenuPreview, ComponentCommandsAreTheOnesWithCpLbOrLoB) {
  const struct {
    const char* command;
    bool component;
  } cases[] = {{"cp,BOX", true}, {"CR,90,CP,BOX", true}, {"Lb,parts", true}, {"lo,b,placer", true},
               {"LO,B,x", true}, {"lo,x", false}, {"LI", false}, {"cp", false}, {"", false}};
  for (const auto& c : cases)
    EXPECT_EQ(IsComponentCommand(QString::fromLatin1(c.command)), c.component) << c.command;
}

// The component a hovered row places is drawn into the area above the tree
// and cached under "PreviewBitmaps/VM"; a fresh cached bitmap is used as it
// stands, another row clears the area, and a width change empties the cache.
TEST_F(VideoMenuPanelFixture, HoveredComponentRowIsPreviewedFromItsCachedBitmap) {
  auto box = std::make_unique<CComponentDefinition>(QStringLiteral("BOX"));
  const CFPoint corners[] = {{0, 0}, {4, 0}, {4, 3}, {0, 3}};
  for (int i = 0; i < 4; ++i)
    box->AddObject(std::make_unique<CLine>(corners[i], corners[(i + 1) % 4], 0, RGB(255, 255, 0), 0, 0), true);
  ASSERT_EQ(m_h.Document().AddComponentDefinition(box), 0);
  VideoMenuHost host;
  host.window = &m_window;
  host.document = [this] { return &m_h.Document(); };
  InstallVideoMenuHost(std::move(host));
  m_h.Set(&Settings::ShowVideoMenuPreview, 1);
  GetConfiguration()->ComponentPath = m_folder.path() + QLatin1Char('/');
  QFile source(m_folder.filePath(QStringLiteral("BOX.zqc")));
  ASSERT_TRUE(source.open(QIODevice::WriteOnly));
  source.write("component");
  source.close();
  UseMenu(Write(QStringLiteral("Parts.zqv"), {"* Main", "Parts,**", "*Parts", "Box,cr,0,cp,BOX", "Line,LI"}));
  m_window.resize(600, 500);
  m_window.show();
  ShowVideoMenu(1, false);
  CVideoMenuDialog* panel = GetVideoMenu();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->PreviewArea()->isVisibleTo(panel));
  EXPECT_EQ(panel->PreviewAreaHeight(), std::min(panel->width(), 150) * 3 / 4);
  panel->Tree()->expandAll();
  QTreeWidgetItem* boxRow = FindRow(QStringLiteral("Box"));
  QTreeWidgetItem* lineRow = FindRow(QStringLiteral("Line"));
  ASSERT_TRUE(boxRow && lineRow);
  const auto hover = [panel](QTreeWidgetItem* row) {
    panel->HoverAt(panel->Tree()->visualItemRect(row).center());
    ASSERT_EQ(panel->HoveredRow(), row);
  };
  const auto colours = [panel] {
    const QImage& picture = panel->PreviewArea()->Picture();
    QSet<QRgb> seen;
    for (int y = 0; y < picture.height(); y += 2)
      for (int x = 0; x < picture.width(); x += 2)
        seen.insert(picture.pixel(x, y));
    return seen.size();
  };

  const QString bitmap =
      GetPreviewBitmapFile(QStringLiteral("BOX_00000_10000_10000"), QStringLiteral("ZQC"), QStringLiteral("VM"));
  QFile::remove(bitmap);
  hover(boxRow);
  EXPECT_GT(colours(), 1);  // the box's lines on the background
  EXPECT_EQ(panel->lastBitmap, bitmap);
  ASSERT_TRUE(QFile::exists(bitmap));

  hover(lineRow);
  EXPECT_EQ(colours(), 1);

  // A fresh bitmap of the area's size is what the next hover shows.
  QImage marker(panel->PreviewArea()->Picture().size(), QImage::Format_RGB32);
  marker.fill(Qt::red);
  ASSERT_TRUE(CPreview::SaveWindowBitmap(marker, bitmap).isEmpty());
  // With the popup on, a usable cached bitmap also shows the small picture
  // beside the row, drawn once and kept as "<name>_small.bmp".
  panel->popupOn = true;
  hover(boxRow);
  EXPECT_EQ(panel->PreviewArea()->Picture().pixel(3, 3), qRgb(255, 0, 0));
  EXPECT_EQ(colours(), 1);
  EXPECT_TRUE(panel->PopupPreview()->isVisibleTo(panel));
  EXPECT_EQ(panel->PopupPreview()->size(), QSize(48, 40));
  EXPECT_EQ(panel->lastPopupBitmap, bitmap.left(bitmap.size() - 4) + QStringLiteral("_small.bmp"));
  EXPECT_TRUE(QFile::exists(panel->lastPopupBitmap));
  hover(lineRow);
  EXPECT_FALSE(panel->PopupPreview()->isVisibleTo(panel));

  // A preview switched off shows nothing and draws nothing.
  SetVideoMenuPreview(false);
  EXPECT_FALSE(panel->PreviewArea()->isVisibleTo(panel));
  EXPECT_EQ(panel->PreviewAreaHeight(), 0);
  SetVideoMenuPreview(true);

  // Another width: the cached pictures no longer fit and go.
  panel->resize(panel->width() + 40, panel->height());
  EXPECT_FALSE(QFile::exists(bitmap));
}

}  // namespace video_menu_panel_test

namespace video_menu_panel_test {

// A component defined only in the drawing has no ".zqc": its picture is
// drawn at the first hover and taken from the cache after that, and every
// hover of a component row clears the prompt line, also while a command runs
// and nothing is drawn.
TEST_F(VideoMenuPanelFixture, DrawingOnlyComponentIsDrawnOnceAndEveryComponentHoverClearsThePrompt) {
  auto box = std::make_unique<CComponentDefinition>(QStringLiteral("ONLYHERE"));
  box->AddObject(std::make_unique<CLine>(CFPoint{0, 0}, CFPoint{4, 3}, 0, RGB(255, 255, 0), 0, 0), true);
  ASSERT_EQ(m_h.Document().AddComponentDefinition(box), 0);
  int clears = 0;
  bool idle = true;
  VideoMenuHost host;
  host.window = &m_window;
  host.document = [this] { return &m_h.Document(); };
  host.isIdle = [&idle] { return idle; };
  host.clearPrompt = [&clears] { ++clears; };
  InstallVideoMenuHost(std::move(host));
  m_h.Set(&Settings::ShowVideoMenuPreview, 1);
  GetConfiguration()->ComponentPath = m_folder.path() + QLatin1Char('/');
  ASSERT_FALSE(QFile::exists(m_folder.filePath(QStringLiteral("ONLYHERE.zqc"))));
  UseMenu(Write(QStringLiteral("Here.zqv"), {"* Main", "Parts,**", "*Parts", "Here,cp,ONLYHERE", "Line,LI"}));
  m_window.resize(600, 500);
  m_window.show();
  ShowVideoMenu(1, false);
  CVideoMenuDialog* panel = GetVideoMenu();
  ASSERT_NE(panel, nullptr);
  panel->Tree()->expandAll();
  QTreeWidgetItem* hereRow = FindRow(QStringLiteral("Here"));
  QTreeWidgetItem* lineRow = FindRow(QStringLiteral("Line"));
  ASSERT_TRUE(hereRow && lineRow);
  const auto hover = [panel](QTreeWidgetItem* row) {
    panel->HoverAt(panel->Tree()->visualItemRect(row).center());
    ASSERT_EQ(panel->HoveredRow(), row);
  };
  const QString bitmap =
      GetPreviewBitmapFile(QStringLiteral("ONLYHERE_00000_10000_10000"), QStringLiteral("ZQC"), QStringLiteral("VM"));
  QFile::remove(bitmap);

  hover(hereRow);
  ASSERT_TRUE(QFile::exists(bitmap)) << "drawn once and cached";
  EXPECT_EQ(panel->lastBitmap, bitmap);
  EXPECT_EQ(clears, 1);
  hover(lineRow);
  EXPECT_EQ(clears, 1) << "not a component row";

  // The cached picture is what the next hovers show: nothing draws it again.
  QImage marker(panel->PreviewArea()->Picture().size(), QImage::Format_RGB32);
  marker.fill(Qt::blue);
  ASSERT_TRUE(CPreview::SaveWindowBitmap(marker, bitmap).isEmpty());
  for (int i = 0; i < 2; ++i) {
    hover(hereRow);
    EXPECT_EQ(panel->PreviewArea()->Picture().pixel(3, 3), qRgb(0, 0, 255)) << "hover " << i;
    hover(lineRow);
  }
  EXPECT_EQ(clears, 3);

  // While a command runs nothing is drawn, but the prompt is cleared all the same.
  QFile::remove(bitmap);
  idle = false;
  hover(hereRow);
  EXPECT_FALSE(QFile::exists(bitmap));
  EXPECT_EQ(clears, 4);
}

}  // namespace video_menu_panel_test

namespace video_menu_panel_test {

// The side menu the program ships: every folder has rows, and every row runs
// a command the program has.
TEST(ShippedVideoMenu, EveryRowRunsACommandOfTheTable) {
  const VideoMenuFileLines file = ReadVideoMenuFile(tv::ProgramFolder() + QStringLiteral("Trelvar11.ZQV"));
  ASSERT_EQ(file.status, VideoMenuFileLines::Status::kRead);
  VideoMenuTree tree;
  LoadVideoMenuRows(file.lines, tree);
  QSet<QString> codes;
  for (const CommandFamily* family : CommandFamilies()) {
    for (const CommandRow& row : family->rows)
      codes.insert(QString::fromLatin1(row.code).toUpper());
  }
  ASSERT_GE(tree.rows.size(), 5u);
  for (const VideoMenuRow& folder : tree.rows) {
    SCOPED_TRACE(folder.label.toStdString());
    EXPECT_EQ(folder.value, kVideoMenuFolder);
    EXPECT_FALSE(folder.children.empty());
    for (const VideoMenuRow& row : folder.children) {
      ASSERT_GE(row.value, 0) << row.label.toStdString();
      ASSERT_LT(row.value, tree.commands.size());
      EXPECT_TRUE(codes.contains(tree.commands[row.value].trimmed().toUpper()))
          << row.label.toStdString() << ": " << tree.commands[row.value].toStdString();
    }
  }
}

}  // namespace video_menu_panel_test
