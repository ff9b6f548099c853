// Offset, set length and reverse direction on the program harness: the selection or
// pick, the command's code, the typed answers; then the exact geometry, one undo
// level, Undo back to the stored records byte for byte, and Redo.
#include "support/GeometryExpectations.h"
#include "support/ProgramHarness.h"
#include "support/EditExpectations.h"

#include "commands/CCommand.h"
#include "commands/CCommandProcessor.h"
#include "commands/edit/CSelectionOffsetCommand.h"
#include "drawing/CUndoManager.h"
#include "drawing/NativeDrawingFile.h"
#include "entities/CArc.h"
#include "entities/CBezier.h"
#include "entities/CCircle.h"
#include "entities/CComplexCurve.h"
#include "entities/CEllipse.h"
#include "entities/CLine.h"
#include "entities/CTextLine.h"
#include "geometry/CFSize.h"
#include "geometry/GeomConstants.h"
#include "platform/Archive.h"
#include "util/EntityTypeCodes.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

// Named: the unity build puts the files of this folder together.
namespace offset_commands_test {

// Tolerance for results with a closed form, such as lines, circles and arcs. The ellipse checks
// use 1e-6 instead, because they compare against a distance found by numeric search.
constexpr double kOffsetExact = 1e-9;

// Builds an owned polyline in the bulge form. bulges[i] belongs to the span from points[i] to
// points[i + 1], and a bulge of 1 is a half circle, since a bulge is the tangent of a quarter of
// the span's angle.
std::unique_ptr<CComplexCurve> Polyline(const std::vector<CFPoint>& points,
                                        const std::vector<double>& bulges) {
  auto curve = std::make_unique<CComplexCurve>(points, 0, RGB(0, 128, 0), 1, 0);
  curve->SetCurveType(CComplexCurve::kBulgePolyline);
  // The loop runs over the bulges and not the points, so an empty list, as the square passes, sets
  // none.
  for (size_t i = 0; i < bulges.size(); ++i)
    curve->SetBulge(int(i), bulges[i]);
  return curve;
}

// The parameter t is not the polar angle: with a = 4, b = 2 and t = 45 degrees the point is (2.83,
// 1.41), which is seen from the origin at about 26.6 degrees.
CFPoint OnEllipseAt(double a, double b, double t) {
  return {a * std::cos(t), b * std::sin(t)};
}

// The distance from p to the ellipse of semi-axes a and b about the origin.
double DistanceToEllipse(const CFPoint& p, double a, double b) {
  // A scan in steps of a tenth of a degree comes first, because the distance can have more than
  // one local minimum around the ellipse and an interval search alone could settle in the wrong
  // one.
  constexpr int kSamples = 3600;
  auto at = [&](double t) { return PointDistance(p, OnEllipseAt(a, b, t)); };
  // Holds a sample's index, not a distance. Sample 0 is the starting candidate, which is why the
  // loop begins at 1.
  double best = 0.0;
  for (int i = 1; i < kSamples; ++i) {
    if (at(kTwoPi * i / kSamples) < at(kTwoPi * best / kSamples))
      best = i;
  }
  // The minimum is bracketed by the neighbours of the best sample. For sample 0 the lower bound is
  // negative, which is harmless because sine and cosine are periodic.
  double low = kTwoPi * (best - 1.0) / kSamples;
  double high = kTwoPi * (best + 1.0) / kSamples;
  // Each pass keeps two thirds of the bracket, so a hundred passes shrink it by a factor of about
  // 2.5e-18, past what a double can resolve.
  for (int k = 0; k < 100; ++k) {
    // When the distance at m1 is the smaller one, the minimum cannot lie beyond m2 and high moves
    // there; otherwise low moves up to m1. Both conditions of the assignment below read the same
    // constants, so the bound chosen and its new value agree.
    const double m1 = low + (high - low) / 3.0;
    const double m2 = high - (high - low) / 3.0;
    (at(m1) < at(m2) ? high : low) = at(m1) < at(m2) ? m2 : m1;
  }
  return at((low + high) / 2.0);
}

// Holds one harness at a time together with the records the drawing had before the command. A test
// fills the drawing with AddObjects, reads Level(), runs the command and ends with
// ExpectOneLevelUndoAndRedo, which needs both of those earlier values.
class OffsetCommandsTest : public testing::Test {
protected:
  OffsetCommandsTest() { NewHarness(); }

