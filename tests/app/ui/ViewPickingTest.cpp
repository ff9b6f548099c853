// Picking in the drawing view: the nearest entity at a click with its layer,
// type, selection-filter and tie rules; the grid's answer against the walk
// over the whole layout; the single pick that toggles the highlight; the
// record of boxed entities.
#include "app/DrawingTransaction.h"
#include "app/ui/PickCandidates.h"
#include "config/Palette.h"
#include "entities/CCircle.h"
#include "entities/CLayerTable.h"
#include "entities/CLine.h"
#include "entities/DrawObjectTestSupport.h"
#include "platform/MessageBoxService.h"
#include "ViewTestSupport.h"
#include "util/CommandIds.h"
#include "util/EntityTypeCodes.h"

#include <map>
#include <random>
#include <stdexcept>
#include <string>

namespace view_picking {

// The fixture's constructor locks layer 2 and hides layer 3. The random drawing further down
// spreads its lines over layers 0 to 4, so it meets both states without naming these constants.
constexpr int kLockedLayer = 2;
constexpr int kHiddenLayer = 3;

// Each test starts with a known configuration and layer state. The members are initialized before
// the constructor body runs, so each Saver is built while its field still holds the value from
// before the body's writes.
class ViewPickingTest : public ViewTest {
protected:
  ViewPickingTest() {
    CConfiguration& c = *GetConfiguration();
    c.AllLayerEdit = 1;
    c.SnapNonEditLayer = 0;
    c.BackwardRedraw = 0;
    // The filter at its factory values: every property "any".
    const SelectionFilterValues any;
    // Mode, colour and the other criteria are all reset together, because a single criterion left
    // from elsewhere could make a filtered pick refuse an entity that a case expects.
    c.FilterMode = any.Mode;
    c.FilterEntity = any.Entity;
    c.FilterColor = any.Color;
    c.FilterLayer = any.Layer;
    c.FilterType = any.Type;
    c.FilterWidth = any.Width;
    c.FilterSize = any.Size;
    c.Highlight = 1;
    c.HighlightColor = RGB(255, 0, 255);
    m_doc.GetLayerTable().SetLocked(kLockedLayer, true);
    m_doc.GetLayerTable().SetDisplayed(kHiddenLayer, false);
  }

  // The object's ownership goes to the transaction; the raw pointer it hands back identifies the
  // entity in later comparisons. Every call commits a transaction of its own.
  CDrawObject* Add(std::unique_ptr<CDrawObject> object) {
    DrawingTransaction add(m_doc, kUndoAdd);
    CDrawObject* added = add.Add(std::move(object));
    add.Commit();
    return added;
  }
  void Erase(CDrawObject* object) {
    DrawingTransaction erase(m_doc, kUndoErase);
    erase.Erase(object);
    erase.Commit();
  }

