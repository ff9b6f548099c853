// Window, crossing, polygon and fence selection on a mixed drawing, the
// layer rules, the drag box, the viewport mapping and the current selection.
#include "ViewTestSupport.h"

#include "app/DrawingTransaction.h"
#include "app/ui/ViewSelectionIndex.h"
#include "entities/CArc.h"
#include "entities/CBezier.h"
#include "entities/CCircle.h"
#include "entities/CComplexCurve.h"
#include "entities/CEllipse.h"
#include "entities/CLayerTable.h"
#include "entities/CLine.h"
#include "entities/CPointObject.h"
#include "entities/DrawObjectArray.h"
#include "geometry/CFTransform.h"
#include "support/DocumentTestAccess.h"

#include <cmath>
#include <map>
#include <random>
#include <set>
#include <string>

namespace {

// One row of the window table. The rectangle is kept exactly as drawn, so left may exceed right or
// bottom exceed top, and that direction is part of what a row tests. The names are a set, so order
// is checked apart from them.
struct SelectionCase {
  const char* what;
  CFRect rect;  // left, bottom, right, top as the user drew them
  int mode;
  std::set<std::string> expected;
};

}  // namespace

// Puts a handful of named objects into the document so that the tests can state results as names.
// The excluded objects lie where they would be hit by geometry alone, so their absence from a
// result shows that the erased, lock or display rule worked.
class ViewSelectionTest : public ViewTest {
protected:
  void SetUp() override {
    // With editing on all layers allowed, the locked line on layer 2 is left out because of its
    // lock, not because layer 2 isn't the current layer.
    GetConfiguration()->AllLayerEdit = 1;
    GetConfiguration()->Highlight = 1;
    GetConfiguration()->HighlightColor = RGB(255, 0, 255);
    Add("short", std::make_unique<CLine>(CFPoint(1.0, 1.0), CFPoint(3.0, 2.0), 0, kBlack, 0, 0));
    Add("long", std::make_unique<CLine>(CFPoint(2.0, 5.0), CFPoint(30.0, 5.0), 0, kBlack, 0, 0));
    Add("circle", std::make_unique<CCircle>(CFPoint(10.0, 10.0), CFPoint(12.0, 10.0), 0, kBlack, 0, 0));
    Add("arc", std::make_unique<CArc>(CFPoint(20.0, 10.0), CFPoint(22.0, 12.0), CFPoint(24.0, 10.0), 0,
                                      kBlack, 0, 0));
    Add("point", std::make_unique<CPointObject>(CFPoint(5.0, 15.0), 0, kBlack, 0));
    // Lies within the 0 to 13 windows used below, so only the erased mark keeps it out. The mark
    // is set through the pointer that Add returns, after the document has taken the object.
    Add("erased", std::make_unique<CLine>(CFPoint(1.0, 1.5), CFPoint(2.0, 1.5), 0, kBlack, 0, 0))
        ->MarkErased(3);
    Add("locked", std::make_unique<CLine>(CFPoint(1.0, 2.5), CFPoint(2.5, 2.5), 2, kBlack, 0, 0));
    Add("hidden", std::make_unique<CLine>(CFPoint(1.5, 1.0), CFPoint(2.5, 1.0), 3, kBlack, 0, 0));
    m_doc.GetLayerTable().SetLocked(2, true);
    m_doc.GetLayerTable().SetDisplayed(3, false);
    // The objects went straight into the array through the test access, so the extents are
    // declared stale before the view is shown.
    m_doc.InvalidateExtents();
    ShowView();
  }

  // The raw pointer is taken before the move, since the unique_ptr gives up the object on the way
  // into the document. The document owns it from then on, and the map and the caller only hold its
  // address.
  CDrawObject* Add(const std::string& name, std::unique_ptr<CDrawObject> object) {
    CDrawObject* added = object.get();
    m_names[added] = name;
    DocumentTestAccess::Objects(m_doc).Add(std::move(object));
    return added;
  }

  // Turns a result into names for comparison. An object that Add never registered gets an empty
  // name from the map lookup, which no expected set contains, so it shows up as a mismatch. A
  // repeated object collapses in the set.
  std::set<std::string> Names(const CDrawObjectPtrArray& objects) {
    std::set<std::string> out;
    for (CDrawObject* object : objects)
      out.insert(m_names[object]);
    return out;
  }

