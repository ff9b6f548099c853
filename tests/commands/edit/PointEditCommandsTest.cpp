// Divide, move point and intersection trim on the program harness: the
// objects, the command's code, the typed answers; then the exact geometry,
// one undo level, Undo back to the stored records byte for byte, and Redo.
// Refused input changes nothing.
#include "support/EditExpectations.h"
#include "support/GeometryExpectations.h"
#include "support/ProgramHarness.h"

#include "commands/CCommand.h"
#include "commands/CCommandProcessor.h"
#include "commands/CommandView.h"
#include "config/CConfiguration.h"
#include "config/ConfigServices.h"
#include "config/Warnings.h"
#include "drawing/CUndoManager.h"
#include "entities/CAngDim.h"
#include "entities/CArc.h"
#include "entities/CEllipticalArc.h"
#include "entities/CLayerTable.h"
#include "entities/CLine.h"
#include "entities/CTextLine.h"
#include "app/ui/CVantroView.h"
#include "layers/CViewport.h"
#include "commands/CMacroProcessor.h"
#include "geometry/CFSize.h"
#include "geometry/GeomConstants.h"
#include "platform/MessageBoxService.h"
#include "util/UtilServices.h"

#include <QScopeGuard>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace point_edit_commands_test {

using Objects = std::vector<std::unique_ptr<CDrawObject>>;

// Warnings reach the prompt line only with a main window.
class PointEditWarningServices : public ConfigServices {
public:
  // Lets the "object not found" warning reach the prompt line handler, where the fixture collects
  // it in m_warnings.
  bool MainWindowExists() override { return true; }
};

// Replaces the message boxes, the configuration services and the prompt line handler for the
// length of a test, so that refusals can be read back as data. Each test fills the drawing with
// AddObjects, types through Run and compares with the records kept in m_before.
class PointEditCommandsTest : public testing::Test {
protected:
  // The setters return what was installed before, and both values are kept for the destructor. The
  // initializers rely on the order of the members: m_boxes and m_warningServices must exist before
  // they are handed out.
  PointEditCommandsTest() : m_boxScope(m_boxes), m_services(SetConfigServices(&m_warningServices)) {
    // The handler captures this fixture, so it must not stay installed after the fixture is gone.
    m_prompt = SetPromptLineHandler([this](const QString& text) { m_warnings << text; });
    NewHarness();
  }
  ~PointEditCommandsTest() override {
    // The harness goes first, while the handler and services it was running with are still in
    // place. Only then are the earlier ones put back.
    m_harness.reset();
    SetPromptLineHandler(m_prompt);
    SetConfigServices(m_services);
  }

  void NewHarness() {
    m_harness.reset();
    m_harness = std::make_unique<ProgramHarness>();
    ProgramHarness& harness = *m_harness;
    harness.Set(&CConfiguration::Unit, 1);
    harness.Set(&CConfiguration::UnitScale, 1.0);
    harness.Set(&CConfiguration::ManualEntryMode, 1);
    harness.Set(&CConfiguration::AllLayerEdit, 1);
    // Sends the warning for a missed pick to the prompt line, where the tests look for it, and not
    // to a message box.
    harness.Set(&CConfiguration::WarningObjectNotFound, kWarningPromptLine);
    harness.Set(&CConfiguration::WarningsSuppressed, 0);
    harness.Set(&CConfiguration::WarningBeep, 0);
    harness.Set(&CConfiguration::DivideMode, 1);
    // Longer than the 10 unit lines of the tests, so a divide by distance can succeed only with a
    // value the case itself supplies.
    harness.Set(&CConfiguration::DivideDistance, 12.0);
    harness.Set(&CConfiguration::DivideEqualParts, 10);
    // Gives the picks and clicks a known view; the objects of the tests lie within this rectangle.
    harness.ShowWorld(CFRect(0.0, 0.0, 20.0, 15.0));
    // Cleared last, so whatever the setup itself showed or warned of does not count against the
    // test.
    m_boxes.ClearShown();
    m_warnings.clear();
  }

  void AddObjects(Objects objects) {
    for (auto& object : objects)
      H().Objects().Add(std::move(object));
    H().Document().InvalidateExtents();
    // Read again by each comparison after Undo. A test that adds an object later without this
    // function has to renew it.
    m_before = LiveStoredRecords(H().Objects());
  }

  // Single letters are option keys; every other answer ends with Enter.
  void Run(const QString& code, const QStringList& answers) {
    // An empty code goes on with the running command, which lets a test look at its state between
    // two answers.
    if (!code.isEmpty())
      H().TypeCommand(code);
    for (const QString& answer : answers)
      H().Type(answer.size() == 1 && answer.at(0).isLetter() ? answer : answer + QLatin1Char('\r'));
    H().ProcessEvents();
  }

  int Level() { return H().Document().GetUndoManager().GetLevel(); }
  CCommand* Running() { return H().Processor().GetCurrentCommand(); }

  // Gives the objects in drawing order, without those marked as erased, since a replaced object
  // stays in the list. The pointers belong to the drawing, so the tests collect them anew after a
  // command.
  std::vector<CDrawObject*> Live() {
    std::vector<CDrawObject*> live;
    for (const auto& object : H().Objects()) {
      if (!object->IsErased())
        live.push_back(object.get());
    }
    return live;
  }