  // Called by the constructor and again for each case of the table tests, so no object, undo level
  // or changed setting passes from one case to the next.
  void NewHarness() {
    // The old harness goes first. Assigning the new one directly would build it while the old one
    // still exists, and two would be alive together.
    m_harness.reset();
    m_harness = std::make_unique<ProgramHarness>();
    ProgramHarness& harness = *m_harness;
    harness.Set(&CConfiguration::Unit, 1);
    harness.Set(&CConfiguration::UnitScale, 1.0);
    harness.Set(&CConfiguration::ManualEntryMode, 1);
    harness.Set(&CConfiguration::AngleDirectionCCW, 1);
    harness.Set(&CConfiguration::AllLayerEdit, 1);
    harness.Set(&CConfiguration::Highlight, 1);
    // With this at 0 the result is expected in the source's own colour, which LineAt and
    // PolylineAt check.
    harness.Set(&CConfiguration::OffsetUseCurrentProperties, 0);
  }

  // The objects join the drawing as a loaded drawing's do; selected when asked.
  void AddObjects(std::vector<std::unique_ptr<CDrawObject>> objects, bool selected) {
    // Ownership passes to the drawing here. The tests read their undo level after this call, so
    // they count from the filled drawing.
    for (auto& object : objects)
      H().Objects().Add(std::move(object));
    H().Document().InvalidateExtents();
    // The reference for every later byte comparison. It is taken before the highlight is touched,
    // so selecting the objects cannot get into it.
    m_before = LiveStoredRecords(H().Objects());
    for (const auto& object : H().Objects())
      object->SetHighlighted(selected);
  }

  // Types the code and then each answer followed by Enter, a single letter included. An option key
  // that must go without Enter therefore has to be typed directly. An empty code goes on answering
  // the command that is already running.
  void Run(const QString& code, const QStringList& answers) {
    H().TypeCommand(code);
    for (const QString& answer : answers)
      H().Type(answer + QLatin1Char('\r'));
    H().ProcessEvents();
  }

  int Level() { return H().Document().GetUndoManager().GetLevel(); }

  // Undo has to bring back the records of AddObjects and Redo those found on entry, so the call
  // belongs after the command has ended. The levels are compared as differences from levelBefore.
  void ExpectOneLevelUndoAndRedo(int levelBefore) {
    EXPECT_EQ(Level(), levelBefore + 1);
    const QByteArray after = LiveStoredRecords(H().Objects());
    // Rules out a command that opened an undo level without changing anything, for which the
    // comparisons after Undo and Redo would pass just the same.
    EXPECT_NE(after, m_before);
    H().TypeCommand(QStringLiteral("OO"));
    EXPECT_EQ(Level(), levelBefore);
    EXPECT_EQ(LiveStoredRecords(H().Objects()), m_before) << "one undo restores the drawing exactly";
    H().TypeCommand(QStringLiteral("UU"));
    EXPECT_EQ(Level(), levelBefore + 1);
    EXPECT_EQ(LiveStoredRecords(H().Objects()), after);
  }

  ProgramHarness& H() { return *m_harness; }