  // Finds an object's place by comparing addresses along the array, and gives -1 when it isn't
  // there.
  qsizetype Position(const CDrawObject* object) {
    const CDrawObjectArray& array = m_doc.GetObjects();
    for (qsizetype i = 0; i < array.GetSize(); ++i) {
      if (array.GetAt(i) == object)
        return i;
    }
    return -1;
  }

  std::map<CDrawObject*, std::string> m_names;

private:
  // As members these are constructed with the fixture, before SetUp runs, so they meet the
  // settings before the test values are written. Creating them at the end of SetUp would be too
  // late.
  CTemp::Saver<int> m_allLayerEdit{&GetConfiguration()->AllLayerEdit};
  CTemp::Saver<int> m_highlight{&GetConfiguration()->Highlight};
  CTemp::Saver<COLORREF> m_highlightColor{&GetConfiguration()->HighlightColor};
};

TEST_F(ViewSelectionTest, WindowAndCrossingSelectTheExpectedObjects) {
  const SelectionCase cases[] = {
      {"window around the short line and the circle", CFRect(0.0, 0.0, 13.0, 13.0), 1, {"short", "circle"}},
      {"crossing mode takes the long line it cuts",
       CFRect(0.0, 0.0, 13.0, 13.0),
       0,
       {"short", "circle", "long"}},
      {"drawn from right to left a window crosses",
       CFRect(13.0, 0.0, 0.0, 13.0),
       1,
       {"short", "circle", "long"}},
      {"drawn downwards it stays a window", CFRect(0.0, 13.0, 13.0, 0.0), 1, {"short", "circle"}},
      {"window inside the circle takes nothing", CFRect(9.0, 9.0, 11.0, 11.0), 1, {}},
      {"crossing through the arc and the long line", CFRect(21.0, 4.0, 23.0, 13.0), 0, {"arc", "long"}},
      {"window around the point", CFRect(4.0, 14.0, 6.0, 16.0), 1, {"point"}},
      {"everything", CFRect(-1.0, -1.0, 40.0, 40.0), 1, {"short", "long", "circle", "arc", "point"}},
  };
  // The long line shows the difference between the modes: it runs from x = 2 to 30, so a window
  // from 0 to 13 holds one end but not the other. Mode 1 leaves it out and mode 0 takes it. The
  // strict order check below also fails on an object reported twice, as its two positions would be
  // equal.
  for (const SelectionCase& c : cases) {
    CDrawObjectPtrArray found;
    m_view->SelectWindowEx(found, c.rect, 0, c.mode);
    EXPECT_EQ(Names(found), c.expected) << c.what;
    // In array order.
    for (qsizetype i = 1; i < found.GetSize(); ++i)
      EXPECT_LT(Position(found[i - 1]), Position(found[i])) << c.what;
  }
  // Stops the test here on null, because the next line dereferences the index.
  ASSERT_NE(m_view->GetSelectionIndex(), nullptr);
  EXPECT_EQ(m_view->GetSelectionIndex()->GetBuildCount(), 1) << "one grid serves every window";
}

TEST_F(ViewSelectionTest, ObjectsAddedLaterAreFoundWithoutRebuildingTheGrid) {
  CDrawObjectPtrArray found;
  // This empty search comes first so that the grid exists before the new line is added. Otherwise
  // the grid would be built with the line already in it, and the count would prove nothing.
  m_view->SelectWindowEx(found, CFRect(50.0, 50.0, 60.0, 60.0), 0, 1);
  EXPECT_TRUE(found.IsEmpty());
  Add("late", std::make_unique<CLine>(CFPoint(51.0, 51.0), CFPoint(52.0, 53.0), 0, kBlack, 0, 0));
  m_view->SelectWindowEx(found, CFRect(50.0, 50.0, 60.0, 60.0), 0, 1);
  EXPECT_EQ(Names(found), std::set<std::string>{"late"});
  EXPECT_EQ(m_view->GetSelectionIndex()->GetBuildCount(), 1);
  // Taken out of the middle: the places moved, the grid is built again.
  DocumentTestAccess::Objects(m_doc).DeleteAt(0);
  found = CDrawObjectPtrArray();
  m_view->SelectWindowEx(found, CFRect(0.0, 0.0, 13.0, 13.0), 0, 1);
  // The short line was added first in SetUp and so stood at place 0. With it gone, the circle is
  // the only object wholly in the window.
  EXPECT_EQ(Names(found), std::set<std::string>{"circle"});
  EXPECT_EQ(m_view->GetSelectionIndex()->GetBuildCount(), 2);
}

