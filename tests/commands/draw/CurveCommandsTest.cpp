// The curve, single bezier, quadratic curve and continuous bezier commands
// driven through the program harness: typed and clicked points give the curve
// of their control points with the current properties in one undo level; the
// previews are exclusive-or images that leave the drawing and the picture as
// they were; ending early adds nothing.
#include "support/ProgramHarness.h"

#include "config/FakeConfigServices.h"

#include "app/ui/CMainFrame.h"
#include "app/ui/CVantroView.h"
#include "app/ui/MenuUpdate.h"
#include "commands/CCommandProcessor.h"
#include "commands/draw/CBezierCommand.h"
#include "commands/draw/CContinuousBezierCommand.h"
#include "commands/draw/CCurveCommand.h"
#include "commands/draw/CParabolaCommand.h"
#include "commands/draw/CurveCommands.h"
#include "drawing/CUndoManager.h"
#include "entities/CBezier.h"
#include "entities/CComplexCurve.h"
#include "entities/CLine.h"
#include "entities/CParabola.h"
#include "geometry/Point3D.h"
#include "platform/FrameTimers.h"
#include "util/CommandIds.h"
#include "util/UtilServices.h"

#include <gtest/gtest.h>

#include <QMenu>
#include <QMenuBar>

#include <algorithm>
#include <cmath>
#include <vector>

namespace curve_commands_test {

// The curve command in border mode, as the terrain border command runs it.
class CBorderCurveCommand : public CCurveCommand {
  // RegisterCommand takes the command as a RUNTIME_CLASS, so this subclass needs the serial macros
  // even though no test here stores one.
  DECLARE_SERIAL(CBorderCurveCommand)

public:
  // Both modes are set before the base Start runs, so the command is already a border polyline
  // when it begins; the border test reads its option line straight after the start.
  bool Start() override {
    SetPolylineMode(true);
    SetBorderMode(true);
    return CCurveCommand::Start();
  }
};

IMPLEMENT_SERIAL(CBorderCurveCommand, CCurveCommand, 1, ClassCategory::plain);

namespace {

// Vertices that were typed must come back within this tolerance. Results that depend on a click or
// on the cursor position are compared with the wider one below.
constexpr double kTolerance = 1e-6;
constexpr double kClickTolerance = 0.01;
// A COLORREF holds its bytes as 0x00bbggrr, so this is pure green, and the 0x0000ff that one test
// switches to is pure red.
constexpr COLORREF kCurrentColor = 0x00ff00;

// One harness per case: each starts from an empty drawing and undo level 0.
class Session {
public:
  // The body runs after all members are built, so the settings go into a harness that already
  // exists. The prompt line handler captures this object, which is why the destructor must put the
  // previous handler back and why copying is deleted.
  Session() : servicesScope(services) {
    previousPromptLine = SetPromptLineHandler([this](const QString& text) { warnings << text; });
    harness.Set(&CConfiguration::WarningBeep, 0);
    harness.Set(&CConfiguration::WarningsSuppressed, 0);
    harness.Set(&CConfiguration::Unit, 1);
    harness.Set(&CConfiguration::UnitScale, 1.0);
    harness.Set(&CConfiguration::ManualEntryMode, 1);
    harness.Set(&CConfiguration::LineColor, kCurrentColor);
    harness.Set(&CConfiguration::LineWidth, 2);
    harness.Set(&CConfiguration::LineType, 3);
  }
  ~Session() { SetPromptLineHandler(previousPromptLine); }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Null means that no command is active; the tests use this to tell that a command has ended.
  CCommand* Running() { return harness.Processor().GetCurrentCommand(); }

  // Twelve significant digits keep the typed text far more exact than kTolerance for the small
  // coordinates used here. The point {1.5, 1.2} is typed as "1.5,1.2" and the carriage return
  // enters it.
  void TypePoint(const CFPoint& p) {
    harness.Type(QStringLiteral("%1,%2\r").arg(p.x, 0, 'g', 12).arg(p.y, 0, 'g', 12));
  }
  void TypePoints(const std::vector<CFPoint>& points) {
    for (const CFPoint& p : points)
      TypePoint(p);
  }

