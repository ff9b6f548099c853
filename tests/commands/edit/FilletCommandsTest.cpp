// The corner commands through the program harness: two clicks replace the
// picked objects by trimmed copies and the fillet arc (or chamfer line) in one
// undo level, with the second object's properties; Undo brings back the very
// records of the drawing, Redo the corner; failures leave the drawing alone.
#include "support/ProgramHarness.h"

#include "app/DrawingTransaction.h"
#include "commands/CCommand.h"
#include "commands/CCommandProcessor.h"
#include "config/ConfigServices.h"
#include "config/Warnings.h"
#include "drawing/CUndoManager.h"
#include "entities/CArc.h"
#include "entities/CComplexCurve.h"
#include "entities/CLine.h"
#include "entities/DrawObjectTestSupport.h"
#include "geometry/LinesArcs.h"
#include "support/GeometryExpectations.h"
#include "util/UtilServices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace fillet_commands_test {

// A COLORREF keeps red in its low byte, so 0x0000ff is red and 0xff0000 is blue. The first object
// picked is red and the second blue, so a result's colour shows whose properties it took.
constexpr COLORREF kRed = 0x0000ff;
constexpr COLORREF kBlue = 0xff0000;
// Snapshots taken before and after a command are written with this one record version, so their
// bytes can be compared.
constexpr int kRecordVersion = 11;
// Absolute tolerance in drawing units for the computed corner points.
constexpr double kExact = 1e-6;

// A main window exists, so warnings are shown.
class WindowedServices : public ConfigServices {
public:
  bool MainWindowExists() override { return true; }
};

// Fixture that puts its own services and prompt line handler in place of the current ones and
// hands the old ones back at the end. Warnings are sent to the prompt line, where the handler
// collects them in m_shown for the tests to search. A typical test adds a red and a blue object,
// notes LiveRecords() and Level(), runs a command through Pick(), and reads the result from
// Live().
class FilletCommandsTest : public testing::Test {
protected:
  // Both setters return what was installed before, which the destructor needs. The handler
  // captures this, so it must not outlive the fixture.
  FilletCommandsTest()
      : m_services(SetConfigServices(&m_windowed)),
        m_prompt(SetPromptLineHandler([this](const QString& text) { m_shown << text; })) {
    m_harness.Set(&CConfiguration::ManualEntryMode, 1);
    m_harness.Set(&CConfiguration::WarningObjectNotFound, kWarningPromptLine);
    m_harness.Set(&CConfiguration::WarningFilletFailed, kWarningPromptLine);
    m_harness.Set(&CConfiguration::WarningsSuppressed, 0);
    m_harness.Set(&CConfiguration::WarningBeep, 0);
    // Radius 1 is what the expected points are worked out from unless a test sets another: lines
    // crossing at (5, 5) get tangent points (6, 5) and (5, 6) and the centre (6, 6).
    m_harness.Set(&CConfiguration::FilletRadius, 1.0);
  }
  // Runs before any member is destroyed, so neither the handler nor the services can be called on
  // a dead member.
  ~FilletCommandsTest() override {
    SetPromptLineHandler(m_prompt);
    SetConfigServices(m_services);
  }
  FilletCommandsTest(const FilletCommandsTest&) = delete;
  FilletCommandsTest& operator=(const FilletCommandsTest&) = delete;

  // Commits the object in a transaction of its own. The drawing owns it; the returned pointer
  // still serves after a command has erased the object, as erasing marks it and leaves it in the
  // list.
  CDrawObject* Add(std::unique_ptr<CDrawObject> object) {
    DrawingTransaction add = m_harness.Document().BeginTransaction(kUndoAdd);
    CDrawObject* added = add.Add(std::move(object));
    add.Commit();
    return added;
  }

  // Filters the drawing's list, which also holds erased objects, and keeps its order. Tests rely
  // on that order: the changed first object, the changed second one, then the arc or chamfer line.
  std::vector<CDrawObject*> Live() {
    std::vector<CDrawObject*> live;
    for (const auto& object : m_harness.Objects()) {
      if (CCommand::IsLiveObject(object.get()))
        live.push_back(object.get());
    }
    return live;
  }

  // Comparing these lists checks the content, number and order of the live objects, whatever their
  // addresses.
  std::vector<QByteArray> LiveRecords() {
    std::vector<QByteArray> records;
    for (CDrawObject* object : Live())
      records.push_back(RecordOf(*object, kRecordVersion));
    return records;
  }

