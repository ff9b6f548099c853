// The drawing transaction: a commit applies the rules for new objects,
// records one undo level that undo takes back and redo restores, marks the
// drawing modified and the layers used, and raises exactly one change
// notification; an uncommitted transaction changes nothing; loaded objects
// keep their properties and follow the merge settings.
#include "app/CVantroDoc.h"
#include "app/DrawingTransaction.h"
#include "config/Settings.h"
#include "config/TempSaver.h"
#include "entities/CDrawObject.h"
#include "entities/CLayerTable.h"
#include "entities/CLine.h"
#include "entities/CPointObject.h"
#include "entities/DrawObjectContext.h"
#include "platform/MessageBoxService.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <vector>

namespace {

std::unique_ptr<CDrawObject> MakeLayerLine(double x0, double y0, double x1, double y1, int layer) {
  std::unique_ptr<CDrawObject> line = CreateDrawObject(2);
  line->AddVertex(CFPoint(x0, y0));
  line->AddVertex(CFPoint(x1, y1));
  line->SetLayer(layer);
  return line;
}

// Number labels as a short line up and right of the point, counted.
class CountingLabels : public PointLabelServices {
public:
  std::unique_ptr<CDrawObject> PlacePointNumberLabel(const Point3D& p, const QString&, const F2FVarsRecord&,
                                                     const QString&) override {
    ++built;
    return std::make_unique<CLine>(CFPoint(p.x, p.y), CFPoint(p.x + 3, p.y + 1), 0, RGB(0, 0, 0), 0, 0);
  }
  int built = 0;
};

std::unique_ptr<CPointObject> NumberedPoint(double x, double y, const QString& number) {
  auto point = std::make_unique<CPointObject>(x, y, 0.0, 0, RGB(0, 0, 0), 0);
  point->SetPointNumber(number);
  F2FVarsRecord record{};
  const qint32 on = 1;
  std::memcpy(record.data() + F2FVarsField::kLabelDisplay + 4 * kLabelNumber, &on, sizeof on);
  point->StoreLabelSettings(true, record, QStringLiteral("Simplex"), QString());
  return point;
}

// Keeps a copy of every notification.
class RecordingListener : public DrawingChangeListener {
public:
  void OnDrawingChanged(const DrawingChange& change) override { changes.push_back(change); }
  std::vector<DrawingChange> changes;
};

class DrawingTransactionTest : public ::testing::Test {
protected:
  DrawingTransactionTest() {
    m_context.SetCurrentDocument(&m_doc);
    m_doc.AddChangeListener(&m_listener);
    Set(&Settings::ByLayerColor, 1);
    Set(&Settings::ByLayerLineType, 0);
    Set(&Settings::ByLayerLineWidth, 1);
    Set(&Settings::CurrentLayer, 2);
    Set(&Settings::AddToLockedLayer, 0);
  }
  ~DrawingTransactionTest() override {
    m_doc.RemoveChangeListener(&m_listener);
    m_context.SetCurrentDocument(nullptr);
  }

  template <class T>
  void Set(T Settings::*setting, T value) {
    T* field = &(GetSettingValues()->*setting);
    m_savers.push_back(std::make_unique<CTemp::Saver<T>>(field));
    *field = value;
  }

  // One line on layer 0, committed and counted out of the notifications.
  CDrawObject* Existing() {
    DrawingTransaction add = m_doc.BeginTransaction(kUndoAdd);
    CDrawObject* line = add.Add(MakeLayerLine(0, 0, 1, 0, 0));
    add.Commit();
    m_doc.SetModifiedFlag(false);
    m_listener.changes.clear();
    return line;
  }

