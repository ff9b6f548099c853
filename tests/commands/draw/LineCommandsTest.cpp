// The line commands driven through the program harness: clicks and typed
// points chain segments with the current properties, each segment is one
// undo level, "L1" ends after one segment, equal points make no line, and the
// hidden codes reach the chain by id.
#include "support/ProgramHarness.h"

#include "app/ui/CVantroView.h"
#include "commands/CCommandProcessor.h"
#include "commands/CommandTable.h"
#include "commands/draw/LineCommands.h"
#include "drawing/CUndoManager.h"
#include "entities/CArc.h"
#include "entities/CLine.h"
#include "geometry/CFRect.h"
#include "geometry/Point3D.h"
#include "util/CommandIds.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Stands in for the like-bearing pick: types a picked line's angle and length
// back into the command below and ends.
class CFakeBearingPick : public CCommand {
  // Declares the run-time class that RUNTIME_CLASS hands to RegisterCommand further down; it needs
  // the matching IMPLEMENT_SERIAL below.
  DECLARE_SERIAL(CFakeBearingPick)

public:
  // Transparent, so it runs over the line command instead of ending it; the chain and its last
  // point must outlive the pick.
  bool IsTransparent() const override { return true; }
  // While Start runs, the processor's current command is still the one underneath, which is how
  // the pick finds its receiver. The angle goes first and the length second, and the receiver
  // tells them apart by that order alone. The true result means the command is finished at once,
  // so the line command is on top again when the test looks.
  bool Start() override {
    CCommand* below = GetProcessor()->GetCurrentCommand();
    below->OnTextInput(QStringLiteral("45.0000000000000000"));
    below->OnTextInput(QStringLiteral("12.50000"));
    return 1;
  }
};

}  // namespace

// Stands at global scope, between the two unnamed namespace blocks, and completes the
// DECLARE_SERIAL in the class.
IMPLEMENT_SERIAL(CFakeBearingPick, CCommand, 1, ClassCategory::plain);

namespace {

// A click goes through a pixel, so its world point is slightly off the one asked for. Typed points
// that continue from a click inherit that offset and need the same tolerance.
constexpr double kClickTolerance = 0.01;

// Googletest builds a new fixture for each test, so object indexes start at 0 and the first
// segment gets undo level 1.
class LineCommandsTest : public testing::Test {
protected:
  // Fixes the settings the expected values rest on: angles run counter-clockwise from a base of 0,
  // so 45 degrees points up and to the right. The colour, width and line type are set here so that
  // the chain test can find them again on its segments.
  LineCommandsTest() {
    m_harness.Set(&CConfiguration::Unit, 1);
    m_harness.Set(&CConfiguration::UnitScale, 1.0);
    m_harness.Set(&CConfiguration::ManualEntryMode, 1);
    m_harness.Set(&CConfiguration::AngleDirectionCCW, 1);
    m_harness.Set(&CConfiguration::BearingBaseAngle, 0.0);
    m_harness.Set(&CConfiguration::LineColor, COLORREF(0x0000ff));
    m_harness.Set(&CConfiguration::LineWidth, 3);
    m_harness.Set(&CConfiguration::LineType, 2);
  }

