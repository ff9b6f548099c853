// The main frame's quick lists: filing by draw order, what is left out, the
// lazy rebuild, appending, and the checks that empty the lists.
#include "app/ObjectQuickLists.h"

#include "app/CVantroDoc.h"
#include "config/Settings.h"
#include "drawing/CUndoManager.h"
#include "entities/CLayerTable.h"
#include "entities/DrawObjectTestSupport.h"
#include "support/DocumentTestAccess.h"

#include <gtest/gtest.h>

namespace {

// A line that keeps the draw-on-top flag of dimensions and components.
class TopLine : public TestLine {
public:
  bool GetTopFlag() const override { return 1; }
};

// Counts the calls the lists make to the views around them, so the tests can tell a real rebuild
// or emptying from a call that did nothing.
class RecordingQuickLists : public ObjectQuickLists {
public:
  int viewportInvalidations = 0;
  int viewportFlagResets = 0;
  int magnifierRefreshes = 0;

protected:
  void InvalidateViewportContents() override { ++viewportInvalidations; }
  void ResetHasViewports() override { ++viewportFlagResets; }
  void RefreshMagnifier() override { ++magnifierRefreshes; }
};

class ObjectQuickListsTest : public ::testing::Test {
protected:
  // m_limit is set by its initializer before this body runs, so it keeps the earlier process-wide
  // limit for the destructor to put back.
  ObjectQuickListsTest() {
    tv::SetMaxLayerCount(1024);
    m_lists.SetDocument(&m_doc);
  }
  ~ObjectQuickListsTest() override { tv::SetMaxLayerCount(m_limit); }

  // Hands the object to the document, which owns it from then on; the returned pointer is only for
  // looking it up in the lists. A draw order of 0 means that SetDrawOrder is not called at all.
  CDrawObject* Add(std::unique_ptr<CDrawObject> object, int layer = 0, int drawOrder = 0) {
    object->SetLayer(layer);
    if (drawOrder)
      object->SetDrawOrder(drawOrder);
    CDrawObject* raw = object.get();
    DocumentTestAccess::Objects(m_doc).Add(std::move(object));
    return raw;
  }
  CDrawObject* AddLine(int layer = 0, int drawOrder = 0) { return Add(std::make_unique<TestLine>(), layer, drawOrder); }

  // The numbers of the lists holding the object: -1 the quick list, 0 to 5 the draw-order lists.
  std::vector<int> ListsOf(CDrawObject* object) const {
    auto holds = [object](const CDrawObjectPtrArray& list) {
      return std::find(list.begin(), list.end(), object) != list.end();
    };
    // Filled with the quick list first and then by rising list number, so expected values must be
    // written in that order. An object filed twice in one list still shows up once.
    std::vector<int> found;
    if (holds(m_lists.GetQuickList()))
      found.push_back(-1);
    for (int n = 0; n < ObjectQuickLists::kDrawOrderListCount; ++n) {
      if (holds(m_lists.GetDrawOrderList(n)))
        found.push_back(n);
    }
    return found;
  }

  CVantroDoc m_doc;
  RecordingQuickLists m_lists;

private:
  int m_limit = tv::MaxLayerCount();
};

TEST_F(ObjectQuickListsTest, RebuildFilesVisibleObjectsByDrawOrder) {
  m_doc.GetLayerTable().SetDisplayed(9, false);
  CDrawObject* erased = AddLine();
  erased->SetEraseLevel(2);
  struct Case {
    const char* name;
    CDrawObject* object;
    std::vector<int> lists;
  };
  // The objects are added to the document while this table is being initialized, so they are all
  // in place before the rebuild below.
  const Case cases[] = {
      {"no draw order", AddLine(), {-1, 0}},
      {"draw order 1", AddLine(0, 1), {1}},
      {"draw order 2", AddLine(0, 2), {2}},
      {"draw order 3", AddLine(0, 3), {3}},
      {"draw order 4", AddLine(0, 4), {4}},
      {"draw order 5", AddLine(0, 5), {5}},
      {"drawn on top", Add(std::make_unique<TopLine>()), {5}},
      {"draw order 1 wins over the top flag", Add(std::make_unique<TopLine>(), 0, 1), {1}},
      {"unknown draw order", AddLine(0, 7), {-1, 0}},
      {"erased", erased, {}},
      {"hidden layer", AddLine(9), {}},
  };
  // Nothing is built yet, so even the unforced call rebuilds.
  m_lists.UpdateQuickList(false);
  EXPECT_EQ(m_lists.viewportInvalidations, 1);
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    EXPECT_EQ(ListsOf(test.object), test.lists);
  }
}

