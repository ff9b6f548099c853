// The perpendicular and tangent snaps through the program: "LI", a typed
// start point, the snap code and a pick on an object; the stored line's end
// is compared with the answer worked out here from the object's own geometry.
#include "app/ui/CVantroView.h"
#include "commands/CCommand.h"
#include "commands/CCommandProcessor.h"
#include "commands/draw/LineCommands.h"
#include "commands/ActiveSnapView.h"
#include "commands/snaps/PerpendicularTangentSnaps.h"
#include "config/ConfigServices.h"
#include "config/Settings.h"
#include "config/Warnings.h"
#include "entities/CArc.h"
#include "entities/CBezier.h"
#include "entities/CCircle.h"
#include "entities/CComplexCurve.h"
#include "entities/CEllipse.h"
#include "entities/CEllipticalArc.h"
#include "entities/CLine.h"
#include "entities/CParabola.h"
#include "entities/CPointObject.h"
#include "entities/CTextLine.h"
#include "support/GeometryExpectations.h"
#include "support/ProgramHarness.h"
#include "util/CommandIds.h"
#include "util/UtilServices.h"

#include <gtest/gtest.h>

#include <QTest>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace perp_tangent_snaps_test {

// Asks for points for ever and keeps what it was given: points and the
// start point a snap moved.
class CPointsTestCommand : public CCommand {
  DECLARE_SERIAL(CPointsTestCommand)

public:
  CCommandResult OnPointInput(const CFPoint& point) override {
    points.push_back(point);
    return {};
  }
  bool IsPointStep() const override { return true; }
  int GetPointCount() const override { return static_cast<int>(points.size()); }
  void SetTrackingPoint(int index, const CFPoint& point) override {
    if (index == 0 && !points.empty())
      points.front() = point;
  }

  std::vector<CFPoint> points;
};

IMPLEMENT_SERIAL(CPointsTestCommand, CCommand, 1, ClassCategory::plain);

constexpr double kPi = 3.14159265358979323846;

// The tolerance: 1e-9 of the drawing's size (about 20 units here).
constexpr double kExact = 20e-9;

CFPoint Add(CFPoint a, CFPoint b) {
  return {a.x + b.x, a.y + b.y};
}
CFPoint Sub(CFPoint a, CFPoint b) {
  return {a.x - b.x, a.y - b.y};
}
CFPoint Mul(CFPoint a, double f) {
  return {a.x * f, a.y * f};
}
double Dot(CFPoint a, CFPoint b) {
  return a.x * b.x + a.y * b.y;
}
double Cross(CFPoint a, CFPoint b) {
  return a.x * b.y - a.y * b.x;
}

// A polynomial curve given by its point and first two derivatives at t.
struct Poly {
  std::function<CFPoint(double)> at, d1, d2;
};

Poly Cubic(CFPoint p0, CFPoint p1, CFPoint p2, CFPoint p3) {
  auto at = [=](double t) {
    const double s = 1 - t;
    return Add(Add(Mul(p0, s * s * s), Mul(p1, 3 * s * s * t)),
               Add(Mul(p2, 3 * s * t * t), Mul(p3, t * t * t)));
  };
  auto d1 = [=](double t) {
    const double s = 1 - t;
    return Add(Add(Mul(Sub(p1, p0), 3 * s * s), Mul(Sub(p2, p1), 6 * s * t)), Mul(Sub(p3, p2), 3 * t * t));
  };
  auto d2 = [=](double t) {
    return Add(Mul(Add(Sub(p2, Mul(p1, 2)), p0), 6 * (1 - t)), Mul(Add(Sub(p3, Mul(p2, 2)), p1), 6 * t));
  };
  return {at, d1, d2};
}

Poly Quadratic(CFPoint p0, CFPoint p1, CFPoint p2) {
  auto at = [=](double t) {
    const double s = 1 - t;
    return Add(Add(Mul(p0, s * s), Mul(p1, 2 * s * t)), Mul(p2, t * t));
  };
  auto d1 = [=](double t) { return Add(Mul(Sub(p1, p0), 2 * (1 - t)), Mul(Sub(p2, p1), 2 * t)); };
  auto d2 = [=](double) { return Mul(Add(Sub(p2, Mul(p1, 2)), p0), 2); };
  return {at, d1, d2};
}

