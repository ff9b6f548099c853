// New entities reaching the document through its transaction (valid, NaN,
// locked layers, unnamed placements; the transaction itself never shows a
// box), their indexes in the target array,
// removals, walks, the cached extents of the current layout, tiny entities
// and named views.
#include "app/CVantroDoc.h"
#include "config/Settings.h"
#include "display/CViewWorld.h"
#include "display/CWorldDC.h"
#include "entities/CDrawObject.h"
#include "entities/CLayerTable.h"
#include "entities/CPointObject.h"
#include "entities/DrawObjectContext.h"
#include "platform/MessageBoxService.h"
#include "platform/RecordingDeviceContext.h"
#include "support/BoxAnsweringDocument.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A component placement without a component name.
class UnnamedPlacement : public CDrawObject {
public:
  int GetTypeCode() const override { return 7; }
};

std::unique_ptr<CDrawObject> MakeLine(double x0, double y0, double x1, double y1, int layer = 0) {
  std::unique_ptr<CDrawObject> line = CreateDrawObject(2);
  line->AddVertex(CFPoint(x0, y0));
  line->AddVertex(CFPoint(x1, y1));
  line->SetLayer(layer);
  return line;
}

std::unique_ptr<CDrawObject> MakePlacement(double x, double y, int layer = 0) {
  auto placement = std::make_unique<UnnamedPlacement>();
  placement->AddVertex(CFPoint(x, y));
  placement->SetLayer(layer);
  return placement;
}

class DocumentObjects : public ::testing::Test {
protected:
  void SetUp() override {
    m_context.SetCurrentDocument(&m_doc);
    m_config.WidthLimit = 48.0;
    m_config.HeightLimit = 36.0;
  }
  void TearDown() override {
    m_context.SetCurrentDocument(nullptr);
    m_config.WidthLimit = m_widthLimit;
    m_config.HeightLimit = m_heightLimit;
  }

  // New entities through the drawing's transaction; answers its result.
  static CommitResult Add(CVantroDoc& target, CDrawObjectArray& objects) {
    DrawingTransaction add = target.BeginTransaction(kUndoAdd);
    add.Add(objects);
    return add.Commit();
  }
  CommitResult Add(CDrawObjectArray& objects) { return Add(m_doc, objects); }
  CDrawObject* Add(std::unique_ptr<CDrawObject> object) {
    DrawingTransaction add = m_doc.BeginTransaction(kUndoAdd);
    CDrawObject* added = add.Add(std::move(object));
    add.Commit();
    return added;
  }
  // Loaded entities as the document's file entry hands them over: the user
  // asked first, then the loader's transaction with the answer. The index of
  // the first appended entity, or -1 when the user refused them.
  static int AddLoaded(CVantroDoc& target, CDrawObjectArray& objects, const CLayerTable& layers) {
    const LoadedMergePolicy policy = target.AskLoadedMergePolicy(objects, layers);
    DrawingTransaction load = target.BeginTransaction(kUndoAdd);
    const bool taken = load.AddLoaded(objects, layers, policy);
    load.Commit();
    if (!taken)
      return -1;
    return load.GetAdded().IsEmpty() ? int(target.GetObjectCount()) : load.GetAdded()[0]->GetObjectId();
  }

  // The ids of the current array's entities, in order.
  std::vector<int> Ids() {
    std::vector<int> ids;
    for (const auto& object : m_doc.GetObjects())
      ids.push_back(object->GetObjectId());
    return ids;
  }

  Settings& m_config = *GetSettingValues();
  const double m_widthLimit = m_config.WidthLimit;
  const double m_heightLimit = m_config.HeightLimit;
  TestDrawObjectContext m_context;
  ScopedDrawObjectContext m_scope{m_context};
  tv::ScriptedMessageBoxService m_boxes;
  tv::MessageBoxServiceScope m_boxScope{m_boxes};
  CVantroDoc m_doc;
};

