// Placements nested 30 a level over seven levels (2.2e10 leaf placements
// from a few kilobytes of a file): measuring, drawing and hit-testing them
// each do a bounded amount of work, and the extents stay exact where every
// level is placed unturned.
#include "components/CComponentPlace.h"

#include "components/CComponentDefinition.h"
#include "entities/CLine.h"
#include "entities/DrawObjectContext.h"
#include "entities/DrawObjectTestSupport.h"
#include "entities/RecordingScreen.h"

#include <gtest/gtest.h>

#include <functional>
#include <numbers>

namespace {

constexpr int kLevels = 7;
constexpr int kPerLevel = 30;

// The leaf, counting how often it is measured and asked for its fonts.
class CountedLine : public CLine {
public:
  CountedLine(int& measured, int& fonts)
      : CLine(CFPoint(0, 0), CFPoint(10, 5)), m_measured(measured), m_fonts(fonts) {}
  void GetExtentsXf(CFRect& r, const CFTransform& t) const override {
    ++m_measured;
    CLine::GetExtentsXf(r, t);
  }
  void CollectFontNames(QStringList& names) const override {
    ++m_fonts;
    CLine::CollectFontNames(names);
  }

private:
  int& m_measured;
  int& m_fonts;
};

class NestedDocument : public HeadlessDocument {
public:
  CComponentDefinition* FindComponentDefinition(const QString& name) override {
    return definitions.Find(name);
  }
  ComponentDefList definitions;
};

class NestedPlacementWalkTest : public ::testing::Test {
protected:
  NestedPlacementWalkTest() : m_scope(m_context) { m_context.SetCurrentDocument(&m_doc); }

  // L0 to L6 place the next level 30 times, one unit apart along x, each
  // turned by turn times its index; L7 holds the leaf line (0, 0)-(10, 5).
  void Build(double turn) {
    for (int level = 0; level < kLevels; ++level) {
      auto definition = std::make_unique<CComponentDefinition>(QStringLiteral("L%1").arg(level));
      for (int i = 0; i < kPerLevel; ++i)
        definition->AddObject(std::make_unique<CComponentPlace>(QStringLiteral("L%1").arg(level + 1), 0,
                                                                CFSize(1, 1), turn * i, CFPoint(i, 0)),
                              false);
      ASSERT_TRUE(m_doc.definitions.Add(std::move(definition)));
    }
    auto leaf = std::make_unique<CComponentDefinition>(QStringLiteral("L%1").arg(kLevels));
    leaf->AddObject(std::make_unique<CountedLine>(m_leafMeasured, m_leafFonts), false);
    ASSERT_TRUE(m_doc.definitions.Add(std::move(leaf)));
  }

  // The work a walk may do: its share of nested members and, past it, one
  // visit of every definition's members for the boxes that stand in.
  static constexpr qint64 kWalkBound =
      CComponentPlace::kMaxNestedMembersWalked + 2 * (kLevels + 1) * kPerLevel;