  std::vector<std::unique_ptr<CTemp::SaverBase>> m_savers;
  TestDrawObjectContext m_context;
  ScopedDrawObjectContext m_scope{m_context};
  tv::ScriptedMessageBoxService m_boxes;
  tv::MessageBoxServiceScope m_boxScope{m_boxes};
  CVantroDoc m_doc;
  RecordingListener m_listener;
};

TEST_F(DrawingTransactionTest, AnArrayOfObjectsIsAddedInItsOrderAfterWhatWasStaged) {
  DrawingTransaction add = m_doc.BeginTransaction(kUndoAdd);
  CDrawObject* first = add.Add(MakeLayerLine(0, 0, 1, 0, 0));
  CDrawObjectArray more;
  std::vector<CDrawObject*> expected{first};
  for (int i = 1; i <= 3; ++i)
    expected.push_back(more.GetAt(more.Add(MakeLayerLine(i, 0, i + 1, 0, 0))));
  add.Add(more);
  EXPECT_TRUE(more.IsEmpty());
  EXPECT_GT(add.Commit(), 0);
  ASSERT_EQ(m_doc.GetObjectCount(), 4);
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(m_doc.GetObjectAt(i), expected[size_t(i)]) << i;
}

// Past the size at which a commit stamps, checks and numbers its objects on
// several threads, into an empty drawing and after what it holds: every
// object gets the level and its place, the layers of every part are marked
// and only they, a refused object's layer stays unused, and one undo and one
// redo take the whole step back and again.
TEST_F(DrawingTransactionTest, ALargeAddIsStampedNumberedAndMarksTheLayersOfEveryPart) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  constexpr int kCount = 140000;
  constexpr int kAlone = 40;  // the last object's layer
  struct Case {
    const char* name;
    int existing;  // objects in the drawing before
    bool refuseLast;
  };
  for (const Case& c : {Case{"into an empty drawing", 0, false}, Case{"after what it holds", 3, false},
                        Case{"the last refused", 0, true}, Case{"the last refused after others", 3, true}}) {
    SCOPED_TRACE(c.name);
    CVantroDoc doc;
    m_context.SetCurrentDocument(&doc);
    RecordingListener listener;
    doc.AddChangeListener(&listener);
    for (int i = 0; i < c.existing; ++i) {
      DrawingTransaction before = doc.BeginTransaction(kUndoAdd);
      before.Add(MakeLayerLine(-1, i, -2, i, 0));
      before.Commit();
    }
    listener.changes.clear();
    // Layers 10 to 13 in runs, so that each part reaches its own.
    CDrawObjectArray many;
    for (int i = 0; i < kCount - 1; ++i)
      many.Add(MakeLayerLine(i, 0, i, 1, 10 + i * 4 / kCount));
    many.Add(MakeLayerLine(c.refuseLast ? kNaN : 0.0, 5, 1, 5, kAlone));
    DrawingTransaction add = doc.BeginTransaction(kUndoAdd);
    add.Add(many);
    const CommitResult result = add.Commit();
    const int taken = c.refuseLast ? kCount - 1 : kCount;
    EXPECT_EQ(result.refused, c.refuseLast ? 1 : 0);
    ASSERT_GT(result.level, 0);
    ASSERT_EQ(doc.GetObjectCount(), c.existing + taken);
    ASSERT_EQ(add.GetAdded().GetSize(), taken);
    int wrong = 0;
    for (int i = 0; i < taken; ++i) {
      CDrawObject* object = doc.GetObjectAt(c.existing + i);
      wrong += object->GetObjectId() == c.existing + i && object->GetUndoLevel() == result.level &&
                       add.GetAdded()[i] == object
                   ? 0
                   : 1;
    }
    EXPECT_EQ(wrong, 0);
    for (int layer = 9; layer <= 14; ++layer)
      EXPECT_EQ(doc.GetLayerTable().IsInUse(layer), layer >= 10 && layer <= 13) << layer;
    EXPECT_EQ(doc.GetLayerTable().IsInUse(kAlone), !c.refuseLast);
    ASSERT_EQ(listener.changes.size(), 1u);
    ASSERT_EQ(listener.changes[0].shown.GetSize(), taken);
    EXPECT_EQ(listener.changes[0].shown[taken - 1], doc.GetObjectAt(c.existing + taken - 1));

    ASSERT_TRUE(doc.UndoLastLevel(false));
    ASSERT_EQ(listener.changes.size(), 2u);
    EXPECT_EQ(listener.changes[1].hidden.GetSize(), taken);
    EXPECT_TRUE(doc.GetObjectAt(c.existing)->IsErased());
    EXPECT_TRUE(doc.GetObjectAt(c.existing + taken - 1)->IsErased());
    EXPECT_FALSE(doc.GetLayerTable().IsInUse(12));
    ASSERT_TRUE(doc.UndoLastLevel(true));
    ASSERT_EQ(listener.changes.size(), 3u);
    EXPECT_EQ(listener.changes[2].shown.GetSize(), taken);
    EXPECT_FALSE(doc.GetObjectAt(c.existing + taken - 1)->IsErased());
    EXPECT_TRUE(doc.GetLayerTable().IsInUse(12));
    doc.RemoveChangeListener(&listener);
  }
  m_context.SetCurrentDocument(&m_doc);
}

