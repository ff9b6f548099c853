// The cookie cutter: a grid of lines, arcs and fills cut by a circle keeps every length
// (inside plus outside) and its inside areas agree with Clipper's intersection; "KK"
// driven as a user cuts in one undo level that Undo takes back record for record, its
// boundary never enters the drawing, and a bad boundary or Escape changes nothing.
#include "support/EditExpectations.h"
#include "support/FakeClipboard.h"
#include "support/ProgramHarness.h"

#include "commands/CCommand.h"
#include "commands/CCommandProcessor.h"
#include "commands/edit/CCookieCutterCommand.h"
#include "config/CConfiguration.h"
#include "drawing/CUndoManager.h"
#include "entities/CArc.h"
#include "entities/CCircle.h"
#include "entities/CFill.h"
#include "entities/CLine.h"
#include "entities/FillBoundary.h"
#include "geometry/ShapeBoolean.h"
#include "images/ClipboardDrawings.h"
#include "entities/CLayerTable.h"
#include "layers/CViewport.h"
#include "commands/CMacroProcessor.h"
#include "objectgeometry/CookieCutterDivision.h"
#include "platform/MessageBoxService.h"
#include "util/CommandIds.h"
#include "util/EntityTypeCodes.h"

#include <polyclipping/clipper.hpp>

#include <QMimeData>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace cookie_cutter_command_test {

using Objects = std::vector<std::unique_ptr<CDrawObject>>;

// Centre of the circle used for cutting. With the radius below it reaches from 5 to 15 in x and
// from 2.5 to 12.5 in y, well inside the 20 by 15 view the fixture sets up.
const CFPoint kCentre(10, 7.5);
constexpr double kRadius = 5.0;

// Builds a square fill from its corner of least x and y and its side. The loops are assembled only
// once all four edges have been added.
std::unique_ptr<CFill> Square(double x0, double y0, double size) {
  auto fill = std::make_unique<CFill>();
  const CFPoint c[] = {{x0, y0}, {x0 + size, y0}, {x0 + size, y0 + size}, {x0, y0 + size}};
  // The modulo takes the fourth edge from c[3] back to c[0], which closes the outline.
  for (int i = 0; i < 4; ++i)
    fill->AddBoundaryObject(CLine(c[i], c[(i + 1) % 4]));
  fill->AssembleLoops();
  return fill;
}

// A 100-line grid over the circle and beyond it, 20 arcs about the drawing, and four
// fills the circle crosses, beside one it holds whole and one it misses.
Objects GridArcsAndFills() {
  Objects objects;
  for (int i = 0; i < 50; ++i) {
    // t runs from 0.37 to 19.97, and the factor 0.75 fits the same steps to the height of 15. No
    // line is tangent to the circle: the verticals next to its left edge at x = 5 are at 4.77 and
    // 5.17.
    const double t = 0.37 + 0.4 * i;
    objects.push_back(std::make_unique<CLine>(CFPoint(0.5, t * 0.75), CFPoint(19.5, t * 0.75)));
    objects.push_back(std::make_unique<CLine>(CFPoint(t, 0.25), CFPoint(t, 14.75)));
  }
  for (int i = 0; i < 20; ++i) {
    // The height repeats every 7 arcs and the radius every 5, so the arcs meet the circle in
    // varied positions. Radii run from 1.5 to 2.5.
    const CFPoint c(3 + 0.7 * i, 4 + 0.3 * (i % 7));
    const double r = 1.5 + 0.25 * (i % 5);
    const double a = 0.3 * i;
    const auto at = [&](double angle) { return CFPoint(c.x + r * std::cos(angle), c.y + r * std::sin(angle)); };
    // Start, a point halfway and end define the arc, which sweeps 2.2 radians from angle a.
    objects.push_back(std::make_unique<CArc>(at(a), at(a + 1.1), at(a + 2.2), 0, 0, 0, 0));
  }
  // Each of these first four squares has at least one corner inside the circle and one outside.
  // The square at (13, 10.5) reaches in with just that corner, about 4.24 from the centre.
  objects.push_back(Square(12.5, 5, 4));
  objects.push_back(Square(4, 9, 3));
  objects.push_back(Square(7, 1.5, 2.5));
  objects.push_back(Square(13, 10.5, 2.2));
  objects.push_back(Square(9, 7, 1));    // wholly inside
  objects.push_back(Square(1, 12, 1.5));  // wholly outside
  return objects;
}