TEST_F(ViewSelectionTest, FilteredWindowHighlightsAndDrawsTheFoundObjects) {
  // A deep copy, so that later drawing into the backing image can't change the picture it is
  // compared with.
  const QImage before = m_view->GetBackingImage().copy();
  EXPECT_EQ(m_view->SelectWindowFiltered({CFRect(0.0, 0.0, 13.0, 13.0), 1, 1, 0}), 2);
  CDrawObjectPtrArray selected;
  m_view->GetSelectedObjects(selected, false);
  EXPECT_EQ(Names(selected), (std::set<std::string>{"short", "circle"}));
  // The circle has its centre at (10, 10) and radius 2, so (10, 12) is the top of its outline,
  // where the highlight colour must replace black.
  EXPECT_EQ(Pixel({10.0, 12.0}), Rgb(GetConfiguration()->HighlightColor));
  EXPECT_NE(m_view->GetBackingImage(), before);
  // A second window with value 0 takes them out again.
  EXPECT_EQ(m_view->SelectWindowFiltered({CFRect(0.0, 0.0, 13.0, 13.0), 1, 0, 0}), 2);
  selected = CDrawObjectPtrArray();
  m_view->GetSelectedObjects(selected, true);
  EXPECT_TRUE(selected.IsEmpty());
}

TEST_F(ViewSelectionTest, ViewportEditMapsTheWindowOnce) {
  // Paper is the model moved 100 to the right: the window drawn on paper
  // must land on the model's objects, which a second mapping would miss.
  CFTransform toModel;
  toModel.TranslateXY(-100.0, 0.0);
  m_view->SetViewportEditTransform(&toModel);
  // The transform takes x from 100..113 to 0..13, where the short line and the circle lie. Mapping
  // twice would give -100..-87, where there is nothing.
  EXPECT_EQ(m_view->SelectWindowFiltered({CFRect(100.0, 0.0, 113.0, 13.0), 1, 1, 0}), 2);
  m_view->SetViewportEditTransform(nullptr);
  CDrawObjectPtrArray found;
  // The same rectangle without the transform finds nothing, which shows that the two hits above
  // came from the mapping.
  m_view->SelectWindowEx(found, CFRect(100.0, 0.0, 113.0, 13.0), 0, 1);
  EXPECT_TRUE(found.IsEmpty());
}

TEST_F(ViewSelectionTest, PolygonFenceAndInsideSelection) {
  // A triangle around the short line; its slanted side cuts the long line.
  const std::vector<CFPoint> triangle{{0.0, 0.0}, {8.0, 0.0}, {0.0, 8.0}};
  // The slanted side is x + y = 8. The short line ends at (3, 2), sum 5, and is wholly inside. The
  // long line starts inside at (2, 5), sum 7, but leaves at x = 3, so it counts only when the
  // third argument is false, as in the next call.
  EXPECT_EQ(m_view->SelectByPolygon(triangle, 1, true, 1, 0), 1);
  CDrawObjectPtrArray selected;
  m_view->GetSelectedObjects(selected, false);
  EXPECT_EQ(Names(selected), std::set<std::string>{"short"});
  // Clears the selection so that the next result holds only what the next call took.
  m_view->UnhighlightAll(false);

  EXPECT_EQ(m_view->SelectByPolygon(triangle, 1, false, 1, 0), 2);
  selected = CDrawObjectPtrArray();
  m_view->GetSelectedObjects(selected, false);
  EXPECT_EQ(Names(selected), (std::set<std::string>{"short", "long"}));
  m_view->UnhighlightAll(false);

  // A fence is an open line: only what it cuts.
  const std::vector<CFPoint> fence{{9.0, 0.0}, {9.0, 20.0}};
  // The fence at x = 9 cuts the long line at (9, 5) and passes through the circle, which spans x =
  // 8 to 12. The short line ends at x = 3 and isn't touched.
  EXPECT_EQ(m_view->SelectByPolygon(fence, 0, false, 1, 0), 2);
  selected = CDrawObjectPtrArray();
  m_view->GetSelectedObjects(selected, false);
  EXPECT_EQ(Names(selected), (std::set<std::string>{"long", "circle"}));
}

