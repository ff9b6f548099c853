// The window edits on the program harness: a mixed drawing, the command's
// code, a window and the typed answers; then the exact geometry of what the
// window took, the objects outside it untouched, one undo level, Undo back to
// the stored records byte for byte, and Redo.
#include "support/GeometryExpectations.h"
#include "support/ProgramHarness.h"
#include "support/EditExpectations.h"

#include "commands/CCommandProcessor.h"
#include "commands/edit/WindowEditBase.h"
#include "drawing/CUndoManager.h"
#include "drawing/NativeDrawingFile.h"
#include "entities/CArc.h"
#include "entities/CBezier.h"
#include "entities/CCircle.h"
#include "entities/CComplexCurve.h"
#include "entities/CEllipse.h"
#include "entities/CEllipticalArc.h"
#include "entities/CLine.h"
#include "entities/CPointObject.h"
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
#include <numbers>
#include <utility>
#include <vector>

// Named: the unity build puts the files of this folder together.
namespace window_edit_commands_test {

// For points that come out of sines and cosines; results made of whole and half numbers are
// compared exactly elsewhere.
constexpr double kWindowEditTolerance = 1e-9;

// t is the parameter, not the polar angle: about (12, 3) with a = 2 and b = 1, t = 1.0 gives
// roughly (13.08, 3.84), which is seen from the centre at about 38 degrees, not 57.
CFPoint OnWindowEllipse(const CFPoint& centre, double a, double b, double t) {
  return {centre.x + a * std::cos(t), centre.y + b * std::sin(t)};
}

// One object of every kind, all inside the window (0.5, 0.5) - (16, 13.5).
std::vector<std::unique_ptr<CDrawObject>> WindowedKinds() {
  // Tests take the number of objects inside the window from this vector's size, so anything meant
  // to lie outside is appended by the test afterwards.
  std::vector<std::unique_ptr<CDrawObject>> objects;
  objects.push_back(std::make_unique<CLine>(CFPoint(1.0, 1.0), CFPoint(4.0, 2.0), 0, RGB(255, 0, 0), 2, 1));
  // A quarter of the circle of radius 2 about (5, 3), given by its points at 0, 45 and 90 degrees.
  objects.push_back(std::make_unique<CArc>(CFPoint(7.0, 3.0),
                                           CFPoint(5.0 + std::sqrt(2.0), 3.0 + std::sqrt(2.0)),
                                           CFPoint(5.0, 5.0), 0, kColorByLayer, 0, 0));
  objects.push_back(std::make_unique<CCircle>(CFPoint(3.0, 6.0), CFPoint(4.0, 6.0), 0, RGB(0, 0, 255), 0, 0));
  const CFPoint centre(8.0, 7.0);
  objects.push_back(std::make_unique<CEllipse>(OnWindowEllipse(centre, 2.0, 1.0, kPi),
                                               OnWindowEllipse(centre, 2.0, 1.0, 0.0),
                                               OnWindowEllipse(centre, 2.0, 1.0, kHalfPi),
                                               OnWindowEllipse(centre, 2.0, 1.0, kThreeHalfPi), 0, 0, 0, 0));
  const CFPoint arcCentre(12.0, 3.0);
  // The four axis ends come first, then three points on the curve at the parameters 0.3, 1.0 and
  // 2.0.
  objects.push_back(std::make_unique<CEllArc>(
      OnWindowEllipse(arcCentre, 2.0, 1.0, kPi), OnWindowEllipse(arcCentre, 2.0, 1.0, 0.0),
      OnWindowEllipse(arcCentre, 2.0, 1.0, kHalfPi), OnWindowEllipse(arcCentre, 2.0, 1.0, kThreeHalfPi),
      OnWindowEllipse(arcCentre, 2.0, 1.0, 0.3), OnWindowEllipse(arcCentre, 2.0, 1.0, 1.0),
      OnWindowEllipse(arcCentre, 2.0, 1.0, 2.0), 0, 0, 0, 0));
  objects.push_back(std::make_unique<CBezier>(CFPoint(1.0, 9.0), CFPoint(2.0, 11.0), CFPoint(4.0, 8.0),
                                              CFPoint(5.0, 10.0), 0, 0, 0, 0));
  objects.push_back(std::make_unique<CComplexCurve>(
      std::vector<CFPoint>{{10.0, 9.0}, {11.0, 11.0}, {13.0, 10.0}, {14.0, 12.0}}, 0, 0, 0, 0));
  objects.push_back(std::make_unique<CTextLine>(QStringLiteral("Abc"), QStringLiteral("MAIN"), 0, 7,
                                                CFSize(1.0, 1.0), 0.0, CFPoint(6.0, 11.0)));
  objects.push_back(std::make_unique<CPointObject>(CFPoint(15.0, 6.0), 0, 0, 0));
  return objects;
}

// A counter-clockwise turn with the angle in radians. (4, 2) about (2, 1) by a quarter turn has dx
// = 2 and dy = 1 and lands on (2 - 1, 1 + 2) = (1, 3).
CFPoint TurnedAbout(const CFPoint& p, const CFPoint& origin, double angle) {
  const double dx = p.x - origin.x;
  const double dy = p.y - origin.y;
  return {origin.x + dx * std::cos(angle) - dy * std::sin(angle),
          origin.y + dx * std::sin(angle) + dy * std::cos(angle)};
}

// The tests share one sequence: NewHarness, AddObjects, a note of Level(), then Run. They go on to
// compare the object list with points saved before the command, and the records with m_before.
// Edited objects are appended as copies, which is why so many checks use indexes from the old
// count upward.
class WindowEditCommandsTest : public testing::Test {
protected:
  WindowEditCommandsTest() { NewHarness(); }

