// Bezier and curve edit: the handles beside a joint swing about it and keep their
// lengths and their sides; "BE" on two beziers that meet (reversed as needed) and on a
// complex curve, one change level each, Undo back to the stored records; the curve's
// sections never enter the drawing, and Escape or unconnected beziers change nothing.
#include "support/EditExpectations.h"
#include "support/GeometryExpectations.h"
#include "support/ProgramHarness.h"

#include "commands/CCommand.h"
#include "commands/CCommandProcessor.h"
#include "commands/edit/CBezierEditCommand.h"
#include "config/CConfiguration.h"
#include "drawing/CUndoManager.h"
#include "entities/CBezier.h"
#include "entities/CComplexCurve.h"
#include "platform/MessageBoxService.h"
#include "util/CommandIds.h"
#include "util/EntityTypeCodes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace bezier_edit_commands_test {

using Objects = std::vector<std::unique_ptr<CDrawObject>>;

// Its sign tells whether two vectors point to the same side. For vectors of lengths 2 and 3 it
// reaches -6 only when they are exactly opposed.
double Dot(CFPoint a, CFPoint b) {
  return a.x * b.x + a.y * b.y;
}

// The handles one step returns are the input of the next, so the test follows one continuous turn
// of 72 steps of 5 degrees. The cursor stays 5 from the joint, farther than either handle, so a
// handle that took its length from the cursor would show.
TEST(BezierEditHandles, HandlesSwingAboutTheJointKeepingLengthAndSideAcrossTheWholeTurn) {
  const CFPoint joint(1, 2);
  CFPoint first(-1, 2);   // length 2, behind the joint
  CFPoint second(4, 2);   // length 3, ahead
  for (int step = 1; step <= 72; ++step) {
    const double a = 0.1 + step * (2 * 3.14159265358979 / 72);
    const CFPoint cursor(joint.x + 5 * std::cos(a), joint.y + 5 * std::sin(a));
    const CFPoint before = second;
    ASSERT_TRUE(CBezierEditCommand::SwingHandles(joint, cursor, first, second));
    EXPECT_NEAR(PointDistance(joint, first), 2, 1e-12);
    EXPECT_NEAR(PointDistance(joint, second), 3, 1e-12);
    const CFPoint u1(first.x - joint.x, first.y - joint.y);
    const CFPoint u2(second.x - joint.x, second.y - joint.y);
    EXPECT_NEAR(Dot(u1, u2), -6, 1e-9) << "opposite sides of one line through the joint";
    // The copy holds the handle as the last step left it. A positive product means it turned by
    // less than 90 degrees; a jump across the joint would make it negative.
    EXPECT_GT(Dot(CFPoint(before.x - joint.x, before.y - joint.y), u2), 0) << "no flip at step " << step;
  }
  // SwingHandles changes its handle arguments in place, so a copy goes in. With the cursor on the
  // joint there is no direction to swing to: the call returns false and leaves the handle alone.
  CFPoint keep = first;
  EXPECT_FALSE(CBezierEditCommand::SwingHandles(joint, joint, keep, second));
  EXPECT_EQ(keep, first);
}

class BezierEditCommandsTest : public testing::Test {
protected:
  // The world shown has to take in every point the tests click, such as the empty spot at (15, 6)
  // and the polyline vertex at (5, -3).
  BezierEditCommandsTest() : m_boxScope(m_boxes) {
    m_harness.Set(&CConfiguration::ManualEntryMode, 1);
    m_harness.Set(&CConfiguration::AllLayerEdit, 1);
    m_harness.ShowWorld(CFRect(-2.0, -7.0, 18.0, 8.0));
  }

  // Takes over the objects and then records the drawing, so m_before and m_count describe the
  // state just before the command under test. A loop that empties the drawing has to call this
  // again in each round.
  void Add(Objects objects) {
    for (auto& object : objects)
      m_harness.Objects().Add(std::move(object));
    m_harness.Document().InvalidateExtents();
    m_before = LiveStoredRecords(m_harness.Objects());
    m_count = m_harness.ObjectCount();
  }