  // Null both when no command runs and when the current one is not a line command, so tests assert
  // it before they use the result.
  CLineCommand* Running() { return dynamic_cast<CLineCommand*>(m_harness.Processor().GetCurrentCommand()); }
  // The index counts erased objects too: an undone segment keeps its place. Null if the object
  // there is not a line.
  CLine* LineAt(int index) { return dynamic_cast<CLine*>(m_harness.Objects().GetAt(index)); }
  // Undo marks a segment as erased and leaves it in the list, so the length of the list does not
  // show what undo took back.
  int LiveCount() {
    int count = 0;
    for (const auto& object : m_harness.Objects())
      count += CCommand::IsLiveObject(object.get()) ? 1 : 0;
    return count;
  }
  // The direction counts: vertex 0 must be the start and vertex 1 the end. The ASSERT leaves only
  // this helper, and the calling test goes on after it.
  void ExpectLine(int index, const CFPoint& from, const CFPoint& to, double tolerance) {
    SCOPED_TRACE(index);
    CLine* line = LineAt(index);
    ASSERT_NE(line, nullptr);
    CFPoint a = line->Vertex(0);
    CFPoint b = line->Vertex(1);
    EXPECT_NEAR(a.x, from.x, tolerance);
    EXPECT_NEAR(a.y, from.y, tolerance);
    EXPECT_NEAR(b.x, to.x, tolerance);
    EXPECT_NEAR(b.y, to.y, tolerance);
  }

