// The document's layer operations: the current layer and its refusals, layer
// names, the layer-list filter, whole-table setters and the layer-use count.
#include "app/CVantroDoc.h"

#include "components/CComponentDefinition.h"
#include "components/CComponentPlace.h"
#include "config/CConfiguration.h"
#include "config/ConfigServices.h"
#include "config/TempSaver.h"
#include "config/Warnings.h"
#include "entities/CLayerTable.h"
#include "entities/DrawObjectTestSupport.h"
#include "platform/MessageBoxService.h"
#include "util/UtilServices.h"
#include "support/DocumentTestAccess.h"

#include <QScopeGuard>

#include <functional>
#include <optional>

#include <gtest/gtest.h>

namespace {

class LayerDoc : public CVantroDoc {
public:
  std::vector<bool> refreshes;
  int extentsInvalidated = 0;
  std::vector<std::pair<qsizetype, bool>> drawn;

  CDrawObject* AddLine(int layer, bool erased = false) {
    auto line = std::make_unique<TestLine>();
    line->SetLayer(layer);
    if (erased)
      line->SetEraseLevel(3);
    CDrawObject* raw = line.get();
    DocumentTestAccess::Objects(*this).Add(std::move(line));
    return raw;
  }

  void RequestDialogRefresh(bool on) override { refreshes.push_back(on); }
  void InvalidateLayerExtents() override { ++extentsInvalidated; }
  void DrawLayerObjects(const CDrawObjectPtrArray& objects, bool on) override {
    drawn.emplace_back(objects.GetSize(), on);
  }
};

// A main window exists, so warnings are shown.
class WindowedServices : public ConfigServices {
public:
  bool MainWindowExists() override { return true; }
};

// Puts back the settings the layer operations read and write, and records the
// prompt line and the message boxes.
class DocumentLayersTest : public ::testing::Test {
protected:
  DocumentLayersTest()
      : m_previousServices(SetConfigServices(&m_services)),
        m_previousPrompt(SetPromptLineHandler([this](const QString& text) { prompts << text; })),
        m_boxScope(boxes) {
    tv::SetMaxLayerCount(1024);
    for (int* setting : Settings())
      m_saved.push_back(*setting);
    m_savedFilter = c.LayerFilterText;
    c.CurrentLayer = 2;
    c.AddToLockedLayer = 0;
    c.AllLayerEdit = 0;
    c.HideCurrentLayerAllowed = 0;
    c.ShortLayerList = 0;
    c.UseCurrentLayerForText = 0;
    c.UseCurrentLayerForDims = 0;
    c.ActivateProtectedLayers = 1;
    c.WarningLockLayerMakeCurrentAttempt = kWarningPromptLine;
    c.WarningsSuppressed = 0;
    c.WarningBeep = 0;
    c.LayerFilterText.clear();
  }
  ~DocumentLayersTest() override {
    size_t i = 0;
    for (int* setting : Settings())
      *setting = m_saved[i++];
    c.LayerFilterText = m_savedFilter;
    tv::SetMaxLayerCount(m_limit);
    SetPromptLineHandler(m_previousPrompt);
    SetConfigServices(m_previousServices);
  }

  std::vector<int*> Settings() {
    return {&c.CurrentLayer, &c.AddToLockedLayer, &c.AllLayerEdit, &c.HideCurrentLayerAllowed, &c.ShortLayerList,
            &c.UseCurrentLayerForText, &c.UseCurrentLayerForDims, &c.TextSettingsRecord.Layer,
            &c.DimSettingsRecord.DimLayer, &c.ActivateProtectedLayers, &c.WarningLockLayerMakeCurrentAttempt,
            &c.WarningsSuppressed, &c.WarningBeep};
  }

  QStringList BoxTexts() const {
    QStringList texts;
    for (const auto& box : boxes.Shown())
      texts << box.text;
    return texts;
  }