TEST_F(DocumentObjects, ObjectAddingTable) {
  enum Road { kAdd, kMerge };
  struct Case {
    const char* name;
    Road road;
    std::function<void(CDrawObjectArray&)> fill;
    int answer;            // the answer to the locked-layer question
    qsizetype appended;    // entities that reached the drawing
    QStringList texts;     // the boxes shown (the question before a load only)
    QStringList reported;  // what the commit has the caller tell the user
  };
  const QString lockedQuestion = QStringLiteral(
      "Attempting to merge data to the following locked layers:\n3\n5\n\n\nAllow the merge?\n\nYes = Merge all "
      "data\nNo = Merge no data");
  const std::vector<Case> cases = {
      {"valid entities", kAdd,
       [](CDrawObjectArray& a) {
         a.Add(MakeLine(0, 0, 1, 1));
         a.Add(MakeLine(1, 1, 2, 0));
       },
       0, 2, {}, {}},
      {"NaN coordinates refused", kAdd,
       [](CDrawObjectArray& a) {
         a.Add(MakeLine(0, 0, 1, 1));
         a.Add(MakeLine(0, kNaN, 1, 1));
         a.Add(MakeLine(2, 2, 3, 3));
         a.Add(MakePlacement(kNaN, 0));
       },
       0, 2, {}, {QStringLiteral("Invalid objects not added to drawing\nLine\nComponent")}},
      {"unnamed placements are added", kAdd,
       [](CDrawObjectArray& a) {
         a.Add(MakePlacement(4, 4));
         a.Add(MakePlacement(5, 5));
       },
       0, 2, {}, {}},
      {"locked layers refused", kMerge,
       [](CDrawObjectArray& a) {
         a.Add(MakeLine(0, 0, 1, 1, 5));
         a.Add(MakeLine(0, 0, 1, 1, 1));
         a.Add(MakeLine(0, 0, 1, 1, 3));
         a.Add(MakePlacement(1, 1, 5));
       },
       IDNO, 0, {lockedQuestion}, {}},
      {"locked layers allowed", kMerge,
       [](CDrawObjectArray& a) {
         a.Add(MakeLine(0, 0, 1, 1, 3));
         a.Add(MakeLine(0, 0, 1, 1, 5));
       },
       IDYES, 2, {QString()}, {}},
      {"unlocked layers merge without a question", kMerge,
       [](CDrawObjectArray& a) { a.Add(MakeLine(0, 0, 1, 1, 1)); }, 0, 1, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BoxAnsweringDocument target;
    m_context.SetCurrentDocument(&target);
    m_boxes.ClearShown();
    CDrawObjectArray first(MakeLine(9, 9, 10, 10));
    Add(target, first);
    target.SetModifiedFlag(false);
    CDrawObjectArray incoming;
    c.fill(incoming);
    CLayerTable layers;
    layers.SetLocked(3, true);
    layers.SetLocked(5, true);
    if (c.answer)
      m_boxes.QueueAnswer(c.answer);
    if (c.road == kAdd) {
      const qsizetype offered = incoming.GetSize();
      const CommitResult result = Add(target, incoming);
      EXPECT_TRUE(target.IsModified());
      EXPECT_GT(result.level, 0);
      EXPECT_EQ(result.refused, offered - c.appended);
      EXPECT_EQ(result.messages, c.reported);
    } else {
      const int at = AddLoaded(target, incoming, layers);
      EXPECT_EQ(at, c.appended ? 1 : -1);
    }
    // Whatever was refused is deleted: the given array keeps nothing.
    EXPECT_TRUE(incoming.IsEmpty());
    ASSERT_EQ(target.GetObjectCount(), 1 + c.appended);
    for (int i = 0; i < target.GetObjectCount(); ++i)
      EXPECT_EQ(target.GetObjectAt(i)->GetObjectId(), i);
    ASSERT_EQ(qsizetype(m_boxes.Shown().size()), c.texts.size());
    for (qsizetype i = 0; i < c.texts.size(); ++i) {
      if (!c.texts[i].isEmpty()) {
        EXPECT_EQ(m_boxes.Shown()[size_t(i)].text, c.texts[i]);
      }
    }
  }
  m_context.SetCurrentDocument(&m_doc);
}

TEST_F(DocumentObjects, AppendedEntitiesGetTheirIndexInTheTargetArray) {
  CDrawObjectArray three;
  for (int i = 0; i < 3; ++i)
    three.Add(MakeLine(i, 0, i, 1));
  Add(three);

  // Entities that carry their index in another array.
  CDrawObjectArray other;
  for (int i = 0; i < 2; ++i) {
    other.Add(MakeLine(0, i, 1, i));
    other.GetAt(i)->SetObjectId(i);
  }
  EXPECT_EQ(AddLoaded(m_doc, other, m_doc.GetLayerTable()), 3);

  CDrawObjectArray one(MakeLine(5, 5, 6, 6));
  const int level = Add(one);
  CDrawObject* single = Add(MakeLine(7, 7, 8, 8));
  EXPECT_EQ(single, m_doc.GetObjectAt(6));
  EXPECT_EQ(Ids(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(m_doc.GetObjectAt(5)->GetUndoLevel(), level);
  EXPECT_EQ(m_doc.GetObjectAt(6)->GetUndoLevel(), m_doc.GetUndoManager().GetLevel());
  EXPECT_EQ(m_doc.GetObjectAt(7), nullptr);
  EXPECT_EQ(m_doc.GetObjectAt(-1), nullptr);
}

TEST_F(DocumentObjects, ALargeAddIsCheckedAndNumberedWholeAndRefusesOnlyItsNaNObjects) {
  // Past the size at which the check and the numbering run in parts; the
  // refused object lies in the last part.
  constexpr int kCount = 140000;
  CDrawObjectArray three;
  for (int i = 0; i < 3; ++i)
    three.Add(MakeLine(i, 0, i, 1));
  Add(three);
  for (const int refusedAt : {-1, kCount - 2}) {
    SCOPED_TRACE(refusedAt);
    const qsizetype before = m_doc.GetObjectCount();
    CDrawObjectArray many;
    for (int i = 0; i < kCount; ++i)
      many.Add(i == refusedAt ? MakeLine(0, kNaN, 1, 1) : MakeLine(i, 1, i, 2));
    const CommitResult result = Add(many);
    EXPECT_TRUE(many.IsEmpty());
    const int taken = refusedAt < 0 ? kCount : kCount - 1;
    EXPECT_EQ(result.refused, refusedAt < 0 ? 0 : 1);
    ASSERT_EQ(m_doc.GetObjectCount(), before + taken);
    size_t wrong = 0;
    const std::vector<int> ids = Ids();
    for (size_t i = 0; i < ids.size(); ++i)
      wrong += ids[i] == int(i) ? 0 : 1;
    EXPECT_EQ(wrong, 0u);
    // In their order, the refused one left out.
    EXPECT_EQ(m_doc.GetObjectAt(before + kCount - 2)->Vertex(0).x, refusedAt < 0 ? kCount - 2 : kCount - 1);
  }
}

TEST_F(DocumentObjects, EmptyArrayChangesNothing) {
  CDrawObjectArray none;
  EXPECT_EQ(Add(none), 0);
  EXPECT_FALSE(m_doc.IsModified());
  CDrawObject* object = nullptr;
  int index = 5;
  EXPECT_FALSE(m_doc.GetFirstObject(object, index));
  EXPECT_EQ(index, -1);
  EXPECT_EQ(Add(std::unique_ptr<CDrawObject>()), nullptr);
  EXPECT_EQ(m_doc.GetObjectCount(), 0);
  // An empty drawing takes merged entities on locked layers without asking.
  CLayerTable locked;
  locked.SetLocked(0, true);
  CDrawObjectArray merged(MakeLine(0, 0, 1, 1));
  EXPECT_EQ(AddLoaded(m_doc, merged, locked), 0);
  EXPECT_TRUE(m_boxes.Shown().empty());
}

TEST_F(DocumentObjects, PruningAndWalks) {
  CDrawObjectArray lines;
  for (int i = 0; i < 8; ++i)
    lines.Add(MakeLine(i, 0, i, 1, i % 2));
  Add(lines);
  m_doc.GetObjectAt(7)->MarkErased(kEraseErased);
  m_doc.GetLayerTable().SetDisplayed(1, false);

  CDrawObject* object = nullptr;
  int index = -1;
  ASSERT_TRUE(m_doc.GetLastVisibleObject(object, index));
  EXPECT_EQ(index, 6);
  ASSERT_TRUE(m_doc.GetPreviousVisibleObject(object, index));
  EXPECT_EQ(index, 4);
  EXPECT_EQ(m_doc.CountObjects(true), 7);
  EXPECT_EQ(m_doc.CountObjects(false), 4);

  // A bulk removal keeps the order of the rest; it is no undo step and
  // leaves the modified mark alone. An object outside the drawing is ignored.
  m_doc.SetModifiedFlag(false);
  const int level = m_doc.GetUndoManager().GetLevel();
  const std::unique_ptr<CDrawObject> stray = MakeLine(0, 0, 1, 1);
  auto remove = [this](const std::function<void(DrawingTransaction&)>& stage) {
    DrawingTransaction removal = m_doc.BeginTransaction(kUndoErase);
    stage(removal);
    EXPECT_FALSE(removal.IsEmpty());
    EXPECT_EQ(removal.Commit(), 0);
  };
  CDrawObjectPtrArray odd;
  for (int i = 3; i < 8; i += 2)
    odd.Add(m_doc.GetObjectAt(i));
  odd.Add(stray.get());
  remove([&](DrawingTransaction& t) { t.Remove(odd); });
  EXPECT_EQ(Ids(), (std::vector<int>{0, 1, 2, 4, 6}));
  remove([](DrawingTransaction& t) { t.RemoveFrom(3); });
  EXPECT_EQ(Ids(), (std::vector<int>{0, 1, 2}));
  remove([](DrawingTransaction& t) { t.RemoveFrom(5); });
  EXPECT_EQ(Ids(), (std::vector<int>{0, 1, 2}));
  remove([this](DrawingTransaction& t) { t.Remove(m_doc.GetObjectAt(0)); });
  EXPECT_EQ(Ids(), (std::vector<int>{1, 2}));
  EXPECT_FALSE(m_doc.IsModified());
  EXPECT_EQ(m_doc.GetUndoManager().GetLevel(), level);
}

TEST_F(DocumentObjects, CachedExtentsOfTheLayout) {
  // Nothing counted: the default extents.
  EXPECT_EQ(m_doc.GetExtents(), CFRect(0, 0, 48, 36));

  // One horizontal line: inflated by 0.25 on every side.
  CDrawObjectArray line(MakeLine(1, 2, 5, 2));
  Add(line);
  m_doc.InvalidateExtents();
  EXPECT_EQ(m_doc.GetExtents(), CFRect(0.75, 1.75, 5.25, 2.25));
  // The tab keeps what the document computed.
  EXPECT_EQ(m_doc.GetCachedExtents(), CFRect(0.75, 1.75, 5.25, 2.25));

  // With a second counted entity the extents span both entities' own
  // extents, the first one's no longer inflated; a third one grows that
  // rectangle.
  Add(MakeLine(-3, -4, 0, 0));
  m_doc.InvalidateExtents();
  EXPECT_EQ(m_doc.GetExtents(), CFRect(-3, -4, 5, 2));
  Add(MakeLine(6, 7, 6, 8));
  m_doc.InvalidateExtents();
  EXPECT_EQ(m_doc.GetExtents(), CFRect(-3, -4, 6, 8));

  // Only erased entities: the default extents again.
  for (const auto& object : m_doc.GetObjects())
    object->MarkErased(kEraseErased);
  m_doc.InvalidateExtents();
  EXPECT_EQ(m_doc.GetExtents(), CFRect(0, 0, 48, 36));
}

TEST_F(DocumentObjects, SurveyPointAloneSpansTheOrigin) {
  CDrawObjectArray point(std::make_unique<CPointObject>(CFPoint(4, 3), 0, 0, 0));
  Add(point);
  EXPECT_EQ(m_doc.GetExtents(), CFRect(0, 0, 4, 3));
  CFRect zoom;
  ASSERT_TRUE(m_doc.GetZoomExtents(*m_doc.GetObjectAt(0), zoom));
  EXPECT_NEAR(zoom.Width(), 0.002, 1e-12);
  EXPECT_EQ(zoom.CenterPoint(), CFPoint(4, 3));
}

TEST_F(DocumentObjects, TinyEntitiesDrawAsDotsOrLines) {
  CViewWorld view;
  view.resolution = 96.0;
  view.SetMargin(0);
  view.SetDeviceRect({0, 0, 960, 480});
  view.SetWorldRect(CFRect(0, 0, 10, 5));  // 96 pixels per unit
  RecordingDeviceContext output;
  CWorldDC dc(output, view);
  const double pixel = 1.0 / 96.0;
  const CFRect dot(2.0, 2.0, 2.001, 2.001);
  const CFRect thin(2.0, 2.0, 4.0, 2.001);
  auto line = MakeLine(0, 0, 1, 1);
  auto circle = CreateDrawObject(5);
  auto text = CreateDrawObject(17);
  auto placement = MakePlacement(0, 0);
  struct Case {
    const char* name;
    CDrawObject* object;
    CFRect rect;
    bool drawn;
  };
  const std::vector<Case> cases = {
      {"below a pixel: a dot", line.get(), dot, true},
      {"thin circle: a line", circle.get(), thin, true},
      {"thin line: drawn normally", line.get(), thin, false},
      {"text lines never", text.get(), dot, false},
      {"placement without size", placement.get(), CFRect(1, 1, 1, 1), false},
      {"large enough", circle.get(), CFRect(0, 0, 2, 2), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    output.Clear();
    EXPECT_EQ(m_doc.DrawTinyObject(dc, *c.object, c.rect, pixel), c.drawn);
    EXPECT_EQ(output.Lines().size(), c.drawn ? 1u : 0u);
  }
  m_doc.SetPreviewDrawing(true);
  EXPECT_FALSE(m_doc.DrawTinyObject(dc, *line, dot, pixel));
}

TEST_F(DocumentObjects, NamedViewsOfTheDrawingAndTheTab) {
  m_doc.SetViewRect(CFRect(0, 0, 10, 5));
  EXPECT_TRUE(m_doc.AddNamedView(QStringLiteral("North"), true));
  m_doc.SetViewRect(CFRect(1, 1, 2, 2));
  // A taken name is refused unless the caller passes the user's Yes; the
  // document itself asks nothing.
  EXPECT_FALSE(m_doc.AddNamedView(QStringLiteral("NORTH"), true));
  EXPECT_TRUE(m_boxes.Shown().empty());
  ASSERT_EQ(m_doc.GetNamedViews(true).size(), 1u);
  EXPECT_EQ(m_doc.GetNamedViews(true)[0].rect, CFRect(0, 0, 10, 5));
  EXPECT_TRUE(m_doc.AddNamedView(QStringLiteral("north"), true, true));
  ASSERT_EQ(m_doc.GetNamedViews(true).size(), 1u);
  EXPECT_EQ(m_doc.GetNamedViews(true)[0].rect, CFRect(1, 1, 2, 2));
  EXPECT_TRUE(m_boxes.Shown().empty());

  // A view tab keeps views of its own beside the drawing's.
  m_doc.GetDrawingTabs().AddTab(QStringLiteral("* View *"), false, false, kViewTab);
  EXPECT_TRUE(m_doc.AddNamedView(QStringLiteral("Own"), false));
  EXPECT_EQ(m_doc.GetNamedViews(false).size(), 1u);
  EXPECT_EQ(m_doc.GetNamedViews(true).size(), 1u);
  EXPECT_TRUE(m_doc.DeleteNamedView(QStringLiteral("NORTH"), true));
  EXPECT_FALSE(m_doc.DeleteNamedView(QStringLiteral("North"), true));
  EXPECT_EQ(m_doc.GetNamedViews(false).size(), 1u);
}

}  // namespace