  void ExpectUnchanged(int levelBefore) {
    EXPECT_EQ(Level(), levelBefore);
    EXPECT_EQ(LiveStoredRecords(H().Objects()), m_before) << "the drawing is as it was";
  }

  // Undo has to return the bytes of m_before and Redo those found on entry. The unequal check
  // keeps a command that changed nothing from passing.
  void ExpectOneLevelUndoAndRedo(int levelBefore) {
    EXPECT_EQ(Level(), levelBefore + 1);
    const QByteArray after = LiveStoredRecords(H().Objects());
    EXPECT_NE(after, m_before);
    H().TypeCommand(QStringLiteral("OO"));
    EXPECT_EQ(Level(), levelBefore);
    EXPECT_EQ(LiveStoredRecords(H().Objects()), m_before) << "one undo restores the drawing exactly";
    H().TypeCommand(QStringLiteral("UU"));
    EXPECT_EQ(Level(), levelBefore + 1);
    EXPECT_EQ(LiveStoredRecords(H().Objects()), after);
  }

  // A refusal is recognised by the opening bracket alone, whatever its words are.
  [[nodiscard]] bool Refused() const {
    for (const QString& prompt : H().Prompts()) {
      if (prompt.startsWith(QLatin1Char('[')))
        return true;
    }
    return false;
  }

  [[nodiscard]] ProgramHarness& H() const { return *m_harness; }

  // Declared before the scope that installs it, and so destroyed after that scope has ended.
  tv::ScriptedMessageBoxService m_boxes;
  tv::MessageBoxServiceScope m_boxScope;
  PointEditWarningServices m_warningServices;
  // The services and, below, the handler that were installed before this fixture; the destructor
  // puts them back.
  ConfigServices* m_services;
  PromptLineFn m_prompt;
  // Texts sent to the prompt line handler since the last NewHarness.
  QStringList m_warnings;
  std::unique_ptr<ProgramHarness> m_harness;
  QByteArray m_before;
};

std::unique_ptr<CDrawObject> Line(CFPoint a, CFPoint b, int layer = 0, COLORREF color = 0) {
  return std::make_unique<CLine>(a, b, layer, color, 0, 0);
}

// ---- "DJ"

struct DivideCase {
  const char* what;
  std::function<std::unique_ptr<CDrawObject>()> source;
  QStringList answers;  // the options, then the pick
  // In order along the object; their number is also the number of pieces expected.
  std::vector<double> lengths;
  // May be null when the lengths say enough.
  std::function<void(const std::vector<CDrawObject*>&)> check;
};

// The pieces have to follow one another along the source: 10 cut by 3 gives cuts at 3, 6 and 9 and
// a last piece of 1. With 10.0005 by 2.5 the rest of 0.0005 is below 0.001, so it stays with the
// fourth piece, which becomes 2.5005 long. The quarter arc of radius 8 is 4 * pi long, so each of
// its four parts measures pi.
TEST_F(PointEditCommandsTest, DivideCutsTheObjectIntoConsecutivePiecesInOneLevel) {
  const auto quarterArc = [] {
    const double r = 8.0;
    return std::make_unique<CArc>(CFPoint(r, 0.0), CFPoint(r * std::sqrt(0.5), r * std::sqrt(0.5)),
                                  CFPoint(0.0, r), 0, 0, 0, 0);
  };
  const std::vector<DivideCase> cases = {
      {"10 by 3: three whole pieces and the rest",
       [] { return Line({0, 1}, {10, 1}); },
       {"D", "3", "5,1"},
       {3, 3, 3, 1},
       [](const std::vector<CDrawObject*>& pieces) {
         ExpectNearPoints(ObjectVertices(*pieces[1]), std::vector<CFPoint>{{3, 1}, {6, 1}}, 1e-9);
       }},
      {"10.0005 by 2.5: a rest within 0.001 of the length stays whole",
       [] { return Line({0, 1}, {10.0005, 1}); },
       {"D", "2.5", "5,1"},
       {2.5, 2.5, 2.5, 2.5005},
       nullptr},
      {"a quarter arc in four equal parts: four arcs of 22.5 degrees",
       quarterArc,
       {"E", "4", QStringLiteral("%1,%2").arg(8 * std::sqrt(0.5)).arg(8 * std::sqrt(0.5))},
       {8 * kHalfPi / 4, 8 * kHalfPi / 4, 8 * kHalfPi / 4, 8 * kHalfPi / 4},
       [](const std::vector<CDrawObject*>& pieces) {
         for (size_t i = 0; i < pieces.size(); ++i) {
           // Piece i spans 22.5 degrees from i * 22.5 on; the first one ends at about (7.39,
           // 3.06), where the second begins.
           const double a0 = kHalfPi * double(i) / 4.0;
           const double a1 = kHalfPi * double(i + 1) / 4.0;
           const std::vector<CFPoint> v = ObjectVertices(*pieces[i]);
           ExpectNearPoint(v.front(), {8 * std::cos(a0), 8 * std::sin(a0)}, 1e-6);
           ExpectNearPoint(v.back(), {8 * std::cos(a1), 8 * std::sin(a1)}, 1e-6);
         }
       }},
      {"the settings' distance taken with Enter",
       [] { return Line({0, 1}, {10, 1}); },
       {"D", "", "5,1"},
       {4, 4, 2},
       nullptr},
  };
  for (const DivideCase& c : cases) {
    SCOPED_TRACE(c.what);
    NewHarness();
    // The title acts as a switch here: a case whose text contains "Enter" starts with 4 as the
    // stored distance, so that word must not be lost or added in a title. It has to follow
    // NewHarness, which sets the distance back to 12.
    if (QString(c.what).contains(QLatin1String("Enter")))
      H().Set(&CConfiguration::DivideDistance, 4.0);
    Objects objects;
    objects.push_back(c.source());
    AddObjects(std::move(objects));
    const int level = Level();
    Run(QStringLiteral("DJ"), c.answers);
    EXPECT_EQ(Running(), nullptr);
    EXPECT_TRUE(m_boxes.Shown().empty());
    const std::vector<CDrawObject*> pieces = Live();
    // Stops the test before the loop indexes the expected lengths with a different count of
    // pieces.
    ASSERT_EQ(pieces.size(), c.lengths.size());
    for (size_t i = 0; i < pieces.size(); ++i)
      EXPECT_NEAR(pieces[i]->GetLength(), c.lengths[i], 1e-6) << "piece " << i;
    if (c.check)
      c.check(pieces);
    ExpectOneLevelUndoAndRedo(level);
  }
}

