// The point snaps through the program: a command waits for a point, the snap
// code is typed, a press near the object, and the asking command receives the
// exact point; kinds a snap cannot use deliver nothing.
#include "app/ui/CVantroView.h"
#include "commands/CCommand.h"
#include "commands/CCommandProcessor.h"
#include "commands/ActiveSnapView.h"
#include "commands/CMouseInfo.h"
#include "commands/snaps/MidBetweenSnapCommand.h"
#include "commands/snaps/PercentSnapCommands.h"
#include "commands/snaps/PointSnapCommands.h"
#include "config/CConfiguration.h"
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
#include "geometry/EllipseGeometry.h"
#include "geometry/GeomConstants.h"
#include "support/GeometryExpectations.h"
#include "support/ProgramHarness.h"
#include "survey/terrain/surface/SurfaceTin.h"
#include "util/CommandIds.h"

#include <gtest/gtest.h>

#include <QTest>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace point_snaps {
namespace {

// Points delivered to the asking command land here. The command is created from its runtime class,
// so a test cannot hand it a vector; the fixture points this at its own `m_asked` and sets it back
// to null at the end, and a null pointer makes the command drop its points.
std::vector<CFPoint>* g_asked = nullptr;
// Lines the asking command claims to place. Zero makes its `GetLineCount` return false, so a snap
// sees a command that places no text.
int g_textLines = 0;

// Asks for points for ever; with text lines set it says it places them.
class CPointSnapAskingCommand : public CCommand, public TextPlacementHooks {
  DECLARE_SERIAL(CPointSnapAskingCommand)

public:
  // Records the point and moves on without ever finishing, so the command stays current beneath
  // each snap and one run can collect the results of many.
  CCommandResult OnPointInput(const CFPoint& point) override {
    if (g_asked)
      g_asked->push_back(point);
    NextStep();
    return {};
  }
  bool IsPointStep() const override { return true; }
  bool GetLineCount(int& count) const override {
    count = g_textLines;
    return g_textLines > 0;
  }
};

}  // namespace

IMPLEMENT_SERIAL(CPointSnapAskingCommand, CCommand, 1, ClassCategory::plain);

