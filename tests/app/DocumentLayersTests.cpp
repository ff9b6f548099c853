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

// Stands in for the frame's document: the three overrides record what the layer operations ask for
// instead of acting on it, so a test can check how often and with which flag they were called.
class LayerDoc : public CVantroDoc {
public:
  std::vector<bool> refreshes;
  int extentsInvalidated = 0;
  std::vector<std::pair<qsizetype, bool>> drawn;

  // Puts the line straight into the object array, which owns it from then on. The returned pointer
  // stays usable only while the document keeps the object. Tests that ask about layer use call
  // RecomputeLayerUse afterwards.
  CDrawObject* AddLine(int layer, bool erased = false) {
    auto line = std::make_unique<TestLine>();
    line->SetLayer(layer);
    if (erased)
      line->SetEraseLevel(3);
    // Taken before the move, because the unique_ptr is null afterwards.
    CDrawObject* raw = line.get();
    DocumentTestAccess::Objects(*this).Add(std::move(line));
    return raw;
  }

  void RequestDialogRefresh(bool on) override { refreshes.push_back(on); }
  void InvalidateLayerExtents() override { ++extentsInvalidated; }
  // Keeps the number of objects and the flag, not the array, which is only lent for the call.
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
  // Members initialise in the order they are declared, so m_limit already holds the earlier limit
  // when the body sets 1024. The prompt handler captures this, which is why the destructor has to
  // take it out again.
  DocumentLayersTest()
      : m_previousServices(SetConfigServices(&m_services)),
        m_previousPrompt(SetPromptLineHandler([this](const QString& text) { m_prompts << text; })),
        m_boxScope(m_boxes) {
    // Makes 0 to 1023 the valid layers. The cases that use 1023 as the last layer and expect 1024
    // to be refused depend on it.
    tv::SetMaxLayerCount(1024);
    // Has to run before the assignments below, or the test values would be saved as the originals.
    for (int* setting : Settings())
      m_saved.push_back(*setting);
    m_savedFilter = m_c.LayerFilterText;
    // The starting point for all tests here: a refused change of layer is recognised by the
    // current layer still being 2.
    m_c.CurrentLayer = 2;
    m_c.AddToLockedLayer = 0;
    m_c.AllLayerEdit = 0;
    m_c.HideCurrentLayerAllowed = 0;
    m_c.ShortLayerList = 0;
    m_c.UseCurrentLayerForText = 0;
    m_c.UseCurrentLayerForDims = 0;
    m_c.ActivateProtectedLayers = 1;
    // Sends the locked-layer warning to the prompt line, so it arrives in m_prompts and not in a
    // message box.
    m_c.WarningLockLayerMakeCurrentAttempt = kWarningPromptLine;
    m_c.WarningsSuppressed = 0;
    m_c.WarningBeep = 0;
    m_c.LayerFilterText.clear();
  }
  // Runs before the members are destroyed, so the configuration no longer refers to m_services,
  // nor the prompt line to m_prompts, when those go. The values return in the order in which the
  // constructor saved them.
  ~DocumentLayersTest() override {
    size_t i = 0;
    for (int* setting : Settings())
      *setting = m_saved[i++];
    m_c.LayerFilterText = m_savedFilter;
    tv::SetMaxLayerCount(m_limit);
    SetPromptLineHandler(m_previousPrompt);
    SetConfigServices(m_previousServices);
  }

  // One list serves both saving and restoring, so the two cannot get out of step. An int setting
  // that a test changes belongs here, or must be restored by the test itself. The filter text and
  // the layer limit have other types or access and are saved separately.
  std::vector<int*> Settings() {
    return {&m_c.CurrentLayer,
            &m_c.AddToLockedLayer,
            &m_c.AllLayerEdit,
            &m_c.HideCurrentLayerAllowed,
            &m_c.ShortLayerList,
            &m_c.UseCurrentLayerForText,
            &m_c.UseCurrentLayerForDims,
            &m_c.TextSettingsRecord.Layer,
            &m_c.DimSettingsRecord.DimLayer,
            &m_c.ActivateProtectedLayers,
            &m_c.WarningLockLayerMakeCurrentAttempt,
            &m_c.WarningsSuppressed,
            &m_c.WarningBeep};
  }