// A value can be refused in two ways: at the prompt, where the command keeps waiting, or with a
// message box after the pick. The case says which of the two is expected, and the other must not
// occur.
struct DivideRefusalCase {
  const char* what;
  std::function<std::unique_ptr<CDrawObject>()> source;
  // This and the next two are the stored settings the case starts with, which must survive the
  // refusal.
  int mode;
  double distance;
  int parts;
  QStringList answers;
  const char* box;     // the message box shown, or null
  bool refusedAtPrompt;  // a "[...]" refusal on the prompt line, the value kept
};

// An empty first answer takes the stored mode and value, so those cases get as far as the pick. In
// the equal-parts case with 4 parts it is the stored distance of 0 that is refused.
TEST_F(PointEditCommandsTest, DivideRefusesBadValuesAndObjectsItCannotCut) {
  const auto line = [] { return Line({0, 1}, {10, 1}); };
  const std::vector<DivideRefusalCase> cases = {
      {"letters for the distance", line, 1, 3.0, 4, {"D", "abc"}, nullptr, true},
      {"a negative distance", line, 1, 3.0, 4, {"D", "-2"}, nullptr, true},
      {"no parts", line, 2, 3.0, 4, {"E", "0"}, nullptr, true},
      {"letters for the parts", line, 2, 3.0, 4, {"E", "xy"}, nullptr, true},
      {"a zero distance in equal-parts mode", line, 2, 0.0, 4, {"", "5,1"},
       "Divide distance needs to be larger than zero.", false},
      {"a text", [] {
         return std::make_unique<CTextLine>(QStringLiteral("Abc"), QStringLiteral("MAIN"), 0, 7, CFSize(1.0, 1.0),
                                            0.0, CFPoint(5.0, 1.0));
       },
       1, 3.0, 4, {"", "5.2,1.2"}, "Object type cannot be divided.", false},
      {"an object shorter than the distance", line, 1, 30.0, 4, {"", "5,1"}, "Object could not be divided.", false},
  };
  for (const DivideRefusalCase& c : cases) {
    SCOPED_TRACE(c.what);
    NewHarness();
    H().Set(&CConfiguration::DivideMode, c.mode);
    H().Set(&CConfiguration::DivideDistance, c.distance);
    H().Set(&CConfiguration::DivideEqualParts, c.parts);
    Objects objects;
    objects.push_back(c.source());
    AddObjects(std::move(objects));
    const int level = Level();
    Run(QStringLiteral("DJ"), c.answers);
    ExpectUnchanged(level);
    // A rejected entry such as "-2" must not have replaced the stored distance, and the same holds
    // for the number of parts.
    EXPECT_DOUBLE_EQ(GetSettingValues()->DivideDistance, c.distance);
    EXPECT_EQ(GetSettingValues()->DivideEqualParts, c.parts);
    EXPECT_EQ(Refused(), c.refusedAtPrompt);
    if (c.refusedAtPrompt) {
      ASSERT_NE(Running(), nullptr);
      EXPECT_TRUE(Running()->IsWaitingForValue()) << "the value is asked again";
      // The command is still waiting for a value at this point, so it is ended here.
      H().PressEscape();
    }
    // The count is asserted before the first box is read, and it also proves that a refusal at the
    // prompt opens no box.
    ASSERT_EQ(m_boxes.Shown().size(), c.box ? 1u : 0u);
    if (c.box) {
      EXPECT_EQ(m_boxes.Shown()[0].text, QString::fromLatin1(c.box));
    }
  }
}

