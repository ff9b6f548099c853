// The load progress on the status bar: percent steps by position and by
// increment, idle steps, the end of a load and the tab switch after it.
#include "app/CVantroDoc.h"

#include "entities/DrawObjectTestSupport.h"

#include <gtest/gtest.h>

namespace {

class ProgressDoc : public CVantroDoc {
public:
  QStringList status;
  std::vector<int> pauses;
  int firstTabSelections = 0;
  int cogoRefreshes = 0;

  void ShowLoadStatus(const QString& text) override { status << text; }
  void PauseLoadDisplay(int milliseconds) override { pauses.push_back(milliseconds); }
  void SelectFirstTab() override { ++firstTabSelections; }
  void RefreshCogoWindow() override { ++cogoRefreshes; }
};

QString Loading(int percent) { return QStringLiteral("[Loading a.zqd ... %1%]").arg(percent); }

TEST(LoadProgressTest, ByPositionOnePercentPerStepNeverAboveHundred) {
  ProgressDoc doc;
  doc.BeginLoadProgress(QStringLiteral("a.zqd"));
  doc.SetLoadProgressTotal(50);  // step 1
  for (int position = 1; position <= 150; ++position)
    doc.StepLoadProgressTo(position);
  // Position 1 reaches nothing (threshold 1); each later unit adds one percent.
  ASSERT_EQ(doc.status.size(), 149);
  EXPECT_EQ(doc.status.front(), Loading(1));
  EXPECT_EQ(doc.status[48], Loading(49));
  EXPECT_EQ(doc.status[98], Loading(99));
  EXPECT_EQ(doc.status[99], Loading(100));
  EXPECT_EQ(doc.status.back(), Loading(100));
}

TEST(LoadProgressTest, ByPositionWithALargeTotal) {
  ProgressDoc doc;
  doc.BeginLoadProgress(QStringLiteral("a.zqd"));
  doc.SetLoadProgressTotal(1000);  // step 10
  doc.StepLoadProgressTo(10);
  EXPECT_TRUE(doc.status.isEmpty());
  // The first percent leaves the threshold at one step; later ones move it on.
  for (int position : {11, 15, 19, 21})
    doc.StepLoadProgressTo(position);
  EXPECT_EQ(doc.status, (QStringList{Loading(1), Loading(2), Loading(3)}));
}

TEST(LoadProgressTest, IdleStepsShowNothing) {
  ProgressDoc doc;
  doc.StepLoadProgressBy(500, 10);
  doc.StepLoadProgressTo(500);
  doc.SetLoadProgressTotal(10);  // ignored without a load name
  doc.StepLoadProgressTo(500);
  doc.StepLoadProgress(1, 1);
  EXPECT_TRUE(doc.status.isEmpty());

  // Begun but no total yet: nothing either.
  doc.BeginLoadProgress(QStringLiteral("a.zqd"));
  doc.StepLoadProgressTo(5);
  doc.StepLoadProgressBy(5, 10);
  EXPECT_TRUE(doc.status.isEmpty());
}

TEST(LoadProgressTest, ByIncrementTakesTheTotalFromTheSource) {
  struct Case {
    const char* name;
    int entries;
    int fallback;
    int unitsPerPercent;
  };
  const Case cases[] = {
      {"empty source uses the fallback", 0, 1000, 10},
      {"source count wins", 300, 1000, 3},
      {"small source: one unit a percent", 20, 1000, 1},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    CDrawObjectArray source;
    for (int i = 0; i < test.entries; ++i)
      source.Add(std::make_unique<TestLine>());
    ProgressDoc doc;
    doc.BeginLoadProgress(QStringLiteral("a.zqd"));
    doc.SetLoadProgressSource(&source);
    // Each percent needs one unit more than a step's worth.
    const int perPercent = test.unitsPerPercent + 1;
    for (int i = 0; i < 3 * perPercent; ++i)
      doc.StepLoadProgress(1, test.fallback);
    EXPECT_EQ(doc.status, (QStringList{Loading(1), Loading(2), Loading(3)}));
  }
}

TEST(LoadProgressTest, EndShowsHundredThenClearsAndSelectsTheFirstTabUnlessMerging) {
  for (const bool merging : {false, true}) {
    SCOPED_TRACE(merging ? "merging" : "loading");
    ProgressDoc doc;
    CDrawObjectArray none;
    doc.AddStoredLayout(QStringLiteral("Sheet 1"), QString(), none, false);
    doc.SetMerging(merging);
    doc.BeginLoadProgress(QStringLiteral("a.zqd"));
    doc.SetLoadProgressTotal(10);
    doc.EndLoadProgress();
    EXPECT_EQ(doc.status, (QStringList{Loading(100), QString()}));
    EXPECT_EQ(doc.pauses, (std::vector<int>{25, 500}));
    EXPECT_EQ(doc.firstTabSelections, merging ? 0 : 1);
    EXPECT_EQ(doc.cogoRefreshes, 1);

    // The counters are back to idle.
    doc.status.clear();
    doc.StepLoadProgressTo(50);
    EXPECT_TRUE(doc.status.isEmpty());
  }

  ProgressDoc noLayouts;
  noLayouts.BeginLoadProgress(QStringLiteral("b"));
  noLayouts.EndLoadProgress();
  EXPECT_EQ(noLayouts.pauses, std::vector<int>{25});
  EXPECT_EQ(noLayouts.firstTabSelections, 0);
}

TEST(LoadProgressTest, NameIsShownAsGiven) {
  ProgressDoc doc;
  doc.BeginLoadProgress(QStringLiteral("odd %1 %2.zqd"));
  doc.SetLoadProgressTotal(1);
  doc.StepLoadProgressTo(2);
  EXPECT_EQ(doc.status, QStringList{QStringLiteral("[Loading odd %1 %2.zqd ... 1%]")});
}

}  // namespace