  TestDrawObjectContext m_context;
  ScopedDrawObjectContext m_scope;
  NestedDocument m_doc;
  int m_leafMeasured = 0;
  int m_leafFonts = 0;
};

TEST_F(NestedPlacementWalkTest, ExtentsMeasureEachDefinitionOnceAndStayExact) {
  Build(0.0);
  CComponentPlace top(QStringLiteral("L0"), 0, CFSize(1, 1), 0.0, CFPoint(100, 50));
  const qint64 before = CComponentPlace::NestedMembersWalked();
  // Seven levels of 29 units and the leaf's 10 by 5.
  EXPECT_EQ(top.Extents(), CFRect(100, 50, 100 + kLevels * (kPerLevel - 1) + 10, 55));
  EXPECT_EQ(m_leafMeasured, 1);
  EXPECT_LE(CComponentPlace::NestedMembersWalked() - before, qint64(kLevels * kPerLevel));
  // Turned and scaled as a whole, the one measure of each level still serves.
  CComponentPlace turned(QStringLiteral("L0"), 0, CFSize(2, 2), std::numbers::pi / 2, CFPoint(0, 0));
  const CFRect box = turned.Extents();
  EXPECT_NEAR(box.left, -10.0, 1e-9);
  EXPECT_NEAR(box.right, 0.0, 1e-9);
  EXPECT_NEAR(box.bottom, 0.0, 1e-9);
  EXPECT_NEAR(box.top, 2.0 * (kLevels * (kPerLevel - 1) + 10), 1e-9);
  EXPECT_EQ(m_leafMeasured, 2);
}

TEST_F(NestedPlacementWalkTest, WalksOfTurnedLevelsStayWithinTheirShare) {
  // Every placement turned its own way: no two levels share a measure.
  Build(0.001);
  CComponentPlace top(QStringLiteral("L0"), 0, CFSize(1, 1), 0.0, CFPoint(0, 0));
  const qint64 before = CComponentPlace::NestedMembersWalked();
  const CFRect box = top.Extents();
  EXPECT_LE(CComponentPlace::NestedMembersWalked() - before, kWalkBound);
  // Larger than the members where boxes stood in, never smaller: it holds
  // every leaf line of the first placement of each level.
  for (const CFPoint& p : {CFPoint(0, 0), CFPoint(10, 5), CFPoint(kLevels * (kPerLevel - 1), 0)})
    EXPECT_TRUE(box.PtInRect(p)) << p.x << ", " << p.y;
  EXPECT_LT(box.Width(), 1000.0);
}

TEST_F(NestedPlacementWalkTest, PaintAndHitTestsDrawAndTestBoxesPastTheShare) {
  Build(0.0);
  CComponentPlace top(QStringLiteral("L0"), 0, CFSize(1, 1), 0.0, CFPoint(0, 0));
  RecordingScreen screen(1000, 250);
  const struct {
    const char* walk;
    bool walksAll;  // a walk that does not stop early reaches its share
    std::function<void()> run;
  } walks[] = {
      {"paint", true, [&] { top.Draw(&screen.dc, GetIdentityMatrix(), CFRect(), 0, 0); }},
      {"blot-out", true, [&] { top.DrawBlotOut(&screen.dc, GetIdentityMatrix(), true); }},
      {"distance", true,
       [&] {
         CFPoint nearest;
         EXPECT_LE(top.DistanceToPoint(CFPoint(300, 300), nearest), 500.0);
       }},
      {"crossing", true,
       [&] { EXPECT_FALSE(top.CrossesRect(GetIdentityMatrix(), CFRect(500, 500, 510, 510), 0)); }},
      {"device points", false,
       [&] {
         std::vector<CFPoint> points;
         int count = 0;
         top.GetDevicePoints(&screen.dc, GetIdentityMatrix(), points, count);
       }},
  };
  for (const auto& walk : walks) {
    const qint64 walked = CComponentPlace::NestedMembersWalked();
    const qint64 cut = CComponentPlace::NestedPlacementsCut();
    walk.run();
    EXPECT_LE(CComponentPlace::NestedMembersWalked() - walked, kWalkBound) << walk.walk;
    if (walk.walksAll) {
      EXPECT_GT(CComponentPlace::NestedPlacementsCut() - cut, 0) << walk.walk;
    }
  }
  // The paint drew leaves and, past its share, boxes: a bounded count of lines.
  EXPECT_GT(screen.output.Lines().size(), 0u);
  EXPECT_LE(screen.output.Lines().size(), size_t(4 * kWalkBound));
}

TEST_F(NestedPlacementWalkTest, WalksThatAddNothingNewVisitEachDefinitionOnce) {
  Build(0.0);
  CComponentPlace top(QStringLiteral("L0"), 0, CFSize(1, 1), 0.0, CFPoint(0, 0));
  QStringList fonts;
  top.CollectFontNames(fonts);
  EXPECT_EQ(m_leafFonts, 1);
  top.ClearLayerNameIfSame(QStringLiteral("GONE"));
  QStringList names;
  top.CollectNames(names);
  EXPECT_EQ(names.size(), kLevels + 1);
}

}  // namespace