// Adds up the lengths of everything that is not a bounded area; fills are compared by area
// instead. liveOnly matters after a cut, because replaced objects stay in the list with their
// erased flag set and would otherwise be counted beside their pieces.
double LineWorkLength(const CDrawObjectArray& objects, bool liveOnly) {
  double sum = 0;
  for (const auto& object : objects) {
    if ((liveOnly && object->IsErased()) || object->AsBoundedArea())
      continue;
    sum += object->GetLength();
  }
  return sum;
}

// Clipper cuts the same grid points as the program's engine: the loops centred on
// their common box and scaled by the engine's scale, truncated toward zero.
double ClipperIntersectionArea(const CBoundedAreaObject& a, const CBoundedAreaObject& b) {
  std::vector<std::vector<CFPoint>> la;
  std::vector<std::vector<CFPoint>> lb;
  a.GetLoopPolygons(la);
  b.GetLoopPolygons(lb);
  // The box starts as the first point of the first loop and then grows, so a must have at least
  // one loop with a point in it.
  CFRect box(la[0][0], la[0][0]);
  for (const auto* loops : {&la, &lb})
    for (const auto& loop : *loops)
      for (const CFPoint& p : loop)
        box = CFRect(std::min(box.left, p.x), std::min(box.bottom, p.y), std::max(box.right, p.x),
                     std::max(box.top, p.y));
  // One scale, taken from the longer side of the box, serves both axes. Shapes keep their
  // proportions, and the area can be turned back by dividing by the scale squared.
  const double scale = ShapeBooleanScale(std::max(box.Width(), box.Height()));
  const CFPoint centre = box.CenterPoint();
  // Both shapes go through the same centre and scale; converting each about its own box would
  // shift them against each other and change the intersection.
  const auto toClipper = [&](const std::vector<std::vector<CFPoint>>& loops) {
    ClipperLib::Paths paths;
    for (const auto& loop : loops) {
      ClipperLib::Path& path = paths.emplace_back();
      for (const CFPoint& p : loop)
        path.push_back({ClipperLib::cInt(std::trunc((p.x - centre.x) * scale)),
                        ClipperLib::cInt(std::trunc((p.y - centre.y) * scale))});
    }
    return paths;
  };
  ClipperLib::Clipper clipper;
  // The last argument marks the paths as closed. Even-odd filling below then makes a loop within a
  // loop a hole, whichever way either of them runs.
  clipper.AddPaths(toClipper(la), ClipperLib::ptSubject, true);
  clipper.AddPaths(toClipper(lb), ClipperLib::ptClip, true);
  ClipperLib::Paths out;
  clipper.Execute(ClipperLib::ctIntersection, out, ClipperLib::pftEvenOdd, ClipperLib::pftEvenOdd);
  // Clipper's areas are signed, with holes opposite to outer loops, so the sum already subtracts
  // holes. The absolute value is taken of the total, since taking it per path would add them.
  double sum = 0;
  for (const ClipperLib::Path& p : out)
    sum += ClipperLib::Area(p);
  return std::abs(sum) / (scale * scale);
}

// Runs the program with scripted message boxes and a fake clipboard. Add fills the drawing and
// records its state, a test then drives the command, and ExpectUnchanged compares the drawing with
// that record.
class CookieCutterTest : public testing::Test {
protected:
  CookieCutterTest() : m_boxScope(m_boxes) {
    // The polygon test changes KeepSourceBoundary and KK_Cut and another test sets
    // KeepSourceBoundary itself, so the starting values are stated here and not assumed.
    m_harness.Set(&CConfiguration::ManualEntryMode, 1);
    m_harness.Set(&CConfiguration::AllLayerEdit, 1);
    m_harness.Set(&CConfiguration::KeepSourceBoundary, 0);
    m_harness.Set(&CConfiguration::KeepPasteBoundary, 0);
    m_harness.Set(&CConfiguration::ExecutePasteCommand, 0);
    m_harness.Set(&CConfiguration::KK_Cut, 1);
    m_harness.ShowWorld(CFRect(0.0, 0.0, 20.0, 15.0));
  }

  // Takes over the objects and makes the resulting drawing the reference for later checks. It must
  // run before the command under test, and a second call replaces the earlier reference.
  void Add(Objects objects) {
    for (auto& object : objects) {
      // A fill's reference point is set by its first extents: before the records are taken.
      (void)object->Extents();
      m_harness.Objects().Add(std::move(object));
    }
    // The objects went straight into the list, so the document is told that extents worked out
    // earlier no longer hold.
    m_harness.Document().InvalidateExtents();
    m_before = LiveStoredRecords(m_harness.Objects());
    m_count = m_harness.ObjectCount();
  }

