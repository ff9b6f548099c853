// The video menu panel over its file model: the tree shows the model's pages
// and rows, a pick runs the row's own text after the click, and the pages walk.
#include "settings/toolbars/CVideoMenuDialog.h"

#include "support/QStringPrinter.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace video_menu_dialog_test {

QStringList TopLabels(const QTreeWidget& tree) {
  QStringList labels;
  for (int i = 0; i < tree.topLevelItemCount(); ++i)
    labels << tree.topLevelItem(i)->text(0);
  return labels;
}

QStringList PageLabels(const CMenuPage* page) {
  QStringList labels;
  if (page)
    for (const CMenuItem& item : page->items)
      labels << item.label;
  return labels;
}

void ExpectSameRows(const QTreeWidgetItem* parent, const QTreeWidget& tree,
                    const std::vector<VideoMenuRow>& rows) {
  const int count = parent ? parent->childCount() : tree.topLevelItemCount();
  ASSERT_EQ(count, static_cast<int>(rows.size()));
  for (int i = 0; i < count; ++i) {
    const QTreeWidgetItem* item = parent ? parent->child(i) : tree.topLevelItem(i);
    EXPECT_EQ(item->text(0), rows[static_cast<std::size_t>(i)].label);
    ExpectSameRows(item, tree, rows[static_cast<std::size_t>(i)].children);
  }
}

struct Panel {
  QStringList ran;
  CVideoMenuDialog dialog{[this](const QString& text) { ran << text; },
                          [](int code) { return QColor::fromHsv((code * 40) % 360, 255, 200); }};
};

TEST(VideoMenuDialog, PageMenuShowsPagesPicksAndWalks) {
  std::vector<CMenuPage> pages;
  LoadMenuPages({"*Main", "Zoom All /* all */,ZA", "Text only", "^^^CDraw,**Draw; go", "Quoted,\"SH,a b\"",
                 "* Draw page", "Line,LI", "*Edit", "Move,MV"},
                pages);
  Panel panel;
  panel.dialog.SetPages(pages);
  ASSERT_FALSE(panel.dialog.IsNativeMenu());
  QTreeWidget& tree = *panel.dialog.Tree();
  EXPECT_EQ(TopLabels(tree), PageLabels(&pages[0]));

  // Next and Prev as the model walks, the tree always the shown page.
  struct Step {
    const char* what;
    int page;  // -1: out of range, the tree empty
  };
  const std::vector<Step> steps = {{"next", 1}, {"next", 2}, {"next", 0},      {"prev", 2},  {"prev ctrl", 0},
                                   {"next ctrl", 2}, {"pg 1", 1}, {"pg 0", 2}, {"pg ma", 0}, {"pg 7", -1}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    const QString what = QString::fromLatin1(step.what);
    if (what.startsWith(QLatin1String("next")))
      panel.dialog.NextPage(what.endsWith(QLatin1String("ctrl")));
    else if (what.startsWith(QLatin1String("prev")))
      panel.dialog.PreviousPage(what.endsWith(QLatin1String("ctrl")));
    else
      panel.dialog.GoToPage(what.mid(3));
    EXPECT_EQ(panel.dialog.Pages().current, step.page < 0 ? 7 : step.page);
    EXPECT_EQ(TopLabels(tree), step.page < 0 ? QStringList() : PageLabels(&pages[static_cast<std::size_t>(step.page)]));
  }
  panel.dialog.GoToPage(QStringLiteral("main"));

  // A pick runs exactly the row's text, and only once the click has finished.
  panel.dialog.ActivateRow(tree.topLevelItem(1));
  EXPECT_TRUE(panel.ran.isEmpty());
  QCoreApplication::processEvents();
  EXPECT_EQ(panel.ran, QStringList{QStringLiteral("ZA")});
  panel.dialog.ActivateRow(tree.topLevelItem(4));
  panel.dialog.ActivateRow(tree.topLevelItem(2));  // no command: runs nothing
  QCoreApplication::processEvents();
  EXPECT_EQ(panel.ran, (QStringList{"ZA", pages[0].items[4].command}));

  // A "**" row turns to the page its label begins, without running anything.
  panel.dialog.ActivateRow(tree.topLevelItem(3));
  QCoreApplication::processEvents();
  EXPECT_EQ(panel.ran.size(), 2);
  EXPECT_EQ(panel.dialog.Pages().current, 1);
  EXPECT_EQ(panel.dialog.Pages().previous, 0);
  EXPECT_EQ(TopLabels(tree), PageLabels(&pages[1]));
}

