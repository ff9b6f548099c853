// The whole-drawing and layer transforms, the clean, the chain sort, the
// gravity adjust and the convert on the program harness: typed answers, the
// exact geometry, one undo level and Undo back to the stored records byte
// for byte.
#include "support/EditExpectations.h"
#include "support/ProgramHarness.h"

#include "app/CVantroDoc.h"
#include "commands/CCommand.h"
#include "commands/CCommandProcessor.h"
#include "commands/edit/DuplicateSearch.h"
#include "commands/edit/GravityConvertCommands.h"
#include "commands/edit/ResortDrawingDialog.h"
#include "commands/edit/ResortOrder.h"
#include "commands/edit/SortCommands.h"
#include "components/CComponentDefinition.h"
#include "config/CConfiguration.h"
#include "drawing/CUndoManager.h"
#include "entities/CArc.h"
#include "entities/CCircle.h"
#include "entities/CEllipse.h"
#include "entities/CLayerTable.h"
#include "entities/CLine.h"
#include "entities/CPointObject.h"
#include "entities/CTextLine.h"
#include "geometry/CFRect.h"
#include "geometry/CFSize.h"
#include "geometry/GeomConstants.h"
#include "commands/CMacroProcessor.h"
#include "platform/InputPending.h"
#include "platform/MessageBoxService.h"
#include "util/EntityTypeCodes.h"

#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>

namespace drawing_clean_sort_commands_test {

// Tolerance for coordinates that went through sines, cosines and products in both the code under
// test and the expected mapping. It only has to absorb rounding, so a real displacement still
// fails.
constexpr double kExact = 1e-9;

// Fixture for commands driven through typed input. A test fills the drawing with Add, calls Loaded
// once to take the reference snapshot, runs a command with Run, and compares the outcome through
// Live and ExpectOneLevelAndExactUndo. Message boxes are answered from a queue, so an answer has
// to be queued before the command that asks for it is started.
class DrawingCleanSortCommandsTest : public testing::Test {
protected:
  DrawingCleanSortCommandsTest() { NewHarness(); }

  // Gives a table-driven test a fresh program for each case. The old harness is destroyed before
  // the new one is built, so two never exist at once. The settings belong to the harness and are
  // applied again here, while m_boxes is not reset: its list of shown boxes keeps growing across
  // harnesses within one test.
  void NewHarness() {
    m_harness.reset();
    m_harness = std::make_unique<ProgramHarness>();
    H().Set(&CConfiguration::Unit, 1);
    H().Set(&CConfiguration::UnitScale, 1.0);
    H().Set(&CConfiguration::ManualEntryMode, 1);
    H().Set(&CConfiguration::AngleDirectionCCW, 1);
    H().Set(&CConfiguration::BearingBaseAngle, kHalfPi);
    H().Set(&CConfiguration::AllLayerEdit, 1);
    H().Set(&CConfiguration::Highlight, 1);
    H().Set(&CConfiguration::ScaleCircleToEllipse, 1);
    H().Set(&CConfiguration::ScaleArcToEllipticalArc, 1);
  }

  ProgramHarness& H() { return *m_harness; }
  int Level() { return H().Document().GetUndoManager().GetLevel(); }
  CCommand* Running() { return H().Processor().GetCurrentCommand(); }

  void Add(std::unique_ptr<CDrawObject> object) { H().Objects().Add(std::move(object)); }
  // Call this after the last direct change to the drawing and before the command. Objects added by
  // the tests bypass the commands, so the cached extents are invalidated by hand, and the records
  // taken here are what every later comparison with m_before refers to.
  void Loaded() {
    H().Document().InvalidateExtents();
    m_before = LiveStoredRecords(H().Objects());
  }
  // Types a command code and then the answers, each ended by Enter. An empty string therefore
  // sends Enter alone, which accepts the offered default, and an empty list just starts the
  // command. The events are processed at the end so that the state can be checked right after the
  // call.
  void Run(const QString& code, const QStringList& answers) {
    H().TypeCommand(code);
    // "G" is an option key, taken without Enter.
    for (const QString& answer : answers)
      H().Type(answer == QLatin1String("G") ? answer : answer + QLatin1Char('\r'));
    H().ProcessEvents();
  }
  // Returns the objects not marked erased, in array order. Commands mark replaced objects as
  // erased and leave them in the array, so GetSize counts more than this list holds. The pointers
  // are borrowed from the document and die with the harness.
  std::vector<CDrawObject*> Live() {
    std::vector<CDrawObject*> live;
    for (const auto& object : H().Objects()) {
      if (!object->IsErased())
        live.push_back(object.get());
    }
    return live;
  }
  // One level more; Undo gives the stored records back byte for byte.
  void ExpectOneLevelAndExactUndo(int levelBefore) {
    // Besides the level count, the records must differ from the snapshot; otherwise a command that
    // opened an undo level without changing anything would pass. The helper leaves the drawing
    // undone, so checks on the command's result must come before it, and another command may start
    // from the restored drawing afterwards.
    EXPECT_EQ(Level(), levelBefore + 1);
    EXPECT_NE(LiveStoredRecords(H().Objects()), m_before);
    H().TypeCommand(QStringLiteral("OO"));
    EXPECT_EQ(Level(), levelBefore);
    EXPECT_EQ(LiveStoredRecords(H().Objects()), m_before) << "one undo restores the drawing exactly";
  }

  // A line, an arc, a circle, a text and a point; the circle on a hidden
  // layer and the text on a locked one.
  void AddMixedDrawing() {
    // The layer states are part of the test: a whole-drawing command has to take the hidden circle
    // and the locked text as well, so a command that filtered by layer would return too few
    // copies.
    CLayerTable& layers = H().Document().GetLayerTable();
    layers.SetDisplayed(4, false);
    layers.SetLocked(5, true);
    Add(std::make_unique<CLine>(CFPoint(10.0, 5.0), CFPoint(20.0, 5.0), 0, RGB(255, 0, 0), 2, 1));
    // The three points lie on a circle of radius 2 about 5,3, at 0, 45 and 90 degrees.
    Add(std::make_unique<CArc>(CFPoint(7.0, 3.0), CFPoint(5.0 + std::sqrt(2.0), 3.0 + std::sqrt(2.0)),
                               CFPoint(5.0, 5.0), 0, 0, 0, 0));
    Add(std::make_unique<CCircle>(CFPoint(3.0, 6.0), CFPoint(4.0, 6.0), 4, 0, 0, 0));
    Add(std::make_unique<CTextLine>(QStringLiteral("Abc"), QStringLiteral("MAIN"), 5, 7, CFSize(1.0, 1.0), 0.0,
                                    CFPoint(6.0, 11.0)));
    Add(std::make_unique<CPointObject>(CFPoint(15.0, 6.0), 0, 0, 0));
    Loaded();
  }

