// The seed fill and seed hatch commands driven through the program harness:
// a click inside a rectangle with a circular island adds one fill or hatch
// with both loops in one undo level; a gap asks the zoom question and adds
// nothing; off-screen objects, the search window and a refused huge hatch.
#include "support/ProgramHarness.h"

#include "app/DrawingTransaction.h"
#include "commands/CCommandProcessor.h"
#include "commands/hatch/SeedAreaCommand.h"
#include "commands/hatch/SeedAreaDialog.h"
#include "config/CHatchPattern.h"
#include "config/Palette.h"
#include "controls/CButtonEx.h"
#include "drawing/CUndoManager.h"
#include "entities/CCircle.h"
#include "entities/CFill.h"
#include "entities/CHatch.h"
#include "entities/CLine.h"
#include "commands/CMacroProcessor.h"
#include "platform/MessageBoxService.h"
#include "util/ClipboardText.h"
#include "util/CommandIds.h"
#include "util/EntityTypeCodes.h"

#include <QRegularExpression>
#include <QScopeGuard>

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QTest>

#include <cmath>
#include <numbers>

namespace {

// Runs the seed commands with fixed settings and a pattern of its own, and answers message boxes
// from a script. The members are destroyed in reverse order, so the message box scope ends before
// the service it refers to, and the harness goes last.
class SeedFillCommandsTest : public testing::Test {
protected:
  SeedFillCommandsTest() {
    // The gap tests are built around this value: 0.005 counts as closed, 0.5 does not.
    m_harness.Set(&CConfiguration::SeedFillGapTol, 0.01);
    m_harness.Set(&CConfiguration::SeedFillOffScreenObjects, 1);
    // Fill and hatch get different colors, so an area that took the other command's setting shows
    // up in the color checks.
    m_harness.Set(&CConfiguration::FillColor, 3);
    m_harness.Set(&CConfiguration::HatchColor, 5);
    m_harness.Set(&CConfiguration::HatchName, QStringLiteral("SEEDTEST"));
    m_harness.Set(&CConfiguration::HatchScaleX, 2.0);
    m_harness.Set(&CConfiguration::HatchAngle, 0.25);
    m_harness.Set(&CConfiguration::UseCurrentLayerForFills, 1);
    m_harness.Set(&CConfiguration::UseCurrentLayerForHatches, 1);
    // The pattern list is global and may not exist yet when a test of this class is the first to
    // need it.
    if (!GetHatchPatterns())
      CreateConfigurationGlobals();
    CHatchPattern pattern(QStringLiteral("SEEDTEST"));
    ParsePatLine(pattern, QStringLiteral("0, 0,0, 0,0.5"));
    // Removed first, so that a pattern of this name already in the list cannot be found in place
    // of the new one.
    GetHatchPatterns()->RemoveByName(pattern.GetName());
    GetHatchPatterns()->Add(pattern);
  }
  // The list outlives the fixture, so the pattern has to be taken out here or later tests would
  // see it.
  ~SeedFillCommandsTest() override { GetHatchPatterns()->RemoveByName(QStringLiteral("SEEDTEST")); }
  SeedFillCommandsTest(const SeedFillCommandsTest&) = delete;
  SeedFillCommandsTest& operator=(const SeedFillCommandsTest&) = delete;