  QStringList BoxTexts() const {
    QStringList texts;
    for (const auto& box : m_boxes.Shown())
      texts << box.text;
    return texts;
  }

  // Shared by the whole process, not owned by the fixture: whatever a test changes here outlives
  // it unless it is put back.
  CConfiguration& m_c = *GetConfiguration();
  LayerDoc m_doc;
  // Bound once, at construction. GetLayerTable() may answer with a layout's own table later on, so
  // a test that switches to layouts has to ask the document again.
  CLayerTable& m_table = m_doc.GetLayerTable();
  QStringList m_prompts;
  tv::ScriptedMessageBoxService m_boxes;

private:
  WindowedServices m_services;
  ConfigServices* m_previousServices;
  PromptLineFn m_previousPrompt;
  tv::MessageBoxServiceScope m_boxScope;
  std::vector<int> m_saved;
  QString m_savedFilter;
  // Read by the initialiser, before the constructor body replaces the limit.
  int m_limit = tv::MaxLayerCount();
};

// Refusals come in two kinds: a locked layer leaves the current layer at 2 and warns on the prompt
// line, while a number outside the table leaves it at 2 without that warning. AddToLockedLayer
// lifts the first kind, so layer 4 becomes current although it is locked.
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
    // A new document for each case keeps locks and hidden layers from leaking into the next one.
    // The configuration is shared, so the current layer is reset by hand.
    LayerDoc local;
    CLayerTable& layers = local.GetLayerTable();
    m_c.CurrentLayer = 2;
    m_c.AddToLockedLayer = test.addToLocked;
    m_prompts.clear();
    if (test.locked)
      layers.SetLocked(test.layer, true);
    if (test.hidden)
      layers.SetDisplayed(test.layer, false);

    local.SetCurrentLayer(test.layer);

    EXPECT_EQ(m_c.CurrentLayer, test.expectedCurrent);
    EXPECT_EQ(m_prompts.contains(QStringLiteral("[A Locked Layer cannot be made current.]")), test.warned);
    if (test.hidden) {
      EXPECT_TRUE(layers.IsDisplayed(test.layer));
      // Making a hidden layer current also displays it, which changes what is visible, so the
      // extents are invalidated, and just once.
      EXPECT_EQ(local.extentsInvalidated, 1);
    }
  }
}

// The two switches work independently: with only the text one on, layer 6 reaches the text
// settings and the dimension layer stays 0. Both target layers start at 0 so that a value carried
// over is noticed.
TEST_F(DocumentLayersTest, TextAndDimensionLayersFollowTheCurrentLayerWhenAsked) {
  m_c.TextSettingsRecord.Layer = 0;
  m_c.DimSettingsRecord.DimLayer = 0;
  m_c.UseCurrentLayerForText = 1;
  m_doc.SetCurrentLayer(6);
  EXPECT_EQ(m_c.TextSettingsRecord.Layer, 6);
  EXPECT_EQ(m_c.DimSettingsRecord.DimLayer, 0);

  m_c.UseCurrentLayerForDims = 1;
  m_table.SetLocked(8, true);
  m_doc.SetCurrentLayer(8);  // refused: nothing follows
  EXPECT_EQ(m_c.TextSettingsRecord.Layer, 6);
  EXPECT_EQ(m_c.DimSettingsRecord.DimLayer, 0);
}