  // Every object, of the type, with the current properties in the first undo level.
  template <class T>
  std::vector<T*> ObjectsOf(int count) {
    // A wrong count or type is recorded without stopping the test, and an object of another type
    // is left out of the result. The vector can therefore be shorter than count, so callers assert
    // its size before they index it.
    std::vector<T*> objects;
    EXPECT_EQ(harness.ObjectCount(), count);
    for (int i = 0; i < harness.ObjectCount(); ++i) {
      auto* object = dynamic_cast<T*>(harness.Objects().GetAt(i));
      if (!object) {
        ADD_FAILURE() << "object " << i << " has type " << harness.Objects().GetAt(i)->GetTypeCode();
        continue;
      }
      EXPECT_EQ(object->GetLayer(), GetConfiguration()->CurrentLayer);
      EXPECT_EQ(object->GetColor(), kCurrentColor);
      EXPECT_EQ(object->GetWidth(), 2);
      EXPECT_EQ(object->GetLineType(), 3);
      // A session starts at undo level 0 and runs one drawing command, so every object that
      // command adds must carry level 1.
      EXPECT_EQ(object->GetUndoLevel(), 1);
      objects.push_back(object);
    }
    return objects;
  }

  // Member order matters: the services and their scope are built before the harness and destroyed
  // after it, so the harness has the fake services for its whole life.
  FakeConfigServices services;
  FakeServicesScope servicesScope;
  PromptLineFn previousPromptLine;
  QStringList warnings;
  ProgramHarness harness;
};

CFPoint VertexOf(const CDrawObject& object, int index) {
  CFPoint p = object.Vertex(index);
  return p;
}

void ExpectVertices(const CDrawObject& object, const std::vector<CFPoint>& expected, double tolerance) {
  // The assertion guards the indexing below, but it leaves only this helper; the calling test goes
  // on after a mismatch.
  ASSERT_EQ(object.GetVertexCount(), int(expected.size()));
  for (int i = 0; i < int(expected.size()); ++i) {
    SCOPED_TRACE(i);
    const CFPoint p = VertexOf(object, i);
    EXPECT_NEAR(p.x, expected[size_t(i)].x, tolerance);
    EXPECT_NEAR(p.y, expected[size_t(i)].y, tolerance);
  }
}

// Takes the last undo level back: every object of the command goes with it.
void ExpectOneUndoLevel(Session& s) {
  // Undone objects are looked for by their erased flag, not by a smaller object count. The level
  // must drop from 1 to 0 in this single step; a command that had used two levels would still
  // stand at 1.
  s.harness.TypeCommand(QStringLiteral("OO"));
  for (int i = 0; i < s.harness.ObjectCount(); ++i)
    EXPECT_TRUE(s.harness.Objects().GetAt(i)->IsErased()) << "object " << i;
  EXPECT_EQ(s.harness.Document().GetUndoManager().GetLevel(), 0);
}

TEST(CurveCommandsTest, SingleBezierAndQuadraticCurveTakeTheirControlPointsInOrder) {
  struct Case {
    QString code;
    std::vector<CFPoint> points;
    int type;
  } const cases[] = {
      {QStringLiteral("BW"), {{1, 1}, {2, 5}, {6, 5}, {7, 1}}, EntityType::kBezier},
      {QStringLiteral("QC"), {{1, 1}, {4, 6}, {7, 1}}, EntityType::kParabola},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code.toStdString());
    Session s;
    // With four points the loop types three and leaves the fourth for the click, so the checks in
    // between see the command one point short of its end, still running and with nothing added.
    s.harness.TypeCommand(c.code);
    // The first points typed, the last one clicked: the command ends by itself.
    for (size_t i = 0; i + 1 < c.points.size(); ++i)
      s.TypePoint(c.points[i]);
    ASSERT_NE(s.Running(), nullptr);
    EXPECT_EQ(s.harness.ObjectCount(), 0);
    // The cursor first goes somewhere else, so the last control point has to come from the click
    // and not from the position the preview last followed.
    s.harness.MoveTo({9, 9});
    s.harness.Click(c.points.back());
    EXPECT_EQ(s.Running(), nullptr);
    // The common base type lets one call serve both curve kinds; the type code below then tells
    // the bezier from the quadratic curve.
    const auto curves = s.ObjectsOf<CDrawObject>(1);
    ASSERT_EQ(curves.size(), 1u);
    EXPECT_EQ(curves[0]->GetTypeCode(), c.type);
    ExpectVertices(*curves[0], c.points, kClickTolerance);
    ExpectOneUndoLevel(s);
  }
}

TEST(CurveCommandsTest, SingleBezierKeepsThePropertiesOfItsFirstPoint) {
  Session s;
  s.harness.TypeCommand(QStringLiteral("BW"));
  s.TypePoint({1, 1});
  s.harness.MoveTo({3, 4});
  // A colour changed meanwhile (as by a transparent command) is for the next curve.
  s.harness.Set(&CConfiguration::LineColor, COLORREF(0x0000ff));
  // These three points complete the four that the command needs, so it ends here with the new
  // colour already set. The object must still have the colour that was current at its first point.
  s.TypePoints({{3, 4}, {5, 4}, {6, 1}});
  ASSERT_EQ(s.harness.ObjectCount(), 1);
  EXPECT_EQ(s.harness.Objects().GetAt(0)->GetColor(), kCurrentColor);
}

TEST(CurveCommandsTest, FittedCurvePassesThroughItsPickedPoints) {
  struct Case {
    const char* name;
    std::vector<CFPoint> points;
  } const cases[] = {
      {"three points", {{1, 1}, {4, 5}, {8, 2}}},
      {"a wave", {{1, 5}, {3, 8}, {5, 5}, {7, 2}, {9, 5}, {11, 8}}},
      {"a turn back", {{2, 2}, {8, 2}, {8, 6}, {2, 6}}},
      {"uneven spacing", {{1, 1}, {1.5, 1.2}, {9, 3}, {9.2, 8}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Session s;
    s.harness.TypeCommand(QStringLiteral("CV"));
    s.TypePoints(c.points);
    // This leaves a preview running to a point that was never picked. The vertex check after
    // Escape shows that the cursor position is not added to the curve.
    s.harness.MoveTo({15, 12});
    EXPECT_EQ(s.harness.ObjectCount(), 0);
    // Escape finishes the curve as pen up does.
    s.harness.PressEscape();
    EXPECT_EQ(s.Running(), nullptr);
    const auto curves = s.ObjectsOf<CComplexCurve>(1);
    ASSERT_EQ(curves.size(), 1u);
    EXPECT_EQ(curves[0]->GetCurveType(), CComplexCurve::kFitted);
    ExpectVertices(*curves[0], c.points, kTolerance);
    for (const CFPoint& p : c.points) {
      CFPoint nearest;
      // Matching vertices would not prove that the curve runs through them, since a bezier control
      // point can lie off its curve. The distance is therefore measured to the curve itself, with
      // a looser limit than for the vertices.
      EXPECT_NEAR(curves[0]->DistanceToPoint(p, nearest), 0.0, 1e-4) << p.x << "," << p.y;
    }
    ExpectOneUndoLevel(s);
  }
}

TEST(CurveCommandsTest, CurveTakesBackPointsWithBackspaceAndKeepsElevations) {
  Session s;
  s.harness.TypeCommand(QStringLiteral("CV"));
  auto* curve = dynamic_cast<CCurveCommand*>(s.Running());
  ASSERT_NE(curve, nullptr);
  // Backspace with one point changes nothing.
  s.TypePoint({1, 1});
  s.harness.Type(QStringLiteral("\b"));
  EXPECT_EQ(curve->GetPickedPoints().size(), 1u);
  // Three points are now held, and the backspace drops the newest, {6, 2}. The points {1, 1} and
  // {3, 4} stay.
  s.TypePoints({{3, 4}, {6, 2}});
  s.harness.Type(QStringLiteral("\b"));
  ASSERT_EQ(curve->GetPickedPoints().size(), 2u);
  EXPECT_EQ(curve->GetPickedPoints()[1].x, 3.0);
  // Backspace while the command line holds text edits the text.
  s.harness.Type(QStringLiteral("5,"));
  s.harness.Type(QStringLiteral("\b"));
  EXPECT_EQ(s.harness.Processor().GetInputText(), QStringLiteral("5"));
  EXPECT_EQ(curve->GetPickedPoints().size(), 2u);
  // The command line still holds "5" from the edit above, so this completes "5,5" and adds the
  // third point.
  s.harness.Type(QStringLiteral(",5\r"));
  // A snapped point with an elevation keeps it on its vertex.
  (void)curve->OnPointInputXY(Point3D{8, 1, 2.5});
  // Pen up is sent through the menu, so pending events are processed before the test looks whether
  // the command has ended.
  EXPECT_TRUE(s.harness.SendMenuId(CommandIds::kPU));
  s.harness.ProcessEvents();
  EXPECT_EQ(s.Running(), nullptr);
  const auto curves = s.ObjectsOf<CComplexCurve>(1);
  ASSERT_EQ(curves.size(), 1u);
  ExpectVertices(*curves[0], {{1, 1}, {3, 4}, {5, 5}, {8, 1}}, kTolerance);
  Point3D lifted;
  // Index 3 is the fourth vertex, the one given with elevation 2.5. The typed points have only x
  // and y, and the vertex read below must lie at zero.
  curves[0]->Get3DVertex(lifted, 3);
  EXPECT_EQ(lifted.z, 2.5);
  Point3D flat;
  curves[0]->Get3DVertex(flat, 1);
  EXPECT_EQ(flat.z, 0.0);
}

// Three points give four vertices, the first one repeated to close the border. Two points enclose
// nothing, so they give a plain line with two vertices and no closing one; both results must still
// be marked as a border.
TEST(CurveCommandsTest, BorderModeClosesItsPolylineAndTwoPointsGiveABorderLine) {
  struct Case {
    const char* name;
    std::vector<CFPoint> points;
    int type;
    std::vector<CFPoint> vertices;
  } const cases[] = {
      {"three points", {{1, 1}, {5, 1}, {3, 4}}, EntityType::kComplexCurve, {{1, 1}, {5, 1}, {3, 4}, {1, 1}}},
      {"two points", {{1, 1}, {5, 1}}, EntityType::kLine, {{1, 1}, {5, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Session s;
    // Each case has a harness of its own, so the command is registered again each time, before its
    // code is typed.
    s.harness.RegisterCommand(QStringLiteral("XBDR"), 39902, RUNTIME_CLASS(CBorderCurveCommand));
    s.harness.TypeCommand(QStringLiteral("XBDR"));
    ASSERT_NE(s.Running(), nullptr);
    EXPECT_TRUE(s.Running()->GetOptionLine().endsWith(QStringLiteral("[A]utomatic.from.points")));
    s.TypePoints(c.points);
    s.harness.PressEscape();
    const auto objects = s.ObjectsOf<CDrawObject>(1);
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(objects[0]->GetTypeCode(), c.type);
    EXPECT_TRUE(objects[0]->IsTinBorder());
    ExpectVertices(*objects[0], c.vertices, kTolerance);
    // The two-point case gives a line, for which the cast is null and the polyline check is
    // skipped.
    if (auto* polyline = dynamic_cast<CComplexCurve*>(objects[0])) {
      EXPECT_TRUE(polyline->IsBulgePolyline());
    }
  }
}

// The function is called directly, without a harness. An end point has no neighbour on one side
// and gives the zero vector. With one pair around the point, {0, 0} and {2, 0}, the chord (2, 0)
// normalises to (1, 0). In the last case the chords are (3, 1) and (4, 4), and the weighted
// difference is about (0.5363, 0.0009), so the tangent is almost along x, whereas the inner chord
// alone would give about (0.949, 0.316).
TEST(CurveCommandsTest, BezierTangentWeighsTheNeighboursAroundAPoint) {
  struct Case {
    const char* name;
    std::vector<CFPoint> points;
    int index;
    CFPoint tangent;
  } const cases[] = {
      {"first point", {{0, 0}, {1, 1}, {2, 0}}, 0, {0, 0}},
      {"last point", {{0, 0}, {1, 1}, {2, 0}}, 2, {0, 0}},
      {"two points", {{0, 0}, {1, 1}}, 1, {0, 0}},
      {"one pair: along the chord of the neighbours", {{0, 0}, {1, 1}, {2, 0}}, 1, {1, 0}},
      {"symmetric neighbours cancel across", {{0, 0}, {1, 0}, {2, 1}, {3, 0}, {4, 0}}, 2, {1, 0}},
      // Two pairs: 0.2677 (3, 1) - 0.0667 (4, 4), normalised.
      {"second pair weighs against the first",
       {{0, 0}, {1, 0}, {2, 0}, {4, 1}, {4, 4}},
       2,
       CFPoint(0.2677 * 3 - 0.0667 * 4, 0.2677 * 1 - 0.0667 * 4) /
           std::hypot(0.2677 * 3 - 0.0667 * 4, 0.2677 * 1 - 0.0667 * 4)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CFPoint t = BezierTangentAt(c.points, c.index);
    EXPECT_NEAR(t.x, c.tangent.x, kTolerance);
    EXPECT_NEAR(t.y, c.tangent.y, kTolerance);
  }
}

TEST(CurveCommandsTest, ContinuousBezierJoinsEveryPickedPointOnceInOneUndoLevel) {
  struct Case {
    const char* name;
    std::vector<CFPoint> points;
    bool moveOn;  // the cursor moves on after the last point
  } const cases[] = {
      {"two points", {{1, 1}, {5, 3}}, true},
      {"two points, ended at once", {{1, 1}, {5, 3}}, false},
      {"four points", {{1, 1}, {3, 4}, {6, 4}, {8, 1}}, true},
      {"seven points, cursor moved on", {{1, 1}, {2, 3}, {4, 4}, {6, 3}, {8, 4}, {10, 6}, {12, 5}}, true},
      // From the fifth point on a tangent is estimated from more neighbours
      // after its segment was fixed: the next segment still leaves along it.
      {"ten points", {{1, 1}, {2, 3}, {3, 2}, {4, 4}, {5, 1}, {6, 5}, {7, 2}, {8, 4}, {9, 1}, {10, 3}}, true},
      // Typed to the end: the last segment is not taken for a cursor band, and
      // none is added twice.
      {"seven points, ended at once", {{1, 1}, {2, 3}, {4, 4}, {6, 3}, {8, 4}, {10, 6}, {12, 5}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Session s;
    s.harness.TypeCommand(QStringLiteral("BV"));
    auto* command = dynamic_cast<CContinuousBezierCommand*>(s.Running());
    ASSERT_NE(command, nullptr);
    for (size_t i = 0; i < c.points.size(); ++i) {
      s.TypePoint(c.points[i]);
      // The fifth point fixes the first segment, each later one the next.
      EXPECT_EQ(command->GetFixedCount(), std::max(int(i) - 3, 0)) << "after point " << i;
    }
    if (c.moveOn)
      s.harness.MoveTo({14, 1});
    // Fixed segments are not in the drawing yet, even when several are fixed. They are added when
    // the command ends, which lets the whole chain share one undo level.
    EXPECT_EQ(s.harness.ObjectCount(), 0);
    s.harness.PressEscape();
    EXPECT_EQ(s.Running(), nullptr);
    // Each bezier spans two neighbouring points, so seven points give six. Vertices 0 and 3 are
    // its ends on the picked points, 1 and 2 its handles.
    const auto beziers = s.ObjectsOf<CBezier>(int(c.points.size()) - 1);
    ASSERT_EQ(beziers.size(), c.points.size() - 1);
    for (size_t j = 0; j < beziers.size(); ++j) {
      SCOPED_TRACE(j);
      const CFPoint a = VertexOf(*beziers[j], 0);
      const CFPoint b = VertexOf(*beziers[j], 3);
      EXPECT_NEAR(a.x, c.points[j].x, kTolerance);
      EXPECT_NEAR(a.y, c.points[j].y, kTolerance);
      EXPECT_NEAR(b.x, c.points[j + 1].x, kTolerance);
      EXPECT_NEAR(b.y, c.points[j + 1].y, kTolerance);
      if (j + 1 < beziers.size()) {
        // No kink: the handles on either side of an inner point are in line.
        const CFPoint in = b - VertexOf(*beziers[j], 2);
        const CFPoint out = VertexOf(*beziers[j + 1], 1) - b;
        // A cross product of zero makes the two handles parallel, and a positive dot product makes
        // them point the same way. The dot product would also fail for a handle without length, so
        // inner points must have a real handle on both sides.
        EXPECT_NEAR(in.x * out.y - in.y * out.x, 0.0, kTolerance);
        EXPECT_GT(in.x * out.x + in.y * out.y, 0.0);
      }
    }
    ExpectOneUndoLevel(s);
  }
}

// In the first case the tangent at {5, 1} follows (8, 3), the way from {1, 1} to the cursor at {9,
// 4}. The handle is a quarter of the spacing of 4, so its length is 1 and it ends near (4.064,
// 0.649). In the second case the spacing is 2, so the handle is 0.5 long and ends at {2.5, 2}.
TEST(CurveCommandsTest, ContinuousBezierHandlesFollowTheEstimatedTangents) {
  struct Case {
    const char* name;
    std::vector<CFPoint> points;
    CFPoint cursor;
    // The handles of the first bezier.
    CFPoint first;
    CFPoint second;
  } const cases[] = {
      // The handle at the start has no length; the one at the second point
      // lies along the direction from the first point towards the cursor.
      {"two points and the cursor",
       {{1, 1}, {5, 1}},
       {9, 4},
       {1, 1},
       CFPoint(5, 1) - CFPoint(8, 3) / std::hypot(8.0, 3.0)},
      // Evenly spaced in line: a quarter of the spacing along the line.
      {"collinear even points", {{1, 2}, {3, 2}, {5, 2}, {7, 2}}, {9, 2}, {1, 2}, {2.5, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Session s;
    s.harness.TypeCommand(QStringLiteral("BV"));
    s.TypePoints(c.points);
    // The cursor counts as the following neighbour when the tangents are estimated, so its place
    // shapes the handles. It does not become a point: the number of beziers below depends on the
    // picked points alone.
    s.harness.MoveTo(c.cursor);
    s.harness.PressEscape();
    ASSERT_EQ(s.harness.ObjectCount(), int(c.points.size()) - 1);
    const CDrawObject& first = *s.harness.Objects().GetAt(0);
    EXPECT_NEAR(VertexOf(first, 1).x, c.first.x, kClickTolerance);
    EXPECT_NEAR(VertexOf(first, 1).y, c.first.y, kClickTolerance);
    EXPECT_NEAR(VertexOf(first, 2).x, c.second.x, kClickTolerance);
    EXPECT_NEAR(VertexOf(first, 2).y, c.second.y, kClickTolerance);
  }
}

// Every case stops short of what its command needs: two of four points for the single bezier, two
// of three for the quadratic curve, two for the fitted curve and one for the continuous bezier.
TEST(CurveCommandsTest, EndingBeforeTheCurveIsMadeAddsNothing) {
  struct Case {
    QString code;
    std::vector<CFPoint> points;
    bool penUp;
  } const cases[] = {
      {QStringLiteral("BW"), {{1, 1}, {3, 4}}, false}, {QStringLiteral("BW"), {{1, 1}, {3, 4}}, true},
      {QStringLiteral("QC"), {{1, 1}, {3, 4}}, false}, {QStringLiteral("CV"), {{1, 1}, {3, 4}}, false},
      {QStringLiteral("CV"), {{1, 1}, {3, 4}}, true},  {QStringLiteral("BV"), {{1, 1}}, false},
      {QStringLiteral("BV"), {{1, 1}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code.toStdString() + (c.penUp ? " pen up" : " escape"));
    Session s;
    s.harness.TypeCommand(c.code);
    for (const CFPoint& p : c.points)
      s.harness.Click(p);
    s.harness.MoveTo({9, 3});
    ASSERT_NE(s.Running(), nullptr);
    if (c.penUp)
      EXPECT_TRUE(s.harness.SendMenuId(CommandIds::kPU));
    else
      s.harness.PressEscape();
    // A command may still be running after the first ending, so a second Escape is sent if needed.
    // Whichever way it ended, the drawing must be empty and unmodified.
    if (s.Running())
      s.harness.PressEscape();
    EXPECT_EQ(s.Running(), nullptr);
    EXPECT_EQ(s.harness.ObjectCount(), 0);
    EXPECT_FALSE(s.harness.IsModified());
  }
}

TEST(CurveCommandsTest, PreviewsLeaveTheDrawingAndThePictureAsTheyWere) {
  struct Case {
    QString code;
    std::vector<CFPoint> clicks;
  } const cases[] = {
      {QStringLiteral("BW"), {{2, 2}, {4, 6}, {8, 6}}},
      {QStringLiteral("QC"), {{2, 2}, {5, 7}}},
      {QStringLiteral("CV"), {{2, 2}, {4, 6}, {8, 6}, {10, 3}}},
      {QStringLiteral("BV"), {{2, 2}, {4, 6}, {6, 7}, {8, 6}, {10, 3}, {12, 4}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code.toStdString());
    Session s;
    // The view's cursor marks stand where the moves end.
    s.harness.MoveTo({1, 1});
    s.harness.TypeCommand(c.code);
    CCommand* command = s.Running();
    ASSERT_NE(command, nullptr);
    s.harness.ProcessEvents();
    // The copy has its own pixels, so drawing into the view later cannot change the picture that
    // is compared at the end.
    const QImage before = s.harness.View().GetBackingImage().copy();
    for (const CFPoint& p : c.clicks) {
      s.harness.MoveTo(p);
      s.harness.Click(p);
      // Moving on after each click makes the preview redraw with the new point in it, so every
      // stage of the preview has to be erased properly and not just the last.
      s.harness.MoveTo({p.x + 1, p.y - 1});
    }
    // Taking a point back changes the shape of a preview that is already on screen, so the old
    // shape must be erased with the points it was drawn from.
    if (c.code == QLatin1String("CV"))
      s.harness.Type(QStringLiteral("\b"));
    s.harness.MoveTo({13, 9});
    // Without this check the comparison below would also pass for a command that never draws a
    // preview.
    EXPECT_FALSE(s.harness.View().GetBackingImage() == before) << "the preview shows";
    EXPECT_EQ(s.harness.ObjectCount(), 0);
    EXPECT_FALSE(s.harness.IsModified());
    // The cursor returns to where it stood for the first picture, so its marks match. The band is
    // erased only after this move, because a move draws the preview again.
    s.harness.MoveTo({1, 1});
    command->EraseRubberBand();
    EXPECT_TRUE(s.harness.View().GetBackingImage() == before) << "a trace is left";
    s.harness.PressEscape();
  }
}

// Each curve code has its item in the Draw menu, and the item starts it.
TEST(CurveCommandsTest, DrawMenuItemsStartTheCurveCommands) {
  // The frame's timers run on this clock, so time is stepped by hand and the test does not wait
  // for real time to pass.
  ManualTimerClock clock;
  CMainFrame frame(nullptr, &clock);
  frame.show();
  clock.Advance(250);
  ASSERT_TRUE(frame.IsReady());
  CCommandProcessor& processor = GetCommandProcessor();
  QMenu* draw = nullptr;
  for (QAction* action : frame.menuBar()->actions()) {
    // The text of a Qt action includes the ampersand that marks its shortcut letter, so the
    // comparison needs it too.
    if (action->menu() && action->text() == QLatin1String("&Draw"))
      draw = action->menu();
  }
  ASSERT_NE(draw, nullptr);
  using namespace CommandIds;
  for (const quint32 id : {kCV, kBW, kQC, kBV}) {
    SCOPED_TRACE(id);
    QAction* item = nullptr;
    for (QAction* action : draw->actions()) {
      // Items are found by command id, so a changed label does not break the test.
      if (CommandIdOf(*action) == id)
        item = action;
    }
    ASSERT_NE(item, nullptr);
    item->trigger();
    EXPECT_EQ(processor.GetCurrentCommandId(), id);
    EXPECT_TRUE(processor.GetPromptText().startsWith(QStringLiteral("Enter start point> ")));
    // Each command is cancelled before the next item is triggered, so every item is tried from an
    // idle processor.
    processor.CancelCommand();
    EXPECT_TRUE(processor.IsIdle());
  }
  // The processor comes from a global accessor and not from a harness, so running commands and
  // leftover input text are cleared here before the test ends.
  processor.EndCommands();
  processor.SetInputText(QString());
}

}  // namespace
}  // namespace curve_commands_test