  // Each line is committed in a transaction of its own and so raises the undo level. Tests
  // therefore read Level() after building their drawing.
  void AddLine(CFPoint a, CFPoint b) {
    DrawingTransaction add = m_harness.Document().BeginTransaction(kUndoAdd);
    add.Add(std::make_unique<CLine>(a, b, 0, 0, 0, 0));
    add.Commit();
  }
  // The rectangle (2, 2)-(12, 10) of four lines, the top one ending short by
  // the gap, and a circle of radius 1.5 about (7, 6).
  void AddRingArea(double gap = 0.0) {
    AddLine({2, 2}, {12, 2});
    AddLine({12, 2}, {12, 10});
    // The gap shortens this line at its left end: with 0.5 it stops at (2.5, 10), while the left
    // side still starts at (2, 10).
    AddLine({12, 10}, {2 + gap, 10});
    AddLine({2, 10}, {2, 2});
    DrawingTransaction add = m_harness.Document().BeginTransaction(kUndoAdd);
    // The second point lies on the circle and sets the radius: 8.5 - 7 = 1.5.
    add.Add(std::make_unique<CCircle>(CFPoint{7, 6}, CFPoint{8.5, 6}, 0, 0, 0, 0));
    add.Commit();
  }
  int Level() { return m_harness.Document().GetUndoManager().GetLevel(); }
  // Counts what the user still sees. ObjectCount() can include objects marked as erased, so checks
  // after an undo use this one.
  int LiveCount() {
    int count = 0;
    for (const auto& object : m_harness.Objects())
      count += object->IsErased() ? 0 : 1;
    return count;
  }
  CCommand* Running() { return m_harness.Processor().GetCurrentCommand(); }
  // The newest object, as additions go to the end of the list. The drawing must not be empty, or
  // the index would be -1.
  CDrawObject* Last() { return m_harness.Objects().GetAt(m_harness.ObjectCount() - 1); }

  ProgramHarness m_harness;
  tv::ScriptedMessageBoxService m_boxes;
  tv::MessageBoxServiceScope m_boxScope{m_boxes};
};

// Rectangle less island: 80 - 7.07, about 72.93.
constexpr double kRingArea = 10.0 * 8.0 - std::numbers::pi * 1.5 * 1.5;

// Runs the same click through one fill code and two hatch codes. Each round clears the drawing,
// makes the area, checks its boundary and settings, and undoes it.
TEST_F(SeedFillCommandsTest, ClickInsideAreaAddsOneEntityWithTheIslandInOneUndoLevel) {
  struct Case {
    const char* code;
    int type;
  };
  for (const Case c :
       {Case{"IF", EntityType::kFill}, Case{"IH", EntityType::kHatch}, Case{"H2", EntityType::kHatch}}) {
    SCOPED_TRACE(c.code);
    m_harness.Objects().DeleteAll();
    AddRingArea();
    const int before = m_harness.ObjectCount();
    const int level = Level();
    m_harness.TypeCommand(QString::fromLatin1(c.code));
    ASSERT_NE(Running(), nullptr);
    // Inside the rectangle and about 3.6 from the center of the circle, so outside the island of
    // radius 1.5.
    m_harness.Click({4, 4});
    EXPECT_EQ(Running(), nullptr) << "the command ends after one area";
    ASSERT_EQ(m_harness.ObjectCount(), before + 1);
    // Gives null if the last object is still one of the drawing's own lines or circles, which
    // stops the test before the boundary is read.
    auto* area = dynamic_cast<CBoundedAreaObject*>(Last());
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->GetTypeCode(), c.type);
    EXPECT_EQ(area->Boundary().GetLoopCount(), 2) << "the outer loop and the island";
    // Four sides and the circle; the loop count above groups the same objects into two loops.
    EXPECT_EQ(area->Boundary().Objects().GetSize(), 5);
    EXPECT_NEAR(area->GetArea(), kRingArea, 0.05);
    EXPECT_FALSE(area->Boundary().IsInsideRegion({7, 6})) << "the island stays open";
    EXPECT_TRUE(area->Boundary().IsInsideRegion({11, 9}));
    EXPECT_EQ(Level(), level + 1);
    if (c.type == EntityType::kFill) {
      EXPECT_EQ(area->GetColor(), ColorIndexToRGB(3));
    } else {
      // The cast relies on the type code checked above.
      auto* hatch = static_cast<CHatch*>(area);
      EXPECT_EQ(hatch->GetPatternName(), QStringLiteral("SEEDTEST"));
      EXPECT_EQ(hatch->GetScaleX(), 2.0);
      // The fixture sets HatchScaleX alone, yet the seed hatch is expected to have that value in
      // both directions.
      EXPECT_EQ(hatch->GetScaleY(), 2.0);
      EXPECT_EQ(hatch->GetAngle(), 0.25);
      EXPECT_EQ(hatch->GetColor(), ColorIndexToRGB(5));
    }
    // The boundary is the fill's own: the drawing's lines are untouched.
    for (int i = 0; i < before; ++i)
      EXPECT_FALSE(m_harness.Objects().GetAt(i)->IsErased());

    // One undo must take the area away and bring the level back to where it was before the
    // command.
    m_harness.TypeCommand(QStringLiteral("OO"));
    EXPECT_EQ(LiveCount(), before);
    EXPECT_EQ(Level(), level);
  }
  EXPECT_TRUE(m_boxes.Shown().empty());
}