  int Level() { return m_harness.Document().GetUndoManager().GetLevel(); }
  CCommand* Running() { return m_harness.Processor().GetCurrentCommand(); }
  // The pointers are borrowed from the drawing and go stale at the next DeleteAll.
  std::vector<CDrawObject*> Live() {
    std::vector<CDrawObject*> live;
    for (const auto& object : m_harness.Objects())
      if (!object->IsErased())
        live.push_back(object.get());
    return live;
  }

  void ExpectUnchanged(int level) {
    EXPECT_EQ(Level(), level);
    EXPECT_EQ(m_harness.ObjectCount(), m_count) << "nothing entered the layout";
    EXPECT_EQ(LiveStoredRecords(m_harness.Objects()), m_before);
  }

  // Undoes the edit as part of the check, so it has to come after the checks that look at the new
  // objects.
  void ExpectOneLevelAndUndo(int level) {
    EXPECT_EQ(Level(), level + 1);
    m_harness.TypeCommand(QStringLiteral("OO"));
    EXPECT_EQ(Level(), level);
    EXPECT_EQ(LiveStoredRecords(m_harness.Objects()), m_before) << "one undo restores the drawing exactly";
    for (CDrawObject* object : Live())
      EXPECT_FALSE(object->IsHighlighted()) << "what Undo brings back is not left highlighted";
  }

  // m_boxes has to be declared before m_boxScope, which takes it in the constructor. Members are
  // destroyed in reverse order, so the service outlives its scope.
  tv::ScriptedMessageBoxService m_boxes;
  tv::MessageBoxServiceScope m_boxScope;
  ProgramHarness m_harness;
  QByteArray m_before;
  int m_count = 0;
};

TEST_F(BezierEditCommandsTest, TwoBeziersThatMeetGetASmoothNewTangentInOneLevel) {
  struct JoinCase {
    const char* what;
    bool firstReversed;
  };
  for (const JoinCase& c : {JoinCase{"end to start", false}, JoinCase{"start to start: the first turns", true}}) {
    SCOPED_TRACE(c.what);
    m_harness.Objects().DeleteAll();
    Objects objects;
    auto first = std::make_unique<CBezier>(CFPoint(0, 0), CFPoint(2, 2), CFPoint(4, 2), CFPoint(6, 0), 1, 0xff, 2, 0);
    // Reversed, the first bezier runs (6, 0), (4, 2), (2, 2), (0, 0), so both start at the joint.
    // The expected points are the same in both rounds, which means the command has to turn it
    // back.
    if (c.firstReversed)
      first->Reverse();
    objects.push_back(std::move(first));
    objects.push_back(std::make_unique<CBezier>(CFPoint(6, 0), CFPoint(8, -2), CFPoint(10, -2), CFPoint(12, 0), 1, 0xff, 2, 0));
    Add(std::move(objects));
    const int level = Level();
    m_harness.TypeCommand(QStringLiteral("BE"));
    ASSERT_NE(Running(), nullptr);
    EXPECT_EQ(Running()->GetPrompt(), QStringLiteral("Click on curve to edit> "));
    // (3, 1.5) is the bezier's point at parameter one half: y = (0 + 3 * 2 + 3 * 2 + 0) / 8. The
    // next click uses the matching point (9, -1.5) of the second bezier.
    m_harness.Click({3, 1.5});
    EXPECT_EQ(Running()->GetPrompt(), QStringLiteral("Click on adjacent bezier to edit > "));
    m_harness.Click({9, -1.5});
    EXPECT_EQ(Running()->GetPrompt(), QStringLiteral("Enter tangent new point location> "));
    // This move decides the result. From the joint the first handle points along (-1, 1) and the
    // cursor along (1, 4): their product is 3, the same side. Going straight to (9, 1), along (3,
    // 1), would give -2 and leave that handle on the far side.
    m_harness.MoveTo({7, 4});
    m_harness.MoveTo({9, 1});
    m_harness.Click({9, 1});
    m_harness.ProcessEvents();
    EXPECT_EQ(Running(), nullptr);
    const std::vector<CDrawObject*> live = Live();
    ASSERT_EQ(live.size(), 2u);
    // The move towards (7, 4) swung the first handle up to the cursor's side and the
    // second down; towards (9, 1) each keeps the side nearer where it was.
    const double d = 2 * std::sqrt(2.0) / std::sqrt(10.0);
    // Each handle keeps its length 2 * sqrt(2), now laid along (3, 1) / sqrt(10). With d about
    // 0.894, ahead is near (8.683, 0.894) and behind near (3.317, -0.894).
    const CFPoint behind(6 - 3 * d, -1 * d);
    const CFPoint ahead(6 + 3 * d, 1 * d);
    ExpectNearPoints(ObjectVertices(*live[0]), std::vector<CFPoint>{{0, 0}, {2, 2}, ahead, {6, 0}}, 1e-9);
    ExpectNearPoints(ObjectVertices(*live[1]), std::vector<CFPoint>{{6, 0}, behind, {10, -2}, {12, 0}}, 1e-9);
    for (CDrawObject* object : live) {
      EXPECT_EQ(object->GetLayer(), 1);
      EXPECT_EQ(object->GetColor(), COLORREF(0xff));
      EXPECT_FALSE(object->IsHighlighted());
    }
    ExpectOneLevelAndUndo(level);
  }
}