  // Read just before a command and compared with the value after it, since adding and clearing
  // objects are transactions too.
  int Level() { return m_harness.Document().GetUndoManager().GetLevel(); }

  // The clicks go in picking order, so the first one decides which object counts as first. A
  // command that still wants input is left running.
  void Pick(const QString& code, const std::vector<CFPoint>& clicks) {
    m_harness.TypeCommand(code);
    for (const CFPoint& click : clicks)
      m_harness.Click(click);
  }

  ProgramHarness m_harness;
  QStringList m_shown;

private:
  // Declared before m_services, whose initializer installs it, so it is fully built by then.
  WindowedServices m_windowed;
  ConfigServices* m_services;
  PromptLineFn m_prompt;
};

std::unique_ptr<CDrawObject> Line(CFPoint a, CFPoint b, COLORREF color) {
  return std::make_unique<CLine>(a, b, 0, color, 1, 0);
}

// The middle point has to lie on the arc but need not halve it: (0, 3), (5, 8), (9, 6) is a valid
// arc of the circle about (5, 3).
std::unique_ptr<CDrawObject> Arc(CFPoint s, CFPoint m, CFPoint e, COLORREF color) {
  return std::make_unique<CArc>(s, m, e, 0, color, 3, 0);
}

// Derives the centre from three vertices, so it checks the shape of the fillet arc beyond its two
// ends.
CFPoint Centre(const CDrawObject& arc) {
  CFPoint c;
  EXPECT_TRUE(CircleCenter3Points(c, arc.Vertex(0), arc.Vertex(1), arc.Vertex(2)));
  return c;
}

// The objects come from factories because the case table is const: a unique_ptr stored in it could
// not be moved into the drawing.
struct CornerCase {
  const char* name;
  std::function<std::unique_ptr<CDrawObject>()> first;   // red
  std::function<std::unique_ptr<CDrawObject>()> second;  // blue
  CFPoint click1;
  CFPoint click2;
  // The changed first and second objects' ends, the tangent points and the
  // arc's centre.
  CFPoint first1, first2, second1, second2, tangent1, tangent2, centre;
};

