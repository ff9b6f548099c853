// The ellipse and elliptical arc commands driven through the program harness:
// typed and clicked points give the expected ellipse or arc with the current
// properties in one undo level; points that admit no ellipse or arc are
// refused with a warning and asked for again; Escape mid-way adds nothing.
#include "support/GeometryExpectations.h"
#include "support/ProgramHarness.h"

#include "config/FakeConfigServices.h"

#include "app/ui/CVantroView.h"
#include "commands/CCommandProcessor.h"
#include "commands/draw/CEllipseCommand.h"
#include "commands/draw/EllipseCommands.h"
#include "entities/CEllipse.h"
#include "entities/CEllipticalArc.h"
#include "util/UtilServices.h"

#include <gtest/gtest.h>

#include <QImage>

#include <array>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

namespace ellipse_commands_test {

constexpr double kTypedTolerance = 1e-9;
constexpr double kSolvedTolerance = 1e-6;
// A click lands within 0.01 of its point; on the ellipse that may grow a little.
constexpr double kClickTolerance = 0.03;
constexpr double kPi = std::numbers::pi;
const double kRoot2 = std::sqrt(2.0);
const QString kEqualPointsWarning = QStringLiteral("Points cannot be equal - please try again");

// One harness per case: each starts from an empty drawing and undo level 0.
class Session {
public:
  Session() : servicesScope(services) {
    // The fake services stand for a main window, without which warnings stay
    // silent; the prompt line handler catches them.
    previousPromptLine = SetPromptLineHandler([this](const QString& text) { warnings << text; });
    harness.Set(&CConfiguration::WarningBeep, 0);
    harness.Set(&CConfiguration::WarningsSuppressed, 0);
    harness.Set(&CConfiguration::Unit, 1);
    harness.Set(&CConfiguration::UnitScale, 1.0);
    harness.Set(&CConfiguration::ManualEntryMode, 1);
    harness.Set(&CConfiguration::LineColor, COLORREF(0x00ff00));
    harness.Set(&CConfiguration::LineWidth, 2);
    harness.Set(&CConfiguration::LineType, 3);
    // The bands are drawn, so that their erasing is checked too.
    harness.Set(&CConfiguration::RubberBand, 1);
  }

  ~Session() { SetPromptLineHandler(previousPromptLine); }

  CCommand* Running() { return harness.Processor().GetCurrentCommand(); }

  void Type(const QString& text) {
    harness.Type(text + QLatin1Char('\r'));
    harness.ProcessEvents();
  }

  void TypePoint(const CFPoint& p) {
    Type(QStringLiteral("%1,%2").arg(p.x, 0, 'g', 15).arg(p.y, 0, 'g', 15));
  }

  // The only object, with the current properties in the first undo level.
  template <class T>
  T* OnlyObject() {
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
    EXPECT_EQ(object->GetUndoLevel(), 1);
    return object;
  }

  // The refused point shows the warning and asks again; Escape then adds nothing.
  void ExpectRefused(const QString& warning, const QString& prompt) {
    EXPECT_TRUE(warnings.join(QLatin1Char('\n')).contains(warning))
        << warnings.join(QLatin1Char('\n')).toStdString();
    ASSERT_NE(Running(), nullptr);
    EXPECT_EQ(Running()->GetPrompt(), prompt);
    EXPECT_EQ(harness.ObjectCount(), 0);
    harness.PressEscape();
    EXPECT_EQ(Running(), nullptr);
    EXPECT_EQ(harness.ObjectCount(), 0);
    EXPECT_FALSE(harness.IsModified());
  }