// Names are compared without regard to case, but a layer never collides with itself: "WALLS" is
// accepted for layer 3, while "doors" is refused there because layer 5 is "Doors".
TEST_F(DocumentLayersTest, LayerNames) {
  ASSERT_EQ(m_doc.SetLayerName(5, QStringLiteral("Doors"), true), 1);
  ASSERT_EQ(m_doc.SetLayerName(3, QStringLiteral("Walls"), true), 1);
  struct Case {
    const char* name;
    int layer;
    const char* newName;
    // Governs only the refusal text. With false the duplicate is still refused, but the caller
    // gets nothing to show.
    bool warn;
    int result;
    const char* storedAfter;  // the layer's name afterwards, null when unnamed
    const char* refusal;      // what the caller is to tell the user
  };
  // The order matters, since all cases share one document: layer 3 goes from "Walls" to "WALLS",
  // keeps that through both refusals, and loses its name in the fifth case.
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
    // Fresh for each case, so text left by an earlier refusal cannot satisfy the comparison.
    QString refusal;
    EXPECT_EQ(m_doc.SetLayerName(test.layer, QString::fromLatin1(test.newName), test.warn, &refusal),
              test.result);
    EXPECT_EQ(refusal, test.refusal ? QString::fromLatin1(test.refusal) : QString());
    EXPECT_TRUE(BoxTexts().isEmpty()) << "the document shows nothing";
    // Layer 1024 has no table entry, so there is no stored name to look up for that case.
    if (CLayerTable::IsValidLayer(test.layer)) {
      QString stored;
      const bool named = m_doc.GetLayerName(test.layer, stored);
      EXPECT_EQ(named, test.storedAfter != nullptr);
      if (test.storedAfter) {
        EXPECT_EQ(stored, QString::fromLatin1(test.storedAfter));
      }
    }
  }
  EXPECT_EQ(m_doc.FindLayer(QStringLiteral("dOORS")), 5);

  QStringList labels;
  m_doc.GetLayerNameList(labels, true);
  // One label per layer, with the layer number as the index. A named layer shows number and name,
  // an unnamed one the number alone.
  ASSERT_EQ(labels.size(), 1024);
  EXPECT_EQ(labels[5], QStringLiteral("5 Doors"));
  EXPECT_EQ(labels[6], QStringLiteral("6"));

  QString name;
  QString refusal;
  EXPECT_FALSE(m_doc.GetLayerName(-1, name, &refusal));
  EXPECT_EQ(refusal, QStringLiteral("Layer: -1 is out of range. (0 - 1023)"));
  EXPECT_TRUE(BoxTexts().isEmpty());
}

// A layer must pass the short list first and the text filter second. Short list 1 keeps named
// layers, 2 those in use or current, 3 displayed ones, and the unknown value 7 lists not even the
// current layer. Filter parts are separated by "+"; one matching part is enough, anywhere in the
// text and in either case, so "OOF" finds "Roof".
TEST_F(DocumentLayersTest, LayerListFilter) {
  m_doc.SetLayerName(12, QStringLiteral("Walls"), false);
  m_doc.SetLayerName(20, QStringLiteral("Door2"), false);
  m_doc.SetLayerName(30, QStringLiteral("Roof"), false);
  m_doc.AddLine(40);
  m_doc.RecomputeLayerUse(-1);
  m_table.SetDisplayed(50, false);
  struct Case {
    const char* name;
    int shortList;
    const char* filter;
    int layer;
    // The text the list would show. The cases pass both forms, the bare name and the label with
    // its number.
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
    m_c.ShortLayerList = test.shortList;
    m_c.LayerFilterText = QString::fromLatin1(test.filter);
    EXPECT_EQ(m_doc.IsLayerListed(test.layer, QString::fromLatin1(test.listName), test.ignoreCurrent),
              test.listed);
  }
}