TEST_F(BezierEditCommandsTest, BeziersThatDoNotMeetAndEscapeLeaveTheDrawing) {
  Objects objects;
  objects.push_back(std::make_unique<CBezier>(CFPoint(0, 0), CFPoint(2, 2), CFPoint(4, 2), CFPoint(6, 0), 0, 0, 0, 0));
  // Starts at (7, 0), a gap of 1 from the end of the other bezier at (6, 0).
  objects.push_back(std::make_unique<CBezier>(CFPoint(7, 0), CFPoint(8, -2), CFPoint(10, -2), CFPoint(12, 0), 0, 0, 0, 0));
  Add(std::move(objects));
  const int level = Level();
  m_harness.TypeCommand(QStringLiteral("BE"));
  m_harness.Click({3, 1.5});
  m_harness.Click({9.5, -1.5});
  m_harness.ProcessEvents();
  EXPECT_EQ(Running(), nullptr);
  ASSERT_EQ(m_boxes.Shown().size(), 1u);
  EXPECT_EQ(m_boxes.Shown()[0].text, QStringLiteral("Could not find connected beziers."));
  for (CDrawObject* object : Live())
    EXPECT_FALSE(object->IsHighlighted());
  ExpectUnchanged(level);

  m_harness.TypeCommand(QStringLiteral("BE"));
  m_harness.Click({15, 6});  // nothing there: asked again
  ASSERT_NE(Running(), nullptr);
  EXPECT_EQ(Running()->GetStep(), 0);
  // Escape comes with one bezier picked and the second still to be chosen. The level read at the
  // top still serves, because neither attempt may add one.
  m_harness.Click({3, 1.5});
  m_harness.PressEscape();
  EXPECT_EQ(Running(), nullptr);
  ExpectUnchanged(level);
}

std::unique_ptr<CComplexCurve> Curve() {
  return std::make_unique<CComplexCurve>(std::vector<CFPoint>{{0, 0}, {4, 4}, {8, 0}, {12, 4}, {16, 0}}, 3, 0xff00, 1, 0);
}