  FakeConfigServices services;
  FakeServicesScope servicesScope;
  PromptLineFn previousPromptLine;
  QStringList warnings;
  ProgramHarness harness;
};

// The point of the axis-aligned ellipse about the centre on the ray toward p.
CFPoint OnAxisAlignedEllipse(const CFPoint& centre, double a, double b, const CFPoint& toward) {
  const double dx = toward.x - centre.x;
  const double dy = toward.y - centre.y;
  const double k = 1.0 / std::sqrt(dx * dx / (a * a) + dy * dy / (b * b));
  return {centre.x + k * dx, centre.y + k * dy};
}

std::array<CFPoint, 4> AxisVertices(const CDrawObject& object) {
  std::array<CFPoint, 4> v;
  for (int i = 0; i < 4; ++i)
    v[size_t(i)] = object.Vertex(i);
  return v;
}

// Two points that may come in either order.
void ExpectNearPair(const CFPoint& p, const CFPoint& q, const CFPoint& e1, const CFPoint& e2,
                    double tolerance) {
  const bool straight = PointDistance(p, e1) <= PointDistance(p, e2);
  ExpectNearPoint(p, straight ? e1 : e2, tolerance);
  ExpectNearPoint(q, straight ? e2 : e1, tolerance);
}

struct AxesCase {
  const char* name;
  CFPoint major1, major2;
  QString minor;                                    // a typed point "x,y" or a typed minor radius
  std::optional<std::array<CFPoint, 2>> minorEnds;  // none: the minor input is refused
  double rotation;
};

// The ellipse from its axes: two major ends and a minor point, or the centre's
// major axis and a typed minor length, straight and turned.
TEST(EllipseCommandsTest, EllipseFromAxes) {
  const double r = kRoot2;
  const std::vector<AxesCase> cases = {
      {"two axis ends, minor point above",
       {-3, 0},
       {3, 0},
       QStringLiteral("1,2"),
       {{{{0, 2}, {0, -2}}}},
       0.0},
      {"two axis ends, minor point below",
       {-3, 0},
       {3, 0},
       QStringLiteral("1,-2"),
       {{{{0, -2}, {0, 2}}}},
       0.0},
      {"typed minor length", {0, 0}, {4, 0}, QStringLiteral("1.5"), {{{{2, 1.5}, {2, -1.5}}}}, 0.0},
      {"rotated, minor point beside the axis",
       {1, 1},
       {5, 5},
       QStringLiteral("%1,%2").arg(3.5 - r, 0, 'g', 17).arg(3.5 + r, 0, 'g', 17),
       {{{{3 - r, 3 + r}, {3 + r, 3 - r}}}},
       kPi / 4},
      {"rotated the other way, typed minor length",
       {5, 5},
       {1, 1},
       QStringLiteral("2"),
       {{{{3 + r, 3 - r}, {3 - r, 3 + r}}}},
       5 * kPi / 4},
      {"minor longer than major", {0, 0}, {2, 0}, QStringLiteral("1,3"), {{{{1, 3}, {1, -3}}}}, 0.0},
      {"minor point on the major axis", {0, 0}, {4, 0}, QStringLiteral("7,0"), std::nullopt, 0.0},
      {"typed minor length 0", {0, 0}, {4, 0}, QStringLiteral("0"), std::nullopt, 0.0},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    Session s;
    s.harness.TypeCommand(QStringLiteral("EP"));
    ASSERT_NE(s.Running(), nullptr);
    EXPECT_EQ(s.Running()->GetTitle(), QStringLiteral("Ellipse"));
    EXPECT_EQ(s.Running()->GetPrompt(), QStringLiteral("Enter first point of Major axis> "));
    s.TypePoint(row.major1);
    EXPECT_EQ(s.Running()->GetPrompt(), QStringLiteral("Enter second point of Major axis> "));
    s.TypePoint(row.major2);
    EXPECT_EQ(s.Running()->GetPrompt(), QStringLiteral("Enter point of the Minor axis> "));
    EXPECT_EQ(s.Running()->GetOptionLine(),
              QStringLiteral("[Hint]: Use direct distance to set Minor Axis radius"));
    s.Type(row.minor);
    if (!row.minorEnds) {
      s.ExpectRefused(kFlatEllipseWarning, QStringLiteral("Enter point of the Minor axis> "));
      continue;
    }
    EXPECT_EQ(s.Running(), nullptr);
    auto* ellipse = s.OnlyObject<CEllipse>();
    ASSERT_NE(ellipse, nullptr);
    const auto v = AxisVertices(*ellipse);
    ExpectNearPoint(v[0], row.major1, kTypedTolerance);
    ExpectNearPoint(v[1], row.major2, kTypedTolerance);
    ExpectNearPoint(v[2], (*row.minorEnds)[0], kTypedTolerance);
    ExpectNearPoint(v[3], (*row.minorEnds)[1], kTypedTolerance);
    CFPoint centre;
    double a = 0.0;
    double b = 0.0;
    double rotation = 0.0;
    ellipse->GetEllipseData(centre, a, b, rotation);
    ExpectNearPoint(centre, MidPoint(row.major1, row.major2), kTypedTolerance);
    EXPECT_NEAR(a, PointDistance(row.major1, row.major2) / 2.0, kTypedTolerance);
    EXPECT_NEAR(b, PointDistance((*row.minorEnds)[0], (*row.minorEnds)[1]) / 2.0, kTypedTolerance);
    EXPECT_NEAR(rotation, row.rotation, kTypedTolerance);
  }
}

TEST(EllipseCommandsTest, EllipseRefusesAMajorAxisOfNoLength) {
  Session s;
  s.harness.TypeCommand(QStringLiteral("EP"));
  s.TypePoint({2, 3});
  s.TypePoint({2, 3});
  s.ExpectRefused(kEqualPointsWarning, QStringLiteral("Enter second point of Major axis> "));
}

// Clicked: the ellipse follows the cursor, and the minor pick may lie
// anywhere beside the axis.
TEST(EllipseCommandsTest, EllipseTakesClickedPoints) {
  Session s;
  s.harness.TypeCommand(QStringLiteral("EP"));
  s.harness.Click({6, 7});
  s.harness.MoveTo({12, 7.5});
  s.harness.Click({14, 7});
  s.harness.MoveTo({9, 8});
  s.harness.MoveTo({12, 5});
  s.harness.Click({12.5, 9});
  EXPECT_EQ(s.Running(), nullptr);
  auto* ellipse = s.OnlyObject<CEllipse>();
  ASSERT_NE(ellipse, nullptr);
  const auto v = AxisVertices(*ellipse);
  ExpectNearPoint(v[0], {6, 7}, kClickTolerance);
  ExpectNearPoint(v[1], {14, 7}, kClickTolerance);
  ExpectNearPoint(v[2], {10, 9}, kClickTolerance);
  ExpectNearPoint(v[3], {10, 5}, kClickTolerance);
}

// A command that needs an ellipse as a shape runs "EP" with adding off and
// takes the ellipse itself.
TEST(EllipseCommandsTest, EllipseWithAddingOffHandsItsEllipseOver) {
  Session s;
  CEllipseCommand nested;
  EXPECT_FALSE(nested.Start());
  nested.SetAddToDrawing(false);
  EXPECT_FALSE(nested.OnPointInput({-3, 0}).IsDone());
  EXPECT_FALSE(nested.OnPointInput({3, 0}).IsDone());
  EXPECT_TRUE(nested.OnPointInput({1, 2}).IsDone());
  EXPECT_EQ(s.harness.ObjectCount(), 0);
  std::unique_ptr<CEllipse> ellipse = nested.TakeEllipse();
  ASSERT_NE(ellipse, nullptr);
  const auto v = AxisVertices(*ellipse);
  ExpectNearPoint(v[2], {0, 2}, kTypedTolerance);
  ExpectNearPoint(v[3], {0, -2}, kTypedTolerance);
}

TEST(EllipseCommandsTest, FourPointEllipseFindsItsAxesOrRefusesTheThirdPoint) {
  struct Case {
    const char* name;
    CFPoint centre;
    std::array<CFPoint, 3> points;
    double a, b, rotation;  // a 0: the third point is refused
  };
  const CFPoint c(10, 7);
  const double turn = kPi / 6;
  auto turned = [&](double t) {
    const CFPoint local(3.0 * std::cos(t), 1.5 * std::sin(t));
    return CFPoint(c.x + local.x * std::cos(turn) - local.y * std::sin(turn),
                   c.y + local.x * std::sin(turn) + local.y * std::cos(turn));
  };
  const std::vector<Case> cases = {
      {"axis-aligned", {0, 0}, {{{2, 0}, {0, 1}, {1.2, 0.8}}}, 2.0, 1.0, 0.0},
      {"turned", c, {turned(0.3), turned(1.9), turned(4.0)}, 3.0, 1.5, turn},
      {"points in line with the centre", {0, 0}, {{{1, 0}, {2, 0}, {3, 0}}}, 0.0, 0.0, 0.0},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    Session s;
    s.harness.TypeCommand(QStringLiteral("E4"));
    ASSERT_NE(s.Running(), nullptr);
    EXPECT_EQ(s.Running()->GetTitle(), QStringLiteral("Ellipse 4 Point"));
    EXPECT_EQ(s.Running()->GetPrompt(), QStringLiteral("Enter center of ellipse> "));
    s.TypePoint(row.centre);
    EXPECT_EQ(s.Running()->GetPrompt(), QStringLiteral("Enter first point on ellipse> "));
    s.TypePoint(row.points[0]);
    EXPECT_EQ(s.Running()->GetPrompt(), QStringLiteral("Enter second point on ellipse> "));
    s.TypePoint(row.points[1]);
    EXPECT_EQ(s.Running()->GetPrompt(), QStringLiteral("Enter enter third point on ellipse> "));
    s.TypePoint(row.points[2]);
    if (row.a == 0.0) {
      s.ExpectRefused(kNoEllipseWarning, QStringLiteral("Enter enter third point on ellipse> "));
      continue;
    }
    EXPECT_EQ(s.Running(), nullptr);
    auto* ellipse = s.OnlyObject<CEllipse>();
    ASSERT_NE(ellipse, nullptr);
    const auto v = AxisVertices(*ellipse);
    const CFPoint major(row.a * std::cos(row.rotation), row.a * std::sin(row.rotation));
    const CFPoint minor(-row.b * std::sin(row.rotation), row.b * std::cos(row.rotation));
    ExpectNearPair(v[0], v[1], row.centre + major, row.centre - major, kSolvedTolerance);
    ExpectNearPair(v[2], v[3], row.centre + minor, row.centre - minor, kSolvedTolerance);
    // The given points lie on the ellipse the vertices describe.
    CFPoint centre;
    double a = 0.0;
    double b = 0.0;
    double rotation = 0.0;
    ellipse->GetEllipseData(centre, a, b, rotation);
    for (const CFPoint& p : row.points) {
      const CFPoint d = p - centre;
      const double x = d.x * std::cos(rotation) + d.y * std::sin(rotation);
      const double y = -d.x * std::sin(rotation) + d.y * std::cos(rotation);
      EXPECT_NEAR(x * x / (a * a) + y * y / (b * b), 1.0, kSolvedTolerance);
    }
  }
}

TEST(EllipseCommandsTest, FourPointEllipseTakesClickedPoints) {
  Session s;
  s.harness.TypeCommand(QStringLiteral("E4"));
  const CFPoint c(10, 7);
  s.harness.Click(c);
  s.harness.Click({14, 7});
  s.harness.Click({10, 9});
  s.harness.MoveTo({13, 9});
  s.harness.Click({10 + 4 * std::sqrt(0.5), 7 + 2 * std::sqrt(0.5)});
  EXPECT_EQ(s.Running(), nullptr);
  auto* ellipse = s.OnlyObject<CEllipse>();
  ASSERT_NE(ellipse, nullptr);
  const auto v = AxisVertices(*ellipse);
  ExpectNearPair(v[0], v[1], {14, 7}, {6, 7}, 0.1);
  ExpectNearPair(v[2], v[3], {10, 9}, {10, 5}, 0.1);
}

// "EA" on the ellipse about (10, 7) with semi-axes 4 and 2: the start and the
// end lie on the rays through the picks; the mouse's way decides the sense.
TEST(EllipseCommandsTest, EllipticalArcFollowsTheMouseInEitherSense) {
  struct Case {
    const char* name;
    std::vector<CFPoint> moves;  // the mouse's way from the start to the end click
    CFPoint middle;
    double ccwSweep;
  };
  const CFPoint c(10, 7);
  const double startAngle = std::atan(0.5);  // the eccentric angle of the ray through (4, 1)
  const std::vector<Case> cases = {
      {"counter-clockwise over the top",
       {{13.5, 9}, {12, 10}, {10, 10.5}, {8, 10}, {6.5, 9}},
       {10, 9},
       kPi - 2 * startAngle},
      {"clockwise under the bottom",
       {{13.8, 7.2}, {13.5, 5}, {12, 4}, {10, 3.5}, {8, 4}, {6.5, 5}, {6, 7}},
       {10, 5},
       kPi + 2 * startAngle},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    Session s;
    s.harness.TypeCommand(QStringLiteral("EA"));
    ASSERT_NE(s.Running(), nullptr);
    EXPECT_EQ(s.Running()->GetTitle(), QStringLiteral("Elliptical Arc"));
    s.harness.Click({6, 7});
    s.harness.Click({14, 7});
    EXPECT_EQ(s.Running()->GetPrompt(), QStringLiteral("Enter point of the Minor axis> "));
    s.harness.Click({10, 9});
    EXPECT_EQ(s.Running()->GetPrompt(), QStringLiteral("Enter start of arc> "));
    s.harness.Click({14, 8});
    EXPECT_EQ(s.Running()->GetPrompt(), QStringLiteral("Enter end of arc> "));
    for (const auto& p : row.moves)
      s.harness.MoveTo(p);
    s.harness.Click({6, 8});
    EXPECT_EQ(s.Running(), nullptr);
    auto* arc = s.OnlyObject<CEllArc>();
    ASSERT_NE(arc, nullptr);
    ExpectNearPoint(arc->Vertex(4), OnAxisAlignedEllipse(c, 4, 2, {14, 8}), kClickTolerance);
    ExpectNearPoint(arc->Vertex(5), row.middle, kClickTolerance);
    ExpectNearPoint(arc->Vertex(6), OnAxisAlignedEllipse(c, 4, 2, {6, 8}), kClickTolerance);
    double start = 0.0;
    double sweep = 0.0;
    arc->GetStartAndSweep(start, sweep);
    EXPECT_NEAR(sweep, row.ccwSweep, kClickTolerance);
  }
}

// "/EA": the point of the arc decides which way it runs.
TEST(EllipseCommandsTest, EllipticalArcThroughAPointOfTheArc) {
  struct Case {
    const char* name;
    CFPoint major1, major2, minor, start, pointOfArc, end;
    CFPoint startOn, middle, endOn;
  };
  const CFPoint c(10, 7);
  const double r = kRoot2;
  const std::vector<Case> cases = {
      {"over the top",
       {6, 7},
       {14, 7},
       {10, 9},
       {14, 8},
       {10, 10},
       {6, 8},
       OnAxisAlignedEllipse(c, 4, 2, {14, 8}),
       {10, 9},
       OnAxisAlignedEllipse(c, 4, 2, {6, 8})},
      {"under the bottom",
       {6, 7},
       {14, 7},
       {10, 9},
       {14, 8},
       {10, 4},
       {6, 8},
       OnAxisAlignedEllipse(c, 4, 2, {14, 8}),
       {10, 5},
       OnAxisAlignedEllipse(c, 4, 2, {6, 8})},
      // Turned by 45 degrees: from the major end over the minor end to the other major end.
      {"turned",
       {7, 4},
       {13, 10},
       {10 - r, 7 + r},
       {12, 9},
       {9, 8},
       {8, 5},
       {13, 10},
       {10 - r, 7 + r},
       {7, 4}},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    Session s;
    s.harness.TypeCommand(QStringLiteral("/EA"));
    ASSERT_NE(s.Running(), nullptr);
    EXPECT_EQ(s.Running()->GetTitle(), QStringLiteral("Elliptical Arc with Direction Point"));
    s.TypePoint(row.major1);
    s.TypePoint(row.major2);
    s.TypePoint(row.minor);
    s.TypePoint(row.start);
    EXPECT_EQ(s.Running()->GetPrompt(), QStringLiteral("Enter point of arc> "));
    s.TypePoint(row.pointOfArc);
    EXPECT_EQ(s.Running()->GetPrompt(), QStringLiteral("Enter end of arc> "));
    s.TypePoint(row.end);
    EXPECT_EQ(s.Running(), nullptr);
    auto* arc = s.OnlyObject<CEllArc>();
    ASSERT_NE(arc, nullptr);
    const auto v = AxisVertices(*arc);
    ExpectNearPoint(v[0], row.major1, kTypedTolerance);
    ExpectNearPoint(v[1], row.major2, kTypedTolerance);
    ExpectNearPoint(arc->Vertex(4), row.startOn, kSolvedTolerance);
    ExpectNearPoint(arc->Vertex(5), row.middle, kSolvedTolerance);
    ExpectNearPoint(arc->Vertex(6), row.endOn, kSolvedTolerance);
  }
}

// An arc is written to batch files as "/EA" with its vertices 0, 1, 2, 4, 5
// and 6: run again, they give the same arc.
TEST(EllipseCommandsTest, EllipticalArcReplaysFromItsBatchPoints) {
  Session s;
  s.harness.TypeCommand(QStringLiteral("EA"));
  for (const CFPoint& p : std::vector<CFPoint>{{7, 4}, {13, 10}, {9, 9}, {12, 7}})
    s.harness.Click(p);
  for (const CFPoint& p : std::vector<CFPoint>{{11, 5}, {10, 4}, {8, 5}, {8, 7}})
    s.harness.MoveTo(p);
  s.harness.Click({9, 9.5});
  ASSERT_EQ(s.harness.ObjectCount(), 1);
  const CDrawObject& drawn = *s.harness.Objects().GetAt(0);
  s.harness.TypeCommand(QStringLiteral("/EA"));
  for (const int index : {0, 1, 2, 4, 5, 6})
    s.TypePoint(drawn.Vertex(index));
  EXPECT_EQ(s.Running(), nullptr);
  ASSERT_EQ(s.harness.ObjectCount(), 2);
  const CDrawObject& replayed = *s.harness.Objects().GetAt(1);
  for (int index = 0; index < 7; ++index) {
    SCOPED_TRACE(index);
    ExpectNearPoint(replayed.Vertex(index), drawn.Vertex(index), kSolvedTolerance);
  }
}

TEST(EllipseCommandsTest, EllipticalArcRefusesPointsThatGiveNoArc) {
  struct Case {
    const char* name;
    QString code;
    std::vector<CFPoint> points;  // the last one is refused
    QString warning;
    QString prompt;
  };
  const std::vector<CFPoint> axes = {{6, 7}, {14, 7}, {10, 9}};
  auto with = [&](std::initializer_list<CFPoint> more) {
    std::vector<CFPoint> points = axes;
    points.insert(points.end(), more);
    return points;
  };
  const std::vector<Case> cases = {
      {"start on the centre", QStringLiteral("EA"), with({{10, 7}}), kEqualPointsWarning,
       QStringLiteral("Enter start of arc> ")},
      {"end on the start", QStringLiteral("EA"), with({{14, 8}, {14, 8}}), kEqualPointsWarning,
       QStringLiteral("Enter end of arc> ")},
      {"end on the start's ray", QStringLiteral("EA"), with({{14, 8}, {18, 9}}), kNoEllipticalArcWarning,
       QStringLiteral("Enter end of arc> ")},
      {"minor point on the axis",
       QStringLiteral("EA"),
       {{6, 7}, {14, 7}, {3, 7}},
       kFlatEllipseWarning,
       QStringLiteral("Enter point of the Minor axis> ")},
      {"end on the start's ray", QStringLiteral("/EA"), with({{14, 8}, {10, 4}, {12, 7.5}}),
       kNoEllipticalArcWarning, QStringLiteral("Enter end of arc> ")},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    Session s;
    s.harness.TypeCommand(row.code);
    for (const auto& p : row.points)
      s.TypePoint(p);
    s.ExpectRefused(row.warning, row.prompt);
  }
}

// Each command's result goes in as one undo level, which one undo takes back.
TEST(EllipseCommandsTest, EachResultIsOneUndoLevel) {
  struct Case {
    QString code;
    std::vector<CFPoint> points;
  };
  const std::vector<Case> cases = {
      {QStringLiteral("EP"), {{6, 7}, {14, 7}, {10, 9}}},
      {QStringLiteral("E4"), {{0, 0}, {2, 0}, {0, 1}, {1.2, 0.8}}},
      {QStringLiteral("EA"), {{6, 7}, {14, 7}, {10, 9}, {14, 8}, {6, 8}}},
      {QStringLiteral("/EA"), {{6, 7}, {14, 7}, {10, 9}, {14, 8}, {10, 10}, {6, 8}}},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.code.toStdString());
    Session s;
    s.harness.TypeCommand(row.code);
    for (const auto& p : row.points)
      s.TypePoint(p);
    EXPECT_EQ(s.Running(), nullptr);
    ASSERT_NE(s.OnlyObject<CDrawObject>(), nullptr);
    s.harness.TypeCommand(QStringLiteral("OO"));
    s.harness.ProcessEvents();
    EXPECT_TRUE(s.harness.Objects().GetAt(0)->IsErased());
  }
}