  int Level() { return m_harness.Document().GetUndoManager().GetLevel(); }
  CCommand* Running() { return m_harness.Processor().GetCurrentCommand(); }

  // level has to be read before the command starts. The count and the records refer to the latest
  // call of Add.
  void ExpectUnchanged(int level) {
    EXPECT_EQ(Level(), level);
    EXPECT_EQ(m_harness.ObjectCount(), m_count) << "nothing entered the layout";
    EXPECT_EQ(LiveStoredRecords(m_harness.Objects()), m_before) << "the drawing is as it was";
  }

  // The order of declaration matters: the boxes, their scope and the clipboard are constructed
  // before the harness and destroyed after it, so they are in place for as long as the program
  // runs.
  tv::ScriptedMessageBoxService m_boxes;
  tv::MessageBoxServiceScope m_boxScope;
  FakeClipboard m_clipboard;
  ProgramHarness m_harness;
  QByteArray m_before;
  int m_count = 0;
};

// Calls the division directly, without the command, so that its two piece lists can be measured
// against the originals and against a second engine.
TEST_F(CookieCutterTest, ACircleDividesGridArcsAndFillsKeepingLengthsAndClippersAreas) {
  Add(GridArcsAndFills());
  CFill cutter;
  cutter.AddBoundaryObject(CCircle(kCentre, CFPoint(kCentre.x + kRadius, kCentre.y), 0, 0, 0, 0));
  cutter.AssembleLoops();
  CDrawObjectPtrArray candidates;
  // Every object is offered, including those far from the circle; the division itself has to work
  // out which ones take part.
  for (const auto& object : m_harness.Objects())
    candidates.Add(object.get());
  CookieCutterDivision division;
  DivideByCookieCutter(cutter, CDrawObjectPtrArray(), candidates, division);
  ASSERT_FALSE(division.cancelled);

  // Everything but the fill far away and the lines and arcs that miss the circle takes part.
  double touchedLength = 0;
  int touchedFills = 0;
  for (CDrawObject* object : division.touched) {
    if (object->AsBoundedArea())
      ++touchedFills;
    else
      touchedLength += object->GetLength();
  }
  EXPECT_EQ(touchedFills, 5);
  // Guards the comparison below, which would also hold for an empty result because zero equals
  // zero.
  EXPECT_GT(touchedLength, 0.3 * LineWorkLength(m_harness.Objects(), false));
  const double pieces = LineWorkLength(division.inside, false) + LineWorkLength(division.outside, false);
  // Cutting a line or arc only splits its length, so nothing may be lost or counted twice. The
  // allowance grows with the total, as rounding errors do.
  EXPECT_NEAR(pieces, touchedLength, 1e-9 * touchedLength) << "inside plus outside is the original length";
  EXPECT_GT(LineWorkLength(division.inside, false), 0);
  EXPECT_GT(LineWorkLength(division.outside, false), 0);
  for (const auto& piece : division.inside)
    if (!piece->AsBoundedArea()) {
      // The middle of a piece is tested because an end made by the cut lies on the circle for
      // inside and outside pieces alike.
      CFPoint mid;
      ASSERT_TRUE(piece->PointAtParameter(mid, 0.5));
      EXPECT_LE(std::hypot(mid.x - kCentre.x, mid.y - kCentre.y), kRadius + 1e-3);
    }

  double insideArea = 0;
  for (const auto& piece : division.inside)
    if (piece->AsBoundedArea())
      insideArea += piece->AsBoundedArea()->Boundary().GetArea();
  // The reference is worked out from the uncut fills, each intersected with the same cutter, and
  // uses none of the division's pieces.
  double clipperArea = 0;
  for (CDrawObject* object : division.touched)
    if (const CBoundedAreaObject* area = object->AsBoundedArea())
      clipperArea += ClipperIntersectionArea(*area, cutter);
  // Two sums of zero would agree as well, so a substantial overlap is required first.
  EXPECT_GT(clipperArea, 10.0);
  EXPECT_NEAR(insideArea, clipperArea, 1e-6 * clipperArea) << "inside area against Clipper's intersection";
}