TEST_F(DrawingTransactionTest, CommitAppliesTheRulesAsOneLevelThatUndoAndRedoFollow) {
  m_doc.GetLayerTable().SetDisplayed(2, false);
  DrawingTransaction add = m_doc.BeginTransaction(kUndoAdd);
  CDrawObject* a = add.Add(MakeLayerLine(0, 0, 4, 0, 3));
  CDrawObject* b = add.Add(MakeLayerLine(0, 1, 4, 3, 5));
  const int level = add.Commit();

  EXPECT_EQ(level, 1);
  EXPECT_EQ(m_doc.GetUndoManager().GetLevel(), 1);
  ASSERT_EQ(m_doc.GetObjectCount(), 2);
  EXPECT_EQ(m_doc.GetObjectAt(0), a);
  EXPECT_EQ(m_doc.GetObjectAt(1), b);
  for (CDrawObject* object : {a, b}) {
    EXPECT_EQ(object->GetUndoLevel(), 1);
    EXPECT_TRUE(object->IsColorByLayer());
    EXPECT_FALSE(object->IsLineTypeByLayer());
    EXPECT_TRUE(object->IsWidthByLayer());
  }
  EXPECT_TRUE(m_doc.IsModified());
  EXPECT_TRUE(m_doc.GetLayerTable().IsInUse(3));
  EXPECT_TRUE(m_doc.GetLayerTable().IsInUse(5));
  EXPECT_FALSE(m_doc.GetLayerTable().IsInUse(4));
  // The current layer is shown again for what is drawn on it.
  EXPECT_TRUE(m_doc.GetLayerTable().IsDisplayed(2));

  ASSERT_EQ(m_listener.changes.size(), 1u);
  const DrawingChange& change = m_listener.changes[0];
  EXPECT_EQ(change.kind, kUndoAdd);
  EXPECT_EQ(change.level, 1);
  EXPECT_FALSE(change.fromUndo);
  EXPECT_TRUE(change.draw);
  ASSERT_EQ(change.shown.GetSize(), 2);
  EXPECT_EQ(change.shown[1], b);
  EXPECT_TRUE(change.hidden.IsEmpty());
  EXPECT_EQ(change.Extents(), CFRect(0, 0, 4, 3));

  m_doc.SetModifiedFlag(false);
  ASSERT_TRUE(m_doc.UndoLastLevel(false));
  EXPECT_TRUE(a->IsErased());
  EXPECT_TRUE(b->IsErased());
  EXPECT_TRUE(m_doc.IsModified());
  EXPECT_FALSE(m_doc.GetLayerTable().IsInUse(3));
  ASSERT_EQ(m_listener.changes.size(), 2u);
  EXPECT_TRUE(m_listener.changes[1].fromUndo);
  EXPECT_EQ(m_listener.changes[1].hidden.GetSize(), 2);
  EXPECT_EQ(m_listener.changes[1].kind, kUndoAdd);

  ASSERT_TRUE(m_doc.UndoLastLevel(true));
  EXPECT_FALSE(a->IsErased());
  EXPECT_FALSE(b->IsErased());
  EXPECT_TRUE(m_doc.GetLayerTable().IsInUse(5));
  ASSERT_EQ(m_listener.changes.size(), 3u);
  EXPECT_EQ(m_listener.changes[2].shown.GetSize(), 2);
  EXPECT_EQ(m_listener.changes[2].level, 1);
  // Nothing more to do again: no change, no notification.
  EXPECT_FALSE(m_doc.UndoLastLevel(true));
  EXPECT_EQ(m_listener.changes.size(), 3u);
}