  // Built in the constructor body, when all members below already exist, so the scripted message
  // boxes are in place before the program starts up.
  std::unique_ptr<ProgramHarness> m_harness;
  QByteArray m_before;
  tv::ScriptedMessageBoxService m_boxes;
  // Refers to m_boxes and must stay declared after it: members are destroyed in reverse order, so
  // the scope ends while the service it installed is still alive.
  tv::MessageBoxServiceScope m_boxScope{m_boxes};
};

// Turns p about origin by an angle in radians, counterclockwise for positive values. For example
// 3,1 about 2,1 by a quarter turn has dx = 1 and dy = 0 and gives 2,2.
CFPoint Rotated(const CFPoint& p, const CFPoint& origin, double angle) {
  const double dx = p.x - origin.x;
  const double dy = p.y - origin.y;
  return {origin.x + dx * std::cos(angle) - dy * std::sin(angle),
          origin.y + dx * std::sin(angle) + dy * std::cos(angle)};
}

struct WholeDrawingCase {
  const char* what;
  const char* code;
  QStringList answers;
  // The expected mapping of one point, written out independently of the command. It is applied to
  // the vertices recorded before the command runs.
  std::function<CFPoint(const CFPoint&)> map;
  // Set when the two scale factors differ in size, so a circle can't stay a circle. Factors 2 and
  // -2 only mirror and scale evenly, hence false there.
  bool circleBecomesEllipse;
};

TEST_F(DrawingCleanSortCommandsTest, WholeDrawingTransformsMoveEveryObjectExactlyInOneUndoLevel) {
  // Some expected values need a second look. With a grab handle, the typed angle is where the
  // handle ends up: a handle at 45 degrees sent to 90 turns the drawing by 45. In the DZ case
  // about 1,1 with factor 2, the point 10,5 goes to 1 + 2 * 9 = 19 and 1 + 2 * 4 = 9. Refused
  // answers consume no step, so the valid ones after them still land on the right prompts.
  const std::vector<WholeDrawingCase> cases = {
      {"DO to the picked point 10,5", "DO", {"10,5"},
       [](const CFPoint& p) { return CFPoint(p.x - 10.0, p.y - 5.0); }, false},
      {"DR about 2,1 by 90", "DR", {"2,1", "90"},
       [](const CFPoint& p) { return Rotated(p, {2.0, 1.0}, kHalfPi); }, false},
      {"DR with a grab handle at 45 degrees, then 90", "DR", {"0,0", "G", "1,1", "90"},
       [](const CFPoint& p) { return Rotated(p, {0.0, 0.0}, kPi / 4.0); }, false},
      {"DR refuses letters and keeps asking", "DR", {"0,0", "xyz", "90"},
       [](const CFPoint& p) { return Rotated(p, {0.0, 0.0}, kHalfPi); }, false},
      {"DZ by 2, Enter takes 2 for Y", "DZ", {"1,1", "2", ""},
       [](const CFPoint& p) { return CFPoint(1.0 + 2.0 * (p.x - 1.0), 1.0 + 2.0 * (p.y - 1.0)); }, false},
      {"DZ refuses 0 and letters, then 2 and -2 keep circles", "DZ", {"0,0", "0", "x", "2", "-2"},
       [](const CFPoint& p) { return CFPoint(2.0 * p.x, -2.0 * p.y); }, false},
      {"DZ by 2 and 1 makes circles and arcs elliptical", "DZ", {"0,0", "2", "1"},
       [](const CFPoint& p) { return CFPoint(2.0 * p.x, p.y); }, true},
  };
  for (const WholeDrawingCase& c : cases) {
    SCOPED_TRACE(c.what);
    NewHarness();
    AddMixedDrawing();
    // Sources and their vertices are taken before the command, because afterwards Live no longer
    // returns them. The pointers stay usable since the replaced objects remain in the array as
    // erased.
    const std::vector<CDrawObject*> sources = Live();
    std::vector<std::vector<CFPoint>> points;
    for (CDrawObject* object : sources)
      points.push_back(ObjectVertices(*object));
    const int level = Level();
    Run(QString::fromLatin1(c.code), c.answers);
    ASSERT_EQ(Running(), nullptr);
    const std::vector<CDrawObject*> copies = Live();
    ASSERT_EQ(copies.size(), sources.size()) << "every object, also on hidden and locked layers";
    // Copy i is compared with source i, so this loop also requires the copies to be stored in the
    // order of their sources.
    for (std::size_t i = 0; i < copies.size(); ++i) {
      EXPECT_TRUE(sources[i]->IsErased());
      const int type = sources[i]->GetTypeCode();
      // For uneven scaling only the new type is checked here: the defining points of an ellipse
      // need not be the mapped points of the circle, so a vertex comparison would be meaningless.
      if (c.circleBecomesEllipse && (type == EntityType::kCircle || type == EntityType::kArc)) {
        EXPECT_EQ(copies[i]->GetTypeCode(),
                  type == EntityType::kCircle ? EntityType::kEllipse : EntityType::kEllipticalArc);
        continue;
      }
      EXPECT_EQ(copies[i]->GetTypeCode(), sources[i]->GetTypeCode());
      EXPECT_EQ(copies[i]->GetLayer(), sources[i]->GetLayer());
      std::vector<CFPoint> expected;
      for (const CFPoint& p : points[i])
        expected.push_back(c.map(p));
      ExpectSamePointSet(ObjectVertices(*copies[i]), expected, kExact);
    }
    ExpectOneLevelAndExactUndo(level);
  }
}

TEST_F(DrawingCleanSortCommandsTest, DrawingOriginMovesTheGridAndAnEmptyLayoutIsLeftAlone) {
  AddMixedDrawing();
  H().Set(&CConfiguration::GridOriginX, 1.0);
  H().Set(&CConfiguration::GridOriginY, 2.0);
  Run(QStringLiteral("DO"), {QStringLiteral("10,5")});
  // The grid origin shifts with the drawing, so the grid keeps its place relative to the objects:
  // 1 - 10 = -9 and 2 - 5 = -3.
  EXPECT_DOUBLE_EQ(GetConfiguration()->GridOriginX, -9.0);
  EXPECT_DOUBLE_EQ(GetConfiguration()->GridOriginY, -3.0);

  NewHarness();
  const int level = Level();
  // The same three answers are typed for all the codes; with nothing to transform, neither an undo
  // level nor an object may appear, whatever the command makes of them.
  for (const char* code : {"DO", "DR", "DZ"}) {
    Run(QString::fromLatin1(code), {QStringLiteral("1,1"), QStringLiteral("2"), QStringLiteral("2")});
    EXPECT_EQ(Level(), level) << code;
    EXPECT_EQ(H().Objects().GetSize(), 0);
  }
}

TEST_F(DrawingCleanSortCommandsTest, DrawingRotateEscapeAfterARefusedAngleChangesNothing) {
  AddMixedDrawing();
  const int level = Level();
  Run(QStringLiteral("DR"), {QStringLiteral("0,0"), QStringLiteral("ninety")});
  // The command must still be running at this point, otherwise the Escape below would test
  // nothing.
  ASSERT_NE(Running(), nullptr) << "a refused angle keeps the command asking";
  H().PressEscape();
  H().ProcessEvents();
  EXPECT_EQ(Running(), nullptr);
  EXPECT_EQ(Level(), level);
  EXPECT_EQ(LiveStoredRecords(H().Objects()), m_before);
}

// ---- The clean

std::unique_ptr<CLine> LineOn(double x1, double y1, double x2, double y2, int layer = 0) {
  // Everything except the end points and the layer is 0, so two of these lines differ only in what
  // a test varies on purpose.
  return std::make_unique<CLine>(CFPoint(x1, y1), CFPoint(x2, y2), layer, 0, 0, 0);
}

TEST_F(DrawingCleanSortCommandsTest, DrawingCleanFindsDuplicatesAndZeroLengthObjectsAndOneUndoBringsThemBack) {
  // 10,000 distinct lines, 1,000 exact copies spread among them (some
  // reversed, some of another colour), 50 zero-length lines.
  std::mt19937 random(7);
  std::uniform_real_distribution<double> coordinate(0.0, 1000.0);
  std::vector<std::unique_ptr<CLine>> lines;
  for (int i = 0; i < 10000; ++i)
    lines.push_back(LineOn(coordinate(random), coordinate(random), coordinate(random), coordinate(random)));
  std::vector<std::unique_ptr<CDrawObject>> all;
  for (int i = 0; i < 10000; ++i) {
    all.push_back(lines[std::size_t(i)]->Clone());
    if (i % 10 == 0) {
      // The factor 7919 shares no divisor with 10,000, so the 1,000 multiples of 10 map to 1,000
      // different sources. No line is copied twice, and each copy adds exactly one duplicate. The
      // largest product, 9990 * 7919, is about 79 million and fits an int.
      std::unique_ptr<CDrawObject> copy = lines[std::size_t((i * 7919) % 10000)]->Clone();
      if (i % 20 == 0)
        copy->Reverse();
      if (i % 30 == 0)
        copy->SetColor(RGB(0, 255, 0));
      all.push_back(std::move(copy));
    }
    if (i % 200 == 0)
      all.push_back(LineOn(i, i, i, i));
  }
  for (auto& object : all)
    Add(std::move(object));
  Loaded();
  // 10,000 lines, 1,000 copies and 50 lines of zero length, one for every 200th index.
  ASSERT_EQ(H().Objects().GetSize(), 11050);
  const int level = Level();
  m_boxes.QueueAnswer(IDYES);
  Run(QStringLiteral("DK"), {});
  ASSERT_EQ(m_boxes.Shown().size(), 1u);
  // The search must count a copy whether it was reversed, recoloured or both: 1,000 copies plus 50
  // zero-length lines give 1050.
  EXPECT_TRUE(m_boxes.Shown()[0].text.startsWith(QStringLiteral("Duplicate or zero length objects found: 1050")))
      << m_boxes.Shown()[0].text.toStdString();
  EXPECT_EQ(Live().size(), 10000u);
  // The number found is also left as the last macro value, where a macro can read it.
  EXPECT_EQ(int(GetMacroProcessor().LastValue()), 1050);
  for (CDrawObject* object : Live())
    EXPECT_FALSE(object->IsHighlighted());
  ExpectOneLevelAndExactUndo(level);
}

// Escape held during the search, as the window system reports it between
// two checks: the search stops at the next multiple of 50 and offers only
// what it found by then; "No" changes nothing.
TEST_F(DrawingCleanSortCommandsTest, DrawingCleanEscapeStopsTheSearchAndOffersWhatWasFound) {
  struct Case {
    const char* what;
    int escapeAtCheck;  // 1: the check after object 0, 3: after object 100; 0 never
    int found;
  };
  const Case cases[] = {{"never", 0, 200}, {"at object 100", 3, 50}, {"after the first object", 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewHarness();
    // 50 pairs, one single line at index 100, 150 pairs.
    for (int k = 0; k < 200; ++k) {
      if (k == 50)
        Add(LineOn(-5, -5, -1, -2));
      Add(LineOn(k, 0, k, 10));
      Add(LineOn(k, 0, k, 10));
    }
    Loaded();
    const int level = Level();
    // m_boxes outlives the harness, so the boxes of earlier cases are still listed and only the
    // increase counts.
    const size_t shown = m_boxes.Shown().size();
    int checks = 0;
    // Once the chosen check is reached the probe keeps answering true, like a key held down. With
    // escapeAtCheck 3 the checks after objects 0 and 50 pass and the one after object 100 stops
    // the search. With 0 the counter isn't even advanced.
    InputPending::Instance().SetEscapeProbe([&] { return c.escapeAtCheck > 0 && ++checks >= c.escapeAtCheck; });
    m_boxes.QueueAnswer(IDNO);
    Run(QStringLiteral("DK"), {});
    // The probe captures checks and c by reference, so it must be removed before this iteration's
    // locals go out of scope.
    InputPending::Instance().SetEscapeProbe(nullptr);
    EXPECT_EQ(Running(), nullptr);
    ASSERT_EQ(m_boxes.Shown().size(), shown + 1);
    EXPECT_TRUE(m_boxes.Shown().back().text.startsWith(
        QStringLiteral("Duplicate or zero length objects found: %1\n").arg(c.found)))
        << m_boxes.Shown().back().text.toStdString();
    EXPECT_EQ(Level(), level);
    EXPECT_EQ(LiveStoredRecords(H().Objects()), m_before);
  }
}

TEST_F(DrawingCleanSortCommandsTest, DrawingCleanNoStoresTheFoundObjectsAndChangesNothing) {
  Add(LineOn(1, 1, 5, 1));
  Add(LineOn(1, 1, 5, 1));
  Loaded();
  const int level = Level();
  m_boxes.QueueAnswer(IDNO);
  Run(QStringLiteral("DK"), {});
  EXPECT_EQ(Level(), level);
  EXPECT_EQ(LiveStoredRecords(H().Objects()), m_before);
  // The count is stored even though the question was answered with No; refusing the deletion
  // doesn't discard the result of the search.
  EXPECT_EQ(int(GetMacroProcessor().LastValue()), 1);
  EXPECT_FALSE(H().Objects().GetAt(0)->IsHighlighted());

  NewHarness();
  Add(LineOn(1, 1, 5, 1));
  Loaded();
  Run(QStringLiteral("DK"), {});
  // The single box is the one from the first half of the test, since the list survives NewHarness.
  // No answer is queued for the second run because no question may come up.
  EXPECT_TRUE(m_boxes.Shown().size() == 1u) << "no question when nothing is found";
  EXPECT_EQ(Level(), level);
}

// The window clean takes only what lies inside the window on editable
// layers; the drawing clean takes locked and hidden layers too.
TEST_F(DrawingCleanSortCommandsTest, WindowCleanTakesTheWindowAndDrawingCleanEveryLayer) {
  CLayerTable& layers = H().Document().GetLayerTable();
  // Layer 3 is locked, so its pair lies inside the window and yet is left out by WK. The pair at x
  // = 11 to 13 is on an editable layer but outside the window from 0,0 to 5,5. Only the first pair
  // meets both conditions.
  layers.SetLocked(3, true);
  Add(LineOn(1, 1, 3, 1));
  Add(LineOn(1, 1, 3, 1));
  Add(LineOn(1, 2, 3, 2, 3));
  Add(LineOn(1, 2, 3, 2, 3));
  Add(LineOn(11, 1, 13, 1));
  Add(LineOn(11, 1, 13, 1));
  Loaded();
  H().ShowWorld(CFRect(0.0, 0.0, 20.0, 15.0));
  const int level = Level();
  m_boxes.QueueAnswer(IDYES);
  Run(QStringLiteral("WK"), {QStringLiteral("0,0"), QStringLiteral("5,5")});
  ASSERT_EQ(Running(), nullptr);
  ASSERT_EQ(m_boxes.Shown().size(), 1u);
  EXPECT_TRUE(m_boxes.Shown()[0].text.startsWith(QStringLiteral("Duplicate or zero length objects found: 1")));
  // Of two equal lines the earlier one goes and the later one stays.
  EXPECT_TRUE(H().Objects().GetAt(0)->IsErased());
  for (qsizetype i = 1; i < 6; ++i)
    EXPECT_FALSE(H().Objects().GetAt(i)->IsErased()) << i;
  // This also undoes the window clean, so the drawing clean below starts from all six lines again
  // and finds one in each of the three pairs.
  ExpectOneLevelAndExactUndo(level);

  m_boxes.QueueAnswer(IDYES);
  Run(QStringLiteral("DK"), {});
  ASSERT_EQ(m_boxes.Shown().size(), 2u);
  EXPECT_TRUE(m_boxes.Shown()[1].text.startsWith(QStringLiteral("Duplicate or zero length objects found: 3")));
  EXPECT_EQ(Live().size(), 3u) << "one line of each pair stays, the locked layer's too";
}

// A row of the duplicate rules. The objects come from a function and not from a stored list,
// because a vector of unique_ptr can't be copied and an initializer list of rows copies its
// elements.
struct CleanCase {
  const char* what;
  std::function<std::vector<std::unique_ptr<CDrawObject>>()> objects;
  std::vector<int> found;  // indices
};

// Collects objects of different types into one list of base pointers, keeping the argument order,
// on which the expected indices rely. The elements are moved in one by one because an initializer
// list only offers const elements, from which a unique_ptr can't be moved.
template <class... T>
std::vector<std::unique_ptr<CDrawObject>> Make(std::unique_ptr<T>... objects) {
  std::vector<std::unique_ptr<CDrawObject>> list;
  (list.push_back(std::move(objects)), ...);
  return list;
}

std::unique_ptr<CTextLine> Text(const QString& text, double x, double y) {
  return std::make_unique<CTextLine>(text, QStringLiteral("MAIN"), 0, 7, CFSize(1.0, 1.0), 0.0, CFPoint(x, y));
}

TEST_F(DrawingCleanSortCommandsTest, DuplicateRulesTable) {
  // The expected indices are hits, that is, objects with an equal one later in the list or objects
  // that count as zero-length. Three equal lines therefore give 0 and 1, and the last one stays.
  // The starts 0.00996,0 and 0.01004,0.00003 are about 0.000085 apart and match although 0.01 lies
  // between them; 0.00995 and 0.01006 are 0.00011 apart and don't. Text comparison is
  // case-sensitive: "A" and "a" at one place remain distinct.
  const std::vector<CleanCase> cases = {
      {"three identical lines: the first two", [] { return Make(LineOn(0, 0, 1, 1), LineOn(0, 0, 1, 1), LineOn(0, 0, 1, 1)); },
       {0, 1}},
      {"other layer: none", [] { return Make(LineOn(0, 0, 1, 1, 0), LineOn(0, 0, 1, 1, 1)); }, {}},
      {"reversed: a duplicate", [] { return Make(LineOn(0, 0, 1, 1), LineOn(1, 1, 0, 0)); }, {0}},
      {"within 0.0001 across a hash cell border", [] { return Make(LineOn(0.00996, 0, 1, 1), LineOn(0.01004, 0.00003, 1, 1)); },
       {0}},
      {"just beyond 0.0001: none", [] { return Make(LineOn(0.00995, 0, 1, 1), LineOn(0.01006, 0, 1, 1)); }, {}},
      {"two points at one place", [] { return Make(std::make_unique<CPointObject>(CFPoint(2, 2), 0, 0, 0),
                                                    std::make_unique<CPointObject>(CFPoint(2, 2), 0, 0, 0)); },
       {0}},
      {"a lone point is not zero-length", [] { return Make(std::make_unique<CPointObject>(CFPoint(2, 2), 0, 0, 0)); }, {}},
      {"a text of blanks is zero-length; equal texts are duplicates",
       [] { return Make(Text(QStringLiteral("   "), 1, 1), Text(QStringLiteral("A"), 3, 3), Text(QStringLiteral("A"), 3, 3),
                        Text(QStringLiteral("a"), 3, 3)); },
       {0, 1}},
      {"layer 5120 is zero-length", [] { return Make(LineOn(0, 0, 1, 1, 5120), LineOn(0, 0, 2, 1, -1)); }, {0, 1}},
      {"a line of one point", [] { return Make(LineOn(4, 4, 4, 4)); }, {0}},
      // A NaN vertex compares as "not farther than the tolerance": the good
      // line must not be taken for a duplicate of the broken one.
      {"a broken line is zero-length and no one's duplicate",
       [] { return Make(LineOn(0, 0, 1, 1), LineOn(std::nan(""), 0, 1, 1), LineOn(0, std::nan(""), 1, 1)); },
       {1, 2}},
  };
  for (const CleanCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The search works on plain pointers, so this array keeps the objects alive until the end of
    // the case.
    CDrawObjectArray owned;
    CDrawObjectPtrArray objects;
    for (auto& object : c.objects()) {
      objects.Add(object.get());
      owned.Add(std::move(object));
    }
    const DuplicateSearch search(objects);
    std::vector<int> found;
    const CDrawObjectPtrArray hits = search.FindAll();
    // Hits are pointers into the input list; they are turned back into positions so that the order
    // of the hits is compared too.
    for (CDrawObject* hit : hits.Objects())
      found.push_back(int(std::find(objects.Objects().begin(), objects.Objects().end(), hit) - objects.Objects().begin()));
    EXPECT_EQ(found, c.found);
  }
}

// The hashed search finds exactly what comparing every pair finds, on lines
// crowded within a few tolerances of each other and of the cell borders.
TEST_F(DrawingCleanSortCommandsTest, HashedSearchAgreesWithComparingEveryPair) {
  std::mt19937 random(11);
  // The start points gather around 16 grid points whose coordinates are multiples of 0.01, right
  // on the cell borders. The jitter of up to 0.00012 per coordinate exceeds the tolerance of
  // 0.0001, so neighbours in a cluster fall on either side of it and often into different cells.
  // Alternating layers and reversed lines bring the other rules into play.
  std::uniform_int_distribution<int> cell(0, 3);
  std::uniform_real_distribution<double> jitter(-0.00012, 0.00012);
  CDrawObjectArray owned;
  CDrawObjectPtrArray objects;
  for (int i = 0; i < 1500; ++i) {
    const double x = 0.01 * cell(random) + jitter(random);
    const double y = 0.01 * cell(random) + jitter(random);
    auto line = LineOn(x, y, x + 1.0 + jitter(random), y + jitter(random), i % 2);
    if (i % 3 == 0)
      line->Reverse();
    objects.Add(line.get());
    owned.Add(std::move(line));
  }
  const DuplicateSearch search(objects);
  for (qsizetype i = 0; i < objects.GetSize(); ++i) {
    bool expected = false;
    // The slow reference: an object is a hit if a later one on the same layer equals it. Earlier
    // objects are not looked at, which is what keeps the last of a group.
    for (qsizetype j = i + 1; j < objects.GetSize() && !expected; ++j) {
      expected = objects.GetAt(i)->GetLayer() == objects.GetAt(j)->GetLayer() &&
                 objects.GetAt(i)->IsDuplicateOf(objects.GetAt(j));
    }
    ASSERT_EQ(search.IsDuplicateAt(i), expected) << "object " << i;
  }
  // The size is the first index past the end and must be refused with an exception.
  EXPECT_THROW((void)search.IsDuplicateAt(objects.GetSize()), std::invalid_argument);
}

// ---- Layer rotate and scale

TEST_F(DrawingCleanSortCommandsTest, LayerRotateTurnsTheListedLayersButNotLockedOrProtectedOnes) {
  // Switched on so that the protected state of layer 4 takes effect.
  H().Set(&CConfiguration::ActivateProtectedLayers, 1);
  CLayerTable& layers = H().Document().GetLayerTable();
  layers.SetLocked(2, true);
  layers.SetDisplayed(3, false);
  layers.SetProtected(4, true);
  for (int layer = 0; layer <= 5; ++layer)
    Add(LineOn(1, 0, 2, 0, layer));
  Loaded();
  const int level = Level();
  Run(QStringLiteral("YR"), {QStringLiteral("1-4"), QStringLiteral("0,0"), QStringLiteral("90")});
  ASSERT_EQ(Running(), nullptr);
  for (CDrawObject* object : Live()) {
    // The list 1-4 leaves out layers 0 and 5. Of the four listed, 2 is locked and 4 protected,
    // which leaves 1 and 3; being hidden does not exempt layer 3. A quarter turn about 0,0 takes
    // 1,0 to 0,1 and 2,0 to 0,2.
    const bool turned = object->GetLayer() == 1 || object->GetLayer() == 3;
    SCOPED_TRACE(object->GetLayer());
    ExpectSamePointSet(ObjectVertices(*object), turned ? std::vector<CFPoint>{{0, 1}, {0, 2}}
                                                       : std::vector<CFPoint>{{1, 0}, {2, 0}});
  }
  ExpectOneLevelAndExactUndo(level);
}

TEST_F(DrawingCleanSortCommandsTest, LayerTransformsRefuseAnUnknownLayerAndEscapeChangesNothing) {
  Add(LineOn(1, 1, 3, 1, 1));
  Loaded();
  const int level = Level();
  for (const char* code : {"YR", "YZ"}) {
    SCOPED_TRACE(code);
    Run(QString::fromLatin1(code), {QStringLiteral("NoSuchLayer")});
    ASSERT_NE(Running(), nullptr);
    EXPECT_EQ(Running()->GetStep(), 0) << "still asking for the layers";
    // The command is still running, so these two calls don't start anything: the text goes to it
    // as the layer list and then as the base point, which brings it to step 2.
    Run(QStringLiteral("1"), {});
    Run(QStringLiteral("0,0"), {});
    ASSERT_NE(Running(), nullptr);
    EXPECT_EQ(Running()->GetStep(), 2);
    // The cursor moves while the value is being asked for, so Escape has to leave the drawing and
    // the highlighting unchanged after mouse movement as well.
    H().MoveTo(CFPoint(5.0, 5.0));
    H().PressEscape();
    H().ProcessEvents();
    EXPECT_EQ(Running(), nullptr);
    EXPECT_EQ(Level(), level);
    EXPECT_EQ(LiveStoredRecords(H().Objects()), m_before);
    EXPECT_FALSE(H().Objects().GetAt(0)->IsHighlighted());
  }
}

TEST_F(DrawingCleanSortCommandsTest, LayerScaleTakesTypedFactorsAndRefusesBadOnes) {
  Add(LineOn(1, 1, 3, 1, 1));
  Add(std::make_unique<CCircle>(CFPoint(0, 0), CFPoint(1, 0), 1, 0, 0, 0));
  Add(LineOn(1, 1, 3, 1, 2));
  Loaded();
  const int level = Level();
  // The 0 is refused and asked again, so 2 becomes the X factor and 3 the Y factor: 1,1 goes to
  // 2,3 and 3,1 to 6,3. The uneven factors also turn the circle into an ellipse.
  Run(QStringLiteral("YZ"), {QStringLiteral("1"), QStringLiteral("0,0"), QStringLiteral("0"), QStringLiteral("2"),
                             QStringLiteral("3")});
  ASSERT_EQ(Running(), nullptr);
  const std::vector<CDrawObject*> live = Live();
  ASSERT_EQ(live.size(), 3u);
  ExpectSamePointSet(ObjectVertices(*live[0]), {{1, 1}, {3, 1}});  // layer 2 stays, first in the array
  ExpectSamePointSet(ObjectVertices(*live[1]), {{2, 3}, {6, 3}});
  EXPECT_EQ(live[2]->GetTypeCode(), EntityType::kEllipse);
  ExpectOneLevelAndExactUndo(level);
}

// ---- Gravity

TEST_F(DrawingCleanSortCommandsTest, GravityPullsEachObjectsNearestVertexOntoTheLine) {
  Add(LineOn(1, 3, 4, 5));  // nearest vertex (1, 3): up by -3
  Add(LineOn(6, 0, 8, 2));  // already on the line: stays
  Loaded();
  for (const auto& object : H().Objects())
    object->SetHighlighted(true);
  const int level = Level();
  Run(QStringLiteral("GV"), {QStringLiteral("0,0"), QStringLiteral("0,0"), QStringLiteral("10,0")});
  ASSERT_EQ(Running(), nullptr);
  const std::vector<CDrawObject*> live = Live();
  ASSERT_EQ(live.size(), 2u);
  // The object moves as a whole by the shift of its nearest vertex and keeps its shape: 1,3 drops
  // to 1,0, so 4,5 drops by the same 3 to 4,2.
  ExpectSamePointSet(ObjectVertices(*live[0]), {{1, 0}, {4, 2}});
  ExpectSamePointSet(ObjectVertices(*live[1]), {{6, 0}, {8, 2}});
  ExpectOneLevelAndExactUndo(level);
}

// ---- Sort

TEST_F(DrawingCleanSortCommandsTest, VectorSortChainsCopiesAndNoLeavesTheDrawingExactlyAsItWas) {
  // A chain 0-1-2-3 along x drawn in the order 2, 0, 3, 1 with mixed directions.
  Add(LineOn(2, 5, 3, 5));
  Add(LineOn(1, 5, 0, 5));
  Add(LineOn(4, 5, 3, 5));
  Add(LineOn(1, 5, 2, 5));
  Loaded();
  // The clicks below are given in drawing coordinates, so the view has to cover the chain first.
  H().ShowWorld(CFRect(0.0, 0.0, 20.0, 15.0));
  for (const auto& object : H().Objects())
    object->SetHighlighted(true);
  const int level = Level();
  // The first run is refused and must leave no trace. The sort reverses lines as well as
  // reordering them, so the byte comparison covers direction and order together.
  m_boxes.QueueAnswer(IDNO);
  H().TypeCommand(QStringLiteral("VS"));
  H().Click(CFPoint(0.5, 5.0));  // the first object
  H().Click(CFPoint(0.0, 5.0));  // starting near its end at 0,5
  H().ProcessEvents();
  ASSERT_EQ(m_boxes.Shown().size(), 1u);
  EXPECT_EQ(m_boxes.Shown()[0].text, QStringLiteral("Accept?"));
  EXPECT_EQ(Level(), level);
  EXPECT_EQ(LiveStoredRecords(H().Objects()), m_before) << "order, direction and colour as they were";

  // Highlighted afresh, so the second run starts under the same conditions as the first.
  for (const auto& object : H().Objects())
    object->SetHighlighted(true);
  m_boxes.QueueAnswer(IDYES);
  H().TypeCommand(QStringLiteral("VS"));
  H().Click(CFPoint(0.5, 5.0));
  H().Click(CFPoint(0.0, 5.0));
  H().ProcessEvents();
  const std::vector<CDrawObject*> live = Live();
  ASSERT_EQ(live.size(), 4u);
  for (std::size_t i = 0; i < live.size(); ++i) {
    SCOPED_TRACE(i);
    // Only the end points in their order prove the chain: line i has to run from x = i to x = i +
    // 1. The lines drawn from 1 to 0 and from 4 to 3 must have been reversed for that.
    ExpectSamePointSet({live[i]->Vertex(0)}, {{double(i), 5.0}});
    ExpectSamePointSet({live[i]->Vertex(1)}, {{double(i + 1), 5.0}});
  }
  ExpectOneLevelAndExactUndo(level);
}

TEST_F(DrawingCleanSortCommandsTest, ChainOrderJumpsToTheNearestEndBetweenChains) {
  CDrawObjectArray owned;
  std::vector<CDrawObject*> order;
  for (auto& line : Make(LineOn(10, 0, 11, 0), LineOn(1, 0, 0, 0), LineOn(12, 0, 11, 0), LineOn(1, 0, 2, 0))) {
    order.push_back(line.get());
    owned.Add(std::move(line));
  }
  // Remembered before the sort, which rearranges the vector in place. The vector only borrows the
  // lines; owned keeps them alive.
  CDrawObject* first = order[1];
  SortIntoChainOrder(order, first, CFPoint(0, 0), 0.001);
  // The start line is reversed to run from 0 to 1, and the line from 1 to 2 joins it. Nothing
  // begins within 0.001 of 2,0, so the chain jumps to the nearest free end, at 10, which is 8
  // away. After 10 to 11 the last line joins at 11 and is reversed to end at 12.
  const std::vector<std::pair<double, double>> expected = {{0, 1}, {1, 2}, {10, 11}, {11, 12}};
  for (std::size_t i = 0; i < order.size(); ++i) {
    EXPECT_NEAR(order[i]->Vertex(0).x, expected[i].first, kExact) << i;
    EXPECT_NEAR(order[i]->Vertex(1).x, expected[i].second, kExact) << i;
  }
}

// ---- Blot-out state

TEST_F(DrawingCleanSortCommandsTest, BlotOutSetsTheStateOfTheObjectsThatCarryOne) {
  struct BlotCase {
    const char* what;
    QString keys;
    int firstState;
    int secondState;
  };
  // Each B changes the choice: from "keep" the first one turns blot-out on because one text lacks
  // it, the second turns it off. Enter alone has to leave the mixed states 1 and 0 as they are.
  const std::vector<BlotCase> cases = {
      {"Enter at once: the default keeps each text's own state", QStringLiteral("\r"), 1, 0},
      {"B from the default with an unblotted object: on", QStringLiteral("B\r"), 1, 1},
      {"B twice: off", QStringLiteral("BB\r"), 0, 0},
  };
  for (const BlotCase& c : cases) {
    SCOPED_TRACE(c.what);
    NewHarness();
    auto blotted = Text(QStringLiteral("A"), 3, 3);
    blotted->SetBlotOut(1);
    Add(std::move(blotted));
    Add(LineOn(1, 1, 5, 1));
    Add(Text(QStringLiteral("B"), 3, 5));
    Loaded();
    // The typed keys contain no pick, so highlighting is what hands the objects to the command.
    for (const auto& object : H().Objects())
      object->SetHighlighted(true);
    const int level = Level();
    H().TypeCommand(QStringLiteral("BO"));
    // Typed directly and not through Run, which would put an Enter after each B.
    H().Type(c.keys);
    H().ProcessEvents();
    ASSERT_EQ(Running(), nullptr);
    const std::vector<CDrawObject*> live = Live();
    ASSERT_EQ(live.size(), 3u);
    // The type is asserted first because the static casts below check nothing themselves.
    ASSERT_EQ(live[0]->GetTypeCode(), EntityType::kTextLine);
    ASSERT_EQ(live[2]->GetTypeCode(), EntityType::kTextLine);
    EXPECT_EQ(static_cast<CTextLine*>(live[0])->GetBlotOut(), c.firstState);
    EXPECT_EQ(static_cast<CTextLine*>(live[2])->GetBlotOut(), c.secondState);
    ExpectSamePointSet(ObjectVertices(*live[1]), {{1, 1}, {5, 1}});
    // The shared undo helper doesn't fit here: it demands changed records, while the Enter case
    // keeps every state. A level is expected even then.
    EXPECT_EQ(Level(), level + 1);
    H().TypeCommand(QStringLiteral("OO"));
    EXPECT_EQ(LiveStoredRecords(H().Objects()), m_before);
  }
}

// ---- Resort

std::unique_ptr<CTextLine> BlottedText(double x, double y) {
  auto text = Text(QStringLiteral("B"), x, y);
  text->SetBlotOut(1);
  return text;
}

// The blot-out predicate handed to ResortObjects. Objects that aren't text lines fail the cast and
// count as not blotted.
bool TestBlotOut(const CDrawObject& object) {
  const auto* text = dynamic_cast<const CTextLine*>(&object);
  return text && text->GetBlotOut() != 0;
}

struct ResortCase {
  const char* what;
  ResortOptions options;
  std::vector<int> order;        // source indices of the output, in order
  // In the layer modes blotted objects are returned in a list of their own and do not appear in
  // the output; in the other modes this list stays empty.
  std::vector<int> heldApart;    // blot-outs not in the output (layer mode)
};

TEST_F(DrawingCleanSortCommandsTest, ResortOrderTable) {
  // 0 line L1, 1 text L0, 2 blotted text L2, 3 point L2, 4 text L1, 5 circle L0
  CDrawObjectArray owned;
  owned.Add(LineOn(0, 0, 1, 0, 1));
  owned.Add(Text(QStringLiteral("A"), 1, 1));
  owned.Add(BlottedText(2, 2));
  owned.GetAt(2)->SetLayer(2);
  owned.Add(std::make_unique<CPointObject>(CFPoint(3, 3), 2, 0, 0));
  owned.Add(Text(QStringLiteral("C"), 4, 4));
  owned.GetAt(4)->SetLayer(1);
  owned.Add(std::make_unique<CCircle>(CFPoint(0, 0), CFPoint(1, 0), 0, 0, 0, 0));
  CDrawObjectPtrArray source;
  for (const auto& object : owned)
    source.Add(object.get());
  ResortOptions byEntity;
  ResortOptions noBlotEntry;
  noBlotEntry.entities = {17, 0, -1, -1, -1, -1, -1, -1};
  ResortOptions ascending;
  ascending.layerMethod = 1;
  ResortOptions descending;
  descending.layerMethod = 2;
  ResortOptions printOrder;
  printOrder.byPrintOrder = true;
  // Colour index 3 is in the first entry and 1 in the second, so object 5 goes ahead of object 0.
  // Objects 1, 3 and 4 follow in source order and the blotted text 2 closes the list.
  printOrder.printOrder = {{1, 3}, {2, 1}};
  owned.GetAt(0)->SetColorIndex(1);
  owned.GetAt(5)->SetColorIndex(3);
  // Within a group the source order is kept. Ascending, layer 0 gives 1 and 5, layer 1 gives 0 and
  // 4, and layer 2 gives 3. Descending reverses the order of the layers but not the order inside
  // them, so 0 still precedes 4.
  const std::vector<ResortCase> cases = {
      {"default entries: texts, blot-outs, the rest in order", byEntity, {1, 4, 2, 0, 3, 5}, {}},
      {"no blot-out entry: blot-outs after everything", noBlotEntry, {1, 4, 0, 3, 5, 2}, {}},
      {"layers ascending: blot-outs held apart", ascending, {1, 5, 0, 4, 3}, {2}},
      {"layers descending: the highest layer at the bottom", descending, {3, 0, 4, 1, 5}, {2}},
      {"print order: mapped colours first, the rest in order, blot-outs last", printOrder, {5, 0, 1, 3, 4, 2}, {}},
  };
  for (const ResortCase& c : cases) {
    SCOPED_TRACE(c.what);
    const ResortResult result = ResortObjects(source, c.options, TestBlotOut, [](int) { return false; });
    auto indices = [&](const CDrawObjectPtrArray& list) {
      std::vector<int> out;
      // The result must hold the very pointers of the source; an object that isn't found there
      // would show up as index 6.
      for (CDrawObject* object : list.Objects())
        out.push_back(int(std::find(source.Objects().begin(), source.Objects().end(), object) - source.Objects().begin()));
      return out;
    };
    EXPECT_EQ(indices(result.output), c.order);
    EXPECT_EQ(indices(result.blotOuts), c.heldApart);
  }
}

// Presses a button of the resort dialog once it is up, after setting the method.
class ResortDialogAnswer {
public:
  // The dialog blocks the command in its own event loop, so the answer has to come from a timer
  // running inside that loop. Create the object before Run and keep it alive until Run returns.
  ResortDialogAnswer(int method, bool accept) {
    auto* timer = new QTimer(&m_owner);
    QObject::connect(timer, &QTimer::timeout, [timer, method, accept] {
      auto* dialog = qobject_cast<CResortDrawingDialog*>(QApplication::activeModalWidget());
      // Ticks that arrive before the dialog is up find no matching modal widget and simply wait
      // for the next one.
      if (!dialog)
        return;
      // Stopped before the buttons are touched, so the dialog is answered once only.
      timer->stop();
      dialog->CheckButton(method, 1);
      dialog->CheckButton(CResortDrawingDialog::kLayerDescending, 1);
      if (accept)
        dialog->accept();
      else
        dialog->reject();
    });
    timer->start(0);
  }

private:
  // Parent of the timer: when the helper goes out of scope, a timer that never met its dialog is
  // deleted too and can't answer a later one.
  QObject m_owner;
};

TEST_F(DrawingCleanSortCommandsTest, ResortDrawingIsOneUndoLevelAndKeepsBlotOutsInDefinitions) {
  H().Set(&CConfiguration::ReSortByEntity, 1);
  H().Set(&CConfiguration::ReSortByLayer, 0);
  H().Set(&CConfiguration::ReSortByPrintOrder, 0);
  H().Set(&CConfiguration::ReSortDefinitionEntities, 1);
  Add(Text(QStringLiteral("A"), 1, 1));
  Add(LineOn(0, 2, 1, 2, 0));
  Add(LineOn(0, 0, 1, 0, 1));
  auto definition = std::make_unique<CComponentDefinition>(QStringLiteral("D"));
  definition->AddObject(LineOn(0, 0, 1, 1, 1), false);
  // The members are added with the blotted text in the middle and on layer 0. A sort that lost the
  // blot-outs held apart in layer mode would leave only two members.
  definition->AddObject(BlottedText(0, 0), false);
  definition->AddObject(LineOn(0, 0, 2, 2, 0), false);
  H().Document().GetDefinitions().Add(std::move(definition));
  Loaded();
  const int level = Level();
  {
    // The dialog's buttons are changed before it is rejected, so this also shows that altered but
    // cancelled choices sort nothing.
    const ResortDialogAnswer cancel(CResortDrawingDialog::kByEntity, false);
    Run(QStringLiteral("RS"), {});
  }
  EXPECT_EQ(Level(), level) << "Cancel sorts nothing";
  EXPECT_EQ(LiveStoredRecords(H().Objects()), m_before);

  {
    const ResortDialogAnswer layers(CResortDrawingDialog::kByLayer, true);
    Run(QStringLiteral("RS"), {});
  }
  ASSERT_EQ(Running(), nullptr);
  const std::vector<CDrawObject*> live = Live();
  ASSERT_EQ(live.size(), 3u);
  EXPECT_EQ(live[0]->GetLayer(), 1) << "descending: the highest layer at the bottom";
  EXPECT_EQ(live[1]->GetLayer(), 0);
  CComponentDefinition& members = *H().Document().GetDefinitions().GetAt(0);
  ASSERT_EQ(members.GetObjectCount(), 3) << "the blot-out member is kept";
  // The blotted member is put back in front of the others, followed by the rest with the highest
  // layer first.
  EXPECT_TRUE(TestBlotOut(*members.GetObjectAt(0)));
  EXPECT_EQ(members.GetObjectAt(1)->GetLayer(), 1);
  // The setting was 0 at the start, so the 1 shows that the accepted choice is written back to the
  // configuration.
  EXPECT_EQ(GetConfiguration()->ReSortByLayer, 1);
  ExpectOneLevelAndExactUndo(level);
}

// Every tab is sorted with the options of the tab the command started in,
// and that tab is current again afterwards.
TEST_F(DrawingCleanSortCommandsTest, ResortOfAllTabsUsesTheStartingTabsOptions) {
  CVantroDoc& document = H().Document();
  document.AddTab(QStringLiteral("/plans/second.zqd"), true);
  // The new tab is current after AddTab, so the objects added next go into it.
  const int second = document.GetDrawingTabs().GetCurrentIndex();
  Add(Text(QStringLiteral("A"), 1, 1));
  Add(LineOn(0, 2, 1, 2, 0));
  Add(LineOn(0, 0, 1, 0, 1));
  document.InvalidateExtents();
  // The second tab's own settings sort by entity.
  GetConfiguration()->ReSortByLayer = 0;
  GetConfiguration()->ReSortByEntity = 1;
  // Back to the first tab before the remaining settings are made, since they belong to whichever
  // tab is current.
  document.SwitchDrawingTab(second, 0);
  ASSERT_EQ(document.GetDrawingTabs().GetCurrentIndex(), 0);
  H().Set(&CConfiguration::ReSortAllTabs, 1);
  H().Set(&CConfiguration::ReSortDefinitionEntities, 0);
  m_boxes.QueueAnswer(IDYES);  // "sort All tabs?"
  {
    const ResortDialogAnswer layers(CResortDrawingDialog::kByLayer, true);
    Run(QStringLiteral("RS"), {});
  }
  ASSERT_EQ(Running(), nullptr);
  ASSERT_FALSE(m_boxes.Shown().empty());
  EXPECT_TRUE(m_boxes.Shown().back().text.startsWith(QStringLiteral("Are you sure you want to sort All tabs?")));
  EXPECT_EQ(document.GetDrawingTabs().GetCurrentIndex(), 0) << "the starting tab is current again";
  // Live reads the current tab, so the second one is made current to inspect it.
  document.SwitchDrawingTab(0, second);
  std::vector<int> layers;
  for (CDrawObject* object : Live())
    layers.push_back(object->GetLayer());
  // Sorting by entity, the second tab's own setting, would have put the text on layer 0 first; the
  // leading 1 shows that the first tab's options were applied.
  EXPECT_EQ(layers, (std::vector<int>{1, 0, 0})) << "sorted by layer, descending, as in the first tab";
}

// ---- Convert

TEST_F(DrawingCleanSortCommandsTest, ConvertCollectsAndChangesNothing) {
  Add(LineOn(1, 1, 3, 1));
  Loaded();
  H().ShowWorld(CFRect(0.0, 0.0, 20.0, 15.0));
  const int level = Level();
  // The window encloses the line completely, so the command does have an object to collect and
  // still opens no undo level.
  Run(QStringLiteral("WV"), {QStringLiteral("0,0"), QStringLiteral("5,5")});
  EXPECT_EQ(Running(), nullptr);
  EXPECT_EQ(Level(), level);
  EXPECT_EQ(LiveStoredRecords(H().Objects()), m_before);
}

}  // namespace drawing_clean_sort_commands_test
