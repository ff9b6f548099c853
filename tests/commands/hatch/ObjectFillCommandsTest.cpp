// Fills and hatches of picked objects, of a window and of the selection,
// through the program harness: the area keeps copies with the island, in
// one undo level; a second pick takes an object out again; a pick that
// misses, a missing pattern and an open boundary add nothing.
#include "support/AreaCommandTestBase.h"

#include "commands/hatch/ObjectFillCommands.h"
#include "config/Palette.h"
#include "entities/CFill.h"
#include "entities/CHatch.h"
#include "util/CommandIds.h"
#include "util/EntityTypeCodes.h"

namespace object_fill_commands_test {

// Drives the picking, window and selection commands on one drawing, the ring area of four sides
// and a circle. The tests end a command, count the objects and levels, and leave the check of the
// finished area to ExpectRingAreaAdded.
class ObjectFillCommandsTest : public AreaCommandTestBase {
protected:
  // A point on each of the ring area's five objects.
  static constexpr CFPoint kRingPicks[] = {{7, 2}, {12, 6}, {7, 10}, {2, 6}, {7, 7.5}};

  // Checks what a successful command leaves behind. The counts must be taken just before the
  // command, with the drawing holding nothing but the objects counted, because the loop below goes
  // through the indexes 0 to objectsBefore - 1. A failed ASSERT leaves this helper but not the
  // test that called it.
  void ExpectRingAreaAdded(int type, int levelBefore, int objectsBefore) {
    ASSERT_EQ(m_harness.ObjectCount(), objectsBefore + 1);
    CBoundedAreaObject* area = LastArea();
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->GetTypeCode(), type);
    EXPECT_EQ(area->Boundary().GetLoopCount(), 2) << "the outer loop and the island";
    // The island takes about 7.07 off the area, so a tolerance of 0.05 still tells a ring from a
    // filled rectangle.
    EXPECT_NEAR(area->GetArea(), kRingArea, 0.05);
    EXPECT_EQ(Level(), levelBefore + 1);
    // The originals must survive the command: the area works on copies, and the highlight of the
    // picks has to be gone.
    for (int i = 0; i < objectsBefore; ++i) {
      EXPECT_FALSE(m_harness.Objects().GetAt(i)->IsErased());
      EXPECT_FALSE(m_harness.Objects().GetAt(i)->IsHighlighted());
    }
  }
};

TEST_F(ObjectFillCommandsTest, PickedObjectsMakeOneAreaWithTheIslandAndUndoTakesItBack) {
  for (const char* code : {"OF", "OH"}) {
    SCOPED_TRACE(code);
    // Each round starts from an empty drawing, which is what makes the fixed count of 5 below
    // right for the second code too.
    m_harness.Objects().DeleteAll();
    AddRingArea();
    // Read after the ring is in place, so that the difference checked later is the command's own
    // level.
    const int level = Level();
    m_harness.TypeCommand(QString::fromLatin1(code));
    ASSERT_NE(Running(), nullptr);
    EXPECT_FALSE(Running()->GetOptionLine().contains(QStringLiteral("not found")));
    for (const CFPoint& pick : kRingPicks)
      m_harness.Click(pick);
    EXPECT_EQ(static_cast<CObjectAreaCommand*>(Running())->GetPicked().GetSize(), 5);
    // The menu id ends the picking and makes the area; the events are processed before the test
    // looks whether the command has gone.
    ASSERT_TRUE(m_harness.SendMenuId(CommandIds::kPU));
    m_harness.ProcessEvents();
    EXPECT_EQ(Running(), nullptr);
    ExpectRingAreaAdded(QString::fromLatin1(code) == QLatin1String("OF") ? EntityType::kFill : EntityType::kHatch,
                        level, 5);
    // The cast gives null for the fill, so these checks run in the "OH" round alone.
    if (auto* hatch = dynamic_cast<CHatch*>(LastArea())) {
      EXPECT_EQ(hatch->GetScaleY(), 7.0) << "the hatch takes the y scale setting";
      EXPECT_FALSE(hatch->GetSegments().empty());
    }
    // No command is running here, so "OO" undoes a level of the drawing. LiveCount skips erased
    // objects, so the check holds even if the undone area stays in the list.
    m_harness.TypeCommand(QStringLiteral("OO"));
    EXPECT_EQ(Level(), level);
    EXPECT_EQ(LiveCount(), 5);
  }
  EXPECT_TRUE(m_boxes.Shown().empty());
}