// Newton on g(t) from t0: the root where the condition holds.
std::optional<CFPoint> Solve(const Poly& c, double t0, const std::function<double(double)>& g,
                             const std::function<double(double)>& dg) {
  double t = t0;
  for (int i = 0; i < 60; ++i) {
    const double step = g(t) / dg(t);
    t -= step;
    if (std::fabs(step) < 1e-15)
      break;
  }
  return c.at(t);
}

// The foot from f: (B(t) - f) . B'(t) = 0.
std::optional<CFPoint> FootOn(const Poly& c, CFPoint f, double t0) {
  return Solve(
      c, t0, [&](double t) { return Dot(Sub(c.at(t), f), c.d1(t)); },
      [&](double t) { return Dot(c.d1(t), c.d1(t)) + Dot(Sub(c.at(t), f), c.d2(t)); });
}

// The tangent point from f: (B(t) - f) x B'(t) = 0.
std::optional<CFPoint> TangentOn(const Poly& c, CFPoint f, double t0) {
  return Solve(
      c, t0, [&](double t) { return Cross(Sub(c.at(t), f), c.d1(t)); },
      [&](double t) { return Cross(Sub(c.at(t), f), c.d2(t)); });
}

Poly Ellipse(CFPoint centre, double a, double b) {
  auto at = [=](double t) { return CFPoint(centre.x + a * std::cos(t), centre.y + b * std::sin(t)); };
  auto d1 = [=](double t) { return CFPoint(-a * std::sin(t), b * std::cos(t)); };
  auto d2 = [=](double t) { return CFPoint(-a * std::cos(t), -b * std::sin(t)); };
  return {at, d1, d2};
}

std::unique_ptr<CDrawObject> MakeEllipse(CFPoint c, double a, double b) {
  return std::make_unique<CEllipse>(CFPoint(c.x - a, c.y), CFPoint(c.x + a, c.y), CFPoint(c.x, c.y + b),
                                    CFPoint(c.x, c.y - b), 0, 0, 0, 0);
}

CFPoint Polar(CFPoint c, double r, double degrees) {
  const double a = degrees * kPi / 180.0;
  return {c.x + r * std::cos(a), c.y + r * std::sin(a)};
}

CFPoint TowardsOnCircle(CFPoint c, double r, CFPoint f) {
  const CFPoint d = Sub(f, c);
  return Add(c, Mul(d, r / std::hypot(d.x, d.y)));
}

// The tangent point of a circle seen from f: the side nearer the pick.
CFPoint TangentOnCircle(CFPoint c, double r, CFPoint f, CFPoint pick) {
  const double d = std::hypot(f.x - c.x, f.y - c.y);
  const double base = std::atan2(f.y - c.y, f.x - c.x);
  const double alpha = std::acos(r / d);
  const CFPoint a = Add(c, CFPoint(r * std::cos(base + alpha), r * std::sin(base + alpha)));
  const CFPoint b = Add(c, CFPoint(r * std::cos(base - alpha), r * std::sin(base - alpha)));
  return std::hypot(a.x - pick.x, a.y - pick.y) < std::hypot(b.x - pick.x, b.y - pick.y) ? a : b;
}

class PerpendicularTangentSnapsTest : public ::testing::Test {
protected:
  PerpendicularTangentSnapsTest() {
    m_h.Set(&Settings::OrthoMode, 0);
    m_h.Set(&Settings::CursorFree, 1);
    m_h.Set(&Settings::AutoFillet, 0);
    m_h.Set(&Settings::ManualEntryMode, 1);  // typed points are absolute
    m_h.Set(&Settings::AutoSnapMode, 0);
    m_h.Set(&Settings::WarningObjectNotFound, kWarningPromptLine);
    SetActiveSnapView(&m_h.View().GetMouseInfo(), &m_h.View().GetViewWorld());
    m_h.ShowWorld(CFRect(-10, -10, 20, 20));
    m_previousPrompt = SetPromptLineHandler([this](const QString& text) { m_warnings.append(text); });
    m_previousServices = SetConfigServices(&m_windowed);
  }
  ~PerpendicularTangentSnapsTest() override {
    SetConfigServices(m_previousServices);
    SetPromptLineHandler(m_previousPrompt);
    SetActiveSnapView(nullptr, nullptr);
  }

  // The snap's pick: a press alone; the snap posts the press that delivers.
  void Press(const CFPoint& world) {
    m_h.MoveTo(world);
    const POINT at = m_h.View().WorldToClient(world);
    QTest::mousePress(&m_h.View(), Qt::LeftButton, Qt::NoModifier, QPoint(at.x, at.y));
    m_h.ProcessEvents();
  }