// The current layer 2 is left out when all layers are locked, protected or hidden, so the user
// keeps a layer to draw on. Only hiding has an exception, which HideCurrentLayerAllowed switches
// on.
TEST_F(DocumentLayersTest, WholeTableSettersSpareTheCurrentLayer) {
  m_doc.SetAllLayersLocked(true);
  EXPECT_FALSE(m_doc.IsLayerLocked(2));
  EXPECT_TRUE(m_doc.IsLayerLocked(3));
  m_doc.SetAllLayersProtected(true);
  EXPECT_FALSE(m_doc.IsLayerProtected(2));
  EXPECT_TRUE(m_doc.IsLayerProtected(1023));

  m_doc.SetAllLayersDisplayed(false);
  EXPECT_TRUE(m_doc.IsLayerDisplayed(2));
  EXPECT_FALSE(m_doc.IsLayerDisplayed(0));
  // With all other layers hidden, the spared current layer is the first one found, not layer 0.
  EXPECT_EQ(m_doc.GetFirstDisplayedLayer(), 2);

  m_c.HideCurrentLayerAllowed = 1;
  m_doc.SetAllLayersDisplayed(false);
  EXPECT_FALSE(m_doc.IsLayerDisplayed(2));
  // One for each of the two SetAllLayersDisplayed calls; locking and protecting do not touch the
  // extents.
  EXPECT_EQ(m_doc.extentsInvalidated, 2);
  m_doc.EnsureCurrentLayerOn();
  EXPECT_TRUE(m_doc.IsLayerDisplayed(2));
  EXPECT_EQ(m_prompts, QStringList{QStringLiteral("[Current Layer turned back ON.]")});

  // Entries may be layer numbers as text. "Named" and "nothing" match no layer and are passed over
  // without stopping the call. All layers but 2 were hidden before, so layer 7 can only have come
  // on through this.
  m_doc.SetLayersDisplayed({QStringLiteral("7"), QStringLiteral("Named"), QStringLiteral("nothing")}, true);
  EXPECT_TRUE(m_doc.IsLayerDisplayed(7));
  EXPECT_FALSE(m_doc.IsLayerDisplayed(8));
}

// A false result means one thing, that the current layer was to be locked; the caller then shows
// CurrentLayerLockRefusal(). An out-of-range layer such as 5000 gives true although nothing is
// locked.
TEST_F(DocumentLayersTest, LockingTheCurrentLayerIsRefused) {
  EXPECT_FALSE(m_doc.SetLayerLocked(2, true));
  EXPECT_FALSE(m_doc.IsLayerLocked(2));
  EXPECT_EQ(CVantroDoc::CurrentLayerLockRefusal(), QStringLiteral("Cannot lock current layer."));
  EXPECT_TRUE(m_doc.SetLayerLocked(3, true));
  EXPECT_TRUE(m_doc.IsLayerLocked(3));
  EXPECT_TRUE(m_doc.SetLayerLocked(5000, true));  // ignored
  EXPECT_FALSE(m_doc.IsLayerLocked(5000));
  EXPECT_TRUE(m_boxes.Shown().empty()) << "the command tells the user";

  CLayerTable other;
  // While locks are ignored the copy must still carry the real ones: layer 3 arrives locked in the
  // other table, and the source's ignore setting is 1 again afterwards.
  m_table.SetIgnoreLocks(1);
  m_doc.CopyLockedLayersTo(other);
  EXPECT_EQ(m_table.GetIgnoreLocks(), 1);
  EXPECT_TRUE(other.IsLocked(3));
  EXPECT_FALSE(other.IsLocked(4));
}