// Follows the picked set through a toggle, a miss and an undone pick, then finishes with a
// boundary that is partly open. The picks and the ring share their order: kRingPicks[0] hits
// ring[0], and kRingPicks[4] the circle, ring[4].
TEST_F(ObjectFillCommandsTest, ASecondPickTakesTheObjectOutAndAMissSaysSo) {
  const std::vector<CDrawObject*> ring = AddRingArea();
  const int level = Level();
  m_harness.TypeCommand(QStringLiteral("OF"));
  auto* command = static_cast<CObjectAreaCommand*>(Running());
  m_harness.Click(kRingPicks[0]);
  EXPECT_TRUE(ring[0]->IsHighlighted());
  m_harness.Click(kRingPicks[0]);
  EXPECT_FALSE(ring[0]->IsHighlighted());
  EXPECT_TRUE(command->GetPicked().IsEmpty()) << "out of the boundary, as its highlight shows";
  // A point clear of the ring, whose sides end at x = 12 and y = 10.
  m_harness.Click({16, 13});
  EXPECT_EQ(command->GetOptionLine(), QStringLiteral("[Object not found - try again]"));
  // Starts at 1: the bottom side stays out, so four objects are picked and the outline cannot
  // close. The hits also clear the message of the miss.
  for (int i = 1; i < 5; ++i)
    m_harness.Click(kRingPicks[i]);
  EXPECT_FALSE(command->GetOptionLine().contains(QStringLiteral("not found")));
  // "OO" takes the last pick back, not a level of the drawing.
  m_harness.TypeCommand(QStringLiteral("OO"));
  // Four picks less the last one, the circle.
  EXPECT_EQ(command->GetPicked().GetSize(), 3);
  EXPECT_FALSE(ring[4]->IsHighlighted());
  EXPECT_EQ(LiveCount(), 5);
  // The undone pick counts as not picked, so this click adds the circle again instead of taking it
  // out.
  m_harness.Click(kRingPicks[4]);
  EXPECT_EQ(command->GetPicked().GetSize(), 4);
  // Three sides and the circle: the circle alone closes.
  m_harness.Type(QStringLiteral("&"));
  m_harness.ProcessEvents();
  EXPECT_EQ(Running(), nullptr);
  ASSERT_EQ(m_harness.ObjectCount(), 6);
  EXPECT_EQ(LastArea()->Boundary().GetLoopCount(), 1);
  // One level for the area; the "OO" typed during the picking did not step the drawing back.
  EXPECT_EQ(Level(), level + 1);
}

// The two lines meet at (12, 2) and form an open corner. No round may add anything, so the drawing
// is not reset between rounds and both the count of 2 and the level hold for all of them.
TEST_F(ObjectFillCommandsTest, OpenBoundariesNothingPickedAndAMissingPatternAddNothing) {
  AddLine({2, 2}, {12, 2});
  AddLine({12, 2}, {12, 10});
  const int level = Level();
  struct Case {
    const char* name;
    const char* code;
    bool pick;
  };
  for (const Case c : {Case{"open fill", "OF", true}, Case{"open hatch", "OH", true},
                       Case{"nothing picked", "OF", false}}) {
    SCOPED_TRACE(c.name);
    m_harness.TypeCommand(QString::fromLatin1(c.code));
    if (c.pick) {
      m_harness.Click({7, 2});
      m_harness.Click({12, 6});
    }
    ASSERT_TRUE(m_harness.SendMenuId(CommandIds::kPU));
    m_harness.ProcessEvents();
    EXPECT_EQ(Running(), nullptr);
    EXPECT_EQ(m_harness.ObjectCount(), 2);
    EXPECT_EQ(Level(), level);
  }
  // Set after the rounds above, because the "open hatch" round has to get as far as picking.
  m_harness.Set(&CConfiguration::HatchName, QStringLiteral("NOSUCHPATTERN"));
  m_harness.TypeCommand(QStringLiteral("OH"));
  EXPECT_EQ(Running(), nullptr) << "a missing pattern ends the command at once";
}