  ProgramHarness m_harness;
};

TEST_F(LineCommandsTest, ClicksAndATypedPointChainSegmentsEachOneUndoLevel) {
  const int layer = GetConfiguration()->CurrentLayer;
  m_harness.TypeCommand(QStringLiteral("LI"));
  ASSERT_NE(Running(), nullptr);
  EXPECT_EQ(Running()->GetTitle(), QStringLiteral("Line"));
  EXPECT_EQ(Running()->GetPrompt(), QStringLiteral("Enter first point> "));
  m_harness.Click({1.0, 1.0});
  EXPECT_EQ(Running()->GetPrompt(), QStringLiteral("Enter end point> "));
  m_harness.Click({5.0, 1.0});
  m_harness.Click({5.0, 4.0});
  // "@d<a" starts at the last point whatever the entry mode.
  m_harness.Type(QStringLiteral("@10<45\r"));
  m_harness.ProcessEvents();
  // A typed point is the base of the next one, as a click is.
  m_harness.Set(&CConfiguration::ManualEntryMode, 0);
  // 3 units at 0 degrees from the end of the segment before: only x grows, from 5 + leg to 8 +
  // leg.
  m_harness.Type(QStringLiteral("3<0\r"));
  m_harness.ProcessEvents();
  ASSERT_NE(Running(), nullptr);
  m_harness.PressEscape();
  EXPECT_EQ(Running(), nullptr);

  ASSERT_EQ(m_harness.ObjectCount(), 4);
  ExpectLine(0, {1.0, 1.0}, {5.0, 1.0}, kClickTolerance);
  ExpectLine(1, {5.0, 1.0}, {5.0, 4.0}, kClickTolerance);
  // 10 units at 45 degrees give 10 / sqrt(2), about 7.071, on each axis, so the third segment ends
  // near (12.071, 11.071).
  const double leg = 10.0 / std::sqrt(2.0);
  ExpectLine(2, {5.0, 4.0}, {5.0 + leg, 4.0 + leg}, kClickTolerance);
  ExpectLine(3, {5.0 + leg, 4.0 + leg}, {8.0 + leg, 4.0 + leg}, kClickTolerance);
  for (int index = 0; index < 4; ++index) {
    SCOPED_TRACE(index);
    EXPECT_EQ(LineAt(index)->GetLayer(), layer);
    EXPECT_EQ(LineAt(index)->GetColor(), COLORREF(0x0000ff));
    EXPECT_EQ(LineAt(index)->GetWidth(), 3);
    EXPECT_EQ(LineAt(index)->GetLineType(), 2);
    EXPECT_EQ(LineAt(index)->GetUndoLevel(), index + 1);
  }
}

TEST_F(LineCommandsTest, UndoAndRedoTakeBackSegmentsDuringAndAfterTheCommand) {
  // Four clicks give three segments on levels 1 to 3. The first undo takes the third, the one
  // after Escape the second, and redo brings the second back.
  m_harness.TypeCommand(QStringLiteral("LI"));
  m_harness.Click({1.0, 1.0});
  m_harness.Click({5.0, 1.0});
  m_harness.Click({5.0, 4.0});
  m_harness.Click({1.0, 4.0});
  ASSERT_EQ(LiveCount(), 3);
  // Undo runs over the line command, which goes on from its last point.
  m_harness.TypeCommand(QStringLiteral("OO"));
  EXPECT_NE(Running(), nullptr);
  EXPECT_EQ(LiveCount(), 2);
  EXPECT_TRUE(LineAt(2)->IsErased());
  m_harness.PressEscape();
  m_harness.TypeCommand(QStringLiteral("OO"));
  EXPECT_EQ(LiveCount(), 1);
  EXPECT_TRUE(m_harness.IsModified());
  m_harness.TypeCommand(QStringLiteral("UU"));
  EXPECT_EQ(LiveCount(), 2);
  EXPECT_FALSE(LineAt(1)->IsErased());
  // Undo with nothing left to take back changes nothing.
  for (int i = 0; i < 4; ++i)
    m_harness.TypeCommand(QStringLiteral("OO"));
  // Two segments were live before the four undos, so the last two found nothing, and the level
  // stops at 0.
  EXPECT_EQ(LiveCount(), 0);
  EXPECT_EQ(m_harness.Document().GetUndoManager().GetLevel(), 0);
}

TEST_F(LineCommandsTest, EnterOnAnEmptyLineEntersTheCursorPoint) {
  m_harness.TypeCommand(QStringLiteral("LI"));
  m_harness.Click({1.0, 1.0});
  m_harness.MoveTo({4.0, 5.0});
  m_harness.PressKey(Qt::Key_Return);
  m_harness.ProcessEvents();
  ASSERT_EQ(m_harness.ObjectCount(), 1);
  // Enter takes the world point of the pixel under the cursor, not exactly (4, 5). Comparing with
  // PixelPoint removes that rounding and allows the tight tolerance.
  ExpectLine(0, {1.0, 1.0}, m_harness.PixelPoint({4.0, 5.0}), 1e-9);
  // A second Enter at the same place makes no zero-length line; the command goes on.
  m_harness.PressKey(Qt::Key_Return);
  m_harness.ProcessEvents();
  EXPECT_EQ(m_harness.ObjectCount(), 1);
  EXPECT_NE(Running(), nullptr);
}

TEST_F(LineCommandsTest, LikeBearingPickBecomesAPolarEntryFromTheLastPoint) {
  // Must be registered before "=" is typed, since that entry makes the line command start the code
  // ".=B".
  m_harness.RegisterCommand(QStringLiteral(".=B"), 34496, RUNTIME_CLASS(CFakeBearingPick));
  m_harness.TypeCommand(QStringLiteral("LI"));
  m_harness.Click({1.0, 1.0});
  m_harness.Type(QStringLiteral("=\r"));
  m_harness.ProcessEvents();
  ASSERT_NE(Running(), nullptr);
  // The pick sent the angle first, but the entry shows the length first, and both numbers come out
  // shortened.
  EXPECT_EQ(m_harness.Processor().GetInputText(), QStringLiteral("12.5 ` 45.0\u00B0"));
  EXPECT_EQ(Running()->GetOptionLine(), QStringLiteral("[RET]=accept.Polar.Entry"));
  // The mode is switched to 0 while the entry waits, so that it is measured from the last point;
  // the user's mode was 1.
  EXPECT_EQ(GetConfiguration()->ManualEntryMode, 0);
  m_harness.PressKey(Qt::Key_Return);
  m_harness.ProcessEvents();
  ASSERT_EQ(m_harness.ObjectCount(), 1);
  // 12.5 / sqrt(2) is about 8.839, so the segment from (1, 1) ends near (9.839, 9.839).
  const double leg = 12.5 / std::sqrt(2.0);
  ExpectLine(0, {1.0, 1.0}, {1.0 + leg, 1.0 + leg}, kClickTolerance);
  // The entry mode the user had comes back with the point, and on Escape.
  EXPECT_EQ(GetConfiguration()->ManualEntryMode, 1);
  m_harness.Type(QStringLiteral("=\r"));
  m_harness.ProcessEvents();
  m_harness.PressEscape();
  EXPECT_EQ(GetConfiguration()->ManualEntryMode, 1);
}

TEST_F(LineCommandsTest, ATrackingPointMovesTheStartOfTheNextSegment) {
  m_harness.TypeCommand(QStringLiteral("LI"));
  m_harness.Click({1.0, 1.0});
  // Replaces the clicked start (1, 1) as the base, so the segment runs level at y = 3.
  Running()->SetTrackingPoint(0, {2.0, 3.0});
  m_harness.Click({6.0, 3.0});
  ASSERT_EQ(m_harness.ObjectCount(), 1);
  ExpectLine(0, {2.0, 3.0}, {6.0, 3.0}, kClickTolerance);
}

// The band is an exclusive-or image that is erased by drawing it again. If a repaint has already
// wiped it, that second drawing would leave a band behind instead of removing one.
TEST_F(LineCommandsTest, ARepaintUnderTheRubberBandLeavesNoGhost) {
  m_harness.TypeCommand(QStringLiteral("LI"));
  m_harness.Click({1.0, 1.0});
  m_harness.MoveTo({4.0, 3.0});
  // A whole repaint and a repaint of an area under the band, each followed by moves.
  m_harness.View().InvalidateDrawing();
  m_harness.ProcessEvents();
  m_harness.MoveTo({5.0, 5.0});
  // The band now runs from (1, 1) to about (5, 5), so this square wipes only its middle part while
  // both ends stay on the picture.
  m_harness.View().RedrawWorldRect(CFRect(2.0, 2.0, 4.0, 4.0));
  m_harness.MoveTo({6.0, 2.0});
  m_harness.PressEscape();
  // A deep copy is needed, because the repaint below draws into the same backing image and the
  // comparison would otherwise be of the image with itself.
  const QImage after = m_harness.View().GetBackingImage().copy();
  m_harness.View().InvalidateDrawing();
  m_harness.View().PaintNow();
  EXPECT_EQ(after, m_harness.View().GetBackingImage());
}

TEST_F(LineCommandsTest, EscapeAfterTheFirstPointLeavesNothing) {
  m_harness.TypeCommand(QStringLiteral("LI"));
  m_harness.Click({2.0, 2.0});
  m_harness.MoveTo({6.0, 3.0});
  m_harness.PressEscape();
  EXPECT_EQ(Running(), nullptr);
  EXPECT_EQ(m_harness.ObjectCount(), 0);
  EXPECT_FALSE(m_harness.IsModified());
}

TEST_F(LineCommandsTest, SingleLineEndsAfterOneSegmentWithOrWithoutALine) {
  m_harness.TypeCommand(QStringLiteral("L1"));
  ASSERT_NE(Running(), nullptr);
  EXPECT_EQ(Running()->GetTitle(), QStringLiteral("Single Line"));
  m_harness.Click({1.0, 1.0});
  m_harness.Click({4.0, 5.0});
  EXPECT_EQ(Running(), nullptr);
  ASSERT_EQ(m_harness.ObjectCount(), 1);
  ExpectLine(0, {1.0, 1.0}, {4.0, 5.0}, kClickTolerance);

  // The second click on the first point ends the command without a line.
  m_harness.TypeCommand(QStringLiteral("L1"));
  m_harness.Click({3.0, 3.0});
  m_harness.Click({3.0, 3.0});
  EXPECT_EQ(Running(), nullptr);
  EXPECT_EQ(m_harness.ObjectCount(), 1);
}

TEST_F(LineCommandsTest, EqualPointsMakeALineOnlyWhenZeroLengthLinesAreAllowed) {
  for (const int allowed : {0, 1}) {
    SCOPED_TRACE(allowed);
    m_harness.Set(&CConfiguration::AllowZeroLengthLines, allowed);
    // The drawing is not emptied between the passes, so counts and indexes are taken relative to
    // this.
    const int before = m_harness.ObjectCount();
    m_harness.TypeCommand(QStringLiteral("LI"));
    m_harness.Click({3.0, 3.0});
    m_harness.Click({3.0, 3.0});
    ASSERT_NE(Running(), nullptr);
    m_harness.Click({6.0, 3.0});
    m_harness.PressEscape();
    // With 0, only the line to (6, 3) is added; with 1, the zero-length line comes first and
    // pushes that line one index further.
    ASSERT_EQ(m_harness.ObjectCount(), before + 1 + allowed);
    ExpectLine(before + allowed, {3.0, 3.0}, {6.0, 3.0}, kClickTolerance);
  }
}

TEST_F(LineCommandsTest, HiddenCodesStartTheChainById) {
  // Both ids must give the chaining command: three clicks make two segments and the command goes
  // on, unlike "L1".
  for (const quint32 id : {CommandIds::kDotL0, CommandIds::kDotL1}) {
    SCOPED_TRACE(id);
    const int before = m_harness.ObjectCount();
    ASSERT_TRUE(m_harness.SendMenuId(id));
    m_harness.ProcessEvents();
    ASSERT_NE(Running(), nullptr);
    EXPECT_EQ(Running()->GetTitle(), QStringLiteral("Line"));
    m_harness.Click({1.0, 2.0});
    m_harness.Click({3.0, 2.0});
    m_harness.Click({3.0, 6.0});
    EXPECT_NE(Running(), nullptr);
    m_harness.PressEscape();
    EXPECT_EQ(m_harness.ObjectCount(), before + 2);
  }
}

TEST_F(LineCommandsTest, ANonZeroElevationIsKeptOnItsVertex) {
  m_harness.TypeCommand(QStringLiteral("LI"));
  ASSERT_NE(Running(), nullptr);
  // The points are handed straight to the command, because the harness clicks carry no elevation.
  Running()->OnPoint3D(Point3D{1.0, 1.0, 0.0});
  Running()->OnPoint3D(Point3D{4.0, 1.0, 7.5});
  m_harness.PressEscape();
  ASSERT_EQ(m_harness.ObjectCount(), 1);
  Point3D start;
  Point3D end;
  LineAt(0)->Get3DVertex(start, 0);
  LineAt(0)->Get3DVertex(end, 1);
  EXPECT_DOUBLE_EQ(start.z, 0.0);
  EXPECT_DOUBLE_EQ(end.z, 7.5);
}

TEST_F(LineCommandsTest, OptionLineShowsDistanceAndAngleOfTheBand) {
  m_harness.TypeCommand(QStringLiteral("LI"));
  ASSERT_NE(Running(), nullptr);
  EXPECT_EQ(Running()->GetOptionLine(), QString());
  Running()->OnPoint3D(Point3D{1.0, 1.0, 0.0});
  // Along the x axis, and a hair below a full turn, the angle reads 0.
  for (const CFPoint cursor : {CFPoint(4.0, 1.0), CFPoint(4.0, 1.0 - 3.0 * 1e-4)}) {
    // Called directly, since a trip through pixels could lose the tiny offset. The second cursor
    // lies 0.0003 below the start over a length of 3, about 359.994 degrees, which must read as 0
    // and not as 360.
    Running()->OnMouseMove(0, cursor);
    const QString line = Running()->GetOptionLine();
    EXPECT_TRUE(line.startsWith(QStringLiteral(" -- D: "))) << line.toStdString();
    EXPECT_TRUE(line.contains(QStringLiteral("A: 0"))) << line.toStdString();
  }
  m_harness.PressEscape();
}

TEST_F(LineCommandsTest, FilletModeRoundsEveryCornerAndCommitsThePendingSegmentAtEscape) {
  m_harness.Set(&CConfiguration::AutoFillet, 1);
  m_harness.Set(&CConfiguration::FilletRadius, 1.0);
  m_harness.TypeCommand(QStringLiteral("LI"));
  ASSERT_NE(Running(), nullptr);
  EXPECT_EQ(Running()->GetPrompt(), QStringLiteral("Enter start point> "));
  EXPECT_EQ(Running()->GetOptionLine(), QStringLiteral("Filleted"));
  Running()->OnPoint3D(Point3D{2.0, 2.0, 0.0});
  Running()->OnPoint3D(Point3D{12.0, 2.0, 5.0});
  EXPECT_EQ(Running()->GetPrompt(), QStringLiteral("Enter next point - _<ESC>.when.finished > "));
  // The first segment is held back, because its end depends on the corner that the next point may
  // form.
  EXPECT_EQ(m_harness.ObjectCount(), 0);
  Running()->OnPoint3D(Point3D{12.0, 12.0, 0.0});
  // The third point settles the corner at (12, 2): with radius 1 the first line is cut to (11, 2)
  // and the arc about (11, 3) leads to (12, 3). The second segment now waits in its turn.
  ASSERT_EQ(m_harness.ObjectCount(), 2);
  m_harness.PressEscape();
  EXPECT_EQ(Running(), nullptr);

  ASSERT_EQ(m_harness.ObjectCount(), 3);
  ExpectLine(0, {2.0, 2.0}, {11.0, 2.0}, 1e-9);
  ExpectLine(2, {12.0, 3.0}, {12.0, 12.0}, 1e-9);
  // The z of a fillet-mode point is dropped.
  Point3D corner;
  LineAt(0)->Get3DVertex(corner, 1);
  EXPECT_DOUBLE_EQ(corner.z, 0.0);
  auto* arc = dynamic_cast<CArc*>(m_harness.Objects().GetAt(1));
  ASSERT_NE(arc, nullptr);
  CFPoint center;
  arc->GetCenter(center);
  EXPECT_NEAR(center.x, 11.0, 1e-9);
  EXPECT_NEAR(center.y, 3.0, 1e-9);
  EXPECT_NEAR(arc->GetRadius(), 1.0, 1e-9);
  // Three objects but two levels: the first line and its arc go in together, and the last segment
  // follows at Escape.
  EXPECT_EQ(m_harness.Document().GetUndoManager().GetLevel(), 2);
}

TEST_F(LineCommandsTest, FilletModeWithTwoPointsDrawsOneLineAndSingleLineNeverFillets) {
  m_harness.Set(&CConfiguration::AutoFillet, 1);
  m_harness.Set(&CConfiguration::FilletRadius, 1.0);
  m_harness.TypeCommand(QStringLiteral("LI"));
  m_harness.Click({2.0, 2.0});
  m_harness.MoveTo({6.0, 4.0});
  m_harness.Click({6.0, 2.0});
  m_harness.MoveTo({6.0, 8.0});
  m_harness.PressEscape();
  // With two points there is no corner to round, so Escape commits the waiting segment at its full
  // length.
  ASSERT_EQ(m_harness.ObjectCount(), 1);
  ExpectLine(0, {2.0, 2.0}, {6.0, 2.0}, kClickTolerance);

  m_harness.TypeCommand(QStringLiteral("L1"));
  ASSERT_NE(Running(), nullptr);
  // The empty option line, in place of "Filleted", shows that "L1" ignores the fillet setting, so
  // its segment goes in with the second click.
  EXPECT_EQ(Running()->GetOptionLine(), QString());
  m_harness.Click({1.0, 5.0});
  m_harness.Click({3.0, 5.0});
  EXPECT_EQ(Running(), nullptr);
  ASSERT_EQ(m_harness.ObjectCount(), 2);
  ExpectLine(1, {1.0, 5.0}, {3.0, 5.0}, kClickTolerance);
}

}  // namespace