// Compares three outcomes of a search: a gap too wide, which asks a question; a gap within the
// tolerance, which gives an area; and a click outside, which ends without a question.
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
  // The tolerance is 0.01, so a gap of 0.5 fails for both commands and 0.005 passes. The two
  // questions begin alike but end differently: the fill names the setting to change, the hatch
  // does not.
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
    m_harness.Objects().DeleteAll();
    AddRingArea(c.gap);
    // Shown() collects boxes from round to round; without this the count below would include the
    // earlier questions.
    m_boxes.ClearShown();
    // An answer is queued just where a question is due, so that none is left over for a later
    // round.
    if (c.boxes > 0)
      m_boxes.QueueAnswer(IDNO);
    const int before = m_harness.ObjectCount();
    m_harness.TypeCommand(QString::fromLatin1(c.code));
    m_harness.Click(c.seed);
    EXPECT_EQ(Running(), nullptr);
    // Has to stop the test on a mismatch, because the first box is read below.
    ASSERT_EQ(int(m_boxes.Shown().size()), c.boxes);
    if (c.boxes == 0) {
      EXPECT_EQ(m_harness.ObjectCount(), before + 1) << "closed within the tolerance";
      continue;
    }
    // Only the beginning and the end are compared; the text between them is left open.
    EXPECT_TRUE(m_boxes.Shown()[0].text.startsWith(QString::fromLatin1(c.question)))
        << m_boxes.Shown()[0].text.toStdString();
    EXPECT_TRUE(m_boxes.Shown()[0].text.endsWith(QString::fromLatin1(c.ending)))
        << m_boxes.Shown()[0].text.toStdString();
    EXPECT_EQ(m_harness.ObjectCount(), before);
  }

  // Outside every boundary nothing is found and nothing is asked.
  m_harness.Objects().DeleteAll();
  AddRingArea();
  m_boxes.ClearShown();
  const int before = m_harness.ObjectCount();
  m_harness.TypeCommand(QStringLiteral("IF"));
  // Beyond the right side at x = 12 and above the top at y = 10.
  m_harness.Click({16, 12});
  EXPECT_EQ(m_harness.ObjectCount(), before);
  EXPECT_TRUE(m_boxes.Shown().empty());
}