namespace {

// Tests compare this with `CurrentId()`: equal means the snap has ended and control is back with
// the asking command, different means a snap still runs on top.
constexpr quint32 kAskingId = 34613;
const CFPoint kC(10, 7);

using Make = std::function<std::unique_ptr<CDrawObject>()>;

// Angles are in radians, counter-clockwise from east.
CFPoint Polar(CFPoint c, double r, double angle) {
  return {c.x + r * std::cos(angle), c.y + r * std::sin(angle)};
}
// The middle point sits at the mean of the two angles, so the order of the angles sets the
// direction. `Arc(4, 0, 3 * kHalfPi)` and `Arc(4, 3 * kHalfPi, 0)` both pass through 135 degrees
// and cover the same curve, with start and end swapped.
std::unique_ptr<CDrawObject> Arc(double r, double a0, double a1) {
  return std::make_unique<CArc>(Polar(kC, r, a0), Polar(kC, r, (a0 + a1) / 2), Polar(kC, r, a1), 0, 0, 0, 0);
}
// The ellipse with first semi-axis a along rot and second semi-axis b.
CFPoint E(double a, double b, double rot, double t) {
  return EllipsePoint(kC, a, b, rot, t);
}
// The constructor takes the two ends of the first axis (ellipse angles pi and 0), then the two
// ends of the second (pi/2 and 3pi/2).
std::unique_ptr<CDrawObject> Ellipse(double a, double b, double rot) {
  return std::make_unique<CEllipse>(E(a, b, rot, kPi), E(a, b, rot, 0), E(a, b, rot, kHalfPi),
                                    E(a, b, rot, 3 * kHalfPi), 0, 0, 0, 0);
}
// After the four axis ends come the arc's start, middle and end. `t0` and `t1` are ellipse angles,
// not directions from the centre, so their mean is in general not the middle by length.
std::unique_ptr<CDrawObject> EllArc(double a, double b, double rot, double t0, double t1) {
  return std::make_unique<CEllArc>(E(a, b, rot, kPi), E(a, b, rot, 0), E(a, b, rot, kHalfPi),
                                   E(a, b, rot, 3 * kHalfPi), E(a, b, rot, t0), E(a, b, rot, (t0 + t1) / 2),
                                   E(a, b, rot, t1), 0, 0, 0, 0);
}
// (2, 6) to (8, 6) as a half circle below around (5, 6), then straight up to (8, 12).
std::unique_ptr<CDrawObject> Polyline() {
  auto curve = std::make_unique<CComplexCurve>(std::vector<CFPoint>{{2, 6}, {8, 6}, {8, 12}}, 0, 0, 0, 0);
  curve->SetCurveType(CComplexCurve::kBulgePolyline);
  // A bulge is the tangent of a quarter of the included angle: 1.0 gives 4 * 45 = 180 degrees,
  // counter-clockwise, so the arc dips to (5, 3).
  curve->SetBulge(0, 1.0);
  // The arc reaches y = 3 while no vertex lies below 6, so extents taken from the vertices alone
  // would not cover the pick at (5, 3).
  curve->InvalidateExtents();
  return curve;
}

// The kinds every snap meets: name, object and a pick on it.
struct Kind {
  // `make` is a factory because the drawing takes ownership of each object and `Only` deletes the
  // previous ones; each use therefore needs a fresh object.
  std::string name;
  Make make;
  CFPoint pick;
};
// The pick lies on the line but off its middle: 2.5 along x raises y by 2.5 * 0.4 = 1, giving
// (4.5, 3). The end elevations 10 and 20 differ so that an interpolated value can be told from a
// copied one.
const Kind kLine{
    "line",
    [] { return std::make_unique<CLine>(MakePoint3D(2, 2, 10), MakePoint3D(12, 6, 20), 0, 0, 0, 0); },
    {4.5, 3}};
const Kind kArc270{"arc", [] { return Arc(4, 0, 3 * kHalfPi); }, Polar(kC, 4, 0.8)};
const Kind kArcClockwise{"clockwise arc", [] { return Arc(4, 3 * kHalfPi, 0); }, Polar(kC, 4, 0.8)};
const Kind kCircle{"circle", [] { return std::make_unique<CCircle>(kC, kC + CFPoint(3, 0), 0, 0, 0, 0); },
                   Polar(kC, 3, 0.9)};
// Ellipse angle 0.1 is close to the positive end of the long axis, which makes the focus on that
// side the nearer one.
const Kind kEllipse{"ellipse", [] { return Ellipse(5, 3, 0.4); }, E(5, 3, 0.4, 0.1)};
// Here the long axis is the second one, at rot + pi/2. The pick at 1.4 is near its positive end
// (pi/2 is about 1.57).
const Kind kShortFirstEllipse{"ellipse, first axis shorter", [] { return Ellipse(2, 4, 0.4); },
                              E(2, 4, 0.4, 1.4)};
const Kind kRoundEllipse{"circular ellipse", [] { return Ellipse(3, 3, 0.4); }, E(3, 3, 0.4, 0.1)};
const Kind kEllArc{"elliptical arc", [] { return EllArc(5, 3, 0.3, 0.2, 2.5); }, E(5, 3, 0.3, 0.5)};
const Kind kBezier{"bezier",
                   [] {
                     return std::make_unique<CBezier>(CFPoint(2, 2), CFPoint(5, 9), CFPoint(9, 9),
                                                      CFPoint(12, 2), 0, 0, 0, 0);
                   },
                   {2, 2}};
const Kind kParabola{
    "parabola",
    [] { return std::make_unique<CParabola>(CFPoint(2, 2), CFPoint(7, 12), CFPoint(12, 2), 0, 0, 0, 0); },
    {2, 2}};
// The same object serves twice; only the pick decides whether a snap works on the half circle or
// on the span from (8, 6) to (8, 12).
const Kind kPolyArc{"polyline at its arc", Polyline, {5, 3}};
const Kind kPolyLine{"polyline at its straight span", Polyline, {8, 9}};
const Kind kText{"text line",
                 [] {
                   return std::make_unique<CTextLine>(QStringLiteral("ABC"), QString(), 0, 7, CFSize(1, 1),
                                                      0.0, CFPoint(5, 5));
                 },
                 {5, 5}};
const Kind kPoint{"point", [] { return std::make_unique<CPointObject>(CFPoint(6, 6), 0, 0, 0); }, {6, 6}};

// The warnings a test sees: shown in the title bar, recorded here.
class RecordingServices : public ConfigServices {
public:
  bool MainWindowExists() override { return true; }
  void ShowTitleBarMessage(const QString& text) override { shown.append(text); }
  QStringList shown;
};

class PointSnapTest : public ::testing::Test {
protected:
  // Pins the settings the results depend on, registers the snaps under their codes and leaves the
  // asking command waiting for a point. Each test starts from that state.
  PointSnapTest() {
    g_asked = &m_asked;
    g_textLines = 0;
    m_previousServices = SetConfigServices(&m_services);
    m_h.Set(&Settings::OrthoMode, 0);
    m_h.Set(&Settings::CursorFree, 0);
    m_h.Set(&Settings::WarningBeep, 0);
    // Routes the not-found warning to the title bar, where `m_services` records it.
    m_h.Set(&Settings::WarningObjectNotFound, kWarningTitleBar);
    m_h.Set(&Settings::SnapPercentage, 50.0);
    m_h.Set(&Settings::SnapToGrid, 0);
    m_h.RegisterCommand(QStringLiteral("AK"), kAskingId, RUNTIME_CLASS(CPointSnapAskingCommand));
    m_h.RegisterCommand(QStringLiteral("SM"), CommandIds::kSM, RUNTIME_CLASS(CSnapMidPointCommand));
    m_h.RegisterCommand(QStringLiteral("SN"), CommandIds::kSN, RUNTIME_CLASS(CSnapCenterCommand));
    m_h.RegisterCommand(QStringLiteral("S5"), CommandIds::kS5, RUNTIME_CLASS(CSnapFociCommand));
    m_h.RegisterCommand(QStringLiteral("SQ"), CommandIds::kSQ, RUNTIME_CLASS(CSnapQuadrantCommand));
    m_h.RegisterCommand(QStringLiteral("LP"), CommandIds::kLP, RUNTIME_CLASS(CSnapLastPointCommand));
    m_h.RegisterCommand(QStringLiteral("SG"), CommandIds::kSG, RUNTIME_CLASS(CSnapToGridCommand));
    m_h.RegisterCommand(QStringLiteral("SR"), CommandIds::kSR, RUNTIME_CLASS(CSnapPercentageCommand));
    m_h.RegisterCommand(QStringLiteral("S2"), CommandIds::kS2, RUNTIME_CLASS(CSnapMidPoint2Command));
    // The snaps work on the active view, so it must be set before the first one runs.
    SetActiveSnapView(&m_h.View().GetMouseInfo(), &m_h.View().GetViewWorld());
    // Comes last, because the code can only be typed once it is registered.
    m_h.TypeCommand(QStringLiteral("AK"));
  }
  // The body runs before the members are destroyed, so the globals let go of the view, the
  // services and the vector while these still exist.
  ~PointSnapTest() override {
    SetActiveSnapView(nullptr, nullptr);
    SetConfigServices(m_previousServices);
    g_asked = nullptr;
    g_textLines = 0;
  }
  quint32 CurrentId() { return m_h.Processor().GetCurrentCommandId(); }
  // A press alone picks for the snap, as in the program, where the snap's
  // posted press comes before the release of the same click.
  void Press(const CFPoint& world) {
    m_h.MoveTo(world);
    const POINT at = m_h.View().WorldToClient(world);
    QTest::mousePress(&m_h.View(), Qt::LeftButton, Qt::NoModifier, QPoint(at.x, at.y));
    m_h.ProcessEvents();
    QTest::mouseRelease(&m_h.View(), Qt::LeftButton, Qt::NoModifier, QPoint(at.x, at.y));
    m_h.ProcessEvents();
  }
  // Leaves one object in the drawing, so nothing else can compete for the press.
  void Only(const Kind& kind) {
    m_h.Objects().DeleteAll();
    m_h.Objects().Add(kind.make());
  }
  // The snap typed over the asking command, a press on the kind: the point
  // the asking command received, if any. The snap is escaped when it stays.
  std::optional<CFPoint> Snap(const QString& code, const Kind& kind, bool& stayed) {
    Only(kind);
    m_services.shown.clear();
    // Comparing sizes separates "nothing delivered" from a point equal to an earlier one, and also
    // catches a snap that delivers twice.
    const size_t before = m_asked.size();
    m_h.TypeCommand(code);
    EXPECT_NE(kAskingId, CurrentId());
    Press(kind.pick);
    // Has to be read before the Escape below, which removes the snap and would hide whether it had
    // stayed.
    stayed = CurrentId() != kAskingId;
    if (stayed)
      m_h.PressEscape();
    EXPECT_EQ(kAskingId, CurrentId());
    if (m_asked.size() == before)
      return std::nullopt;
    EXPECT_EQ(before + 1, m_asked.size());
    return m_asked.back();
  }