// Drives the whole command by keyboard and mouse and compares the outcome with a division computed
// in advance.
TEST_F(CookieCutterTest, KKWithACircleCutsInOneLevelAndUndoLeavesTheLayoutAsItWas) {
  Add(GridArcsAndFills());
  const double original = LineWorkLength(m_harness.Objects(), true);
  // What the cut should give, worked out on the same drawing beforehand.
  CFill cutter;
  cutter.AddBoundaryObject(CCircle(kCentre, CFPoint(kCentre.x + kRadius, kCentre.y), 0, 0, 0, 0));
  cutter.AssembleLoops();
  CDrawObjectPtrArray candidates;
  for (const auto& object : m_harness.Objects())
    candidates.Add(object.get());
  // This has to be computed before the command runs, since the cut erases the crossed objects and
  // adds their outside pieces to the same list.
  CookieCutterDivision expected;
  DivideByCookieCutter(cutter, CDrawObjectPtrArray(), candidates, expected);
  const double insideLength = LineWorkLength(expected.inside, false);

  const int level = Level();
  m_harness.TypeCommand(QStringLiteral("KK"));
  ASSERT_NE(Running(), nullptr);
  EXPECT_TRUE(Running()->GetPrompt().startsWith(QStringLiteral("Define boundary by which method")));
  // At this stage C chooses a circle, given by a click on its centre and one on its rim. Once the
  // boundary is complete, the same letter chooses copying.
  m_harness.Type(QStringLiteral("C"));
  m_harness.Click(kCentre);
  m_harness.MoveTo({kCentre.x + kRadius, kCentre.y});
  m_harness.Click({kCentre.x + kRadius, kCentre.y});
  ASSERT_NE(Running(), nullptr);
  // The completed circle must not end the command, which still has to ask for the cut method.
  auto* cookie = dynamic_cast<CCookieCutterCommand*>(Running());
  ASSERT_NE(cookie, nullptr);
  EXPECT_TRUE(cookie->IsBoundaryComplete());
  EXPECT_EQ(m_harness.ObjectCount(), m_count) << "the boundary stays out of the layout";
  EXPECT_TRUE(cookie->GetPrompt().startsWith(QStringLiteral("Select.cut.method")));
  m_harness.Type(QStringLiteral("U"));
  m_harness.ProcessEvents();
  EXPECT_EQ(Running(), nullptr);

  // Many objects are replaced, yet all the changes must share a single undo level, or one undo
  // could not bring the drawing back.
  EXPECT_EQ(Level(), level + 1);
  // Crossed lines and arcs live on as their outside pieces, so the live length drops by exactly
  // the inside length.
  EXPECT_NEAR(LineWorkLength(m_harness.Objects(), true), original - insideLength, 1e-9 * original)
      << "the drawing keeps the outside pieces";
  ASSERT_NE(m_clipboard.Contents(), nullptr);
  EXPECT_TRUE(m_clipboard.Contents()->hasFormat(kNativeClipboardMimeType));
  // The text form has one line for each copied object, so counting line breaks counts the pieces.
  EXPECT_EQ(m_clipboard.Contents()->text().count(QLatin1Char('\n')), expected.inside.GetSize());

  m_harness.TypeCommand(QStringLiteral("OO"));
  EXPECT_EQ(Level(), level);
  EXPECT_EQ(LiveStoredRecords(m_harness.Objects()), m_before) << "one undo restores the drawing exactly";
  // Live objects are counted by their erased flag and not by the length of the list, which may
  // still hold erased ones.
  int live = 0;
  for (const auto& object : m_harness.Objects())
    live += object->IsErased() ? 0 : 1;
  EXPECT_EQ(live, m_count) << "no piece and no boundary is left behind";
}