TEST_F(FilletCommandsTest, FilletReplacesTwoObjectsByTheirCornerInOneUndoLevel) {
  // The arc is the upper half of the circle about (5, 5) with radius 5. A radius 1 fillet resting
  // on the line y = 5 and touching the circle from outside has its centre at height 6 and at
  // distance 5 + 1 from (5, 5), so its x offset is sqrt(36 - 1).
  const double r35 = std::sqrt(35.0);
  // The centre lies midway between the circles at x = 9, at distance 6 from (5, 3) and 4 across,
  // so it is sqrt(36 - 16) above y = 3, at about (9, 7.47).
  const double r20 = std::sqrt(20.0);
  // A tangent point lies on the line joining the two centres, 5 of the 6 units from the large
  // circle's centre, hence the factor 5/6 here and below.
  const CFPoint lineArcT2(5 + r35 * 5 / 6, 5 + 5.0 / 6);
  const CFPoint arcArcT1(5 + 4 * 5.0 / 6, 3 + r20 * 5 / 6);
  const CFPoint arcArcT2(13 - 4 * 5.0 / 6, 3 + r20 * 5 / 6);
  const CornerCase cases[] = {
      {"two lines",
       [] {
         return Line({15, 5}, {5, 5}, kRed);
       },
       [] {
         return Line({5, 5}, {5, 13}, kBlue);
       },
       {10, 5},
       {5, 9},
       {15, 5},
       {6, 5},
       {5, 6},
       {5, 13},
       {6, 5},
       {5, 6},
       {6, 6}},
      // The line is picked far from the corner: the second attempt starts from its other end.
      {"a line and an arc",
       [] {
         return Line({15, 5}, {10, 5}, kRed);
       },
       [] {
         return Arc({10, 5}, {5, 10}, {0, 5}, kBlue);
       },
       {13, 5},
       {7.5, 5 + 5 * std::sqrt(0.75)},
       {15, 5},
       {5 + r35, 5},
       lineArcT2,
       {0, 5},
       {5 + r35, 5},
       lineArcT2,
       {5 + r35, 6}},
      // Radius 5 circles about (5, 3) and (13, 3) cross at (9, 6).
      {"two arcs",
       [] {
         return Arc({0, 3}, {5, 8}, {9, 6}, kRed);
       },
       [] {
         return Arc({9, 6}, {13, 8}, {18, 3}, kBlue);
       },
       {5 + 2.5 * std::sqrt(2.0), 3 + 2.5 * std::sqrt(2.0)},
       {13 - 2.5 * std::sqrt(2.0), 3 + 2.5 * std::sqrt(2.0)},
       {0, 3},
       arcArcT1,
       arcArcT2,
       {18, 3},
       arcArcT1,
       arcArcT2,
       {9, 3 + r20}},
  };
  // The cases share one drawing, so each must end with no live objects or the next count of three
  // would be wrong.
  for (const CornerCase& c : cases) {
    SCOPED_TRACE(c.name);
    CDrawObject* first = Add(c.first());
    CDrawObject* second = Add(c.second());
    const std::vector<QByteArray> before = LiveRecords();
    const int level = Level();

    Pick(QStringLiteral("FI"), {c.click1, c.click2});
    EXPECT_EQ(m_harness.Processor().GetCurrentCommand(), nullptr);
    // Erasing two objects and adding three must count as a single step, or one undo would leave
    // half a corner.
    EXPECT_EQ(Level(), level + 1);
    EXPECT_TRUE(first->IsErased());
    EXPECT_TRUE(second->IsErased());
    const std::vector<CDrawObject*> made = Live();
    // An assertion, since the lines below index into the list.
    ASSERT_EQ(made.size(), 3u);
    // The ends are compared in order, so a trimmed object must also keep its direction: the red
    // line still starts at (15, 5), and the blue one now starts at its tangent point.
    ExpectNearPoint(made[0]->StartPoint(), c.first1, kExact);
    ExpectNearPoint(made[0]->EndPoint(), c.first2, kExact);
    ExpectNearPoint(made[1]->StartPoint(), c.second1, kExact);
    ExpectNearPoint(made[1]->EndPoint(), c.second2, kExact);
    ASSERT_EQ(made[2]->GetTypeCode(), EntityType::kArc);
    ExpectNearPoint(made[2]->StartPoint(), c.tangent1, kExact);
    ExpectNearPoint(made[2]->EndPoint(), c.tangent2, kExact);
    ExpectNearPoint(Centre(*made[2]), c.centre, kExact);
    for (CDrawObject* object : made) {
      EXPECT_EQ(object->GetColor(), kBlue) << "every new object takes the second object's colour";
      EXPECT_EQ(object->GetUndoLevel(), level + 1);
      EXPECT_FALSE(object->IsHighlighted());
    }

    // "OO" undoes the fillet and "UU" redoes it.
    m_harness.TypeCommand(QStringLiteral("OO"));
    EXPECT_EQ(LiveRecords(), before);
    m_harness.TypeCommand(QStringLiteral("UU"));
    // The list is read afresh after the redo; the pointers in made are not relied on.
    ASSERT_EQ(Live().size(), 3u);
    ExpectNearPoint(Live()[2]->StartPoint(), c.tangent1, kExact);

    // Clear the corner away for the next case.
    DrawingTransaction clear = m_harness.Document().BeginTransaction(kUndoErase);
    // Live() returns a separate vector, so erasing does not disturb the loop.
    for (CDrawObject* object : Live())
      clear.Erase(object);
    clear.Commit();
  }
}