// Takes one ring through three limits on the search: the view, the "U" switch and a search window.
// The drawing is kept throughout, so each step reads the count afresh before it compares.
TEST_F(SeedFillCommandsTest, OffScreenObjectsTakePartOnlyWhenAskedOrInTheSearchWindow) {
  AddRingArea();
  // The right and the top side lie outside the view.
  m_harness.ShowWorld(CFRect(0, 0, 10, 7.5));
  struct Case {
    const char* name;
    int offScreen;
    bool found;
  };
  // The round that finds nothing comes first, while the drawing holds just the ring; the second
  // round leaves a fill in it.
  for (const Case c :
       {Case{"off-screen objects left out", 0, false}, Case{"off-screen objects used", 1, true}}) {
    SCOPED_TRACE(c.name);
    m_harness.Set(&CConfiguration::SeedFillOffScreenObjects, c.offScreen);
    const int before = m_harness.ObjectCount();
    m_harness.TypeCommand(QStringLiteral("IF"));
    m_harness.Click({4, 4});
    EXPECT_EQ(m_harness.ObjectCount(), before + (c.found ? 1 : 0));
  }

  // "U" switches the setting and the option line shows it at once.
  m_harness.TypeCommand(QStringLiteral("IF"));
  // The rounds above ended with the setting at 1, so the option line has to start with ON.
  ASSERT_NE(Running(), nullptr);
  EXPECT_TRUE(Running()->GetOptionLine().contains(QStringLiteral("objects(ON)")));
  m_harness.Type(QStringLiteral("U"));
  // The key writes the setting itself, not a value kept by the command, so it stays off after
  // Escape.
  EXPECT_EQ(GetSettingValues()->SeedFillOffScreenObjects, 0);
  EXPECT_TRUE(Running()->GetOptionLine().contains(QStringLiteral("objects(off)")));
  m_harness.PressEscape();

  // A window around the left half only: the search sees no closed area.
  m_harness.ShowWorld(CFRect(0, 0, 20, 15));
  // Has to be turned on again after "U". With the whole ring in view as well, the search window is
  // the one limit left.
  m_harness.Set(&CConfiguration::SeedFillOffScreenObjects, 1);
  // Queued for the zoom question, in case the failed search asks it.
  m_boxes.QueueAnswer(IDNO);
  int before = m_harness.ObjectCount();
  m_harness.TypeCommand(QStringLiteral("IF"));
  m_harness.Type(QStringLiteral("W"));
  EXPECT_EQ(Running()->GetTitle(), QStringLiteral("Defining Search Area..."));
  EXPECT_EQ(Running()->GetPrompt(), QStringLiteral("Place window 1st pick > "));
  m_harness.Click({1, 1});
  // The window ends at x = 11: the right side at x = 12 is outside, and the top and bottom sides
  // stick out of it.
  m_harness.Click({11, 11});
  ASSERT_NE(Running(), nullptr);
  // The window picks run as a step of their own; after the second one the seed fill is back and
  // waits for its point.
  EXPECT_EQ(Running()->GetTitle(), QStringLiteral("Seed Fill"));
  m_harness.Click({4, 4});
  EXPECT_EQ(m_harness.ObjectCount(), before);
  m_boxes.ClearShown();

  // A window around all of it: found.
  before = m_harness.ObjectCount();
  m_harness.TypeCommand(QStringLiteral("IF"));
  m_harness.Type(QStringLiteral("W"));
  m_harness.Click({1, 1});
  // Now the window reaches past (12, 10), so all four sides and the circle lie inside.
  m_harness.Click({13, 11});
  m_harness.Click({4, 4});
  EXPECT_EQ(m_harness.ObjectCount(), before + 1);
}

TEST_F(SeedFillCommandsTest, TabChangesTheHatchSettingsWithoutEndingTheSeedHatch) {
  AddRingArea();
  m_harness.TypeCommand(QStringLiteral("IH"));
  // Kept to compare by address: the settings must run on top of this very command and then return
  // to it, not start a new one.
  CCommand* seed = Running();
  ASSERT_NE(seed, nullptr);
  m_harness.Type(QStringLiteral("\t"));
  ASSERT_NE(Running(), seed) << "the settings run over the seed hatch";
  // "S" chooses the scale, "3" and Enter set it, and the last Enter leaves the settings.
  m_harness.Type(QStringLiteral("S"));
  m_harness.Type(QStringLiteral("3\r"));
  m_harness.Type(QStringLiteral("\r"));
  ASSERT_EQ(Running(), seed);
  EXPECT_TRUE(seed->GetOptionLine().contains(QStringLiteral("Scale:_3")));
  m_harness.Click({4, 4});
  ASSERT_EQ(Running(), nullptr);
  auto* hatch = dynamic_cast<CHatch*>(Last());
  ASSERT_NE(hatch, nullptr);
  // The new scale replaces the fixture's 2, and the hatch is made after the change.
  EXPECT_EQ(hatch->GetScaleX(), 3.0);
}