  // "LI" from the typed start, the snap, the pick; the end of the line the
  // command stored, or nothing.
  std::optional<CFPoint> DrawWithSnap(CFPoint start, const QString& snap, CFPoint pick) {
    const int before = m_h.ObjectCount();
    m_h.TypeCommand(QStringLiteral("LI"));
    m_h.TypeCommand(QStringLiteral("%1,%2").arg(start.x, 0, 'g', 17).arg(start.y, 0, 'g', 17));
    m_h.TypeCommand(snap);
    Press(pick);
    m_h.ProcessEvents();
    m_h.PressEscape();
    m_h.ProcessEvents();
    if (m_h.ObjectCount() == before + 1) {
      auto* line = dynamic_cast<CLine*>(m_h.Objects()[m_h.ObjectCount() - 1]);
      if (line == nullptr)
        return std::nullopt;
      EXPECT_EQ(start, line->Vertex(0));
      return line->Vertex(1);
    }
    return std::nullopt;
  }

  // Earlier cases' objects stay out of every search.
  void ClearDrawing() {
    for (qsizetype i = 0; i < m_h.ObjectCount(); ++i)
      m_h.Objects()[i]->SetEraseLevel(1);
  }

  [[nodiscard]] bool WarnedSince(qsizetype from) const { return m_warnings.size() > from; }

  ProgramHarness m_h;
  QStringList m_warnings;  // what went to the prompt line
  PromptLineFn m_previousPrompt;
  // A main window exists, so warnings are shown.
  struct WindowedServices : ConfigServices {
    bool MainWindowExists() override { return true; }
  } m_windowed;
  ConfigServices* m_previousServices = nullptr;
};

struct SnapCase {
  std::string kind;
  std::function<std::unique_ptr<CDrawObject>()> make;
  CFPoint start;  // LI's first point
  CFPoint pick;   // on or beside the object
  // The exact answer from the object's geometry; none for a kind the snap
  // does not apply to.
  std::function<std::optional<CFPoint>()> expected;
};

const CFPoint kArcCentre(2, 1);
const CFPoint kCircleCentre(10, 0);

std::unique_ptr<CDrawObject> MakeArc() {
  return std::make_unique<CArc>(Polar(kArcCentre, 5, 10), Polar(kArcCentre, 5, 80), Polar(kArcCentre, 5, 150),
                                0, 0, 0, 0);
}
std::unique_ptr<CDrawObject> MakeCircle() {
  return std::make_unique<CCircle>(kCircleCentre, CFPoint(15, 0), 0, 0, 0, 0);
}
std::unique_ptr<CDrawObject> MakeBezier() {
  return std::make_unique<CBezier>(CFPoint(0, 0), CFPoint(2, 5), CFPoint(6, 5), CFPoint(8, 0), 0, 0, 0, 0);
}
std::unique_ptr<CDrawObject> MakeParabola() {
  return std::make_unique<CParabola>(CFPoint(0, 0), CFPoint(3, 6), CFPoint(6, 0), 0, 0, 0, 0);
}
std::unique_ptr<CDrawObject> MakePolyline() {
  auto curve =
      std::make_unique<CComplexCurve>(std::vector<CFPoint>{{0, 0}, {4, 0}, {4, 3}, {9, 5}}, 0, 0, 0, 0);
  curve->SetCurveType(CComplexCurve::kBulgePolyline);
  return curve;
}
std::unique_ptr<CDrawObject> MakeEllipticalArc() {
  auto at = [](double t) { return CFPoint(6 * std::cos(t), 3 * std::sin(t)); };
  return std::make_unique<CEllArc>(at(kPi), at(0.0), at(kPi / 2), at(3 * kPi / 2), at(0.2), at(0.9), at(1.6),
                                   0, 0, 0, 0);
}
std::unique_ptr<CDrawObject> MakeText() {
  return std::make_unique<CTextLine>(QStringLiteral("ABC"), QStringLiteral("MAIN"), 0, 7, CFSize(1.0, 1.0),
                                     0.0, CFPoint(2.0, 2.0));
}
std::unique_ptr<CDrawObject> MakeSurveyPoint() {
  return std::make_unique<CPointObject>(4.0, 4.0, 12.5, 0, 0, 0);
}