TEST_F(FilletCommandsTest, TheFilletRadiusSetByFRIsTheOneTheNextFilletUses) {
  // "FR" on its own, and "F" at the fillet's first prompt (FR over the fillet).
  struct RadiusCase {
    const char* name;
    // Both ways must end in the same state, with the fillet at its first pick, so that the shared
    // clicks below fit.
    std::function<void()> setRadius;  // leaves "FI" waiting for its first pick
    double radius;
  };
  const RadiusCase cases[] = {
      {"FR before FI",
       [this] {
         m_harness.TypeCommand(QStringLiteral("FR"));
         m_harness.Type(QStringLiteral("2.5\r"));
         EXPECT_EQ(m_harness.Processor().GetCurrentCommand(), nullptr);
         m_harness.TypeCommand(QStringLiteral("FI"));
       },
       2.5},
      {"F inside FI",
       [this] {
         m_harness.TypeCommand(QStringLiteral("FI"));
         m_harness.Type(QStringLiteral("F"));
         // Lets the radius prompt open over the fillet before the number is typed.
         m_harness.ProcessEvents();
         m_harness.Type(QStringLiteral("1.75\r"));
         m_harness.ProcessEvents();
       },
       1.75},
  };
  for (const RadiusCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Back to 1, so a case cannot pass on the radius left by the one before.
    m_harness.Set(&CConfiguration::FilletRadius, 1.0);
    Add(Line({15, 5}, {5, 5}, kRed));
    Add(Line({5, 5}, {5, 13}, kBlue));
    c.setRadius();
    EXPECT_DOUBLE_EQ(GetSettingValues()->FilletRadius, c.radius);
    CCommand* fillet = m_harness.Processor().GetCurrentCommand();
    ASSERT_NE(fillet, nullptr);
    EXPECT_EQ(fillet->GetTitle(), QStringLiteral("Fillet")) << "the fillet waits for its picks";
    m_harness.Click({10, 5});
    m_harness.Click({5, 10});
    EXPECT_EQ(m_harness.Processor().GetCurrentCommand(), nullptr);
    const std::vector<CDrawObject*> made = Live();
    ASSERT_EQ(made.size(), 3u);
    ASSERT_EQ(made[2]->GetTypeCode(), EntityType::kArc);
    const double r = c.radius;
    // With r = 2.5 the red line ends at (7.5, 5), the blue one starts at (5, 7.5) and the centre
    // is (7.5, 7.5).
    ExpectNearPoint(made[0]->EndPoint(), {5 + r, 5}, kExact);
    ExpectNearPoint(made[1]->StartPoint(), {5, 5 + r}, kExact);
    ExpectNearPoint(Centre(*made[2]), {5 + r, 5 + r}, kExact);

    DrawingTransaction clear = m_harness.Document().BeginTransaction(kUndoErase);
    for (CDrawObject* object : Live())
      clear.Erase(object);
    clear.Commit();
  }
}

TEST_F(FilletCommandsTest, RadiusZeroMeetsAtTheCrossingWithoutAnArc) {
  m_harness.Set(&CConfiguration::FilletRadius, 0.0);
  // The lines stop 2 and 3 units short of their crossing at (5, 5), so both have to be extended.
  Add(Line({15, 5}, {7, 5}, kRed));
  Add(Line({5, 8}, {5, 13}, kBlue));
  Pick(QStringLiteral("FI"), {{10, 5}, {5, 10}});
  const std::vector<CDrawObject*> made = Live();
  ASSERT_EQ(made.size(), 2u);
  ExpectNearPoint(made[0]->EndPoint(), {5, 5}, kExact);
  ExpectNearPoint(made[1]->StartPoint(), {5, 5}, kExact);
}

TEST_F(FilletCommandsTest, AFailedFilletWarnsAndLeavesTheDrawingAlone) {
  m_harness.Set(&CConfiguration::FilletRadius, 3.0);
  CDrawObject* first = Add(Line({15, 5}, {5, 5}, kRed));
  // Radius 3 would need a tangent point at (5, 8), but this line ends at (5, 6), so no fillet
  // fits.
  CDrawObject* second = Add(Line({5, 5}, {5, 6}, kBlue));
  const std::vector<QByteArray> before = LiveRecords();
  const int level = Level();
  Pick(QStringLiteral("FI"), {{10, 5}, {5, 5.5}});
  EXPECT_EQ(m_harness.Processor().GetCurrentCommand(), nullptr);
  EXPECT_EQ(Level(), level);
  EXPECT_EQ(LiveRecords(), before);
  // The picks must not stay highlighted after the failure either.
  EXPECT_FALSE(first->IsHighlighted());
  EXPECT_FALSE(second->IsHighlighted());
  EXPECT_TRUE(m_shown.contains(
      QStringLiteral("[Fillet failed - objects may not intersect, or invalid fillet radius (FR).]")));
}