// A stored count of 0 is not refused here but raised to 1, so the line is replaced by a single
// piece of its full length, and this still takes one undo level.
TEST_F(PointEditCommandsTest, DivideWithNoPartsSetMakesOnePieceAndAMissedPickAsksAgain) {
  H().Set(&CConfiguration::DivideMode, 2);
  H().Set(&CConfiguration::DivideEqualParts, 0);
  Objects objects;
  objects.push_back(Line({0, 1}, {10, 1}));
  AddObjects(std::move(objects));
  const int level = Level();
  // The pick at (15, 12) is far from the line at y = 1. It brings the warning and leaves the
  // drawing alone.
  Run(QStringLiteral("DJ"), {"", "15,12"});
  ExpectUnchanged(level);
  EXPECT_TRUE(m_warnings.contains(QStringLiteral("[Object not found, please try again.]")));
  ASSERT_NE(Running(), nullptr) << "the command waits for another pick";
  Run(QString(), {"5,1"});
  EXPECT_EQ(GetSettingValues()->DivideEqualParts, 1);
  const std::vector<CDrawObject*> pieces = Live();
  ASSERT_EQ(pieces.size(), 1u);
  EXPECT_NEAR(pieces[0]->GetLength(), 10.0, 1e-9);
  EXPECT_EQ(Level(), level + 1);
}

// ---- "MP"

TEST_F(PointEditCommandsTest, MovePointMovesTheSharedEndButNotOnLockedOrProtectedLayers) {
  // Five objects have an end exactly here on layers that may change or are hidden, locked or
  // protected; hiding does not keep an end from moving, the other two do.
  const CFPoint shared(5, 5);
  Objects objects;
  objects.push_back(Line({0, 0}, shared, 0));
  objects.push_back(Line(shared, {10, 0}, 0));
  // A quarter of the circle of radius 2 about (7, 5), from the shared point to (7, 7); the middle
  // point lies at 45 degrees between them.
  objects.push_back(std::make_unique<CArc>(shared, CFPoint(7 - 2 * std::sqrt(0.5), 5 + 2 * std::sqrt(0.5)),
                                           CFPoint(7, 7), 0, 0, 0, 0));
  objects.push_back(Line(shared, {5, 10}, 2));   // locked
  objects.push_back(Line(shared, {0, 10}, 3));   // hidden: moves
  objects.push_back(Line(shared, {10, 10}, 4));  // protected
  // Starts 0.00002 beside the point and must stay, so ends count as shared only when they agree
  // more closely than that.
  objects.push_back(Line({5.00002, 5}, {12, 5}, 0));  // near, not on the point
  AddObjects(std::move(objects));
  CLayerTable& layers = H().Document().GetLayerTable();
  layers.SetLocked(2, true);
  layers.SetDisplayed(3, false);
  layers.SetProtected(4, true);
  H().Set(&CConfiguration::ActivateProtectedLayers, 1);
  const int level = Level();
  // The three answers are the object, its point and the new place.
  Run(QStringLiteral("MP"), {"5,5", "5,5", "6,7"});
  EXPECT_EQ(Running(), nullptr);
  std::vector<std::vector<CFPoint>> live;
  for (CDrawObject* object : Live())
    live.push_back(ObjectVertices(*object));
  // Three objects unchanged and four replaced, which is the same number as before the command.
  ASSERT_EQ(live.size(), 7u);
  const CFPoint moved(6, 7);
  // In drawing order: the unchanged ones stay in place, the replaced ones follow.
  ExpectNearPoints(live[0], std::vector<CFPoint>{shared, {5, 10}}, 0.0);
  ExpectNearPoints(live[1], std::vector<CFPoint>{shared, {10, 10}}, 0.0);
  ExpectNearPoints(live[2], std::vector<CFPoint>{{5.00002, 5}, {12, 5}}, 0.0);
  ExpectNearPoints(live[3], std::vector<CFPoint>{{0, 0}, moved}, 0.0);
  ExpectNearPoints(live[4], std::vector<CFPoint>{moved, {10, 0}}, 0.0);
  // Only the arc's first and last vertices are compared here.
  EXPECT_EQ(live[5].front(), moved);
  EXPECT_EQ(live[5].back(), CFPoint(7, 7)) << "the arc keeps its other points";
  ExpectNearPoints(live[6], std::vector<CFPoint>{moved, {0, 10}}, 0.0);
  ExpectOneLevelUndoAndRedo(level);
}

// Clicked twice beside the point two lines share, the point found is where a
// typed relative point counts from, not the click.
TEST_F(PointEditCommandsTest, MovePointCountsTypedRelativePointsFromTheSharedPointFound) {
  Objects objects;
  objects.push_back(Line({0, 0}, {5, 5}));
  objects.push_back(Line({5, 5}, {10, 0}));
  AddObjects(std::move(objects));
  const int level = Level();
  // Both clicks are about 0.11 away from the shared point.
  Run(QStringLiteral("MP"), {"5.1,5.05", "5.1,5.05"});
  ASSERT_NE(Running(), nullptr);
  EXPECT_EQ(Running()->GetStep(), 2);
  // The found point has to replace the click as the last point: "@1,2" then leads to (6, 7), while
  // counting from the click would give (6.1, 7.05).
  EXPECT_EQ(H().ViewForCommands().GetLastPoint(), CFPoint(5, 5));
  Run(QString(), {"@1,2"});
  EXPECT_EQ(Running(), nullptr);
  const std::vector<CDrawObject*> live = Live();
  ASSERT_EQ(live.size(), 2u);
  ExpectNearPoints(ObjectVertices(*live[0]), std::vector<CFPoint>{{0, 0}, {6, 7}}, 1e-12);
  ExpectNearPoints(ObjectVertices(*live[1]), std::vector<CFPoint>{{6, 7}, {10, 0}}, 1e-12);
  ExpectOneLevelUndoAndRedo(level);
}