TEST_F(ObjectFillCommandsTest, AWindowTakesTheBoundaryObjectsWhollyInsideIt) {
  struct Case {
    const char* code;
    int type;
  };
  for (const Case c : {Case{"WF", EntityType::kFill}, Case{"WH", EntityType::kHatch}}) {
    SCOPED_TRACE(c.code);
    m_harness.Objects().DeleteAll();
    AddRingArea();
    // A line crossing the window is no part of it.
    AddLine({11, 9}, {16, 14});
    // Six objects: the five of the ring and the crossing line.
    const int before = m_harness.ObjectCount();
    const int level = Level();
    m_harness.TypeCommand(QString::fromLatin1(c.code));
    // The window reaches one unit past the rectangle (2, 2)-(12, 10) on each side. The extra line
    // starts inside it at (11, 9) and ends outside at (16, 14), hence five boundary objects and
    // not six.
    Points({"1,1", "13,11"});
    EXPECT_EQ(Running(), nullptr);
    ASSERT_EQ(m_harness.ObjectCount(), before + 1);
    EXPECT_EQ(LastArea()->GetTypeCode(), c.type);
    EXPECT_EQ(LastArea()->Boundary().Objects().GetSize(), 5);
    EXPECT_NEAR(LastArea()->GetArea(), kRingArea, 0.05);
    EXPECT_EQ(Level(), level + 1);
    // An empty window adds nothing.
    m_harness.TypeCommand(QString::fromLatin1(c.code));
    // Right of the ring and below the crossing line, which stays at y = 9 and above.
    Points({"14,1", "19,3"});
    EXPECT_EQ(m_harness.ObjectCount(), before + 1);
    EXPECT_EQ(Level(), level + 1);
    // One undo is enough to remove the area, as the empty window left no level of its own.
    m_harness.TypeCommand(QStringLiteral("OO"));
    EXPECT_EQ(LiveCount(), before);
  }
}

// Here the picks build a selection that Enter hands to the command, in place of the command's own
// toggled set. ExpectRingAreaAdded also checks that the selected objects lose their highlight.
TEST_F(ObjectFillCommandsTest, TheSelectionMakesTheAreaAndIsLeftUnhighlighted) {
  for (const char* code : {"FL", "HA"}) {
    SCOPED_TRACE(code);
    m_harness.Objects().DeleteAll();
    AddRingArea();
    const int level = Level();
    m_harness.TypeCommand(QString::fromLatin1(code));
    for (const CFPoint& pick : kRingPicks)
      m_harness.Click(pick);
    m_harness.Type(QStringLiteral("\r"));
    m_harness.ProcessEvents();
    EXPECT_EQ(Running(), nullptr);
    ExpectRingAreaAdded(QString::fromLatin1(code) == QLatin1String("FL") ? EntityType::kFill : EntityType::kHatch,
                        level, 5);
    m_harness.TypeCommand(QStringLiteral("OO"));
    EXPECT_EQ(LiveCount(), 5);
    EXPECT_EQ(Level(), level);
  }
  // Selected objects that close nothing: the message, nothing added.
  m_harness.Objects().DeleteAll();
  // A single line encloses nothing, so the count must stay at this one object.
  AddLine({2, 2}, {12, 2});
  m_harness.TypeCommand(QStringLiteral("FL"));
  m_harness.Click({7, 2});
  m_harness.Type(QStringLiteral("\r"));
  m_harness.ProcessEvents();
  EXPECT_EQ(m_harness.ObjectCount(), 1);
}

}  // namespace object_fill_commands_test
