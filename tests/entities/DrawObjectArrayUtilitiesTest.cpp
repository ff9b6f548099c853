// Entity array utilities: stepping deletes, copies and clones, chain points, extents and the selection
// filter.
#include "entities/DrawObjectArrayUtilities.h"

#include "config/CConfiguration.h"
#include "config/Palette.h"
#include "config/TempSaver.h"
#include "entities/CDrawObject.h"
#include "entities/CLayerTable.h"
#include "entities/DrawObjectContext.h"
#include "entities/DrawObjectTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include <vector>

namespace {

// Builds small sets of two-point lines and checks what the array helpers do with them: owning
// arrays (CDrawObjectArray) hold the objects, pointer arrays (CDrawObjectPtrArray) merely refer to
// them. Objects are told apart by address, since a move or a copied pointer keeps the address and
// a clone does not. The fixture makes a drawing context current for the length of each test, and
// the layer tests change the layer table of that context. The generation test needs no context and
// runs without the fixture. The filter test also changes the shared configuration and puts it back
// through savers.
class DrawObjectArrayUtilities : public ::testing::Test {
protected:
  DrawObjectArrayUtilities() : m_scope(m_context) {}

  // Returns the base pointer so that the line can go straight into an owning array; the x of its
  // first vertex serves several tests as a label.
  std::unique_ptr<CDrawObject> Line(CFPoint a, CFPoint b) {
    auto line = std::make_unique<TestLine>();
    line->AddVertex(a);
    line->AddVertex(b);
    return line;
  }

  // Declared before m_scope, so it exists before the scope takes it and outlives the scope on
  // destruction.
  TestDrawObjectContext m_context;
  ScopedDrawObjectContext m_scope;
};

// Generations handed out on several threads at once are never the same
// twice, and rise on each thread (a viewport's cache tells arrays apart by them).
TEST(DrawObjectArrayGenerations, UniqueAcrossThreads) {
  constexpr int kThreads = 4;
  constexpr int kEach = 10000;
  // Sized before the threads start: each thread appends to its own inner vector alone, so no lock
  // is needed.
  std::vector<std::vector<std::uint64_t>> taken(kThreads);
  {
    // The jthreads join when this vector is destroyed, so the inner block must end before the
    // results are read.
    std::vector<std::jthread> threads;
    // The lambda takes t by value, because the loop goes on changing it while the thread runs.
    for (int t = 0; t < kThreads; ++t)
      threads.emplace_back([&taken, t] {
        for (int i = 0; i < kEach; ++i)
          taken[size_t(t)].push_back(NextArrayGeneration());
      });
  }
  std::vector<std::uint64_t> all;
  for (const auto& mine : taken) {
    // is_sorted accepts equal neighbours; only together with the next check does it prove strictly
    // rising values.
    EXPECT_TRUE(std::is_sorted(mine.begin(), mine.end()));
    EXPECT_EQ(std::adjacent_find(mine.begin(), mine.end()), mine.end());
    all.insert(all.end(), mine.begin(), mine.end());
  }
  // Sorting the 40,000 values puts a number taken by two threads side by side, where adjacent_find
  // sees it, and brings the smallest to the front for the check against 0.
  std::sort(all.begin(), all.end());
  EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());
  EXPECT_NE(all.front(), 0u);
}

}  // namespace

// The index steps back so that the ++ of a forward loop lands on the element that moved into the
// gap: deleting 2 of 5 leaves index 1, and the former element 3 now sits at 2.
TEST_F(DrawObjectArrayUtilities, DeleteAtAndStepBack) {
  CDrawObjectArray owned;
  for (int i = 0; i < 5; ++i)
    owned.Add(Line({double(i), 0}, {double(i), 1}));
  CDrawObject* third = owned[3];
  qsizetype index = 2;
  DeleteAtAndStepBack(owned, index);
  EXPECT_EQ(owned.GetSize(), 4);
  EXPECT_EQ(index, 1);
  EXPECT_EQ(owned[index + 1], third);
  // Index 4 is one past the last of four elements: nothing is deleted and the index does not move.
  index = 4;
  DeleteAtAndStepBack(owned, index);
  EXPECT_EQ(owned.GetSize(), 4);
  EXPECT_EQ(index, 4);
}

