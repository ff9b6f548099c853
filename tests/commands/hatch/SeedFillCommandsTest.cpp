// The seed fill and seed hatch commands driven through the program harness:
// a click inside a rectangle with a circular island adds one fill or hatch
// with both loops in one undo level; a gap asks the zoom question and adds
// nothing; off-screen objects, the search window and a refused huge hatch.
#include "support/ProgramHarness.h"

#include "app/DrawingTransaction.h"
#include "commands/CCommandProcessor.h"
#include "config/Palette.h"
#include "drawing/CUndoManager.h"
#include "entities/CCircle.h"
#include "entities/CFill.h"
#include "entities/CHatch.h"
#include "entities/CHatchPattern.h"
#include "entities/CLine.h"
#include "entities/EntityTypeCodes.h"
#include "platform/MessageBoxService.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

class SeedFillCommandsTest : public testing::Test {
protected:
  SeedFillCommandsTest() {
    harness.Set(&CConfiguration::SeedFillGapTol, 0.01);
    harness.Set(&CConfiguration::SeedFillOffScreenObjects, 1);
    harness.Set(&CConfiguration::FillColor, 3);
    harness.Set(&CConfiguration::HatchColor, 5);
    harness.Set(&CConfiguration::HatchName, QStringLiteral("SEEDTEST"));
    harness.Set(&CConfiguration::HatchScaleX, 2.0);
    harness.Set(&CConfiguration::HatchAngle, 0.25);
    harness.Set(&CConfiguration::UseCurrentLayerForFills, 1);
    harness.Set(&CConfiguration::UseCurrentLayerForHatches, 1);
    if (!GetHatchPatterns())
      CreateConfigurationGlobals();
    CHatchPattern pattern(QStringLiteral("SEEDTEST"));
    ParsePatLine(pattern, QStringLiteral("0, 0,0, 0,0.5"));
    GetHatchPatterns()->RemoveByName(pattern.GetName());
    GetHatchPatterns()->Add(pattern);
  }
  ~SeedFillCommandsTest() override { GetHatchPatterns()->RemoveByName(QStringLiteral("SEEDTEST")); }
  SeedFillCommandsTest(const SeedFillCommandsTest&) = delete;
  SeedFillCommandsTest& operator=(const SeedFillCommandsTest&) = delete;

  void AddLine(CFPoint a, CFPoint b) {
    DrawingTransaction add = harness.Document().BeginTransaction(kUndoAdd);
    add.Add(std::make_unique<CLine>(a, b, 0, 0, 0, 0));
    add.Commit();
  }
  // The rectangle (2, 2)-(12, 10) of four lines, the top one ending short by
  // the gap, and a circle of radius 1.5 about (7, 6).
  void AddRingArea(double gap = 0.0) {
    AddLine({2, 2}, {12, 2});
    AddLine({12, 2}, {12, 10});
    AddLine({12, 10}, {2 + gap, 10});
    AddLine({2, 10}, {2, 2});
    DrawingTransaction add = harness.Document().BeginTransaction(kUndoAdd);
    add.Add(std::make_unique<CCircle>(CFPoint{7, 6}, CFPoint{8.5, 6}, 0, 0, 0, 0));
    add.Commit();
  }
  int Level() { return harness.Document().GetUndoManager().GetLevel(); }
  int LiveCount() {
    int count = 0;
    for (const auto& object : harness.Objects())
      count += object->IsErased() ? 0 : 1;
    return count;
  }
  CCommand* Running() { return harness.Processor().GetCurrentCommand(); }
  CDrawObject* Last() { return harness.Objects().GetAt(harness.ObjectCount() - 1); }

  ProgramHarness harness;
  tv::ScriptedMessageBoxService boxes;
  tv::MessageBoxServiceScope boxScope{boxes};
};

constexpr double kRingArea = 10.0 * 8.0 - std::numbers::pi * 1.5 * 1.5;

