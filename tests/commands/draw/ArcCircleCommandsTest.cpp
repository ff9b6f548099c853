// The arc and circle commands driven through the program harness: typed and
// clicked points give the expected arc or circle with the current properties
// in one undo level; points that admit no arc or circle are refused with a
// warning and asked for again; Escape mid-way adds nothing.
#include "support/ProgramHarness.h"

#include "config/FakeConfigServices.h"

#include "commands/CCommandProcessor.h"
#include "commands/draw/ArcCircleCommands.h"
#include "commands/draw/CArc6Command.h"
#include "commands/draw/CArcCommand.h"
#include "commands/draw/CCircle2Command.h"
#include "config/LengthUnits.h"
#include "entities/CArc.h"
#include "entities/CCircle.h"
#include "geometry/CFRect.h"
#include "geometry/Point3D.h"
#include "util/UtilServices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

namespace arc_circle_test {
namespace {

constexpr double kTolerance = 1e-6;
// Wider slack for the tests that work with the mouse, whose points are not expected to come back
// as exactly as typed coordinates.
constexpr double kClickTolerance = 0.01;
// The sine and cosine of 45 degrees, about 0.7071. It gives the middle of the quarter arcs below:
// about (10, 7) with radius 4 the middle lies at (10 + 4 * 0.7071, 7 + 4 * 0.7071), or (12.83,
// 9.83).
const double kHalfRoot2 = std::sqrt(0.5);
constexpr double kPi = std::numbers::pi;

// One harness per case: each starts from an empty drawing and undo level 0.
class Session {
public:
  // Installs the fake services first, then its own prompt line handler, and keeps the old handler
  // for the destructor. The handler captures this, so it must not stay installed longer than the
  // Session lives.
  Session() : servicesScope(services) {
    // The fake services stand for a main window, without which warnings stay
    // silent; the prompt line handler catches them.
    previousPromptLine = SetPromptLineHandler([this](const QString& text) { warnings << text; });
    harness.Set(&CConfiguration::WarningBeep, 0);
    // Warnings must not be suppressed, as the refusal tests read their text from the handler.
    harness.Set(&CConfiguration::WarningsSuppressed, 0);
    harness.Set(&CConfiguration::Unit, 1);
    harness.Set(&CConfiguration::UnitScale, 1.0);
    harness.Set(&CConfiguration::ManualEntryMode, 1);
    // Colour, width and line type get values that OnlyObject looks for again on the created
    // object. Change them here and there together.
    harness.Set(&CConfiguration::LineColor, COLORREF(0x00ff00));
    harness.Set(&CConfiguration::LineWidth, 2);
    harness.Set(&CConfiguration::LineType, 3);
  }

  // Runs before any member is destroyed, so the handler that writes to warnings is gone by the
  // time that list is.
  ~Session() { SetPromptLineHandler(previousPromptLine); }

  CCommand* Running() { return harness.Processor().GetCurrentCommand(); }

  void TypePoint(const CFPoint& p) {
    // Twelve significant digits keep a computed coordinate such as 12.8284271247 well inside
    // kTolerance. With the default of six, the typed point would already be off by more than the
    // tests allow.
    harness.Type(QStringLiteral("%1,%2\r").arg(p.x, 0, 'g', 12).arg(p.y, 0, 'g', 12));
    // Handles the events that the typed input has left waiting, so that the caller reads the
    // prompt and the drawing as they stand after the point.
    harness.ProcessEvents();
  }