  // Must stay declared ahead of the Savers: members are initialized in declaration order, and each
  // Saver takes the address of a field through this reference.
  CConfiguration& m_conf = *GetConfiguration();
  CTemp::Saver<int> m_allLayerEdit{&m_conf.AllLayerEdit};
  CTemp::Saver<int> m_snapNonEdit{&m_conf.SnapNonEditLayer};
  CTemp::Saver<int> m_backward{&m_conf.BackwardRedraw};
  CTemp::Saver<int> m_filterMode{&m_conf.FilterMode};
  CTemp::Saver<int> m_filterColor{&m_conf.FilterColor};
  CTemp::Saver<int> m_filterEntity{&m_conf.FilterEntity};
  CTemp::Saver<int> m_filterLayer{&m_conf.FilterLayer};
  CTemp::Saver<int> m_filterType{&m_conf.FilterType};
  CTemp::Saver<int> m_filterWidth{&m_conf.FilterWidth};
  CTemp::Saver<double> m_filterSize{&m_conf.FilterSize};
  CTemp::Saver<int> m_highlight{&m_conf.Highlight};
  CTemp::Saver<COLORREF> m_highlightColor{&m_conf.HighlightColor};
};

// An entity of a case: a horizontal line from x 0 to 20 (or a circle that
// touches that line's place from above), offset from the click by y pick
// tolerances and shift world units.
struct CaseEntity {
  const char* name;
  double y;
  int layer = 0;
  int colorIndex = 0;
  // Added after y has been scaled by the tolerance, so a case can set a gap much finer than a
  // tolerance step. With y 0.3 and shift -0.0002 the line lies at 0.3 * t - 0.0002, just nearer to
  // the click at height 0.
  double shift = 0.0;
  bool circle = false;
  // The entity is added first and then erased in a second transaction, so the pick has to notice
  // the removal and not merely an entity that never was there.
  bool erased = false;
};

struct PickCase {
  const char* title;
  std::vector<CaseEntity> entities;
  const char* expected;  // "" for none
  bool snapping = false;
  // Passed to FindObject as the request to apply the filter. It is separate from filterColor,
  // which arms the filter in the configuration, so a case can have an armed filter that the pick
  // does not ask for.
  bool filtered = false;
  std::vector<int> types{};
  int backwardRedraw = 0;
  int snapNonEditLayer = 0;
  int filterColor = -1;  // armed when not -1
};

// Runs one table twice, by full scan and by grid, so both ways of searching must obey the same
// rules and not merely agree with each other.
TEST_F(ViewPickingTest, FindsTheNearestEntityUnderItsRules) {
  // The two cases with a shift bracket the margin by which an entity met later must be closer to
  // win: 0.00005 is too little, 0.0002 is enough. A change to that margin has to stay between them
  // or these cases fail.
  const std::vector<PickCase> cases = {
      {"the nearest of three", {{"a", 0.5}, {"b", -0.2}, {"c", 0.8}}, "b"},
      {"nothing within the tolerance", {{"a", 1.05}, {"b", -1.2}}, ""},
      {"overlapping: the newer is met first", {{"a", 0.3}, {"b", 0.3}}, "b"},
      {"overlapping, drawn backwards: the older", {{"a", 0.3}, {"b", 0.3}}, "a", false, false, {}, 1},
      {"an older one closer by 0.00005 does not win", {{"a", 0.3, 0, 0, -0.00005}, {"b", 0.3}}, "b"},
      {"an older one closer by 0.0002 wins", {{"a", 0.3, 0, 0, -0.0002}, {"b", 0.3}}, "a"},
      {"a locked layer is passed over", {{"a", 0.5}, {"b", 0.1, kLockedLayer}}, "a"},
      {"a locked layer is passed over by a snap", {{"a", 0.5}, {"b", 0.1, kLockedLayer}}, "a", true},
      {"a locked layer snaps where other layers snap",
       {{"a", 0.5}, {"b", 0.1, kLockedLayer}},
       "b",
       true,
       false,
       {},
       0,
       1},
      {"a hidden layer is passed over", {{"a", 0.5}, {"b", 0.1, kHiddenLayer}}, "a"},
      {"a hidden layer is passed over by a snap",
       {{"a", 0.5}, {"b", 0.1, kHiddenLayer}},
       "a",
       true,
       false,
       {},
       0,
       1},
      {"an erased entity is passed over", {{"a", 0.5}, {"b", 0.1, 0, 0, 0.0, false, true}}, "a"},
      {"the filter passes over other colours",
       {{"a", 0.5, 0, 5}, {"b", 0.1, 0, 1}},
       "a",
       false,
       true,
       {},
       0,
       0,
       5},
      {"the filter counts only when asked",
       {{"a", 0.5, 0, 5}, {"b", 0.1, 0, 1}},
       "b",
       false,
       false,
       {},
       0,
       0,
       5},
      {"a filter that takes none: nothing", {{"a", 0.5, 0, 1}}, "", false, true, {}, 0, 0, 5},
      {"the type list", {{"a", 0.1}, {"c", 0.6, 0, 0, 0.0, true}}, "c", false, false, {EntityType::kCircle}},
      {"an empty type list takes all", {{"a", 0.1}, {"c", 0.6, 0, 0, 0.0, true}}, "a"},
  };
  ShowView();
  m_view->SetWorldWindow(CFRect(-10, -15, 30, 15));
  const double t = m_view->GetPickTolerance();
  // Keeps the ordinary cases away from the tie margin. The closest rivals that are not meant to
  // tie differ by 0.3 tolerances, as 0.5 and 0.2 do, which is more than 0.003 here and well above
  // 0.0002.
  ASSERT_GT(t, 0.01);
  const CFPoint click(10, 0);
  for (const bool fullScan : {false, true}) {
    for (const PickCase& c : cases) {
      SCOPED_TRACE(std::string(c.title) + (fullScan ? " (full scan)" : " (grid)"));
      // Empties the drawing, since an entity left from the previous case could be nearer than the
      // ones this case adds.
      DrawingTransaction clear(m_doc, kUndoErase);
      clear.RemoveFrom(0);
      clear.Commit();
      // These settings are written for every case, also when they hold the default, so that
      // nothing carries over from the case before.
      m_conf.BackwardRedraw = c.backwardRedraw;
      m_conf.SnapNonEditLayer = c.snapNonEditLayer;
      m_conf.FilterMode = c.filterColor != -1 ? 1 : 0;
      m_conf.FilterColor = c.filterColor;
      std::map<const CDrawObject*, std::string> names;
      for (const CaseEntity& e : c.entities) {
        const double y = e.y * t + e.shift;
        const COLORREF color = ColorIndexToRGB(e.colorIndex);
        std::unique_ptr<CDrawObject> object;
        // The circle's centre is 1 above y and its lowest point is (10, y), straight above the
        // click at (10, 0). Its distance is therefore y, as a line's would be.
        if (e.circle)
          object = std::make_unique<CCircle>(CFPoint(10, y + 1.0), CFPoint(10, y), e.layer, color, 0, 0);
        else
          object = std::make_unique<CLine>(CFPoint(0, y), CFPoint(20, y), e.layer, color, 0, 0);
        CDrawObject* added = Add(std::move(object));
        names[added] = e.name;
        if (e.erased)
          Erase(added);
      }
      m_view->SetPickByFullScan(fullScan);
      CDrawObject* found = m_view->FindObject(click, c.types, c.snapping, c.filtered);
      // A pick that finds nothing is turned into an empty string, which is how the table writes
      // "none".
      EXPECT_EQ(found ? names[found] : std::string(), std::string(c.expected));
    }
  }
}

// Compares the two searches on a random drawing, then again after each kind of change. The seeds
// are fixed, so a failure can be repeated.
TEST_F(ViewPickingTest, TheGridAnswersAsTheWalkOverTheWholeLayout) {
  ShowView();
  m_view->SetWorldWindow(CFRect(0, 0, 100, 75));
  std::mt19937 random(20);
  std::uniform_real_distribution<double> at(0.0, 100.0);
  std::uniform_real_distribution<double> step(-3.0, 3.0);
  std::uniform_int_distribution<int> layer(0, 4);
  // The filter is later set to colour 2, so about a third of the lines pass it and filtered picks
  // have both entities to take and entities to skip.
  std::uniform_int_distribution<int> color(1, 3);
  std::vector<CDrawObject*> added;
  {
    DrawingTransaction add(m_doc, kUndoAdd);
    for (int i = 0; i < 3000; ++i) {
      const CFPoint a(at(random), at(random));
      // Every 50th line, 60 of the 3000, joins two random points and may cross much of the
      // drawing; the others reach at most 3 units along each axis. The grid thus has to handle
      // long entities among short ones.
      const CFPoint b =
          i % 50 == 0 ? CFPoint(at(random), at(random)) : a + CFPoint(step(random), step(random));
      added.push_back(
          add.Add(std::make_unique<CLine>(a, b, layer(random), ColorIndexToRGB(color(random)), 0, 0)));
    }
    add.Commit();
  }
  const auto expectSame = [&](const char* step) {
    SCOPED_TRACE(step);
    // Seeded anew on each call, so every stage is probed with the same sequence of clicks.
    std::mt19937 clicks(7);
    for (int i = 0; i < 400; ++i) {
      const CFPoint p(at(clicks), at(clicks));
      // The divisors 2, 3 and 5 share no factor, so the flags meet in every combination within 30
      // clicks. Click 6 snaps with an armed filter that is asked for; click 3 asks for a filter
      // that is not armed.
      const bool snapping = i % 2 == 0;
      const bool filtered = i % 3 == 0;
      m_conf.FilterMode = i % 5 < 2 ? 1 : 0;
      m_conf.FilterColor = 2;
      m_view->SetPickByFullScan(true);
      CDrawObject* walked = m_view->FindObject(p, {}, snapping, filtered);
      m_view->SetPickByFullScan(false);
      CDrawObject* gridded = m_view->FindObject(p, {}, snapping, filtered);
      // Pointers are compared, so ties must be settled alike and two empty answers also agree. A
      // failed ASSERT leaves only this lambda; the stages after it still run.
      ASSERT_EQ(walked, gridded) << "at " << p.x << "," << p.y;
    }
  };
  expectSame("as drawn");
  for (size_t i = 0; i < added.size(); i += 7)
    Erase(added[i]);
  Add(std::make_unique<CLine>(CFPoint(40, 40), CFPoint(60, 60), 0, 0, 0, 0));
  expectSame("after erasing and adding");
  // Undo changes the layout by another path than a fresh add or erase, and the grid's answers must
  // follow that as well.
  m_doc.UndoLastLevel(false);
  m_doc.UndoLastLevel(false);
  expectSame("after undoing both");
}

TEST_F(ViewPickingTest, ASinglePickTogglesTheHighlightAndLeavesThePictureAsItWas) {
  ShowView();
  m_view->SetWorldWindow(CFRect(-10, -15, 30, 15));
  CDrawObject* red = Add(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(20, 0), 0, ColorIndexToRGB(1), 0, 0));
  CDrawObject* other =
      Add(std::make_unique<CLine>(CFPoint(0, 5), CFPoint(20, 5), 0, ColorIndexToRGB(2), 0, 0));
  m_view->PaintNow();
  // A copy is needed because the later toggles draw into the backing image itself.
  const QImage before = m_view->GetBackingImage().copy();
  // The click is 0.05 above the red line and 4.95 below the other one, so only red is in reach.
  const CFPoint click(10, 0.05);

