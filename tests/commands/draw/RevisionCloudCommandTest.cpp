// The revision cloud driven through the program harness: clicked and dragged
// paths and clouds around a rectangle or a circle give one polyline of scallops
// (chords between the minimum and maximum, closed, bulging outward on a
// clockwise path) in one undo level; Escape before the cloud has begun, or with
// no arc laid, adds nothing; a minimum of zero or less is refused; settings a
// shape cloud changes come back at the end. The scallop construction by tables.
#include "support/ProgramHarness.h"

#include "config/FakeConfigServices.h"

#include "commands/CCommandProcessor.h"
#include "commands/draw/CRevisionCloudCommand.h"
#include "commands/draw/CRevisionCloudOptionsDlg.h"
#include "config/LengthUnits.h"
#include "drawing/CUndoManager.h"
#include "app/ui/CVantroView.h"
#include "entities/CComplexCurve.h"
#include "geometry/CFRect.h"
#include "geometry/ArcPrimitives.h"
#include "support/GeometryExpectations.h"
#include "util/CommandIds.h"
#include "platform/MessageBoxService.h"
#include "util/UtilServices.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QImage>
#include <QLineEdit>

#include <cmath>
#include <numbers>
#include <vector>

namespace revision_cloud_command_test {
namespace {

// Typed points keep 12 significant digits and so can be compared this closely.
constexpr double kTolerance = 1e-6;
// One pixel in drawing units at the harness's zoom, where 24 pixels are 0.48. Mouse points land on
// pixels, so a chord between two of them can miss its nominal length by about this much.
constexpr double kClickTolerance = 0.02;

// One harness per case: each starts from an empty drawing and undo level 0.
class Session {
public:
  // The members are built before this body runs, so the harness already exists when the settings
  // are written. A test that needs another setting changes it after this and before Start().
  Session() : servicesScope(services) {
    // The handler captures this session and appends to its warnings, so a Session must stay where
    // it was built and the handler must not outlive it.
    previousPromptLine = SetPromptLineHandler([this](const QString& text) { warnings << text; });
    harness.Set(&CConfiguration::WarningBeep, 0);
    harness.Set(&CConfiguration::WarningsSuppressed, 0);
    harness.Set(&CConfiguration::Unit, 1);
    harness.Set(&CConfiguration::UnitScale, 1.0);
    harness.Set(&CConfiguration::ManualEntryMode, 1);
    // Colour, width and line type are given distinct values here because OnlyCloud() compares the
    // finished curve with the same three numbers. Change them in both places.
    harness.Set(&CConfiguration::LineColor, COLORREF(0x00ff00));
    harness.Set(&CConfiguration::LineWidth, 2);
    harness.Set(&CConfiguration::LineType, 3);
    harness.Set(&CConfiguration::RubberBand, 1);  // the preview arcs are drawn
    // The vertex counts in the tests rest on these limits: a click chord longer than 2 is divided
    // into floor(length / 1) equal pieces, so a side of 5 gives five chords, while a chord of
    // exactly 2 stays whole.
    harness.Set(&CConfiguration::CloudMin, 1.0);
    harness.Set(&CConfiguration::CloudMax, 2.0);
    harness.Set(&CConfiguration::CloudDragMode, 0);
    harness.Set(&CConfiguration::CloudFixed, 1);
    // Shape clouds that leave this alone get 36 arcs, hence 37 vertices with the repeated start.
    harness.Set(&CConfiguration::CloudFixedSize, 36);
  }
  // Puts the earlier handler back before the members are destroyed, since the lambda writes into
  // the warnings list.
  ~Session() { SetPromptLineHandler(previousPromptLine); }

  // Null when no command is current or the current one is of another type, which is how the tests
  // see that the cloud has ended. The pointer has to be fetched afresh after input that may end
  // the command.
  CRevisionCloudCommand* Running() {
    return dynamic_cast<CRevisionCloudCommand*>(harness.Processor().GetCurrentCommand());
  }
  // A failed ASSERT here leaves Start() but not the calling test.
  void Start() {
    harness.TypeCommand(QStringLiteral("RV"));
    ASSERT_NE(Running(), nullptr);
  }
  // Goes through coordinate entry, not the mouse, so the point is not rounded to a pixel: {2.5, 2}
  // is sent as "2.5,2" and Enter. Tests that check exact vertices use this instead of Click().
  void TypePoint(const CFPoint& p) {
    harness.Type(QStringLiteral("%1,%2\r").arg(p.x, 0, 'g', 12).arg(p.y, 0, 'g', 12));
    harness.ProcessEvents();
  }
  // The only object: a bulge polyline with the current properties in the first undo level.
  CComplexCurve* OnlyCloud() {
    EXPECT_EQ(harness.ObjectCount(), 1);
    if (harness.ObjectCount() != 1)
      return nullptr;
    // Null for an object of another class. Callers check the returned pointer before they read
    // vertices.
    auto* curve = dynamic_cast<CComplexCurve*>(harness.Objects().GetAt(0));
    EXPECT_NE(curve, nullptr);
    if (!curve)
      return nullptr;
    EXPECT_TRUE(curve->IsBulgePolyline());
    EXPECT_EQ(curve->GetColor(), COLORREF(0x00ff00));
    EXPECT_EQ(curve->GetWidth(), 2);
    EXPECT_EQ(curve->GetLineType(), 3);
    EXPECT_EQ(curve->GetLayer(), GetConfiguration()->CurrentLayer);
    // The object's level and the manager's must both be 1, which shows that the whole cloud was
    // added in a single step however many clicks laid it.
    EXPECT_EQ(curve->GetUndoLevel(), 1);
    EXPECT_EQ(harness.Document().GetUndoManager().GetLevel(), 1);
    return curve;
  }