TEST_F(DrawObjectArrayUtilities, TakeAllMovesArraysAndListsToTheEndInOrder) {
  CDrawObjectArray owned;
  owned.Add(Line({0, 0}, {0, 1}));
  CDrawObjectArray other;
  other.Add(Line({1, 0}, {1, 1}));
  std::vector<std::unique_ptr<CDrawObject>> list;
  for (int i = 2; i < 5; ++i)
    list.push_back(Line({double(i), 0}, {double(i), 1}));
  // Addresses noted before the moves: finding the same ones afterwards, in this order, proves that
  // the objects themselves went over.
  std::vector<CDrawObject*> expected{owned[0], other[0]};
  for (const auto& object : list)
    expected.push_back(object.get());
  // Read before and between the two takes, so that each take has to show a new generation of its
  // own.
  const std::uint64_t before = owned.GetGeneration();
  owned.TakeAll(other);
  const std::uint64_t between = owned.GetGeneration();
  owned.TakeAll(list);
  EXPECT_NE(between, before);
  EXPECT_NE(owned.GetGeneration(), between);
  EXPECT_TRUE(other.IsEmpty());
  EXPECT_TRUE(list.empty());
  ASSERT_EQ(owned.GetSize(), qsizetype(expected.size()));
  for (qsizetype i = 0; i < owned.GetSize(); ++i)
    EXPECT_EQ(owned[i], expected[size_t(i)]) << i;

  // An empty array takes the other's elements whole; the other can fill again.
  CDrawObjectArray empty;
  const std::uint64_t emptyBefore = empty.GetGeneration();
  // The source changes as well by being emptied, so its generation must move on too.
  const std::uint64_t ownedBefore = owned.GetGeneration();
  empty.TakeAll(owned);
  EXPECT_NE(empty.GetGeneration(), emptyBefore);
  EXPECT_NE(owned.GetGeneration(), ownedBefore);
  EXPECT_TRUE(owned.IsEmpty());
  ASSERT_EQ(empty.GetSize(), qsizetype(expected.size()));
  for (qsizetype i = 0; i < empty.GetSize(); ++i)
    EXPECT_EQ(empty[i], expected[size_t(i)]) << i;
  owned.Add(Line({9, 0}, {9, 1}));
  empty.TakeAll(owned);
  EXPECT_TRUE(owned.IsEmpty());
  ASSERT_EQ(empty.GetSize(), qsizetype(expected.size()) + 1);
  EXPECT_EQ(empty[empty.GetSize() - 1]->Vertex(0).x, 9.0);

  // An empty array takes a list's room as it stands: a million elements
  // are not copied into fresh memory. The list can fill again.
  std::vector<std::unique_ptr<CDrawObject>> room;
  room.reserve(8);
  for (int i = 0; i < 3; ++i)
    room.push_back(Line({double(i), 2}, {double(i), 3}));
  // Taken after the last push, when the buffer no longer moves.
  const std::unique_ptr<CDrawObject>* roomData = room.data();
  const CDrawObject* first = room.front().get();
  CDrawObjectArray fresh;
  const std::uint64_t freshBefore = fresh.GetGeneration();
  fresh.TakeAll(room);
  EXPECT_NE(fresh.GetGeneration(), freshBefore);
  EXPECT_TRUE(room.empty());
  ASSERT_EQ(fresh.GetSize(), 3);
  // Equal object addresses would also result from moving the pointers one by one; the equal slot
  // address shows that the list's buffer itself was taken over.
  EXPECT_EQ(&*fresh.begin(), roomData);
  EXPECT_EQ(fresh[0], first);
  room.push_back(Line({7, 0}, {7, 1}));
  // The target now holds three elements, so this take has to append: 3 + 1 = 4.
  fresh.TakeAll(room);
  ASSERT_EQ(fresh.GetSize(), 4);
  EXPECT_EQ(fresh[3]->Vertex(0).x, 7.0);
}

