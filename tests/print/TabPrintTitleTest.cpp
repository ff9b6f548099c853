// The titles of the tabs' PDF files: a drawing's told apart from the other
// open drawings of its title, a layout's joined to its drawing's by "_"
// unless that already holds it, and no two tabs of one print list alike.
#include "support/ProgramHarness.h"

#include "app/CDrawingTabs.h"
#include "app/CVantroDoc.h"
#include "entities/CDrawObject.h"
#include "print/TabPrintTitle.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace tab_print_title_test {

// A tab as the test opens it: a drawing, or a layout of the drawing before it.
struct Tab {
  const char* drawing;
  const char* layout;  // null for the drawing tab itself
};

class TabPrintTitleTest : public ::testing::Test {
protected:
  // The tabs in this order in a document of their own; the first drawing
  // takes the start tab.
  CDrawingTabs& Open(const std::vector<Tab>& tabs) {
    m_document = std::make_unique<CVantroDoc>();
    CDrawingTabs& list = m_document->GetDrawingTabs();
    for (std::size_t i = 0; i < tabs.size(); ++i) {
      const QString drawing = QString::fromUtf8(tabs[i].drawing);
      if (tabs[i].layout)
        list.AddStoredTab(drawing, QString::fromUtf8(tabs[i].layout), QString(), kPlainTab);
      else if (i == 0)
        list.RenameDrawing(0, drawing);
      else
        list.AddTab(drawing, true, false, kPlainTab);
    }
    return list;
  }
  static QStringList All(CDrawingTabs& tabs) {
    QStringList titles;
    for (int i = 0; i < tabs.GetCount(); ++i)
      titles << TabPrintTitle(tabs, i);
    return titles;
  }

  ProgramHarness m_harness;
  std::unique_ptr<CVantroDoc> m_document;
};

TEST_F(TabPrintTitleTest, EachTabIsNamedAfterItsDrawingToldApartFromItsNamesakes) {
  struct Case {
    const char* name;
    std::vector<Tab> tabs;
    QStringList titles;
  };
  const Case cases[] = {
      {"a drawing and its layout", {{"/work/Site.zqd", nullptr}, {"/work/Site.zqd", "Sheet1"}},
       {"Site", "Site_Sheet1"}},
      {"a drawing whose name holds its layout's, in another case",
       {{"/work/Site_Sheet1.zqd", nullptr}, {"/work/Site_Sheet1.zqd", "SHEET1"}, {"/work/Site_Sheet1.zqd", "Sheet2"}},
       {"Site_Sheet1", "Site_Sheet1", "Site_Sheet1_Sheet2"}},
      {"a layout name with a folder separator", {{"/work/Site.zqd", nullptr}, {"/work/Site.zqd", "Sheet/2"}},
       {"Site", "Site_Sheet_2"}},
      {"two kinds of one title", {{"/work/day1.dxf", nullptr}, {"/work/day1.dwg", nullptr}},
       {"day1.dxf", "day1.dwg"}},
      {"one name in two folders", {{"/work/north/Plan.zqd", nullptr}, {"/work/south/Plan.zqd", nullptr}},
       {"Plan (north)", "Plan (south)"}},
      {"one name in two folders of one name", {{"/a/x/Plan.zqd", nullptr}, {"/b/x/Plan.zqd", nullptr}},
       {"Plan (a-x)", "Plan (b-x)"}},
      {"a folder that is the other's last",
       {{"/x/Plan.zqd", nullptr}, {"/a/x/Plan.zqd", nullptr}, {"/work/Plan.zqd", nullptr}},
       {"Plan (x)", "Plan (a-x)", "Plan (work)"}},
      {"namesakes of two kinds",
       {{"/n/day1.dxf", nullptr}, {"/s/day1.dxf", nullptr}, {"/n/day1.dwg", nullptr}, {"/s/day1.dwg", nullptr}},
       {"day1.dxf (n)", "day1.dxf (s)", "day1.dwg (n)", "day1.dwg (s)"}},
      {"the layouts of namesakes",
       {{"/a/x/Plan.zqd", nullptr}, {"/a/x/Plan.zqd", "Sheet1"}, {"/b/x/Plan.zqd", nullptr}},
       {"Plan (a-x)", "Plan (a-x)_Sheet1", "Plan (b-x)"}},
      // The tab numbers count from 1, as the bar shows them.
      {"two untitled drawings", {{"Untitled", nullptr}, {"Untitled", nullptr}}, {"Untitled (1)", "Untitled (2)"}},
      {"one file in two tabs", {{"/work/Plan.zqd", nullptr}, {"/work/Plan.zqd", nullptr}},
       {"Plan (1)", "Plan (2)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CDrawingTabs& tabs = Open(c.tabs);
    ASSERT_EQ(tabs.GetCount(), int(c.tabs.size()));
    EXPECT_EQ(All(tabs), c.titles);
  }
}

// A print list never gives two tabs one file: a later tab whose title an
// earlier one of the list has takes its tab number; printed alone, or
// without the other, it keeps its own title.
TEST_F(TabPrintTitleTest, NoTwoTabsOfOneListShareATitle) {
  CDrawingTabs& tabs = Open({{"/work/Site_Sheet1.zqd", nullptr},
                             {"/work/Site_Sheet1.zqd", "Sheet1"},
                             {"/work/Site.zqd", nullptr},
                             {"/work/Site.zqd", "sheet1"}});
  ASSERT_EQ(tabs.GetCount(), 4);
  ASSERT_EQ(All(tabs), (QStringList{"Site_Sheet1", "Site_Sheet1", "Site", "Site_sheet1"}));
  struct Case {
    std::vector<int> list;
    QStringList titles;
  };
  const Case cases[] = {
      {{0, 1, 2, 3}, {"Site_Sheet1", "Site_Sheet1 (2)", "Site", "Site_sheet1 (4)"}},
      {{3, 1, 0}, {"Site_sheet1", "Site_Sheet1 (2)", "Site_Sheet1 (1)"}},
      {{1, 2}, {"Site_Sheet1", "Site"}},
      {{3}, {"Site_sheet1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.list));
    EXPECT_EQ(TabPrintTitles(tabs, c.list), c.titles);
  }
}

}  // namespace tab_print_title_test