// Covers building a polygon by clicks, taking segments back, closing it, switching an option and
// copying, which must leave both the drawing and the undo level alone.
TEST_F(CookieCutterTest, APolygonTakesBackspaceClosesAtItsFirstPointAndCopiesWithoutChangingTheDrawing) {
  Add(GridArcsAndFills());
  const int level = Level();
  m_harness.TypeCommand(QStringLiteral("KK"));
  // No letter is typed first: clicks at the opening prompt draw a polygon. Four corners give three
  // segments, as the first click only sets the start.
  const std::vector<CFPoint> corners = {{5, 3}, {15, 3}, {15, 12}, {12, 14}};
  for (const CFPoint& p : corners) {
    m_harness.MoveTo(p);
    m_harness.Click(p);
  }
  auto* cookie = dynamic_cast<CCookieCutterCommand*>(Running());
  ASSERT_NE(cookie, nullptr);
  ASSERT_EQ(cookie->BoundaryObjects().GetSize(), 3);
  // Backspace takes the last segment back, never the first.
  for (int i = 0; i < 4; ++i)
    m_harness.PressKey(Qt::Key_Backspace);
  EXPECT_EQ(cookie->BoundaryObjects().GetSize(), 1);
  // Only the segment from (5, 3) to (15, 3) is left, so drawing goes on from (15, 3). Three more
  // clicks add three segments, and the last one, on the first point, closes the outline with four.
  m_harness.Click({15, 12});
  m_harness.Click({5, 12});
  m_harness.Click({5, 3});
  EXPECT_TRUE(cookie->IsBoundaryComplete());
  EXPECT_EQ(cookie->BoundaryObjects().GetSize(), 4);
  EXPECT_EQ(m_harness.ObjectCount(), m_count);
  // The options act at once and show on the option line.
  EXPECT_TRUE(cookie->GetOptionLine().contains(QStringLiteral("keep.[S]ource.boundary(off)")));
  // With the boundary complete, S switches this setting. At the opening prompt the same letter
  // starts picking boundary objects.
  m_harness.Type(QStringLiteral("S"));
  EXPECT_EQ(GetSettingValues()->KeepSourceBoundary, 1);
  EXPECT_TRUE(cookie->GetOptionLine().contains(QStringLiteral("keep.[S]ource.boundary(ON)")));
  m_harness.Type(QStringLiteral("S"));
  EXPECT_EQ(GetSettingValues()->KeepSourceBoundary, 0);
  m_harness.Type(QStringLiteral("C"));
  m_harness.ProcessEvents();
  EXPECT_EQ(Running(), nullptr);
  // The fixture set this to 1, so 0 can only come from the choice of C just made.
  EXPECT_EQ(GetSettingValues()->KK_Cut, 0) << "the method chosen is offered next time";
  ExpectUnchanged(level);
  ASSERT_NE(m_clipboard.Contents(), nullptr);
  // The rectangle spans 5 to 15 in x and 3 to 12 in y. It is crossed by 25 vertical and 30
  // horizontal grid lines, so 55 pieces come from the grid alone.
  EXPECT_GT(m_clipboard.Contents()->text().count(QLatin1Char('\n')), 50);
}

// Every way out tried here must leave no undo level, no added object and no offer to the
// clipboard.
TEST_F(CookieCutterTest, AFlatBoundaryAndEscapeChangeNothing) {
  Add(GridArcsAndFills());
  const int level = Level();
  // Three collinear points enclose nothing.
  m_harness.TypeCommand(QStringLiteral("KK"));
  m_harness.Click({2, 2});
  m_harness.Click({6, 2});
  m_harness.Click({9, 2});
  m_harness.SendMenuId(CommandIds::kPU);
  m_harness.Type(QStringLiteral("U"));
  m_harness.ProcessEvents();
  EXPECT_EQ(Running(), nullptr);
  // Asserted because the next line reads the last box shown, which must exist.
  ASSERT_FALSE(m_boxes.Shown().empty());
  EXPECT_EQ(m_boxes.Shown().back().text, QStringLiteral("Invalid cutting boundary."));
  ExpectUnchanged(level);
  EXPECT_EQ(m_clipboard.Offers(), 0);

  // Escape in the middle of a polygon and in the middle of a rectangle.
  m_harness.TypeCommand(QStringLiteral("KK"));
  m_harness.Click({2, 2});
  m_harness.Click({8, 2});
  m_harness.Click({8, 8});
  // One Escape ends the whole command while a polygon is being drawn. For the rectangle below, the
  // first Escape only returns to the choice of method and a second one ends the command.
  m_harness.PressEscape();
  EXPECT_EQ(Running(), nullptr);
  m_harness.TypeCommand(QStringLiteral("KK"));
  m_harness.Type(QStringLiteral("R"));
  m_harness.Click({2, 2});
  m_harness.PressEscape();
  ASSERT_NE(Running(), nullptr) << "Escape leaves the shape, not the command";
  EXPECT_TRUE(Running()->GetPrompt().startsWith(QStringLiteral("Define boundary")));
  m_harness.PressEscape();
  EXPECT_EQ(Running(), nullptr);
  ExpectUnchanged(level);
  EXPECT_EQ(m_clipboard.Offers(), 0);
}