TEST_F(DrawingTransactionTest, ExtentsFollowCommitsUndoAndRedo) {
  DrawingTransaction first = m_doc.BeginTransaction(kUndoAdd);
  for (int i = 0; i < 4; ++i)
    first.Add(MakeLayerLine(i, i, i + 1, i + 1, 0));
  first.Commit();
  EXPECT_EQ(m_doc.GetExtents(), CFRect(0, 0, 4, 4));

  DrawingTransaction add = m_doc.BeginTransaction(kUndoAdd);
  CDrawObject* far = add.Add(MakeLayerLine(10, -10, 20, 0, 0));
  add.Commit();
  EXPECT_EQ(m_doc.GetExtents(), CFRect(0, -10, 20, 4));

  DrawingTransaction erase = m_doc.BeginTransaction(kUndoErase);
  erase.Erase(far);
  erase.Commit();
  EXPECT_EQ(m_doc.GetExtents(), CFRect(0, 0, 4, 4));

  ASSERT_TRUE(m_doc.UndoLastLevel(false));
  EXPECT_EQ(m_doc.GetExtents(), CFRect(0, -10, 20, 4));
  ASSERT_TRUE(m_doc.UndoLastLevel(false));
  EXPECT_EQ(m_doc.GetExtents(), CFRect(0, 0, 4, 4));
  ASSERT_TRUE(m_doc.UndoLastLevel(true));
  EXPECT_EQ(m_doc.GetExtents(), CFRect(0, -10, 20, 4));
}

// A load of many points must not lay out every label on commit; the extents
// asked for afterwards still take the labels in.
TEST_F(DrawingTransactionTest, PointLabelsAreBuiltWhenExtentsAreAskedNotOnCommit) {
  CountingLabels labels;
  ScopedPointLabelServices labelScope(labels);
  DrawingTransaction add = m_doc.BeginTransaction(kUndoAdd);
  add.SetPointNumbersChecked();
  add.Add(NumberedPoint(10, 20, QStringLiteral("1")));
  add.Add(NumberedPoint(30, 40, QStringLiteral("2")));
  add.Commit();
  EXPECT_EQ(labels.built, 0);
  ASSERT_EQ(m_listener.changes.size(), 1u);
  EXPECT_EQ(m_listener.changes[0].Extents(), CFRect(10, 20, 33, 41));
  EXPECT_EQ(m_doc.GetExtents(), CFRect(10, 20, 33, 41));
  // Built once each, then kept.
  EXPECT_EQ(labels.built, 2);
}

TEST_F(DrawingTransactionTest, UncommittedTransactionChangesNothing) {
  CDrawObject* line = Existing();
  {
    DrawingTransaction change = m_doc.BeginTransaction(kUndoChange);
    change.Modify(line, MakeLayerLine(5, 5, 6, 6, 7));
    change.Add(MakeLayerLine(1, 1, 2, 2, 8));
    EXPECT_FALSE(change.IsEmpty());
  }
  EXPECT_EQ(m_doc.GetObjectCount(), 1);
  EXPECT_FALSE(line->IsErased());
  EXPECT_EQ(line->GetEraseUndoLevel(), 0);
  EXPECT_EQ(m_doc.GetUndoManager().GetLevel(), 1);
  EXPECT_FALSE(m_doc.IsModified());
  EXPECT_FALSE(m_doc.GetLayerTable().IsInUse(7));
  EXPECT_TRUE(m_listener.changes.empty());

  // Nothing staged, or committed twice: nothing more happens.
  DrawingTransaction empty = m_doc.BeginTransaction(kUndoErase);
  EXPECT_EQ(empty.Commit(), 0);
  DrawingTransaction twice = m_doc.BeginTransaction(kUndoErase);
  twice.Erase(line);
  EXPECT_EQ(twice.Commit(), 2);
  EXPECT_EQ(twice.Commit(), 0);
  EXPECT_EQ(m_doc.GetUndoManager().GetLevel(), 2);
  EXPECT_EQ(m_listener.changes.size(), 1u);

  // Without a document the staged objects are dropped.
  DrawingTransaction nowhere(nullptr, kUndoAdd);
  nowhere.Add(MakeLayerLine(0, 0, 1, 1, 0));
  EXPECT_EQ(nowhere.Commit(), 0);
  EXPECT_EQ(m_doc.GetObjectCount(), 1);
}