  EXPECT_EQ(m_view->PickToggle(click, 0), red);
  EXPECT_TRUE(red->IsHighlighted());
  EXPECT_TRUE(m_view->AnyObjectHighlighted());
  EXPECT_EQ(Pixel(CFPoint(10, 0)), Rgb(m_conf.HighlightColor));
  EXPECT_EQ(m_view->PickToggle(click, 0), red);
  EXPECT_FALSE(red->IsHighlighted());
  // The whole image is compared, so the second toggle must restore every pixel the highlight
  // touched, not just the one sampled above.
  EXPECT_TRUE(m_view->GetBackingImage() == before);

  // A filter that refuses the entity: no pick, no highlight.
  m_conf.FilterMode = 1;
  // Red has colour index 1 and the other line index 2. The same click that picked red before is
  // now refused, while a click near the other line still works.
  m_conf.FilterColor = 2;
  EXPECT_EQ(m_view->PickToggle(click, 0), nullptr);
  EXPECT_FALSE(red->IsHighlighted());
  EXPECT_EQ(m_view->PickToggle(CFPoint(10, 5.05), 0), other);
  EXPECT_TRUE(other->IsHighlighted());
}

TEST_F(ViewPickingTest, AFilteredWindowTakesWhatTheFilterAccepts) {
  ShowView();
  m_view->SetWorldWindow(CFRect(-10, -15, 30, 15));
  CDrawObject* red = Add(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(5, 0), 0, ColorIndexToRGB(1), 0, 0));
  CDrawObject* yellow =
      Add(std::make_unique<CLine>(CFPoint(0, 2), CFPoint(5, 2), 0, ColorIndexToRGB(2), 0, 0));
  m_conf.FilterMode = 1;
  m_conf.FilterColor = 2;
  CVantroView::SelectWindowRecord record;
  // Both lines lie wholly inside this rectangle, at heights 0 and 2, so only the filter can tell
  // them apart and the count must be 1.
  record.rect = CFRect(-1, -1, 6, 3);
  EXPECT_EQ(m_view->SelectWindowFiltered(record), 1);
  EXPECT_FALSE(red->IsHighlighted());
  EXPECT_TRUE(yellow->IsHighlighted());
}

