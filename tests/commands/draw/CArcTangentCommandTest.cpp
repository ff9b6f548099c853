// The tangent arc command: the geometry of an arc leaving a line or an arc
// tangentially, and the chain of arcs drawn through the program harness, each
// in an undo level of its own; a click no tangent arc reaches is refused.
#include "support/ProgramHarness.h"

#include "config/FakeConfigServices.h"

#include "app/DrawingTransaction.h"
#include "app/CVantroDoc.h"
#include "commands/CCommandProcessor.h"
#include "commands/draw/ArcCircleCommands.h"
#include "commands/draw/CArcTangentCommand.h"
#include "config/Warnings.h"
#include "entities/CArc.h"
#include "entities/CLine.h"
#include "geometry/CFRect.h"
#include "util/UtilServices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

namespace arc_tangent_test {
namespace {

constexpr double kTolerance = 1e-6;
const double kHalfRoot2 = std::sqrt(0.5);

void ExpectPoint(const CFPoint& actual, const CFPoint& expected, double tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}

CFPoint VertexAt(const CDrawObject& object, int index) {
  CFPoint p = object.Vertex(index);
  return p;
}

struct FromLineCase {
  const char* name;
  CFPoint far, near, end, direction;
  std::optional<CFPoint> mid;  // none: no tangent arc
};

TEST(CArcTangentCommandTest, ArcFromALineEndLeavesItTangentiallyOnTheDirectionSide) {
  const std::vector<FromLineCase> cases = {
      {"left turn", {-1, 0}, {0, 0}, {1, 1}, {0, 0}, CFPoint(kHalfRoot2, 1 - kHalfRoot2)},
      // Behind the end: the short arc, back over the line's side.
      {"behind, short", {-1, 0}, {0, 0}, {-1, 1}, {0, 0}, CFPoint(-kHalfRoot2, 1 - kHalfRoot2)},
      // The direction point on the far side gives the long arc.
      {"behind, long", {-1, 0}, {0, 0}, {-1, 1}, {0.7, 1.7}, CFPoint(kHalfRoot2, 1 + kHalfRoot2)},
      {"right turn", {-1, 0}, {0, 0}, {1, -1}, {0, 0}, CFPoint(kHalfRoot2, -1 + kHalfRoot2)},
      {"vertical line", {0, -2}, {0, 0}, {2, 2}, {0, 0}, CFPoint(2 - std::sqrt(2.0), std::sqrt(2.0))},
      {"oblique line", {0, 0}, {1, 1}, {1, 3}, {1, 1}, CFPoint(std::sqrt(2.0), 2)},
      {"end on the line", {-1, 0}, {0, 0}, {2, 0}, {0, 0}, std::nullopt},
      {"end on the near end", {-1, 0}, {0, 0}, {0, 0}, {0, 0}, std::nullopt},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    CFPoint start;
    CFPoint mid;
    CFPoint end;
    const bool found =
        CArcTangentCommand::SolveFromLine(row.far, row.near, row.end, row.direction, start, mid, end);
    ASSERT_EQ(found, row.mid.has_value());
    if (!found)
      continue;
    ExpectPoint(start, row.near, kTolerance);
    ExpectPoint(mid, *row.mid, kTolerance);
    ExpectPoint(end, row.end, kTolerance);
  }
}

struct FromArcCase {
  const char* name;
  CFPoint refStart, refMid, refEnd, end, direction;
  std::optional<CFPoint> mid;
};

TEST(CArcTangentCommandTest, ArcFromAnArcEndContinuesItTangentially) {
  const CFPoint quarterMid(kHalfRoot2, 1 - kHalfRoot2);
  const std::vector<FromArcCase> cases = {
      // Counter-clockwise about (0, 1) up to (1, 1), then clockwise about (2, 1).
      {"turning back",
       {0, 0},
       quarterMid,
       {1, 1},
       {2, 2},
       quarterMid,
       CFPoint(2 - kHalfRoot2, 1 + kHalfRoot2)},
      // The same arc reversed: clockwise down to (0, 0), then on about (0, -1).
      {"reversed", {1, 1}, quarterMid, {0, 0}, {-1, -1}, quarterMid, CFPoint(-kHalfRoot2, -1 + kHalfRoot2)},
      // On along the arc's own circle's diameter: a half circle.
      {"half circle", {0, 0}, quarterMid, {1, 1}, {3, 1}, {2, 2}, CFPoint(2, 2)},
      // On the tangent at the end: no circle.
      {"on the tangent", {0, 0}, quarterMid, {1, 1}, {1, 3}, quarterMid, std::nullopt},
      {"reference in line", {0, 0}, {1, 1}, {2, 2}, {3, 1}, {1, 1}, std::nullopt},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    CFPoint start;
    CFPoint mid;
    CFPoint end;
    const bool found = CArcTangentCommand::SolveFromArc(row.refStart, row.refMid, row.refEnd, row.end,
                                                        row.direction, start, mid, end);
    ASSERT_EQ(found, row.mid.has_value());
    if (!found)
      continue;
    ExpectPoint(start, row.refEnd, kTolerance);
    ExpectPoint(mid, *row.mid, kTolerance);
    ExpectPoint(end, row.end, kTolerance);
  }
}

class Session {
public:
  Session() : servicesScope(services) {
    previousPromptLine = SetPromptLineHandler([this](const QString& text) { warnings << text; });
    harness.Set(&CConfiguration::WarningBeep, 0);
    harness.Set(&CConfiguration::WarningsSuppressed, 0);
    harness.Set(&CConfiguration::ManualEntryMode, 1);
    harness.Set(&CConfiguration::LineColor, COLORREF(0x00ff00));
    harness.Set(&CConfiguration::LineWidth, 2);
    harness.Set(&CConfiguration::LineType, 3);
    // Every pick of the cases lies well inside the view.
    harness.ShowWorld(CFRect(-10.0, -10.0, 10.0, 10.0));
  }
  ~Session() { SetPromptLineHandler(previousPromptLine); }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  CCommand* Running() { return harness.Processor().GetCurrentCommand(); }
  int Level() { return harness.Document().GetUndoManager().GetLevel(); }