  // The only object, with the current properties in the first undo level.
  template <class T>
  T* OnlyObject() {
    // Uses ADD_FAILURE and a null result, because the fatal ASSERT macros can only be used in
    // functions that return void. Callers have to check for null before they go on.
    if (harness.ObjectCount() != 1) {
      ADD_FAILURE() << "objects: " << harness.ObjectCount();
      return nullptr;
    }
    auto* object = dynamic_cast<T*>(harness.Objects().GetAt(0));
    if (!object) {
      ADD_FAILURE() << "type " << harness.Objects().GetAt(0)->GetTypeCode();
      return nullptr;
    }
    EXPECT_EQ(object->GetLayer(), GetConfiguration()->CurrentLayer);
    EXPECT_EQ(object->GetColor(), COLORREF(0x00ff00));
    EXPECT_EQ(object->GetWidth(), 2);
    EXPECT_EQ(object->GetLineType(), 3);
    // The drawing of a new Session is at undo level 0, so a command that adds its object in one
    // step gives level 1. A command that took several steps would show a higher number.
    EXPECT_EQ(object->GetUndoLevel(), 1);
    return object;
  }

  static void ExpectPoint(const CFPoint& actual, const CFPoint& expected, double tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
  }

  // The list must hold three points: start, a point on the arc between, and end. The fatal checks
  // leave this helper only, not the test that called it.
  void ExpectArc(const std::vector<CFPoint>& vertices, const CFPoint& center, double radius, bool clockwise,
                 double tolerance) {
    auto* arc = OnlyObject<CArc>();
    ASSERT_NE(arc, nullptr);
    for (int index = 0; index < 3; ++index) {
      SCOPED_TRACE(index);
      CFPoint vertex = arc->Vertex(index);
      ExpectPoint(vertex, vertices[size_t(index)], tolerance);
    }
    CFPoint c;
    double r = 0.0;
    double start = 0.0;
    double sweep = 0.0;
    ASSERT_TRUE(arc->GetArcData(c, r, start, sweep));
    ExpectPoint(c, center, tolerance);
    EXPECT_NEAR(r, radius, tolerance);
    // The sign of the sweep carries the sense: negative is clockwise. The same three positions in
    // reverse order would have the same centre and radius, so this check is needed to tell the two
    // apart.
    EXPECT_EQ(sweep < 0.0, clockwise);
  }

  // The refused point shows the warning and asks again; Escape then adds nothing.
  void ExpectRefused(const QString& warning, const QString& prompt) {
    // The collected lines are searched as one text, so the warning is found even when other lines
    // came before or after it.
    EXPECT_TRUE(warnings.join(QLatin1Char('\n')).contains(warning));
    ASSERT_NE(Running(), nullptr);
    EXPECT_EQ(Running()->GetPrompt(), prompt);
    EXPECT_EQ(harness.ObjectCount(), 0);
    harness.PressEscape();
    EXPECT_EQ(Running(), nullptr);
    EXPECT_EQ(harness.ObjectCount(), 0);
  }