// Answers the command's question with No and then with Yes. No must change nothing; Yes erases the
// viewport and puts its visible content on the paper, again in one undo level.
TEST_F(CookieCutterTest, AViewportIsReplacedByItsContentCutToItsBorder) {
  for (const bool yes : {false, true}) {
    SCOPED_TRACE(yes ? "Yes" : "No");
    // Both passes share one harness, so the objects of the first are removed before the second
    // sets up its own.
    m_harness.Objects().DeleteAll();
    Objects objects;
    objects.push_back(std::make_unique<CLine>(CFPoint(0, 5), CFPoint(10, 5)));
    objects.push_back(std::make_unique<CLine>(CFPoint(5, 0), CFPoint(5, 10)));
    objects.push_back(std::make_unique<CLine>(CFPoint(-5, -5), CFPoint(-3, -5)));  // not shown inside
    auto viewport = std::make_unique<CViewport>();
    // Paper 6 by 4 about (15, 12) at half scale: the model from (-1, 1) to (11, 9).
    viewport->SetBorderRect(CFPoint(12, 10), CFPoint(18, 14));
    viewport->SetScale(0.5);
    viewport->SetViewCenter(CFPoint(5, 5));
    // Collected before the viewport joins objects, so the viewport is not listed among its own
    // content.
    CDrawObjectPtrArray shown;
    for (const auto& object : objects)
      shown.Add(object.get());
    viewport->SetFixedObjects(shown);
    // Moving the unique_ptr hands over ownership without moving the viewport, so this pointer
    // stays valid for the check after the cut.
    CViewport* placed = viewport.get();
    objects.push_back(std::move(viewport));
    Add(std::move(objects));
    const int level = Level();
    m_boxes.ClearShown();
    // One answer for each box, in the order they appear: the first closes the message about the
    // click that finds nothing, the second answers whether to continue.
    m_boxes.QueueAnswers({IDOK, yes ? IDYES : IDNO});
    m_harness.TypeCommand(QStringLiteral("KK"));
    m_harness.Type(QStringLiteral("V"));
    EXPECT_TRUE(Running()->GetPrompt().startsWith(QStringLiteral("Pick inside Viewport boundary> ")));
    m_harness.Click({1, 13});  // nothing there
    ASSERT_FALSE(m_boxes.Shown().empty());
    EXPECT_EQ(m_boxes.Shown().back().text, QStringLiteral("Viewport not found - please try again"));
    ASSERT_NE(Running(), nullptr);
    // This point is on the viewport's left border, halfway between y = 10 and y = 14. The miss
    // before it left the command running, so it can simply be clicked.
    m_harness.Click({12, 12});
    m_harness.ProcessEvents();
    EXPECT_EQ(Running(), nullptr);
    ASSERT_EQ(m_boxes.Shown().size(), 2u);
    EXPECT_TRUE(m_boxes.Shown().back().text.endsWith(QStringLiteral("\n\nContinue?")));
    EXPECT_EQ(m_clipboard.Offers(), 0) << "a viewport's cut never goes to the clipboard";
    if (!yes) {
      ExpectUnchanged(level);
      continue;
    }
    EXPECT_EQ(Level(), level + 1);
    EXPECT_TRUE(placed->IsErased());
    std::vector<std::pair<CFPoint, CFPoint>> added;
    // New objects follow the ones that were there, so everything from the old count onward was
    // added by the command.
    for (int i = m_count; i < m_harness.ObjectCount(); ++i)
      added.emplace_back(m_harness.Objects().GetAt(i)->StartPoint(), m_harness.Objects().GetAt(i)->EndPoint());
    ASSERT_EQ(added.size(), 2u);
    const auto near = [](CFPoint a, CFPoint b) { return std::hypot(a.x - b.x, a.y - b.y) < 1e-9; };
    // Model points map to paper as (15, 12) plus half their offset from (5, 5). (0, 5) becomes
    // (12.5, 12) and (10, 5) becomes (17.5, 12), both within the border, so this line is kept
    // whole.
    EXPECT_TRUE(near(added[0].first, {12.5, 12}) && near(added[0].second, {17.5, 12}));
    // The vertical line would run from y = 9.5 to 14.5 on paper and is cut to the border at 10 and
    // 14. Either direction is accepted.
    EXPECT_TRUE((near(added[1].first, {15, 10}) && near(added[1].second, {15, 14})) ||
                (near(added[1].first, {15, 14}) && near(added[1].second, {15, 10})));
    m_harness.TypeCommand(QStringLiteral("OO"));
    EXPECT_EQ(LiveStoredRecords(m_harness.Objects()), m_before);
  }
}

