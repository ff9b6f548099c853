// The boundary fill and hatch commands through the program harness: a
// boundary by typed points closed at the start or by pen up, pieces taken
// back, picked curves, shapes drawn by the "C" and "R" options, and the
// refusals: nothing closed or nothing enclosed adds nothing.
#include "support/AreaCommandTestBase.h"

#include "commands/hatch/BoundaryCommands.h"
#include "config/Palette.h"
#include "entities/CFill.h"
#include "entities/CHatch.h"
#include "util/CommandIds.h"
#include "util/EntityTypeCodes.h"

#include <numbers>

namespace boundary_commands_test {

// The tests type command codes and points, send menu ids and click, and then read the object list,
// the undo level and the message boxes. While a command runs, its unfinished chain of pieces is
// inspected through Boundary(). Once the command has ended, Running() is null and the result is
// the newest area, read through LastArea(). Each test sets up its own objects, and the table tests
// either empty the drawing before a case or rely on earlier cases having added nothing.
class BoundaryCommandsTest : public AreaCommandTestBase {
protected:
  // The cast gives null when no command runs and also when the running one is of another type, so
  // a test asserts the result before it reads the chain.
  CBoundaryBaseCommand* Boundary() { return dynamic_cast<CBoundaryBaseCommand*>(Running()); }
};

TEST_F(BoundaryCommandsTest, PointsBackToTheStartOrPenUpCloseTheBoundaryInOneUndoLevel) {
  struct Case {
    const char* name;
    const char* code;
    bool penUp;
    int pieces;
    double area;
  };
  // The corners span 10 by 5, so four typed sides enclose 50. Pen up after three points leaves two
  // typed sides plus a closing diagonal: three pieces around half of that, 25.
  for (const Case c : {Case{"fill closed at the start", "BF", false, 4, 50.0},
                       Case{"hatch closed at the start", "BH", false, 4, 50.0},
                       Case{"fill closed by pen up", "BF", true, 3, 25.0},
                       Case{"hatch closed by pen up", "BH", true, 3, 25.0}}) {
    SCOPED_TRACE(c.name);
    m_harness.Objects().DeleteAll();
    // Taken after the drawing is emptied, so the later level + 1 counts the command alone.
    const int level = Level();
    m_harness.TypeCommand(QString::fromLatin1(c.code));
    ASSERT_NE(Boundary(), nullptr);
    Points({"2,2", "12,2", "12,7"});
    if (c.penUp) {
      ASSERT_TRUE(m_harness.SendMenuId(CommandIds::kPU));
    } else {
      // The second point here repeats the start, which ends the command without Enter. The fourth
      // piece already reaches 2,2, so closing must not add a fifth of no length.
      Points({"2,7", "2,2"});
    }
    m_harness.ProcessEvents();
    EXPECT_EQ(Running(), nullptr);
    ASSERT_EQ(m_harness.ObjectCount(), 1) << "only the area: the boundary is its own";
    CBoundedAreaObject* area = LastArea();
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->Boundary().Objects().GetSize(), c.pieces) << "no extra closing piece";
    EXPECT_EQ(area->Boundary().GetLoopCount(), 1);
    EXPECT_NEAR(area->GetArea(), c.area, 1e-9);
    EXPECT_EQ(Level(), level + 1);
    // The type code makes the static_cast valid. Hatch and fill expect different colours, index 5
    // and index 3, so a mix-up of the two settings would show.
    if (area->GetTypeCode() == EntityType::kHatch) {
      auto* hatch = static_cast<CHatch*>(area);
      EXPECT_EQ(hatch->GetScaleY(), 2.0) << "the y scale is the x scale setting";
      EXPECT_FALSE(hatch->GetSegments().empty()) << "lines made before it is added";
      EXPECT_EQ(hatch->GetColor(), ColorIndexToRGB(5));
    } else {
      EXPECT_EQ(area->GetColor(), ColorIndexToRGB(3));
    }
    m_harness.TypeCommand(QStringLiteral("OO"));
    EXPECT_EQ(Level(), level);
    // Undo marks the area as erased but leaves it in the list, so index 0 can still be read.
    EXPECT_TRUE(m_harness.Objects().GetAt(0)->IsErased());
  }
  EXPECT_TRUE(m_boxes.Shown().empty());
}

TEST_F(BoundaryCommandsTest, BackspaceSpaceAndOOTakeBackTheLastPieces) {
  m_harness.TypeCommand(QStringLiteral("BF"));
  // Each point after the first adds one piece, so four points give three. The last two pieces lead
  // away from the rectangle and have to go before it can be closed.
  Points({"2,2", "12,2", "15,14", "16,14"});
  ASSERT_NE(Boundary(), nullptr);
  ASSERT_EQ(Boundary()->GetBoundary().GetSize(), 3);
  m_harness.PressKey(Qt::Key_Backspace);
  EXPECT_EQ(Boundary()->GetBoundary().GetSize(), 2);
  m_harness.Type(QStringLiteral(" "));
  EXPECT_EQ(Boundary()->GetBoundary().GetSize(), 1) << "a space right after takes the next";
  // The first undo takes the last piece and the second finds the chain empty. The command must
  // still be running after both, because the points that follow are typed into it.
  m_harness.TypeCommand(QStringLiteral("OO"));
  m_harness.TypeCommand(QStringLiteral("OO"));
  EXPECT_EQ(Boundary()->GetBoundary().GetSize(), 0) << "an undo in the command never reaches the drawing";
  // The chain goes on from the start point.
  Points({"12,2", "12,7", "2,7", "2,2"});
  EXPECT_EQ(Running(), nullptr);
  ASSERT_NE(LastArea(), nullptr);
  // Only the start 2,2 outlived the undos, so the four new points give the 10 by 5 rectangle. A
  // leftover piece would change the area.
  EXPECT_NEAR(LastArea()->GetArea(), 50.0, 1e-9);
}