TEST_F(SeedFillCommandsTest, HugeHatchIsAddedOnlyWhenTheUserSaysYes) {
  AddRingArea();
  // The pattern's 0.5 spacing shrinks to 0.0005, so the rectangle's height of 8 takes about 16000
  // lines.
  m_harness.Set(&CConfiguration::HatchScaleX, 0.001);
  // Yes comes last, so both refusals are tested on a drawing without a hatch. Cancel has to count
  // as No.
  for (int answer : {IDNO, IDCANCEL, IDYES}) {
    SCOPED_TRACE(answer);
    m_boxes.ClearShown();
    m_boxes.QueueAnswer(answer);
    const int before = m_harness.ObjectCount();
    m_harness.TypeCommand(QStringLiteral("IH"));
    m_harness.Click({4, 4});
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_TRUE(m_boxes.Shown()[0].text.startsWith(QStringLiteral("Warning: Huge Hatch (Estimated ")));
    EXPECT_EQ(m_harness.ObjectCount(), before + (answer == IDYES ? 1 : 0));
  }
}

// Few lines of many short dashes: the question's estimate counts the dashes
// (before, it counted 26 lines and asked nothing), near what the hatch makes.
TEST_F(SeedFillCommandsTest, AHatchOfFewLinesButManyDashesAsksFirst) {
  AddRingArea();
  CHatchPattern dashes(QStringLiteral("SEEDDASHES"));
  ParsePatLine(dashes, QStringLiteral("0, 0,0, 0,1, 0.002,-0.002"));
  GetHatchPatterns()->Add(dashes);
  // Runs on each way out of the test, a failed ASSERT included, and so keeps the pattern out of
  // the global list afterwards.
  const auto remove = qScopeGuard([] { GetHatchPatterns()->RemoveByName(QStringLiteral("SEEDDASHES")); });
  m_harness.Set(&CConfiguration::HatchName, QStringLiteral("SEEDDASHES"));
  // The fixture's scale of 2 would double both the spacing and the dash length and leave a quarter
  // of the dashes.
  m_harness.Set(&CConfiguration::HatchScaleX, 1.0);
  for (int answer : {IDNO, IDYES}) {
    SCOPED_TRACE(answer);
    m_boxes.ClearShown();
    m_boxes.QueueAnswer(answer);
    const int before = m_harness.ObjectCount();
    m_harness.TypeCommand(QStringLiteral("IH"));
    m_harness.Click({4, 4});
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    // The pattern is anchored at both ends, so it checks the whole text and captures the estimate
    // for the comparison below.
    const QRegularExpressionMatch asked =
        QRegularExpression(
            QStringLiteral("^Warning: Huge Hatch \\(Estimated (\\d+) Segments\\) - Continue\\?$"))
            .match(m_boxes.Shown()[0].text);
    ASSERT_TRUE(asked.hasMatch()) << m_boxes.Shown()[0].text.toStdString();
    ASSERT_EQ(m_harness.ObjectCount(), before + (answer == IDYES ? 1 : 0));
    if (answer == IDYES) {
      auto* hatch = dynamic_cast<CHatch*>(Last());
      ASSERT_NE(hatch, nullptr);
      // The segments must have been built before they are counted.
      ASSERT_TRUE(hatch->EnsureSegments());
      const double made = double(hatch->GetSegments().size());
      EXPECT_GT(made, 10000.0);
      // The estimate may be off by a tenth of the real number, enough room for dashes cut at the
      // boundary.
      EXPECT_NEAR(asked.captured(1).toDouble(), made, 0.1 * made);
    }
  }
}