// Objects already in the drawing serve as the boundary here, so they must be neither divided by
// their own outline nor added a second time.
TEST_F(CookieCutterTest, PickedBoundaryObjectsCutWhatLiesInsideAndAreNeitherCutNorDoubled) {
  Objects objects;
  // A closed square of four lines is the boundary; two lines cross it.
  const CFPoint c[] = {{4, 4}, {10, 4}, {10, 10}, {4, 10}};
  for (int i = 0; i < 4; ++i)
    objects.push_back(std::make_unique<CLine>(c[i], c[(i + 1) % 4]));
  objects.push_back(std::make_unique<CLine>(CFPoint(1, 7), CFPoint(13, 7)));
  objects.push_back(std::make_unique<CLine>(CFPoint(7, 1), CFPoint(7, 13)));
  Add(std::move(objects));
  // Keeps the picked square in the drawing after the cut, which the count of lines at the end
  // depends on.
  m_harness.Set(&CConfiguration::KeepSourceBoundary, 1);
  const int level = Level();
  m_harness.TypeCommand(QStringLiteral("KK"));
  m_harness.Type(QStringLiteral("S"));
  EXPECT_EQ(Running()->GetPrompt(), QStringLiteral("Select boundary objects - RET when finished"));
  // One click for each side: bottom, right, top and left. All of them avoid the places where the
  // two crossing lines meet the square, such as (7, 4), so each pick has one line under it.
  for (const CFPoint& p : {CFPoint(6, 4), CFPoint(10, 6), CFPoint(8, 10), CFPoint(4, 8)})
    m_harness.Click(p);
  m_harness.Type(QStringLiteral("\r"));
  auto* cookie = dynamic_cast<CCookieCutterCommand*>(Running());
  ASSERT_NE(cookie, nullptr);
  ASSERT_TRUE(cookie->IsBoundaryComplete());
  EXPECT_EQ(cookie->BoundaryObjects().GetSize(), 4);
  m_harness.Type(QStringLiteral("U"));
  m_harness.ProcessEvents();
  EXPECT_EQ(Running(), nullptr);
  EXPECT_EQ(Level(), level + 1);
  int lines = 0;
  double length = 0;
  for (const auto& object : m_harness.Objects()) {
    if (object->IsErased())
      continue;
    ++lines;
    length += object->GetLength();
    // Picking boundary objects must leave no highlight behind once the command has ended.
    EXPECT_FALSE(object->IsHighlighted());
  }
  // The square stays once; each crossing line leaves its two 3-long ends.
  EXPECT_EQ(lines, 4 + 4);
  // Four sides of 6 make 24. Each crossing line runs from 1 to 13 and loses the stretch from 4 to
  // 10, which leaves two ends of 3.
  EXPECT_NEAR(length, 24 + 4 * 3, 1e-9);
  ASSERT_NE(m_clipboard.Contents(), nullptr);
  EXPECT_EQ(m_clipboard.Contents()->text().count(QLatin1Char('\n')), 2) << "the two middles, no boundary";
}

// A clipboard that refuses the pieces would leave a cut without them: nothing is cut.
TEST_F(CookieCutterTest, ACutWhoseClipboardRefusesThePiecesLeavesTheDrawing) {
  Add(GridArcsAndFills());
  const int level = Level();
  m_clipboard.SetRefusing(true);
  m_harness.TypeCommand(QStringLiteral("KK"));
  m_harness.Type(QStringLiteral("C"));
  m_harness.Click(kCentre);
  m_harness.Click({kCentre.x + kRadius, kCentre.y});
  m_harness.Type(QStringLiteral("U"));
  m_harness.ProcessEvents();
  EXPECT_EQ(Running(), nullptr);
  // A single offer shows that the command did reach the clipboard, so the unchanged drawing
  // results from the refusal and not from a cut that never started.
  EXPECT_EQ(m_clipboard.Offers(), 1);
  ASSERT_FALSE(m_boxes.Shown().empty());
  EXPECT_FALSE(m_boxes.Shown().back().text.isEmpty());
  ExpectUnchanged(level);
}

// Repeats the copying for the two remaining drawn shapes. The rectangle is complete after two
// clicks and the ellipse after three.
TEST_F(CookieCutterTest, RectangleAndEllipseBoundariesCopyTheirInsideAndStayOutOfTheDrawing) {
  Add(GridArcsAndFills());
  const int level = Level();
  struct ShapeCase {
    const char* letter;
    std::vector<CFPoint> clicks;
  };
  const ShapeCase cases[] = {
      {"R", {{6, 5}, {14, 10}}},
      {"E", {{6, 7.5}, {14, 7.5}, {10, 10}}},
  };
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(c.letter);
    // Emptied for each shape, so that what the rectangle copied cannot satisfy the checks for the
    // ellipse.
    m_clipboard.Clear();
    m_harness.TypeCommand(QStringLiteral("KK"));
    m_harness.Type(QString::fromLatin1(c.letter));
    for (const CFPoint& p : c.clicks) {
      m_harness.MoveTo(p);
      m_harness.Click(p);
    }
    auto* cookie = dynamic_cast<CCookieCutterCommand*>(Running());
    ASSERT_NE(cookie, nullptr);
    ASSERT_TRUE(cookie->IsBoundaryComplete());
    EXPECT_TRUE(cookie->GetTitle().startsWith(QStringLiteral("Cookie Cutter")));
    m_harness.Type(QStringLiteral("C"));
    m_harness.ProcessEvents();
    EXPECT_EQ(Running(), nullptr);
    ASSERT_NE(m_clipboard.Contents(), nullptr);
    // A loose lower bound that serves both shapes. The rectangle alone is crossed by 20 vertical
    // and 17 horizontal grid lines.
    EXPECT_GT(m_clipboard.Contents()->text().count(QLatin1Char('\n')), 20);
  }
  // One check after both shapes is enough: Add ran only once, so any change made by either copy
  // would still show against its record.
  ExpectUnchanged(level);
}

}  // namespace cookie_cutter_command_test