TEST_F(BoundaryCommandsTest, CircleAndRectangleOptionsMakeTheWholeBoundary) {
  struct Case {
    const char* option;
    // The array behind this list lives as long as the table, because the table is
    // brace-initialised in place. Copying a Case elsewhere would not extend that lifetime.
    std::initializer_list<const char*> points;
    int pieces;
    double area;
  };
  // The circle has its centre at 7,7 and passes through 9,7, so its radius is 2 and its area 4 pi,
  // about 12.57, in one piece. The rectangle from 2,2 to 6,5 is 4 by 3, so 12 in four pieces.
  const Case cases[] = {
      {"C", {"7,7", "9,7"}, 1, std::numbers::pi * 4.0},
      {"R", {"2,2", "6,5"}, 4, 12.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option);
    m_harness.Objects().DeleteAll();
    m_harness.TypeCommand(QStringLiteral("BF"));
    m_harness.Type(QString::fromLatin1(c.option));
    ASSERT_NE(Boundary(), nullptr);
    EXPECT_TRUE(Running()->GetTitle().startsWith(QStringLiteral("Boundary Fill - ")));
    Points(c.points);
    m_harness.ProcessEvents();
    EXPECT_EQ(Running(), nullptr);
    ASSERT_EQ(m_harness.ObjectCount(), 1) << "the shape itself is not added";
    EXPECT_EQ(LastArea()->Boundary().Objects().GetSize(), c.pieces);
    EXPECT_NEAR(LastArea()->GetArea(), c.area, 0.05);
  }
}

TEST_F(BoundaryCommandsTest, PickedCurvesJoinTheChainAndAnUnconnectedOneIsRefused) {
  AddLine({2, 2}, {12, 2});
  AddLine({12, 2}, {12, 10});
  // This line shares no end with the other two, which makes it the one to be refused.
  AddLine({4, 12}, {8, 12});
  m_harness.TypeCommand(QStringLiteral("BF"));
  m_harness.Type(QStringLiteral("B"));
  ASSERT_NE(Boundary(), nullptr);
  EXPECT_TRUE(Boundary()->IsPickMode());
  m_harness.Click({7, 2});
  ASSERT_EQ(Boundary()->GetBoundary().GetSize(), 1);
  EXPECT_FALSE(Boundary()->IsPickMode()) << "pick mode holds for one point";
  m_harness.Type(QStringLiteral("B"));
  m_harness.Click({6, 12});
  EXPECT_EQ(Boundary()->GetBoundary().GetSize(), 1) << "not connected: refused";
  ASSERT_EQ(m_boxes.Shown().size(), 1u);
  // A refusal leaves pick mode on, so the next click picks again without another "B". An accepted
  // pick switches it off.
  EXPECT_TRUE(Boundary()->IsPickMode());
  m_harness.Click({12, 6});
  ASSERT_EQ(Boundary()->GetBoundary().GetSize(), 2);
  // The same curve picked again leaves the boundary; once more, it is back.
  m_harness.Type(QStringLiteral("B"));
  m_harness.Click({12, 6});
  EXPECT_EQ(Boundary()->GetBoundary().GetSize(), 1);
  m_harness.Type(QStringLiteral("B"));
  m_harness.Click({12, 6});
  ASSERT_EQ(Boundary()->GetBoundary().GetSize(), 2);
  // The typed point goes on from the end of the second picked line, 12,10. Pen up then adds the
  // side from 2,10 to 2,2: four pieces around 10 by 8, so 80.
  Points({"2,10"});
  ASSERT_TRUE(m_harness.SendMenuId(CommandIds::kPU));
  m_harness.ProcessEvents();
  EXPECT_EQ(Running(), nullptr);
  // Three drawn lines and the new area.
  ASSERT_EQ(m_harness.ObjectCount(), 4);
  CBoundedAreaObject* area = LastArea();
  ASSERT_NE(area, nullptr);
  EXPECT_EQ(area->Boundary().Objects().GetSize(), 4);
  EXPECT_NEAR(area->GetArea(), 80.0, 1e-9);
  for (int i = 0; i < 3; ++i)
    EXPECT_FALSE(m_harness.Objects().GetAt(i)->IsErased()) << "picked curves are copied";
}

TEST_F(BoundaryCommandsTest, NothingClosedOrNothingEnclosedAddsNothing) {
  struct Case {
    const char* name;
    std::initializer_list<const char*> points;
    bool escape;
  };
  // One piece and its way back lie on each other and enclose nothing. The escape case has points
  // that would give a triangle of 25 on pen up, so there it is the escape alone that keeps the
  // drawing empty.
  const Case cases[] = {
      {"pen up before a point", {}, false},
      {"one piece out and back", {"2,2", "12,2"}, false},
      {"escape", {"2,2", "12,2", "12,7"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int level = Level();
    m_harness.TypeCommand(QStringLiteral("BH"));
    Points(c.points);
    if (c.escape)
      m_harness.PressEscape();
    else
      ASSERT_TRUE(m_harness.SendMenuId(CommandIds::kPU));
    m_harness.ProcessEvents();
    EXPECT_EQ(Running(), nullptr);
    EXPECT_EQ(m_harness.ObjectCount(), 0);
    EXPECT_EQ(Level(), level);
  }
}

}  // namespace boundary_commands_test