// A scale fine enough that the lines would not fit in memory: refused with a
// message, no question, nothing added.
TEST_F(SeedFillCommandsTest, AHatchTooDenseForMemoryIsRefusedWithAMessage) {
  AddRingArea();
  CHatchPattern dense(QStringLiteral("SEEDDENSE"));
  ParsePatLine(dense, QStringLiteral("0, 0,0, 0,0.002, 2e-5,-2e-5"));
  GetHatchPatterns()->Add(dense);
  const auto remove = qScopeGuard([] { GetHatchPatterns()->RemoveByName(QStringLiteral("SEEDDENSE")); });
  m_harness.Set(&CConfiguration::HatchName, QStringLiteral("SEEDDENSE"));
  m_harness.Set(&CConfiguration::HatchScaleX, 1.0);
  const int before = m_harness.ObjectCount();
  m_harness.TypeCommand(QStringLiteral("IH"));
  m_harness.Click({4, 4});
  // One box and no answer queued for it: the message replaces the question about a huge hatch.
  ASSERT_EQ(m_boxes.Shown().size(), 1u);
  EXPECT_TRUE(
      m_boxes.Shown()[0].text.startsWith(QStringLiteral("!!! Warning !!! - Hatch too dense (more than ")))
      << m_boxes.Shown()[0].text.toStdString();
  EXPECT_EQ(m_harness.ObjectCount(), before);
}

// Measures a square, then the same square with an island, in a single run of the command. Results
// go to the static last values, the macro processor, the prompt and the title, while the drawing
// stays as it is.
TEST_F(SeedFillCommandsTest, SeedAreaReportsEachAreaToThePromptAndTheMacroAndAddsNothing) {
  m_harness.Set(&CConfiguration::Unit, 1);
  m_harness.Set(&CConfiguration::UnitScale, 1.0);
  AddLine({0, 0}, {120, 0});
  AddLine({120, 0}, {120, 120});
  AddLine({120, 120}, {0, 120});
  AddLine({0, 120}, {0, 0});
  // Shows the whole square with a margin, so that the sides and the clicks lie in the view.
  m_harness.ShowWorld(CFRect(-20, -10, 140, 130));
  const int before = m_harness.ObjectCount();
  m_harness.TypeCommand(QStringLiteral("IA"));
  ASSERT_NE(Running(), nullptr);
  EXPECT_EQ(Running()->GetTitle(), QStringLiteral("Seed Area"));
  m_harness.Click({60, 60});
  ASSERT_NE(Running(), nullptr) << "the command stays for the next area";
  EXPECT_EQ(m_harness.ObjectCount(), before);
  // 120 * 120 = 14400 and 4 * 120 = 480.
  EXPECT_NEAR(CSeedAreaCommand::LastArea(), 14400.0, 1e-6);
  EXPECT_NEAR(CSeedAreaCommand::LastPerimeter(), 480.0, 1e-6);
  // Of the two results, the perimeter is the one left as the macro's last value.
  EXPECT_NEAR(GetMacroProcessor().LastValue(), 480.0, 1e-6);
  ASSERT_FALSE(m_harness.Prompts().isEmpty());
  EXPECT_TRUE(m_harness.Prompts().back().startsWith(QStringLiteral("Area: ")));
  // The units count as inches: 14400 square inches are 100 square feet, and 100 / 43560 gives
  // 0.0023 acres, or 0.0009 hectares.
  EXPECT_TRUE(
      m_harness.Prompts().back().contains(QStringLiteral("Acres: 0.0023, Hectares: 0.0009, Perimeter: ")))
      << m_harness.Prompts().back().toStdString();
  EXPECT_TRUE(Running()->GetTitle().startsWith(QStringLiteral("Seed.Area ")));
  EXPECT_EQ(Running()->GetPrompt(), QStringLiteral("Select point inside next Boundary> "));
  auto* area = dynamic_cast<CSeedAreaCommand*>(Running());
  ASSERT_NE(area, nullptr);
  // The command holds a hatch to display the area found, although the object count above has not
  // changed.
  ASSERT_NE(area->GetDisplayHatch(), nullptr);

  // An island: its area is taken away and its length added.
  DrawingTransaction add = m_harness.Document().BeginTransaction(kUndoAdd);
  // Radius 10, from the center (60, 60) to (70, 60).
  add.Add(std::make_unique<CCircle>(CFPoint{60, 60}, CFPoint{70, 60}, 0, 0, 0, 0));
  add.Commit();
  m_harness.Click({20, 20});
  // About 14400 - 314.16 = 14085.84 for the area and 480 + 62.83 = 542.83 for the perimeter. The
  // tolerances are wider than for the plain square because a curve is now part of the boundary.
  EXPECT_NEAR(CSeedAreaCommand::LastArea(), 14400.0 - std::numbers::pi * 100.0, 1.0);
  EXPECT_NEAR(CSeedAreaCommand::LastPerimeter(), 480.0 + 2.0 * std::numbers::pi * 10.0, 0.1);

  m_harness.PressEscape();
  EXPECT_EQ(Running(), nullptr);
  EXPECT_EQ(m_harness.ObjectCount(), before + 1) << "only the circle added here";
  EXPECT_TRUE(m_boxes.Shown().empty());
}