TEST_F(DocumentLayersTest, FlagsByteAndPicking) {
  m_table.SetLocked(5, true);
  m_table.SetNoPrint(5, true);
  m_doc.AddLine(5);
  m_doc.RecomputeLayerUse(-1);
  int current, displayed, inUse, isProtected, locked, noPrint, listed;
  const int flags5 = m_doc.GetLayerFlags(5);
  // Adds up to 0xB6. Layer 2 below shares 0x80 and 0x02 with it, and has 0x01 because it is the
  // current layer.
  EXPECT_EQ(flags5, 0x80 | 0x02 | 0x04 | 0x10 | 0x20);
  CVantroDoc::DecodeLayerFlags(flags5, current, displayed, inUse, isProtected, locked, noPrint, listed);
  EXPECT_EQ(locked, 1);
  // The same byte now decodes to 2 instead of 1: the decoder reads AddToLockedLayer at the time of
  // the call, so the locked result has three states and is not fixed by the byte alone.
  m_c.AddToLockedLayer = 1;
  CVantroDoc::DecodeLayerFlags(flags5, current, displayed, inUse, isProtected, locked, noPrint, listed);
  EXPECT_EQ(locked, 2);
  EXPECT_EQ(m_doc.GetLayerFlags(2), 0x80 | 0x01 | 0x02);

  m_table.SetProtected(6, true);
  EXPECT_FALSE(m_doc.IsLayerPickable(6));
  EXPECT_FALSE(m_doc.IsLayerPickable(7));  // not current, AllLayerEdit off
  EXPECT_TRUE(m_doc.IsLayerPickable(2));
  // Lifts the restriction to the current layer, so layer 7 becomes pickable with no change to the
  // layer itself.
  m_c.AllLayerEdit = 1;
  EXPECT_TRUE(m_doc.IsLayerPickable(7));
  m_table.SetDisplayed(7, false);
  EXPECT_FALSE(m_doc.IsLayerVisibleUnprotected(7));
}

// The table holds the last count, and the document decides when that count is outdated. Reading
// m_table directly shows the stored state, while IsLayerInUse may recount first.
TEST_F(DocumentLayersTest, LayerUseCountsVisibleEntitiesAndTellsDialogs) {
  m_doc.AddLine(1);
  m_doc.AddLine(4, true);
  m_doc.RecomputeLayerUse(-1);
  EXPECT_TRUE(m_doc.IsLayerInUse(1));
  EXPECT_FALSE(m_doc.IsLayerInUse(4));

  m_doc.SetLayerUsed(1, true);  // no change: no refresh
  EXPECT_TRUE(m_doc.refreshes.empty());
  m_doc.SetLayerUsed(9, true);
  EXPECT_EQ(m_doc.refreshes, std::vector<bool>{true});
  m_table.SetLocked(10, true);
  m_doc.SetLayerUsed(10, true);  // cannot be current: left alone
  EXPECT_FALSE(m_table.IsInUse(10));

  // Counting a selection alone changes the set: the next question recounts.
  TestLine other;
  // This line is never added to the document, so a recount of the document's own objects has to
  // drop layer 3 again.
  other.SetLayer(3);
  CDrawObjectPtrArray selection(&other);
  m_doc.refreshes.clear();
  m_doc.RecomputeLayerUseFor(selection);
  EXPECT_EQ(m_doc.refreshes, std::vector<bool>{true});
  // Must come before the IsLayerInUse questions: the first of them recounts the document and
  // replaces the selection's result, after which layer 1 is in use and layer 3 is not.
  EXPECT_TRUE(m_table.IsInUse(3));
  EXPECT_TRUE(m_doc.IsLayerInUse(1));
  EXPECT_FALSE(m_doc.IsLayerInUse(3));

  // Entry 0 is the line on layer 1 and entry 1 the erased one on layer 4. Starting at 1 skips the
  // first line, yet layer 1 has to stay in use.
  m_doc.RecomputeLayerUse(1);  // from entry 1 on: the erased line adds nothing
  EXPECT_TRUE(m_doc.IsLayerInUse(1));
}