namespace cookie_cutter_command_test {

// Option "L" cuts only the objects a macro listed (on displayed layers); an
// empty list says so and cuts everything as before.
TEST_F(CookieCutterTest, OptionLCutsOnlyTheMacroListedObjects) {
  // All three lines cross the circle, so an entry of cut can be false only because the line was
  // not listed or lies on the hidden layer.
  struct Case {
    const char* what;
    std::vector<int> listed;  // indices into the three lines
    std::vector<bool> cut;    // which of them are replaced by their outside pieces
    bool refused;             // "No objects pre-selected"
  };
  const Case cases[] = {
      {"first and last", {0, 2}, {true, false, false}, false},  // line 2 lies on a hidden layer
      {"an empty list", {}, {true, true, false}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramHarness& h = m_harness;
    h.Objects().DeleteAll();
    // Layer 3 carries the third line. Hiding it must protect that line in both rows, whether it is
    // listed or everything is to be cut.
    h.Document().GetLayerTable().SetDisplayed(3, false);
    Objects lines;
    lines.push_back(std::make_unique<CLine>(CFPoint(2, 6), CFPoint(18, 6)));
    lines.push_back(std::make_unique<CLine>(CFPoint(2, 8), CFPoint(18, 8)));
    lines.push_back(std::make_unique<CLine>(CFPoint(2, 9), CFPoint(18, 9), 3, 0, 0, 0));
    Add(std::move(lines));
    CDrawObjectPtrArray listed;
    // The list takes pointers to objects in the drawing, so it can be filled only after Add has
    // put them there.
    for (int index : c.listed)
      listed.Add(h.Objects().GetAt(index));
    GetMacroProcessor().SetEntityListFromArray(listed);
    // Boxes add up over the rows, so the refusal is recognised by one more than before and not by
    // a total.
    const size_t boxes = m_boxes.Shown().size();
    h.TypeCommand(QStringLiteral("KK"));
    h.Type(QStringLiteral("C"));
    h.Click(kCentre);
    h.MoveTo({kCentre.x + kRadius, kCentre.y});
    h.Click({kCentre.x + kRadius, kCentre.y});
    // L is typed between the completed boundary and the cut method, and it only narrows the
    // selection. After a refusal the command stays open and the U below still cuts.
    h.Type(QStringLiteral("L"));
    if (c.refused) {
      ASSERT_EQ(m_boxes.Shown().size(), boxes + 1);
      EXPECT_EQ(m_boxes.Shown().back().text, QStringLiteral("No objects pre-selected"));
    } else {
      // The highlight shows the selection before anything is cut: of the two listed lines, just
      // the one on a displayed layer is marked.
      EXPECT_TRUE(h.Objects().GetAt(0)->IsHighlighted());
      EXPECT_FALSE(h.Objects().GetAt(1)->IsHighlighted());
      EXPECT_FALSE(h.Objects().GetAt(2)->IsHighlighted()) << "hidden layer";
    }
    h.Type(QStringLiteral("U"));
    h.ProcessEvents();
    EXPECT_EQ(Running(), nullptr);
    // Pieces are added behind the originals, so indices 0 to 2 still mean the three lines and
    // their erased flags tell which ones were replaced.
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(h.Objects().GetAt(i)->IsErased(), c.cut[size_t(i)]) << i;
      EXPECT_FALSE(h.Objects().GetAt(i)->IsHighlighted()) << i;
    }
    // The list refers to objects that the next row deletes, so it is cleared first. The layer is
    // shown again so that the hidden state does not outlast the row.
    GetMacroProcessor().ClearEntityLists();
    h.Document().GetLayerTable().SetDisplayed(3, true);
  }
}

}  // namespace cookie_cutter_command_test
