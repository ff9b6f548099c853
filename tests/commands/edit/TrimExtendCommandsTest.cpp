// Trim, extend, auto corner, multi-trim and multi-extend on the program
// harness: the drawing, the command's code, the clicks; then the changed
// geometry, one undo level per edit, Undo back to the stored records byte for
// byte, and Redo.
#include "support/GeometryExpectations.h"
#include "support/ProgramHarness.h"
#include "support/EditExpectations.h"

#include "commands/CCommand.h"
#include "commands/CCommandProcessor.h"
#include "config/ConfigServices.h"
#include "config/Settings.h"
#include "config/Warnings.h"
#include "drawing/CUndoManager.h"
#include "drawing/NativeDrawingFile.h"
#include "entities/CArc.h"
#include "entities/CCircle.h"
#include "entities/CComplexCurve.h"
#include "entities/CLine.h"
#include "entities/CPointObject.h"
#include "geometry/GeomConstants.h"
#include "platform/Archive.h"
#include "util/EntityTypeCodes.h"
#include "util/UtilServices.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

// Named: the unity build puts the files of this folder together.
namespace trim_extend_commands_test {

// A main window exists, so warnings are shown.
class TrimWarningServices : public ConfigServices {
public:
  bool MainWindowExists() override { return true; }
};

// Angles run counterclockwise from the positive x axis, in degrees. Around (12, 5) with radius 2,
// 0 degrees gives (14, 5) and 90 degrees gives (12, 7).
CFPoint TrimOnCircle(const CFPoint& centre, double radius, double degrees) {
  const double a = degrees / kDegPerRad;
  return {centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)};
}

// Builds the arc from start, middle and end points. The middle is taken at the mean of the two
// angles, so an arc across the zero direction needs a negative start or an end above 360: -45 to
// 45 has its middle at 0, while 315 to 45 would put it at 180, on the opposite side.
std::unique_ptr<CDrawObject> TrimArcOf(const CFPoint& centre, double radius, double from, double to) {
  return std::make_unique<CArc>(TrimOnCircle(centre, radius, from),
                                TrimOnCircle(centre, radius, (from + to) / 2.0),
                                TrimOnCircle(centre, radius, to), 0, 0, 0, 0);
}

// The segment's ends are a and b, in either order.
void ExpectSameEnds(const CDrawObject& line, const CFPoint& a, const CFPoint& b) {
  const CFPoint s = line.Vertex(0);
  const CFPoint e = line.Vertex(1);
  // Both pairings are tried because an edit may store its result starting from either end; the
  // tolerance of 1e-9 absorbs only rounding.
  const bool same =
      (s.Distance(a) < 1e-9 && e.Distance(b) < 1e-9) || (s.Distance(b) < 1e-9 && e.Distance(a) < 1e-9);
  EXPECT_TRUE(same) << "(" << s.x << ", " << s.y << ") - (" << e.x << ", " << e.y << ")";
}

// Holds one harness, the capture of its warnings and the state of the drawing before the edit. The
// usual order is AddObjects, Run, then checks; ExpectUndoAndRedo and ExpectUnchanged compare with
// what AddObjects recorded last.
class TrimExtendCommandsTest : public testing::Test {
protected:
  TrimExtendCommandsTest() { NewHarness(); }

  // Called by the constructor and again for each row of the table tests, so that no objects, undo
  // levels, settings or warnings carry over from one row to the next.
  void NewHarness() {
    // The old scope must be gone before the new one is made. A plain assignment would build the
    // new scope first, and the old one's destructor would then put back the former handlers over
    // the new ones. It also goes before the harness it was set up on top of.
    m_scope.reset();
    m_harness.reset();
    m_harness = std::make_unique<ProgramHarness>();
    H().Set(&CConfiguration::AllLayerEdit, 1);
    H().Set(&CConfiguration::Highlight, 1);
    // These two warnings are routed to the prompt line, because that is the channel the handler
    // installed below listens to; the tests then find the text in m_shown.
    H().Set(&CConfiguration::WarningObjectNotFound, kWarningPromptLine);
    H().Set(&CConfiguration::WarningTrimToPoint, kWarningPromptLine);
    H().Set(&CConfiguration::WarningsSuppressed, 0);
    H().Set(&CConfiguration::WarningBeep, 0);
    // Starts switched off; the option test relies on this and turns it on by typing in the
    // command.
    H().Set(&CConfiguration::MultiTrimIncludeNonIntersectingLines, 0);
    m_shown.clear();
    // The handler appends each text to m_shown, so a test can ask both that a given warning came
    // and that none came.
    m_scope = std::make_unique<WarningScope>(m_services, [this](const QString& text) { m_shown << text; });
  }

  // The objects join the drawing as a loaded drawing's do; the selected ones
  // are highlighted.
  void AddObjects(std::vector<std::unique_ptr<CDrawObject>> objects, const std::vector<bool>& selected = {}) {
    // Objects keep the order of the vector, so a test can address them by index: the first one
    // passed is index 0.
    for (auto& object : objects)
      H().Objects().Add(std::move(object));
    H().Document().InvalidateExtents();
    // The records and the undo level are taken after the objects are in and before any is
    // highlighted; they are the state that Undo has to reach again.
    m_before = LiveStoredRecords(H().Objects());
    m_levelBefore = Level();
    // The flags go by index and may be fewer than the objects, which leaves the rest as they are.
    // There must not be more flags than objects.
    for (size_t i = 0; i < selected.size(); ++i)
      H().Objects()[qsizetype(i)]->SetHighlighted(selected[i]);
  }