TEST_F(PerpendicularTangentSnapsTest, PerpendicularGivesTheExactFootOnEveryKindItAppliesTo) {
  const Poly bezier = Cubic({0, 0}, {2, 5}, {6, 5}, {8, 0});
  const Poly parabola = Quadratic({0, 0}, {3, 6}, {6, 0});
  const Poly ellipse = Ellipse({0, 0}, 6, 3);
  const std::vector<SnapCase> cases = {
      {"line",
       [] { return std::make_unique<CLine>(CFPoint(-2, 0), CFPoint(10, 3)); },
       {1, 7},
       {6, 2.05},
       [] {
         // Foot of (1, 7) on the line through (-2, 0) with direction (12, 3).
         const CFPoint a(-2, 0), d(12, 3);
         const double t = Dot(Sub(CFPoint(1, 7), a), d) / Dot(d, d);
         return std::optional<CFPoint>(Add(a, Mul(d, t)));
       }},
      {"arc",
       MakeArc,
       {9, 9},
       Polar(kArcCentre, 5, 50),
       [] {
         return std::optional<CFPoint>(TowardsOnCircle(kArcCentre, 5, {9, 9}));
       }},
      {"circle",
       MakeCircle,
       {0, 3},
       {10, 5.02},
       [] {
         return std::optional<CFPoint>(TowardsOnCircle(kCircleCentre, 5, {0, 3}));
       }},
      {"ellipse",
       [] {
         return MakeEllipse({0, 0}, 6, 3);
       },
       {1, 8},
       {1.5, 2.9},
       [&] {
         return FootOn(ellipse, {1, 8}, 1.3);
       }},
      {"bezier",
       MakeBezier,
       {3, 9},
       {3.5, 3.7},
       [&] {
         return FootOn(bezier, {3, 9}, 0.45);
       }},
      {"parabola",
       MakeParabola,
       {2, 8},
       {2.5, 2.95},
       [&] {
         return FootOn(parabola, {2, 8}, 0.4);
       }},
      {"complex curve",
       MakePolyline,
       {5, 9},
       {6.5, 4.0},
       [] {
         // The span from (4, 3) to (9, 5) under the pick.
         const CFPoint a(4, 3), d(5, 2);
         const double t = Dot(Sub(CFPoint(5, 9), a), d) / Dot(d, d);
         return std::optional<CFPoint>(Add(a, Mul(d, t)));
       }},
      {"elliptical arc",
       MakeEllipticalArc,
       {1, 8},
       {6 * std::cos(0.9), 3 * std::sin(0.9)},
       [] { return std::optional<CFPoint>(); }},
      {"text line", MakeText, {1, 8}, {2.3, 2.3}, [] { return std::optional<CFPoint>(); }},
      {"survey point", MakeSurveyPoint, {1, 8}, {4, 4}, [] { return std::optional<CFPoint>(); }},
  };
  for (const SnapCase& c : cases) {
    SCOPED_TRACE(c.kind);
    ClearDrawing();
    m_h.Objects().Add(c.make());
    const qsizetype prompts = m_warnings.size();
    const std::optional<CFPoint> got = DrawWithSnap(c.start, QStringLiteral("SP"), c.pick);
    const std::optional<CFPoint> want = c.expected();
    if (!want) {
      EXPECT_FALSE(got.has_value());
      EXPECT_TRUE(WarnedSince(prompts));
      continue;
    }
    ASSERT_TRUE(got.has_value());
    ExpectNearPoint(*got, *want, kExact);
  }
}