TEST_F(ViewSelectionTest, PolygonIntoAnArrayKeepsItsContentsAndBoxesThemAll) {
  CDrawObjectPtrArray objects;
  objects.Add(m_doc.GetObjects().GetAt(2));  // the circle, up to (12, 12)
  const std::vector<CFPoint> square{{0.0, 0.0}, {4.0, 0.0}, {4.0, 3.0}, {0.0, 3.0}};
  m_view->SelectPolygonInto(square, objects, false, false);
  // No lock test here; hidden and erased objects stay out.
  EXPECT_EQ(Names(objects), (std::set<std::string>{"circle", "short", "locked"}));
  // The box must cover what was in the array before the call too. Left and bottom come from the
  // short line, right and top from the circle; the newly found objects alone would reach only to x
  // = 3 and y = 2.5.
  const CFRect box = m_view->GetDragBoxRect();
  EXPECT_DOUBLE_EQ(box.left, 1.0);
  EXPECT_DOUBLE_EQ(box.bottom, 1.0);
  EXPECT_DOUBLE_EQ(box.right, 12.0);
  EXPECT_DOUBLE_EQ(box.top, 12.0);
}

TEST_F(ViewSelectionTest, InsideTakesObjectsWithAVertexInTheRectangle) {
  CDrawObjectPtrArray found;
  // One vertex is enough: the long line's end at (30, 5) is in the rectangle while its start at
  // (2, 5) is far outside, so a mode 1 window would not take it.
  m_view->SelectInside(found, CFRect(25.0, 4.0, 35.0, 6.0), false);
  EXPECT_EQ(Names(found), std::set<std::string>{"long"});
}