TEST_F(FilletCommandsTest, APolylineComesBackAsSeparatePieces) {
  auto polyline =
      std::make_unique<CComplexCurve>(std::vector<CFPoint>{{15, 10}, {15, 5}, {8, 5}}, 0, kRed, 1, 0);
  polyline->SetCurveType(CComplexCurve::kBulgePolyline);
  CDrawObject* picked = Add(std::move(polyline));
  Add(Line({5, 8}, {5, 13}, kBlue));
  const std::vector<QByteArray> before = LiveRecords();
  // The click lands on the second segment, which is extended from x = 8 to the tangent point (6,
  // 5); the blue line is extended down to (5, 6).
  Pick(QStringLiteral("FI"), {{10, 5}, {5, 10}});
  EXPECT_TRUE(picked->IsErased());
  const std::vector<CDrawObject*> made = Live();
  // Four objects: the untouched segment, the two sides of the corner and the arc.
  ASSERT_EQ(made.size(), 4u);
  // The untouched segment first, then the corner.
  EXPECT_EQ(made[0]->GetTypeCode(), EntityType::kLine);
  ExpectNearPoint(made[0]->StartPoint(), {15, 10}, kExact);
  ExpectNearPoint(made[0]->EndPoint(), {15, 5}, kExact);
  ExpectNearPoint(made[1]->EndPoint(), {6, 5}, kExact);
  ExpectNearPoint(made[2]->StartPoint(), {5, 6}, kExact);
  ExpectNearPoint(Centre(*made[3]), {6, 6}, kExact);
  // The untouched segment takes the blue line's colour as well.
  for (CDrawObject* object : made)
    EXPECT_EQ(object->GetColor(), kBlue);
  m_harness.TypeCommand(QStringLiteral("OO"));
  // One undo must bring the polyline back as a single object, not as its pieces.
  EXPECT_EQ(LiveRecords(), before);
}

TEST_F(FilletCommandsTest, TheSameObjectTwiceIsAskedAgain) {
  Add(Line({15, 5}, {5, 5}, kRed));
  Add(Line({5, 5}, {5, 13}, kBlue));
  // The second click falls on the red line again. The command stays at step 1 with its first pick
  // kept, so one click on the blue line is enough to finish.
  Pick(QStringLiteral("FI"), {{10, 5}, {12, 5}});
  EXPECT_TRUE(m_shown.contains(QStringLiteral("[Same object picked, please try again.]")));
  ASSERT_NE(m_harness.Processor().GetCurrentCommand(), nullptr);
  EXPECT_EQ(m_harness.Processor().GetCurrentCommand()->GetStep(), 1);
  m_harness.Click({5, 9});
  EXPECT_EQ(Live().size(), 3u);
}