TEST_F(PerpendicularTangentSnapsTest, TangentGivesTheExactTouchingPointOnEveryKindItAppliesTo) {
  const Poly bezier = Cubic({0, 0}, {2, 5}, {6, 5}, {8, 0});
  const Poly parabola = Quadratic({0, 0}, {3, 6}, {6, 0});
  const Poly ellipse = Ellipse({0, 0}, 6, 3);
  const std::vector<SnapCase> cases = {
      {"line",
       [] { return std::make_unique<CLine>(CFPoint(-2, 0), CFPoint(10, 3)); },
       {1, 7},
       {6, 2.05},
       [] { return std::optional<CFPoint>(); }},
      {"arc",
       MakeArc,
       {12, 2},
       Polar(kArcCentre, 5, 60),
       [] {
         return std::optional<CFPoint>(TangentOnCircle(kArcCentre, 5, {12, 2}, Polar(kArcCentre, 5, 60)));
       }},
      // From (0, 0) to the circle of centre (10, 0), radius 5, above the axis:
      // (7.5, 4.3301...).
      {"circle",
       MakeCircle,
       {0, 0},
       {8, 4.6},
       [] { return std::optional<CFPoint>(CFPoint(7.5, 2.5 * std::sqrt(3.0))); }},
      {"ellipse",
       [] {
         return MakeEllipse({0, 0}, 6, 3);
       },
       {1, 8},
       {4.5, 2.0},
       [&] {
         return TangentOn(ellipse, {1, 8}, 0.5);
       }},
      {"bezier",
       MakeBezier,
       {-2, 8},
       {5.8, 3.2},
       [&] {
         return TangentOn(bezier, {-2, 8}, 0.7);
       }},
      // Touches at t = 2/3, (4, 8/3).
      {"parabola",
       MakeParabola,
       {-1, 6},
       {4, 2.7},
       [&] {
         return TangentOn(parabola, {-1, 6}, 0.6);
       }},
      {"elliptical arc",
       MakeEllipticalArc,
       {8.5, 0.5},
       {6 * std::cos(0.85), 3 * std::sin(0.85)},
       [&] {
         return TangentOn(ellipse, {8.5, 0.5}, 0.85);
       }},
      // A polyline's span under the pick is a straight piece: no tangent.
      {"complex curve", MakePolyline, {5, 9}, {6.5, 4.0}, [] { return std::optional<CFPoint>(); }},
      {"text line", MakeText, {1, 8}, {2.3, 2.3}, [] { return std::optional<CFPoint>(); }},
      {"survey point", MakeSurveyPoint, {1, 8}, {4, 4}, [] { return std::optional<CFPoint>(); }},
  };
  for (const SnapCase& c : cases) {
    SCOPED_TRACE(c.kind);
    ClearDrawing();
    m_h.Objects().Add(c.make());
    const qsizetype prompts = m_warnings.size();
    const std::optional<CFPoint> got = DrawWithSnap(c.start, QStringLiteral("ST"), c.pick);
    const std::optional<CFPoint> want = c.expected();
    if (!want) {
      EXPECT_FALSE(got.has_value());
      EXPECT_TRUE(WarnedSince(prompts));
      continue;
    }
    ASSERT_TRUE(got.has_value());
    ExpectNearPoint(*got, *want, kExact);
  }
}

TEST_F(PerpendicularTangentSnapsTest, FromInsideACircleTheTangentSnapWarnsAndHandsOnNoPoint) {
  m_h.Objects().Add(MakeCircle());
  for (const CFPoint start : {CFPoint(11, 1), CFPoint(10, 0)}) {
    const qsizetype prompts = m_warnings.size();
    EXPECT_FALSE(DrawWithSnap(start, QStringLiteral("SX"), CFPoint(13, 4)).has_value());
    EXPECT_TRUE(WarnedSince(prompts));
  }
  // On the circle the line touches where it starts: a zero-length line is
  // refused, and no NaN reached the command.
  CFPoint tangent;
  ASSERT_TRUE(CSnapTangentCommand::TangentOnObject(*MakeCircle(), CFPoint(15, 0), CFPoint(16, 1), tangent));
  ExpectNearPoint(tangent, CFPoint(15, 0), kExact);
}

TEST_F(PerpendicularTangentSnapsTest, TheProcessorFlagIsSetOnlyWhileEitherSnapRuns) {
  m_h.Objects().Add(MakeCircle());
  for (const QString& code : {QStringLiteral("ST"), QStringLiteral("SP")}) {
    SCOPED_TRACE(code.toStdString());
    m_h.TypeCommand(QStringLiteral("LI"));
    m_h.TypeCommand(QStringLiteral("0,0"));
    m_h.TypeCommand(code);
    EXPECT_TRUE(m_h.Processor().IsPerpTangentActive());
    Press(CFPoint(8, 4.6));
    m_h.ProcessEvents();
    EXPECT_EQ(CommandIds::kLI, m_h.Processor().GetCurrentCommandId());
    EXPECT_FALSE(m_h.Processor().IsPerpTangentActive());
    // Ended by Escape before any pick.
    m_h.TypeCommand(code);
    EXPECT_TRUE(m_h.Processor().IsPerpTangentActive());
    m_h.PressEscape();
    EXPECT_FALSE(m_h.Processor().IsPerpTangentActive());
    m_h.PressEscape();
  }
}