TEST_F(DrawObjectArrayUtilities, BackwardWalk) {
  CDrawObjectArray owned;
  CDrawObject* object = nullptr;
  EXPECT_FALSE(owned.GetLast(object));
  for (int i = 0; i < 3; ++i)
    owned.Add(Line({double(i), 0}, {double(i), 1}));
  std::vector<CDrawObject*> walked;
  for (bool more = owned.GetLast(object); more; more = owned.GetPrev(object))
    walked.push_back(object);
  EXPECT_EQ(walked, (std::vector<CDrawObject*>{owned[2], owned[1], owned[0]}));
  // Asking again after the walk has ended still answers false.
  EXPECT_FALSE(owned.GetPrev(object));
  // An array that shrank under the cursor ends the walk instead of reading past it.
  owned.GetLast(object);
  // The cursor stood on index 2 of three; with one element left its predecessor, index 1, is gone,
  // so the walk ends although element 0 remains.
  owned.DeleteAt(2);
  owned.DeleteAt(1);
  EXPECT_FALSE(owned.GetPrev(object));
}

TEST_F(DrawObjectArrayUtilities, CopiesReversesAndChains) {
  CDrawObjectArray owned;
  owned.Add(Line({0, 0}, {1, 0}));
  owned.Add(Line({1, 0}, {1, 1}));
  owned.Add(Line({5, 5}, {6, -2}));
  owned[1]->SetEraseLevel(3);
  CDrawObjectPtrArray all;
  all.Add(owned[0]);
  all.Add(owned[1]);
  all.Add(owned[2]);

  CDrawObjectPtrArray visible;
  CopyNonErasedObjects(visible, all);
  ASSERT_EQ(visible.GetSize(), 2);
  EXPECT_EQ(visible[0], owned[0]);
  EXPECT_EQ(visible[1], owned[2]);

  AppendFrom(visible, visible);  // self-append doubles once
  EXPECT_EQ(visible.GetSize(), 4);
  // Only the first match goes: {0, 2, 0, 2} becomes {0, 0, 2}, and the reversal below makes it {2,
  // 0, 0}.
  RemoveObject(visible, owned[2]);
  ASSERT_EQ(visible.GetSize(), 3);
  EXPECT_EQ(visible[1], owned[0]);
  ReverseOrder(visible);
  EXPECT_EQ(visible[0], owned[2]);
  EXPECT_EQ(visible[2], owned[0]);

  CDrawObjectPtrArray twoLines;
  twoLines.Add(owned[0]);
  twoLines.Add(owned[1]);
  std::vector<CFPoint> chain;
  // The lines meet at (1, 0), which is written once: four end points give three chain points.
  CollectChainPoints(twoLines, chain);
  EXPECT_EQ(chain, (std::vector<CFPoint>{{0, 0}, {1, 0}, {1, 1}}));
  chain.clear();
  CollectChainPoints(CDrawObjectPtrArray(owned[2]), chain);
  EXPECT_EQ(chain, (std::vector<CFPoint>{{5, 5}, {6, -2}}));

  CFRect extents;
  // The order is least x, least y, greatest x, greatest y; the 0 comes from the first line, the
  // other three from (5, 5) and (6, -2).
  GetExtents(all, extents);
  EXPECT_EQ(extents, CFRect(0, -2, 6, 5));

  CDrawObjectArray clones;
  // An element already in the target: a final size of 2, not 3, shows that cloning replaces the
  // contents.
  clones.Add(Line({9, 9}, {8, 8}));
  CloneObjectArray(clones, twoLines);
  ASSERT_EQ(clones.GetSize(), 2);
  EXPECT_NE(clones[0], owned[0]);
  CFPoint end;
  clones[1]->GetEndPoint(end);
  EXPECT_EQ(end, CFPoint(1, 1));
}

TEST_F(DrawObjectArrayUtilities, CopyDrawPropertiesKeepsColourWithoutOwnColour) {
  auto source = Line({0, 0}, {1, 1});
  auto target = Line({0, 0}, {1, 1});
  target->SetColorIndex(3);
  // A by-layer source has no colour to hand on, so the target keeps index 3 while layer and width
  // are still copied.
  source->SetColor(kColorByLayer);
  source->SetLayer(4);
  source->SetWidth(7);
  CopyDrawProperties(source.get(), target.get());
  EXPECT_EQ(target->GetColorIndex(), 3);
  EXPECT_EQ(target->GetLayer(), 4);
  EXPECT_EQ(target->GetWidth(), 7);
}

