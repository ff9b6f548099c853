// The circle tangent to lines: the three constructions as tables, and the
// command driven through the program harness with the tangent snap marking
// line picks. A pick that admits no tangent circle is refused and adds nothing.
#include "support/ProgramHarness.h"

#include "config/FakeConfigServices.h"

#include "app/CVantroDoc.h"
#include "app/DrawingTransaction.h"
#include "commands/CCommandProcessor.h"
#include "commands/draw/ArcCircleCommands.h"
#include "commands/draw/CCircleConstrainedTangentCommand.h"
#include "config/Warnings.h"
#include "entities/CArc.h"
#include "entities/CCircle.h"
#include "entities/CLine.h"
#include "geometry/CFRect.h"
#include "util/UtilServices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

namespace circle_tangent_test {
namespace {

constexpr double kTolerance = 1e-6;
const double kInscribed = 4 - 2 * std::sqrt(2.0);  // radius in the triangle of the axes and x + y = 4

void ExpectPoint(const CFPoint& actual, const CFPoint& expected, double tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}

const TangentLine kXAxis{{-5, 0}, {10, 0}};
const TangentLine kYAxis{{0, -5}, {0, 10}};
const TangentLine kDiagonal{{5, -1}, {-1, 5}};  // x + y = 4
const TangentLine kHypotenuse{{3, 0}, {0, 4}};  // 4x + 3y = 12
const TangentLine kRaisedX{{-5, 2}, {10, 2}};   // y = 2
const TangentLine kThroughOrigin{{-1, -1}, {3, 3}};

TEST(CCircleConstrainedTangentCommandTest, ThreeLinesGiveTheInscribedCircleOrNone) {
  struct Case {
    const char* name;
    TangentLine l1, l2, l3;
    std::optional<CFPoint> centre;  // none: no circle
    CFPoint touch;                  // on the first line
  } const cases[] = {
      {"axes and diagonal", kXAxis, kYAxis, kDiagonal, CFPoint(kInscribed, kInscribed), {kInscribed, 0}},
      {"diagonal first", kDiagonal, kXAxis, kYAxis, CFPoint(kInscribed, kInscribed), {2, 2}},
      // The 3-4-5 triangle's incircle has radius 1.
      {"3-4-5", kHypotenuse, kXAxis, kYAxis, CFPoint(1, 1), {1.8, 1.6}},
      {"two parallel", kXAxis, kRaisedX, kYAxis, std::nullopt, {}},
      {"all through one point", kXAxis, kYAxis, kThroughOrigin, std::nullopt, {}},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    CFPoint centre;
    CFPoint touch;
    const bool found =
        CCircleConstrainedTangentCommand::CircleTangent3Lines(row.l1, row.l2, row.l3, centre, touch);
    ASSERT_EQ(found, row.centre.has_value());
    if (!found)
      continue;
    ExpectPoint(centre, *row.centre, kTolerance);
    ExpectPoint(touch, row.touch, kTolerance);
  }
}

TEST(CCircleConstrainedTangentCommandTest, TwoLinesAndAPointGiveTheLargerCircleOrNone) {
  struct Case {
    const char* name;
    CFPoint p;
    TangentLine a, b;
    std::optional<CFPoint> centre;
  } const cases[] = {
      // (r - 1)^2 + (r - 2)^2 = r^2: r is 1 or 5, the larger taken.
      {"first quadrant", {1, 2}, kXAxis, kYAxis, CFPoint(5, 5)},
      {"second quadrant", {-1, 2}, kXAxis, kYAxis, CFPoint(-5, 5)},
      {"lines swapped", {1, 2}, kYAxis, kXAxis, CFPoint(5, 5)},
      {"on the bisector",
       {2, 2},
       kXAxis,
       kYAxis,
       CFPoint(2 * (2 + std::sqrt(2.0)), 2 * (2 + std::sqrt(2.0)))},
      {"parallel lines", {1, 1}, kXAxis, kRaisedX, std::nullopt},
      {"point on the crossing", {0, 0}, kXAxis, kYAxis, std::nullopt},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    CFPoint centre;
    const bool found =
        CCircleConstrainedTangentCommand::CircleTangent2LinesPoint(row.p, row.a, row.b, centre);
    ASSERT_EQ(found, row.centre.has_value());
    if (found)
      ExpectPoint(centre, *row.centre, kTolerance);
  }
}

TEST(CCircleConstrainedTangentCommandTest, ALineAndTwoPointsGiveTheSmallerCircleOnTheLinesSide) {
  struct Case {
    const char* name;
    CFPoint q1, q2;
    TangentLine line;
    std::optional<CFPoint> centre;
  } const cases[] = {
      // The chord parallel to the line: r = (h^2 + u^2) / 2u = 1.25.
      {"parallel chord", {1, 2}, {-1, 2}, kXAxis, CFPoint(0, 1.25)},
      // The other order gives the same circle: the side comes from the line.
      {"parallel chord reversed", {-1, 2}, {1, 2}, kXAxis, CFPoint(0, 1.25)},
      {"line above", {1, 0}, {-1, 0}, kRaisedX, CFPoint(0, 0.75)},
      // Centres (2, 2) with r 2 and (-6, 10) with r 10: the smaller.
      {"oblique chord", {0, 2}, {2, 4}, kXAxis, CFPoint(2, 2)},
      // One point on the line: the circle touches it there.
      {"point on the line", {0, 0}, {2, 2}, kXAxis, CFPoint(0, 2)},
      {"points on both sides", {0, 1}, {1, -3}, kXAxis, std::nullopt},
      {"points equal", {1, 2}, {1, 2}, kXAxis, std::nullopt},
      {"midpoint on the line", {0, 1}, {0, -1}, kXAxis, std::nullopt},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    CFPoint centre;
    const bool found =
        CCircleConstrainedTangentCommand::CircleTangentLine2Points(row.q1, row.q2, row.line, centre);
    ASSERT_EQ(found, row.centre.has_value());
    if (found)
      ExpectPoint(centre, *row.centre, kTolerance);
  }
}

class Session {
public:
  Session() : servicesScope(services) {
    previousPromptLine = SetPromptLineHandler([this](const QString& text) { warnings << text; });
    harness.Set(&CConfiguration::WarningBeep, 0);
    harness.Set(&CConfiguration::WarningsSuppressed, 0);
    harness.Set(&CConfiguration::WarningObjectNotFound, kWarningPromptLine);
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

  // The lines in one undo level (level 1).
  void AddLines(const std::vector<TangentLine>& lines) {
    DrawingTransaction add = harness.Document().BeginTransaction(kUndoAdd);
    for (const auto& line : lines)
      add.Add(std::make_unique<CLine>(line.a, line.b));
    add.Commit();
  }

  void TypePoint(const CFPoint& p) {
    harness.Type(QStringLiteral("%1,%2\r").arg(p.x, 0, 'g', 12).arg(p.y, 0, 'g', 12));
    harness.ProcessEvents();
  }

  // A pick through the tangent snap: a line, not a point on the circle. The
  // snap looks where the mouse is, so the pick is a click.
  void PickLine(const CFPoint& p) {
    harness.TypeCommand(QStringLiteral("ST"));
    harness.Click(p);
    harness.ProcessEvents();
  }

  bool Warned(const QString& text) const { return warnings.join(QLatin1Char('\n')).contains(text); }

  // The circle added last, with the current properties in undo level 2.
  void ExpectCircle(const CFPoint& centre, double radius, const CFPoint& on) {
    auto* circle = dynamic_cast<CCircle*>(harness.Objects().GetAt(harness.ObjectCount() - 1));
    ASSERT_NE(circle, nullptr);
    CFPoint c = circle->Vertex(0);
    CFPoint p = circle->Vertex(1);
    ExpectPoint(c, centre, kTolerance);
    ExpectPoint(p, on, kTolerance);
    EXPECT_NEAR(circle->GetRadius(), radius, kTolerance);
    EXPECT_EQ(circle->GetLayer(), GetConfiguration()->CurrentLayer);
    EXPECT_EQ(circle->GetColor(), COLORREF(0x00ff00));
    EXPECT_EQ(circle->GetWidth(), 2);
    EXPECT_EQ(circle->GetLineType(), 3);
    EXPECT_EQ(circle->GetUndoLevel(), 2);
    EXPECT_EQ(Level(), 2);
  }

  FakeConfigServices services;
  FakeServicesScope servicesScope;
  PromptLineFn previousPromptLine;
  QStringList warnings;
  ProgramHarness harness;
};

TEST(CCircleConstrainedTangentCommandTest, ThreeLinePicksGiveTheInscribedCircle) {
  Session s;
  s.AddLines({kXAxis, kYAxis, kDiagonal});
  s.harness.TypeCommand(QStringLiteral("/CTAN"));
  ASSERT_NE(s.Running(), nullptr);
  EXPECT_EQ(s.Running()->GetTitle(), QStringLiteral("Circle Constrained Tangent"));
  EXPECT_EQ(s.Running()->GetPrompt(), QStringLiteral("Enter point on a tangent line> "));
  s.TypePoint({3, 0});
  EXPECT_EQ(s.Running()->GetPrompt(),
            QStringLiteral("Enter point on circle OR <ST> for another tangent line> "));
  s.PickLine({0, 3});
  s.PickLine({2, 2});
  EXPECT_EQ(s.Running(), nullptr);
  ASSERT_EQ(s.harness.ObjectCount(), 4);
  s.ExpectCircle({kInscribed, kInscribed}, kInscribed, {kInscribed, 0});
}

TEST(CCircleConstrainedTangentCommandTest, TwoLinesAndAPointOnTheCircle) {
  Session s;
  s.AddLines({kXAxis, kYAxis});
  s.harness.TypeCommand(QStringLiteral("/CTAN"));
  s.TypePoint({3, 0});
  s.PickLine({0, 3});
  s.harness.MoveTo({1.5, 2.5});
  s.TypePoint({1, 2});
  EXPECT_EQ(s.Running(), nullptr);
  ASSERT_EQ(s.harness.ObjectCount(), 3);
  s.ExpectCircle({5, 5}, 5, {1, 2});
}

TEST(CCircleConstrainedTangentCommandTest, OneLineAndTwoPointsOnTheCircle) {
  Session s;
  s.AddLines({kXAxis});
  s.harness.TypeCommand(QStringLiteral("/CTAN"));
  s.TypePoint({3, 0});
  s.TypePoint({1, 2});
  s.TypePoint({-1, 2});
  EXPECT_EQ(s.Running(), nullptr);
  ASSERT_EQ(s.harness.ObjectCount(), 2);
  s.ExpectCircle({0, 1.25}, 1.25, {-1, 2});
}

// The tangent snap at the first point of "C3" hands over to the tangent circle.
TEST(CCircleConstrainedTangentCommandTest, TheTangentSnapAtTheThreePointCirclesFirstPointStartsIt) {
  Session s;
  s.AddLines({kXAxis});
  s.harness.TypeCommand(QStringLiteral("C3"));
  s.PickLine({3, 0});
  ASSERT_NE(s.Running(), nullptr);
  ASSERT_NE(dynamic_cast<CCircleConstrainedTangentCommand*>(s.Running()), nullptr);
  EXPECT_EQ(s.Running()->GetStep(), 1);
  s.TypePoint({1, 2});
  s.TypePoint({-1, 2});
  EXPECT_EQ(s.Running(), nullptr);
  s.ExpectCircle({0, 1.25}, 1.25, {-1, 2});
}

// Each refusal repeats its step; nothing is added, Escape then ends the command.
TEST(CCircleConstrainedTangentCommandTest, PicksThatGiveNoCircleAreRefused) {
  struct Case {
    const char* name;
    std::vector<TangentLine> lines;
    // Picks after the first on (3, 0): a line through the snap, else a point.
    std::vector<std::pair<bool, CFPoint>> picks;
    CFPoint first;
    QString warning;
    QString prompt;
  } const cases[] = {
      {"first pick on an arc",
       {},
       {},
       {1, 0},
       QStringLiteral("Object must be a Line. Try again."),
       QStringLiteral("Enter point on a tangent line> ")},
      {"first line again",
       {kXAxis, kYAxis},
       {{true, {4, 0}}},
       {3, 0},
       QStringLiteral("Line must be different than first pick. Try again."),
       QStringLiteral("Enter point on circle OR <ST> for another tangent line> ")},
      {"parallel second line",
       {kXAxis, kRaisedX},
       {{true, {1, 2}}, {false, {1, 1}}},
       {3, 0},
       kNoTangentCircleWarning,
       QStringLiteral("Enter point on circle OR <ST> for another tangent line> ")},
      {"parallel third line",
       {kXAxis, kYAxis, kRaisedX},
       {{true, {0, 3}}, {true, {3, 2}}},
       {3, 0},
       kNoTangentCircleWarning,
       QStringLiteral("Enter point on circle OR <ST> for another tangent line> ")},
      {"third line again",
       {kXAxis, kYAxis},
       {{true, {0, 3}}, {true, {0, 4}}},
       {3, 0},
       QStringLiteral("Line must be different than first and second pick. Try again."),
       QStringLiteral("Enter point on circle OR <ST> for another tangent line> ")},
      {"points on both sides",
       {kXAxis},
       {{false, {0, 1}}, {false, {1, -3}}},
       {3, 0},
       kNoTangentCircleWarning,
       QStringLiteral("Enter point on circle OR <ST> for another tangent line> ")},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    Session s;
    if (row.lines.empty()) {
      DrawingTransaction add = s.harness.Document().BeginTransaction(kUndoAdd);
      add.Add(std::make_unique<CArc>(CFPoint(1, 0), CFPoint(0, 1), CFPoint(-1, 0), 0, 0, 0, 0));
      add.Commit();
    } else {
      s.AddLines(row.lines);
    }
    const int count = s.harness.ObjectCount();
    s.harness.TypeCommand(QStringLiteral("/CTAN"));
    s.TypePoint(row.first);
    for (const auto& [isLine, p] : row.picks) {
      if (isLine)
        s.PickLine(p);
      else
        s.TypePoint(p);
    }
    EXPECT_TRUE(s.Warned(row.warning));
    ASSERT_NE(s.Running(), nullptr);
    EXPECT_EQ(s.Running()->GetPrompt(), row.prompt);
    EXPECT_EQ(s.harness.ObjectCount(), count);
    s.harness.MoveTo({2, 3});
    s.harness.PressEscape();
    EXPECT_EQ(s.Running(), nullptr);
    EXPECT_EQ(s.harness.ObjectCount(), count);
    EXPECT_EQ(s.Level(), 1);
  }
}

}  // namespace
}  // namespace circle_tangent_test