TEST_F(PerpendicularTangentSnapsTest, InALineWithoutAPointTheSnapsHandThePickOn) {
  m_h.Objects().Add(MakeCircle());
  m_h.TypeCommand(QStringLiteral("LI"));
  ASSERT_NE(nullptr, dynamic_cast<CLineCommand*>(m_h.Processor().GetCurrentCommand()));
  m_h.TypeCommand(QStringLiteral("ST"));
  // LI without a point hands the pick on unchanged to the constrained
  // tangent line, which takes the circle under it and asks for the start.
  Press(CFPoint(10, 5.02));
  m_h.ProcessEvents();
  EXPECT_EQ(CommandIds::kDotTAN, m_h.Processor().GetCurrentCommandId());
  ASSERT_NE(nullptr, m_h.Processor().GetCurrentCommand());
  EXPECT_EQ(1, m_h.Processor().GetCurrentCommand()->GetStep());
  m_h.PressEscape();
  EXPECT_EQ(1, m_h.ObjectCount());  // the circle alone
}

TEST_F(PerpendicularTangentSnapsTest, WithoutAPointYetTwoPicksGiveAStartOnTheObjectAndThenTheExactFoot) {
  // A command that is no line command and has no point: the first pick gives
  // it a point on the object and the snap stays for the second pick.
  m_h.RegisterCommand(QStringLiteral("AK"), 34612, RUNTIME_CLASS(CPointsTestCommand));
  m_h.Objects().Add(MakeCircle());
  struct Case {
    QString code;
    // The asking command's first point as it should be after the second
    // pick, given its two points.
    std::function<CFPoint(const std::vector<CFPoint>&)> first;
  };
  const std::vector<Case> cases = {
      // The second pick takes the foot from the first point: the point itself.
      {QStringLiteral("SP"), [](const std::vector<CFPoint>& p) { return p[1]; }},
      // The start moves to the tangent point seen from the second pick, on
      // the side the circle was picked.
      {QStringLiteral("ST"),
       [](const std::vector<CFPoint>& p) {
         return TangentOnCircle(kCircleCentre, 5, p[1], {10, -5});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code.toStdString());
    m_h.TypeCommand(QStringLiteral("AK"));
    auto* asking = dynamic_cast<CPointsTestCommand*>(m_h.Processor().GetCurrentCommand());
    ASSERT_NE(nullptr, asking);
    m_h.TypeCommand(c.code);
    Press(CFPoint(10, -5.02));
    ASSERT_EQ(1u, asking->points.size());
    // The point of the circle under the pick, exactly on the circle.
    EXPECT_NEAR(5.0, std::hypot(asking->points[0].x - 10, asking->points[0].y), kExact);
    EXPECT_NE(34612u, m_h.Processor().GetCurrentCommandId());  // the snap waits
    Press(CFPoint(0, 1));
    m_h.ProcessEvents();
    EXPECT_EQ(34612u, m_h.Processor().GetCurrentCommandId());
    ASSERT_EQ(2u, asking->points.size());
    ExpectNearPoint(asking->points[0], c.first(asking->points), kExact);
    m_h.PressEscape();
  }
}

TEST_F(PerpendicularTangentSnapsTest, LineFromTheCrossingOfTwoArcsToTheTangentPointOfACircle) {
  // The arcs' circles, of radius 5 about (0, 0) and (6, 0), cross at (3, 4).
  m_h.Objects().Add(
      std::make_unique<CArc>(Polar({0, 0}, 5, 20), Polar({0, 0}, 5, 60), Polar({0, 0}, 5, 100), 0, 0, 0, 0));
  m_h.Objects().Add(
      std::make_unique<CArc>(Polar({6, 0}, 5, 80), Polar({6, 0}, 5, 120), Polar({6, 0}, 5, 160), 0, 0, 0, 0));
  const CFPoint centre(14, 4);
  m_h.Objects().Add(std::make_unique<CCircle>(centre, CFPoint(17, 4), 0, 0, 0, 0));
  const int before = m_h.ObjectCount();
  m_h.TypeCommand(QStringLiteral("LI"));
  m_h.TypeCommand(QStringLiteral("SI"));
  Press(CFPoint(3.05, 3.95));
  m_h.ProcessEvents();
  m_h.TypeCommand(QStringLiteral("ST"));
  Press(CFPoint(14, 7.02));
  m_h.ProcessEvents();
  m_h.PressEscape();
  ASSERT_EQ(before + 1, m_h.ObjectCount());
  auto* line = dynamic_cast<CLine*>(m_h.Objects()[before]);
  ASSERT_NE(nullptr, line);
  ExpectNearPoint(line->Vertex(0), CFPoint(3, 4), kExact);
  ExpectNearPoint(line->Vertex(1), TangentOnCircle(centre, 3, CFPoint(3, 4), CFPoint(14, 7)), kExact);
}

}  // namespace perp_tangent_snaps_test