  // The code (unless empty), then a click at each point.
  void Run(const QString& code, const std::vector<CFPoint>& clicks) {
    // An empty code sends the clicks to a command that is already running, as the option test does
    // after typing its key.
    if (!code.isEmpty())
      H().TypeCommand(code);
    for (const CFPoint& p : clicks)
      H().Click(p);
    // Lets queued events run before the caller looks at the drawing or at the running command.
    H().ProcessEvents();
  }

  // Null once the command has ended, which is how the tests tell a finished command from one still
  // waiting for input.
  CCommand* Running() { return H().Processor().GetCurrentCommand(); }
  int Level() { return H().Document().GetUndoManager().GetLevel(); }

  // Erased objects stay in the list with a flag set, so they have to be filtered out here. The
  // pointers are still owned by the drawing.
  std::vector<CDrawObject*> Live() {
    std::vector<CDrawObject*> live;
    for (const auto& object : H().Objects()) {
      if (!object->IsErased())
        live.push_back(object.get());
    }
    return live;
  }

  // The live objects added by the edit (those after the first count).
  std::vector<CDrawObject*> Added(qsizetype originals) {
    // Relies on new objects being appended behind the old ones: with originals as the list size
    // before the edit, indexes from there on are new. The result keeps the list order, which
    // several tests use to match pieces with their expected ends.
    std::vector<CDrawObject*> added;
    for (qsizetype i = originals; i < H().Objects().GetSize(); ++i) {
      if (!H().Objects()[i]->IsErased())
        added.push_back(H().Objects()[i]);
    }
    return added;
  }

  // levels more than before; Undo of them gives the stored records back byte
  // for byte, Redo those of the edit.
  void ExpectUndoAndRedo(int levels = 1) {
    EXPECT_EQ(Level(), m_levelBefore + levels);
    const QByteArray after = LiveStoredRecords(H().Objects());
    // Without this check an edit that changed nothing would pass the Undo comparison below.
    EXPECT_NE(after, m_before);
    // OO is the undo code and UU the redo code. They are typed as commands, so the test goes the
    // same way as a user's input.
    for (int i = 0; i < levels; ++i)
      H().TypeCommand(QStringLiteral("OO"));
    EXPECT_EQ(Level(), m_levelBefore);
    EXPECT_EQ(LiveStoredRecords(H().Objects()), m_before) << "undo restores the drawing exactly";
    for (int i = 0; i < levels; ++i)
      H().TypeCommand(QStringLiteral("UU"));
    EXPECT_EQ(Level(), m_levelBefore + levels);
    EXPECT_EQ(LiveStoredRecords(H().Objects()), after);
  }

  void ExpectUnchanged() {
    // The level is compared as well as the records, so a refused edit that still left an undo
    // level behind would fail.
    EXPECT_EQ(Level(), m_levelBefore);
    EXPECT_EQ(LiveStoredRecords(H().Objects()), m_before);
  }

  ProgramHarness& H() { return *m_harness; }

  // Installs the services and the prompt handler for its lifetime. The setters hand back the
  // previous values, which are kept and put back by the destructor.
  class WarningScope {
  public:
    WarningScope(ConfigServices& services, PromptLineFn prompt)
        : m_services(SetConfigServices(&services)), m_prompt(SetPromptLineHandler(std::move(prompt))) {}
    ~WarningScope() {
      SetPromptLineHandler(m_prompt);
      SetConfigServices(m_services);
    }
    // A copy would restore the previous handlers a second time, possibly over ones installed
    // since.
    WarningScope(const WarningScope&) = delete;
    WarningScope& operator=(const WarningScope&) = delete;

  private:
    ConfigServices* m_services;
    PromptLineFn m_prompt;
  };

  // The order of these members matters: they are destroyed in reverse, so the scope restores the
  // handlers while the harness and the services it points to still exist.
  TrimWarningServices m_services;
  std::unique_ptr<ProgramHarness> m_harness;
  std::unique_ptr<WarningScope> m_scope;
  QStringList m_shown;
  // Baseline written by AddObjects, together with the level below; the checks are meaningless
  // before that call.
  QByteArray m_before;
  int m_levelBefore = 0;
};

// One row of the trim and extend table: the drawing, the two clicks and the outcome.
struct PickEditCase {
  const char* what;
  const char* code;
  // A function rather than ready objects, since each run needs fresh ones to hand over, and a row
  // holding unique_ptr members could not be copied into the vector from its initializer list.
  std::function<std::vector<std::unique_ptr<CDrawObject>>()> drawing;  // the first object is the one edited
  CFPoint objectPick;
  CFPoint boundaryPick;
  // A line lists its two ends, an arc its start, middle and end, in the order the result stores
  // them.
  std::vector<CFPoint> expected;  // the new object's vertices; empty: the edit fails
  const char* warning;            // shown on the prompt line, or null
  bool endsOnly = false;          // a numerical crossing: start and end only
};

// Collects objects of different classes into one list of base pointers. An initializer list cannot
// do this, as its elements are const and unique_ptr can only be moved. The comma fold pushes from
// left to right, so argument order becomes list order.
template <class... T>
std::vector<std::unique_ptr<CDrawObject>> TrimDrawing(std::unique_ptr<T>... objects) {
  std::vector<std::unique_ptr<CDrawObject>> list;
  (list.push_back(std::move(objects)), ...);
  return list;
}