TEST_F(ViewPickingTest, ACommandsKindsLimitItsSinglePick) {
  ShowView();
  m_view->SetWorldWindow(CFRect(-10, -15, 30, 15));
  Add(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(20, 0), 0, 0, 0, 0));
  // Hatch change takes hatches only; explode only what explodes (a line does not).
  EXPECT_EQ(m_view->PickToggle(CFPoint(10, 0), CommandIds::kHG), nullptr);
  EXPECT_EQ(m_view->PickToggle(CFPoint(10, 0), CommandIds::kEX), nullptr);
  // The same click succeeds for this command, which shows that the two refusals above came from
  // the commands' kinds and not from missing the line.
  EXPECT_NE(m_view->PickToggle(CFPoint(10, 0), CommandIds::kOT), nullptr);
}

// A stand-in for a boxed entity: its box is that of its two corners, its
// strokes the diagonal between them; it draws nothing.
template <int TypeCode>
class BoxedStandIn : public CodedObject<TypeCode> {
public:
  void DrawIt(CWorldDC* /*dc*/, const CFTransform& /*t*/, int /*drawOption*/, int /*markOption*/) override {}
};

// The order of the corners matters to callers: the first becomes the first vertex, and the
// candidates test expects that point back as the position of the best box.
template <int TypeCode>
std::unique_ptr<CDrawObject> Boxed(CFPoint a, CFPoint b) {
  auto object = std::make_unique<BoxedStandIn<TypeCode>>();
  object->AddVertex(a);
  object->AddVertex(b);
  return object;
}