TEST_F(DrawingTransactionTest, EraseAndAddInOneCommitAreOneStep) {
  CDrawObject* line = Existing();
  line->SetHighlighted(true);
  DrawingTransaction change = m_doc.BeginTransaction(kUndoChange);
  CDrawObject* copy = change.Add(MakeLayerLine(0, 0, 2, 1, 6));
  change.Erase(line);
  ASSERT_EQ(change.Commit(), 2);

  ASSERT_EQ(m_doc.GetObjectCount(), 2);
  EXPECT_TRUE(line->IsErased());
  EXPECT_FALSE(line->IsHighlighted());
  EXPECT_EQ(line->GetEraseUndoLevel(), 2);
  EXPECT_FALSE(copy->IsErased());
  EXPECT_EQ(copy->GetUndoLevel(), 2);
  // A changed copy keeps its own properties: the by-layer rule is for add steps.
  EXPECT_FALSE(copy->IsColorByLayer());
  EXPECT_TRUE(m_doc.IsModified());
  EXPECT_TRUE(m_doc.GetLayerTable().IsInUse(6));
  ASSERT_EQ(m_listener.changes.size(), 1u);
  EXPECT_EQ(m_listener.changes[0].kind, kUndoChange);
  ASSERT_EQ(m_listener.changes[0].hidden.GetSize(), 1);
  EXPECT_EQ(m_listener.changes[0].hidden[0], line);
  ASSERT_EQ(m_listener.changes[0].shown.GetSize(), 1);
  EXPECT_EQ(m_listener.changes[0].shown[0], copy);
  EXPECT_EQ(m_listener.changes[0].Extents(), CFRect(0, 0, 2, 1));

  // One undo takes both halves back, one redo does both again.
  ASSERT_TRUE(m_doc.UndoLastLevel(false));
  EXPECT_FALSE(line->IsErased());
  EXPECT_TRUE(copy->IsErased());
  EXPECT_EQ(m_doc.GetUndoManager().GetLevel(), 1);
  ASSERT_TRUE(m_doc.UndoLastLevel(true));
  EXPECT_TRUE(line->IsErased());
  EXPECT_FALSE(copy->IsErased());
  EXPECT_EQ(m_listener.changes.size(), 3u);
}

TEST_F(DrawingTransactionTest, LoadedObjectsKeepTheirPropertiesAndLeaveTheDrawingUnmodified) {
  struct Case {
    const char* name;
    bool merging;
    bool modified;
    int layer;  // the merge layer, -1 for none
  };
  for (const Case& c : {Case{"load", false, false, -1}, Case{"merge", true, true, -1},
                        Case{"merge onto a layer", true, true, 6}}) {
    SCOPED_TRACE(c.name);
    CVantroDoc target;
    m_context.SetCurrentDocument(&target);
    RecordingListener heard;
    target.AddChangeListener(&heard);
    target.SetMerging(c.merging);
    // A merge moves what it brings by the offset; the merge layer holds for one load.
    target.SetMergeOffset(CFPoint(2, 3));
    target.SetMergeLayer(c.layer);
    CDrawObjectArray objects;
    objects.Add(MakeLayerLine(0, 0, 1, 1, 4));
    CDrawObject* loaded = objects.GetAt(0);
    DrawingTransaction load = target.BeginTransaction(kUndoAdd);
    EXPECT_TRUE(load.AddLoaded(objects, LoadedMergePolicy::kMergeAll));
    EXPECT_TRUE(objects.IsEmpty());
    EXPECT_EQ(load.Commit(), 1);
    EXPECT_EQ(target.GetObjectAt(0), loaded);
    EXPECT_FALSE(loaded->IsColorByLayer());
    EXPECT_EQ(target.IsModified(), c.modified);
    EXPECT_EQ(loaded->GetLayer(), c.layer >= 0 ? c.layer : 4);
    EXPECT_TRUE(target.GetLayerTable().IsInUse(loaded->GetLayer()));
    CFPoint start = loaded->Vertex(0);
    EXPECT_EQ(start, c.merging ? CFPoint(2, 3) : CFPoint(0, 0));
    // The loader asks for its own redraw.
    ASSERT_EQ(heard.changes.size(), 1u);
    EXPECT_FALSE(heard.changes[0].draw);
    // The merge layer held for that load only.
    CDrawObjectArray next(MakeLayerLine(0, 0, 1, 1, 4));
    DrawingTransaction again = target.BeginTransaction(kUndoAdd);
    EXPECT_TRUE(again.AddLoaded(next, LoadedMergePolicy::kMergeAll));
    EXPECT_EQ(again.Commit(), 2);
    EXPECT_EQ(target.GetObjectAt(1)->GetLayer(), 4);
    // A load can be undone.
    ASSERT_TRUE(target.UndoLastLevel(false));
    ASSERT_TRUE(target.UndoLastLevel(false));
    EXPECT_TRUE(loaded->IsErased());
    target.RemoveChangeListener(&heard);
    m_context.SetCurrentDocument(&m_doc);
  }
}

// What a commit hands its report: kept here, the report being a plain function.
std::vector<CommitResult>& ReportedCommits() {
  static std::vector<CommitResult> reported;
  return reported;
}
void KeepCommit(const CommitResult& result) { ReportedCommits().push_back(result); }