  // The order of these members matters: the services must exist before the scope that installs
  // them, and the harness comes last so that it is destroyed first, while the fake services are
  // still installed.
  FakeConfigServices services;
  FakeServicesScope servicesScope;
  PromptLineFn previousPromptLine;
  QStringList warnings;
  ProgramHarness harness;
};

// In a closed cloud the start appears twice, as first and last point, so n arcs give n + 1 points.
std::vector<CFPoint> Vertices(const CComplexCurve& curve) {
  std::vector<CFPoint> points;
  for (int i = 0; i < curve.GetVertexCount(); ++i)
    points.push_back(curve.Vertex(i));
  return points;
}

// Every scallop: its chord between the limits, the bulge given, and its middle
// farther from the centre than its chord's middle (outward).
void ExpectScallops(const CComplexCurve& curve, double shortest, double longest, double bulge,
                    const CFPoint& centre) {
  const std::vector<CFPoint> points = Vertices(curve);
  // Without this, a curve with fewer than two vertices would pass, because the loop would have
  // nothing to check.
  ASSERT_GE(points.size(), 2u);
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "scallop " << i);
    const double chord = PointDistance(points[i], points[i + 1]);
    // The slack of one pixel serves clouds drawn with the mouse; for typed points it is merely
    // generous.
    EXPECT_GE(chord, shortest - kClickTolerance);
    EXPECT_LE(chord, longest + kClickTolerance);
    // Bulge i belongs to the arc from vertex i to vertex i + 1, so the last vertex starts no arc
    // and is not asked for one.
    EXPECT_NEAR(curve.GetBulge(int(i)), bulge, kTolerance);
    CFPoint mid;
    ArcMidPointFromBulge(mid, points[i], points[i + 1], curve.GetBulge(int(i)));
    const CFPoint chordMid((points[i].x + points[i + 1].x) / 2.0, (points[i].y + points[i + 1].y) / 2.0);
    // For the chord (5,5) to (5,6), a bulge of -0.5 and the centre (7.5,7.5), the arc's middle is
    // (4.75,5.5), about 3.40 away, against 3.20 for the chord's middle. A bulge of the other sign
    // would bring it nearer and fail.
    EXPECT_GT(PointDistance(mid, centre), PointDistance(chordMid, centre));
  }
}

// Closure is judged by the last vertex repeating the first, not by a flag on the curve.
void ExpectClosed(const CComplexCurve& curve) {
  ExpectNearPoint(curve.Vertex(curve.GetVertexCount() - 1), curve.Vertex(0), kTolerance, "closing vertex");
}