  std::unique_ptr<ProgramHarness> m_harness;
  // Stored records of the objects as AddObjects left them.
  QByteArray m_before;
};

using MakeSource = std::function<std::unique_ptr<CDrawObject>()>;
using CheckResult = std::function<void(const CDrawObject&)>;

// The source is a factory rather than an object, because the drawing takes ownership and each case
// needs its own instance in its own harness.
struct OffsetCase {
  const char* what;
  MakeSource source;
  QStringList answers;  // distance, then the side as coordinates
  CheckResult check;
};

// Runs along +x, so its left side is +y: a pick at (5, 3) asks for the line at y = 2 and one at
// (5, -3) for the line at y = -2.
MakeSource LineSource() {
  return
      [] { return std::make_unique<CLine>(CFPoint(0.0, 0.0), CFPoint(10.0, 0.0), 0, RGB(255, 0, 0), 2, 0); };
}

// Given by its centre and a point on the rim, here at radius 5. CircleOfRadius reads the result's
// vertices in the same order.
MakeSource CircleSource() {
  return
      [] { return std::make_unique<CCircle>(CFPoint(0.0, 0.0), CFPoint(5.0, 0.0), 0, RGB(0, 0, 255), 0, 0); };
}

MakeSource ArcSource() {
  return [] {
    // Start, a point on the way and end: the upper half of the circle of radius 5 about the
    // origin, run counterclockwise.
    return std::make_unique<CArc>(CFPoint(5.0, 0.0), CFPoint(0.0, 5.0), CFPoint(-5.0, 0.0), 0, kColorByLayer,
                                  0, 0);
  };
}

MakeSource EllipseSource() {
  return [] {
    // The four points are the ends of the axes: (-4, 0), (4, 0), (0, 2) and (0, -2).
    return std::make_unique<CEllipse>(OnEllipseAt(4.0, 2.0, kPi), OnEllipseAt(4.0, 2.0, 0.0),
                                      OnEllipseAt(4.0, 2.0, kHalfPi), OnEllipseAt(4.0, 2.0, kThreeHalfPi), 0,
                                      0, 0, 0);
  };
}

// Two straight sides joined by a half circle at x = 10, open or closed by a second one.
MakeSource SlotSource(bool closed) {
  return [closed]() -> std::unique_ptr<CDrawObject> {
    // The closed form repeats its first point, so five points make four spans and the last bulge
    // belongs to the closing one. The half circle at x = 10 has radius 2 about (10, 2); moved
    // outwards by 1 it has radius 3 and runs from (10, -1) to (10, 5). It is still a half circle,
    // so the expected bulge stays 1.
    if (closed)
      return Polyline({{0.0, 0.0}, {10.0, 0.0}, {10.0, 4.0}, {0.0, 4.0}, {0.0, 0.0}}, {0.0, 1.0, 0.0, 1.0});
    return Polyline({{0.0, 0.0}, {10.0, 0.0}, {10.0, 4.0}, {0.0, 4.0}}, {0.0, 1.0, 0.0});
  };
}

MakeSource SquareSource() {
  return [] { return Polyline({{0.0, 0.0}, {10.0, 0.0}, {10.0, 10.0}, {0.0, 10.0}, {0.0, 0.0}}, {}); };
}

// The ends are expected in the source's order, so an offset line that runs backwards fails. A
// failed ASSERT inside this lambda leaves only the lambda; the test that called it goes on.
CheckResult LineAt(CFPoint a, CFPoint b) {
  return [a, b](const CDrawObject& result) {
    ASSERT_EQ(result.GetTypeCode(), EntityType::kLine);
    ExpectNearPoints(ObjectVertices(result), std::vector<CFPoint>{a, b}, kOffsetExact);
    EXPECT_EQ(result.GetColor(), RGB(255, 0, 0)) << "the source's own properties";
  };
}

CheckResult CircleOfRadius(double radius) {
  return [radius](const CDrawObject& result) {
    ASSERT_EQ(result.GetTypeCode(), EntityType::kCircle);
    const std::vector<CFPoint> v = ObjectVertices(result);
    ExpectNearPoint(v[0], CFPoint(0.0, 0.0), kOffsetExact);
    // Only the radius is compared, so the rim point may lie in any direction from the centre.
    EXPECT_NEAR(PointDistance(v[0], v[1]), radius, kOffsetExact);
  };
}

// The source arc's three points moved radially onto the radius.
CheckResult ArcOfRadius(double radius) {
  return [radius](const CDrawObject& result) {
    ASSERT_EQ(result.GetTypeCode(), EntityType::kArc);
    ExpectNearPoints(ObjectVertices(result),
                     std::vector<CFPoint>{{radius, 0.0}, {0.0, radius}, {-radius, 0.0}}, kOffsetExact);
  };
}

// Every vertex at the distance from the ellipse, on the side asked for.
CheckResult EllipseOffsetBy(double distance, bool outside) {
  // The curve parallel to an ellipse is in general not an ellipse, so the result is judged by its
  // vertices and its type is not fixed. The inside case at 0.5 stays below the smallest radius of
  // curvature, 2 * 2 / 4 = 1.
  return [distance, outside](const CDrawObject& result) {
    const std::vector<CFPoint> v = ObjectVertices(result);
    // Keeps the loop from passing on an empty or very coarse result.
    ASSERT_GE(v.size(), 50u);
    for (const CFPoint& p : v) {
      EXPECT_NEAR(DistanceToEllipse(p, 4.0, 2.0), distance, 1e-6);
      // The distance above has no sign, so the side is tested separately with the ellipse's
      // equation, whose left part exceeds 1 outside: (4.5, 0) gives 20.25 / 16.
      EXPECT_EQ(p.x * p.x / 16.0 + p.y * p.y / 4.0 > 1.0, outside);
    }
  };
}

CheckResult PolylineAt(std::vector<CFPoint> points, std::vector<double> bulges) {
  return [points, bulges](const CDrawObject& result) {
    ASSERT_EQ(result.GetTypeCode(), EntityType::kComplexCurve);
    // The cast relies on the type check above, which leaves the lambda on any other type.
    const auto& curve = static_cast<const CComplexCurve&>(result);
    EXPECT_TRUE(curve.IsBulgePolyline());
    ExpectNearPoints(ObjectVertices(result), points, kOffsetExact);
    // Compares as many bulges as the case lists; the square lists none, and its corners alone
    // decide.
    for (size_t i = 0; i < bulges.size(); ++i)
      EXPECT_NEAR(curve.GetBulge(int(i)), bulges[i], kOffsetExact) << "span " << i;
    EXPECT_EQ(result.GetColor(), RGB(0, 128, 0));
  };
}

TEST_F(OffsetCommandsTest, EveryKindIsOffsetExactlyToThePickedSideInOneUndoLevel) {
  // A pick gives only the side, never the size or extent: the one at (15, 3), past the line's end,
  // still yields the full line from x = 0 to 10. For the arc the side comes from the distance to
  // the centre, so (0, -7), opposite the sweep, counts as outside because 7 is more than 5.
  const std::vector<OffsetCase> cases = {
      {"line, left side", LineSource(), {"2", "5,3"}, LineAt({0.0, 2.0}, {10.0, 2.0})},
      {"line, right side", LineSource(), {"2", "5,-3"}, LineAt({0.0, -2.0}, {10.0, -2.0})},
      {"line, side picked beyond its end", LineSource(), {"2", "15,3"}, LineAt({0.0, 2.0}, {10.0, 2.0})},
      {"circle, outside", CircleSource(), {"2", "8,0"}, CircleOfRadius(7.0)},
      {"circle, inside", CircleSource(), {"2", "1,0"}, CircleOfRadius(3.0)},
      {"arc, outside", ArcSource(), {"1", "0,7"}, ArcOfRadius(6.0)},
      {"arc, inside", ArcSource(), {"1", "0,2"}, ArcOfRadius(4.0)},
      {"arc, picked outside its sweep", ArcSource(), {"1", "0,-7"}, ArcOfRadius(6.0)},
      {"ellipse, outside", EllipseSource(), {"0.5", "5,0"}, EllipseOffsetBy(0.5, true)},
      {"ellipse, inside", EllipseSource(), {"0.5", "0,1"}, EllipseOffsetBy(0.5, false)},
      {"open polyline with an arc, outside",
       SlotSource(false),
       {"1", "5,-3"},
       PolylineAt({{0.0, -1.0}, {10.0, -1.0}, {10.0, 5.0}, {0.0, 5.0}}, {0.0, 1.0, 0.0})},
      {"open polyline with an arc, inside",
       SlotSource(false),
       {"1", "5,1"},
       PolylineAt({{0.0, 1.0}, {10.0, 1.0}, {10.0, 3.0}, {0.0, 3.0}}, {0.0, 1.0, 0.0})},
      {"closed polyline with arcs, outside",
       SlotSource(true),
       {"1", "5,-3"},
       PolylineAt({{0.0, -1.0}, {10.0, -1.0}, {10.0, 5.0}, {0.0, 5.0}, {0.0, -1.0}}, {0.0, 1.0, 0.0, 1.0})},
      {"closed polyline with arcs, inside",
       SlotSource(true),
       {"1", "5,1"},
       PolylineAt({{0.0, 1.0}, {10.0, 1.0}, {10.0, 3.0}, {0.0, 3.0}, {0.0, 1.0}}, {0.0, 1.0, 0.0, 1.0})},
      {"closed square, outside: every corner extended, the closing one too",
       SquareSource(),
       {"1", "5,-3"},
       PolylineAt({{-1.0, -1.0}, {11.0, -1.0}, {11.0, 11.0}, {-1.0, 11.0}, {-1.0, -1.0}}, {})},
      {"closed square, inside: every corner trimmed",
       SquareSource(),
       {"1", "5,1"},
       PolylineAt({{1.0, 1.0}, {9.0, 1.0}, {9.0, 9.0}, {1.0, 9.0}, {1.0, 1.0}}, {})},
  };
  for (const OffsetCase& c : cases) {
    SCOPED_TRACE(c.what);
    NewHarness();
    std::vector<std::unique_ptr<CDrawObject>> objects;
    objects.push_back(c.source());
    AddObjects(std::move(objects), true);
    const QByteArray sourceRecord = m_before;
    // Read after the source has joined the drawing, so the difference found later is the command's
    // alone.
    const int level = Level();
    Run(QStringLiteral("OT"), c.answers);
    EXPECT_EQ(H().Processor().GetCurrentCommand(), nullptr);
    // An ASSERT, because the lines below index the second object. The source keeps place 0 and the
    // result follows it.
    ASSERT_EQ(H().Objects().GetSize(), 2);
    EXPECT_FALSE(H().Objects()[0]->IsErased()) << "the source stays";
    EXPECT_FALSE(H().Objects()[0]->IsHighlighted());
    c.check(*H().Objects()[1]);
    ExpectOneLevelUndoAndRedo(level);
  }
}

TEST_F(OffsetCommandsTest, CopiesAtMultiplesOfTheTypedDistanceInOneLevel) {
  std::vector<std::unique_ptr<CDrawObject>> objects;
  objects.push_back(LineSource()());
  AddObjects(std::move(objects), true);
  const int level = Level();
  H().TypeCommand(QStringLiteral("OT"));
  // Typed without Enter, which Run would have added. The answers that follow are the number of
  // copies, the distance and the side.
  H().Type(QStringLiteral("C"));
  Run(QString(), {"3", "2", "5,3"});
  ASSERT_EQ(H().Objects().GetSize(), 4);
  // Object 0 is the source, so object k is the k-th copy: the lines lie at y = 2, 4 and 6.
  for (int k = 1; k <= 3; ++k)
    ExpectNearPoints(ObjectVertices(*H().Objects()[k]), std::vector<CFPoint>{{0.0, 2.0 * k}, {10.0, 2.0 * k}},
                     kOffsetExact);
  ExpectOneLevelUndoAndRedo(level);
}

// The two lines are 9 apart and cannot form one chain, and a text offers no curve to offset. The
// answers are typed all the same, and neither an undo level nor a changed byte may come of them.
TEST_F(OffsetCommandsTest, RefusedSelectionsChangeNothing) {
  struct Refused {
    const char* what;
    std::vector<std::pair<CFPoint, CFPoint>> lines;
    bool withText;
  };
  const std::vector<Refused> cases = {
      {"two separate chains", {{{0.0, 0.0}, {5.0, 0.0}}, {{0.0, 9.0}, {5.0, 9.0}}}, false},
      {"only a text", {}, true},
  };
  for (const Refused& c : cases) {
    SCOPED_TRACE(c.what);
    NewHarness();
    std::vector<std::unique_ptr<CDrawObject>> objects;
    for (const auto& [a, b] : c.lines)
      objects.push_back(std::make_unique<CLine>(a, b, 0, 0, 0, 0));
    if (c.withText)
      objects.push_back(std::make_unique<CTextLine>(QStringLiteral("Abc"), QStringLiteral("MAIN"), 0, 7,
                                                    CFSize(1.0, 1.0), 0.0, CFPoint(6.0, 11.0)));
    AddObjects(std::move(objects), true);
    const int level = Level();
    Run(QStringLiteral("OT"), {"1", "2,2"});
    EXPECT_EQ(Level(), level);
    EXPECT_EQ(LiveStoredRecords(H().Objects()), m_before);
  }
}

// The rubber offset: the distance at the cursor, no distance typed.
struct RubberCase {
  const char* what;
  std::function<std::vector<std::unique_ptr<CDrawObject>>()> sources;
  std::vector<CFPoint> picks;  // the preview's cursor positions, the last one counts
  // A negative value means that the distance is not checked for the case.
  double distance;             // the size of the rubber distance at the last pick
  std::function<void(const CSelectionOffsetCommand::Objects&)> check;
};

// Drives the command object directly, without a harness: SetSources takes the selection, then
// BuildOffsets is called for each cursor position as a preview would.
TEST(OffsetRubberTest, TheDistanceAndSideComeFromTheCursor) {
  const std::vector<RubberCase> cases = {
      {"arc: the radial distance wherever the pick lies around it",
       [] {
         // The pick (0, -8) is 8 from the arc's centre, so the rubber distance is 8 - 5 = 3 and
         // the result has radius 8, although the pick lies opposite the sweep.
         std::vector<std::unique_ptr<CDrawObject>> v;
         v.push_back(ArcSource()());
         return v;
       },
       {{0.0, -8.0}},
       3.0,
       [](const CSelectionOffsetCommand::Objects& out) {
         ASSERT_EQ(out.size(), 1u);
         ArcOfRadius(8.0)(*out[0]);
       }},
      {"ellipse: no farther than its largest offset, on the side of the pick",
       [] {
         // The pick is 26 beyond the ellipse's right end, yet the distance is held at 1.0, which
         // equals the smallest radius of curvature, 2 * 2 / 4.
         std::vector<std::unique_ptr<CDrawObject>> v;
         v.push_back(EllipseSource()());
         return v;
       },
       {{30.0, 0.0}},
       1.0,
       [](const CSelectionOffsetCommand::Objects& out) {
         ASSERT_EQ(out.size(), 1u);
         EllipseOffsetBy(1.0, true)(*out[0]);
       }},
      {"outside a corner: the larger distance to the two sides, the side kept",
       [] {
         // The first pick, below the lower side, settles the side. The second is 3 from the line y
         // = 0 and 2 from the line x = 10, so the larger value, 3, counts, and the two offsets are
         // extended until they meet at (13, -3).
         std::vector<std::unique_ptr<CDrawObject>> v;
         v.push_back(std::make_unique<CLine>(CFPoint(0.0, 0.0), CFPoint(10.0, 0.0), 0, 0, 0, 0));
         v.push_back(std::make_unique<CLine>(CFPoint(10.0, 0.0), CFPoint(10.0, 10.0), 0, 0, 0, 0));
         return v;
       },
       {{5.0, -1.0}, {12.0, -3.0}},
       3.0,
       [](const CSelectionOffsetCommand::Objects& out) {
         ASSERT_EQ(out.size(), 2u);
         ExpectNearPoints(ObjectVertices(*out[0]), std::vector<CFPoint>{{0.0, -3.0}, {13.0, -3.0}},
                          kOffsetExact);
         ExpectNearPoints(ObjectVertices(*out[1]), std::vector<CFPoint>{{13.0, -3.0}, {13.0, 10.0}},
                          kOffsetExact);
       }},
      {"a run of three beziers gives one curve",
       [] {
         std::vector<std::unique_ptr<CDrawObject>> v;
         // The curves join end to end at x = 3 and x = 6 with a sharp bend in each joint. Three
         // sources must still come out as one object, unlike the two lines above, which stay two.
         for (int i = 0; i < 3; ++i) {
           const double x = 3.0 * i;
           v.push_back(std::make_unique<CBezier>(CFPoint(x, 0.0), CFPoint(x + 1.0, 1.0),
                                                 CFPoint(x + 2.0, 1.0), CFPoint(x + 3.0, 0.0), 0, 0, 0, 0));
         }
         return v;
       },
       {{4.5, 2.0}},
       -1.0,
       [](const CSelectionOffsetCommand::Objects& out) { EXPECT_EQ(out.size(), 1u); }},
  };
  for (const RubberCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Owns the sources while the selection holds plain pointers to them. Declared before the
    // command, it is destroyed after it.
    std::vector<std::unique_ptr<CDrawObject>> owners = c.sources();
    CDrawObjectPtrArray selection;
    for (const auto& object : owners)
      selection.Add(object.get());
    CSelectionOffsetCommand command;
    ASSERT_EQ(command.SetSources(selection), CSelectionOffsetCommand::SourceState::kReady);
    CSelectionOffsetCommand::Objects out;
    double firstSign = 0.0;
    for (const CFPoint& pick : c.picks) {
      // The typed distance is 0, so the cursor decides. The same list is passed for each pick, and
      // the corner case expects two objects after two picks, so a call has to replace the earlier
      // preview and not add to it.
      ASSERT_TRUE(command.BuildOffsets(out, pick, 0.0, false));
      // Remembers the side of the first pick; the sign after the last pick has to match it.
      if (firstSign == 0.0)
        firstSign = command.GetCurrentDistance() < 0.0 ? -1.0 : 1.0;
    }
    if (c.distance >= 0.0) {
      EXPECT_NEAR(std::fabs(command.GetCurrentDistance()), c.distance, kOffsetExact);
      EXPECT_EQ(command.GetCurrentDistance() < 0.0 ? -1.0 : 1.0, firstSign);
    }
    c.check(out);
  }
}

struct SetLengthCase {
  const char* what;
  MakeSource source;
  QStringList answers;  // the pick, then the value ("A" first for an angle)
  // The result's vertices in order; for a circle, the centre and a point at the wanted radius.
  std::vector<CFPoint> expected;
};

TEST_F(OffsetCommandsTest, SetLengthMovesTheEndNearestThePick) {
  const MakeSource arc = [] {
    return std::make_unique<CArc>(CFPoint(5.0, 0.0), CFPoint(0.0, 5.0), CFPoint(-5.0, 0.0), 0, 0, 0, 0);
  };
  // The end away from the pick stays fixed and becomes the result's start: picked at (1, 0), the
  // line runs from (10, 0) to (6, 0). The angle case keeps the length of 10. The arc's new length
  // is half its old one, so it keeps the quarter from (-5, 0) to (0, 5); 17 digits carry that
  // length through the text without loss.
  const std::vector<SetLengthCase> cases = {
      {"line picked near its end", LineSource(), {"9,0", "4"}, {{0.0, 0.0}, {4.0, 0.0}}},
      {"line picked near its start: it starts at the fixed end",
       LineSource(),
       {"1,0", "4"},
       {{10.0, 0.0}, {6.0, 0.0}}},
      {"line turned to an angle", LineSource(), {"9,0", "A", "90"}, {{0.0, 0.0}, {0.0, 10.0}}},
      {"circle radius",
       [] { return std::make_unique<CCircle>(CFPoint(0.0, 0.0), CFPoint(2.0, 0.0), 0, 0, 0, 0); },
       {"0,2", "5"},
       {{0.0, 0.0}, {5.0, 0.0}}},
      {"arc picked near its start runs the other way, the moved end last",
       arc,
       {"5,0.01", QString::number(5.0 * kHalfPi, 'g', 17)},
       {{-5.0, 0.0}, {-5.0 * std::sqrt(0.5), 5.0 * std::sqrt(0.5)}, {0.0, 5.0}}},
  };
  for (const SetLengthCase& c : cases) {
    SCOPED_TRACE(c.what);
    NewHarness();
    std::vector<std::unique_ptr<CDrawObject>> objects;
    objects.push_back(c.source());
    AddObjects(std::move(objects), false);
    const int level = Level();
    H().TypeCommand(QStringLiteral("LN"));
    // Typed here and not through Run, because the option letter "A" must go without Enter.
    for (const QString& answer : c.answers)
      H().Type(answer.size() == 1 && answer.at(0).isLetter() ? answer : answer + QLatin1Char('\r'));
    H().ProcessEvents();
    EXPECT_EQ(H().Processor().GetCurrentCommand(), nullptr);
    ASSERT_EQ(H().Objects().GetSize(), 2);
    // The original stays in the list, marked as erased, and the new object is added behind it.
    EXPECT_TRUE(H().Objects()[0]->IsErased()) << "replaced";
    const std::vector<CFPoint> v = ObjectVertices(*H().Objects()[1]);
    // The direction of the rim point is left open for a circle, so its centre and radius are
    // compared instead of its vertices.
    if (H().Objects()[1]->GetTypeCode() == EntityType::kCircle) {
      ExpectNearPoint(v[0], c.expected[0], kOffsetExact);
      EXPECT_NEAR(PointDistance(v[0], v[1]), PointDistance(c.expected[0], c.expected[1]), kOffsetExact);
    } else {
      ExpectNearPoints(v, c.expected, 1e-7);
    }
    ExpectOneLevelUndoAndRedo(level);
  }
}

TEST_F(OffsetCommandsTest, ReverseDirectionTakesLinetypedObjectsOnly) {
  std::vector<std::unique_ptr<CDrawObject>> objects;
  objects.push_back(LineSource()());
  objects.push_back(std::make_unique<CTextLine>(QStringLiteral("Abc"), QStringLiteral("MAIN"), 0, 7,
                                                CFSize(1.0, 1.0), 0.0, CFPoint(20.0, 20.0)));
  AddObjects(std::move(objects), false);
  const int level = Level();
  // The pick lands on the text, which is refused without ending the command, so the next answer
  // can go to the same run.
  Run(QStringLiteral("RR"), {"20.2,20.2"});
  EXPECT_EQ(Level(), level) << "a text has no direction";
  EXPECT_NE(H().Processor().GetCurrentCommand(), nullptr) << "the command waits for another pick";
  Run(QString(), {"4,0"});
  EXPECT_EQ(H().Processor().GetCurrentCommand(), nullptr);
  ASSERT_EQ(H().Objects().GetSize(), 3);
  // The line and the text hold places 0 and 1, so the replacement is object 2. The tolerance is
  // zero because reversing swaps the ends and computes nothing.
  ExpectNearPoints(ObjectVertices(*H().Objects()[2]), std::vector<CFPoint>{{10.0, 0.0}, {0.0, 0.0}}, 0.0);
  ExpectOneLevelUndoAndRedo(level);
}

}  // namespace offset_commands_test