// The transaction talks to no one: a load refused for its locked layers, a
// load taken whole and new objects refused for their coordinates all show no
// box; what the user is to be told comes back in the result, and reaches a
// report only when there is something to tell.
TEST_F(DrawingTransactionTest, CommitShowsNoBoxAndReportsWhatItRefused) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  Existing();
  CLayerTable locked;
  locked.SetLocked(3, true);
  struct Case {
    const char* name;
    LoadedMergePolicy policy;
    bool taken;
  };
  for (const Case& c : {Case{"the user said no", LoadedMergePolicy::kRefuseIfLocked, false},
                        Case{"the user agreed", LoadedMergePolicy::kMergeAll, true}}) {
    SCOPED_TRACE(c.name);
    const qsizetype before = m_doc.GetObjectCount();
    CDrawObjectArray loaded;
    loaded.Add(MakeLayerLine(0, 0, 1, 1, 3));
    loaded.Add(MakeLayerLine(0, 0, 1, 1, 1));
    DrawingTransaction load = m_doc.BeginTransaction(kUndoAdd);
    EXPECT_EQ(load.AddLoaded(loaded, locked, c.policy), c.taken);
    EXPECT_TRUE(loaded.IsEmpty());
    const CommitResult result = load.Commit();
    EXPECT_EQ(result.level > 0, c.taken);
    EXPECT_EQ(m_doc.GetObjectCount(), before + (c.taken ? 2 : 0));
    EXPECT_TRUE(result.messages.isEmpty());
  }
  // Objects on unlocked layers load whatever the answer was.
  CDrawObjectArray unlocked(MakeLayerLine(0, 0, 1, 1, 1));
  DrawingTransaction load = m_doc.BeginTransaction(kUndoAdd);
  EXPECT_TRUE(load.AddLoaded(unlocked, locked, LoadedMergePolicy::kRefuseIfLocked));
  EXPECT_GT(load.Commit().level, 0);

  ReportedCommits().clear();
  const qsizetype before = m_doc.GetObjectCount();
  DrawingTransaction add = m_doc.BeginTransaction(kUndoAdd);
  add.SetReport(&KeepCommit);
  add.Add(MakeLayerLine(0, kNaN, 1, 1, 0));
  add.Add(MakeLayerLine(0, 0, 2, 2, 0));
  add.Add(MakeLayerLine(kNaN, 0, 1, 1, 0));
  const CommitResult result = add.Commit();
  EXPECT_GT(result.level, 0);
  EXPECT_EQ(result.refused, 2);
  EXPECT_EQ(result.messages, QStringList{QStringLiteral("Invalid objects not added to drawing\nLine\nLine")});
  EXPECT_EQ(m_doc.GetObjectCount(), before + 1);
  ASSERT_EQ(ReportedCommits().size(), 1u);
  EXPECT_EQ(ReportedCommits()[0].messages, result.messages);
  // A commit with nothing to tell leaves the report alone.
  DrawingTransaction quiet = m_doc.BeginTransaction(kUndoAdd);
  quiet.SetReport(&KeepCommit);
  quiet.Add(MakeLayerLine(0, 0, 3, 3, 0));
  EXPECT_GT(quiet.Commit().level, 0);
  EXPECT_EQ(ReportedCommits().size(), 1u);

  EXPECT_TRUE(m_boxes.Shown().empty());
}

// Objects of another tab leave it discarded, with no undo level and no word
// to the view; the current tab is left as it was.
TEST_F(DrawingTransactionTest, DiscardMarksObjectsOfAnotherTab) {
  CDrawObject* current = Existing();
  const int level = m_doc.GetUndoManager().GetLevel();
  CLine other(CFPoint(0, 0), CFPoint(1, 1));
  DrawingTransaction discard = m_doc.BeginTransaction(kUndoErase);
  discard.Discard(CDrawObjectPtrArray(&other));
  EXPECT_FALSE(discard.IsEmpty());
  EXPECT_FALSE(other.IsErased());
  EXPECT_EQ(discard.Commit().level, 0);
  EXPECT_EQ(other.GetEraseState(), kEraseDiscarded);
  EXPECT_FALSE(current->IsErased());
  EXPECT_EQ(m_doc.GetUndoManager().GetLevel(), level);
  EXPECT_TRUE(m_listener.changes.empty());
}

}  // namespace