// Some pixel of the 7 by 7 box about the world point differs between the pictures.
bool ChangedNear(ProgramHarness& harness, const QImage& one, const QImage& other, const CFPoint& world) {
  const POINT centre = harness.View().WorldToClient(world);
  for (int dy = -3; dy <= 3; ++dy) {
    for (int dx = -3; dx <= 3; ++dx) {
      if (one.pixel(centre.x + dx, centre.y + dy) != other.pixel(centre.x + dx, centre.y + dy))
        return true;
    }
  }
  return false;
}

// While a point is given the band shows the ellipse, and once the start is
// taken only the arc; Escape takes the band off.
TEST(EllipseCommandsTest, BandShowsTheShapeBeingGiven) {
  struct Case {
    const char* name;
    QString code;
    std::vector<CFPoint> clicks;
    CFPoint cursor;
    bool lowerRightDrawn;  // the ellipse's point at -45 degrees; the one at +45 is always drawn
  };
  const std::vector<Case> cases = {
      {"EP minor point", QStringLiteral("EP"), {{6, 7}, {14, 7}}, {10.3, 9}, true},
      {"E4 third point", QStringLiteral("E4"), {{10, 7}, {14, 7}, {10, 9}}, {7.17, 8.41}, true},
      {"EA end", QStringLiteral("EA"), {{6, 7}, {14, 7}, {10, 9}, {14, 8}}, {6.5, 9}, false},
      {"/EA end", QStringLiteral("/EA"), {{6, 7}, {14, 7}, {10, 9}, {14, 8}, {10, 10}}, {6.5, 9}, false},
  };
  const double h = std::sqrt(0.5);
  const CFPoint upperRight(10 + 4 * h, 7 + 2 * h);
  const CFPoint lowerRight(10 + 4 * h, 7 - 2 * h);
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    Session s;
    s.harness.TypeCommand(row.code);
    for (const auto& p : row.clicks)
      s.harness.Click(p);
    // From the start the arc grows counter-clockwise over the top.
    s.harness.MoveTo({13, 9});
    s.harness.MoveTo({10, 10});
    s.harness.MoveTo(row.cursor);
    const QImage banded = s.harness.View().GetBackingImage().copy();
    s.harness.PressEscape();
    const QImage& clean = s.harness.View().GetBackingImage();
    EXPECT_TRUE(ChangedNear(s.harness, banded, clean, upperRight));
    EXPECT_EQ(ChangedNear(s.harness, banded, clean, lowerRight), row.lowerRightDrawn);
  }
}