  // A fresh program: a drawing with no undo levels and the window angle of a new run.
  void NewHarness() {
    // Releasing the old harness first keeps two of them from being alive at once.
    m_harness.reset();
    m_harness = std::make_unique<ProgramHarness>();
    ProgramHarness& harness = *m_harness;
    harness.Set(&CConfiguration::Unit, 1);
    harness.Set(&CConfiguration::UnitScale, 1.0);
    harness.Set(&CConfiguration::ManualEntryMode, 1);
    harness.Set(&CConfiguration::AngleDirectionCCW, 1);
    harness.Set(&CConfiguration::BearingBaseAngle, kHalfPi);  // north up
    harness.Set(&CConfiguration::AllLayerEdit, 1);
    harness.Set(&CConfiguration::ShowDragImage, 1);
    // Set explicitly because a matched parallel line changes it while a move is running.
    harness.Set(&CConfiguration::OrthoAngle, 0.0);
    // The class holds this angle beyond the life of a command and a harness; the last test in this
    // file leaves a changed one.
    CWindowBaseCommand::ResetStoredWindowAngle();
  }

  // The objects join the drawing as a loaded drawing's do.
  void AddObjects(std::vector<std::unique_ptr<CDrawObject>> objects) {
    // Called after NewHarness, since it fills the drawing of the current harness. A test that adds
    // more objects by itself must invalidate the extents and take m_before again.
    for (auto& object : objects)
      H().Objects().Add(std::move(object));
    H().Document().InvalidateExtents();
    H().ShowWorld(CFRect(0.0, 0.0, 20.0, 15.0));
    m_before = LiveStoredRecords(H().Objects());
  }

  // The code, then each answer as typed ("\r" where it ends with Enter).
  void Run(const QString& code, const QStringList& keys) {
    H().TypeCommand(code);
    for (const QString& key : keys)
      H().Type(key);
    H().ProcessEvents();
  }

  // nullptr means that the last command has ended, so tests assert on it before they use the
  // pointer.
  CCommand* Running() { return H().Processor().GetCurrentCommand(); }
  int Level() { return H().Document().GetUndoManager().GetLevel(); }
  // Erased objects stay in the list for Undo, so the size of the list is not the number of objects
  // in the drawing.
  int LiveCount() {
    int count = 0;
    for (const auto& object : H().Objects())
      count += object->IsErased() ? 0 : 1;
    return count;
  }

  // One level more than before; Undo gives the stored records back byte for
  // byte, Redo those of the edit.
  void ExpectOneLevelUndoAndRedo(int levelBefore) {
    // levelBefore is the level read before the command. An edit that made a level for each object
    // instead of one for all would fail here.
    EXPECT_EQ(Level(), levelBefore + 1);
    const QByteArray after = LiveStoredRecords(H().Objects());
    // Keeps the undo comparison meaningful: an edit without effect would pass it as well.
    EXPECT_NE(after, m_before);
    H().TypeCommand(QStringLiteral("OO"));
    EXPECT_EQ(Level(), levelBefore);
    EXPECT_EQ(LiveStoredRecords(H().Objects()), m_before) << "one undo restores the drawing exactly";
    H().TypeCommand(QStringLiteral("UU"));
    EXPECT_EQ(Level(), levelBefore + 1);
    EXPECT_EQ(LiveStoredRecords(H().Objects()), after);
  }

  // The reference is good only until the next NewHarness, which destroys the harness behind it.
  ProgramHarness& H() { return *m_harness; }