// Follows the dialog through its whole life: first values, include boxes, a second pick, placing
// the text, and a new start with the last values. The text settings are all fixed first, because
// the expected lines are composed from them.
TEST_F(SeedFillCommandsTest, SeedAreaDialogShowsTheValuesAndPlacesTheIncludedOnes) {
  // The area text settings as a new installation has them.
  m_harness.Set(&CConfiguration::AutoPlaceText, 0);
  // Only the area is included at first, so the three boxes clicked later go from off to on.
  m_harness.Set(&CConfiguration::IncludeAreaText, 1);
  for (auto field : {&CConfiguration::IncludeAcreText, &CConfiguration::IncludeHectareText,
                     &CConfiguration::IncludePerimeterText})
    m_harness.Set(field, 0);
  m_harness.Set(&CConfiguration::AreaPrefixText, QStringLiteral("Area:"));
  m_harness.Set(&CConfiguration::AreaSuffixText, QStringLiteral("sq ft"));
  m_harness.Set(&CConfiguration::AcrePrefixText, QString());
  m_harness.Set(&CConfiguration::AcreSuffixText, QStringLiteral("AC"));
  m_harness.Set(&CConfiguration::HectarePrefixText, QString());
  m_harness.Set(&CConfiguration::HectareSuffixText, QStringLiteral("HA"));
  // This prefix ends in a blank and the composer adds another, hence the two blanks after "Perim:"
  // in the expected line.
  m_harness.Set(&CConfiguration::PerimeterPrefixText, QStringLiteral("Perim: "));
  m_harness.Set(&CConfiguration::PerimeterSuffixText, QString());
  m_harness.Set(&CConfiguration::AreaDecimalValue, 1);
  m_harness.Set(&CConfiguration::AcreDecimalValue, 4);
  m_harness.Set(&CConfiguration::DecimalMode, 1);
  m_harness.Set(&CConfiguration::Unit, 1);
  m_harness.Set(&CConfiguration::UnitScale, 1.0);
  AddLine({0, 0}, {120, 0});
  AddLine({120, 0}, {120, 120});
  AddLine({120, 120}, {0, 120});
  AddLine({0, 120}, {0, 0});
  m_harness.ShowWorld(CFRect(-20, -10, 140, 130));
  m_harness.TypeCommand(QStringLiteral("IA"));
  m_harness.Click({60, 60});
  auto* command = dynamic_cast<CSeedAreaCommand*>(Running());
  ASSERT_NE(command, nullptr);
  CSeedAreaDialog* dialog = command->GetDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(dialog->GetItemText(CSeedAreaDialog::kAcreText), QStringLiteral("0.0023"));
  EXPECT_EQ(dialog->GetItemText(CSeedAreaDialog::kHectareText), QStringLiteral("0.0009"));
  // Taken from the dialog and reused in the expected lines, so those check how the text is
  // composed and not how a number is formatted.
  const QString area = dialog->GetItemText(CSeedAreaDialog::kAreaText);
  const QString perimeter = dialog->GetItemText(CSeedAreaDialog::kPerimeterText);
  EXPECT_TRUE(area.startsWith(QStringLiteral("14400"))) << area.toStdString();
  EXPECT_TRUE(perimeter.contains(QStringLiteral("480"))) << perimeter.toStdString();
  auto* place = qobject_cast<CButtonEx*>(dialog->Item(CSeedAreaDialog::kPlaceText));
  ASSERT_NE(place, nullptr);
  // The tooltip of the button previews the text that a click would place.
  EXPECT_EQ(place->toolTip(), QStringLiteral("Area: %1 sq ft").arg(area))
      << "the defaults hold the area only";

  // Every box on: four lines, in order, each with its default prefix and suffix.
  for (int id : {CSeedAreaDialog::kIncludeAcres, CSeedAreaDialog::kIncludeHectares,
                 CSeedAreaDialog::kIncludePerimeter}) {
    auto* box = qobject_cast<QCheckBox*>(dialog->Item(id));
    ASSERT_NE(box, nullptr);
    box->click();
  }
  // A click on a box stores the setting at once, without the dialog being closed.
  EXPECT_EQ(GetSettingValues()->IncludePerimeterText, 1);
  // The acre and hectare prefixes and the perimeter suffix are empty, and an empty part must not
  // leave a blank at either end of its line.
  const QStringList lines = {QStringLiteral("Area: %1 sq ft").arg(area), QStringLiteral("0.0023 AC"),
                             QStringLiteral("0.0009 HA"), QStringLiteral("Perim:  %1").arg(perimeter)};
  // The same lines with two separators: slashes for the one-line tooltip, the given carriage
  // return for the placed text.
  EXPECT_EQ(place->toolTip(), lines.join(QStringLiteral(" / ")));
  EXPECT_EQ(dialog->BuildPlaceText(QStringLiteral("\r")), lines.join(QLatin1Char('\r')));

  // A second pick refreshes the open dialog.
  DrawingTransaction add = m_harness.Document().BeginTransaction(kUndoAdd);
  // Splits the square at x = 60; the pick at (30, 60) then finds the left half, 60 * 120 = 7200.
  add.Add(std::make_unique<CLine>(CFPoint{60, 0}, CFPoint{60, 120}, 0, 0, 0, 0));
  add.Commit();
  m_harness.Click({30, 60});
  // The dialog must be the same object, refreshed and not opened anew.
  ASSERT_EQ(command->GetDialog(), dialog);
  EXPECT_TRUE(dialog->GetItemText(CSeedAreaDialog::kAreaText).startsWith(QStringLiteral("7200")));

  // "Place Text" copies the text and ends the command.
  place->click();
  m_harness.ProcessEvents();
  EXPECT_EQ(Running(), nullptr);
  EXPECT_TRUE(PasteTextFromClipboard().startsWith(QStringLiteral("Area: 7200")))
      << PasteTextFromClipboard().toStdString();
  // Four lines have three separators between them and none at the end.
  EXPECT_EQ(PasteTextFromClipboard().count(QLatin1Char('\r')), 3);
  // The placing command starts once the seed area command has gone.
  ASSERT_TRUE(m_harness.ProcessEventsUntil([&] {
    return m_harness.Processor().GetCurrentCommandId() == CommandIds::kSlashPLACECLIPBOARDTEXT;
  })) << "the placing command did not start";
  m_harness.PressEscape();

  // ".IA" opens the dialog at once with the last values; Close ends it.
  m_harness.TypeCommand(QStringLiteral(".IA"));
  // A new command with a dialog of its own; the pointers taken before "Place Text" belong to the
  // command that has ended. The 7200 below shows that the last values outlive it.
  command = dynamic_cast<CSeedAreaCommand*>(Running());
  ASSERT_NE(command, nullptr);
  ASSERT_NE(command->GetDialog(), nullptr);
  EXPECT_TRUE(
      command->GetDialog()->GetItemText(CSeedAreaDialog::kAreaText).startsWith(QStringLiteral("7200")));
  qobject_cast<CButtonEx*>(command->GetDialog()->Item(1))->click();
  m_harness.ProcessEvents();
  EXPECT_EQ(Running(), nullptr);
}

}  // namespace