TEST(RevisionCloudGeometryTest, ScallopMidPointRisesAQuarterOfTheChordOnTheBulgeSide) {
  struct Case {
    const char* name;
    CFPoint a, b;
    double bulge;
    CFPoint mid;
  };
  // The middle stands off the chord by |bulge| * chord / 2, to the left of the direction of travel
  // for a negative bulge and to the right for a positive one. A chord of 4 with -0.5 rises 1; with
  // -1 it rises 2, the radius of the half circle. The last row has no direction at all and must
  // give back the point itself.
  const std::vector<Case> cases = {
      {"shown, eastward: left is north", {0, 0}, {4, 0}, -0.5, {2, 1}},
      {"hidden, eastward: right is south", {0, 0}, {4, 0}, 0.5, {2, -1}},
      {"shown, northward: left is west", {1, 1}, {1, 5}, -0.5, {0, 3}},
      {"half circle", {0, 0}, {4, 0}, -1.0, {2, 2}},
      {"diagonal", {0, 0}, {2, 2}, -0.5, {0.5, 1.5}},
      {"no chord", {3, 3}, {3, 3}, -0.5, {3, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CFPoint mid = RevisionCloud::ScallopMidPoint(c.a, c.b, c.bulge);
    ExpectNearPoint(mid, c.mid, kTolerance);
    // Coinciding ends define no arc, so the way back from three points to a bulge is tried only
    // for real chords.
    if (!(c.a == c.b)) {
      // The arc through the three points has the bulge it was made with.
      int failed = 0;
      EXPECT_NEAR(BulgeFromArcPoints(c.a, mid, c.b, failed), c.bulge, kTolerance);
      EXPECT_EQ(failed, 0);
    }
  }
}

// Both functions return the end point of each piece without the start, and an empty list when
// nothing can be laid. EqualPieces always reaches the far end, while DragPieces may stop short of
// it.
TEST(RevisionCloudGeometryTest, PiecesOfAChordKeepBetweenTheLimitsAndRefuseAMinimumOfZeroOrLess) {
  struct Case {
    const char* name;
    bool drag;
    double to;  // along x from the origin
    double minimum, maximum;
    std::vector<double> pieces;  // x of each piece's end
  };
  // With limits 3 and 4 a length of 10 exceeds the maximum. EqualPieces makes floor(10 / 3) = 3
  // pieces of 3.33 that end at 10; DragPieces makes three of exactly 3 and leaves the last 1 for a
  // later move. The maximum decides only whether to divide: with a maximum of 2 the equal pieces
  // are still 3.33 long.
  const std::vector<Case> cases = {
      {"one chord", false, 10, 3, 12, {10}},
      {"equal pieces", false, 10, 3, 4, {10.0 / 3, 20.0 / 3, 10}},
      {"exact multiple", false, 9, 3, 4, {3, 6, 9}},
      {"shorter than the minimum", false, 2.5, 3, 4, {}},
      {"minimum zero", false, 10, 0, 4, {}},
      {"minimum negative", false, 10, -3, 4, {}},
      {"maximum below the minimum", false, 10, 3, 2, {10.0 / 3, 20.0 / 3, 10}},
      {"drag: one chord", true, 10, 3, 12, {10}},
      {"drag: pieces of the minimum, the rest waits", true, 10, 3, 4, {3, 6, 9}},
      {"drag: minimum zero", true, 10, 0, 4, {}},
      {"drag: shorter than the minimum", true, 2, 3, 4, {}},
      // At the limits one chord; just past the maximum the chord is divided.
      {"exactly the maximum", false, 12, 3, 12, {12}},
      {"just past the maximum", false, 12.000001, 3, 12, {3.00000025, 6.0000005, 9.00000075, 12.000001}},
      {"exactly the minimum", false, 3, 3, 12, {3}},
      {"drag: exactly the maximum", true, 12, 3, 12, {12}},
      {"drag: just past the maximum", true, 12.000001, 3, 12, {3, 6, 9, 12}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<CFPoint> pieces =
        c.drag ? RevisionCloud::DragPieces({0, 0}, {c.to, 0}, c.minimum, c.maximum)
               : RevisionCloud::EqualPieces({0, 0}, {c.to, 0}, c.minimum, c.maximum);
    // Must stop the test on a mismatch, since the loop below indexes the expected list by the
    // actual count.
    ASSERT_EQ(pieces.size(), c.pieces.size());
    for (size_t i = 0; i < pieces.size(); ++i)
      ExpectNearPoint(pieces[i], CFPoint(c.pieces[i], 0), kTolerance);
  }
  // A vanishing minimum ends, with a bounded number of pieces.
  EXPECT_EQ(RevisionCloud::EqualPieces({0, 0}, {10, 0}, 1e-12, 2).size(),
            size_t(RevisionCloud::kMostPiecesPerChord));
  // Uncapped, 10 / 1e-12 would ask for 1e13 pieces.
  EXPECT_EQ(RevisionCloud::DragPieces({0, 0}, {10, 0}, 1e-12, 2).size(),
            size_t(RevisionCloud::kMostPiecesPerChord));
}

TEST(RevisionCloudGeometryTest, ShapeArcCountFollowsTheFixedSizeOrThePerimeter) {
  struct Case {
    const char* name;
    double perimeter;
    bool fixed;
    int fixedSize;
    double minimum;
    int count;
  };
  // A fixed count ignores the perimeter, and a count below 8 is raised to 8 either way. Otherwise
  // the perimeter is divided by the minimum: 100 / 3 gives 33, and 10 / 3 gives 3, which becomes
  // 8.
  const std::vector<Case> cases = {
      {"fixed", 100, true, 36, 3, 36},
      {"fixed below eight", 100, true, 3, 3, 8},
      {"by the minimum", 100, false, 36, 3, 33},
      {"at least eight", 10, false, 36, 3, 8},
      {"a minimum below 0.1 counts as 1", 100, false, 36, 0.05, 100},
      {"a minimum of zero counts as 1", 100, false, 36, 0, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RevisionCloud::ShapeArcCount(c.perimeter, c.fixed, c.fixedSize, c.minimum), c.count);
  }
}

TEST(RevisionCloudCommandTest, ClickedClockwisePathClosesAtTheStartWithOutwardScallopsInOneUndoLevel) {
  Session s;
  s.Start();
  EXPECT_EQ(s.Running()->GetTitle(), QStringLiteral("Revision Cloud"));
  EXPECT_EQ(s.Running()->GetPrompt(), QStringLiteral("Enter Cloud starting point > "));
  EXPECT_EQ(s.Running()->GetOptionLine(),
            QStringLiteral("[TAB]=options -.[C]ircle  [R]ectangle  [E]llipse  (Fixed/36) --  [M]in(%1)./.Max(%2)"
                           ".arc.chord.length / Click Mode")
                .arg(DistanceToText(1.0, true), DistanceToText(2.0, true)));
  s.TypePoint({5, 5});
  EXPECT_EQ(s.Running()->GetPrompt(),
            QStringLiteral("Click mouse to create clouds, click near starting point > "));
  // Up, right, down: clockwise; a side of 5 becomes five chords of 1.
  s.TypePoint({5, 10});
  // The side of 5 is longer than the maximum of 2, so it is divided by the minimum: 5 / 1 = 5
  // pairs.
  EXPECT_EQ(s.Running()->GetPairCount(), 5);
  s.TypePoint({10, 10});
  s.TypePoint({10, 5});
  EXPECT_EQ(s.Running()->GetPairCount(), 15);
  EXPECT_EQ(s.harness.ObjectCount(), 0);  // nothing enters the drawing meanwhile
  // With 15 pairs laid, a click on the start lays the fourth side and ends the command by itself.
  // That makes 20 chords and 21 vertices.
  s.TypePoint({5, 5});
  EXPECT_EQ(s.Running(), nullptr);
  CComplexCurve* cloud = s.OnlyCloud();
  ASSERT_NE(cloud, nullptr);
  ASSERT_EQ(cloud->GetVertexCount(), 21);
  ExpectClosed(*cloud);
  // Equal lower and upper limits demand chords of exactly 1, apart from the slack; {7.5, 7.5} is
  // the middle of the square.
  ExpectScallops(*cloud, 1.0, 1.0, RevisionCloud::kShownBulge, {7.5, 7.5});

  // One undo takes the whole cloud back.
  s.harness.TypeCommand(QStringLiteral("OO"));
  // Undo marks the object as erased and leaves it in the list, so it is still found at index 0 and
  // the object count would not show the undo.
  EXPECT_TRUE(s.harness.Objects().GetAt(0)->IsErased());
}

TEST(RevisionCloudCommandTest, ClickModeLaysNothingForShortClicksAndClosesOnlyFromTheSixthPair) {
  Session s;
  s.Start();
  s.TypePoint({2, 2});
  // Too near for a chord: no arc, but the next chord starts there.
  s.TypePoint({2.5, 2});
  EXPECT_EQ(s.Running()->GetPairCount(), 0);
  // The chord runs from (2.5,2), not from the start: its length of 2 does not exceed the maximum
  // and gives one pair. Measured from (2,2) it would be 2.5 and give two.
  s.TypePoint({4.5, 2});
  EXPECT_EQ(s.Running()->GetPairCount(), 1);
  // Back at the start with fewer than six pairs: an ordinary chord, no close.
  s.TypePoint({2, 2});
  ASSERT_NE(s.Running(), nullptr);
  // The way back is 2.5 long, above the maximum, so it becomes floor(2.5 / 1) = 2 pieces of 1.25,
  // and 1 + 2 = 3 pairs.
  EXPECT_EQ(s.Running()->GetPairCount(), 3);
  // Pen up is a click at the start: still too few pairs.
  EXPECT_TRUE(s.harness.SendMenuId(CommandIds::kPU));
  s.harness.ProcessEvents();
  ASSERT_NE(s.Running(), nullptr);
  s.TypePoint({2, 8});
  // The 6 units up to (2,8) add six pairs to the three, which passes the threshold of six for
  // closing.
  EXPECT_EQ(s.Running()->GetPairCount(), 9);
  // Now pen up closes: the way back down from (2,8) takes six more pairs.
  EXPECT_TRUE(s.harness.SendMenuId(CommandIds::kPU));
  s.harness.ProcessEvents();
  EXPECT_EQ(s.Running(), nullptr);
  CComplexCurve* cloud = s.OnlyCloud();
  ASSERT_NE(cloud, nullptr);
  ExpectClosed(*cloud);
  // 9 pairs plus the 6 of the closing side make 15 arcs, hence 16 vertices.
  EXPECT_EQ(cloud->GetVertexCount(), 16);
}

TEST(RevisionCloudCommandTest, EscapeEndsABegunCloudOpenAtTheLastArcAndAddsNothingWithoutOne) {
  {
    SCOPED_TRACE("open cloud");
    Session s;
    s.Start();
    s.TypePoint({2, 2});
    s.TypePoint({6, 2});
    s.TypePoint({6.5, 2});  // no chord: the cloud still ends at the last arc
    s.harness.PressEscape();
    EXPECT_EQ(s.Running(), nullptr);
    CComplexCurve* cloud = s.OnlyCloud();
    ASSERT_NE(cloud, nullptr);
    // The length of 4 is divided into four chords of 1. The point at 6.5 must not appear, since
    // the half unit to it is below the minimum.
    const std::vector<CFPoint> expected = {{2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}};
    ExpectNearPoints(Vertices(*cloud), expected, kTolerance);
    // The path runs east, so its left side is north; the centre is put south of it to make north
    // count as outward.
    ExpectScallops(*cloud, 1.0, 1.0, RevisionCloud::kShownBulge, {4, 0});
  }
  {
    SCOPED_TRACE("no arc laid");
    Session s;
    s.Start();
    s.TypePoint({2, 2});
    s.TypePoint({2.4, 2});
    s.harness.PressEscape();
    EXPECT_EQ(s.Running(), nullptr);
    EXPECT_EQ(s.harness.ObjectCount(), 0);
    // A cancelled cloud must leave no trace at all: no object, no modified mark and no undo level
    // that would later undo nothing.
    EXPECT_FALSE(s.harness.IsModified());
    EXPECT_EQ(s.harness.Document().GetUndoManager().GetLevel(), 0);
  }
}

TEST(RevisionCloudCommandTest, DraggedPathClosesNearTheStartAndEscapeBeforeTheSecondClickAddsNothing) {
  // Goes clockwise round the square of 5 and stops at (7,5), 2 units from the start and so well
  // outside the closing distance of 0.48. The cloud is therefore still running when the path ends.
  const std::vector<CFPoint> path = {{5, 6}, {5, 8}, {5, 10}, {7, 10}, {10, 10}, {10, 7}, {10, 5}, {7, 5}};
  {
    SCOPED_TRACE("closed by coming back");
    Session s;
    s.harness.Set(&CConfiguration::CloudDragMode, 1);
    s.Start();
    s.harness.Click({5, 5});
    EXPECT_EQ(s.Running()->GetPrompt(),
              QStringLiteral("Move mouse to create clouds, end at the starting point to complete > "));
    for (const CFPoint& p : path)
      s.harness.MoveTo(p);
    ASSERT_NE(s.Running(), nullptr);
    EXPECT_EQ(s.harness.ObjectCount(), 0);
    // Within a quarter inch of the start (24 pixels, 0.48 here) the cloud closes.
    s.harness.MoveTo({5.3, 5.1});
    s.harness.ProcessEvents();
    EXPECT_EQ(s.Running(), nullptr);
    CComplexCurve* cloud = s.OnlyCloud();
    ASSERT_NE(cloud, nullptr);
    ExpectClosed(*cloud);
    // Moves longer than the maximum are cut into pieces of the minimum; the close may stretch.
    ExpectScallops(*cloud, 1.0, 2.0, RevisionCloud::kShownBulge, {7.5, 7.5});
  }
  {
    SCOPED_TRACE("escape");
    Session s;
    s.harness.Set(&CConfiguration::CloudDragMode, 1);
    s.Start();
    s.harness.Click({5, 5});
    for (const CFPoint& p : path)
      s.harness.MoveTo(p);
    // Proves that arcs had been laid, so that the empty drawing after Escape really shows them
    // being dropped. Click mode differs here and keeps what was laid.
    EXPECT_GT(s.Running()->GetShownArcCount(), 0);
    s.harness.PressEscape();
    EXPECT_EQ(s.Running(), nullptr);
    EXPECT_EQ(s.harness.ObjectCount(), 0);
    EXPECT_FALSE(s.harness.IsModified());
  }
  {
    SCOPED_TRACE("second click ends open");
    Session s;
    s.harness.Set(&CConfiguration::CloudDragMode, 1);
    s.Start();
    s.harness.Click({5, 5});
    // Four moves of one unit lay four arcs. The click that follows is at the last of these points
    // and ends the cloud without adding another, which leaves five vertices.
    for (const double y : {6.0, 7.0, 8.0, 9.0})
      s.harness.MoveTo({5, y});
    s.harness.Click({5, 9});
    EXPECT_EQ(s.Running(), nullptr);
    CComplexCurve* cloud = s.OnlyCloud();
    ASSERT_NE(cloud, nullptr);
    EXPECT_EQ(cloud->GetVertexCount(), 5);
    // The mouse position is rounded to a pixel, so the end is compared with the point of that
    // pixel and not with (5,9) itself.
    ExpectNearPoint(cloud->Vertex(4), s.harness.PixelPoint({5, 9}), kTolerance);
  }
}

// Arcs and rubber line are drawn over the picture while the command runs. The test disturbs them
// with repaints and a flip, ends the command, and then compares the picture left behind with one
// painted from scratch.
TEST(RevisionCloudCommandTest, PreviewArcsAndTheRubberLineLeaveNoGhostThroughRepaintsFlipsAndTheEnd) {
  struct Case {
    const char* name;
    bool drag;
    bool finish;  // else Escape
  };
  const std::vector<Case> cases = {
      {"drag, escaped", true, false},
      {"drag, closed", true, true},
      {"click, ended open by Escape", false, false},
      {"click, closed", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Session s;
    s.harness.Set(&CConfiguration::CloudDragMode, c.drag ? 1 : 0);
    s.Start();
    s.harness.Click({5, 5});
    s.harness.MoveTo({5, 8});
    if (!c.drag)
      s.harness.Click({5, 8});
    // A whole repaint and a repaint of an area under the arcs, each followed by moves.
    s.harness.View().InvalidateDrawing();
    s.harness.ProcessEvents();
    // The area covers x from 4 to 6 and y from 6 to 9, so it cuts through the arcs along x = 5
    // instead of holding all of them.
    s.harness.View().RedrawWorldRect(CFRect(4.0, 9.0, 6.0, 6.0));
    // Flipping right after the repaints means that the old arcs have to vanish from a freshly
    // painted picture.
    s.harness.Type(QStringLiteral("F"));
    for (const CFPoint& p : {CFPoint(8, 8), CFPoint(8, 5), CFPoint(6, 5)}) {
      s.harness.MoveTo(p);
      if (!c.drag)
        s.harness.Click(p);
    }
    if (c.finish) {
      // Near the start: dragging closes on the move, clicking on the click.
      s.harness.MoveTo({5.1, 5.1});
      if (!c.drag)
        s.harness.Click({5.1, 5.1});
    } else {
      s.harness.PressEscape();
    }
    s.harness.ProcessEvents();
    ASSERT_EQ(s.Running(), nullptr);
    // Escape in click mode ends the begun cloud open; in drag mode it cancels.
    EXPECT_EQ(s.harness.ObjectCount(), c.drag && !c.finish ? 0 : 1);
    // Only the picture is compared, without the cursor's cross.
    s.harness.View().ShowCursorMarks(false);
    // A deep copy is needed because the repaint below renews the view's own image; without it the
    // image would be compared with itself.
    const QImage after = s.harness.View().GetBackingImage().copy();
    s.harness.View().InvalidateDrawing();
    s.harness.View().PaintNow();
    // The marks are hidden again after the repaint, so that neither picture holds the cross.
    s.harness.View().ShowCursorMarks(false);
    EXPECT_EQ(after, s.harness.View().GetBackingImage());
  }
}

TEST(RevisionCloudCommandTest, FlipShowsTheOtherArcsAndLaterPairsFollow) {
  Session s;
  s.Start();
  s.TypePoint({2, 2});
  s.TypePoint({2, 5});
  s.harness.Type(QStringLiteral("F"));
  s.TypePoint({2, 8});
  s.harness.PressEscape();
  CComplexCurve* cloud = s.OnlyCloud();
  ASSERT_NE(cloud, nullptr);
  ASSERT_EQ(cloud->GetVertexCount(), 7);
  // Indexes 0 to 2 were laid before the flip and 3 to 5 after it. The same sign on the six shows
  // that F turns the arcs already laid as well as those to come.
  for (int i = 0; i < 6; ++i)
    EXPECT_NEAR(cloud->GetBulge(i), -RevisionCloud::kShownBulge, kTolerance);
}

TEST(RevisionCloudCommandTest, RectangleCloudGoesClockwiseWithEqualChordsAndPutsTheSettingsBack) {
  struct Case {
    const char* name;
    CFPoint first, second;
  };
  // Up-right and down-left corners run counter-clockwise and are turned round.
  const std::vector<Case> cases = {
      {"up-right", {2, 2}, {8, 6}},
      {"down-left", {8, 6}, {2, 2}},
      {"down-right", {2, 6}, {8, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Session s;
    // Drag mode is set to a value other than the session's, so that the check at the end can tell
    // a restored setting from one left changed by the shape.
    s.harness.Set(&CConfiguration::CloudDragMode, 1);
    s.harness.Set(&CConfiguration::CloudFixedSize, 20);
    s.Start();
    s.harness.Type(QStringLiteral("R"));
    // The shape runs inside the cloud command, which stays the current one, so Running() still
    // finds it and its title and prompt change.
    ASSERT_TRUE(s.Running()->IsShapeRunning());
    EXPECT_EQ(s.Running()->GetTitle(), QStringLiteral("Revision Cloud - Rectangle"));
    EXPECT_EQ(s.Running()->GetPrompt(), QStringLiteral("Enter first corner> "));
    s.TypePoint(c.first);
    s.TypePoint(c.second);
    EXPECT_EQ(s.Running(), nullptr);
    CComplexCurve* cloud = s.OnlyCloud();
    ASSERT_NE(cloud, nullptr);
    // A perimeter of 20 in 20 arcs: chords of 1, six and four to a side.
    ASSERT_EQ(cloud->GetVertexCount(), 21);
    ExpectClosed(*cloud);
    // The three cases describe the same rectangle with its middle at (5,4), so one centre serves
    // them all. A path left counter-clockwise would bulge inward and fail here.
    ExpectScallops(*cloud, 1.0, 1.0, RevisionCloud::kShownBulge, {5, 4});
    EXPECT_EQ(GetSettingValues()->CloudDragMode, 1);
    EXPECT_EQ(GetSettingValues()->CloudMin, 1.0);
    EXPECT_EQ(GetSettingValues()->CloudMax, 2.0);
  }
}

TEST(RevisionCloudCommandTest, CircleCloudLaysItsArcsOnTheCircleWhateverTheMinimum) {
  struct Case {
    const char* name;
    int fixed;
    double minimum;
    int arcs;
  };
  // The count is rounded down: the perimeter 2 pi 3 = 18.85 gives 18 arcs for a minimum counted as
  // 1, and 18.85 / 2 = 9.42 gives 9.
  const std::vector<Case> cases = {
      {"fixed count", 1, 1.0, 36},
      // Chords of 0.52 under a minimum of 3 still make the cloud.
      {"fixed count, chords below the minimum", 1, 3.0, 36},
      // 2 pi 3 / 1: a minimum below 0.1 counts as 1, and the setting stays.
      {"by the perimeter, tiny minimum", 0, 0.05, 18},
      {"by the perimeter", 0, 2.0, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Session s;
    s.harness.Set(&CConfiguration::CloudFixed, c.fixed);
    s.harness.Set(&CConfiguration::CloudMin, c.minimum);
    s.Start();
    // A small letter picks the option as well as a capital.
    s.harness.Type(QStringLiteral("c"));
    ASSERT_TRUE(s.Running()->IsShapeRunning());
    // The first point is the centre and the second lies on the circle, 3 away.
    s.TypePoint({10, 7});
    s.TypePoint({13, 7});
    EXPECT_EQ(s.Running(), nullptr);
    CComplexCurve* cloud = s.OnlyCloud();
    ASSERT_NE(cloud, nullptr);
    ASSERT_EQ(cloud->GetVertexCount(), c.arcs + 1);
    ExpectClosed(*cloud);
    // The chord of one of n equal parts of a circle is 2 r sin(pi / n): 0.52 for 36 arcs and 2.05
    // for 9. The latter is longer than the maximum of 2, so neither limit holds back a circle
    // cloud.
    const double chord = 2.0 * 3.0 * std::sin(std::numbers::pi / c.arcs);
    ExpectScallops(*cloud, chord, chord, RevisionCloud::kShownBulge, {10, 7});
    for (const CFPoint& p : Vertices(*cloud))
      EXPECT_NEAR(PointDistance(p, {10, 7}), 3.0, kTolerance);
    EXPECT_EQ(GetSettingValues()->CloudMin, c.minimum);
  }
}

TEST(RevisionCloudCommandTest, EllipseCloudLaysItsArcsOnTheEllipseFacingOut) {
  Session s;
  s.harness.Set(&CConfiguration::CloudFixed, 1);
  s.Start();
  s.harness.Type(QStringLiteral("E"));
  ASSERT_TRUE(s.Running()->IsShapeRunning());
  // Major axis from (6, 7) to (14, 7), the minor axis through (10, 9).
  s.TypePoint({6, 7});
  s.TypePoint({14, 7});
  s.TypePoint({10, 9});
  EXPECT_EQ(s.Running(), nullptr);
  CComplexCurve* cloud = s.OnlyCloud();
  ASSERT_NE(cloud, nullptr);
  ASSERT_EQ(cloud->GetVertexCount(), 37);
  ExpectClosed(*cloud);
  // Chords on an ellipse need not be equal, so only a loose range is asked; the bulge and its
  // outward side are still checked for each arc.
  ExpectScallops(*cloud, 0.0, 2.0, RevisionCloud::kShownBulge, {10, 7});
  for (const CFPoint& p : Vertices(*cloud)) {
    // Scaled by the half axes 4 and 2 about the centre (10,7), a point on the ellipse lies on the
    // unit circle.
    const double u = (p.x - 10.0) / 4.0;
    const double v = (p.y - 7.0) / 2.0;
    EXPECT_NEAR(u * u + v * v, 1.0, 1e-6);
  }
  EXPECT_EQ(s.harness.ObjectCount(), 1);
}

TEST(RevisionCloudCommandTest, EscapeInAShapeAddsNothing) {
  Session s;
  s.Start();
  s.harness.Type(QStringLiteral("R"));
  s.TypePoint({2, 2});
  s.harness.MoveTo({6, 6});
  s.harness.PressEscape();
  // Escape in a shape ends the whole command and does not go back to the cloud's own start prompt.
  EXPECT_EQ(s.Running(), nullptr);
  EXPECT_EQ(s.harness.ObjectCount(), 0);
  EXPECT_FALSE(s.harness.IsModified());
}

TEST(RevisionCloudCommandTest, MinimumOfZeroOrLessIsRefusedTypedOrFromTheSettings) {
  {
    SCOPED_TRACE("typed");
    Session s;
    s.Start();
    s.harness.Type(QStringLiteral("M"));
    EXPECT_EQ(s.Running()->GetPrompt(),
              QStringLiteral("Enter Minimum arc chord length (%1) > ").arg(DistanceToText(1.0, true)));
    // No options are offered while a length is being asked.
    EXPECT_TRUE(s.Running()->GetOptionLine().isEmpty());
    s.harness.Type(QStringLiteral("0\r"));
    // The refusal arrives as prompt line text, which the session's handler has collected.
    EXPECT_TRUE(s.warnings.join(QLatin1Char('\n')).contains(QStringLiteral("greater than zero")));
    EXPECT_EQ(GetSettingValues()->CloudMin, 1.0);
    // The maximum is asked next all the same; a negative one is refused too.
    EXPECT_EQ(s.Running()->GetPrompt(),
              QStringLiteral("Enter Maximum arc chord length (%1) > ").arg(DistanceToText(2.0, true)));
    s.harness.Type(QStringLiteral("-4\r"));
    EXPECT_EQ(GetSettingValues()->CloudMax, 2.0);
    // After the maximum the command returns to its start prompt, whether or not the value was
    // accepted.
    EXPECT_EQ(s.Running()->GetPrompt(), QStringLiteral("Enter Cloud starting point > "));
  }
  for (const double minimum : {0.0, -2.0}) {
    SCOPED_TRACE(minimum);
    Session s;
    // Written straight into the configuration, past the check on typed values, so the command has
    // to test the minimum itself when the start is given.
    s.harness.Set(&CConfiguration::CloudMin, minimum);
    s.Start();
    s.TypePoint({2, 2});
    // The start point is refused until a usable minimum is entered: no cloud, no endless laying.
    EXPECT_TRUE(s.warnings.join(QLatin1Char('\n')).contains(QStringLiteral("greater than zero")));
    EXPECT_EQ(s.Running()->GetPrompt(), QStringLiteral("Enter Cloud starting point > "));
    s.harness.Type(QStringLiteral("M"));
    s.harness.Type(QStringLiteral("1\r"));
    // An empty line answers the maximum prompt that follows, so the next point is taken as the
    // cloud's start.
    s.harness.Type(QStringLiteral("\r"));
    s.TypePoint({2, 2});
    s.TypePoint({2, 5});
    // The 3 units exceed the maximum and are divided into three chords of the new minimum 1, which
    // shows that the command recovered without a restart.
    EXPECT_EQ(s.Running()->GetPairCount(), 3);
    s.harness.PressEscape();
    EXPECT_EQ(s.OnlyCloud()->GetVertexCount(), 4);
  }
}

TEST(RevisionCloudCommandTest, MinimumRaisesTheMaximumAndAMaximumBelowItIsKept) {
  Session s;
  s.Start();
  s.harness.Type(QStringLiteral("M"));
  s.harness.Type(QStringLiteral("3\r"));
  EXPECT_EQ(GetSettingValues()->CloudMin, 3.0);
  // The old maximum of 2 would lie below the new minimum of 3 and is lifted to it.
  EXPECT_EQ(GetSettingValues()->CloudMax, 3.0);
  s.harness.Type(QStringLiteral("2.5\r"));
  // A maximum typed afterwards is taken as it is, even below the minimum of 3. The piece functions
  // cope with that, as their table shows.
  EXPECT_EQ(GetSettingValues()->CloudMax, 2.5);
  // "X" asks the maximum only; "D" toggles the mode.
  s.harness.Type(QStringLiteral("X"));
  EXPECT_EQ(s.Running()->GetPrompt(),
            QStringLiteral("Enter Maximum arc chord length (%1) > ").arg(DistanceToText(2.5, true)));
  s.harness.Type(QStringLiteral("6\r"));
  EXPECT_EQ(GetSettingValues()->CloudMax, 6.0);
  EXPECT_EQ(GetSettingValues()->CloudMin, 3.0);
  s.harness.Type(QStringLiteral("D"));
  EXPECT_EQ(GetSettingValues()->CloudDragMode, 1);
  EXPECT_TRUE(s.Running()->GetOptionLine().endsWith(QStringLiteral("Drag Mode")));
  s.harness.PressEscape();
  EXPECT_EQ(s.Running(), nullptr);
  EXPECT_EQ(s.harness.ObjectCount(), 0);
}

// A failed ASSERT leaves only this helper and not the calling test; the id in the message tells
// which field was missing.
void SetField(CDialogEx& dialog, int id, const QString& text) {
  auto* edit = qobject_cast<QLineEdit*>(dialog.Item(id));
  ASSERT_NE(edit, nullptr) << id;
  edit->setText(text);
}

TEST(RevisionCloudOptionsTest, OkStoresEveryFieldOnlyWhenAllAreAcceptedAndCancelStoresNothing) {
  Session s;
  // Records message boxes so that a refusal can be read back. It is declared before the scope that
  // installs it and so outlives it.
  tv::ScriptedMessageBoxService boxes;
  tv::MessageBoxServiceScope scope(boxes);
  // A reference, so the checks below read what the dialog has stored and not a copy from the
  // start.
  Settings& settings = *GetSettingValues();
  {
    SCOPED_TRACE("loaded, then stored");
    CRevisionCloudOptionsDlg dialog;
    EXPECT_EQ(dialog.GetItemText(CRevisionCloudOptionsDlg::kMinimum), DistanceToText(1.0, false));
    EXPECT_TRUE(dialog.IsButtonChecked(CRevisionCloudOptionsDlg::kClickMode));
    EXPECT_TRUE(dialog.IsButtonChecked(CRevisionCloudOptionsDlg::kFixed));
    EXPECT_EQ(dialog.GetItemInt(CRevisionCloudOptionsDlg::kFixedSize), 36);
    // The count follows "Fixed size".
    auto* fixed = qobject_cast<QAbstractButton*>(dialog.Item(CRevisionCloudOptionsDlg::kFixed));
    ASSERT_NE(fixed, nullptr);
    // Fixed size starts checked, so the first click clears it and the second sets it again. The
    // count and its label must follow both ways.
    fixed->click();
    EXPECT_FALSE(dialog.Item(CRevisionCloudOptionsDlg::kFixedSize)->isEnabled());
    EXPECT_FALSE(dialog.Item(CRevisionCloudOptionsDlg::kFixedSizeLabel)->isEnabled());
    fixed->click();
    EXPECT_TRUE(dialog.Item(CRevisionCloudOptionsDlg::kFixedSize)->isEnabled());
    SetField(dialog, CRevisionCloudOptionsDlg::kMinimum, QStringLiteral("0.5"));
    SetField(dialog, CRevisionCloudOptionsDlg::kMaximum, QStringLiteral("4"));
    SetField(dialog, CRevisionCloudOptionsDlg::kFixedSize, QStringLiteral("12"));
    qobject_cast<QAbstractButton*>(dialog.Item(CRevisionCloudOptionsDlg::kDragMode))->click();
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The values 0.5 and 12 stored here are the base for the refusals and the cancel below, which
    // expect to find them unchanged.
    EXPECT_EQ(settings.CloudMin, 0.5);
    EXPECT_EQ(settings.CloudMax, 4.0);
    EXPECT_EQ(settings.CloudFixedSize, 12);
    EXPECT_EQ(settings.CloudDragMode, 1);
    EXPECT_TRUE(boxes.Shown().empty());
  }
  struct Refusal {
    const char* name;
    QString minimum, count, message;
  };
  // Each row spoils one field and leaves the other acceptable. With a count of 7 the good minimum
  // of 2 must not be stored, and with a minimum of 0 the good count of 20 must not be either.
  const std::vector<Refusal> refusals = {
      {"count below 8", QStringLiteral("2"), QStringLiteral("7"),
       QStringLiteral("Please enter an integer between 8 and 99.")},
      {"count above 99", QStringLiteral("2"), QStringLiteral("100"),
       QStringLiteral("Please enter an integer between 8 and 99.")},
      {"zero minimum", QStringLiteral("0"), QStringLiteral("20"),
       QStringLiteral("Arc chord length must be greater than zero.")},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.name);
    // Drops the box of the row before, so that the count of 1 below belongs to this row alone.
    boxes.ClearShown();
    CRevisionCloudOptionsDlg dialog;
    SetField(dialog, CRevisionCloudOptionsDlg::kMinimum, r.minimum);
    SetField(dialog, CRevisionCloudOptionsDlg::kFixedSize, r.count);
    dialog.accept();
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, r.message);
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(settings.CloudMin, 0.5);
    EXPECT_EQ(settings.CloudFixedSize, 12);
  }
  {
    SCOPED_TRACE("cancel");
    CRevisionCloudOptionsDlg dialog;
    SetField(dialog, CRevisionCloudOptionsDlg::kMinimum, QStringLiteral("9"));
    dialog.reject();
    EXPECT_EQ(settings.CloudMin, 0.5);
  }
}

}  // namespace
}  // namespace revision_cloud_command_test