const std::vector<PickEditCase>& PickEditCases() {
  static const std::vector<PickEditCase> kCases = {
      {"trim a line at a crossing line",
       "RM",
       [] {
         // The lines cross at (7, 5). The pick at x = 3 lies left of it, and the picked part is
         // the one that stays: 2 to 7.
         return TrimDrawing(std::make_unique<CLine>(CFPoint(2, 5), CFPoint(12, 5)),
                            std::make_unique<CLine>(CFPoint(7, 2), CFPoint(7, 9)));
       },
       {3, 5},
       {7, 8},
       {{2, 5}, {7, 5}},
       nullptr},
      {"extend a line to the far side of an arc",
       "XT",
       [] {
         // The line's direction meets the full circle at x = 10 and x = 14. The arc covers only
         // -45 to 45 degrees, so x = 10 is not on it and the line runs on to 14.
         return TrimDrawing(std::make_unique<CLine>(CFPoint(2, 5), CFPoint(6, 5)),
                            TrimArcOf(CFPoint(12, 5), 2.0, -45.0, 45.0));
       },
       {3, 5},
       TrimOnCircle({12, 5}, 2.0, 20.0),
       {{2, 5}, {14, 5}},
       nullptr},
      {"trim an arc at a crossing arc",
       "RM",
       [] {
         // The centres are 6 apart with radius 5, so the circles cross at x = 11, y = 6 + 4 and 6
         // - 4; only (11, 10) is on the upper arc. Seen from (8, 6) it lies at 53.13 degrees. The
         // pick at 150 keeps 53.13 to 180, whose middle is 116.565.
         return TrimDrawing(TrimArcOf({8, 6}, 5.0, 0.0, 180.0), TrimArcOf({14, 6}, 5.0, 100.0, 260.0));
       },
       TrimOnCircle({8, 6}, 5.0, 150.0),
       TrimOnCircle({14, 6}, 5.0, 130.0),
       {{3, 6}, TrimOnCircle({8, 6}, 5.0, 116.565051177), {11, 10}},
       nullptr},
      {"trim a curve at a line",
       "RM",
       [] {
         // The boundary x = 5 passes through the curve's second vertex, so the kept part must end
         // near (5, 6).
         return TrimDrawing(std::make_unique<CComplexCurve>(
                                std::vector<CFPoint>{{2, 4}, {5, 6}, {8, 4}, {11, 6}}, 0, 0, 0, 0),
                            std::make_unique<CLine>(CFPoint(5, 1), CFPoint(5, 10)));
       },
       {2, 4},
       {5, 9},
       {{2, 4}, {5, 6}},
       nullptr,
       true},
      {"trim to a point in empty space: the foot of the perpendicular",
       "RM",
       [] { return TrimDrawing(std::make_unique<CLine>(CFPoint(2, 5), CFPoint(12, 5))); },
       {3, 5},
       {8, 9},
       {{2, 5}, {8, 5}},
       "[Object not found - Trimming to point]"},
      {"a point object as the boundary: to the pick, without a warning",
       "RM",
       [] {
         // The point lies 2 above the line, so the cut is again at the foot of the perpendicular,
         // (8, 5). An object was found here, hence no warning.
         return TrimDrawing(std::make_unique<CLine>(CFPoint(2, 5), CFPoint(12, 5)),
                            std::make_unique<CPointObject>(CFPoint(8, 7), 0, 0, 0));
       },
       {3, 5},
       {8, 7},
       {{2, 5}, {8, 5}},
       nullptr},
      {"the line itself as the boundary: cut at the second pick",
       "XT",
       [] { return TrimDrawing(std::make_unique<CLine>(CFPoint(2, 5), CFPoint(12, 5))); },
       {11, 5},
       {9, 5},
       {{9, 5}, {12, 5}},
       nullptr},
      {"trim a line at a parallel line: nothing to meet",
       "RM",
       [] {
         // The lines at y = 5 and y = 7 have no common point even when prolonged, so there is no
         // place to cut.
         return TrimDrawing(std::make_unique<CLine>(CFPoint(2, 5), CFPoint(12, 5)),
                            std::make_unique<CLine>(CFPoint(2, 7), CFPoint(12, 7)));
       },
       {3, 5},
       {8, 7},
       {},
       "[Error trimming object!]"},
      {"extend an arc against a circle it only touches",
       "XT",
       [] {
         // The centres are 6 apart and both radii are 3, so the circles touch at (9, 6). That
         // point is already the arc's start at 0 degrees, which leaves nothing to extend to.
         return TrimDrawing(TrimArcOf({6, 6}, 3.0, 0.0, 180.0),
                            std::make_unique<CCircle>(CFPoint(12, 6), CFPoint(15, 6), 0, 0, 0, 0));
       },
       TrimOnCircle({6, 6}, 3.0, 150.0),
       {12, 9},
       {},
       "[Error extending object!]"},
  };
  return kCases;
}

TEST_F(TrimExtendCommandsTest, PickedObjectIsReplacedInOneUndoLevel) {
  for (const PickEditCase& c : PickEditCases()) {
    SCOPED_TRACE(c.what);
    NewHarness();
    AddObjects(c.drawing());
    const qsizetype originals = H().Objects().GetSize();
    // The pointer stays usable after the edit, because the replaced object is only marked as
    // erased and remains in the list.
    CDrawObject* edited = H().Objects()[0];
    Run(QString::fromLatin1(c.code), {c.objectPick, c.boundaryPick});
    EXPECT_EQ(Running(), nullptr);
    if (c.warning) {
      EXPECT_TRUE(m_shown.contains(QString::fromLatin1(c.warning)))
          << m_shown.join(QLatin1Char('|')).toStdString();
    } else {
      // A row without a warning demands that nothing at all was shown, not just that some
      // particular text is missing.
      EXPECT_TRUE(m_shown.isEmpty()) << m_shown.join(QLatin1Char('|')).toStdString();
    }
    // No expected vertices means a refused edit: the drawing is as before, and the highlight of
    // the picked object is off again.
    if (c.expected.empty()) {
      ExpectUnchanged();
      EXPECT_FALSE(edited->IsHighlighted());
      continue;
    }
    EXPECT_TRUE(edited->IsErased());
    const std::vector<CDrawObject*> added = Added(originals);
    ASSERT_EQ(added.size(), 1u);
    const CDrawObject& result = *added[0];
    // The replacement must be of the same kind: a trimmed arc stays an arc and a trimmed curve a
    // curve.
    EXPECT_EQ(result.GetTypeCode(), edited->GetTypeCode());
    EXPECT_FALSE(result.IsHighlighted());
    // The curve's crossing is found by approximation, so its ends get a tolerance of 2e-3 and its
    // vertices in between are not compared.
    if (c.endsOnly) {
      ExpectNearPoint(result.StartPoint(), c.expected.front(), 2e-3);
      ExpectNearPoint(result.EndPoint(), c.expected.back(), 2e-3);
    } else {
      ASSERT_EQ(result.GetVertexCount(), int(c.expected.size()));
      for (int i = 0; i < result.GetVertexCount(); ++i)
        ExpectNearPoint(result.Vertex(i), c.expected[size_t(i)], 1e-9);
    }
    ExpectUndoAndRedo();
  }
}