TEST_F(ObjectQuickListsTest, ALargeLayoutIsFiledInItsOrderAsASmallOneIs) {
  // Enough objects to be looked at on several threads, every case mixed in;
  // lines are looked at on any thread, other kinds after them.
  m_doc.GetLayerTable().SetDisplayed(9, false);
  enum Kind { kLine, kTopLine, kComponent };
  // Marks the cases that must end up in no list, whether hidden by their layer or erased.
  constexpr int kHidden = -1;
  struct Case {
    Kind kind;
    int layer;
    int drawOrder;
    bool erased;
    // The one draw-order list expected. Objects of list 0 must be in the quick list too, which is
    // compared with the same expectation.
    int list;
  };
  const Case cases[] = {
      {kLine, 0, 0, false, 0},
      {kLine, 0, 1, false, 1},
      {kLine, 0, 4, false, 4},
      {kLine, 0, 5, false, 5},
      {kLine, 0, 7, false, 0},
      {kLine, 9, 0, false, kHidden},
      {kLine, 0, 0, true, kHidden},
      {kTopLine, 0, 0, false, 5},
      {kComponent, 0, 0, false, 0},
      {kComponent, 0, 2, false, 2},
      {kComponent, 9, 0, false, kHidden},
  };
  std::vector<std::vector<CDrawObject*>> expected(ObjectQuickLists::kDrawOrderListCount);
  for (int i = 0; i < 140000; ++i) {
    // The 11 cases take turns, so neighbouring objects go to different lists. 140000 is 12727 full
    // rounds and 3 more, so list 0, fed by three of the cases, expects 12728 + 12727 + 12727 =
    // 38182 objects.
    const Case& test = cases[size_t(i) % std::size(cases)];
    std::unique_ptr<CDrawObject> made;
    if (test.kind == kLine)
      made = std::make_unique<TestLine>();
    else if (test.kind == kTopLine)
      made = std::make_unique<TopLine>();
    else
      made = std::make_unique<TestComponent>();
    CDrawObject* object = Add(std::move(made), test.layer, test.drawOrder);
    if (test.erased)
      object->SetEraseLevel(2);
    // Collected in the order of adding, so the comparison of whole vectors below also fails when
    // the right objects are filed in another order. No case feeds list 3, which must stay empty.
    if (test.list != kHidden)
      expected[size_t(test.list)].push_back(object);
  }
  m_lists.UpdateQuickList(false);
  const auto objects = [](const CDrawObjectPtrArray& list) {
    return std::vector<CDrawObject*>(list.begin(), list.end());
  };
  EXPECT_EQ(objects(m_lists.GetQuickList()), expected[0]);
  for (int n = 0; n < ObjectQuickLists::kDrawOrderListCount; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(objects(m_lists.GetDrawOrderList(n)), expected[size_t(n)]);
  }
}

TEST_F(ObjectQuickListsTest, RebuildsOnlyWhenEmptyOrForced) {
  AddLine();
  m_lists.UpdateQuickList(false);
  CDrawObject* later = AddLine();
  // The list already holds an object, so this call returns without looking at the layout: the
  // later line is not found and the invalidation count stays at 1.
  m_lists.UpdateQuickList(false);
  EXPECT_TRUE(ListsOf(later).empty());
  EXPECT_EQ(m_lists.viewportInvalidations, 1);
  m_lists.UpdateQuickList(true);
  EXPECT_EQ(ListsOf(later), (std::vector<int>{-1, 0}));
  // Two and not three: a forced rebuild empties the lists before filing the first line again.
  EXPECT_EQ(m_lists.GetQuickList().GetSize(), 2);
}

TEST_F(ObjectQuickListsTest, AppendingNeedsABuiltList) {
  TestLine outside;
  CDrawObjectPtrArray incoming(&outside);
  // An empty quick list counts as not built. Appending to it would make it look built, and the
  // next unforced update would then skip the layout's own objects.
  m_lists.AppendToQuickLists(incoming);
  EXPECT_TRUE(m_lists.GetQuickList().IsEmpty());

  AddLine();
  m_lists.UpdateQuickList(false);
  TestLine hidden;
  hidden.SetLayer(9);
  // Hidden only after the build, so the layer has to be checked when the object is appended.
  m_doc.GetLayerTable().SetDisplayed(9, false);
  incoming.Add(&hidden);
  m_lists.AppendToQuickLists(incoming);
  // The line from the layout and the outside one, which was never added to the document.
  EXPECT_EQ(m_lists.GetQuickList().GetSize(), 2);
  EXPECT_EQ(ListsOf(&outside), (std::vector<int>{-1, 0}));
  EXPECT_TRUE(ListsOf(&hidden).empty());
}

TEST_F(ObjectQuickListsTest, SyncEmptiesTheListsWhenTheDrawingChanged) {
  AddLine();
  AddLine();
  m_lists.UpdateQuickList(false);

  // Nothing changed: the lists stay.
  m_lists.SyncQuickList(false);
  EXPECT_EQ(m_lists.GetQuickList().GetSize(), 2);

  // An undo step moves the level.
  m_doc.GetUndoManager().BeginStep(1);
  m_lists.SyncQuickList(false);
  EXPECT_TRUE(m_lists.GetQuickList().IsEmpty());

  // Objects were removed from the layout.
  m_lists.UpdateQuickList(false);
  // The rebuild has taken over the new undo level; otherwise this sync would empty the lists
  // again.
  m_lists.SyncQuickList(false);
  EXPECT_EQ(m_lists.GetQuickList().GetSize(), 2);
  // Leaves one object in the layout while the quick list still holds two.
  DocumentTestAccess::Objects(m_doc).DeleteAt(1);
  m_lists.SyncQuickList(false);
  EXPECT_TRUE(m_lists.GetQuickList().IsEmpty());
  // The lists have been emptied twice by now, after the undo step and after the removal, with one
  // magnifier refresh in total.
  EXPECT_EQ(m_lists.magnifierRefreshes, 1);

  // Asked to.
  m_lists.UpdateQuickList(false);
  m_lists.SyncQuickList(true);
  EXPECT_TRUE(m_lists.GetQuickList().IsEmpty());
  EXPECT_TRUE(m_lists.GetDrawOrderList(0).IsEmpty());
  // One reset over the whole test, although the lists were emptied three times.
  EXPECT_EQ(m_lists.viewportFlagResets, 1);
}

TEST_F(ObjectQuickListsTest, WithoutADocumentNothingIsBuilt) {
  // No SetDocument call here: even a forced update, a sync and a null object must pass without
  // effect.
  ObjectQuickLists alone;
  alone.UpdateQuickList(true);
  alone.SyncQuickList(false);
  alone.AddToQuickLists(nullptr);
  EXPECT_TRUE(alone.GetQuickList().IsEmpty());
}

}  // namespace
