// The drawing-tab control: insertion and its limits, moves counted before
// the removal, the numbered names of copies, and the painted marks.
#include "controls/CTabCtrlEx.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

QStringList Labels(const CTabCtrlEx& bar) {
  QStringList labels;
  for (int i = 0; i < bar.count(); ++i)
    labels << bar.GetItemLabel(i);
  return labels;
}

// Appends at bar.count(), the index just past the last tab, so the tabs end up in list order. The
// data value 0 makes them drawing tabs, the kind that shows a star when modified.
void Fill(CTabCtrlEx& bar, const QStringList& labels) {
  for (const QString& label : labels)
    bar.InsertItem(bar.count(), label, 0);
}

}  // namespace

TEST(CTabCtrlEx, InsertKeepsTheSelectedTabAndRefusesLongLabelsAndBadIndexes) {
  CTabCtrlEx bar;
  Fill(bar, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
  bar.SetCurSel(2);
  EXPECT_EQ(bar.InsertItem(0, QStringLiteral("z"), 1), 0);
  // Tab c was selected at index 2. The new tab in front pushes it to 3, and the selection has to
  // go along with the tab rather than stay on the number.
  EXPECT_EQ(bar.currentIndex(), 3);
  EXPECT_EQ(bar.GetItemLabel(3), QStringLiteral("c"));
  EXPECT_EQ(bar.GetItemData(0), 1);
  // 127 characters is the longest label taken. The refused insertion must leave nothing behind:
  // after the next line there are five tabs, so index 4 is the last one used below.
  EXPECT_EQ(bar.InsertItem(0, QString(128, u'x'), 0), CTabCtrlEx::kLabelTooLong);
  EXPECT_EQ(bar.InsertItem(0, QString(127, u'x'), 0), 0);
  EXPECT_EQ(bar.InsertItem(9, QStringLiteral("far"), 0), CTabCtrlEx::kIndexOutOfRange);
  EXPECT_EQ(bar.SetItemLabel(-1, QStringLiteral("x")), CTabCtrlEx::kIndexOutOfRange);
  EXPECT_EQ(bar.GetItemData(42), CTabCtrlEx::kIndexOutOfRange);
  EXPECT_EQ(bar.GetItemMark(42), 1);
  // Items follow their tabs when others go.
  bar.SetItemBlue(4, true);
  EXPECT_EQ(bar.DeleteItem(0), CTabCtrlEx::kOk);
  EXPECT_EQ(bar.BackgroundColour(3), QColor(0xAA, 0xAA, 0xFF));
  EXPECT_EQ(bar.DeleteItem(7), CTabCtrlEx::kIndexOutOfRange);
}

TEST(CTabCtrlEx, MovesCountTheTargetBeforeTheRemoval) {
  struct Case {
    int from;
    int to;
    const char* order;
    int moved;  // the index reported, -1 for no move
  };
  // The target is a gap between tabs, counted while the moving tab is still in place. From 0 to 3
  // means the gap between C and D; once A is taken out that gap lies at 2, the index reported.
  // Leftward moves need no such correction. A target equal to the count of 5 appends, and 6 is
  // refused.
  const Case cases[] = {
      {0, 3, "BCADE", 2},  // dropped between the third and fourth tab
      {0, 0, "ABCDE", -1},
      {0, 1, "ABCDE", -1},  // just after itself
      {4, 0, "EABCD", 0},
      {1, 5, "ACDEB", 4},  // after the last tab
      {2, 6, "ABCDE", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " to " << c.to);
    CTabCtrlEx bar;
    Fill(bar, {"A", "B", "C", "D", "E"});
    bar.SetItemModified(c.from, true);
    QSignalSpy moved(&bar, &CTabCtrlEx::ItemMoved);
    bar.MoveItem(c.from, c.to);
    EXPECT_EQ(Labels(bar).join(QString()), QLatin1String(c.order));
    if (c.moved < 0) {
      EXPECT_EQ(moved.count(), 0);
      continue;
    }
    ASSERT_EQ(moved.count(), 1);
    EXPECT_EQ(moved[0][0].toInt(), c.moved);
    EXPECT_EQ(bar.currentIndex(), c.moved);
    EXPECT_TRUE(bar.IsItemModified(c.moved)) << "the mark moves with its tab";
  }
}

TEST(CTabCtrlEx, CopiesTakeTheNextFreeNumberedName) {
  struct Case {
    QStringList labels;
    int from;
    const char* copy;
  };
  // The search starts at 2 and takes the first free number, so Plan(9) beside Plan(10) gives
  // Plan(2), not Plan(11). A label that already ends in a number keeps its own spacing before the
  // bracket; one without gets a space.
  const Case cases[] = {
      {{"Plan"}, 0, "Plan (2)"},
      {{"Plan", "Plan (2)"}, 0, "Plan (3)"},
      {{"Plan(2)"}, 0, "Plan(3)"},
      {{"Plan(9)", "Plan(10)"}, 0, "Plan(2)"},
      {{"Plan(01)"}, 0, "Plan(01) (2)"},  // a leading zero is no number of ours
      {{"(5)"}, 0, "(5) (2)"},            // three characters are too short
      {{"Site(42)", "Site(2)"}, 0, "Site(3)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.labels.join(u',').toStdString());
    CTabCtrlEx bar;
    Fill(bar, c.labels);
    bar.SetItemData(c.from, 1);
    QSignalSpy copied(&bar, &CTabCtrlEx::ItemCopied);
    // With the count as target the copy goes after the last tab, so its index equals the number of
    // labels there were before.
    bar.CopyItem(c.from, bar.count());
    ASSERT_EQ(copied.count(), 1);
    const int at = copied[0][0].toInt();
    EXPECT_EQ(at, int(c.labels.size()));
    EXPECT_EQ(bar.GetItemLabel(at), QLatin1String(c.copy));
    EXPECT_EQ(bar.GetItemData(at), 1);
    EXPECT_EQ(bar.currentIndex(), at);
  }
}

TEST(CTabCtrlEx, ModifiedDrawingTabsShowAStarAndARedLabelUnlessNoRed) {
  CTabCtrlEx bar;
  bar.resize(600, 24);
  Fill(bar, {"Plan", "Layout"});
  bar.SetItemData(1, 1);
  // Selecting tab 1 leaves tab 0 unselected, so the colour noted next is the ordinary one that the
  // no-red flag has to bring back.
  bar.SetCurSel(1);
  const QColor plain = bar.LabelColour(0);
  EXPECT_EQ(bar.SetItemModified(0, true), 1);
  EXPECT_EQ(bar.SetItemModified(0, true), 0) << "no change";
  EXPECT_EQ(bar.ShownText(0), QStringLiteral("Plan*"));
  EXPECT_EQ(bar.LabelColour(0), QColor(0xFF, 0, 0));
  bar.SetItemNoRed(0, true);
  EXPECT_EQ(bar.LabelColour(0), plain);
  EXPECT_EQ(bar.ShownText(0), QStringLiteral("Plan*"));
  // Only drawing tabs take the star.
  bar.SetItemModified(1, true);
  EXPECT_EQ(bar.ShownText(1), QStringLiteral("Layout"));
  // Selected: black with a white label; yellow and light blue only unselected.
  EXPECT_EQ(bar.BackgroundColour(1), QColor(Qt::black));
  bar.SetItemYellow(0, true);
  EXPECT_EQ(bar.BackgroundColour(0), QColor(0xFF, 0xFF, 0x9E));
  bar.SetItemYellow(1, true);
  EXPECT_EQ(bar.BackgroundColour(1), QColor(Qt::black));
}