// A number typed instead of the boundary pick lengthens the line or arc by
// it at the end nearer the pick; a negative one shortens it.
TEST_F(TrimExtendCommandsTest, TypedLengthChangesTheNearEnd) {
  struct Case {
    const char* what;
    std::function<std::unique_ptr<CDrawObject>()> object;
    CFPoint pick;
    const char* typed;
    std::vector<CFPoint> expected;
  };
  const CFPoint centre(8, 6);
  // The sign of the number decides the direction. Where the start is moved, the result begins at
  // the fixed end: a pick at x = 3 with 2 typed gives (12, 5) to (0, 5). For the arc, a length of
  // pi on radius 4 is pi/4 or 45 degrees, so the end goes from 90 to 135 and the middle to 67.5.
  const Case cases[] = {
      {"line lengthened",
       [] { return std::make_unique<CLine>(CFPoint(2, 5), CFPoint(12, 5)); },
       {11, 5},
       "5",
       {{2, 5}, {17, 5}}},
      {"line shortened",
       [] { return std::make_unique<CLine>(CFPoint(2, 5), CFPoint(12, 5)); },
       {11, 5},
       "-5",
       {{2, 5}, {7, 5}}},
      {"line lengthened at its start",
       [] { return std::make_unique<CLine>(CFPoint(2, 5), CFPoint(12, 5)); },
       {3, 5},
       "2",
       {{12, 5}, {0, 5}}},
      {"arc lengthened by an eighth turn",
       [&] { return TrimArcOf(centre, 4.0, 0.0, 90.0); },
       TrimOnCircle(centre, 4.0, 80.0),
       "3.141592653589793",
       {TrimOnCircle(centre, 4.0, 0.0), TrimOnCircle(centre, 4.0, 67.5), TrimOnCircle(centre, 4.0, 135.0)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewHarness();
    AddObjects(TrimDrawing(c.object()));
    // The trim code is used for lengthening too; one click picks the object and the command then
    // waits for the boundary or a number.
    Run(QStringLiteral("RM"), {c.pick});
    // The carriage return stands for Enter, which finishes the typed number.
    H().Type(QString::fromLatin1(c.typed) + QLatin1Char('\r'));
    H().ProcessEvents();
    EXPECT_EQ(Running(), nullptr);
    // The drawing held a single object, so anything from index 1 on came from the edit.
    const std::vector<CDrawObject*> added = Added(1);
    ASSERT_EQ(added.size(), 1u);
    ASSERT_EQ(added[0]->GetVertexCount(), int(c.expected.size()));
    for (int i = 0; i < added[0]->GetVertexCount(); ++i)
      ExpectNearPoint(added[0]->Vertex(i), c.expected[size_t(i)], 1e-9);
    ExpectUndoAndRedo();
  }
}

// Four lines of a rough rectangle, picked round and back to the first: four
// clean corners, each corner one undo level, and the command ends by itself.
TEST_F(TrimExtendCommandsTest, AutoCornerCleansARectangleAndEndsOnTheFirstObject) {
  // Each line overshoots the corners by 1 at both ends; the corners belong at the crossings of x =
  // 4 and x = 12 with y = 3 and y = 11.
  AddObjects(TrimDrawing(std::make_unique<CLine>(CFPoint(3, 3), CFPoint(13, 3)),
                         std::make_unique<CLine>(CFPoint(12, 2), CFPoint(12, 12)),
                         std::make_unique<CLine>(CFPoint(13, 11), CFPoint(3, 11)),
                         std::make_unique<CLine>(CFPoint(4, 12), CFPoint(4, 2))));
  // Four picks make three corners, since each pick after the first is joined to the one before it.
  Run(QStringLiteral("AC"), {{8, 3}, {12, 7}, {8, 11}, {4, 7}});
  ASSERT_NE(Running(), nullptr) << "the chain stays open until the first object is picked again";
  // The fifth pick joins the last side to the first and makes the fourth corner. By now the first
  // line has been replaced, but its trimmed successor still passes through (8, 3).
  H().Click({8, 3});
  H().ProcessEvents();
  EXPECT_EQ(Running(), nullptr);
  const std::vector<CDrawObject*> live = Live();
  ASSERT_EQ(live.size(), 4u);
  const std::vector<std::pair<CFPoint, CFPoint>> sides = {
      {{4, 3}, {12, 3}}, {{12, 3}, {12, 11}}, {{12, 11}, {4, 11}}, {{4, 11}, {4, 3}}};
  for (const auto& [a, b] : sides) {
    int found = 0;
    for (const CDrawObject* object : live) {
      const CFPoint s = object->Vertex(0);
      const CFPoint e = object->Vertex(1);
      if ((s.Distance(a) < 1e-9 && e.Distance(b) < 1e-9) || (s.Distance(b) < 1e-9 && e.Distance(a) < 1e-9))
        ++found;
    }
    // Exactly one match per side rules out both a missing side and a duplicate left over from an
    // intermediate corner.
    EXPECT_EQ(found, 1) << "side (" << a.x << ", " << a.y << ") - (" << b.x << ", " << b.y << ")";
  }
  // One level for each of the four corners, so four Undos are needed to get back to the rough
  // rectangle.
  ExpectUndoAndRedo(4);
}

// Undo inside auto corner takes the last corner back and starts a new
// chain; a second Undo is refused, and Redo brings the corner back once.
TEST_F(TrimExtendCommandsTest, AutoCornerTakesOneUndoInside) {
  AddObjects(TrimDrawing(std::make_unique<CLine>(CFPoint(3, 3), CFPoint(13, 3)),
                         std::make_unique<CLine>(CFPoint(12, 2), CFPoint(12, 12))));
  Run(QStringLiteral("AC"), {{8, 3}, {12, 7}});
  ASSERT_NE(Running(), nullptr);
  EXPECT_EQ(Level(), m_levelBefore + 1);
  // The state with the corner made, to be recognised again after Redo.
  const QByteArray corner = LiveStoredRecords(H().Objects());
  struct Step {
    const char* code;
    bool cornerShown;
  };
  // The second code of each pair must change nothing: the second OO still shows the drawing
  // without the corner, the second UU still shows it with one corner.
  const Step steps[] = {{"OO", false}, {"OO", false}, {"UU", true}, {"UU", true}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.code);
    H().TypeCommand(QString::fromLatin1(step.code));
    // Undo and Redo are handled within auto corner here; neither may end it.
    ASSERT_NE(Running(), nullptr) << "the command goes on";
    EXPECT_EQ(LiveStoredRecords(H().Objects()), step.cornerShown ? corner : m_before);
  }
  EXPECT_EQ(Running()->GetStep(), 0) << "a new chain starts with a new object";
  H().PressEscape();
  H().ProcessEvents();
  EXPECT_EQ(Running(), nullptr);
}

// Five parallel lines across a target line, the left side kept: each keeps
// the part from its own end to the crossing; one stopping short is untouched.
TEST_F(TrimExtendCommandsTest, MultiTrimKeepsThePickedSideOfALineTarget) {
  std::vector<std::unique_ptr<CDrawObject>> drawing;
  drawing.push_back(std::make_unique<CLine>(CFPoint(10, 1), CFPoint(10, 13)));
  // Lines from x = 6 to x = 15 at y = 3, 5, 7, 9 and 11, each crossing the target at x = 10.
  for (int y = 3; y <= 11; y += 2)
    drawing.push_back(std::make_unique<CLine>(CFPoint(6, y), CFPoint(15, y)));
  drawing.push_back(std::make_unique<CLine>(CFPoint(3, 12), CFPoint(8, 12)));  // short of the target
  // The target itself is not selected; the lines to be cut are chosen by their highlight before
  // the command starts.
  AddObjects(std::move(drawing), {false, true, true, true, true, true, true});
  const qsizetype originals = H().Objects().GetSize();
  Run(QStringLiteral("MT"), {{10, 8}});
  ASSERT_NE(Running(), nullptr);
  EXPECT_EQ(Level(), m_levelBefore) << "nothing changes before the side is picked";
  // The cursor passes over the right side first, yet the click at (7, 4) decides that the left
  // side is kept.
  H().MoveTo({14, 8});
  H().Click({7, 4});
  H().ProcessEvents();
  EXPECT_EQ(Running(), nullptr);
  const std::vector<CDrawObject*> added = Added(originals);
  ASSERT_EQ(added.size(), 5u);
  for (size_t i = 0; i < added.size(); ++i) {
    // The pieces come in the order of their lines, so piece i lies at y = 3 + 2i: 3, 5, 7, 9, 11.
    const double y = 3.0 + 2.0 * double(i);
    ExpectNearPoint(added[i]->Vertex(0), {6, y}, 1e-9);
    ExpectNearPoint(added[i]->Vertex(1), {10, y}, 1e-9);
  }
  EXPECT_FALSE(H().Objects()[originals - 1]->IsErased());
  // Five lines were cut, but the whole command counts as a single undo level.
  ExpectUndoAndRedo();
}

// Against a circle, a crossing line and a crossing arc: the inside is kept,
// the line as its chord and the arc as an arc of its own circle.
TEST_F(TrimExtendCommandsTest, MultiTrimCutsArcsAtACircleAsArcs) {
  const CFPoint centre(10, 7);
  const CFPoint arcCentre(10, 11);
  // The arc is the lower half of a circle centred 4 above the target's centre; it dips into the
  // target down to (10, 8).
  AddObjects(TrimDrawing(std::make_unique<CCircle>(centre, CFPoint(13, 7), 0, 0, 0, 0),
                         std::make_unique<CLine>(CFPoint(5, 7), CFPoint(15, 7)),
                         TrimArcOf(arcCentre, 3.0, 180.0, 360.0)),
             {false, true, true});
  const qsizetype originals = H().Objects().GetSize();
  // The first click picks the target on its outline, the second at (10, 6) lies inside it and so
  // keeps the inner parts.
  Run(QStringLiteral("MT"), {TrimOnCircle(centre, 3.0, 200.0), {10, 6}});
  EXPECT_EQ(Running(), nullptr);
  const std::vector<CDrawObject*> added = Added(originals);
  ASSERT_EQ(added.size(), 2u);
  // The two pieces are told apart by type, so their order does not matter. If neither were a line,
  // the assertion on the chord below would fail.
  const CDrawObject* chord = added[0]->GetTypeCode() == EntityType::kLine ? added[0] : added[1];
  const CDrawObject* arc = chord == added[0] ? added[1] : added[0];
  ASSERT_EQ(chord->GetTypeCode(), EntityType::kLine);
  ASSERT_EQ(arc->GetTypeCode(), EntityType::kArc);
  ExpectSameEnds(*chord, {7, 7}, {13, 7});
  // Two circles of radius 3 with centres 4 apart cross halfway, at y = 9, and sqrt(9 - 4) = 2.236
  // to either side of x = 10.
  const double halfChord = std::sqrt(5.0);
  for (int i = 0; i < arc->GetVertexCount(); ++i)
    EXPECT_NEAR(arc->Vertex(i).Distance(arcCentre), 3.0, 1e-6)
        << "vertex " << i << " lies on the arc's circle";
  const CFPoint ends[] = {arc->StartPoint(), arc->EndPoint()};
  for (const CFPoint& end : ends) {
    EXPECT_NEAR(end.Distance(centre), 3.0, 1e-3);
    EXPECT_NEAR(std::fabs(end.x - 10.0), halfChord, 1e-3);
  }
  // The middle vertex shows which piece was kept: the inner one bottoms out at y = 8, while the
  // outer parts lie above y = 9.
  EXPECT_LT(arc->Vertex(1).y, 9.0) << "the piece inside the circle";
  ExpectUndoAndRedo();
}

// An arc crossing a line target twice: the part on the picked side is one
// arc of the same circle between the two crossings.
TEST_F(TrimExtendCommandsTest, MultiTrimCutsAnArcAtALineTargetAsAnArc) {
  const CFPoint centre(10, 7);
  // The left half of a circle around (10, 7), reaching x = 7. The target at x = 9 cuts off its
  // outer part, and the pick at (6, 12) keeps that part.
  AddObjects(TrimDrawing(std::make_unique<CLine>(CFPoint(9, 1), CFPoint(9, 13)),
                         TrimArcOf(centre, 3.0, 90.0, 270.0)),
             {false, true});
  const qsizetype originals = H().Objects().GetSize();
  Run(QStringLiteral("MT"), {{9, 12}, {6, 12}});
  EXPECT_EQ(Running(), nullptr);
  const std::vector<CDrawObject*> added = Added(originals);
  ASSERT_EQ(added.size(), 1u);
  const CDrawObject& arc = *added[0];
  ASSERT_EQ(arc.GetTypeCode(), EntityType::kArc);
  // The target is 1 left of the centre, so the crossings are sqrt(9 - 1) = 2.828 above and below y
  // = 7.
  const double rise = std::sqrt(8.0);
  const CFPoint start = arc.StartPoint();
  const CFPoint end = arc.EndPoint();
  // The ends are sorted by height first, since the direction in which the arc is stored is left
  // open.
  ExpectNearPoint(start.y > end.y ? start : end, {9, 7 + rise}, 1e-3);
  ExpectNearPoint(start.y > end.y ? end : start, {9, 7 - rise}, 1e-3);
  for (int i = 0; i < arc.GetVertexCount(); ++i)
    EXPECT_NEAR(arc.Vertex(i).Distance(centre), 3.0, 1e-6) << "vertex " << i;
  EXPECT_LT(arc.Vertex(1).x, 9.0) << "the piece on the picked side";
  ExpectUndoAndRedo();
}

// Against an arc target only the crossings on the arc cut, and the side is
// its circle's inside or outside: a line crossing the upper half twice gives
// its chord inside and its two ends outside; one crossing the half circle once
// and its lower half once is cut at the arc alone, both parts outside.
TEST_F(TrimExtendCommandsTest, MultiTrimAtAnArcTargetCutsOnlyWhereTheArcIs) {
  const CFPoint centre(10, 7);
  // Half the chord at y = 8, which is 1 above the centre: sqrt(9 - 1) = 2.828, so the crossings
  // are at x = 7.172 and 12.828.
  const double half = std::sqrt(8.0);
  struct Case {
    const char* what;
    CFPoint from, to;  // the selected line
    CFPoint side;      // the side pick
    // The remaining pieces in the order in which they are added; the ends of each may be swapped.
    std::vector<std::pair<CFPoint, CFPoint>> kept;
  };
  // In the last row the line x = 10 meets the circle at (10, 10) and (10, 4), but the target is
  // the upper half only. The piece from (10, 2) therefore runs uncut through (10, 4) up to (10,
  // 10).
  const Case cases[] = {
      {"twice on the arc, inside kept", {5, 8}, {15, 8}, {10, 8.5}, {{{10 - half, 8}, {10 + half, 8}}}},
      {"twice on the arc, outside kept",
       {5, 8},
       {15, 8},
       {10, 13},
       {{{5, 8}, {10 - half, 8}}, {{15, 8}, {10 + half, 8}}}},
      {"once on the arc, once on its circle only",
       {10, 2},
       {10, 12},
       {14, 12},
       {{{10, 2}, {10, 10}}, {{10, 12}, {10, 10}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewHarness();
    AddObjects(TrimDrawing(TrimArcOf(centre, 3.0, 0.0, 180.0), std::make_unique<CLine>(c.from, c.to)),
               {false, true});
    const qsizetype originals = H().Objects().GetSize();
    Run(QStringLiteral("MT"), {TrimOnCircle(centre, 3.0, 135.0), c.side});
    EXPECT_EQ(Running(), nullptr);
    // The line is replaced even where both outer parts are kept, because it is now two objects.
    EXPECT_TRUE(H().Objects()[1]->IsErased());
    const std::vector<CDrawObject*> added = Added(originals);
    ASSERT_EQ(added.size(), c.kept.size());
    for (size_t i = 0; i < added.size(); ++i)
      ExpectSameEnds(*added[i], c.kept[i].first, c.kept[i].second);
    ExpectUndoAndRedo();
  }
}

// An arc is cut only where it crosses the target inside its ends: one whose
// ends lie on the target line is left whole, one crossing it once is cut there.
TEST_F(TrimExtendCommandsTest, MultiTrimCutsAnArcOnlyInsideItsEnds) {
  const CFPoint centre(10, 7);
  // The first arc starts at (10, 10) and stops at (10, 4), both on the target. The second, with
  // radius 2, crosses it at its top (10, 9) and has its left end at (8, 7).
  AddObjects(TrimDrawing(std::make_unique<CLine>(CFPoint(10, 1), CFPoint(10, 13)),
                         TrimArcOf(centre, 3.0, 90.0, 270.0), TrimArcOf(centre, 2.0, 0.0, 180.0)),
             {false, true, true});
  const qsizetype originals = H().Objects().GetSize();
  Run(QStringLiteral("MT"), {{10, 12}, {6, 12}});
  EXPECT_EQ(Running(), nullptr);
  EXPECT_FALSE(H().Objects()[1]->IsErased()) << "ending on the target";
  EXPECT_TRUE(H().Objects()[2]->IsErased());
  const std::vector<CDrawObject*> added = Added(originals);
  ASSERT_EQ(added.size(), 1u);
  ASSERT_EQ(added[0]->GetTypeCode(), EntityType::kArc);
  const CFPoint ends[] = {added[0]->StartPoint(), added[0]->EndPoint()};
  // Sorted by x, so that the cut end at x = 10 is compared first whichever way the arc runs.
  ExpectNearPoint(ends[0].x > ends[1].x ? ends[0] : ends[1], {10, 9}, 1e-6);
  ExpectNearPoint(ends[0].x > ends[1].x ? ends[1] : ends[0], {8, 7}, 1e-6);
  ExpectUndoAndRedo();
}

// Pieces of 0.0001 or less are dropped: a line ending 0.0001 short of the far
// side of the target loses that piece, one 0.0002 short keeps it.
TEST_F(TrimExtendCommandsTest, MultiTrimDropsAPieceExactlyAtTheShortPieceLimit) {
  // On the kept side, x below 0, the two lines have pieces of length 0.0001 and 0.0002, one on
  // each side of the limit.
  AddObjects(TrimDrawing(std::make_unique<CLine>(CFPoint(0, -10), CFPoint(0, 10)),
                         std::make_unique<CLine>(CFPoint(-0.0001, 1), CFPoint(5, 1)),
                         std::make_unique<CLine>(CFPoint(-0.0002, 3), CFPoint(5, 3))),
             {false, true, true});
  // The picks use negative coordinates, so the view is set to an area that contains them.
  H().ShowWorld(CFRect(-10.0, -10.0, 10.0, 10.0));
  const qsizetype originals = H().Objects().GetSize();
  // The target runs up: its left side is the one of negative x.
  Run(QStringLiteral("MT"), {{0, -5}, {-3, 8}});
  EXPECT_EQ(Running(), nullptr);
  EXPECT_TRUE(H().Objects()[1]->IsErased()) << "cut, though nothing of it stays";
  EXPECT_TRUE(H().Objects()[2]->IsErased());
  const std::vector<CDrawObject*> added = Added(originals);
  ASSERT_EQ(added.size(), 1u);
  // The comparison's tolerance of 1e-9 is far below the piece's length, so a piece shrunk to a
  // point would not pass.
  ExpectSameEnds(*added[0], {-0.0002, 3}, {0, 3});
}

// A line that crosses only the target's extension is cut once "I" has
// switched the option on.
TEST_F(TrimExtendCommandsTest, MultiTrimOptionTakesLinesPastTheTargetsEnd) {
  for (const bool typed : {false, true}) {
    SCOPED_TRACE(typed ? "option typed" : "option off");
    NewHarness();
    // The target ends at y = 6: the line at y = 4 crosses it, the one at y = 9 passes above its
    // end.
    AddObjects(TrimDrawing(std::make_unique<CLine>(CFPoint(10, 1), CFPoint(10, 6)),
                           std::make_unique<CLine>(CFPoint(6, 4), CFPoint(14, 4)),
                           std::make_unique<CLine>(CFPoint(6, 9), CFPoint(14, 9))),
               {false, true, true});
    const qsizetype originals = H().Objects().GetSize();
    H().TypeCommand(QStringLiteral("MT"));
    // The key is typed while the command is already waiting for its target.
    if (typed)
      H().Type(QStringLiteral("I"));
    // The option is written to the settings, not just to the running command; NewHarness sets it
    // back to 0 for the next round.
    EXPECT_EQ(GetSettingValues()->MultiTrimIncludeNonIntersectingLines, typed ? 1 : 0);
    Run(QString(), {{10, 2}, {7, 12}});
    EXPECT_EQ(Running(), nullptr);
    const std::vector<CDrawObject*> added = Added(originals);
    ASSERT_EQ(added.size(), typed ? 2u : 1u);
    // The last piece is the line at y = 9 when the option is on, and the line at y = 4 when it is
    // off.
    ExpectNearPoint(added.back()->Vertex(0), {6, typed ? 9.0 : 4.0}, 1e-9);
    ExpectNearPoint(added.back()->Vertex(1), {10, typed ? 9.0 : 4.0}, 1e-9);
    EXPECT_EQ(H().Objects()[2]->IsErased(), typed);
  }
}

// Extending needs no side pick: one click on the target completes it. The second and third lines
// run in opposite directions, to show that the end nearer the target is moved either way.
TEST_F(TrimExtendCommandsTest, MultiExtendLengthensLinesToALineTarget) {
  AddObjects(TrimDrawing(std::make_unique<CLine>(CFPoint(10, 1), CFPoint(10, 13)),
                         std::make_unique<CLine>(CFPoint(4, 4), CFPoint(8, 4)),
                         std::make_unique<CLine>(CFPoint(8, 6), CFPoint(4, 6)),
                         std::make_unique<CLine>(CFPoint(9, 8), CFPoint(11, 8))),
             {false, true, true, true});
  const qsizetype originals = H().Objects().GetSize();
  Run(QStringLiteral("MX"), {{10, 12}});
  EXPECT_EQ(Running(), nullptr);
  const std::vector<CDrawObject*> added = Added(originals);
  ASSERT_EQ(added.size(), 2u) << "the line already crossing the target stays";
  // The result starts at the new end on the target and finishes at the untouched end, whichever
  // way the original ran.
  ExpectNearPoint(added[0]->Vertex(0), {10, 4}, 1e-9);
  ExpectNearPoint(added[0]->Vertex(1), {4, 4}, 1e-9);
  ExpectNearPoint(added[1]->Vertex(0), {10, 6}, 1e-9);
  ExpectNearPoint(added[1]->Vertex(1), {4, 6}, 1e-9);
  EXPECT_FALSE(H().Objects()[3]->IsErased());
  ExpectUndoAndRedo();
}

// Against a circle: a short line inside becomes the whole chord, and an arc
// is lengthened along its own circle, never as a straight segment.
TEST_F(TrimExtendCommandsTest, MultiExtendTakesArcsToACircleAlongTheirCircle) {
  const CFPoint centre(10, 7);
  const CFPoint arcCentre(5, 7);
  // The arc is the lower left quarter of its circle, from (2, 7) to (5, 4); going on
  // counterclockwise from 270 degrees it meets the target.
  AddObjects(TrimDrawing(std::make_unique<CCircle>(centre, CFPoint(13, 7), 0, 0, 0, 0),
                         std::make_unique<CLine>(CFPoint(9, 7.5), CFPoint(11, 7.5)),
                         TrimArcOf(arcCentre, 3.0, 180.0, 270.0)),
             {false, true, true});
  const qsizetype originals = H().Objects().GetSize();
  Run(QStringLiteral("MX"), {TrimOnCircle(centre, 3.0, 225.0)});
  EXPECT_EQ(Running(), nullptr);
  const std::vector<CDrawObject*> added = Added(originals);
  ASSERT_EQ(added.size(), 2u);
  // The line lies 0.5 above the centre, so half the chord is sqrt(9 - 0.25) = 2.958. Both of its
  // ends are moved.
  const double half = std::sqrt(9.0 - 0.25);
  ExpectSameEnds(*added[0], {10 - half, 7.5}, {10 + half, 7.5});
  const CDrawObject& arc = *added[1];
  ASSERT_EQ(arc.GetTypeCode(), EntityType::kArc);
  // The circles have equal radii and centres 5 apart, so they cross at x = 7.5. The arc, continued
  // past (5, 4), reaches the lower crossing first, at y = 7 - 1.658 = 5.342.
  const CFPoint crossing(7.5, 7.0 - std::sqrt(9.0 - 6.25));
  ExpectNearPoint(arc.Vertex(0), {2, 7}, 1e-9);
  ExpectNearPoint(arc.Vertex(2), crossing, 1e-9);
  // The middle vertex has to move along the circle as well; on a straight segment it would be
  // closer to the centre than 3.
  EXPECT_NEAR(arc.Vertex(1).Distance(arcCentre), 3.0, 1e-9);
  ExpectUndoAndRedo();
}

TEST_F(TrimExtendCommandsTest, MultiTrimRefusalsLeaveTheDrawingAlone) {
  struct Case {
    const char* what;
    std::vector<CFPoint> clicks;
    const char* warning;
    // Whether the command should still be waiting after the clicks, before Escape is pressed.
    bool running;
  };
  const Case cases[] = {
      {"a pick on nothing asks again", {{18, 14}}, "[Object not found, please try again.]", true},
      {"a target nothing crosses", {{2, 13}}, "[Nothing to trim.]", false},
      {"Escape at the side step", {{6, 5.5}}, nullptr, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewHarness();
    // Only the first line is selected. The second is a target far away from it; the third crosses
    // it at (6, 4), so picking that one leads on to the side step.
    AddObjects(TrimDrawing(std::make_unique<CLine>(CFPoint(4, 4), CFPoint(8, 4)),
                           std::make_unique<CLine>(CFPoint(1, 13), CFPoint(3, 13)),
                           std::make_unique<CLine>(CFPoint(6, 2), CFPoint(6, 6))),
               {true, false, false});
    Run(QStringLiteral("MT"), c.clicks);
    EXPECT_EQ(Running() != nullptr, c.running);
    // A null warning is not checked here, unlike in the table of single edits, where it means that
    // nothing may be shown.
    if (c.warning) {
      EXPECT_TRUE(m_shown.contains(QString::fromLatin1(c.warning)))
          << m_shown.join(QLatin1Char('|')).toStdString();
    }
    // Pressed in each case, including the one where the command has already ended; the drawing
    // must be unchanged either way.
    H().PressEscape();
    H().ProcessEvents();
    EXPECT_EQ(Running(), nullptr);
    ExpectUnchanged();
    EXPECT_FALSE(H().Objects()[0]->IsErased());
  }
}

}  // namespace trim_extend_commands_test