TEST(VideoMenuDialog, ClickOnARowRunsItsCommand) {
  std::vector<CMenuPage> pages;
  LoadMenuPages({"*Main", "Line,LI", "Arc,AR"}, pages);
  Panel panel;
  panel.dialog.SetPages(pages);
  panel.dialog.resize(200, 300);
  panel.dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel.dialog));
  QTreeWidget& tree = *panel.dialog.Tree();
  const QRect row = tree.visualItemRect(tree.topLevelItem(2));
  QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, row.center());
  QCoreApplication::processEvents();
  EXPECT_EQ(panel.ran, QStringList{QStringLiteral("AR")});
}

TEST(VideoMenuDialog, NativeMenuTreeFoldersAndGoToPage) {
  VideoMenuTree menu;
  LoadVideoMenuRows({"* menu", "Title,**", "Draw,**", "Views,/VMP,++,**", "* Draw", "Line,LI", "^5^Arc,AR",
                     "* Views", "Top,VT"},
                    menu);
  Panel panel;
  panel.dialog.SetBackgroundColour(Qt::white);
  panel.dialog.SetDefaultTextColour(Qt::white);
  panel.dialog.SetTree(menu);
  ASSERT_TRUE(panel.dialog.IsNativeMenu());
  QTreeWidget& tree = *panel.dialog.Tree();
  ExpectSameRows(nullptr, tree, menu.rows);
  ASSERT_EQ(tree.topLevelItemCount(), 3);
  QTreeWidgetItem* draw = tree.topLevelItem(1);
  QTreeWidgetItem* views = tree.topLevelItem(2);
  // The default colour equals the background: drawn black; palette rows keep theirs.
  EXPECT_EQ(draw->child(0)->foreground(0).color(), QColor(Qt::black));
  EXPECT_NE(draw->child(1)->foreground(0).color(), QColor(Qt::black));

  panel.dialog.ActivateRow(views);  // its folder entry switches the preview on
  QCoreApplication::processEvents();
  EXPECT_TRUE(views->isExpanded());
  panel.dialog.ActivateRow(draw);  // no entry: the preview goes off again, Views collapses
  QCoreApplication::processEvents();
  EXPECT_FALSE(views->isExpanded());
  EXPECT_TRUE(draw->isExpanded());
  panel.dialog.ActivateRow(draw);  // a second click collapses it and runs nothing
  panel.dialog.ActivateRow(draw->child(1));
  QCoreApplication::processEvents();
  EXPECT_FALSE(draw->isExpanded());
  EXPECT_EQ(panel.ran, (QStringList{"/VMP,++;", "/VMP,--;", "AR"}));

  struct Case {
    const char* text;
    bool drawOpen;
    bool viewsOpen;
  };
  // Folders count from the second top-level row; names match the label's beginning.
  const std::vector<Case> cases = {{"2", false, true}, {"1", true, false}, {"0", false, false},
                                   {"vi", false, true}, {"title", false, true}, {"dr", true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    panel.dialog.GoToPage(QString::fromLatin1(c.text));
    EXPECT_EQ(draw->isExpanded(), c.drawOpen);
    EXPECT_EQ(views->isExpanded(), c.viewsOpen);
  }
}

// The pointer over a row highlights it alone and hands on its note; leaving
// the tree or resting on a folder or a row without a note clears the tip.
TEST(VideoMenuDialog, HoverHighlightsTheRowUnderThePointerAndShowsItsNote) {
  std::vector<CMenuPage> pages;
  LoadMenuPages({"*Main", "Zoom All /* the whole drawing */,ZA", "Text only", "Line /* two points */,LI"}, pages);
  Panel panel;
  QStringList tips;
  panel.dialog.SetTipSink([&tips](const QString& note) { tips << note; });
  panel.dialog.SetPages(pages);
  panel.dialog.resize(200, 300);
  panel.dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel.dialog));
  QTreeWidget& tree = *panel.dialog.Tree();
  const auto moveTo = [&tree](const QPoint& at) {
    QMouseEvent move(QEvent::MouseMove, at, tree.viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(tree.viewport(), &move);
  };
  const auto highlighted = [&tree] {
    QList<int> rows;
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
      if (tree.topLevelItem(i)->background(0).style() != Qt::NoBrush)
        rows << i;
    return rows;
  };
  // Row 0 is the page's title row.
  moveTo(tree.visualItemRect(tree.topLevelItem(1)).center());
  EXPECT_EQ(panel.dialog.HoveredRow(), tree.topLevelItem(1));
  EXPECT_EQ(highlighted(), QList<int>{1});
  moveTo(tree.visualItemRect(tree.topLevelItem(1)).topLeft() + QPoint(2, 1));  // the same row: no new tip
  moveTo(tree.visualItemRect(tree.topLevelItem(3)).center());
  EXPECT_EQ(highlighted(), QList<int>{3});
  moveTo(tree.visualItemRect(tree.topLevelItem(2)).center());
  moveTo(QPoint(5, tree.viewport()->height() - 2));  // below the rows
  EXPECT_EQ(panel.dialog.HoveredRow(), nullptr);
  EXPECT_TRUE(highlighted().isEmpty());
  EXPECT_EQ(tips, (QStringList{"the whole drawing", "two points", QString(), QString()}));

  // A page turn drops the highlight with the rows it was on.
  moveTo(tree.visualItemRect(tree.topLevelItem(1)).center());
  ASSERT_NE(panel.dialog.HoveredRow(), nullptr);
  panel.dialog.NextPage(false);
  EXPECT_EQ(panel.dialog.HoveredRow(), nullptr);
}