  CConfiguration& c = *GetConfiguration();
  LayerDoc doc;
  CLayerTable& table = doc.GetLayerTable();
  QStringList prompts;
  tv::ScriptedMessageBoxService boxes;

private:
  WindowedServices m_services;
  ConfigServices* m_previousServices;
  PromptLineFn m_previousPrompt;
  tv::MessageBoxServiceScope m_boxScope;
  std::vector<int> m_saved;
  QString m_savedFilter;
  int m_limit = tv::MaxLayerCount();
};

TEST_F(DocumentLayersTest, SetCurrentLayerRecordsOnlyAcceptedLayers) {
  struct Case {
    const char* name;
    int layer;
    bool locked;
    bool hidden;
    int addToLocked;
    int expectedCurrent;
    bool warned;
  };
  const Case cases[] = {
      {"plain layer", 7, false, false, 0, 7, false},
      {"hidden layer is shown", 9, false, true, 0, 9, false},
      {"locked layer refused", 4, true, false, 0, 2, true},
      {"locked layer with AddToLockedLayer", 4, true, false, 1, 4, false},
      {"at the limit", 1024, false, false, 0, 2, false},
      {"negative", -1, false, false, 0, 2, false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    LayerDoc local;
    CLayerTable& layers = local.GetLayerTable();
    c.CurrentLayer = 2;
    c.AddToLockedLayer = test.addToLocked;
    prompts.clear();
    if (test.locked)
      layers.SetLocked(test.layer, true);
    if (test.hidden)
      layers.SetDisplayed(test.layer, false);

    local.SetCurrentLayer(test.layer);

    EXPECT_EQ(c.CurrentLayer, test.expectedCurrent);
    EXPECT_EQ(prompts.contains(QStringLiteral("[A Locked Layer cannot be made current.]")), test.warned);
    if (test.hidden) {
      EXPECT_TRUE(layers.IsDisplayed(test.layer));
      EXPECT_EQ(local.extentsInvalidated, 1);
    }
  }
}

TEST_F(DocumentLayersTest, TextAndDimensionLayersFollowTheCurrentLayerWhenAsked) {
  c.TextSettingsRecord.Layer = 0;
  c.DimSettingsRecord.DimLayer = 0;
  c.UseCurrentLayerForText = 1;
  doc.SetCurrentLayer(6);
  EXPECT_EQ(c.TextSettingsRecord.Layer, 6);
  EXPECT_EQ(c.DimSettingsRecord.DimLayer, 0);

  c.UseCurrentLayerForDims = 1;
  table.SetLocked(8, true);
  doc.SetCurrentLayer(8);  // refused: nothing follows
  EXPECT_EQ(c.TextSettingsRecord.Layer, 6);
  EXPECT_EQ(c.DimSettingsRecord.DimLayer, 0);
}

TEST_F(DocumentLayersTest, LayerNames) {
  ASSERT_EQ(doc.SetLayerName(5, QStringLiteral("Doors"), true), 1);
  ASSERT_EQ(doc.SetLayerName(3, QStringLiteral("Walls"), true), 1);
  struct Case {
    const char* name;
    int layer;
    const char* newName;
    bool warn;
    int result;
    const char* storedAfter;  // the layer's name afterwards, null when unnamed
    const char* box;
  };
  const Case cases[] = {
      {"own name again", 3, "WALLS", true, 1, "WALLS", nullptr},
      {"another layer's name", 3, "doors", true, 0, "WALLS", "Layer name already exists: doors"},
      {"another layer's name, no warning", 3, "Doors", false, 0, "WALLS", nullptr},
      {"empty name of an unnamed layer", 9, "", true, 0, nullptr, nullptr},
      {"empty name removes the name", 3, "", true, 1, nullptr, nullptr},
      {"out of range", 1024, "X", true, 0, nullptr, "Layer: 1024 is out of range. (0 - 1023)"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    boxes.ClearShown();
    EXPECT_EQ(doc.SetLayerName(test.layer, QString::fromLatin1(test.newName), test.warn), test.result);
    EXPECT_EQ(BoxTexts(), test.box ? QStringList{QString::fromLatin1(test.box)} : QStringList());
    if (CLayerTable::IsValidLayer(test.layer)) {
      QString stored;
      const bool named = doc.GetLayerName(test.layer, stored);
      EXPECT_EQ(named, test.storedAfter != nullptr);
      if (test.storedAfter) {
        EXPECT_EQ(stored, QString::fromLatin1(test.storedAfter));
      }
    }
  }
  EXPECT_EQ(doc.FindLayer(QStringLiteral("dOORS")), 5);

  QStringList labels;
  doc.GetLayerNameList(labels, true);
  ASSERT_EQ(labels.size(), 1024);
  EXPECT_EQ(labels[5], QStringLiteral("5 Doors"));
  EXPECT_EQ(labels[6], QStringLiteral("6"));

  boxes.ClearShown();
  QString name;
  EXPECT_FALSE(doc.GetLayerName(-1, name));
  EXPECT_EQ(BoxTexts(), QStringList{QStringLiteral("Layer: -1 is out of range. (0 - 1023)")});
}

TEST_F(DocumentLayersTest, LayerListFilter) {
  doc.SetLayerName(12, QStringLiteral("Walls"), false);
  doc.SetLayerName(20, QStringLiteral("Door2"), false);
  doc.SetLayerName(30, QStringLiteral("Roof"), false);
  doc.AddLine(40);
  doc.RecomputeLayerUse(-1);
  table.SetDisplayed(50, false);
  struct Case {
    const char* name;
    int shortList;
    const char* filter;
    int layer;
    const char* listName;
    bool ignoreCurrent;
    bool listed;
  };
  const Case cases[] = {
      {"no filter lists all", 0, "", 50, "50", false, true},
      {"short list 1: named", 1, "", 30, "Roof", false, true},
      {"short list 2: named but unused", 2, "", 30, "Roof", false, false},
      {"short list 2: in use", 2, "", 40, "40", false, true},
      {"short list 2: current", 2, "", 2, "2", false, true},
      {"short list 2: current ignored", 2, "", 2, "2", true, false},
      {"short list 3: hidden", 3, "", 50, "50", false, false},
      {"short list 3: displayed", 3, "", 51, "51", false, true},
      {"unknown short list", 7, "", 2, "2", false, false},
      {"filter parts: label", 0, "wall+door", 12, "12 Walls", false, true},
      {"filter parts: name", 0, "wall+door", 20, "Door2", false, true},
      {"filter parts: unnamed", 0, "wall+door", 7, "7", false, false},
      {"filter parts: no match", 0, "wall+door", 30, "Roof", false, false},
      {"empty parts are skipped", 0, "+roof+", 30, "30 Roof", false, true},
      {"one filter", 0, "OOF", 30, "Roof", false, true},
      {"filter after short list", 2, "roof", 30, "Roof", false, false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    c.ShortLayerList = test.shortList;
    c.LayerFilterText = QString::fromLatin1(test.filter);
    EXPECT_EQ(doc.IsLayerListed(test.layer, QString::fromLatin1(test.listName), test.ignoreCurrent), test.listed);
  }
}

TEST_F(DocumentLayersTest, WholeTableSettersSpareTheCurrentLayer) {
  doc.SetAllLayersLocked(true);
  EXPECT_FALSE(doc.IsLayerLocked(2));
  EXPECT_TRUE(doc.IsLayerLocked(3));
  doc.SetAllLayersProtected(true);
  EXPECT_FALSE(doc.IsLayerProtected(2));
  EXPECT_TRUE(doc.IsLayerProtected(1023));

  doc.SetAllLayersDisplayed(false);
  EXPECT_TRUE(doc.IsLayerDisplayed(2));
  EXPECT_FALSE(doc.IsLayerDisplayed(0));
  EXPECT_EQ(doc.GetFirstDisplayedLayer(), 2);

  c.HideCurrentLayerAllowed = 1;
  doc.SetAllLayersDisplayed(false);
  EXPECT_FALSE(doc.IsLayerDisplayed(2));
  EXPECT_EQ(doc.extentsInvalidated, 2);
  doc.EnsureCurrentLayerOn();
  EXPECT_TRUE(doc.IsLayerDisplayed(2));
  EXPECT_EQ(prompts, QStringList{QStringLiteral("[Current Layer turned back ON.]")});

  doc.SetLayersDisplayed({QStringLiteral("7"), QStringLiteral("Named"), QStringLiteral("nothing")}, true);
  EXPECT_TRUE(doc.IsLayerDisplayed(7));
  EXPECT_FALSE(doc.IsLayerDisplayed(8));
}

TEST_F(DocumentLayersTest, LockingTheCurrentLayerIsRefused) {
  doc.SetLayerLocked(2, true);
  EXPECT_FALSE(doc.IsLayerLocked(2));
  EXPECT_EQ(BoxTexts(), QStringList{QStringLiteral("Cannot lock current layer.")});
  doc.SetLayerLocked(3, true);
  EXPECT_TRUE(doc.IsLayerLocked(3));
  doc.SetLayerLocked(5000, true);  // ignored
  EXPECT_EQ(boxes.Shown().size(), 1u);

  CLayerTable other;
  table.SetIgnoreLocks(1);
  doc.CopyLockedLayersTo(other);
  EXPECT_EQ(table.GetIgnoreLocks(), 1);
  EXPECT_TRUE(other.IsLocked(3));
  EXPECT_FALSE(other.IsLocked(4));
}

TEST_F(DocumentLayersTest, FlagsByteAndPicking) {
  table.SetLocked(5, true);
  table.SetNoPrint(5, true);
  doc.AddLine(5);
  doc.RecomputeLayerUse(-1);
  int current, displayed, inUse, isProtected, locked, noPrint, listed;
  const int flags5 = doc.GetLayerFlags(5);
  EXPECT_EQ(flags5, 0x80 | 0x02 | 0x04 | 0x10 | 0x20);
  CVantroDoc::DecodeLayerFlags(flags5, current, displayed, inUse, isProtected, locked, noPrint, listed);
  EXPECT_EQ(locked, 1);
  c.AddToLockedLayer = 1;
  CVantroDoc::DecodeLayerFlags(flags5, current, displayed, inUse, isProtected, locked, noPrint, listed);
  EXPECT_EQ(locked, 2);
  EXPECT_EQ(doc.GetLayerFlags(2), 0x80 | 0x01 | 0x02);

  table.SetProtected(6, true);
  EXPECT_FALSE(doc.IsLayerPickable(6));
  EXPECT_FALSE(doc.IsLayerPickable(7));  // not current, AllLayerEdit off
  EXPECT_TRUE(doc.IsLayerPickable(2));
  c.AllLayerEdit = 1;
  EXPECT_TRUE(doc.IsLayerPickable(7));
  table.SetDisplayed(7, false);
  EXPECT_FALSE(doc.IsLayerVisibleUnprotected(7));
}

TEST_F(DocumentLayersTest, LayerUseCountsVisibleEntitiesAndTellsDialogs) {
  doc.AddLine(1);
  doc.AddLine(4, true);
  doc.RecomputeLayerUse(-1);
  EXPECT_TRUE(doc.IsLayerInUse(1));
  EXPECT_FALSE(doc.IsLayerInUse(4));

  doc.SetLayerUsed(1, true);  // no change: no refresh
  EXPECT_TRUE(doc.refreshes.empty());
  doc.SetLayerUsed(9, true);
  EXPECT_EQ(doc.refreshes, std::vector<bool>{true});
  table.SetLocked(10, true);
  doc.SetLayerUsed(10, true);  // cannot be current: left alone
  EXPECT_FALSE(table.IsInUse(10));

  // Counting a selection alone changes the set: the next question recounts.
  TestLine other;
  other.SetLayer(3);
  CDrawObjectPtrArray selection(&other);
  doc.refreshes.clear();
  doc.RecomputeLayerUseFor(selection);
  EXPECT_EQ(doc.refreshes, std::vector<bool>{true});
  EXPECT_TRUE(table.IsInUse(3));
  EXPECT_TRUE(doc.IsLayerInUse(1));
  EXPECT_FALSE(doc.IsLayerInUse(3));

  doc.RecomputeLayerUse(1);  // from entry 1 on: the erased line adds nothing
  EXPECT_TRUE(doc.IsLayerInUse(1));
}

TEST_F(DocumentLayersTest, UnnamingAndRedrawingALayer) {
  doc.SetLayerName(4, QStringLiteral("Trees"), false);
  CDrawObject* named = doc.AddLine(4);
  named->ReconcileLayer(QStringLiteral("Trees"), false);
  CDrawObject* otherName = doc.AddLine(4);
  otherName->ReconcileLayer(QStringLiteral("Shrubs"), false);
  doc.AddLine(4, true);
  doc.AddLine(6);

  doc.UnnameLayer(4, true);
  EXPECT_TRUE(named->GetLayerName().isEmpty());
  EXPECT_EQ(otherName->GetLayerName(), QStringLiteral("Shrubs"));
  EXPECT_FALSE(table.HasName(4));
  EXPECT_EQ(doc.refreshes, std::vector<bool>{true});

  doc.UnnameAllInObjects();
  EXPECT_TRUE(otherName->GetLayerName().isEmpty());

  doc.RedrawLayerObjects(4, false);
  doc.RedrawLayerObjects(8, true);  // nothing on it: the view is not asked
  ASSERT_EQ(doc.drawn.size(), 1u);
  EXPECT_EQ(doc.drawn[0], std::make_pair(qsizetype(2), false));
}

}  // namespace

TEST_F(DocumentLayersTest, LayoutsKeepLayersOfTheirOwnWhileAsked) {
  // Tab switches read settings files back into the configuration, which clamps the limits.
  CTemp::Saver<double> widthLimit{&c.WidthLimit};
  CTemp::Saver<double> heightLimit{&c.HeightLimit};
  const int separate = c.MaintainSeparateLayoutLayers;
  const int viewportEdit = c.ViewportEditActive;
  const auto back = qScopeGuard([&] {
    c.MaintainSeparateLayoutLayers = separate;
    c.ViewportEditActive = viewportEdit;
  });
  CDrawObjectArray none;
  const int layout = doc.AddStoredLayout(QStringLiteral("Sheet"), QString(), none, false);
  const int view = doc.GetDrawingTabs().AddTab(QStringLiteral("* View *"), false, false, kViewTab);
  doc.SwitchDrawingTab(view, layout);
  CLayerTable& drawing = doc.GetDrawingLayerTable();
  CLayerTable& own = doc.GetLayerTableOf(layout);
  ASSERT_NE(&drawing, &own);
  EXPECT_EQ(&doc.GetLayerTableOf(view), &drawing);
  EXPECT_EQ(&doc.GetLayerTableOf(0), &drawing);

  struct Case {
    const char* name;
    int separateLayers;
    int viewportEdit;
    bool layoutOnly;
  };
  const Case cases[] = {
      {"shared layers", 0, 0, false},
      {"separate layers", 1, 0, true},
      {"separate layers, viewport edit", 1, 1, false},
  };
  int layer = 10;
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    c.MaintainSeparateLayoutLayers = test.separateLayers;
    c.ViewportEditActive = test.viewportEdit;
    EXPECT_EQ(&doc.GetLayerTable(), test.layoutOnly ? &own : &drawing);
    doc.SetLayerNoPrint(++layer, true);
    EXPECT_EQ(own.IsNoPrint(layer), test.layoutOnly);
    EXPECT_EQ(drawing.IsNoPrint(layer), !test.layoutOnly);
    EXPECT_EQ(&doc.GetDrawingLayerTable(), &drawing);
  }
  // Back on the drawing its own table is the one in use either way.
  doc.SwitchDrawingTab(layout, 0);
  c.MaintainSeparateLayoutLayers = 1;
  c.ViewportEditActive = 0;
  EXPECT_EQ(&doc.GetLayerTable(), &drawing);
}

TEST(DocumentLayersExtents, ShowingLayersMakesTheExtentsStale) {
  CVantroDoc doc;
  const auto line = [](double x) {
    std::unique_ptr<CDrawObject> object = CreateDrawObject(2);
    object->AddVertex(CFPoint(x, 0.0));
    object->AddVertex(CFPoint(x + 1.0, 1.0));
    return object;
  };
  DocumentTestAccess::Objects(doc).Add(line(0.0));
  doc.InvalidateExtents();
  ASSERT_EQ(doc.GetExtents().right, 1.0);
  // An entity that did not come the adding road is found once layers change.
  DocumentTestAccess::Objects(doc).Add(line(20.0));
  EXPECT_EQ(doc.GetExtents().right, 1.0);
  doc.SetAllLayersDisplayed(true);
  EXPECT_EQ(doc.GetExtents().right, 21.0);
}

// A layer's name leaves the members of placed definitions too, nested ones
// included, and nothing else.
TEST_F(DocumentLayersTest, UnnamingALayerReachesPlacedDefinitions) {
  doc.SetLayerName(4, QStringLiteral("Trees"), false);
  const auto define = [&](const QString& name, std::unique_ptr<CDrawObject> member) {
    auto definition = std::make_unique<CComponentDefinition>(name);
    CDrawObject* raw = member.get();
    definition->AddObject(std::move(member), true);
    EXPECT_EQ(doc.AddComponentDefinition(definition), 0) << name.toStdString();
    return raw;
  };
  auto leaf = std::make_unique<TestLine>();
  leaf->ReconcileLayer(QStringLiteral("Trees"), false);
  CDrawObject* inner = define(QStringLiteral("LEAF"), std::move(leaf));
  auto nested = std::make_unique<CComponentPlace>(QStringLiteral("LEAF"), 4, CFSize(1, 1), 0.0, CFPoint());
  nested->SetDocument(&doc);
  nested->ReconcileLayer(QStringLiteral("Trees"), false);
  CDrawObject* middle = define(QStringLiteral("TREE"), std::move(nested));
  auto shrub = std::make_unique<TestLine>();
  shrub->ReconcileLayer(QStringLiteral("Shrubs"), false);
  CDrawObject* other = define(QStringLiteral("SHRUB"), std::move(shrub));
  for (const char* name : {"TREE", "SHRUB"}) {
    auto placement = std::make_unique<CComponentPlace>(QString::fromLatin1(name), 6, CFSize(1, 1), 0.0, CFPoint());
    placement->SetDocument(&doc);
    DocumentTestAccess::Objects(doc).Add(std::move(placement));
  }
  ASSERT_EQ(inner->GetLayerName(), QStringLiteral("Trees"));
  ASSERT_EQ(middle->GetLayerName(), QStringLiteral("Trees"));

  doc.UnnameLayer(4, true);
  EXPECT_TRUE(middle->GetLayerName().isEmpty());
  EXPECT_TRUE(inner->GetLayerName().isEmpty());
  EXPECT_EQ(other->GetLayerName(), QStringLiteral("Shrubs"));
}