  // Members are built in this order and destroyed in reverse. The services must exist before the
  // scope that installs them, and the harness comes last so that it goes first, while the services
  // and the warning list are still there.
  FakeConfigServices services;
  FakeServicesScope servicesScope;
  PromptLineFn previousPromptLine;
  QStringList warnings;
  ProgramHarness harness;
};

// Rows for both the three-point arc and the three-point circle. Without a centre the row is a
// refusal: the warning counts, and radius and sense are not looked at. The circle test ignores the
// sense in any case.
struct ThreePointCase {
  const char* name;
  CFPoint a, b, c;
  std::optional<CFPoint> center;  // none: the third point is refused
  double radius;
  bool clockwise;
  QString warning;
};

TEST(ArcCircleCommandsTest, ThreePointArcPassesThroughItsPointsOrRefusesTheEnd) {
  // The two half arcs use the same points in opposite order, so the order alone decides the sense.
  // The refusals differ too: (2, 2), (4, 4), (6, 6) have no common circle, while an end 0.0005
  // away from the midpoint in x and y gets a warning of its own.
  const std::vector<ThreePointCase> cases = {
      {"counter-clockwise half", {11, 7}, {10, 8}, {9, 7}, CFPoint(10, 7), 1.0, false, {}},
      {"clockwise half", {9, 7}, {10, 8}, {11, 7}, CFPoint(10, 7), 1.0, true, {}},
      {"quarter",
       {14, 7},
       {10 + 4 * kHalfRoot2, 7 + 4 * kHalfRoot2},
       {10, 11},
       CFPoint(10, 7),
       4.0,
       false,
       {}},
      {"in line", {2, 2}, {4, 4}, {6, 6}, std::nullopt, 0.0, false, kCollinearPointsWarning},
      {"end on start", {2, 2}, {4, 5}, {2, 2}, std::nullopt, 0.0, false, kCollinearPointsWarning},
      {"end near mid", {2, 2}, {4, 5}, {4.0005, 5.0005}, std::nullopt, 0.0, false, kEndNearMidWarning},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    Session s;
    s.harness.TypeCommand(QStringLiteral("A3"));
    ASSERT_NE(s.Running(), nullptr);
    EXPECT_EQ(s.Running()->GetTitle(), QStringLiteral("3-point Arc"));
    s.TypePoint(row.a);
    s.TypePoint(row.b);
    EXPECT_EQ(s.Running()->GetPrompt(), QStringLiteral("Enter end point> "));
    s.TypePoint(row.c);
    if (!row.center) {
      s.ExpectRefused(row.warning, QStringLiteral("Enter end point> "));
      continue;
    }
    EXPECT_EQ(s.Running(), nullptr);
    s.ExpectArc({row.a, row.b, row.c}, *row.center, row.radius, row.clockwise, kTolerance);
  }
}

TEST(ArcCircleCommandsTest, ThreePointArcKeepsAnElevationAndRefusesAMidOnTheStart) {
  Session s;
  s.harness.TypeCommand(QStringLiteral("A3"));
  auto* command = dynamic_cast<CArcCommand*>(s.Running());
  ASSERT_NE(command, nullptr);
  EXPECT_EQ(command->GetPrompt(), QStringLiteral("Enter start point> "));
  // Hands the point straight to the command, because the typed points of this test carry x and y
  // but no elevation.
  command->OnPointInputXY(Point3D{11.0, 7.0, 2.5});
  // Equal in x and y to the start, whose elevation is 2.5. It is refused all the same, so the
  // comparison does not let a different height make the points distinct. The command then still
  // asks for the midpoint.
  s.TypePoint({11, 7});
  EXPECT_TRUE(s.warnings.join(QLatin1Char('\n'))
                  .contains(QStringLiteral("Points cannot be equal - please try again")));
  EXPECT_EQ(command->GetPrompt(), QStringLiteral("Enter midpoint of arc> "));
  command->OnPointInputXY(Point3D{10.0, 8.0, 0.0000005});
  s.harness.ProcessEvents();
  s.TypePoint({9, 7});
  auto* arc = s.OnlyObject<CArc>();
  ASSERT_NE(arc, nullptr);
  Point3D start;
  Point3D mid;
  arc->Get3DVertex(start, 0);
  arc->Get3DVertex(mid, 1);
  EXPECT_NEAR(start.z, 2.5, kTolerance);
  // Below a millionth the elevation is noise, not kept.
  EXPECT_EQ(mid.z, 0.0);
}

TEST(ArcCircleCommandsTest, ThreePointCircleFindsItsCentreOrRefusesTheThirdPoint) {
  // In the first row the right angle is at (5, 5), so the side from (7, 5) to (5, 7) is the
  // diameter: the centre is its middle (6, 6) and the radius sqrt(2).
  const std::vector<ThreePointCase> cases = {
      {"right angle", {5, 5}, {7, 5}, {5, 7}, CFPoint(6, 6), std::sqrt(2.0), false, {}},
      {"wide", {2, 7}, {10, 15}, {18, 7}, CFPoint(10, 7), 8.0, false, {}},
      {"in line", {2, 2}, {4, 4}, {6, 6}, std::nullopt, 0.0, false, kCollinearPointsWarning},
      {"third on first", {2, 2}, {4, 5}, {2, 2}, std::nullopt, 0.0, false, kCollinearPointsWarning},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    Session s;
    s.harness.TypeCommand(QStringLiteral("C3"));
    ASSERT_NE(s.Running(), nullptr);
    EXPECT_EQ(s.Running()->GetPrompt(), QStringLiteral("Enter 1st point on circle> "));
    s.harness.Click(row.a);
    s.harness.Click(row.b);
    EXPECT_EQ(s.Running()->GetPrompt(), QStringLiteral("Enter 3rd point on circle> "));
    s.harness.Click(row.c);
    if (!row.center) {
      s.ExpectRefused(row.warning, QStringLiteral("Enter 3rd point on circle> "));
      continue;
    }
    EXPECT_EQ(s.Running(), nullptr);
    auto* circle = s.OnlyObject<CCircle>();
    ASSERT_NE(circle, nullptr);
    CFPoint center = circle->Vertex(0);
    CFPoint on = circle->Vertex(1);
    Session::ExpectPoint(center, *row.center, kClickTolerance);
    // The circle is stored as its centre and one point on it, and that point is the first one
    // given, not the second or third.
    Session::ExpectPoint(on, row.a, kClickTolerance);
    EXPECT_NEAR(circle->GetRadius(), row.radius, kClickTolerance);
  }
}

TEST(ArcCircleCommandsTest, CentreCircleTakesAClickedOrTypedPoint) {
  struct Case {
    const char* name;
    CFPoint center;
    QString typed;  // else the point is clicked
    CFPoint point;
    double radius;
  } const cases[] = {
      {"clicked", {1, 1}, {}, {4, 5}, 5.0},
      {"typed point", {10, 7}, QStringLiteral("13,11"), {13, 11}, 5.0},
      // A bare distance runs from the centre toward the cursor: the radius.
      {"typed radius", {10, 7}, QStringLiteral("2.5"), {12.5, 7}, 2.5},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    Session s;
    s.harness.TypeCommand(QStringLiteral("C2"));
    ASSERT_NE(s.Running(), nullptr);
    EXPECT_EQ(s.Running()->GetPrompt(), QStringLiteral("Enter center point> "));
    s.harness.Click(row.center);
    EXPECT_EQ(s.Running()->GetPrompt(), QStringLiteral("Enter point on circle> "));
    if (row.typed.isEmpty()) {
      s.harness.Click(row.point);
    } else {
      // A bare distance needs a direction, which the cursor gives. It is put 4 to the right of the
      // centre (10, 7), so the typed 2.5 leads to (12.5, 7). For the row that types a full point
      // the move makes no difference.
      s.harness.MoveTo({row.center.x + 4.0, row.center.y});
      s.harness.Type(row.typed + QLatin1Char('\r'));
      s.harness.ProcessEvents();
    }
    EXPECT_EQ(s.Running(), nullptr);
    auto* circle = s.OnlyObject<CCircle>();
    ASSERT_NE(circle, nullptr);
    CFPoint center = circle->Vertex(0);
    CFPoint on = circle->Vertex(1);
    Session::ExpectPoint(center, row.center, kClickTolerance);
    Session::ExpectPoint(on, row.point, kClickTolerance);
    EXPECT_NEAR(circle->GetRadius(), row.radius, kClickTolerance);
  }
}

// A second point on the centre would give a circle of radius 0. The command keeps the centre and
// asks for the circle point again.
TEST(ArcCircleCommandsTest, CentreCircleRefusesAPointOnTheCentre) {
  Session s;
  s.harness.TypeCommand(QStringLiteral("C2"));
  s.TypePoint({5, 5});
  s.TypePoint({5, 5});
  s.ExpectRefused(QStringLiteral("Points cannot be equal - please try again"),
                  QStringLiteral("Enter point on circle> "));
}

// A command that needs a circle as a shape runs "C2" with adding off and
// takes the circle itself.
TEST(ArcCircleCommandsTest, CentreCircleWithAddingOffHandsItsCircleOver) {
  Session s;
  // Driven by direct calls and not through the processor; the Session is here for the services and
  // for a drawing that can be checked. The second point finishes the command, and the drawing must
  // still be empty then.
  CCircle2Command nested;
  nested.SetAddToDrawing(false);
  EXPECT_FALSE(nested.OnPointInput({1, 1}).IsDone());
  EXPECT_TRUE(nested.OnPointInput({4, 5}).IsDone());
  EXPECT_EQ(s.harness.ObjectCount(), 0);
  // Ownership passes to the caller through the unique_ptr. The radius is the distance from (1, 1)
  // to (4, 5), that is sqrt(9 + 16) = 5.
  std::unique_ptr<CCircle> circle = nested.TakeCircle();
  ASSERT_NE(circle, nullptr);
  CFPoint center = circle->Vertex(0);
  Session::ExpectPoint(center, {1, 1}, kTolerance);
  EXPECT_NEAR(circle->GetRadius(), 5.0, kTolerance);
}

TEST(ArcCircleCommandsTest, FourPointArcRunsOnTheSideOfItsSidePointOrRefusesTheEnd) {
  struct Case {
    const char* name;
    // Both points only give a direction from the centre and are moved onto the circle. With centre
    // (10, 7) and radius 2, the side point (10, 12) becomes (10, 9) and the end (9, 7) becomes (8,
    // 7). An end at (10, 10) also becomes (10, 9), falls on the side point and is refused.
    CFPoint side, end;
    std::optional<CFPoint> mid;  // the side point on the circle; none: refused
    CFPoint endOnCircle;
    bool clockwise;
    QString warning;
  } const cases[] = {
      {"upper half", {10, 12}, {9, 7}, CFPoint(10, 9), {8, 7}, false, {}},
      {"lower half", {10, 2}, {9, 7}, CFPoint(10, 5), {8, 7}, true, {}},
      {"three quarters", {7, 7}, {10, 14}, CFPoint(8, 7), {10, 9}, true, {}},
      {"end on the side point's ray", {10, 12}, {10, 10}, std::nullopt, {}, false, kCollinearPointsWarning},
      {"end near the side point", {10, 12}, {10.0005, 12}, std::nullopt, {}, false, kEndNearMidWarning},
  };
  const CFPoint center(10, 7);
  // Fixes the radius at 2 and the start at angle 0. In the "three quarters" row the side point
  // lies at 180 degrees and the end at 90; going counter-clockwise would meet the end first, so
  // the arc has to run clockwise through 270 degrees.
  const CFPoint start(12, 7);
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    Session s;
    s.harness.TypeCommand(QStringLiteral("A4"));
    ASSERT_NE(s.Running(), nullptr);
    EXPECT_EQ(s.Running()->GetTitle(), QStringLiteral("(Arc) Enter arc center point> "));
    s.TypePoint(center);
    s.TypePoint(start);
    EXPECT_EQ(s.Running()->GetTitle(), QStringLiteral("(Arc) Enter midpoint of arc> "));
    s.TypePoint(row.side);
    s.TypePoint(row.end);
    if (!row.mid) {
      // ExpectRefused does not fit here, since it compares the prompt and this command shows its
      // request in the title.
      EXPECT_TRUE(s.warnings.join(QLatin1Char('\n')).contains(row.warning));
      ASSERT_NE(s.Running(), nullptr);
      EXPECT_EQ(s.Running()->GetTitle(), QStringLiteral("(Arc) Enter end point> "));
      s.harness.PressEscape();
      EXPECT_EQ(s.harness.ObjectCount(), 0);
      continue;
    }
    EXPECT_EQ(s.Running(), nullptr);
    s.ExpectArc({start, *row.mid, row.endOnCircle}, center, 2.0, row.clockwise, kTolerance);
  }
}

// The end point alone leaves two possible arcs, so the sense comes from the way the mouse took. In
// "past the start" the arc runs clockwise from 0 to the direction of 45 degrees, a sweep of 315.
// Half of that is 157.5 degrees clockwise, which is the angle 9/8 pi used for its middle.
TEST(ArcCircleCommandsTest, CentreStartEndArcFollowsTheMouseInEitherSense) {
  struct Case {
    const char* name;
    std::vector<CFPoint> moves;  // the mouse's way from the start to the end click
    CFPoint click;
    CFPoint mid, end;
    bool clockwise;
  } const cases[] = {
      {"counter-clockwise",
       {{10.9, 7.4}, {10.5, 7.9}},
       {10, 8},
       {10 + kHalfRoot2, 7 + kHalfRoot2},
       {10, 8},
       false},
      {"clockwise", {{10.9, 6.6}, {10.5, 6.1}}, {10, 6}, {10 + kHalfRoot2, 7 - kHalfRoot2}, {10, 6}, true},
      // The end only gives the direction: a click outside ends on the circle.
      {"end outside",
       {{10.9, 7.4}, {10.5, 8.5}},
       {10, 10},
       {10 + kHalfRoot2, 7 + kHalfRoot2},
       {10, 8},
       false},
      // Round once and past the start's direction: the arc grows on rather
      // than jumping back to the short way.
      {"past the start",
       {{10.5, 7.9}, {9, 7}, {10, 5.9}, {11.5, 6.9}},
       {11, 8},
       {10 + std::cos(kPi * 9 / 8), 7 + std::sin(kPi * 9 / 8)},
       {10 + kHalfRoot2, 7 + kHalfRoot2},
       true},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    Session s;
    s.harness.TypeCommand(QStringLiteral("A2"));
    ASSERT_NE(s.Running(), nullptr);
    EXPECT_EQ(s.Running()->GetTitle(), QStringLiteral("Arc"));
    s.harness.Click({10, 7});
    EXPECT_EQ(s.Running()->GetPrompt(), QStringLiteral("Enter start of arc> "));
    s.harness.Click({11, 7});
    EXPECT_EQ(s.Running()->GetPrompt(), QStringLiteral("Enter end of arc> "));
    // These moves are part of the input, not decoration: the command follows them one by one to
    // learn the sense. Leave them out or reorder them and the same click may give the other arc.
    for (const auto& p : row.moves)
      s.harness.MoveTo(p);
    s.harness.Click(row.click);
    EXPECT_EQ(s.Running(), nullptr);
    s.ExpectArc({{11, 7}, row.mid, row.end}, {10, 7}, 1.0, row.clockwise, kClickTolerance);
  }
}

// A distance typed at the end step of "A2" and "A6" is the arc's length, in
// the sense the mouse chose.
TEST(ArcCircleCommandsTest, ATypedDistanceAtTheEndStepIsTheArcLength) {
  // The sweep is the length divided by the radius, and the radius here is 1, so the typed lengths
  // are the angles in radians: 1.5708 is a quarter, 3.1416 a half and 4.7124 three quarters of a
  // turn. Three quarters counter-clockwise ends at (10, 6), with its middle at 135 degrees.
  struct Case {
    const char* name;
    QString code;
    std::vector<CFPoint> moves;
    QString typed;
    CFPoint mid, end;
    bool clockwise;
  } const cases[] = {
      {"quarter counter-clockwise",
       QStringLiteral("A2"),
       {{10.9, 7.4}, {10.5, 7.9}},
       QStringLiteral("1.5707963268"),
       {10 + kHalfRoot2, 7 + kHalfRoot2},
       {10, 8},
       false},
      {"quarter clockwise",
       QStringLiteral("A2"),
       {{10.9, 6.6}, {10.5, 6.1}},
       QStringLiteral("1.5707963268"),
       {10 + kHalfRoot2, 7 - kHalfRoot2},
       {10, 6},
       true},
      // Past half a turn the arc keeps its sense.
      {"three quarters",
       QStringLiteral("A2"),
       {{10.9, 7.4}},
       QStringLiteral("4.7123889804"),
       {10 - kHalfRoot2, 7 + kHalfRoot2},
       {10, 6},
       false},
      {"A6 half circle",
       QStringLiteral("A6"),
       {{10.9, 6.6}, {10.5, 6.1}},
       QStringLiteral("3.1415926536"),
       {10, 6},
       {9, 7},
       true},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    Session s;
    s.harness.TypeCommand(row.code);
    s.TypePoint({10, 7});
    s.TypePoint({11, 7});
    // The typed length has no sign, so the mouse has to choose the side before it is entered.
    for (const auto& p : row.moves)
      s.harness.MoveTo(p);
    s.harness.Type(row.typed + QLatin1Char('\r'));
    s.harness.ProcessEvents();
    EXPECT_EQ(s.Running(), nullptr);
    s.ExpectArc({{11, 7}, row.mid, row.end}, {10, 7}, 1.0, row.clockwise, kTolerance);
  }
}

TEST(ArcCircleCommandsTest, ArcWithParametersTakesARadiusASpanOrALength) {
  // A radius given beforehand reduces the start click to a direction: with radius 2, a click at
  // (15, 7) starts the arc at (12, 7). A span takes its sense from its own sign, even against the
  // mouse, as "A90" with the cursor below the start shows. A length of 3.1416 on radius 2 spans
  // 1.5708 radians, a quarter turn.
  struct Case {
    const char* name;
    QString radius;  // typed after R at the start step; empty: none
    CFPoint startClick;
    std::vector<CFPoint> moves;  // at the end step
    QString option;              // "A" or "L" with its value, else the end is clicked
    CFPoint endClick;
    CFPoint start, mid, end;
    double r;
    bool clockwise;
  } const cases[] = {
      {"radius",
       QStringLiteral("2"),
       {15, 7},
       {{11.5, 8.5}},
       {},
       {10, 9},
       {12, 7},
       {10 + 2 * kHalfRoot2, 7 + 2 * kHalfRoot2},
       {10, 9},
       2.0,
       false},
      {"span",
       {},
       {11, 7},
       {{10.9, 6.6}},
       QStringLiteral("A90"),
       {},
       {11, 7},
       {10 + kHalfRoot2, 7 + kHalfRoot2},
       {10, 8},
       1.0,
       false},
      {"negative span",
       {},
       {11, 7},
       {{10.9, 7.4}},
       QStringLiteral("A-90"),
       {},
       {11, 7},
       {10 + kHalfRoot2, 7 - kHalfRoot2},
       {10, 6},
       1.0,
       true},
      {"span past a half turn",
       {},
       {11, 7},
       {{10.9, 6.6}},
       QStringLiteral("A270"),
       {},
       {11, 7},
       {10 - kHalfRoot2, 7 + kHalfRoot2},
       {10, 6},
       1.0,
       false},
      {"length",
       QStringLiteral("2"),
       {13, 7},
       {{11.9, 7.6}},
       QStringLiteral("L3.1415926536"),
       {},
       {12, 7},
       {10 + 2 * kHalfRoot2, 7 + 2 * kHalfRoot2},
       {10, 9},
       2.0,
       false},
      // A length of a full turn or more leaves the arc at the cursor.
      {"length past a turn",
       {},
       {11, 7},
       {{10.9, 7.4}, {10, 8}},
       QStringLiteral("L7"),
       {},
       {11, 7},
       {10 + kHalfRoot2, 7 + kHalfRoot2},
       {10, 8},
       1.0,
       false},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    Session s;
    s.harness.TypeCommand(QStringLiteral("A6"));
    // The pointer is valid while the command runs. The checks through it all come before the input
    // that ends the arc; after that the test asks Running() instead.
    auto* command = dynamic_cast<CArc6Command*>(s.Running());
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->GetTitle(), QStringLiteral("Arc with Parameters"));
    s.TypePoint({10, 7});
    EXPECT_EQ(command->GetOptionLine(), QStringLiteral("[R]adius"));
    if (!row.radius.isEmpty()) {
      s.harness.Type(QStringLiteral("R"));
      EXPECT_EQ(command->GetPrompt(), QStringLiteral("Enter Radius value> "));
      s.harness.Type(row.radius + QLatin1Char('\r'));
      s.harness.ProcessEvents();
      // Both rows that give a radius use 2, hence the fixed value here. The text is built with
      // DistanceToText so that the check does not depend on how a distance is written.
      EXPECT_EQ(command->GetOptionLine(), QStringLiteral("[R]adius(%1)").arg(DistanceToText(2.0, true)));
    }
    s.TypePoint(row.startClick);
    EXPECT_EQ(command->GetOptionLine(), QStringLiteral("span [A]ngle   arc [L]ength"));
    for (const auto& p : row.moves)
      s.harness.MoveTo(p);
    if (row.option.isEmpty()) {
      s.TypePoint(row.endClick);
    } else {
      // The option letter goes in by itself, without Enter, and switches the prompt at once; the
      // value follows as a second input. With "A-90" the letter is "A" and the value "-90".
      s.harness.Type(row.option.left(1));
      EXPECT_EQ(command->GetPrompt(), row.option.startsWith(QLatin1Char('A'))
                                          ? QStringLiteral("Enter Span Angle> ")
                                          : QStringLiteral("Enter Arc Length> "));
      s.harness.Type(row.option.mid(1) + QLatin1Char('\r'));
      s.harness.ProcessEvents();
    }
    // "L7" also ends the command, although 7 is more than the full turn of 2 pi, about 6.283, on
    // radius 1. The arc then ends at the last cursor position (10, 8) and not at a length of 7.
    EXPECT_EQ(s.Running(), nullptr);
    s.ExpectArc({row.start, row.mid, row.end}, {10, 7}, row.r, row.clockwise, kClickTolerance);
  }
}