  void Add(std::unique_ptr<CDrawObject> object) {
    DrawingTransaction add = harness.Document().BeginTransaction(kUndoAdd);
    add.Add(std::move(object));
    add.Commit();
  }

  void TypePoint(const CFPoint& p) {
    harness.Type(QStringLiteral("%1,%2\r").arg(p.x, 0, 'g', 12).arg(p.y, 0, 'g', 12));
    harness.ProcessEvents();
  }

  // The arc at the index, with the current properties in the undo level.
  CArc* ArcAt(int index, int level) {
    auto* arc = dynamic_cast<CArc*>(harness.Objects().GetAt(index));
    if (!arc) {
      ADD_FAILURE() << "no arc at " << index;
      return nullptr;
    }
    EXPECT_EQ(arc->GetLayer(), GetConfiguration()->CurrentLayer);
    EXPECT_EQ(arc->GetColor(), COLORREF(0x00ff00));
    EXPECT_EQ(arc->GetWidth(), 2);
    EXPECT_EQ(arc->GetLineType(), 3);
    EXPECT_EQ(arc->GetUndoLevel(), level);
    return arc;
  }

  void ExpectArc(int index, int level, const CFPoint& start, const CFPoint& mid, const CFPoint& end,
                 double tolerance) {
    CArc* arc = ArcAt(index, level);
    ASSERT_NE(arc, nullptr);
    ExpectPoint(VertexAt(*arc, 0), start, tolerance);
    ExpectPoint(VertexAt(*arc, 1), mid, tolerance);
    ExpectPoint(VertexAt(*arc, 2), end, tolerance);
  }