// Objects carry a layer name of their own besides the layer number. UnnameLayer clears it only
// where it equals the name being removed, so "Shrubs" survives on the same layer, whereas
// UnnameAllInObjects clears it whatever it is.
TEST_F(DocumentLayersTest, UnnamingAndRedrawingALayer) {
  m_doc.SetLayerName(4, QStringLiteral("Trees"), false);
  CDrawObject* named = m_doc.AddLine(4);
  named->ReconcileLayer(QStringLiteral("Trees"), false);
  CDrawObject* otherName = m_doc.AddLine(4);
  otherName->ReconcileLayer(QStringLiteral("Shrubs"), false);
  m_doc.AddLine(4, true);
  m_doc.AddLine(6);

  m_doc.UnnameLayer(4, true);
  EXPECT_TRUE(named->GetLayerName().isEmpty());
  EXPECT_EQ(otherName->GetLayerName(), QStringLiteral("Shrubs"));
  EXPECT_FALSE(m_table.HasName(4));
  EXPECT_EQ(m_doc.refreshes, std::vector<bool>{true});

  m_doc.UnnameAllInObjects();
  EXPECT_TRUE(otherName->GetLayerName().isEmpty());

  m_doc.RedrawLayerObjects(4, false);
  m_doc.RedrawLayerObjects(8, true);  // nothing on it: the view is not asked
  ASSERT_EQ(m_doc.drawn.size(), 1u);
  // Layer 4 holds three lines, but the erased one is left out, which gives 2. The line on layer 6
  // is not passed either.
  EXPECT_EQ(m_doc.drawn[0], std::make_pair(qsizetype(2), false));
}

}  // namespace

TEST_F(DocumentLayersTest, LayoutsKeepLayersOfTheirOwnWhileAsked) {
  // Tab switches read settings files back into the configuration, which clamps the limits.
  CTemp::Saver<double> widthLimit{&m_c.WidthLimit};
  CTemp::Saver<double> heightLimit{&m_c.HeightLimit};
  const int separate = m_c.MaintainSeparateLayoutLayers;
  const int viewportEdit = m_c.ViewportEditActive;
  // Neither setting is in the fixture's Settings() list. The guard restores them even when an
  // ASSERT leaves the test early.
  const auto back = qScopeGuard([&] {
    m_c.MaintainSeparateLayoutLayers = separate;
    m_c.ViewportEditActive = viewportEdit;
  });
  CDrawObjectArray none;
  const int layout = m_doc.AddStoredLayout(QStringLiteral("Sheet"), QString(), none, false);
  const int view = m_doc.GetDrawingTabs().AddTab(QStringLiteral("* View *"), false, false, kViewTab);
  m_doc.SwitchDrawingTab(view, layout);
  CLayerTable& drawing = m_doc.GetDrawingLayerTable();
  CLayerTable& own = m_doc.GetLayerTableOf(layout);
  ASSERT_NE(&drawing, &own);
  // Only the layout has a table of its own; the view tab and the drawing tab 0 share the
  // drawing's.
  EXPECT_EQ(&m_doc.GetLayerTableOf(view), &drawing);
  EXPECT_EQ(&m_doc.GetLayerTableOf(0), &drawing);

  struct Case {
    const char* name;
    int separateLayers;
    int viewportEdit;
    bool layoutOnly;
  };
  // The layout's own table answers only with separate layers on and viewport editing off. Editing
  // through a viewport works on the drawing, so its table is used again.
  const Case cases[] = {
      {"shared layers", 0, 0, false},
      {"separate layers", 1, 0, true},
      {"separate layers, viewport edit", 1, 1, false},
  };
  int layer = 10;
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    m_c.MaintainSeparateLayoutLayers = test.separateLayers;
    m_c.ViewportEditActive = test.viewportEdit;
    EXPECT_EQ(&m_doc.GetLayerTable(), test.layoutOnly ? &own : &drawing);
    // Each case takes a new layer, 11, 12 and 13, so a no-print flag set by an earlier case cannot
    // pass for this one's.
    m_doc.SetLayerNoPrint(++layer, true);
    EXPECT_EQ(own.IsNoPrint(layer), test.layoutOnly);
    EXPECT_EQ(drawing.IsNoPrint(layer), !test.layoutOnly);
    EXPECT_EQ(&m_doc.GetDrawingLayerTable(), &drawing);
  }
  // Back on the drawing its own table is the one in use either way.
  m_doc.SwitchDrawingTab(layout, 0);
  // The same settings that chose the layout's own table in the second case; after the switch to
  // tab 0 they no longer do.
  m_c.MaintainSeparateLayoutLayers = 1;
  m_c.ViewportEditActive = 0;
  EXPECT_EQ(&m_doc.GetLayerTable(), &drawing);
}