TEST_F(PointEditCommandsTest, MovePointOnOneLineMovesTheNearerEndAndTakesRelativeEntry) {
  Objects objects;
  objects.push_back(Line({2, 2}, {12, 2}));
  AddObjects(std::move(objects));
  const int level = Level();
  // Picked near its start, the point near its start: the start moves, the end is fixed.
  Run(QStringLiteral("MP"), {"4,2", "3,2.1"});
  ASSERT_NE(Running(), nullptr);
  EXPECT_EQ(Running()->GetOptionLine(), QStringLiteral("<*<*[R]elative.direct.distance(off)"));
  EXPECT_EQ(H().ViewForCommands().GetLastPoint(), CFPoint(12, 2)) << "the fixed end";
  // Switches the point that relative entry counts from, from the fixed end to the moving one. The
  // "@0,3" below therefore gives (2, 5); from the fixed end it would be (12, 5).
  Run(QString(), {"R"});
  ASSERT_NE(Running(), nullptr);
  EXPECT_EQ(Running()->GetOptionLine(), QStringLiteral("<*<*[R]elative.direct.distance(ON)"));
  EXPECT_EQ(H().ViewForCommands().GetLastPoint(), CFPoint(2, 2)) << "the moving end";
  Run(QString(), {"@0,3"});
  EXPECT_EQ(Running(), nullptr);
  const std::vector<CDrawObject*> live = Live();
  ASSERT_EQ(live.size(), 1u);
  ExpectNearPoints(ObjectVertices(*live[0]), std::vector<CFPoint>{{2, 5}, {12, 2}}, 1e-12);
  ExpectOneLevelUndoAndRedo(level);
}

// Pressed on a point and released after a drag, the object and its point are
// taken in one gesture; a plain click on the same place asks for the point.
TEST_F(PointEditCommandsTest, MovePointTakesThePressedPointOfADragInOneGesture) {
  Objects objects;
  objects.push_back(Line({2, 2}, {12, 2}));
  AddObjects(std::move(objects));
  // Step 1 waits for the object's point and step 2 for its new place. The same click leads to the
  // one or the other, depending only on whether a drag has ended.
  for (const bool dragged : {false, true}) {
    SCOPED_TRACE(dragged ? "dragged" : "clicked");
    Run(QStringLiteral("MP"), {});
    // Set before the click, since the command has to find it when the click arrives.
    H().View().GetMouseInfo().SetDragEnded(dragged);
    H().Click({12, 2});
    ASSERT_NE(Running(), nullptr);
    EXPECT_EQ(Running()->GetStep(), dragged ? 2 : 1);
    H().PressEscape();
  }
  Run(QStringLiteral("MP"), {});
  H().View().GetMouseInfo().SetDragEnded(true);
  H().Click({12, 2});
  H().Click({12, 6});
  EXPECT_EQ(Running(), nullptr);
  const std::vector<CDrawObject*> live = Live();
  ASSERT_EQ(live.size(), 1u);
  // Clicked places are compared to 0.01, where the typed ones of the tests above are held to
  // 1e-12.
  ExpectNearPoints(ObjectVertices(*live[0]), std::vector<CFPoint>{{2, 2}, {12, 6}}, 0.01);
}

// An arc-length dimension about (5,5) from (8,5) to (5,8), its arc point set
// on the arc of radius 3.
constexpr double kArcLengthRadius = 2.121320343559643;  // 3 * sqrt(0.5)

std::unique_ptr<CDrawObject> ArcLengthDimension() {
  auto dimension = std::make_unique<CAngDim>();
  // A copy of the settings, so the changes reach the dimension only through SetDimSettings.
  DimSettings settings = dimension->GetDimSettings();
  settings.ArcLengthMode = 1;
  settings.ArcPointSet = 1;
  // Three times the sine of 45 degrees: added to both coordinates of the centre it gives a point
  // halfway between the ends, 3 from (5, 5), at about (7.12, 7.12).
  const double r = kArcLengthRadius;
  settings.ArcPointX = 5 + r;
  settings.ArcPointY = 5 + r;
  dimension->SetDimSettings(settings);
  // The centre and the two ends come first, in the order the tests read back with Vertex(0) to
  // Vertex(2). The fourth point lies farther out on the same diagonal as the arc point.
  const CFPoint vertices[] = {{5, 5}, {8, 5}, {5, 8}, {5 + r + 1, 5 + r + 1}};
  for (int i = 0; i < 4; ++i)
    dimension->SetVertex(i, vertices[i]);
  return dimension;
}

// An angular dimension of an arc length offers its arc point as a fifth
// point: moved, the arc passes through it and the ends stay.
TEST_F(PointEditCommandsTest, MovePointMovesTheArcPointOfAnArcLengthDimension) {
  const double r = kArcLengthRadius;
  Objects objects;
  objects.push_back(ArcLengthDimension());
  AddObjects(std::move(objects));
  // The arc point is the one with index 4, read below with GetGripPoint.
  ASSERT_EQ(Live()[0]->GetGripCount(), 5);
  // Six decimals put the typed point within a millionth of the real one, close enough for the
  // point to be found.
  const QString arcPoint = QStringLiteral("%1,%2").arg(5 + r, 0, 'f', 6).arg(5 + r, 0, 'f', 6);
  Run(QStringLiteral("MP"), {"8,5", arcPoint, "9,9"});
  EXPECT_EQ(Running(), nullptr);
  const std::vector<CDrawObject*> live = Live();
  ASSERT_EQ(live.size(), 1u);
  CFPoint moved;
  ASSERT_TRUE(live[0]->GetGripPoint(moved, 4));
  ExpectNearPoint(moved, CFPoint(9, 9), 1e-9);
  ExpectNearPoint(live[0]->Vertex(1), CFPoint(8, 5), 1e-9);
  ExpectNearPoint(live[0]->Vertex(2), CFPoint(5, 8), 1e-9);
  // The centre is the one of the circle through both ends and the arc point.
  const CFPoint centre = live[0]->Vertex(0);
  EXPECT_NEAR(PointDistance(centre, CFPoint(8, 5)), PointDistance(centre, CFPoint(9, 9)), 1e-9);
}