TEST_F(DrawObjectArrayUtilities, NewLineOnFirstDisplayedLayer) {
  CLayerTable& layers = m_context.Layers();
  layers.SetDisplayed(0, false);
  layers.SetDisplayed(1, false);
  // Layer -1 asks for the first displayed layer, here 2 because 0 and 1 are hidden; the negative
  // colour index becomes 0.
  const std::unique_ptr<CDrawObject> line = NewLine({0, 0}, {2, 1}, -1, -5);
  EXPECT_EQ(line->GetTypeCode(), 2);
  EXPECT_EQ(line->GetLayer(), 2);
  EXPECT_EQ(line->GetColor(), ColorIndexToRGB(0));
  EXPECT_EQ(line->GetWidth(), 0);
  const std::unique_ptr<CDrawObject> onLayer = NewLine({0, 0}, {2, 1}, 7, 3);
  EXPECT_EQ(onLayer->GetLayer(), 7);
  EXPECT_EQ(onLayer->GetColor(), ColorIndexToRGB(3));
}

TEST_F(DrawObjectArrayUtilities, SelectionFilterKeepsWhatPassesInOrderAndServesOneSelection) {
  CConfiguration& c = *GetConfiguration();
  // The savers restore the shared settings at the end of the scope, even when an ASSERT leaves the
  // test early.
  CTemp::Saver<int> mode(&c.FilterMode);
  CTemp::Saver<int> entity(&c.FilterEntity);
  CTemp::Saver<int> color(&c.FilterColor);
  CTemp::Saver<int> layer(&c.FilterLayer);
  CTemp::Saver<int> type(&c.FilterType);
  CTemp::Saver<int> width(&c.FilterWidth);
  CTemp::Saver<double> size(&c.FilterSize);
  CTemp::Saver<int> allLayerEdit(&c.AllLayerEdit);
  const SelectionFilterValues any;  // every property "any"
  c.FilterEntity = any.Entity;
  c.FilterLayer = any.Layer;
  c.FilterType = any.Type;
  c.FilterWidth = any.Width;
  c.FilterSize = any.Size;
  c.AllLayerEdit = 1;
  m_context.Layers().SetLocked(6, true);
  CDrawObjectArray drawing;
  for (int i = 0; i < 5; ++i)
    drawing.Add(Line({double(i), 0}, {double(i), 1}));
  // One difference per line: 1 is erased, 2 has another colour, 3 lies on the locked layer; 0 and
  // 4 are plain.
  drawing[1]->SetEraseLevel(3);
  drawing[2]->SetColorIndex(4);
  drawing[3]->SetLayer(6);
  // The filter shortens the array it is given, so each case starts from a fresh selection.
  const auto selection = [&drawing] {
    CDrawObjectPtrArray all;
    for (qsizetype i = 0; i < drawing.GetSize(); ++i)
      all.Add(drawing[i]);
    return all;
  };

  struct Case {
    const char* title;
    int filterColor;  // -1: no filter armed
    bool editableLayer;
    std::vector<qsizetype> kept;
  };
  const Case cases[] = {
      {"no filter: only the erased one goes", -1, false, {0, 2, 3, 4}},
      {"no filter, editable layers only", -1, true, {0, 2, 4}},
      {"a colour filter", 4, false, {2}},
      {"a colour filter, editable layers only", 4, true, {2}},
  };
  for (const Case& item : cases) {
    SCOPED_TRACE(item.title);
    // Armed anew for each case, because applying the filter switches it off again.
    c.SetFilterMode(item.filterColor >= 0 ? 1 : 0);
    c.FilterColor = item.filterColor;
    CDrawObjectPtrArray objects = selection();
    ApplySelectionFilter(objects, item.editableLayer, false);
    ASSERT_EQ(objects.GetSize(), qsizetype(item.kept.size()));
    for (size_t k = 0; k < item.kept.size(); ++k)
      EXPECT_EQ(objects[qsizetype(k)], drawing[item.kept[k]]);
    EXPECT_FALSE(c.IsSelectionFilterActive());
  }
  EXPECT_EQ(drawing.GetSize(), 5);
  // Only entities that explode pass when that is asked; a plain line does not.
  EXPECT_FALSE(PassesSelectionFilter(drawing[0], false, true));
  EXPECT_FALSE(PassesSelectionFilter(nullptr, false, false));
}
