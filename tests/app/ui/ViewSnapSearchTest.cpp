// The auto-snap search kept in step with the drawing entry by entry: after
// every add, erase, change, undo and redo the followed quick list holds the
// objects a fresh build holds, in its order, and the grid answers what a grid
// built afresh answers, without the lists being emptied; what cannot be
// placed (draw orders, changes without a notification) is built again. A
// build in slices ends as a fresh build of the drawing as it then stands,
// whatever changed at any of its steps.
#include "app/CVantroDoc.h"
#include "app/DrawingTransaction.h"
#include "app/ObjectQuickLists.h"
#include "app/ui/ViewSnapSearch.h"
#include "commands/CSnapPreviewTracker.h"
#include "commands/SnapObjectIndex.h"
#include "config/CConfiguration.h"
#include "config/TempSaver.h"
#include "entities/CArc.h"
#include "entities/CCircle.h"
#include "entities/CLayerTable.h"
#include "entities/CLine.h"
#include "entities/CPointObject.h"
#include "entities/DrawObjectContext.h"
#include "platform/MessageBoxService.h"
#include "support/DocumentTestAccess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

// Syncs its quick lists on every change, as the frame's document does.
class FrameLikeDocument : public CVantroDoc {
public:
  FrameLikeDocument() { lists.SetDocument(this); }
  void SyncQuickList() override { lists.SyncQuickList(false); }
  ObjectQuickLists lists;
};

// An answer of the grid by object, so that answers over lists with and
// without emptied places compare.
using Answer = std::vector<std::pair<CDrawObject*, double>>;

Answer Ask(const SnapObjectIndex& index, const CDrawObjectPtrArray& list, const CFPoint& p, double reach) {
  std::vector<SnapObjectIndex::Near> near;
  index.Query(p, reach, near);
  Answer answer;
  for (const SnapObjectIndex::Near& n : near)
    answer.emplace_back(list[n.index], n.bound);
  return answer;
}

std::vector<CDrawObject*> Filled(const CDrawObjectPtrArray& list) {
  std::vector<CDrawObject*> objects;
  for (CDrawObject* object : list)
    if (object != nullptr)
      objects.push_back(object);
  return objects;
}

class ViewSnapSearchTest : public ::testing::Test {
public:
  ViewSnapSearchTest() {
    context.SetCurrentDocument(&doc);
    auto* layer = &GetConfiguration()->CurrentLayer;
    savers.push_back(std::make_unique<CTemp::Saver<int>>(layer));
    *layer = 0;
    doc.GetLayerTable().SetDisplayed(kHiddenLayer, false);
  }
  ~ViewSnapSearchTest() override {
    search.reset();
    context.SetCurrentDocument(nullptr);
  }

  // Lines mostly, some circles, arcs and points, some on a hidden layer,
  // over 100 by 100 units.
  std::unique_ptr<CDrawObject> RandomObject() {
    std::uniform_real_distribution<double> at(0.0, 100.0);
    std::uniform_real_distribution<double> d(-4.0, 4.0);
    const CFPoint a(at(random), at(random));
    const CFPoint b(a.x + d(random), a.y + d(random));
    std::unique_ptr<CDrawObject> object;
    switch (random() % 8) {
      case 0:
        object = std::make_unique<CCircle>(a, b, 0, 0, 0, 0);
        break;
      case 1:
        object = std::make_unique<CPointObject>(a, 0, 0, 0);
        break;
      case 2:
        object = std::make_unique<CArc>(a, CFPoint(b.x + 0.5, a.y + 0.4), b, 0, 0, 0, 0);
        break;
      case 3:
        // Across much of the drawing: filed apart from the grid's cells.
        object = std::make_unique<CLine>(a, CFPoint(100.0 - a.x, 100.0 - a.y));
        break;
      default:
        object = std::make_unique<CLine>(a, b);
        break;
    }
    object->SetLayer(random() % 10 == 0 ? kHiddenLayer : 0);
    return object;
  }
  std::vector<CDrawObject*> LiveObjects() {
    std::vector<CDrawObject*> live;
    for (const auto& object : doc.GetObjects())
      if (!object->IsErased() && ObjectQuickLists::BelongsInQuickList(*object))
        live.push_back(object.get());
    return live;
  }
  std::vector<CDrawObject*> Pick(int count) {
    std::vector<CDrawObject*> live = LiveObjects();
    std::shuffle(live.begin(), live.end(), random);
    live.resize(std::min<size_t>(live.size(), size_t(count)));
    return live;
  }