TEST_F(SeedFillCommandsTest, ClickInsideAreaAddsOneEntityWithTheIslandInOneUndoLevel) {
  struct Case {
    const char* code;
    int type;
  };
  for (const Case c :
       {Case{"IF", EntityType::kFill}, Case{"IH", EntityType::kHatch}, Case{"H2", EntityType::kHatch}}) {
    SCOPED_TRACE(c.code);
    harness.Objects().DeleteAll();
    AddRingArea();
    const int before = harness.ObjectCount();
    const int level = Level();
    harness.TypeCommand(QString::fromLatin1(c.code));
    ASSERT_NE(Running(), nullptr);
    harness.Click({4, 4});
    EXPECT_EQ(Running(), nullptr) << "the command ends after one area";
    ASSERT_EQ(harness.ObjectCount(), before + 1);
    auto* area = dynamic_cast<CBoundedAreaObject*>(Last());
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->GetTypeCode(), c.type);
    EXPECT_EQ(area->Boundary().GetLoopCount(), 2) << "the outer loop and the island";
    EXPECT_EQ(area->Boundary().Objects().GetSize(), 5);
    EXPECT_NEAR(area->GetArea(), kRingArea, 0.05);
    EXPECT_FALSE(area->Boundary().IsInsideRegion({7, 6})) << "the island stays open";
    EXPECT_TRUE(area->Boundary().IsInsideRegion({11, 9}));
    EXPECT_EQ(Level(), level + 1);
    if (c.type == EntityType::kFill) {
      EXPECT_EQ(area->GetColor(), ColorIndexToRGB(3));
    } else {
      auto* hatch = static_cast<CHatch*>(area);
      EXPECT_EQ(hatch->GetPatternName(), QStringLiteral("SEEDTEST"));
      EXPECT_EQ(hatch->GetScaleX(), 2.0);
      EXPECT_EQ(hatch->GetScaleY(), 2.0);
      EXPECT_EQ(hatch->GetAngle(), 0.25);
      EXPECT_EQ(hatch->GetColor(), ColorIndexToRGB(5));
    }
    // The boundary is the fill's own: the drawing's lines are untouched.
    for (int i = 0; i < before; ++i)
      EXPECT_FALSE(harness.Objects().GetAt(i)->IsErased());

    harness.TypeCommand(QStringLiteral("OO"));
    EXPECT_EQ(LiveCount(), before);
    EXPECT_EQ(Level(), level);
  }
  EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(SeedFillCommandsTest, GapOrClickOutsideAsksNothingOrTheZoomQuestionAndAddsNothing) {
  struct Case {
    const char* name;
    const char* code;
    double gap;
    CFPoint seed;
    int boxes;             // questions asked
    const char* question;  // how the question begins and ends
    const char* ending;
  };
  const Case cases[] = {
      {"fill, gap",
       "IF",
       0.5,
       {4, 4},
       1,
       "Seed Boundary Not Found - \n",
       "Note: Try changing the AQ/SeedFillGapTol"},
      {"hatch, gap", "IH", 0.5, {4, 4}, 1, "Seed Boundary Not Found - \n", "Incomplete Path?"},
      {"fill, gap within the tolerance", "IF", 0.005, {4, 4}, 0, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    harness.Objects().DeleteAll();
    AddRingArea(c.gap);
    boxes.ClearShown();
    if (c.boxes > 0)
      boxes.QueueAnswer(IDNO);
    const int before = harness.ObjectCount();
    harness.TypeCommand(QString::fromLatin1(c.code));
    harness.Click(c.seed);
    EXPECT_EQ(Running(), nullptr);
    ASSERT_EQ(int(boxes.Shown().size()), c.boxes);
    if (c.boxes == 0) {
      EXPECT_EQ(harness.ObjectCount(), before + 1) << "closed within the tolerance";
      continue;
    }
    EXPECT_TRUE(boxes.Shown()[0].text.startsWith(QString::fromLatin1(c.question)))
        << boxes.Shown()[0].text.toStdString();
    EXPECT_TRUE(boxes.Shown()[0].text.endsWith(QString::fromLatin1(c.ending)))
        << boxes.Shown()[0].text.toStdString();
    EXPECT_EQ(harness.ObjectCount(), before);
  }

  // Outside every boundary nothing is found and nothing is asked.
  harness.Objects().DeleteAll();
  AddRingArea();
  boxes.ClearShown();
  const int before = harness.ObjectCount();
  harness.TypeCommand(QStringLiteral("IF"));
  harness.Click({16, 12});
  EXPECT_EQ(harness.ObjectCount(), before);
  EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(SeedFillCommandsTest, OffScreenObjectsTakePartOnlyWhenAskedOrInTheSearchWindow) {
  AddRingArea();
  // The right and the top side lie outside the view.
  harness.ShowWorld(CFRect(0, 0, 10, 7.5));
  struct Case {
    const char* name;
    int offScreen;
    bool found;
  };
  for (const Case c :
       {Case{"off-screen objects left out", 0, false}, Case{"off-screen objects used", 1, true}}) {
    SCOPED_TRACE(c.name);
    harness.Set(&CConfiguration::SeedFillOffScreenObjects, c.offScreen);
    const int before = harness.ObjectCount();
    harness.TypeCommand(QStringLiteral("IF"));
    harness.Click({4, 4});
    EXPECT_EQ(harness.ObjectCount(), before + (c.found ? 1 : 0));
  }

  // "U" switches the setting and the option line shows it at once.
  harness.TypeCommand(QStringLiteral("IF"));
  ASSERT_NE(Running(), nullptr);
  EXPECT_TRUE(Running()->GetOptionLine().contains(QStringLiteral("objects(ON)")));
  harness.Type(QStringLiteral("U"));
  EXPECT_EQ(GetSettingValues()->SeedFillOffScreenObjects, 0);
  EXPECT_TRUE(Running()->GetOptionLine().contains(QStringLiteral("objects(off)")));
  harness.PressEscape();

  // A window around the left half only: the search sees no closed area.
  harness.ShowWorld(CFRect(0, 0, 20, 15));
  harness.Set(&CConfiguration::SeedFillOffScreenObjects, 1);
  boxes.QueueAnswer(IDNO);
  int before = harness.ObjectCount();
  harness.TypeCommand(QStringLiteral("IF"));
  harness.Type(QStringLiteral("W"));
  EXPECT_EQ(Running()->GetTitle(), QStringLiteral("Defining Search Area..."));
  EXPECT_EQ(Running()->GetPrompt(), QStringLiteral("Place window 1st pick > "));
  harness.Click({1, 1});
  harness.Click({11, 11});
  ASSERT_NE(Running(), nullptr);
  EXPECT_EQ(Running()->GetTitle(), QStringLiteral("Seed Fill"));
  harness.Click({4, 4});
  EXPECT_EQ(harness.ObjectCount(), before);
  boxes.ClearShown();

  // A window around all of it: found.
  before = harness.ObjectCount();
  harness.TypeCommand(QStringLiteral("IF"));
  harness.Type(QStringLiteral("W"));
  harness.Click({1, 1});
  harness.Click({13, 11});
  harness.Click({4, 4});
  EXPECT_EQ(harness.ObjectCount(), before + 1);
}

TEST_F(SeedFillCommandsTest, HugeHatchIsAddedOnlyWhenTheUserSaysYes) {
  AddRingArea();
  harness.Set(&CConfiguration::HatchScaleX, 0.001);
  for (int answer : {IDNO, IDCANCEL, IDYES}) {
    SCOPED_TRACE(answer);
    boxes.ClearShown();
    boxes.QueueAnswer(answer);
    const int before = harness.ObjectCount();
    harness.TypeCommand(QStringLiteral("IH"));
    harness.Click({4, 4});
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_TRUE(boxes.Shown()[0].text.startsWith(QStringLiteral("Warning: Huge Hatch (Estimated ")));
    EXPECT_EQ(harness.ObjectCount(), before + (answer == IDYES ? 1 : 0));
  }
}

}  // namespace