TEST(ArcCircleCommandsTest, EscapeMidWayAddsNothing) {
  struct Case {
    QString code;
    // The points stop short of what the command needs, for example two of the three for A3 and one
    // of the two for C2, so it is still running when Escape comes.
    std::vector<CFPoint> points;
  } const cases[] = {
      {QStringLiteral("A3"), {{11, 7}, {10, 8}}},          {QStringLiteral("A2"), {{10, 7}, {11, 7}}},
      {QStringLiteral("A4"), {{10, 7}, {12, 7}, {10, 9}}}, {QStringLiteral("C2"), {{10, 7}}},
      {QStringLiteral("C3"), {{10, 7}, {12, 7}}},          {QStringLiteral("A6"), {{10, 7}, {11, 7}}},
      {QStringLiteral("A5"), {{10, 7}, {11, 8}}},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.code.toStdString());
    Session s;
    s.harness.TypeCommand(row.code);
    for (const auto& p : row.points)
      s.harness.Click(p);
    // Moves the cursor away from the last point first, so that Escape comes while the command is
    // dragging its unfinished shape.
    s.harness.MoveTo({9, 3});
    ASSERT_NE(s.Running(), nullptr);
    s.harness.PressEscape();
    EXPECT_EQ(s.Running(), nullptr);
    EXPECT_EQ(s.harness.ObjectCount(), 0);
    // An empty drawing is not enough: an object added and removed again would leave no object but
    // could still mark the document as changed.
    EXPECT_FALSE(s.harness.IsModified());
  }
}

}  // namespace
}  // namespace arc_circle_test