  void Add(int count) {
    DrawingTransaction add(doc, kUndoAdd);
    for (int i = 0; i < count; ++i)
      add.Add(RandomObject());
    add.Commit();
  }
  // Deleted for good: no undo step and no notification.
  void RemoveForGood(CDrawObject* object) {
    DrawingTransaction remove(doc, kUndoErase);
    remove.Remove(object);
    remove.Commit();
  }
  void Erase(int count) {
    DrawingTransaction erase(doc, kUndoErase);
    for (CDrawObject* object : Pick(count))
      erase.Erase(object);
    erase.Commit();
  }
  void Change(int count) {
    DrawingTransaction change(doc, kUndoChange);
    for (CDrawObject* object : Pick(count)) {
      std::unique_ptr<CDrawObject> moved = object->Clone();
      CFTransform shift;
      shift.Translate(CFPoint(1.5, -0.5));
      moved->Move(shift);
      change.Modify(object, std::move(moved));
    }
    change.Commit();
  }

  const CDrawObjectPtrArray& Update() { return search->Update(&doc.lists); }

  // The kept list and grid against a fresh build of both.
  void ExpectAsFresh(const std::string& step) {
    SCOPED_TRACE(step);
    const CDrawObjectPtrArray& kept = Update();
    ObjectQuickLists fresh;
    fresh.SetDocument(&doc);
    fresh.UpdateQuickList(true);
    ASSERT_EQ(Filled(fresh.GetQuickList()), Filled(kept));
    SnapObjectIndex freshIndex;
    freshIndex.Build(fresh.GetQuickList(), nullptr);
    std::uniform_real_distribution<double> at(-5.0, 105.0);
    std::uniform_real_distribution<double> reach(0.0, 6.0);
    for (int i = 0; i < 40; ++i) {
      const CFPoint p(at(random), at(random));
      const double r = reach(random);
      ASSERT_EQ(Ask(freshIndex, fresh.GetQuickList(), p, r), Ask(search->GetIndex(), kept, p, r))
          << p.x << "," << p.y << " reach " << r;
    }
  }

  static constexpr int kHiddenLayer = 3;
  std::vector<std::unique_ptr<CTemp::SaverBase>> savers;
  TestDrawObjectContext context;
  ScopedDrawObjectContext scope{context};
  tv::ScriptedMessageBoxService boxes;
  tv::MessageBoxServiceScope boxScope{boxes};
  FrameLikeDocument doc;
  std::unique_ptr<ViewSnapSearch> search = std::make_unique<ViewSnapSearch>(doc);
  std::mt19937 random{5};
};

TEST_F(ViewSnapSearchTest, EditsUndoAndRedoKeepTheListAndGridAsAFreshBuildWithoutEmptyingThem) {
  Add(600);
  ExpectAsFresh("load");
  const quint64 clears = doc.lists.GetClearCount();
  int redoable = 0;
  for (int step = 0; step < 80; ++step) {
    const int count = 1 + int(random() % 12);
    std::string name;
    switch (random() % 6) {
      case 0:
        Add(count);
        name = "add";
        redoable = 0;
        break;
      case 1:
        Erase(count);
        name = "erase";
        redoable = 0;
        break;
      case 2:
        Change(count);
        name = "change";
        redoable = 0;
        break;
      case 3:
      case 4:
        // Never below the load's level.
        if (doc.GetUndoManager().GetLevel() <= 1)
          continue;
        doc.UndoLastLevel(false);
        name = "undo";
        ++redoable;
        break;
      default:
        if (redoable == 0)
          continue;
        doc.UndoLastLevel(true);
        name = "redo";
        --redoable;
        break;
    }
    ExpectAsFresh(name + " at step " + std::to_string(step));
    if (HasFatalFailure())
      return;
  }
  // Every change was applied entry by entry: the lists were never emptied.
  EXPECT_EQ(clears, doc.lists.GetClearCount());
  EXPECT_GT(doc.lists.GetEmptyCount(), 0);
}

TEST_F(ViewSnapSearchTest, WhatCannotBePlacedIsBuiltAgain) {
  Add(200);
  ExpectAsFresh("load");
  struct Case {
    const char* name;
    std::function<void(ViewSnapSearchTest&)> change;
  };
  const Case cases[] = {
      {"an object with a draw order",
       [](ViewSnapSearchTest& t) {
         DrawingTransaction add(t.doc, kUndoAdd);
         add.Add(t.RandomObject())->SetDrawOrder(2);
         add.Commit();
       }},
      {"an object deleted without a notification",
       [](ViewSnapSearchTest& t) { t.RemoveForGood(t.LiveObjects().front()); }},
      {"a deletion and then a change",
       [](ViewSnapSearchTest& t) {
         t.RemoveForGood(t.LiveObjects().back());
         t.Erase(3);
       }},
      {"an object added without a notification and then a change",
       [](ViewSnapSearchTest& t) {
         DocumentTestAccess::Objects(t.doc).Add(t.RandomObject());
         t.Erase(3);
       }},
      {"a layer hidden and then a change",
       [](ViewSnapSearchTest& t) {
         t.doc.GetLayerTable().SetDisplayed(0, false);
         t.Erase(3);
         t.doc.GetLayerTable().SetDisplayed(0, true);
       }},
  };
  for (const Case& c : cases) {
    const quint64 clears = doc.lists.GetClearCount();
    c.change(*this);
    ExpectAsFresh(c.name);
    EXPECT_LT(clears, doc.lists.GetClearCount()) << c.name;
    // After the rebuild, changes are followed again.
    const quint64 rebuilt = doc.lists.GetClearCount();
    Erase(2);
    doc.UndoLastLevel(false);
    ExpectAsFresh(std::string(c.name) + ", then an erase undone");
    EXPECT_EQ(rebuilt, doc.lists.GetClearCount()) << c.name;
  }
}