  std::unique_ptr<ProgramHarness> m_harness;
  QByteArray m_before;
};

struct WindowEditCase {
  const char* what;
  const char* code;
  QStringList keys;  // after the window
  // Gives the place where a vertex of a source must land in its copy. It is empty for the erase,
  // which makes no copies, and for the dynamic scale, whose factor is known only from the objects.
  std::function<CFPoint(const CFPoint&)> map;
  // With kReplaced the sources are erased and the copies stand in for them; with kCopiesAdded the
  // sources stay live beside the copies; with kErased nothing is appended.
  enum Result { kReplaced, kCopiesAdded, kErased } result;
};

const std::vector<WindowEditCase>& WindowEditCases() {
  // The maps follow from the keys. The move from (2, 1) to (5, 3) adds (3, 2). The scale by 2
  // about (2, 1) takes (4, 2) to (6, 3). The mirror axis y = 14 turns y into 28 - y, so (4, 2)
  // goes to (4, 26).
  static const std::vector<WindowEditCase> kCases = {
      {"move",
       "WM",
       {"2,1\r", "5,3\r"},
       [](const CFPoint& p) { return CFPoint(p.x + 3.0, p.y + 2.0); },
       WindowEditCase::kReplaced},
      {"rotate by a typed angle",
       "WR",
       {"2,1\r", "30\r"},
       [](const CFPoint& p) {
         // The typed 30 is in degrees, the map's angle in radians.
         return TurnedAbout(p, {2.0, 1.0}, kPi / 6.0);
       },
       WindowEditCase::kReplaced},
      {"rotate from a grab handle at 30 degrees to a point at 90",
       "WR",
       {"2,1\r", "G", "2.8660254037844386,1.5\r", "2,5\r"},
       [](const CFPoint& p) {
         // From (2, 1) the handle lies at (0.866, 0.5), which is 30 degrees, and the target at (0,
         // 4), which is 90. The objects turn by the difference of 60 degrees.
         return TurnedAbout(p, {2.0, 1.0}, kPi / 3.0);
       },
       WindowEditCase::kReplaced},
      {"scale by a typed X, Y the same",
       "WZ",
       {"2,1\r", "2\r", "\r"},
       [](const CFPoint& p) { return CFPoint(2.0 + 2.0 * (p.x - 2.0), 1.0 + 2.0 * (p.y - 1.0)); },
       WindowEditCase::kReplaced},
      {"scale to a dynamic point",
       "WZ",
       {"1,1\r", "@0,6.75\r"},
       // The reference size is the larger side of the taken objects' extents.
       nullptr,
       WindowEditCase::kReplaced},
      {"mirror in a horizontal axis",
       "WI",
       {"0,14\r", "10,14\r"},
       [](const CFPoint& p) { return CFPoint(p.x, 28.0 - p.y); },
       WindowEditCase::kCopiesAdded},
      {"copy once: Enter keeps one copy",
       "WC",
       {"2,1\r", "5,3\r", "\r"},
       [](const CFPoint& p) { return CFPoint(p.x + 3.0, p.y + 2.0); },
       WindowEditCase::kCopiesAdded},
      {"erase", "WE", {}, nullptr, WindowEditCase::kErased},
  };
  return kCases;
}

// Runs each table entry on its own harness, checks that the objects outside kept their points, and
// then pairs each source with its copy and compares the copy's points with the mapped ones.
TEST_F(WindowEditCommandsTest, EveryKindInTheWindowTakesTheExactEditInOneUndoLevel) {
  for (const WindowEditCase& c : WindowEditCases()) {
    SCOPED_TRACE(c.what);
    NewHarness();
    std::vector<std::unique_ptr<CDrawObject>> objects = WindowedKinds();
    // Read before the two outside objects are appended, so it counts only what the window should
    // take: nine.
    const qsizetype inside = qsizetype(objects.size());
    // Outside the window: a line across its right side and a circle beyond it.
    objects.push_back(std::make_unique<CLine>(CFPoint(14.0, 12.5), CFPoint(19.0, 12.5)));
    objects.push_back(std::make_unique<CCircle>(CFPoint(18.0, 3.0), CFPoint(19.0, 3.0), 0, 0, 0, 0));
    AddObjects(std::move(objects));
    const qsizetype count = H().Objects().GetSize();
    // The points are saved before the command, so the expected places do not depend on anything
    // the command does to its sources.
    std::vector<std::vector<CFPoint>> sources;
    for (const auto& object : H().Objects())
      sources.push_back(ObjectVertices(*object));
    const int level = Level();

    // The corners come first for each command; the case's own keys answer the prompts that follow.
    QStringList keys{QStringLiteral("0.5,0.5\r"), QStringLiteral("16,13.5\r")};
    keys += c.keys;
    Run(QString::fromLatin1(c.code), keys);
    ASSERT_EQ(Running(), nullptr) << "the command ended";

    for (qsizetype i = inside; i < count; ++i) {
      EXPECT_FALSE(H().Objects().GetAt(i)->IsErased()) << "outside the window " << i;
      EXPECT_EQ(ObjectVertices(*H().Objects().GetAt(i)), sources[size_t(i)]);
    }
    // An erase only marks the nine sources, so the list keeps its 11 entries and two stay live.
    // There are no copies to compare, hence the early end of this case.
    if (c.result == WindowEditCase::kErased) {
      ASSERT_EQ(H().Objects().GetSize(), count);
      EXPECT_EQ(LiveCount(), count - inside);
      ExpectOneLevelUndoAndRedo(level);
      continue;
    }
    // 11 objects and 9 copies make 20. Asserted because the loop below reads the copies by index.
    ASSERT_EQ(H().Objects().GetSize(), count + inside);
    // When copies are added all 20 are live; when the sources are replaced 9 of the 20 are erased
    // and 11 remain.
    EXPECT_EQ(LiveCount(), c.result == WindowEditCase::kCopiesAdded ? count + inside : count);
    std::function<CFPoint(const CFPoint&)> map = c.map;
    if (!map) {
      // The dynamic scale: 6.75 from the origin over the larger side of the
      // extents (the extents reach from y 1 to at least 12).
      CDrawObjectPtrArray taken;
      // The sources are erased by now but are still in the list with their old points, so their
      // extents can be measured after the command.
      for (qsizetype i = 0; i < inside; ++i)
        taken.Add(H().Objects().GetAt(i));
      const CFRect extents = CVantroDoc::GetObjectsExtents(taken);
      // The line starting at x = 1 and the point at x = 15 make the extents at least 14 wide. At a
      // size of exactly 14 the factor would be 6.75 / 14, about 0.482.
      const double factor = 6.75 / std::max(extents.Width(), extents.Height());
      // The factor is captured by value because the map is used after this block has ended.
      map = [factor](const CFPoint& p) {
        return CFPoint(1.0 + factor * (p.x - 1.0), 1.0 + factor * (p.y - 1.0));
      };
    }
    for (qsizetype i = 0; i < inside; ++i) {
      const CDrawObject& source = *H().Objects().GetAt(i);
      const CDrawObject& copy = *H().Objects().GetAt(count + i);
      SCOPED_TRACE(source.GetTypeCode());
      EXPECT_EQ(copy.GetTypeCode(), source.GetTypeCode());
      // This tells the two kinds of result apart: a source is erased when it was replaced and live
      // when copies were added.
      EXPECT_EQ(source.IsErased(), c.result == WindowEditCase::kReplaced);
      EXPECT_EQ(copy.GetColor(), source.GetColor());
      EXPECT_EQ(copy.GetWidth(), source.GetWidth());
      // A mirrored text stays readable: it is placed, not reflected.
      if (source.GetTypeCode() == EntityType::kTextLine && c.result == WindowEditCase::kCopiesAdded)
        continue;
      std::vector<CFPoint> expected;
      for (const CFPoint& p : sources[size_t(i)])
        expected.push_back(map(p));
      // Compared as a set of points, so a copy may hold its vertices in another order than its
      // source.
      ExpectSamePointSet(ObjectVertices(copy), expected);
    }
    ExpectOneLevelUndoAndRedo(level);
  }
}

// Hands a line to the running command in place of a typed axis point. Both cases come to the same
// axis y = 14, so one set of mirrored points serves for both.
TEST_F(WindowEditCommandsTest, AParallelSnapLineIsTheWindowMirrorsAxis) {
  struct Case {
    const char* what;
    QStringList keys;  // after the window
    CLine line;
  };
  // In the second case the line from (5, 3) to (9, 3) is 4 long and horizontal, so the axis runs
  // from the typed (0, 14) to (4, 14). The place of the line itself does not matter there.
  const Case cases[] = {
      {"at the axis start: the line itself", {}, CLine(CFPoint(0, 14), CFPoint(10, 14))},
      // At the axis end: from the start along the line's length and angle.
      {"at the axis end: its direction", {QStringLiteral("0,14\r")}, CLine(CFPoint(5, 3), CFPoint(9, 3))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewHarness();
    AddObjects(WindowedKinds());
    const qsizetype count = H().Objects().GetSize();
    // Worked out before the command from y' = 28 - y; a vertex at y = 2 is expected at 26.
    std::vector<std::vector<CFPoint>> mirrored;
    for (const auto& object : H().Objects()) {
      std::vector<CFPoint> points = ObjectVertices(*object);
      for (CFPoint& p : points)
        p.y = 28.0 - p.y;
      mirrored.push_back(points);
    }
    const int level = Level();
    QStringList keys{QStringLiteral("0.5,0.5\r"), QStringLiteral("16,13.5\r")};
    Run(QStringLiteral("WI"), keys + c.keys);
    // The command must still be waiting for an axis point, since the next line calls it.
    ASSERT_NE(Running(), nullptr);
    // The return value says that the command took the line; in both cases this was the last input
    // it needed.
    EXPECT_TRUE(Running()->OnParallelLine(&c.line));
    H().ProcessEvents();
    EXPECT_EQ(Running(), nullptr) << "the command ended";
    EXPECT_EQ(Level(), level + 1);
    // A mirror keeps its sources, so nine objects become 18, with the copy of object i at count +
    // i.
    ASSERT_EQ(H().Objects().GetSize(), 2 * count);
    for (qsizetype i = 0; i < count; ++i) {
      const CDrawObject& copy = *H().Objects().GetAt(count + i);
      // A mirrored text stays readable: it is placed, not reflected.
      if (copy.GetTypeCode() != EntityType::kTextLine)
        ExpectSamePointSet(ObjectVertices(copy), mirrored[size_t(i)]);
    }
  }
}

TEST_F(WindowEditCommandsTest, AParallelSnapLineHoldsTheWindowMoveToItsAngleUntilTheEnd) {
  NewHarness();
  AddObjects(WindowedKinds());
  Settings& settings = *GetSettingValues();
  // Ortho mode off and an angle of 0.25 differ from what the matched line will set, so the checks
  // at the end can tell restored values from leftover ones.
  H().Set(&Settings::OrthoMode, 0);
  H().Set(&Settings::OrthoAngle, 0.25);
  const CLine line(CFPoint(1, 1), CFPoint(1 + std::sqrt(3.0), 2));  // 30 degrees
  Run(QStringLiteral("WM"), {QStringLiteral("0.5,0.5\r"), QStringLiteral("16,13.5\r")});
  ASSERT_NE(Running(), nullptr);
  // A move has no direction to hold before its starting point is known, so the line is refused and
  // the command goes on waiting.
  EXPECT_FALSE(Running()->OnParallelLine(&line)) << "no starting point yet";
  H().Type(QStringLiteral("2,1\r"));
  H().ProcessEvents();
  ASSERT_NE(Running(), nullptr);
  EXPECT_TRUE(Running()->OnParallelLine(&line));
  EXPECT_EQ(settings.OrthoMode, 1);
  // The line rises by 1 over a run of the square root of 3, which is 30 degrees or pi / 6.
  EXPECT_NEAR(settings.OrthoAngle, std::numbers::pi / 6.0, 1e-12);
  H().PressEscape();
  H().ProcessEvents();
  EXPECT_EQ(Running(), nullptr);
  EXPECT_EQ(settings.OrthoMode, 0);
  // Compared exactly: the earlier value itself has to come back, not one calculated again.
  EXPECT_EQ(settings.OrthoAngle, 0.25);
}

// "F" at the offset point puts the starting point on the far side of the
// window's objects along the drag; again, back where it was picked.
TEST_F(WindowEditCommandsTest, FlipMovesTheWindowMovesStartingPointAcrossTheObjects) {
  struct Case {
    int flips;
    CFPoint expectedStart;
  };
  // The line runs from x = 2 to 6 and is picked at (2, 1). Unflipped, the offset to (12, 1) is 10
  // and its start lands on 12. One flip moves the starting point to (6, 1), the offset becomes 6
  // and the start lands on 8. A second flip gives 12 again.
  const Case cases[] = {{0, {12.0, 1.0}}, {1, {8.0, 1.0}}, {2, {12.0, 1.0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flips);
    NewHarness();
    std::vector<std::unique_ptr<CDrawObject>> objects;
    objects.push_back(std::make_unique<CLine>(CFPoint(2.0, 1.0), CFPoint(6.0, 1.0)));
    AddObjects(std::move(objects));
    Run(QStringLiteral("WM"), {QStringLiteral("1,0.5\r"), QStringLiteral("7,2\r"), QStringLiteral("2,1\r")});
    ASSERT_NE(Running(), nullptr);
    EXPECT_EQ(Running()->GetOptionLine(),
              QStringLiteral("<*<*__[F]lip.origin.point  -  [Ctrl+Scroll] to set drag density"));
    // The flip goes by the direction of the drag, so the cursor has to be moved away from the
    // starting point before "F" is typed.
    H().MoveTo({12.0, 1.0});
    for (int i = 0; i < c.flips; ++i)
      H().Type(QStringLiteral("F"));
    H().Type(QStringLiteral("12,1\r"));
    ASSERT_EQ(Running(), nullptr);
    // The moved line is a copy and its source is erased, so the loop below finds exactly one live
    // object to compare.
    ASSERT_EQ(LiveCount(), 1);
    for (const auto& object : H().Objects()) {
      if (!object->IsErased())
        ExpectNearPoint(object->Vertex(0), c.expectedStart);
    }
  }
}

TEST_F(WindowEditCommandsTest, AnEmptyWindowSaysSoAndChangesNothing) {
  // The window from (17, 1) to (19, 2) lies to the right of the whole drawing. Only its two
  // corners are typed, so each command has to end by itself without asking for more.
  for (const char* code : {"WE", "WM", "WR", "WZ", "WI", "WS", "WC", "WG"}) {
    SCOPED_TRACE(code);
    NewHarness();
    AddObjects(WindowedKinds());
    const int level = Level();
    Run(QString::fromLatin1(code), {QStringLiteral("17,1\r"), QStringLiteral("19,2\r")});
    EXPECT_EQ(Running(), nullptr);
    EXPECT_EQ(Level(), level);
    EXPECT_EQ(LiveStoredRecords(H().Objects()), m_before);
  }
}

TEST_F(WindowEditCommandsTest, EscapeAfterTheWindowLeavesTheDrawingAsItWas) {
  // The erase is not in this list because it finishes with the window and leaves nothing to escape
  // from.
  for (const char* code : {"WM", "WR", "WZ", "WI", "WS", "WC"}) {
    SCOPED_TRACE(code);
    NewHarness();
    AddObjects(WindowedKinds());
    const int level = Level();
    // The third answer gives the command its first point, so Escape comes while it waits for the
    // next one.
    Run(QString::fromLatin1(code),
        {QStringLiteral("0.5,0.5\r"), QStringLiteral("16,13.5\r"), QStringLiteral("2,1\r")});
    // Moves the cursor with the drag image switched on, so Escape also has to end a drag in
    // progress.
    H().MoveTo({6.0, 4.0});
    H().PressEscape();
    H().ProcessEvents();
    EXPECT_EQ(Running(), nullptr);
    EXPECT_EQ(Level(), level);
    EXPECT_EQ(LiveStoredRecords(H().Objects()), m_before);
  }
}

// Stretch: only the vertices inside the window or fence move; objects
// without one stay as they are and are not replaced.
struct StretchCase {
  const char* what;
  std::vector<CFPoint> vertices;  // a line (two) or a polyline
  // The same as vertices for an object that has none inside the area.
  std::vector<CFPoint> expected;
};

TEST_F(WindowEditCommandsTest, StretchMovesOnlyTheVerticesInsideTheWindowOrFence) {
  // The area spans (7, 1) to (9, 9) and the offset from (8, 2) to (9, 3) is (1, 1). In the first
  // case (2, 2) is outside and stays, while (8, 2) moves to (9, 3). The untouched line must stay
  // last, because the checks below rely on its index 4.
  const std::vector<StretchCase> cases = {
      {"a line with its end inside", {{2.0, 2.0}, {8.0, 2.0}}, {{2.0, 2.0}, {9.0, 3.0}}},
      {"a line wholly inside moves whole", {{7.5, 4.0}, {8.5, 4.0}}, {{8.5, 5.0}, {9.5, 5.0}}},
      {"a polyline with its last two vertices inside",
       {{1.0, 5.0}, {4.0, 5.0}, {8.0, 5.0}, {8.0, 8.0}},
       {{1.0, 5.0}, {4.0, 5.0}, {9.0, 6.0}, {9.0, 9.0}}},
      {"a polyline with a middle vertex inside",
       {{4.0, 10.0}, {8.0, 8.5}, {12.0, 10.0}},
       {{4.0, 10.0}, {9.0, 9.5}, {12.0, 10.0}}},
      {"a line outside stays", {{1.0, 12.0}, {3.0, 12.0}}, {{1.0, 12.0}, {3.0, 12.0}}},
  };
  // The same area as a window and as a fence of four sides closed by Enter.
  const std::vector<std::pair<const char*, QStringList>> areas = {
      {"WS", {QStringLiteral("7,1\r"), QStringLiteral("9,9\r")}},
      {"ES",
       {QStringLiteral("7,1\r"), QStringLiteral("9,1\r"), QStringLiteral("9,9\r"), QStringLiteral("7,9\r"),
        QStringLiteral("\r")}},
  };
  for (const auto& [code, area] : areas) {
    SCOPED_TRACE(code);
    NewHarness();
    std::vector<std::unique_ptr<CDrawObject>> objects;
    for (const StretchCase& c : cases) {
      if (c.vertices.size() == 2)
        objects.push_back(std::make_unique<CLine>(c.vertices[0], c.vertices[1]));
      else
        objects.push_back(std::make_unique<CComplexCurve>(c.vertices, 0, 0, 0, 0));
    }
    AddObjects(std::move(objects));
    const qsizetype count = H().Objects().GetSize();
    const int level = Level();
    // The same two offset points serve for both codes, so window and fence must give identical
    // results.
    Run(QString::fromLatin1(code), area + QStringList{QStringLiteral("8,2\r"), QStringLiteral("9,3\r")});
    ASSERT_EQ(Running(), nullptr);
    // Four were taken and replaced; the line outside was not.
    ASSERT_EQ(H().Objects().GetSize(), count + 4);
    EXPECT_FALSE(H().Objects().GetAt(4)->IsErased());
    for (size_t i = 0; i < cases.size(); ++i) {
      SCOPED_TRACE(cases[i].what);
      // The four taken objects are read from their copies, at 5 + i; the fifth was not replaced
      // and is read at its old place.
      const CDrawObject* now = i < 4 ? H().Objects().GetAt(count + qsizetype(i)) : H().Objects().GetAt(4);
      // Whole and half numbers with 1 added are exact in a double, so no tolerance is needed.
      EXPECT_EQ(ObjectVertices(*now), cases[i].expected);
    }
    ExpectOneLevelUndoAndRedo(level);
  }
}

// Selection and window must both hold: one object here is selected but outside, another is inside
// but not selected, and neither may change.
TEST_F(WindowEditCommandsTest, SelectionStretchKeepsOnlySelectedObjectsWithAVertexInItsWindow) {
  AddObjects({});
  H().Objects().Add(std::make_unique<CLine>(CFPoint(2.0, 2.0), CFPoint(8.0, 2.0)));
  H().Objects().Add(
      std::make_unique<CComplexCurve>(std::vector<CFPoint>{{1.0, 5.0}, {8.0, 5.0}, {8.0, 8.0}}, 0, 0, 0, 0));
  H().Objects().Add(std::make_unique<CLine>(CFPoint(1.0, 12.0), CFPoint(3.0, 12.0)));  // selected, outside
  H().Objects().Add(std::make_unique<CLine>(CFPoint(8.0, 3.0), CFPoint(12.0, 3.0)));   // inside, not selected
  H().Document().InvalidateExtents();
  // AddObjects took its records from an empty drawing, so they are taken again now that the four
  // objects are in; the undo check compares with these.
  m_before = LiveStoredRecords(H().Objects());
  // The highlight stands for the selection, and it has to be set before the command starts.
  for (qsizetype i = 0; i < 3; ++i)
    H().Objects().GetAt(i)->SetHighlighted(true);
  const int level = Level();
  Run(QStringLiteral("SS"),
      {QStringLiteral("7,1\r"), QStringLiteral("9,9\r"), QStringLiteral("8,2\r"), QStringLiteral("9,3\r")});
  ASSERT_EQ(Running(), nullptr);
  // Four objects and the copies of the two that qualified; the copies are at 4 and 5 in the order
  // of their sources.
  ASSERT_EQ(H().Objects().GetSize(), 6);
  EXPECT_EQ(ObjectVertices(*H().Objects().GetAt(4)), (std::vector<CFPoint>{{2.0, 2.0}, {9.0, 3.0}}));
  EXPECT_EQ(ObjectVertices(*H().Objects().GetAt(5)),
            (std::vector<CFPoint>{{1.0, 5.0}, {9.0, 6.0}, {9.0, 9.0}}));
  // Neither was replaced, and the selected one has lost its highlight as well.
  for (qsizetype i : {2, 3}) {
    EXPECT_FALSE(H().Objects().GetAt(i)->IsErased()) << i;
    EXPECT_FALSE(H().Objects().GetAt(i)->IsHighlighted()) << i;
  }
  EXPECT_EQ(ObjectVertices(*H().Objects().GetAt(3)), (std::vector<CFPoint>{{8.0, 3.0}, {12.0, 3.0}}));
  ExpectOneLevelUndoAndRedo(level);
}

// The window angle is set on the running command before the first corner is typed, and the polygon
// it makes then decides which vertices move.
TEST_F(WindowEditCommandsTest, StretchInATurnedWindowMovesTheVerticesInsideIt) {
  AddObjects({});
  H().Objects().Add(std::make_unique<CLine>(CFPoint(5.0, 2.0), CFPoint(10.0, 2.0)));
  H().Objects().Add(std::make_unique<CLine>(CFPoint(1.0, 1.0), CFPoint(1.0, 3.0)));
  H().Document().InvalidateExtents();
  // Replaces the records AddObjects took while the drawing was still empty.
  m_before = LiveStoredRecords(H().Objects());
  const int level = Level();
  H().TypeCommand(QStringLiteral("WS"));
  // The angle and polygon functions belong to the window base class, so the current command is
  // cast to it and the result checked before use.
  auto* command = dynamic_cast<CWindowBaseCommand*>(Running());
  ASSERT_NE(command, nullptr);
  command->SetWindowAngleDegrees(135.0);  // a quarter turn less: 45
  EXPECT_TRUE(command->IsRotated());
  EXPECT_NEAR(command->GetWindowAngle(), kPi / 4.0, kWindowEditTolerance);
  // The base line runs from (5, 0) at 45 degrees; the cursor corner (5, 4)
  // makes the diamond around (5, 2).
  H().Type(QStringLiteral("5,0\r"));
  H().Type(QStringLiteral("5,4\r"));
  // The diagonal from (5, 0) to (5, 4) splits into (2, 2) along the base line and (-2, 2) across
  // it, which gives the side corners (7, 2) and (3, 2).
  ExpectNearPoints(command->GetPolygon(),
                   std::vector<CFPoint>{{5.0, 0.0}, {7.0, 2.0}, {5.0, 4.0}, {3.0, 2.0}},
                   kWindowEditTolerance);
  // Of the two lines only the first has a vertex in the diamond, its start at (5, 2).
  ASSERT_EQ(command->GetSelection().GetSize(), 1);
  H().Type(QStringLiteral("5,2\r"));
  H().Type(QStringLiteral("5,3\r"));
  H().ProcessEvents();
  ASSERT_EQ(Running(), nullptr);
  ASSERT_EQ(H().Objects().GetSize(), 3);
  // The offset is (0, 1): the start goes from (5, 2) to (5, 3), while the end at (10, 2) is
  // outside and stays.
  EXPECT_EQ(ObjectVertices(*H().Objects().GetAt(2)), (std::vector<CFPoint>{{5.0, 3.0}, {10.0, 2.0}}));
  EXPECT_FALSE(H().Objects().GetAt(1)->IsErased());
  ExpectOneLevelUndoAndRedo(level);
}

TEST_F(WindowEditCommandsTest, WindowCopyPlacesCopyIAtITimesTheOffsetInOneAddLevel) {
  // By a typed count, and by the wheel before the offset point (no count asked).
  struct CountCase {
    const char* what;
    // The count starts at one copy and each notch adds one, so three notches make four. The offset
    // point then ends the command without a typed count.
    int wheelNotches;
    QStringList keys;
    int copies;
  };
  const std::vector<CountCase> cases = {
      {"three typed", 0, {"2,1\r", "5,3\r", "3\r"}, 3},
      {"four by the wheel", 3, {"2,1\r", "5,3\r"}, 4},
  };
  for (const CountCase& c : cases) {
    SCOPED_TRACE(c.what);
    NewHarness();
    std::vector<std::unique_ptr<CDrawObject>> objects = WindowedKinds();
    const qsizetype inside = qsizetype(objects.size());
    objects.push_back(std::make_unique<CLine>(CFPoint(14.0, 12.5), CFPoint(19.0, 12.5)));
    AddObjects(std::move(objects));
    const qsizetype count = H().Objects().GetSize();
    std::vector<std::vector<CFPoint>> sources;
    for (const auto& object : H().Objects())
      sources.push_back(ObjectVertices(*object));
    const int level = Level();

    // The keys are typed one by one instead of through Run, because the wheel has to turn between
    // the starting point and the offset point.
    H().TypeCommand(QStringLiteral("WC"));
    H().Type(QStringLiteral("0.5,0.5\r"));
    H().Type(QStringLiteral("16,13.5\r"));
    H().Type(c.keys.at(0));
    ASSERT_NE(Running(), nullptr);
    for (int i = 0; i < c.wheelNotches; ++i)
      EXPECT_TRUE(Running()->OnWheelModifier({.delta = 120, .ctrl = true}));
    // Starts at 1, since the first key was already typed before the wheel.
    for (qsizetype k = 1; k < c.keys.size(); ++k)
      H().Type(c.keys.at(k));
    H().ProcessEvents();
    ASSERT_EQ(Running(), nullptr) << "the command ended";

    // With 10 objects, 9 of them inside, three copies give 10 + 27 = 37 entries and four give 46.
    ASSERT_EQ(H().Objects().GetSize(), count + c.copies * inside);
    EXPECT_EQ(LiveCount(), count + c.copies * inside) << "the sources stay";
    for (qsizetype i = 0; i < count; ++i)
      EXPECT_EQ(ObjectVertices(*H().Objects().GetAt(i)), sources[size_t(i)]);
    for (int copy = 1; copy <= c.copies; ++copy) {
      for (qsizetype i = 0; i < inside; ++i) {
        // The copies lie in blocks of nine, one block for each step. The first object of copy 2 is
        // at 10 + 9 + 0 = 19.
        const CDrawObject& made = *H().Objects().GetAt(count + (copy - 1) * inside + i);
        SCOPED_TRACE(made.GetTypeCode());
        EXPECT_EQ(made.GetTypeCode(), H().Objects().GetAt(i)->GetTypeCode());
        std::vector<CFPoint> expected;
        // Copy 2 is moved by (6, 4), so a vertex at (1, 1) is expected at (7, 5). The offset is
        // multiplied from the source each time.
        for (const CFPoint& p : sources[size_t(i)])
          expected.push_back(CFPoint(p.x + 3.0 * copy, p.y + 2.0 * copy));
        ExpectSamePointSet(ObjectVertices(made), expected);
      }
    }
    // All copies together form one level, so a single undo must remove the lot.
    ExpectOneLevelUndoAndRedo(level);
  }
}

TEST_F(WindowEditCommandsTest, CtrlWheelTurnsTheWindowByFiveDegreesWithinAQuarterTurn) {
  AddObjects(WindowedKinds());
  H().TypeCommand(QStringLiteral("WM"));
  auto* command = dynamic_cast<CWindowBaseCommand*>(Running());
  ASSERT_NE(command, nullptr);
  EXPECT_FALSE(command->IsRotated());
  // Five degrees in radians, the turn of one wheel notch.
  const double step = kPi / 36.0;
  // The window starts as a plain rectangle at 90 degrees, so the first notch down gives 85.
  // Dividing by 5 turns the degrees into a number of steps.
  for (const double degrees : {85.0, 80.0, 75.0, 70.0, 65.0}) {
    command->StepWindowAngle(-120);
    EXPECT_TRUE(command->IsRotated());
    EXPECT_NEAR(command->GetWindowAngle(), degrees * step / 5.0, 1e-12) << degrees;
  }
  for (int i = 0; i < 4; ++i)
    command->StepWindowAngle(120);
  // Four notches up from 65 degrees give 85, which is 17 steps of five.
  EXPECT_NEAR(command->GetWindowAngle(), 17.0 * step, 1e-12);
  // One notch on from 85 reaches 90, which is a plain rectangle again.
  command->StepWindowAngle(120);
  EXPECT_FALSE(command->IsRotated());
  // A matched horizontal line leaves the window a rectangle too.
  command->SetWindowAngleDegrees(0.0);
  EXPECT_FALSE(command->IsRotated());
  // The next window command starts from the angle last used.
  command->SetWindowAngleDegrees(120.0);
  // Escape ends the command whose angle was set to 120 degrees; the new one is fetched again
  // below, as the old pointer no longer names the running command.
  H().PressEscape();
  H().TypeCommand(QStringLiteral("WM"));
  auto* next = dynamic_cast<CWindowBaseCommand*>(Running());
  ASSERT_NE(next, nullptr);
  EXPECT_FALSE(next->IsRotated()) << "every window command starts as a rectangle";
  // The stored angle is 120 less a quarter turn, which is 30 degrees. It is carried over although
  // the new window does not start out turned.
  EXPECT_NEAR(next->GetWindowAngle(), kPi / 6.0, 1e-12);
}

}  // namespace window_edit_commands_test