// Exercises the record directly, without a view, which is why it installs a drawing context of its
// own before it creates any object.
TEST(PickCandidates, KeepsTheSmallestBoxOfTheFirstKind) {
  TestDrawObjectContext context;
  ScopedDrawObjectContext scope(context);
  const auto big = Boxed<EntityType::kTextLine>(CFPoint(0, 0), CFPoint(20, 20));
  const auto small = Boxed<EntityType::kTextLine>(CFPoint(10, 0), CFPoint(16, 8));
  const auto image = Boxed<EntityType::kRasterImage>(CFPoint(14, 1), CFPoint(15, 2));
  const auto component = Boxed<EntityType::kComponentPlacement>(CFPoint(0, 0), CFPoint(30, 30));
  const auto line = Boxed<EntityType::kLine>(CFPoint(-5, 0.2), CFPoint(5, 0.2));
  // This point is in all the boxes but the line's. Their areas are 400 for big, 48 for small, 1
  // for the image and 900 for the component, so choosing by size alone would give the image.
  const CFPoint inside(15, 2);
  CFPoint at;

  PickCandidates bigFirst(0.1);
  EXPECT_EQ(bigFirst.Best(at), nullptr);
  EXPECT_EQ(bigFirst.Consider(big.get(), inside), 1);
  EXPECT_EQ(bigFirst.Consider(small.get(), inside), 1);
  // The smaller box displaced the big one in the same slot, which counts as one replacement. In
  // the reverse order below, the big box arrives second and displaces nothing.
  EXPECT_EQ(bigFirst.m_replacements, 1);
  EXPECT_EQ(bigFirst.Best(at), small.get());
  EXPECT_EQ(at, CFPoint(10, 0));
  // A text line's slot comes before an image's, a component's before both.
  EXPECT_EQ(bigFirst.Consider(image.get(), inside), 1);
  EXPECT_EQ(bigFirst.Best(at), small.get());
  EXPECT_EQ(bigFirst.Consider(component.get(), inside), 1);
  EXPECT_EQ(bigFirst.Best(at), component.get());

  PickCandidates smallFirst(0.1);
  smallFirst.Consider(small.get(), inside);
  smallFirst.Consider(big.get(), inside);
  EXPECT_EQ(smallFirst.m_replacements, 0);
  EXPECT_EQ(smallFirst.Best(at), small.get());

  // A line has no slot: it only answers whether the point is in its box
  // grown by 0.02.
  PickCandidates lines(0.1);
  // The line's box is flat at height 0.2, so growing it by 0.02 puts its upper edge at 0.22: 0.21
  // is inside and 0.23 is outside.
  EXPECT_EQ(lines.Consider(line.get(), CFPoint(0, 0.21)), 1);
  EXPECT_EQ(lines.Consider(line.get(), CFPoint(0, 0.23)), 0);
  EXPECT_EQ(lines.Best(at), nullptr);

  PickCandidates blocked(0.1);
  // With this set, even a box that holds the point is answered with 0 and leaves no candidate
  // behind.
  blocked.m_blocked = 1.0;
  EXPECT_EQ(blocked.Consider(small.get(), inside), 0);
  EXPECT_EQ(blocked.Best(at), nullptr);
}