TEST(DocumentLayersExtents, ShowingLayersMakesTheExtentsStale) {
  // A plain CVantroDoc, because LayerDoc replaces InvalidateLayerExtents with a counter and the
  // extents would never become stale.
  CVantroDoc doc;
  // Each line runs from x to x + 1, so its right edge is x + 1: 1.0 for the first and 21.0 for the
  // one at 20.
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
  // Still the stored extents: putting an object directly into the array does not invalidate them.
  EXPECT_EQ(doc.GetExtents().right, 1.0);
  doc.SetAllLayersDisplayed(true);
  EXPECT_EQ(doc.GetExtents().right, 21.0);
}

// A layer's name leaves the members of placed definitions too, nested ones
// included, and nothing else.
TEST_F(DocumentLayersTest, UnnamingALayerReachesPlacedDefinitions) {
  m_doc.SetLayerName(4, QStringLiteral("Trees"), false);
  // Returns a pointer to the member for later checks; the definition owns the object. The check
  // inside is an EXPECT because an ASSERT cannot be used in a function that returns a value.
  const auto define = [&](const QString& name, std::unique_ptr<CDrawObject> member) {
    auto definition = std::make_unique<CComponentDefinition>(name);
    CDrawObject* raw = member.get();
    definition->AddObject(std::move(member), true);
    EXPECT_EQ(m_doc.AddComponentDefinition(definition), 0) << name.toStdString();
    return raw;
  };
  auto leaf = std::make_unique<TestLine>();
  leaf->ReconcileLayer(QStringLiteral("Trees"), false);
  CDrawObject* inner = define(QStringLiteral("LEAF"), std::move(leaf));
  // Refers to its definition by name, so "TREE" contains a placement of "LEAF" and the name on the
  // inner line lies two levels below the drawing.
  auto nested = std::make_unique<CComponentPlace>(QStringLiteral("LEAF"), 4, CFSize(1, 1), 0.0, CFPoint());
  nested->SetDocument(&m_doc);
  nested->ReconcileLayer(QStringLiteral("Trees"), false);
  CDrawObject* middle = define(QStringLiteral("TREE"), std::move(nested));
  auto shrub = std::make_unique<TestLine>();
  shrub->ReconcileLayer(QStringLiteral("Shrubs"), false);
  CDrawObject* other = define(QStringLiteral("SHRUB"), std::move(shrub));
  for (const char* name : {"TREE", "SHRUB"}) {
    // The placements lie on layer 6, not 4: members are found by going into the definitions,
    // whatever layer the placement itself is on.
    auto placement = std::make_unique<CComponentPlace>(QString::fromLatin1(name), 6, CFSize(1, 1), 0.0, CFPoint());
    placement->SetDocument(&m_doc);
    DocumentTestAccess::Objects(m_doc).Add(std::move(placement));
  }
  // Confirms that the names survived the defining; otherwise finding them empty later would prove
  // nothing.
  ASSERT_EQ(inner->GetLayerName(), QStringLiteral("Trees"));
  ASSERT_EQ(middle->GetLayerName(), QStringLiteral("Trees"));

  m_doc.UnnameLayer(4, true);
  EXPECT_TRUE(middle->GetLayerName().isEmpty());
  EXPECT_TRUE(inner->GetLayerName().isEmpty());
  EXPECT_EQ(other->GetLayerName(), QStringLiteral("Shrubs"));
}