TEST(EllipseCommandsTest, EscapeMidWayAddsNothing) {
  struct Case {
    QString code;
    std::vector<CFPoint> points;
  };
  const std::vector<Case> cases = {
      {QStringLiteral("EP"), {{6, 7}}},
      {QStringLiteral("EP"), {{6, 7}, {14, 7}}},
      {QStringLiteral("E4"), {{10, 7}, {14, 7}, {10, 9}}},
      {QStringLiteral("EA"), {{6, 7}, {14, 7}, {10, 9}}},
      {QStringLiteral("EA"), {{6, 7}, {14, 7}, {10, 9}, {14, 8}}},
      {QStringLiteral("/EA"), {{6, 7}, {14, 7}, {10, 9}, {14, 8}, {10, 10}}},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.code.toStdString() + " after " + std::to_string(row.points.size()));
    Session s;
    s.harness.TypeCommand(row.code);
    for (const auto& p : row.points)
      s.harness.Click(p);
    s.harness.MoveTo({9, 3});
    s.harness.MoveTo({12, 11});
    ASSERT_NE(s.Running(), nullptr);
    s.harness.PressEscape();
    EXPECT_EQ(s.Running(), nullptr);
    EXPECT_EQ(s.harness.ObjectCount(), 0);
    EXPECT_FALSE(s.harness.IsModified());
    // The bands were exclusive-or images: the picture is as a repaint leaves it.
    const QImage after = s.harness.View().GetBackingImage().copy();
    s.harness.View().InvalidateDrawing();
    s.harness.View().PaintNow();
    EXPECT_EQ(after, s.harness.View().GetBackingImage());
  }
}

}  // namespace ellipse_commands_test