TEST_F(ViewPickingTest, WithNoStrokeNearAPickInsideBoxesTakesTheSmallest) {
  m_conf.Tolerance = 0.05;
  ShowView();
  m_view->SetWorldWindow(CFRect(-10, -15, 30, 15));
  // Makes sure that no diagonal counts as a near stroke. From (15, 2) the small box's diagonal is
  // 2.8 away and the other two about 9.2, so only the boxes can give an answer.
  ASSERT_LT(m_view->GetPickTolerance(), 1.0);
  Add(Boxed<EntityType::kTextLine>(CFPoint(0, 0), CFPoint(20, 20)));
  // Added between the two larger boxes, so neither the first nor the last entity met is the right
  // answer.
  CDrawObject* small = Add(Boxed<EntityType::kTextLine>(CFPoint(10, 0), CFPoint(16, 8)));
  Add(Boxed<EntityType::kTextLine>(CFPoint(-5, -5), CFPoint(25, 25)));
  EXPECT_EQ(m_view->FindAnyObject(CFPoint(15, 2)), small);
  // A stroke within the tolerance wins over any box.
  CDrawObject* line = Add(std::make_unique<CLine>(CFPoint(14, 2.1), CFPoint(16, 2.1), 0, 0, 0, 0));
  EXPECT_EQ(m_view->FindAnyObject(CFPoint(15, 2)), line);
}

// Its distance cannot be measured.
class UnmeasurableLine : public BoxedStandIn<EntityType::kLine> {
public:
  // Throws in the middle of a search, where the view asks an entity for its distance.
  double DistanceToPoint(const CFPoint& /*p*/, CFPoint& /*nearest*/) const override {
    throw std::runtime_error("no distance");
  }
};

// A sound line runs exactly through the click, yet the pick must return nothing: one entity's
// failure ends the whole pick, with a single message and no exception reaching the caller.
TEST_F(ViewPickingTest, AFailedPickTellsTheUserAndFindsNothing) {
  tv::ScriptedMessageBoxService boxes;
  tv::MessageBoxServiceScope boxScope{boxes};
  ShowView();
  m_view->SetWorldWindow(CFRect(-10, -15, 30, 15));
  Add(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(20, 0), 0, 0, 0, 0));
  auto broken = std::make_unique<UnmeasurableLine>();
  broken->AddVertex(CFPoint(0, 0.1));
  broken->AddVertex(CFPoint(20, 0.1));
  Add(std::move(broken));
  EXPECT_EQ(m_view->FindAnyObject(CFPoint(10, 0)), nullptr);
  // An ASSERT and not an EXPECT, because the next line reads the first box and must not run when
  // there is none.
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].text, QStringLiteral("Error finding object"));
}

}  // namespace view_picking