TEST_F(FilletCommandsTest, ChamferCutsBothLinesBackByTheirDistances) {
  struct Case {
    double distance1, distance2;
    // The expected lines in drawing order, each from start to end. The blue line is drawn from (5,
    // 10) to (5, 13) but comes back from its far end (5, 13) toward the corner.
    std::vector<std::pair<CFPoint, CFPoint>> lines;
  } const cases[] = {
      {1.0, 2.0, {{{15, 5}, {6, 5}}, {{5, 13}, {5, 7}}, {{6, 5}, {5, 7}}}},
      // Lines short of the crossing are extended to the chamfer points.
      {3.0, 0.5, {{{15, 5}, {8, 5}}, {{5, 13}, {5, 5.5}}, {{8, 5}, {5, 5.5}}}},
      {0.0, 0.0, {{{15, 5}, {5, 5}}, {{5, 13}, {5, 5}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance1);
    // The first distance is measured from the crossing along the first line picked, the second
    // along the other: 1 and 2 from (5, 5) give (6, 5) and (5, 7).
    m_harness.Set(&CConfiguration::ChamferDist1, c.distance1);
    m_harness.Set(&CConfiguration::ChamferDist2, c.distance2);
    Add(Line({15, 5}, {10, 5}, kRed));
    Add(Line({5, 10}, {5, 13}, kBlue));
    const std::vector<QByteArray> before = LiveRecords();
    const int level = Level();
    Pick(QStringLiteral("CH"), {{12, 5}, {5, 12}});
    EXPECT_EQ(Level(), level + 1);
    const std::vector<CDrawObject*> made = Live();
    // Three lines, or two when both distances are 0: then the lines meet at (5, 5) and no chamfer
    // line is made.
    ASSERT_EQ(made.size(), c.lines.size());
    for (size_t i = 0; i < made.size(); ++i) {
      SCOPED_TRACE(i);
      ExpectNearPoint(made[i]->StartPoint(), c.lines[i].first, kExact);
      ExpectNearPoint(made[i]->EndPoint(), c.lines[i].second, kExact);
      EXPECT_EQ(made[i]->GetColor(), kBlue);
    }
    m_harness.TypeCommand(QStringLiteral("OO"));
    EXPECT_EQ(LiveRecords(), before);
    DrawingTransaction clear = m_harness.Document().BeginTransaction(kUndoErase);
    for (CDrawObject* object : Live())
      clear.Erase(object);
    clear.Commit();
  }
}

TEST_F(FilletCommandsTest, ChamferAtAnAngleAndOfParallelLines) {
  m_harness.Set(&CConfiguration::ChamferDist1, 2.0);
  m_harness.Set(&CConfiguration::ChamferDist2, 2.0);
  // 60 degrees between the lines, crossing at (5, 5).
  const double s60 = std::sqrt(3.0) / 2.0;
  Add(Line({15, 5}, {5, 5}, kRed));
  // Ten units from (5, 5) in the direction (0.5, s60), so the click at (7.5, 5 + 5 * s60) is its
  // midpoint.
  Add(Line({5, 5}, {10, 5 + 10 * s60}, kBlue));
  Pick(QStringLiteral("CH"), {{10, 5}, {7.5, 5 + 5 * s60}});
  std::vector<CDrawObject*> made = Live();
  ASSERT_EQ(made.size(), 3u);
  ExpectNearPoint(made[2]->StartPoint(), {7, 5}, kExact);
  // The distance runs along the slanted line: 2 * (0.5, s60) from (5, 5) gives (6, 5 + 2 * s60).
  ExpectNearPoint(made[2]->EndPoint(), {6, 5 + 2 * s60}, kExact);

  // Parallel lines: nothing changes, no level.
  DrawingTransaction clear = m_harness.Document().BeginTransaction(kUndoErase);
  for (CDrawObject* object : Live())
    clear.Erase(object);
  clear.Commit();
  Add(Line({2, 2}, {12, 2}, kRed));
  Add(Line({2, 4}, {12, 4}, kBlue));
  const std::vector<QByteArray> before = LiveRecords();
  const int level = Level();
  Pick(QStringLiteral("CH"), {{6, 2}, {6, 4}});
  EXPECT_EQ(Level(), level);
  EXPECT_EQ(LiveRecords(), before);
}

TEST_F(FilletCommandsTest, FilletThroughAPointTakesTheRadiusFromThePoint) {
  Add(Line({15, 5}, {5, 5}, kRed));
  Add(Line({5, 5}, {5, 13}, kBlue));
  const int level = Level();
  // A radius 2 arc about (7, 7) passes through its point nearest the corner.
  const double onArc = 7 - std::sqrt(2.0);
  m_harness.TypeCommand(QStringLiteral("F3"));
  m_harness.Click({10, 5});
  m_harness.Click({5, 9});
  // Twelve decimals keep the rounding of the typed point far below kExact.
  m_harness.Type(QStringLiteral("%1,%2\r").arg(onArc, 0, 'f', 12).arg(onArc, 0, 'f', 12));
  EXPECT_EQ(Level(), level + 1);
  const std::vector<CDrawObject*> made = Live();
  ASSERT_EQ(made.size(), 3u);
  // The radius setting is still 1, so 2 can only come from the point. A circle of radius about
  // 0.34 also touches both lines and passes through the point; the larger one is expected.
  ExpectNearPoint(made[0]->EndPoint(), {7, 5}, kExact);
  ExpectNearPoint(made[1]->StartPoint(), {5, 7}, kExact);
  ExpectNearPoint(Centre(*made[2]), {7, 7}, kExact);

  // Parallel lines have no fillet through any point.
  DrawingTransaction clear = m_harness.Document().BeginTransaction(kUndoErase);
  for (CDrawObject* object : Live())
    clear.Erase(object);
  clear.Commit();
  Add(Line({2, 2}, {12, 2}, kRed));
  Add(Line({2, 4}, {12, 4}, kBlue));
  const std::vector<QByteArray> before = LiveRecords();
  const int levelBefore = Level();
  m_harness.TypeCommand(QStringLiteral("F3"));
  m_harness.Click({6, 2});
  m_harness.Click({6, 4});
  // The third click supplies the point, so the command gets past both picks before it gives up.
  m_harness.Click({6, 3});
  EXPECT_EQ(Level(), levelBefore);
  EXPECT_EQ(LiveRecords(), before);
  EXPECT_TRUE(m_shown.contains(QStringLiteral("[Fillet could not be computed]")));
}

}  // namespace fillet_commands_test