  FakeConfigServices services;
  FakeServicesScope servicesScope;
  PromptLineFn previousPromptLine;
  QStringList warnings;
  ProgramHarness harness;
};

// From the end of a line, two arcs, each its own undo level; the chain goes
// on until Escape, which keeps what was drawn.
TEST(CArcTangentCommandTest, ChainFromALineEndAddsOneArcPerClickInItsOwnUndoLevel) {
  Session s;
  s.Add(std::make_unique<CLine>(CFPoint(-1, 0), CFPoint(0, 0)));
  ASSERT_EQ(s.Level(), 1);
  s.harness.TypeCommand(QStringLiteral("A5"));
  ASSERT_NE(s.Running(), nullptr);
  EXPECT_EQ(s.Running()->GetTitle(), QStringLiteral("Tangent Arc"));
  EXPECT_EQ(s.Running()->GetPrompt(), QStringLiteral("Enter start point (must be point on Line or Arc) > "));
  s.TypePoint({0, 0});
  EXPECT_EQ(s.Running()->GetPrompt(), QStringLiteral("Enter end point - Esc to end> "));
  s.TypePoint({1, 1});
  ASSERT_EQ(s.harness.ObjectCount(), 2);
  s.ExpectArc(1, 2, {0, 0}, {kHalfRoot2, 1 - kHalfRoot2}, {1, 1}, kTolerance);
  s.TypePoint({2, 2});
  ASSERT_EQ(s.harness.ObjectCount(), 3);
  s.ExpectArc(2, 3, {1, 1}, {2 - kHalfRoot2, 1 + kHalfRoot2}, {2, 2}, kTolerance);
  ASSERT_NE(s.Running(), nullptr);
  s.harness.MoveTo({3, 1});
  s.harness.PressEscape();
  EXPECT_EQ(s.Running(), nullptr);
  EXPECT_EQ(s.harness.ObjectCount(), 3);
  EXPECT_EQ(s.Level(), 3);
}

// The mouse taken round the far side before the click gives the long arc.
TEST(CArcTangentCommandTest, TheArcKeepsTheSenseInWhichTheMouseMoved) {
  Session s;
  s.Add(std::make_unique<CLine>(CFPoint(-1, 0), CFPoint(0, 0)));
  s.harness.TypeCommand(QStringLiteral("A5"));
  s.TypePoint({0, 0});
  for (const CFPoint& p : {CFPoint(1, 1), CFPoint(0.5, 2), CFPoint(-0.5, 2)})
    s.harness.MoveTo(p);
  s.TypePoint({-1, 1});
  ASSERT_EQ(s.harness.ObjectCount(), 2);
  s.ExpectArc(1, 2, {0, 0}, {kHalfRoot2, 1 + kHalfRoot2}, {-1, 1}, kTolerance);
  s.harness.PressEscape();
}

// At an arc's first vertex the arc is continued backwards from there.
TEST(CArcTangentCommandTest, StartingAtAnArcsFirstVertexContinuesItBackwards) {
  Session s;
  s.Add(std::make_unique<CArc>(CFPoint(1, 0), CFPoint(0, 1), CFPoint(-1, 0), 0, 0, 0, 0));
  s.harness.TypeCommand(QStringLiteral("A5"));
  s.TypePoint({1, 0});
  s.TypePoint({3, -1});
  ASSERT_EQ(s.harness.ObjectCount(), 2);
  // About (2.25, 0) with radius 1.25, leaving (1, 0) downwards as the
  // reversed arc does.
  const double angle = std::atan2(-1.0, 0.75) / 2.0 + std::acos(-1.0) / 2.0 + std::acos(-1.0);
  s.ExpectArc(1, 2, {1, 0}, {2.25 + 1.25 * std::cos(angle), 1.25 * std::sin(angle)}, {3, -1}, kTolerance);
  s.harness.PressEscape();
}

// A start on no line or arc end: the first arc takes three points, then the
// chain goes on tangentially.
TEST(CArcTangentCommandTest, AStartOffAnEndMakesTheFirstArcAThreePointArc) {
  Session s;
  s.Add(std::make_unique<CLine>(CFPoint(-1, 0), CFPoint(0, 0)));
  s.harness.TypeCommand(QStringLiteral("A5"));
  // A thousandth off the line's end does not count as the end.
  s.TypePoint({0.001, 0});
  s.TypePoint({1.001, 1});
  s.TypePoint({2.001, 0});
  ASSERT_EQ(s.harness.ObjectCount(), 2);
  s.ExpectArc(1, 2, {0.001, 0}, {1.001, 1}, {2.001, 0}, kTolerance);
  // On from (2.001, 0), heading down, about (3.001, 0).
  s.TypePoint({3.001, -1});
  ASSERT_EQ(s.harness.ObjectCount(), 3);
  s.ExpectArc(2, 3, {2.001, 0}, {3.001 - kHalfRoot2, -kHalfRoot2}, {3.001, -1}, kTolerance);
  s.harness.PressEscape();
}

TEST(CArcTangentCommandTest, AClickNoArcCanReachIsRefusedAndNothingAdded) {
  struct Case {
    const char* name;
    std::vector<CFPoint> points;  // after the start at the line's end (0, 0)
    QString warning;
    int arcs;  // added before the refused point
  } const cases[] = {
      {"on the line", {{2, 0}}, kNoTangentArcWarning, 0},
      // Continuing the first arc along its own end tangent.
      {"on the arc's end tangent", {{1, 1}, {1, 3}}, kNoTangentArcWarning, 1},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    Session s;
    s.Add(std::make_unique<CLine>(CFPoint(-1, 0), CFPoint(0, 0)));
    s.harness.TypeCommand(QStringLiteral("A5"));
    s.TypePoint({0, 0});
    for (const auto& p : row.points)
      s.TypePoint(p);
    EXPECT_TRUE(s.warnings.join(QLatin1Char('\n')).contains(row.warning));
    ASSERT_NE(s.Running(), nullptr);
    EXPECT_EQ(s.Running()->GetPrompt(), QStringLiteral("Enter end point - Esc to end> "));
    EXPECT_EQ(s.harness.ObjectCount(), 1 + row.arcs);
    EXPECT_EQ(s.Level(), 1 + row.arcs);
    // The chain goes on from where it was.
    s.TypePoint({-1, -1});
    EXPECT_EQ(s.harness.ObjectCount(), 2 + row.arcs);
    s.harness.PressEscape();
  }
}

TEST(CArcTangentCommandTest, EscapeBeforeTheFirstArcAddsNothing) {
  for (const bool onEnd : {true, false}) {
    SCOPED_TRACE(onEnd);
    Session s;
    s.Add(std::make_unique<CLine>(CFPoint(-1, 0), CFPoint(0, 0)));
    s.harness.TypeCommand(QStringLiteral("A5"));
    s.TypePoint(onEnd ? CFPoint(0, 0) : CFPoint(3, 3));
    s.harness.MoveTo({1, 2});
    s.harness.PressEscape();
    EXPECT_EQ(s.Running(), nullptr);
    EXPECT_EQ(s.harness.ObjectCount(), 1);
    EXPECT_EQ(s.Level(), 1);
  }
}

}  // namespace
}  // namespace arc_tangent_test