// Keys typed over the tree go on to the command line; the page keys turn pages
// and Enter and Escape are swallowed.
TEST(VideoMenuDialog, TypedKeysGoOnAndPageKeysStay) {
  std::vector<CMenuPage> pages;
  LoadMenuPages({"*One", "Line,LI", "*Two", "Arc,AR"}, pages);
  Panel panel;
  QStringList typed;
  panel.dialog.SetKeySink([&typed](const QKeyEvent& key) { typed << key.text(); });
  panel.dialog.SetPages(pages);
  QTreeWidget& tree = *panel.dialog.Tree();
  QTest::keyClicks(&tree, QStringLiteral("zA 1"));
  QTest::keyClick(&tree, Qt::Key_PageDown);
  EXPECT_EQ(panel.dialog.Pages().current, 1);
  QTest::keyClick(&tree, Qt::Key_Return);
  QTest::keyClick(&tree, Qt::Key_Escape);
  QTest::keyClick(&tree, Qt::Key_PageUp);
  EXPECT_EQ(panel.dialog.Pages().current, 0);
  EXPECT_EQ(typed, (QStringList{"z", "A", " ", "1"}));
}

// The tree's point size is 4 tenths a step above 7.6; "System Default" (in any
// case) and an empty name give the tree its own font back.
TEST(VideoMenuDialog, MenuFontFromFamilyAndSize) {
  Panel panel;
  QTreeWidget& tree = *panel.dialog.Tree();
  const QFont own = tree.font();
  struct Case {
    const char* family;
    int size;
    double points;  // 0: the tree's own font
  };
  for (const Case& c : {Case{"DejaVu Sans", 5, 9.6}, Case{"DejaVu Sans", 10, 11.6}, Case{"DejaVu Serif", 1, 8.0},
                        Case{"DejaVu Sans", 0, 8.0}, Case{"DejaVu Sans", 42, 11.6}, Case{"system default", 10, 0},
                        Case{"Terminal", 3, 8.8}, Case{"", 7, 0}}) {
    SCOPED_TRACE(std::string(c.family) + " " + std::to_string(c.size));
    panel.dialog.ApplyMenuFont(QString::fromLatin1(c.family), c.size);
    if (c.points == 0) {
      EXPECT_EQ(tree.font(), own);
    } else {
      EXPECT_DOUBLE_EQ(tree.font().pointSizeF(), c.points);
      EXPECT_EQ(tree.font().family(), QString::fromLatin1(c.family));
    }
  }
}

}  // namespace video_menu_dialog_test