// While its point moves the object's own image is off the screen, a
// dimension's too, whose pieces draw with pens of their own.
TEST_F(PointEditCommandsTest, MovePointTakesTheObjectsImageOffTheScreenWhileItsCopyFollows) {
  // Counts the pixels that differ from the one in the lower left corner, which stands for the
  // background. Nothing in these cases may be drawn in that corner, or the count would turn round.
  const auto inked = [this] {
    const QImage& image = H().View().GetBackingImage();
    const QRgb background = image.pixel(0, image.height() - 1);
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        count += image.pixel(x, y) != background ? 1 : 0;
    return count;
  };
  const struct {
    const char* what;
    std::function<std::unique_ptr<CDrawObject>()> make;
    QStringList picks;
  } cases[] = {
      {"line", [] { return Line({2, 2}, {12, 2}); }, {"7,2", "12,2"}},
      {"arc-length dimension", ArcLengthDimension, {"8,5", "8,5.001"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    NewHarness();
    H().ShowWorld(CFRect(0.0, 0.0, 20.0, 15.0));
    // Whatever the empty view already shows is counted first and later taken off.
    const int blank = inked();
    Objects objects;
    objects.push_back(c.make());
    AddObjects(std::move(objects));
    // Shown again now that the object is in the drawing, so that the image counted next holds it.
    H().ShowWorld(CFRect(0.0, 0.0, 20.0, 15.0));
    const int drawn = inked();
    // Without enough ink to begin with, the comparison at the end would say nothing.
    ASSERT_GT(drawn, blank + 50) << "the object shows";
    Run(QStringLiteral("MP"), c.picks);
    ASSERT_NE(Running(), nullptr);
    ASSERT_EQ(Running()->GetStep(), 2);
    Running()->EraseRubberBand();  // the copy goes too: what stays is the drawing without the object
    // A quarter of the object's ink may remain: if it added 400 pixels, fewer than 100 may still
    // be there.
    EXPECT_LT(inked(), blank + (drawn - blank) / 4);
    H().PressEscape();
  }
}

// Shapes a moved point rebuilds (an elliptical arc's axes and ends, an
// arc-length dimension's arc) come out the same whatever way the cursor took
// before the click.
TEST_F(PointEditCommandsTest, MovePointShapeDependsOnTheNewPointOnlyNotOnTheCursorsPath) {
  const CFPoint centre(10, 7);
  // A point of the ellipse with semi-axes 4 and 2 about the centre, by its parameter and not by
  // its polar angle.
  const auto onEllipse = [centre](double t) {
    return CFPoint(centre.x + 4.0 * std::cos(t), centre.y + 2.0 * std::sin(t));
  };
  const auto ellipticalArc = [&] {
    // The ends of the two axes come first, then the arc's start, a point on it and its end. The
    // cases pick the object at 0.75, well away from the points they move.
    return std::make_unique<CEllArc>(onEllipse(kPi), onEllipse(0.0), onEllipse(kHalfPi), onEllipse(-kHalfPi),
                                     onEllipse(0.3), onEllipse(0.75), onEllipse(1.2), 0, 0, 0, 0);
  };
  // Nine decimals keep the typed points close to the computed ones.
  const auto text = [](const CFPoint& p) { return QStringLiteral("%1,%2").arg(p.x, 0, 'f', 9).arg(p.y, 0, 'f', 9); };
  const double r = kArcLengthRadius;
  const struct {
    const char* what;
    std::function<std::unique_ptr<CDrawObject>()> make;
    CFPoint pick;
    CFPoint point;
    CFPoint target;
  } cases[] = {
      {"elliptical arc end", ellipticalArc, onEllipse(0.75), onEllipse(0.3), {14.2, 7.2}},
      {"elliptical arc axis end", ellipticalArc, onEllipse(0.75), onEllipse(0.0), {16, 7.5}},
      {"arc-length dimension arc point", ArcLengthDimension, {8, 5}, {5 + r, 5 + r}, {9, 9}},
  };
  const CFPoint path[] = {{15, 12}, {3, 2}, {12, 3}, {18, 13}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The first holds the records after going straight to the target, the second those after
    // wandering there.
    QByteArray results[2];
    // Each run gets a new harness and a new object, so the cursor's path is the only difference
    // between the two.
    for (const bool wander : {false, true}) {
      NewHarness();
      Objects objects;
      objects.push_back(c.make());
      AddObjects(std::move(objects));
      Run(QStringLiteral("MP"), {text(c.pick), text(c.point)});
      ASSERT_NE(Running(), nullptr);
      ASSERT_EQ(Running()->GetStep(), 2);
      if (wander) {
        // Moves without a click, so each place only rebuilds the preview. A shape built up from
        // the previous preview and not from the original would carry these places into the result.
        for (const CFPoint& p : path)
          H().MoveTo(p);
      }
      Run(QString(), {text(c.target)});
      EXPECT_EQ(Running(), nullptr);
      results[wander ? 1 : 0] = LiveStoredRecords(H().Objects());
      // Two runs that both did nothing would also be equal, so each is compared with the start as
      // well.
      EXPECT_NE(results[wander ? 1 : 0], m_before) << "the point moved";
    }
    EXPECT_EQ(results[0], results[1]) << "the cursor's path left its mark";
  }
}

// A viewport offers its border's corners: the one moved reshapes the border.
TEST_F(PointEditCommandsTest, MovePointMovesAViewportCorner) {
  CDrawObjectArray none;
  const int layout = H().Document().AddStoredLayout(QStringLiteral("Sheet"), QString(), none, false);
  // The layout is made the active tab before the viewport is added.
  H().Document().SwitchDrawingTab(0, layout);
  auto viewport = std::make_unique<CViewport>(RGB(0, 0, 0), 0, 0, 0);
  viewport->SetBorderRect(CFPoint(2, 2), CFPoint(10, 8));
  viewport->SetScale(1.0);
  Objects objects;
  objects.push_back(std::move(viewport));
  AddObjects(std::move(objects));
  H().ShowWorld(CFRect(0, 0, 20, 15));
  // Picks the border on its lower side, then a place near the corner (10, 8), which has to be
  // found from there, and last the corner's new place.
  Run(QStringLiteral("MP"), {"6,2", "9.8,7.9", "12,10"});
  EXPECT_EQ(Running(), nullptr);
  const std::vector<CDrawObject*> live = Live();
  ASSERT_EQ(live.size(), 1u);
  CFPoint corner;
  ASSERT_TRUE(live[0]->GetGripPoint(corner, 2));
  ExpectNearPoint(corner, CFPoint(12, 10), 1e-9);
  // The opposite corner must stay, so the border now spans from (2, 2) to (12, 10).
  ASSERT_TRUE(live[0]->GetGripPoint(corner, 0));
  ExpectNearPoint(corner, CFPoint(2, 2), 1e-9);
}

TEST_F(PointEditCommandsTest, MovePointRefusalsAndEscapeChangeNothing) {
  Objects objects;
  objects.push_back(Line({2, 2}, {12, 2}));
  AddObjects(std::move(objects));
  const int level = Level();
  Run(QStringLiteral("MP"), {"15,12"});
  EXPECT_TRUE(m_warnings.contains(QStringLiteral("[Object not found, please try again.]")));
  ASSERT_NE(Running(), nullptr);
  // A missed pick leaves the command at its first step, still asking for the object.
  EXPECT_EQ(Running()->GetStep(), 0);
  CMacroProcessor& macro = GetMacroProcessor();
  // The macro processor is reached through a global function and its list points at objects of
  // this drawing. The guard empties it even when an ASSERT leaves the test early, and it runs
  // before the fixture releases the harness.
  const auto clearList = qScopeGuard([&macro] { macro.ClearEntityLists(); });
  macro.ClearEntityLists();
  Run(QString(), {"4,2"});
  ASSERT_EQ(macro.GetEntityList().size(), 1u);
  EXPECT_EQ(macro.GetEntityList().front(), Live()[0]) << "the picked object is the macro's entity list";
  // The first answer is the point near the start, which is accepted. The letters are then refused
  // at the step for the new place, and the command stays there.
  Run(QString(), {"3,2", "abc"});
  EXPECT_TRUE(Refused()) << "letters are no point";
  ASSERT_NE(Running(), nullptr);
  EXPECT_EQ(Running()->GetStep(), 2);
  // Gives the command a preview, so that Escape has something to take back.
  H().MoveTo(CFPoint(7, 9));
  H().PressEscape();
  EXPECT_EQ(Running(), nullptr);
  ExpectUnchanged(level);
}

// ---- "IT"

struct Segment {
  CFPoint a;
  CFPoint b;
};

// Accepts a line in either direction, since the trim may hand back its pieces either way round. It
// reads two vertices of each object, so the list must hold lines only.
bool HasSegment(const std::vector<CDrawObject*>& lines, const Segment& s) {
  for (CDrawObject* line : lines) {
    const CFPoint p = line->Vertex(0);
    const CFPoint q = line->Vertex(1);
    if ((PointDistance(p, s.a) < 1e-9 && PointDistance(q, s.b) < 1e-9) ||
        (PointDistance(p, s.b) < 1e-9 && PointDistance(q, s.a) < 1e-9))
      return true;
  }
  return false;
}

struct TrimCase {
  const char* what;
  // The second point, which chooses the shape by where it lies: between the walls for the open
  // cross, beyond the upper wall for the tee.
  CFPoint option;
  std::vector<Segment> expected;
};

// Two walls, y = 4 to 6 and x = 9 to 11, cross in a square around (10, 5). The open cross cuts the
// square out of all four lines, which leaves eight pieces. The tee keeps the upper line whole,
// cuts the lower one and ends the uprights at y = 4, which leaves five.
TEST_F(PointEditCommandsTest, IntersectionTrimMakesTheCrossingAndTheTeeInOneLevel) {
  const std::vector<TrimCase> cases = {
      {"open cross",
       {10, 5},
       {{{0, 4}, {9, 4}}, {{11, 4}, {20, 4}}, {{0, 6}, {9, 6}}, {{11, 6}, {20, 6}},
        {{9, 0}, {9, 4}}, {{9, 6}, {9, 15}}, {{11, 0}, {11, 4}}, {{11, 6}, {11, 15}}}},
      {"tee closed by the upper wall",
       {10, 8},
       {{{0, 6}, {20, 6}}, {{0, 4}, {9, 4}}, {{11, 4}, {20, 4}}, {{9, 0}, {9, 4}}, {{11, 0}, {11, 4}}}},
  };
  const COLORREF upperColour = RGB(200, 0, 0);
  for (const TrimCase& c : cases) {
    // The second pass draws the lines backwards and swaps the first with the last, and the result
    // must be the same. The upper line stays second in both passes, which the colour read from
    // object 1 relies on.
    for (bool reversed : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (reversed ? ", lines drawn the other way in another order" : ""));
      NewHarness();
      Objects objects;
      if (!reversed) {
        objects.push_back(Line({0, 4}, {20, 4}, 1));
        objects.push_back(Line({0, 6}, {20, 6}, 2, upperColour));
        objects.push_back(Line({9, 0}, {9, 15}, 1));
        objects.push_back(Line({11, 0}, {11, 15}, 1));
      } else {
        objects.push_back(Line({11, 15}, {11, 0}, 1));
        objects.push_back(Line({20, 6}, {0, 6}, 2, upperColour));
        objects.push_back(Line({9, 15}, {9, 0}, 1));
        objects.push_back(Line({20, 4}, {0, 4}, 1));
      }
      objects.push_back(Line({15, 14}, {19, 14}, 1));  // far from the crossing
      AddObjects(std::move(objects));
      const COLORREF upperStored = H().Objects()[1]->GetColor();
      const int level = Level();
      Run(QStringLiteral("IT"), {"10,5"});
      ASSERT_NE(Running(), nullptr);
      // Brings the cursor to the option before it is typed, as a user would have it there.
      H().MoveTo(c.option);
      Run(QString(), {QStringLiteral("%1,%2").arg(c.option.x).arg(c.option.y)});
      EXPECT_EQ(Running(), nullptr);
      std::vector<CDrawObject*> lines = Live();
      // One more than expected, for the line far from the crossing, which must survive untouched.
      ASSERT_EQ(lines.size(), c.expected.size() + 1);
      // It comes first only if all four walls were replaced and added behind it. That holds for
      // the tee's upper line too, although its geometry does not change.
      lines.erase(lines.begin());  // the far line stays first
      for (const Segment& s : c.expected)
        EXPECT_TRUE(HasSegment(lines, s)) << "no line (" << s.a.x << "," << s.a.y << ")-(" << s.b.x << "," << s.b.y
                                          << ")";
      for (CDrawObject* line : lines) {
        // Both ends have to be at y = 6, because an upright such as (9, 6) to (9, 15) has one end
        // there as well. Each piece must carry the layer and colour of the line it was cut from.
        const bool upper = line->Vertex(0).y == 6 && line->Vertex(1).y == 6;
        EXPECT_EQ(line->GetLayer(), upper ? 2 : 1);
        EXPECT_EQ(line->GetColor(), upper ? upperStored : COLORREF(0));
      }
      ExpectOneLevelUndoAndRedo(level);
    }
  }
}

TEST_F(PointEditCommandsTest, IntersectionTrimNeedsFourLinesAndEscapeShowsThemAgain) {
  Objects objects;
  objects.push_back(Line({0, 4}, {20, 4}));
  objects.push_back(Line({0, 6}, {20, 6}));
  objects.push_back(Line({9, 0}, {9, 15}));
  AddObjects(std::move(objects));
  const int level = Level();
  Run(QStringLiteral("IT"), {"10,5"});
  // With three lines around the pick the command ends by itself and opens no undo level.
  EXPECT_EQ(Running(), nullptr) << "three lines: the command ends";
  ExpectUnchanged(level);

  H().Objects().Add(Line({11, 0}, {11, 15}));
  // The fourth line is added directly to the drawing, so the reference has to be taken again. The
  // level read at the start still serves, because adding this way must not open one.
  m_before = LiveStoredRecords(H().Objects());
  Run(QStringLiteral("KT"), {"abc"});
  EXPECT_TRUE(Refused()) << "letters are no point";
  ASSERT_NE(Running(), nullptr);
  EXPECT_EQ(Running()->GetStep(), 0);
  // The first answer is a valid crossing and moves the command on; the letters are then refused,
  // and it keeps waiting for the option.
  Run(QString(), {"10,5", "xyz"});
  ASSERT_NE(Running(), nullptr);
  EXPECT_EQ(Running()->GetStep(), 1) << "the option is asked again";
  ASSERT_NE(Running(), nullptr);
  // Puts the preview of a tee on the screen before Escape, which must leave all four lines as they
  // were stored.
  H().MoveTo(CFPoint(5, 8));
  H().PressEscape();
  EXPECT_EQ(Running(), nullptr);
  ExpectUnchanged(level);
}

}  // namespace point_edit_commands_test