  struct Expected {
    const Kind* kind;
    std::optional<CFPoint> point;  // none: the kind does not apply
  };
  // One snap over its table: applying kinds give the point; the others give
  // none, and with `warnStays` the not-found warning shows and the snap stays.
  void CheckTable(const QString& code, const std::vector<Expected>& table, bool warnStays) {
    for (const Expected& row : table) {
      SCOPED_TRACE(code.toStdString() + " on " + row.kind->name);
      bool stayed = false;
      const std::optional<CFPoint> got = Snap(code, *row.kind, stayed);
      if (row.point) {
        ASSERT_TRUE(got.has_value());
        ExpectNearPoint(*got, *row.point, 1e-9 * 20);
        EXPECT_FALSE(stayed);
      } else {
        EXPECT_FALSE(got.has_value());
        // With `warnStays` false the snap must have ended with no point and no warning; with true
        // it must still be current after exactly one warning.
        EXPECT_EQ(warnStays, stayed);
        EXPECT_EQ(
            warnStays ? QStringList{QStringLiteral("Object not found, please try again.")} : QStringList{},
            m_services.shown);
      }
    }
  }

  // Members are destroyed in reverse order, so the harness, declared last, goes first while the
  // vector and the services its commands may use still exist.
  std::vector<CFPoint> m_asked;
  RecordingServices m_services;
  ConfigServices* m_previousServices = nullptr;
  ProgramHarness m_h;
};

TEST_F(PointSnapTest, MidPointOfEveryKind) {
  // A circle counts as starting at angle 0, so its middle is half a turn on, at (7, 7). The
  // elliptical arc's middle is the mean ellipse angle (0.2 + 2.5) / 2 = 1.35, not the halfway
  // point by length. Both arc directions give 135 degrees.
  CheckTable(QStringLiteral("SM"),
             {{&kLine, CFPoint(7, 4)},
              {&kArc270, Polar(kC, 4, 0.75 * kPi)},
              {&kArcClockwise, Polar(kC, 4, 0.75 * kPi)},
              {&kCircle, CFPoint(7, 7)},
              {&kEllArc, E(5, 3, 0.3, 1.35)},
              {&kPolyArc, CFPoint(5, 3)},
              {&kPolyLine, CFPoint(8, 9)},
              {&kEllipse, {}},
              {&kBezier, {}},
              {&kParabola, {}},
              {&kText, {}},
              {&kPoint, {}}},
             false);
  // The line's elevations come with its mid point.
  bool stayed = false;
  // Run again because the table ends with other kinds; the elevation expected is (10 + 20) / 2.
  Snap(QStringLiteral("SM"), kLine, stayed);
  EXPECT_DOUBLE_EQ(15.0, m_h.View().GetMouseInfo().GetCursorZ());
}

TEST_F(PointSnapTest, CentreOfEveryKind) {
  // An object without a centre keeps this snap waiting with a warning, unlike the mid point and
  // focus snaps, which end quietly on kinds they cannot use.
  CheckTable(QStringLiteral("SN"),
             {{&kArc270, kC},
              {&kArcClockwise, kC},
              {&kCircle, kC},
              {&kEllipse, kC},
              {&kEllArc, kC},
              {&kPolyArc, CFPoint(5, 6)},
              {&kLine, {}},
              {&kBezier, {}},
              {&kParabola, {}},
              {&kText, {}},
              {&kPoint, {}}},
             true);
  // A complex curve's straight span has no centre: the snap ends without one.
  bool stayed = true;
  EXPECT_FALSE(Snap(QStringLiteral("SN"), kPolyLine, stayed).has_value());
  EXPECT_FALSE(stayed);
}

TEST_F(PointSnapTest, NearerFocusOfEveryKind) {
  const double c = 4.0;  // sqrt(5^2 - 3^2)
  // sqrt(4^2 - 2^2), measured along the second axis because that is the longer one here.
  const double shortFirst = std::sqrt(12.0);
  // With equal semi-axes the focal distance is zero, and the circular ellipse is expected to give
  // no point rather than its centre.
  CheckTable(QStringLiteral("S5"),
             {{&kEllipse, Polar(kC, c, 0.4)},
              {&kShortFirstEllipse, Polar(kC, shortFirst, 0.4 + kHalfPi)},
              {&kEllArc, Polar(kC, c, 0.3)},
              {&kRoundEllipse, {}},
              {&kLine, {}},
              {&kArc270, {}},
              {&kCircle, {}},
              {&kBezier, {}},
              {&kParabola, {}},
              {&kPolyArc, {}},
              {&kText, {}},
              {&kPoint, {}}},
             false);
}

TEST_F(PointSnapTest, QuadrantOfACircleOnlyAndItsTies) {
  bool stayed = false;
  Only(kCircle);
  const auto got = Snap(QStringLiteral("SQ"), kCircle, stayed);
  ASSERT_TRUE(got.has_value());
  ExpectNearPoint(*got, CFPoint(10, 10));  // 0.9 rad lies nearer north than east
  for (const Kind* kind :
       {&kArc270, &kLine, &kEllipse, &kEllArc, &kBezier, &kParabola, &kPolyArc, &kText, &kPoint}) {
    SCOPED_TRACE(kind->name);
    m_h.Prompts();
    // Only prompts added after this count are searched, so the message from an earlier kind cannot
    // satisfy the check. This snap reports a wrong kind as a prompt, not in the title bar.
    const qsizetype prompts = m_h.Prompts().size();
    EXPECT_FALSE(Snap(QStringLiteral("SQ"), *kind, stayed).has_value());
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(m_h.Prompts().mid(prompts).contains(QStringLiteral("[Circle not found, please try again.]")));
  }
  // Exactly between two quadrant points the earlier of east, north, west, south wins.
  CCircle circle(kC, kC + CFPoint(3, 0), 0, 0, 0, 0);
  struct Tie {
    double angle;
    CFPoint expected;
  };
  // Calls the function directly, with points one unit from the centre, because a press is placed
  // in whole pixels and could not hit a tie dependably. At 45 degrees (13, 7) and (10, 10) are
  // equally far and east wins; at -45 degrees south and east tie and east wins again.
  for (const Tie& tie : {Tie{kPi / 4, {13, 7}}, Tie{3 * kPi / 4, {10, 10}}, Tie{5 * kPi / 4, {7, 7}},
                         Tie{-kPi / 4, {13, 7}}}) {
    CFPoint q;
    ASSERT_TRUE(SnapQuadrantOf(circle, kC + CFPoint(std::cos(tie.angle), std::sin(tie.angle)), q));
    EXPECT_EQ(tie.expected, q) << tie.angle;
  }
}

// The point at fraction f of an elliptical arc's length from its start, by
// Gauss-Legendre quadrature over the ellipse angle on many panels and bisection.
CFPoint EllArcPointAtFraction(double a, double b, double rot, double t0, double t1, double f) {
  // Length of the derivative of (a cos t, b sin t). Rotation does not change lengths, so `rot`
  // only enters when the final point is formed.
  auto speed = [&](double t) { return std::hypot(a * std::sin(t), b * std::cos(t)); };
  auto length = [&](double from, double to) {
    const double x[] = {-0.9061798459386640, -0.5384693101056831, 0.0, 0.5384693101056831,
                        0.9061798459386640};
    const double w[] = {0.2369268850561891, 0.4786286704993665, 0.5688888888888889, 0.4786286704993665,
                        0.2369268850561891};
    const int panels = 400;
    const double h = (to - from) / panels;
    double sum = 0.0;
    // The nodes span -1 to 1 and the weights add up to 2, hence the factor 0.5 on both the offset
    // and the panel width.
    for (int i = 0; i < panels; ++i)
      for (int k = 0; k < 5; ++k)
        sum += w[k] * speed(from + h * (i + 0.5 + 0.5 * x[k])) * h * 0.5;
    // A range running backwards gives a negative `h`; the absolute value lets the caller measure
    // from either end of the arc.
    return std::abs(sum);
  };
  const double target = f * length(t0, t1);
  double lo = t0;
  double hi = t1;
  // `lo` is the end measured from, not necessarily the smaller angle: with t0 = 2.5 and t1 = 0.2
  // the length still grows from `lo` towards `hi`. Eighty halvings shrink the interval below
  // double precision.
  for (int i = 0; i < 80; ++i) {
    const double mid = (lo + hi) / 2;
    (length(t0, mid) < target ? lo : hi) = mid;
  }
  return E(a, b, rot, (lo + hi) / 2);
}

TEST_F(PointSnapTest, PercentagePointOfEveryKind) {
  // A second press anywhere delivers the point at the percentage.
  struct Row {
    const Kind* kind;
    double percent;
    std::optional<CFPoint> point;
  };
  // Three picks on one line of length 8, where 25 percent is 2 units. The end nearer the pick is
  // the origin: near (10, 3) gives x = 8, near (2, 3) gives x = 4.
  const Kind lineNearEnd{"line picked near its end",
                         [] { return std::make_unique<CLine>(CFPoint(2, 3), CFPoint(10, 3)); },
                         {9, 3}};
  const Kind lineNearStart{"line picked near its start", lineNearEnd.make, {3, 3}};
  const Kind lineMiddle{"line picked in its middle", lineNearEnd.make, {6, 3}};
  const Kind arcNearEnd{"arc picked near its end", kArc270.make, Polar(kC, 4, 4.5)};
  const Kind ellArcNearEnd{"elliptical arc picked near its end", kEllArc.make, E(5, 3, 0.3, 2.3)};
  // Arcs measure from the end nearer the pick as well, so 0 percent near the end is the end itself
  // and 100 percent is the start; the elliptical arc row swaps its angles for this reason. On the
  // polyline only the picked span counts: (8, 9) is its middle, so the second vertex is the origin
  // and 12 - 0.25 * 6 = 10.5.
  const std::vector<Row> table = {
      {&lineNearEnd, 25, CFPoint(8, 3)},
      {&lineNearStart, 25, CFPoint(4, 3)},
      {&lineMiddle, 25, CFPoint(8, 3)},  // measured from the second vertex
      {&kCircle, 50, CFPoint(7, 7)},
      {&kCircle, 12.5, Polar(kC, 3, kPi / 4)},
      {&arcNearEnd, 0, Polar(kC, 4, 3 * kHalfPi)},
      {&arcNearEnd, 100, Polar(kC, 4, 0)},
      {&kArc270, 25, Polar(kC, 4, 0.25 * 3 * kHalfPi)},
      {&kEllArc, 25, EllArcPointAtFraction(5, 3, 0.3, 0.2, 2.5, 0.25)},
      {&ellArcNearEnd, 25, EllArcPointAtFraction(5, 3, 0.3, 2.5, 0.2, 0.25)},
      {&kPolyLine, 25, CFPoint(8, 10.5)},
      {&kEllipse, 50, {}},
      {&kBezier, 50, {}},
      {&kParabola, 50, {}},
      {&kText, 50, {}},
      {&kPoint, 50, {}},
  };
  for (const Row& row : table) {
    SCOPED_TRACE(row.kind->name + " at " + std::to_string(row.percent));
    GetSettingValues()->SnapPercentage = row.percent;
    Only(*row.kind);
    const size_t before = m_asked.size();
    m_h.TypeCommand(QStringLiteral("SR"));
    Press(row.kind->pick);
    // The first press is accepted for every kind in the table, even those with no percentage
    // point; these only show at the second press, which ends the snap without delivering.
    ASSERT_EQ(CommandIds::kSR, CurrentId());
    Press(CFPoint(1, 14));
    EXPECT_EQ(kAskingId, CurrentId());
    if (row.point) {
      ASSERT_EQ(before + 1, m_asked.size());
      ExpectNearPoint(m_asked.back(), *row.point, 1e-9 * 20);
    } else {
      EXPECT_EQ(before, m_asked.size());
    }
  }
}

TEST_F(PointSnapTest, PercentageTypedAtItsPromptIsKeptAndDelivers) {
  // The kind's own pick stays empty, since the test presses points of its choice.
  Only({"line", [] { return std::make_unique<CLine>(CFPoint(2, 3), CFPoint(12, 3)); }, {}});
  m_h.TypeCommand(QStringLiteral("SR"));
  Press(CFPoint(3, 3));
  EXPECT_EQ(QStringLiteral("Change percentage (50.0%) >"), m_h.Processor().GetCurrentCommand()->GetPrompt());
  // A number typed at the second step replaces the setting and finishes the snap in one go. From
  // the near end (2, 3), 30 percent of 10 gives x = 5.
  m_h.TypeCommand(QStringLiteral("30"));
  EXPECT_DOUBLE_EQ(30.0, GetSettingValues()->SnapPercentage);
  EXPECT_EQ(kAskingId, CurrentId());
  ASSERT_EQ(1u, m_asked.size());
  ExpectNearPoint(m_asked[0], CFPoint(5, 3));
  // Enter alone keeps the percentage.
  m_h.TypeCommand(QStringLiteral("SR"));
  // Near the other end now: the kept 30 percent counts back from x = 12 to 9.
  Press(CFPoint(11, 3));
  m_h.Type(QStringLiteral("\r"));
  ASSERT_EQ(2u, m_asked.size());
  ExpectNearPoint(m_asked[1], CFPoint(9, 3));
  // Empty space: the object pick repeats with the warning.
  m_h.TypeCommand(QStringLiteral("SR"));
  Press(CFPoint(15, 12));
  EXPECT_EQ(CommandIds::kSR, CurrentId());
  EXPECT_EQ(QStringList{QStringLiteral("Object not found, please try again.")}, m_services.shown);
  // Step 0 shows that the snap still waits for its object and has not moved on to the percentage
  // prompt.
  EXPECT_EQ(0, m_h.Processor().GetCurrentCommand()->GetStep());
  m_h.PressEscape();
  EXPECT_EQ(kAskingId, CurrentId());
}

TEST_F(PointSnapTest, MidBetweenCentresTextBlocksByTextHeights) {
  struct Row {
    int lines;
    double size;
    double angle;
    CFPoint expected;
  };
  // Picks (4, 2) and (4, 12): the mid point (4, 7).
  for (const Row& row : {Row{0, 1, 0, {4, 7}}, Row{1, 1, 0, {4, 6.5}}, Row{2, 1, 0, {4, 7}},
                         Row{2, 2, 0, {4, 7}},  // two lines of height 2 centre on the point too
                         Row{3, 2, 0, {4, 8}}, Row{2, 1, kHalfPi, {4, 7}}, Row{2, 1, 3 * kHalfPi, {4, 7}},
                         Row{1, 2, kHalfPi / 2, Polar({4, 7}, 1, -kHalfPi / 2)}}) {
    SCOPED_TRACE(std::to_string(row.lines) + " lines of " + std::to_string(row.size));
    ExpectNearPoint(MidBetweenPoints({4, 2}, {4, 12}, row.lines, row.size, row.angle), row.expected);
  }
}

TEST_F(PointSnapTest, MidBetweenTwoPicksReachesTheAskingCommand) {
  // A reference into the global settings, so the test changes them for the program too; the copy
  // taken next puts them back.
  CTextSettings& text = GetSettingValues()->TextSettingsRecord;
  const CTextSettings saved = text;
  text.CharSize.cy = 2.0;
  text.Angle = 0.0;
  m_h.Objects().DeleteAll();
  // Gives the asking command its first point, so `m_asked[0]` is (1, 1) and the snap's result
  // comes second.
  m_h.Click(CFPoint(1, 1));
  m_h.TypeCommand(QStringLiteral("S2"));
  ASSERT_EQ(CommandIds::kS2, CurrentId());
  EXPECT_EQ(QStringLiteral("Pick 1st point> "), m_h.Processor().GetCurrentCommand()->GetPrompt());
  m_h.Click(CFPoint(2, 2));
  EXPECT_EQ(QStringLiteral("Pick 2nd point> "), m_h.Processor().GetCurrentCommand()->GetPrompt());
  // Relative entry of the second point starts at the asking command's last point.
  EXPECT_EQ(CFPoint(1, 1), m_h.View().GetMouseInfo().GetLastPoint());
  m_h.Click(CFPoint(12, 6));
  m_h.ProcessEvents();
  EXPECT_EQ(kAskingId, CurrentId());
  ASSERT_EQ(2u, m_asked.size());
  ExpectNearPoint(m_asked[1], CFPoint(7, 4));
  // In a command placing two text lines the block centres on the point.
  g_textLines = 2;
  m_h.TypeCommand(QStringLiteral("S2"));
  m_h.Click(CFPoint(4, 2));
  m_h.Click(CFPoint(4, 12));
  m_h.ProcessEvents();
  ASSERT_EQ(3u, m_asked.size());
  ExpectNearPoint(m_asked[2], CFPoint(4, 7));
  g_textLines = 0;
  text = saved;
  // The first pick taken by a nested centre snap.
  Only(kCircle);
  m_h.TypeCommand(QStringLiteral("S2"));
  // The centre snap runs on top of the mid point snap and must deliver to that one, not to the
  // asking command: centre (10, 7) and click (4, 1) give (7, 4).
  m_h.TypeCommand(QStringLiteral("SN"));
  Press(kCircle.pick);
  EXPECT_EQ(CommandIds::kS2, CurrentId());
  m_h.Click(CFPoint(4, 1));
  m_h.ProcessEvents();
  ASSERT_EQ(4u, m_asked.size());
  ExpectNearPoint(m_asked[3], CFPoint(7, 4));
}

TEST_F(PointSnapTest, LastPointAndGridSnapActAtOnce) {
  m_h.Click(CFPoint(3, 4));
  // Takes the cursor away from the last point, so a snap that used the cursor position would give
  // a different result.
  m_h.MoveTo(CFPoint(9, 9));
  m_h.TypeCommand(QStringLiteral("LP"));
  EXPECT_EQ(kAskingId, CurrentId());
  ASSERT_EQ(2u, m_asked.size());
  ExpectNearPoint(m_asked[1], m_asked[0]);

  // The fixture switched the grid off, so the first use turns it on and the second restores it.
  m_h.TypeCommand(QStringLiteral("SG"));
  EXPECT_EQ(1, GetSettingValues()->SnapToGrid);
  EXPECT_EQ(QStringLiteral("Grid Snap : ON"), m_h.Prompts().last());
  EXPECT_EQ(kAskingId, CurrentId());
  m_h.TypeCommand(QStringLiteral("SG"));
  EXPECT_EQ(0, GetSettingValues()->SnapToGrid);
  EXPECT_EQ(QStringLiteral("Grid Snap : off"), m_h.Prompts().last());
}

TEST_F(PointSnapTest, MissesWarnAndStayUntilTheTwelfth) {
  m_h.Objects().DeleteAll();
  for (const QString& code : {QStringLiteral("SM"), QStringLiteral("S5")}) {
    SCOPED_TRACE(code.toStdString());
    m_services.shown.clear();
    m_h.TypeCommand(code);
    // Each of the eleven misses must warn and keep the snap alive. The limit applies to one run of
    // a command, so the second code starts counting afresh.
    for (int i = 0; i < 11; ++i)
      Press(CFPoint(15, 1));
    EXPECT_NE(kAskingId, CurrentId());
    EXPECT_EQ(11, m_services.shown.size());
    Press(CFPoint(15, 1));
    EXPECT_EQ(kAskingId, CurrentId());
  }
  // The centre snap ends silently on empty space.
  m_services.shown.clear();
  // One press on empty space ends this snap, whereas an object without a centre makes it warn and
  // stay.
  m_h.TypeCommand(QStringLiteral("SN"));
  Press(CFPoint(15, 1));
  EXPECT_EQ(kAskingId, CurrentId());
  EXPECT_TRUE(m_services.shown.isEmpty());
  EXPECT_TRUE(m_asked.empty());
}

// A face of a built surface snaps like any polyline, its corners' elevations
// coming with the point: mid points of the edge nearest each press.
TEST_F(PointSnapTest, MidPointOfASurfaceFaceEdgeCarriesTheCornersElevations) {
  m_h.Objects().DeleteAll();
  // One triangle, hence a single object in the drawing.
  BuildSurfaceTin(m_h.Objects(), {{2, 2, 10}, {12, 2, 20}, {2, 12, 30}}, {}, nullptr, {});
  ASSERT_EQ(1, m_h.Objects().GetSize());
  struct Row {
    CFPoint press;
    CFPoint mid;
    double z;
  };
  // The presses lie slightly inside the triangle, and (2.2, 8) is well off its edge's middle, so
  // the snap has to choose the edge and compute its mid point. Elevations average the two corners:
  // (10 + 20) / 2 = 15, (10 + 30) / 2 = 20, (20 + 30) / 2 = 25.
  for (const Row& row : {Row{{7, 2.2}, {7, 2}, 15.0}, Row{{2.2, 8}, {2, 7}, 20.0}, Row{{6.9, 6.9}, {7, 7}, 25.0}}) {
    SCOPED_TRACE(row.z);
    const size_t before = m_asked.size();
    m_h.TypeCommand(QStringLiteral("SM"));
    Press(row.press);
    ASSERT_EQ(kAskingId, CurrentId());
    ASSERT_EQ(before + 1, m_asked.size());
    ExpectNearPoint(m_asked.back(), row.mid, 1e-9);
    EXPECT_DOUBLE_EQ(row.z, m_h.View().GetMouseInfo().GetCursorZ());
  }
}

}  // namespace

}  // namespace point_snaps