namespace view_selection_test {

// Copies the pointers into a vector, so that one comparison covers both the objects and their
// order.
std::vector<CDrawObject*> ListOf(const CDrawObjectPtrArray& objects) {
  return {objects.Objects().begin(), objects.Objects().end()};
}

// A random drawing of every kind the grid boxes differently, on shown,
// hidden and locked layers, some erased and some with a draw order; random
// windows of every size, drawn either way. The grid must give what a test of
// every object in the layout's order gives, in the same order.
TEST_F(ViewSelectionTest, WindowsThroughTheGridTakeWhatATestOfEveryObjectTakes) {
  // The fixed seed repeats the same drawing on every run of a build, so a failing window can be
  // run again.
  std::mt19937 random(48);
  std::uniform_real_distribution<double> at(-5.0, 105.0);
  std::uniform_real_distribution<double> step(-3.0, 3.0);
  std::uniform_real_distribution<double> radius(0.2, 4.0);
  std::uniform_int_distribution<int> layerOf(0, 4);
  const auto makeObject = [&](int i) -> std::unique_ptr<CDrawObject> {
    const CFPoint a(at(random), at(random));
    const CFPoint b = a + CFPoint(step(random), step(random));
    const int layer = layerOf(random);
    std::unique_ptr<CDrawObject> object;
    // Cases 0 to 6 each take one index in twelve and the default takes five, so 3000 objects give
    // 250 of each special case and 1250 short lines.
    switch (i % 12) {
      case 0:
        return std::make_unique<CCircle>(a, a + CFPoint(radius(random), 0.0), layer, kBlack, 0, 0);
      case 1:
        return std::make_unique<CArc>(a, CFPoint(b.x + 0.5, a.y + 0.4), b, layer, kBlack, 0, 0);
      case 2:
        return std::make_unique<CPointObject>(a, layer, kBlack, 0);
      case 3:
        return std::make_unique<CBezier>(a, CFPoint(a.x + 1, b.y + 2), CFPoint(b.x - 1, a.y - 2), b, layer,
                                         kBlack, 0, 0);
      case 4: {
        // Each radius is drawn once and kept, because it is used at both ends of its axis. Fresh
        // random values there would put the ends at unequal distances from the centre.
        const double rx = radius(random);
        const double ry = radius(random);
        return std::make_unique<CEllipse>(a - CFPoint(rx, 0.0), a + CFPoint(rx, 0.0), a + CFPoint(0.0, ry),
                                          a - CFPoint(0.0, ry), layer, kBlack, 0, 0);
      }
      case 5:
        return std::make_unique<CComplexCurve>(std::vector<CFPoint>{a, b, b + CFPoint(step(random), 2.0)},
                                               layer, kBlack, 0, 0);
      case 6:
        // Across much of the drawing: larger than a grid cell.
        return std::make_unique<CLine>(a, CFPoint(at(random), at(random)), layer, kBlack, 0, 0);
      default:
        return std::make_unique<CLine>(a, b, layer, kBlack, 0, 0);
    }
  };
  std::vector<CDrawObject*> added;
  {
    DrawingTransaction add(m_doc, kUndoAdd);
    for (int i = 0; i < 3000; ++i) {
      CDrawObject* object = add.Add(makeObject(i));
      // Every seventeenth object gets a draw order from 0 to 4. The results must still come in the
      // order in which GetObjects() yields the objects.
      if (i % 17 == 0)
        object->SetDrawOrder(i % 5);
      added.push_back(object);
    }
    add.Commit();
  }
  const CFTransform identity;
  // Compares the view's search with a plain scan for 80 windows in both modes. A failing ASSERT in
  // here leaves only this lambda, so the later stages still run.
  const auto expectSame = [&](const char* stage) {
    SCOPED_TRACE(stage);
    // Seeded anew on each call, so every stage tries the same windows on a changed document.
    std::mt19937 corners(5);
    std::uniform_real_distribution<double> side(0.0, 1.0);
    size_t taken = 0;
    for (int n = 0; n < 80; ++n) {
      // From a sliver to more than the whole drawing.
      const double w = 120.0 * std::pow(side(corners), 3.0);
      // Cubing favours small windows: 0.1 gives 0.12, 0.5 gives 15 and 0.9 gives about 87.5.
      const double h = 120.0 * std::pow(side(corners), 3.0);
      const CFPoint from(at(corners), at(corners));
      // The remainders by 3 and 4 produce all four drawing directions: n = 0 goes left and down, 3
      // only left, 4 only down and 1 neither.
      const bool leftwards = n % 3 == 0;
      const bool downwards = n % 4 == 0;
      const CFRect drawn(from.x, from.y, from.x + (leftwards ? -w : w), from.y + (downwards ? -h : h));
      for (const int asked : {1, 0}) {
        SCOPED_TRACE(testing::Message() << "window " << n << " mode " << asked);
        // As the selection reads it: a window drawn leftwards crosses.
        const int mode = asked == 1 && drawn.right < drawn.left ? 0 : asked;
        // The scan needs ordered sides, but the view must get the rectangle as drawn, since its
        // direction can change the mode. So a copy is normalized.
        CFRect r = drawn;
        r.NormalizeRect();
        CDrawObjectPtrArray scanned;
        for (const auto& object : m_doc.GetObjects()) {
          const bool meets = mode == 1 ? object->IsInsideRect(r) : object->IntersectsRect(identity, r, 0);
          // Whether an object may be selected is asked of the view itself, so this comparison
          // concerns which objects the grid offers and in what order. The layer rules are pinned
          // by the named objects in the other tests.
          if (m_view->IsSelectableObject(*object, true) && meets)
            scanned.Add(object.get());
        }
        CDrawObjectPtrArray found;
        m_view->SelectWindowEx(found, drawn, 0, asked);
        ASSERT_EQ(ListOf(scanned), ListOf(found));
        CDrawObjectPtrArray inside;
        // Gets the rectangle as drawn while the scan below uses the normalized one, so reversed
        // sides must make no difference here.
        m_view->SelectInside(inside, drawn, false);
        CDrawObjectPtrArray scannedInside;
        for (const auto& object : m_doc.GetObjects())
          if (m_view->IsSelectableObject(*object, true) && object->AnyVertexInRect(r))
            scannedInside.Add(object.get());
        ASSERT_EQ(ListOf(scannedInside), ListOf(inside));
        taken += size_t(found.GetSize());
      }
    }
    // The comparison means something only where windows took objects.
    EXPECT_GT(taken, 1500u);
  };
  expectSame("as drawn");
  EXPECT_EQ(m_view->GetSelectionIndex()->GetBuildCount(), 1);
  {
    DrawingTransaction erase(m_doc, kUndoErase);
    // Takes 429 of the 3000 objects, spread over all the kinds, since 7 and 12 share no factor.
    for (size_t i = 0; i < added.size(); i += 7)
      erase.Erase(added[i]);
    erase.Commit();
  }
  {
    // Filed one by one after the grid was built.
    DrawingTransaction add(m_doc, kUndoAdd);
    // The index starts at 0 again but the random sequence goes on, so these are new objects in the
    // same mix of kinds.
    for (int i = 0; i < 300; ++i)
      add.Add(makeObject(i));
    add.Commit();
  }
  GetConfiguration()->AllLayerEdit = 0;
  expectSame("after erasing and adding, current layer only");
  GetConfiguration()->AllLayerEdit = 1;
  // The newest step goes first: this takes back the 300 additions, and the next call the erasing.
  // The scan reads the document afresh, so it follows both.
  m_doc.UndoLastLevel(false);
  m_doc.UndoLastLevel(false);
  expectSame("after undoing both");
}

}  // namespace view_selection_test