TEST_F(BezierEditCommandsTest, CurveEditTurnsTheTangentAtTheNearestJointAndKeepsTheSectionsOutOfTheDrawing) {
  for (const bool throughBE : {false, true}) {
    SCOPED_TRACE(throughBE ? "picked in BE" : "UE");
    m_harness.Objects().DeleteAll();
    Objects objects;
    objects.push_back(Curve());
    Add(std::move(objects));
    const int level = Level();
    if (throughBE)
      m_harness.TypeCommand(QStringLiteral("BE"));
    else
      ASSERT_TRUE(m_harness.SendMenuId(CommandIds::kCurveEdit));
    ASSERT_NE(Running(), nullptr);
    // Near the vertex (8, 0): the joint between the second and the third section.
    CFPoint near;
    // Only the output is wanted here: the curve's own point nearest to (7, 0.4), so that the click
    // hits the curve close to (8, 0) and well away from (4, 4).
    Live()[0]->DistanceToPoint({7.0, 0.4}, near);
    m_harness.Click(near);
    ASSERT_NE(Running(), nullptr);
    EXPECT_EQ(Running()->GetPrompt(), QStringLiteral("Enter tangent new point location> "));
    EXPECT_EQ(m_harness.ObjectCount(), m_count) << "the sections stay out of the layout";
    m_harness.MoveTo({9, 3});
    m_harness.Click({10, 3});
    m_harness.ProcessEvents();
    EXPECT_EQ(Running(), nullptr);
    const std::vector<CDrawObject*> live = Live();
    ASSERT_EQ(live.size(), 1u);
    auto* curve = dynamic_cast<CComplexCurve*>(live[0]);
    ASSERT_NE(curve, nullptr);
    ASSERT_EQ(curve->GetVertexCount(), 5);
    EXPECT_EQ(curve->Vertex(2), CFPoint(8, 0)) << "the joint stays";
    EXPECT_EQ(curve->GetLayer(), 3);
    // The sections of the new curve meet at the joint with handles on one line towards (10, 3).
    CDrawObjectArray sections;
    curve->Explode(sections);
    ASSERT_EQ(sections.GetSize(), 4);
    // Vertex 2 of the curve lies between sections 1 and 2, so the handles beside it are the second
    // control point of section 1 and the first control point of section 2.
    const CFPoint in = sections.GetAt(1)->Vertex(2);
    const CFPoint out = sections.GetAt(2)->Vertex(1);
    const CFPoint joint(8, 0);
    // Cross product with (2, 3), the way from the joint to the click at (10, 3). It is zero on
    // either side of the joint, so the sign of the dot product below has to settle the sides.
    const double cross = (in.x - joint.x) * 3 - (in.y - joint.y) * 2;
    EXPECT_NEAR(cross, 0, 1e-9) << "the incoming handle lies on the line to the cursor";
    EXPECT_NEAR((out.x - joint.x) * 3 - (out.y - joint.y) * 2, 0, 1e-9);
    EXPECT_LT((in.x - joint.x) * (out.x - joint.x) + (in.y - joint.y) * (out.y - joint.y), 0);
    // The sections away from the joint are those of the curve before.
    CDrawObjectArray original;
    // The temporary curve is gone after this statement, while its sections are still read below.
    Curve()->Explode(original);
    ASSERT_EQ(original.GetSize(), 4);
    ExpectNearPoints(ObjectVertices(*sections.GetAt(0)), ObjectVertices(*original.GetAt(0)), 1e-9);
    ExpectNearPoints(ObjectVertices(*sections.GetAt(3)), ObjectVertices(*original.GetAt(3)), 1e-9);
    ExpectOneLevelAndUndo(level);
  }
}

TEST_F(BezierEditCommandsTest, EscapeInCurveEditAndAPolylineLeaveTheCurveAsItWas) {
  Objects objects;
  objects.push_back(Curve());
  auto polyline = std::make_unique<CComplexCurve>(std::vector<CFPoint>{{0, -5}, {5, -3}, {10, -5}}, 0, 0, 0, 0);
  polyline->SetCurveType(CComplexCurve::kBulgePolyline);
  objects.push_back(std::move(polyline));
  Add(std::move(objects));
  const int level = Level();
  ASSERT_TRUE(m_harness.SendMenuId(CommandIds::kCurveEdit));
  m_harness.Click({5, -3});
  ASSERT_NE(Running(), nullptr);
  EXPECT_EQ(Running()->GetStep(), 0) << "a polyline is refused and the pick asked again";
  CFPoint near;
  // Index 0 is the fitted curve, since it was added before the polyline.
  Live()[0]->DistanceToPoint({7.0, 0.4}, near);
  m_harness.Click(near);
  // The joint is picked and the cursor has moved on when Escape arrives, so a half-done edit must
  // leave no trace.
  m_harness.MoveTo({9, 3});
  m_harness.PressEscape();
  EXPECT_EQ(Running(), nullptr);
  ExpectUnchanged(level);
}

}  // namespace bezier_edit_commands_test
