// The multi-selection tree: item colours, Ctrl and Shift selection, the right
// click that keeps a selection, and moving items by drop.
#include "controls/CTreeCtrlEx.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

namespace tree_ctrl_ex_test {

// Builds a small tree of two expanded pages with three entries each, drives it with direct calls
// and simulated clicks, and reads back colours, selection, caret and signals. The tree is resized
// and shown in the constructor because the clicks are aimed at item rectangles, which need a
// laid-out view. Page and Entry look items up by their present position, so a test that moves an
// item takes its pointer first. Selected returns sorted texts, which makes the comparisons
// independent of selection order.
class TreeCtrlExTest : public testing::Test {
protected:
  TreeCtrlExTest() {
    // Has to be off before setExpanded runs below, so that the entries keep their insertion order
    // and Entry(page, i) finds them by index.
    m_tree.m_sortOnExpand = false;
    for (const char* name : {"Page 1", "Page 2"}) {
      auto* page = new QTreeWidgetItem(&m_tree, QStringList(QString::fromLatin1(name)));
      for (const char* entry : {"a", "b", "c"})
        new QTreeWidgetItem(page, QStringList(QString::fromLatin1(name) + QLatin1Char(' ') + QLatin1String(entry)));
      page->setExpanded(true);
    }
    m_tree.resize(300, 400);
    m_tree.show();
  }
  QTreeWidgetItem* Page(int i) { return m_tree.topLevelItem(i); }
  QTreeWidgetItem* Entry(int page, int i) { return Page(page)->child(i); }
  QPoint At(QTreeWidgetItem* item) { return m_tree.visualItemRect(item).center(); }
  QStringList Selected() {
    QStringList names;
    for (QTreeWidgetItem* item : m_tree.selectedItems())
      names << item->text(0);
    names.sort();
    return names;
  }
  CTreeCtrlEx m_tree;
};

TEST_F(TreeCtrlExTest, ColoursAndLooks) {
  m_tree.SetItemColor(Entry(0, 1), 0x0000FF);
  CTreeCtrlEx::Color_Font look;
  ASSERT_TRUE(m_tree.GetItemColorFont(Entry(0, 1), &look));
  EXPECT_EQ(look.colour, 0x0000FFu);
  EXPECT_FALSE(look.hasFont) << "a new entry gets no font";
  // The red part sits in the lowest byte of the colour value: 0x0000FF comes back unchanged from
  // GetItemColorFont, while Qt is given QColor(255, 0, 0).
  EXPECT_EQ(Entry(0, 1)->foreground(0).color(), QColor(255, 0, 0));
  EXPECT_FALSE(m_tree.GetItemColorFont(Entry(0, 0), &look));
  m_tree.SetItemColor(Entry(0, 1), CTreeCtrlEx::kDefaultColour);
  EXPECT_FALSE(Entry(0, 1)->data(0, Qt::ForegroundRole).isValid());

  m_tree.SetItemColor(Entry(0, 2), 0x008000);
  // The third argument is the sibling to insert after: behind index 0 of Page(1) the copy gets
  // index 1. Its colour comes along.
  QTreeWidgetItem* copy = m_tree.CopyItemTo(Entry(0, 2), Page(1), Entry(1, 0));
  EXPECT_EQ(Page(1)->indexOfChild(copy), 1);
  EXPECT_EQ(copy->text(0), QStringLiteral("Page 1 c"));
  ASSERT_TRUE(m_tree.GetItemColorFont(copy, &look));
  EXPECT_EQ(look.colour, 0x008000u);
  // A null parent makes the copy a top-level item.
  QTreeWidgetItem* pageCopy = m_tree.CopyItemTo(Page(0), nullptr, Page(1));
  EXPECT_EQ(pageCopy->childCount(), 0) << "children are not copied";
}

TEST_F(TreeCtrlExTest, SelectionWithCtrlShiftAndTheRightButton) {
  QSignalSpy pressed(&m_tree, &CTreeCtrlEx::ItemPressed);
  QSignalSpy right(&m_tree, &CTreeCtrlEx::ItemRightPressed);
  QTest::mouseClick(m_tree.viewport(), Qt::LeftButton, {}, At(Entry(0, 0)));
  QTest::mouseClick(m_tree.viewport(), Qt::LeftButton, Qt::ShiftModifier, At(Entry(0, 2)));
  EXPECT_EQ(Selected(), QStringList({"Page 1 a", "Page 1 b", "Page 1 c"}));
  QTest::mouseClick(m_tree.viewport(), Qt::LeftButton, Qt::ControlModifier, At(Entry(0, 1)));
  EXPECT_EQ(Selected(), QStringList({"Page 1 a", "Page 1 c"}));
  EXPECT_EQ(pressed.count(), 3);

  // A right click on an item keeps a selection of several items.
  QTest::mouseClick(m_tree.viewport(), Qt::RightButton, {}, At(Entry(1, 0)));
  EXPECT_EQ(Selected(), QStringList({"Page 1 a", "Page 1 c"}));
  ASSERT_EQ(right.count(), 1);
  EXPECT_EQ(right[0][0].value<QTreeWidgetItem*>(), Entry(1, 0));
  // Pressing a selected item and releasing selects it alone.
  QTest::mouseClick(m_tree.viewport(), Qt::LeftButton, {}, At(Entry(0, 2)));
  EXPECT_EQ(Selected(), QStringList({"Page 1 c"}));
  // With one item selected, the right click moves the caret.
  QTest::mouseClick(m_tree.viewport(), Qt::RightButton, {}, At(Entry(1, 1)));
  EXPECT_EQ(m_tree.currentItem(), Entry(1, 1));
  // The point lies near the bottom of the 400-pixel tree, below its eight rows, so the signal is
  // still sent but carries a null item.
  QTest::mouseClick(m_tree.viewport(), Qt::RightButton, {}, QPoint(150, 390));
  EXPECT_EQ(right.back()[0].value<QTreeWidgetItem*>(), nullptr);

  // Collapsing deselects the items below.
  QTest::mouseClick(m_tree.viewport(), Qt::LeftButton, Qt::ControlModifier, At(Entry(0, 0)));
  Page(0)->setExpanded(false);
  // The expected count is read from Entry(1, 1) itself, so the check holds whether or not the
  // earlier right clicks left that entry selected. What it proves is that Entry(0, 0), clicked
  // with Ctrl just before, no longer counts once its page is collapsed.
  EXPECT_EQ(m_tree.CountSelected(), int(Entry(1, 1)->isSelected()));
}

TEST_F(TreeCtrlExTest, MovingByDrop) {
  QSignalSpy dropped(&m_tree, &CTreeCtrlEx::ItemDropped);
  QTreeWidgetItem* moving = Entry(0, 0);
  new QTreeWidgetItem(moving, QStringList(QStringLiteral("kept child")));
  EXPECT_FALSE(m_tree.MoveItemOnto(moving, moving)) << "onto itself: nothing";
  EXPECT_FALSE(m_tree.MoveItemOnto(moving, moving->child(0))) << "into its own branch: nothing";
  EXPECT_EQ(dropped.count(), 0);

  // Onto an entry: after it, under the same page.
  ASSERT_TRUE(m_tree.MoveItemOnto(moving, Entry(1, 1)));
  EXPECT_EQ(moving->parent(), Page(1));
  // The target stands at index 1, so the moved item lands at 2.
  EXPECT_EQ(Page(1)->indexOfChild(moving), 2);
  EXPECT_EQ(moving->childCount(), 1) << "the moved item keeps its children";
  EXPECT_EQ(Page(0)->childCount(), 2);
  // Onto a top-level item: a child of it.
  ASSERT_TRUE(m_tree.MoveItemOnto(moving, Page(0)));
  EXPECT_EQ(moving->parent(), Page(0));
  EXPECT_EQ(dropped.count(), 2);
  EXPECT_EQ(dropped.back()[0].value<QTreeWidgetItem*>(), moving);
}

}  // namespace tree_ctrl_ex_test