TEST_F(ViewSnapSearchTest, ABuildInSlicesEndsAsAFreshBuildOfTheDrawingAsItStandsWhateverChangedMeanwhile) {
  Add(600);
  const ViewSnapSearch::TimeUp onePiece = [] { return true; };
  struct Step {
    const char* name;
    std::function<bool(ViewSnapSearchTest&)> reached;
  };
  const Step steps[] = {
      {"filing the lists", [](ViewSnapSearchTest&) { return true; }},
      // The lists take what was filed once it is whole; the entries are boxed next.
      {"boxing the entries",
       [](ViewSnapSearchTest& t) {
         return !t.doc.lists.GetQuickList().IsEmpty() && !t.search->IsLayingGrid();
       }},
      {"laying the grid", [](ViewSnapSearchTest& t) { return t.search->IsLayingGrid(); }},
  };
  struct Change {
    const char* name;
    std::function<void(ViewSnapSearchTest&)> make;
  };
  const Change changes[] = {
      {"nothing", [](ViewSnapSearchTest&) {}},
      {"an erase", [](ViewSnapSearchTest& t) { t.Erase(6); }},
      {"an add", [](ViewSnapSearchTest& t) { t.Add(7); }},
      {"a change undone",
       [](ViewSnapSearchTest& t) {
         t.Change(5);
         t.Erase(3);
         t.doc.UndoLastLevel(false);
       }},
      {"a layer hidden", [](ViewSnapSearchTest& t) { t.doc.GetLayerTable().SetDisplayed(0, false); }},
      {"an object added without a notification",
       [](ViewSnapSearchTest& t) { DocumentTestAccess::Objects(t.doc).Add(t.RandomObject()); }},
      // Among those filed first: what was filed must not be read again.
      {"an object deleted for good", [](ViewSnapSearchTest& t) { t.RemoveForGood(t.LiveObjects().front()); }},
  };
  for (const Step& step : steps) {
    for (const Change& change : changes) {
      for (const bool asked : {false, true}) {
        // A pick asks Update meanwhile, which finishes the build at once.
        const std::string name =
            std::string(change.name) + " while " + step.name + (asked ? ", then a pick" : ", then slices");
        SCOPED_TRACE(name);
        // A search new to the lists, which are emptied, builds them again.
        search = std::make_unique<ViewSnapSearch>(doc);
        search->SetSlicing(1, 50);
        doc.lists.ClearFlashList();
        ASSERT_EQ(nullptr, search->Prepare(&doc.lists, onePiece));
        while (!step.reached(*this)) {
          ASSERT_TRUE(search->IsBuilding());
          ASSERT_EQ(nullptr, search->Prepare(&doc.lists, onePiece));
        }
        change.make(*this);
        // The grid's thread is waited for by asking until the search is whole.
        while (!asked && search->Prepare(&doc.lists, onePiece) == nullptr)
          ASSERT_TRUE(search->IsBuilding());
        ExpectAsFresh(name);
        EXPECT_FALSE(search->IsBuilding());
        doc.GetLayerTable().SetDisplayed(0, true);
        if (HasFatalFailure())
          return;
      }
    }
  }
}

TEST_F(ViewSnapSearchTest, ASecondSearchOverFollowedListsKeepsListsOfItsOwn) {
  Add(300);
  ViewSnapSearch other(doc);
  Update();
  other.Update(&doc.lists);
  Erase(5);
  Update();
  const CDrawObjectPtrArray& list = other.Update(&doc.lists);
  ObjectQuickLists fresh;
  fresh.SetDocument(&doc);
  fresh.UpdateQuickList(true);
  ASSERT_EQ(Filled(fresh.GetQuickList()), Filled(list));
  SnapObjectIndex freshIndex;
  freshIndex.Build(fresh.GetQuickList(), nullptr);
  for (const CFPoint p : {CFPoint(10, 10), CFPoint(50, 50), CFPoint(90, 20)})
    EXPECT_EQ(Ask(freshIndex, fresh.GetQuickList(), p, 5.0), Ask(other.GetIndex(), list, p, 5.0));
}

}  // namespace
